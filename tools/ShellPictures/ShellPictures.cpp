// Writes the pictures of the game's shell to the sample data set: the logos, the start-up loading
// screen, the level loading scene, the hint arrow and the main menu's background. Our own flat shapes
// and gradients.
//
//   wf_shell_pictures OUTPUT_FOLDER

#include "platform/Image/Image.h"
#include "tools/ClipPictures/Canvas.h"
#include "tools/Common/Painting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using Painting::Argb;
using Painting::Mix;
using Painting::Paint;
using Painting::WriteJpeg;
using Painting::WritePng;

namespace
{

float Distance(float x, float y, float cx, float cy)
{
    return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
}

// Sky fading to a lighter horizon, with rolling hills below.
std::uint32_t Landscape(int x, int y, float hillHeight)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const float far = 470.0f - hillHeight * 0.6f + 30.0f * std::sin(fx * 0.008f + 1.0f);
    const float near = 560.0f - hillHeight + 40.0f * std::sin(fx * 0.005f);
    if (fy > near)
    {
        return Mix(Argb(255, 92, 150, 64), Argb(255, 48, 96, 40), (fy - near) / 250.0f);
    }
    if (fy > far)
    {
        return Mix(Argb(255, 130, 176, 100), Argb(255, 96, 140, 82), (fy - far) / 120.0f);
    }
    return Mix(Argb(255, 120, 170, 226), Argb(255, 236, 226, 196), fy / 520.0f);
}

// The game's title card: a gold wren-like emblem (a body, a head and a raised tail) on deep green.
std::uint32_t TitleLogo(int x, int y)
{
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const std::uint32_t back =
        Mix(Argb(255, 24, 60, 36), Argb(255, 8, 24, 14), Distance(fx, fy, 512, 384) / 640);
    const bool body = Distance(fx, fy, 512, 400) < 90.0f;
    const bool head = Distance(fx, fy, 600, 318) < 48.0f;
    const bool tail = fx > 380 && fx < 450 && fy > 250 && fy < 400 && (fx - 380) * 2.1f > 400 - fy - 20;
    const bool eye = Distance(fx, fy, 614, 308) < 7.0f;
    const bool ring = std::fabs(Distance(fx, fy, 512, 384) - 220.0f) < 6.0f;
    if (eye)
    {
        return Argb(255, 24, 20, 12);
    }
    if (body || head || tail || ring)
    {
        return Mix(Argb(255, 240, 200, 96), Argb(255, 176, 120, 40), (fy - 160.0f) / 450.0f);
    }
    return back;
}

// The engine's card: a pale ring of eight petals on midnight blue.
std::uint32_t EngineLogo(int x, int y)
{
    const float fx = static_cast<float>(x) - 512.0f;
    const float fy = static_cast<float>(y) - 384.0f;
    const float radius = std::sqrt(fx * fx + fy * fy);
    const float angle = std::atan2(fy, fx);
    const float petal = 150.0f + 40.0f * std::cos(angle * 8.0f);
    const std::uint32_t back = Mix(Argb(255, 20, 28, 64), Argb(255, 6, 8, 24), radius / 640.0f);
    if (radius < petal && radius > 70.0f)
    {
        return Mix(Argb(255, 220, 228, 255), Argb(255, 140, 160, 230), radius / petal);
    }
    return back;
}

// A rounded bar, with a soft shine along its top.
std::uint32_t Bar(int x, int y, int width, int height, std::uint32_t light, std::uint32_t dark)
{
    const float r = static_cast<float>(height) / 2.0f;
    const float fx = static_cast<float>(x) + 0.5f;
    const float fy = static_cast<float>(y) + 0.5f;
    const float cx = std::clamp(fx, r, static_cast<float>(width) - r);
    if (Distance(fx, fy, cx, r) > r)
    {
        return 0;
    }
    return Mix(light, dark, fy / static_cast<float>(height));
}

// The bar's frame: a dark wooden outline around a hollow inside.
std::uint32_t BarFrame(int x, int y, int width, int height)
{
    const std::uint32_t outer = Bar(x, y, width, height, Argb(255, 150, 104, 56), Argb(255, 84, 52, 24));
    const bool inside = x >= 8 && x < width - 8 && y >= 8 && y < height - 8 &&
                        Bar(x - 8, y - 8, width - 16, height - 16, 1, 1) != 0;
    return inside ? 0 : outer;
}

