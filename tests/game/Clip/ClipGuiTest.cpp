/*
 * Runs the cut-scene screen inside the full game application, headless. ClipProbeGame counts its
 * own updates. For each update number registered in its maps, it runs a step before that update
 * and a look after it, and it asks the window to close once the count reaches closeAfter. Each
 * test fills those maps, runs the game once and checks afterwards what the looks wrote into locals
 * that outlive the run. Start puts a clip up the way the game does. The singleton test checks that
 * a second cut-scene screen is reported.
 */
#include "game/Clip/ClipGui.h"

#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/Clip/ClipText.h"
#include "game/GUI/GameGuiManager.h"
#include "game/Game/Game.h"
#include "game/Shell/GameApplication.h"
#include "game/Shell/Main.h"
#include "platform/Services/Services.h"
#include "tests/game/HeadlessPlay.h"
#include "tests/support/ReportRecorder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace
{

// The game's application with a step run before chosen frames' updates and a look after them.
class ClipProbeGame : public GameApplication
{
public:
    // Keyed by this class's own count of updates, not by the frames the loading screens present;
    // an update with no entry runs nothing extra.
    std::map<int, std::function<void()>> before;
    std::map<int, std::function<void()>> after;
    // With the default of zero, the very first update already asks the window to close.
    int closeAfter = 0;
    int frames = 0;

    bool Update() override
    {
        ++frames;
        // The step runs before the game's update, so that same update handles what the step set;
        // the look afterwards sees the frame's result.
        if (const auto step = before.find(frames); step != before.end())
        {
            step->second();
        }
        const bool result = GameApplication::Update();
        if (const auto look = after.find(frames); look != after.end())
        {
            look->second();
        }
        // The close request is made again on every later update as well, not only once.
        if (frames >= closeAfter)
        {
            Platform::Services::Current().Window().RequestClose();
        }
        return result;
    }
};

// The main menu shows from frame 4, after the logos are clicked away.
constexpr int kClipMenuFrame = 5;

// The cut-scene screen in the game's own application, headless, on the sample data.
class ClipGuiTest : public testing::Test
{
protected:
    static ClipGui& Clips() { return *ClipGui::GetInstance(); }
    static GameGuiManager& Windows() { return *_GetMain().GetGameGuiManager(); }

    // Starts a clip as its callers do: the clip, then screen 3.
    static void Start(std::int32_t clip, std::int32_t level)
    {
        // Any shown window is hidden first, so the window read after the clip ends comes from the
        // clip's hand-over and not from an earlier case.
        Windows().Show(GameGuiManager::kNoWindow);
        Clips().levelToStart = level;
        Clips().StartClip(clip);
        _GetMain().SetCurrent(Main::kScriptMovieScreen);
    }

    // Declared before mGame, so it is built before the application and destroyed after it.
    HeadlessPlay::Setting mPlay{"clip-gui-saves", ""};
    ClipProbeGame mGame;
};

struct HandOver
{
    int clip;
    int levelToStart;
    std::uint16_t screen;
    std::uint8_t window;
    std::uint16_t level; // the level that runs afterwards
};

} // namespace

TEST_F(ClipGuiTest, AClipsEndHandsOverToItsLevelWithTheGoalsWindowOrToTheMenu)
{
    // The five cases run one after another in a single game, so the level number carries over.
    // Clips 5 and 6 expect level 3 only because the second case started it, and the last case
    // expects 99.
    const HandOver cases[] = {
        {1, -1, Main::kGameScreen, 1, 1}, // the opening clip always leads to level 1
        {2, 3, Main::kGameScreen, 1, 3},  // a level's clip to that level
        {5, -1, Main::kMainMenuScreen, GameGuiManager::kNoWindow, 3},
        {6, -1, Main::kMainMenuScreen, GameGuiManager::kNoWindow, 3},
        // A level that cannot be started leaves the player on the map with no window over it.
        {2, 99, Main::kMapScreen, GameGuiManager::kNoWindow, 99},
    };
    struct Seen
    {
        // 99 marks a look that never ran, so a missing look fails the screen and window checks.
        std::uint16_t screenWhilePlaying = 99;
        std::uint16_t screen = 99;
        std::uint8_t window = 99;
        std::uint16_t level = 0;
        int levelToStart = 0;
        bool skipShown = false;
        bool skipHiddenAfter = false;
    };
    // Sized once, before any look is registered, so the references the looks capture stay valid
    // through the whole run.
    std::vector<Seen> seen(std::size(cases));
    int frame = kClipMenuFrame;
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        const HandOver& c = cases[index];
        Seen& s = seen[index];
        // Case i starts before update 5 + 5i and is looked at after update 7 + 5i. The last case
        // starts at 25 and is looked at after 27, and frame ends at 30, which becomes closeAfter.
        mGame.before[frame] = [c] { Start(c.clip, c.levelToStart); };
        mGame.after[frame + 2] = [&s]
        {
            s.screenWhilePlaying = _GetMain().GetCurrent();
            s.skipShown =
                Clips().GetSkipContainer()->IsVisible() && !Clips().GetSkipContainer()->IsDisabled();
            // The clip is ended directly, two updates in, instead of waiting for it to run out;
            // the reads before this show the clip screen and the Skip button still up.
            Clips().EndClip();
            s.screen = _GetMain().GetCurrent();
            s.window = Windows().GetShown();
            s.level = Game::GetInstance()->GetLevelNumber();
            s.levelToStart = Clips().levelToStart;
            s.skipHiddenAfter = !Clips().GetSkipContainer()->IsVisible();
        };
        frame += 5;
    }
    mGame.closeAfter = frame;
    EXPECT_EQ(mGame.Run(GameApplication::kCaption, true), 0);
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        const HandOver& c = cases[index];
        const Seen& s = seen[index];
        EXPECT_EQ(s.screenWhilePlaying, Main::kScriptMovieScreen) << "clip " << c.clip;
        EXPECT_TRUE(s.skipShown) << "clip " << c.clip;
        EXPECT_EQ(s.screen, c.screen) << "clip " << c.clip;
        EXPECT_EQ(s.window, c.window) << "clip " << c.clip;
        EXPECT_EQ(s.level, c.level) << "clip " << c.clip;
        EXPECT_EQ(s.levelToStart, ClipGui::kNoLevel) << "clip " << c.clip;
        EXPECT_TRUE(s.skipHiddenAfter) << "clip " << c.clip;
    }
    // Only the level that could not be started is reported.
    EXPECT_LE(TestSupport::ReportRecorder::Boxes().size(), 1u)
        << TestSupport::ReportRecorder::LastDescription();
}

