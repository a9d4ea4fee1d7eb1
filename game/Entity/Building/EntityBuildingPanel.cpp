// The player's side of EntityBuilding: its panel pages, its hover hints, its drawing and its save record.
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Building/BuildingKind.h"
#include "game/Entity/Building/BuildingWorker.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/PanelControls.h"
#include "game/Game/Field/FieldObject.h"
#include "game/Game/GamePanel.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/CostRecord.h"
#include "game/Util/AniMeshContainer.h"
#include "game/Util/Hint.h"
#include "game/Util/HintManager.h"
#include "game/Util/InputLocks.h"
#include "game/Util/TextFormat.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{

// OnGuiEvent takes the order index from the last character of these names, so they must end in 1,
// 2 and 3, in that order.
constexpr std::array<const char*, 3> kOrderButtons{"BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3"};

// Shown in place of the upgrade and sale buttons while a worker sale is pending, and hidden
// otherwise.
constexpr std::array<const char*, 4> kCancelElements{"CHAR_CANCEL_CHARACTER", "CHAR_CANCEL_PROGRESS",
                                                     "CHAR_CANCEL_BORDER", "CHAR_CANCEL_PROGRESS_PANEL"};

constexpr std::uint32_t kLevelMarks = 3;
// The worker page picture is the worker's level plus a base for its type: a boy at level 1 shows
// picture 4 and a fairy at level 1 shows picture 7; any other type shows its level alone.
constexpr std::int32_t kBoyPicture = 3;
constexpr std::int32_t kFairyPicture = 6;
// The fade of the order buttons while no worker is hired.
constexpr float kLockedAlpha = 0.7f;

// Where an order button's goods picture sits in it; a locked button shows its lock instead.
constexpr Korrin::Vector2 kOrderPicturePosition{15.0f, 5.0f};
constexpr Korrin::Vector2 kLockedPicturePosition{1.0f, 0.0f};

// The worker's picture on the hire and sell buttons.
constexpr std::uint16_t kBoyIcon = 1;
constexpr std::uint16_t kFairyIcon = 2;
constexpr std::uint16_t kUpgradeLockedFrame = 1;
// The caption of the worker's upgrade button once the worker has reached its cost record's
// maxLevel.
constexpr char16_t kBuildingPanelSmile = u'\u263A';
// The hint stops this far inside the building's edge; the sale-sign hint is raised this far above
// the sign's centre.
constexpr float kHintInset = 30.0f;
constexpr float kSignHintRise = 30.0f;

// Takes the price from the level's money; false, with nothing taken, when it does not reach.
bool Pay(std::uint16_t price)
{
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    // The price is negated and handed to AddMoney, so the result depends on AddMoney's own check;
    // with no level task info nothing is paid and false is returned.
    return task != nullptr && task->AddMoney(-static_cast<std::int32_t>(price));
}

Korrin::GuiButton* Button(Korrin::GuiContainer& page, const char* name)
{
    // Null when the page has no element of that name or the element is not a GuiButton; every
    // caller checks for null or passes the pointer to PanelControls::Show.
    return dynamic_cast<Korrin::GuiButton*>(page.GetByName(name));
}

} // namespace

void EntityBuilding::ChangeGui()
{
    GamePanel* panel = GamePanel::Peek();
    if (panel == nullptr)
    {
        return;
    }
    // In any mode other than the building and worker modes, no page or parameters are set here,
    // and nothing is filled below.
    if (mPanelMode == kBuildingMode)
    {
        panel->SetCurrentByType(mType);
        // The building page's picture is the description number of the current upgrade level.
        panel->SetPanelParam(this, GetDescriptionNumber(mUpgradeLevel), mUpgradeLevel, kLevelMarks, 0);
    }
    else if (mPanelMode == kWorkerMode)
    {
        panel->SetCurrent(GamePanel::kWorkerPage);
        const std::uint16_t level = BuildingWorker::GetUpgradeLevel(mWorker);
        std::int32_t picture = level;
        if (mWorker != nullptr && mWorker->GetType() == kBoyType)
        {
            picture += kBoyPicture;
        }
        else if (mWorker != nullptr && mWorker->GetType() == kFairyType)
        {
            picture += kFairyPicture;
        }
        panel->SetPanelParam(this, picture, level, kLevelMarks, 0);
    }
    Korrin::GuiContainer* page = panel->GetPanel(panel->GetCurrent());
    // Filling is skipped when the panel has no page for its current index or that index is 0.
    if (page == nullptr || panel->GetCurrent() == 0)
    {
        return;
    }
    if (mPanelMode == kBuildingMode)
    {
        FillBuildingPage(*page);
    }
    else if (mPanelMode == kWorkerMode)
    {
        FillWorkerPage(*page);
    }
}

