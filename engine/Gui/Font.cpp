/*
 * Loads a bitmap font from a Lua script, turns text into lists of glyph placements and draws them
 * with one sprite. Load fills a table indexed directly by character code, which FindGlyph consults
 * for every layout. The wrapped layouts run in steps that share state: SplitEntries cuts the text
 * into words and line ends (mEntries), BreakLines groups them into lines (mLines), and LayoutLines
 * places them, so entries and lines always belong to the text last broken. Each Draw method clears
 * mPlacements, lays out into it and hands it to Paint.
 */
#include "engine/Gui/Font.h"

#include "engine/Gui/GuiDrawing.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "platform/Device/DeviceTexture.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Korrin
{

namespace
{

constexpr const char* kFontSource = "Source\\Gui\\Font";
// Line feed and space: a line feed ends a line in the wrapped layouts, and a space separates
// words.
constexpr char16_t kLineEnd = 10;
constexpr char16_t kBlankChar = 32;
// Glyph rectangles beyond this are not from any real picture; they are refused so that no later
// conversion to whole pixels can overflow.
constexpr float kLargestCoordinate = 1.0e6f;

bool IsSaneCoordinate(float value)
{
    // Rejects NaN, infinities and any magnitude above a million: 2.5e6 or -1e7 are refused, while
    // 640 is kept.
    return std::isfinite(value) && std::fabs(value) <= kLargestCoordinate;
}

// A whole number in the log's words, of any size.
std::string WholeNumberText(float whole)
{
    char text[64];
    // Printed with "%.0f" rather than through an int, so even a code such as -3e9 shows whole in
    // the log.
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(whole));
    return text;
}

std::u16string_view TranslatedText(const std::string& name)
{
    LocaleManager* texts = LocaleManager::GetInstance();
    // Without a locale manager the text is empty, and the named draws then place nothing.
    return texts != nullptr ? texts->getStringByNameAsUtf16(name) : std::u16string_view();
}

} // namespace

// How the two wrapped layouts differ: the one draws scaled glyphs, the other unscaled glyphs cut to
// a clip rectangle, and they centre slightly differently.
struct Font::WrapStyle
{
    // A glyph advances the pen by w * ratioX * scaleX, so the ratios change only the spacing,
    // while the scales also change the drawn size.
    float ratioX = 1.0f;
    float ratioY = 1.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    std::uint32_t flags = 0;
    // True for the layout drawn at the glyphs' own size inside a clip rectangle.
    bool clipped = false;
};

Font::Font(const std::string& fileName)
{
    Load(fileName);
}

Font::~Font() = default;

