/*
 * Software graphics device that records draws as commands and later runs them into textures in
 * main memory, then copies the back buffer onto a window. Each draw call transforms its vertices
 * to target pixels at once, appends them and its indices to shared command arrays, and queues a
 * command carrying its state, reach and cover. Execute drains the queue; it runs before a
 * different target is set, before a texture's damage record is dropped, and before the back buffer
 * is presented, reset or read. Present copies either the whole frame or only the parts
 * ShownChanges holds, split into worker bands when the last run was shared. When mFillsPixels is
 * false, clears and presents are counted but nothing is queued or copied.
 */
#include "platform/Raster/SoftwareDevice.h"

#include "platform/Window/WindowSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform
{

namespace
{

// Each side must lie in 1..kMaxTextureSide; zero, negative or oversized sides fail.
bool ValidSize(int width, int height)
{
    return width > 0 && height > 0 && width <= SoftwareDevice::kMaxTextureSide &&
           height <= SoftwareDevice::kMaxTextureSide;
}

} // namespace

// Sides below 1 are raised to 1, so a 0 by 0 request gives a 1 by 1 back buffer that exists from
// construction.
SoftwareDevice::SoftwareDevice(WindowSystem* windows, int threads, const PresentParameters& parameters)
    : mWindows(windows), mWorkers(threads),
      mBackBuffer(std::make_unique<DeviceTexture>(std::max(parameters.backBufferWidth, 1),
                                                  std::max(parameters.backBufferHeight, 1),
                                                  TextureUsage::RenderTarget))
{
}

// Runs whatever commands are still queued before the device's members go away.
SoftwareDevice::~SoftwareDevice()
{
    Execute();
}

AdapterFacts SoftwareDevice::GetAdapterFacts() const
{
    AdapterFacts facts;
    facts.driver = "wf_software";
    facts.description =
        "Wrenfold software rasterizer (" + std::to_string(mWorkers.ThreadCount()) + " threads)";
    // Four 16-bit fields, packed from high to low.
    facts.driverVersion = (1ull << 48) | (0ull << 32) | (0ull << 16) | 1ull;
    facts.videoMemoryBytes = 0; // it draws in main memory
    facts.maxTextureWidth = kMaxTextureSide;
    facts.maxTextureHeight = kMaxTextureSide;
    return facts;
}

std::unique_ptr<DeviceTexture> SoftwareDevice::CreateTexture(int width, int height, TextureUsage usage)
{
    // Only render targets are refused while the device is not working; other textures are still
    // made.
    if (!ValidSize(width, height) || (usage == TextureUsage::RenderTarget && !mLife.IsWorking()))
    {
        return nullptr;
    }
    auto texture = std::make_unique<DeviceTexture>(width, height, usage);
    texture->SetOwner(Link());
    return texture;
}

int SoftwareDevice::MaxTextureSide() const
{
    return kMaxTextureSide;
}

std::unique_ptr<DeviceTexture>
SoftwareDevice::CreateTextureFromDecoded(std::unique_ptr<DeviceTexture> decoded)
{
    // The device draws from main memory: the decoded pixels are the texture.
    if (!decoded || !ValidSize(decoded->Width(), decoded->Height()))
    {
        return nullptr;
    }
    // The decoded texture itself is returned, now linked to this device; no pixels are copied.
    decoded->SetOwner(Link());
    return decoded;
}

std::unique_ptr<VertexBuffer> SoftwareDevice::CreateVertexBuffer(std::size_t vertices)
{
    // A zero-sized request and a device that is not working both give null.
    if (vertices == 0 || !mLife.IsWorking())
    {
        return nullptr;
    }
    return std::make_unique<VertexBuffer>(vertices);
}

std::unique_ptr<IndexBuffer> SoftwareDevice::CreateIndexBuffer(std::size_t indices)
{
    if (indices == 0 || !mLife.IsWorking())
    {
        return nullptr;
    }
    return std::make_unique<IndexBuffer>(indices);
}

bool SoftwareDevice::SetRenderTarget(DeviceTexture* target)
{
    if (target != nullptr && !target->IsRenderTarget())
    {
        return false;
    }
    // Queued commands run before a different target is set; setting the same target again leaves
    // the queue alone. TransformVertices falls back to the back buffer while the target is null.
    if (target != mRenderTarget)
    {
        Execute();
    }
    mRenderTarget = target;
    return true;
}

DeviceTexture* SoftwareDevice::GetRenderTarget() const
{
    return mRenderTarget;
}

int SoftwareDevice::BackBufferWidth() const
{
    return mBackBuffer->Width();
}

int SoftwareDevice::BackBufferHeight() const
{
    return mBackBuffer->Height();
}

void SoftwareDevice::Clear(std::uint32_t argb)
{
    if (!mLife.IsWorking())
    {
        return;
    }
    // The clear is counted even when it queues nothing.
    ++mStatistics.clears;
    if (!mFillsPixels)
    {
        return; // nothing would run it
    }
    Command command;
    command.kind = Command::Kind::Clear;
    command.target = &Target();
    command.colour = argb;
    mCommands.push_back(command);
}

void SoftwareDevice::FinishScene()
{
    Execute();
}

std::size_t SoftwareDevice::TransformVertices(std::size_t count)
{
    // Vertices are placed in the pixels of the current target, or of the back buffer when none is
    // set.
    const DeviceTexture& target = mRenderTarget != nullptr ? *mRenderTarget : *mBackBuffer;
    const float halfWidth = static_cast<float>(target.Width()) * 0.5f;
    const float halfHeight = static_cast<float>(target.Height()) * 0.5f;
    const Vertex* source = mVertices->Data();
    const float(*m)[4] = mTransform.m;
    const std::size_t first = mCommandVertices.size();
    mCommandVertices.resize(first + count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vertex& vertex = source[i];
        // The row vector (x, y, z, 1) times the matrix; only the x, y and w of the result are
        // used.
        const float x = vertex.x * m[0][0] + vertex.y * m[1][0] + vertex.z * m[2][0] + m[3][0];
        const float y = vertex.x * m[0][1] + vertex.y * m[1][1] + vertex.z * m[2][1] + m[3][1];
        float w = vertex.x * m[0][3] + vertex.y * m[1][3] + vertex.z * m[2][3] + m[3][3];
        // A zero w is treated as 1 so the divides below are never by zero; every other w, negative
        // included, divides as it is.
        if (w == 0.0f)
        {
            w = 1.0f;
        }
        ScreenVertex& out = mCommandVertices[first + i];
        // Maps -1..1 to 0..width and flips y so +1 is the top row: on a 640 by 480 target, x/w = 0
        // gives 320 and y/w = 1 gives 0.
        out.x = static_cast<double>((x / w + 1.0f) * halfWidth);
        out.y = static_cast<double>((1.0f - y / w) * halfHeight);
        // Texture coordinates are settled here, so a NaN becomes 0 before any command stores it.
        out.u = Rasterizer::SampledCoordinate(static_cast<double>(vertex.u));
        out.v = Rasterizer::SampledCoordinate(static_cast<double>(vertex.v));
        out.colour = vertex.colour;
    }
    // Offset of the first appended vertex; commands refer to vertices by offset because the vector
    // may reallocate.
    return first;
}

void SoftwareDevice::DrawTrianglesNow(std::size_t vertexCount, std::size_t triangleCount)
{
    // Undrawn, a draw is counted and dropped here: its transform, reach, cover and area served only the
    // pixels.
    if (!mFillsPixels)
    {
        return;
    }
    Command command;
    command.kind = Command::Kind::Triangles;
    command.target = &Target();
    command.state = mState;
    // Vertices must be appended before ReachOf and OpaqueCover read them, and the indices copied
    // before the cover reads them; AreaOf comes last because it takes the finished command.
    command.firstVertex = TransformVertices(vertexCount);
    command.vertexCount = vertexCount;
    command.firstIndex = mCommandIndices.size();
    command.primitives = triangleCount;
    command.reach = ReachOf(command.firstVertex, vertexCount);
    // The indices are copied, so later writes to the index buffer do not change the queued draw.
    mCommandIndices.insert(mCommandIndices.end(), mIndices->Data(), mIndices->Data() + triangleCount * 3);
    command.cover = OpaqueCover::Of(command.state, mCommandVertices.data() + command.firstVertex, vertexCount,
                                    mCommandIndices.data() + command.firstIndex, triangleCount);
    command.area = AreaOf(command);
    mCommands.push_back(command);
}

void SoftwareDevice::DrawLinesNow(std::size_t lineCount)
{
    if (!mFillsPixels)
    {
        return;
    }
    Command command;
    command.kind = Command::Kind::Lines;
    command.target = &Target();
    command.state = mState;
    // Lines take two vertices each and no indices, so no cover is worked out for them.
    command.firstVertex = TransformVertices(lineCount * 2);
    command.vertexCount = lineCount * 2;
    command.primitives = lineCount;
    command.reach = ReachOf(command.firstVertex, command.vertexCount);
    command.area = AreaOf(command);
    mCommands.push_back(command);
}

PixelRect SoftwareDevice::ReachOf(std::size_t firstVertex, std::size_t count) const
{
    constexpr double kFar = 1.0e9;
    double left = kFar;
    double top = kFar;
    double right = -kFar;
    double bottom = -kFar;
    // A non-finite corner makes the reach span the whole ±1e9 range, because its pixels cannot be
    // bounded.
    for (std::size_t i = firstVertex; i < firstVertex + count; ++i)
    {
        const ScreenVertex& vertex = mCommandVertices[i];
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y))
        {
            return {-static_cast<int>(kFar), -static_cast<int>(kFar), static_cast<int>(kFar),
                    static_cast<int>(kFar)};
        }
        left = std::min(left, vertex.x);
        top = std::min(top, vertex.y);
        right = std::max(right, vertex.x);
        bottom = std::max(bottom, vertex.y);
    }
    // A pixel is drawn only where its centre lies inside: a pixel beyond the corners' own is never reached.
    auto bounded = [kFar](double value) { return static_cast<int>(std::clamp(value, -kFar, kFar)); };
    // Adds one pixel of margin on each side, with right and bottom exclusive: corners spanning x
    // 10.3 to 20.6 give columns 9 to 23. With no vertices the bounds stay inverted and the result
    // is empty (left 999999999, right -999999998). Clamping to ±1e9 keeps the int casts in range.
    return {bounded(std::floor(left) - 1.0), bounded(std::floor(top) - 1.0), bounded(std::ceil(right) + 2.0),
            bounded(std::ceil(bottom) + 2.0)};
}