void EntityBuilding::FillBuildingPage(Korrin::GuiContainer& page)
{
    Korrin::GuiButton* buy = Button(page, "TABBUILDING_BUY");
    Korrin::GuiButton* upgrade = Button(page, "BUILDING_UPGRADE");
    // A building for sale shows only its buy button, priced at the level-0 cost and disabled when
    // the money in play falls short; the order buttons stay hidden.
    if (IsForSale())
    {
        PanelControls::Show(upgrade, false);
        PanelControls::Show(buy, true);
        for (const char* name : kOrderButtons)
        {
            PanelControls::Show(page.GetByName(name), false);
        }
        if (buy != nullptr)
        {
            const std::uint16_t price = CostRecord::GetLevelValue(0, mCost);
            buy->SetCaptionW(TextFormat::Decimal(price));
            buy->SetDisabled(price > LevelTaskInfo::MoneyInPlay());
        }
        return;
    }
    PanelControls::Show(buy, false);
    PanelControls::Show(upgrade, true);
    // The upgrade button is priced at the cost of the next level.
    SetUpgradeButton(CostRecord::GetLevelValue(static_cast<std::uint16_t>(mUpgradeLevel + 1), mCost),
                     upgrade);
    FillOrderButtons(page);
}

void EntityBuilding::FillOrderButtons(Korrin::GuiContainer& page)
{
    const bool hired = BuildingWorker::IsActive(mWorker);
    for (std::uint8_t i = 0; i < kOrderButtons.size(); ++i)
    {
        Korrin::GuiButton* button = Button(page, kOrderButtons[i]);
        if (button == nullptr)
        {
            continue;
        }
        // The price is looked up even for a locked order, but only an unlocked button shows it.
        const std::uint16_t price = OrderPrice(GetProductGoods(i));
        // Each button is reset to visible, enabled and opaque first, so states left over from an
        // earlier fill do not carry into this one.
        button->SetVisible(true);
        button->SetDisabled(false);
        button->SetAlpha(1.0f);
        // Orders unlock with the building's level: level 0 offers order 0 only, and level 2 offers
        // all three. A locked button shows frame 0 and its lock, and has no caption.
        if (i >= mUpgradeLevel + 1)
        {
            button->SetDisabled(true);
            button->SetFrame(0);
            button->SetDisabledSpritePosition(kLockedPicturePosition);
            button->SetCaption("");
            button->SetCaptionW(u"");
            continue;
        }
        // The goods picture frame is the kind's first order frame plus the order index.
        button->SetFrame(static_cast<std::uint16_t>(GetOrderIconFrame() + i));
        button->SetDisabledSpritePosition(kOrderPicturePosition);
        button->SetCaptionW(TextFormat::Decimal(price));
        // Without an active worker an unlocked order still shows its price but is disabled and
        // faded.
        if (hired)
        {
            button->SetDisabled(price > LevelTaskInfo::MoneyInPlay());
        }
        else
        {
            button->SetDisabled(true);
            button->SetAlpha(kLockedAlpha);
        }
    }
}

void EntityBuilding::FillWorkerPage(Korrin::GuiContainer& page)
{
    Korrin::GuiButton* hire = Button(page, "CHAR_BUY");
    Korrin::GuiButton* upgrade = Button(page, "CHAR_UPGRADE");
    Korrin::GuiButton* sale = Button(page, "CHAR_SALE");
    if (!BuildingWorker::IsActive(mWorker))
    {
        PanelControls::Show(upgrade, false);
        PanelControls::Show(sale, false);
        for (const char* name : kCancelElements)
        {
            PanelControls::Show(page.GetByName(name), false);
        }
        PanelControls::Show(hire, true);
        if (hire != nullptr)
        {
            FillWorkerHire(*hire);
        }
        return;
    }
    PanelControls::Show(hire, false);
    // A sale is pending while the timer is above -1: CHAR_SALE starts it at 0 and
    // CHAR_CANCEL_CHARACTER sets it back to -1. While pending, only the cancel elements show.
    const bool selling = mSaleTimer > kNoSale;
    PanelControls::Show(upgrade, !selling);
    PanelControls::Show(sale, !selling);
    for (const char* name : kCancelElements)
    {
        PanelControls::Show(page.GetByName(name), selling);
    }
    if (selling)
    {
        return;
    }
    if (sale != nullptr)
    {
        // The refund is half the hire price in integer division, so a price of 75 shows 37.
        sale->SetCaptionW(TextFormat::Decimal(WorkerHirePrice() / 2u));
    }
    if (upgrade != nullptr)
    {
        FillWorkerUpgrade(*upgrade);
    }
}

