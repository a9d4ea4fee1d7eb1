/*
 * Shared device behaviour: reading texture pixels back, decoding pictures straight into textures,
 * and drawing that is allowed only inside a scene with unlocked buffers. Each draw is counted and
 * may be recorded with a copy of its vertices. State setters count only actual changes in the
 * statistics. BeginScene must precede draws and EndScene closes the scene.
 */
#include "platform/Device/GraphicsDevice.h"

#include "platform/Image/PictureDecoder.h"

#include <algorithm>
#include <utility>

namespace Platform
{

void GraphicsDevice::ReadTexture(const DeviceTexture& texture, Image& out)
{
    // This brings a device's private copy into the rows first; without it, Row could return stale
    // pixels.
    texture.FetchDrawnPixels();
    out.width = texture.Width();
    out.height = texture.Height();
    // The output is packed with a stride of width, while texture rows use the pitch. For width 10
    // the pitch is 16, yet output row y still starts at y*10.
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    // A render target always reads back with opaque alpha, whatever its stored top byte holds.
    const std::uint32_t opaque = texture.IsRenderTarget() ? 0xFF000000u : 0u;
    for (int y = 0; y < out.height; ++y)
    {
        const std::uint32_t* row = texture.Row(y);
        for (int x = 0; x < out.width; ++x)
        {
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                       static_cast<std::size_t>(x)] = row[x] | opaque;
        }
    }
}

std::unique_ptr<DeviceTexture> GraphicsDevice::DecodePicture(const std::uint8_t* data, std::size_t size,
                                                             int maxSide)
{
    // Decoded straight into the texture's pixels: a second copy of a large picture costs more of the
    // start-up than decoding it.
    std::unique_ptr<DeviceTexture> texture;
    // The decoder asks this callback for rows of the size it found. A size outside 1..maxSide gets
    // empty rows and leaves texture null.
    const PixelStorage storage = [&texture, maxSide](int width, int height)
    {
        if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        {
            return PixelRows{};
        }
        texture = std::make_unique<DeviceTexture>(width, height, TextureUsage::Plain,
                                                  DeviceTexture::InitialPixels::WrittenWhole);
        return PixelRows{texture->Row(0), texture->PitchPixels()};
    };
    std::string damage;
    // A decode that reports success without a texture having been made is treated as failure.
    if (!PictureDecoder::Decode(data, size, storage, damage) || !texture)
    {
        return nullptr;
    }
    // Partial damage is kept on a texture that decoded incompletely. It is empty when the picture
    // decoded whole.
    texture->SetDecodeDamage(damage);
    return texture;
}

std::unique_ptr<DeviceTexture> GraphicsDevice::CreateTextureFromFileInMemory(const std::uint8_t* data,
                                                                             std::size_t size,
                                                                             int& imageWidth,
                                                                             int& imageHeight)
{
    std::unique_ptr<DeviceTexture> texture =
        CreateTextureFromDecoded(DecodePicture(data, size, MaxTextureSide()));
    if (!texture)
    {
        return nullptr;
    }
    // The sizes are written only on success. On failure, imageWidth and imageHeight are left
    // untouched.
    imageWidth = texture->Width();
    imageHeight = texture->Height();
    return texture;
}

// Recording starts fresh each time. Capacity bounds how many calls are kept with their vertices,
// while every call is still counted in the statistics.
void GraphicsDevice::RecordDrawCalls(std::size_t capacity)
{
    mDrawCalls.clear();
    mDrawCalls.reserve(capacity);
    mDrawCallCapacity = capacity;
}

bool GraphicsDevice::CanDraw() const
{
    // Drawing needs a working device, an open scene, and a vertex buffer that is set and not
    // locked.
    return mLife.IsWorking() && mInScene && mVertices != nullptr && !mVertices->IsLocked();
}