void SoftwareDevice::SetDrawsChangesOnly(bool enabled)
{
    // Recorded damage is dropped whichever way the setting changes.
    mDrawsChangesOnly = enabled;
    mTargetDamage.clear();
}

void SoftwareDevice::ForgetTexture(const DeviceTexture* texture)
{
    // The queue runs before the texture's damage record is dropped.
    Execute();
    ForgetDamageOf(texture);
}

DeviceResult SoftwareDevice::Present()
{
    // Queued commands run before the device's state is checked, so a lost device still finishes
    // its queue.
    Execute();
    if (!mLife.IsWorking())
    {
        return DeviceResult::DeviceLost;
    }
    ++mStatistics.presents;
    // With no window, or when no pixels are drawn, presenting only counts.
    if (mWindows == nullptr || !mFillsPixels)
    {
        return DeviceResult::Ok;
    }
    mPresentRows = mWindows->RowsForFrame(mBackBuffer->Width(), mBackBuffer->Height());
    // Without window rows, the whole frame is handed over at once; AddWhole stays set past this
    // call, so the next copy onto rows is whole.
    if (mPresentRows.rows == nullptr)
    {
        mWindows->PresentPixels(mBackBuffer->Row(0), mBackBuffer->Width(), mBackBuffer->Height(),
                                mBackBuffer->PitchPixels());
        mShownChanges.AddWhole();
        return DeviceResult::Ok;
    }
    // Rows that still hold the last frame copied take only what was drawn anew since.
    if (!mPresentRows.holdLastFrame)
    {
        mShownChanges.AddWhole();
    }
    // A frame the threads drew together they copy together: by one, the copy would be what the others
    // wait for. One drawn by one thread is copied by it, which costs less than waking the others.
    if (mLastRunShared)
    {
        mWorkers.Run(&SoftwareDevice::CopyRowsToWindow, this);
    }
    else
    {
        RasterWorkers::RunAlone(&SoftwareDevice::CopyRowsToWindow, this);
    }
    // Tracking restarts empty only after the copy, because the copy reads the parts.
    mShownChanges.Shown();
    mWindows->ShowCopiedFrame();
    return DeviceResult::Ok;
}

