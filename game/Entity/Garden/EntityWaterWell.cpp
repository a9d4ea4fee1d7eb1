/*
 * Runs a water well that queues paid pail orders (codes kSmallPail to kSmallPail + 2) and winds a
 * winch while any order waits. Update raises mWinding toward kWindingLimit, and Draw turns that
 * value into a frame of the well picture and the pail through GameTables frame tables. A caller
 * takes the first order with PopTask, which marks the well busy until ReleasePail lowers the winch
 * again; Interact drops the first order without refund, and RemoveTask lowers the winch once the
 * queue empties. ChangeGui, FillTaskButtons and OnGuiEvent drive the panel's order and upgrade
 * buttons, and Save and Load keep the busy flag, pail kind, winding and a reserved word after the
 * base record.
 */
#include "game/Entity/Garden/EntityWaterWell.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Particle/ParticleSystemList.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Array.h"
#include "engine/Util/Rect.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityTask.h"
#include "game/Entity/EntityTaskManager.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/PanelControls.h"
#include "game/Game/GamePanel.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Util/HintArrow.h"
#include "game/Util/HintManager.h"
#include "game/Util/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace
{
// First of three consecutive frame tables for the well picture, one per upgrade level: Draw uses
// kWellFrames + mUpgradeLevel.
constexpr std::uint32_t kWellFrames = 33;
// First of three consecutive frame tables for the pail, one per pail kind: Draw uses kPailFrames +
// kind.
constexpr std::uint32_t kPailFrames = 36;
// Task limit at level 0; OnGuiEvent sets the limit to level + kFirstLimit after a paid upgrade.
constexpr std::uint8_t kFirstLimit = 3;
// Where each level's picture stands from the well's anchor; the pail always hangs at one place.
constexpr std::array<std::array<float, 2>, EntityWaterWell::kLevels> kPictureOffsets = {
    {{-16.0f, -69.0f}, {-4.0f, -76.0f}, {-16.0f, -79.0f}}};
// The pail's offset from the well's anchor; Draw uses it only while the upgrade level has a known
// picture.
constexpr float kPailX = 31.0f;
constexpr float kPailY = -22.0f;
// The arrow points at the order buttons while the well is selected, else at the well.
constexpr Korrin::Vector2 kArrowAtPanel{369.0f, 497.0f};
// A button's position in this array is its pail kind, so OnGuiEvent maps a click to order
// kSmallPail + index, and FillTaskButtons unlocks index i once mUpgradeLevel reaches i.
constexpr std::array<const char*, EntityWaterWell::kPailKinds> kTaskButtons = {"WAT_TASK1", "WAT_TASK2",
                                                                               "WAT_TASK3"};

// The frame a table gives at the winding position: its entry - 1, 0 for a table that is not there.
std::uint16_t WindingFrame(std::uint32_t table, float winding)
{
    const Korrin::Array<std::uint8_t>& entries = GameTables::Frames(table);
    if (entries.Size() == 0)
    {
        return 0;
    }
    // Winding is clamped to the table and truncated, so 16.6 on an 18-entry table reads entry 16,
    // and any winding past the end holds the last frame. An entry of 0 also gives frame 0 instead
    // of wrapping the unsigned result.
    const auto index =
        static_cast<std::uint32_t>(std::clamp(winding, 0.0f, static_cast<float>(entries.Size() - 1)));
    return entries[index] > 0 ? static_cast<std::uint16_t>(entries[index] - 1) : 0;
}

} // namespace

EntityWaterWell::EntityWaterWell()
{
    mType = kWaterWell;
    // Each step here only runs when its service exists: the task manager registration and the hint
    // arrow are independent of one another.
    TakeCostRecord();
    if (EntityTaskManager* tasks = EntityTaskManager::Peek())
    {
        tasks->Register(this);
    }
    mArrow = std::make_unique<HintArrow>();
    mArrow->Create();
}

EntityWaterWell::~EntityWaterWell()
{
    // Sprites are released only while the sprite manager still exists; the arrow is released in
    // either case.
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        for (Korrin::AnimatedSprite* picture : mPictures)
        {
            sprites->DeleteSprite(picture);
        }
        for (Korrin::AnimatedSprite* pail : mPails)
        {
            sprites->DeleteSprite(pail);
        }
    }
    mArrow->Release();
}

