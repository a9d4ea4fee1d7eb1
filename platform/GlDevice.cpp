/*
 * Draws through OpenGL 2.1 so that the pixels come out as the software device draws them. Init
 * links four shader programs, sets fixed GL state, and makes a one-pixel white texture and a back
 * buffer. The back buffer is a render-target texture only while the window's drawable size differs
 * from it, and is the window itself otherwise. Each draw transforms its vertices on the processor
 * with the software device's arithmetic, then PrepareDraw binds the target, picks a program, binds
 * the texture, sets uniforms and blending, and points client-side arrays just before the GL draw
 * call. The bound framebuffer, the program in use, the blend state and each program's uniforms are
 * cached.
 */
#include "platform/GlDevice.h"

#include "platform/GlContext.h"
#include "platform/GlTexture.h"
#include "platform/WindowSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace Platform
{

namespace
{

// Attribute slots of the vertex layout.
constexpr GLuint kPositionSlot = 0;
// Each slot must be the same number in BindAttribLocation, EnableVertexAttribArray and
// VertexAttribPointer. Init enables all three once, so every draw must point all three.
constexpr GLuint kColourSlot = 1;
constexpr GLuint kTexCoordSlot = 2;

// A corner this close to a pixel centre is moved this far off it, to the side the software device
// finds it on (up and left when exactly on it: the top-left rule), so that GL, which rounds corners to
// 1/256 of a pixel, covers the same pixels. Too little to move a texel visibly.
constexpr double kCentreGap = 1.0 / 128.0;

// With the 1/128 gap: 10.003 becomes 10.0078125, 9.998 becomes 9.9921875, exactly 10.0 has no
// positive offset and so becomes 9.9921875, and 10.5 is far enough off the centre to stay as it
// is.
double AwayFromPixelCentre(double coordinate)
{
    const double centre = std::round(coordinate);
    const double offset = coordinate - centre;
    if (std::fabs(offset) >= kCentreGap)
    {
        return coordinate;
    }
    return offset > 0.0 ? centre + kCentreGap : centre - kCentreGap;
}

// The pixel offset is multiplied by w so that it survives GL's divide by w as exactly uPixelOffset
// in clip units. A w of 0 is taken as 1.
const char* const kVertexShader = R"(#version 120
attribute vec3 aPosition;
attribute vec4 aColour;
attribute vec2 aTexCoord;
uniform mat4 uTransform;
uniform vec2 uPixelOffset;
varying vec4 vColour;
varying vec2 vTexCoord;
void main()
{
    vec4 p = uTransform * vec4(aPosition, 1.0);
    float w = p.w == 0.0 ? 1.0 : p.w;
    // Rows are drawn top row first in memory, so y turns over; z plays no part.
    gl_Position = vec4(p.x + w * uPixelOffset.x, w * uPixelOffset.y - p.y, 0.0, w);
    vColour = aColour.zyxw; // the bytes of 0xAARRGGBB lie in memory as B, G, R, A
    vTexCoord = aTexCoord;
}
)";

// Built with ALPHA_TEST and TEXEL_BIAS defined or not: a fragment that may be discarded, and a texel
// bias, cost on every pixel, so draws that need neither go without.
const char* const kFragmentShader = R"(
uniform sampler2D uTexture;
varying vec4 vColour;
varying vec2 vTexCoord;
#ifdef ALPHA_TEST
uniform float uAlphaReference;
#endif
#ifdef TEXEL_BIAS
uniform vec2 uTexelBias;
#endif
void main()
{
#ifdef TEXEL_BIAS
    vec4 colour = texture2D(uTexture, vTexCoord + uTexelBias) * vColour;
#else
    vec4 colour = texture2D(uTexture, vTexCoord) * vColour;
#endif
#ifdef ALPHA_TEST
    if (floor(colour.a * 255.0 + 0.5) < uAlphaReference)
    {
        discard;
    }
#endif
    gl_FragColor = colour;
}
)";

