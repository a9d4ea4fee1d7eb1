/*
 * Runs the shop building. It has two shelf halves of goods cells, each unlocked row by row through
 * its own upgrade cost. A companion figure serves buyers. Pictures and offsets are read from the
 * shop script. Init loads the offsets before placing the cells, because cell positions are built
 * from them; Reset then sets the click rectangle and the unlocked flags. Save writes a fixed-order
 * record. Load reads it back in the same order, fails the reader on any out-of-range field, and
 * assigns the shop's counters and levels only after every check has passed.
 */
#include "game/Entity/Shop/EntityShop.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Log/LogLine.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Random.h"
#include "engine/Util/Rect.h"
#include "game/Entity/CorrectionTable.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/PanelControls.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/Entity/Shop/ShopBuyer.h"
#include "game/Entity/Storehouse/StoreEntityServices.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/FieldObject.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Pers/PersManager.h"
#include "game/Util/InputLocks.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace Korrin
{
class NullSprite;
} // namespace Korrin

namespace
{
// The pictures and the offsets both come from this one script.
constexpr const char* kFile = "shop.lua";
// Cell (row r, column c of a half) sits at the half's shelf + (44 or 75.5, 7) + (2r, 33r).
constexpr float kCellLeft = 44.0f;
constexpr float kCellSecondColumn = 75.5f;
constexpr float kCellTop = 7.0f;
constexpr float kCellRowSlant = 2.0f;
constexpr float kCellRowStep = 33.0f;
// The companion's pace by shop level.
constexpr std::array<float, EntityShop::kLastLevel + 1> kSpeedByLevel{1.0f, 1.4f, 1.6f, 1.8f, 2.0f};

Korrin::Vector2 RectCentre(const Korrin::Rect& rect)
{
    return {(rect.left + rect.right) * 0.5f, (rect.top + rect.bottom) * 0.5f};
}

// The {x, y} table of a global of the script; false (and nothing read) when it is missing or not two
// numbers.
bool ReadPoint(Korrin::LuaScript& script, const char* name, Korrin::Vector2& out)
{
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue value = script.GetGlobal(name);
    float x = 0.0f;
    float y = 0.0f;
    // Non-finite values are refused like missing ones, so out keeps the value it had.
    if (!value.Expect(LuaValue::Kind::Table) || !value.GetFloat2(x, y) || !std::isfinite(x) ||
        !std::isfinite(y))
    {
        return false;
    }
    out = {x, y};
    return true;
}
} // namespace

EntityShop::EntityShop()
{
    Korrin::LogFormatted("EntityShop::EntityShop()");
    mType = kShop;
    TakeCostRecord();
    if (const TableCost* table = TableCost::Peek())
    {
        // The two half-upgrade cost records are filled here; without the cost table they keep
        // their default values.
        table->GetCost(kRightHalfCost, mRightCost);
        table->GetCost(kLeftHalfCost, mLeftCost);
    }
}

EntityShop::~EntityShop()
{
    ReleasePictures();
}

void EntityShop::ReleasePictures()
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        for (Korrin::NullSprite* sprite : std::initializer_list<Korrin::NullSprite*>{
                 mShopPicture, mBackPicture, mBoxPicture, mLockDoorPicture, mFoundationPicture})
        {
            sprites->DeleteSprite(sprite);
        }
    }
    // The pointers are nulled even when the sprite manager is absent, so a second release does not
    // delete them again.
    mShopPicture = mBackPicture = mBoxPicture = mLockDoorPicture = mFoundationPicture = nullptr;
}

void EntityShop::LoadPictures()
{
    ReleasePictures();
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    mShopPicture = sprites->LoadAnimatedSprite("Shop", kFile);
    mBackPicture = sprites->LoadAnimatedSprite("Back", kFile);
    mBoxPicture = sprites->LoadAnimatedSprite("MainBox", kFile);
    mLockDoorPicture = sprites->LoadAnimatedSprite("LockDoor", kFile);
    mFoundationPicture = sprites->LoadAnimatedSprite("FoundationStoreShop", kFile);
}

void EntityShop::LoadOffsets()
{
    // Offsets are zeroed first, so a global the script lacks leaves zero rather than a value from
    // an earlier load.
    mShopOffsets.fill({});
    mBackOffsets.fill({});
    mLeftBoxOffset = {};
    mRightBoxOffset = {};
    Korrin::LuaScript script;
    script.LoadFile(kFile, Korrin::LuaScript::IfMissing::Report);
    for (std::size_t level = 0; level <= kLastLevel; ++level)
    {
        const std::string shop = "ShopOffset" + std::to_string(level + 1);
        ReadPoint(script, shop.c_str(), mShopOffsets[level]);
        // Level 1 has no back offset; its entry stays zero.
        if (level > 0)
        {
            const std::string back = "BackOffset" + std::to_string(level + 1);
            ReadPoint(script, back.c_str(), mBackOffsets[level]);
        }
    }
    ReadPoint(script, "MainBoxOffsetL", mLeftBoxOffset);
    ReadPoint(script, "MainBoxOffsetR", mRightBoxOffset);
}

