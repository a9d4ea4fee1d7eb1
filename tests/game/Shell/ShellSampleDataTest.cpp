/*
 * Loads the sample data the build puts beside the game binary and checks that the shell's loading
 * screens, composite visuals, cache list, window layouts, achievements and reward effects name
 * only pictures, fonts and texts that exist. Each test compiles one or more data files in Lua
 * syntax with LuaScript, reads their globals as LuaValue objects under a LuaStackGuard, and asks
 * the fixture's FileSysManager whether each named file can be found. Captions and headers are
 * names into strings.xml, loaded through a LocaleManager, and count only when their lookup gives a
 * non-empty text.
 */
#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "tests/support/ReportRecorder.h"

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

// The data folder the build makes: the game's folder, with "media" and "config.cfg".
class ShellSampleDataTest : public testing::Test
{
protected:
    // Registers "media" as a further folder to search, so the bare file names the data uses can be
    // found by Exists.
    ShellSampleDataTest() { mFiles.AddDirectory("media"); }

    // Only the lookup's result matters; the FileData it fills is dropped when the call returns.
    bool Exists(const std::string& name)
    {
        Korrin::FileData data;
        return mFiles.FindFileData(name, data);
    }

    // Every string value of a global table.
    static std::vector<std::string> Strings(const LuaValue& table)
    {
        // Keys are ignored and values that are not strings are skipped, so a table that mixes
        // names with numbers or subtables yields only its names, in the order ForEachEntry visits
        // them.
        std::vector<std::string> strings;
        table.ForEachEntry(
            [&strings](const LuaValue&, const LuaValue& value)
            {
                if (value.IsString())
                {
                    strings.push_back(value.ToString());
                }
            });
        return strings;
    }

    // Each named table of the script exists and its "Image" is a picture of the data.
    void ExpectPictureTables(LuaScript& script, const std::string& file,
                             const std::vector<std::string>& tables)
    {
        for (const std::string& name : tables)
        {
            // One guard for each name, so the stack use of GetGlobal and GetField for one table
            // ends with that pass of the loop.
            Korrin::LuaStackGuard guard(script.GetState());
            const LuaValue table = script.GetGlobal(name.c_str());
            // An ASSERT inside a helper returns only from the helper: a missing table stops the
            // checks of the remaining tables of this file, while the calling test goes on.
            ASSERT_TRUE(table.IsTable()) << file << ": " << name;
            const LuaValue image = table.GetField("Image");
            ASSERT_TRUE(image.IsString()) << file << ": " << name;
            EXPECT_TRUE(Exists(image.ToString())) << file << ": " << name << ": " << image.ToString();
        }
    }

    // Rooted at the folder of the game binary, where the build puts the sample data;
    // WF_GAME_BINARY is a path fixed at compile time.
    Korrin::FileSysManager mFiles{std::filesystem::path(WF_GAME_BINARY).parent_path().string()};
};

} // namespace