void EntityWaterWell::Init()
{
    mArrow->Load();
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        // Each old sprite is deleted before its reload, so calling Init again does not keep the
        // earlier sprites alive.
        for (std::size_t n = 0; n < kLevels; ++n)
        {
            sprites->DeleteSprite(mPictures[n]);
            mPictures[n] = sprites->LoadAnimatedSprite("Waterwell" + std::to_string(n + 1), "Waterwell.lua");
        }
        for (std::size_t n = 0; n < kPailKinds; ++n)
        {
            sprites->DeleteSprite(mPails[n]);
            mPails[n] = sprites->LoadAnimatedSprite("Pail0" + std::to_string(n + 1), "Waterwell.lua");
        }
    }
    if (EntityManager* entities = LevelLookup::Entities())
    {
        // Registering as an overlay entity is what lets DrawOverlay put the hint arrow above other
        // entities.
        entities->AddOverlayEntity(this);
    }
}

void EntityWaterWell::Reset()
{
    mUpgradeLevel = 0;
    // A level starts with its three pails paid for: the money for them comes first. Orders of an earlier
    // run of the level go first, or a restart would pay for pails that no longer fit the queue.
    mTasks.clear();
    // The limit must be set before the prepaid orders are queued, or the three AddTask calls could
    // be refused.
    SetTaskLimit(kFirstLimit);
    if (LevelTaskInfo* task = LevelTaskInfo::Peek())
    {
        task->AddMoney(kPrepaidPails * static_cast<std::int32_t>(OrderPrice(kSmallPail)));
    }
    for (std::uint8_t i = 0; i < kPrepaidPails; ++i)
    {
        AddTask(kSmallPail);
    }
    // Both the queue's icon row and the hit rectangle follow mX and mY, so Reset has to run after
    // the well is placed. The rectangle spans 118 by 125 units around the anchor.
    SetTaskPosition(mX - 22.0f, mY + 18.0f);
    SetRect({mX - 20.0f, mY - 80.0f, mX + 98.0f, mY + 45.0f});
}

bool EntityWaterWell::Update(float dt)
{
    // The arrow animates only while it is shown, which is when no order waits; DrawOverlay uses
    // the same test.
    if (mTasks.empty())
    {
        mArrow->Update(dt);
    }
    else
    {
        // The winch turns for 17 / 7 s, then the pail stands at the top.
        mWinding = std::min(mWinding + kWindingRate * dt, kWindingLimit);
    }
    return true;
}

std::int32_t EntityWaterWell::ShownPailKind() const
{
    // Example: an idle well whose first order is 127 shows kind 1. Any code outside the three
    // kinds gives -1, and Draw then skips the pail.
    const std::int32_t kind = mBusy != 0 ? mCurrentKind : static_cast<std::int32_t>(GetTask(0)) - kSmallPail;
    return kind >= 0 && kind < kPailKinds ? kind : -1;
}

void EntityWaterWell::Draw()
{
    // Levels past the last picture fall back to a zero offset, frame 0, the last picture and a
    // pail at the anchor.
    const bool known = mUpgradeLevel < kLevels;
    const std::array<float, 2> offset =
        known ? kPictureOffsets[mUpgradeLevel] : std::array<float, 2>{0.0f, 0.0f};
    const std::int32_t kind = ShownPailKind();
    // The pail is drawn first, so the well picture covers it. While busy it keeps showing even
    // with an empty queue.
    if ((!mTasks.empty() || mBusy != 0) && kind >= 0)
    {
        if (Korrin::AnimatedSprite* pail = mPails[static_cast<std::size_t>(kind)])
        {
            const std::uint16_t frame =
                WindingFrame(kPailFrames + static_cast<std::uint32_t>(kind), mWinding);
            const float x = known ? mX + kPailX : mX;
            const float y = known ? mY + kPailY : mY;
            pail->DrawFrame(frame, static_cast<int>(x), static_cast<int>(y));
        }
    }
    Korrin::AnimatedSprite* picture = mPictures[std::min<std::size_t>(mUpgradeLevel, kLevels - 1)];
    if (picture == nullptr)
    {
        return;
    }
    const std::uint16_t frame = known ? WindingFrame(kWellFrames + mUpgradeLevel, mWinding) : 0;
    const int x = static_cast<int>(mX + offset[0]);
    const int y = static_cast<int>(mY + offset[1]);
    // The blend mode is stored on the sprite, so it is set to alpha before drawing. While the well
    // is hovered or pressed, a second additive pass brightens the same frame, and the mode is then
    // set back.
    picture->SetBlendMode(Korrin::RenderData::kBlendAlpha);
    picture->DrawFrame(frame, x, y);
    if (mHover == 1 || mPressed == 1)
    {
        picture->SetBlendMode(Korrin::RenderData::kBlendAdd);
        picture->DrawFrame(frame, x, y);
        picture->SetBlendMode(Korrin::RenderData::kBlendAlpha);
    }
}

