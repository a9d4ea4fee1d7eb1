/*
 * Loads font descriptions from the fixtures' gui folder and checks glyph lookup, error reports,
 * text measuring, word wrapping and glyph placement. Each test starts with a cleared report
 * recorder, a log capture and a FileSysManager over that folder. Layouts are compared by the
 * integer origin of each placed glyph through the OriginsAre matcher, plus a few direct checks of
 * source columns and drawn sizes. The final test checks that FontManager hands out one Font per
 * lower-cased name.
 */
#include "engine/Gui/Font.h"

#include "engine/File/FileSysManager.h"
#include "engine/Gui/FontManager.h"
#include "tests/engine/LogCapture.h"
#include "tests/support/ReportRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Korrin::Font;
using Korrin::Rect;
using Korrin::Vector2;
using TestSupport::ReportRecorder;

namespace
{

class FontTest : public testing::Test
{
protected:
    void SetUp() override { ReportRecorder::Clear(); }

    // Captures from the fixture's start and is never cleared, so loops that search it see the text
    // logged by every earlier case as well.
    TestSupport::LogCapture mLog;
    // WF_FIXTURES_DIR joins with "/gui" by string literal concatenation.
    Korrin::FileSysManager mFiles{WF_FIXTURES_DIR "/gui"};
};

// A placement's position reduced to integers, so expected layouts can be written as braced pairs.
struct Origin
{
    int x;
    int y;
};

std::vector<Origin> Origins(const Font::Placements& placements)
{
    std::vector<Origin> origins;
    for (const Font::GlyphPlacement& placement : placements)
    {
        origins.push_back(Origin{placement.x, placement.y});
    }
    return origins;
}

// Compares the glyph count first, then each origin in order. On failure it names the first
// differing glyph and where it landed.
MATCHER_P(OriginsAre, expected, "")
{
    const std::vector<Origin> actual = Origins(arg);
    if (actual.size() != expected.size())
    {
        *result_listener << "has " << actual.size() << " glyphs";
        return false;
    }
    for (std::size_t index = 0; index < actual.size(); ++index)
    {
        if (actual[index].x != expected[index].x || actual[index].y != expected[index].y)
        {
            *result_listener << "glyph " << index << " at (" << actual[index].x << ", " << actual[index].y
                             << ")";
            return false;
        }
    }
    return true;
}

} // namespace

TEST_F(FontTest, LoadsGlyphsSkippingMalformedEntriesWithTheLastRectangleOfACodeWinning)
{
    Font font("small.fnt");
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
    EXPECT_EQ(font.GetImageName(), "small.png");
    // The count is 65535 for any loaded font, matching the code range 0 to 65534 named in the
    // hostile-font log, rather than the number of entries read. This is also why 0xFFFF finds
    // nothing.
    EXPECT_EQ(font.GetGlyphCount(), 65535u);
    // The line height is the h of the last entry read ('f', whose code 102.7 truncates to 102).
    EXPECT_EQ(font.GetLineHeight(), 11.0f);

    ASSERT_NE(font.FindGlyph(u'a'), nullptr);
    EXPECT_EQ(font.FindGlyph(u'a')->x, 10.0f);
    EXPECT_EQ(font.FindGlyph(u'a')->code, 97u);
    ASSERT_NE(font.FindGlyph(u'd'), nullptr);
    EXPECT_EQ(font.FindGlyph(u'd')->x, 50.0f) << "four numbers are too few; a sixth is not read";
    ASSERT_NE(font.FindGlyph(u'e'), nullptr);
    EXPECT_EQ(font.FindGlyph(u'e')->x, 60.0f);
    EXPECT_EQ(font.FindGlyph(u'e')->w, 9.0f);
    ASSERT_NE(font.FindGlyph(u'f'), nullptr);
    EXPECT_EQ(font.FindGlyph(u'z'), nullptr);
    EXPECT_EQ(font.FindGlyph(0xFFFF), nullptr);
}

