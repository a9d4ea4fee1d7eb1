// The shop's pages of the panel: the shop's own upgrade and each shelf's next row, with their prices, and
// the upgrade button that buys them.
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Log/LogLine.h"
#include "game/Entity/PanelControls.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Game/GamePanel.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/CostRecord.h"

#include <cstdint>
#include <string>

namespace
{
// The panel's picture of the shop at level n is frame n + 54, of a shelf at row level n frame n + 9.
constexpr std::int32_t kShopPictureBase = 54;
constexpr std::int32_t kShelfPictureBase = 9;
constexpr std::uint32_t kShelfLevels = 3;
} // namespace

bool EntityShop::CanBuyNext(std::int32_t zone) const
{
    if (zone == kZoneBody)
    {
        return mUpgradeLevel < mCost.upgradeLevel && mUpgradeLevel < mCost.maxLevel &&
               mUpgradeLevel < kLastLevel;
    }
    const bool left = zone == kZoneLeftBox;
    if (!left && (zone != kZoneRightBox || !HasRightHalf()))
    {
        return false;
    }
    const std::uint16_t row = left ? mLeftRowLevel : mRightRowLevel;
    const CostRecord& cost = left ? mLeftCost : mRightCost;
    return row < cost.upgradeLevel && row < cost.maxLevel && row < kLastRowLevel;
}

std::uint16_t EntityShop::PriceOfNext(std::int32_t zone) const
{
    if (zone == kZoneLeftBox)
    {
        return CostRecord::GetLevelValue(mLeftRowLevel, mLeftCost);
    }
    if (zone == kZoneRightBox)
    {
        return CostRecord::GetLevelValue(mRightRowLevel, mRightCost);
    }
    return CostRecord::GetLevelValue(mUpgradeLevel, mCost);
}

void EntityShop::ChangeGui()
{
    GamePanel* panel = GamePanel::Peek();
    if (panel == nullptr)
    {
        return;
    }
    if (mPressed == kZoneBody)
    {
        Korrin::LogFormatted(" EntityShop::ChangeGui() 3 Изменение _GetGamePanel().SetPanelParam = ");
        panel->SetCurrentByType(kShop);
        panel->SetPanelParam(nullptr, mUpgradeLevel + kShopPictureBase, mUpgradeLevel, kLastLevel + 1u, 0);
    }
    else if (mPressed == kZoneLeftBox || mPressed == kZoneRightBox)
    {
        panel->SetCurrent(GamePanel::kShopStorePage);
        const bool left = mPressed == kZoneLeftBox;
        if (left)
        {
            Korrin::LogFormatted(" EntityShop::ChangeGui() 2 Изменение _GetGamePanel().SetPanelParam = ");
        }
        const std::uint16_t row = left ? mLeftRowLevel : mRightRowLevel;
        panel->SetPanelParam(nullptr, row + kShelfPictureBase, row, kShelfLevels, 0);
    }
    else
    {
        return;
    }
    Korrin::GuiContainer* page = panel->GetPanel(panel->GetCurrent());
    auto* button =
        page != nullptr ? dynamic_cast<Korrin::GuiButton*>(page->GetByName("SHOP_UPGRADE")) : nullptr;
    if (button == nullptr)
    {
        return;
    }
    if (mPressed == kZoneBody)
    {
        SetUpgradeButton(PriceOfNext(kZoneBody), button);
        return;
    }
    const bool left = mPressed == kZoneLeftBox;
    FillUpgradeButton(left ? mLeftRowLevel : mRightRowLevel, left ? mLeftCost : mRightCost,
                      PriceOfNext(mPressed), button, false);
}

void EntityShop::OnGuiEvent()
{
    if (PanelControls::Clicked() != "SHOP_UPGRADE")
    {
        return;
    }
    // Test first, then pay: a level that cannot be bought takes no money.
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    const std::int32_t zone = mPressed;
    if (task != nullptr && CanBuyNext(zone) && task->AddMoney(-static_cast<std::int32_t>(PriceOfNext(zone))))
    {
        if (zone == kZoneBody)
        {
            Upgrade();
        }
        else if (zone == kZoneLeftBox)
        {
            UpgradeLeft();
        }
        else
        {
            UpgradeRight();
        }
    }
    ChangeGui();
}