Korrin::Vector2 EntityWaterWell::ArrowPlace() const
{
    // While the well is selected, the arrow points at the fixed panel spot; otherwise it points
    // above the well.
    if (mPressed == 1)
    {
        return kArrowAtPanel;
    }
    // Worked example: a well anchored at (100, 200) gives an arrow picture at (105, 121) once
    // DrawOverlay takes the arrow's offset back out.
    return {mX + 5.0f + HintArrow::kOffsetX, mY - 79.0f + HintArrow::kOffsetY};
}

void EntityWaterWell::DrawOverlay()
{
    if (!mTasks.empty())
    {
        return;
    }
    // The arrow's own offset is taken back: the places above are where its picture goes.
    const Korrin::Vector2 place = ArrowPlace();
    mArrow->Draw({place.x - HintArrow::kOffsetX, place.y - HintArrow::kOffsetY});
}

bool EntityWaterWell::Upgrade()
{
    // The particle and the extra task slot are given only when the base upgrade succeeds. After a
    // paid GUI upgrade, OnGuiEvent sets the limit again from the level.
    if (!Entity::Upgrade())
    {
        return false;
    }
    if (GameParticleManager* particles = GameParticleManager::Peek())
    {
        particles->AddParticleToDQ(kParticleWaterwellUpgrade, {mX - 10.0f, mY + 15.0f});
    }
    SetTaskLimit(static_cast<std::uint8_t>(mTaskLimit + 1));
    return true;
}

bool EntityWaterWell::IsEmptyFor(std::uint8_t /*mode*/, std::int32_t /*i*/, std::int32_t /*j*/)
{
    // Mode and cell are ignored: the well counts as empty exactly when no order waits.
    return mTasks.empty();
}

bool EntityWaterWell::Interact(std::uint8_t /*mode*/, std::int32_t /*i*/, std::int32_t /*j*/)
{
    if (mTasks.empty())
    {
        // An empty queue leaves nothing to take, so the effect, sound and winch reset are skipped.
        return false;
    }
    if (EntityManager* entities = LevelLookup::Entities())
    {
        if (Korrin::ParticleSystem* stealing = entities->GetStealingEffect())
        {
            stealing->SetPosition({mX + 80.0f, mY});
            entities->GetParticles().Add(*stealing);
        }
    }
    // Both the winch and the busy flag are reset, so the well neither shows a lifted pail nor
    // stays held for a caller.
    mWinding = 0.0f;
    mBusy = 0;
    Korrin::PlaySoundOnce("Stealing");
    // Passing false means the stolen order is not refunded.
    return RemoveTask(0, false);
}

bool EntityWaterWell::RemoveTask(std::uint8_t index, bool refund)
{
    if (!EntityTask::RemoveTask(index, refund))
    {
        return false;
    }
    // The winch drops only once no order waits; while others remain, the winding carries on toward
    // the top.
    if (mTasks.empty())
    {
        mWinding = 0.0f;
    }
    return true;
}

bool EntityWaterWell::PopTask()
{
    // Nothing to take leaves the well as it is: a busy well with no pail would never be released, and
    // the kind of "no order" is no pail kind a saved record could hold.
    if (mTasks.empty())
    {
        return false;
    }
    // The winding is kept as it is; only ReleasePail lowers it, so the pail stays up until it is
    // lifted.
    mBusy = 1;
    mCurrentKind = static_cast<std::uint8_t>(mTasks.front() - kSmallPail);
    mTasks.erase(mTasks.begin());
    return true;
}

void EntityWaterWell::ChangeGui()
{
    GamePanel* panel = GamePanel::Peek();
    if (panel == nullptr)
    {
        return;
    }
    panel->SetCurrentByType(kWaterWell);
    panel->SetPanelParam(this, mUpgradeLevel + 59, mUpgradeLevel, kLevels, 0);
    // Without a panel for the well's type, the buttons it would fill cannot be found, so they are
    // left as they are.
    if (panel->GetPanel(panel->GetCurrent()) == nullptr)
    {
        return;
    }
    FillTaskButtons();
    // The upgrade button shows the price of raising the current level.
    SetUpgradeButton(CostRecord::GetLevelValue(mUpgradeLevel, mCost),
                     PanelControls::FindButton("WAT_UPGRADE"));
}