void Font::Load(const std::string& fileName)
{
    LuaScript script;
    script.LoadFile(fileName, LuaScript::IfMissing::Report);
    LuaStackGuard guard(script.GetState());

    const LuaValue image = script.GetGlobal("Image");
    // A missing or non-string Image is logged and reported, but the glyphs are still read; mSprite
    // is then not set here.
    if (image.Expect(LuaValue::Kind::String))
    {
        mImageName = image.ToString();
        mSprite = GuiDrawing::CreateSprite(mImageName);
    }
    else
    {
        script.LogFault("Image is not the name of a picture");
        ReportAndBreak("wrong file (Image)", kEngineModule, kFontSource, 39);
    }

    const LuaValue charList = script.GetGlobal("CharList");
    // Without a CharList table nothing more is loaded and no glyph table is made.
    if (!charList.Expect(LuaValue::Kind::Table))
    {
        script.LogFault("CharList is not a table of glyphs");
        ReportAndBreak("wrong file", kEngineModule, kFontSource, 71);
        return;
    }
    std::vector<Glyph> entries;
    charList.ForEachEntry(
        [&entries, &script](const LuaValue&, const LuaValue& value)
        {
            float code = 0.0f;
            Glyph glyph;
            // Each entry must be a table of five numbers (code, x, y, w and h); anything else is
            // dropped without a log line.
            if (!value.IsTable() || !value.GetFloat5(code, glyph.x, glyph.y, glyph.w, glyph.h))
            {
                return;
            }
            if (!IsSaneCoordinate(glyph.x) || !IsSaneCoordinate(glyph.y) || !IsSaneCoordinate(glyph.w) ||
                !IsSaneCoordinate(glyph.h) || !std::isfinite(code))
            {
                script.LogFault(
                    value.GetKey() + " holds a number out of range (a code or a rectangle beyond " +
                    std::to_string(static_cast<int>(kLargestCoordinate)) + "): the glyph is left out");
                return;
            }
            // The code is truncated toward zero, so 65.9 gives 65 and -0.5 gives 0; only codes
            // from 0 to kTableSize - 1 are kept.
            const float whole = std::trunc(code);
            const bool known = whole >= 0.0f && whole < static_cast<float>(kTableSize);
            if (!known)
            {
                script.LogFault(value.GetKey() + ": the code " + WholeNumberText(whole) +
                                " is out of range 0 to " + std::to_string(kTableSize - 1) +
                                ": the glyph is left out");
            }
            // An out-of-range entry stays in the list marked kNoGlyph and is skipped when the
            // table is filled.
            glyph.code = known ? static_cast<std::uint32_t>(whole) : kNoGlyph;
            entries.push_back(glyph);
        });
    if (entries.empty())
    {
        // With no usable entry no table is made.
        return;
    }
    // The table has a slot for every code, and a later entry for the same code overwrites an
    // earlier one.
    mGlyphs = std::make_unique<Glyph[]>(kTableSize);
    mGlyphCount = kTableSize;
    for (const Glyph& entry : entries)
    {
        if (entry.code != kNoGlyph)
        {
            mGlyphs[entry.code] = entry;
            // mLineHeight ends as the height of the last kept entry in the order ForEachEntry
            // gave, not the tallest one.
            mLineHeight = entry.h;
        }
    }
}

const Font::Glyph* Font::FindGlyph(char16_t code) const
{
    // Codes at or past mGlyphCount, and slots marked kNoGlyph, give null; callers skip such
    // characters.
    if (code >= mGlyphCount)
    {
        return nullptr;
    }
    const Glyph& glyph = mGlyphs[code];
    return glyph.code == kNoGlyph ? nullptr : &glyph;
}

void Font::GetTextSize(std::u16string_view text, Vector2& size, float ratioX, float ratioY, float scaleX,
                       float scaleY) const
{
    size = Vector2{};
    for (const char16_t code : text)
    {
        const Glyph* glyph = FindGlyph(code);
        if (glyph == nullptr || code == kLineEnd)
        {
            continue;
        }
        // Width adds every found glyph's scaled advance, and height is the last found glyph's
        // scaled height. Glyphs 10 and 12 wide with ratio 1 and scale 2 give x = 44. Line feeds
        // and unknown codes add nothing.
        size.x += glyph->w * ratioX * scaleX;
        size.y = glyph->h * ratioY * scaleY;
    }
}

Font::GlyphPlacement Font::Place(const Glyph& glyph, int x, int y, float width, float height) const
{
    GlyphPlacement placement;
    placement.sourceLeft = CheckedInteger<int>(glyph.x);
    placement.sourceTop = CheckedInteger<int>(glyph.y);
    // Right and bottom are x + w and y + h, each turned into whole pixels on its own.
    placement.sourceRight = CheckedInteger<int>(glyph.x + glyph.w);
    placement.sourceBottom = CheckedInteger<int>(glyph.y + glyph.h);
    placement.x = x;
    placement.y = y;
    placement.width = width;
    placement.height = height;
    return placement;
}

void Font::LayoutText(const Vector2& position, std::u16string_view text, float spacing, Placements& out) const
{
    float pen = 0.0f;
    for (const char16_t code : text)
    {
        const Glyph* glyph = FindGlyph(code);
        if (glyph == nullptr)
        {
            continue;
        }
        const GlyphPlacement placement =
            Place(*glyph, CheckedInteger<int>(position.x + pen), CheckedInteger<int>(position.y), 0.0f, 0.0f);
        out.push_back(placement);
        // Drawn at the glyph's own pixel size; only the pen advance, w * spacing, changes with
        // spacing.
        out.back().width = static_cast<float>(placement.sourceRight - placement.sourceLeft);
        out.back().height = static_cast<float>(placement.sourceBottom - placement.sourceTop);
        pen += glyph->w * spacing;
    }
}

