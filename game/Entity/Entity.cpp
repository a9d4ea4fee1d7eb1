/*
 * Gives every entity its shared behaviour: registration with the save manager, a cost row from the
 * cost table, placement on the field grid, upgrades bounded by the cost row, filling of the
 * upgrade button, and saving. Upgrade, FillUpgradeButton and Load bound the level by mCost, which
 * in this code only TakeCostRecord fills. Save writes selectable, type, the task state, level,
 * side and state byte in that order, and Load reads them back in the same order. Load checks each
 * value against its range and the entity's own type, and fails the reader on a mismatch.
 */
#include "game/Entity/Entity.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Log/LogManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/SaveLoadManager.h"
#include "game/Game/Tables/CostRow.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Util/TextFormat.h"

#include <string>

namespace
{
// The upgrade button's frames: the price or the smile, and the lock.
constexpr std::uint16_t kButtonFrameOpen = 0;
constexpr std::uint16_t kButtonFrameLocked = 1;
// The caption shown once the level has reached its maximum.
constexpr char16_t kSmile = u'\u263A';
} // namespace

Entity::Entity() : EntityTask(this)
{
    if (SaveLoadManager* manager = SaveLoadManager::Peek())
    {
        // Without a save manager, the entity is not registered and so is not saved.
        manager->Register(this);
    }
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("Entity::Entity()");
    }
}

Entity::~Entity() = default;

void Entity::TakeCostRecord()
{
    const TableCost* table = TableCost::Peek();
    // A missing table, or a type with no row, resets the cost to its default record.
    if (table == nullptr || !table->GetCost(mType, mCost))
    {
        mCost = CostRecord{};
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("Don't find cost");
        }
    }
}

void Entity::Place(std::int32_t i, std::int32_t j)
{
    // The walk cell is the placement cell, and the position comes from the cell geometry; OnPlaced
    // runs after both are set.
    mWalkI = i;
    mWalkJ = j;
    mX = FieldGeometry::CellX(i);
    mY = FieldGeometry::CellY(j);
    OnPlaced();
}

bool Entity::Upgrade()
{
    // At the limit the increment is undone. For example, with upgradeLevel 2, level 2 becomes 3,
    // is set back to 2, and returns false with no sound.
    ++mUpgradeLevel;
    if (mUpgradeLevel > mCost.upgradeLevel)
    {
        mUpgradeLevel = mCost.upgradeLevel;
        return false;
    }
    Korrin::PlaySoundOnce("upgrade");
    return true;
}

// Mode is ignored: the target is always the entity's own walk cell.
bool Entity::GetWalkTarget(WalkTarget* out, std::uint8_t /*mode*/)
{
    if (out != nullptr)
    {
        *out = {mWalkI, mWalkJ, this};
    }
    return true;
}

void Entity::SetUpgradeButton(std::uint16_t price, Korrin::GuiButton* button) const
{
    FillUpgradeButton(mUpgradeLevel, mCost, price, button, true);
}

void Entity::FillUpgradeButton(std::uint16_t level, const CostRecord& cost, std::uint16_t price,
                               Korrin::GuiButton* button, bool smileFrame)
{
    if (button == nullptr)
    {
        return;
    }
    button->SetAlpha(1.0f);
    button->SetDisabled(false);
    // The maximum level is checked first: the smile caption and a disabled button, with the frame
    // reset only when smileFrame asks for it.
    if (level == cost.maxLevel)
    {
        if (smileFrame)
        {
            button->SetFrame(kButtonFrameOpen);
        }
        button->SetCaptionW(std::u16string(1, kSmile));
        button->SetDisabled(true);
        return;
    }
    // Levels at or past the upgrade limit but below the maximum show the lock, with both captions
    // cleared.
    if (level >= cost.upgradeLevel)
    {
        button->SetFrame(kButtonFrameLocked);
        button->SetCaption("");
        button->SetCaptionW(u"");
        button->SetDisabled(true);
        return;
    }
    button->SetCaptionW(TextFormat::Decimal(price));
    button->SetFrame(kButtonFrameOpen);
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    // The price is shown, but the button can be pressed only if level task info exists and the
    // money covers the price.
    button->SetDisabled(task == nullptr || price > task->money);
}

void Entity::Save(Korrin::BinaryWriter& out)
{
    out.WriteU8(mSelectable);
    out.WriteU8(mType);
    // Task state sits between type and level, and Load must read it at the same place.
    EntityTask::Save(out);
    out.WriteU16(mUpgradeLevel);
    out.WriteU8(mSide);
    out.WriteU8(mStateByte);
}

void Entity::Load(Korrin::BinaryReader& in)
{
    const std::uint8_t selectable = in.ReadU8();
    const std::uint8_t type = in.ReadU8();
    // The saved type must match this entity, and selectable must be 0 or 1; otherwise the reader
    // fails before the task state is read.
    if (!in.Ok() || selectable > 1 || type != mType)
    {
        in.Fail();
        return;
    }
    EntityTask::Load(in);
    const std::uint16_t level = in.ReadU16();
    const std::uint8_t side = in.ReadU8();
    const std::uint8_t state = in.ReadU8();
    // Only 0, 1 and kNoSide are accepted as sides.
    const bool sideKnown = side == 0 || side == 1 || side == kNoSide;
    // The level is bounded by maxLevel, not by upgradeLevel.
    if (!in.Ok() || level > mCost.maxLevel || !sideKnown)
    {
        in.Fail();
        return;
    }
    // Fields are assigned only after every check has passed; a failed load leaves them unchanged.
    mSelectable = selectable;
    mUpgradeLevel = level;
    mSide = side;
    mStateByte = state;
}
