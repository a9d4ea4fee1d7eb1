// Writes the pictures of the shop and the storehouse: the shop's stall with its awning and counter, the
// shelves behind it, the goods cabinets of its two halves, the planks over closed rows and the plinth of a
// missing half; the storehouse's boxed front, roofs, foundations, flag pole and waving flag; and the goods
// as they lie in a box. Each picture has one frame per upgrade level where the game draws it by level.
//
//   wf_store_pictures OUTPUT_FOLDER

#include "engine/Util/MathConstants.h"
#include "tools/ClipPictures/Canvas.h"
#include "tools/Common/GoodsArt.h"
#include "tools/Common/Painting.h"
#include "tools/StorePictures/StoreArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using Painting::Argb;
using Painting::Mix;

namespace
{

using Korrin::kPi;

using StoreArt::Clear;
using StoreArt::Cubby;
using StoreArt::Goods;
using StoreArt::kDarkWood;
using StoreArt::kGold;
using StoreArt::kInterior;
using StoreArt::kIron;
using StoreArt::kLightWood;
using StoreArt::kOutline;
using StoreArt::kStone;
using StoreArt::kWood;
using StoreArt::Planks;
using StoreArt::Sheet;

// "ShopObj": 28 frames of 40 x 28, the goods standing in the part of the frame a box shows.
Platform::Image GoodsInBoxes()
{
    constexpr int kWidth = 40;
    constexpr int kHeight = 28;
    Platform::Image image = Sheet(kWidth, kHeight, 28);
    for (int index = 0; index < 28; ++index)
    {
        Canvas c(image, index * kWidth, 0, kWidth, kHeight);
        Goods(c, index, 24.0f, 13.0f);
    }
    return image;
}

// "LockDoor" of the shop: two planks nailed across a closed row of a half, with a padlock, 62 x 32.
Platform::Image ShopLockDoor()
{
    Platform::Image image = Sheet(62, 32, 1);
    Canvas c(image, 0, 0, 62, 32);
    c.Rect(0.0f, 2.0f, 62.0f, 30.0f, kOutline);
    Planks(c, 1.0f, 3.0f, 61.0f, 29.0f, Argb(255, 150, 105, 62), 9.0f, false);
    c.Line(4.0f, 6.0f, 58.0f, 26.0f, 4.0f, kDarkWood);
    c.Line(4.0f, 26.0f, 58.0f, 6.0f, 4.0f, kDarkWood);
    for (float x : {5.0f, 57.0f})
    {
        c.Circle(x, 6.0f, 1.5f, kIron);
        c.Circle(x, 26.0f, 1.5f, kIron);
    }
    c.Ellipse(31.0f, 12.0f, 4.0f, 4.5f, kIron);
    c.Ellipse(31.0f, 12.0f, 2.0f, 2.5f, Argb(255, 150, 105, 62));
    c.Rect(25.0f, 13.0f, 37.0f, 23.0f, kGold);
    c.Rect(30.0f, 16.0f, 32.0f, 20.0f, kOutline);
    return image;
}

// "FoundationStoreShop": where the right cabinet will stand, 120 x 55 per shop level: a stone plinth with
// a frame of posts and a stack of empty crates.
Platform::Image ShopFoundation()
{
    constexpr int kWidth = 120;
    constexpr int kHeight = 55;
    Platform::Image image = Sheet(kWidth, kHeight, 5);
    for (int level = 0; level < 5; ++level)
    {
        Canvas c(image, level * kWidth, 0, kWidth, kHeight);
        c.Rect(30.0f, 36.0f, 114.0f, 55.0f, kOutline);
        for (int stone = 0; stone < 6; ++stone)
        {
            const float x = 31.0f + static_cast<float>(stone) * 14.0f;
            c.Rect(x, 37.0f, x + 13.0f, 45.0f,
                   Mix(kStone, Argb(255, 255, 255, 255), 0.1f * static_cast<float>(stone % 3)));
            c.Rect(x - 6.0f + (stone == 0 ? 6.0f : 0.0f), 46.0f, x + 7.0f, 54.0f, kStone);
        }
        // Two empty crates waiting on the plinth.
        c.Rect(42.0f, 16.0f, 68.0f, 37.0f, kOutline);
        Planks(c, 43.0f, 17.0f, 67.0f, 36.0f, kWood, 7.0f, false);
        c.Rect(74.0f, 22.0f, 96.0f, 37.0f, kOutline);
        Planks(c, 75.0f, 23.0f, 95.0f, 36.0f, kLightWood, 7.0f, false);
    }
    return image;
}

// The storehouse's box grid: openings of row r, column c (building coordinates).
Cubby StoreCubby(int row, int column)
{
    return {15.0f + 34.5f * static_cast<float>(column), 6.0f + 33.0f * static_cast<float>(row)};
}

// "Storehouse": the front of the storehouse, 124 x 156: a timber frame round three by four boxes, each
// with its back showing through a slot.
Platform::Image StorehouseFront()
{
    Platform::Image image = Sheet(124, 156, 1);
    Canvas c(image, 0, 0, 124, 156);
    c.Rect(0.0f, 0.0f, 124.0f, 156.0f, kOutline);
    Planks(c, 1.0f, 1.0f, 123.0f, 155.0f, Argb(255, 160, 62, 46), 8.0f, true);
    // The timber frame: posts and beams.
    for (float x : {1.0f, 113.0f})
    {
        c.Rect(x, 1.0f, x + 10.0f, 155.0f, kDarkWood);
        c.Rect(x + 2.0f, 1.0f, x + 4.0f, 155.0f, kWood);
    }
    for (int row = 0; row <= 4; ++row)
    {
        const float y = 2.0f + 33.0f * static_cast<float>(row);
        c.Rect(1.0f, y, 123.0f, y + 3.0f, kDarkWood);
    }
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            const Cubby cubby = StoreCubby(row, column);
            c.Rect(cubby.left - 1.0f, cubby.top - 1.0f, cubby.left + 29.0f, cubby.top + 25.0f, kOutline);
            c.Rect(cubby.left, cubby.top, cubby.left + 28.0f, cubby.top + 24.0f, kInterior);
            c.Rect(cubby.left - 2.0f, cubby.top + 20.0f, cubby.left + 30.0f, cubby.top + 25.0f, kLightWood);
            c.Rect(cubby.left - 2.0f, cubby.top + 20.0f, cubby.left + 30.0f, cubby.top + 21.0f, kOutline);
        }
    }
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            const Cubby cubby = StoreCubby(row, column);
            Clear(image, 0, static_cast<int>(cubby.left) + 1, static_cast<int>(cubby.top) + 3,
                  static_cast<int>(cubby.left) + 27, static_cast<int>(cubby.top) + 14);
        }
    }
    return image;
}