void Font::LayoutAligned(const Rect& area, std::u16string_view text, std::uint32_t flags, float spacing,
                         Placements& out) const
{
    Vector2 size;
    // spacing is passed as the horizontal ratio, so the measured width matches LayoutText's pen
    // advance of w * spacing.
    GetTextSize(text, size, spacing, 1.0f, 1.0f, 1.0f);
    Vector2 position{area.left, area.top};
    if ((flags & kAlignCentreX) != 0)
    {
        // Half the width is taken in whole pixels: in an area from 0 to 100, a 31-wide text starts
        // at 50 - 15 = 35.
        position.x = (area.left + area.right) * 0.5f - static_cast<float>(CheckedInteger<int>(size.x) / 2);
    }
    else if ((flags & kAlignRight) != 0)
    {
        // Right alignment starts the text one full width left of the area's right edge.
        position.x = area.right - size.x;
    }
    if ((flags & kAlignCentreY) != 0)
    {
        position.y = (area.top + area.bottom) * 0.5f - size.y * 0.5f;
    }
    LayoutText(position, text, spacing, out);
}

void Font::LayoutAlignedScaled(const Rect& area, std::u16string_view text, float ratioX, float ratioY,
                               float scaleX, float scaleY, std::uint32_t flags, Placements& out) const
{
    Vector2 size;
    GetTextSize(text, size, ratioX, ratioY, scaleX, scaleY);
    Vector2 position{area.left, area.top};
    if ((flags & kAlignCentreX) != 0)
    {
        position.x = (area.left + area.right) * 0.5f - static_cast<float>(CheckedInteger<int>(size.x) / 2);
    }
    else if ((flags & kAlignRight) != 0)
    {
        position.x = area.right - size.x;
    }
    if ((flags & kAlignCentreY) != 0)
    {
        position.y = (area.top + area.bottom) * 0.5f - size.y * 0.5f;
    }
    float pen = 0.0f;
    for (const char16_t code : text)
    {
        const Glyph* glyph = FindGlyph(code);
        if (glyph == nullptr)
        {
            continue;
        }
        // Each glyph is drawn at w * scaleX by h * scaleY while the pen moves w * ratioX * scaleX,
        // so a ratio above 1 opens gaps between glyphs.
        out.push_back(Place(*glyph, CheckedInteger<int>(position.x + pen), CheckedInteger<int>(position.y),
                            glyph->w * scaleX, glyph->h * scaleY));
        pen += glyph->w * ratioX * scaleX;
    }
}

void Font::SplitEntries(std::u16string_view text)
{
    mEntries.clear();
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = start;
        // A word runs to the next blank or line feed, and a line feed adds a zero-length line-end
        // entry after its word. For u"ab c\nd" the entries are (0,2), (3,1), a line end at 4, then
        // (5,1). Two blanks in a row give an empty word entry.
        while (end < text.size() && text[end] != kBlankChar && text[end] != kLineEnd)
        {
            ++end;
        }
        mEntries.push_back(Entry{start, end - start, false});
        if (end < text.size() && text[end] == kLineEnd)
        {
            mEntries.push_back(Entry{end, 0, true});
        }
        start = end + 1;
    }
}

Vector2 Font::MeasureEntries(std::u16string_view text, std::size_t first, std::size_t end, float ratioX,
                             float ratioY, float scaleX, float scaleY) const
{
    // As measuring the entries' words, each followed by its blank, joined into one text.
    Vector2 size;
    // Every word is followed by one blank glyph's advance, the same way LayoutLines places a blank
    // after each word; without a blank glyph only the words count.
    const Glyph* blank = FindGlyph(kBlankChar);
    const auto add = [&size, ratioX, ratioY, scaleX, scaleY](const Glyph* glyph)
    {
        if (glyph != nullptr)
        {
            size.x += glyph->w * ratioX * scaleX;
            size.y = glyph->h * ratioY * scaleY;
        }
    };
    for (std::size_t index = first; index < end; ++index)
    {
        const Entry& entry = mEntries[index];
        // Line-end entries hold no characters and add no blank.
        if (entry.lineEnd)
        {
            continue;
        }
        for (std::size_t position = entry.start; position < entry.start + entry.length; ++position)
        {
            add(text[position] == kLineEnd ? nullptr : FindGlyph(text[position]));
        }
        add(blank);
    }
    return size;
}

