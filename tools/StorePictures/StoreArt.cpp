#include "tools/StorePictures/StoreArt.h"

#include "tools/ClipPictures/Canvas.h"
#include "tools/Common/GoodsArt.h"
#include "tools/Common/Painting.h"

#include <algorithm>
#include <cstddef>

using Painting::Argb;
using Painting::Mix;

namespace StoreArt
{

const std::uint32_t kOutline = Argb(255, 52, 34, 20);
const std::uint32_t kWood = Argb(255, 176, 122, 70);
const std::uint32_t kDarkWood = Argb(255, 112, 72, 40);
const std::uint32_t kLightWood = Argb(255, 214, 168, 110);
const std::uint32_t kInterior = Argb(255, 58, 38, 24);
const std::uint32_t kIron = Argb(255, 70, 70, 78);
const std::uint32_t kGold = Argb(255, 236, 190, 60);
const std::uint32_t kStone = Argb(255, 150, 146, 136);
Platform::Image Sheet(int frameWidth, int frameHeight, int frameCount)
{
    Platform::Image image;
    image.width = frameWidth * frameCount;
    image.height = frameHeight;
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0u);
    return image;
}

void Clear(Platform::Image& image, int frameLeft, int x0, int y0, int x1, int y1)
{
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
    {
        for (int x = std::max(0, frameLeft + x0); x < std::min(image.width, frameLeft + x1); ++x)
        {
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(x)] = 0u;
        }
    }
}

void Planks(Canvas& c, float x0, float y0, float x1, float y1, std::uint32_t wood, float step, bool upright)
{
    c.Rect(x0, y0, x1, y1, wood);
    if (upright)
    {
        for (float x = x0 + step; x < x1 - 1.0f; x += step)
        {
            c.Rect(x, y0, x + 1.0f, y1, Mix(wood, kOutline, 0.55f));
        }
        return;
    }
    for (float y = y0 + step; y < y1 - 1.0f; y += step)
    {
        c.Rect(x0, y, x1, y + 1.0f, Mix(wood, kOutline, 0.55f));
    }
}