// The logos are checked by file name alone; each loading screen script must run and define every
// listed global as a table whose Image names a picture that can be found.
TEST_F(ShellSampleDataTest, TheLogosAndTheLoadingScreensHaveTheirPictures)
{
    for (const char* logo : {"logo1.jpg", "logo2.jpg"})
    {
        EXPECT_TRUE(Exists(logo)) << logo;
    }
    struct Screen
    {
        const char* file;
        std::vector<std::string> tables;
    };
    const Screen screens[] = {
        {"main_load.lua", {"Background", "Progressbar", "ProgressbarPanel"}},
        {"level_load.lua",
         {"Background", "BackgroundFence", "Fence", "Ground", "Fairy", "Gardener", "Girl", "Boy"}},
        {"menu_background.lua", {"Background"}},
    };
    for (const Screen& screen : screens)
    {
        LuaScript script;
        // A script that does not run defines no globals, so checking its tables would only add
        // failures; the test stops at the first such file.
        ASSERT_EQ(script.LoadFile(screen.file, LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran)
            << screen.file;
        ExpectPictureTables(script, screen.file, screen.tables);
    }
}

TEST_F(ShellSampleDataTest, EveryCompositeVisualNamesItsPartsAndImages)
{
    // The arrow mesh and the six loading scenes, loading_1.lua to loading_6.lua, share one layout:
    // a MeshList of global table names and an ImageList of picture names.
    std::vector<std::string> files = {"hintarrow.mesh"};
    for (int scene = 1; scene <= 6; ++scene)
    {
        files.push_back("loading_" + std::to_string(scene) + ".lua");
    }
    for (const std::string& file : files)
    {
        LuaScript script;
        ASSERT_EQ(script.LoadFile(file, LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran) << file;
        std::vector<std::string> parts;
        std::vector<std::string> images;
        {
            // The names are copied into vectors of std::string inside this block, so this guard
            // has ended before ExpectPictureTables sets its own guards on the same state.
            Korrin::LuaStackGuard guard(script.GetState());
            parts = Strings(script.GetGlobal("MeshList"));
            images = Strings(script.GetGlobal("ImageList"));
        }
        // An empty MeshList would let the picture checks pass with nothing checked, so at least
        // one part is required; ImageList may be empty.
        EXPECT_FALSE(parts.empty()) << file;
        ExpectPictureTables(script, file, parts);
        for (const std::string& image : images)
        {
            EXPECT_TRUE(Exists(image)) << file << ": " << image;
        }
    }
}

TEST_F(ShellSampleDataTest, TheCacheListNamesPicturesThatExist)
{
    LuaScript script;
    ASSERT_EQ(script.LoadFile("CacheList.lua", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(script.GetState());
    // A list that yields no strings is rejected, so a renamed global or a wrong table cannot pass
    // with nothing checked.
    const std::vector<std::string> pictures = Strings(script.GetGlobal("List"));
    EXPECT_FALSE(pictures.empty());
    for (const std::string& picture : pictures)
    {
        EXPECT_TRUE(Exists(picture)) << picture;
    }
}

TEST_F(ShellSampleDataTest, EveryWindowLayoutNamesPicturesFontsAndCaptionsThatExist)
{
    Korrin::LocaleManager texts;
    // Captions below are looked up by name in this table of texts; one whose UTF-16 text comes
    // back empty counts as missing.
    texts.Load("strings.xml");
    // A file may hold several windows: StoreShop.gui appears three times, once for each of its
    // window globals, and is compiled afresh each time.
    const std::pair<const char*, const char*> layouts[] = {{"TaskLevelGui.gui", "TaskWindowGui"},
                                                           {"LevelStatistics.lua", "LevelStatisticsWindow"},
                                                           {"GameMenu.gui", "GameMenu"},
                                                           {"AboutGui.lua", "AboutGui"},
                                                           {"Options.gui", "Options"},
                                                           {"AchievementGui.lua", "AchievementGui"},
                                                           {"Profiles.gui", "Profiles"},
                                                           {"TypeNameGui.gui", "TypeNameGui"},
                                                           {"TypeNameFirstRunGui.gui", "TypeNameFirstRunGui"},
                                                           {"DeleteUser.gui", "DeleteUserGui"},
                                                           {"DeleteUserWarning.gui", "DeleteUserWarningGui"},
                                                           {"YesNoAlertGui.gui", "YesNoAlertGui"},
                                                           {"StartNewLevelGui.gui", "StartNewLevelGui"},
                                                           {"ContinueLevelGui.gui", "ContinueLevelGui"},
                                                           {"NewCharacterGui.gui", "NewCharacterGui"},
                                                           {"ExitGui.gui", "ExitGui"},
                                                           {"RewardSystem.lua", "RewardGui"},
                                                           {"StoreShop.gui", "StoreShop"},
                                                           {"StoreShop.gui", "SaleWin"},
                                                           {"StoreShop.gui", "BuyWin"},
                                                           {"menu_button.lua", "MenuBox"}};
    for (const auto& layout : layouts)
    {
        // Plain names, not a structured binding: the lambda below captures the file, which clang 14 refuses.
        const char* file = layout.first;
        const char* name = layout.second;
        LuaScript script;
        ASSERT_EQ(script.LoadFile(file, LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran) << file;
        Korrin::LuaStackGuard guard(script.GetState());
        const LuaValue window = script.GetGlobal(name);
        ASSERT_TRUE(window.IsTable()) << file << ": " << name;
        // Counted over the whole tree below the window, so a layout passes when a table at any
        // depth has Type "button".
        int buttons = 0;
        // Every picture, font and caption that a table of the layout names, at any depth below it.
        std::function<void(const LuaValue&)> check = [&](const LuaValue& table)
        {
            for (const char* key : {"Image", "Font"})
            {
                if (const LuaValue value = table.GetField(key); value.IsString())
                {
                    EXPECT_TRUE(Exists(value.ToString())) << file << ": " << value.ToString();
                }
            }
            if (const LuaValue caption = table.GetField("Caption"); caption.IsString())
            {
                EXPECT_FALSE(texts.getStringByNameAsUtf16(caption.ToString()).empty())
                    << file << ": " << caption.ToString();
            }
            if (const LuaValue type = table.GetField("Type"); type.IsString() && type.ToString() == "button")
            {
                ++buttons;
            }
            // Descends into every subtable whatever its key, so arrays of controls and named child
            // tables are covered alike.
            table.ForEachEntry(
                [&](const LuaValue&, const LuaValue& value)
                {
                    if (value.IsTable())
                    {
                        check(value);
                    }
                });
        };
        check(window);
        // Each listed window must carry at least one button somewhere in its tree.
        EXPECT_GE(buttons, 1) << file;
    }
    // WrongUserText is a plain string global outside any window table, so the walk above never
    // reaches it and it gets a lookup of its own.
    LuaScript names;
    ASSERT_EQ(names.LoadFile("TypeNameGui.gui", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(names.GetState());
    const LuaValue wrongUser = names.GetGlobal("WrongUserText");
    ASSERT_TRUE(wrongUser.IsString());
    EXPECT_FALSE(texts.getStringByNameAsUtf16(wrongUser.ToString()).empty()) << wrongUser.ToString();
}

TEST_F(ShellSampleDataTest, TheAchievementsNameTextsPicturesAndEffectsThatExist)
{
    Korrin::LocaleManager texts;
    texts.Load("strings.xml");
    // A value counts as named only when it is a string whose text in strings.xml is not empty; a
    // number or nil fails.
    auto named = [&texts](const LuaValue& value)
    { return value.IsString() && !texts.getStringByNameAsUtf16(value.ToString()).empty(); };
    LuaScript script;
    ASSERT_EQ(script.LoadFile("AchievementGui.lua", LuaScript::IfMissing::Report),
              LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(script.GetState());
    ExpectPictureTables(script, "AchievementGui.lua",
                        {"EnabledItemMount", "DisabledItemMount", "DisabledItemQuad", "ProgressSprite",
                         "BackProgressSprite", "FullPreviewMark", "EnabledPreviewMark",
                         "DisabledPreviewMark"});
    // Each font table must name a font file that exists; a Caption is optional, but when present
    // it must name a text.
    for (const char* font : {"FullPreviewFont", "EnabledPreviewFont", "DisabledPreviewFont", "ItemHeaderFont",
                             "ItemDescriptionFont", "ItemProgressFont", "ItemPrizeFont"})
    {
        Korrin::LuaStackGuard fontGuard(script.GetState());
        const LuaValue table = script.GetGlobal(font);
        EXPECT_TRUE(Exists(table.GetField("Font").ToString())) << font;
        if (const LuaValue caption = table.GetField("Caption"); !caption.IsNil())
        {
            EXPECT_TRUE(named(caption)) << font;
        }
    }
    // Each area must read as four numbers through GetFloat4; only that the read succeeds is
    // checked, not the values.
    for (const char* area : {"ViewClipArea", "FullPreviewArea", "EnabledPreviewArea", "DisabledPreviewArea"})
    {
        Korrin::LuaStackGuard areaGuard(script.GetState());
        float a = 0, b = 0, c = 0, d = 0;
        EXPECT_TRUE(script.GetGlobal(area).GetFloat4(a, b, c, d)) << area;
    }
    // Every achievement the game's events feed, once, with its texts and both pictures.
    std::set<int> ids;
    // Ids are read as Lua numbers and truncated to int; the set both catches a repeated id,
    // through the second member of insert's result, and collects the ids compared below.
    script.GetGlobal("AchievementsData")
        .ForEachEntry(
            [&](const LuaValue&, const LuaValue& entry)
            {
                // A guard for each entry, since the body reads several fields of every
                // achievement.
                Korrin::LuaStackGuard entryGuard(entry.GetState());
                const int id = static_cast<int>(entry.GetField("Id").ToFloat());
                EXPECT_TRUE(ids.insert(id).second) << "id " << id;
                EXPECT_TRUE(named(entry.GetField("Header"))) << "id " << id;
                EXPECT_TRUE(named(entry.GetField("Description"))) << "id " << id;
                EXPECT_GT(entry.GetField("MaxProgress").ToFloat(), 0.0f) << "id " << id;
                EXPECT_TRUE(entry.GetField("useProgress").IsNumber()) << "id " << id;
                for (const char* state : {"Enabled", "Disabled"})
                {
                    // An achievement's Image table holds an Enabled and a Disabled subtable, each
                    // with its own picture file under Image.
                    EXPECT_TRUE(Exists(entry.GetField("Image").GetField(state).GetField("Image").ToString()))
                        << "id " << id << " " << state;
                }
            });
    // Exactly the ids 0 to 14, fifteen achievements, each appearing once.
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));

    LuaScript rewards;
    ASSERT_EQ(rewards.LoadFile("RewardSystem.lua", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    ExpectPictureTables(rewards, "RewardSystem.lua", {"Rewards"});
    {
        Korrin::LuaStackGuard rewardsGuard(rewards.GetState());
        const LuaValue animation = rewards.GetGlobal("Rewards").GetField("Animation");
        // At least 15 frames, one for each of the fifteen achievement ids checked above.
        EXPECT_GE(animation.GetField("NumFrames").ToFloat(), 15.0f) << "a picture for every achievement";
    }
    // Each effect file defines a global of the effect's own name, so ShowRewards.particle must
    // define ShowRewards, whose entries are emitters, each with a Sprite that names an Image.
    for (const char* effect : {"ShowRewards", "ShowRewardsFrame"})
    {
        LuaScript particles;
        const std::string file = std::string(effect) + ".particle";
        ASSERT_EQ(particles.LoadFile(file, LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran) << file;
        Korrin::LuaStackGuard particleGuard(particles.GetState());
        int emitters = 0;
        particles.GetGlobal(effect).ForEachEntry(
            [&](const LuaValue&, const LuaValue& emitter)
            {
                ++emitters;
                Korrin::LuaStackGuard emitterGuard(emitter.GetState());
                EXPECT_TRUE(Exists(emitter.GetField("Sprite").GetField("Image").ToString())) << file;
            });
        // An effect with no emitters would pass the loop above with nothing checked, so at least
        // one is required.
        EXPECT_GE(emitters, 1) << file;
    }
}