void Font::BreakLines(const Rect& area, std::u16string_view text, float ratioX, float ratioY, float scaleX,
                      float scaleY)
{
    SplitEntries(text);
    mLines.clear();
    // Lines are filled greedily: a word goes to a new line when the width so far plus its own
    // reaches the area's width. With width 100 and words 40, 40 and 30 wide, the first two share a
    // line at 80, and the third, bringing 110, starts the next line.
    const float available = area.Width();
    Line line;
    float lineWidth = 0.0f;
    for (std::size_t index = 0; index < mEntries.size(); ++index)
    {
        const Entry& entry = mEntries[index];
        const bool lineEmpty = line.first == line.end;
        // A line end closes a line that has words. One meeting an empty line only moves the start
        // past it, so "a\n\nb" gives two lines and no empty one.
        if (!lineEmpty && entry.lineEnd)
        {
            mLines.push_back(line);
            line = Line{index + 1, index + 1};
            lineWidth = 0.0f;
            continue;
        }
        if (entry.lineEnd)
        {
            line = Line{index + 1, index + 1};
            continue;
        }
        const float entryWidth = MeasureEntries(text, index, index + 1, ratioX, ratioY, scaleX, scaleY).x;
        // A line with no words always takes the next word, so a word wider than the area still
        // gets a line to itself.
        if (!lineEmpty && lineWidth + entryWidth >= available)
        {
            mLines.push_back(line);
            line = Line{index, index};
            lineWidth = 0.0f;
        }
        line.end = index + 1;
        lineWidth += entryWidth;
    }
    if (line.first != line.end)
    {
        mLines.push_back(line);
    }
}

std::vector<std::u16string> Font::WrapLines(const Rect& area, std::u16string_view text, float ratioX,
                                            float ratioY, float scaleX, float scaleY)
{
    BreakLines(area, text, ratioX, ratioY, scaleX, scaleY);
    std::vector<std::u16string> lines;
    for (const Line& line : mLines)
    {
        std::u16string joined;
        for (std::size_t index = line.first; index < line.end; ++index)
        {
            joined += text.substr(mEntries[index].start, mEntries[index].length);
            // Each word is followed by a blank, so every returned line ends in a blank.
            joined += kBlankChar;
        }
        lines.push_back(joined);
    }
    return lines;
}

void Font::LayoutWrapped(const Rect& area, std::u16string_view text, float scaleX, float scaleY,
                         std::uint32_t flags, float ratioX, float ratioY, Placements& out)
{
    BreakLines(area, text, ratioX, ratioY, scaleX, scaleY);
    // BreakLines must run first: LayoutLines reads mEntries and mLines for this same text.
    LayoutLines(area, text, WrapStyle{ratioX, ratioY, scaleX, scaleY, flags, false}, out);
}

void Font::LayoutWrappedClipped(const Rect& area, std::u16string_view text, std::uint32_t flags, float ratioX,
                                float ratioY, Placements& out)
{
    BreakLines(area, text, ratioX, ratioY, 1.0f, 1.0f);
    // Lines are broken with unit scale, because the clipped layout draws glyphs at their own size.
    LayoutLines(area, text, WrapStyle{ratioX, ratioY, 1.0f, 1.0f, flags, true}, out);
}

