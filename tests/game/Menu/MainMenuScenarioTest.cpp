// The real game on its first run and with a player whose rewards decorate the main menu, compared with
// golden pictures. Regenerate them (after looking at them) with
//   WF_REGENERATE_GOLDEN=1 ./wf_game_tests --gtest_filter='MainMenuScenario.*'
#include "platform/Image/Image.h"
#include "platform/Image/PngCodec.h"
#include "tests/game/GameProcess.h"
#include "tests/game/ProfileTestSupport.h"
#include "tests/support/AchievementDefinitions.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace ProfileTestSupport;

namespace
{

class MainMenuScenario : public SaveFolderTest
{
protected:
    // The game's input always starts with clicks at frames 1 and 3 before the test's own lines,
    // and the run must end with exit code 0.
    testing::AssertionResult Run(const std::string& input, const std::vector<std::string>& more)
    {
        mGame.WriteFile("in.txt", "1 click left\n3 click left\n" + input);
        std::vector<std::string> options =
            GameProcess::WindowedWithSaves(mFolder, {"--input", mGame.PathOf("in.txt").string()});
        options.insert(options.end(), more.begin(), more.end());
        return mGame.Run(options).ExitedWith(0);
    }

    std::string Shot(int frame, const std::string& name) const
    {
        // A screenshot option is the frame and the output path joined by a colon.
        return std::to_string(frame) + ":" + mGame.PathOf(name + ".png").string();
    }

    // The screenshot against tests/fixtures/gui/golden/NAME.png, pixel for pixel.
    void ExpectGolden(const std::string& name) const
    {
        const std::string actual = mGame.ReadFile(name + ".png");
        const std::string golden = std::string(WF_FIXTURES_DIR) + "/gui/golden/" + name + ".png";
        const char* regenerate = std::getenv("WF_REGENERATE_GOLDEN");
        // With WF_REGENERATE_GOLDEN set to 1 the screenshot replaces the golden file and nothing
        // is compared, so a regenerated run always passes.
        if (regenerate != nullptr && std::string(regenerate) == "1")
        {
            std::ofstream(golden, std::ios::binary) << actual;
            return;
        }
        std::ifstream file(golden, std::ios::binary);
        const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Platform::Image left;
        Platform::Image right;
        ASSERT_TRUE(Platform::PngCodec::Decode(reinterpret_cast<const std::uint8_t*>(actual.data()),
                                               actual.size(), left))
            << name;
        ASSERT_TRUE(Platform::PngCodec::Decode(reinterpret_cast<const std::uint8_t*>(expected.data()),
                                               expected.size(), right))
            << golden;
        // Sizes must match before the pixel loop, which walks both pictures by the same index.
        ASSERT_EQ(left.width, right.width);
        ASSERT_EQ(left.height, right.height);
        std::size_t differing = 0;
        // Every differing pixel is counted, so the failure reports how many changed.
        for (std::size_t index = 0; index < left.pixels.size(); ++index)
        {
            differing += left.pixels[index] != right.pixels[index] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << name << ": see " << mGame.PathOf(name + ".png");
    }

    Platform::Image Picture(const std::string& name) const
    {
        const std::string bytes = mGame.ReadFile(name + ".png");
        Platform::Image picture;
        EXPECT_TRUE(Platform::PngCodec::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               bytes.size(), picture))
            << name;
        return picture;
    }

    GameProcess mGame{"menu"};
};

// The pixels of the menu's thief (his coat and his legs) in the rectangle.
int ThiefPixels(const Platform::Image& picture, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = top; y < bottom; ++y)
    {
        for (int x = left; x < right; ++x)
        {
            const std::uint32_t pixel = picture.At(x, y) & 0xFFFFFFu;
            // Alpha is masked off and a pixel counts when it matches either of the two colours.
            count += pixel == 0x46465Au || pixel == 0x322E3Cu ? 1 : 0;
        }
    }
    return count;
}

} // namespace

TEST_F(MainMenuScenario, TheFirstRunAsksForANameAndTheTypedNameBecomesPlayerNought)
{
    // The shot at frame 190 comes before the name is typed at 200, so the golden picture holds the
    // empty name window.
    ASSERT_TRUE(Run("200 type Anna\n215 key Return\n",
                    {"--frames", "300", "--screenshot", Shot(190, "name_window")}));
    ExpectGolden("name_window");
    const std::string players = GameProcess::SaveDump(PathOf("Users.dat"));
    // The dump must list the typed name as player 0 with number 0.
    EXPECT_NE(players.find("player 0                     \"Anna\" number 0"), std::string::npos) << players;
}

TEST_F(MainMenuScenario, APlayersRevealedRewardsDecorateThePictureAndTheLinkOpensThePlayerList)
{
    CopyStoredFixtures();
    {
        // The sample player with three rewards already shown: the kennel, the blossoming tree, the cup.
        World world;
        std::string definitions = "{";
        // Ids 0 to 14 are each defined as needing one step of progress.
        for (int id = 0; id <= 14; ++id)
        {
            definitions += "{Id = " + std::to_string(id) + ", MaxProgress = 1},";
        }
        TestSupport::DefineAchievements(*AchievementSystem::GetInstance(), definitions + "}");
        world.StartAndTake();
        for (const auto& [id, data] : AchievementSystem::GetInstance()->GetAll())
        {
            // Only ids 2, 6 and 12 are set complete, announced and shown on the menu at full
            // progress; every other one is cleared.
            const bool shown = id == 2 || id == 6 || id == 12;
            data->mFlags = shown ? AchievementData::kComplete | AchievementData::kAnnounced |
                                       AchievementData::kShownOnMenu
                                 : 0;
            data->mProgress = shown ? data->mMaxProgress : 0;
        }
        world.profile.SaveAll();
    }
    ASSERT_TRUE(
        Run("300 move 150 310\n301 click left\n", {"--frames", "380", "--screenshot", Shot(290, "main_menu"),
                                                   "--screenshot", Shot(370, "players_window")}));
    ExpectGolden("main_menu");
    ExpectGolden("players_window");
}

// The thief's lane runs across the far meadow in front of the windmill: while he passes its foot, his
// coat and legs show over the tower's side.
TEST_F(MainMenuScenario, TheThiefRunsInFrontOfTheWindmill)
{
    CopyStoredFixtures();
    const std::vector<int> frames = {234, 238};
    std::vector<std::string> options = {"--frames", "250"};
    for (const int frame : frames)
    {
        options.insert(options.end(), {"--screenshot", Shot(frame, "thief" + std::to_string(frame))});
    }
    ASSERT_TRUE(Run("", options));
    for (const int frame : frames)
    {
        // The tower's left side above its foot, and the grass beside it.
        EXPECT_GT(ThiefPixels(Picture("thief" + std::to_string(frame)), 634, 298, 650, 316), 0) << frame;
    }
}