void SoftwareDevice::CopyRowsToWindow(void* context, int band, int bandCount)
{
    const auto* device = static_cast<const SoftwareDevice*>(context);
    const DeviceTexture& frame = *device->mBackBuffer;
    const int rows = frame.Height();
    const auto rowBytes = static_cast<std::size_t>(frame.Width()) * sizeof(std::uint32_t);
    const WindowSystem::FrameRows& window = device->mPresentRows;
    // Each band copies rows [BandStart(band), BandStart(band + 1)), so the bands share the frame's
    // rows between them.
    const int bandTop = RasterWorkers::BandStart(rows, band, bandCount);
    const int bandBottom = RasterWorkers::BandStart(rows, band + 1, bandCount);
    if (device->mShownChanges.Whole())
    {
        for (int row = bandTop; row < bandBottom; ++row)
        {
            std::memcpy(window.rows + static_cast<std::ptrdiff_t>(row) * window.pitch, frame.Row(row),
                        rowBytes);
        }
        return;
    }
    // Each part is clamped to the frame's columns and to this band's rows; a part spanning several
    // bands is copied a share at a time by each, and overlapping parts copy the same pixels again.
    for (const PixelRect& part : device->mShownChanges.Parts())
    {
        const int left = std::clamp(part.left, 0, frame.Width());
        const PixelRect columns{left, part.top, std::clamp(part.right, left, frame.Width()), part.bottom};
        const auto bytes = static_cast<std::size_t>(columns.Width()) * sizeof(std::uint32_t);
        for (int row = std::max(part.top, bandTop); row < std::min(part.bottom, bandBottom); ++row)
        {
            std::memcpy(window.rows + static_cast<std::ptrdiff_t>(row) * window.pitch + left,
                        frame.Row(row) + left, bytes);
        }
    }
}

