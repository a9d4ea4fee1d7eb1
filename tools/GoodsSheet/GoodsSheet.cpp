// Writes a contact sheet of every goods as the game shows it, to look at and for the players' guide: a
// column per goods (its code of the level series on top), a row per place at the size it is drawn
// there: the goal strip, the storehouse's boxes and the shop's shelves, the storehouse window, a wish
// bubble, a building's sign and the map shop. The first three rows are cut from the pictures the build
// wrote, so the sheet shows what the game loads; the others are painted as their generators paint them.
//
//   wf_goods_sheet MEDIA_FOLDER OUTPUT_PNG

#include "tools/ClipPictures/Canvas.h"
#include "tools/Common/GoodsArt.h"
#include "tools/Common/Painting.h"

#include <cstdio>
#include <filesystem>
#include <string>

using Painting::Argb;

namespace
{

constexpr int kGoods = 19;
constexpr int kColumn = 68;
constexpr int kNumberRow = 26;
constexpr int kMargin = 8;

struct Row
{
    int height;
    std::uint32_t ground;
};

// The rows: goal strip, boxes, store window, bubble, sign, map shop.
constexpr Row kRows[] = {{32, 0xFF6E4A2Au}, {36, 0xFF3A2618u}, {56, 0xFFF6E8C4u},
                         {56, 0xFFB8D8F0u}, {32, 0xFFF0E2BEu}, {56, 0xFFAA7846u}};

// Copies a frame of a picture the build wrote, centred in a cell.
void Cut(Platform::Image& sheet, const Platform::Image& source, int sx, int sy, int w, int h, int cx, int cy)
{
    if (sx + w > source.width || sy + h > source.height)
    {
        return;
    }
    Platform::Image frame;
    frame.width = w;
    frame.height = h;
    frame.pixels.resize(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            frame.pixels[static_cast<std::size_t>(y * w + x)] = source.At(sx + x, sy + y);
        }
    }
    Canvas canvas(sheet, 0, 0, sheet.width, sheet.height);
    canvas.Stamp(frame, cx - w / 2, cy - h / 2);
}

void Number(Canvas& c, int value, float cx, float top)
{
    const std::string digits = std::to_string(value);
    const float width = 14.0f * static_cast<float>(digits.size()) - 6.0f;
    float x = cx - width / 2.0f;
    for (char digit : digits)
    {
        c.Digit(digit - '0', x, top, 8.0f, 16.0f, 2.0f, Argb(255, 60, 40, 24));
        x += 14.0f;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: wf_goods_sheet MEDIA_FOLDER OUTPUT_PNG\n");
        return 2;
    }
    const std::string media = std::string(argv[1]) + "/";
    Platform::Image strip;
    Platform::Image boxes;
    Platform::Image window;
    bool ok = Painting::ReadPng(media + "panel_goods.png", strip);
    ok &= Painting::ReadPng(media + "store_goods.png", boxes);
    ok &= Painting::ReadPng(media + "storeshop_goods.png", window);
    int height = kNumberRow + 2 * kMargin;
    for (const Row& row : kRows)
    {
        height += row.height + 4;
    }
    Platform::Image sheet = Painting::Paint(kGoods * kColumn + 2 * kMargin, height,
                                            [](int, int) { return Argb(255, 236, 226, 204); });
    Canvas c(sheet, 0, 0, sheet.width, sheet.height);
    for (int goods = 0; goods < kGoods; ++goods)
    {
        const int left = kMargin + goods * kColumn;
        const int cx = left + kColumn / 2;
        Number(c, goods + 1, static_cast<float>(cx), kMargin);
        int top = kMargin + kNumberRow;
        for (std::size_t row = 0; row < std::size(kRows); ++row)
        {
            const int bottom = top + kRows[row].height;
            c.Rect(static_cast<float>(left + 2), static_cast<float>(top),
                   static_cast<float>(left + kColumn - 2), static_cast<float>(bottom), kRows[row].ground);
            const int cy = (top + bottom) / 2;
            switch (row)
            {
            case 0:
                Cut(sheet, strip, goods * 24, 0, 24, 24, cx, cy);
                break;
            case 1:
                // The box frame's goods stand about (24, 13) of its 40 x 28.
                Cut(sheet, boxes, goods * 40, 0, 40, 28, cx - 4, cy + 1);
                break;
            case 2:
                Cut(sheet, window, (goods % 14) * 60, (goods / 14) * 50, 60, 50, cx, cy);
                break;
            case 3:
                c.Circle(static_cast<float>(cx), static_cast<float>(cy), 25.0f, Argb(255, 255, 255, 255));
                GoodsArt::Paint(c, goods, static_cast<float>(cx), static_cast<float>(cy), 30.0f, true);
                break;
            case 4:
                GoodsArt::Paint(c, goods, static_cast<float>(cx), static_cast<float>(cy), 18.0f, true);
                break;
            default:
                GoodsArt::Paint(c, goods, static_cast<float>(cx), static_cast<float>(cy), 40.0f, true);
                break;
            }
            top = bottom + 4;
        }
    }
    const std::filesystem::path out(argv[2]);
    std::error_code error;
    std::filesystem::create_directories(out.parent_path(), error);
    ok &= Painting::WritePng(sheet, out.string());
    return ok ? 0 : 1;
}
