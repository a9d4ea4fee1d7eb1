// Writes the pictures of the level's panel, hints and money figures: a parchment window cut into nine
// pieces, the pointer pieces of the hints, a spinning coin, buyer portraits, the panel's strips and the
// goal strip's goods.
//
//   wf_panel_pictures OUTPUT_FOLDER

#include "platform/Image/Image.h"
#include "tools/ClipPictures/Canvas.h"
#include "tools/Common/GoodsArt.h"
#include "tools/Common/Painting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using Painting::Argb;
using Painting::Mix;
using Painting::Paint;
using Painting::WritePng;

namespace
{

// The hint window: 48 x 48, corners of 12 x 12 with a rounded brown rim, a parchment centre.
std::uint32_t HintWindow(int x, int y)
{
    const int size = 48;
    const int radius = 10;
    const int cx = std::clamp(x, radius, size - 1 - radius);
    const int cy = std::clamp(y, radius, size - 1 - radius);
    const float distance = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy));
    if (distance > static_cast<float>(radius))
    {
        return 0;
    }
    if (distance > static_cast<float>(radius) - 3.0f || x < 3 || y < 3 || x > size - 4 || y > size - 4)
    {
        return Argb(255, 110, 74, 36);
    }
    return (x * 7 + y * 3) % 23 == 0 ? Argb(245, 236, 220, 176) : Argb(245, 246, 234, 196);
}

// The pointer piece that replaces the window's corner nearest the point a hint explains: that corner
// (rim on its outer sides) with a tail growing out of it to a tip. 37 x 43, drawn as the window's
// bottom-left corner; the hint mirrors it for the other corners. The hint draws it at a fixed shift from
// the window corner, so the corner lies at (21..33, 2..14) here and the explained point near (11, 25),
// where the tip goes.
constexpr int kPointerWidth = 37;
constexpr int kPointerHeight = 43;

// The distance of (x, y) from the line through a and b, signed by side.
float LineSide(float x, float y, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax;
    const float dy = by - ay;
    return ((x - ax) * dy - (y - ay) * dx) / std::hypot(dx, dy);
}

std::uint32_t HintCorner(int x, int y)
{
    const float px = static_cast<float>(x) + 0.5f;
    const float py = static_cast<float>(y) + 0.5f;
    // The tail: a triangle from the corner's left side (a) and bottom side (b) to the tip (t).
    const float ax = 21.0f;
    const float ay = 3.0f;
    const float bx = 32.0f;
    const float by = 15.0f;
    const float tx = 10.5f;
    const float ty = 25.5f;
    const float toLeft = LineSide(px, py, ax, ay, tx, ty);
    const float toBottom = LineSide(px, py, tx, ty, bx, by);
    const float toCorner = LineSide(px, py, bx, by, ax, ay);
    const bool inTail = (toLeft >= 0.0f && toBottom >= 0.0f && toCorner >= 0.0f) ||
                        (toLeft <= 0.0f && toBottom <= 0.0f && toCorner <= 0.0f);
    if (inTail)
    {
        const bool rim = std::fabs(toLeft) < 2.6f || std::fabs(toBottom) < 2.6f;
        return rim ? Argb(255, 110, 74, 36) : Argb(245, 246, 234, 196);
    }
    if (x >= 21 && x <= 33 && y >= 2 && y <= 14)
    {
        return HintWindow(x - 21, std::min(35 + y - 2, 47));
    }
    return 0;
}

// The map's start hint: one low line of 280 x 40, the hint window laid out as its nine pieces lay it, with
// the bottom-left corner left clear for the pointer piece. The hint draws it as a picture of its own, so
// that it may stand higher than the hint's window places it while its pointer still reaches the button.
constexpr int kStartHintWidth = 280;
constexpr int kStartHintHeight = 40;

int NinePieceTexel(int at, int size)
{
    constexpr int kCorner = 12;
    constexpr int kPicture = 48;
    if (at < kCorner)
    {
        return at;
    }
    if (at >= size - kCorner)
    {
        return kPicture - (size - at);
    }
    return kCorner + (at - kCorner) % (kPicture - 2 * kCorner);
}

std::uint32_t StartHint(int x, int y)
{
    if (x < 12 && y >= kStartHintHeight - 12)
    {
        return 0;
    }
    return HintWindow(NinePieceTexel(x, kStartHintWidth), NinePieceTexel(y, kStartHintHeight));
}

// Eight frames of a spinning coin, 24 x 24 each, side by side.
std::uint32_t Coin(int x, int y)
{
    const int frame = x / 24;
    const float half = 10.0f * std::fabs(std::cos(static_cast<float>(frame) * 3.14159265f / 8.0f)) + 1.5f;
    const float dx = (static_cast<float>(x % 24) - 11.5f) / half;
    const float dy = (static_cast<float>(y) - 11.5f) / 10.5f;
    const float r = dx * dx + dy * dy;
    if (r > 1.0f)
    {
        return 0;
    }
    return r > 0.6f ? Argb(255, 176, 120, 20) : Argb(255, 244, 196, 60);
}

