/*
 * Creates and runs the OpenGL device's resources and frame cycle. Create makes the context current
 * and passes to Init, which reads the texture size limit, builds the four shader variants, sets
 * fixed GL state and makes a one-texel white texture and the back buffer. The back buffer is
 * either the window's framebuffer (mBackBuffer null) or a render-target texture of the asked size.
 * MakeBackBuffer chooses between them, and Present keeps that choice in step with the window's
 * size after each swap. mBoundFramebuffer caches the bound framebuffer, and calls that may change
 * the binding set it to ~0u so the next BindFramebuffer rebinds.
 */
#include "platform/Gl/GlDevice.h"

#include "platform/Gl/GlTexture.h"
#include "platform/GlApi/GlContext.h"
#include "platform/Window/WindowSystem.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Platform
{

namespace
{

// True only for sides from 1 to limit inclusive; with limit 2048, 2048x1 passes while 0x16 and
// 2049x1 fail.
bool ValidSizeWithin(int width, int height, int limit)
{
    return width > 0 && height > 0 && width <= limit && height <= limit;
}

} // namespace

// Fails before constructing when the context is null or cannot be made current; a device whose
// Init fails is destroyed here, and error keeps whatever Init wrote.
std::unique_ptr<GlDevice> GlDevice::Create(std::shared_ptr<GlContext> context, WindowSystem* windows,
                                           const PresentParameters& parameters, std::string& error)
{
    if (context == nullptr || !context->MakeCurrent())
    {
        error = "no OpenGL context";
        return nullptr;
    }
    std::unique_ptr<GlDevice> device(new GlDevice(std::move(context), windows));
    if (!device->Init(parameters, error))
    {
        return nullptr;
    }
    return device;
}

GlDevice::GlDevice(std::shared_ptr<GlContext> context, WindowSystem* windows)
    : mContext(std::move(context)), mWindows(windows)
{
}

GlDevice::~GlDevice()
{
    // Textures are released explicitly before DeletePrograms, while mContext is still held by this
    // device.
    mBackBuffer.reset();
    mWhite.reset();
    DeletePrograms();
}

bool GlDevice::Init(const PresentParameters& parameters, std::string& error)
{
    const GlFunctions& gl = mContext->Gl();
    GLint maxSide = 0;
    // The largest side the driver reports; CreateTexture, CreateTextureFromDecoded and Reset
    // refuse sizes beyond it.
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    mMaxTextureSide = maxSide;
    // Variant bits: kAlphaTestVariant adds the alpha test and kTexelBiasVariant the point-sampling
    // bias, so 0 to 3 covers every combination; one failed build fails Init.
    for (int variant = 0; variant < 4; ++variant)
    {
        if (!MakeProgram(mPrograms[variant], variant, error))
        {
            return false;
        }
    }
    // Fixed state every draw relies on: no depth test, culling or dithering, texture unit 0, and
    // attributes read from client memory because no buffer object is bound.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_DITHER);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.EnableVertexAttribArray(kPositionSlot);
    gl.EnableVertexAttribArray(kColourSlot);
    gl.EnableVertexAttribArray(kTexCoordSlot);
    // A 1x1 opaque white texel is bound when no texture is set, so untextured draws go through the
    // same programs.
    mWhite = std::make_unique<GlTexture>(mContext, 1, 1, TextureUsage::Plain);
    DeviceTexture::LockedRect white = mWhite->Lock();
    *reinterpret_cast<std::uint32_t*>(white.bits) = 0xFFFFFFFFu;
    mWhite->Unlock();
    if (!mWhite->IsValid() || !MakeBackBuffer(parameters.backBufferWidth, parameters.backBufferHeight))
    {
        error = "framebuffer objects cannot be drawn into";
        return false;
    }
    return true;
}

bool GlDevice::MakeBackBuffer(int width, int height)
{
    // Sizes below 1 become 1, so a 0x0 request gives a 1x1 back buffer.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Forgetting the cached binding makes the next BindFramebuffer rebind and set the viewport to
    // the new size.
    mBoundFramebuffer = ~0u;
    mWindowShown = false;
    // The new size is stored first because WindowMatchesBackBuffer compares against it; the
    // previous values restore it if the texture cannot be made.
    const int previousWidth = std::exchange(mBackBufferWidth, width);
    const int previousHeight = std::exchange(mBackBufferHeight, height);
    // When the drawable already has this size, drawing goes straight into the window and no
    // texture is kept.
    if (WindowMatchesBackBuffer())
    {
        mBackBuffer.reset();
        return true;
    }
    auto backBuffer = std::make_unique<GlTexture>(mContext, width, height, TextureUsage::RenderTarget);
    if (!backBuffer->IsValid())
    {
        mBackBufferWidth = previousWidth;
        mBackBufferHeight = previousHeight;
        return false;
    }
    mBackBuffer = std::move(backBuffer);
    return true;
}

bool GlDevice::WindowMatchesBackBuffer() const
{
    int width = 0;
    int height = 0;
    mContext->DrawableSize(width, height);
    return width == mBackBufferWidth && height == mBackBufferHeight;
}

AdapterFacts GlDevice::GetAdapterFacts() const
{
    AdapterFacts facts;
    facts.driver = "wf_opengl";
    facts.description = mContext->Describe();
    facts.driverVersion = (1ull << 48) | 1ull;
    facts.videoMemoryBytes = 0; // OpenGL does not tell
    facts.maxTextureWidth = mMaxTextureSide;
    facts.maxTextureHeight = mMaxTextureSide;
    return facts;
}

std::unique_ptr<DeviceTexture> GlDevice::CreateTexture(int width, int height, TextureUsage usage)
{
    // A render target can be made only while the device is working; plain textures are made even
    // when it is not.
    if (!ValidSizeWithin(width, height, mMaxTextureSide) ||
        (usage == TextureUsage::RenderTarget && !mLife.IsWorking()) || !mContext->MakeCurrent())
    {
        return nullptr;
    }
    auto texture = std::make_unique<GlTexture>(mContext, width, height, usage);
    // Dropped whether or not the texture turns out valid.
    mBoundFramebuffer = ~0u;
    if (!texture->IsValid())
    {
        return nullptr;
    }
    texture->SetOwner(Link());
    return texture;
}

std::unique_ptr<DeviceTexture> GlDevice::CreateTextureFromDecoded(std::unique_ptr<DeviceTexture> decoded)
{
    // decoded is destroyed on return whichever way this ends.
    if (!decoded || !ValidSizeWithin(decoded->Width(), decoded->Height(), mMaxTextureSide) ||
        !mContext->MakeCurrent())
    {
        return nullptr;
    }
    // The GL texture is made from the decoded pixels themselves: no cleared picture sent first, no copy.
    auto texture = std::make_unique<GlTexture>(mContext, std::move(*decoded));
    mBoundFramebuffer = ~0u;
    if (!texture->IsValid())
    {
        return nullptr;
    }
    texture->SetOwner(Link());
    return texture;
}

int GlDevice::MaxTextureSide() const
{
    return mMaxTextureSide;
}

std::unique_ptr<VertexBuffer> GlDevice::CreateVertexBuffer(std::size_t vertices)
{
    // A zero count, or any request while the device is not working, gives null.
    if (vertices == 0 || !mLife.IsWorking())
    {
        return nullptr;
    }
    // The transformed copy is sized here, once, so drawing never allocates.
    if (mScreenVertices.size() < vertices)
    {
        // Both scratch arrays grow to the largest buffer made and never shrink; they are resized
        // together because TransformVertices indexes both with the same count.
        mScreenVertices.resize(vertices);
        mTargetVertices.resize(vertices);
    }
    return std::make_unique<VertexBuffer>(vertices);
}

std::unique_ptr<IndexBuffer> GlDevice::CreateIndexBuffer(std::size_t indices)
{
    if (indices == 0 || !mLife.IsWorking())
    {
        return nullptr;
    }
    // mSafeIndices grows to the largest index buffer made, so SafeIndices can filter any of them
    // without allocating.
    if (mSafeIndices.size() < indices)
    {
        mSafeIndices.resize(indices);
    }
    return std::make_unique<IndexBuffer>(indices);
}

bool GlDevice::SetRenderTarget(DeviceTexture* target)
{
    // Null selects the back buffer; a texture from another device, or one that is not a render
    // target, is refused and the current target stays.
    if (target == nullptr)
    {
        mRenderTarget = nullptr;
        return true;
    }
    auto* texture = dynamic_cast<GlTexture*>(target);
    if (texture == nullptr || !texture->IsRenderTarget())
    {
        return false;
    }
    mRenderTarget = texture;
    return true;
}

DeviceTexture* GlDevice::GetRenderTarget() const
{
    return mRenderTarget;
}

void GlDevice::TextureSet()
{
    // A texture another device made has no pixels here: it draws as no texture.
    mTexture = const_cast<GlTexture*>(dynamic_cast<const GlTexture*>(mState.texture));
}

int GlDevice::BackBufferWidth() const
{
    return mBackBufferWidth;
}

int GlDevice::BackBufferHeight() const
{
    return mBackBufferHeight;
}

DeviceResult GlDevice::Present()
{
    // A lost device reports DeviceLost without counting the present; a context that cannot be made
    // current is counted and still reports Ok, with nothing shown.
    if (!mLife.IsWorking())
    {
        return DeviceResult::DeviceLost;
    }
    ++mStatistics.presents;
    if (!mContext->MakeCurrent())
    {
        return DeviceResult::Ok;
    }
    if (mBackBuffer != nullptr)
    {
        ShowBackBufferTexture();
    }
    if (mWindows != nullptr)
    {
        mWindows->WaitToPresent();
    }
    mContext->SwapWindow();
    // True only when the frame just swapped was drawn into the window itself; ReadBackBuffer then
    // reads the front buffer.
    mWindowShown = mBackBuffer == nullptr;
    // The window may have changed its size: the back buffer follows whether it can be the window's.
    if ((mBackBuffer == nullptr) != WindowMatchesBackBuffer())
    {
        // Example: a 640x480 texture back buffer and a window grown from 600x400 to 640x480 now
        // match, so MakeBackBuffer drops the texture and draws go to the window.
        MakeBackBuffer(mBackBufferWidth, mBackBufferHeight);
    }
    return DeviceResult::Ok;
}

void GlDevice::ShowBackBufferTexture()
{
    const GlFunctions& gl = mContext->Gl();
    int width = 0;
    int height = 0;
    mContext->DrawableSize(width, height);
    // The whole window is covered either way: nothing to clear first.
    if (gl.BlitFramebuffer != nullptr)
    {
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, mBackBuffer->Framebuffer());
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The back buffer's top row is its first; the window's first row is its bottom one.
        gl.BlitFramebuffer(0, 0, mBackBuffer->Width(), mBackBuffer->Height(), 0, height, width, 0,
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // These binds bypassed BindFramebuffer, so the cache is voided and the next draw rebinds
        // and sets its own viewport.
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        mBoundFramebuffer = ~0u;
        return;
    }
    BindFramebuffer(0, width, height);
    // The back buffer stretched over the window, top row at the top.
    static const Vertex kWindowQuad[4] = {{-1.0f, -1.0f, 0.0f, 0xFFFFFFFFu, 0.0f, 0.0f},
                                          {1.0f, -1.0f, 0.0f, 0xFFFFFFFFu, 1.0f, 0.0f},
                                          {1.0f, 1.0f, 0.0f, 0xFFFFFFFFu, 1.0f, 1.0f},
                                          {-1.0f, 1.0f, 0.0f, 0xFFFFFFFFu, 0.0f, 1.0f}};
    const Matrix4 identity = Matrix4::Identity();
    // Variant 0 has neither alpha test nor bias, and with blending off and point sampling each
    // texel lands on the window as it is.
    Program& program = mPrograms[0];
    UseProgram(program);
    SetBlend(false);
    mBackBuffer->BindForDrawing(TextureFilter::Point, TextureAddress::Clamp);
    gl.UniformMatrix4fv(program.transform, 1, GL_FALSE, &identity.m[0][0]);
    gl.Uniform2f(program.pixelOffset, 0.0f, 0.0f);
    program.targetWidth = 0; // these are not a target's: the next draw sets its own
    PointAttributes(kWindowQuad);
    gl.DrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

DeviceResult GlDevice::TestCooperativeLevel()
{
    return mLife.Result();
}

bool GlDevice::Reset(const PresentParameters& parameters)
{
    // Refused while lost, inside a scene, or with a side outside 1 to mMaxTextureSide; if
    // MakeBackBuffer fails, the old size is kept.
    if (mLife.IsLost() || mInScene ||
        !ValidSizeWithin(parameters.backBufferWidth, parameters.backBufferHeight, mMaxTextureSide) ||
        !mContext->MakeCurrent() || !MakeBackBuffer(parameters.backBufferWidth, parameters.backBufferHeight))
    {
        return false;
    }
    ++mStatistics.resets;
    // On success the render target, texture and states go back to their defaults before the life
    // state is marked reset.
    mRenderTarget = nullptr;
    mTexture = nullptr;
    ResetStates();
    mLife.MarkReset();
    return true;
}

void GlDevice::ReadBackBuffer(Image& out)
{
    if (mBackBuffer != nullptr)
    {
        ReadTexture(*mBackBuffer, out);
        return;
    }
    out.width = mBackBufferWidth;
    out.height = mBackBufferHeight;
    // Prefilled opaque black, so a context that cannot be made current still gives a full-size
    // image.
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                      0xFF000000u);
    if (!mContext->MakeCurrent())
    {
        return;
    }
    const GlFunctions& gl = mContext->Gl();
    BindFramebuffer(0, mBackBufferWidth, mBackBufferHeight);
    // A presented frame has moved to the front buffer of a double-buffered window.
    GLint doubleBuffered = GL_FALSE;
    gl.GetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
    // usual is the buffer normally read; a shown frame is read from the front buffer, and the read
    // buffer is restored to usual afterwards.
    const GLenum usual = doubleBuffered != GL_FALSE ? GL_BACK : GL_FRONT;
    gl.ReadBuffer(mWindowShown ? GL_FRONT : usual);
    // Alignment 4 matches 32-bit pixels, so rows come back packed with no padding.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, out.width, out.height, GL_BGRA, GL_UNSIGNED_BYTE, out.pixels.data());
    gl.ReadBuffer(usual);
    // GL gives the bottom row first.
    for (int top = 0, bottom = out.height - 1; top < bottom; ++top, --bottom)
    {
        // Example: with height 5, rows 0 and 4 swap, then 1 and 3; row 2 stays.
        std::swap_ranges(out.pixels.begin() + static_cast<std::ptrdiff_t>(top) * out.width,
                         out.pixels.begin() + static_cast<std::ptrdiff_t>(top + 1) * out.width,
                         out.pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * out.width);
    }
    for (std::uint32_t& pixel : out.pixels)
    {
        // Alpha is forced to 255 on every pixel, matching the opaque prefill.
        pixel |= 0xFF000000u;
    }
}

void GlDevice::ForgetTexture(const DeviceTexture* texture)
{
    // Both the state's texture and its GL counterpart are cleared, as is the render target, so
    // neither is used after that texture goes.
    if (texture == mState.texture)
    {
        mState.texture = nullptr;
        mTexture = nullptr;
    }
    if (texture == mRenderTarget)
    {
        mRenderTarget = nullptr;
    }
}

void GlDevice::Finish() const
{
    // Does nothing when the context cannot be made current.
    if (mContext->MakeCurrent())
    {
        mContext->Gl().Finish();
    }
}

} // namespace Platform
