// The busy-scene benchmark: what a level of the game asks of a renderer. A 1024 x 768 frame gets a
// background, 300 alpha-blended sprites (most of them small, some rotated, some tinted) and 500 additive
// 16-pixel particles, all filtered linearly; then the frame is drawn scaled into a 1280 x 960 window.
// The same scene, with the same frame loop, is drawn by
//   our software device on one thread and on eight, shown in a window (and, as measured before, in none),
//   our OpenGL device,
//   SDL2's own software renderer, shown in a window (and in none),
//   plain OpenGL 2.1 with a minimal shader (the same quads, batched alike),
// and the frames per second are printed side by side with their ratios. Both OpenGL drawers wait for
// the driver at the end of every frame (glFinish), so that a frame counts once it is drawn. OpenGL needs
// a display: a real one, or SDL_VIDEODRIVER=offscreen with Mesa's software renderer.
//
//   SDL_VIDEODRIVER=offscreen wf_busy_scene_bench [--benchmark_repetitions=5]

#include "bench/BenchArt.h"
#include "bench/BenchDrawing.h"
#include "platform/Gl/GlDevice.h"
#include "platform/GlApi/GlContext.h"
#include "platform/Raster/SoftwareDevice.h"
#include "platform/Window/SdlWindowSystem.h"

#include <SDL.h>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// The window is 1.25 times the frame each way (1280 / 1024 and 960 / 768), so the last pass of
// every drawer scales the frame up evenly in both directions.
constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 960;
// One frame asks for 300 sprite quads, 500 particle quads and a background quad, plus one more
// quad to show the frame in the window.
constexpr int kSpriteCount = 300;
constexpr int kParticleCount = 500;
constexpr int kParticleSize = 16;
// Indexed by Placement::texture; each drawer uploads one square texture per size, in this order.
constexpr int kSpriteSizes[4] = {16, 32, 64, 128};
// The colour of each sprite size, passed to BenchArt::Blob in the same order as kSpriteSizes.
constexpr std::uint32_t kSpriteColours[4] = {0xE04040u, 0x40E040u, 0x4040E0u, 0xE0E040u};
// Read as alpha in the top byte, then red, green and blue, as SdlScene::Copy splits it; every
// particle shares this tint.
constexpr std::uint32_t kParticleTint = 0xC0FFD080u;
// All four bytes at their highest, so the tint leaves texels as they are when the drawers multiply
// by it.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// One textured quad of the scene: where, how turned, how tinted.
struct Placement
{
    int texture = 0; // index into kSpriteSizes
    float x = 0.0f;  // top-left corner before turning
    float y = 0.0f;
    float size = 0.0f;
    float degrees = 0.0f; // about the centre, clockwise on the screen
    std::uint32_t tint = kWhite;
};

// The one arrangement of the scene that every drawer reads through Layout(), so all of them draw
// the same quads at the same places.
struct SceneLayout
{
    std::vector<Placement> sprites;
    std::vector<Placement> particles;

    SceneLayout()
    {
        // Sprites and particles take their numbers from this one generator in a fixed order, so
        // moving, adding or removing a Next call shifts every placement made after it.
        BenchArt::Random random;
        for (int i = 0; i < kSpriteCount; ++i)
        {
            // Most sprites are small: 16 and 32 pixels four times in five.
            const int roll = random.Next(20);
            // Rolls below 8 pick 16 pixels, 8 to 15 pick 32, 16 to 18 pick 64 and anything higher
            // picks 128.
            const int texture = roll < 8 ? 0 : (roll < 16 ? 1 : (roll < 19 ? 2 : 3));
            const int size = kSpriteSizes[texture];
            Placement sprite;
            sprite.texture = texture;
            sprite.size = static_cast<float>(size);
            // Lets a sprite hang up to a quarter of its size off the left or top edge: a 128-pixel
            // sprite starts at Next(960) minus 32.
            sprite.x = static_cast<float>(random.Next(kFrameWidth - size / 2) - size / 4);
            sprite.y = static_cast<float>(random.Next(kFrameHeight - size / 2) - size / 4);
            // Sprites 0, 5, 10 and so on are turned, 60 of the 300; the angle is drawn only for
            // them, so it takes a number out of the sequence only then.
            if (i % 5 == 0)
            {
                sprite.degrees = static_cast<float>(random.Next(360));
            }
            // Every third sprite is tinted, 100 of the 300, and sprites whose index divides by 15
            // are both turned and tinted.
            if (i % 3 == 0)
            {
                // The top byte is made opaque by the OR; since 0x808080 + 0x7F7F7F is 0xFFFFFF,
                // the sum stays in the low three bytes as long as Next(n) stays below n.
                sprite.tint = 0xFF000000u | static_cast<std::uint32_t>(0x808080 + random.Next(0x7F7F7F));
            }
            sprites.push_back(sprite);
        }
        // Particles are neither turned nor given a random texture: the same 16-pixel quad anywhere
        // in the frame, so some hang off the right or bottom edge.
        for (int i = 0; i < kParticleCount; ++i)
        {
            Placement particle;
            particle.size = kParticleSize;
            particle.x = static_cast<float>(random.Next(kFrameWidth));
            particle.y = static_cast<float>(random.Next(kFrameHeight));
            particle.tint = kParticleTint;
            particles.push_back(particle);
        }
    }
};