// The buyers' portraits of the panel's queue: 14 of 40 x 40, one per buyer kind in the order of their
// codes (peasant, girl, prince, sleeper, general, smelly man, professor, musician, stout man, princess,
// quiet smelly man, fat man, countess, grandma): a face in a round frame with what each wears on the
// head and round the shoulders, so that the queue shows who is coming.
struct PortraitLook
{
    std::uint32_t skin;
    std::uint32_t hair;
    std::uint32_t top;
    std::uint32_t hat;
    int headwear; // 0 none, 1 straw hat, 2 pigtails, 3 crown, 4 night cap, 5 peaked cap, 6 beanie,
                  // 7 bald, 8 beret, 9 tiara, 10 flat cap, 11 tall wig, 12 bun
    int face;     // 0 plain, 1 beard, 2 moustache, 3 glasses
};

void PaintPortrait(Canvas& c, const PortraitLook& look)
{
    const std::uint32_t ink = Argb(255, 60, 40, 30);
    c.Circle(20, 20, 19.5f, Argb(255, 120, 84, 40));
    c.Circle(20, 20, 18, Argb(255, 200, 226, 240));
    // Long hair and wigs fall behind the head.
    if (look.headwear == 2 || look.headwear == 9)
    {
        c.Ellipse(20, 22, 11, 11, look.hair);
    }
    if (look.headwear == 11)
    {
        c.Ellipse(20, 10, 10, 9, look.hair);
    }
    c.Ellipse(20, 40, 15, 10, look.top);
    c.Rect(17, 27, 23, 32, look.skin);
    c.Circle(20, 20, 8.5f, look.skin);
    // Eyes, cheeks and a smile.
    c.Circle(17, 19, 1.2f, ink);
    c.Circle(23, 19, 1.2f, ink);
    c.Circle(15.5f, 23, 1.6f, Argb(120, 230, 110, 100));
    c.Circle(24.5f, 23, 1.6f, Argb(120, 230, 110, 100));
    c.Line(18, 25, 20, 26, 0.9f, ink);
    c.Line(20, 26, 22, 25, 0.9f, ink);
    switch (look.face)
    {
    case 1:
        c.Ellipse(20, 27, 7, 4, look.hair);
        c.Line(18, 24.5f, 22, 24.5f, 0.9f, ink);
        break;
    case 2:
        c.Ellipse(17.5f, 23.5f, 3, 1.3f, look.hair);
        c.Ellipse(22.5f, 23.5f, 3, 1.3f, look.hair);
        break;
    case 3:
        c.Circle(17, 19, 2.6f, ink);
        c.Circle(17, 19, 1.8f, Argb(255, 230, 240, 250));
        c.Circle(23, 19, 2.6f, ink);
        c.Circle(23, 19, 1.8f, Argb(255, 230, 240, 250));
        c.Circle(17, 19, 0.9f, ink);
        c.Circle(23, 19, 0.9f, ink);
        break;
    default:
        break;
    }
    switch (look.headwear)
    {
    case 1: // straw hat
        c.Ellipse(20, 13, 14, 3, look.hat);
        c.Ellipse(20, 10, 7, 5, look.hat);
        c.Rect(13, 11, 27, 13, Argb(255, 180, 60, 40));
        break;
    case 2: // pigtails with bows
        c.Ellipse(20, 13, 9, 4.5f, look.hair);
        c.Ellipse(8, 25, 3, 5, look.hair);
        c.Ellipse(32, 25, 3, 5, look.hair);
        c.Circle(9, 20, 2.2f, look.hat);
        c.Circle(31, 20, 2.2f, look.hat);
        break;
    case 3: // crown
        c.Ellipse(20, 14, 9, 4, look.hair);
        c.Polygon({{13, 13}, {13, 5}, {16.5f, 9}, {20, 3}, {23.5f, 9}, {27, 5}, {27, 13}}, look.hat);
        c.Circle(20, 10, 1.3f, Argb(255, 200, 30, 40));
        break;
    case 4: // night cap with a bobble
        c.Polygon({{11, 15}, {29, 15}, {34, 6}, {22, 5}}, look.hat);
        c.Circle(34, 7, 2.4f, Argb(255, 250, 250, 250));
        c.Rect(11, 13, 29, 16, Argb(255, 250, 250, 250));
        break;
    case 5: // peaked cap
        c.Rect(11, 8, 29, 14, look.hat);
        c.Ellipse(16, 14.5f, 8, 2, ink);
        c.Circle(20, 10.5f, 1.5f, Argb(255, 240, 200, 60));
        break;
    case 6: // beanie
        c.Ellipse(20, 14, 10, 7, look.hat);
        c.Rect(10, 13, 30, 16, Mix(look.hat, ink, 0.3f));
        break;
    case 7: // bald crown, hair at the sides
        c.Ellipse(11.5f, 19, 2.5f, 4, look.hair);
        c.Ellipse(28.5f, 19, 2.5f, 4, look.hair);
        c.Ellipse(23, 14, 1.5f, 1, Argb(160, 255, 255, 255));
        break;
    case 8: // beret
        c.Ellipse(18, 12.5f, 11, 4.5f, look.hat);
        c.Line(19, 8, 20, 6, 1.2f, look.hat);
        c.Ellipse(20, 15, 8, 2, look.hair);
        break;
    case 9: // long fair hair with a tiara
        c.Ellipse(20, 13.5f, 9.5f, 4.5f, look.hair);
        c.Polygon({{14, 12}, {17, 9}, {20, 6}, {23, 9}, {26, 12}}, look.hat);
        c.Circle(20, 9.5f, 1.2f, Argb(255, 80, 160, 230));
        break;
    case 10: // flat cap
        c.Ellipse(20, 13, 10, 5, look.hat);
        c.Ellipse(25, 14.5f, 7, 2, Mix(look.hat, ink, 0.3f));
        break;
    case 11: // tall powdered wig
        c.Ellipse(20, 13, 10, 5, look.hair);
        c.Circle(13, 16, 3, look.hair);
        c.Circle(27, 16, 3, look.hair);
        break;
    case 12: // grey hair in a bun
        c.Ellipse(20, 13.5f, 9.5f, 4.5f, look.hair);
        c.Circle(20, 7, 3.5f, look.hair);
        break;
    default:
        c.Ellipse(20, 13.5f, 9, 4, look.hair);
        break;
    }
}

