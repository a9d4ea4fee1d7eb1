/*
 * Tests how MapSettings loads per-level settings from a Lua script, which it reads through a
 * FileSysManager rooted at a fixture directory. The tests cover a fixture with unusual values, a
 * directory without the script, and the sample media. Each test creates the FileSysManager before
 * calling Load and clears ReportRecorder before any step whose reports it checks.
 */
#include "game/Map/MapSettings.h"

#include "engine/File/FileSysManager.h"
#include "tests/support/ReportRecorder.h"

#include <gtest/gtest.h>
#include <limits>

using TestSupport::ReportRecorder;

TEST(MapSettings, ReadsEachLevelInTableOrderWithSafeValues)
{
    // The FileSysManager must exist before Load, because Load reads mapsettings.lua through it;
    // each test roots it at a different directory.
    Korrin::FileSysManager files(WF_FIXTURES_DIR "/mapsettings");
    // Clearing first means any report counted below came from this Load.
    ReportRecorder::Clear();
    MapSettings settings;
    settings.Load();
    EXPECT_TRUE(ReportRecorder::Boxes().empty());

    EXPECT_EQ(settings.GetProgressStartLevel(), 4);
    EXPECT_EQ(settings.GetProgressSwapLevel(), 0); // -2.5 lies before every level: held at 0, as it plays
    ASSERT_EQ(settings.GetLevelCount(), 4u);       // the string entry is skipped

    const MapSettings::LevelSettings& first = settings.GetLevel(0);
    EXPECT_EQ(first.sceneryItem, 3);
    ASSERT_EQ(first.shopItems.size(), 2u);
    EXPECT_EQ(first.shopItems[0].id, 30);
    EXPECT_EQ(first.shopItems[0].upgrade, 2);
    EXPECT_EQ(first.shopItems[1].id, 133);

    const MapSettings::LevelSettings& second = settings.GetLevel(1);
    EXPECT_EQ(second.sceneryItem, -1);
    ASSERT_EQ(second.shopItems.size(), 3u);
    EXPECT_EQ(second.shopItems[0].upgrade, 0); // missing: 0
    EXPECT_EQ(second.shopItems[1].id, 0);
    EXPECT_EQ(second.shopItems[2].id, 0); // not a number: 0
    EXPECT_EQ(second.shopItems[2].upgrade, 7);

    EXPECT_EQ(settings.GetLevel(2).sceneryItem, -1);
    EXPECT_TRUE(settings.GetLevel(2).shopItems.empty());
    EXPECT_EQ(settings.GetLevel(3).sceneryItem, std::numeric_limits<std::int32_t>::max());

    // Reset so that only the reports from the bad lookup are counted; index 4 is one past the four
    // loaded levels.
    ReportRecorder::Clear();
    settings.GetLevel(4);
    ASSERT_EQ(ReportRecorder::Boxes().size(), 2u); // this class's report, then the vector's own check
    EXPECT_NE(ReportRecorder::Boxes()[0].text.find("Trying to get wrong level while loading map settings!"),
              std::string::npos);
}

TEST(MapSettings, AMissingScriptIsReportedAndLeavesNoLevels)
{
    Korrin::FileSysManager files(WF_FIXTURES_DIR "/defaults");
    ReportRecorder::Clear();
    MapSettings settings;
    settings.Load();
    // A failed load is reported by file name and leaves the level list empty rather than partly
    // filled.
    EXPECT_EQ(ReportRecorder::LastDescription(), "File not load: mapsettings.lua");
    EXPECT_EQ(settings.GetLevelCount(), 0u);
}

TEST(MapSettings, TheSampleDataHasEveryLevel)
{
    // The sample media sits two levels above the fixtures directory.
    Korrin::FileSysManager files(std::string(WF_FIXTURES_DIR) + "/../../media");
    MapSettings settings;
    settings.Load();
    // The shipped script defines 67 levels and starts progress at level 5.
    EXPECT_EQ(settings.GetLevelCount(), 67u);
    EXPECT_EQ(settings.GetProgressStartLevel(), 5);
}