// "Roof": 136 x 22 per storehouse level: thatch, shingles, red tiles, red tiles with a gilt ridge.
Platform::Image StorehouseRoofs()
{
    constexpr int kWidth = 136;
    constexpr int kHeight = 22;
    Platform::Image image = Sheet(kWidth, kHeight, 4);
    const std::uint32_t colours[4] = {Argb(255, 200, 170, 90), Argb(255, 120, 90, 70), Argb(255, 180, 70, 50),
                                      Argb(255, 190, 60, 45)};
    for (int level = 0; level < 4; ++level)
    {
        Canvas c(image, level * kWidth, 0, kWidth, kHeight);
        c.Polygon({{8.0f, 0.0f}, {128.0f, 0.0f}, {136.0f, 20.0f}, {0.0f, 20.0f}}, kOutline);
        c.Polygon({{9.0f, 1.0f}, {127.0f, 1.0f}, {134.0f, 19.0f}, {2.0f, 19.0f}}, colours[level]);
        for (int course = 0; course < 3; ++course)
        {
            const float y = 6.0f + static_cast<float>(course) * 5.0f;
            c.Rect(4.0f, y, 132.0f, y + 1.0f, Mix(colours[level], kOutline, 0.5f));
            for (float x = 6.0f + static_cast<float>(course % 2) * 6.0f; x < 130.0f; x += 12.0f)
            {
                c.Rect(x, y - 5.0f, x + 1.0f, y, Mix(colours[level], kOutline, level == 0 ? 0.2f : 0.45f));
            }
        }
        c.Rect(8.0f, 0.0f, 128.0f, 3.0f, level == 3 ? kGold : Mix(colours[level], kOutline, 0.4f));
    }
    return image;
}

