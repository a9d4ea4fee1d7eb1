/*
 * Paints the picture of each goods, chosen by its dense index, as a few filled shapes on a Canvas.
 * Paint is the entry point. It turns away indices that Drawn rejects and sizes of zero or less. It
 * paints the goods through Shapes into a private, fully transparent square just big enough for
 * them, and on request lays a one-pixel rim round them with AddRim. It then stamps the square onto
 * the caller's canvas. Each drawing takes a centre (x, y) and a size s and places its parts at
 * fractions of s from that centre, so one drawing serves every size; PaintPail also serves as
 * three of the goods.
 */
#include "tools/Common/GoodsArt.h"

#include "engine/Util/MathConstants.h"
#include "tools/Common/Painting.h"

#include <cmath>
#include <vector>

namespace GoodsArt
{

namespace
{

using Painting::Argb;
using Painting::Mix;

using Korrin::kPi;
// The colour AddRim writes into every rim pixel, replacing whatever soft edge of a shape was
// there.
constexpr std::uint32_t kRim = 0xE6302016u;

// An opaque colour; Argb clamps channels outside 0..255.
std::uint32_t Rgb(int r, int g, int b)
{
    return Argb(255, r, g, b);
}

// Moves a colour toward opaque black by amount, which Mix clamps to 0..1. Alpha is blended too, so
// it stays unchanged only for colours that are already opaque. Example: the carrot's (245, 130,
// 30) darkened by 0.25 becomes (184, 98, 23).
std::uint32_t Darker(std::uint32_t colour, float amount)
{
    return Mix(colour, Rgb(0, 0, 0), amount);
}

// Works like Darker but moves toward opaque white; the parcel's top face at 0.25 is a quarter of
// the way to white.
std::uint32_t Lighter(std::uint32_t colour, float amount)
{
    return Mix(colour, Rgb(255, 255, 255), amount);
}

// Named colours reused across the drawings; kLeaf appears in the carrot, the tomato and the sauce
// label.
const std::uint32_t kLeaf = Rgb(60, 150, 50);
const std::uint32_t kCork = Rgb(150, 100, 55);
const std::uint32_t kString = Rgb(190, 40, 40);

void Carrot(Canvas& c, float x, float y, float s)
{
    // A tapering root leaning right, its leaves fanning from the top.
    c.Line(x - s * 0.08f, y - s * 0.22f, x - s * 0.2f, y - s * 0.46f, s * 0.08f, kLeaf);
    c.Line(x - s * 0.08f, y - s * 0.22f, x + s * 0.02f, y - s * 0.48f, s * 0.08f, kLeaf);
    c.Line(x - s * 0.08f, y - s * 0.22f, x + s * 0.16f, y - s * 0.4f, s * 0.08f, kLeaf);
    // The root comes after the leaves. Its top ellipse, centred at (x − 0.1s, y − 0.2s) with radii
    // 0.17s by 0.12s, covers the leaves' shared foot at (x − 0.08s, y − 0.22s).
    const std::uint32_t root = Rgb(245, 130, 30);
    c.Polygon({{x - s * 0.26f, y - s * 0.14f}, {x + s * 0.06f, y - s * 0.28f}, {x + s * 0.3f, y + s * 0.46f}},
              root);
    c.Ellipse(x - s * 0.1f, y - s * 0.2f, s * 0.17f, s * 0.12f, root);
    // Two short strokes in the root colour darkened by a quarter mark rings across the root.
    c.Line(x - s * 0.08f, y - s * 0.02f, x + s * 0.03f, y - s * 0.06f, s * 0.04f, Darker(root, 0.25f));
    c.Line(x + s * 0.02f, y + s * 0.16f, x + s * 0.12f, y + s * 0.12f, s * 0.04f, Darker(root, 0.25f));
}

void Tomato(Canvas& c, float x, float y, float s)
{
    // A wide red body, then a pale highlight up and to the left, then a five-pointed calyx and a
    // stem.
    c.Ellipse(x, y + s * 0.06f, s * 0.42f, s * 0.36f, Rgb(220, 40, 35));
    c.Ellipse(x - s * 0.16f, y - s * 0.06f, s * 0.09f, s * 0.07f, Rgb(255, 160, 150));
    for (int k = 0; k < 5; ++k)
    {
        // The sepals start straight up (−π/2) and step 72° round. Their vertical reach, 0.09s, is
        // half their horizontal reach, 0.18s, which flattens the star onto the fruit's top.
        // Example: k = 1 points at −18°, up and to the right.
        const float a = -kPi / 2.0f + static_cast<float>(k) * 2.0f * kPi / 5.0f;
        c.Line(x, y - s * 0.24f, x + std::cos(a) * s * 0.18f, y - s * 0.24f + std::sin(a) * s * 0.09f,
               s * 0.07f, kLeaf);
    }
    c.Line(x, y - s * 0.24f, x + s * 0.03f, y - s * 0.38f, s * 0.06f, Darker(kLeaf, 0.2f));
}

void Potatoes(Canvas& c, float x, float y, float s)
{
    const std::uint32_t eye = Rgb(110, 75, 40);
    // Two overlapping tubers in different browns, one down-left and one up-right, with three dark
    // eyes spread over them.
    c.Ellipse(x - s * 0.12f, y + s * 0.12f, s * 0.3f, s * 0.22f, Rgb(175, 125, 70));
    c.Ellipse(x + s * 0.16f, y - s * 0.1f, s * 0.26f, s * 0.2f, Rgb(200, 150, 90));
    c.Circle(x - s * 0.22f, y + s * 0.1f, s * 0.035f, eye);
    c.Circle(x - s * 0.02f, y + s * 0.2f, s * 0.035f, eye);
    c.Circle(x + s * 0.24f, y - s * 0.14f, s * 0.035f, eye);
}

void Sunflower(Canvas& c, float x, float y, float s)
{
    // Twelve round petals sit on a ring of radius 0.3s; the brown disc of radius 0.22s drawn after
    // them covers their inner halves.
    for (int petal = 0; petal < 12; ++petal)
    {
        // Petals are π/6 (30°) apart, so twelve of them close the circle. Even and odd petals take
        // two yellows so that neighbours stay distinct.
        const float a = static_cast<float>(petal) * kPi / 6.0f;
        c.Ellipse(x + std::cos(a) * s * 0.3f, y + std::sin(a) * s * 0.3f, s * 0.12f, s * 0.12f,
                  petal % 2 == 0 ? Rgb(250, 205, 30) : Rgb(240, 180, 20));
    }
    c.Circle(x, y, s * 0.22f, Rgb(105, 65, 30));
    c.Circle(x - s * 0.06f, y - s * 0.06f, s * 0.05f, Rgb(150, 100, 50));
    c.Circle(x + s * 0.07f, y + s * 0.04f, s * 0.05f, Rgb(70, 40, 20));
}

void Wheat(Canvas& c, float x, float y, float s)
{
    for (int stalk = -2; stalk <= 2; ++stalk)
    {
        const float k = static_cast<float>(stalk);
        // Stalks are 0.04s apart at their feet and 0.13s apart at their heads, so the sheaf fans
        // out upward. Example: stalk −2 runs from x − 0.08s at the bottom to x − 0.26s at the top.
        const float topX = x + k * s * 0.13f;
        c.Line(x + k * s * 0.04f, y + s * 0.46f, topX, y - s * 0.12f, s * 0.05f, Rgb(205, 165, 65));
        for (int grain = 0; grain < 3; ++grain)
        {
            // Three grains per head, stacked upward 0.1s apart, starting 0.16s above the centre.
            const float gy = y - s * 0.16f - static_cast<float>(grain) * s * 0.1f;
            c.Ellipse(topX, gy, s * 0.06f, s * 0.08f, Rgb(235, 195, 80));
        }
    }
    // The red band is drawn after the stalks and crosses all five of them between y + 0.12s and y
    // + 0.2s.
    c.Rect(x - s * 0.13f, y + s * 0.12f, x + s * 0.13f, y + s * 0.2f, Rgb(160, 60, 40));
}

void Juice(Canvas& c, float x, float y, float s)
{
    // A tall glass, narrower at its foot, a straw and a slice of orange on its rim.
    c.Line(x + s * 0.02f, y - s * 0.1f, x + s * 0.2f, y - s * 0.48f, s * 0.06f, Rgb(60, 160, 220));
    // The glass is a trapezoid wider at the top, and the juice is a slightly smaller trapezoid
    // inset within it. The straw, drawn before them, shows only above the glass's top edge.
    c.Polygon({{x - s * 0.26f, y - s * 0.3f},
               {x + s * 0.26f, y - s * 0.3f},
               {x + s * 0.18f, y + s * 0.46f},
               {x - s * 0.18f, y + s * 0.46f}},
              Argb(235, 215, 235, 245));
    c.Polygon({{x - s * 0.23f, y - s * 0.14f},
               {x + s * 0.23f, y - s * 0.14f},
               {x + s * 0.16f, y + s * 0.42f},
               {x - s * 0.16f, y + s * 0.42f}},
              Rgb(250, 150, 35));
    // A narrow lighter strip down the juice's left side, then the orange slice as two concentric
    // circles at the glass's upper-left corner: peel, then pulp.
    c.Rect(x - s * 0.17f, y - s * 0.06f, x - s * 0.11f, y + s * 0.3f, Rgb(255, 200, 120));
    c.Circle(x - s * 0.26f, y - s * 0.3f, s * 0.13f, Rgb(250, 170, 40));
    c.Circle(x - s * 0.26f, y - s * 0.3f, s * 0.08f, Rgb(255, 220, 120));
}

void Sauce(Canvas& c, float x, float y, float s)
{
    // A tall red bottle with shoulders, a white cap and a label with a green leaf.
    const std::uint32_t red = Rgb(200, 25, 25);
    // Body, shoulders and neck are three red shapes that overlap slightly so no gap opens between
    // them. The shoulders start at y − 0.05s and the body at y − 0.06s; the neck reaches down to y
    // − 0.24s and the shoulders up to y − 0.26s.
    c.Rect(x - s * 0.2f, y - s * 0.06f, x + s * 0.2f, y + s * 0.46f, red);
    c.Polygon({{x - s * 0.2f, y - s * 0.05f},
               {x - s * 0.08f, y - s * 0.26f},
               {x + s * 0.08f, y - s * 0.26f},
               {x + s * 0.2f, y - s * 0.05f}},
              red);
    c.Rect(x - s * 0.08f, y - s * 0.38f, x + s * 0.08f, y - s * 0.24f, red);
    c.Rect(x - s * 0.1f, y - s * 0.48f, x + s * 0.1f, y - s * 0.36f, Rgb(245, 245, 240));
    // A cream label band across the body, with a small tomato and leaf painted on it.
    c.Rect(x - s * 0.2f, y + s * 0.08f, x + s * 0.2f, y + s * 0.3f, Rgb(250, 240, 215));
    c.Circle(x, y + s * 0.19f, s * 0.08f, Rgb(220, 40, 35));
    c.Ellipse(x + s * 0.03f, y + s * 0.1f, s * 0.05f, s * 0.025f, kLeaf);
    c.Rect(x - s * 0.15f, y - s * 0.02f, x - s * 0.1f, y + s * 0.06f, Rgb(240, 110, 100));
}

void Oil(Canvas& c, float x, float y, float s)
{
    // A round-bellied flask of golden oil with a long neck and a cork, a drop beside it.
    const std::uint32_t oil = Rgb(225, 185, 30);
    // Each glass part is drawn first as a translucent pale shape, then the oil is drawn inset
    // inside it so a rim of glass shows. The body circle has radius 0.3s round an oil ellipse of
    // 0.27s by 0.22s; the neck is 0.14s wide round oil 0.08s wide.
    c.Circle(x - s * 0.04f, y + s * 0.16f, s * 0.3f, Argb(235, 215, 235, 240));
    c.Ellipse(x - s * 0.04f, y + s * 0.22f, s * 0.27f, s * 0.22f, oil);
    c.Rect(x - s * 0.11f, y - s * 0.34f, x + s * 0.03f, y - s * 0.08f, Argb(235, 215, 235, 240));
    c.Rect(x - s * 0.08f, y - s * 0.3f, x + s * 0.0f, y - s * 0.06f, oil);
    c.Rect(x - s * 0.12f, y - s * 0.46f, x + s * 0.04f, y - s * 0.32f, kCork);
    c.Ellipse(x - s * 0.14f, y + s * 0.1f, s * 0.05f, s * 0.09f, Rgb(255, 240, 160));
    // The drop is a circle plus a triangle whose base at y − 0.06s lies inside the circle, which
    // forms a teardrop pointing up.
    c.Circle(x + s * 0.34f, y - s * 0.04f, s * 0.08f, oil);
    c.Polygon(
        {{x + s * 0.27f, y - s * 0.06f}, {x + s * 0.41f, y - s * 0.06f}, {x + s * 0.34f, y - s * 0.24f}},
        oil);
}

void Flour(Canvas& c, float x, float y, float s)
{
    // A fat white sack tied at the neck, an ear of wheat printed on it.
    const std::uint32_t cloth = Rgb(245, 242, 228);
    c.Ellipse(x, y + s * 0.14f, s * 0.4f, s * 0.32f, cloth);
    // The neck is a trapezoid widening upward into the gathered top. It overlaps the body ellipse,
    // whose top lies at y − 0.18s, and the brown band across it ties the sack.
    c.Polygon({{x - s * 0.18f, y - s * 0.12f},
               {x + s * 0.18f, y - s * 0.12f},
               {x + s * 0.26f, y - s * 0.44f},
               {x - s * 0.26f, y - s * 0.44f}},
              cloth);
    c.Rect(x - s * 0.2f, y - s * 0.22f, x + s * 0.2f, y - s * 0.15f, Rgb(150, 100, 55));
    c.Line(x, y + s * 0.36f, x, y - s * 0.02f, s * 0.04f, Rgb(200, 150, 50));
    // The printed ear is a stalk from y + 0.36s up to y − 0.02s, with three pairs of grains 0.09s
    // apart, one grain on each side.
    for (int grain = 0; grain < 3; ++grain)
    {
        const float gy = y + s * 0.02f + static_cast<float>(grain) * s * 0.09f;
        c.Ellipse(x - s * 0.06f, gy, s * 0.05f, s * 0.035f, Rgb(220, 170, 60));
        c.Ellipse(x + s * 0.06f, gy, s * 0.05f, s * 0.035f, Rgb(220, 170, 60));
    }
}

void Parcel(Canvas& c, float x, float y, float s)
{
    // A cardboard box seen a little from above, tied crosswise with red string and a bow.
    const std::uint32_t card = Rgb(200, 155, 95);
    // Three faces share edges at x + 0.26s and y − 0.12s: the top, lightened by a quarter; the
    // front rectangle; and the right side, darkened by 0.22.
    c.Polygon({{x - s * 0.42f, y - s * 0.12f},
               {x - s * 0.26f, y - s * 0.3f},
               {x + s * 0.42f, y - s * 0.3f},
               {x + s * 0.26f, y - s * 0.12f}},
              Lighter(card, 0.25f));
    c.Rect(x - s * 0.42f, y - s * 0.12f, x + s * 0.26f, y + s * 0.42f, card);
    c.Polygon({{x + s * 0.26f, y - s * 0.12f},
               {x + s * 0.42f, y - s * 0.3f},
               {x + s * 0.42f, y + s * 0.24f},
               {x + s * 0.26f, y + s * 0.42f}},
              Darker(card, 0.22f));
    // One string runs down the front and one across the top face toward the back edge. A third
    // circles the front at y + 0.14s, and two flat ellipses above the box form the bow.
    c.Line(x - s * 0.08f, y - s * 0.12f, x - s * 0.08f, y + s * 0.42f, s * 0.06f, kString);
    c.Line(x - s * 0.08f, y - s * 0.12f, x + s * 0.08f, y - s * 0.3f, s * 0.06f, kString);
    c.Line(x - s * 0.42f, y + s * 0.14f, x + s * 0.26f, y + s * 0.14f, s * 0.06f, kString);
    c.Ellipse(x - s * 0.16f, y - s * 0.26f, s * 0.1f, s * 0.06f, kString);
    c.Ellipse(x + s * 0.04f, y - s * 0.26f, s * 0.1f, s * 0.06f, kString);
}

void Bread(Canvas& c, float x, float y, float s)
{
    // A long loaf with a domed crust and three diagonal cuts.
    const std::uint32_t crust = Rgb(195, 120, 50);
    // A wide ellipse is the domed crust. A darker rectangle and a thin ellipse under it give the
    // loaf a flat, rounded foot.
    c.Ellipse(x, y + s * 0.04f, s * 0.46f, s * 0.28f, crust);
    c.Rect(x - s * 0.42f, y + s * 0.06f, x + s * 0.42f, y + s * 0.28f, Darker(crust, 0.12f));
    c.Ellipse(x, y + s * 0.28f, s * 0.42f, s * 0.06f, Darker(crust, 0.12f));
    // Three cuts 0.24s apart, each a light stroke rising 0.18s while moving 0.14s to the right.
    for (float k : {-0.24f, 0.0f, 0.24f})
    {
        c.Line(x + s * (k - 0.08f), y + s * 0.06f, x + s * (k + 0.06f), y - s * 0.12f, s * 0.07f,
               Rgb(245, 205, 140));
    }
}

void FriedPotatoes(Canvas& c, float x, float y, float s)
{
    // Golden sticks standing out of a red paper cup, wider at its mouth.
    const std::uint32_t fry = Rgb(250, 210, 70);
    // The top end of each stick as a fraction of s; the uneven values make the sticks stand at
    // different heights.
    const float tops[6] = {-0.3f, -0.42f, -0.34f, -0.46f, -0.36f, -0.3f};
    for (int k = 0; k < 6; ++k)
    {
        // Six sticks 0.09s apart, from x − 0.22s to x + 0.23s.
        const float fx = x - s * 0.22f + static_cast<float>(k) * s * 0.09f;
        // The lean runs from −0.0625s for stick 0 to +0.0625s for stick 5. Because k − 2.5 is
        // symmetric about the middle, the bundle fans out evenly.
        const float lean = (static_cast<float>(k) - 2.5f) * s * 0.025f;
        c.Line(fx, y + s * 0.1f, fx + lean, y + s * tops[k], s * 0.07f, k % 2 == 0 ? fry : Rgb(235, 185, 50));
    }
    // The cup reaches up to y − 0.1s, so it lies over the sticks' feet at y + 0.1s; a pale band
    // crosses it near its top.
    c.Polygon({{x - s * 0.32f, y - s * 0.1f},
               {x + s * 0.32f, y - s * 0.1f},
               {x + s * 0.22f, y + s * 0.46f},
               {x - s * 0.22f, y + s * 0.46f}},
              Rgb(215, 35, 35));
    c.Rect(x - s * 0.3f, y - s * 0.02f, x + s * 0.3f, y + s * 0.04f, Rgb(250, 235, 210));
}

void Dough(Canvas& c, float x, float y, float s)
{
    // A soft pale ball of dough risen over the rim of a blue bowl.
    c.Ellipse(x, y - s * 0.02f, s * 0.3f, s * 0.26f, Rgb(248, 232, 200));
    c.Ellipse(x - s * 0.1f, y - s * 0.12f, s * 0.08f, s * 0.05f, Rgb(255, 248, 232));
    // The bowl narrows downward. Its top edge at y + 0.06s cuts across the lower part of the dough
    // ellipse, so the dough appears to rise over it; a lighter rim band and a white stripe follow.
    c.Polygon({{x - s * 0.46f, y + s * 0.06f},
               {x + s * 0.46f, y + s * 0.06f},
               {x + s * 0.3f, y + s * 0.42f},
               {x - s * 0.3f, y + s * 0.42f}},
              Rgb(90, 130, 200));
    c.Rect(x - s * 0.46f, y + s * 0.06f, x + s * 0.46f, y + s * 0.12f, Rgb(130, 170, 230));
    c.Rect(x - s * 0.34f, y + s * 0.2f, x + s * 0.34f, y + s * 0.24f, Rgb(240, 240, 250));
}

void Eggs(Canvas& c, float x, float y, float s)
{
    // Two tall eggs, a white and a brown one, in a little straw nest.
    c.Ellipse(x - s * 0.16f, y - s * 0.08f, s * 0.19f, s * 0.27f, Rgb(252, 250, 244));
    c.Ellipse(x + s * 0.18f, y - s * 0.04f, s * 0.19f, s * 0.27f, Rgb(225, 170, 110));
    c.Ellipse(x - s * 0.22f, y - s * 0.18f, s * 0.05f, s * 0.08f, Rgb(255, 255, 255));
    c.Ellipse(x + s * 0.12f, y - s * 0.14f, s * 0.05f, s * 0.08f, Rgb(245, 205, 160));
    const std::uint32_t straw = Rgb(185, 135, 60);
    // The nest's top at y + 0.14s lies above the eggs' lowest points (y + 0.19s and y + 0.23s), so
    // their feet sit in the straw.
    c.Polygon({{x - s * 0.46f, y + s * 0.14f},
               {x + s * 0.46f, y + s * 0.14f},
               {x + s * 0.34f, y + s * 0.42f},
               {x - s * 0.34f, y + s * 0.42f}},
              straw);
    // Five darker straw strokes, 0.18s apart, slant down and to the right across the nest.
    for (int k = 0; k < 5; ++k)
    {
        const float sx = x - s * 0.36f + static_cast<float>(k) * s * 0.18f;
        c.Line(sx - s * 0.06f, y + s * 0.18f, sx + s * 0.08f, y + s * 0.38f, s * 0.04f, Darker(straw, 0.3f));
    }
}

void Beans(Canvas& c, float x, float y, float s)
{
    // A curved green pod, split open along its seam on three round beans.
    const std::uint32_t pod = Rgb(80, 160, 55);
    c.Polygon({{x - s * 0.46f, y - s * 0.2f},
               {x - s * 0.2f, y + s * 0.12f},
               {x + s * 0.18f, y + s * 0.2f},
               {x + s * 0.46f, y + s * 0.06f},
               {x + s * 0.3f, y + s * 0.34f},
               {x - s * 0.1f, y + s * 0.36f},
               {x - s * 0.38f, y + s * 0.1f}},
              pod);
    // The stalk continues from the pod's first outline point, up and to the left.
    c.Line(x - s * 0.46f, y - s * 0.2f, x - s * 0.52f, y - s * 0.34f, s * 0.05f, Darker(pod, 0.3f));
    // Three lighter beans sit in a row along the seam, with two darker ones above them.
    c.Circle(x - s * 0.2f, y + s * 0.14f, s * 0.1f, Rgb(170, 220, 110));
    c.Circle(x + s * 0.02f, y + s * 0.2f, s * 0.1f, Rgb(170, 220, 110));
    c.Circle(x + s * 0.24f, y + s * 0.16f, s * 0.1f, Rgb(170, 220, 110));
    c.Circle(x - s * 0.14f, y - s * 0.2f, s * 0.1f, Rgb(150, 200, 90));
    c.Circle(x + s * 0.1f, y - s * 0.22f, s * 0.1f, Rgb(150, 200, 90));
}

void RoastedBeans(Canvas& c, float x, float y, float s)
{
    // Three dark roasted beans, each with its seam.
    for (const auto& [bx, by] : {std::pair{-0.2f, -0.14f}, {0.2f, -0.18f}, {0.0f, 0.22f}})
    {
        // Each bean's offsets (bx, by) are fractions of s. Its seam runs vertically through the
        // centre for 0.34s of the bean's 0.48s height, and a small light ellipse up and to the
        // left marks the shine.
        c.Ellipse(x + s * bx, y + s * by, s * 0.18f, s * 0.24f, Rgb(100, 56, 30));
        c.Line(x + s * bx, y + s * (by - 0.17f), x + s * bx, y + s * (by + 0.17f), s * 0.05f,
               Rgb(45, 24, 12));
        c.Ellipse(x + s * (bx - 0.08f), y + s * (by - 0.08f), s * 0.03f, s * 0.06f, Rgb(150, 95, 55));
    }
}

void Cream(Canvas& c, float x, float y, float s)
{
    // A blue jug with a handle, thick white cream heaped over its mouth and running down its lip.
    const std::uint32_t jug = Rgb(80, 130, 210);
    const std::uint32_t cream = Rgb(255, 252, 240);
    // The handle is a ring on the right. The jug's mouth spans x − 0.24s to x + 0.24s at y −
    // 0.24s, and the spout triangle sticks out up and to the left.
    c.Ellipse(x + s * 0.3f, y + s * 0.08f, s * 0.16f, s * 0.2f, jug);
    c.Ellipse(x + s * 0.3f, y + s * 0.08f, s * 0.08f, s * 0.12f, 0u);
    c.Polygon({{x - s * 0.24f, y - s * 0.24f},
               {x + s * 0.24f, y - s * 0.24f},
               {x + s * 0.32f, y + s * 0.44f},
               {x - s * 0.3f, y + s * 0.44f}},
              jug);
    c.Polygon({{x - s * 0.24f, y - s * 0.24f}, {x - s * 0.42f, y - s * 0.34f}, {x - s * 0.2f, y - s * 0.08f}},
              jug);
    c.Rect(x - s * 0.27f, y + s * 0.12f, x + s * 0.29f, y + s * 0.18f, Rgb(250, 250, 250));
    // Three cream heaps over the mouth and the spout, then two drips running down the jug's front.
    c.Ellipse(x, y - s * 0.26f, s * 0.27f, s * 0.1f, cream);
    c.Ellipse(x + s * 0.02f, y - s * 0.34f, s * 0.18f, s * 0.1f, cream);
    c.Ellipse(x - s * 0.3f, y - s * 0.3f, s * 0.1f, s * 0.06f, cream);
    c.Line(x - s * 0.1f, y - s * 0.24f, x - s * 0.1f, y - s * 0.06f, s * 0.09f, cream);
    c.Line(x + s * 0.12f, y - s * 0.24f, x + s * 0.12f, y - s * 0.14f, s * 0.08f, cream);
}

void Sandwich(Canvas& c, float x, float y, float s)
{
    // A triangle cut, seen from its side: bread, lettuce, tomato, cheese, bread.
    const std::uint32_t bread = Rgb(235, 195, 125);
    const std::uint32_t crust = Rgb(180, 120, 60);
    // The triangle's half width at a height below its top corner.
    const auto half = [&](float h) { return s * 0.48f * (h + s * 0.42f) / (s * 0.84f); };
    // half(h) grows linearly from 0 at h = −0.42s, the top corner, to 0.48s at h = 0.42s; for
    // example, half(0) = 0.24s. Each layer is the band of that triangle between two heights below
    // the centre.
    const auto layer = [&](float top, float bottom, std::uint32_t colour)
    {
        c.Polygon({{x - half(top), y + top},
                   {x + half(top), y + top},
                   {x + half(bottom), y + bottom},
                   {x - half(bottom), y + bottom}},
                  colour);
    };
    // Each crust layer comes before a slightly inset bread layer, which leaves a crust line round
    // the bread. The fillings fill the space between, from y − 0.04s to y + 0.25s.
    layer(-s * 0.44f, -s * 0.02f, crust);
    layer(-s * 0.36f, -s * 0.04f, bread);
    layer(-s * 0.04f, s * 0.08f, Rgb(90, 180, 60));
    layer(s * 0.08f, s * 0.17f, Rgb(220, 60, 50));
    layer(s * 0.17f, s * 0.25f, Rgb(250, 210, 60));
    layer(s * 0.25f, s * 0.42f, crust);
    layer(s * 0.27f, s * 0.4f, bread);
}

void Cake(Canvas& c, float x, float y, float s)
{
    // A round layer cake: sponge and cream in bands, pink icing running over its top, a cherry.
    const std::uint32_t sponge = Rgb(190, 120, 65);
    const std::uint32_t icing = Rgb(250, 180, 205);
    // The bottom ellipse rounds the base, the rectangle is the body, and a cream band crosses it
    // between y + 0.1s and y + 0.16s.
    c.Ellipse(x, y + s * 0.34f, s * 0.44f, s * 0.12f, sponge);
    c.Rect(x - s * 0.44f, y - s * 0.1f, x + s * 0.44f, y + s * 0.34f, sponge);
    c.Rect(x - s * 0.44f, y + s * 0.1f, x + s * 0.44f, y + s * 0.16f, Rgb(255, 245, 235));
    // The icing is a top ellipse plus four drips hanging from it at uneven spacing.
    c.Ellipse(x, y - s * 0.1f, s * 0.44f, s * 0.12f, icing);
    for (float k : {-0.34f, -0.1f, 0.16f, 0.36f})
    {
        c.Ellipse(x + s * k, y + s * 0.0f, s * 0.06f, s * 0.09f, icing);
    }
    c.Circle(x, y - s * 0.26f, s * 0.1f, Rgb(210, 20, 40));
    c.Line(x, y - s * 0.34f, x + s * 0.08f, y - s * 0.46f, s * 0.03f, Rgb(60, 120, 40));
    c.Circle(x - s * 0.03f, y - s * 0.29f, s * 0.03f, Rgb(255, 150, 160));
}

void Coin(Canvas& c, float x, float y, float s)
{
    const std::uint32_t gold = Rgb(236, 190, 60);
    // Three concentric circles: a darker rim 0.05s wide, the gold face, and a centre of radius
    // 0.22s mixed a fifth of the way toward brown. A small light ellipse forms the shine.
    c.Circle(x, y, s * 0.4f, Darker(gold, 0.35f));
    c.Circle(x, y, s * 0.35f, gold);
    c.Circle(x, y, s * 0.22f, Mix(gold, Rgb(120, 80, 20), 0.2f));
    c.Ellipse(x - s * 0.12f, y - s * 0.14f, s * 0.06f, s * 0.04f, Rgb(255, 240, 170));
}

// Sends a dense goods index to its drawing. The cases are exactly 0..21 and kMoney, the same set
// Drawn accepts, and any other index paints nothing.
void Shapes(Canvas& c, int index, float x, float y, float s)
{
    switch (index)
    {
    case 0:
        return Carrot(c, x, y, s);
    case 1:
        return Tomato(c, x, y, s);
    case 2:
        return Potatoes(c, x, y, s);
    case 3:
        return Sunflower(c, x, y, s);
    case 4:
        return Wheat(c, x, y, s);
    case 5:
        return Juice(c, x, y, s);
    case 6:
        return Sauce(c, x, y, s);
    case 7:
        return Oil(c, x, y, s);
    case 8:
        return Flour(c, x, y, s);
    case 9:
        return Parcel(c, x, y, s);
    case 10:
        return Bread(c, x, y, s);
    case 11:
        return FriedPotatoes(c, x, y, s);
    case 12:
        return Dough(c, x, y, s);
    case 13:
        return Eggs(c, x, y, s);
    case 14:
        return Beans(c, x, y, s);
    case 15:
        return RoastedBeans(c, x, y, s);
    case 16:
        return Cream(c, x, y, s);
    case 17:
        return Sandwich(c, x, y, s);
    case 18:
        return Cake(c, x, y, s);
    case 19:
    case 20:
    case 21:
        // Indices 19, 20 and 21 are the same pail at fill 0.45, 0.70 and 0.95.
        return PaintPail(c, x, y, s, 0.45f + 0.25f * static_cast<float>(index - 19));
    case kMoney:
        return Coin(c, x, y, s);
    default:
        return;
    }
}

// A pixel counts as part of a shape when its top byte, the alpha in Argb's packing, is at least
// 110; fainter edge pixels count as background. Example: alpha 109 is background, 110 is solid.
bool Solid(std::uint32_t pixel)
{
    return (pixel >> 24) >= 110u;
}

// A one-pixel dark rim round the picture's shapes, laid under their soft edges.
void AddRim(Platform::Image& picture)
{
    // Marks are gathered first and written in a second pass. This way the neighbour tests read
    // only the painted shapes, never a rim pixel set earlier in the same scan.
    std::vector<bool> rim(picture.pixels.size(), false);
    // rim is indexed y × width + x, which matches pixels holding width × height values row by row.
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
        {
            if (Solid(picture.At(x, y)))
            {
                continue;
            }
            // Only the four edge neighbours count, not diagonals, and a neighbour beyond the
            // picture's border counts as not solid.
            const bool touches = (x > 0 && Solid(picture.At(x - 1, y))) ||
                                 (x + 1 < picture.width && Solid(picture.At(x + 1, y))) ||
                                 (y > 0 && Solid(picture.At(x, y - 1))) ||
                                 (y + 1 < picture.height && Solid(picture.At(x, y + 1)));
            rim[static_cast<std::size_t>(y * picture.width + x)] = touches;
        }
    }
    for (std::size_t i = 0; i < rim.size(); ++i)
    {
        if (rim[i])
        {
            // What little of the shape's soft edge lay here goes under the rim.
            picture.pixels[i] = kRim;
        }
    }
}

} // namespace