// Maps target pixels (centres at whole coordinates, y downwards) back to clip space. Render targets
// keep their top row first in memory, which is GL's bottom row, and the vertex shader turns y over for
// them; the window's bottom row comes first, so for it y is turned over once more here.
Matrix4 TargetPixelsToClip(int width, int height, bool window)
{
    // With a render target 640 by 480, x 0 maps to -1 and x 640 to 1, and y 0 maps to 1, which the
    // shader turns to -1, the first row in memory. For the window, y 0 maps to -1 and the shader
    // turns it to 1, the top. Translation sits in m[3], matching the row-vector products in
    // ToTarget, and is uploaded untransposed.
    Matrix4 matrix = Matrix4::Identity();
    matrix.m[0][0] = 2.0f / static_cast<float>(width);
    matrix.m[1][1] = (window ? 2.0f : -2.0f) / static_cast<float>(height);
    matrix.m[3][0] = -1.0f;
    matrix.m[3][1] = window ? -1.0f : 1.0f;
    return matrix;
}

// Point sampling exactly between two texels: the software device rounds texel coordinates down (and
// steps them along a row rounded down), so it mostly takes the earlier texel; GL's interpolation lands a
// hair either side of the boundary, so it samples this fraction of a texel back.
constexpr float kPointSampleBias = 1.0f / 4096.0f;

// A limit of 0, as a failed query leaves it, admits no size at all.
bool ValidSizeWithin(int width, int height, int limit)
{
    return width > 0 && height > 0 && width <= limit && height <= limit;
}