void EntityShop::PlaceCells()
{
    std::vector<StoreCell>& cells = mCells.GetCells();
    // Cells are placed only when the grid has exactly the expected shape; otherwise they keep the
    // positions they had.
    if (mCells.GetWidth() != kColumns || mCells.GetHeight() != kRows || cells.size() != kCellCount)
    {
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const std::size_t column = i % kColumns;
        const auto row = static_cast<float>(i / kColumns);
        const Korrin::Vector2& shelf = column < 2 ? mLeftBoxOffset : mRightBoxOffset;
        // Columns 0 and 1 use the left shelf and higher ones the right; even columns start 44 in,
        // odd ones 75.5. Example: row 2, column 3 sits at x = mX + right shelf x + 75.5 + 4, y =
        // mY + right shelf y + 7 + 66.
        const float left = column % 2 == 0 ? kCellLeft : kCellSecondColumn;
        cells[i].x = mX + shelf.x + left + kCellRowSlant * row;
        cells[i].y = mY + shelf.y + kCellTop + kCellRowStep * row;
        cells[i].animation = 0.0f;
    }
}

void EntityShop::Init()
{
    // Order matters: LoadOffsets must come before PlaceCells, which positions every cell from
    // those offsets and from mX, mY.
    MakeCompanion();
    LoadPictures();
    LoadOffsets();
    mCells.Init();
    PlaceCells();
}

void EntityShop::Reset()
{
    Entity::Reset();
    // The click rectangle spans 140 by 190 pixels about the anchor: 13 to the left, 127 to the
    // right, 180 up and 10 down.
    SetRect({mX - 13.0f, mY - 180.0f, mX + 127.0f, mY + 10.0f});
    mCompanionPoint = CompanionHome();
    UpdateUnlockedCells();
}

void EntityShop::UpdateUnlockedCells()
{
    std::vector<StoreCell>& cells = mCells.GetCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const bool left = InLeftHalf(i);
        // A half at row level L opens the cells whose index is below (L + 1) * kColumns, so level
        // 1 opens its first two rows. Right-half cells stay locked until the right half exists,
        // whatever its row level.
        const std::size_t open =
            (static_cast<std::size_t>(left ? mLeftRowLevel : mRightRowLevel) + 1) * kColumns;
        cells[i].unlocked = i < open && (left || HasRightHalf()) ? 1 : 0;
    }
}

bool EntityShop::Upgrade()
{
    const bool upgraded = Entity::Upgrade();
    if (GameParticleManager* effects = GameParticleManager::Peek())
    {
        effects->AddParticleToDQ(kParticleBuildingUpgrade, {mX - 25.0f, mY});
    }
    // Only levels 1 to kLastLevel set the pace; at level 0 the factor is left as it was.
    if (mUpgradeLevel >= 1 && mUpgradeLevel <= kLastLevel)
    {
        mSpeedFactor = kSpeedByLevel[mUpgradeLevel];
    }
    return upgraded;
}

bool EntityShop::UpgradeHalf(std::uint16_t& rowLevel, const CostRecord& cost,
                             const Korrin::Vector2& effectPoint)
{
    // The level is raised first and pulled back at the cap: with maxLevel 2 and level 2 it becomes
    // 3, returns to 2, and false comes back with no effect, sound or unlock.
    ++rowLevel;
    if (rowLevel > cost.maxLevel)
    {
        rowLevel = cost.maxLevel;
        return false;
    }
    if (GameParticleManager* effects = GameParticleManager::Peek())
    {
        effects->AddParticleToDQ(kParticleShopStoreUpgrade, effectPoint);
    }
    Korrin::PlaySoundOnce("upgrade");
    UpdateUnlockedCells();
    return true;
}

bool EntityShop::UpgradeLeft()
{
    return UpgradeHalf(mLeftRowLevel, mLeftCost, {mX - 90.0f, mY + 10.0f});
}

bool EntityShop::UpgradeRight()
{
    return UpgradeHalf(mRightRowLevel, mRightCost, {mX + 120.0f, mY + 10.0f});
}

bool EntityShop::Interact(std::uint8_t side, std::int32_t /*i*/, std::int32_t /*j*/)
{
    // Any side other than the left one steals from the right.
    if (side == kLeftSide)
    {
        Korrin::LogFormatted("StealLeftSide1");
        StealFromLeft();
    }
    else
    {
        Korrin::LogFormatted("StealRightSide1");
        StealFromRight();
    }
    return true;
}

