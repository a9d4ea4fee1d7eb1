/*
 * Tests the manager that shows one game window by id. Show activates the chosen window,
 * deactivates the rest and raises the three input locks; when no window is shown, it drops them.
 * kNoWindow is both the count of ids and the "nothing shown" value, and the ids kNoWindow and 200
 * both close what was shown. A repeated id is ignored, except on the first call.
 */
#include "game/GUI/GameGuiManager.h"

#include "game/GUI/Reward/RewardAlertSystemGui.h"
#include "game/Util/InputLocks.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace
{

TEST(GameGuiManager, ShowActsOnceAndAnUnknownIdClosesEverything)
{
    GameGuiManager windows;
    EXPECT_EQ(windows.GetRequested(), GameGuiManager::kNoWindow);

    windows.Show(GameGuiManager::kExit);
    EXPECT_NE(windows.GetShownWindow(), nullptr);
    EXPECT_TRUE(InputLocks::levelInputLocked && InputLocks::fieldClicksLocked && InputLocks::levelFrozen);

    windows.Show(GameGuiManager::kNoWindow);
    EXPECT_EQ(windows.GetShownWindow(), nullptr);
    EXPECT_EQ(windows.GetRequested(), GameGuiManager::kNoWindow);
    EXPECT_FALSE(InputLocks::levelInputLocked || InputLocks::fieldClicksLocked || InputLocks::levelFrozen);

    // kNoWindow is already the shown id, so this call changes nothing.
    windows.Show(GameGuiManager::kNoWindow); // the same id again: nothing happens
    EXPECT_EQ(windows.GetShown(), GameGuiManager::kNoWindow);
}

TEST(GameGuiManager, EveryIdHasItsWindowAndShowingOneHidesTheOthers)
{
    GameGuiManager windows;
    for (std::uint8_t id = 0; id < GameGuiManager::kNoWindow; ++id)
    {
        ASSERT_NE(windows.Get(id), nullptr) << int{id};
        windows.Show(id);
        EXPECT_EQ(windows.GetShownWindow(), windows.Get(id));
        EXPECT_EQ(windows.GetRequested(), id);
        for (std::uint8_t other = 0; other < GameGuiManager::kNoWindow; ++other)
        {
            // Only the window just shown is active.
            EXPECT_EQ(windows.Get(other)->IsActive(), other == id) << int{id} << " " << int{other};
        }
    }
    EXPECT_EQ(windows.Get(GameGuiManager::kNoWindow), nullptr);
    // Id 7 is the reward window, and the cast lets the two pointers be compared as the common
    // window type.
    EXPECT_EQ(static_cast<Blank*>(windows.GetRewardWindow()), windows.Get(7));
    windows.Show(200); // an id without a window closes what was shown
    EXPECT_EQ(windows.GetShownWindow(), nullptr);
    EXPECT_EQ(windows.GetRequested(), GameGuiManager::kNoWindow);
    EXPECT_FALSE(InputLocks::levelInputLocked || InputLocks::fieldClicksLocked || InputLocks::levelFrozen);
}

TEST(GameGuiManager, TheFirstShowActsWhateverTheId)
{
    GameGuiManager windows;
    // The requested id already equals kNoWindow here, yet this first Show still runs and
    // deactivates every window.
    windows.Show(GameGuiManager::kNoWindow);
    EXPECT_EQ(windows.GetShown(), GameGuiManager::kNoWindow);
    EXPECT_FALSE(windows.Get(GameGuiManager::kExit)->IsActive()) << "every window was made inactive";
}

} // namespace
