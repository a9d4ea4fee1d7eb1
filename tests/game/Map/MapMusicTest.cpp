// Entering the map switches the music to the menu's track, whatever a level played before it.
#include "engine/File/FileSysManager.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/Map/Map.h"
#include "game/Shell/Main.h"
#include "platform/Sound/SoundDevice.h"
#include "tests/engine/LogCapture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace
{

TEST(MapMusic, EnteringTheMapEndsOtherMusicAndMakesTheMenuTrackCurrentEvenWhenItIsMissing)
{
    // Each case sets which tracks exist and which play before the map is entered, then gives the
    // current music and playing states expected after Map::Reset.
    const struct
    {
        const char* name;
        bool menuTrackListed;
        bool menuTrackPlaysBefore;
        bool levelTrackStops;
        bool menuTrackCurrent; // else none is current
    } cases[] = {
        {"after a level", true, false, true, true},
        {"after a level, the menu's track missing", false, false, true, false},
        {"the menu's track already playing", true, true, false, true},
    };
    for (const auto& each : cases)
    {
        TestSupport::LogCapture log;
        Korrin::FileSysManager files(std::filesystem::path(WF_GAME_BINARY).parent_path().string());
        files.AddDirectory("media");
        Platform::SoundDevice::SetOutputKind(Platform::SoundOutputKind::Pulled);
        Korrin::SoundManager sounds(0);
        ASSERT_NE(sounds.GetDevice(), nullptr);
        // The level's track is listed in every case, the menu's track only when the case lists it;
        // otherwise menu stays null.
        sounds.Add("Track1", std::make_unique<Korrin::Sound>(sounds.GetDevice(), "sound/track1.ogg",
                                                             Korrin::SoundManager::kMusic, 1));
        if (each.menuTrackListed)
        {
            sounds.Add("MainMenu", std::make_unique<Korrin::Sound>(sounds.GetDevice(), "sound/mainmenu.ogg",
                                                                   Korrin::SoundManager::kMusic, 1));
        }
        Korrin::Sound* level = sounds.GetSound("Track1");
        Korrin::Sound* menu = each.menuTrackListed ? sounds.GetSound("MainMenu") : nullptr;
        Main main;
        // The level's track plays on; with the menu's track already current, that one plays alone.
        Korrin::Sound* before = each.menuTrackPlaysBefore ? menu : level;
        before->Play(true);
        main.SetMusic(before);
        // With the menu's track current, the level's track is started as well, so the test can
        // check that entering the map stops it only in the other cases.
        if (each.menuTrackPlaysBefore)
        {
            level->Play(true);
        }

        Map map;
        map.Reset();
        // In the missing-track case, GetMusic is expected to be null rather than the level's old
        // track.
        EXPECT_EQ(main.GetMusic(), each.menuTrackCurrent ? menu : nullptr) << each.name;
        EXPECT_EQ(level->IsPlaying(), !each.levelTrackStops) << each.name;
        // Checked only when the menu's track exists, since in the missing case there is nothing of
        // it to play.
        if (menu != nullptr)
        {
            EXPECT_TRUE(menu->IsPlaying()) << each.name;
        }
        // Stops the music tracks before the manager and its sounds go out of scope at the end of
        // this iteration.
        sounds.StopMusic();
    }
}

} // namespace