void Font::LayoutLines(const Rect& area, std::u16string_view text, const WrapStyle& style, Placements& out)
{
    float top = area.top;
    if ((style.flags & kAlignCentreY) != 0)
    {
        const float lineCount = static_cast<float>(mLines.size());
        float total = 0.0f;
        if (style.clipped)
        {
            // For centring, one line counts as mLineHeight and several as count * mLineHeight *
            // ratioY, times scaleY when scaled. Three clipped lines of 16 with ratioY 1.25 make
            // 60, so in an area 100 high from 0 the top is 20.
            total = mLines.size() == 1 ? mLineHeight : lineCount * mLineHeight * style.ratioY;
        }
        else
        {
            total = mLines.size() == 1 ? mLineHeight * style.scaleY
                                       : lineCount * mLineHeight * style.scaleY * style.ratioY;
        }
        top = area.top + area.Height() * 0.5f - total * 0.5f;
    }
    const Glyph* blank = FindGlyph(kBlankChar);
    float offsetY = 0.0f;
    for (const Line& line : mLines)
    {
        const Vector2 size = MeasureEntries(text, line.first, line.end, style.ratioX, style.ratioY,
                                            style.scaleX, style.scaleY);
        float left = area.left;
        if ((style.flags & kAlignCentreX) != 0)
        {
            // Clipped centring halves in whole pixels: an area from 0 to 101 and a 40-wide line
            // give 61 / 2 = 30, where the scaled layout gives 30.5.
            left = style.clipped
                       ? static_cast<float>(CheckedInteger<int>(area.left + area.right - size.x) / 2)
                       : area.left + area.Width() * 0.5f - size.x * 0.5f;
        }
        else if ((style.flags & kAlignRight) != 0)
        {
            left = area.right - size.x;
        }
        float pen = 0.0f;
        const auto place = [&](const Glyph* glyph)
        {
            if (glyph == nullptr)
            {
                return;
            }
            const int x = CheckedInteger<int>(left + pen);
            const int y = CheckedInteger<int>(top + offsetY);
            const float width =
                style.clipped ? glyph->w : static_cast<float>(CheckedInteger<int>(glyph->w * style.scaleX));
            const float height =
                style.clipped ? glyph->h : static_cast<float>(CheckedInteger<int>(glyph->h * style.scaleY));
            out.push_back(Place(*glyph, x, y, width, height));
            pen += glyph->w * style.ratioX * style.scaleX;
        };
        for (std::size_t index = line.first; index < line.end; ++index)
        {
            const Entry& entry = mEntries[index];
            for (std::size_t position = entry.start; position < entry.start + entry.length; ++position)
            {
                place(FindGlyph(text[position]));
            }
            // A blank follows every word, the last one too, just as MeasureEntries counts, so
            // centred lines land where they were measured.
            place(blank);
        }
        // Lines step down by each line's measured height, which is its last glyph's, not by
        // mLineHeight.
        offsetY += style.clipped ? size.y * style.ratioY : size.y * style.scaleY * style.ratioY;
    }
}

void Font::DrawText(const Vector2& position, std::u16string_view text, float spacing, const Colour& colour)
{
    // mPlacements is reused across calls and cleared first, so only this text is drawn.
    mPlacements.clear();
    LayoutText(position, text, spacing, mPlacements);
    Paint(mPlacements, colour, nullptr);
}

void Font::DrawAligned(const Rect& area, std::u16string_view text, std::uint32_t flags, const Colour& colour,
                       float spacing)
{
    mPlacements.clear();
    LayoutAligned(area, text, flags, spacing, mPlacements);
    Paint(mPlacements, colour, nullptr);
}

void Font::DrawAlignedScaled(const Rect& area, std::u16string_view text, float ratioX, float ratioY,
                             float scaleX, float scaleY, const Colour& colour, std::uint32_t flags)
{
    mPlacements.clear();
    LayoutAlignedScaled(area, text, ratioX, ratioY, scaleX, scaleY, flags, mPlacements);
    Paint(mPlacements, colour, nullptr);
}

void Font::DrawWrapped(const Rect& area, std::u16string_view text, float scaleX, float scaleY,
                       std::uint32_t flags, const Colour& colour, float ratioX, float ratioY)
{
    mPlacements.clear();
    LayoutWrapped(area, text, scaleX, scaleY, flags, ratioX, ratioY, mPlacements);
    Paint(mPlacements, colour, nullptr);
}

void Font::DrawWrappedClipped(const Rect& area, std::u16string_view text, const Rect& clip,
                              std::uint32_t flags, const Colour& colour, float ratioX, float ratioY)
{
    mPlacements.clear();
    LayoutWrappedClipped(area, text, flags, ratioX, ratioY, mPlacements);
    Paint(mPlacements, colour, &clip);
}

void Font::DrawWrappedNamed(const Rect& area, const std::string& name, float scaleX, float scaleY,
                            std::uint32_t flags, const Colour& colour, float ratioX, float ratioY)
{
    // Draws the locale's text for name; with no locale manager the text is empty and nothing is
    // drawn.
    DrawWrapped(area, TranslatedText(name), scaleX, scaleY, flags, colour, ratioX, ratioY);
}