// "Foundation": 130 x 23 per storehouse level: logs, field stones, cut stone, brick with a stone sill.
Platform::Image StorehouseFoundations()
{
    constexpr int kWidth = 130;
    constexpr int kHeight = 23;
    Platform::Image image = Sheet(kWidth, kHeight, 4);
    for (int level = 0; level < 4; ++level)
    {
        Canvas c(image, level * kWidth, 0, kWidth, kHeight);
        c.Rect(0.0f, 0.0f, 130.0f, 23.0f, kOutline);
        if (level == 0)
        {
            for (int log = 0; log < 2; ++log)
            {
                const float y = 1.0f + static_cast<float>(log) * 11.0f;
                c.Rect(1.0f, y, 129.0f, y + 10.0f, kWood);
                c.Rect(1.0f, y + 7.0f, 129.0f, y + 10.0f, kDarkWood);
                c.Circle(4.0f, y + 5.0f, 4.0f, kLightWood);
            }
            continue;
        }
        const std::uint32_t stone =
            level == 3 ? Argb(255, 170, 80, 60) : (level == 2 ? Argb(255, 175, 170, 160) : kStone);
        for (int course = 0; course < 3; ++course)
        {
            const float y = 1.0f + static_cast<float>(course) * 7.0f;
            const float shift = static_cast<float>(course % 2) * 8.0f;
            for (float x = 1.0f - shift; x < 129.0f; x += 16.0f)
            {
                c.Rect(std::max(x, 1.0f), y, std::min(x + 15.0f, 129.0f), y + 6.0f,
                       Mix(stone, Argb(255, 255, 255, 255),
                           level == 1 ? 0.08f * static_cast<float>(static_cast<int>(x) % 3) : 0.0f));
            }
        }
        if (level == 3)
        {
            c.Rect(0.0f, 0.0f, 130.0f, 3.0f, Argb(255, 210, 205, 195));
        }
    }
    return image;
}

// "LockDoor" of the storehouse: boards nailed over a closed row of three boxes, 112 x 32, one frame per
// storehouse level (the planks weather as the storehouse grows).
Platform::Image StorehouseLockDoors()
{
    constexpr int kWidth = 112;
    constexpr int kHeight = 32;
    Platform::Image image = Sheet(kWidth, kHeight, 4);
    for (int level = 0; level < 4; ++level)
    {
        Canvas c(image, level * kWidth, 0, kWidth, kHeight);
        const std::uint32_t wood =
            Mix(Argb(255, 150, 105, 62), Argb(255, 120, 110, 100), 0.15f * static_cast<float>(level));
        c.Rect(0.0f, 1.0f, 112.0f, 31.0f, kOutline);
        Planks(c, 1.0f, 2.0f, 111.0f, 30.0f, wood, 7.0f, false);
        c.Line(4.0f, 5.0f, 108.0f, 27.0f, 4.0f, kDarkWood);
        c.Line(4.0f, 27.0f, 108.0f, 5.0f, 4.0f, kDarkWood);
        c.Ellipse(56.0f, 11.0f, 4.0f, 4.5f, kIron);
        c.Ellipse(56.0f, 11.0f, 2.0f, 2.5f, wood);
        c.Rect(50.0f, 12.0f, 62.0f, 22.0f, kGold);
        c.Rect(55.0f, 15.0f, 57.0f, 19.0f, kOutline);
    }
    return image;
}

// "Pillar": the flag pole, 27 x 182: a post on a stone foot with a knob on top.
Platform::Image FlagPole()
{
    Platform::Image image = Sheet(27, 182, 1);
    Canvas c(image, 0, 0, 27, 182);
    c.Rect(19.0f, 8.0f, 27.0f, 182.0f, kOutline);
    c.Rect(20.0f, 8.0f, 26.0f, 182.0f, kWood);
    c.Rect(21.0f, 8.0f, 23.0f, 182.0f, kLightWood);
    c.Circle(23.0f, 6.0f, 5.0f, kOutline);
    c.Circle(23.0f, 6.0f, 4.0f, kGold);
    c.Rect(14.0f, 170.0f, 27.0f, 182.0f, kOutline);
    c.Rect(15.0f, 171.0f, 27.0f, 182.0f, kStone);
    return image;
}

