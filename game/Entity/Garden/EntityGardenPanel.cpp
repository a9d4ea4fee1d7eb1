/*
 * Fills the shared game panel's garden and gardener pages for this garden and carries out their
 * buttons. ChangeGui picks the page from the panel mode, and the Fill methods set visibility,
 * captions, frames and disabled states from the cost records and the money in play. OnGuiEvent
 * maps a clicked control name to an action. Each purchase or upgrade goes through Pay first and
 * ends in ChangeGui, so the page shows the new state. The gardener's dismissal lives in
 * mSaleCountdown: kNoDismissal when there is none, 0 when the sale button starts it, and
 * UpdateGardenerPage draws its progress bar.
 */
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Entity/Garden/Plant.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/PanelControls.h"
#include "game/Game/GamePanel.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/CostRecord.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Util/AniMeshContainer.h"
#include "game/Util/TextFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The lowest countdown the progress bar shows. UpdateGardenerPage raises mSaleCountdown itself to
// this value, not only the drawing.
constexpr float kLeastShownDismissal = 0.13f;
constexpr std::uint16_t kGardenPicture = 49;
constexpr std::uint32_t kGardenLevels = 5;
constexpr std::uint32_t kGardenerLevels = 3;
constexpr std::uint8_t kFirstSeed = Plant::kCarrot;
constexpr std::size_t kSeedButtons = 5;
// Selling the gardener is disabled while LevelTaskInfo's level is below this.
constexpr std::uint16_t kSaleAllowedFromLevel = 3;
constexpr float kGardenLockedAlpha = 0.7f;
constexpr char16_t kGardenPanelSmile = u'\u263A';

// The dismissal's progress bar on the gardener page.
constexpr Korrin::Vector2 kProgressPlace{470.0f, 53.0f};

} // namespace

void EntityGarden::UpdateGardenerPage()
{
    // Only the garden whose page the panel shows fills it: another garden's dismissal would put its own
    // buttons under the player's hand while this one stays selected.
    GamePanel* panel = GamePanel::Peek();
    if (panel == nullptr || panel->GetCurrent() != GamePanel::kGardenerPage || panel->GetTabOwner() != this)
    {
        return;
    }
    // A name of its own, so that the frames of a shown page allocate nothing.
    static const std::string kProgressName = "CHAR_CANCEL_PROGRESS";
    Korrin::GuiElement* progress = PanelControls::Find(kProgressName);
    if (progress == nullptr || !progress->IsVisible())
    {
        return;
    }
    // A countdown back at kNoDismissal (finished or cancelled) refills the page, so the cancel
    // controls hide and the upgrade and sale buttons return.
    if (mSaleCountdown <= kNoDismissal)
    {
        ChangeGui();
        return;
    }
    mSaleCountdown = std::max(mSaleCountdown, kLeastShownDismissal);
    progress->SetLocalPosition(kProgressPlace);
    if (auto* image = dynamic_cast<Korrin::GuiImage*>(progress))
    {
        // The bar's left edge moves over a 295-pixel strip that ends at 310. At a countdown of
        // 0.13 it starts near 271.7, at 1 it starts at 15, so the bar widens as the countdown
        // grows.
        image->SetSrcRect({310.0f - mSaleCountdown * 295.0f, 465.0f, 310.0f, 504.0f});
    }
}

std::uint16_t EntityGarden::PriceOfNextLevel() const
{
    // The price of the level after the current one, taken from the garden's own cost record.
    return CostRecord::GetLevelValue(static_cast<std::uint16_t>(mUpgradeLevel + 1), mCost);
}

void EntityGarden::ChangeGui()
{
    GamePanel* panel = GamePanel::Peek();
    if (panel == nullptr)
    {
        return;
    }
    // Any other mode, including kGardenerClicked, shows the garden page.
    if (GetPanelMode() == kGardenerPage)
    {
        panel->SetCurrent(GamePanel::kGardenerPage);
        FillGardenerPage();
    }
    else
    {
        panel->SetCurrentByType(kGarden);
        FillGardenPage();
    }
}

void EntityGarden::FillGardenPage()
{
    GamePanel* panel = GamePanel::Peek();
    panel->SetPanelParam(this, kGardenPicture, mUpgradeLevel, kGardenLevels, 0);
    // A garden for sale shows only its buy button, priced at level 0 and disabled without level
    // info or enough money. The upgrade button and all five order buttons are hidden.
    if (IsForSale())
    {
        PanelControls::Show("TABGARDEN_BUY", true);
        if (Korrin::GuiButton* buy = PanelControls::FindButton("TABGARDEN_BUY"))
        {
            const std::uint16_t price = CostRecord::GetLevelValue(0, mCost);
            const LevelTaskInfo* task = LevelTaskInfo::Peek();
            PanelControls::SetCaption(*buy, TextFormat::Decimal(price));
            buy->SetDisabled(task == nullptr || task->money < price);
        }
        PanelControls::Show("GARDEN_UPGRADE", false);
        for (std::size_t k = 0; k < kSeedButtons; ++k)
        {
            PanelControls::Show("GARDEN_TASK" + std::to_string(k + 1), false);
        }
        return;
    }
    PanelControls::Show("TABGARDEN_BUY", false);
    PanelControls::Show("GARDEN_UPGRADE", true);
    SetUpgradeButton(PriceOfNextLevel(), PanelControls::FindButton("GARDEN_UPGRADE"));
    FillTaskButtons();
}

