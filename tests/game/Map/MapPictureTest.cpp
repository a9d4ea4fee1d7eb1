// The world map as a new player first sees it, from the real game. Regenerate its golden picture with
//   WF_REGENERATE_GOLDEN=1 ./wf_game_tests --gtest_filter='MapPicture.*'
#include "platform/Image/PngCodec.h"
#include "tests/game/GameProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

TEST(MapPicture, ANewPlayerSeesTheStartItemsTheFirstButtonsSparkleAndTheStartHint)
{
    // A player past the first clip (story stage 0) who has won no level, written by the profile's writers.
    GameProcess game;
    // The fixture saves are copied into the game's saves folder before it runs, so the game starts
    // with the profile they hold.
    std::filesystem::create_directories(game.PathOf("saves"));
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(WF_FIXTURES_DIR) / "mapstart"))
    {
        std::filesystem::copy_file(entry.path(), game.PathOf("saves") / entry.path().filename());
    }
    // Each line starts with the frame it acts on: clicks at frames 1 and 3, a move to (156, 368)
    // and a click at 200 and 201, and a move to (60, 700) at 300, all before the screenshot at
    // 380.
    game.WriteFile("play.txt",
                   "1 click left\n3 click left\n200 move 156 368\n201 click left\n300 move 60 700\n");
    // Runs 400 frames headless and windowed and takes the screenshot at frame 380; the process
    // must exit with 0.
    ASSERT_TRUE(game.Run(game.Headless({"--windowed", "--input", "play.txt", "--frames", "400",
                                        "--screenshot", "380:map.png"}))
                    .ExitedWith(0));
    const std::string shot = game.ReadFile("map.png");
    const std::string golden = std::string(WF_FIXTURES_DIR) + "/gui/golden/map_start.png";
    const char* regenerate = std::getenv("WF_REGENERATE_GOLDEN");
    // Only the value "1" regenerates: the new shot then overwrites the golden picture and the
    // comparison is skipped.
    if (regenerate != nullptr && std::string(regenerate) == "1")
    {
        std::filesystem::copy_file(game.PathOf("map.png"), golden,
                                   std::filesystem::copy_options::overwrite_existing);
        return;
    }
    Platform::Image actual;
    Platform::Image expected;
    ASSERT_TRUE(
        Platform::PngCodec::Decode(reinterpret_cast<const std::uint8_t*>(shot.data()), shot.size(), actual));
    std::ifstream file(golden, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(Platform::PngCodec::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                           expected))
        << golden;
    // The sizes must match first, because the loop below indexes expected.pixels with actual's
    // indices.
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    int differing = 0;
    // The comparison is exact: any single differing pixel fails the test.
    for (std::size_t index = 0; index < actual.pixels.size(); ++index)
    {
        differing += actual.pixels[index] != expected.pixels[index] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "the picture differs from " << golden
                            << " (written as map.png in the game's folder)";
}
