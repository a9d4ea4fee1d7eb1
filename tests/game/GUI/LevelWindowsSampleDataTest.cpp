// The sample data of the windows around a level: every element, table, picture, composite visual,
// effect, text and sound that the goals window, the game menu and its dialogs and the statistics name;
// the new-character card's title.
#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/Font.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/LevelStatistics.h"
#include "platform/Image/Image.h"
#include "platform/Image/PngCodec.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

using Korrin::LuaScript;

namespace
{

// Reads the sample data the way the game does: the files under 'media' beside the game binary, and
// the texts of strings.xml. The helpers answer whether a file or a text exists, and what names and
// captions a window's Lua table holds.
class LevelWindowsSampleDataTest : public testing::Test
{
protected:
    LevelWindowsSampleDataTest()
    {
        mFiles.AddDirectory("media");
        mTexts.Load("strings.xml");
    }

    bool Exists(const std::string& name)
    {
        Korrin::FileData data;
        return mFiles.FindFileData(name, data);
    }

    // A name whose string comes back empty counts as having no text.
    bool HasText(const std::string& name) { return !mTexts.getStringByNameAsUtf16(name).empty(); }

    // The names of the elements of a window's table, at any depth.
    static std::set<std::string> ElementNames(const LuaValue& window)
    {
        std::set<std::string> names;
        // The walk is a std::function so the lambda can call itself. It records a table's string
        // 'Name', then descends into every entry that is a table, whatever its key.
        std::function<void(const LuaValue&)> walk = [&](const LuaValue& table)
        {
            if (const LuaValue name = table.GetField("Name"); name.IsString())
            {
                names.insert(name.ToString());
            }
            table.ForEachEntry(
                [&](const LuaValue&, const LuaValue& value)
                {
                    if (value.IsTable())
                    {
                        walk(value);
                    }
                });
        };
        walk(window);
        return names;
    }

