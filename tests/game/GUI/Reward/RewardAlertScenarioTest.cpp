/*
 * Runs the game's own application headlessly, with a per-frame probe that drives the reward alert
 * window from the first main-menu frame onward. The probe sits on RewardProbeGame::beforeUpdate.
 * At fixed frame offsets it completes achievements, records what the alert window and the menu
 * show, and clicks OK through the widget manager. Once the queue is empty it saves and reloads the
 * achievement file, then starts level 1 to check that a level save keeps its alert queue. Its last
 * step moves the closing frame so the run ends, and the recorded values are checked after Run
 * returns.
 */
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/GUI/Reward/RewardAlertSystemGui.h"
#include "game/Game/Game.h"
#include "game/Menu/MainMenu.h"
#include "game/Profile/Profile.h"
#include "game/Shell/GameApplication.h"
#include "game/Shell/Main.h"
#include "platform/Services/Services.h"
#include "tests/game/HeadlessPlay.h"
#include "tests/support/ReportRecorder.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace
{

// The game's application with a probe before each frame's update.
class RewardProbeGame : public GameApplication
{
public:
    // Called before each GameApplication::Update with the number of the frame that update is about
    // to complete; the default does nothing.
    std::function<void(int frame)> beforeUpdate = [](int) {};
    int closeAfter = 5000;

    bool Update() override
    {
        // FramesCompleted counts finished frames, so the first Update sees frame 1, and after four
        // finished frames the probe sees 5.
        const int frame = static_cast<int>(Platform::Services::Current().FramesCompleted()) + 1;
        beforeUpdate(frame);
        const bool result = GameApplication::Update();
        // The close is requested after the update, so the closing frame still runs in full. The
        // 5000 default bounds the run if the scenario never reaches its last step.
        if (frame >= closeAfter)
        {
            Platform::Services::Current().Window().RequestClose();
        }
        return result;
    }
};

// Offset from the first main-menu frame at which the first achievement is finished; every later
// step of the probe is counted from it.
constexpr int kAlertMenuFrame = 1;

GameGuiManager& Windows()
{
    return *_GetMain().GetGameGuiManager();
}

RewardAlertSystemGui& Alerts()
{
    return *Windows().GetRewardWindow();
}

AchievementSystem& Achievements()
{
    return *AchievementSystem::GetInstance();
}

void Finish(std::uint32_t id)
{
    // Adding the whole maximum completes the achievement in one call, whatever progress it already
    // had.
    Achievements().AddProgress(id, Achievements().GetData(id)->mMaxProgress);
}

// The element of that name in the widget manager's windows, or null.
Korrin::GuiElement* Element(const char* name)
{
    // Windows are searched in input order and the first match wins, so a name held by two windows
    // resolves to the earlier one in that order.
    for (Korrin::GuiElement* window : Korrin::GuiManager::GetInstance()->GetInputOrder())
    {
        // Only containers can be searched by name; any other window is skipped.
        auto* container = dynamic_cast<Korrin::GuiContainer*>(window);
        if (Korrin::GuiElement* element = container != nullptr ? container->GetByName(name) : nullptr)
        {
            return element;
        }
    }
    return nullptr;
}

// A click on the alert's OK, as the widget manager reports one.
void ClickOk()
{
    // The OK element is looked up by the alert's constant name at each click, so it is whatever
    // window holds it at that moment.
    Korrin::GuiManager::GetInstance()->SetMessages(Element(RewardAlertSystemGui::kOkButton));
}

// The reward alerts in the game's own application, on the main menu and over a level.
class RewardAlertScenarioTest : public testing::Test
{
protected:
    // Members are built before this body runs, so mPlay's save folder path and the application
    // already exist when the fixture saves are copied in. The user list is loaded only after the
    // copies are in place.
    RewardAlertScenarioTest()
    {
        // The sample player "Bob" of the stored saves, as the program's entry reads him.
        std::filesystem::create_directories(mPlay.Saves());
        for (const char* name : {"Users.dat", "Save2_1.dat", "Save2_2.dat", "Save2_3.dat", "Save2_5.dat"})
        {
            std::filesystem::copy_file(std::string(WF_FIXTURES_DIR) + "/saves/" + name, mPlay.Saves() / name);
        }
        mProfile.LoadUserList(false);
    }

    HeadlessPlay::Setting mPlay{"reward-alert-saves", "4 move 10 10\n"};
    Profile mProfile;
    RewardProbeGame mGame;
};

} // namespace

