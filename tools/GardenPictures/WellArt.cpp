#include "engine/Util/MathConstants.h"
#include "tools/Common/Painting.h"
#include "tools/GardenPictures/FrameSheet.h"
#include "tools/GardenPictures/GardenArt.h"
#include "tools/GardenPictures/GardenArtParts.h"

#include <array>
#include <cmath>
#include <string>

// The water well's three pictures, its winch turning, and the three pails rising out of the shaft.

using Painting::Argb;
using Painting::Mix;

namespace
{

using GardenArt::Parts::kRoofRed;
using GardenArt::Parts::kStone;
using GardenArt::Parts::kStoneDark;
using GardenArt::Parts::kWood;
using GardenArt::Parts::kWoodDark;
using GardenArt::Parts::WriteText;
using Korrin::kPi;

// The well, by level: its picture's offset from the anchor, size, frames (the winch's turn).
struct WellLevel
{
    float offsetX;
    float offsetY;
    int width;
    int height;
    int frames;
};
constexpr std::array<WellLevel, 3> kWellLevels = {
    {{-16, -69, 120, 100, 17}, {-4, -76, 110, 108, 15}, {-16, -79, 120, 111, 12}}};
// The shaft's middle and the winch's height, from the well's anchor.
constexpr float kShaftX = 51.0f;
constexpr float kAxleY = -44.0f;
constexpr float kRimY = 2.0f;

// One frame of a well picture, painted in the anchor's frame (the canvas is moved by the offset).
void Well(Canvas& c, const WellLevel& look, int level, int frame)
{
    const float ox = -look.offsetX;
    const float oy = -look.offsetY;
    const auto X = [ox](float x) { return x + ox; };
    const auto Y = [oy](float y) { return y + oy; };
    const std::uint32_t post = level == 0 ? kWood : (level == 1 ? kStoneDark : Argb(255, 150, 70, 50));
    const std::uint32_t roof = level == 0 ? kWoodDark : kRoofRed;
    // Posts and roof.
    c.Rect(X(20), Y(-58), X(26), Y(2), post);
    c.Rect(X(76), Y(-58), X(82), Y(2), post);
    const float roofTop = level == 0 ? -69.0f : (level == 1 ? -76.0f : -79.0f);
    c.Polygon({{X(8), Y(-52)}, {X(51), Y(roofTop)}, {X(94), Y(-52)}}, roof);
    c.Rect(X(8), Y(-54), X(94), Y(-50), Mix(roof, Argb(255, 0, 0, 0), 0.3f));
    if (level >= 1)
    {
        for (int k = 0; k < 5; ++k)
        {
            const float y = roofTop + 5.0f + static_cast<float>(k) * 3.5f;
            c.Line(X(51 - (y - roofTop) * 2.2f), Y(y), X(51 + (y - roofTop) * 2.2f), Y(y), 0.8f,
                   Mix(roof, Argb(255, 0, 0, 0), 0.25f));
        }
    }
    // The winch: its log, the rope down to the pail's place, the crank turning frame by frame.
    c.Rect(X(24), Y(kAxleY - 4), X(78), Y(kAxleY + 4), kWoodDark);
    c.Line(X(kShaftX), Y(kAxleY), X(kShaftX), Y(-22), 1.2f, Argb(255, 200, 170, 110));
    const float angle = 2.0f * kPi * static_cast<float>(frame) / 8.0f;
    const float hx = 86.0f + std::cos(angle) * 7.0f;
    const float hy = kAxleY + std::sin(angle) * 7.0f;
    if (level == 2)
    {
        // A wheel with spokes in place of the crank.
        c.Circle(X(86), Y(kAxleY), 10.0f, kWoodDark);
        for (int k = 0; k < 3; ++k)
        {
            const float a = angle + static_cast<float>(k) * kPi / 3.0f;
            c.Line(X(86 - std::cos(a) * 9.0f), Y(kAxleY - std::sin(a) * 9.0f), X(86 + std::cos(a) * 9.0f),
                   Y(kAxleY + std::sin(a) * 9.0f), 2.0f, kWood);
        }
    }
    else
    {
        c.Line(X(80), Y(kAxleY), X(86), Y(kAxleY), 2.5f, Argb(255, 120, 120, 126));
        c.Line(X(86), Y(kAxleY), X(hx), Y(hy), 2.5f, Argb(255, 120, 120, 126));
        c.Circle(X(hx), Y(hy), 2.5f, kWoodDark);
    }
    // The ring round the shaft: its dark mouth behind, its front wall over the pail.
    c.Ellipse(X(kShaftX), Y(kRimY), 33.0f, 7.0f, Argb(255, 40, 36, 34));
    const std::uint32_t wall =
        level == 0 ? kStone : (level == 1 ? Argb(255, 170, 164, 150) : Argb(255, 176, 90, 66));
    c.Polygon({{X(18), Y(kRimY)}, {X(84), Y(kRimY)}, {X(84), Y(22)}, {X(18), Y(22)}}, wall);
    c.Ellipse(X(kShaftX), Y(22), 33.0f, 5.0f, wall);
    const float brick = level == 2 ? 6.0f : 9.0f;
    for (int row = 0; row < 4; ++row)
    {
        const float y = kRimY + 2.0f + static_cast<float>(row) * brick;
        if (y > 20.0f)
        {
            break;
        }
        c.Line(X(18), Y(y), X(84), Y(y), 0.8f, kStoneDark);
        for (float x = 18.0f + (row % 2) * brick; x < 84.0f; x += brick * 1.8f)
        {
            c.Line(X(x), Y(y), X(x), Y(y + brick), 0.8f, kStoneDark);
        }
    }
    c.Ellipse(X(kShaftX), Y(kRimY), 33.0f, 3.0f, Mix(wall, Argb(255, 255, 255, 255), 0.3f));
    if (level == 2)
    {
        c.Rect(X(88), Y(8), X(100), Y(22), Argb(255, 176, 96, 60));
        c.Circle(X(91), Y(5), 4.0f, Argb(255, 230, 80, 120));
        c.Circle(X(97), Y(4), 4.0f, Argb(255, 250, 220, 80));
    }
}

// A pail on its rope, rising frame by frame out of the shaft: a small bucket, a larger banded one, a
// big metal one.
void Pail(Canvas& c, int kind, int frame)
{
    const float width = kind == 0 ? 16.0f : (kind == 1 ? 22.0f : 28.0f);
    const float height = kind == 0 ? 14.0f : (kind == 1 ? 17.0f : 19.0f);
    const float top = 48.0f - static_cast<float>(frame) * 3.3f;
    const float cx = 20.0f;
    c.Line(cx, 0, cx, top - 6.0f, 1.2f, Argb(255, 200, 170, 110));
    c.Line(cx - width / 2, top, cx, top - 6.0f, 1.0f, Argb(255, 90, 90, 96));
    c.Line(cx + width / 2, top, cx, top - 6.0f, 1.0f, Argb(255, 90, 90, 96));
    const std::uint32_t body =
        kind == 0 ? kWood : (kind == 1 ? Argb(255, 170, 120, 70) : Argb(255, 150, 170, 190));
    c.Polygon({{cx - width / 2, top},
               {cx + width / 2, top},
               {cx + width / 2 - 3, top + height},
               {cx - width / 2 + 3, top + height}},
              body);
    c.Ellipse(cx, top, width / 2, 2.5f, Argb(255, 70, 140, 210));
    const int bands = kind + 1;
    for (int k = 0; k < bands; ++k)
    {
        const float y = top + height * (static_cast<float>(k) + 1.0f) / (static_cast<float>(bands) + 1.0f);
        c.Line(cx - width / 2 + 1, y, cx + width / 2 - 1, y, 1.2f, Argb(255, 80, 80, 86));
    }
}

} // namespace

