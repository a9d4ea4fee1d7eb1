#include "tools/autoplay/StorehouseChores.h"

#include "engine/Gui/GuiContainer.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Store/StoreHouseGUI.h"
#include "game/Shell/Main.h"
#include "tools/autoplay/FieldAccess.h"
#include "tools/autoplay/FieldClicks.h"
#include "tools/autoplay/FieldCounts.h"
#include "tools/autoplay/FieldNeeds.h"
#include "tools/autoplay/GuiScan.h"
#include "tools/autoplay/Hands.h"
#include "tools/autoplay/PlayerState.h"
#include "tools/autoplay/ThiefChores.h"
#include "tools/autoplay/TipAnswers.h"

#include <string>
#include <vector>

using FieldAccess::EntitiesOf;
using FieldAccess::RunningEntitiesOf;
using FieldAccess::RunningLevel;

namespace
{

// The storehouse window's tab of its storehouse page.
constexpr Korrin::Vector2 kStorePageTab{760.0f, 50.0f};
// Frames between looks at the same kind of chore, so that the field's people get to act.
constexpr std::uint64_t kStoreVisitGap = 90;
constexpr std::uint64_t kUpgradeLookGap = 600;

} // namespace

bool StorehouseChores::OpenStorehouseWindow(Hands& hands)
{
    // A thief rustling in his bush comes out in a moment: the window's clicks would keep the hand from him
    // while he robs a box.
    if (mState.frame < mNextStoreVisit || ThiefChores::ThiefAbout())
    {
        return false;
    }
    const std::map<std::uint8_t, std::int32_t> goals = FieldCounts::GoalsLeft();
    const std::uint32_t free = FieldCounts::FreeShopCells();
    bool worthIt = false;
    EntityStorehouse* store = nullptr;
    for (EntityStorehouse* candidate : RunningEntitiesOf<EntityStorehouse>())
    {
        store = candidate;
        for (const auto& [goods, count] : candidate->GetCells().GetGoodsCounts())
        {
            if (goods == 0 || count == 0 || free == 0)
            {
                continue;
            }
            // Goal goods go to the shop as long as the goal wants more than the shelves hold; other goods
            // go while the money goal is open or a worker waits for a free box, keeping the inputs of the
            // buildings' orders.
            const auto goal = goals.find(goods);
            const bool forGoal = goal != goals.end() && FieldCounts::OnShelves(goods) < goal->second;
            const bool goalServed = goal == goals.end() || FieldCounts::OnShelves(goods) >= goal->second;
            const bool forMoney = goalServed && FieldNeeds::Sells(goods, static_cast<std::int32_t>(count),
                                                                  FieldCounts::OnShelves(goods));
            worthIt = worthIt || forGoal || forMoney;
        }
    }
    if (store == nullptr)
    {
        return false;
    }
    // Buying in the storehouse window pays when it gives a goal's goods now.
    StoreHouseGUI* window = nullptr;
    if (Main* main = Main::Peek())
    {
        window = dynamic_cast<StoreHouseGUI*>(main->GetGameGuiManager()->Get(StoreHouseGUI::kWindowId));
    }
    if (window != nullptr)
    {
        for (const auto& [goods, one] : window->GetBuyList())
        {
            worthIt = worthIt || (!store->IsFull() && (FieldNeeds::WorthBuying(goods, 0, 0, false) ||
                                                       FieldNeeds::WorthBuying(goods, 0, 0, true)));
        }
    }
    if (!worthIt)
    {
        return false;
    }
    mState.Trace(
        "to the storehouse window (flag %.0f,%.0f-%.0f,%.0f)", static_cast<double>(store->GetFlagRect().left),
        static_cast<double>(store->GetFlagRect().top), static_cast<double>(store->GetFlagRect().right),
        static_cast<double>(store->GetFlagRect().bottom));
    mNextStoreVisit = mState.frame + kStoreVisitGap;
    mStoreSteps = 0;
    // The storehouse opens its window with a click on its flag.
    mClicks.ClickPart(*store, store->GetFlagRect(), hands);
    hands.Wait(6);
    return true;
}