void GraphicsDevice::DrawIndexedTriangles(std::size_t vertexCount, std::size_t triangleCount)
{
    if (!CanDraw() || mIndices == nullptr || mIndices->IsLocked())
    {
        return;
    }
    // Counts are clamped to buffer sizes: 300 triangles against an index capacity of 600 draw 200.
    vertexCount = std::min(vertexCount, mVertices->Capacity());
    triangleCount = std::min(triangleCount, mIndices->Capacity() / 3);
    RecordDraw(DrawRecord::Kind::Triangles, vertexCount, triangleCount);
    mStatistics.triangles += triangleCount;
    DrawTrianglesNow(vertexCount, triangleCount);
}

void GraphicsDevice::DrawLines(std::size_t lineCount)
{
    if (!CanDraw())
    {
        return;
    }
    // Each line uses two vertices, so a vertex capacity of 101 allows 50 lines.
    lineCount = std::min(lineCount, mVertices->Capacity() / 2);
    RecordDraw(DrawRecord::Kind::Lines, lineCount * 2, lineCount);
    mStatistics.lines += lineCount;
    DrawLinesNow(lineCount);
}

void GraphicsDevice::RecordDraw(DrawRecord::Kind kind, std::size_t vertices, std::size_t primitives)
{
    DrawRecord record;
    record.kind = kind;
    record.vertices = static_cast<std::uint32_t>(vertices);
    record.primitives = static_cast<std::uint32_t>(primitives);
    record.texture = mState.texture;
    record.destinationBlend = mState.destinationBlend;
    record.filter = mState.filter;
    record.address = mState.address;
    ++mStatistics.drawCalls;
    // Past capacity the record is dropped, but drawCalls has already been counted.
    if (mDrawCalls.size() < mDrawCallCapacity)
    {
        if (mVertices != nullptr)
        {
            const Vertex* data = mVertices->Data();
            // The current vertices are copied, so rewriting the buffer later does not change what
            // the record shows.
            record.drawn.assign(data, data + std::min(vertices, mVertices->Capacity()));
        }
        mDrawCalls.push_back(std::move(record));
    }
}

void GraphicsDevice::SetTexture(const DeviceTexture* texture)
{
    // Setting the same texture again is not counted, but TextureSet is still called.
    if (texture != mState.texture)
    {
        ++mStatistics.textureChanges;
    }
    mState.texture = texture;
    TextureSet();
}

void GraphicsDevice::SetDestinationBlend(BlendFactor factor)
{
    if (factor != mState.destinationBlend)
    {
        ++mStatistics.blendChanges;
    }
    mState.destinationBlend = factor;
}

void GraphicsDevice::SetAlphaTest(bool enabled, std::uint8_t reference)
{
    mState.alphaTest = enabled;
    mState.alphaReference = reference;
}

void GraphicsDevice::SetFilter(TextureFilter filter)
{
    if (filter != mState.filter)
    {
        ++mStatistics.filterChanges;
    }
    mState.filter = filter;
}

void GraphicsDevice::SetAddress(TextureAddress address)
{
    if (address != mState.address)
    {
        ++mStatistics.addressChanges;
    }
    mState.address = address;
}

void GraphicsDevice::SetProjection(const Matrix4& projection)
{
    mProjection = projection;
    // Either setter rebuilds the combined transform as view times projection.
    mTransform = mView * mProjection;
}

void GraphicsDevice::SetView(const Matrix4& view)
{
    mView = view;
    mTransform = mView * mProjection;
}

bool GraphicsDevice::BeginScene()
{
    // A nested BeginScene is refused and leaves the open scene as it is.
    if (mInScene)
    {
        return false;
    }
    mInScene = true;
    return true;
}

void GraphicsDevice::EndScene()
{
    FinishScene();
    mInScene = false;
}

void GraphicsDevice::ResetStates()
{
    // Buffers are dropped along with the states, so CanDraw stays false until new buffers are set.
    mState = RasterState{};
    mVertices = nullptr;
    mIndices = nullptr;
}

} // namespace Platform