TEST_F(FontTest, BrokenFontFilesReportAndGiveAFontWithoutGlyphs)
{
    struct Case
    {
        const char* file;
        std::vector<std::string> reports; // in order
        std::uint32_t glyphs;
        const char* logged; // the line before the report, naming the file
    };
    // Each case's first report is the only one shown in a box; the remaining reports are looked
    // for in the log after "is damaged): ". no_image.fnt still has 65535 glyphs because only its
    // image name failed, while a missing or unreadable glyph list leaves 0.
    const Case cases[] = {
        {"no_image.fnt",
         {"wrong file (Image)"},
         65535u,
         "no_image.fnt: Image is not the name of a picture\n"},
        {"no_list.fnt", {"wrong file"}, 0u, "no_list.fnt: CharList is not a table of glyphs\n"},
        {"missing.fnt",
         {"File not load: missing.fnt", "wrong file (Image)", "wrong file"},
         0u,
         "missing.fnt: Image is not the name of a picture: the file was not found"},
        // A script that stops at its error has set nothing; the error itself asks.
        {"syntax_error.fnt",
         {"Script damaged: syntax_error.fnt: syntax_error.fnt:3:", "wrong file (Image)", "wrong file"},
         0u,
         "syntax_error.fnt: Image is not the name of a picture: the script did not run to its end "
         "(syntax_error.fnt:3: "},
    };
    for (const Case& each : cases)
    {
        ReportRecorder::Clear();
        Font font(each.file);
        // The file's first report asks; the others are in the log.
        ASSERT_EQ(ReportRecorder::Boxes().size(), 1u) << each.file;
        EXPECT_NE(ReportRecorder::Boxes()[0].text.find(each.reports[0]), std::string::npos)
            << each.file << ": " << ReportRecorder::Boxes()[0].text;
        for (std::size_t index = 1; index < each.reports.size(); ++index)
        {
            EXPECT_NE(mLog.Text().find("is damaged): " + each.reports[index]), std::string::npos)
                << each.file << ": " << mLog.Text();
        }
        EXPECT_EQ(font.GetGlyphCount(), each.glyphs) << each.file;
        EXPECT_NE(mLog.Text().find(each.logged), std::string::npos) << mLog.Text();
        // size starts at 5 by 5, so the check shows GetTextSize writes zeros for a font without
        // glyphs rather than leaving its input.
        Vector2 size{5.0f, 5.0f};
        font.GetTextSize(u"zz", size, 1, 1, 1, 1);
        EXPECT_EQ(size, Vector2{}) << each.file;
    }
}

TEST_F(FontTest, GlyphRectanglesThatAreNotFiniteOrAbsurdlyLargeAreRefused)
{
    Font font("hostile.fnt");
    EXPECT_EQ(font.FindGlyph(u'a'), nullptr);
    EXPECT_EQ(font.FindGlyph(u'b'), nullptr);
    EXPECT_EQ(font.FindGlyph(u'c'), nullptr);
    // Of the four codes, only 'd' keeps a glyph.
    ASSERT_NE(font.FindGlyph(u'd'), nullptr);
    EXPECT_EQ(font.GetLineHeight(), 5.0f);
    // Each glyph left out is logged under the font's name, with its place in the list.
    for (const char* line :
         {"hostile.fnt: CharList[1] holds a number out of range", "hostile.fnt: CharList[4] holds a number",
          "hostile.fnt: CharList[6]: the code -1000000 is out of range 0 to 65534: the glyph is left out",
          "hostile.fnt: CharList[7]: the code 2147483648 is out of range 0 to 65534"})
    {
        EXPECT_NE(mLog.Text().find(line), std::string::npos) << line << "\n" << mLog.Text();
    }
    // Entry 5 is not mentioned in the log, so an entry that is not refused adds no log line.
    EXPECT_EQ(mLog.Text().find("CharList[5]"), std::string::npos) << mLog.Text();
}