bool StorehouseChores::TendStorehouseWindow(Hands& hands)
{
    Main* main = Main::Peek();
    auto* window =
        main != nullptr
            ? dynamic_cast<StoreHouseGUI*>(main->GetGameGuiManager()->Get(StoreHouseGUI::kWindowId))
            : nullptr;
    if (window == nullptr || main->GetGameGuiManager()->GetShown() != StoreHouseGUI::kWindowId)
    {
        return false;
    }
    if (++mStoreSteps > 40)
    {
        mState.Lose("the storehouse window did not close");
        return true;
    }
    if (window->GetMainWindow() == nullptr)
    {
        mState.Lose("the storehouse window has no widgets");
        return true;
    }
    // A question about moves not yet committed: yes, keep them.
    for (Korrin::GuiContainer* confirm : {window->GetSaleConfirm(), window->GetBuyConfirm()})
    {
        if (confirm != nullptr && confirm->IsVisible() && !confirm->IsDisabled())
        {
            const std::vector<GuiScan::Target> answers = GuiScan::ClickableIn(*confirm, confirm->GetName());
            mState.Trace("store window asks:\n%s", GuiScan::Describe(answers).c_str());
            if (!answers.empty())
            {
                hands.Click(answers.front().centre.x, answers.front().centre.y);
                hands.Wait(2);
                return true;
            }
        }
    }
    const std::vector<GuiScan::Target> targets =
        GuiScan::ClickableIn(*window->GetMainWindow(), window->GetMainWindow()->GetName());
    if (targets.empty())
    {
        // The window's buttons wait while a tip runs over it.
        --mStoreSteps;
        if (!mTips.AnswerTip(hands))
        {
            hands.Wait(5);
        }
        return true;
    }
    StoreTrade& trade = window->GetTrade();
    const std::map<std::uint8_t, std::int32_t> goals = FieldCounts::GoalsLeft();
    const std::map<std::uint8_t, std::int32_t> wanted = FieldNeeds::Wanted();
    auto clickRow = [&](std::uint32_t row, bool all)
    {
        const std::string name = std::to_string(row + 1) + (all ? "_all" : "_one");
        if (const GuiScan::Target* target = GuiScan::Find(targets, name))
        {
            mState.Trace("store window %s", name.c_str());
            hands.Click(target->centre.x, target->centre.y);
            hands.Wait(1);
            return true;
        }
        return false;
    };
    if (window->GetPage() == StoreHouseGUI::kShopPage)
    {
        // Goal goods first, one unit at a time up to what the goal still wants; then the rest for money,
        // or to free a box for a worker who waits with goods in hand.
        for (int pass = 0; pass < 2 && trade.HasFreeShopCell(); ++pass)
        {
            for (std::uint32_t row = 0; row < StoreHouseGUI::kRowCount; ++row)
            {
                std::uint8_t goods = 0;
                if (!trade.GetStoreGoods(row, goods))
                {
                    break;
                }
                const auto left = trade.GetStoreCounts().find(goods);
                if (left == trade.GetStoreCounts().end() || left->second == 0)
                {
                    continue;
                }
                std::int32_t placed = 0;
                for (const StoreTrade::Cell& cell : trade.GetShopCells())
                {
                    placed += cell.goods == goods ? 1 : 0;
                }
                const auto goal = goals.find(goods);
                if (pass == 0 && goal != goals.end() && placed < goal->second && clickRow(row, false))
                {
                    return true;
                }
                const bool goalServed = goal == goals.end() || placed >= goal->second;
                if (pass == 1 && goalServed &&
                    FieldNeeds::Sells(goods, static_cast<std::int32_t>(left->second), placed) &&
                    clickRow(row, false))
                {
                    return true;
                }
            }
        }
        // Then the storehouse page, when a purchase there gives a goal's goods.
        bool buy = false;
        for (const auto& [goods, one] : trade.GetBuyList())
        {
            buy =
                buy ||
                (trade.CanAfford(goods) && trade.HasFreeStoreCell() &&
                 (FieldNeeds::WorthBuying(goods, 0, 0, false) || FieldNeeds::WorthBuying(goods, 0, 0, true)));
        }
        if (buy && !trade.HasNewShopGoods())
        {
            mState.Trace("store window: the storehouse page");
            hands.Click(kStorePageTab.x, kStorePageTab.y);
            hands.Wait(3);
            return true;
        }
    }
    else
    {
        if (mState.options.trace && !mToldBuyList)
        {
            std::string list;
            for (const auto& [goods, one] : trade.GetBuyList())
            {
                list += " " + std::to_string(goods);
            }
            mState.Trace("the storehouse sells%s", list.c_str());
            mToldBuyList = true;
        }
        // What the field cannot make comes first; crops the gardens grow are bought only with money to
        // spare, since seeds cost far less.
        const auto total = static_cast<std::int32_t>(trade.GetBuyTotal());
        for (int pass = 0; pass < 2; ++pass)
        {
            std::uint32_t row = 0;
            for (const auto& [goods, one] : trade.GetBuyList())
            {
                const std::int32_t bought = BoughtNow(trade, goods);
                const bool wantedNow = FieldNeeds::WorthBuying(goods, bought, total, pass == 1);
                if (wantedNow && trade.CanAfford(goods) && trade.HasFreeStoreCell() &&
                    LeavesRoomForOtherInputs(trade, goods) && clickRow(row, false))
                {
                    return true;
                }
                ++row;
            }
        }
    }
    // Done: OK commits the page's moves and closes the window; with nothing moved, Cancel closes it.
    for (const char* ending : {"_OK", "_Cancel"})
    {
        for (const GuiScan::Target& target : targets)
        {
            const std::string end = ending;
            if (target.name.size() >= end.size() &&
                target.name.compare(target.name.size() - end.size(), end.size(), end) == 0)
            {
                mState.Trace("store window %s", target.name.c_str());
                hands.Click(target.centre.x, target.centre.y);
                hands.Wait(4);
                return true;
            }
        }
    }
    mState.Trace("store window offers:\n%s", GuiScan::Describe(targets).c_str());
    hands.Wait(2);
    return true;
}