// A picket fence: posts with pointed tops and two rails.
std::uint32_t Fence(int x, int y, int height)
{
    const int inPost = x % 48;
    const bool post = inPost >= 8 && inPost < 36 && y > 14 - std::min(std::abs(inPost - 22), 14);
    const bool rail =
        (y > height / 3 && y < height / 3 + 10) || (y > height * 2 / 3 && y < height * 2 / 3 + 10);
    if (post)
    {
        return inPost < 12 ? Argb(255, 200, 180, 150) : Argb(255, 240, 226, 200);
    }
    return rail ? Argb(255, 206, 190, 160) : 0;
}

// Earth with a grass edge.
std::uint32_t Ground(int x, int y)
{
    const int edge = 12 + static_cast<int>(5.0f * std::sin(static_cast<float>(x) * 0.1f));
    if (y < edge)
    {
        return y < edge - 14 ? 0 : Argb(255, 86, 150, 56);
    }
    const bool pebble = ((x * 7 + y * 13) % 97) == 0;
    return pebble ? Argb(255, 170, 150, 120) : Mix(Argb(255, 126, 90, 52), Argb(255, 86, 58, 30), y / 100.0f);
}

// A distant hedge.
std::uint32_t Hedge(int x, int y)
{
    const float top = 20.0f + 10.0f * std::sin(static_cast<float>(x) * 0.05f) +
                      6.0f * std::sin(static_cast<float>(x) * 0.17f);
    return static_cast<float>(y) > top ? Mix(Argb(255, 70, 120, 60), Argb(255, 40, 80, 38), y / 80.0f) : 0;
}

// The loading screen's figures, 96 x 160, feet at the bottom: the fairy with her wings and wand, the
// gardener in his straw hat and green apron, the girl in her dress with pigtails, the errand boy in his
// red cap; each with a face.
enum class Figure
{
    Fairy,
    Gardener,
    Girl,
    Boy,
};