DeviceResult SoftwareDevice::TestCooperativeLevel()
{
    return mLife.Result();
}

bool SoftwareDevice::Reset(const PresentParameters& parameters)
{
    // Refused while lost, inside a scene, or for a size ValidSize rejects; nothing changes then.
    if (mLife.IsLost() || mInScene || !ValidSize(parameters.backBufferWidth, parameters.backBufferHeight))
    {
        return false;
    }
    // Queued commands must run before the buffer they may draw into is cleared or replaced.
    Execute();
    // The next present copies the whole frame.
    mShownChanges.AddWhole();
    ++mStatistics.resets;
    if (mBackBuffer->Width() == parameters.backBufferWidth &&
        mBackBuffer->Height() == parameters.backBufferHeight)
    {
        // The same size: the buffer is kept (its memory already in place) and starts opaque black as new.
        Rasterizer::Clear(*mBackBuffer, 0xFF000000u, PixelRect::Rows(0, mBackBuffer->Height()));
    }
    else
    {
        mBackBuffer = std::make_unique<DeviceTexture>(parameters.backBufferWidth, parameters.backBufferHeight,
                                                      TextureUsage::RenderTarget);
    }
    // The render target returns to the back buffer, and recorded damage is dropped.
    mTargetDamage.clear();
    mRenderTarget = nullptr;
    ResetStates();
    mLife.MarkReset();
    return true;
}

void SoftwareDevice::ReadBackBuffer(Image& out)
{
    // Pending draws run first, so the read sees them.
    Execute();
    ReadTexture(*mBackBuffer, out);
}

} // namespace Platform