std::int32_t StorehouseChores::BoughtNow(const StoreTrade& trade, std::uint8_t goods)
{
    std::int32_t bought = 0;
    for (const StoreTrade::Cell& cell : trade.GetStoreCells())
    {
        bought += cell.HoldsNewGoods() && cell.goods == goods ? 1 : 0;
    }
    return bought;
}

bool StorehouseChores::LeavesRoomForOtherInputs(const StoreTrade& trade, std::uint8_t goods)
{
    // A building of two inputs waits for both: a storehouse filled with one of them while the other finds
    // no box stalls the field. A second unit of one input leaves a box free for each other bought input
    // not in store yet.
    if (FieldCounts::InStock(goods) + BoughtNow(trade, goods) == 0)
    {
        return true;
    }
    std::int32_t free = 0;
    for (const StoreTrade::Cell& cell : trade.GetStoreCells())
    {
        free += cell.IsFree() ? 1 : 0;
    }
    std::int32_t others = 0;
    for (const auto& [other, one] : trade.GetBuyList())
    {
        const std::int32_t bought = BoughtNow(trade, other);
        if (other != goods && !FieldNeeds::Growable(other) && FieldCounts::InStock(other) + bought == 0 &&
            FieldNeeds::Missing(other, bought) > 0)
        {
            ++others;
        }
    }
    return free > others;
}

bool StorehouseChores::UpgradeWhereItPays(Hands& hands)
{
    // A storehouse with at most one free box stops the field: the gardens' harvests and the second input
    // of a fairy's building wait for room. It is raised when the map shop has unlocked the next level
    // and the money spares it.
    Level* level = RunningLevel();
    if (level == nullptr || mState.frame < mNextUpgradeLook)
    {
        return false;
    }
    for (EntityStorehouse* store : EntitiesOf<EntityStorehouse>(*level))
    {
        std::uint32_t free = 0;
        for (const StoreCell& cell : store->GetCells().GetCells())
        {
            free += cell.IsFree() ? 1 : 0;
        }
        const bool unlocked = store->GetUpgradeLevel() < store->GetCost().upgradeLevel;
        if (free <= 1 && unlocked &&
            FieldNeeds::Affords(CostRecord::GetLevelValue(store->GetUpgradeLevel(), store->GetCost())))
        {
            mState.Trace("upgrade the storehouse to level %d", store->GetUpgradeLevel() + 1);
            if (mClicks.ClickObjectThenButton(*store, "STOREHOUSE_UPGRADE", hands))
            {
                return true;
            }
        }
    }
    mNextUpgradeLook = mState.frame + kUpgradeLookGap;
    return false;
}
