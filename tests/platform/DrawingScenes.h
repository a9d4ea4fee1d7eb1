/*
 * Builds the small scenes that both devices draw the same way. A Scene binds a 64-vertex buffer
 * and a 16-quad index buffer to the device, sets a pixel projection and the alpha test, then
 * begins and clears the scene. The scene functions then set texture, filter, addressing and blend
 * states and draw through Quad and Lines, and Finish ends the scene and reads the back buffer.
 * Checker makes the 8 x 8 texture the scenes sample, on the same device as the Scene. A Scene is
 * used for one picture only, since its constructor begins the scene that Finish ends.
 */
#pragma once

// The small drawing scenes of the device tests: drawn by the software device against golden pictures,
// and by the OpenGL device against the software device.

#include "platform/Device/GraphicsDevice.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

namespace DrawingScenes
{

using Platform::BlendFactor;
using Platform::DeviceTexture;
using Platform::Matrix4;
using Platform::TextureAddress;
using Platform::TextureFilter;
using Platform::Vertex;

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Each 2 x 2 block of texels takes one of two colours by the parity of its block indices: the even
// blocks are opaque, the odd ones carry an alpha that grows along x.
inline std::unique_ptr<DeviceTexture> Checker(Platform::GraphicsDevice& device)
{
    auto texture = device.CreateTexture(8, 8, Platform::TextureUsage::Plain);
    DeviceTexture::LockedRect locked = texture->Lock();
    for (int y = 0; y < 8; ++y)
    {
        auto* row = reinterpret_cast<std::uint32_t*>(locked.bits + y * locked.pitch);
        for (int x = 0; x < 8; ++x)
        {
            // Texel (3, 0) lies in block (1, 0), which is odd, so it takes the alpha colour; texel
            // (2, 2) lies in block (1, 1) and is dark.
            const bool dark = ((x / 2) + (y / 2)) % 2 == 0;
            // Alpha runs from 0 * 32 + 31 = 31 at x = 0 to 7 * 32 + 31 = 255 at x = 7.
            const std::uint32_t alpha = static_cast<std::uint32_t>(x * 32 + 31) << 24;
            row[x] = dark ? (0xFF203060u) : (alpha | 0x00F0C040u);
        }
    }
    texture->Unlock();
    return texture;
}

// A device of the scene's size with a quad index pattern and a projection in target pixels.
class Scene
{
public:
    // The constructor ends by beginning the scene and clearing it, so drawing may follow at once
    // and Finish must follow the drawing to end it.
    explicit Scene(Platform::GraphicsDevice& device) : mDevice(device)
    {
        mVertices = mDevice.CreateVertexBuffer(64);
        mIndices = mDevice.CreateIndexBuffer(96);
        std::uint16_t* index = mIndices->Lock();
        // Sixteen quads of six indices fill the 96: vertices 4q to 4q + 3 become triangles (0, 1,
        // 2) and (2, 3, 0), matching the corner order of Rectangle and Rotated.
        for (std::uint16_t quad = 0; quad < 16; ++quad)
        {
            const std::uint16_t base = static_cast<std::uint16_t>(quad * 4);
            const std::uint16_t pattern[6] = {base,
                                              static_cast<std::uint16_t>(base + 1),
                                              static_cast<std::uint16_t>(base + 2),
                                              static_cast<std::uint16_t>(base + 2),
                                              static_cast<std::uint16_t>(base + 3),
                                              base};
            std::copy(std::begin(pattern), std::end(pattern), index + quad * 6);
        }
        mIndices->Unlock();
        mDevice.SetStreamSource(mVertices.get());
        mDevice.SetIndices(mIndices.get());
        // With Scaling applied first, y is flipped so that vertex y grows downward from the top,
        // both axes move by half a pixel, and the orthographic map covers 0..kWidth by 0..kHeight.
        mDevice.SetProjection(Matrix4::Scaling(1.0f, -1.0f, 1.0f) *
                              Matrix4::Translation(-0.5f, static_cast<float>(kHeight) + 0.5f, 0.0f) *
                              Matrix4::OrthoOffCenterLH(0.0f, kWidth, 0.0f, kHeight, 0.0f, 1.0f));
        // Set here so that both devices start every scene with the same alpha test, whatever each
        // had before.
        mDevice.SetAlphaTest(true, 1);
        mDevice.BeginScene();
        mDevice.Clear(0x305030u);
    }

