// Renders the sample data's bitmap fonts from a system font: for each font a PNG picture of white
// glyphs whose alpha is the coverage (empty texels in the font's shade), and a ".fnt" script that names the
// picture and lists, per UTF-16 code, the glyph's rectangle in it. Every rectangle of a font has the same
// height (the line height) and its width is the pen advance, which is how the engine lays text out (a
// rimmed font's cells, and so its advances and line, are two pixels larger to hold the rim; a font meant
// to be drawn closer than its cells has cells as much wider).
//
// Usage: wf_font_generator OUTPUT_FOLDER REGULAR.ttf BOLD.ttf

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "tools/Common/RgbaPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{

struct FontSpec
{
    const char* name; // file name without extension
    bool bold;
    int pixelSize;
    // How much heavier the strokes are than the face's: pixels added across (half on each side) and whole
    // pixels added below. The advances stay the face's, so text lays out exactly as with the plain face.
    float widenAcross;
    int widenDown;
    // The colour of the picture's empty texels. Drawn at its own size a glyph never samples them; shrunk
    // or stretched, filtering blends them into the glyph's edge.
    std::uint8_t emptyShade;
    // The width in pixels of a dark rim painted round every stroke (0: none), for text that must read
    // over light and dark pictures alike. A rimmed font's cells are a pixel wider on every side than
    // the face's, so the rim fits in them; its empty texels are the rim's colour.
    int rim = 0;
    // The share of a cell's width by which the text using the font advances (1: the cell is the advance).
    // A font drawn closer than its cells gets cells wider by as much on the right, so that its glyphs
    // still stand at the face's own advances and never run into each other.
    float drawnSpacing = 1.0f;
};

// The figures the game itself draws shrunk to 0.7 (the goal figures on the top strip, the prices on the
// beds' and the rope tables' signs; a building's sign draws them at their own size, 0.7 of a cell
// apart): bold and large, so that shrunk they read at the size of small print, with solid strokes. Its
// cells are a little wider than the advances, so that on a building's sign the figures barely touch.
// Its empty texels are dark, which gives shrunk edges a dark rim rather than a washed-out one.
constexpr FontSpec kFonts[] = {
    {"font01", true, 19, 0.0f, 0, 0, 0, 0.9f},
    // The sizes the layouts use: body text, captions, titles.
    {"font02", false, 18, 0.0f, 0, 255},
    {"font03", true, 22, 0.0f, 0, 255},
    {"font04", true, 30, 0.0f, 0, 255},
    // The story clips' captions, over skies, roads and the black of a scene's end.
    {"font05", true, 30, 0.0f, 0, 0, 2},
    // The body text for the statistics' link, whose letters advance by 0.8 of their width.
    {"font06", false, 18, 0.0f, 0, 255, 0, 0.8f},
    // The layouts' small print (tabs, page buttons and their prices, descriptions), with strokes a little
    // heavier than the face's, most of all down, and dark empty texels.
    {"font07", false, 14, 0.5f, 1, 0},
};

// The rim's colour, a dark brown: under a light caption colour it stays dark.
constexpr std::uint8_t kRimColour[3] = {46, 28, 13};

struct CodeRange
{
    char16_t first;
    char16_t last;
};

// Latin (ASCII, Latin-1, Latin Extended-A), Cyrillic, the punctuation texts commonly use, and the smile
// an upgrade button shows at the last level.
constexpr CodeRange kRanges[] = {
    {0x0020, 0x007E}, {0x00A0, 0x017F}, {0x0400, 0x045F}, {0x2013, 0x2014}, {0x2018, 0x201E},
    {0x2022, 0x2022}, {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x2116, 0x2116}, {0x263A, 0x263A},
};

constexpr int kPictureWidth = 512;
constexpr int kGap = 1; // empty pixels between cells, so filtering never bleeds a neighbour in
// A solid bar the height of a line at the picture's top right, for edit fields to draw as their caret:
// its rectangle is (kCaretLeft, 1, kCaretLeft + kCaretWidth, 1 + line height).
constexpr int kCaretWidth = 2;
constexpr int kCaretLeft = kPictureWidth - kCaretWidth - kGap;

struct Glyph
{
    char16_t code = 0;
    int advance = 0;
    int left = 0; // bitmap offset from the pen
    int top = 0;  // bitmap offset below the cell's top
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
    int cellX = 0;
    int cellY = 0;
};

int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value)
    {
        result *= 2;
    }
    return result;
}