void EntityBuilding::FillWorkerHire(Korrin::GuiButton& hire)
{
    const std::uint16_t price = WorkerHirePrice();
    hire.SetCaptionW(TextFormat::Decimal(price));
    hire.SetFrame(mKind != nullptr && mKind->fairy ? kFairyIcon : kBoyIcon);
    hire.SetDisabled(price > LevelTaskInfo::MoneyInPlay());
}

void EntityBuilding::FillWorkerUpgrade(Korrin::GuiButton& upgrade)
{
    const CostRecord& cost = BuildingWorker::GetCost(mWorker);
    const std::uint16_t level = BuildingWorker::GetUpgradeLevel(mWorker);
    // At maxLevel the button is disabled and shows a smile; at or past the unlocked upgradeLevel
    // it shows the locked frame and no caption; otherwise it shows the price and is enabled only
    // when the money reaches it.
    if (level == cost.maxLevel)
    {
        upgrade.SetCaptionW(std::u16string(1, kBuildingPanelSmile));
        upgrade.SetDisabled(true);
    }
    else if (level >= cost.upgradeLevel)
    {
        upgrade.SetDisabled(true);
        upgrade.SetFrame(kUpgradeLockedFrame);
        upgrade.SetCaption("");
        upgrade.SetCaptionW(u"");
    }
    else
    {
        const std::uint16_t price = WorkerUpgradePrice();
        upgrade.SetCaptionW(TextFormat::Decimal(price));
        upgrade.SetFrame(0);
        upgrade.SetDisabled(price > LevelTaskInfo::MoneyInPlay());
    }
}

void EntityBuilding::OnGuiEvent()
{
    // Each handled button ends with ChangeGui to refresh the page. A refused action returns first
    // and leaves the panel as it was, and an unknown name changes nothing.
    const std::string name = PanelControls::Clicked();
    if (name == "BUILDING_UPGRADE")
    {
        if (!PayForBuildingUpgrade())
        {
            return;
        }
        UpgradeBuilding();
    }
    else if (name == kOrderButtons[0] || name == kOrderButtons[1] || name == kOrderButtons[2])
    {
        // The order index is the name's last digit minus one, so BUILDING_TASK3 orders index 2.
        OrderGoods(static_cast<std::uint8_t>(name.back() - '1'));
    }
    else if (name == "CHAR_UPGRADE")
    {
        if (!UpgradeWorker())
        {
            return;
        }
    }
    else if (name == "CHAR_SALE")
    {
        // Only the timer is set here; FillWorkerPage then treats the worker as being sold.
        mSaleTimer = 0.0f;
        Korrin::PlaySoundOnce("click_button");
    }
    else if (name == "CHAR_BUY")
    {
        if (!HireWorker())
        {
            return;
        }
    }
    else if (name == "TABBUILDING_BUY")
    {
        // A building already bought is not paid for again.
        if (!IsForSale() || !Pay(CostRecord::GetLevelValue(0, mCost)))
        {
            return;
        }
        Buy();
    }
    else if (name == "CHAR_CANCEL_CHARACTER")
    {
        mSaleTimer = kNoSale;
        Korrin::PlaySoundOnce("click_button");
    }
    else
    {
        return;
    }
    ChangeGui();
}

bool EntityBuilding::PayForBuildingUpgrade()
{
    // Refused before paying: past the unlocked maximum or the last of the three looks.
    const auto next = static_cast<std::uint16_t>(mUpgradeLevel + 1);
    // From level 1 the next level, 2, is allowed only when both cost limits reach 2, since 2 is
    // below the three looks. At level 2 the next level, 3, equals kLevels and is refused.
    if (IsForSale() || next > mCost.upgradeLevel || next > mCost.maxLevel || next >= kLevels)
    {
        return false;
    }
    return Pay(CostRecord::GetLevelValue(next, mCost));
}

