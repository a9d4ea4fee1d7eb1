/*
 * Checks the demo.gui layout against the game data beside the game binary. The fixture mounts its
 * media folder and loads the strings. Values runs demo.gui as Lua and gathers the strings found
 * under chosen keys of its Demo table. One test builds the container and checks that one widget of
 * each kind appears. The other checks that every caption, font, image and sound name those values
 * give resolves. Both tests fail if any message box was recorded.
 */
#include "engine/File/FileSysManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "tests/support/ReportRecorder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using TestSupport::ReportRecorder;

namespace
{

std::string GameDataFolder()
{
    // The data folder is the folder that holds the game binary, which is also where the media
    // images are checked.
    return std::filesystem::path(WF_GAME_BINARY).parent_path().string();
}

// Every string value of the table, at any depth, under each of the given keys.
void CollectValues(const LuaValue& table, const std::set<std::string>& keys, std::set<std::string>& out)
{
    // A table value is always walked, whatever its key, so the wanted keys are found at any depth.
    // Other entries count only when their key is a real string, not a number that could be
    // converted, and their value is a string.
    table.ForEachEntry(
        [&keys, &out](const LuaValue& key, const LuaValue& value)
        {
            if (value.IsTable())
            {
                CollectValues(value, keys, out);
            }
            else if (lua_type(key.GetState(), key.GetIndex()) == LUA_TSTRING &&
                     keys.count(key.ToString()) != 0 && value.IsString())
            {
                out.insert(value.ToString());
            }
        });
}

class DemoLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing here means the box checks at the end of each test see only boxes from this
        // test.
        ReportRecorder::Clear();
        mFiles.AddDirectory("media");
        mTexts.Load("strings.xml");
    }

    std::set<std::string> Values(const std::set<std::string>& keys)
    {
        Korrin::LuaScript script;
        // EXPECT rather than ASSERT, because gtest's ASSERT works only in functions returning
        // void. A failed load is reported and the walk still runs.
        EXPECT_EQ(script.LoadFile("demo.gui", Korrin::LuaScript::IfMissing::Report),
                  Korrin::LuaScript::LoadResult::Ran);
        Korrin::LuaStackGuard guard(script.GetState());
        std::set<std::string> values;
        // The walk starts at the global the layout defines, the same name that the container test
        // creates.
        CollectValues(script.GetGlobal("Demo"), keys, values);
        return values;
    }

    Korrin::FileSysManager mFiles{GameDataFolder()};
    Korrin::LocaleManager mTexts;
    Korrin::FontManager mFonts;
    Korrin::GuiManager mManager;
};

} // namespace

TEST_F(DemoLayoutTest, BuildsOneWidgetOfEachKindWithoutAReport)
{
    Korrin::GuiContainer* demo = mManager.CreateContainer("Demo", "demo.gui");
    ASSERT_NE(demo, nullptr);
    std::set<std::string> kinds;
    for (const Korrin::GuiElement* element : demo->GetInputOrder())
    {
        kinds.insert(element->GetKind());
    }
    EXPECT_EQ(kinds,
              (std::set<std::string>{"button", "checkbox", "edit", "image", "list", "slider", "text"}));
    // On failure, the message shows the description from the last recorded box.
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
}

TEST_F(DemoLayoutTest, EveryNameTheLayoutGivesExists)
{
    for (const std::string& caption : Values({"Caption"}))
    {
        // Each caption is a string name, and an empty UTF-16 result counts as missing.
        EXPECT_FALSE(mTexts.getStringByNameAsUtf16(caption).empty()) << caption;
    }
    for (const std::string& font : Values({"Font"}))
    {
        EXPECT_GT(mFonts.GetFont(font)->GetGlyphCount(), 0u) << font;
    }
    for (const std::string& image : Values({"Image"}))
    {
        EXPECT_TRUE(std::filesystem::exists(GameDataFolder() + "/media/" + image)) << image;
    }
    // These seven fonts are checked whether or not the layout names them. The image file of each
    // must exist, and each code unit of the sample string must have a glyph.
    for (const char* font :
         {"font01.fnt", "font02.fnt", "font03.fnt", "font04.fnt", "font05.fnt", "font06.fnt", "font07.fnt"})
    {
        const Korrin::Font* loaded = mFonts.GetFont(font);
        EXPECT_TRUE(std::filesystem::exists(GameDataFolder() + "/media/" + loaded->GetImageName())) << font;
        for (const char16_t code : std::u16string(u"Az09 \u00E9\u0416\u044F\u2026"))
        {
            // The code unit is printed as an int, since a char16_t would not print as a readable
            // character.
            EXPECT_NE(loaded->FindGlyph(code), nullptr) << font << " lacks " << static_cast<int>(code);
        }
    }

    // The pressed sounds are in the game's sound list.
    Korrin::LuaScript sounds;
    sounds.LoadFile("audiolist1.audio", Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(sounds.GetState());
    std::set<std::string> names;
    // The names are gathered at any depth of the sound list. The set means count is 0 or 1, so the
    // check at 429 tests only that the name is present.
    CollectValues(sounds.GetGlobal("audiolist1"), {"Name"}, names);
    for (const std::string& sound : Values({"SoundPressed", "SoundHover"}))
    {
        EXPECT_EQ(names.count(sound), 1u) << sound;
    }
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << ReportRecorder::LastDescription();
}
