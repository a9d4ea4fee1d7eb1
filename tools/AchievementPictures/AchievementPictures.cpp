// Writes the pictures of the achievements: "badges.png", a medal on a ribbon for every achievement with
// a picture of what it counts (lit and greyed at 96 x 96, lit at 128 x 128 for the alert), and
// "achievements.png", the window's row card, its grey cover, the picture slot, the progress bar, the tab
// marks and the slider.
//
//   wf_achievement_pictures OUTPUT_FOLDER

#include "tools/ClipPictures/Canvas.h"
#include "tools/Common/GoodsArt.h"
#include "tools/Common/Painting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

using Painting::Argb;
using Painting::Mix;
using Painting::Paint;
using Painting::WritePng;

namespace
{

constexpr int kBadges = 15;
constexpr int kColumns = 8;
constexpr int kSmall = 96;
constexpr int kLarge = 128;

// Ribbon colours, one per achievement.
constexpr std::array<std::uint32_t, kBadges> kRibbons = {
    0xFFC03030, 0xFFE07820, 0xFF3050B0, 0xFFD03040, 0xFF40A040, 0xFFB08020, 0xFF2080A0, 0xFF906030,
    0xFF60A030, 0xFF8040B0, 0xFFE0A020, 0xFF404040, 0xFFD0B020, 0xFF30A090, 0xFF5060C0};

std::uint32_t Grey(std::uint32_t colour)
{
    const int r = static_cast<int>((colour >> 16) & 0xFF);
    const int g = static_cast<int>((colour >> 8) & 0xFF);
    const int b = static_cast<int>(colour & 0xFF);
    const int a = static_cast<int>(colour >> 24);
    const int grey = (r * 3 + g * 5 + b * 2) / 10 * 6 / 10 + 30;
    return Argb(a, grey, grey, grey + 6);
}

// One badge of side size: two ribbon tails from the top edge to a round gold medal with a cream face
// for its picture.
std::uint32_t Badge(int id, int x, int y, int size)
{
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
    const float dx = u - 0.5f;
    const float dy = v - 0.6f;
    const float r = std::sqrt(dx * dx + dy * dy);
    std::uint32_t colour = 0;
    const std::uint32_t ribbon = kRibbons[static_cast<std::size_t>(id)];
    for (const float side : {-1.0f, 1.0f})
    {
        const float centre = 0.5f + side * (0.2f - 0.36f * v);
        if (v < 0.5f && std::fabs(u - centre) < 0.09f)
        {
            const bool stripe = std::fabs(u - centre) < 0.025f;
            colour = stripe ? Mix(ribbon, 0xFFFFFFFF, 0.6f) : ribbon;
        }
    }
    if (r < 0.37f)
    {
        colour = Argb(255, 150, 96, 20); // outer rim
    }
    if (r < 0.34f)
    {
        const float light = std::clamp(0.5f - (dx + dy) * 1.2f, 0.0f, 1.0f);
        colour = Mix(Argb(255, 214, 150, 30), Argb(255, 255, 228, 110), light);
    }
    if (r < 0.27f && r > 0.25f)
    {
        colour = Argb(255, 176, 118, 24); // inner ring
    }
    if (r <= 0.25f)
    {
        colour = Argb(255, 252, 244, 218);
    }
    return colour;
}

// "badges.png": rows 0-1 lit 96 px badges, rows 2-3 the same (greyed with their pictures), then 128 px
// lit badges below.
std::uint32_t Badges(int x, int y)
{
    const int smallRows = 2;
    if (y < kSmall * smallRows * 2)
    {
        const int row = y / kSmall;
        const int id = (row % smallRows) * kColumns + x / kSmall;
        if (x >= kSmall * kColumns || id >= kBadges)
        {
            return 0;
        }
        return Badge(id, x % kSmall, y % kSmall, kSmall);
    }
    const int ly = y - kSmall * smallRows * 2;
    const int id = (ly / kLarge) * kColumns + x / kLarge;
    return id < kBadges ? Badge(id, x % kLarge, ly % kLarge, kLarge) : 0;
}

// What an achievement counts, drawn on its medal's face about (x, y), about s across.
void Emblem(Canvas& c, int id, float x, float y, float s)
{
    const std::uint32_t ink = Argb(255, 70, 46, 24);
    switch (id)
    {
    case 0: // every building and upgrade: a house with a flag
        c.Rect(x - s * 0.32f, y - s * 0.02f, x + s * 0.32f, y + s * 0.4f, Argb(255, 230, 200, 150));
        c.Polygon({{x - s * 0.42f, y}, {x, y - s * 0.32f}, {x + s * 0.42f, y}}, Argb(255, 190, 60, 40));
        c.Rect(x - s * 0.08f, y + s * 0.14f, x + s * 0.08f, y + s * 0.4f, Argb(255, 110, 70, 36));
        c.Line(x, y - s * 0.32f, x, y - s * 0.5f, s * 0.04f, ink);
        c.Polygon({{x, y - s * 0.5f}, {x + s * 0.2f, y - s * 0.44f}, {x, y - s * 0.38f}},
                  Argb(255, 60, 140, 60));
        return;
    case 1: // wheat sold
        return GoodsArt::Paint(c, 4, x, y, s, true);
    case 2: // the thief caught: the bars of his cage
        c.Rect(x - s * 0.36f, y - s * 0.36f, x + s * 0.36f, y + s * 0.4f, Argb(255, 90, 70, 60));
        c.Circle(x, y - s * 0.02f, s * 0.16f, Argb(255, 240, 200, 160));
        c.Rect(x - s * 0.18f, y - s * 0.08f, x + s * 0.18f, y + s * 0.0f, Argb(255, 30, 30, 40));
        for (float k : {-0.27f, -0.09f, 0.09f, 0.27f})
        {
            c.Line(x + s * k, y - s * 0.36f, x + s * k, y + s * 0.4f, s * 0.06f, Argb(255, 190, 190, 200));
        }
        c.Line(x - s * 0.38f, y - s * 0.36f, x + s * 0.38f, y - s * 0.36f, s * 0.07f,
               Argb(255, 150, 150, 160));
        c.Line(x - s * 0.38f, y + s * 0.4f, x + s * 0.38f, y + s * 0.4f, s * 0.07f, Argb(255, 150, 150, 160));
        return;
    case 3: // sunflowers sold
        return GoodsArt::Paint(c, 3, x, y, s, true);
    case 4: // every crop sale: a basket of carrots and tomatoes
        GoodsArt::Paint(c, 0, x - s * 0.14f, y - s * 0.16f, s * 0.6f, true);
        GoodsArt::Paint(c, 1, x + s * 0.16f, y - s * 0.1f, s * 0.5f, true);
        c.Polygon({{x - s * 0.44f, y + s * 0.02f},
                   {x + s * 0.44f, y + s * 0.02f},
                   {x + s * 0.32f, y + s * 0.42f},
                   {x - s * 0.32f, y + s * 0.42f}},
                  Argb(255, 180, 130, 60));
        c.Line(x - s * 0.4f, y + s * 0.14f, x + s * 0.4f, y + s * 0.14f, s * 0.04f, Argb(255, 130, 90, 40));
        c.Line(x - s * 0.36f, y + s * 0.28f, x + s * 0.36f, y + s * 0.28f, s * 0.04f, Argb(255, 130, 90, 40));
        return;
    case 5: // money banked: a stack of coins
        for (int coin = 0; coin < 4; ++coin)
        {
            const float cy = y + s * 0.32f - static_cast<float>(coin) * s * 0.16f;
            c.Ellipse(x, cy + s * 0.05f, s * 0.36f, s * 0.13f, Argb(255, 170, 120, 30));
            c.Ellipse(x, cy, s * 0.36f, s * 0.13f, Argb(255, 244, 196, 60));
        }
        c.Ellipse(x, y - s * 0.16f, s * 0.2f, s * 0.06f, Argb(255, 210, 160, 40));
        return;
    case 6: // levels won: a road to a flag on a hill
        c.Ellipse(x, y + s * 0.42f, s * 0.46f, s * 0.2f, Argb(255, 110, 170, 70));
        c.Polygon({{x - s * 0.3f, y + s * 0.44f},
                   {x - s * 0.1f, y + s * 0.44f},
                   {x + s * 0.06f, y + s * 0.24f},
                   {x + s * 0.0f, y + s * 0.24f}},
                  Argb(255, 220, 190, 130));
        c.Line(x + s * 0.06f, y + s * 0.26f, x + s * 0.06f, y - s * 0.42f, s * 0.05f, ink);
        c.Polygon(
            {{x + s * 0.08f, y - s * 0.42f}, {x + s * 0.42f, y - s * 0.28f}, {x + s * 0.08f, y - s * 0.14f}},
            Argb(255, 200, 40, 40));
        return;
    case 7: // carrots sold
        return GoodsArt::Paint(c, 0, x, y, s, true);
    case 8: // tomatoes sold
        return GoodsArt::Paint(c, 1, x, y, s, true);
    case 9: // best times: a stopwatch
        c.Rect(x - s * 0.07f, y - s * 0.46f, x + s * 0.07f, y - s * 0.34f, ink);
        c.Circle(x, y + s * 0.06f, s * 0.38f, ink);
        c.Circle(x, y + s * 0.06f, s * 0.32f, Argb(255, 255, 255, 250));
        c.Line(x, y + s * 0.06f, x, y - s * 0.18f, s * 0.06f, Argb(255, 200, 40, 40));
        c.Line(x, y + s * 0.06f, x + s * 0.16f, y + s * 0.12f, s * 0.05f, ink);
        return;
    case 10: // potatoes sold
        return GoodsArt::Paint(c, 2, x, y, s, true);
    case 11: // a bag caught in the air: the thief's sack falling, a hand below
        c.Line(x - s * 0.2f, y - s * 0.46f, x - s * 0.2f, y - s * 0.3f, s * 0.04f, Argb(255, 150, 120, 90));
        c.Line(x + s * 0.2f, y - s * 0.46f, x + s * 0.2f, y - s * 0.3f, s * 0.04f, Argb(255, 150, 120, 90));
        c.Ellipse(x, y - s * 0.02f, s * 0.26f, s * 0.22f, Argb(255, 150, 110, 70));
        c.Polygon({{x - s * 0.1f, y - s * 0.2f},
                   {x + s * 0.1f, y - s * 0.2f},
                   {x + s * 0.14f, y - s * 0.32f},
                   {x - s * 0.14f, y - s * 0.32f}},
                  Argb(255, 150, 110, 70));
        c.Ellipse(x, y + s * 0.38f, s * 0.3f, s * 0.1f, Argb(255, 240, 200, 160));
        c.Rect(x - s * 0.3f, y + s * 0.3f, x - s * 0.22f, y + s * 0.38f, Argb(255, 240, 200, 160));
        c.Rect(x + s * 0.22f, y + s * 0.3f, x + s * 0.3f, y + s * 0.38f, Argb(255, 240, 200, 160));
        return;
    case 12: // the gold rating everywhere: a gold cup
        c.Polygon({{x - s * 0.3f, y - s * 0.36f},
                   {x + s * 0.3f, y - s * 0.36f},
                   {x + s * 0.16f, y + s * 0.06f},
                   {x - s * 0.16f, y + s * 0.06f}},
                  Argb(255, 240, 190, 50));
        c.Ellipse(x - s * 0.32f, y - s * 0.18f, s * 0.1f, s * 0.14f, Argb(255, 200, 150, 30));
        c.Ellipse(x + s * 0.32f, y - s * 0.18f, s * 0.1f, s * 0.14f, Argb(255, 200, 150, 30));
        c.Rect(x - s * 0.05f, y + s * 0.04f, x + s * 0.05f, y + s * 0.26f, Argb(255, 220, 170, 40));
        c.Rect(x - s * 0.22f, y + s * 0.26f, x + s * 0.22f, y + s * 0.38f, Argb(255, 200, 150, 30));
        c.Ellipse(x - s * 0.1f, y - s * 0.24f, s * 0.05f, s * 0.08f, Argb(255, 255, 240, 170));
        return;
    case 13: // a busy shop: a stall with a striped awning and goods on its counter
        for (int stripe = 0; stripe < 5; ++stripe)
        {
            const float left = x - s * 0.42f + static_cast<float>(stripe) * s * 0.168f;
            c.Rect(left, y - s * 0.36f, left + s * 0.17f, y - s * 0.1f,
                   stripe % 2 == 0 ? Argb(255, 200, 50, 50) : Argb(255, 250, 246, 236));
        }
        c.Rect(x - s * 0.36f, y - s * 0.1f, x - s * 0.3f, y + s * 0.4f, Argb(255, 120, 80, 40));
        c.Rect(x + s * 0.3f, y - s * 0.1f, x + s * 0.36f, y + s * 0.4f, Argb(255, 120, 80, 40));
        c.Rect(x - s * 0.42f, y + s * 0.18f, x + s * 0.42f, y + s * 0.4f, Argb(255, 170, 120, 70));
        GoodsArt::Paint(c, 1, x - s * 0.12f, y + s * 0.06f, s * 0.26f, true);
        GoodsArt::Paint(c, 0, x + s * 0.14f, y + s * 0.04f, s * 0.28f, true);
        return;
    default: // a long day: the sun going down and the moon coming up
        c.Circle(x - s * 0.14f, y + s * 0.06f, s * 0.26f, Argb(255, 250, 170, 40));
        c.Rect(x - s * 0.46f, y + s * 0.1f, x + s * 0.46f, y + s * 0.4f, Argb(255, 110, 170, 70));
        c.Circle(x + s * 0.24f, y - s * 0.26f, s * 0.16f, Argb(255, 230, 230, 200));
        c.Circle(x + s * 0.3f, y - s * 0.3f, s * 0.13f, Argb(255, 252, 244, 218));
        return;
    }
}

// Lays the pictures on the medals of the sheet: the lit rows, the greyed rows (made grey after), the
// large lit rows.
void AddEmblems(Platform::Image& sheet)
{
    for (int id = 0; id < kBadges; ++id)
    {
        const int column = id % kColumns;
        const int row = id / kColumns;
        const auto paint = [&](int left, int top, int size)
        {
            Canvas c(sheet, left, top, size, size);
            const float side = static_cast<float>(size);
            Emblem(c, id, side * 0.5f, side * 0.6f, side * 0.36f);
        };
        paint(column * kSmall, row * kSmall, kSmall);
        paint(column * kSmall, (row + 2) * kSmall, kSmall);
        paint(column * kLarge, kSmall * 4 + row * kLarge, kLarge);
        for (int y = (row + 2) * kSmall; y < (row + 3) * kSmall; ++y)
        {
            for (int x = column * kSmall; x < (column + 1) * kSmall; ++x)
            {
                std::uint32_t& pixel =
                    sheet.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet.width) +
                                 static_cast<std::size_t>(x)];
                pixel = pixel == 0 ? 0 : Grey(pixel);
            }
        }
    }
}

