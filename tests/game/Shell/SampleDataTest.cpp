/*
 * Checks the data folder that ships beside the built game. One test checks that config.cfg runs as
 * Lua, that it names folders that exist, and that its default volumes are in range. The other
 * checks that every entry in strings.xml has a name that the locale manager turns into a non-empty
 * text. The fixture roots its file manager at that folder and adds "media". It clears the recorded
 * report boxes before each test, so the last check sees only the boxes that test raised.
 */
#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "tests/support/ReportRecorder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <pugixml.hpp>

using Korrin::LuaScript;
using TestSupport::ReportRecorder;

namespace
{

// The data folder the build makes: the game's folder, with "media" and "config.cfg".
std::string BuildDataFolder()
{
    // The folder is the one holding the built binary, so the tests read the same files the game
    // runs with.
    return std::filesystem::path(WF_GAME_BINARY).parent_path().string();
}

class SampleDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ReportRecorder::Clear();
        mFiles.AddDirectory("media");
    }

    Korrin::FileSysManager mFiles{BuildDataFolder()};
};

} // namespace

TEST_F(SampleDataTest, ConfigNamesFoldersAndDefaultVolumes)
{
    LuaScript config;
    // The test stops here if the script did not run, because every global read below depends on
    // it.
    ASSERT_EQ(config.LoadFile("config.cfg", LuaScript::IfMissing::Report), LuaScript::LoadResult::Ran);
    Korrin::LuaStackGuard guard(config.GetState());

    const LuaValue folders = config.GetGlobal("FileSysLocal");
    ASSERT_TRUE(folders.IsTable());
    folders.ForEachElement(
        [](int position, const LuaValue& folder)
        {
            EXPECT_TRUE(folder.IsString()) << "entry " << position;
            // Each entry is a path relative to the data folder; a name that is not an existing
            // directory fails, and the name is printed.
            EXPECT_TRUE(std::filesystem::is_directory(BuildDataFolder() + "/" + folder.ToString()))
                << folder.ToString();
        });

    const LuaValue defaults = config.GetGlobal("DefaultSettings");
    ASSERT_TRUE(defaults.IsTable());
    for (const char* key : {"Music", "Sound"})
    {
        const LuaValue volume = defaults.GetField(key);
        ASSERT_TRUE(volume.IsNumber()) << key;
        // Both volumes must lie in 0..1 inclusive: 0.7 passes, 1.2 fails.
        EXPECT_GE(volume.ToFloat(), 0.0f) << key;
        EXPECT_LE(volume.ToFloat(), 1.0f) << key;
    }
}

TEST_F(SampleDataTest, EveryTranslatedTextIsReadable)
{
    Korrin::FileData data;
    ASSERT_TRUE(mFiles.FindFileData("strings.xml", data));
    pugi::xml_document document;
    // pugixml parses the file on its own here, so the entry count does not depend on
    // LocaleManager.
    ASSERT_TRUE(document.load_buffer(data.GetText(), data.GetSize()));

    Korrin::LocaleManager texts;
    texts.Load("strings.xml");
    int entries = 0;
    for (const pugi::xml_node entry : document.child("root").children("string"))
    {
        const std::string name = entry.child_value("text");
        EXPECT_FALSE(name.empty());
        EXPECT_FALSE(texts.getStringByNameAsUtf16(name).empty()) << name;
        ++entries;
    }
    EXPECT_GT(entries, 0);
    // If two entries shared a name and the manager kept one per name, its count would fall below
    // the XML's count and fail here.
    EXPECT_EQ(texts.GetCount(), static_cast<std::size_t>(entries)) << "names are unique";
    // Any box raised while loading or looking up the texts fails the test.
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}
