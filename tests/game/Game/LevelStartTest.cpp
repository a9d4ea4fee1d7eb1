#include "engine/App/TimerManager.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/FontManager.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Render/SkeletonManager.h"
#include "engine/Render/SpriteManager.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/Game.h"
#include "game/Game/GameInfo.h"
#include "game/Game/GamePanel.h"
#include "game/Game/Level.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Profile/Profile.h"
#include "game/Shell/Main.h"
#include "game/Util/Levels.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/game/ProfileTestSupport.h"
#include "tests/game/SampleMedia.h"
#include "tests/support/ReportRecorder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// A world map that only knows whether it is shown.
class MapScreen : public Blank
{
public:
    void Init() override {}
    void Reset() override {}
    bool Update(float /*dt*/) override { return true; }
    void Draw() override {}
};

// The game screen and a world map on the screen manager, over the sample data.
class LevelStartTest : public TestSupport::SampleMediaTest
{
protected:
    LevelStartTest()
    {
        mMain.Add("Game", mGame, true);
        mMain.Add("Map", new MapScreen(), true);
        mGame->Init();
    }

    Main mMain;
    Game* mGame = new Game(); // owned by the screen manager
};

// The sample data with some files replaced by damaged copies (a search folder ahead of "media"), the
// engine managers that load a level, and the player's files in a save folder of the test's own.
class DamagedDataLevelSaveTest : public ProfileTestSupport::SaveFolderTest
{
protected:
    // A damaged data file: its name in media, its damaged content, and what the log says once the game
    // has met the damage.
    struct DamagedFile
    {
        const char* what;
        std::uint16_t level;
        std::string file;
        std::function<std::string(std::string)> damage;
        const char* noticed;
    };

    DamagedDataLevelSaveTest()
    {
        std::filesystem::remove_all(mDamaged);
        std::filesystem::create_directories(mDamaged);
        mFiles.AddDirectory(mDamaged.string());
        mFiles.AddDirectory("media");
    }
    ~DamagedDataLevelSaveTest() override { std::filesystem::remove_all(mDamaged); }

    static std::string SampleDataFolder()
    {
        return std::filesystem::path(WF_GAME_BINARY).parent_path().string();
    }

    static void PutU32(std::string& bytes, std::size_t at, std::uint32_t value)
    {
        for (std::size_t b = 0; b < 4; ++b)
        {
            bytes.at(at + b) = static_cast<char>((value >> (8 * b)) & 0xFFu);
        }
    }

    // The byte of a level file that counts its buyers: after the header and six goals, the thieves (a
    // count and four bytes each) and the storehouse goods (a count and a byte each).
    static std::size_t BuyerCountAt(const std::string& level)
    {
        std::size_t at = 39;
        at += 1 + 4 * static_cast<std::uint8_t>(level.at(at));
        at += 1 + static_cast<std::uint8_t>(level.at(at));
        return at;
    }

    void WriteDamaged(const DamagedFile& damaged)
    {
        for (const auto& entry : std::filesystem::directory_iterator(mDamaged))
        {
            std::filesystem::remove(entry.path());
        }
        std::ifstream in(std::filesystem::path(SampleDataFolder()) / "media" / damaged.file,
                         std::ios::binary);
        const std::string sample{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(sample.empty()) << damaged.file;
        std::ofstream(mDamaged / damaged.file, std::ios::binary) << damaged.damage(sample);
    }

    const std::filesystem::path mDamaged = std::filesystem::temp_directory_path() /
                                           ("wf_damaged_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TestSupport::RenderFixture mRender;
    Korrin::FileSysManager mFiles{SampleDataFolder()};
    Korrin::TimerManager mTimer;
    Korrin::SpriteManager mSprites;
    Korrin::ParticleManager mParticles;
    Korrin::FontManager mFonts;
    Korrin::SkeletonManager mSkeletons;
};

} // namespace

TEST_F(LevelStartTest, TheLevelIsResetOncePerStartAndTheScreensOwnResetsLeaveItAlone)
{
    ASSERT_TRUE(mGame->StartLevel(1));
    EXPECT_EQ(mMain.GetCurrent(), Main::kGameScreen);
    LevelTaskInfo& task = *LevelTaskInfo::GetInstance();
    EXPECT_EQ(task.levelTime, 0.0f);
    GameField& field = *mGame->GetLevel()->GetGameField();

    task.levelTime = 42.0f;
    field.SetRopeHighlight(0, {3, 4});
    // Coming back to the game screen, and any reset of the screens, must not restart the level in play.
    mMain.SetCurrent(Main::kGameScreen);
    mMain.ResetAll();
    mGame->Reset();
    EXPECT_EQ(task.levelTime, 42.0f) << "the level clock runs on";
    EXPECT_EQ(field.GetRopeHighlight(0).I, 3) << "the field keeps its state";

    ASSERT_TRUE(mGame->StartLevel(1));
    EXPECT_EQ(LevelTaskInfo::GetInstance()->levelTime, 0.0f);
    EXPECT_EQ(mGame->GetLevel()->GetGameField()->GetRopeHighlight(0).I, -1);
    EXPECT_TRUE(Reports().empty()) << Reports().front();
}

TEST_F(LevelStartTest, ALevelThatFailsToLoadLeadsBackToTheWorldMap)
{
    ASSERT_TRUE(mGame->StartLevel(1));
    EXPECT_FALSE(mGame->StartLevel(99));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"lev99.levfile not found! (Level::Load)"}));
    EXPECT_EQ(mMain.GetCurrent(), Main::kMapScreen);
    EXPECT_FALSE(mGame->GetPanel()->IsActive());
    // The frames that follow show the map and raise nothing more.
    for (int frame = 0; frame < 5; ++frame)
    {
        mMain.UpdateList(1.0f / 60.0f);
    }
    EXPECT_EQ(Reports().size(), 1u) << Reports().back();
    // The next start that loads plays as usual.
    ASSERT_TRUE(mGame->StartLevel(2));
    EXPECT_EQ(mMain.GetCurrent(), Main::kGameScreen);
    EXPECT_TRUE(mGame->GetPanel()->IsActive());
}