void EntityWaterWell::FillTaskButtons()
{
    // Money is read once, and each unlocked order button is disabled when its price is above it.
    const std::int32_t money = LevelTaskInfo::MoneyInPlay();
    for (std::uint8_t i = 0; i < kPailKinds; ++i)
    {
        Korrin::GuiButton* button = PanelControls::FindButton(kTaskButtons[i]);
        if (button == nullptr)
        {
            continue;
        }
        // Example: at level 1, buttons 0 and 1 show frames 1 and 2 with their prices, and button 2
        // stays locked with frame 0 and no caption.
        if (i <= mUpgradeLevel)
        {
            const std::uint16_t price = OrderPrice(static_cast<std::uint8_t>(kSmallPail + i));
            button->SetFrame(static_cast<std::uint16_t>(i + 1));
            button->SetDisabledSpritePosition({15.0f, 5.0f});
            PanelControls::SetCaption(*button, TextFormat::Decimal(price));
            button->SetAlpha(1.0f);
            button->SetDisabled(price > money);
        }
        else
        {
            button->SetFrame(0);
            button->SetDisabled(true);
            button->SetDisabledSpritePosition({1.0f, 0.0f});
            PanelControls::SetCaption(*button, u"");
        }
    }
}

void EntityWaterWell::OnGuiEvent()
{
    const std::string clicked = PanelControls::Clicked();
    if (clicked == "WAT_UPGRADE")
    {
        // Paid only when the level can rise: the unlocked maximum refuses it.
        const std::uint16_t price = CostRecord::GetLevelValue(mUpgradeLevel, mCost);
        LevelTaskInfo* task = LevelTaskInfo::Peek();
        // Money is taken only when AddMoney accepts the charge, and the upgrade happens only after
        // the money is gone.
        if (CanRise() && task != nullptr && task->AddMoney(-static_cast<std::int32_t>(price)))
        {
            Upgrade();
            SetTaskLimit(static_cast<std::uint8_t>(mUpgradeLevel + kFirstLimit));
        }
    }
    else
    {
        const auto button = std::find(kTaskButtons.begin(), kTaskButtons.end(), clicked);
        if (button == kTaskButtons.end())
        {
            return;
        }
        const auto kind = static_cast<std::uint8_t>(button - kTaskButtons.begin());
        // The sound plays only when the new order is the only one queued, which is when the winch
        // starts from rest.
        if (AddTask(static_cast<std::uint8_t>(kSmallPail + kind)) && mTasks.size() == 1)
        {
            Korrin::PlaySoundOnce("WaterWellTask");
        }
    }
    // The panel is refilled after either kind of click, so prices, the disabled states and the
    // upgrade cost follow the new money and level.
    ChangeGui();
}

bool EntityWaterWell::IsPointInside(const Korrin::Vector2& point)
{
    if (!Entity::IsPointInside(point))
    {
        return false;
    }
    if (HintManager* hints = HintManager::Peek())
    {
        // The hint is raised at the centre of the hit rectangle on every successful hit test.
        hints->Show("WaterwellHint", 1,
                    {(mRect.left + mRect.right) / 2.0f, (mRect.top + mRect.bottom) / 2.0f});
    }
    return true;
}

bool EntityWaterWell::TryClick()
{
    if (!Entity::TryClick())
    {
        return false;
    }
    Korrin::PlaySoundOnce("WaterWell");
    ChangeGui();
    return true;
}

void EntityWaterWell::Save(Korrin::BinaryWriter& out)
{
    // After the base record come 10 bytes: busy (U8), kind (U8), winding (F32) and reserved (U32).
    // Load reads them in the same order.
    Entity::Save(out);
    out.WriteU8(mBusy);
    out.WriteU8(mCurrentKind);
    out.WriteF32(mWinding);
    out.WriteU32(mReserved);
}

void EntityWaterWell::Load(Korrin::BinaryReader& in)
{
    Entity::Load(in);
    // All fields are read into locals and checked before any is stored, so a bad record leaves the
    // live well unchanged and only fails the reader.
    const std::uint8_t busy = in.ReadU8();
    const std::uint8_t kind = in.ReadU8();
    const float winding = in.ReadF32();
    const std::uint32_t reserved = in.ReadU32();
    if (!in.Ok() || busy > 1 || kind >= kPailKinds || !std::isfinite(winding) || winding < 0.0f ||
        winding > kWindingLimit)
    {
        in.Fail();
        return;
    }
    mBusy = busy;
    mCurrentKind = kind;
    mWinding = winding;
    mReserved = reserved;
}