Platform::Image PaintFigure(Figure figure)
{
    const std::uint32_t skin = Argb(255, 244, 206, 172);
    const std::uint32_t ink = Argb(255, 60, 40, 30);
    const std::uint32_t shoe = Argb(255, 90, 56, 34);
    struct Colours
    {
        std::uint32_t clothes;
        std::uint32_t hair;
        std::uint32_t legs;
    };
    const Colours colours[4] = {{Argb(255, 190, 130, 230), Argb(255, 250, 226, 130), skin},
                                {Argb(255, 70, 130, 60), Argb(255, 130, 84, 40), Argb(255, 110, 80, 50)},
                                {Argb(255, 226, 80, 90), Argb(255, 170, 96, 40), skin},
                                {Argb(255, 70, 110, 190), Argb(255, 70, 46, 30), Argb(255, 90, 80, 70)}};
    const Colours& look = colours[static_cast<int>(figure)];
    Platform::Image image = Paint(96, 160, [](int, int) { return 0u; });
    Canvas c(image, 0, 0, 96, 160);
    if (figure == Figure::Fairy)
    {
        c.Ellipse(30, 66, 18, 26, Argb(170, 190, 230, 250));
        c.Ellipse(66, 66, 18, 26, Argb(170, 190, 230, 250));
    }
    if (figure == Figure::Girl)
    {
        c.Ellipse(31, 44, 6, 12, look.hair);
        c.Ellipse(65, 44, 6, 12, look.hair);
        c.Circle(31, 34, 4, Argb(255, 60, 150, 230));
        c.Circle(65, 34, 4, Argb(255, 60, 150, 230));
    }
    // Legs and shoes.
    c.Rect(40, 118, 46, 152, look.legs);
    c.Rect(51, 118, 57, 152, look.legs);
    c.Ellipse(41, 154, 7, 4, shoe);
    c.Ellipse(56, 154, 7, 4, shoe);
    // Body: a dress or gown flaring out, or a shirt over trousers.
    const bool skirt = figure == Figure::Fairy || figure == Figure::Girl;
    if (skirt)
    {
        c.Polygon({{38, 60}, {58, 60}, {70, 126}, {26, 126}}, look.clothes);
    }
    else
    {
        c.Rect(36, 60, 60, 122, look.clothes);
        c.Rect(38, 104, 58, 122, look.legs);
    }
    if (figure == Figure::Gardener)
    {
        c.Rect(40, 74, 56, 112, Argb(255, 120, 170, 90));
        c.Line(40, 74, 38, 62, 2, Argb(255, 120, 170, 90));
        c.Line(56, 74, 58, 62, 2, Argb(255, 120, 170, 90));
    }
    // Arms, hands.
    c.Line(37, 64, 28, 96, 7, look.clothes);
    c.Line(59, 64, 68, 96, 7, look.clothes);
    c.Circle(28, 99, 4.5f, skin);
    c.Circle(68, 99, 4.5f, skin);
    if (figure == Figure::Fairy)
    {
        c.Line(68, 99, 80, 78, 2, Argb(255, 150, 110, 60));
        c.Circle(80, 76, 4, Argb(255, 255, 230, 100));
    }
    // Neck, head, face.
    c.Rect(44, 50, 52, 62, skin);
    c.Circle(48, 36, 17, skin);
    c.Circle(42, 36, 2.2f, ink);
    c.Circle(54, 36, 2.2f, ink);
    c.Circle(43, 35, 0.8f, Argb(255, 255, 255, 255));
    c.Circle(55, 35, 0.8f, Argb(255, 255, 255, 255));
    c.Circle(37, 43, 3, Argb(110, 230, 100, 100));
    c.Circle(59, 43, 3, Argb(110, 230, 100, 100));
    c.Line(43, 45, 48, 48, 1.4f, ink);
    c.Line(48, 48, 53, 45, 1.4f, ink);
    // Hair and headwear.
    switch (figure)
    {
    case Figure::Fairy:
        c.Ellipse(48, 24, 17, 8, look.hair);
        c.Ellipse(33, 34, 4, 12, look.hair);
        c.Ellipse(63, 34, 4, 12, look.hair);
        c.Polygon({{40, 19}, {44, 11}, {48, 17}, {52, 11}, {56, 19}}, Argb(255, 250, 210, 60));
        break;
    case Figure::Gardener:
        c.Ellipse(48, 23, 26, 6, Argb(255, 236, 200, 100));
        c.Ellipse(48, 17, 14, 9, Argb(255, 236, 200, 100));
        c.Rect(35, 19, 61, 23, Argb(255, 180, 60, 40));
        c.Ellipse(48, 52, 10, 5, look.hair);
        break;
    case Figure::Girl:
        c.Ellipse(48, 24, 17, 8, look.hair);
        break;
    case Figure::Boy:
        c.Ellipse(48, 24, 17, 8, Argb(255, 200, 50, 40));
        c.Rect(31, 22, 65, 27, Argb(255, 200, 50, 40));
        c.Ellipse(62, 27, 10, 3, Argb(255, 150, 30, 30));
        break;
    }
    return image;
}

// The loading scenes' picture: a sun, a cloud, a flower and a bird, one in each quarter.
std::uint32_t SceneParts(int x, int y)
{
    const float fx = static_cast<float>(x % 128);
    const float fy = static_cast<float>(y % 128);
    const int quarter = (x / 128) + 2 * (y / 128);
    switch (quarter)
    {
    case 0:
        return Distance(fx, fy, 64, 64) < 44.0f ? Argb(255, 255, 220, 90) : 0;
    case 1:
        return Distance(fx, fy, 44, 72) < 26.0f || Distance(fx, fy, 72, 60) < 32.0f ||
                       Distance(fx, fy, 96, 76) < 22.0f
                   ? Argb(240, 250, 250, 255)
                   : 0;
    case 2:
        if (Distance(fx, fy, 64, 44) < 12.0f)
        {
            return Argb(255, 250, 210, 60);
        }
        if (Distance(fx, fy, 64, 44) < 30.0f)
        {
            return Argb(255, 230, 100, 140);
        }
        return std::fabs(fx - 64.0f) < 4.0f && fy > 60.0f ? Argb(255, 70, 140, 60) : 0;
    default:
    {
        const float wing = std::fabs(fx - 64.0f);
        return std::fabs(fy - (60.0f + wing * 0.5f)) < 5.0f && wing < 50.0f ? Argb(255, 60, 50, 70) : 0;
    }
    }
}

