/*
 * Helpers shared by the tools that paint sample pictures. They build an image from a per-pixel
 * callback, pack and blend ARGB colours, and give each goods a fixed colour. They also read PNG
 * files and write PNG and JPEG files, reporting any failure on standard error. Both writers pass
 * their result through Written, which puts the program's short name into the message.
 */
#include "tools/Common/Painting.h"

#include "platform/Image/JpegWriter.h"
#include "platform/Image/PngCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace Painting
{

namespace
{

bool Written(bool ok, const std::string& path)
{
    if (!ok)
    {
        // program_invocation_short_name is the GNU C library's name for the running program,
        // reached here through <cerrno>.
        std::fprintf(stderr, "%s: cannot write %s\n", program_invocation_short_name, path.c_str());
    }
    return ok;
}

} // namespace

Platform::Image Paint(int width, int height, const Painter& painter)
{
    Platform::Image image;
    image.width = width;
    image.height = height;
    // The sizes are multiplied as size_t so that a large picture does not overflow int. The
    // painter is then called once per pixel, row by row from the top.
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)] = painter(x, y);
        }
    }
    return image;
}

std::uint32_t Argb(int a, int r, int g, int b)
{
    auto clamp = [](int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, 255)); };
    // Alpha goes in the top byte, followed by red, green and blue.
    return (clamp(a) << 24) | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

std::uint32_t Mix(std::uint32_t from, std::uint32_t to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto channel = [&](int shift)
    {
        const float a = static_cast<float>((from >> shift) & 0xFF);
        const float b = static_cast<float>((to >> shift) & 0xFF);
        // Adding 0.5 rounds to the nearest value, and alpha is blended like the other channels.
        // Example: 245 moved toward 0 by 0.25 gives 183.75, which becomes 184.
        return static_cast<std::uint32_t>(a + (b - a) * t + 0.5f) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

std::uint32_t GoodsColour(int denseIndex)
{
    if (denseIndex == 27)
    {
        return Argb(255, 244, 196, 60);
    }
    // Other indices get spread-out colours from different multipliers: red and green fall in
    // 60..249, blue in 40..199. Example: index 1 gives (113, 157, 71).
    return Argb(255, 60 + (denseIndex * 53) % 190, 60 + (denseIndex * 97) % 190,
                40 + (denseIndex * 31) % 160);
}

bool ReadPng(const std::string& path, Platform::Image& out)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    // A file that cannot be opened, or is empty, yields no bytes and is reported the same way as a
    // failed decode.
    if (bytes.empty() || !Platform::PngCodec::Decode(bytes.data(), bytes.size(), out))
    {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    return true;
}

bool WritePng(const Platform::Image& image, const std::string& path)
{
    return Written(Platform::PngCodec::Write(image, path), path);
}

bool WriteJpeg(const Platform::Image& image, const std::string& path, int quality)
{
    return Written(Platform::JpegWriter::WriteFile(image, quality, false, path), path);
}

} // namespace Painting
