/*
 * Tests for the LuaValue readers against the fixture script readers.lua. Values are read from a
 * LuaScript's globals and pushed onto its stack, and a LuaStackGuard puts the stack back when it
 * goes out of scope. The tests check the kind tests and conversions and that list readers write
 * all of their outputs or none. They also check that walking a table keeps the stack bounded, that
 * a value of the wrong kind or out of range leaves exactly one log line, and that a fitting value
 * leaves none.
 */
#include "engine/File/FileSysManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "tests/engine/LogCapture.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Korrin::LuaScript;
using Korrin::LuaStackGuard;

namespace
{

// Sentinel that no fixture value holds, so an output still equal to it shows that a failed read
// wrote nothing.
constexpr float kUntouched = -99.0f;

// The script "readers.lua" loaded, with its table "Button" pushed; the stack is put back afterwards.
class LuaValueTest : public testing::Test
{
protected:
    // The recorder is cleared so that boxes left by earlier tests are not counted, and the ASSERT
    // ends the test at once if readers.lua does not run.
    void SetUp() override
    {
        TestSupport::ReportRecorder::Clear();
        ASSERT_EQ(mScript.LoadFile("readers.lua", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    }

    // Each call of Button() reads the global afresh and pushes it; what it pushes stays until
    // mGuard restores the stack when the fixture is destroyed.
    lua_State* State() const { return mScript.GetState(); }
    LuaValue Button() { return mScript.GetGlobal("Button"); }

    // Member order matters: the FileSysManager must exist before LoadFile, because a LuaScript
    // without one finds no file. The guard is built after mScript, so it records the top of the
    // new state and is destroyed first, before the script closes.
    Korrin::FileSysManager mFiles{WF_FIXTURES_DIR "/script"};
    LuaScript mScript;
    LuaStackGuard mGuard{mScript.GetState()};
};

} // namespace

TEST_F(LuaValueTest, ReadsNumbersStringsAndBooleans)
{
    const LuaValue button = Button();
    ASSERT_TRUE(button.IsTable());

    EXPECT_EQ(button.GetField("Name").ToString(), "CONTINUE_OK");
    EXPECT_TRUE(button.GetField("Visible").ToBoolean());
    EXPECT_TRUE(button.GetField("Hidden").IsBoolean());
    EXPECT_FALSE(button.GetField("Hidden").ToBoolean());
    EXPECT_FLOAT_EQ(button.GetField("Width").ToFloat(), 120.5f);
    EXPECT_TRUE(button.GetField("Count").IsNumber()) << "a numeric string counts as a number";
    EXPECT_FLOAT_EQ(button.GetField("Count").ToFloat(), 42.0f);
    EXPECT_EQ(button.GetField("Width").ToString(), "120.5");
    EXPECT_EQ(button.GetField("Nested").GetField("Inner").GetField("Value").ToFloat(), 7.0f);
}

TEST_F(LuaValueTest, AMissingKeyOrAWrongTypeReadsAsNotThere)
{
    const LuaValue button = Button();
    const LuaValue missing = button.GetField("Missing");
    EXPECT_TRUE(missing.IsNil());
    EXPECT_FALSE(missing.IsTable());
    EXPECT_FALSE(missing.IsNumber());
    EXPECT_EQ(missing.ToFloat(), 0.0f);
    EXPECT_EQ(missing.ToString(), "");
    EXPECT_FALSE(missing.ToBoolean());

    const LuaValue name = button.GetField("Name");
    EXPECT_FALSE(name.IsNumber());
    EXPECT_EQ(name.ToFloat(), 0.0f);
    EXPECT_EQ(button.GetField("Nested").ToString(), "") << "a table is not text";
    EXPECT_TRUE(name.GetField("Anything").IsNil()) << "a field of a string is nil, not a crash";
    EXPECT_TRUE(missing.GetField("Anything").IsNil());
}

TEST_F(LuaValueTest, AGlobalThatIsNotATableReadsNothing)
{
    const LuaValue settings = mScript.GetGlobal("Settings");
    EXPECT_FALSE(settings.IsTable());
    EXPECT_TRUE(settings.IsNumber());
    // Both outputs start at the sentinel, so checking x is enough to show that the failed
    // GetFloat2 left them alone.
    float x = kUntouched;
    float y = kUntouched;
    EXPECT_FALSE(settings.GetFloat2(x, y));
    EXPECT_EQ(x, kUntouched);
    int visits = 0;
    // Neither walker calls its callback on a number, so visits stays 0.
    settings.ForEachEntry([&](const LuaValue&, const LuaValue&) { ++visits; });
    settings.ForEachElement([&](int, const LuaValue&) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_TRUE(mScript.GetGlobal("NoSuchGlobal").IsNil());
}

TEST_F(LuaValueTest, ListReadersWriteEverythingOrNothing)
{
    const LuaValue button = Button();
    struct Case
    {
        const char* key;
        bool read;
        float x;
        float y;
    };
    // Every case but Pos fails, and the readers tested here write both coordinates or neither. A
    // short list, a non-number element, a hole, a string or a missing key all leave the sentinel
    // pair.
    const Case cases[] = {
        {"Pos", true, 10.0f, 20.0f},
        {"ShortPos", false, kUntouched, kUntouched},
        {"BadPos", false, kUntouched, kUntouched},
        {"HolePos", false, kUntouched, kUntouched},
        {"Name", false, kUntouched, kUntouched},
        {"Missing", false, kUntouched, kUntouched},
    };
    for (const Case& each : cases)
    {
        // A guard per case restores the stack, so each case measures its own top from the same
        // start.
        LuaStackGuard guard(State());
        Korrin::Vector2 position{kUntouched, kUntouched};
        const int top = lua_gettop(State());
        const LuaValue list = button.GetField(each.key);
        EXPECT_EQ(list.GetVector2(position), each.read) << each.key;
        EXPECT_EQ(position, (Korrin::Vector2{each.x, each.y})) << each.key;
        EXPECT_EQ(lua_gettop(State()), top + 1) << each.key << ": only the field itself stays pushed";
    }
}

TEST_F(LuaValueTest, ReadsTheLongerListsInElementOrder)
{
    const LuaValue button = Button();
    Korrin::Rect rect;
    EXPECT_TRUE(button.GetField("SrcRect").GetRect(rect));
    EXPECT_EQ(rect, (Korrin::Rect{0.0f, 0.0f, 1024.0f, 60.0f}));

    Korrin::Colour colour;
    EXPECT_TRUE(button.GetField("Colour").GetColour(colour));
    // The channels are packed with alpha in the top byte, so the list's elements land as alpha
    // 0x40, red 0xFF, green 0x80 and blue 0.
    EXPECT_EQ(colour.ToARGB(), 0x40FF8000u);

    std::vector<float> nine(9, kUntouched);
    EXPECT_TRUE(button.GetField("Nine").GetFloat9(nine[0], nine[1], nine[2], nine[3], nine[4], nine[5],
                                                  nine[6], nine[7], nine[8]));
    EXPECT_EQ(nine, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    std::fill(nine.begin(), nine.end(), kUntouched);
    // A list one element short fails as a whole, and all nine outputs keep the sentinel.
    EXPECT_FALSE(
        button.GetField("EightOfNine")
            .GetFloat9(nine[0], nine[1], nine[2], nine[3], nine[4], nine[5], nine[6], nine[7], nine[8]));
    EXPECT_EQ(nine, std::vector<float>(9, kUntouched));

    float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    // A reader for fewer numbers accepts a longer list and takes its first elements: f is 6
    // because GetFloat6 reads elements 1 to 6 in order. A list of two is still too short for
    // GetFloat3.
    EXPECT_TRUE(button.GetField("Nine").GetFloat3(a, b, c));
    EXPECT_TRUE(button.GetField("Nine").GetFloat5(a, b, c, d, e));
    EXPECT_TRUE(button.GetField("Nine").GetFloat6(a, b, c, d, e, f));
    EXPECT_EQ(f, 6.0f);
    EXPECT_FALSE(button.GetField("Pos").GetFloat3(a, b, c));
}

TEST_F(LuaValueTest, WalkingKeysKeepsNumericKeysIntact)
{
    int stringKeys = 0;
    bool sawFirst = false;
    Button().ForEachEntry(
        [&](const LuaValue& key, const LuaValue& value)
        {
            // lua_type is checked on the raw key, because ToString also accepts numbers and could
            // not tell a string key from a number key.
            if (lua_type(key.GetState(), key.GetIndex()) == LUA_TSTRING)
            {
                ++stringKeys;
            }
            else if (key.ToString() == "1") // reads a number key as text without breaking the walk
            {
                // In the Lua C API, converting a number key to text in place would break lua_next,
                // so this reads key 1 as text in the middle of the walk to show that the walk
                // still goes on.
                sawFirst = value.ToString() == "first";
            }
        });
    EXPECT_EQ(stringKeys, 14);
    EXPECT_TRUE(sawFirst);
}

TEST_F(LuaValueTest, WalkingAListStopsAtTheFirstNil)
{
    std::vector<std::string> texts;
    mScript.GetGlobal("Folders").ForEachElement(
        [&](int, const LuaValue& value)
        {
            if (value.IsString())
            {
                // IsString holds for numbers too, so 12 is collected as "12". Non-string elements
                // such as true and a table are skipped without ending the walk, which stops only
                // at the first nil.
                texts.push_back(value.ToString());
            }
        });
    EXPECT_EQ(texts, (std::vector<std::string>{"gui", "12", "sounds", "fonts"}));
}

TEST(LuaValueLongTable, TwoThousandEntriesAreWalkedWithoutGrowingTheStack)
{
    Korrin::FileSysManager files(WF_FIXTURES_DIR "/script");
    LuaScript script;
    ASSERT_EQ(script.LoadFile("glyphs.lua", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    lua_State* state = script.GetState();
    // The top is taken before the guard, so the check after the block shows the stack back where
    // it started.
    const int startTop = lua_gettop(state);
    {
        LuaStackGuard guard(state);
        const LuaValue glyphs = script.GetGlobal("Glyphs");
        int visits = 0;
        int highestTop = 0;
        float sum = 0.0f;
        // Each visit leaves three fields pushed, so the bound of six shows that the walkers pop
        // each entry's leftovers before the next one. Without that, 2000 entries would push
        // thousands of slots.
        const auto visit = [&](const LuaValue& value)
        {
            // A loader reads several fields of each entry and leaves them pushed.
            Korrin::Vector2 position;
            Korrin::Rect rect;
            value.GetField("Pos").GetVector2(position);
            value.GetField("SrcRect").GetRect(rect);
            const std::string name = value.GetField("Name").ToString();
            sum += position.x;
            highestTop = std::max(highestTop, lua_gettop(state));
            ++visits;
        };
        glyphs.ForEachEntry([&](const LuaValue&, const LuaValue& value) { visit(value); });
        EXPECT_EQ(visits, 2000);
        EXPECT_LE(highestTop, startTop + 6);
        glyphs.ForEachElement([&](int, const LuaValue& value) { visit(value); });
        EXPECT_EQ(visits, 4000);
        EXPECT_LE(highestTop, startTop + 6);
        // The expected sum holds when the Pos x values of the entries run 1 to 2000: each walk
        // adds 2001000, and both walks together give 4002000.
        EXPECT_EQ(sum, 2.0f * 2000.0f * 2001.0f / 2.0f);
    }
    EXPECT_EQ(lua_gettop(state), startTop);
}

// A value there but of another kind than its reader takes (or a text garbled out of UTF-8) keeps the
// reader's default and leaves one log line naming the file, where the value stands and what it is; a
// kind that fits says nothing, nor does a missing value unless its reader requires it.
TEST(LuaValueWrongKind, IsLoggedWithTheFileTheKeyAndTheValue)
{
    // The capture is made before the script loads, so the file name that every logged line begins
    // with is known to it.
    TestSupport::LogCapture log;
    Korrin::FileSysManager files{WF_FIXTURES_DIR "/script"};
    LuaScript script;
    ASSERT_EQ(script.LoadFile("readers.lua", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    LuaStackGuard guard(script.GetState());
    const LuaValue button = script.GetGlobal("Button");
    float x = kUntouched;
    float y = kUntouched;
    struct Case
    {
        std::function<void()> read;
        const char* line; // null: nothing logged
    };
    // Each case is one read. Its line is the single log line it must add, or null when a fitting
    // or missing value must add nothing. ToNumberIn shows both outcomes: with the range 0 to 100,
    // Width's 120.5 becomes 100 and is logged, and with 0 to 200 it comes back unchanged and
    // nothing is logged.
    const Case cases[] = {
        {[&] { EXPECT_EQ(button.GetField("Name").ToFloat(), 0.0f); },
         "readers.lua: Button.Name is the text \"CONTINUE_OK\", not a number: its default stays"},
        {[&] { EXPECT_EQ(button.GetField("Nested").ToString(), ""); },
         "readers.lua: Button.Nested is a table, not a text"},
        {[&] { EXPECT_FALSE(button.GetField("Visible").Expect(LuaValue::Kind::Table)); },
         "readers.lua: Button.Visible is true, not a table"},
        {[&] { EXPECT_FALSE(button.GetField("BadPos").GetFloat2(x, y)); },
         "readers.lua: Button.BadPos is a table, not a list of 2 numbers"},
        {[&] { EXPECT_FALSE(button.GetField("Width").GetFloat2(x, y)); },
         "readers.lua: Button.Width is the number 120.5, not a list of 2 numbers"},
        {[&] { script.GetGlobal("Settings").ForEachElement([](int, const LuaValue&) {}); },
         "readers.lua: Settings is the number 5, not a table"},
        {[&] {
             EXPECT_TRUE(button.GetField("Width").Expect(LuaValue::Kind::String)) << "a number reads as text";
         },
         nullptr},
        {[&] { EXPECT_EQ(button.GetField("Count").ToFloat(), 42.0f); }, nullptr},
        {[&] { EXPECT_EQ(button.GetField("Missing").ToString(), ""); }, nullptr},
        {[&] { EXPECT_FALSE(button.GetField("Missing").GetFloat2(x, y)); }, nullptr},
        {[&] { EXPECT_EQ(button.GetField("Width").ToNumberIn(0.0, 100.0), 100.0); },
         "readers.lua: Button.Width is the number 120.5, out of range 0 to 100: 100 used"},
        {[&] { EXPECT_EQ(button.GetField("Width").ToNumberIn(0.0, 200.0), 120.5); }, nullptr},
        {[&] { EXPECT_EQ(script.GetGlobal("Texts").GetField("Garbled").ToString(), ""); },
         "readers.lua: Texts.Garbled is a text that is not valid UTF-8: its default stays"},
        {[&] { EXPECT_EQ(script.GetGlobal("Texts").GetField("Caption").ToString(), "Урожай"); }, nullptr},
        // A key its reader cannot do without is logged when it is left out too, and only once when it is of
        // another kind.
        {[&] { EXPECT_FALSE(button.GetField("Missing").Require(LuaValue::Kind::String)); },
         "readers.lua: Button.Missing is missing, not a text: its default stays"},
        {[&] { EXPECT_FALSE(button.GetField("Nested").Require(LuaValue::Kind::Number)); },
         "readers.lua: Button.Nested is a table, not a number"},
        {[&] { EXPECT_TRUE(button.GetField("Count").Require(LuaValue::Kind::Number)); }, nullptr},
    };
    for (const Case& c : cases)
    {
        // Only the log text added by this case is checked, taken from the length before the read.
        const std::size_t before = log.Text().size();
        LuaStackGuard each(script.GetState());
        c.read();
        const std::string added = log.Text().substr(before);
        if (c.line == nullptr)
        {
            EXPECT_EQ(added, "") << "a fitting or missing value says nothing";
        }
        else
        {
            EXPECT_NE(added.find(c.line), std::string::npos) << c.line << "\n" << added;
            // Exactly one newline means one line, so a wrong-kind read does not also log a second,
            // generic message.
            EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 1) << "one line\n" << added;
        }
    }
    // An element of a list is named by its place.
    const std::size_t before = log.Text().size();
    // Each element is named by its 1-based place: the true at 3 and the table at 5 are each
    // logged, and the text elements around them are not.
    script.GetGlobal("Folders").ForEachElement([](int, const LuaValue& folder)
                                               { folder.Expect(LuaValue::Kind::String); });
    const std::string added = log.Text().substr(before);
    EXPECT_NE(added.find("readers.lua: Folders[3] is true, not a text"), std::string::npos) << added;
    EXPECT_NE(added.find("readers.lua: Folders[5] is a table, not a text"), std::string::npos) << added;
}

// A channel of a colour outside 0..1 takes the nearest bound; a picture's part is used as it stands, what
// lies outside the picture being the sampler's to wrap or clamp. Each edge or channel outside has one
// line naming the file, the element and the value. A value in range, and a picture of no size (none
// loaded), say nothing; a list that is not four numbers is written not at all.
TEST(LuaValueOutOfRange, PartsOfPicturesStandAndColoursAreClampedAndBothAreLogged)
{
    TestSupport::LogCapture log;
    Korrin::FileSysManager files{WF_FIXTURES_DIR "/script"};
    LuaScript script;
    ASSERT_EQ(script.LoadFile("readers.lua", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    LuaStackGuard guard(script.GetState());
    const LuaValue ranges = script.GetGlobal("Ranges");
    const Korrin::Rect untouched{kUntouched, kUntouched, kUntouched, kUntouched};
    struct Case
    {
        const char* key;
        float width; // 0 with height 0: a picture of no size; negative: a colour
        float height;
        bool read;
        std::vector<float> values;
        std::vector<const char*> lines;
    };
    // FarRect appears twice with the same numbers: against a 256 by 128 picture its two far edges
    // are logged but kept, and against a picture of size 0 by 0 nothing is logged. A colour
    // channel outside 0 to 1 is clamped instead, so 2 becomes 1 and -1 becomes 0.
    const Case cases[] = {
        {"SrcRect", 1024.0f, 60.0f, true, {0, 0, 1024, 60}, {}},
        {"FarRect",
         256.0f,
         128.0f,
         true,
         {-1000000.0f, 0, 2147483648.0f, 60},
         {"readers.lua: Ranges.FarRect[1] is the number -1000000, out of its picture's range 0 to 256: used "
          "as "
          "it stands",
          "readers.lua: Ranges.FarRect[3] is the number 2147483648, out of its picture's range 0 to 256: "
          "used "
          "as it stands"}},
        {"FarRect", 0.0f, 0.0f, true, {-1000000.0f, 0, 2147483648.0f, 60}, {}},
        {"BadRect",
         256.0f,
         128.0f,
         false,
         {},
         {"readers.lua: Ranges.BadRect is a table, not a list of 4 numbers"}},
        {"Colour", -1.0f, -1.0f, true, {1, 0.5f, 0, 0.25f}, {}},
        {"BrightColour",
         -1.0f,
         -1.0f,
         true,
         {1, 0.5f, 0, 1},
         {"readers.lua: Ranges.BrightColour[1] is the number 2, out of range 0 to 1: 1 used",
          "readers.lua: Ranges.BrightColour[3] is the number -1, out of range 0 to 1: 0 used"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        const std::size_t before = log.Text().size();
        LuaStackGuard each(script.GetState());
        std::vector<float> got;
        bool read = false;
        // A negative width selects the colour reader, and the four channels are compared in the
        // same order as a rectangle's edges.
        if (c.width < 0.0f)
        {
            Korrin::Colour colour{kUntouched, kUntouched, kUntouched, kUntouched};
            read = ranges.GetField(c.key).GetColour(colour);
            got = {colour.red, colour.green, colour.blue, colour.alpha};
        }
        else
        {
            Korrin::Rect rect = untouched;
            read = ranges.GetField(c.key).GetPictureRect(rect, c.width, c.height);
            got = {rect.left, rect.top, rect.right, rect.bottom};
        }
        EXPECT_EQ(read, c.read);
        // A failed read must leave all four outputs at the sentinel, not only some of them.
        EXPECT_EQ(got, c.read ? c.values : std::vector<float>(4, kUntouched));
        const std::string added = log.Text().substr(before);
        for (const char* line : c.lines)
        {
            EXPECT_NE(added.find(line), std::string::npos) << line << "\n" << added;
        }
        // The log must gain one line per expected message and no more; the size is cast because
        // std::count returns a signed difference type.
        EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), static_cast<std::ptrdiff_t>(c.lines.size()))
            << added;
    }
}
