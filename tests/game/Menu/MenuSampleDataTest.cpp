// The main menu's sample data: every table the screen reads, the pictures and effects they name, a
// reward for every achievement, the link's text, the sound of a reward coming into view and the cards
// of the levels that bring a new worker.
#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using Korrin::LuaScript;

namespace
{

// Reads the game's shipped data through a file manager rooted at the folder of the game binary,
// with its media folder added to the search.
class MenuSampleDataTest : public testing::Test
{
protected:
    MenuSampleDataTest() { mFiles.AddDirectory("media"); }

    // The found contents are discarded; only whether the name resolves matters.
    bool Exists(const std::string& name)
    {
        Korrin::FileData data;
        return mFiles.FindFileData(name, data);
    }

    // Each table of the file exists and names a picture that exists.
    void ExpectTables(const std::string& file, const std::vector<std::string>& tables)
    {
        LuaScript script;
        // IfMissing::Report together with the Ran check makes a missing or failing file stop the
        // test, naming the file.
        ASSERT_EQ(script.LoadFile(file, LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran) << file;
        for (const std::string& name : tables)
        {
            // The guard is scoped to one table per pass, so each table's values are dealt with
            // before the next is read.
            Korrin::LuaStackGuard guard(script.GetState());
            const LuaValue table = script.GetGlobal(name.c_str());
            ASSERT_TRUE(table.IsTable()) << file << ": " << name;
            const LuaValue image = table.GetField("Image");
            // A missing Image key, or one that is not a string, fails here just as a missing file
            // does.
            EXPECT_TRUE(image.IsString() && Exists(image.ToString())) << file << ": " << name;
        }
    }

    // WF_GAME_BINARY is the game executable's path; parent_path keeps its folder.
    Korrin::FileSysManager mFiles{std::filesystem::path(WF_GAME_BINARY).parent_path().string()};
};

} // namespace

TEST_F(MenuSampleDataTest, EveryTableOfTheMenuPictureNamesAPictureThatExists)
{
    ExpectTables("menu_background.lua",
                 {"Sky", "TextTitle1", "TextTitle2", "TextTitle1Highlight", "TextTitle2Highlight",
                  "Background", "LeftHide", "RightHide", "BottomLeftHide", "BottomRightHide"});
    ExpectTables("menu_girl.lua",
                 {"Skirt", "Apron", "Body", "Head", "Flower", "HairPap", "Tail1", "Tail2", "Eyes"});
    ExpectTables("menu_animated_object.lua", {"Mill"});
    ExpectTables("menu_leaves.lua", {"Branch", "Tree"});
    ExpectTables("menu_fly.lua", {"Butterfly1", "Butterfly2", "Butterfly3", "Butterfly4"});
    // The mesh file is loaded as a Lua script like the others.
    ExpectTables("menu_thief.mesh", {"ThiefBody", "ThiefHead"});
    ExpectTables("menu_rewards.lua", {"Rewards"});
    // Each effect's file is its name plus .particle and must define a global table of that same
    // name.
    for (const char* effect : {"menu_Button_game", "menu_Small_Add", "menu_Small_Select", "Shine1"})
    {
        LuaScript script;
        ASSERT_EQ(script.LoadFile(std::string(effect) + ".particle", LuaScript::IfMissing::Report),
                  LuaScript::LoadResult::Ran)
            << effect;
        Korrin::LuaStackGuard guard(script.GetState());
        EXPECT_TRUE(script.GetGlobal(effect).IsTable()) << effect;
    }
}

TEST_F(MenuSampleDataTest, EveryAchievementHasOneRewardWithAFrameAndTheLinkAndSoundExist)
{
    LuaScript rewards;
    ASSERT_EQ(rewards.LoadFile("menu_rewards.lua", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(rewards.GetState());
    // NFrame must be below the count of FramesList entries, so it is read as a zero-based index:
    // with three frames, 0, 1 or 2.
    int frames = 0;
    rewards.GetGlobal("Rewards")
        .GetField("Animation")
        .GetField("FramesList")
        .ForEachElement([&frames](int, const LuaValue&) { ++frames; });
    std::set<int> keys;
    rewards.GetGlobal("items").ForEachElement(
        [&](int, const LuaValue& entry)
        {
            // Key is read as a number and truncated to an int.
            const int key = static_cast<int>(entry.GetField("Key").ToFloat());
            // insert returns false in second when the key is already in the set, which flags a
            // duplicate.
            EXPECT_TRUE(keys.insert(key).second) << "twice: " << key;
            EXPECT_LT(static_cast<int>(entry.GetField("NFrame").ToFloat()), frames) << key;
            float a = 0, b = 0, c = 0, d = 0;
            EXPECT_TRUE(entry.GetField("HitRect").GetFloat4(a, b, c, d)) << key;
        });
    // Fifteen distinct keys running from 0 to 14 mean each of 0 through 14 appears exactly once.
    EXPECT_EQ(keys.size(), 15u);
    EXPECT_EQ(*keys.begin(), 0);
    EXPECT_EQ(*keys.rbegin(), 14);

    Korrin::LocaleManager texts;
    texts.Load("strings.xml");
    LuaScript buttons;
    ASSERT_EQ(buttons.LoadFile("menu_button.lua", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard buttonGuard(buttons.GetState());
    // UserLinkCaption names a string id. Its text in strings.xml must not be empty, and the font
    // it names must be a file that exists.
    EXPECT_FALSE(texts.getStringByNameAsUtf16(buttons.GetGlobal("UserLinkCaption").ToString()).empty());
    EXPECT_TRUE(Exists(buttons.GetGlobal("UserLinkFontName").ToString()));

    LuaScript sounds;
    ASSERT_EQ(sounds.LoadFile("audiolist1.audio", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard soundGuard(sounds.GetState());
    bool found = false;
    sounds.GetGlobal("audiolist1")
        .ForEachElement(
            [&](int, const LuaValue& entry)
            {
                // found reflects the File of the last entry named show_reward_menu, and stays
                // false if there is none.
                if (entry.GetField("Name").ToString() == "show_reward_menu")
                {
                    found = Exists(entry.GetField("File").ToString());
                }
            });
    EXPECT_TRUE(found);
}

// A select effect plays where its own file puts it: each decoration's sparks start inside its hit
// rectangle, not at one place for all.
TEST_F(MenuSampleDataTest, EveryRewardsSelectEffectStartsOnItsOwnDecoration)
{
    LuaScript rewards;
    ASSERT_EQ(rewards.LoadFile("menu_rewards.lua", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(rewards.GetState());
    rewards.GetGlobal("items").ForEachElement(
        [&](int, const LuaValue& entry)
        {
            const int key = static_cast<int>(entry.GetField("Key").ToFloat());
            const LuaValue named = entry.GetField("particleNameSelect");
            // An entry with no string particleNameSelect uses menu_Small_Select.
            const std::string effect = named.IsString() ? named.ToString() : "menu_Small_Select";
            float left = 0, top = 0, right = 0, bottom = 0;
            entry.GetField("HitRect").GetFloat4(left, top, right, bottom);
            LuaScript script;
            ASSERT_EQ(script.LoadFile(effect + ".particle", LuaScript::IfMissing::Report),
                      LuaScript::LoadResult::Ran)
                << key << ": " << effect;
            Korrin::LuaStackGuard effectGuard(script.GetState());
            const LuaValue table = script.GetGlobal(effect.c_str());
            ASSERT_TRUE(table.IsTable()) << key << ": " << effect;
            int emitters = 0;
            table.ForEachEntry(
                [&](const LuaValue&, const LuaValue& emitter)
                {
                    // Entries of the effect table that are not tables are not counted as emitters.
                    if (!emitter.IsTable())
                    {
                        return;
                    }
                    ++emitters;
                    // With no RandPos the spread stays 0, and only the start point must lie
                    // inside.
                    float x = -1, y = -1, spreadX = 0, spreadY = 0;
                    emitter.GetField("Sprite").GetField("Pos").GetFloat2(x, y);
                    emitter.GetField("RandPos").GetFloat2(spreadX, spreadY);
                    // The whole spread must fit in the hit rectangle. With left 100 and right 160,
                    // a start x of 120 with a spread of 30 reaches 150 and passes, while a spread
                    // of 50 reaches 170 and fails.
                    EXPECT_TRUE(x >= left && x + spreadX <= right && y >= top && y + spreadY <= bottom)
                        << key << ": " << effect << " starts at " << x << ", " << y;
                });
            // An effect with no emitter table fails even though no position check ran.
            EXPECT_GT(emitters, 0) << key << ": " << effect;
        });
}

TEST_F(MenuSampleDataTest, TheNewCharacterCardsNameTextsThatExist)
{
    Korrin::LocaleManager texts;
    texts.Load("strings.xml");
    LuaScript settings;
    ASSERT_EQ(settings.LoadFile("MapSettings.lua", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(settings.GetState());
    int cards = 0;
    settings.GetGlobal("MapSettings")
        .ForEachElement(
            [&](int, const LuaValue& level)
            {
                const LuaValue card = level.GetField("newCharacter");
                // Only levels with a newCharacter table count as cards.
                if (!card.IsTable())
                {
                    return;
                }
                ++cards;
                EXPECT_FALSE(texts.getStringByNameAsUtf16(card.GetField("description").ToString()).empty());
                float a = 0, b = 0, c = 0, d = 0;
                // Each card must also give an icon rectangle of four numbers.
                EXPECT_TRUE(card.GetField("iconRect").GetFloat4(a, b, c, d));
            });
    EXPECT_EQ(cards, 2) << "the errand boy and the fairy";
}

TEST_F(MenuSampleDataTest, TheCreditsNameTextsAndPicturesThatExist)
{
    Korrin::LocaleManager texts;
    texts.Load("strings.xml");
    LuaScript credits;
    ASSERT_EQ(credits.LoadFile("AboutGui.lua", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(credits.GetState());
    int items = 0;
    credits.GetGlobal("AboutViewData")
        .ForEachElement(
            [&](int, const LuaValue& item)
            {
                ++items;
                const LuaValue data = item.GetField("Data");
                // Caption and Image are optional: each is checked only when it is a string.
                if (const LuaValue caption = data.GetField("Caption"); caption.IsString())
                {
                    EXPECT_FALSE(texts.getStringByNameAsUtf16(caption.ToString()).empty())
                        << caption.ToString();
                }
                if (const LuaValue image = data.GetField("Image"); image.IsString())
                {
                    EXPECT_TRUE(Exists(image.ToString())) << image.ToString();
                }
            });
    // At least one item is required, so an empty list cannot pass.
    EXPECT_GT(items, 0);
}