// A function-local static is built on the first call and, by the language's rules, only once even
// if threads race; later calls return the same layout.
const SceneLayout& Layout()
{
    static const SceneLayout layout;
    return layout;
}

// The four corners of a placement (top-left, top-right, bottom-right, bottom-left) in frame pixels.
std::array<std::array<float, 2>, 4> Corners(const Placement& place)
{
    // Corners are found from the centre, so a turned sprite turns in place.
    const float half = place.size * 0.5f;
    const float cx = place.x + half;
    const float cy = place.y + half;
    // Degrees to radians for std::cos and std::sin.
    const float radians = place.degrees * 3.14159265f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float offsets[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    std::array<std::array<float, 2>, 4> corners{};
    for (int i = 0; i < 4; ++i)
    {
        const float ox = offsets[i][0];
        const float oy = offsets[i][1];
        // The turn is x' = cx + ox·c − oy·s, y' = cy + ox·s + oy·c with y growing downward; at 90
        // degrees the top-left offset (−h, −h) lands at (cx + h, cy − h), the top-right spot, so
        // positive angles turn clockwise on the screen.
        corners[static_cast<std::size_t>(i)] = {place.degrees == 0.0f ? cx + ox : cx + ox * c - oy * s,
                                                place.degrees == 0.0f ? cy + oy : cy + ox * s + oy * c};
    }
    return corners;
}

// The corners of a placement, or of an upright rectangle of its size wide and this high.
std::array<std::array<float, 2>, 4> QuadCorners(const Placement& place, float height)
{
    // Only the full-frame quads are passed a height other than their size (1024 wide by 768, 1280
    // by 960); both values come from the same ints, so the exact float comparison is dependable.
    if (height == place.size)
    {
        return Corners(place);
    }
    return {{{place.x, place.y},
             {place.x + place.size, place.y},
             {place.x + place.size, place.y + height},
             {place.x, place.y + height}}};
}

// Texture coordinates for the corners in the order Corners gives them, top-left (0, 0) round to
// bottom-left (0, 1), so each texture is shown upright.
constexpr float kCornerU[4] = {0.0f, 1.0f, 1.0f, 0.0f};
constexpr float kCornerV[4] = {0.0f, 0.0f, 1.0f, 1.0f};

// Two triangles per quad, 0-1-2 and 2-3-0, the same pattern QuadBatch writes; for 1000 quads the
// highest index is 3999, well inside 16 bits.
std::vector<std::uint16_t> QuadIndices(int quads)
{
    std::vector<std::uint16_t> indices;
    for (int quad = 0; quad < quads; ++quad)
    {
        const auto base = static_cast<std::uint16_t>(quad * 4);
        for (const int corner : {0, 1, 2, 2, 3, 0})
        {
            indices.push_back(static_cast<std::uint16_t>(base + corner));
        }
    }
    return indices;
}

// Plain OpenGL breaks its batches at the same count as the device's QuadBatch, so both make the
// same draws.
constexpr int kBatchQuads = BenchDrawing::QuadBatch::kMostQuads;

// Our device, driven as the render system drives it.
class DeviceScene
{
public:
    // mBatch is built right after mDevice, as declared, and its constructor binds its vertex and
    // index buffers to the device before any state below is set.
    explicit DeviceScene(Platform::GraphicsDevice& device) : mDevice(device), mBatch(device)
    {
        mDevice.SetAlphaTest(true, 1);
        mDevice.SetFilter(Platform::TextureFilter::Linear);
        mDevice.SetAddress(Platform::TextureAddress::Clamp);
        // The render target the scene is drawn into each frame, at frame size; the window pass
        // later draws it as a texture.
        mFrame = mDevice.CreateTexture(kFrameWidth, kFrameHeight, Platform::TextureUsage::RenderTarget);
        mBackground = BenchDrawing::Upload(mDevice, kFrameWidth, kFrameHeight,
                                           BenchArt::Gradient(kFrameWidth, kFrameHeight));
        for (int i = 0; i < 4; ++i)
        {
            mSprites.push_back(BenchDrawing::Upload(mDevice, kSpriteSizes[i], kSpriteSizes[i],
                                                    BenchArt::Blob(kSpriteSizes[i], kSpriteColours[i])));
        }
        mParticle = BenchDrawing::Upload(mDevice, kParticleSize, kParticleSize,
                                         BenchArt::Blob(kParticleSize, 0xFFFFFFu));
    }

    // Two passes: the scene into the frame texture with frame-sized coordinates, then that texture
    // scaled over the whole window with window-sized ones.
    void DrawFrame()
    {
        mDevice.SetRenderTarget(mFrame.get());
        Project(kFrameWidth, kFrameHeight);
        mDevice.Clear(0);
        mDevice.BeginScene();
        // Ordinary blending for the background and sprites: the source weighted by its alpha, what
        // lies under it by one minus that alpha.
        mDevice.SetDestinationBlend(Platform::BlendFactor::InverseSourceAlpha);
        // A placement with size 1024 and height 768, so QuadCorners gives an upright rectangle
        // over the whole frame.
        Add(mBackground.get(), {0, 0.0f, 0.0f, static_cast<float>(kFrameWidth), 0.0f, kWhite}, kFrameHeight);
        for (const Placement& sprite : Layout().sprites)
        {
            // The batch draws only when the texture changes or it is full, so sprites of one size
            // in a row share a draw; with sizes picked at random most runs are short.
            Add(mSprites[static_cast<std::size_t>(sprite.texture)].get(), sprite, sprite.size);
        }
        // Queued sprites must be drawn before the blend changes; the batch does not watch blend
        // state, so without this flush they would be drawn additively.
        mBatch.Flush();
        // Additive blending for the particles, as SdlScene's SDL_BLENDMODE_ADD and PlainGlScene's
        // GL_ONE.
        mDevice.SetDestinationBlend(Platform::BlendFactor::One);
        for (const Placement& particle : Layout().particles)
        {
            Add(mParticle.get(), particle, particle.size);
        }
        // All 500 particles use one texture and fit in one batch of 1000, so this flush makes one
        // draw for them.
        mBatch.Flush();
        mDevice.EndScene();
        // The frame scaled into the window, as the game draws it.
        mDevice.SetRenderTarget(nullptr);
        Project(kWindowWidth, kWindowHeight);
        mDevice.BeginScene();
        mDevice.SetDestinationBlend(Platform::BlendFactor::InverseSourceAlpha);
        // The 1024 x 768 frame stretched to 1280 x 960, each way by 1.25, with the linear filter
        // set in the constructor.
        Add(mFrame.get(), {0, 0.0f, 0.0f, static_cast<float>(kWindowWidth), 0.0f, kWhite}, kWindowHeight);
        mBatch.Flush();
        mDevice.EndScene();
        mDevice.Present();
    }

private:
    // Combines a flip of y, a half-pixel shift and an orthographic projection over width by height
    // pixels, so quads given in top-down pixel coordinates fill the current target; it is set
    // again for each pass because the two targets differ in size.
    void Project(int width, int height)
    {
        const auto w = static_cast<float>(width);
        const auto h = static_cast<float>(height);
        mDevice.SetProjection(Platform::Matrix4::Scaling(1.0f, -1.0f, 1.0f) *
                              Platform::Matrix4::Translation(-0.5f, h + 0.5f, 0.0f) *
                              Platform::Matrix4::OrthoOffCenterLH(0.0f, w, 0.0f, h, 0.0f, 1.0f));
        mDevice.SetView(Platform::Matrix4::Identity());
    }

    // A quad of the placement; height differs from the size only for the full-frame quads.
    void Add(const Platform::DeviceTexture* texture, const Placement& place, float height)
    {
        const auto corners = QuadCorners(place, height);
        Platform::Vertex quad[4];
        for (std::size_t i = 0; i < 4; ++i)
        {
            quad[i] = {corners[i][0], corners[i][1], 0.5f, place.tint, kCornerU[i], kCornerV[i]};
        }
        mBatch.Add(texture, quad);
    }

    Platform::GraphicsDevice& mDevice;
    BenchDrawing::QuadBatch mBatch;
    std::unique_ptr<Platform::DeviceTexture> mFrame;
    std::unique_ptr<Platform::DeviceTexture> mBackground;
    std::vector<std::unique_ptr<Platform::DeviceTexture>> mSprites;
    std::unique_ptr<Platform::DeviceTexture> mParticle;
};

// The same scene through SDL2's software renderer, into a window-sized surface in memory or into a window.
class SdlScene
{
public:
    // The first form draws into an in-memory surface of window size; the second draws through a
    // real window's renderer.
    SdlScene() : mCanvas(kWindowWidth, kWindowHeight, kFrameWidth, kFrameHeight) { UploadArt(); }
    explicit SdlScene(SDL_Window* window) : mCanvas(window, kFrameWidth, kFrameHeight) { UploadArt(); }

    bool Ready() const { return mCanvas.Ready(); }

    void UploadArt()
    {
        // Without a renderer and frame no art is uploaded, and Ready() keeps reporting the failure
        // to the caller.
        if (!mCanvas.Ready())
        {
            return;
        }
        mBackground = Upload(kFrameWidth, kFrameHeight, BenchArt::Gradient(kFrameWidth, kFrameHeight),
                             SDL_BLENDMODE_BLEND);
        for (int i = 0; i < 4; ++i)
        {
            mSprites.push_back(Upload(kSpriteSizes[i], kSpriteSizes[i],
                                      BenchArt::Blob(kSpriteSizes[i], kSpriteColours[i]),
                                      SDL_BLENDMODE_BLEND));
        }
        // The particle uses additive blending, the other textures alpha blending, matching the two
        // blend states the other drawers switch between.
        mParticle =
            Upload(kParticleSize, kParticleSize, BenchArt::Blob(kParticleSize, 0xFFFFFFu), SDL_BLENDMODE_ADD);
    }

    void DrawFrame()
    {
        // Draws go to the frame texture until the render target is set back to null below.
        SDL_SetRenderTarget(mCanvas.Renderer(), mCanvas.Frame());
        SDL_SetRenderDrawColor(mCanvas.Renderer(), 0, 0, 0, 255);
        SDL_RenderClear(mCanvas.Renderer());
        // Null rectangles stretch the whole background over the whole target.
        SDL_RenderCopy(mCanvas.Renderer(), mBackground, nullptr, nullptr);
        for (const Placement& sprite : Layout().sprites)
        {
            // SDL is given one copy per quad; unlike the other drawers, nothing here gathers quads
            // into batches.
            Copy(mSprites[static_cast<std::size_t>(sprite.texture)], sprite);
        }
        for (const Placement& particle : Layout().particles)
        {
            Copy(mParticle, particle);
        }
        SDL_SetRenderTarget(mCanvas.Renderer(), nullptr);
        // The frame copied over the whole window, scaled with the linear mode SdlCanvas set on it.
        SDL_RenderCopy(mCanvas.Renderer(), mCanvas.Frame(), nullptr, nullptr);
        SDL_RenderPresent(mCanvas.Renderer());
    }

private:
    SDL_Texture* Upload(int width, int height, const std::vector<std::uint32_t>& pixels, SDL_BlendMode mode)
    {
        SDL_Texture* texture = mCanvas.Upload(width, height, pixels, mode);
        // Linear filtering like the other drawers; it shows when a texture is drawn at another
        // size or turned.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    }

    void Copy(SDL_Texture* texture, const Placement& place)
    {
        // Colour and alpha mods stay on the texture, and one texture serves many placements with
        // different tints, so each copy sets them again, white included.
        SDL_SetTextureColorMod(texture, (place.tint >> 16) & 0xFF, (place.tint >> 8) & 0xFF,
                               place.tint & 0xFF);
        SDL_SetTextureAlphaMod(texture, place.tint >> 24);
        // Positions and sizes are cut to whole pixels; the layout makes them from whole numbers,
        // so nothing is lost here.
        const SDL_Rect rect{static_cast<int>(place.x), static_cast<int>(place.y),
                            static_cast<int>(place.size), static_cast<int>(place.size)};
        if (place.degrees == 0.0f)
        {
            SDL_RenderCopy(mCanvas.Renderer(), texture, nullptr, &rect);
        }
        else
        {
            // With a null centre SDL turns about the middle of the rectangle, clockwise for
            // positive angles, as Corners does.
            SDL_RenderCopyEx(mCanvas.Renderer(), texture, nullptr, &rect, place.degrees, nullptr,
                             SDL_FLIP_NONE);
        }
    }

    BenchDrawing::SdlCanvas mCanvas;
    SDL_Texture* mBackground = nullptr;
    std::vector<SDL_Texture*> mSprites;
    SDL_Texture* mParticle = nullptr;
};

// Plain OpenGL 2.1: the same quads in the same batches, a shader that only multiplies texel and colour.
class PlainGlScene
{
public:
    // The program is linked before its uniform is looked up; attributes 0 to 2 are enabled once
    // and stay enabled, matching the locations bound in MakeProgram and fed in Flush.
    explicit PlainGlScene(std::shared_ptr<Platform::GlContext> context) : mContext(std::move(context))
    {
        const Platform::GlFunctions& gl = mContext->Gl();
        mProgram = MakeProgram();
        mScaleLocation = gl.GetUniformLocation(mProgram, "uScale");
        gl.Disable(GL_DEPTH_TEST);
        gl.Disable(GL_CULL_FACE);
        gl.EnableVertexAttribArray(0);
        gl.EnableVertexAttribArray(1);
        gl.EnableVertexAttribArray(2);
        // Null pixels give storage without content; the frame needs no alpha, as the window pass
        // draws it with blending off.
        mFrame = Texture(kFrameWidth, kFrameHeight, nullptr, GL_RGB8);
        gl.GenFramebuffers(1, &mFramebuffer);
        gl.BindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        // The framebuffer stays bound after construction; DrawFrame binds it again at the start of
        // every frame anyway.
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mFrame, 0);
        mBackground = Texture(kFrameWidth, kFrameHeight, BenchArt::Gradient(kFrameWidth, kFrameHeight).data(),
                              GL_RGBA8);
        for (int i = 0; i < 4; ++i)
        {
            mSprites.push_back(Texture(kSpriteSizes[i], kSpriteSizes[i],
                                       BenchArt::Blob(kSpriteSizes[i], kSpriteColours[i]).data(), GL_RGBA8));
        }
        mParticle =
            Texture(kParticleSize, kParticleSize, BenchArt::Blob(kParticleSize, 0xFFFFFFu).data(), GL_RGBA8);
        // Indices stay in this vector for the scene's life and are passed by pointer to every
        // DrawElements; the reserve lets a full batch of 4000 vertices fill without reallocating.
        mIndices = QuadIndices(kBatchQuads);
        mVertices.reserve(kBatchQuads * 4);
    }

    // mProgram is 0 when linking failed; the framebuffer's completeness is not checked.
    bool Ready() const { return mProgram != 0 && mFramebuffer != 0; }

    void DrawFrame()
    {
        const Platform::GlFunctions& gl = mContext->Gl();
        gl.BindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        gl.Viewport(0, 0, kFrameWidth, kFrameHeight);
        gl.UseProgram(mProgram);
        // The shader maps x to x · 2/1024 − 1, so pixel 0 lands at −1 and 1024 at +1; y likewise,
        // with frame row 0 at the bottom of the texture.
        gl.Uniform2f(mScaleLocation, 2.0f / kFrameWidth, 2.0f / kFrameHeight);
        gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        Add(mBackground, {0, 0.0f, 0.0f, static_cast<float>(kFrameWidth), 0.0f, kWhite}, kFrameHeight);
        for (const Placement& sprite : Layout().sprites)
        {
            Add(mSprites[static_cast<std::size_t>(sprite.texture)], sprite, sprite.size);
        }
        // Flushed before the blend function changes, for the same reason as in DeviceScene.
        Flush();
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
        for (const Placement& particle : Layout().particles)
        {
            Add(mParticle, particle, particle.size);
        }
        Flush();
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.Viewport(0, 0, kWindowWidth, kWindowHeight);
        // The negative y scale gives y · (−2/960) + 1, so window row 0 is at the top; with v = 0
        // there, the frame's row 0, drawn at the texture's bottom, comes out at the top of the
        // window.
        gl.Uniform2f(mScaleLocation, 2.0f / kWindowWidth, -2.0f / kWindowHeight);
        // The frame is copied opaque; its RGB8 texture has no alpha to blend with anyway.
        gl.Disable(GL_BLEND);
        Add(mFrame, {0, 0.0f, 0.0f, static_cast<float>(kWindowWidth), 0.0f, kWhite}, kWindowHeight);
        Flush();
        mContext->SwapWindow();
    }

private:
    unsigned MakeProgram()
    {
        const Platform::GlFunctions& gl = mContext->Gl();
        // aColour.zyxw swaps the first and third bytes: on a little-endian machine a 0xAARRGGBB
        // colour lies in memory as blue, green, red, alpha, and the swap gives red, green, blue,
        // alpha.
        const char* vertexSource = R"(#version 120
attribute vec2 aPosition;
attribute vec4 aColour;
attribute vec2 aTexCoord;
uniform vec2 uScale;
varying vec4 vColour;
varying vec2 vTexCoord;
void main()
{
    gl_Position = vec4(aPosition * uScale - sign(uScale), 0.0, 1.0);
    vColour = aColour.zyxw;
    vTexCoord = aTexCoord;
}
)";
        // uTexture is never set, so it keeps the default of texture unit 0, where Add binds every
        // texture.
        const char* fragmentSource = R"(#version 120
uniform sampler2D uTexture;
varying vec4 vColour;
varying vec2 vTexCoord;
void main()
{
    gl_FragColor = texture2D(uTexture, vTexCoord) * vColour;
}
)";
        const GLuint vertex = gl.CreateShader(GL_VERTEX_SHADER);
        gl.ShaderSource(vertex, 1, &vertexSource, nullptr);
        gl.CompileShader(vertex);
        const GLuint fragment = gl.CreateShader(GL_FRAGMENT_SHADER);
        gl.ShaderSource(fragment, 1, &fragmentSource, nullptr);
        gl.CompileShader(fragment);
        const GLuint program = gl.CreateProgram();
        gl.AttachShader(program, vertex);
        gl.AttachShader(program, fragment);
        // Attribute locations bound before linking take effect at the link, so they match the
        // indices Flush uses; only the link status is checked, and failure returns 0.
        gl.BindAttribLocation(program, 0, "aPosition");
        gl.BindAttribLocation(program, 1, "aColour");
        gl.BindAttribLocation(program, 2, "aTexCoord");
        gl.LinkProgram(program);
        GLint linked = GL_FALSE;
        gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
        return linked == GL_TRUE ? program : 0;
    }

    unsigned Texture(int width, int height, const std::uint32_t* pixels, GLint format)
    {
        const Platform::GlFunctions& gl = mContext->Gl();
        GLuint name = 0;
        gl.GenTextures(1, &name);
        gl.BindTexture(GL_TEXTURE_2D, name);
        // GL_BGRA bytes match the 0xAARRGGBB pixels on a little-endian machine; with null pixels
        // only storage is made.
        gl.TexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
        // No mipmaps are made, so the minifying filter must not use them, or OpenGL treats the
        // texture as incomplete.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return name;
    }

    // Twenty bytes per vertex; Flush reads the fields through offsetof, so their order and types
    // must match the three VertexAttribPointer calls.
    struct PlainVertex
    {
        float x;
        float y;
        std::uint32_t colour;
        float u;
        float v;
    };

    void Add(unsigned texture, const Placement& place, float height)
    {
        // As in QuadBatch, a new draw starts at each change of texture or at 1000 quads; after an
        // outside Flush mTexture is 0, so the next quad binds its texture again.
        if (texture != mTexture || mVertices.size() == kBatchQuads * 4)
        {
            Flush();
            mContext->Gl().BindTexture(GL_TEXTURE_2D, texture);
            mTexture = texture;
        }
        const auto corners = QuadCorners(place, height);
        for (std::size_t i = 0; i < 4; ++i)
        {
            mVertices.push_back({corners[i][0], corners[i][1], place.tint, kCornerU[i], kCornerV[i]});
        }
    }

    void Flush()
    {
        if (mVertices.empty())
        {
            return;
        }
        const Platform::GlFunctions& gl = mContext->Gl();
        // Vertex data is given from client memory, so the vertex vector must not change between
        // these calls and the draw.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(mVertices.data());
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(PlainVertex),
                               bytes + offsetof(PlainVertex, x));
        gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PlainVertex),
                               bytes + offsetof(PlainVertex, colour));
        gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(PlainVertex),
                               bytes + offsetof(PlainVertex, u));
        // Six indices per four vertices: 500 particles make 2000 vertices and one draw of 3000
        // indices.
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(mVertices.size() / 4 * 6), GL_UNSIGNED_SHORT,
                        mIndices.data());
        // clear keeps the reserved capacity for the next batch.
        mVertices.clear();
        mTexture = 0;
    }

    std::shared_ptr<Platform::GlContext> mContext;
    unsigned mProgram = 0;
    int mScaleLocation = -1;
    unsigned mFramebuffer = 0;
    unsigned mFrame = 0;
    unsigned mBackground = 0;
    std::vector<unsigned> mSprites;
    unsigned mParticle = 0;
    unsigned mTexture = 0;
    std::vector<std::uint16_t> mIndices;
    std::vector<PlainVertex> mVertices;
};

