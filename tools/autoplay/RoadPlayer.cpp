/*
 * Plays the whole series in one game. It passes the logo, types a name into the name window, goes
 * from the main menu to the map, and buys in the map shop what the next level requires. It then
 * runs a Player for each level until the final clip, the main menu and Exit. While a Player
 * exists, Think only delegates to it. When that Player ends, its outcome goes to the mLevelDone
 * callback, the achievements are noted, and a loss fails the road. Fail keeps the first reason
 * only, and every Think returns false once a failure is set.
 */
#include "tools/autoplay/RoadPlayer.h"

#include "game/GUI/ExitGui.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/AchievementData.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/GUI/TypeNameGui.h"
#include "game/Game/Game.h"
#include "game/Game/GameInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Map/Map.h"
#include "game/Map/MapSettings.h"
#include "game/Map/MapShopGui.h"
#include "game/Shell/GameApplication.h"
#include "game/Shell/LogoScreen.h"
#include "game/Shell/Main.h"
#include "tools/autoplay/GuiScan.h"
#include "tools/autoplay/Hands.h"
#include "tools/autoplay/TraceLine.h"

#include <cstdarg>
#include <cstdio>

namespace
{

// Typed into the name window when the game asks for a player's name.
constexpr const char* kPlayerName = "Road";

// Clicks the first clickable widget of that name; false when there is none.
bool ClickNamed(const std::vector<GuiScan::Target>& targets, const std::string& name, Hands& hands)
{
    // The 20-frame wait gives the click time to take effect before the next look.
    if (const GuiScan::Target* target = GuiScan::Find(targets, name))
    {
        hands.Click(target->centre.x, target->centre.y);
        hands.Wait(20);
        return true;
    }
    return false;
}

} // namespace