void Goods(Canvas& c, int index, float cx, float cy)
{
    GoodsArt::Paint(c, index, cx, cy, 22.0f, true);
}
namespace
{

// The awning's two colours by shop level.
std::uint32_t AwningColour(int level, bool stripe)
{
    // The first is undyed canvas, oatmeal and cream: brown cloth would melt into the earth of a floor's
    // edge behind it.
    const std::uint32_t main[5] = {Argb(255, 206, 184, 144), Argb(255, 200, 50, 50), Argb(255, 50, 140, 70),
                                   Argb(255, 50, 90, 170), Argb(255, 130, 50, 150)};
    const std::uint32_t second[5] = {Argb(255, 244, 236, 214), Argb(255, 245, 240, 230),
                                     Argb(255, 245, 240, 230), Argb(255, 240, 210, 90),
                                     Argb(255, 245, 215, 90)};
    return stripe ? second[level] : main[level];
}

// "Shop": the stall, 150 x 160 per level: two posts, a striped awning, a counter with a coin sign; the
// middle stays open so the companion shows behind the counter. Better timber, cloth and trim by level. It
// stands low: its awning's top stays under the boots of whoever walks on the floor above the shop, and
// the companion's head shows between the awning's hem and the counter.
Platform::Image PaintStall()
{
    constexpr int kWidth = 150;
    constexpr int kHeight = 160;
    constexpr float kCounterTop = 98.0f;
    Platform::Image image = Sheet(kWidth, kHeight, 5);
    for (int level = 0; level < 5; ++level)
    {
        Canvas c(image, level * kWidth, 0, kWidth, kHeight);
        const std::uint32_t post = level >= 2 ? Argb(255, 140, 90, 50) : kDarkWood;
        // Posts from under the awning to the floor.
        for (float x : {6.0f, 136.0f})
        {
            c.Rect(x - 1.0f, 22.0f, x + 9.0f, 160.0f, kOutline);
            c.Rect(x, 22.0f, x + 8.0f, 160.0f, post);
            c.Rect(x + 1.0f, 22.0f, x + 3.0f, 160.0f, Mix(post, Argb(255, 255, 255, 255), 0.2f));
        }
        // The awning slopes down to the front, with a scalloped hem: one cloth of stripes side by side, its
        // hem outlined so that it reads as the cloth's edge, the shade under the board where it slopes away.
        c.Polygon({{0.0f, 6.0f}, {150.0f, 6.0f}, {150.0f, 32.0f}, {0.0f, 32.0f}}, kOutline);
        for (int stripe = 0; stripe < 10; ++stripe)
        {
            c.Circle(static_cast<float>(stripe) * 15.0f + 7.5f, 32.0f, 8.0f, kOutline);
        }
        for (int stripe = 0; stripe < 10; ++stripe)
        {
            const float x = static_cast<float>(stripe) * 15.0f;
            const std::uint32_t cloth = AwningColour(level, stripe % 2 == 1);
            c.Rect(x, 7.0f, x + 15.0f, 31.0f, cloth);
            c.Circle(x + 7.5f, 32.0f, 7.0f, cloth);
            c.Rect(x, 7.0f, x + 15.0f, 11.0f, Mix(cloth, kOutline, 0.22f));
        }
        c.Rect(0.0f, 0.0f, 150.0f, 8.0f, level >= 3 ? kGold : kDarkWood);
        c.Rect(0.0f, 0.0f, 150.0f, 1.0f, kOutline);
        if (level >= 2)
        {
            // A round sign with a basket of fruit on the awning's middle.
            c.Circle(75.0f, 21.0f, 12.0f, kOutline);
            c.Circle(75.0f, 21.0f, 11.0f, kLightWood);
            c.Ellipse(75.0f, 25.0f, 8.0f, 3.5f, Argb(255, 170, 110, 50));
            c.Circle(70.0f, 20.0f, 3.0f, Argb(255, 215, 40, 35));
            c.Circle(76.0f, 19.0f, 3.0f, Argb(255, 240, 130, 30));
            c.Circle(81.0f, 20.0f, 3.0f, Argb(255, 250, 205, 30));
        }
        if (level >= 4)
        {
            // Lanterns hang from the awning beside the posts.
            for (float x : {24.0f, 126.0f})
            {
                c.Line(x, 38.0f, x, 46.0f, 1.0f, kOutline);
                c.Ellipse(x, 52.0f, 5.0f, 7.0f, Argb(255, 250, 200, 80));
                c.Glow(x, 52.0f, 10.0f, Argb(120, 255, 230, 140));
            }
        }
        // The counter: a top board and planked front.
        const float top = kCounterTop;
        c.Rect(2.0f, top, 148.0f, 160.0f, kOutline);
        Planks(c, 4.0f, top + 12.0f, 146.0f, 158.0f, level >= 1 ? kWood : Argb(255, 160, 115, 72), 12.0f,
               true);
        c.Rect(0.0f, top, 150.0f, top + 12.0f, kOutline);
        c.Rect(1.0f, top + 1.0f, 149.0f, top + 11.0f, kLightWood);
        if (level >= 3)
        {
            c.Rect(4.0f, 150.0f, 146.0f, 154.0f, kGold);
        }
        // A round sign with a coin on the counter's front.
        const float sign = top + 36.0f;
        c.Circle(75.0f, sign, 15.0f, kOutline);
        c.Circle(75.0f, sign, 14.0f, Argb(255, 235, 220, 180));
        c.Circle(75.0f, sign, 9.0f, kOutline);
        c.Circle(75.0f, sign, 8.0f, kGold);
        c.Rect(73.0f, sign - 5.0f, 77.0f, sign + 5.0f, Mix(kGold, kOutline, 0.35f));
        // Scales on the counter from level 1, flowers at its ends from level 3.
        if (level >= 1)
        {
            c.Rect(24.0f, top - 10.0f, 27.0f, top + 1.0f, kIron);
            c.Line(14.0f, top - 12.0f, 37.0f, top - 12.0f, 2.0f, kIron);
            c.Ellipse(15.0f, top - 5.0f, 6.0f, 2.5f, kGold);
            c.Ellipse(36.0f, top - 5.0f, 6.0f, 2.5f, kGold);
            c.Line(15.0f, top - 12.0f, 15.0f, top - 6.0f, 1.0f, kIron);
            c.Line(36.0f, top - 12.0f, 36.0f, top - 6.0f, 1.0f, kIron);
        }
        if (level >= 3)
        {
            c.Rect(120.0f, top - 10.0f, 136.0f, top + 1.0f, Argb(255, 170, 80, 50));
            for (int flower = 0; flower < 3; ++flower)
            {
                const float fx = 123.0f + static_cast<float>(flower) * 5.0f;
                c.Line(fx, top - 10.0f, fx, top - 18.0f, 1.0f, Argb(255, 60, 140, 50));
                c.Circle(fx, top - 19.0f, 2.5f,
                         flower == 1 ? Argb(255, 250, 220, 60) : Argb(255, 230, 80, 120));
            }
        }
    }
    return image;
}

// "Back": the wall behind the counter, 130 x 130 per level (frame 0 is not shown): planks with shelves
// of jars and sacks, more shelves and a window from the higher levels.
Platform::Image PaintBackWall()
{
    constexpr int kWidth = 130;
    constexpr int kHeight = 130;
    Platform::Image image = Sheet(kWidth, kHeight, 5);
    for (int level = 0; level < 5; ++level)
    {
        Canvas c(image, level * kWidth, 0, kWidth, kHeight);
        const std::uint32_t wall = level >= 3 ? Argb(255, 205, 170, 125) : Argb(255, 168, 126, 84);
        c.Rect(0.0f, 0.0f, 130.0f, 130.0f, kOutline);
        Planks(c, 1.0f, 1.0f, 129.0f, 129.0f, wall, 10.0f, true);
        const int shelves = level >= 2 ? 3 : 2;
        for (int shelf = 0; shelf < shelves; ++shelf)
        {
            const float y = 40.0f + static_cast<float>(shelf) * 32.0f;
            c.Rect(4.0f, y, 126.0f, y + 4.0f, kDarkWood);
            for (int item = 0; item < 6; ++item)
            {
                const int index = 5 + (item * 3 + shelf * 5 + level) % 14;
                Goods(c, index, 14.0f + static_cast<float>(item) * 20.0f, y - 12.0f);
            }
        }
        if (level >= 4)
        {
            // A little window with a view of the sky.
            c.Rect(48.0f, 4.0f, 82.0f, 22.0f, kOutline);
            c.Rect(50.0f, 6.0f, 80.0f, 20.0f, Argb(255, 150, 200, 240));
            c.Rect(64.0f, 6.0f, 66.0f, 20.0f, kOutline);
        }
    }
    return image;
}

// The cubbies of a shop cabinet, for a half placed at the shop's shelf offset: row r's two openings.
Cubby ShopCubby(int row, int column)
{
    const float slant = 2.0f * static_cast<float>(row);
    return {(column == 0 ? 35.0f : 67.0f) + slant, 12.0f + 33.0f * static_cast<float>(row)};
}

// "MainBox": a half's goods cabinet, 124 x 152 per shop level, standing on the floor: two by three
// openings whose backs (the lids drawn behind) show through a slot; carved crown and legs from level 2.
// Drawn from 19 to 102 across, so that a half keeps clear of the top of a ladder that comes up beside it.
Platform::Image PaintCabinet()
{
    constexpr int kWidth = 124;
    constexpr int kHeight = 152;
    Platform::Image image = Sheet(kWidth, kHeight, 5);
    for (int level = 0; level < 5; ++level)
    {
        Canvas c(image, level * kWidth, 0, kWidth, kHeight);
        const std::uint32_t wood = level >= 3 ? Argb(255, 190, 120, 70) : kWood;
        c.Rect(22.0f, 4.0f, 101.0f, 118.0f, kOutline);
        Planks(c, 23.0f, 5.0f, 100.0f, 117.0f, wood, 11.0f, false);
        // The legs and the floor board.
        c.Rect(25.0f, 118.0f, 33.0f, 152.0f, kOutline);
        c.Rect(26.0f, 118.0f, 32.0f, 152.0f, kDarkWood);
        c.Rect(90.0f, 118.0f, 98.0f, 152.0f, kOutline);
        c.Rect(91.0f, 118.0f, 97.0f, 152.0f, kDarkWood);
        c.Rect(22.0f, 136.0f, 101.0f, 141.0f, kDarkWood);
        // The crown board on top.
        c.Rect(19.0f, 0.0f, 102.0f, 7.0f, kOutline);
        c.Rect(20.0f, 1.0f, 101.0f, 6.0f, level >= 2 ? kGold : kDarkWood);
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 2; ++column)
            {
                const Cubby cubby = ShopCubby(row, column);
                c.Rect(cubby.left - 1.0f, cubby.top - 1.0f, cubby.left + 27.0f, cubby.top + 29.0f, kOutline);
                c.Rect(cubby.left, cubby.top, cubby.left + 26.0f, cubby.top + 28.0f, kInterior);
                // The box's front rim below the goods.
                c.Rect(cubby.left - 2.0f, cubby.top + 24.0f, cubby.left + 28.0f, cubby.top + 29.0f,
                       kLightWood);
            }
        }
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 2; ++column)
            {
                const Cubby cubby = ShopCubby(row, column);
                Clear(image, level * kWidth, static_cast<int>(cubby.left) + 1,
                      static_cast<int>(cubby.top) + 6, static_cast<int>(cubby.left) + 25,
                      static_cast<int>(cubby.top) + 17);
            }
        }
    }
    return image;
}

} // namespace

Platform::Image Stall()
{
    return PaintStall();
}

Platform::Image BackWall()
{
    return PaintBackWall();
}

Platform::Image Cabinet()
{
    return PaintCabinet();
}

Extent DrawnExtent(const Platform::Image& sheet, int frameWidth)
{
    int left = frameWidth;
    int top = sheet.height;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < sheet.height; ++y)
    {
        for (int x = 0; x < sheet.width; ++x)
        {
            if ((sheet.At(x, y) >> 24) != 0)
            {
                const int column = x % frameWidth;
                left = std::min(left, column);
                right = std::max(right, column + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    if (right <= left)
    {
        return {};
    }
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
            static_cast<float>(bottom)};
}

} // namespace StoreArt
