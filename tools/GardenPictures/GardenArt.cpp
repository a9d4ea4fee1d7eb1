#include "tools/GardenPictures/GardenArt.h"

#include "engine/Util/MathConstants.h"
#include "tools/Common/Painting.h"
#include "tools/GardenPictures/FrameSheet.h"
#include "tools/GardenPictures/GardenArtParts.h"

#include <cmath>
#include <sstream>
#include <vector>

using Painting::Argb;
using Painting::Mix;

namespace
{

using GardenArt::Parts::kGardenLeaf;
using GardenArt::Parts::kGardenLeafDark;
using GardenArt::Parts::kRoofRed;
using GardenArt::Parts::kStone;
using GardenArt::Parts::kWood;
using GardenArt::Parts::kWoodDark;
using GardenArt::Parts::WriteText;
using Korrin::kPi;

const std::uint32_t kWoodGrey = Argb(255, 128, 120, 108);
const std::uint32_t kWeed = Argb(255, 110, 140, 50);
const std::uint32_t kGold = Argb(255, 240, 196, 60);

struct Area
{
    int x, y, w, h;
};

// Where the garden's parts lie in "garden.png".
constexpr Area kBedsTended{0, 0, 150, 40};
constexpr Area kBedsUnattended{150, 0, 150, 40};
constexpr Area kPropsTended{300, 0, 60, 50};
constexpr Area kPropsUnattended{360, 0, 60, 50};
constexpr int kFenceTop = 50;
// As wide as the beds' planks: beds stand three cells apart, so a bed keeps its fence and decorations
// within its own width, clear of its neighbours.
constexpr int kFenceWidth = 152;
constexpr int kFenceHeight = 44;
constexpr Area kScarecrow{0, 280, 44, 80};
constexpr Area kFlowers{50, 280, 60, 30};
constexpr Area kBirdhouse{120, 280, 30, 60};
constexpr Area kArch{160, 280, 140, 90};
constexpr Area kTable{310, 280, 70, 70};
constexpr Area kHat{390, 280, 40, 20};
constexpr int kGardenWidth = 512;
constexpr int kGardenHeight = 380;
// Where the parts stand in the visuals' frame: the fence one pixel wider than the planks either side,
// the tools one pixel in from its right end.
constexpr int kBedsLeft = 110;
constexpr int kFenceLeft = kBedsLeft - 1;
constexpr int kPropsLeft = kFenceLeft + kFenceWidth - kPropsTended.w - 1;
constexpr int kPropsTop = 122;

Area Fence(int level, bool unattended)
{
    return {unattended ? kFenceWidth : 0, kFenceTop + kFenceHeight * level, kFenceWidth, kFenceHeight};
}

Canvas At(Platform::Image& image, const Area& area)
{
    return Canvas(image, area.x, area.y, area.w, area.h);
}

void Tuft(Canvas& c, float x, float y, float size, std::uint32_t colour)
{
    for (int k = -2; k <= 2; ++k)
    {
        c.Line(x, y, x + static_cast<float>(k) * size * 0.35f,
               y - size + std::fabs(static_cast<float>(k)) * 1.5f, 1.2f, colour);
    }
}

// The planks round the two beds, open where the soil tiles show; weathered and weedy when nobody tends
// them.
void Beds(Canvas& c, bool unattended)
{
    const std::uint32_t plank = unattended ? kWoodGrey : kWood;
    const std::uint32_t edge = unattended ? Argb(255, 96, 90, 82) : kWoodDark;
    c.Rect(4, 0, 146, 6, plank);
    c.Rect(4, 0, 146, 1, edge);
    c.Rect(2, 33, 148, 40, plank);
    c.Rect(2, 39, 148, 40, edge);
    for (const float x : {2.0f, 72.0f, 142.0f})
    {
        c.Rect(x, 0, x + 6, 40, plank);
        c.Rect(x + 5, 0, x + 6, 40, edge);
        c.Circle(x + 3, 36, 1.2f, edge);
    }
    if (!unattended)
    {
        for (const float x : {20.0f, 50.0f, 98.0f, 126.0f})
        {
            c.Circle(x, 2.0f, 1.0f, kWoodDark);
        }
        return;
    }
    c.Line(40, 35, 60, 38, 1.0f, edge);
    for (const float x : {6.0f, 30.0f, 66.0f, 80.0f, 110.0f, 140.0f})
    {
        Tuft(c, x, 34.0f, 8.0f, kWeed);
    }
    for (const float x : {14.0f, 90.0f, 124.0f})
    {
        Tuft(c, x, 6.0f, 7.0f, Argb(255, 130, 150, 60));
    }
}

// A fence behind the beds, finer at each garden level; gaps and leaning stakes when nobody tends it.
void Fence(Canvas& c, int level, bool unattended)
{
    const std::uint32_t colours[5] = {kWood, Argb(255, 170, 130, 80), Argb(255, 240, 236, 226),
                                      Argb(255, 236, 230, 214), kStone};
    const std::uint32_t colour = unattended ? Mix(colours[level], kWoodGrey, 0.6f) : colours[level];
    const std::uint32_t shade = Mix(colour, Argb(255, 0, 0, 0), 0.3f);
    if (level == 4)
    {
        // A low stone wall with a flower box.
        for (int row = 0; row < 2; ++row)
        {
            // The second row is offset by half a brick; the canvas cuts what passes either end.
            for (int k = -(row % 2); k * 20 < kFenceWidth; ++k)
            {
                const float x = static_cast<float>(k * 20 + (row % 2) * 10);
                if (unattended && (k * 3 + row) % 5 == 0)
                {
                    continue;
                }
                c.Rect(x + 1, 24.0f + row * 10.0f, x + 19, 33.0f + row * 10.0f,
                       (k + row) % 2 ? colour : shade);
            }
        }
        for (int k = 0; 10 + k * 22 < kFenceWidth; ++k)
        {
            const std::uint32_t petal =
                unattended ? kWeed : (k % 2 ? Argb(255, 230, 80, 120) : Argb(255, 250, 220, 80));
            c.Circle(10.0f + k * 22.0f, 20.0f, 4.0f, kGardenLeaf);
            c.Circle(10.0f + k * 22.0f, 17.0f, 3.0f, petal);
        }
        return;
    }
    const float railY[2] = {14.0f, 30.0f};
    for (int r = 0; r < (level == 0 ? 1 : 2); ++r)
    {
        if (level == 1)
        {
            // Wattle: woven withies between the stakes.
            for (int k = 0; k < 3; ++k)
            {
                const float y = railY[r] - 3.0f + static_cast<float>(k) * 3.0f;
                c.Line(0, y, kFenceWidth, y + ((k % 2) ? 1.5f : -1.5f), 2.2f, k % 2 ? colour : shade);
            }
        }
        else if (!unattended || r == 0)
        {
            c.Rect(0, railY[r], kFenceWidth, railY[r] + 4.0f, colour);
            c.Rect(0, railY[r] + 3.0f, kFenceWidth, railY[r] + 4.0f, shade);
        }
    }
    const int stakes = level == 0 ? 6 : 10;
    for (int k = 0; k < stakes; ++k)
    {
        const float x = 4.0f + static_cast<float>(k) * static_cast<float>(kFenceWidth - 8) /
                                   static_cast<float>(stakes - 1);
        if (unattended && k % 4 == 2)
        {
            continue;
        }
        const float lean = unattended && k % 3 == 0 ? 5.0f : 0.0f;
        const float top = level >= 2 ? 2.0f : 6.0f;
        const float width = level >= 2 ? 7.0f : 5.0f;
        c.Polygon({{x - width / 2, 44},
                   {x + width / 2, 44},
                   {x + width / 2 + lean, top + 4},
                   {x + lean, top},
                   {x - width / 2 + lean, top + 4}},
                  colour);
        c.Line(x + width / 2 - 1, 44, x + width / 2 - 1 + lean, top + 4, 1.0f, shade);
        if (level == 3)
        {
            c.Circle(x + lean, top, 2.5f, Argb(255, 60, 110, 60));
        }
    }
}

// A watering can and a basket of tools; a toppled empty basket among nettles when unattended.
void Props(Canvas& c, bool unattended)
{
    if (!unattended)
    {
        const std::uint32_t can = Argb(255, 80, 140, 170);
        c.Rect(6, 26, 26, 46, can);
        c.Line(24, 30, 34, 22, 3.0f, can);
        c.Circle(35, 21, 3.0f, can);
        c.Line(8, 26, 16, 18, 2.0f, Argb(255, 60, 100, 130));
        c.Line(16, 18, 24, 26, 2.0f, Argb(255, 60, 100, 130));
        c.Ellipse(46, 40, 12, 8, kWood);
        c.Rect(34, 32, 58, 40, kWood);
        c.Line(34, 34, 58, 34, 1.0f, kWoodDark);
        c.Line(50, 30, 56, 2, 2.0f, kWoodDark);
        c.Rect(52, 0, 60, 4, Argb(255, 170, 170, 176));
        c.Circle(40, 31, 3.0f, Argb(255, 236, 120, 30));
        return;
    }
    c.Polygon({{4, 46}, {30, 48}, {34, 34}, {10, 30}}, kWoodGrey);
    c.Line(10, 30, 34, 34, 1.0f, Argb(255, 96, 90, 82));
    for (const float x : {36.0f, 44.0f, 52.0f, 20.0f})
    {
        Tuft(c, x, 49.0f, 14.0f, kWeed);
    }
}

// A straw scarecrow on a pole: hat, patched coat, arms spread.
void Scarecrow(Canvas& c)
{
    c.Rect(20, 20, 24, 80, kWoodDark);
    c.Rect(4, 30, 40, 34, kWoodDark);
    c.Polygon({{10, 30}, {34, 30}, {32, 56}, {12, 56}}, Argb(255, 70, 100, 160));
    c.Rect(14, 40, 20, 46, Argb(255, 200, 90, 60));
    c.Circle(22, 20, 8.0f, Argb(255, 236, 210, 150));
    c.Circle(19, 19, 1.2f, Argb(255, 40, 30, 20));
    c.Circle(25, 19, 1.2f, Argb(255, 40, 30, 20));
    c.Ellipse(22, 11, 14, 3.0f, Argb(255, 220, 190, 90));
    c.Rect(15, 4, 29, 11, Argb(255, 220, 190, 90));
    for (const float x : {4.0f, 40.0f})
    {
        Tuft(c, x, 36.0f, 5.0f, Argb(255, 230, 200, 110));
    }
}

void Flowers(Canvas& c)
{
    const std::uint32_t petals[4] = {Argb(255, 230, 80, 120), Argb(255, 250, 220, 80),
                                     Argb(255, 160, 110, 230), Argb(255, 250, 250, 250)};
    for (int k = 0; k < 6; ++k)
    {
        const float x = 5.0f + static_cast<float>(k) * 10.0f;
        c.Line(x, 30, x, 12.0f + static_cast<float>(k % 2) * 4.0f, 1.2f, kGardenLeafDark);
        c.Ellipse(x + 2, 22, 3, 1.5f, kGardenLeaf);
        c.Circle(x, 11.0f + static_cast<float>(k % 2) * 4.0f, 3.5f, petals[k % 4]);
        c.Circle(x, 11.0f + static_cast<float>(k % 2) * 4.0f, 1.2f, kGold);
    }
}

void Birdhouse(Canvas& c)
{
    c.Rect(13, 26, 17, 60, kWoodDark);
    c.Rect(4, 10, 26, 28, kWood);
    c.Polygon({{0, 12}, {15, 0}, {30, 12}}, kRoofRed);
    c.Circle(15, 18, 3.5f, Argb(255, 40, 30, 20));
    c.Rect(14, 23, 16, 26, kWoodDark);
}

// A rose arch over the garden's back.
void Arch(Canvas& c)
{
    const std::uint32_t white = Argb(255, 236, 232, 224);
    c.Rect(4, 20, 10, 90, white);
    c.Rect(130, 20, 136, 90, white);
    for (int k = 0; k <= 20; ++k)
    {
        const float a = kPi * static_cast<float>(k) / 20.0f;
        const float x = 70.0f - std::cos(a) * 63.0f;
        const float y = 24.0f - std::sin(a) * 20.0f;
        c.Circle(x, y, 3.5f, white);
        if (k % 3 == 0)
        {
            c.Circle(x + 2, y + 3, 3.5f, kGardenLeaf);
            c.Circle(x, y + 1, 2.5f, Argb(255, 220, 60, 90));
        }
    }
    for (int k = 0; k < 6; ++k)
    {
        c.Circle(7.0f + static_cast<float>(k % 2) * 4.0f, 30.0f + static_cast<float>(k) * 10.0f, 3.0f,
                 kGardenLeaf);
        c.Circle(133.0f - static_cast<float>(k % 2) * 4.0f, 35.0f + static_cast<float>(k) * 10.0f, 3.0f,
                 kGardenLeafDark);
    }
}

// The table that waits for a gardener: a little bench with a trowel, a seed bag and a rake leaning on
// it; the straw hat (a part of its own) lies on top.
void Table(Canvas& c)
{
    c.Rect(6, 40, 64, 46, kWood);
    c.Rect(10, 46, 14, 70, kWoodDark);
    c.Rect(56, 46, 60, 70, kWoodDark);
    c.Line(62, 70, 68, 14, 2.0f, kWoodDark);
    for (int k = 0; k < 5; ++k)
    {
        c.Line(60.0f + k * 3.0f, 14, 61.0f + k * 3.0f, 8, 1.2f, Argb(255, 170, 170, 176));
    }
    c.Rect(58, 12, 72, 15, Argb(255, 170, 170, 176));
    c.Polygon({{36, 40}, {50, 40}, {48, 24}, {38, 24}}, Argb(255, 214, 190, 140));
    c.Circle(43, 31, 3.0f, kGardenLeaf);
    c.Line(14, 38, 28, 34, 2.0f, Argb(255, 170, 170, 176));
    c.Rect(8, 35, 14, 39, kWoodDark);
}

void Hat(Canvas& c)
{
    c.Ellipse(20, 15, 19, 4.5f, Argb(255, 226, 196, 100));
    c.Ellipse(20, 9, 10, 7, Argb(255, 236, 206, 110));
    c.Rect(10, 10, 30, 13, Argb(255, 190, 60, 50));
}

// The for-sale board: a sprout in soil, a coin beside the price (the game writes the price).
void SignBoard(Canvas& c)
{
    c.Rect(60, 88, 68, 112, kWoodDark);
    c.Rect(2, 2, 126, 90, kWood);
    c.Rect(6, 6, 122, 86, Argb(255, 236, 214, 170));
    c.Rect(2, 2, 126, 5, kWoodDark);
    c.Ellipse(30, 62, 20, 8, Argb(255, 110, 74, 44));
    c.Line(30, 60, 30, 34, 2.5f, Argb(255, 70, 128, 46));
    c.Ellipse(22, 38, 8, 4, kGardenLeaf);
    c.Ellipse(38, 32, 8, 4, kGardenLeafDark);
    c.Rect(62, 58, 124, 84, Argb(255, 120, 84, 50));
}

void Coin(Canvas& c)
{
    c.Circle(12, 12, 11, Argb(255, 190, 140, 30));
    c.Circle(12, 12, 9, kGold);
    c.Rect(10, 6, 14, 18, Argb(255, 190, 140, 30));
}

std::string Number(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// One mesh part: a 2 x 2 grid of the area's size at its place, with key frames given as the four
// corners (left-top, right-top, left-bottom, right-bottom), each moved by the frame's offsets.
struct Key
{
    float time;
    float topDx;
    float topDy;
    float bottomDy;
};

// The container ignores a part's own place: its key frames give the corners in the container's frame.
std::string MeshPart(const std::string& name, const std::string& image, const Area& area, float px, float py,
                     const std::vector<Key>& keys)
{
    const float w = static_cast<float>(area.w);
    const float h = static_cast<float>(area.h);
    std::string text = name + " = {\n    Image = \"" + image +
                       "\",\n    NumsCell = { 2, 2 },\n    MeshSize = { " + Number(w) + ", " + Number(h) +
                       " },\n    SrcRect = { " + std::to_string(area.x) + ", " + std::to_string(area.y) +
                       ", " + std::to_string(area.x + area.w) + ", " + std::to_string(area.y + area.h) +
                       " },\n";
    text += "    Animation = {\n        FramesList = {\n";
    for (const Key& key : keys)
    {
        const float left = px + key.topDx;
        const float top = py + key.topDy;
        const float bottom = py + h + key.bottomDy;
        text += "            { " + Number(key.time) + ", " + Number(left) + ", " + Number(top) + ", " +
                Number(left + w) + ", " + Number(top) + ", " + Number(px) + ", " + Number(bottom) + ", " +
                Number(px + w) + ", " + Number(bottom) + " },\n";
    }
    return text + "        },\n    },\n}\n";
}

struct Placed
{
    std::string name;
    Area area;
    float x;
    float y;
    std::vector<Key> keys;
};

const std::vector<Key> kStill = {{0.0f, 0.0f, 0.0f, 0.0f}};
// A gentle sway of the top while a bed grows, ending at rest.
const std::vector<Key> kSway = {{0.0f, 0.0f, 0.0f, 0.0f},
                                {0.6f, 3.0f, 0.0f, 0.0f},
                                {1.2f, 0.0f, 0.0f, 0.0f},
                                {1.8f, -3.0f, 0.0f, 0.0f},
                                {2.4f, 0.0f, 0.0f, 0.0f}};

// A part that rises out of the ground: from flat on its foot to its height, starting at `start`.
std::vector<Key> Rise(float start, float height)
{
    return {{0.0f, 0.0f, height, 0.0f},
            {start, 0.0f, height, 0.0f},
            {start + 0.8f, 0.0f, -4.0f, 0.0f},
            {start + 1.0f, 0.0f, 0.0f, 0.0f}};
}

std::string Mesh(const std::string& comment, const std::vector<Placed>& parts)
{
    std::string text = "-- " + comment + "\nMeshList = {";
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        text += (i == 0 ? " \"" : ", \"") + parts[i].name + "\"";
    }
    text += " }\nImageList = { \"garden.png\" }\n\n";
    for (const Placed& part : parts)
    {
        text += MeshPart(part.name, "garden.png", part.area, part.x, part.y, part.keys) + "\n";
    }
    return text;
}

std::string Rect(const Area& a)
{
    return "{ " + std::to_string(a.x) + ", " + std::to_string(a.y) + ", " + std::to_string(a.x + a.w) + ", " +
           std::to_string(a.y + a.h) + " }";
}

} // namespace