// range(0) is the registered argument, 1 or 8, handed to the device as its thread count; a null
// window system keeps the frames in memory.
void DrawSoftwareFrames(benchmark::State& state, Platform::WindowSystem* windows)
{
    Platform::SoftwareDevice device(windows, static_cast<int>(state.range(0)),
                                    {kWindowWidth, kWindowHeight, true});
    // Every frame of the scene is the same: drawn whole, as a frame that changes everywhere would be.
    device.SetDrawsChangesOnly(false);
    DeviceScene scene(device);
    BenchDrawing::DrawFrames(state, scene);
}

// Frames kept in memory, shown nowhere: the figure of earlier releases.
void SoftwareDevice(benchmark::State& state)
{
    DrawSoftwareFrames(state, nullptr);
}

// Frames shown in a window, as the OpenGL drawers' are.
void SoftwareDeviceInWindow(benchmark::State& state)
{
    // A window without an OpenGL context, so the software device shows its frames as the OpenGL
    // drawers do.
    BenchDrawing::GlWindow window(kWindowWidth, kWindowHeight, false);
    if (!window.windows)
    {
        state.SkipWithError(window.error.c_str());
        return;
    }
    DrawSoftwareFrames(state, window.windows.get());
}

void OpenGlDevice(benchmark::State& state)
{
    // The device is made only when the window got a context; either step leaves its reason in
    // window.error.
    BenchDrawing::GlWindow window(kWindowWidth, kWindowHeight);
    std::unique_ptr<Platform::GlDevice> device =
        window.context ? Platform::GlDevice::Create(window.context, window.windows.get(),
                                                    {kWindowWidth, kWindowHeight, true}, window.error)
                       : nullptr;
    if (!device)
    {
        state.SkipWithError(("no OpenGL 2.1 device: " + window.error).c_str());
        return;
    }
    {
        // The scene's textures and buffers are released at the end of this block, before the
        // device and then the window go.
        DeviceScene scene(*device);
        // A frame counts once the card has drawn it, not when it was handed over.
        BenchDrawing::DrawFrames(state, scene, [&] { device->Finish(); });
    }
}