namespace GardenArt
{

bool WriteWell(const std::string& folder)
{
    bool ok = true;
    std::string lua =
        "-- The water well: a picture per level, its frames the winch's turn, drawn with their offsets from\n"
        "-- the well's cell; the three pails rising out of the shaft.\n";
    for (int level = 0; level < 3; ++level)
    {
        const WellLevel& look = kWellLevels[static_cast<std::size_t>(level)];
        const FrameSheet sheet{look.width, look.height, 6, look.frames};
        const std::string image = "waterwell" + std::to_string(level + 1) + ".png";
        ok &= Painting::WritePng(sheet.Paint([&](Canvas& c, int frame) { Well(c, look, level, frame); }),
                                 folder + image);
        lua += sheet.LuaTable("Waterwell" + std::to_string(level + 1), image);
    }
    const FrameSheet pails{40, 72, 14, 14};
    for (int kind = 0; kind < 3; ++kind)
    {
        const std::string image = "pail" + std::to_string(kind + 1) + ".png";
        ok &= Painting::WritePng(pails.Paint([kind](Canvas& c, int frame) { Pail(c, kind, frame); }),
                                 folder + image);
        lua += pails.LuaTable("Pail0" + std::to_string(kind + 1), image);
    }
    return ok && WriteText(folder + "Waterwell.lua", lua);
}

} // namespace GardenArt