TEST_F(LevelStartTest, ContinuingALevelThatCannotBeBuiltReadsNoSave)
{
    // The level goes back to the map before its save is read, so the save is neither loaded nor set aside.
    Profile profile;
    profile.levelInPlay = 98;
    EXPECT_EQ(profile.LoadGame(), Profile::LoadGameResult::LevelNotStarted);
    EXPECT_EQ(mMain.GetCurrent(), Main::kMapScreen);
}

// The level in play is saved from what the game holds, which came from the damaged file (its values taken
// within their limits, left out or defaulted): the game's own loader, reading the same data on the next
// start, must take it back, not set it aside as damaged.
TEST_F(DamagedDataLevelSaveTest, ALevelPlayedFromDamagedDataSavesWhatItsLoaderTakesBack)
{
    const std::vector<DamagedFile> cases = {
        {"a goal's target 0xFFFFFFFF", 55, "lev55.lev",
         [](std::string level)
         {
             PutU32(level, 10, 0xFFFFFFFFu);
             return level;
         },
         "lev55.lev: goal 1 target 4294967295 out of range"},
        {"a goal of goods code 250, which names no goods", 41, "lev41.lev",
         [](std::string level)
         {
             level.at(9) = static_cast<char>(250);
             return level;
         },
         "lev41.lev: goal 1 goods code 250 unknown"},
        {"no buyers", 33, "lev33.lev",
         [](std::string level)
         {
             level.at(BuyerCountAt(level)) = 0;
             return level;
         },
         "Нужно добавить 9 покупателей"},
        {"a tutorial tip of group 2^31, past 32 bits", 2, "Education2.lua",
         [](std::string script)
         {
             const std::size_t at = script.find("iGroup = 0");
             return at == std::string::npos ? std::string() : script.replace(at, 10, "iGroup = 2147483648");
         },
         "Education[1].iGroup is the number 2147483648"},
        {"the upgraded errand boy's skeleton without a root bone", 6, "boy_tomat_skel.lua",
         [](std::string skeleton)
         {
             const std::size_t at = skeleton.find("Name = \"root\"");
             return at == std::string::npos ? std::string() : skeleton.replace(at, 13, "Name = {}");
         },
         "boy_tomat_skel.lua: Skeleton.Name is a table"},
        {"the upgraded fairy's skeleton with its root bone's name left out", 35,
         "fairy_confectionery_skel.lua",
         [](std::string skeleton)
         {
             const std::size_t at = skeleton.find("Name = \"root\",");
             return at == std::string::npos ? std::string() : skeleton.erase(at, 14);
         },
         "fairy_confectionery_skel.lua: the table \"Skeleton\" has no \"Name\" for its root bone"},
        {"the miller boy's skeleton named in bytes that are not UTF-8", 28, "boy_miller_list.lua",
         [](std::string list)
         {
             const std::size_t at = list.find("SkeletonFile = \"");
             return at == std::string::npos ? std::string() : list.insert(at + 16, "\xff\xfe");
         },
         "boy_miller_list.lua: SkeletonFile is a text that is not valid UTF-8"},
    };
    for (const DamagedFile& damaged : cases)
    {
        SCOPED_TRACE(damaged.what);
        CopyStoredFixtures();
        WriteDamaged(damaged);
        TestSupport::ReportRecorder::Clear();
        ProfileTestSupport::World world;
        auto* game = new Game(); // owned by the screen manager
        world.main.Add("Game", game, true);
        world.main.Add("Map", new MapScreen(), true);
        game->Init();
        world.StartAndTake();
        // Played for the first time, so that a level with a tutorial runs it.
        GameInfo::GetInstance()->highestLevel = static_cast<std::uint16_t>(Levels::IndexOf(damaged.level));
        ASSERT_TRUE(game->StartLevel(damaged.level));
        for (int frame = 0; frame < 120; ++frame)
        {
            world.main.UpdateList(1.0f / 60.0f);
        }
        EXPECT_NE(mRender.Log().Text().find(damaged.noticed), std::string::npos) << mRender.Log().Text();
        ASSERT_TRUE(world.profile.SaveGame());

        EXPECT_EQ(world.profile.LoadGame(), Profile::LoadGameResult::Loaded);
        for (const auto& entry : std::filesystem::directory_iterator(mFolder))
        {
            EXPECT_EQ(entry.path().string().find(".bad"), std::string::npos) << entry.path();
        }
        EXPECT_EQ(LevelTaskInfo::GetInstance()->level, damaged.level);
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
    }
}