bool EntityShop::GetWalkTarget(WalkTarget* out, std::uint8_t mode)
{
    if (out == nullptr)
    {
        return true;
    }
    *out = {mWalkI, mWalkJ, this};
    const GameField* field = LevelLookup::Field();
    // A cell is usable when it lies on the field and its tile is positive; with no field, no cell
    // is usable.
    const auto usable = [field](std::int32_t i, std::int32_t j)
    { return FieldGeometry::IsInside(i, j) && field != nullptr && field->GetTile(i, j) > 0; };
    // Serving walks to the cell right of the anchor. The thief modes prefer two cells left or
    // three cells right, and fall back one cell closer when that cell is unusable. Any other mode
    // keeps the anchor.
    if (mode == kServingCellMode)
    {
        out->I = mWalkI + 1;
    }
    else if (mode == kThiefLeftMode)
    {
        out->I = usable(mWalkI - 2, mWalkJ) ? mWalkI - 2 : mWalkI - 1;
    }
    else if (mode == kThiefRightMode)
    {
        out->I = usable(mWalkI + 3, mWalkJ) ? mWalkI + 3 : mWalkI + 2;
    }
    return true;
}

bool EntityShop::IsPointInside(const Korrin::Vector2& point)
{
    // Each box is 84 by 130 pixels beside the body rectangle set in Reset: the left box runs from
    // mX - 98 to mX - 14, the right from mX + 128 to mX + 212.
    const Korrin::Rect leftBox{mX - 98.0f, mY - 120.0f, mX - 14.0f, mY + 10.0f};
    if (leftBox.Contains(point))
    {
        mHover = kZoneLeftBox;
        StoreEntityServices::ShowHint("ShopBoxHint", RectCentre(leftBox));
        return true;
    }
    const Korrin::Rect rightBox{mX + 128.0f, mY - 120.0f, mX + 212.0f, mY + 10.0f};
    // The right box counts only once the right half exists.
    if (HasRightHalf() && rightBox.Contains(point))
    {
        mHover = kZoneRightBox;
        StoreEntityServices::ShowHint("ShopBoxHint", RectCentre(rightBox));
        return true;
    }
    if (!Entity::IsPointInside(point))
    {
        return false;
    }
    StoreEntityServices::ShowHint("ShopHint", RectCentre(GetRect()));
    return true;
}

bool EntityShop::TryClick()
{
    // A click needs the left button just pressed, field clicks unlocked, the level not frozen and
    // some zone under the mouse.
    if (!LeftButtonWentDown() || InputLocks::fieldClicksLocked || InputLocks::levelFrozen || mHover == kNone)
    {
        return false;
    }
    Entity::TryClick();
    Korrin::PlaySoundOnce("Storehouse");
    // mPressed records the zone the click fell on before the panel is changed.
    mPressed = mHover;
    Korrin::LogFormatted("SelButtonDown (%i)", mPressed);
    ChangeGui();
    return true;
}

void EntityShop::Save(Korrin::BinaryWriter& out)
{
    out.WriteU16(mLeftRowLevel);
    out.WriteU16(mRightRowLevel);
    out.WriteU32(mErrandState);
    out.WriteU32(mCarriedCount);
    out.WriteU8(mServingId);
    out.WriteU8(mBusy);
    out.WriteU8(mCarriedGoods);
    out.WriteF32(mSpeedFactor);
    out.WriteU32(mIStartFindCellToBuyers);
    mCells.Save(out);
    SaveCompanion(out);
    // The serving buyer is written by its save number, or -1 when there is none; Load looks the
    // buyer up again by that number.
    out.WriteI32(mServingBuyer != nullptr ? static_cast<std::int32_t>(mServingBuyer->GetSaveNumber()) : -1);
    // Kept too: a continued level would otherwise lose the shop's look, pace and upgrade bought in it.
    out.WriteU16(mUpgradeLevel);
}

bool EntityShop::IsCompanionAnimation(const std::string& name)
{
    return std::find(kCompanionAnimations.begin(), kCompanionAnimations.end(), name) !=
           kCompanionAnimations.end();
}