namespace GardenArt
{

bool WriteGarden(const std::string& folder)
{
    Platform::Image image;
    image.width = kGardenWidth;
    image.height = kGardenHeight;
    image.pixels.assign(static_cast<std::size_t>(kGardenWidth * kGardenHeight), 0u);
    {
        Canvas tended = At(image, kBedsTended);
        Beds(tended, false);
        Canvas unattended = At(image, kBedsUnattended);
        Beds(unattended, true);
        Canvas props = At(image, kPropsTended);
        Props(props, false);
        Canvas weeds = At(image, kPropsUnattended);
        Props(weeds, true);
        for (int level = 0; level < 5; ++level)
        {
            Canvas fence = At(image, Fence(level, false));
            Fence(fence, level, false);
            Canvas broken = At(image, Fence(level, true));
            Fence(broken, level, true);
        }
        Canvas scarecrow = At(image, kScarecrow);
        Scarecrow(scarecrow);
        Canvas flowers = At(image, kFlowers);
        Flowers(flowers);
        Canvas birdhouse = At(image, kBirdhouse);
        Birdhouse(birdhouse);
        Canvas arch = At(image, kArch);
        Arch(arch);
        Canvas table = At(image, kTable);
        Table(table);
        Canvas hat = At(image, kHat);
        Hat(hat);
    }
    bool ok = Painting::WritePng(image, folder + "garden.png");

    // The stage sprites: fence, beds, tools tended, then the same unattended (the game sets the visuals'
    // first three parts from them).
    std::string lua =
        "-- The garden's stage sprites (frames: fence, beds, tools tended, then unattended) and its\n"
        "-- for-sale sign (the board, then the coin beside the price).\n";
    for (int level = 0; level < 5; ++level)
    {
        lua += "garden0" + std::to_string(level + 1) +
               " = { Image = \"garden.png\", SrcRect = " + Rect(Fence(level, false)) +
               ",\n    Animation = { FramesList = { " + Rect(Fence(level, false)) + ", " + Rect(kBedsTended) +
               ", " + Rect(kPropsTended) + ",\n        " + Rect(Fence(level, true)) + ", " +
               Rect(kBedsUnattended) + ", " + Rect(kPropsUnattended) + " } } }\n";
    }
    lua += "BuyGarden = { Image = \"garden_sign.png\", SrcRect = { 0, 0, 256, 112 }, Pos = { -64, -100 },\n"
           "    Animation = { FramesCols = 2, FramesRows = 1, NumFrames = 2 } }\n";
    ok &= WriteText(folder + "garden.lua", lua);

    const FrameSheet sign{128, 112, 2, 2};
    ok &= Painting::WritePng(sign.Paint(
                                 [](Canvas& c, int frame)
                                 {
                                     if (frame == 0)
                                     {
                                         SignBoard(c);
                                     }
                                     else
                                     {
                                         Coin(c);
                                     }
                                 }),
                             folder + "garden_sign.png");

    // The visuals, in the container's frame (its origin 185 left of and 175 above the garden's anchor).
    // Everything stands within the planks' width: the fence behind them, the tools against its right
    // end, the scarecrow at its left end, flowers along it and the birdhouse on a post between; the
    // crops, drawn after, grow in front of all of them.
    const Placed beds{"Beds", kBedsTended, kBedsLeft, 165, kStill};
    const Placed props{"Props", kPropsTended, kPropsLeft, kPropsTop, kStill};
    for (int level = 0; level < 5; ++level)
    {
        std::vector<Placed> parts = {beds, {"Fence", Fence(level, false), kFenceLeft, 123, kStill}, props};
        if (level >= 1)
        {
            parts.push_back({"Scarecrow", kScarecrow, kBedsLeft + 2, 93, kSway});
        }
        if (level >= 2)
        {
            parts.push_back({"Flowers", kFlowers, kBedsLeft + 34, 138, kSway});
        }
        if (level >= 3)
        {
            parts.push_back({"Birdhouse", kBirdhouse, kBedsLeft + 57, 80, kSway});
        }
        if (level >= 4)
        {
            parts.push_back({"Arch", kArch, 115, 55, kStill});
        }
        // The first three parts take the stage sprite's frames 1, 0 and 2: beds, fence, tools.
        ok &= WriteText(
            folder + "garden" + std::to_string(level + 1) + ".mesh",
            Mesh("The garden at level " + std::to_string(level) +
                     ": bed planks, fence and tools, then the decorations that sway while a bed grows.",
                 parts));
    }
    ok &= WriteText(
        folder + "garden1_up.mesh",
        Mesh("The garden being built: planks, fence and tools rise out of the ground one after another.",
             {{"Beds", kBedsTended, kBedsLeft, 165, Rise(0.0f, 40.0f)},
              {"Fence", Fence(0, false), kFenceLeft, 123, Rise(0.4f, 44.0f)},
              {"Props", kPropsTended, kPropsLeft, kPropsTop, Rise(0.8f, 50.0f)}}));
    ok &= WriteText(folder + "s_table03.mesh",
                    Mesh("The table that waits for a gardener: his straw hat bobs on it.",
                         {{"Table", kTable, 0, 0, kStill},
                          {"Hat",
                           kHat,
                           15,
                           20,
                           {{0.0f, 0.0f, 0.0f, 0.0f},
                            {0.4f, 0.0f, -3.0f, -3.0f},
                            {0.8f, 0.0f, 0.0f, 0.0f},
                            {1.2f, 0.0f, -2.0f, -2.0f},
                            {1.6f, 0.0f, 0.0f, 0.0f}}}}));
    return ok;
}

} // namespace GardenArt
