/*
 * Owns the graphics device, draws every drawable's geometry in batches, and lays the fixed virtual
 * screen out inside the real window with letterbox borders. The constructor creates the device;
 * Reset then builds one shared vertex buffer and an index buffer that holds the two-triangle
 * pattern of every quad slot. A frame runs BeginFrame, then BeginScene, which clears and locks the
 * vertex buffer, then AddRenderData and DrawLine, which copy vertices into it, then EndScene.
 * Flush draws the batch whenever the texture, primitive, blend, filter or addressing changes or
 * the buffer fills.
 */
#include "engine/Render/RenderSystem.h"

#include "engine/Gui/CursorManager.h"
#include "engine/Log/LogLine.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Render/StartupReport.h"
#include "engine/Render/Texture.h"
#include "engine/Render/TextureManager.h"
#include "platform/Device/GraphicsDevice.h"
#include "platform/Device/IndexBuffer.h"
#include "platform/Device/VertexBuffer.h"
#include "platform/Services/Services.h"
#include "platform/System/SystemFacts.h"
#include "platform/System/ThreadControl.h"
#include "platform/Window/DisplayMetrics.h"
#include "platform/Window/WindowRect.h"
#include "platform/Window/WindowSystem.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Platform
{
class DeviceTexture;
} // namespace Platform