void EntityShop::SaveCompanion(Korrin::BinaryWriter& out)
{
    if (CompanionPlays())
    {
        mCompanion->Save(out);
        return;
    }
    // Without the characters' data the record keeps the same layout: the errand's animation, his place
    // and the start of the animation.
    std::array<char, kFigureNameBytes> name{};
    // At most size - 1 characters are copied, so the zero fill leaves the terminator that
    // LoadCompanion requires.
    mCompanionAnimation.copy(name.data(), std::min(mCompanionAnimation.size(), name.size() - 1));
    for (const char c : name)
    {
        out.WriteU8(static_cast<std::uint8_t>(c));
    }
    out.WriteF32(mCompanionPoint.x);
    out.WriteF32(mCompanionPoint.y);
    out.WriteF32(0.0f);
}

bool EntityShop::LoadCompanion(Korrin::BinaryReader& in)
{
    if (CompanionPlays())
    {
        mCompanion->Load(in);
        // A name outside the companion's animations fails the record even when the figure's own
        // Load accepted it.
        if (!in.Ok() || !IsCompanionAnimation(mCompanion->GetAnimationName()))
        {
            return false;
        }
        mCompanionAnimation = mCompanion->GetAnimationName();
        return true;
    }
    std::array<char, kFigureNameBytes> bytes{};
    for (char& c : bytes)
    {
        c = static_cast<char>(in.ReadU8());
    }
    const float x = in.ReadF32();
    const float y = in.ReadF32();
    in.ReadF32(); // without a figure there is no animation to go on with
    const auto end = std::find(bytes.begin(), bytes.end(), '\0');
    const std::string name(bytes.begin(), end);
    if (!in.Ok() || end == bytes.end() || !std::isfinite(x) || !std::isfinite(y) ||
        !IsCompanionAnimation(name))
    {
        return false;
    }
    mCompanionAnimation = name;
    mCompanionPoint = {x, y};
    return true;
}

void EntityShop::FindServingBuyer(std::int32_t saveNumber)
{
    mServingBuyer = nullptr;
    // Only a running service has a buyer: one set between services would make the next arrival look like a
    // second buyer at the counter.
    const PersManager* characters = PersManager::Peek();
    // An idle shop, a negative number or a missing characters manager leaves no buyer.
    if (mBusy == 0 || saveNumber < 0 || characters == nullptr)
    {
        return;
    }
    mServingBuyer = characters->FindBuyer(static_cast<std::uint32_t>(saveNumber));
}

void EntityShop::Load(Korrin::BinaryReader& in)
{
    const std::uint16_t leftRow = in.ReadU16();
    const std::uint16_t rightRow = in.ReadU16();
    const std::uint32_t state = in.ReadU32();
    const std::uint32_t carried = in.ReadU32();
    const std::uint8_t servingId = in.ReadU8();
    const std::uint8_t busy = in.ReadU8();
    const std::uint8_t goods = in.ReadU8();
    const float speed = in.ReadF32();
    const std::uint32_t start = in.ReadU32();
    // Each row level must fit both its half's cost record and kLastRowLevel.
    const bool rowsKnown = leftRow <= mLeftCost.maxLevel && rightRow <= mRightCost.maxLevel &&
                           leftRow <= kLastRowLevel && rightRow <= kLastRowLevel;
    // Goods 0 means nothing is carried; any other id must have a goods index.
    const bool goodsKnown = goods == 0 || GetGoodsIndex(goods) >= 0;
    // The pace must lie between 1 and the top level's 2.0.
    const bool speedKnown = std::isfinite(speed) && speed >= 1.0f && speed <= kSpeedByLevel[kLastLevel];
    // Example: a start of kCellCount or a busy flag of 2 fails the reader before any member
    // changes.
    if (!in.Ok() || !rowsKnown || state > kLastErrandState || carried > kCellCount || busy > 1 ||
        !goodsKnown || !speedKnown || start >= kCellCount)
    {
        in.Fail();
        return;
    }
    // The cells and companion records come next in the stream, in the order Save wrote them.
    mCells.Load(in);
    if (!in.Ok() || !LoadCompanion(in))
    {
        in.Fail();
        return;
    }
    const std::int32_t servingNumber = in.ReadI32();
    const std::uint16_t level = in.ReadU16();
    // The upgrade level, saved last, must not exceed the shop's cost record or kLastLevel.
    if (!in.Ok() || level > mCost.maxLevel || level > kLastLevel)
    {
        in.Fail();
        return;
    }
    mLeftRowLevel = leftRow;
    mRightRowLevel = rightRow;
    mErrandState = state;
    mCarriedCount = carried;
    mServingId = servingId;
    mBusy = busy;
    mCarriedGoods = goods;
    mSpeedFactor = speed;
    mIStartFindCellToBuyers = start;
    // The buyer is looked up after mBusy is set, because FindServingBuyer gives an idle shop no
    // buyer.
    FindServingBuyer(servingNumber);
    mUpgradeLevel = level;
    // Unlocked flags are recomputed from the loaded row levels.
    UpdateUnlockedCells();
}
