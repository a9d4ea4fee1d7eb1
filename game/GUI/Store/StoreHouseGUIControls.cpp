// The storehouse window's controls: row buttons, OK and Cancel, the confirmations, and the tutorial's
// hold on them.
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Log/LogLine.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Store/StoreHouseGUI.h"
#include "game/GUI/Store/StoreTrade.h"
#include "game/Game/Education.h"
#include "game/Game/EducationSlot.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Pers/PersManager.h"
#include "game/Shell/RunningGame.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The first buyer comes at the character manager's next update once its timer stands this high.
constexpr float kAdmitAtOnce = 10.0f;
constexpr std::uint16_t kFirstLevel = 1;

// Row 0 gives "1_one", and row 11 with all gives "12_all".
std::string RowButtonName(std::uint32_t row, bool all)
{
    return std::to_string(row + 1) + (all ? "_all" : "_one");
}

// The caller must pass a button that exists. RefreshRows checks both buttons before calling.
void SetButton(Korrin::GuiButton* button, bool visible, bool enabled)
{
    button->SetVisible(visible);
    button->SetDisabled(!enabled);
}
} // namespace

Korrin::GuiButton* StoreHouseGUI::RowButton(std::uint32_t row, bool all) const
{
    // Null when the main window is missing or the named element is not a button.
    return mMainWindow != nullptr
               ? dynamic_cast<Korrin::GuiButton*>(mMainWindow->GetByName(RowButtonName(row, all)))
               : nullptr;
}

// True only on level 1, with the tutorial slot enabled and holding a tutorial, when the current
// group's current event has an armed timer. Any missing piece leaves the controls free.
bool StoreHouseGUI::IsTutorialLocked() const
{
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    const RunningGame* main = RunningGame::Peek();
    const EducationSlot* slot = main != nullptr ? main->GetEducationSlot() : nullptr;
    Education* tutorial = slot != nullptr ? slot->Get() : nullptr;
    if (task == nullptr || task->level != kFirstLevel || tutorial == nullptr || !slot->IsEnabled())
    {
        return false;
    }
    // The tip is looked up without asking for one the tutorial does not have.
    const auto group = tutorial->GetGroups().find(tutorial->GetCurrentGroup());
    // A missing group or an event index past the group's list counts as unlocked.
    if (group == tutorial->GetGroups().end() || group->second.local >= group->second.events.size())
    {
        return false;
    }
    return group->second.events[group->second.local].timer != Education::kUnarmed;
}

// Needs mRowHomeX set, which RefreshRows does before calling. With home x 300, shifting moves the
// button to 340 and unshifting moves it back to 300. A button whose x is not exactly home counts
// as shifted, so calling again with the same state leaves it where it is.
void StoreHouseGUI::PlaceRowButton(Korrin::GuiButton* button, bool shifted)
{
    const Korrin::Vector2 at = button->GetLocalPosition();
    const bool atHome = at.x == *mRowHomeX;
    if (shifted && atHome)
    {
        button->SetLocalPosition({at.x + kRowButtonShift, at.y});
    }
    else if (!shifted && !atHome)
    {
        button->SetLocalPosition({at.x - kRowButtonShift, at.y});
    }
}

// The number of live rows comes from the stock on the shop page and from the buy list on the
// storehouse page, capped at 12. Rows past that hide both buttons. On the shop page, both buttons
// are enabled when a shop cell is free. On the storehouse page, only the shifted one-button shows,
// enabled when a storehouse cell is free and the row's goods are affordable. The tutorial lock
// disables them all.
void StoreHouseGUI::RefreshRows()
{
    const bool shopPage = mPage == kShopPage;
    const std::size_t count = shopPage ? mTrade.GetStoreCounts().size() : mTrade.GetBuyList().size();
    const bool locked = IsTutorialLocked();
    for (std::uint32_t row = 0; row < kRowCount; ++row)
    {
        Korrin::GuiButton* one = RowButton(row, false);
        Korrin::GuiButton* all = RowButton(row, true);
        if (one == nullptr || all == nullptr)
        {
            continue;
        }
        // The home x is taken once, from row 0's one-button, on the first call that finds a row's
        // buttons. It falls back to the current row's one-button when row 0's is missing.
        if (!mRowHomeX)
        {
            const Korrin::GuiButton* first = RowButton(0, false);
            mRowHomeX = first != nullptr ? first->GetLocalPosition().x : one->GetLocalPosition().x;
        }
        if (row >= count)
        {
            SetButton(one, false, false);
            SetButton(all, false, false);
            continue;
        }
        std::uint8_t goods = 0;
        if (shopPage)
        {
            PlaceRowButton(one, false);
            const bool canMove = HasFreeShopCell();
            SetButton(one, true, canMove && !locked);
            SetButton(all, true, canMove && !locked);
        }
        else
        {
            PlaceRowButton(one, true);
            const bool canBuy = HasFreeStoreCell() && GetBuyGoods(row, goods) && mTrade.CanAfford(goods);
            SetButton(one, true, canBuy && !locked);
            SetButton(all, false, false);
        }
    }
}

void StoreHouseGUI::RefreshOkCancel()
{
    // OK needs at least one move on the page shown. Cancel is held back only by the tutorial. A
    // missing button is logged on every call, which Update makes each frame.
    const bool locked = IsTutorialLocked();
    auto* ok = mMainWindow != nullptr
                   ? dynamic_cast<Korrin::GuiButton*>(mMainWindow->GetByName("StoreShop_OK"))
                   : nullptr;
    if (ok == nullptr)
    {
        Korrin::LogLine("Ошибка обращения к элементу кнопки OK");
    }
    else
    {
        const bool hasMoves = mPage == kShopPage ? HasNewShopGoods() : HasNewStoreGoods();
        ok->SetDisabled(!hasMoves || locked);
    }
    auto* cancel = mMainWindow != nullptr
                       ? dynamic_cast<Korrin::GuiButton*>(mMainWindow->GetByName("StoreShop_Cancel"))
                       : nullptr;
    if (cancel == nullptr)
    {
        Korrin::LogLine("Ошибка обращения к элементу кнопки Cancel");
    }
    else
    {
        cancel->SetDisabled(locked);
    }
}