// Order button k, named GARDEN_TASK(k+1), is unlocked when k is at most the upgrade level: level 0
// opens one seed, level 4 opens all five. Its price comes from the goods cost table indexed by k.
void EntityGarden::FillTaskButtons()
{
    const std::int32_t money = LevelTaskInfo::MoneyInPlay();
    const bool hired = IsGardenerHired();
    for (std::size_t k = 0; k < kSeedButtons; ++k)
    {
        Korrin::GuiButton* button = PanelControls::FindButton("GARDEN_TASK" + std::to_string(k + 1));
        if (button == nullptr)
        {
            continue;
        }
        button->SetVisible(true);
        if (k <= mUpgradeLevel)
        {
            const std::uint16_t price = TableCost::GetGoodsCost(static_cast<std::int32_t>(k));
            button->SetFrame(static_cast<std::uint16_t>(k + 1));
            button->SetCaptionOffset({15.0f, 5.0f});
            PanelControls::SetCaption(*button, TextFormat::Decimal(price));
            // Full alpha with a gardener: the page's buttons are shared by every garden, and an order
            // button dimmed for a garden without one would stay dim once he is hired.
            button->SetAlpha(hired ? 1.0f : kGardenLockedAlpha);
            button->SetDisabled(!hired || money < price);
        }
        else
        {
            // Locked buttons show frame 0 with no caption and stay disabled whatever the money.
            button->SetFrame(0);
            button->SetDisabled(true);
            button->SetCaptionOffset({1.0f, 0.0f});
            PanelControls::SetCaption(*button, u"");
        }
    }
}

void EntityGarden::FillGardenerPage()
{
    GamePanel* panel = GamePanel::Peek();
    // Without a worker, the page shows the table's gardener cost and level 0.
    const CostRecord cost = mWorker != nullptr ? mWorker->GetCost() : GardenerCost();
    const std::uint16_t level = mWorker != nullptr ? mWorker->GetUpgradeLevel() : 0;
    panel->SetPanelParam(this, level, level, kGardenerLevels, 0);
    const std::int32_t money = LevelTaskInfo::MoneyInPlay();
    const bool hired = IsGardenerHired();
    const bool dismissing = mSaleCountdown > kNoDismissal;
    PanelControls::Show("CHAR_BUY", !hired);
    PanelControls::Show("CHAR_UPGRADE", hired && !dismissing);
    PanelControls::Show("CHAR_SALE", hired && !dismissing);
    for (const char* name : {"CHAR_CANCEL_CHARACTER", "CHAR_CANCEL_PROGRESS", "CHAR_CANCEL_BORDER",
                             "CHAR_CANCEL_PROGRESS_PANEL"})
    {
        // The four cancel controls show only while a hired gardener is being dismissed. During a
        // dismissal the method stops after setting visibility, so no prices are refreshed.
        PanelControls::Show(name, hired && dismissing);
    }
    if (!hired)
    {
        if (Korrin::GuiButton* buy = PanelControls::FindButton("CHAR_BUY"))
        {
            const std::uint16_t price = CostRecord::GetLevelValue(0, cost);
            PanelControls::SetCaption(*buy, TextFormat::Decimal(price));
            buy->SetDisabled(money < price);
        }
        return;
    }
    if (dismissing)
    {
        return;
    }
    if (Korrin::GuiButton* sale = PanelControls::FindButton("CHAR_SALE"))
    {
        // The sale returns half the level-0 price by integer division: a price of 75 shows 37.
        PanelControls::SetCaption(*sale, TextFormat::Decimal(CostRecord::GetLevelValue(0, cost) / 2));
        const LevelTaskInfo* info = LevelTaskInfo::Peek();
        sale->SetDisabled(info == nullptr || info->level < kSaleAllowedFromLevel);
    }
    if (Korrin::GuiButton* upgrade = PanelControls::FindButton("CHAR_UPGRADE"))
    {
        FillGardenerUpgrade(*upgrade, cost, level, money);
    }
}

void EntityGarden::FillGardenerUpgrade(Korrin::GuiButton& upgrade, const CostRecord& cost,
                                       std::uint16_t level, std::int32_t money)
{
    // The last level is checked first, so a level equal to both limits shows the smile rather than
    // the locked frame 1.
    if (level == cost.maxLevel)
    {
        PanelControls::SetCaption(upgrade, std::u16string(1, kGardenPanelSmile));
        upgrade.SetDisabled(true);
    }
    else if (level >= cost.upgradeLevel)
    {
        upgrade.SetFrame(1);
        PanelControls::SetCaption(upgrade, u"");
        upgrade.SetDisabled(true);
    }
    else
    {
        const std::uint16_t price = CostRecord::GetLevelValue(static_cast<std::uint16_t>(level + 1), cost);
        upgrade.SetFrame(0);
        PanelControls::SetCaption(upgrade, TextFormat::Decimal(price));
        upgrade.SetDisabled(money < price);
    }
}