TEST_F(FontTest, MeasuresWidthOverGlyphsAndHeightOfTheLastGlyph)
{
    Font font("small.fnt");
    struct Case
    {
        std::u16string text;
        float ratioX, ratioY, scaleX, scaleY;
        Vector2 expected;
    };
    const Case cases[] = {
        {u"", 1, 1, 1, 1, {0, 0}},
        {u"ab", 1, 1, 1, 1, {18, 10}},
        {u"ac", 1, 1, 1, 1, {16, 12}},
        {u"ca", 1, 1, 1, 1, {16, 10}},          // the last glyph's height, not the tallest
        {u"a\nz\u0416b", 1, 1, 1, 1, {18, 10}}, // line ends and glyph-less codes count for nothing
        {u"zz", 1, 1, 1, 1, {0, 0}},
        {u"ab", 2, 3, 0.5f, 2, {18, 60}},
    };
    // Widths come from the cases: 'a' 10 and 'b' 8 sum to 18, while 'c' is 6 wide and 12 high.
    // With ratio 2 and scale 0.5 the width stays 18 (2 x 0.5 = 1), and the height 10 grows by 3 x
    // 2 to 60.
    for (const Case& each : cases)
    {
        Vector2 size;
        font.GetTextSize(each.text, size, each.ratioX, each.ratioY, each.scaleX, each.scaleY);
        EXPECT_EQ(size, each.expected) << each.text.size() << " units, ratio " << each.ratioX;
    }
}

TEST_F(FontTest, WrapsWordsWithTheirBlanksAtLineEndsAndAtTheAreaEdge)
{
    Font font("small.fnt");
    struct Case
    {
        std::u16string text;
        float width;
        std::vector<std::u16string> lines;
    };
    // Entry widths: "ab " 22, "cd " is "c" 6 + blank 4 (no d) = 10, "a " 14.
    const Case cases[] = {
        {u"ab\n\ncd", 100, {u"ab ", u" ", u"cd "}},
        {u"ab\n", 100, {u"ab "}},
        {u"ab a", 36, {u"ab ", u"a "}}, // 22 + 14 reaches the edge exactly: moves
        {u"ab a", 37, {u"ab a "}},
        {u"ab  a", 100, {u"ab  a "}},       // two blanks: an entry that is a single blank
        {u"aaaa a", 10, {u"aaaa ", u"a "}}, // too wide a word stays alone, uncut
        {u"\nab", 100, {u" ", u"ab "}},     // a leading line end: an empty word with its blank
        {u"", 100, {}},
    };
    for (const Case& each : cases)
    {
        // Rect is left, top, right, bottom here (compare the 10..51 area below), so each.width is
        // the right edge of an area that starts at 0.
        EXPECT_EQ(font.WrapLines(Rect{0, 0, each.width, 50}, each.text, 1, 1, 1, 1), each.lines)
            << "width " << each.width;
    }
}

TEST_F(FontTest, AlignsOneLineInARectangle)
{
    Font font("small.fnt");
    // "ab" is 18 by 10; the area 10..51 by 20..40.
    const Rect area{10, 20, 51, 40};
    struct Case
    {
        std::uint32_t flags;
        std::vector<Origin> expected;
    };
    // With no flags, 'b' sits 10 to the right of 'a'. Right alignment starts at 51 - 18 = 33, and
    // vertical centring at 20 + (20 - 10) / 2 = 25. When both centre-X and right are set, the
    // result equals plain centring.
    const Case cases[] = {
        {0, {{10, 20}, {20, 20}}},
        {Font::kAlignRight, {{33, 20}, {43, 20}}},
        {Font::kAlignCentreX, {{21, 20}, {31, 20}}}, // 30.5 - 18 / 2 = 21.5, truncated
        {Font::kAlignCentreX | Font::kAlignRight, {{21, 20}, {31, 20}}},
        {Font::kAlignCentreY, {{10, 25}, {20, 25}}},
    };
    for (const Case& each : cases)
    {
        Font::Placements placements;
        font.LayoutAligned(area, u"ab", each.flags, 1.0f, placements);
        EXPECT_THAT(placements, OriginsAre(each.expected)) << "flags " << each.flags;
    }

    Font::Placements spaced;
    // The origin 0.5, 1.9 truncates to 0, 1. The factor 1.5 stretches the step after 'a' to 15,
    // while 'b' keeps its source width 8 (columns 20 to 28). 'z' has no glyph and neither places
    // nor advances anything.
    font.LayoutText(Vector2{0.5f, 1.9f}, u"azb", 1.5f, spaced);
    EXPECT_THAT(spaced, OriginsAre(std::vector<Origin>{{0, 1}, {15, 1}}));
    EXPECT_EQ(spaced[1].sourceLeft, 20);
    EXPECT_EQ(spaced[1].sourceRight, 28);
    EXPECT_EQ(spaced[1].width, 8.0f);
}