// Rows are refreshed whatever the result, since a move can fill the last free cell.
bool StoreHouseGUI::MoveOne(std::uint32_t row)
{
    Korrin::PlaySoundOnce("click_button");
    const bool moved = mTrade.MoveOne(row);
    RefreshRows();
    return moved;
}

// Succeeds when at least one unit moved. No click plays here, only HandleRowControl's put sound.
bool StoreHouseGUI::MoveAll(std::uint32_t row)
{
    const bool moved = mTrade.MoveAll(row) > 0;
    RefreshRows();
    return moved;
}

bool StoreHouseGUI::BuyOne(std::uint32_t row)
{
    Korrin::PlaySoundOnce("click_button");
    const bool bought = mTrade.BuyOne(row);
    RefreshRows();
    return bought;
}

// Re-enables the main window and changes the page in one step, then lays out the new page's look
// and buttons.
void StoreHouseGUI::CloseConfirm(Korrin::GuiContainer* confirm, std::uint8_t nextPage)
{
    if (confirm != nullptr)
    {
        confirm->SetDisabled(true);
    }
    if (mMainWindow != nullptr)
    {
        mMainWindow->SetDisabled(false);
    }
    mPage = nextPage;
    RefreshPage();
    RefreshRows();
}

bool StoreHouseGUI::CommitSale()
{
    return mTrade.CommitSale();
}

bool StoreHouseGUI::CancelSale()
{
    Korrin::PlaySoundOnce("click_button");
    mTrade.CancelSale();
    return true;
}

bool StoreHouseGUI::CommitPurchase()
{
    return mTrade.CommitPurchase();
}

void StoreHouseGUI::CancelPurchase()
{
    Korrin::PlaySoundOnce("click_button");
    mTrade.CancelPurchase();
}

void StoreHouseGUI::SettleSale(bool commit)
{
    if (commit)
    {
        CommitSale();
        return;
    }
    CancelSale();
}

void StoreHouseGUI::SettlePurchase(bool commit)
{
    if (commit)
    {
        CommitPurchase();
        return;
    }
    CancelPurchase();
}

// Only the moves of the page shown are committed or dropped. Then every window is closed.
void StoreHouseGUI::Close(bool commit)
{
    Korrin::PlaySoundOnce("click_button");
    if (mPage == kShopPage)
    {
        SettleSale(commit);
    }
    else
    {
        SettlePurchase(commit);
    }
    if (GameGuiManager* windows = GameGuiManager::Current())
    {
        windows->Show(GameGuiManager::kNoWindow);
    }
    PersManager* characters = PersManager::Peek();
    // After a commit with no buyers on the field, the timer is set so that a buyer comes at once.
    if (commit && characters != nullptr && characters->GetBuyersOnField() == 0)
    {
        characters->SetAdmissionTimer(kAdmitAtOnce);
    }
}

// A confirmation always settles the page being left and clears its total before switching. After
// the sale question the window moves to the storehouse page, and after the buy question to the
// shop page. On Cancel the click also sounds inside CancelSale or CancelPurchase.
bool StoreHouseGUI::HandleWindowControl(const std::string& name)
{
    if (name == "SaleOK" || name == "SaleCancel")
    {
        Korrin::PlaySoundOnce("click_button");
        SettleSale(name == "SaleOK");
        mTrade.ClearSaleTotal();
        CloseConfirm(mSaleConfirm, kStorehousePage);
        return true;
    }
    if (name == "BuyOK" || name == "BuyCancel")
    {
        Korrin::PlaySoundOnce("click_button");
        SettlePurchase(name == "BuyOK");
        mTrade.ClearBuyTotal();
        CloseConfirm(mBuyConfirm, kShopPage);
        return true;
    }
    if (name == "StoreShop_OK" || name == "StoreShop_Cancel")
    {
        Close(name == "StoreShop_OK");
        return true;
    }
    return false;
}

// Only live rows are matched, so names of hidden rows do nothing. The put sound plays whether or
// not the move succeeded. All-buttons count only on the shop page.
bool StoreHouseGUI::HandleRowControl(const std::string& name)
{
    const bool shopPage = mPage == kShopPage;
    const std::size_t count = shopPage ? mTrade.GetStoreCounts().size() : mTrade.GetBuyList().size();
    for (std::uint32_t row = 0; row < count && row < kRowCount; ++row)
    {
        if (name == RowButtonName(row, false))
        {
            shopPage ? MoveOne(row) : BuyOne(row);
            Korrin::PlaySoundOnce("Product_put");
            return true;
        }
        if (shopPage && name == RowButtonName(row, true))
        {
            MoveAll(row);
            Korrin::PlaySoundOnce("Product_put");
            return true;
        }
    }
    return false;
}

// The widget manager's message is the widget clicked in this frame. Window controls are tried
// first, and row buttons only when none matched.
void StoreHouseGUI::HandleClick()
{
    const Korrin::GuiManager* widgets = Korrin::GuiManager::Peek();
    const Korrin::GuiElement* clicked = widgets != nullptr ? widgets->GetMessage() : nullptr;
    if (clicked == nullptr)
    {
        return;
    }
    const std::string name = clicked->GetName();
    if (!HandleWindowControl(name))
    {
        HandleRowControl(name);
    }
}