void EntityBuilding::OrderGoods(std::uint8_t order)
{
    if (!AddTask(GetProductGoods(order)))
    {
        return;
    }
    Korrin::PlaySoundOnce("click_button");
    // A size of 1 after AddTask means this order is the only task queued, so the worker answers
    // only when it had nothing waiting.
    if (mTasks.size() == 1)
    {
        // Any worker that is not a boy, including no worker, plays the fairy's answer.
        Korrin::PlaySoundOnce(mWorker != nullptr && mWorker->GetType() == kBoyType ? "boy_ok" : "fairy_ok");
    }
}

bool EntityBuilding::UpgradeWorker()
{
    const CostRecord& cost = BuildingWorker::GetCost(mWorker);
    const auto next = static_cast<std::uint16_t>(BuildingWorker::GetUpgradeLevel(mWorker) + 1);
    // Refused before paying when the worker is already at its unlocked maximum.
    if (!BuildingWorker::IsActive(mWorker) || next > cost.upgradeLevel || next > cost.maxLevel ||
        !Pay(WorkerUpgradePrice()))
    {
        return false;
    }
    BuildingWorker::Upgrade(mWorker);
    return true;
}

bool EntityBuilding::HireWorker()
{
    // A worker already hired is not paid for again.
    if (mWorker == nullptr || BuildingWorker::IsActive(mWorker) || !Pay(WorkerHirePrice()))
    {
        return false;
    }
    EntityManager* entities = LevelLookup::Entities();
    // A newly hired worker starts on the storehouse's walk cell; without a storehouse it keeps its
    // current cell.
    if (Entity* store = entities != nullptr ? entities->GetEntity(kStorehouse) : nullptr)
    {
        mWorker->SetIJ(store->GetWalkI(), store->GetWalkJ());
    }
    mWorker->SetActive(true);
    Korrin::PlaySoundOnce("buy_character");
    return true;
}

bool EntityBuilding::IsPointInside(const Korrin::Vector2& point)
{
    const std::string name = GetBuildingName(mType);
    // A building for sale is hit only on its sign, where it sets its own hover and shows the
    // BuyTable hint. A bought building uses the base test and shows the hint for its level, so
    // level 1 shows the name followed by Hint1.
    if (IsForSale())
    {
        const Korrin::Rect& sign = mSignRect;
        if (!sign.Contains(point))
        {
            return false;
        }
        mHover = 1;
        if (HintManager* hints = HintManager::Peek())
        {
            hints->Show("BuyTable" + name + "Hint", 1,
                        {(sign.left + sign.right) * 0.5f, (sign.top + sign.bottom) * 0.5f - kSignHintRise});
        }
        return true;
    }
    if (!FieldObject::IsPointInside(point))
    {
        return false;
    }
    ShowBuildingHint(name + "Hint" + std::to_string(mUpgradeLevel));
    return true;
}

void EntityBuilding::ShowBuildingHint(const std::string& name)
{
    HintManager* hints = HintManager::Peek();
    HintManager::HintRecord* record = hints != nullptr ? hints->GetByName(name) : nullptr;
    if (record == nullptr || !record->hint)
    {
        return;
    }
    const Korrin::Rect& rect = GetRect();
    const float centreX = (rect.left + rect.right) * 0.5f;
    const float centreY = (rect.top + rect.bottom) * 0.5f;
    const float halfWidth = rect.Width() * 0.5f;
    Hint& hint = *record->hint;
    // Placed at the centre first, so that the hint picks its corner there.
    hint.SetPosition(centreX, centreY);
    // The corner chosen at the centre stays while the hint moves towards the building's edge.
    hint.SetFixedCorner(true);
    const std::uint32_t corner = hint.GetCornerTypeStored();
    // A hint cornered on its right is moved left: for a rect from 100 to 300 it sits at x 130, and
    // otherwise at x 270.
    const bool leftward = corner == Hint::kLowerRight || corner == Hint::kUpperRight;
    const Korrin::Vector2 at{
        leftward ? centreX - (halfWidth - kHintInset) : centreX + (halfWidth - kHintInset), centreY};
    hint.SetPosition(at.x, at.y);
    hints->Show(name, 1, at);
    // Released after Show, so later placements pick their corner freely.
    hint.SetFixedCorner(false);
}