    Platform::GraphicsDevice& Device() { return mDevice; }

    // One quad from four corners (bottom-left, bottom-right, top-right, top-left).
    void Quad(const std::vector<Vertex>& corners)
    {
        // Each call rewrites the buffer from vertex 0, so only the first quad's indices are used:
        // four vertices, two triangles.
        Vertex* out = mVertices->Lock(true);
        std::copy(corners.begin(), corners.end(), out);
        mVertices->Unlock();
        mDevice.DrawIndexedTriangles(4, 2);
    }

    void Lines(const std::vector<Vertex>& ends)
    {
        Vertex* out = mVertices->Lock(true);
        std::copy(ends.begin(), ends.end(), out);
        mVertices->Unlock();
        mDevice.DrawLines(ends.size() / 2);
    }

    Platform::Image Finish()
    {
        mDevice.EndScene();
        Platform::Image image;
        mDevice.ReadBackBuffer(image);
        return image;
    }

private:
    Platform::GraphicsDevice& mDevice;
    std::unique_ptr<Platform::VertexBuffer> mVertices;
    std::unique_ptr<Platform::IndexBuffer> mIndices;
};

// With y growing downward, the first two corners lie on the bottom edge y + h and take v1, and the
// last two lie on y and take v0.
inline std::vector<Vertex> Rectangle(float x, float y, float w, float h, float u0, float v0, float u1,
                                     float v1, std::uint32_t colour = 0xFFFFFFFFu)
{
    return {{x, y + h, 0.5f, colour, u0, v1},
            {x + w, y + h, 0.5f, colour, u1, v1},
            {x + w, y, 0.5f, colour, u1, v0},
            {x, y, 0.5f, colour, u0, v0}};
}

// Turns the square of side 2 * half about (cx, cy) by angle radians; at angle 0 and half 12 the
// first corner is (cx - 12, cy + 12), bottom-left as in Rectangle.
inline std::vector<Vertex> Rotated(float cx, float cy, float half, float angle, std::uint32_t colour)
{
    std::vector<Vertex> corners;
    const float offsets[4][2] = {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
    const float uvs[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i)
    {
        const float x = offsets[i][0] * std::cos(angle) - offsets[i][1] * std::sin(angle);
        const float y = offsets[i][0] * std::sin(angle) + offsets[i][1] * std::cos(angle);
        corners.push_back({cx + x, cy + y, 0.5f, colour, uvs[i][0], uvs[i][1]});
    }
    return corners;
}

using SceneBuilder = std::function<void(Scene&, const DeviceTexture&)>;

inline void Sprites(Scene& scene, const DeviceTexture& checker)
{
    Platform::GraphicsDevice& device = scene.Device();
    device.SetTexture(&checker);
    device.SetFilter(TextureFilter::Point);
    scene.Quad(Rectangle(2, 2, 24, 24, 0, 0, 1, 1));
    device.SetFilter(TextureFilter::Linear);
    scene.Quad(Rectangle(30.5f, 2.5f, 24, 24, 0, 0, 1, 1));
    scene.Quad(Rotated(76, 16, 12, 0.5f, 0xFFFFFFFFu));
    scene.Quad(Rectangle(2, 34, 40, 26, 0, 0, 1, 1, 0x80FF8080u));
    // With no texture bound, the last quad's four corner colours alone are interpolated across it.
    device.SetTexture(nullptr);
    scene.Quad({{50, 60, 0.5f, 0xFFFF0000u, 0, 0},
                {90, 60, 0.5f, 0xFF00FF00u, 0, 0},
                {90, 34, 0.5f, 0x400000FFu, 0, 0},
                {50, 34, 0.5f, 0xFFFFFFFFu, 0, 0}});
}

inline void Blends(Scene& scene, const DeviceTexture& checker)
{
    Platform::GraphicsDevice& device = scene.Device();
    device.SetTexture(&checker);
    device.SetFilter(TextureFilter::Linear);
    const BlendFactor modes[3] = {BlendFactor::InverseSourceAlpha, BlendFactor::InverseSourceColour,
                                  BlendFactor::One};
    for (int i = 0; i < 3; ++i)
    {
        device.SetDestinationBlend(modes[i]);
        scene.Quad(Rectangle(4.0f + 30.0f * static_cast<float>(i), 6, 26, 26, 0, 0, 1, 1));
        // Coordinates reach 2 and 3, past the texture; this scene sets no address mode, so the
        // device's default decides what fills that part.
        scene.Quad(Rectangle(10.0f + 30.0f * static_cast<float>(i), 20, 20, 36, 0, 0, 2, 3, 0xC0FFFFFFu));
    }
}

inline void Addressing(Scene& scene, const DeviceTexture& checker)
{
    Platform::GraphicsDevice& device = scene.Device();
    device.SetTexture(&checker);
    device.SetFilter(TextureFilter::Point);
    device.SetAddress(TextureAddress::Wrap);
    // Wrapped, the span of 3 in u and 2 in v repeats the checker three times across and twice
    // down.
    scene.Quad(Rectangle(2, 2, 44, 28, -0.5f, -0.5f, 2.5f, 1.5f));
    device.SetAddress(TextureAddress::Clamp);
    // Clamped, coordinates outside 0..1 take the edge texels.
    scene.Quad(Rectangle(50, 2, 44, 28, -0.5f, -0.5f, 2.5f, 1.5f));
    device.SetTexture(nullptr);
    device.SetDestinationBlend(BlendFactor::InverseSourceAlpha);
    scene.Lines({{2, 40, 0.5f, 0xFFFFFFFFu, 0, 0},
                 {94, 62, 0.5f, 0xFFFFFFFFu, 0, 0},
                 {10, 60, 0.5f, 0xFFFFFF00u, 0, 0},
                 {40, 34, 0.5f, 0xFFFFFF00u, 0, 0},
                 {50, 50, 0.5f, 0x80FF00FFu, 0, 0},
                 {94, 50, 0.5f, 0x80FF00FFu, 0, 0}});
}

// Texture coordinates across far outside the picture, infinite or not a number, each the same over its
// quad (down, the third row): the texel that wrapping (top) or clamping (bottom) picks fills the quad. A
// million pictures on and back land on the fifth column when wrapped; an infinity samples at the farthest
// bound, and a coordinate that is not a number at 0 (clamped only: wrapped, 0 is the picture's seam, which
// a card's point sample takes a hair to either side).
inline void FarCoordinates(Scene& scene, const DeviceTexture& checker)
{
    Platform::GraphicsDevice& device = scene.Device();
    device.SetTexture(&checker);
    device.SetFilter(TextureFilter::Point);
    const float infinity = std::numeric_limits<float>::infinity();
    // 4.5 / 8 is the centre of texel column 4. Near 1.0e6 floats step by 1/16, and 4.5 / 8 is
    // 9/16, so both sums are exact and wrapping leaves exactly that fraction.
    const float far[] = {1.0e6f + 4.5f / 8.0f,
                         -1.0e6f + 4.5f / 8.0f,
                         1.0e30f,
                         -1.0e30f,
                         infinity,
                         -infinity,
                         std::numeric_limits<float>::quiet_NaN()};
    const TextureAddress addresses[2] = {TextureAddress::Wrap, TextureAddress::Clamp};
    for (int row = 0; row < 2; ++row)
    {
        device.SetAddress(addresses[row]);
        // The wrapped row leaves out the last coordinate, the one that is not a number; the
        // clamped row draws all seven.
        const int count = addresses[row] == TextureAddress::Wrap ? 6 : 7;
        for (int i = 0; i < count; ++i)
        {
            const float x = 2.0f + 13.0f * static_cast<float>(i);
            const float y = 4.0f + 30.0f * static_cast<float>(row);
            const float down = 2.5f / 8.0f;
            // 2.5 / 8 is the centre of texel row 2, and equal coordinates on all four corners make
            // each 11 x 24 quad a single texel. Quads step by 13 pixels, so the seventh spans x =
            // 80 to 91.
            scene.Quad(Rectangle(x, y, 11, 24, far[i], down, far[i], down));
        }
    }
}

} // namespace DrawingScenes