Platform::Image Portraits()
{
    constexpr std::uint32_t kFair = 0xFFF6CEAAu;
    constexpr std::uint32_t kTan = 0xFFDEAA7Cu;
    constexpr std::uint32_t kDark = 0xFFA06E4Cu;
    constexpr std::uint32_t kOld = 0xFFECC4A8u;
    static const PortraitLook kLooks[14] = {
        {kTan, 0xFFC8C8C4u, 0xFF6A8A3Cu, 0xFFE8C460u, 1, 1},   // peasant
        {kFair, 0xFFF4C446u, 0xFF3C96E6u, 0xFF3C96E6u, 2, 0},  // girl
        {kFair, 0xFF6E461Eu, 0xFF8A2A9Au, 0xFFFAC828u, 3, 0},  // prince
        {kFair, 0xFF785032u, 0xFF3C50AAu, 0xFF3C50AAu, 4, 0},  // sleeper
        {kTan, 0xFF5A5A5Au, 0xFF3C5A32u, 0xFF3C5A32u, 5, 2},   // general
        {kDark, 0xFF46321Eu, 0xFF96643Cu, 0xFF965A3Cu, 6, 1},  // smelly man
        {kOld, 0xFFDCDCDCu, 0xFFF0F0F0u, 0xFFF0F0F0u, 7, 3},   // professor
        {kFair, 0xFF281E1Eu, 0xFF961E3Cu, 0xFF961E3Cu, 8, 0},  // musician
        {kOld, 0xFF787878u, 0xFFC06030u, 0xFFC06030u, 7, 2},   // stout man
        {kFair, 0xFFFAD25Au, 0xFFE678AAu, 0xFFFAD23Cu, 9, 0},  // princess
        {kDark, 0xFF46321Eu, 0xFF7A6A4Au, 0xFF5A7A5Au, 6, 1},  // quiet smelly man
        {kFair, 0xFFC86428u, 0xFF3C8C46u, 0xFF3C8C46u, 10, 0}, // fat man
        {kOld, 0xFFEBEBF5u, 0xFF7A3A8Au, 0xFF7A3A8Au, 11, 0},  // countess
        {kOld, 0xFFC8C8CDu, 0xFF9A6A9Au, 0xFF9A6A9Au, 12, 3},  // grandma
    };
    Platform::Image image = Paint(40 * 14, 40, [](int, int) { return 0u; });
    for (int kind = 0; kind < 14; ++kind)
    {
        Canvas c(image, kind * 40, 0, 40, 40);
        PaintPortrait(c, kLooks[kind]);
    }
    return image;
}

// The panel's strips: wood-brown with a lighter rim.
std::uint32_t Strip(int x, int y, int height)
{
    if (y < 3 || y >= height - 2)
    {
        return Argb(255, 120, 84, 40);
    }
    const int grain = (x / 7 + y * 3) % 11 == 0 ? 12 : 0;
    return Argb(235, 196 - grain, 156 - grain, 96 - grain);
}