bool EntityBuilding::TryClick()
{
    // Only a fresh left press counts, and only while field clicks are not locked, the level is not
    // frozen, and the hover is not negative.
    if (!LeftButtonWentDown() || InputLocks::fieldClicksLocked || InputLocks::levelFrozen || mHover < 0)
    {
        return false;
    }
    Korrin::PlaySoundOnce(IsForSale() ? "Board" : "Building");
    // A mode of kWorkerClick opens the worker page; any other mode opens the building page.
    mPanelMode = mPanelMode == kWorkerClick ? kWorkerMode : kBuildingMode;
    ChangeGui();
    // The building and its worker are both marked pressed, and that mark lights the building in
    // Draw and DrawExtra.
    mPressed = 1;
    if (mWorker != nullptr)
    {
        mWorker->SetPressed(1);
    }
    return true;
}

void EntityBuilding::Save(Korrin::BinaryWriter& out)
{
    // The field order here must match Load exactly: the base record, then the fields, then the
    // construction mesh time, the level mesh time and the loop flag. A missing mesh writes 0.
    Entity::Save(out);
    out.WriteF32(mWorkProgress);
    out.WriteF32(mWorkRate);
    out.WriteF32(mRemainingWork);
    out.WriteU8(mForSale);
    out.WriteF32(mDoorFrame);
    out.WriteF32(mDoorRate);
    out.WriteF32(mWorkerStepTimer);
    out.WriteU8(mConstructionPlaying);
    out.WriteF32(mSaleTimer);
    out.WriteF32(mWorkingFrameTime);
    out.WriteI32(mRunsLeft);
    out.WriteF32(mConstruction ? MeshTime(*mConstruction) : 0.0f);
    BuildingStruct* level = CurrentLevel();
    out.WriteF32(level != nullptr ? MeshTime(*level->mesh) : 0.0f);
    out.WriteU8(level != nullptr ? level->mesh->GetLoop() : 0);
}

void EntityBuilding::Load(Korrin::BinaryReader& in)
{
    Entity::Load(in);
    if (!in.Ok())
    {
        return;
    }
    // Every value is read before any is applied, so a record that fails a check leaves the
    // building unchanged.
    const float progress = in.ReadF32();
    const float rate = in.ReadF32();
    const float remaining = in.ReadF32();
    const std::uint8_t forSale = in.ReadU8();
    const float doorFrame = in.ReadF32();
    const float doorRate = in.ReadF32();
    const float stepTimer = in.ReadF32();
    const std::uint8_t construction = in.ReadU8();
    const float saleTimer = in.ReadF32();
    const float frameTime = in.ReadF32();
    const std::int32_t runs = in.ReadI32();
    const float constructionTime = in.ReadF32();
    const float meshTime = in.ReadF32();
    const std::uint8_t loop = in.ReadU8();
    const auto finite = [](std::initializer_list<float> values)
    {
        for (const float value : values)
        {
            if (!std::isfinite(value))
            {
                return false;
            }
        }
        return true;
    };
    // mUpgradeLevel was set by Entity::Load, so a level past the three level records is refused
    // here before CurrentLevel is used below.
    const bool sane = finite({progress, rate, remaining, doorFrame, doorRate, stepTimer, saleTimer, frameTime,
                              constructionTime, meshTime}) &&
                      mUpgradeLevel < kLevels && forSale <= 1 && construction <= 1 && loop <= 1 &&
                      runs >= kNoRun && runs <= 2 && doorFrame >= 0.0f && doorFrame <= kDoorOpen &&
                      saleTimer >= kNoSale && saleTimer <= 1.0f && progress >= 0.0f && progress <= 1.0f &&
                      remaining >= 0.0f && remaining <= kFullWork;
    // Ok is checked again after the reads, so a record cut short fails even when its values pass.
    if (!in.Ok() || !sane)
    {
        in.Fail();
        return;
    }
    mWorkProgress = progress;
    mWorkRate = rate;
    mRemainingWork = remaining;
    mForSale = forSale;
    mDoorFrame = doorFrame;
    mDoorRate = doorRate;
    mWorkerStepTimer = stepTimer;
    mConstructionPlaying = construction;
    mSaleTimer = saleTimer;
    mWorkingFrameTime = frameTime;
    mRunsLeft = runs;
    // Mesh times are applied after the fields; CurrentLevel picks the record of the upgrade level
    // that was just loaded.
    if (mConstruction)
    {
        mConstruction->SetAnimationTime(constructionTime);
    }
    if (BuildingStruct* level = CurrentLevel())
    {
        level->mesh->SetAnimationTime(meshTime);
        level->mesh->SetLoop(loop);
    }
}