// Loads the glyph's outline, makes it heavier as the font asks and renders its coverage. The glyph grows
// down rather than up, so accents over capitals keep their place below the cell's top.
bool RenderGlyph(FT_Face face, FT_UInt index, const FontSpec& spec)
{
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
    {
        return false;
    }
    FT_Outline& outline = face->glyph->outline;
    const FT_Pos across = static_cast<FT_Pos>(std::lround(spec.widenAcross * 64.0f));
    const FT_Pos down = static_cast<FT_Pos>(spec.widenDown) * 64;
    if (across > 0 || down > 0)
    {
        if (FT_Outline_EmboldenXY(&outline, across, down) != 0)
        {
            return false;
        }
        // Whole pixels down keep the hinted horizontal bars on the pixel grid.
        FT_Outline_Translate(&outline, -across / 2, -down);
    }
    return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) == 0;
}

bool RenderGlyphs(FT_Face face, int ascent, const FontSpec& spec, std::vector<Glyph>& glyphs)
{
    for (const CodeRange& range : kRanges)
    {
        for (unsigned code = range.first; code <= range.last; ++code)
        {
            const FT_UInt index = FT_Get_Char_Index(face, code);
            if (index == 0 && code != 0x20)
            {
                continue;
            }
            if (!RenderGlyph(face, index, spec))
            {
                std::fprintf(stderr, "font generator: no glyph for U+%04X\n", code);
                return false;
            }
            const FT_GlyphSlot slot = face->glyph;
            Glyph glyph;
            glyph.code = static_cast<char16_t>(code);
            glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
            glyph.left = slot->bitmap_left;
            glyph.top = ascent - slot->bitmap_top;
            glyph.width = static_cast<int>(slot->bitmap.width);
            glyph.rows = static_cast<int>(slot->bitmap.rows);
            glyph.coverage.resize(static_cast<std::size_t>(glyph.width) *
                                  static_cast<std::size_t>(glyph.rows));
            for (int row = 0; row < glyph.rows; ++row)
            {
                const std::uint8_t* source =
                    slot->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch;
                std::copy(source, source + glyph.width,
                          glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
            }
            glyphs.push_back(std::move(glyph));
        }
    }
    return true;
}

// A glyph's coverage within its cell (cellWidth x lineHeight), ink beyond the cell cut so that a cell
// never shows part of its neighbour (italic overhangs, deep descenders); a rimmed font's ink stands a
// pixel in from the cell's left and top.
std::vector<std::uint8_t> CellCoverage(const Glyph& glyph, int cellWidth, int lineHeight, int pad)
{
    std::vector<std::uint8_t> cell(static_cast<std::size_t>(cellWidth) * static_cast<std::size_t>(lineHeight),
                                   0);
    for (int row = 0; row < glyph.rows; ++row)
    {
        for (int column = 0; column < glyph.width; ++column)
        {
            const int cellColumn = pad + glyph.left + column;
            const int cellRow = pad + glyph.top + row;
            if (cellColumn < 0 || cellColumn >= cellWidth || cellRow < 0 || cellRow >= lineHeight)
            {
                continue;
            }
            cell[static_cast<std::size_t>(cellRow * cellWidth + cellColumn)] =
                glyph.coverage[static_cast<std::size_t>(row * glyph.width + column)];
        }
    }
    return cell;
}

// How much of the rim covers each texel of a cell: the strokes' coverage spread over a disc of the rim's
// width, with a soft edge.
std::vector<float> RimCoverage(const std::vector<std::uint8_t>& cell, int cellWidth, int lineHeight, int rim)
{
    std::vector<float> spread(cell.size(), 0.0f);
    const auto radius = static_cast<float>(rim);
    for (int row = 0; row < lineHeight; ++row)
    {
        for (int column = 0; column < cellWidth; ++column)
        {
            float most = 0.0f;
            for (int dy = -rim - 1; dy <= rim + 1; ++dy)
            {
                for (int dx = -rim - 1; dx <= rim + 1; ++dx)
                {
                    const int x = column + dx;
                    const int y = row + dy;
                    if (x < 0 || x >= cellWidth || y < 0 || y >= lineHeight)
                    {
                        continue;
                    }
                    const float reach = std::clamp(
                        radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
                    most = std::max(
                        most, reach * static_cast<float>(cell[static_cast<std::size_t>(y * cellWidth + x)]) /
                                  255.0f);
                }
            }
            spread[static_cast<std::size_t>(row * cellWidth + column)] = most;
        }
    }
    return spread;
}

// The width of a glyph's cell: its advance, and for a rimmed font a pixel more on each side; for a font
// drawn closer than its cells, as much wider as it is drawn closer.
int CellWidth(const Glyph& glyph, const FontSpec& spec)
{
    const int width = glyph.advance + (spec.rim > 0 ? 2 : 0);
    return static_cast<int>(std::lround(static_cast<float>(width) / spec.drawnSpacing));
}

RgbaPicture PackGlyphs(std::vector<Glyph>& glyphs, int lineHeight, const FontSpec& spec)
{
    int x = kGap;
    int y = kGap;
    for (Glyph& glyph : glyphs)
    {
        if (x + CellWidth(glyph, spec) + kGap > kCaretLeft - kGap)
        {
            x = kGap;
            y += lineHeight + kGap;
        }
        glyph.cellX = x;
        glyph.cellY = y;
        x += CellWidth(glyph, spec) + kGap;
    }
    RgbaPicture picture(kPictureWidth, NextPowerOfTwo(y + lineHeight + kGap));
    for (std::size_t pixel = 0; pixel < picture.rgba.size(); pixel += 4)
    {
        for (std::size_t channel = 0; channel < 3; ++channel)
        {
            picture.rgba[pixel + channel] = spec.rim > 0 ? kRimColour[channel] : spec.emptyShade;
        }
    }
    // Ink is white, so that the drawing's colour tints it; over a rim (rim coverage under it) the ink is
    // laid on the rim's colour.
    const auto ink = [&picture](int column, int row, std::uint8_t coverage, float rim)
    {
        std::uint8_t* texel = picture.At(column, row);
        const float inked = static_cast<float>(coverage) / 255.0f;
        const float alpha = inked + rim * (1.0f - inked);
        if (alpha <= 0.0f)
        {
            return;
        }
        for (std::size_t channel = 0; channel < 3; ++channel)
        {
            const float colour =
                (inked * 255.0f + rim * (1.0f - inked) * static_cast<float>(kRimColour[channel])) / alpha;
            texel[channel] = static_cast<std::uint8_t>(std::lround(colour));
        }
        texel[3] = std::max(texel[3], static_cast<std::uint8_t>(std::lround(alpha * 255.0f)));
    };
    for (int row = 1; row < 1 + lineHeight; ++row)
    {
        for (int column = kCaretLeft; column < kCaretLeft + kCaretWidth; ++column)
        {
            ink(column, row, 255, 0.0f);
        }
    }
    const int pad = spec.rim > 0 ? 1 : 0;
    for (const Glyph& glyph : glyphs)
    {
        const int cellWidth = CellWidth(glyph, spec);
        const std::vector<std::uint8_t> cell = CellCoverage(glyph, cellWidth, lineHeight, pad);
        const std::vector<float> rim = spec.rim > 0 ? RimCoverage(cell, cellWidth, lineHeight, spec.rim)
                                                    : std::vector<float>(cell.size(), 0.0f);
        for (int row = 0; row < lineHeight; ++row)
        {
            for (int column = 0; column < cellWidth; ++column)
            {
                const auto at = static_cast<std::size_t>(row * cellWidth + column);
                ink(glyph.cellX + column, glyph.cellY + row, cell[at], rim[at]);
            }
        }
    }
    return picture;
}

bool WriteFontScript(const std::vector<Glyph>& glyphs, int lineHeight, const FontSpec& spec,
                     const std::string& imageName, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "-- Generated by wf_font_generator: glyph rectangles {code, x, y, w, h} in " << imageName << ".\n";
    out << "-- Caret bar: {" << kCaretLeft << ", 1, " << kCaretLeft + kCaretWidth << ", " << 1 + lineHeight
        << "}\n";
    out << "Image = \"" << imageName << "\"\n";
    out << "CharList = {\n";
    for (const Glyph& glyph : glyphs)
    {
        out << "    {" << static_cast<unsigned>(glyph.code) << ", " << glyph.cellX << ", " << glyph.cellY
            << ", " << CellWidth(glyph, spec) << ", " << lineHeight << "},\n";
    }
    out << "}\n";
    return static_cast<bool>(out);
}

bool GenerateFont(FT_Library library, const FontSpec& spec, const std::string& fontFile,
                  const std::string& outputFolder)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontFile.c_str(), 0, &face) != 0)
    {
        std::fprintf(stderr, "font generator: cannot open %s\n", fontFile.c_str());
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(spec.pixelSize));
    const int ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    // A rimmed font's cells are a pixel taller at the top and the bottom.
    const int lineHeight = ascent + descent + (spec.rim > 0 ? 2 : 0);

    std::vector<Glyph> glyphs;
    const bool rendered = RenderGlyphs(face, ascent, spec, glyphs);
    FT_Done_Face(face);
    if (!rendered)
    {
        return false;
    }
    const RgbaPicture picture = PackGlyphs(glyphs, lineHeight, spec);
    const std::string imageName = std::string(spec.name) + ".png";
    return picture.WritePng(outputFolder + "/" + imageName) &&
           WriteFontScript(glyphs, lineHeight, spec, imageName, outputFolder + "/" + spec.name + ".fnt");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER REGULAR.ttf BOLD.ttf\n", argv[0]);
        return 2;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
    {
        std::fprintf(stderr, "font generator: FreeType failed to start\n");
        return 1;
    }
    bool ok = true;
    for (const FontSpec& spec : kFonts)
    {
        ok = GenerateFont(library, spec, spec.bold ? argv[3] : argv[2], argv[1]) && ok;
    }
    FT_Done_FreeType(library);
    return ok ? 0 : 1;
}