TEST_F(ClipGuiTest, TheSkipButtonEndsTheClipInTheSameFrameWithItsClick)
{
    std::uint16_t screen = 99;
    std::uint8_t window = 99;
    bool clicked = false;
    bool sceneGone = false;
    // Clip 2 starts at update 5, and its Skip button is pressed before update 8. The look after
    // that same update must therefore already see the level screen, window 1 and the click sound.
    mGame.before[kClipMenuFrame] = [] { Start(2, 3); };
    mGame.before[kClipMenuFrame + 3] = []
    {
        Korrin::GuiContainer* skip = Clips().GetSkipContainer();
        Korrin::GuiManager::GetInstance()->SetMessages(skip->GetByName(ClipGui::kSkipButton));
    };
    mGame.after[kClipMenuFrame + 3] = [&]
    {
        screen = _GetMain().GetCurrent();
        window = Windows().GetShown();
        sceneGone = Clips().GetScene() == nullptr;
        Korrin::Sound* click = Korrin::SoundManager::GetInstance()->GetSound("click_button");
        clicked = click != nullptr && click->IsPlaying();
    };
    // Closes after update 9, one update past the click.
    mGame.closeAfter = kClipMenuFrame + 4;
    EXPECT_EQ(mGame.Run(GameApplication::kCaption, true), 0);
    EXPECT_TRUE(sceneGone);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(screen, Main::kGameScreen);
    EXPECT_EQ(window, 1);
}

TEST_F(ClipGuiTest, TheLastClipPlaysTheMenuMusicAndAClipWithoutASceneReturnsToTheMenu)
{
    Korrin::Sound* music = nullptr;
    Korrin::Sound* menu = nullptr;
    bool playing = false;
    std::uint16_t screenAfterNothing = 99;
    // The look runs after the very update that started clip 6, so the menu music must already be
    // set within that frame.
    mGame.before[kClipMenuFrame] = [] { Start(6, -1); };
    mGame.after[kClipMenuFrame] = [&]
    {
        music = _GetMain().GetMusic();
        menu = Korrin::SoundManager::GetInstance()->GetSound("MainMenu");
        playing = music != nullptr && music->IsPlaying();
    };
    // Clip 7 starts at update 10, and the look after that same update already expects the main
    // menu.
    mGame.before[kClipMenuFrame + 5] = [] { Start(7, -1); };
    mGame.after[kClipMenuFrame + 5] = [&] { screenAfterNothing = _GetMain().GetCurrent(); };
    mGame.closeAfter = kClipMenuFrame + 6;
    EXPECT_EQ(mGame.Run(GameApplication::kCaption, true), 0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(music, menu);
    EXPECT_TRUE(playing);
    EXPECT_EQ(screenAfterNothing, Main::kMainMenuScreen) << "a clip number without a scene waits for nothing";
}

TEST(ClipGuiSingleton, ASecondCutSceneScreenIsReported)
{
    TestSupport::ReportRecorder::Clear();
    auto first = std::make_unique<ClipGui>();
    {
        ClipGui second;
        EXPECT_NE(TestSupport::ReportRecorder::LastDescription().find(
                      "Only one instance of this class is permitted."),
                  std::string::npos);
    }
    // The second took the instance over and cleared it: the first's end is reported too.
    first.reset();
    // Leaves no recorded report behind for the tests that follow.
    TestSupport::ReportRecorder::Clear();
}