namespace Korrin
{

namespace
{

// Source tag passed with each report from this file.
constexpr const char* kRenderSystemSource = "Source\\Render\\RenderSystem";
// Milliseconds Reset waits after a successful device reset before it restores textures.
constexpr std::uint32_t kResetPauseMs = 100;
// DrawLine leaves room for its two vertices.
constexpr std::uint32_t kLineBatchLimit = RenderSystem::kMaxVertices - 3;

// Destination blend factor for a RenderData blend mode. kBlendAlpha and any unknown value fall
// back to inverse source alpha, which is the factor Reset puts on the device.
Platform::BlendFactor DestinationFactor(std::uint32_t mode)
{
    switch (mode)
    {
    case RenderData::kBlendInverseColour:
        return Platform::BlendFactor::InverseSourceColour;
    case RenderData::kBlendAdd:
        return Platform::BlendFactor::One;
    default:
        return Platform::BlendFactor::InverseSourceAlpha;
    }
}

} // namespace

RenderSystem::RenderSystem(Platform::WindowHandle window, std::uint32_t width, std::uint32_t height,
                           bool windowed)
    : mWindow(window), mWindowed(windowed), mVirtualWidth(width), mVirtualHeight(height)
{
    // The system part of the startup report is written first, so it exists even when no device can
    // be made.
    StartupReport::WriteSystemPart(Platform::SystemFacts::Gather());
    if (!Platform::Services::Exists())
    {
        ReportAndBreak("Failed to create Direct3D8 object", kEngineModule, kRenderSystemSource, 134);
        // Leaves no device, so the methods that check mDevice do nothing afterwards.
        return;
    }
    LogLine("Creating Direct3D");
    mMappingEnabled = true;
    ComputeScreenMapping();
    // The flag is set only for this call and cleared again, so the Reset below keeps this layout
    // instead of computing it a second time. FollowWindowSize also does nothing until the flag is
    // set again after that Reset.
    mMappingEnabled = false;
    if (!CreateDevice())
    {
        return;
    }
    // mTextureManager does not exist yet, so this first reset releases and restores no textures.
    Reset(mWindowed);
    mMappingEnabled = true;
    StartupReport::WriteAdapterPart(mDevice->GetAdapterFacts(), true);
    mTextureManager = std::make_unique<TextureManager>(mDevice.get());
    mDeviceLost = false;
    mClearColour = Colour{0.0f, 0.3f, 0.6f, 0.0f};
}

bool RenderSystem::CreateDevice()
{
    std::uint32_t displayWidth = 0;
    std::uint32_t displayHeight = 0;
    // Fails before any device is requested when the display size cannot be read.
    if (!DisplaySize(displayWidth, displayHeight))
    {
        ReportAndBreak("Error GetAdapterDisplayMode", kEngineModule, kRenderSystemSource, 148);
        return false;
    }
    // The size the first Reset asks for, so that no back buffer is made only to be replaced at once.
    mPresentParameters.backBufferWidth = static_cast<int>(std::max(mScreenWidth, mVirtualWidth));
    mPresentParameters.backBufferHeight = static_cast<int>(std::max(mScreenHeight, mVirtualHeight));
    // Full screen is a window covering the display, so the device is always windowed.
    mPresentParameters.windowed = true;
    // The choice is logged before the null check, so it is recorded even when creation fails.
    mDevice = Platform::Services::Current().CreateGraphicsDevice(mPresentParameters);
    LogManager::GetInstance()->Write("Drawing with %s",
                                     Platform::Services::Current().GraphicsDeviceChoice().c_str());
    if (!mDevice)
    {
        ReportAndBreak("Error CreateDevice", kEngineModule, kRenderSystemSource, 176);
        return false;
    }
    return true;
}

RenderSystem::~RenderSystem()
{
    // The buffers go first and are unbound while the device still exists. The texture manager and
    // the saved target are dropped before the device they came from.
    ReleaseBuffers();
    mTextureManager.reset();
    mSavedTarget = nullptr;
    mDevice.reset();
}

RenderSystem* RenderSystem::GetInstance()
{
    return CheckedInstance("RenderSystem::mSingleton==NULL", kEngineModule, kRenderSystemSource, 40);
}

// Fills width and height only on success. On failure they keep what the caller put in, and
// ComputeScreenMapping relies on this.
bool RenderSystem::DisplaySize(std::uint32_t& width, std::uint32_t& height) const
{
    if (!Platform::Services::Exists())
    {
        return false;
    }
    const Platform::DisplayMetrics metrics = Platform::Services::Current().Window().Metrics();
    if (metrics.screenWidth <= 0 || metrics.screenHeight <= 0)
    {
        return false;
    }
    width = static_cast<std::uint32_t>(metrics.screenWidth);
    height = static_cast<std::uint32_t>(metrics.screenHeight);
    return true;
}

// Client size of the main window. It fails, leaving the outputs untouched, when there are no
// services, no main window or an empty client area.
bool RenderSystem::WindowSize(std::uint32_t& width, std::uint32_t& height) const
{
    if (!Platform::Services::Exists() || Platform::Services::Current().Window().MainWindow() == 0)
    {
        return false;
    }
    const Platform::WindowRect client = Platform::Services::Current().Window().ClientRect();
    if (client.width <= 0 || client.height <= 0)
    {
        return false;
    }
    width = static_cast<std::uint32_t>(client.width);
    height = static_cast<std::uint32_t>(client.height);
    return true;
}

void RenderSystem::ComputeScreenMapping()
{
    // The frame is laid out for the size the window really has: a window manager may leave a full
    // screen at the window's size, or give a window another size than asked. Without a window, a
    // window is the virtual size and a full screen the display's.
    std::uint32_t width = mVirtualWidth;
    std::uint32_t height = mVirtualHeight;
    // When windowed and no window size can be read, the virtual size is kept. In full screen the
    // display size is tried next, and the virtual size is kept if that fails too.
    if (!WindowSize(width, height) && !mWindowed)
    {
        DisplaySize(width, height);
    }
    mScreenWidth = width;
    mScreenHeight = height;
    const float virtualWidth = static_cast<float>(mVirtualWidth);
    const float virtualHeight = static_cast<float>(mVirtualHeight);
    const float screenWidth = static_cast<float>(mScreenWidth);
    const float screenHeight = static_cast<float>(mScreenHeight);
    // Both borders are written: the layout may change its shape with the window, and a bar left from
    // the last shape would squeeze the frame.
    mBorderX = 0.0f;
    mBorderY = 0.0f;
    // An empty screen keeps both borders at zero rather than divide by zero.
    if (mScreenWidth == 0 || mScreenHeight == 0)
    {
        return;
    }
    // A screen wider than the virtual shape gets bars at the sides. For 640x480 in 1280x720, 1.33
    // < 1.78, so mBorderX = (1280 - 640*720/480)/2 = 160.
    if (virtualWidth / virtualHeight < screenWidth / screenHeight)
    {
        mBorderX = (screenWidth - virtualWidth * screenHeight / virtualHeight) * 0.5f;
    }
    else
    {
        // Otherwise the bars go above and below: 640x480 in 800x800 gives mBorderY = (800 -
        // 480*800/640)/2 = 100. Equal shapes give zero.
        mBorderY = (screenHeight - virtualHeight * screenWidth / virtualWidth) * 0.5f;
    }
}

// Resets the device once the client area no longer matches the laid-out size, and only after
// construction has enabled the mapping.
void RenderSystem::FollowWindowSize()
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (mMappingEnabled && WindowSize(width, height) && (width != mScreenWidth || height != mScreenHeight))
    {
        Reset(mWindowed);
    }
}