void PaintPail(Canvas& c, float cx, float cy, float s, float fill)
{
    const std::uint32_t tin = Rgb(150, 160, 175);
    // The handle is two darker strokes from the body's top corners that meet at (cx, cy − 0.5s);
    // the tapered body follows.
    c.Line(cx - s * 0.3f, cy - s * 0.2f, cx, cy - s * 0.5f, s * 0.05f, Darker(tin, 0.3f));
    c.Line(cx + s * 0.3f, cy - s * 0.2f, cx, cy - s * 0.5f, s * 0.05f, Darker(tin, 0.3f));
    c.Polygon({{cx - s * 0.35f, cy - s * 0.2f},
               {cx + s * 0.35f, cy - s * 0.2f},
               {cx + s * 0.26f, cy + s * 0.4f},
               {cx - s * 0.26f, cy + s * 0.4f}},
              tin);
    if (fill > 0.0f)
    {
        // The water ellipse's centre drops from the rim at y − 0.2s by (1 − fill) × 0.45s, and its
        // half width shrinks by (1 − fill) × 0.06s to follow the taper. Example: fill 0.45 puts it
        // 0.2475s below the rim with a half width of 0.287s.
        c.Ellipse(cx, cy - s * 0.2f + (1.0f - fill) * s * 0.45f, s * 0.32f - (1.0f - fill) * s * 0.06f,
                  s * 0.08f, Rgb(70, 150, 240));
    }
    // A darker hoop round the body between y + 0.05s and y + 0.1s.
    c.Rect(cx - s * 0.3f, cy + s * 0.05f, cx + s * 0.3f, cy + s * 0.1f, Darker(tin, 0.25f));
}

