// The map shop's pictures of the goods.
#include "tools/ClipPictures/Art.h"
#include "tools/Common/GoodsArt.h"
#include "tools/MapPictures/MapArt.h"
#include "tools/MapPictures/MapArtParts.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace MapArt
{

namespace
{

using Painting::Argb;
using Parts::Barn;
using Parts::H;
using Parts::kDarkWood;
using Parts::kGold;
using Parts::kWood;
using Parts::W;
using Parts::Well;

// A worker the map shop hires, as a head and shoulders on the card's pad, with a face as the buyers'
// portraits have: the gardener in his straw hat, beard and green apron, the errand boy in his red cap
// with a satchel's strap, the fairy with fair hair, a tiara, wings and a wand.
enum class Worker
{
    Gardener,
    ErrandBoy,
    Fairy,
};

struct WorkerLook
{
    std::uint32_t coat;
    std::uint32_t hair;
};

WorkerLook LookOf(Worker worker)
{
    switch (worker)
    {
    case Worker::Gardener:
        return {Argb(255, 70, 130, 60), Argb(255, 130, 84, 40)};
    case Worker::ErrandBoy:
        return {Argb(255, 70, 130, 210), Argb(255, 90, 58, 34)};
    default:
        return {Argb(255, 226, 130, 200), Argb(255, 250, 222, 120)};
    }
}

// Eyes with a glint, rosy cheeks and a smile on a head of radius r about (x, y).
void WorkerFace(Canvas& c, float x, float y, float r)
{
    const std::uint32_t ink = Argb(255, 60, 40, 30);
    c.Circle(x - r * 0.38f, y, r * 0.15f, ink);
    c.Circle(x + r * 0.38f, y, r * 0.15f, ink);
    c.Circle(x - r * 0.33f, y - r * 0.06f, r * 0.05f, Argb(255, 255, 255, 255));
    c.Circle(x + r * 0.43f, y - r * 0.06f, r * 0.05f, Argb(255, 255, 255, 255));
    c.Circle(x - r * 0.62f, y + r * 0.38f, r * 0.2f, Argb(120, 230, 100, 100));
    c.Circle(x + r * 0.62f, y + r * 0.38f, r * 0.2f, Argb(120, 230, 100, 100));
    c.Line(x - r * 0.32f, y + r * 0.42f, x, y + r * 0.6f, r * 0.12f, ink);
    c.Line(x, y + r * 0.6f, x + r * 0.32f, y + r * 0.42f, r * 0.12f, ink);
}

void Headwear(Canvas& c, Worker worker, float x, float y, float r, std::uint32_t hair)
{
    switch (worker)
    {
    case Worker::Gardener:
        // A short beard round the chin, then the straw hat with its red band.
        c.Ellipse(x, y + r * 0.85f, r * 0.75f, r * 0.35f, hair);
        c.Line(x - r * 0.3f, y + r * 0.5f, x + r * 0.3f, y + r * 0.5f, r * 0.12f, Argb(255, 60, 40, 30));
        c.Ellipse(x, y - r * 0.62f, r * 1.7f, r * 0.34f, Argb(255, 236, 200, 100));
        c.Ellipse(x, y - r * 0.95f, r * 0.85f, r * 0.55f, Argb(255, 236, 200, 100));
        c.Rect(x - r * 0.85f, y - r * 0.85f, x + r * 0.85f, y - r * 0.62f, Argb(255, 180, 60, 40));
        break;
    case Worker::ErrandBoy:
        // Hair over the brow under a red cap whose peak points forward.
        c.Ellipse(x - r * 0.1f, y - r * 0.55f, r * 0.95f, r * 0.4f, hair);
        c.Ellipse(x, y - r * 0.78f, r * 0.95f, r * 0.55f, Argb(255, 200, 50, 40));
        c.Rect(x - r * 0.95f, y - r * 0.8f, x + r * 0.95f, y - r * 0.55f, Argb(255, 200, 50, 40));
        c.Ellipse(x + r * 0.85f, y - r * 0.55f, r * 0.7f, r * 0.2f, Argb(255, 150, 30, 30));
        break;
    default:
        // Long fair hair falling to the shoulders and a golden tiara.
        c.Ellipse(x, y - r * 0.6f, r * 1.0f, r * 0.5f, hair);
        c.Polygon({{x - r * 0.55f, y - r * 0.95f},
                   {x - r * 0.3f, y - r * 1.45f},
                   {x, y - r * 1.1f},
                   {x + r * 0.3f, y - r * 1.45f},
                   {x + r * 0.55f, y - r * 0.95f}},
                  Argb(255, 250, 210, 60));
        break;
    }
}

// What each wears below the head: the gardener's apron bib, the errand boy's strap, the fairy's wand.
void Clothes(Canvas& c, Worker worker, float x, float y, float r)
{
    switch (worker)
    {
    case Worker::Gardener:
        c.Rect(x - r * 0.6f, y + r * 1.55f, x + r * 0.6f, y + r * 2.6f, Argb(255, 150, 196, 110));
        c.Line(x - r * 0.6f, y + r * 1.6f, x - r * 0.9f, y + r * 1.2f, r * 0.16f, Argb(255, 150, 196, 110));
        c.Line(x + r * 0.6f, y + r * 1.6f, x + r * 0.9f, y + r * 1.2f, r * 0.16f, Argb(255, 150, 196, 110));
        break;
    case Worker::ErrandBoy:
        c.Line(x - r * 1.1f, y + r * 1.2f, x + r * 0.9f, y + r * 2.6f, r * 0.22f, Argb(255, 120, 80, 44));
        break;
    default:
        c.Line(x + r * 1.5f, y + r * 2.4f, x + r * 1.9f, y + r * 0.9f, r * 0.14f, Argb(255, 150, 110, 60));
        c.Circle(x + r * 1.9f, y + r * 0.8f, r * 0.3f, Argb(255, 255, 230, 100));
        break;
    }
}

void Person(Canvas& c, Worker worker)
{
    const float x = W(c) * 0.5f;
    const float r = H(c) * 0.17f;
    const float y = H(c) * 0.42f;
    const WorkerLook look = LookOf(worker);
    const std::uint32_t skin = Argb(255, 244, 206, 172);
    if (worker == Worker::Fairy)
    {
        c.Ellipse(x - r * 1.5f, y + r * 1.2f, r * 0.8f, r * 1.3f, Argb(170, 190, 230, 250));
        c.Ellipse(x + r * 1.5f, y + r * 1.2f, r * 0.8f, r * 1.3f, Argb(170, 190, 230, 250));
        c.Ellipse(x, y + r * 0.3f, r * 1.15f, r * 1.3f, look.hair);
    }
    // Shoulders and neck, then the head.
    c.Ellipse(x, y + r * 2.5f, r * 1.45f, r * 1.2f, look.coat);
    c.Rect(x - r * 0.3f, y + r * 0.7f, x + r * 0.3f, y + r * 1.35f, skin);
    c.Circle(x, y, r, Argb(255, 120, 84, 54));
    c.Circle(x, y, r - 1.0f, skin);
    WorkerFace(c, x, y, r);
    Headwear(c, worker, x, y, r, look.hair);
    Clothes(c, worker, x, y, r);
}

void Building(Canvas& c, std::uint32_t wall, std::uint32_t roof, std::uint32_t sign)
{
    const float w = W(c);
    const float h = H(c);
    c.Rect(w * 0.3f, h * 0.42f, w * 0.7f, h * 0.92f, wall);
    c.Polygon({{w * 0.24f, h * 0.44f}, {w * 0.5f, h * 0.12f}, {w * 0.76f, h * 0.44f}}, roof);
    c.Rect(w * 0.45f, h * 0.68f, w * 0.55f, h * 0.92f, kDarkWood);
    c.Circle(w * 0.5f, h * 0.54f, h * 0.08f, sign);
}

void Rope(Canvas& c, int level)
{
    const float w = W(c);
    const float h = H(c);
    if (level == 0)
    {
        for (int i = 0; i < 4; ++i)
        {
            c.Ellipse(w * 0.5f, h * (0.3f + 0.12f * static_cast<float>(i)), w * 0.14f, h * 0.06f,
                      Argb(255, 190, 150, 90));
        }
        return;
    }
    if (level == 3)
    {
        c.Ellipse(w * 0.5f, h * 0.8f, w * 0.2f, h * 0.07f, Argb(255, 120, 60, 180));
        c.Glow(w * 0.5f, h * 0.5f, h * 0.4f, Argb(200, 190, 140, 255));
        c.Rect(w * 0.44f, h * 0.15f, w * 0.56f, h * 0.8f, Argb(120, 230, 210, 255));
        return;
    }
    const std::uint32_t rail = level == 1 ? Argb(255, 190, 150, 90) : kWood;
    c.Line(w * 0.4f, h * 0.1f, w * 0.4f, h * 0.92f, level == 1 ? 2.0f : 4.0f, rail);
    c.Line(w * 0.6f, h * 0.1f, w * 0.6f, h * 0.92f, level == 1 ? 2.0f : 4.0f, rail);
    for (int rung = 0; rung < 6; ++rung)
    {
        const float y = h * (0.18f + 0.13f * static_cast<float>(rung));
        c.Line(w * 0.4f, y, w * 0.6f, y, 2.5f, kDarkWood);
    }
}

// The dense goods index of what a production building (by its base code) makes.
int ProductOf(int costId)
{
    switch (costId)
    {
    case 30:
        return 5;
    case 34:
        return 6;
    case 38:
        return 15;
    case 42:
        return 18;
    case 46:
        return 10;
    case 50:
        return 7;
    case 54:
        return 17;
    case 58:
        return 12;
    case 62:
        return 9;
    default:
        return 11;
    }
}

// The middle of the picture, over its round pad.
Canvas Pad(const Canvas& c)
{
    const int w = c.Width();
    const int h = c.Height();
    return c.Region(w / 5, h / 8, w * 3 / 5, h * 3 / 4);
}

} // namespace

void Good(Canvas& c, int costId, int level)
{
    const float w = W(c);
    const float h = H(c);
    // A round pad behind the good; upgrades show as stars along its bottom.
    c.Ellipse(w / 2, h * 0.55f, w * 0.3f, h * 0.42f, Argb(90, 255, 250, 220));
    switch (costId)
    {
    case 132:
        Person(c, Worker::Gardener);
        break;
    case 133:
        Person(c, Worker::ErrandBoy);
        break;
    case 134:
        Person(c, Worker::Fairy);
        break;
    case 130:
    case 131:
        c.Rect(w * 0.3f, h * 0.35f, w * 0.7f, h * 0.85f, kWood);
        c.Rect(w * 0.3f, h * 0.35f, w * 0.7f, h * 0.42f, kDarkWood);
        c.Circle(w * 0.42f, h * 0.32f, h * 0.1f, Argb(255, 230, 60, 40));
        c.Circle(w * 0.56f, h * 0.3f, h * 0.1f, Argb(255, 240, 200, 60));
        break;
    case 10:
    {
        // A whole building fills the pad only, as the other goods do: the level hints draw the picture
        // half past their left edge and rows of goods close above and below it.
        Canvas pad = Pad(c);
        Barn(pad);
        break;
    }
    case 26:
    {
        Canvas pad = Pad(c);
        Art::Mill(pad);
        break;
    }
    case 30:
    case 34:
    case 38:
    case 42:
    case 46:
    case 50:
    case 54:
    case 58:
    case 62:
    case 66:
        // A production building shows the goods it makes, as they show everywhere else.
        GoodsArt::Paint(c, ProductOf(costId), w * 0.5f, h * 0.56f, std::min(w, h) * 0.5f, true);
        break;
    case 5:
        c.Rect(w * 0.26f, h * 0.55f, w * 0.74f, h * 0.85f, Argb(255, 120, 80, 50));
        for (float x : {0.34f, 0.5f, 0.66f})
        {
            c.Circle(w * x, h * 0.5f, h * 0.09f, Argb(255, 80, 170, 60));
        }
        break;
    case 17:
        Building(c, Argb(255, 240, 230, 210), Argb(255, 220, 70, 60), Argb(255, 250, 200, 60));
        break;
    case 14:
    {
        Canvas pad = Pad(c);
        Well(pad);
        break;
    }
    case 1:
        Rope(c, level);
        break;
    case 138:
        c.Rect(w * 0.3f, h * 0.3f, w * 0.7f, h * 0.85f, Argb(60, 200, 200, 200));
        for (float x = 0.3f; x <= 0.71f; x += 0.08f)
        {
            c.Line(w * x, h * 0.3f, w * x, h * 0.85f, 2.0f, Argb(255, 120, 120, 130));
        }
        c.Ellipse(w * 0.5f, h * 0.3f, w * 0.22f, h * 0.06f, Argb(255, 120, 120, 130));
        break;
    default:
        break;
    }
    for (int star = 0; star < level; ++star)
    {
        const float x = w * 0.5f + (static_cast<float>(star) - static_cast<float>(level - 1) / 2.0f) * 14.0f;
        c.Circle(x, h * 0.92f, 5.0f, kGold);
        c.Circle(x, h * 0.92f, 2.5f, Argb(255, 255, 250, 200));
    }
}

} // namespace MapArt