Vector2* RenderSystem::WindowToVirtual(const Vector2& point)
{
    // The point in the window's units, through the letterbox of the layout the frame is drawn with.
    const float virtualWidth = static_cast<float>(mVirtualWidth);
    const float virtualHeight = static_cast<float>(mVirtualHeight);
    // Zero sizes are raised to 1 so the divisions below never divide by zero. This also changes
    // the stored screen size.
    if (mScreenWidth == 0)
    {
        mScreenWidth = 1;
    }
    if (mScreenHeight == 0)
    {
        mScreenHeight = 1;
    }
    // With 640x480 laid out in 1280x720 (mBorderX 160), window x 800 gives
    // (800-160)*640/(1280-320) = 426.7. Points inside the bars map below 0 or beyond the virtual
    // size.
    mVirtualCursor.x =
        (point.x - mBorderX) * virtualWidth / (static_cast<float>(mScreenWidth) - 2.0f * mBorderX);
    mVirtualCursor.y =
        (point.y - mBorderY) * virtualHeight / (static_cast<float>(mScreenHeight) - 2.0f * mBorderY);
    // The result lives in the member, so the next call overwrites what earlier callers hold.
    return &mVirtualCursor;
}

void RenderSystem::ReleaseBuffers()
{
    if (mDevice)
    {
        // The device drops its bindings before the buffers are freed.
        mDevice->SetStreamSource(nullptr);
        mDevice->SetIndices(nullptr);
    }
    // Cleared so no copy reaches a freed buffer. AddRenderData, DrawLine and Flush all test this
    // pointer.
    mLockedVertices = nullptr;
    mVertexBuffer.reset();
    mIndexBuffer.reset();
}

void RenderSystem::Reset(bool windowed)
{
    if (!mDevice)
    {
        return;
    }
    // The saved render target and the render textures are given up before the device reset. The
    // target is taken again by the next BeginScene into a texture.
    mSavedTarget = nullptr;
    mSavedTargetTaken = false;
    if (mTextureManager)
    {
        mTextureManager->ReleaseRenderTextures();
    }
    ReleaseBuffers();

    mWindowed = windowed;
    LogManager::GetInstance()->Write("SETT %i,%i,", static_cast<int>(mVirtualWidth),
                                     static_cast<int>(mVirtualHeight));
    if (mMappingEnabled)
    {
        ComputeScreenMapping();
    }
    // Full screen needs a readable display size. Otherwise the reset stops before touching the
    // device and leaves no buffers, so BeginScene opens no scene.
    if (!mWindowed)
    {
        std::uint32_t displayWidth = 0;
        std::uint32_t displayHeight = 0;
        if (!DisplaySize(displayWidth, displayHeight))
        {
            LogLine("Error GetAdapterDisplayMode");
            return;
        }
    }
    // The back buffer is the laid-out screen's, never smaller than the virtual screen: shown one to one
    // where the window is that size, stretched over it (the same shape) where it is smaller.
    mPresentParameters.backBufferWidth = static_cast<int>(std::max(mScreenWidth, mVirtualWidth));
    // A 1280x720 layout of a 640x480 virtual screen asks for 1280x720, while a 320x240 window asks
    // for 640x480.
    mPresentParameters.backBufferHeight = static_cast<int>(std::max(mScreenHeight, mVirtualHeight));
    if (!mWindowed)
    {
        LogManager::GetInstance()->Write("fdshfj %i x %i", mPresentParameters.backBufferWidth,
                                         mPresentParameters.backBufferHeight);
    }
    LogManager::GetInstance()->Write("mD3DPP %i,%i,", mPresentParameters.backBufferWidth,
                                     mPresentParameters.backBufferHeight);
    // A failed device reset leaves the buffers unmade and the textures unrestored, and BeginScene
    // then refuses to open a scene because mVertexBuffer is null.
    if (!mDevice->Reset(mPresentParameters))
    {
        return;
    }
    // The display settles before the render textures come back (the first reset too, which has none).
    Platform::ThreadControl::SleepMilliseconds(kResetPauseMs);
    if (mTextureManager)
    {
        mTextureManager->RestoreAllTextures();
    }
    // The same holds when the buffers cannot be made, and the remembered states below are then not
    // reset.
    if (!CreateBuffers())
    {
        return;
    }
    // The remembered states restart from these defaults. The blend factors are written to the
    // device just below, and the filter is written in BeginFrame.
    mTexture = nullptr;
    mBlendMode = RenderData::kBlendAlpha;
    mFilter = RenderData::kFilterLinear;
    mAddressing = RenderData::kAddressWrap;
    mDevice->SetSourceBlend(Platform::BlendFactor::SourceAlpha);
    mDevice->SetDestinationBlend(Platform::BlendFactor::InverseSourceAlpha);
    // The cursor is set on the device again only when the cursor manager has already been created.
    if (CursorManager* cursor = CursorManager::WasCreated() ? CursorManager::Peek() : nullptr)
    {
        cursor->SetDeviceCursor();
    }
}

