/*
 * Checks the data files that the cut-scenes, the menu and map butterflies and the menu leaves
 * load, without running the game. Each test loads a Lua data file with LuaScript and reads its
 * globals and fields through LuaValue. It expects every file name to be found by the file system
 * and every text name to translate to a non-empty string from strings.xml. ExpectNamesExist walks
 * a table at any depth for these names, and Strings collects a list's string elements. The last
 * test also draws scene 1 into a recorded pass and checks the order and the depth of the parts
 * drawn over the car's smoke.
 */
#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "game/Clip/ClipScene1.h"
#include "tests/game/RecordedDraws.h"
#include "tests/game/SampleMedia.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using Korrin::LuaScript;

namespace
{

// The story clips', the butterflies' and the leaves' sample data: every name they give exists.
class ClipSampleDataTest : public TestSupport::SampleMediaTest
{
protected:
    // Loaded for each test so that caption and text names can be translated; an empty translation
    // counts as missing.
    ClipSampleDataTest() { mTexts.Load("strings.xml"); }

    bool Exists(const std::string& name)
    {
        // Only whether the file system finds the name matters; the data itself is not used.
        Korrin::FileData data;
        return mFiles.FindFileData(name, data);
    }

    // Keeps the string elements of the table's list in order and drops any other value, so a list
    // without strings gives an empty vector.
    static std::vector<std::string> Strings(const LuaValue& table)
    {
        std::vector<std::string> strings;
        table.ForEachElement(
            [&strings](int, const LuaValue& value)
            {
                if (value.IsString())
                {
                    strings.push_back(value.ToString());
                }
            });
        return strings;
    }

    // Every "Image", "Font" and "Caption" at any depth of the table names a file or a text that exists.
    void ExpectNamesExist(const LuaValue& table, const std::string& where)
    {
        // Held in a std::function so that the lambda can call itself for nested tables.
        std::function<void(const LuaValue&)> check = [&](const LuaValue& node)
        {
            for (const char* key : {"Image", "Font"})
            {
                if (const LuaValue value = node.GetField(key); value.IsString())
                {
                    EXPECT_TRUE(Exists(value.ToString())) << where << ": " << value.ToString();
                }
            }
            if (const LuaValue caption = node.GetField("Caption"); caption.IsString())
            {
                EXPECT_FALSE(mTexts.getStringByNameAsUtf16(caption.ToString()).empty())
                    << where << ": " << caption.ToString();
            }
            // Recurses into every table-valued entry, list elements and named fields alike, so
            // names nested in sub-tables are checked too.
            node.ForEachEntry(
                [&](const LuaValue&, const LuaValue& value)
                {
                    if (value.IsTable())
                    {
                        check(value);
                    }
                });
        };
        check(table);
    }

    Korrin::LocaleManager mTexts;
};

} // namespace