// Returns the compiled shader, which the caller owns, or 0 with the log in error. A failed shader
// is already deleted.
GLuint CompileShader(const GlFunctions& gl, GLenum kind, const std::string& source, std::string& error)
{
    const GLuint shader = gl.CreateShader(kind);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        char log[512] = {};
        gl.GetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string("a shader does not compile: ") + log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<GlDevice> GlDevice::Create(std::shared_ptr<GlContext> context, WindowSystem* windows,
                                           const PresentParameters& parameters, std::string& error)
{
    // Init's GL calls act on the current context, so it must be current before the device is
    // built.
    if (context == nullptr || !context->MakeCurrent())
    {
        error = "no OpenGL context";
        return nullptr;
    }
    std::unique_ptr<GlDevice> device(new GlDevice(std::move(context), windows));
    // On failure the device is destroyed here, and its destructor frees whatever Init had made.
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

// The textures are released before the programs, while mContext is still held, so that their GL
// objects are deleted through it.
GlDevice::~GlDevice()
{
    mBackBuffer.reset();
    mWhite.reset();
    DeletePrograms();
}

void GlDevice::DeletePrograms()
{
    // If the context is gone, its programs went with it; the names are zeroed so that a second
    // call deletes nothing.
    if (!mContext->MakeCurrent())
    {
        return;
    }
    for (Program& program : mPrograms)
    {
        if (program.name != 0)
        {
            mContext->Gl().DeleteProgram(program.name);
            program.name = 0;
        }
    }
}

bool GlDevice::Init(const PresentParameters& parameters, std::string& error)
{
    const GlFunctions& gl = mContext->Gl();
    GLint maxSide = 0;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    mMaxTextureSide = maxSide;
    // The variant is the index: bit combinations of kAlphaTestVariant and kTexelBiasVariant, which
    // PrepareDraw uses to choose a program.
    for (int variant = 0; variant < 4; ++variant)
    {
        if (!MakeProgram(mPrograms[variant], variant, error))
        {
            return false;
        }
    }
    // This fixed state is set once; the draws in this file rely on it and do not set it again.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_DITHER);
    gl.ActiveTexture(GL_TEXTURE0);
    // With no buffers bound, VertexAttribPointer and DrawElements take pointers into main memory,
    // so the arrays they name must stay unchanged until the draw call returns.
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.EnableVertexAttribArray(kPositionSlot);
    gl.EnableVertexAttribArray(kColourSlot);
    gl.EnableVertexAttribArray(kTexCoordSlot);
    // A 1 by 1 white texel stands in when no texture is set, so the shader always samples. A white
    // texel times the vertex colour gives the vertex colour.
    mWhite = std::make_unique<GlTexture>(mContext, 1, 1, TextureUsage::Plain);
    DeviceTexture::LockedRect white = mWhite->Lock();
    *reinterpret_cast<std::uint32_t*>(white.bits) = 0xFFFFFFFFu;
    mWhite->Unlock();
    // Checked after filling, and together with the back buffer, since both depend on GL objects
    // being made; either failure gives the same error.
    if (!mWhite->IsValid() || !MakeBackBuffer(parameters.backBufferWidth, parameters.backBufferHeight))
    {
        error = "framebuffer objects cannot be drawn into";
        return false;
    }
    return true;
}

bool GlDevice::MakeProgram(Program& program, int variant, std::string& error)
{
    const GlFunctions& gl = mContext->Gl();
    const std::string fragmentSource =
        std::string("#version 120\n") + ((variant & kAlphaTestVariant) != 0 ? "#define ALPHA_TEST\n" : "") +
        ((variant & kTexelBiasVariant) != 0 ? "#define TEXEL_BIAS\n" : "") + kFragmentShader;
    // Returns the compiled shader, which the caller owns, or 0 with the log in error.
    const GLuint vertex = CompileShader(gl, GL_VERTEX_SHADER, kVertexShader, error);
    const GLuint fragment = vertex != 0 ? CompileShader(gl, GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (fragment == 0)
    {
        if (vertex != 0)
        {
            gl.DeleteShader(vertex);
        }
        return false;
    }
    program.name = gl.CreateProgram();
    gl.AttachShader(program.name, vertex);
    gl.AttachShader(program.name, fragment);
    // Binding only takes effect at link time, and these must be the slots Init enables.
    gl.BindAttribLocation(program.name, kPositionSlot, "aPosition");
    gl.BindAttribLocation(program.name, kColourSlot, "aColour");
    gl.BindAttribLocation(program.name, kTexCoordSlot, "aTexCoord");
    gl.LinkProgram(program.name);
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program.name, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        char log[512] = {};
        gl.GetProgramInfoLog(program.name, sizeof(log), nullptr, log);
        error = std::string("the shaders do not link: ") + log;
        return false;
    }
    gl.UseProgram(program.name);
    // Uniforms are set on the program in use, so it is made current first and recorded so that a
    // switch back is not repeated.
    mUsedProgram = program.name;
    gl.Uniform1i(gl.GetUniformLocation(program.name, "uTexture"), 0);
    program.transform = gl.GetUniformLocation(program.name, "uTransform");
    program.pixelOffset = gl.GetUniformLocation(program.name, "uPixelOffset");
    // A uniform missing from a variant gives -1, which PrepareDraw tests before setting it.
    program.alphaReference = gl.GetUniformLocation(program.name, "uAlphaReference");
    program.texelBias = gl.GetUniformLocation(program.name, "uTexelBias");
    return true;
}

bool GlDevice::MakeBackBuffer(int width, int height)
{
    // Sizes below 1 are raised to 1, so a 0 by 0 request makes a 1 by 1 back buffer.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The framebuffer's name may be reused while the size changes, so the cache is cleared and the
    // next BindFramebuffer binds and sets the viewport anew.
    mBoundFramebuffer = ~0u;
    mWindowShown = false;
    const int previousWidth = std::exchange(mBackBufferWidth, width);
    const int previousHeight = std::exchange(mBackBufferHeight, height);
    // When the window's drawable size already matches, drawing goes straight to the window and no
    // texture is kept. For example, a window of 800 by 600 with 640 by 480 asked for gets a
    // texture, and with 800 by 600 asked for gets none.
    if (WindowMatchesBackBuffer())
    {
        mBackBuffer.reset();
        return true;
    }
    auto backBuffer = std::make_unique<GlTexture>(mContext, width, height, TextureUsage::RenderTarget);
    if (!backBuffer->IsValid())
    {
        // On failure the old sizes and the old back buffer stay, so the device keeps drawing as
        // before.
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
    // After Release the drawable size is 0 by 0, which never matches, since both back buffer sides
    // are at least 1.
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
    // Render targets are refused while the device is not working; plain textures are still made.
    if (!ValidSizeWithin(width, height, mMaxTextureSide) ||
        (usage == TextureUsage::RenderTarget && !mLife.IsWorking()) || !mContext->MakeCurrent())
    {
        return nullptr;
    }
    auto texture = std::make_unique<GlTexture>(mContext, width, height, usage);
    // Making the texture binds a texture and a framebuffer, so the bound-framebuffer cache is
    // dropped.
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
    // On refusal, the decoded pixels are freed along with decoded.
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
    if (vertices == 0 || !mLife.IsWorking())
    {
        return nullptr;
    }
    // The transformed copy is sized here, once, so drawing never allocates.
    if (mScreenVertices.size() < vertices)
    {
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
    // Grows only; SafeIndices writes its copy here.
    if (mSafeIndices.size() < indices)
    {
        mSafeIndices.resize(indices);
    }
    return std::make_unique<IndexBuffer>(indices);
}

bool GlDevice::SetRenderTarget(DeviceTexture* target)
{
    // Null selects the back buffer, or the window when there is none.
    if (target == nullptr)
    {
        mRenderTarget = nullptr;
        return true;
    }
    auto* texture = dynamic_cast<GlTexture*>(target);
    // Only this device's render-target textures are accepted; any other texture returns false and
    // leaves the current target unchanged.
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

GlDevice::DrawTarget GlDevice::Target() const
{
    // The render target comes first, then the back-buffer texture. With neither, the target is the
    // window: framebuffer 0 at the back buffer's size, which equals the drawable size.
    GlTexture* texture = mRenderTarget != nullptr ? mRenderTarget : mBackBuffer.get();
    if (texture == nullptr)
    {
        return {nullptr, 0, mBackBufferWidth, mBackBufferHeight};
    }
    return {texture, texture->Framebuffer(), texture->Width(), texture->Height()};
}

void GlDevice::MarkDrawn(const DrawTarget& target)
{
    // A drawn texture has stale pixels in main memory. A window drawn into holds a frame not yet
    // swapped, which ReadBackBuffer learns from mWindowShown.
    if (target.texture != nullptr)
    {
        target.texture->MarkDrawn();
    }
    else
    {
        mWindowShown = false;
    }
}

void GlDevice::BindFramebuffer(unsigned framebuffer, int width, int height)
{
    // The cache compares names only, so a size change must also clear mBoundFramebuffer for the
    // viewport to follow.
    if (framebuffer == mBoundFramebuffer)
    {
        return;
    }
    const GlFunctions& gl = mContext->Gl();
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.Viewport(0, 0, width, height);
    mBoundFramebuffer = framebuffer;
}

void GlDevice::Clear(std::uint32_t argb)
{
    if (!mLife.IsWorking() || !mContext->MakeCurrent())
    {
        return;
    }
    ++mStatistics.clears;
    const DrawTarget target = Target();
    BindFramebuffer(target.framebuffer, target.width, target.height);
    const GlFunctions& gl = mContext->Gl();
    // The colour is 0xAARRGGBB with its alpha ignored: 0x80FF8000 clears to red 1, green 128/255,
    // blue 0, alpha 1.
    gl.ClearColor(static_cast<float>((argb >> 16) & 0xFFu) / 255.0f,
                  static_cast<float>((argb >> 8) & 0xFFu) / 255.0f, static_cast<float>(argb & 0xFFu) / 255.0f,
                  1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    MarkDrawn(target);
}

bool GlDevice::CanDraw() const
{
    return GraphicsDevice::CanDraw() && mContext->IsAlive();
}

// GL reads these client arrays at the draw call, not here, so the vertices must stay in place
// until then. The colour's four bytes go in as normalized unsigned bytes, so 255 becomes 1.
void GlDevice::PointAttributes(const void* vertices)
{
    const GlFunctions& gl = mContext->Gl();
    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
    const GLsizei stride = sizeof(Vertex);
    gl.VertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, stride, bytes + offsetof(Vertex, x));
    gl.VertexAttribPointer(kColourSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           bytes + offsetof(Vertex, colour));
    gl.VertexAttribPointer(kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, stride, bytes + offsetof(Vertex, u));
}

void GlDevice::PrepareDraw(const Vertex* targetPixels, bool oneToOne, bool opaqueColours)
{
    // Everything below acts on the current context, and the draw call that follows must come
    // straight after.
    mContext->MakeCurrent();
    const GlFunctions& gl = mContext->Gl();
    const DrawTarget target = Target();
    BindFramebuffer(target.framebuffer, target.width, target.height);

    // Where both the texels (no texture, or a render target, which has no alpha) and the vertices are
    // opaque, blending alpha replaces and the alpha test passes everything: neither needs doing.
    const bool opaqueTexels = mTexture == nullptr || mTexture->IsRenderTarget();
    // With source alpha 1, SRC_ALPHA times the source plus (1 minus 1) times the destination gives
    // the source, so blending off gives the same pixel. This holds only for the
    // inverse-source-alpha factor.
    const bool replaces =
        opaqueTexels && opaqueColours && mState.destinationBlend == BlendFactor::InverseSourceAlpha;
    const bool blends = mState.blendEnabled && !replaces;
    // Blended alpha or added, a fragment that the test of reference 1 would take out changes the pixel
    // by less than half a level: the test is left out there too, as the software device leaves it out.
    const bool alphaPassesThrough =
        mState.alphaReference <= 1 && blends && mState.destinationBlend != BlendFactor::InverseSourceColour;
    const bool alphaTest = mState.alphaTest && mState.alphaReference != 0 &&
                           !(opaqueTexels && opaqueColours) && !alphaPassesThrough;
    // On texel centres the bias changes no texel: only points asked for by the filter need it.
    const bool point = mState.filter == TextureFilter::Point;
    // Program index: the alpha-test bit, plus the bias bit only for point filtering with a real
    // texture.
    Program& program = mPrograms[(alphaTest ? kAlphaTestVariant : 0) |
                                 (point && mTexture != nullptr ? kTexelBiasVariant : 0)];
    UseProgram(program);
    // When no texture is set, the white texel is bound instead, and the vertex colours alone set
    // the colour.
    GlTexture& texture = mTexture != nullptr ? *mTexture : *mWhite;
    // A draw that samples on texel centres is point-filtered, which picks the same texels that
    // linear filtering would weigh fully.
    texture.BindForDrawing(point || oneToOne ? TextureFilter::Point : mState.filter, mState.address);
    // Set per program and cached by texture size: for a texture 256 texels wide, the u bias is
    // -1/(4096 times 256), a 4096th of a texel.
    if (program.texelBias >= 0 &&
        (program.biasWidth != texture.Width() || program.biasHeight != texture.Height()))
    {
        gl.Uniform2f(program.texelBias, -kPointSampleBias / static_cast<float>(texture.Width()),
                     -kPointSampleBias / static_cast<float>(texture.Height()));
        program.biasWidth = texture.Width();
        program.biasHeight = texture.Height();
    }
    SetBlend(blends);
    // Cached per program, so that changing program or reference sets it again only when this
    // program's copy differs.
    if (program.alphaReference >= 0 && program.alphaReferenceSet != mState.alphaReference)
    {
        gl.Uniform1f(program.alphaReference, static_cast<float>(mState.alphaReference));
        program.alphaReferenceSet = mState.alphaReference;
    }
    const bool window = target.texture == nullptr;
    // The transform and offset are cached per program against the target's framebuffer and size;
    // ShowBackBufferTexture sets targetWidth to 0 to force them to be set again.
    if (program.targetFramebuffer != target.framebuffer || program.targetWidth != target.width ||
        program.targetHeight != target.height)
    {
        const Matrix4 toClip = TargetPixelsToClip(target.width, target.height, window);
        gl.UniformMatrix4fv(program.transform, 1, GL_FALSE, &toClip.m[0][0]);
        // GL's pixel centres lie half a pixel from ours.
        gl.Uniform2f(program.pixelOffset, 1.0f / static_cast<float>(target.width),
                     (window ? -1.0f : 1.0f) / static_cast<float>(target.height));
        program.targetFramebuffer = target.framebuffer;
        program.targetWidth = target.width;
        program.targetHeight = target.height;
    }
    PointAttributes(targetPixels);
    MarkDrawn(target);
}

void GlDevice::UseProgram(const Program& program)
{
    // The name can change under the same Program when a program is remade, so names are compared,
    // not Programs.
    if (mUsedProgram != program.name)
    {
        mContext->Gl().UseProgram(program.name);
        mUsedProgram = program.name;
    }
}

void GlDevice::SetBlend(bool enabled)
{
    const GlFunctions& gl = mContext->Gl();
    // The cache key is -1 for off, and otherwise the destination factor, since the source factor
    // never changes.
    const int state = enabled ? static_cast<int>(mState.destinationBlend) : -1;
    if (state == mBlendState)
    {
        return;
    }
    mBlendState = state;
    if (!enabled)
    {
        gl.Disable(GL_BLEND);
        return;
    }
    gl.Enable(GL_BLEND);
    // The source factor is always SRC_ALPHA. One maps to GL_ONE, InverseSourceColour to
    // GL_ONE_MINUS_SRC_COLOR, and any other factor to GL_ONE_MINUS_SRC_ALPHA.
    GLenum destination = GL_ONE_MINUS_SRC_ALPHA;
    if (mState.destinationBlend == BlendFactor::One)
    {
        destination = GL_ONE;
    }
    else if (mState.destinationBlend == BlendFactor::InverseSourceColour)
    {
        destination = GL_ONE_MINUS_SRC_COLOR;
    }
    gl.BlendFunc(GL_SRC_ALPHA, destination);
}

bool GlDevice::MapsTexelsOneToOne(const std::uint16_t* indices, std::size_t triangleCount) const
{
    // Only linearly filtered textured draws are tested, and only then can the answer switch them
    // to point filtering.
    if (mTexture == nullptr || mState.filter != TextureFilter::Linear)
    {
        return false;
    }
    // Reads the unnudged target positions and needs the indices already checked by SafeIndices.
    // With zero triangles the answer is true.
    for (std::size_t i = 0; i < triangleCount * 3; i += 3)
    {
        if (!Rasterizer::SamplesOnTexelCentres(mTargetVertices[indices[i]], mTargetVertices[indices[i + 1]],
                                               mTargetVertices[indices[i + 2]], mTexture->Width(),
                                               mTexture->Height()))
        {
            return false;
        }
    }
    return true;
}

const std::uint16_t* GlDevice::SafeIndices(std::size_t vertexCount, std::size_t triangleCount)
{
    const std::uint16_t* indices = mIndices->Data();
    const std::size_t count = triangleCount * 3;
    // When every index is below vertexCount, the caller's indices are drawn as they stand.
    if (std::all_of(indices, indices + count,
                    [vertexCount](std::uint16_t index) { return index < vertexCount; }))
    {
        return indices;
    }
    // GL would read past the vertices: only the triangles whose corners all exist are drawn.
    if (mSafeIndices.size() < count)
    {
        mSafeIndices.resize(count); // an index buffer made elsewhere than CreateIndexBuffer
    }
    std::size_t kept = 0;
    // With vertexCount 4 and indices 0,1,2, 2,3,4, the second triangle names vertex 4 and is
    // dropped, leaving 0,1,2,0,0,0.
    for (std::size_t i = 0; i < count; i += 3)
    {
        if (indices[i] < vertexCount && indices[i + 1] < vertexCount && indices[i + 2] < vertexCount)
        {
            std::copy_n(indices + i, 3, mSafeIndices.begin() + static_cast<std::ptrdiff_t>(kept));
            kept += 3;
        }
    }
    std::fill(mSafeIndices.begin() + static_cast<std::ptrdiff_t>(kept),
              mSafeIndices.begin() + static_cast<std::ptrdiff_t>(count), std::uint16_t{0});
    // Degenerate triangles fill the rest, so the count stays as asked.
    return mSafeIndices.data();
}

void GlDevice::DrawTrianglesNow(std::size_t vertexCount, std::size_t triangleCount)
{
    // Nothing is drawn for an empty call, and the work buffers are left as they were.
    if (vertexCount == 0 || triangleCount == 0)
    {
        return;
    }
    // This order is required: TransformVertices fills both vertex arrays, the one-to-one test
    // reads the target positions through the checked indices, and PrepareDraw points GL at the
    // screen vertices.
    const bool opaqueColours = TransformVertices(vertexCount);
    const std::uint16_t* indices = SafeIndices(vertexCount, triangleCount);
    PrepareDraw(mScreenVertices.data(), MapsTexelsOneToOne(indices, triangleCount), opaqueColours);
    // The indices are client memory, either the caller's or mSafeIndices, and GL reads them here.
    mContext->Gl().DrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangleCount * 3), GL_UNSIGNED_SHORT,
                                indices);
}

void GlDevice::DrawLinesNow(std::size_t lineCount)
{
    // Lines become one-pixel points at whole target coordinates; the pixel offset then puts each
    // on a pixel centre. opaqueColours is false, so blending and the alpha test are decided only
    // by state.
    StepLines(lineCount);
    if (mLinePoints.empty())
    {
        return;
    }
    PrepareDraw(mLinePoints.data(), false, false);
    mContext->Gl().DrawArrays(GL_POINTS, 0, static_cast<GLsizei>(mLinePoints.size()));
}

void GlDevice::ToTarget(const Vertex& vertex, double& x, double& y) const
{
    // The software device's own arithmetic, step for step, so that corners land where it puts them.
    const DrawTarget target = Target();
    // Single-precision float throughout, as the software device computes it; widening to double
    // happens only at the end.
    const float halfWidth = static_cast<float>(target.width) * 0.5f;
    const float halfHeight = static_cast<float>(target.height) * 0.5f;
    const float(*m)[4] = mTransform.m;
    const float clipX = vertex.x * m[0][0] + vertex.y * m[1][0] + vertex.z * m[2][0] + m[3][0];
    const float clipY = vertex.x * m[0][1] + vertex.y * m[1][1] + vertex.z * m[2][1] + m[3][1];
    // Row-vector products: position times m, with translation in m[3]. A w of 0 becomes 1. With an
    // identity transform and a target of 640 by 480, (0,0) lands at 320,240 and (-1,1) at 0,0.
    float w = vertex.x * m[0][3] + vertex.y * m[1][3] + vertex.z * m[2][3] + m[3][3];
    if (w == 0.0f)
    {
        w = 1.0f;
    }
    x = static_cast<double>((clipX / w + 1.0f) * halfWidth);
    y = static_cast<double>((1.0f - clipY / w) * halfHeight);
}

bool GlDevice::TransformVertices(std::size_t count)
{
    bool opaque = true;
    if (mScreenVertices.size() < count)
    {
        mScreenVertices.resize(count); // a vertex buffer made elsewhere than CreateVertexBuffer
        mTargetVertices.resize(count);
    }
    const Vertex* source = mVertices->Data();
    for (std::size_t i = 0; i < count; ++i)
    {
        double x = 0.0;
        double y = 0.0;
        ToTarget(source[i], x, y);
        // Exact doubles are kept for the texel-centre test, while the drawn copy gets nudged
        // floats with z at 0 and the source's colour and texture coordinates.
        mTargetVertices[i] = {x, y, static_cast<double>(source[i].u), static_cast<double>(source[i].v),
                              source[i].colour};
        opaque = opaque && (source[i].colour >> 24) == 0xFFu;
        Vertex& out = mScreenVertices[i];
        out = source[i];
        out.x = static_cast<float>(AwayFromPixelCentre(x));
        out.y = static_cast<float>(AwayFromPixelCentre(y));
        out.z = 0.0f;
    }
    return opaque;
}

void GlDevice::StepLines(std::size_t lineCount)
{
    // GL's own lines pick their pixels by another rule; these are the software device's steps, pixel by
    // pixel, with the vertices transformed in the same order of operations.
    mLinePoints.clear();
    // Reads two vertices per line, so the vertex buffer must hold at least twice lineCount
    // vertices.
    const Vertex* ends = mVertices->Data();
    for (std::size_t line = 0; line < lineCount; ++line)
    {
        const Vertex& a = ends[line * 2];
        const Vertex& b = ends[line * 2 + 1];
        double ax = 0.0;
        double ay = 0.0;
        double bx = 0.0;
        double by = 0.0;
        ToTarget(a, ax, ay);
        ToTarget(b, bx, by);
        // A line with any non-finite end or texture coordinate is skipped whole.
        if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by) ||
            !std::isfinite(a.u) || !std::isfinite(a.v) || !std::isfinite(b.u) || !std::isfinite(b.v))
        {
            continue;
        }
        const double au = static_cast<double>(a.u);
        const double av = static_cast<double>(a.v);
        const double dx = bx - ax;
        const double dy = by - ay;
        // Steps are the longer side rounded to nearest and capped at 65536. From (0,0) to (3,1.2),
        // three points are drawn, at (0,0), (1,0) and (2,1); the end at b is never drawn. A line
        // shorter than half a pixel draws nothing. Every point takes a's colour.
        const double length = std::min(std::max(std::fabs(dx), std::fabs(dy)), 65536.0);
        const int steps = static_cast<int>(std::floor(length + 0.5));
        for (int step = 0; step < steps; ++step)
        {
            const double along = static_cast<double>(step) / steps;
            Vertex point;
            point.x = static_cast<float>(std::floor(ax + along * dx + 0.5));
            point.y = static_cast<float>(std::floor(ay + along * dy + 0.5));
            point.colour = a.colour;
            point.u = static_cast<float>(au + along * (static_cast<double>(b.u) - au));
            point.v = static_cast<float>(av + along * (static_cast<double>(b.v) - av));
            mLinePoints.push_back(point);
        }
    }
}

DeviceResult GlDevice::Present()
{
    if (!mLife.IsWorking())
    {
        return DeviceResult::DeviceLost;
    }
    ++mStatistics.presents;
    if (!mContext->MakeCurrent())
    {
        // A device whose context has gone still reports Ok, and shows nothing.
        return DeviceResult::Ok;
    }
    if (mBackBuffer != nullptr)
    {
        // The back-buffer texture goes onto the window before the wait and the swap, so the swap
        // shows it.
        ShowBackBufferTexture();
    }
    if (mWindows != nullptr)
    {
        mWindows->WaitToPresent();
    }
    mContext->SwapWindow();
    // When drawing went straight to the window, the front buffer now holds the newest frame.
    mWindowShown = mBackBuffer == nullptr;
    // The window may have changed its size: the back buffer follows whether it can be the window's.
    if ((mBackBuffer == nullptr) != WindowMatchesBackBuffer())
    {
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
        // The destination rectangle runs from height down to 0, so the blit turns rows over while
        // stretching with GL_NEAREST.
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, mBackBuffer->Framebuffer());
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // The back buffer's top row is its first; the window's first row is its bottom one.
        gl.BlitFramebuffer(0, 0, mBackBuffer->Width(), mBackBuffer->Height(), 0, height, width, 0,
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Both read and draw bindings are reset to 0, and the cache is cleared because the bound
        // framebuffer no longer matches it.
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
    // Program 0 has neither the alpha test nor the bias.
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
    // Refused while lost, inside a scene, with a size the textures cannot hold, with the context
    // gone, or when the back buffer cannot be made; a refusal changes no state.
    if (mLife.IsLost() || mInScene ||
        !ValidSizeWithin(parameters.backBufferWidth, parameters.backBufferHeight, mMaxTextureSide) ||
        !mContext->MakeCurrent() || !MakeBackBuffer(parameters.backBufferWidth, parameters.backBufferHeight))
    {
        return false;
    }
    ++mStatistics.resets;
    // Targets and textures set before the reset are dropped along with the states.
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
    // Filled with opaque black first, so a context that has gone yields a black picture of the
    // right size.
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
    // A single-buffered window draws and reads its front buffer only.
    const GLenum usual = doubleBuffered != GL_FALSE ? GL_BACK : GL_FRONT;
    gl.ReadBuffer(mWindowShown ? GL_FRONT : usual);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, out.width, out.height, GL_BGRA, GL_UNSIGNED_BYTE, out.pixels.data());
    // Restored, so that later reads and draws find the usual buffer.
    gl.ReadBuffer(usual);
    // GL gives the bottom row first.
    for (int top = 0, bottom = out.height - 1; top < bottom; ++top, --bottom)
    {
        std::swap_ranges(out.pixels.begin() + static_cast<std::ptrdiff_t>(top) * out.width,
                         out.pixels.begin() + static_cast<std::ptrdiff_t>(top + 1) * out.width,
                         out.pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * out.width);
    }
    for (std::uint32_t& pixel : out.pixels)
    {
        // The window's alpha can hold anything, so it is forced opaque.
        pixel |= 0xFF000000u;
    }
}

void GlDevice::ForgetTexture(const DeviceTexture* texture)
{
    // Clears the pointers to a texture that is going, so that no later draw or target lookup
    // reaches it.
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
    if (mContext->MakeCurrent())
    {
        // Blocks until GL has carried out every call made so far.
        mContext->Gl().Finish();
    }
}

} // namespace Platform