// Inside a rectangle with rounded corners of the given radius.
bool InRounded(int x, int y, int left, int top, int right, int bottom, int radius)
{
    if (x < left || y < top || x >= right || y >= bottom)
    {
        return false;
    }
    const int cx = std::clamp(x, left + radius, right - 1 - radius);
    const int cy = std::clamp(y, top + radius, bottom - 1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

// The row card, 560 x 120: parchment with a brown rim, a slot for the picture and a coin by the prize.
std::uint32_t RowCard(int x, int y)
{
    if (!InRounded(x, y, 0, 0, 560, 120, 12))
    {
        return 0;
    }
    if (!InRounded(x, y, 3, 3, 557, 117, 10))
    {
        return Argb(255, 120, 80, 36);
    }
    const float coin = std::hypot(static_cast<float>(x - 488), static_cast<float>(y - 106));
    if (coin < 9.0f)
    {
        return coin > 7.0f ? Argb(255, 176, 120, 20) : Argb(255, 244, 196, 60);
    }
    if (InRounded(x, y, 16, 8, 120, 112, 8))
    {
        return InRounded(x, y, 18, 10, 118, 110, 7) ? Argb(255, 250, 242, 214) : Argb(255, 170, 130, 80);
    }
    const int grain = (x * 5 + y * 11) % 37 == 0 ? 10 : 0;
    return Argb(250, 240 - grain, 226 - grain, 186 - grain);
}

// The cover of a row still to earn: the card's shape in a grey veil.
std::uint32_t RowCover(int x, int y)
{
    return InRounded(x, y, 0, 0, 560, 120, 12) ? Argb(120, 110, 110, 116) : 0;
}

// The backdrop of a greyed picture: a dark slate square, 116 x 108.
std::uint32_t Quad(int x, int y)
{
    return InRounded(x, y, 0, 0, 116, 108, 10) ? Argb(255, 78, 80, 92) : 0;
}

// A tab strip of 660 x 40: a thin line under the three tabs, the chosen tab lit as a golden plate.
std::uint32_t Mark(int chosen, int x, int y)
{
    const int left = chosen * 220 + 4;
    if (InRounded(x, y, left, 0, left + 212, 42, 10))
    {
        if (!InRounded(x, y, left + 2, 2, left + 210, 42, 8))
        {
            return Argb(255, 150, 100, 30);
        }
        return Mix(Argb(255, 255, 232, 150), Argb(255, 236, 190, 80), static_cast<float>(y) / 40.0f);
    }
    return y >= 37 ? Argb(255, 150, 100, 30) : 0;
}

std::uint32_t Atlas(int x, int y)
{
    if (y < 120 && x < 560)
    {
        return RowCard(x, y);
    }
    if (y < 240 && x < 560)
    {
        return RowCover(x, y - 120);
    }
    if (x >= 560 && x < 676 && y < 108)
    {
        return Quad(x - 560, y);
    }
    if (x >= 560 && x < 730 && y >= 120 && y < 134)
    {
        const float t = static_cast<float>(y - 120) / 13.0f;
        return Mix(Argb(255, 150, 220, 90), Argb(255, 50, 140, 40), t); // progress: green, lit on top
    }
    if (x >= 560 && x < 730 && y >= 140 && y < 154)
    {
        const bool rim = y == 140 || y == 153 || x == 560 || x == 729;
        return rim ? Argb(255, 90, 60, 30) : Argb(255, 60, 44, 28);
    }
    if (y >= 240 && y < 360 && x < 660)
    {
        return Mark((y - 240) / 40, x, (y - 240) % 40);
    }
    if (x >= 760 && x < 784 && y < 414)
    {
        return InRounded(x, y, 766, 0, 778, 414, 6) ? Argb(255, 110, 76, 40) : 0; // slider groove
    }
    if (x >= 790 && x < 814 && y < 414)
    {
        return InRounded(x, y, 796, 0, 808, 414, 6) ? Argb(255, 200, 150, 60) : 0; // groove travelled
    }
    if (x >= 820 && x < 844 && y < 48 && InRounded(x, y, 820, 0, 844, 48, 8))
    {
        const bool rim = !InRounded(x, y, 822, 2, 842, 46, 7);
        const bool notch = (y == 18 || y == 24 || y == 30) && x > 826 && x < 838;
        return rim || notch ? Argb(255, 100, 64, 28) : Argb(255, 196, 146, 80); // wooden knob
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: wf_achievement_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool ok = true;
    Platform::Image badges = Paint(kLarge * kColumns, kSmall * 4 + kLarge * 2, Badges);
    AddEmblems(badges);
    ok &= WritePng(badges, folder + "badges.png");
    ok &= WritePng(Paint(1024, 512, Atlas), folder + "achievements.png");
    return ok ? 0 : 1;
}