TEST_F(ClipSampleDataTest, EverySceneAnimationHasThePartsTheScenesNameWithTheirPictures)
{
    // The parts the scenes reach by number must be there: scene 1's lamps and wheels (5, 7, 8) among
    // its 18 layers, scene 3's sky, moon and lamps, scene 4.1's mill and bakery, scene 6's 19 parts and
    // the sails of scene 6.3.
    const std::pair<const char*, std::size_t> files[] = {
        {"scene_1.anim", 18},   {"scene_1.1.anim", 1}, {"scene_1.1.quib.anim", 2}, {"scene_1.2.anim", 1},
        {"scene_2.anim", 1},    {"scene_2.1.anim", 1}, {"scene_3.anim", 6},        {"scene_4.anim", 1},
        {"scene_4.1.anim", 11}, {"scene_5.anim", 1},   {"scene_6.anim", 19},       {"scene_6.1.anim", 1},
        {"scene_6.2.anim", 1},  {"scene_6.3.anim", 6}};
    // Each pair is a file and the fewest parts it must list in MeshList; more parts are allowed.
    for (const auto& [file, leastParts] : files)
    {
        LuaScript script;
        // A file that does not load or run stops the test, since none of its globals would exist.
        ASSERT_EQ(script.LoadFile(file, LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran) << file;
        // Restores the Lua stack when each file's checks end, so the values pushed by GetGlobal do
        // not pile up.
        Korrin::LuaStackGuard guard(script.GetState());
        const std::vector<std::string> parts = Strings(script.GetGlobal("MeshList"));
        const std::vector<std::string> images = Strings(script.GetGlobal("ImageList"));
        EXPECT_GE(parts.size(), leastParts) << file;
        // Every part of a file must draw from one and the same picture, the single entry of
        // ImageList.
        ASSERT_EQ(images.size(), 1u) << file;
        EXPECT_TRUE(Exists(images[0])) << file;
        for (const std::string& part : parts)
        {
            // A guard for each part keeps the stack from growing with the number of parts.
            Korrin::LuaStackGuard partGuard(script.GetState());
            const LuaValue table = script.GetGlobal(part.c_str());
            ASSERT_TRUE(table.IsTable()) << file << ": " << part;
            EXPECT_EQ(table.GetField("Image").ToString(), images[0]) << file << ": " << part;
            // Every part has keys, so that each animation reports its end.
            const LuaValue keys = table.GetField("Animation").GetField("FramesList");
            EXPECT_TRUE(keys.IsTable()) << file << ": " << part;
        }
    }
}

TEST_F(ClipSampleDataTest, TheCaptionsLayoutParticlesAndSoundsExist)
{
    LuaScript texts;
    ASSERT_EQ(texts.LoadFile("scene_text_data.lua", LuaScript::IfMissing::Report),
              LuaScript::LoadResult::Ran);
    // Every key of scene_text_data.lua that the scenes use must hold the name of a text, and that
    // name must translate.
    const std::vector<std::string> keys = {
        "scene_1",     "scene_1_1", "scene_1_2", "scene_1_2_1", "scene_2",   "scene_2_1",
        "scene_2_1_1", "scene_3",   "scene_3_1", "scene_4",     "scene_4_1", "scene_4_2",
        "scene_4_3",   "scene_4_4", "scene_5",   "scene_5_1",   "scene_5_2", "scene_6",
        "scene_6_1",   "scene_6_2", "scene_6_3", "scene_6_4",   "scene_6_5"};
    for (const std::string& key : keys)
    {
        Korrin::LuaStackGuard guard(texts.GetState());
        const LuaValue text = texts.GetGlobal(key.c_str());
        ASSERT_TRUE(text.IsString()) << key;
        EXPECT_FALSE(mTexts.getStringByNameAsUtf16(text.ToString()).empty()) << key;
    }
    // These two names are looked up straight in strings.xml, not through scene_text_data.lua; the
    // last caption of scene 6 joins them around the player's name.
    for (const char* built : {"scene_6_5", "scene_6_6"})
    {
        EXPECT_FALSE(mTexts.getStringByNameAsUtf16(built).empty()) << built;
    }

    // Each file is paired with the global table it defines, and that whole table is walked for
    // Image, Font and Caption names.
    const std::pair<const char*, const char*> tables[] = {{"clip_text.lua", "Text"},
                                                          {"clip_gui.lua", "clip_gui"},
                                                          {"smoke.particle", "smoke"},
                                                          {"quib_smoke.particle", "quib_smoke"},
                                                          {"dust.particle", "dust"}};
    for (const auto& [file, name] : tables)
    {
        LuaScript script;
        ASSERT_EQ(script.LoadFile(file, LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran) << file;
        Korrin::LuaStackGuard guard(script.GetState());
        const LuaValue table = script.GetGlobal(name);
        ASSERT_TRUE(table.IsTable()) << file << ": " << name;
        ExpectNamesExist(table, file);
    }
    LuaScript layout;
    // Its load result is not checked again here, because the loop above already asserted that
    // clip_gui.lua runs.
    layout.LoadFile("clip_gui.lua", LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(layout.GetState());
    bool skip = false;
    // Once any element matches, the || keeps skip true for the rest of the elements.
    layout.GetGlobal("clip_gui")
        .ForEachElement([&skip](int, const LuaValue& element)
                        { skip = skip || element.GetField("Name").ToString() == "CLIP_SKIP_BUTTON"; });
    EXPECT_TRUE(skip);

    LuaScript sounds;
    sounds.LoadFile("audiolist1.audio", LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard soundGuard(sounds.GetState());
    std::vector<std::string> names;
    sounds.GetGlobal("audiolist1")
        .ForEachElement([&names](int, const LuaValue& entry)
                        { names.push_back(entry.GetField("Name").ToString()); });
    // The button click and the menu music that the cut-scene screen tests listen for must both be
    // listed.
    for (const char* sound : {"click_button", "MainMenu"})
    {
        EXPECT_NE(std::find(names.begin(), names.end(), sound), names.end()) << sound;
    }
}

TEST_F(ClipSampleDataTest, TheButterfliesAndLeavesHaveTheirTablesPathsAndPictures)
{
    struct File
    {
        const char* name;
        std::vector<std::string> tables;
    };
    // menu_fly.lua defines four butterflies and map_fly.lua three, but both files are expected to
    // define all four paths.
    const File files[] = {
        {"menu_fly.lua", {"Butterfly1", "Butterfly2", "Butterfly3", "Butterfly4"}},
        {"map_fly.lua", {"Butterfly1", "Butterfly2", "Butterfly3"}},
    };
    for (const File& file : files)
    {
        LuaScript script;
        ASSERT_EQ(script.LoadFile(file.name, LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran)
            << file.name;
        for (const std::string& name : file.tables)
        {
            Korrin::LuaStackGuard guard(script.GetState());
            const LuaValue table = script.GetGlobal(name.c_str());
            ASSERT_TRUE(table.IsTable()) << file.name << ": " << name;
            ExpectNamesExist(table, file.name);
            // Each butterfly needs these four frame tables; only their presence is checked, not
            // their contents.
            for (const char* frames : {"FrameFly2", "FrameLanding2", "FrameSit2", "FrameOff2"})
            {
                EXPECT_TRUE(table.GetField(frames).IsTable()) << file.name << ": " << name << " " << frames;
            }
        }
        for (const char* path : {"Path1", "Path2", "Path3", "Path4"})
        {
            Korrin::LuaStackGuard guard(script.GetState());
            int points = 0;
            // Counts the elements of each path's List2; fewer than two fails.
            script.GetGlobal(path).GetField("List2").ForEachElement([&points](int, const LuaValue&)
                                                                    { ++points; });
            EXPECT_GE(points, 2) << file.name << ": " << path;
        }
    }
    LuaScript leaves;
    // Besides the names they give, Branch and Tree each need their source rectangles and their
    // list of leaves.
    ASSERT_EQ(leaves.LoadFile("menu_leaves.lua", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    for (const char* name : {"Branch", "Tree"})
    {
        Korrin::LuaStackGuard guard(leaves.GetState());
        const LuaValue table = leaves.GetGlobal(name);
        ASSERT_TRUE(table.IsTable()) << name;
        ExpectNamesExist(table, "menu_leaves.lua");
        EXPECT_TRUE(table.GetField("SrcRectList").IsTable()) << name;
        EXPECT_TRUE(table.GetField("LeavesList").IsTable()) << name;
    }
}

// While the car drives up, the first clip draws its whole street, then, over the companion's smoke, its
// parts again from the pillar on but the lamps, and over the car's smoke and dust once more, the car with
// them left out: each part drawn over the smoke must stand in front of the road the car drives on, or the
// car would drive behind it and its smoke would hide nothing.
TEST_F(ClipSampleDataTest, ThePartsDrawnOverTheCarsSmokeStandInFrontOfTheRoad)
{
    LuaScript street;
    ASSERT_EQ(street.LoadFile("scene_1.anim", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(street.GetState());
    const std::vector<std::string> parts = Strings(street.GetGlobal("MeshList"));
    // The parts are indexed 0 to 17 in MeshList order, and the expected drawing order below uses
    // these indices.
    ASSERT_EQ(parts.size(), 18u);
    // Each part's piece of the picture, and the bottom of its first key ({time, top-left x, y, top-right
    // x, y, bottom-left x, y, bottom-right x, y}).
    std::vector<Korrin::Rect> sources;
    std::vector<float> bottoms;
    for (const std::string& part : parts)
    {
        const LuaValue table = street.GetGlobal(part.c_str());
        Korrin::Rect source;
        EXPECT_TRUE(table.GetField("SrcRect").GetRect(source)) << part;
        sources.push_back(source);
        // Stays all zeros if a part has no first key, which gives that part a bottom of 0.
        std::vector<float> key(9, 0.0f);
        table.GetField("Animation")
            .GetField("FramesList")
            .ForEachElement(
                [&key](int position, const LuaValue& frame)
                {
                    // Lua lists start at 1, so position 1 is the first key.
                    if (position == 1)
                    {
                        frame.GetFloat9(key[0], key[1], key[2], key[3], key[4], key[5], key[6], key[7],
                                        key[8]);
                    }
                });
        // The larger y of the bottom-left and bottom-right corners; corners at 400 and 410 give
        // 410.
        bottoms.push_back(std::max(key[6], key[8]));
    }

    ClipScene1 scene;
    scene.Init();
    // Steps of 1/64 s add up exactly, so the time reaches 6.0 after 384 steps.
    while (scene.GetTime() < 6.0f) // the car's smoke puffs
    {
        scene.Advance(1.0f / 64.0f);
    }
    // The parts in the order the pass drew them, a part's pieces counted once.
    std::vector<int> drawn;
    for (const TestSupport::DrawnPiece& piece :
         TestSupport::RecordDrawPass(mRender, {"scene_1.png"}, [&] { scene.Draw(); }))
    {
        // Only pieces cut from the scene's own picture belong to parts; smoke, dust and other
        // pictures are skipped.
        if (piece.picture != "scene_1.png")
        {
            continue;
        }
        const auto holds = [&piece](const Korrin::Rect& part)
        {
            // Half a pixel of slack on each side absorbs rounding in the recorded source
            // rectangles, and the first part whose rectangle holds the piece wins.
            return piece.source.left >= part.left - 0.5f && piece.source.right <= part.right + 0.5f &&
                   piece.source.top >= part.top - 0.5f && piece.source.bottom <= part.bottom + 0.5f;
        };
        const auto part = std::find_if(sources.begin(), sources.end(), holds);
        ASSERT_NE(part, sources.end()) << "a piece of no part";
        const int index = static_cast<int>(part - sources.begin());
        // A part drawn in several pieces is counted once, as long as its pieces come one after
        // another.
        if (drawn.empty() || drawn.back() != index)
        {
            drawn.push_back(index);
        }
    }
    scene.Release();

    std::vector<int> expected;
    // First pass: all 18 parts, 0 to 17.
    for (int part = 0; part < 18; ++part)
    {
        expected.push_back(part);
    }
    // Second pass: parts 3 to 17 except part 5, 14 entries.
    for (int part = 3; part < 18; ++part)
    {
        if (part != 5)
        {
            expected.push_back(part);
        }
    }
    // Third pass: parts 3, 4 and 11 to 17, nine entries, for 41 entries in all.
    for (int part = 3; part < 18; ++part)
    {
        if (part < 5 || part > 10)
        {
            expected.push_back(part);
        }
    }
    EXPECT_EQ(drawn, expected);

    const auto road = std::find(parts.begin(), parts.end(), "scene_1_Road");
    ASSERT_NE(road, parts.end());
    const float roadBottom = bottoms[static_cast<std::size_t>(road - parts.begin())];
    // A bottom of 0 would mean the road's first key was never read.
    EXPECT_GT(roadBottom, 0.0f);
    // The last pass lies over the car's smoke and dust.
    ASSERT_GE(drawn.size(), 11u);
    // Each of the last eleven parts drawn must not be the road and must reach at least as far down
    // as the road, so that it stands in front of it.
    for (auto part = drawn.end() - 11; part != drawn.end(); ++part)
    {
        EXPECT_NE(*part, road - parts.begin()) << "the road lies behind the car";
        EXPECT_GE(bottoms[static_cast<std::size_t>(*part)], roadBottom)
            << parts[static_cast<std::size_t>(*part)] << " (part " << *part << ") stands behind the road";
    }
}