void PlainOpenGl(benchmark::State& state)
{
    BenchDrawing::GlWindow window(kWindowWidth, kWindowHeight);
    if (!window.context)
    {
        state.SkipWithError(("no OpenGL context: " + window.error).c_str());
        return;
    }
    // Printed once per process although the function runs for every repetition.
    static bool described = false;
    if (!std::exchange(described, true))
    {
        std::printf("OpenGL: %s\n", window.context->Describe().c_str());
    }
    PlainGlScene scene(window.context);
    if (!scene.Ready())
    {
        state.SkipWithError("the plain shaders or framebuffer cannot be made");
        return;
    }
    // glFinish waits for the driver, as device->Finish does above, so each frame's time includes
    // its drawing.
    BenchDrawing::DrawFrames(state, scene, [&] { window.context->Gl().Finish(); });
}

void SdlSoftwareRenderer(benchmark::State& state)
{
    // The in-memory form; SDL_GetError gives SDL's reason when the renderer or frame could not be
    // made.
    SdlScene scene;
    if (!scene.Ready())
    {
        state.SkipWithError(SDL_GetError());
        return;
    }
    BenchDrawing::DrawFrames(state, scene);
}

void SdlSoftwareRendererInWindow(benchmark::State& state)
{
    BenchDrawing::GlWindow window(kWindowWidth, kWindowHeight, false);
    if (!window.windows)
    {
        state.SkipWithError(window.error.c_str());
        return;
    }
    // The window's SDL_Window, so SDL's renderer draws into and presents to it.
    SdlScene scene(window.windows->NativeWindow());
    if (!scene.Ready())
    {
        state.SkipWithError(SDL_GetError());
        return;
    }
    BenchDrawing::DrawFrames(state, scene);
}