bool RenderSystem::CreateBuffers()
{
    // One vertex buffer of kMaxVertices serves every batch and stays bound as the stream source.
    mVertexBuffer = mDevice->CreateVertexBuffer(kMaxVertices);
    if (!mVertexBuffer)
    {
        ReportAndBreak("Can't create vertex buffer", kEngineModule, kRenderSystemSource, 260);
        return false;
    }
    mDevice->SetStreamSource(mVertexBuffer.get());
    mIndexBuffer = mDevice->CreateIndexBuffer(kIndexCount);
    if (!mIndexBuffer)
    {
        ReportAndBreak("Can't create index buffer", kEngineModule, kRenderSystemSource, 268);
        return false;
    }
    // A failed step returns false and leaves the buffers made so far in place, so Reset returns
    // early.
    std::uint16_t* indices = mIndexBuffer->Lock();
    if (indices == nullptr)
    {
        ReportAndBreak("Can't lock index buffer", kEngineModule, kRenderSystemSource, 273);
        return false;
    }
    // Each quad slot gets the triangles (0,1,2) and (2,3,0) of its own vertices, offset by
    // kVerticesPerQuad per quad. With 4, quad 2 writes 8,9,10,10,11,8 starting at index 12,
    // splitting the quad along one diagonal.
    for (std::uint32_t quad = 0; quad < kQuadCount; ++quad)
    {
        const auto first = static_cast<std::uint16_t>(quad * kVerticesPerQuad);
        const std::uint16_t pattern[6] = {first,
                                          static_cast<std::uint16_t>(first + 1),
                                          static_cast<std::uint16_t>(first + 2),
                                          static_cast<std::uint16_t>(first + 2),
                                          static_cast<std::uint16_t>(first + 3),
                                          first};
        std::memcpy(indices + quad * 6, pattern, sizeof(pattern));
    }
    mIndexBuffer->Unlock();
    mDevice->SetIndices(mIndexBuffer.get());
    return true;
}

void RenderSystem::BeginFrame()
{
    if (!mDevice)
    {
        return;
    }
    // A lost device is polled each frame. Once it is usable the frame goes on; when it needs a
    // reset, Reset runs and this frame is skipped; in any other state the frame is skipped too.
    if (mDeviceLost)
    {
        switch (mDevice->TestCooperativeLevel())
        {
        case Platform::DeviceResult::Ok:
            mDeviceLost = false;
            break;
        case Platform::DeviceResult::DeviceNotReset:
            Reset(mWindowed);
            return;
        default:
            return;
        }
    }
    mDevice->SetAlphaBlendEnabled(true);
    mDevice->SetAlphaTest(true, 1);
    // The device's filter follows the batch's remembered one, so a block that matches the remembered
    // filter is never drawn with another.
    mDevice->SetFilter(mFilter == RenderData::kFilterPoint ? Platform::TextureFilter::Point
                                                           : Platform::TextureFilter::Linear);
}

