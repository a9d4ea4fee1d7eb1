/*
 * Owns the modal windows by id and routes the frame's update and draw to the one shown. The
 * constructor creates every window, keeping the reward window also in its own pointer; the
 * destructor deletes them and frees the input locks. Show deactivates all windows, activates the
 * requested one and locks input, or unlocks it when the id has no window. Each Update first lets
 * the reward window show anything pending, then updates the shown window with the timer's delta.
 * The storehouse helpers find that window by id and cast it.
 */
#include "game/GUI/GameGuiManager.h"

#include "engine/App/TimerManager.h"
#include "game/GUI/ContinueLevelGui.h"
#include "game/GUI/Credits/AboutGui.h"
#include "game/GUI/DeleteUserGui.h"
#include "game/GUI/ExitGui.h"
#include "game/GUI/GameMenu.h"
#include "game/GUI/LevelStatistics.h"
#include "game/GUI/NewCharacterGui.h"
#include "game/GUI/Options.h"
#include "game/GUI/PlayerSelectGui.h"
#include "game/GUI/Reward/AchievementSystemGui.h"
#include "game/GUI/Reward/RewardAlertSystemGui.h"
#include "game/GUI/StartNewLevelGui.h"
#include "game/GUI/Store/StoreHouseGUI.h"
#include "game/GUI/Store/StoreTrade.h"
#include "game/GUI/TaskLevelGui.h"
#include "game/GUI/TypeNameGui.h"
#include "game/GUI/YesNoAlertGui.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/InputLocks.h"

#include <utility>

GameGuiManager* GameGuiManager::Current()
{
    RunningGame* main = RunningGame::Peek();
    return main != nullptr ? main->GetGameGuiManager() : nullptr;
}

void GameGuiManager::ShowCurrent(std::uint8_t id)
{
    if (GameGuiManager* windows = Current())
    {
        windows->Show(id);
    }
}

bool GameGuiManager::IsAnyShown()
{
    const GameGuiManager* windows = Current();
    return windows != nullptr && windows->GetShownWindow() != nullptr;
}

// The ids that callers outside the windows' folder open by name must stay those of their windows.
static_assert(GameGuiManager::kStoreHouse == StoreHouseGUI::kWindowId);
static_assert(GameGuiManager::kGameMenu == GameMenu::kWindowId);
static_assert(GameGuiManager::kExit == ExitGui::kWindowId);

GameGuiManager::GameGuiManager()
{
    mWindows[StoreHouseGUI::kWindowId] = new StoreHouseGUI();
    mWindows[TaskLevelGui::kWindowId] = new TaskLevelGui();
    mWindows[LevelStatistics::kWindowId] = new LevelStatistics();
    mWindows[GameMenu::kWindowId] = new GameMenu();
    mWindows[AboutGui::kWindowId] = new AboutGui();
    mWindows[Options::kWindowId] = new Options();
    mWindows[AchievementSystemGui::kWindowId] = new AchievementSystemGui();
    mWindows[PlayerSelectGui::kWindowId] = new PlayerSelectGui();
    mWindows[TypeNameGui::kWindowId] = new TypeNameGui();
    mWindows[DeleteUserGui::kWindowId] = new DeleteUserGui();
    mWindows[YesNoAlertGui::kWindowId] = new YesNoAlertGui();
    mWindows[StartNewLevelGui::kWindowId] = new StartNewLevelGui();
    mWindows[ContinueLevelGui::kWindowId] = new ContinueLevelGui();
    mRewardWindow = new RewardAlertSystemGui();
    // Registered like the others and deleted by the destructor's loop, not separately.
    mWindows[RewardAlertSystemGui::kWindowId] = mRewardWindow;
    mWindows[NewCharacterGui::kWindowId] = new NewCharacterGui();
    // Keyed by kExit, which the assertion above ties to the exit window's id.
    mWindows[kExit] = new ExitGui();
}

GameGuiManager::~GameGuiManager()
{
    for (auto& entry : mWindows)
    {
        delete entry.second;
    }
    mWindows.clear();
    // The locks a shown window set go with the windows: the next registry (a test's, a new game's)
    // starts with the field free.
    InputLocks::SetAll(false);
}

void GameGuiManager::Init()
{
    for (auto& entry : mWindows)
    {
        entry.second->Init();
    }
}

void GameGuiManager::Reset()
{
    for (auto& entry : mWindows)
    {
        entry.second->Reset();
        // Reset first, then deactivated; the shown id and pointer are left as they were.
        entry.second->SetActive(false);
    }
}

bool GameGuiManager::Update(float /*dt*/)
{
    if (mRewardWindow != nullptr)
    {
        // Runs every frame, even when no window is shown.
        mRewardWindow->ShowPending();
    }
    if (mShownWindow == nullptr)
    {
        return true;
    }
    // The dt argument is ignored; the timer's delta is passed instead.
    return mShownWindow->Update(Korrin::TimerManager::GetInstance()->GetDelta());
}

void GameGuiManager::Draw()
{
    if (mShownWindow != nullptr)
    {
        mShownWindow->Draw();
    }
}

void GameGuiManager::Show(std::uint8_t id)
{
    mRequested = id;
    // A repeated request for the shown id only records the request: Show(4) twice activates the
    // credits once.
    if (mShown == id)
    {
        return;
    }
    mShown = id;
    for (auto& entry : mWindows)
    {
        // All are deactivated first, so at most one window is active afterwards.
        entry.second->SetActive(false);
    }
    Blank* window = Get(id);
    if (window != nullptr)
    {
        mShownWindow = window;
        window->SetActive(true);
        InputLocks::SetAll(true);
    }
    else
    {
        mShownWindow = nullptr;
        // An id without a window, kNoWindow among them, still becomes the shown id, while the
        // request falls back to kNoWindow.
        mRequested = kNoWindow;
        InputLocks::SetAll(false);
    }
}

Blank* GameGuiManager::Get(std::uint8_t id) const
{
    const auto found = mWindows.find(id);
    return found != mWindows.end() ? found->second : nullptr;
}

void GameGuiManager::OfferStorehouseGoods(const std::vector<std::uint8_t>& goods)
{
    // A missing window, or one that is not the storehouse, leaves the offer untouched.
    auto* storehouse = dynamic_cast<StoreHouseGUI*>(Get(kStoreHouse));
    if (storehouse == nullptr)
    {
        return;
    }
    StoreTrade::GoodsCounts& offered = storehouse->GetBuyList();
    offered.clear();
    for (const std::uint8_t item : goods)
    {
        // Every offered item gets a count of one; an id listed twice is simply set again.
        offered[item] = 1;
    }
}

bool GameGuiManager::IsStorehousePageOpen() const
{
    const auto* storehouse = dynamic_cast<const StoreHouseGUI*>(Get(kStoreHouse));
    // False as well when the storehouse window is missing.
    return storehouse != nullptr && storehouse->GetPage() == StoreHouseGUI::kStorehousePage;
}