bool EntityGarden::Pay(std::int32_t price)
{
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    // Callers act only on true: Pay returns false without level info or when AddMoney refuses the
    // sum.
    return task != nullptr && task->AddMoney(-price);
}

void EntityGarden::OnGuiEvent()
{
    const std::string clicked = PanelControls::Clicked();
    if (clicked.empty())
    {
        return;
    }
    if (clicked == "GARDEN_UPGRADE")
    {
        UpgradeGarden();
    }
    else if (clicked.rfind("GARDEN_TASK", 0) == 0 && clicked.size() == 12 && clicked[11] >= '1' &&
             clicked[11] <= '5')
    {
        const auto seed = static_cast<std::uint8_t>(kFirstSeed + (clicked[11] - '1'));
        if (AddTask(seed))
        {
            Korrin::PlaySoundOnce("click_button");
            // The first order in the queue also plays the gardener's acknowledgement.
            if (mTasks.size() == 1)
            {
                Korrin::PlaySoundOnce("gardener_ok");
            }
        }
        // The page is refilled even when the order is refused, so affordability stays current.
        ChangeGui();
    }
    else if (clicked == "CHAR_UPGRADE")
    {
        UpgradeGardener();
    }
    else if (clicked == "CHAR_SALE")
    {
        // Starts the dismissal; the refill swaps the upgrade and sale buttons for the cancel
        // controls.
        mSaleCountdown = 0.0f;
        Korrin::PlaySoundOnce("click_button");
        ChangeGui();
    }
    else if (clicked == "CHAR_BUY")
    {
        HireGardener();
    }
    else if (clicked == "TABGARDEN_BUY")
    {
        BuyGarden();
    }
    else if (clicked == "CHAR_CANCEL_CHARACTER")
    {
        mSaleCountdown = kNoDismissal;
        Korrin::PlaySoundOnce("click_button");
        ChangeGui();
    }
}

void EntityGarden::UpgradeGarden()
{
    // Paid only when the level can rise: at the unlocked maximum the upgrade would be refused.
    if (!CanRise() || !Pay(PriceOfNextLevel()))
    {
        return;
    }
    Upgrade();
    // The order limit becomes the new level plus one, matching the order buttons that
    // FillTaskButtons unlocks.
    SetTaskLimit(static_cast<std::uint8_t>(mUpgradeLevel + 1));
    if (mUpgradeEffect != nullptr)
    {
        mUpgradeEffect->SetPosition({mX - 74.0f, mY - 30.0f});
        if (GameParticleManager* particles = GameParticleManager::Peek())
        {
            particles->AddParticleToDQ(mUpgradeEffect);
        }
    }
    ChangeGui();
}

void EntityGarden::UpgradeGardener()
{
    if (!IsGardenerHired())
    {
        return;
    }
    // Refused before paying when the gardener is at its unlocked maximum or its last level.
    const CostRecord& cost = mWorker->GetCost();
    const auto next = static_cast<std::uint16_t>(mWorker->GetUpgradeLevel() + 1);
    // Both limits are checked against the next level before paying. The price is whatever
    // GetNextFrameId returns.
    if (next > cost.upgradeLevel || next > cost.maxLevel || !Pay(mWorker->GetNextFrameId()))
    {
        return;
    }
    mWorker->Upgrade();
    ChangeGui();
}

void EntityGarden::HireGardener()
{
    // A garden for sale has no gardener to hire, and a hired one is not paid for again.
    if (IsForSale() || mWorker == nullptr || IsGardenerHired() ||
        !Pay(CostRecord::GetLevelValue(0, GardenerCost())))
    {
        return;
    }
    if (EntityManager* entities = LevelLookup::Entities())
    {
        if (Entity* storehouse = entities->GetEntity(kStorehouse))
        {
            // The hired gardener starts at the storehouse's walk cell when the level has a
            // storehouse.
            mWorker->SetIJ(storehouse->GetWalkI(), storehouse->GetWalkJ());
        }
    }
    mWorker->SetActive(true);
    SetUnattended(false);
    Korrin::PlaySoundOnce("buy_character");
    ChangeGui();
}

void EntityGarden::BuyGarden()
{
    // A bought garden is not paid for again.
    if (!IsForSale() || !Pay(CostRecord::GetLevelValue(0, mCost)))
    {
        return;
    }
    Korrin::PlaySoundOnce("ConstructionOf");
    // The sale flag goes off and construction goes on. Both animations rewind so the build starts
    // from its first frame.
    mForSale = 0;
    mConstructing = 1;
    if (mConstruction != nullptr)
    {
        mConstruction->SetAnimationTime(0.0f);
    }
    mTable.SetAnimationTime(0.0f);
    if (GameParticleManager* particles = GameParticleManager::Peek())
    {
        particles->AddParticleToDQ(mBuildEffect);
    }
    ChangeGui();
}
