#pragma once

#include "platform/Device/DeviceLife.h"
#include "platform/Device/DeviceTexture.h"
#include "platform/Device/GraphicsTypes.h"
#include "platform/Device/IndexBuffer.h"
#include "platform/Device/Matrix4.h"
#include "platform/Device/RasterState.h"
#include "platform/Device/VertexBuffer.h"
#include "platform/Image/Image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform
{

// The graphics device the engine draws through: textures and render targets, one stream of 24-byte
// vertices with 16-bit indices, the few states the engine changes, scenes, presentation, and the
// lost / needs-reset / working life of a device whose display was taken away.
class GraphicsDevice
{
public:
    GraphicsDevice() : mLink(std::make_shared<GraphicsDevice*>(this)) {}
    virtual ~GraphicsDevice() { *mLink = nullptr; }
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Facts of the adapter.
    virtual AdapterFacts GetAdapterFacts() const = 0;

    // Resources; null when they cannot be made (too large, or the device is lost).
    virtual std::unique_ptr<DeviceTexture> CreateTexture(int width, int height, TextureUsage usage) = 0;
    // A texture from a picture file held in memory (PNG or JPEG), at the picture's own size.
    std::unique_ptr<DeviceTexture> CreateTextureFromFileInMemory(const std::uint8_t* data, std::size_t size,
                                                                 int& imageWidth, int& imageHeight);
    // A picture file held in memory decoded into texture pixels of no device, for
    // CreateTextureFromDecoded; null for a broken file or one wider or taller than maxSide (refused before
    // its pixels are allocated). It touches no device, so any thread may call it.
    static std::unique_ptr<DeviceTexture> DecodePicture(const std::uint8_t* data, std::size_t size,
                                                        int maxSide);
    // A texture of this device that takes over the pixels of a decoded picture; null when it cannot be
    // made (too large, or the device is lost).
    virtual std::unique_ptr<DeviceTexture>
    CreateTextureFromDecoded(std::unique_ptr<DeviceTexture> decoded) = 0;
    virtual std::unique_ptr<VertexBuffer> CreateVertexBuffer(std::size_t vertices) = 0;
    virtual std::unique_ptr<IndexBuffer> CreateIndexBuffer(std::size_t indices) = 0;

    // Where drawing goes: a render-target texture, or the back buffer for null.
    virtual bool SetRenderTarget(DeviceTexture* target) = 0;
    virtual DeviceTexture* GetRenderTarget() const = 0;
    virtual int BackBufferWidth() const = 0;
    virtual int BackBufferHeight() const = 0;

    // States, kept here for both devices, which read them when they draw; a change of the texture, the
    // destination blend, the filter or the addressing is counted.
    void SetTexture(const DeviceTexture* texture);
    void SetAlphaBlendEnabled(bool enabled) { mState.blendEnabled = enabled; }
    // Only the source factor SourceAlpha is drawn, whatever is asked here; the destination factors are
    // One, InverseSourceColour and InverseSourceAlpha.
    void SetSourceBlend(BlendFactor /*factor*/) {}
    void SetDestinationBlend(BlendFactor factor);
    // Pixels whose alpha is below the reference are not drawn while the test is on.
    void SetAlphaTest(bool enabled, std::uint8_t reference);
    void SetFilter(TextureFilter filter);
    void SetAddress(TextureAddress address);
    void SetProjection(const Matrix4& projection);
    void SetView(const Matrix4& view);
    void SetStreamSource(const VertexBuffer* vertices) { mVertices = vertices; }
    void SetIndices(const IndexBuffer* indices) { mIndices = indices; }

    // Drawing, between BeginScene and EndScene; a scene already begun is not begun again (false).
    virtual void Clear(std::uint32_t argb) = 0;
    bool BeginScene();
    void EndScene();
    // Triangles from the indices at the start of the index buffer, over the first vertices; counts beyond
    // the buffers are cut to them, and nothing is drawn outside a scene or from a locked buffer.
    void DrawIndexedTriangles(std::size_t vertexCount, std::size_t triangleCount);
    // Lines between vertex pairs from the start of the vertex buffer.
    void DrawLines(std::size_t lineCount);

    // Shows the back buffer; DeviceLost when the device has been lost.
    virtual DeviceResult Present() = 0;
    // Ok, DeviceLost (wait) or DeviceNotReset (reset now).
    virtual DeviceResult TestCooperativeLevel() = 0;
    // Sizes the back buffer anew; the device works again when this succeeds.
    virtual bool Reset(const PresentParameters& parameters) = 0;

    // Reading pixels back, opaque (render targets and the back buffer have no alpha).
    virtual void ReadBackBuffer(Image& out) = 0;
    static void ReadTexture(const DeviceTexture& texture, Image& out);

    // A texture made by this device is going: nothing may draw from it any more.
    virtual void ForgetTexture(const DeviceTexture* /*texture*/) {}

    // True for a device that fills no pixel for the whole run: the pixels of its textures are never read,
    // so a picture need only give its size. A device that only skips some frames' pixels needs them all.
    virtual bool TakesPicturesBySize() const { return false; }

    // The device's own cursor: a picture and its hot spot in whole pixels. Kept for the device's
    // presentation; the engine never asks for it to be shown (it draws its cursor into the frame).
    void SetCursorProperties(int hotSpotX, int hotSpotY, const DeviceTexture* image)
    {
        mCursorHotSpotX = hotSpotX;
        mCursorHotSpotY = hotSpotY;
        mCursorImage = image;
    }
    int CursorHotSpotX() const { return mCursorHotSpotX; }
    int CursorHotSpotY() const { return mCursorHotSpotY; }
    const DeviceTexture* CursorImage() const { return mCursorImage; }

    // Tests: loses the device as a display change would, then lets it be reset.
    void MakeLost() { mLife.MakeLost(); }
    void AllowReset() { mLife.AllowReset(); }
    const DeviceStatistics& Statistics() const { return mStatistics; }
    // Keeps a record of the next draw calls, up to capacity (0 stops recording).
    void RecordDrawCalls(std::size_t capacity);
    const std::vector<DrawRecord>& DrawCalls() const { return mDrawCalls; }

protected:
    // The longest side of a texture the device can make.
    virtual int MaxTextureSide() const = 0;
    // Counts a draw call and keeps its record, with the states it drew with, while recording.
    void RecordDraw(DrawRecord::Kind kind, std::size_t vertices, std::size_t primitives);
    // Whether a draw may go ahead: a working device within a scene, with an unlocked vertex buffer.
    virtual bool CanDraw() const;
    // The device's own part of a draw whose counts fit the buffers, once it has been counted.
    virtual void DrawTrianglesNow(std::size_t vertexCount, std::size_t triangleCount) = 0;
    virtual void DrawLinesNow(std::size_t lineCount) = 0;
    // Called by SetTexture after the texture changed hands, and by EndScene before the scene ends.
    virtual void TextureSet() {}
    virtual void FinishScene() {}
    // The states as a new or reset device has them, with no vertices and no indices.
    void ResetStates();

    // Handed to the textures this device makes (see DeviceTexture::SetOwner).
    const std::shared_ptr<GraphicsDevice*>& Link() const { return mLink; }

    // Both devices follow one life and count alike, so the engine and the tests see them the same.
    DeviceLife mLife;
    DeviceStatistics mStatistics;
    RasterState mState;
    Matrix4 mProjection = Matrix4::Identity();
    Matrix4 mView = Matrix4::Identity();
    Matrix4 mTransform = Matrix4::Identity(); // mView * mProjection
    const VertexBuffer* mVertices = nullptr;
    const IndexBuffer* mIndices = nullptr;
    bool mInScene = false;

private:
    std::shared_ptr<GraphicsDevice*> mLink;
    std::vector<DrawRecord> mDrawCalls;
    std::size_t mDrawCallCapacity = 0;
    int mCursorHotSpotX = 0;
    int mCursorHotSpotY = 0;
    const DeviceTexture* mCursorImage = nullptr;
};

} // namespace Platform