void RoadPlayer::Trace(const char* format, ...) const
{
    if (!mOptions.trace)
    {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    TraceLine(mFrame, "road: ", format, arguments);
    va_end(arguments);
}

void RoadPlayer::Fail(const std::string& why)
{
    if (mFailure.empty())
    {
        mFailure = why;
    }
}

// The list is rebuilt on every call, so the lines returned are those of the last call. Each line
// is cut at 159 characters.
void RoadPlayer::NoteAchievements()
{
    const AchievementSystem* achievements = AchievementSystem::Peek();
    if (achievements == nullptr)
    {
        return;
    }
    mAchievements.clear();
    for (const auto& [id, data] : achievements->GetAll())
    {
        char line[160];
        std::snprintf(line, sizeof line, "achievement %2u %-32s %7u / %-7u %s", id, data->GetHeader().c_str(),
                      data->mProgress, data->mMaxProgress, data->IsComplete() ? "earned" : "open");
        mAchievements.emplace_back(line);
    }
}

// Returns true when it queued events. It looks for the first shop item the level requires that is
// not owned or whose upgrade level falls short of the required one. Level 1 reads the map settings
// at index 0, and a level beyond the map's count asks for nothing.
bool RoadPlayer::BuyRequirements(std::int32_t level, Hands& hands)
{
    Main* main = Main::Peek();
    auto* map = main != nullptr ? dynamic_cast<Map*>(main->GetByIndex(Main::kMapScreen)) : nullptr;
    TableCost* table = TableCost::Peek();
    if (map == nullptr || table == nullptr)
    {
        return false;
    }
    const std::uint32_t index = static_cast<std::uint32_t>(level - 1);
    if (index >= map->GetSettings().GetLevelCount())
    {
        return false;
    }
    int missing = -1;
    for (const MapSettings::MapShopUpgrade& item : map->GetSettings().GetLevel(index).shopItems)
    {
        CostRecord record;
        if (table->GetCost(static_cast<std::uint8_t>(item.id), record) &&
            (record.owned == 0 || record.upgradeLevel < item.upgrade))
        {
            missing = MapShopGui::GetIndexById(static_cast<std::uint8_t>(item.id));
            break;
        }
    }
    MapShopGui* shop = map->GetShop();
    const bool shopOpen = shop != nullptr && shop->IsActive() && shop->GetContainer() != nullptr &&
                          shop->GetContainer()->IsVisible();
    // Nothing is missing: an open shop is closed with its OK. Otherwise it returns false, so AtMap
    // goes on to start the level.
    if (missing < 0)
    {
        if (shopOpen)
        {
            Trace("map shop: done");
            return ClickNamed(GuiScan::ClickableIn(*shop->GetContainer(), "shop"), "MAP_SHOP_OK", hands);
        }
        return false;
    }
    // Counts the looks while something is still missing; the 41st look fails the road. StartLevel
    // resets the counter for each level.
    if (++mShopClicks > 40)
    {
        Fail("the map shop did not sell what level " + std::to_string(level) + " requires (money " +
             std::to_string(GameInfo::Peek() != nullptr ? GameInfo::Peek()->totalMoney : 0) + ")");
        return false;
    }
    // A missing shop button still returns true after a wait, so the next look tries again instead
    // of starting the level unequipped.
    if (!shopOpen)
    {
        Trace("map shop: open for level %d", level);
        if (ClickNamed(GuiScan::Clickable(), "MAP_SHOP", hands))
        {
            return true;
        }
        hands.Wait(10);
        return true;
    }
    Trace("map shop: buy item %d", missing);
    // The shop's buttons are named by the index MapShopGui gives the item.
    if (!ClickNamed(GuiScan::ClickableIn(*shop->GetContainer(), "shop"), "button" + std::to_string(missing),
                    hands))
    {
        hands.Wait(10);
    }
    return true;
}

bool RoadPlayer::AtMap(Hands& hands)
{
    const GameInfo* info = GameInfo::Peek();
    if (info == nullptr)
    {
        hands.Wait(5);
        return true;
    }
    const std::int32_t next = info->highestLevel + 1;
    // Once the last level has been played, a return to the map means the road did not end through
    // the final clip and the main menu.
    if (mLevel >= mOptions.lastLevel && !mPlayer)
    {
        Fail("back on the map after the last level, without the final clip");
        return false;
    }
    if (BuyRequirements(next, hands))
    {
        return true;
    }
    // BuyRequirements returns false when it has just failed the road, so the level is not started.
    if (!mFailure.empty())
    {
        return false;
    }
    return StartLevel(hands);
}

// Each level gets a fresh Player with clips watched. It thinks on the same frame, so no frame is
// lost between the map and the level's opening windows. Without game info it starts level 1.
bool RoadPlayer::StartLevel(Hands& hands)
{
    const GameInfo* info = GameInfo::Peek();
    const std::int32_t next = info != nullptr ? info->highestLevel + 1 : 1;
    mShopClicks = 0;
    mLevel = next;
    Player::Options playing;
    playing.level = next;
    playing.trace = mOptions.trace;
    playing.giveUpSeconds = mOptions.giveUpSeconds;
    playing.watchClips = true;
    mPlayer = std::make_unique<Player>(playing);
    Trace("level %d", next);
    return mPlayer->Think(mFrame, hands);
}

bool RoadPlayer::Think(std::uint64_t frame, Hands& hands)
{
    mFrame = frame;
    if (!mFailure.empty())
    {
        return false;
    }
    if (mPlayer)
    {
        if (mPlayer->Think(frame, hands))
        {
            // The final clip counts only when it is seen during the last level's Player, and once
            // seen it stays set.
            mFinalClip = mFinalClip || (mLevel == mOptions.lastLevel && mPlayer->SawClip());
            return true;
        }
        mFinalClip = mFinalClip || (mLevel == mOptions.lastLevel && mPlayer->SawClip());
        // The outcome is copied before the reset, because Outcome returns a reference into the
        // player being destroyed.
        const LevelOutcome outcome = mPlayer->Outcome();
        mPlayer.reset();
        NoteAchievements();
        if (mLevelDone)
        {
            mLevelDone(mLevel, outcome);
        }
        if (!outcome.won)
        {
            Fail("level " + std::to_string(mLevel) + " lost: " + outcome.reason);
            return false;
        }
        // After a one-frame wait, the next look finds no Player and reads the screen again.
        hands.Wait(1);
        return true;
    }
    GameApplication* app = GameApplication::GetCurrentGame();
    Main* main = Main::Peek();
    // A click in the middle of the screen moves the logo on. Any other not-ready state just waits.
    if (app == nullptr || main == nullptr || !app->IsStarted() ||
        (app->GetLogo() != nullptr && app->GetLogo()->IsRunning()))
    {
        if (app != nullptr && app->GetLogo() != nullptr && app->GetLogo()->IsRunning())
        {
            hands.Click(512.0f, 384.0f);
        }
        else
        {
            hands.Wait(5);
        }
        return true;
    }
    const std::uint8_t shown = main->GetGameGuiManager()->GetShown();
    const Game* game = Game::Peek();
    // A level screen with no Player means a clip has handed over to its level. StartLevel then
    // takes the level as the highest level reached plus one.
    if (main->GetCurrent() == Main::kGameScreen && game != nullptr && game->GetLevelNumber() != 0 &&
        mLevel < mOptions.lastLevel)
    {
        // A clip that hands over to its level: the level's own player takes over from here.
        return StartLevel(hands);
    }
    // The name is typed only once; mNamed keeps a reopened name window from being answered again.
    if (shown == TypeNameGui::kWindowId && !mNamed)
    {
        Trace("the name window");
        mNamed = true;
        hands.Wait(60);
        hands.Type(kPlayerName);
        hands.Key("Return");
        hands.Wait(30);
        return true;
    }
    if (shown == ExitGui::kWindowId && mExiting)
    {
        // A missing button leads to a 10-frame wait, and the look still counts as planned.
        ClickNamed(GuiScan::ClickableInWindows(), "EXIT_GAME_OK", hands) || (hands.Wait(10), true);
        return true;
    }
    if (shown < GameGuiManager::kNoWindow)
    {
        // A window of the main menu or the map (a reward, the map's hint): its OK.
        if (frame % 120 == 0)
        {
            Trace("window %d offers:\n%s", shown, GuiScan::Describe(GuiScan::ClickableInWindows()).c_str());
        }
        for (const GuiScan::Target& target : GuiScan::ClickableInWindows())
        {
            // The first widget whose name contains "OK" is clicked.
            if (target.name.find("OK") != std::string::npos)
            {
                hands.Click(target.centre.x, target.centre.y);
                hands.Wait(20);
                return true;
            }
        }
        hands.Wait(10);
        return true;
    }
    switch (main->GetCurrent())
    {
    case Main::kMainMenuScreen:
        // The main menu reached after the last level is the end of the road. mExiting makes the
        // exit window that follows get its OK.
        if (mLevel >= mOptions.lastLevel)
        {
            // The end of the road: the main menu after the final clip; Exit.
            Trace("the main menu at the end; Exit");
            NoteAchievements();
            mEnded = true;
            mExiting = true;
            ClickNamed(GuiScan::Clickable(), "MAINMENU_EXIT", hands) || (hands.Wait(10), true);
            return true;
        }
        ClickNamed(GuiScan::Clickable(), "MAINMENU_PLAY", hands) || (hands.Wait(10), true);
        return true;
    case Main::kScriptMovieScreen:
        // Tracing only in the first 30 frames of each 600, together with the 30-frame waits, gives
        // roughly one line per 600 frames.
        if (frame % 600 < 30)
        {
            Trace("a clip plays (window %d)", shown);
        }
        // The opening clip plays to its end.
        hands.Wait(30);
        return true;
    case Main::kMapScreen:
        return AtMap(hands);
    default:
        hands.Wait(10);
        return true;
    }
}
