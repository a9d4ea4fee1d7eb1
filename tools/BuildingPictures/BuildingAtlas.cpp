#include "tools/BuildingPictures/BuildingAtlas.h"

#include "tools/BuildingPictures/BuildingPainters.h"
#include "tools/ClipPictures/Canvas.h"
#include "tools/Common/Painting.h"

#include <algorithm>
#include <cstdint>

using Painting::Argb;

namespace BuildingArt::Parts
{

namespace
{

// The atlas: parts packed in shelves left of a stripe of juice that a tube scrolls through.
constexpr int kAtlasWidth = 512;
constexpr int kStripe = 16;
constexpr int kPackWidth = kAtlasWidth - kStripe;

// Places every part in the atlas, shelf by shelf; returns the atlas height (a multiple of the stripe's
// period, so that the stripe repeats seamlessly).
int Pack(std::vector<Part*>& parts)
{
    int x = 0;
    int y = 0;
    int shelf = 0;
    for (Part* part : parts)
    {
        if (part->stripe)
        {
            continue;
        }
        const int w = part->w * part->frames + 2 * part->pad + 2;
        const int h = part->h + 2 * part->pad + 2;
        if (x + w > kPackWidth)
        {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        part->sx = x + part->pad + 1;
        part->sy = y + part->pad + 1;
        x += w;
        shelf = std::max(shelf, h);
    }
    const int height = y + shelf;
    return (height + kStripe - 1) / kStripe * kStripe;
}

} // namespace

Platform::Image PaintAtlas(std::vector<Part*>& parts)
{
    const int height = Pack(parts);
    Platform::Image atlas = Painting::Paint(kAtlasWidth, height, [](int, int) { return 0u; });
    for (Part* part : parts)
    {
        if (part->stripe)
        {
            part->sx = kPackWidth + 1;
            part->sy = 0;
            continue;
        }
        for (int frame = 0; frame < part->frames; ++frame)
        {
            Canvas canvas(atlas, part->sx + frame * part->w, part->sy, part->w, part->h);
            part->paint(canvas, frame);
        }
    }
    Canvas stripe(atlas, kPackWidth, 0, kStripe, height);
    PaintStripe(stripe);
    return atlas;
}

// The not-hired look: the same picture grey and dim.
Platform::Image Idle(const Platform::Image& lit)
{
    Platform::Image dim = lit;
    for (std::uint32_t& pixel : dim.pixels)
    {
        const int r = static_cast<int>((pixel >> 16) & 0xFF);
        const int g = static_cast<int>((pixel >> 8) & 0xFF);
        const int b = static_cast<int>(pixel & 0xFF);
        const int grey = (r * 3 + g * 6 + b) / 10;
        const auto fade = [grey](int channel) { return (channel * 3 + grey * 7) / 10 * 7 / 10; };
        pixel = Argb(static_cast<int>(pixel >> 24), fade(r), fade(g), fade(b));
    }
    return dim;
}

} // namespace BuildingArt::Parts