    // Loads a window's file and expects each listed element among the names in the named global;
    // other names in the table are not checked.
    void ExpectElements(const std::string& file, const char* window, const std::vector<std::string>& elements)
    {
        LuaScript script;
        // Any result other than Ran fails the test, a missing file included.
        ASSERT_EQ(script.LoadFile(file, LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran) << file;
        Korrin::LuaStackGuard guard(script.GetState());
        const std::set<std::string> names = ElementNames(script.GetGlobal(window));
        for (const std::string& element : elements)
        {
            // A set holds each name once, so a count of 1 means the name is present.
            EXPECT_EQ(names.count(element), 1u) << file << ": " << element;
        }
    }

    // The caption of the element of a file's table (at any depth) whose "Name" or "name" is the one asked.
    static std::string CaptionOf(const std::string& file, const char* table, const std::string& element)
    {
        LuaScript script;
        // A file that does not load gives an empty caption, which the callers' checks then reject.
        if (script.LoadFile(file, LuaScript::IfMissing::Report) != LuaScript::LoadResult::Ran)
        {
            return {};
        }
        Korrin::LuaStackGuard guard(script.GetState());
        std::string caption;
        std::function<void(const LuaValue&)> walk = [&](const LuaValue& value)
        {
            // Both spellings of the key are tried, and a later match in the walk overwrites an
            // earlier one.
            for (const char* key : {"Name", "name"})
            {
                if (const LuaValue name = value.GetField(key); name.IsString() && name.ToString() == element)
                {
                    // The caption is taken from the same table that carries the matching name.
                    caption = value.GetField("Caption").ToString();
                }
            }
            value.ForEachEntry(
                [&](const LuaValue&, const LuaValue& inner)
                {
                    if (inner.IsTable())
                    {
                        walk(inner);
                    }
                });
        };
        walk(script.GetGlobal(table));
        return caption;
    }

    // Rooted at the directory of the game binary named by WF_GAME_BINARY; the constructor then
    // adds that directory's 'media' folder.
    Korrin::FileSysManager mFiles{std::filesystem::path(WF_GAME_BINARY).parent_path().string()};
    Korrin::LocaleManager mTexts;
};

TEST_F(LevelWindowsSampleDataTest, EveryWindowHoldsTheElementsItLooksUp)
{
    // Each file must hold every name listed for its window, at any depth of its table.
    ExpectElements("TaskLevelGui.gui", "TaskWindowGui",
                   {"TASKLEVEL_LEVEL_CAPTION", "TASKLEVEL_GOLD_TIME", "TASKLEVEL_SILVER_TIME",
                    "TASKLEVEL_BONUS_OK", "TASKLEVEL_BONUS_SILVER", "TASKLEVEL_BONUS_GOLD",
                    "TASKLEVEL_BEST_TIME", "TASKLEVEL_BEST_TIME_USERNAME", "TASKLEVEL_GETMONEY_TASK_CAPTION",
                    "TASKLEVEL_OK_BUTTON"});
    ExpectElements("GameMenu.gui", "GameMenu",
                   {"GAMEMENU_CONTINUE_BUTTON", "GAMEMENU_MAPE_BUTTON", "GAMEMENU_MAINMENU_BUTTON",
                    "GAMEMENU_RESTART_BUTTON", "GAMEMENU_SETTINGS_BUTTON"});
    ExpectElements(
        "YesNoAlertGui.gui", "YesNoAlertGui",
        {"YESNO_OK", "YESNO_CANCEL", "YESNO_LEAVE_LEVEL_WARNING_TEXT", "YESNO_RESTART_LEVEL_WARNING_TEXT"});
    ExpectElements("StartNewLevelGui.gui", "StartNewLevelGui", {"STARTNEW_OK", "STARTNEW_CANCEL"});
    ExpectElements("ContinueLevelGui.gui", "ContinueLevelGui", {"CONTINUE_OK", "CONTINUE_CANCEL"});
    ExpectElements("ExitGui.gui", "ExitGui", {"EXIT_GAME_OK", "EXIT_GAME_CANCEL"});
    ExpectElements("LevelStatistics.lua", "LevelStatisticsWindow",
                   {"LEV_STAT_LEVEL_NUM_TEXT", "LEV_STAT_LEVEL_TIME_TEXT", "LEV_STAT_LEVEL_TIME_VALUE_TEXT",
                    "LEV_STAT_BONUS_TEXT", "LEV_STAT_BONUS_COUNT_TEXT", "LEV_STAT_STAR_ICON",
                    "LEV_STAT_BEST_TIME_TEXT", "LEV_STAT_BEST_TIME_VALUE_TEXT", "LEV_STAT_NAME_TEXT",
                    "LEV_STAT_ACHIEVEMENTS_TEXT", "LEV_STAT_OK_BUTTON"});
}

TEST_F(LevelWindowsSampleDataTest, TheGoalsWindowsTablesNameTheirPicturesAndTexts)
{
    LuaScript script;
    ASSERT_EQ(script.LoadFile("TaskLevelGui.gui", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(script.GetState());
    // Both sprite tables name an image file, and that file must exist in the media.
    for (const char* table : {"SaleMounts", "TaskItemSprites"})
    {
        const LuaValue sprite = script.GetGlobal(table);
        ASSERT_TRUE(sprite.IsTable()) << table;
        EXPECT_TRUE(Exists(sprite.GetField("Image").ToString())) << table;
    }
    EXPECT_EQ(script.GetGlobal("SaleMounts").GetField("Animation").GetField("NumFrames").ToString(), "2");
    // NumFrames is read as a string; 28 frames give the indices 0 to 27.
    EXPECT_EQ(script.GetGlobal("TaskItemSprites").GetField("Animation").GetField("NumFrames").ToString(),
              "28")
        << "a frame per goods index, money's 27 the last";
    const LuaValue counts = script.GetGlobal("TextList");
    ASSERT_TRUE(counts.IsTable());
    EXPECT_TRUE(Exists(counts.GetField("Font").ToString()));
    // The money target's font is checked by name, because these tables do not name it.
    EXPECT_TRUE(Exists("font04.fnt")) << "the money target's font";
    EXPECT_TRUE(HasText("Level"));
}

TEST_F(LevelWindowsSampleDataTest, TheMoneyTargetStandsOnTheBoardAndTheBuyersCaptionBelowIt)
{
    // Where the window itself draws them: the board from y 133, the money target from y 367, the buyers'
    // portraits from y 432.
    constexpr float kBoardTop = 133.0f;
    constexpr float kMoneyTop = 367.0f;
    constexpr float kPortraitsTop = 432.0f;
    LuaScript font;
    ASSERT_EQ(font.LoadFile("font04.fnt", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    float digitHeight = 0.0f;
    {
        Korrin::LuaStackGuard guard(font.GetState());
        font.GetGlobal("CharList")
            .ForEachElement(
                [&](int, const LuaValue& glyph)
                {
                    // Each CharList entry holds five numbers: the character's code, then x, y,
                    // width and height. The codes '0' to '9' pick out the digits, and the tallest
                    // digit sets the figure's height.
                    float code = 0, x = 0, y = 0, w = 0, h = 0;
                    if (glyph.GetFloat5(code, x, y, w, h) && code >= '0' && code <= '9')
                    {
                        digitHeight = std::max(digitHeight, h);
                    }
                });
    }
    // A height of zero would mean no digit was found, and the layout checks below would then pass
    // without testing anything.
    ASSERT_GT(digitHeight, 0.0f) << "font04.fnt has digits";

    LuaScript script;
    ASSERT_EQ(script.LoadFile("TaskLevelGui.gui", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(script.GetState());
    Korrin::Rect sheet;
    ASSERT_TRUE(script.GetGlobal("SaleMounts").GetField("SrcRect").GetRect(sheet));
    // The two frames stand side by side on the sheet, so the sheet's height is one frame's height,
    // and the board ends at 133 plus that height.
    const float boardBottom = kBoardTop + (sheet.bottom - sheet.top); // the frames stand side by side
    // The figure starts at 367 and runs one digit's height down, and that bottom must not pass the
    // board's bottom.
    EXPECT_LE(kMoneyTop + digitHeight, boardBottom) << "the money figure ends on the board";

    Korrin::Rect caption;
    bool found = false;
    script.GetGlobal("TaskWindowGui")
        .ForEachElement(
            [&](int, const LuaValue& element)
            {
                if (element.GetField("Name").ToString() == "TaskLevelBuyersLabel")
                {
                    // found records whether the label's TextArea was read as a rectangle, not just
                    // whether the label exists.
                    found = element.GetField("TextArea").GetRect(caption);
                }
            });
    ASSERT_TRUE(found);
    // The caption must fit between the board's bottom and the portraits at 432.
    EXPECT_GE(caption.top, boardBottom) << "the caption below the board";
    EXPECT_LE(caption.bottom, kPortraitsTop) << "and above the portraits";
}

TEST_F(LevelWindowsSampleDataTest, TheGoalsBoardsPinsStandAboveItsFirstGoodsRow)
{
    // The window draws the first goods row 9 pixels below the board's top with a money line (frame 0)
    // and 19 without (frame 1): a pin level with it would read as part of the row.
    LuaScript script;
    ASSERT_EQ(script.LoadFile("TaskLevelGui.gui", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue board = script.GetGlobal("SaleMounts");
    Korrin::Rect sheet;
    ASSERT_TRUE(board.GetField("SrcRect").GetRect(sheet));
    Korrin::FileData file;
    ASSERT_TRUE(mFiles.FindFileData(board.GetField("Image").ToString(), file));
    Platform::Image picture;
    ASSERT_TRUE(Platform::PngCodec::Decode(file.GetData(), file.GetSize(), picture));
    // Each of the two side-by-side frames is half the sheet's width, and frame 1 starts where
    // frame 0 ends.
    const int frameWidth = static_cast<int>(sheet.right - sheet.left) / 2;
    const int frameHeight = static_cast<int>(sheet.bottom - sheet.top);
    // In frame 0, which has a money line, the first goods row is 9 pixels down; in frame 1 it is
    // 19 pixels down.
    for (const auto& [frame, firstRow] : {std::pair{0, 9}, std::pair{1, 19}})
    {
        int pinBottom = -1;
        for (int y = 0; y < frameHeight; ++y)
        {
            for (int x = frame * frameWidth; x < (frame + 1) * frameWidth; ++x)
            {
                // Red sits in bits 16 to 23 of the pixel and green in bits 8 to 15; strong red
                // with little green is taken as a pin's colour.
                const std::uint32_t pixel = picture.At(x, y);
                const int red = static_cast<int>((pixel >> 16) & 0xFF);
                const int green = static_cast<int>((pixel >> 8) & 0xFF);
                if (red > 150 && green < 90)
                {
                    // Rows are scanned downwards, so the last match is the pins' lowest row; -1
                    // remains when no pixel matched.
                    pinBottom = y;
                }
            }
        }
        EXPECT_GE(pinBottom, 0) << "frame " << frame << " has its red pins";
        // The pins' lowest row must lie above the first goods row, for example at most row 8 in
        // frame 0.
        EXPECT_LT(pinBottom, firstRow) << "frame " << frame << ": the pins end above the first row";
    }
}

TEST_F(LevelWindowsSampleDataTest, TheStatisticsNameTheirLinkCupsEffectsAndSounds)
{
    LuaScript script;
    ASSERT_EQ(script.LoadFile("LevelStatistics.lua", LuaScript::IfMissing::Report),
              LuaScript::LoadResult::Ran);
    {
        Korrin::LuaStackGuard guard(script.GetState());
        // Checks the bonus figure's font, the link's box (which must have width), the link's font
        // and the link's text.
        const LuaValue figure = script.GetGlobal("ExtraPointsFont");
        ASSERT_TRUE(figure.IsTable());
        EXPECT_TRUE(Exists(figure.GetField("Font").ToString()));
        Korrin::Rect link;
        EXPECT_TRUE(script.GetGlobal("LinkRect").GetRect(link));
        EXPECT_LT(link.left, link.right);
        EXPECT_TRUE(Exists(script.GetGlobal("LinkFontName").ToString()));
        EXPECT_TRUE(HasText("LEV_STAT_ACHIEVEMENTS")) << "the link's text";
    }
    for (const char* cup : {"normal_cup.ani", "gold_cup.ani", "silver_cup.ani"})
    {
        LuaScript visual;
        ASSERT_EQ(visual.LoadFile(cup, LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran) << cup;
        Korrin::LuaStackGuard guard(visual.GetState());
        int parts = 0;
        // Each MeshList entry names a global in the same script, which must be a table; three or
        // more such parts make up the composite.
        visual.GetGlobal("MeshList")
            .ForEachEntry(
                [&](const LuaValue&, const LuaValue& part)
                {
                    ++parts;
                    EXPECT_TRUE(visual.GetGlobal(part.ToString().c_str()).IsTable())
                        << cup << ": " << part.ToString();
                });
        EXPECT_GE(parts, 3) << cup << ": a composite of several parts";
        // Every picture that a cup uses must exist.
        visual.GetGlobal("ImageList")
            .ForEachEntry([&](const LuaValue&, const LuaValue& image)
                          { EXPECT_TRUE(Exists(image.ToString())) << cup; });
    }
    for (const char* effect : {"Statistics", "Tape", "ExtraPoints", "NormalCup", "GoldCup", "SilverCup"})
    {
        LuaScript particles;
        // Each effect file must define a global table named like the file without '.particle'.
        ASSERT_EQ(particles.LoadFile(std::string(effect) + ".particle", LuaScript::IfMissing::Report),
                  LuaScript::LoadResult::Ran)
            << effect;
        Korrin::LuaStackGuard guard(particles.GetState());
        EXPECT_TRUE(particles.GetGlobal(effect).IsTable()) << effect;
    }
    LuaScript sounds;
    ASSERT_EQ(sounds.LoadFile("audiolist1.audio", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(sounds.GetState());
    std::set<std::string> listed;
    // Every entry names a sound and a file: the file must exist, and the name is kept for the
    // check below.
    sounds.GetGlobal("audiolist1")
        .ForEachEntry(
            [&](const LuaValue&, const LuaValue& entry)
            {
                listed.insert(entry.GetField("Name").ToString());
                EXPECT_TRUE(Exists(entry.GetField("File").ToString())) << entry.GetField("Name").ToString();
            });
    // Each sound the statistics play must be among the listed names.
    for (const char* sound : {"level_complete", "show_text", "show_cup", "add_score", "click_button"})
    {
        EXPECT_EQ(listed.count(sound), 1u) << sound;
    }
}

} // namespace

TEST_F(LevelWindowsSampleDataTest, ABestTimeNobodyHoldsReadsInEveryWindowAsOnTheMap)
{
    // The windows write the holder's name over the caption; a time nobody has beaten leaves it empty, so
    // that the caption shows, and it must say what the map's hint says, not a bare dash.
    const std::string onTheMap = CaptionOf("MapHint.lua", "NormalMapHint", "bestTimeUserName");
    // The map hint's caption is the name of a text; that text must exist and must not be a bare
    // dash.
    ASSERT_FALSE(onTheMap.empty());
    ASSERT_TRUE(HasText(onTheMap));
    EXPECT_NE(mTexts.getStringByNameAsUtf16(onTheMap), u"-");
    // The goals window and the statistics must show the same caption, each under its own element
    // name.
    EXPECT_EQ(CaptionOf("TaskLevelGui.gui", "TaskWindowGui", "TASKLEVEL_BEST_TIME_USERNAME"), onTheMap);
    EXPECT_EQ(CaptionOf("LevelStatistics.lua", "LevelStatisticsWindow", "LEV_STAT_NAME_TEXT"), onTheMap);
}

TEST_F(LevelWindowsSampleDataTest, TheNewCharacterCardsTitleStandsOnOneLineClearOfTheFrame)
{
    // A title wrapped onto two lines of the large font runs up into the frame's top edge.
    LuaScript script;
    ASSERT_EQ(script.LoadFile("NewCharacterGui.gui", LuaScript::IfMissing::Report),
              LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue window = script.GetGlobal("NewCharacterGui");
    float width = 0.0f;
    float height = 0.0f;
    float corner = 0.0f;
    float unused = 0.0f;
    // WinSize gives the window's width and height. AngleScrSize's first value is the size of the
    // frame's corner, and its second goes unused.
    ASSERT_TRUE(window.GetField("WinEx").GetField("WinSize").GetFloat2(width, height));
    ASSERT_TRUE(window.GetField("WinEx").GetField("AngleScrSize").GetFloat2(corner, unused));
    Korrin::Rect area;
    std::string fontName;
    std::string caption;
    window.ForEachElement(
        [&](int, const LuaValue& element)
        {
            // The title is found by its Name, and its area, font and caption come from that one
            // element.
            if (element.GetField("Name").ToString() == "NewCharacterGuiTitle")
            {
                element.GetField("TextArea").GetRect(area);
                fontName = element.GetField("Font").ToString();
                caption = element.GetField("Caption").ToString();
            }
        });
    ASSERT_TRUE(Exists(fontName)) << fontName;
    ASSERT_TRUE(HasText(caption)) << caption;
    Korrin::Font font(fontName);
    const std::u16string title(mTexts.getStringByNameAsUtf16(caption));
    // WrapLines at unit scale must give a single line.
    EXPECT_EQ(font.WrapLines(area, title, 1.0f, 1.0f, 1.0f, 1.0f).size(), 1u);
    Korrin::Vector2 size;
    font.GetTextSize(title, size, 1.0f, 1.0f, 1.0f, 1.0f);
    constexpr float kMargin = 8.0f; // parchment between the words and the frame
    // The title is centred in its area, so it spans half its width on either side of the middle,
    // and both ends must stay 8 pixels clear of the corners; with a width of 400 and a corner of
    // 20, for example, it must lie within 28 to 372.
    const float middle = (area.left + area.right) / 2.0f;
    EXPECT_GE(middle - size.x / 2.0f, corner + kMargin);
    EXPECT_LE(middle + size.x / 2.0f, width - corner - kMargin);
    // The area's top must be below the frame's corner, its height must hold the text, and its
    // bottom must be above the bottom corner.
    EXPECT_GE(area.top, corner) << "the line's top below the frame";
    EXPECT_GE(area.bottom - area.top, size.y) << "the line's height inside its area";
    EXPECT_LE(area.bottom, height - corner);
}

// The statistics' link ("Achievements earned: 12") as the window lays it out, in its font, box and
// spacing: every letter stands clear of the next, with at least a clear column of pixels between their
// strokes (squeezed, "rn" reads as "m"), and the whole line inside the link's box.
TEST_F(LevelWindowsSampleDataTest, TheAchievementsLinkReadsLetterByLetterInsideItsBox)
{
    LuaScript script;
    // The file is named by the window's own layout constant, so the test loads what the window
    // loads.
    ASSERT_EQ(script.LoadFile(LevelStatistics::kLayout, LuaScript::IfMissing::Report),
              LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(script.GetState());
    Korrin::Rect box;
    ASSERT_TRUE(script.GetGlobal("LinkRect").GetRect(box));
    const std::string fontName = script.GetGlobal("LinkFontName").ToString();
    ASSERT_TRUE(Exists(fontName)) << fontName;
    Korrin::Font font(fontName);
    Korrin::FileData data;
    Platform::Image picture;
    ASSERT_TRUE(mFiles.FindFileData(font.GetImageName(), data));
    ASSERT_TRUE(Platform::PngCodec::Decode(data.GetData(), data.GetSize(), picture));
    // The link's text followed by a sample count, as the window shows it.
    const std::u16string text =
        std::u16string(mTexts.getStringByNameAsUtf16("LEV_STAT_ACHIEVEMENTS")) + u" 12";

    Korrin::Font::Placements placements;
    // The text is laid out centred in the link's box with the window's own letter spacing, and
    // each UTF-16 unit gets a placement, blanks included.
    font.LayoutAlignedScaled(box, text, LevelStatistics::kLinkSpacing, 1.0f, 1.0f, 1.0f,
                             Korrin::Font::kAlignCentre, placements);
    ASSERT_EQ(placements.size(), text.size());
    // Each letter's strokes (texels at least half covered), from its left to its right column on the screen.
    constexpr std::uint32_t kStroke = 128;
    int previousRight = INT32_MIN;
    char16_t previous = u' ';
    for (std::size_t at = 0; at < placements.size(); ++at)
    {
        const Korrin::Font::GlyphPlacement& glyph = placements[at];
        int left = INT32_MAX;
        int right = INT32_MIN;
        for (int y = glyph.sourceTop; y < glyph.sourceBottom; ++y)
        {
            for (int x = glyph.sourceLeft; x < glyph.sourceRight; ++x)
            {
                // Alpha is the top byte. A stroke's column on the font sheet is moved to the
                // screen by the glyph's x, less its source left.
                if ((picture.At(x, y) >> 24) >= kStroke)
                {
                    left = std::min(left, glyph.x + x - glyph.sourceLeft);
                    // right is one past the last stroke column, so left - previousRight counts the
                    // clear columns between two letters: strokes ending at column 40 give 41, and
                    // a letter starting at 42 leaves one clear column.
                    right = std::max(right, glyph.x + x - glyph.sourceLeft + 1);
                }
            }
        }
        // Every placement, blanks included, must lie inside the box.
        EXPECT_GE(glyph.x, box.left);
        EXPECT_LE(static_cast<float>(glyph.x) + glyph.width, box.right);
        EXPECT_GE(glyph.y, box.top);
        EXPECT_LE(static_cast<float>(glyph.y) + glyph.height, box.bottom);
        // No stroke leaves left above right, which marks a blank such as a space. A blank is
        // skipped without becoming the previous letter, so the letters on either side of it are
        // compared with each other.
        if (left > right)
        {
            continue; // a blank
        }
        // INT32_MIN marks that no letter has been seen yet, so the first letter has nothing to be
        // compared with.
        if (previousRight != INT32_MIN)
        {
            EXPECT_GE(left - previousRight, 1)
                << "\"" << static_cast<char>(previous) << static_cast<char>(text[at]) << "\" run together";
        }
        previousRight = right;
        previous = text[at];
    }
}