// Keeps each drawer's frames per second (the median where runs repeat) and prints the ratios the
// scene is judged by.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Runs without an fps counter and aggregates other than the median are passed over; "_median",
    // seven letters, is cut so the median lands under the same name as the single runs.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const std::string name = run.benchmark_name();
            const auto fps = run.counters.find("fps");
            const bool median = name.ends_with("_median");
            if (fps == run.counters.end() || (run.run_type == Run::RT_Aggregate && !median))
            {
                continue;
            }
            const std::string drawer = median ? name.substr(0, name.size() - 7) : name;
            // A median always replaces the figure, and a single run replaces it only until a
            // median has come in for that name: with five repetitions each run overwrites the
            // last, then the median wins, and without repetitions the lone run stays.
            if (median || !mFps.contains(drawer) || !mMedians.contains(drawer))
            {
                mFps[drawer] = fps->second.value;
            }
            if (median)
            {
                mMedians[drawer] = true;
            }
        }
    }

    // Names print in the map's alphabetical order; the ratios then pair the drawers by their full
    // names, "/real_time" and the thread argument included.
    void PrintRatios() const
    {
        std::printf("\nBusy scene, frames per second:\n");
        for (const auto& [name, fps] : mFps)
        {
            std::printf("  %-40s %8.1f\n", name.c_str(), fps);
        }
        Ratio("OpenGL device / plain OpenGL", "OpenGlDevice/real_time", "PlainOpenGl/real_time");
        Ratio("software device, 1 thread / SDL2 software", "SoftwareDeviceInWindow/threads:1/real_time",
              "SdlSoftwareRendererInWindow/real_time");
        Ratio("software device, 8 threads / SDL2 software", "SoftwareDeviceInWindow/threads:8/real_time",
              "SdlSoftwareRendererInWindow/real_time");
        std::printf("  shown in no window, as measured before:\n");
        Ratio("software device, 1 thread / SDL2 software", "SoftwareDevice/threads:1/real_time",
              "SdlSoftwareRenderer/real_time");
        Ratio("software device, 8 threads / SDL2 software", "SoftwareDevice/threads:8/real_time",
              "SdlSoftwareRenderer/real_time");
    }

private:
    // Prints nothing when either figure is missing or the denominator is not above zero; 120
    // frames per second against 60 prints 2.00 x, so above 1 the first drawer is faster.
    void Ratio(const char* what, const std::string& numerator, const std::string& denominator) const
    {
        const auto top = mFps.find(numerator);
        const auto bottom = mFps.find(denominator);
        if (top != mFps.end() && bottom != mFps.end() && bottom->second > 0.0)
        {
            std::printf("  %-44s %5.2f x\n", what, top->second / bottom->second);
        }
    }

    std::map<std::string, double> mFps;
    std::map<std::string, bool> mMedians;
};

} // namespace

// Benchmarks run in this order; Arg with ArgName makes names such as
// SoftwareDeviceInWindow/threads:8/real_time, the keys PrintRatios looks up, and real time counts
// work done on the device's or the driver's threads.
BENCHMARK(SoftwareDeviceInWindow)
    ->Arg(1)
    ->Arg(8)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SdlSoftwareRendererInWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SoftwareDevice)->Arg(1)->Arg(8)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenGlDevice)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SdlSoftwareRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

// Initialize takes the benchmark flags out of argv; the ratios can be printed only after every run
// has passed through the reporter.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
