#include "tools/BuildingPictures/BuildingPainters.h"

#include "tools/BuildingPictures/BuildingLayout.h"
#include "tools/ClipPictures/Canvas.h"

#include <cmath>

using Painting::Argb;
using Painting::Mix;

namespace BuildingArt::Parts
{

namespace
{

void Window(Canvas& c, float x, float y, float w, float h, std::uint32_t glass)
{
    c.Rect(x - 2, y - 2, x + w + 2, y + h + 2, kTimber);
    c.Rect(x, y, x + w, y + h, glass);
    c.Rect(x + w / 2 - 1, y, x + w / 2 + 1, y + h, kTimber);
    c.Rect(x, y + h / 2 - 1, x + w, y + h / 2 + 1, kTimber);
}

} // namespace

void PaintBody(Canvas& c, const Kind& kind, int level)
{
    const float wallTop = kWallTop - kRoofTop;
    const float width = static_cast<float>(c.Width());
    const float height = static_cast<float>(c.Height());
    // Walls with corner posts and a stone footing. The third bakery draws its oven behind the house, so
    // its wall leaves the oven's mouth open (a little smaller than the oven, so nothing behind shows).
    const bool ovenMouth = level == 3 && kind.ordinal == kBakeryOrdinal;
    const float mouthLeft = kOvenX - kBodyLeft + 2.0f;
    const float mouthRight = mouthLeft + kOvenWidth - 4.0f;
    const float mouthTop = ovenMouth ? height - kOvenHeight + 2.0f : height;
    const std::uint32_t wallLight = Mix(kind.wall, Argb(255, 255, 255, 255), 0.15f);
    const std::uint32_t atMouth = Mix(wallLight, kind.wall, (mouthTop - wallTop) / (height - wallTop));
    c.Gradient(4, wallTop, width - 4, mouthTop, wallLight, atMouth);
    if (ovenMouth)
    {
        c.Gradient(4, mouthTop, mouthLeft, height, atMouth, kind.wall);
        c.Gradient(mouthRight, mouthTop, width - 4, height, atMouth, kind.wall);
    }
    const auto footing = [&](float left, float right) { c.Rect(left, height - 12, right, height, kStone); };
    if (ovenMouth)
    {
        footing(4, mouthLeft);
        footing(mouthRight, width - 4);
    }
    else
    {
        footing(4, width - 4);
    }
    for (float x : {4.0f, width / 2 - 3, width - 12})
    {
        const bool overMouth = ovenMouth && x + 8 > mouthLeft && x < mouthRight;
        c.Rect(x, wallTop, x + 8, overMouth ? mouthTop : height - 12, kTimber);
    }
    c.Rect(4, wallTop, width - 4, wallTop + 6, kTimber);
    // The roof: a gable overhanging the walls, with a ridge beam; a richer level gets a golden ridge.
    c.Polygon({{0, wallTop + 4}, {width * 0.5f, 0}, {width, wallTop + 4}}, Darker(kind.roof, 0.3f));
    c.Polygon({{8, wallTop}, {width * 0.5f, 6}, {width - 8, wallTop}}, kind.roof);
    for (int row = 1; row < 4; ++row)
    {
        const float y = 6 + (wallTop - 6) * static_cast<float>(row) / 4.0f;
        const float half = (width * 0.5f - 8) * (y - 6) / (wallTop - 6);
        c.Line(width * 0.5f - half, y, width * 0.5f + half, y, 1.5f, Darker(kind.roof, 0.25f));
    }
    c.Line(width * 0.5f - 4, 6, width * 0.5f + 4, 6, 5, level == 3 ? Argb(255, 240, 200, 60) : kDark);
    // Windows by level: one over the flower box, then a second, then both lit; from the second level a
    // round attic window in the gable (the mill's sails turn there instead), lit at the third.
    const std::uint32_t glass = level == 3 ? kWindowLit : kGlass;
    Window(c, 16, wallTop + 14, 22, 18, glass);
    if (level >= 2)
    {
        Window(c, 64, wallTop + 14, 22, 18, glass);
        if (kind.work != Kind::kWheel)
        {
            const float cx = width * 0.5f;
            const float cy = wallTop * 0.6f;
            c.Circle(cx, cy, 10, kTimber);
            c.Circle(cx, cy, 7.5f, glass);
            c.Rect(cx - 1, cy - 7.5f, cx + 1, cy + 7.5f, kTimber);
            c.Rect(cx - 7.5f, cy - 1, cx + 7.5f, cy + 1, kTimber);
        }
    }
    if (kind.work == Kind::kWheel)
    {
        // The sails' axle comes out of a timber housing on the gable, so they turn on the house.
        const float cx = kWheelLeft + kWheelSize / 2 - kBodyLeft;
        const float cy = kWheelDrop + kWheelSize / 2;
        c.Rect(cx - 12, cy - 12, cx + 12, cy + 14, kDark);
        c.Rect(cx - 10, cy - 10, cx + 10, cy + 12, kTimber);
        c.Circle(cx, cy, 7, kDark);
    }
    const float doorLeft = kDoorX - kBodyLeft;
    c.Rect(doorLeft - 3, height - kDoorHeight - 3, doorLeft + kDoorWidth + 3, height, kTimber);
    c.Rect(doorLeft, height - kDoorHeight, doorLeft + kDoorWidth, height, kDark);
}

void PaintChimney(Canvas& c, int /*frame*/)
{
    const float w = static_cast<float>(c.Width());
    const float h = static_cast<float>(c.Height());
    c.Rect(0, 4, w, h, kBrick);
    for (float y = 8; y < h; y += 8)
    {
        c.Line(0, y, w, y, 1, Darker(kBrick, 0.3f));
    }
    c.Rect(-2, 0, w + 2, 6, kDark);
}

void PaintSmoke(Canvas& c, int /*frame*/)
{
    c.Glow(14, 26, 13, Argb(200, 220, 220, 220));
    c.Glow(22, 12, 11, Argb(160, 230, 230, 230));
}

// A hanging board under the eaves beside the door with the product on it.
void PaintPorch(Canvas& c, int ordinal)
{
    const float w = static_cast<float>(c.Width());
    c.Line(10, 0, w - 6, 0, 4, kTimber);
    c.Line(12, 0, 12, 8, 2, kDark);
    c.Line(w - 12, 0, w - 12, 8, 2, kDark);
    c.Rect(4, 8, w - 4, static_cast<float>(c.Height()), Argb(255, 196, 150, 96));
    c.Rect(6, 10, w - 6, static_cast<float>(c.Height()) - 2, Argb(255, 236, 214, 168));
    PaintProduct(c, ordinal, 8, 12, w - 16);
}

void PaintDoor(Canvas& c, float width)
{
    const float h = static_cast<float>(c.Height());
    if (width < 1.0f)
    {
        return;
    }
    c.Rect(0, 0, width, h, Argb(255, 130, 84, 44));
    for (float x = 0; x < width; x += 9)
    {
        c.Line(x, 0, x, h, 1, Argb(255, 90, 56, 30));
    }
    c.Line(0, 12, width, 12, 3, kDark);
    c.Line(0, h - 12, width, h - 12, 3, kDark);
    if (width > 12)
    {
        c.Circle(width - 6, h * 0.55f, 2.5f, Argb(255, 230, 190, 70));
    }
}

void PaintFlowers(Canvas& c, int /*frame*/)
{
    const float w = static_cast<float>(c.Width());
    c.Rect(0, 10, w, 18, kTimber);
    for (float x = 4; x < w; x += 8)
    {
        c.Line(x, 10, x, 4, 2, Argb(255, 60, 130, 50));
        c.Circle(x, 4, 3,
                 (static_cast<int>(x) / 8) % 2 == 0 ? Argb(255, 230, 80, 90) : Argb(255, 250, 220, 80));
    }
}

void PaintLamp(Canvas& c, int /*frame*/)
{
    c.Line(2, 0, 2, 30, 2, kDark);
    c.Line(2, 2, 12, 2, 2, kDark);
    c.Glow(12, 14, 10, Argb(180, 255, 220, 120));
    c.Rect(8, 6, 16, 18, kWindowLit);
    c.Rect(7, 4, 17, 6, kDark);
}

void PaintBarrel(Canvas& c, int /*frame*/)
{
    const float w = static_cast<float>(c.Width());
    const float h = static_cast<float>(c.Height());
    c.Ellipse(w / 2, h / 2, w / 2, h / 2, Argb(255, 150, 96, 50));
    c.Rect(1, h * 0.25f, w - 1, h * 0.25f + 3, kDark);
    c.Rect(1, h * 0.7f, w - 1, h * 0.7f + 3, kDark);
}

void PaintFence(Canvas& c, int /*frame*/)
{
    const float w = static_cast<float>(c.Width());
    const float h = static_cast<float>(c.Height());
    c.Rect(0, 6, w, 9, kTimber);
    c.Rect(0, h - 8, w, h - 5, kTimber);
    for (float x = 1; x < w; x += 8)
    {
        c.Polygon({{x, 4}, {x + 2.5f, 0}, {x + 5, 4}, {x + 5, h}, {x, h}}, Argb(255, 200, 170, 120));
    }
}

// Sails of a mill on a round hub, with a clear margin for turning.
void PaintWheel(Canvas& c, int /*frame*/)
{
    const float centre = static_cast<float>(c.Width()) / 2.0f;
    const float r = centre - 2;
    for (int sail = 0; sail < 4; ++sail)
    {
        const float a = static_cast<float>(sail) * 1.5707963f + 0.3f;
        const float ex = centre + std::cos(a) * r;
        const float ey = centre + std::sin(a) * r;
        const float nx = -std::sin(a) * 9;
        const float ny = std::cos(a) * 9;
        c.Line(centre, centre, ex, ey, 3, kTimber);
        c.Polygon({{centre + std::cos(a) * 10, centre + std::sin(a) * 10},
                   {ex, ey},
                   {ex + nx, ey + ny},
                   {centre + std::cos(a) * 10 + nx, centre + std::sin(a) * 10 + ny}},
                  Argb(235, 240, 232, 210));
    }
    c.Circle(centre, centre, 6, kDark);
}

// A glass pipe on a stand; its juice is the atlas's stripe, scrolled by the working look.
void PaintStripe(Canvas& c)
{
    const float h = static_cast<float>(c.Height());
    for (float y = 0; y < h; y += 16)
    {
        c.Rect(0, y, 16, y + 16, Argb(255, 250, 150, 40));
        c.Circle(8, y + 5, 2.5f, Argb(255, 255, 220, 150));
        c.Circle(5, y + 12, 1.5f, Argb(255, 255, 210, 130));
    }
}

// The working part of the kinds with frames: frame 0 at rest, 1 to 3 working.
void PaintWork(Canvas& c, const Kind& kind, int frame)
{
    const float w = static_cast<float>(c.Width());
    const float h = static_cast<float>(c.Height());
    const float phase = static_cast<float>(frame);
    if (kind.ordinal == 4)
    {
        // The roaster's drum over a fire.
        c.Rect(2, h - 10, w - 2, h, kStone);
        if (frame > 0)
        {
            c.Glow(w / 2, h - 12, 14 + 3 * phase, Argb(230, 255, 140, 40));
        }
        c.Ellipse(w / 2, h / 2 - 4, w / 2 - 4, h / 3, Argb(255, 110, 110, 120));
        c.Line(8, h / 2 - 4 + (frame % 2) * 3, w - 8, h / 2 - 4 - (frame % 2) * 3, 2, kDark);
        return;
    }
    if (kind.ordinal == 6)
    {
        // The bakery's oven mouth: dark at rest, glowing and flickering while baking.
        c.Ellipse(w / 2, h, w / 2, h, kBrick);
        c.Ellipse(w / 2, h, w / 2 - 6, h - 6, frame == 0 ? kDark : Argb(255, 255, 120 + 30 * frame, 40));
        if (frame > 0)
        {
            c.Glow(w / 2, h - 4, 10 + 2 * phase, Argb(200, 255, 240, 160));
        }
        return;
    }
    // The oil press: a screw that lowers its plate onto the seeds.
    const float plate = 10 + 6 * phase;
    c.Rect(2, 0, 6, h, kTimber);
    c.Rect(w - 6, 0, w - 2, h, kTimber);
    c.Rect(2, 0, w - 2, 5, kTimber);
    c.Line(w / 2, 5, w / 2, plate, 3, kDark);
    c.Rect(8, plate, w - 8, plate + 4, kStone);
    c.Rect(8, h - 10, w - 8, h, Argb(255, 235, 200, 60));
}

} // namespace BuildingArt::Parts