void RenderSystem::BeginScene(Texture* target)
{
    // A lost device draws nothing: no scene opens, so nothing is batched either. A scene already open
    // keeps its locked vertices and its batch.
    if (!mDevice || mDeviceLost || mVertexBuffer == nullptr || IsSceneOpen())
    {
        return;
    }
    if (target != nullptr)
    {
        // The device's own target is saved only the first time, so repeated scenes into textures
        // still restore that one in EndScene. Reset clears the saved target.
        if (!mSavedTargetTaken)
        {
            mSavedTarget = mDevice->GetRenderTarget();
            mSavedTargetTaken = true;
        }
        Platform::DeviceTexture* surface = target->GetDeviceTexture();
        // A failed switch is reported, but the scene still opens and is still treated as drawing
        // into a texture.
        if (surface == nullptr || !mDevice->SetRenderTarget(surface))
        {
            ReportAndBreak("Error: Could not set render target.", kEngineModule, kRenderSystemSource, 330);
        }
        mDrawingIntoTexture = true;
    }
    // Applied in the order written, y is flipped and shifted by the virtual height so that y 0 is
    // the top row, and the half-pixel shift lines texels up with pixels. With height 480, the
    // point (0,0) becomes (-0.5, 480.5) before the orthographic step.
    if (mProjectionEnabled)
    {
        const float width = static_cast<float>(mVirtualWidth);
        const float height = static_cast<float>(mVirtualHeight);
        mProjection = Platform::Matrix4::Scaling(1.0f, -1.0f, 1.0f) *
                      Platform::Matrix4::Translation(-0.5f, height + 0.5f, 0.0f) *
                      Platform::Matrix4::OrthoOffCenterLH(0.0f, width, 0.0f, height, 0.0f, 1.0f);
        mDevice->SetProjection(mProjection);
        mDevice->SetView(Platform::Matrix4::Identity());
    }
    // Every scene, into a texture or not, starts from the clear colour.
    mDevice->Clear(mClearColour.ToARGB());
    mDevice->BeginScene();
    // The buffer stays locked for the whole scene; Flush unlocks it only to draw and then locks it
    // again.
    mLockedVertices = mVertexBuffer->Lock(false);
}

// A block larger than the vertex buffer would be copied past its end, and a quad of other than four
// vertices would be joined by the index pattern with its neighbour's: both are refused, reported.
bool RenderSystem::BlockFits(const RenderData& block) const
{
    if (block.mVertexCount > kMaxVertices)
    {
        ReportAndBreak("RenderSystem::AddRenderData (mVertexCount>4000)", kEngineModule, kRenderSystemSource,
                       372);
        return false;
    }
    if (block.mPrimitive == RenderData::kQuads && block.mVertexCount != kVerticesPerQuad)
    {
        ReportAndBreak("RenderSystem::AddRenderData (quad mVertexCount!=4)", kEngineModule,
                       kRenderSystemSource, 377);
        return false;
    }
    // A block with vertices but no vertex data is refused without a report. An empty block passes
    // and adds nothing.
    return block.mVertexData != nullptr || block.mVertexCount == 0;
}

void RenderSystem::AddRenderData(const RenderData* block)
{
    // A picture broken past its header has no device texture: it draws untextured, in its colour, as a
    // drawable whose picture failed at once does.
    if (block == nullptr || !BlockFits(*block))
    {
        return;
    }
    const bool stateDiffers = block->mTexture != mTexture || block->mPrimitive != mPrimitive ||
                              block->mBlendMode != mBlendMode || block->mFilter != mFilter ||
                              block->mAddressing != mAddressing;
    // The batch is drawn when the state differs or when adding this block would reach
    // kMaxVertices, and ApplyStates then touches only the states that changed. With kMaxVertices -
    // 4 vertices already batched, one more quad flushes first.
    if (stateDiffers || mBatchedVertices + block->mVertexCount >= kMaxVertices)
    {
        Flush();
        ApplyStates(*block);
    }
    // Outside an open scene nothing is locked, so the block is dropped.
    if (mLockedVertices != nullptr)
    {
        std::memcpy(mLockedVertices + mBatchedVertices, block->mVertexData,
                    block->mVertexCount * sizeof(Vertex));
        mBatchedVertices += block->mVertexCount;
        // Each block counts as one piece. For quads a piece is one quad, which Flush draws as two
        // triangles.
        ++mBatchedPieces;
    }
}

void RenderSystem::ApplyStates(const RenderData& block)
{
    ApplyTexture(block.mTexture);
    ApplyBlendMode(block.mBlendMode);
    ApplyFilter(block.mFilter);
    ApplyAddressing(block.mAddressing);
    // The primitive needs no device call, because Flush chooses the draw by it.
    mPrimitive = block.mPrimitive;
}