TEST_F(FontTest, ScaledLinesStretchGlyphsAndAdvanceByRatioAndScale)
{
    Font font("small.fnt");
    Font::Placements placements;
    font.LayoutAlignedScaled(Rect{0, 0, 100, 40}, u"ab", 1.5f, 1.0f, 2.0f, 3.0f,
                             Font::kAlignRight | Font::kAlignCentreY, placements);
    // Width (10 + 8) * 1.5 * 2 = 54, height 10 * 3 = 30.
    EXPECT_THAT(placements, OriginsAre(std::vector<Origin>{{46, 5}, {76, 5}}));
    // The drawn width uses only the scale, 10 x 2 = 20, while the step to 'b' also takes the
    // ratio: 10 x 1.5 x 2 = 30, so 46 + 30 = 76. Vertically, (40 - 30) / 2 = 5.
    EXPECT_EQ(placements[0].width, 20.0f);
    EXPECT_EQ(placements[0].height, 30.0f);
}

TEST_F(FontTest, WrappedLayoutsPlaceLinesCentredAndStacked)
{
    Font font("small.fnt");
    // Two lines: "ab " (22) and "a " (14), line height 11, glyph heights 10.
    const Rect area{0, 0, 30, 100};
    // The trailing blank of each line is placed as well: the third origin, 22, is the blank after
    // "ab", and the last, 18, is the blank after the second 'a'. The second line starts 10 below
    // the first in both layouts.
    Font::Placements plain;
    font.LayoutWrapped(area, u"ab a", 1, 1, Font::kAlignCentreX | Font::kAlignCentreY, 1, 1, plain);
    // Block of 2 * 11 = 22 centred in 100: top 39; lines 4 and 8 from the left.
    EXPECT_THAT(plain, OriginsAre(std::vector<Origin>{{4, 39}, {14, 39}, {22, 39}, {8, 49}, {18, 49}}));

    Font::Placements clipped;
    font.LayoutWrappedClipped(Rect{1, 0, 30, 100}, u"ab a", Font::kAlignCentreX, 1, 1, clipped);
    // (int)(1 + 30 - 22) / 2 = 4 and (int)(31 - 14) / 2 = 8.
    EXPECT_THAT(clipped, OriginsAre(std::vector<Origin>{{4, 0}, {14, 0}, {22, 0}, {8, 10}, {18, 10}}));

    Font::Placements scaled;
    // 2.0 widens and 1.5 heightens each glyph, so 'b' starts at 20 and the blank after it at 20 +
    // 8 x 2 = 36.
    font.LayoutWrapped(Rect{0, 0, 200, 100}, u"ab", 2.0f, 1.5f, 0, 1, 1, scaled);
    EXPECT_THAT(scaled, OriginsAre(std::vector<Origin>{{0, 0}, {20, 0}, {36, 0}}));
    EXPECT_EQ(scaled[0].width, 20.0f);
    EXPECT_EQ(scaled[0].height, 15.0f);
}

TEST_F(FontTest, TheManagerLoadsEachFontOnceByItsLowerCasedName)
{
    // "Small.FNT" and "small.fnt" give the same Font. A missing file still yields a Font object,
    // which the broken-file cases show carries no glyphs, and creating the manager makes it the
    // one GetInstance returns.
    Korrin::FontManager fonts;
    Font* first = fonts.GetFont("Small.FNT");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fonts.GetFont("small.fnt"), first);
    EXPECT_NE(fonts.GetFont("missing.fnt"), nullptr);
    EXPECT_EQ(Korrin::FontManager::GetInstance(), &fonts);
}