void Font::DrawWrappedClippedNamed(const Rect& area, const std::string& name, const Rect& clip,
                                   std::uint32_t flags, const Colour& colour, float ratioX, float ratioY)
{
    DrawWrappedClipped(area, TranslatedText(name), clip, flags, colour, ratioX, ratioY);
}

void Font::DrawPart(const Rect& source, const Vector2& position)
{
    GuiDrawing::DrawPart(mSprite, source, position);
}

bool Font::ShowsClearBlank(const GlyphPlacement& placement)
{
    // A placement is skipped only when its source rectangle is exactly the blank glyph's and every
    // texel of that rectangle, with a one-texel margin round it, has a zero top byte.
    const Glyph* blank = FindGlyph(kBlankChar);
    if (blank == nullptr)
    {
        return false;
    }
    const GlyphPlacement part = Place(*blank, 0, 0, 0.0f, 0.0f);
    if (placement.sourceLeft != part.sourceLeft || placement.sourceTop != part.sourceTop ||
        placement.sourceRight != part.sourceRight || placement.sourceBottom != part.sourceBottom)
    {
        return false;
    }
    const Texture* texture = mSprite->GetTexture();
    const Platform::DeviceTexture* pixels = texture != nullptr ? texture->GetDeviceTexture() : nullptr;
    if (pixels == nullptr)
    {
        return false; // drawn untextured, a blank shows
    }
    // The answer is kept per texture and revision, so the texels are read again only after the
    // picture changes.
    if (pixels == mBlankSeenIn && pixels->Revision() == mBlankSeenRevision)
    {
        return mBlankClear;
    }
    mBlankSeenIn = pixels;
    mBlankSeenRevision = pixels->Revision();
    // Only a part that lies inside the picture with its margin: past an edge the texels are addressed.
    const int left = part.sourceLeft - 1;
    const int top = part.sourceTop - 1;
    const int right = part.sourceRight + 1;
    const int bottom = part.sourceBottom + 1;
    // A rectangle that is empty, or whose margin leaves the picture, counts as not clear, and its
    // blank is drawn.
    mBlankClear = left >= 0 && top >= 0 && left < right && top < bottom && right <= pixels->Width() &&
                  bottom <= pixels->Height();
    for (int y = top; mBlankClear && y < bottom; ++y)
    {
        for (int x = left; mBlankClear && x < right; ++x)
        {
            mBlankClear = (pixels->At(x, y) >> 24) == 0;
        }
    }
    return mBlankClear;
}

void Font::Paint(const Placements& placements, const Colour& colour, const Rect* clip)
{
    // With no sprite or no placements nothing is drawn and the sprite's colour is not touched.
    if (mSprite == nullptr || placements.empty())
    {
        return;
    }
    // The sprite's colour is set for the glyphs and put back afterwards, so the call leaves that
    // colour as it was.
    const Colour saved = mSprite->GetColour();
    mSprite->SetColourV(colour);
    for (const GlyphPlacement& placement : placements)
    {
        if (ShowsClearBlank(placement))
        {
            continue;
        }
        if (clip != nullptr)
        {
            const Rect source{
                static_cast<float>(placement.sourceLeft), static_cast<float>(placement.sourceTop),
                static_cast<float>(placement.sourceRight), static_cast<float>(placement.sourceBottom)};
            // With a clip, the sprite draws the source rectangle at the placement's position
            // inside the clip; the placement's width and height are not used here.
            mSprite->DrawInRect(source, *clip, static_cast<float>(placement.x),
                                static_cast<float>(placement.y));
        }
        else
        {
            mSprite->SetSrcRect(placement.sourceLeft, placement.sourceTop, placement.sourceRight,
                                placement.sourceBottom);
            // Without a clip, the glyph is stretched to its placement's width and height in whole
            // pixels.
            mSprite->DrawScale(placement.x, placement.y, CheckedInteger<int>(placement.width),
                               CheckedInteger<int>(placement.height));
        }
    }
    mSprite->SetColourV(saved);
}

} // namespace Korrin