// "Flag": 20 frames of 62 x 48: a green banner with a crate on it, still in frame 0 and waving through
// the others (the game plays frames 0 to 15 for one wave and 10 to 20 for the other).
Platform::Image WavingFlag()
{
    constexpr int kWidth = 62;
    constexpr int kHeight = 48;
    constexpr int kFrames = 20;
    Platform::Image image = Sheet(kWidth, kHeight, kFrames);
    for (int frame = 0; frame < kFrames; ++frame)
    {
        Canvas c(image, frame * kWidth, 0, kWidth, kHeight);
        const float phase = static_cast<float>(frame) * 2.0f * kPi / 10.0f;
        const float strength = frame == 0 ? 0.0f : 3.5f;
        const auto wave = [&](float x) { return strength * (x / 58.0f) * std::sin(x * 0.16f - phase); };
        std::vector<Canvas::Point> outline;
        for (float x = 2.0f; x <= 58.0f; x += 2.0f)
        {
            outline.push_back({x, 4.0f + wave(x)});
        }
        for (float x = 58.0f; x >= 2.0f; x -= 2.0f)
        {
            outline.push_back({x, 38.0f + wave(x)});
        }
        c.Polygon(outline, kOutline);
        std::vector<Canvas::Point> cloth;
        for (float x = 3.0f; x <= 57.0f; x += 2.0f)
        {
            cloth.push_back({x, 5.0f + wave(x)});
        }
        for (float x = 57.0f; x >= 3.0f; x -= 2.0f)
        {
            cloth.push_back({x, 37.0f + wave(x)});
        }
        c.Polygon(cloth, Argb(255, 46, 130, 64));
        // A crate on the banner: the storehouse's sign.
        const float dy = wave(30.0f);
        c.Rect(21.0f, 12.0f + dy, 41.0f, 30.0f + dy, Argb(255, 245, 235, 200));
        c.Rect(23.0f, 14.0f + dy, 39.0f, 28.0f + dy, kWood);
        c.Line(23.0f, 14.0f + dy, 39.0f, 28.0f + dy, 1.5f, kDarkWood);
        c.Line(23.0f, 28.0f + dy, 39.0f, 14.0f + dy, 1.5f, kDarkWood);
        // The rope to the pole.
        c.Rect(0.0f, 4.0f, 3.0f, 6.0f, kOutline);
        c.Rect(0.0f, 36.0f, 3.0f, 38.0f, kOutline);
    }
    return image;
}

// The arrow of an upgrade button, 2 frames of 24 x 24: a green up-arrow (for sale), a padlock (not yet).
Platform::Image UpgradeIcons()
{
    Platform::Image image = Sheet(24, 24, 2);
    Canvas arrow(image, 0, 0, 24, 24);
    arrow.Circle(12.0f, 12.0f, 11.0f, kOutline);
    arrow.Circle(12.0f, 12.0f, 10.0f, Argb(255, 70, 160, 70));
    arrow.Polygon({{12.0f, 4.0f},
                   {19.0f, 12.0f},
                   {15.0f, 12.0f},
                   {15.0f, 19.0f},
                   {9.0f, 19.0f},
                   {9.0f, 12.0f},
                   {5.0f, 12.0f}},
                  Argb(255, 250, 250, 240));
    Canvas lock(image, 24, 0, 24, 24);
    lock.Line(8.0f, 11.0f, 8.0f, 6.0f, 2.5f, kIron);
    lock.Line(16.0f, 11.0f, 16.0f, 6.0f, 2.5f, kIron);
    lock.Line(8.0f, 4.0f, 16.0f, 4.0f, 2.5f, kIron);
    lock.Rect(5.0f, 10.0f, 19.0f, 22.0f, kOutline);
    lock.Rect(6.0f, 11.0f, 18.0f, 21.0f, kGold);
    lock.Rect(11.0f, 14.0f, 13.0f, 18.0f, kOutline);
    return image;
}

bool Write(const Platform::Image& image, const std::string& folder, const char* name)
{
    return Painting::WritePng(image, folder + "/" + name);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: wf_store_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    ok &= Write(GoodsInBoxes(), folder, "store_goods.png");
    ok &= Write(StoreArt::Stall(), folder, "shop_stall.png");
    ok &= Write(StoreArt::BackWall(), folder, "shop_back.png");
    ok &= Write(StoreArt::Cabinet(), folder, "shop_cabinet.png");
    ok &= Write(ShopLockDoor(), folder, "shop_lockdoor.png");
    ok &= Write(ShopFoundation(), folder, "shop_foundation.png");
    ok &= Write(StorehouseFront(), folder, "storehouse_front.png");
    ok &= Write(StorehouseRoofs(), folder, "storehouse_roof.png");
    ok &= Write(StorehouseFoundations(), folder, "storehouse_foundation.png");
    ok &= Write(StorehouseLockDoors(), folder, "storehouse_lockdoor.png");
    ok &= Write(FlagPole(), folder, "storehouse_pole.png");
    ok &= Write(WavingFlag(), folder, "storehouse_flag.png");
    ok &= Write(UpgradeIcons(), folder, "upgrade_icons.png");
    return ok ? 0 : 1;
}