// The hint arrow: a short gold arrow pointing down and a little to the right, its tip at (118, 177). It
// stands almost upright and narrow, so that over the map shop's cards it lies in the margin at a card's
// left, clear of the neighbouring cards' pictures and titles.
std::uint32_t HintArrowPicture(int x, int y)
{
    constexpr float kTipX = 118.0f;
    constexpr float kTipY = 177.0f;
    // The direction from the tail to the tip.
    constexpr float kAlongX = 0.12f;
    constexpr float kAlongY = 0.9928f;
    constexpr float kHeadLength = 26.0f;
    constexpr float kHeadHalfWidth = 11.0f;
    constexpr float kShaftHalfWidth = 5.5f;
    constexpr float kLength = 66.0f;
    constexpr float kOutline = 2.2f;
    const float dx = static_cast<float>(x) + 0.5f - kTipX;
    const float dy = static_cast<float>(y) + 0.5f - kTipY;
    // Back from the tip along the arrow, and across it.
    const float along = -(dx * kAlongX + dy * kAlongY);
    const float across = std::fabs(dx * kAlongY - dy * kAlongX);
    const float headWidth = along * kHeadHalfWidth / kHeadLength;
    const bool head = along >= 0.0f && along < kHeadLength && across < headWidth;
    const bool shaft = along >= kHeadLength - 2.0f && along < kLength && across < kShaftHalfWidth;
    if (!head && !shaft)
    {
        return 0;
    }
    const bool edge = (head && across > headWidth - kOutline) ||
                      (head && along > kHeadLength - kOutline && across > kShaftHalfWidth - kOutline) ||
                      (shaft && (across > kShaftHalfWidth - kOutline || along > kLength - kOutline));
    return edge ? Argb(255, 120, 70, 10)
                : Mix(Argb(255, 255, 236, 120), Argb(255, 240, 170, 40), along / kLength);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: wf_shell_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool ok = true;
    ok &= WriteJpeg(Paint(1024, 768, TitleLogo), folder + "logo1.jpg");
    ok &= WriteJpeg(Paint(1024, 768, EngineLogo), folder + "logo2.jpg");
    ok &= WriteJpeg(Paint(1024, 768, [](int x, int y) { return Landscape(x, y, 40.0f); }),
                    folder + "main_load_back.jpg");
    ok &= WritePng(Paint(600, 32,
                         [](int x, int y)
                         { return Bar(x, y, 600, 32, Argb(255, 255, 226, 120), Argb(255, 214, 140, 30)); }),
                   folder + "progressbar.png");
    ok &= WritePng(Paint(636, 48, [](int x, int y) { return BarFrame(x, y, 636, 48); }),
                   folder + "progressbar_panel.png");
    ok &= WriteJpeg(Paint(1024, 768, [](int x, int y) { return Landscape(x, y, 0.0f); }),
                    folder + "level_load_back.jpg");
    ok &= WritePng(Paint(1024, 80, Hedge), folder + "level_load_hedge.png");
    ok &= WritePng(Paint(1024, 120, [](int x, int y) { return Fence(x, y, 120); }),
                   folder + "level_load_fence.png");
    ok &= WritePng(Paint(1024, 100, Ground), folder + "level_load_ground.png");
    ok &= WritePng(PaintFigure(Figure::Fairy), folder + "level_load_fairy.png");
    ok &= WritePng(PaintFigure(Figure::Gardener), folder + "level_load_gardener.png");
    ok &= WritePng(PaintFigure(Figure::Girl), folder + "level_load_girl.png");
    ok &= WritePng(PaintFigure(Figure::Boy), folder + "level_load_boy.png");
    ok &= WritePng(Paint(256, 256, SceneParts), folder + "level_load_scene.png");
    ok &= WritePng(Paint(140, 190, HintArrowPicture), folder + "hintarrow.png");
    ok &= WriteJpeg(Paint(1024, 768, [](int x, int y) { return Landscape(x, y, 80.0f); }),
                    folder + "menu_background.jpg");
    return ok ? 0 : 1;
}