// The goal strip along the top: the same rim, over pale paper, so that the goals' small figures (dark
// brown and orange) and the money and the clock stand out from it.
std::uint32_t TopStrip(int x, int y, int height)
{
    if (y < 3 || y >= height - 2)
    {
        return Argb(255, 120, 84, 40);
    }
    const int grain = (x / 7 + y * 3) % 11 == 0 ? 6 : 0;
    return Argb(255, 250 - grain, 244 - grain, 226 - grain);
}

// The medal: gold, silver, and bronze once both times are past; 32 x 32 each.
std::uint32_t Medal(int x, int y)
{
    const int frame = x / 32;
    const float dx = static_cast<float>(x % 32) - 15.5f;
    const float dy = static_cast<float>(y) - 15.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > 14.0f)
    {
        return 0;
    }
    const bool rim = r > 11.0f;
    if (frame == 2)
    {
        // Past both times: the plain bronze of a level simply won, with no time of its own.
        return rim ? Argb(255, 140, 80, 36) : Argb(255, 205, 127, 64);
    }
    if (frame == 0)
    {
        return rim ? Argb(255, 200, 140, 20) : Argb(255, 250, 204, 60);
    }
    return rim ? Argb(255, 130, 130, 140) : Argb(255, 210, 210, 220);
}

// Upgrade dots: a level still to reach (hollow) and a level reached (filled); 12 x 12 each.
std::uint32_t Dot(int x, int y)
{
    const float dx = static_cast<float>(x % 12) - 5.5f;
    const float dy = static_cast<float>(y) - 5.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    if (r > 5.5f)
    {
        return 0;
    }
    if (x < 12)
    {
        return r > 3.5f ? Argb(255, 110, 74, 36) : 0;
    }
    return Argb(255, 80, 160, 60);
}

// The tick over a met goal: 24 x 24.
std::uint32_t Check(int x, int y)
{
    const bool first = x >= 3 && x <= 10 && std::abs(y - (x + 8)) <= 2;
    const bool second = x >= 9 && x <= 21 && std::abs(y - (28 - x)) <= 2;
    return first || second ? Argb(255, 40, 150, 40) : 0;
}

// Goods icons of the goal strip: 28 of 24 x 24, the same goods pictures the field and the bubbles show.
Platform::Image GoalGoods()
{
    constexpr int kFrames = 28;
    constexpr int kSize = 24;
    Platform::Image image = Paint(kSize * kFrames, kSize, [](int, int) { return 0u; });
    for (int frame = 0; frame < kFrames; ++frame)
    {
        Canvas c(image, frame * kSize, 0, kSize, kSize);
        GoodsArt::Paint(c, frame, 12.0f, 12.0f, 20.0f, true);
    }
    return image;
}

// Entity icons of the panel's pages: 12 of 64 x 64, a framed square with a stripe of the kind's colour.
std::uint32_t Icon(int x, int y)
{
    const int frame = x / 64;
    const int lx = x % 64;
    if (lx < 2 || y < 2 || lx > 61 || y > 61)
    {
        return Argb(255, 110, 74, 36);
    }
    if (y > 40)
    {
        return Argb(255, 70 + (frame * 41) % 180, 120 + (frame * 23) % 120, 60 + (frame * 67) % 180);
    }
    return Argb(255, 236, 224, 190);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: wf_panel_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool ok = true;
    ok &= WritePng(Paint(48, 48, HintWindow), folder + "hint_window.png");
    ok &= WritePng(Paint(kPointerWidth, kPointerHeight, HintCorner), folder + "hint_corners.png");
    ok &= WritePng(Paint(kStartHintWidth, kStartHintHeight, StartHint), folder + "hint_start.png");
    ok &= WritePng(Paint(24 * 8, 24, Coin), folder + "coin.png");
    ok &= WritePng(Portraits(), folder + "portraits.png");
    ok &=
        WritePng(Paint(1024, 95, [](int x, int y) { return Strip(x, y, 95); }), folder + "panel_bottom.png");
    ok &=
        WritePng(Paint(1024, 36, [](int x, int y) { return TopStrip(x, y, 36); }), folder + "panel_top.png");
    ok &= WritePng(Paint(190, 40, [](int x, int y) { return Strip(x, y, 40); }), folder + "panel_tab.png");
    ok &= WritePng(Paint(96, 32, Medal), folder + "panel_medal.png");
    ok &= WritePng(Paint(24, 12, Dot), folder + "panel_dots.png");
    ok &= WritePng(Paint(24, 24, Check), folder + "panel_check.png");
    ok &= WritePng(GoalGoods(), folder + "panel_goods.png");
    ok &= WritePng(Paint(64 * 12, 64, Icon), folder + "panel_icons.png");
    return ok ? 0 : 1;
}