TEST_F(RewardAlertScenarioTest, AlertsShowTheHighestFirstTakeOkOnlyWhenShownAndAreSaved)
{
    bool silentLeftButtonsLive = false;
    std::uint8_t silentShown = 0;
    std::deque<std::uint32_t> queued;
    std::string description;
    bool earlyOkIgnored = false;
    std::vector<std::uint32_t> announced;
    std::uint8_t shownAtEnd = 0;
    std::uint32_t savedFlags = 0;
    std::deque<std::uint32_t> restored;
    int menuFrame = 0;
    int okFrame = 0;
    int levelFrame = 0;
    int loaded = 0;
    std::set<int> done;
    // A step fires once: it is true on the first frame at or past its offset, and done then
    // remembers that offset. For example, at(6, 4) is true once, and at(7, 4) is false afterwards.
    auto at = [&](int frame, int when) { return frame >= when && done.insert(when).second; };
    mGame.beforeUpdate = [&](int frame)
    {
        // Counted from the first frame of the main menu (the loading screens present frames of their own).
        if (menuFrame == 0)
        {
            // Frames of the loading screens are skipped until main exists and the main menu is
            // current; menuFrame keeps that absolute frame.
            if (Main::Peek() == nullptr || _GetMain().GetCurrent() != Main::kMainMenuScreen)
            {
                return;
            }
            menuFrame = frame;
        }
        // From here on the frame is relative to the menu, and the menu's first frame is 0.
        frame -= menuFrame;
        if (at(frame, kAlertMenuFrame))
        {
            Finish(6); // reaching a new level: never announced
        }
        if (at(frame, kAlertMenuFrame + 3))
        {
            // Read three frames after the unannounced achievement, before the next three are
            // finished, so nothing else can have opened the window.
            silentShown = Windows().GetRequested();
            auto* menu = dynamic_cast<MainMenu*>(_GetMain().Find("MainMenu"));
            silentLeftButtonsLive = menu != nullptr && !menu->GetButtons()->IsDisabled();
            // Finished in the order 3, 7, 1. The queue read next frame is expected as {1, 3, 7},
            // and the alert shown first is expected to be 7.
            for (const std::uint32_t id : {3u, 7u, 1u})
            {
                Finish(id);
            }
        }
        if (at(frame, kAlertMenuFrame + 4))
        {
            queued = Alerts().Pending();
            auto* text = dynamic_cast<Korrin::GuiText*>(Element(RewardAlertSystemGui::kDescriptionText));
            description = text != nullptr ? text->GetCaptionName() : "(none)";
            // This click comes before the panel has faded in; the next frame checks that the alert
            // is still appearing.
            ClickOk();
        }
        if (at(frame, kAlertMenuFrame + 5))
        {
            earlyOkIgnored = Alerts().IsAppearing();
        }
        // While alerts remain, the back of the queue is taken as the alert on show, and OK is
        // clicked only once the window is fully opaque.
        if (frame > kAlertMenuFrame + 5 && okFrame == 0 && !Alerts().Pending().empty())
        {
            // The same alert stays at the back over several frames, so only a change is recorded.
            if (announced.empty() || announced.back() != Alerts().Pending().back())
            {
                announced.push_back(Alerts().Pending().back());
            }
            if (Alerts().GetWindowAlpha() == 1.0f)
            {
                ClickOk();
            }
        }
        // The first frame with an empty queue saves everything and reloads the achievements from
        // the player's file. savedFlags therefore reflects what was written, not what was held in
        // memory.
        if (frame > kAlertMenuFrame + 5 && okFrame == 0 && Alerts().Pending().empty())
        {
            okFrame = frame;
            shownAtEnd = Windows().GetRequested();
            mProfile.SaveAll();
            Achievements().Load(mProfile.GetSaveFileName(Profile::kAchievements, mProfile.currentPlayer));
            savedFlags = Achievements().GetData(7)->mFlags;
        }
        // Two frames after the queue empties, level 1 starts. The return keeps the next step for a
        // later frame.
        if (okFrame != 0 && at(frame, okFrame + 2))
        {
            levelFrame = frame;
            Game::GetInstance()->StartLevel(1);
            return;
        }
        if (levelFrame != 0 && loaded == 0 && frame > levelFrame)
        {
            loaded = frame;
            // Alerts queued on the level are saved with the game, cleared by Reset and then read
            // back by LoadGame, so restored shows the saved queue.
            for (const std::uint32_t id : {2u, 9u, 4u})
            {
                Alerts().AddReward(id);
            }
            mProfile.SaveGame();
            Alerts().Reset();
            mProfile.LoadGame();
            restored = Alerts().Pending();
            // closeAfter is absolute, while frame is relative here, so menuFrame is added back;
            // Update then requests the close at the end of this same frame.
            mGame.closeAfter = frame + menuFrame;
        }
    };
    EXPECT_EQ(mGame.Run(GameApplication::kCaption, true), 0);
    EXPECT_EQ(silentShown, GameGuiManager::kNoWindow) << "achievement 6 opens no alert";
    EXPECT_TRUE(silentLeftButtonsLive) << "and the menu's buttons stay live";
    EXPECT_EQ(queued, (std::deque<std::uint32_t>{1, 3, 7}));
    EXPECT_EQ(description, "ACHIEVEMENT_CARROT_SELLER_DESC") << "the text of the alert shown, achievement 7";
    EXPECT_TRUE(earlyOkIgnored) << "OK before the panel has faded in does nothing";
    EXPECT_EQ(announced, (std::vector<std::uint32_t>{7, 3, 1}));
    EXPECT_EQ(shownAtEnd, GameGuiManager::kNoWindow) << "the last alert closes the window";
    EXPECT_EQ(savedFlags, 3u) << "complete and announced, kept in the player's file";
    EXPECT_EQ(restored, (std::deque<std::uint32_t>{2, 9, 4})) << "the saved level's queue";
    // Any box the report recorder caught during the run fails the test and prints the last
    // description.
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty())
        << TestSupport::ReportRecorder::LastDescription();
}