void RenderSystem::ApplyTexture(Texture* texture)
{
    if (texture == mTexture)
    {
        return;
    }
    mDevice->SetTexture(texture != nullptr ? texture->GetDeviceTexture() : nullptr);
    mTexture = texture;
}

void RenderSystem::ApplyBlendMode(std::uint32_t mode)
{
    if (mode == mBlendMode)
    {
        return;
    }
    // Modes beyond kBlendAdd leave the device's factor as it was but are still remembered, so a
    // following block with the same mode joins the batch.
    if (mode <= RenderData::kBlendAdd)
    {
        mDevice->SetDestinationBlend(DestinationFactor(mode));
    }
    mBlendMode = mode;
}

void RenderSystem::ApplyFilter(std::uint32_t filter)
{
    if (filter == mFilter)
    {
        return;
    }
    mDevice->SetFilter(filter == RenderData::kFilterPoint ? Platform::TextureFilter::Point
                                                          : Platform::TextureFilter::Linear);
    mFilter = filter;
}

void RenderSystem::ApplyAddressing(std::uint32_t addressing)
{
    if (addressing == mAddressing)
    {
        return;
    }
    // Other values change no device state but are remembered the same way.
    if (addressing == RenderData::kAddressWrap)
    {
        mDevice->SetAddress(Platform::TextureAddress::Wrap);
    }
    else if (addressing == RenderData::kAddressClamp)
    {
        mDevice->SetAddress(Platform::TextureAddress::Clamp);
    }
    mAddressing = addressing;
}

void RenderSystem::DrawLine(float x1, float y1, float x2, float y2, std::uint32_t colour)
{
    if (!mDevice)
    {
        return;
    }
    // Filter and addressing are not compared here. At kMaxVertices - 2 batched vertices it
    // flushes; at kMaxVertices - 3 it adds two and ends at kMaxVertices - 1.
    if (mTexture != nullptr || mBatchedVertices > kLineBatchLimit || mPrimitive != RenderData::kLines ||
        mBlendMode != RenderData::kBlendAlpha)
    {
        Flush();
    }
    ApplyTexture(nullptr);
    ApplyBlendMode(RenderData::kBlendAlpha);
    mPrimitive = RenderData::kLines;
    // Each line is two vertices at depth 0.5 carrying its own colour, and counts as one piece.
    // Nothing is added outside an open scene.
    if (mLockedVertices != nullptr)
    {
        mLockedVertices[mBatchedVertices++] = Vertex{x1, y1, 0.5f, colour, 0.0f, 0.0f};
        mLockedVertices[mBatchedVertices++] = Vertex{x2, y2, 0.5f, colour, 0.0f, 0.0f};
        ++mBatchedPieces;
    }
}

void RenderSystem::Flush()
{
    // Nothing is drawn for an empty batch or outside a scene.
    if (mBatchedVertices == 0 || mLockedVertices == nullptr)
    {
        return;
    }
    // The buffer is unlocked so the device can draw from it. A primitive other than quads or lines
    // draws nothing, yet its vertices are still dropped.
    mVertexBuffer->Unlock();
    if (mPrimitive == RenderData::kQuads)
    {
        // Through the index pattern, starting at vertex 0, three pieces draw 12 vertices as 6
        // triangles.
        mDevice->DrawIndexedTriangles(kVerticesPerQuad * mBatchedPieces, 2 * mBatchedPieces);
    }
    else if (mPrimitive == RenderData::kLines)
    {
        mDevice->DrawLines(mBatchedVertices / 2);
    }
    mBatchedVertices = 0;
    mBatchedPieces = 0;
    // Locked again so batching can go on within the same scene.
    mLockedVertices = mVertexBuffer->Lock(true);
}

void RenderSystem::EndScene()
{
    if (!IsSceneOpen())
    {
        return;
    }
    // Flush leaves the buffer locked again, so it is unlocked here before the scene ends.
    Flush();
    mVertexBuffer->Unlock();
    mDevice->EndScene();
    mLockedVertices = nullptr;
    // The saved target is put back only after a scene into a texture, and it stays saved for later
    // scenes.
    if (mDrawingIntoTexture && !mDevice->SetRenderTarget(mSavedTarget))
    {
        ReportAndBreak("Error: Could not set back to previous render target.", kEngineModule,
                       kRenderSystemSource, 470);
    }
}

} // namespace Korrin