bool Drawn(int denseIndex)
{
    // True for 0..21 and for kMoney (27); 22..26, negatives and every other index have no picture.
    return (denseIndex >= 0 && denseIndex <= 21) || denseIndex == kMoney;
}

void Paint(Canvas& canvas, int denseIndex, float cx, float cy, float size, bool outlined)
{
    // Returns before allocating anything for an index without a picture or for a size of zero or
    // less.
    if (!Drawn(denseIndex) || size <= 0.0f)
    {
        return;
    }
    // Painted apart first, so that the rim rounds the goods alone and not what lies under them.
    const int side = static_cast<int>(std::ceil(size * 1.2f)) + 4;
    // The square is 1.2 × size rounded up, plus 4 pixels, which leaves room round the shapes for
    // the rim. Example: size 18 at cx = 10.5 gives side 26 and left = 10 − 13 = −3, so the goods
    // are drawn at 13.5 inside the square.
    const int left = static_cast<int>(std::floor(cx)) - side / 2;
    const int top = static_cast<int>(std::floor(cy)) - side / 2;
    Platform::Image picture;
    picture.width = side;
    picture.height = side;
    // The square starts fully transparent, so every pixel the shapes leave untouched counts as
    // background in AddRim.
    picture.pixels.assign(static_cast<std::size_t>(side * side), 0u);
    Canvas own(picture, 0, 0, side, side);
    // The centre is shifted into the square's own coordinates, and its fraction of a pixel is
    // kept.
    Shapes(own, denseIndex, cx - static_cast<float>(left), cy - static_cast<float>(top), size);
    if (outlined)
    {
        AddRim(picture);
    }
    // The square goes back at (left, top), which puts the goods where (cx, cy) asked.
    canvas.Stamp(picture, left, top);
}

} // namespace GoodsArt
