/*
 * Runs the shop building: a body with its own upgrade level, and left and right shelf halves whose
 * row levels decide how many cells of the shared store grid are unlocked. Init loads the pictures
 * and offsets from shop.lua and then places each cell from those offsets. The zone hovered in
 * IsPointInside becomes the pressed zone on a click. ChangeGui then fills the panel for that zone,
 * and OnGuiEvent buys the zone's next level. Thieves empty a random offering cell of one half
 * through Interact. Save and Load write and check the counters, cells, companion and serving buyer
 * in one fixed order.
 */
#include "game/Entity/EntityShop.h"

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
#include "game/Entity/ShopBuyer.h"
#include "game/Entity/StoreEntityServices.h"
#include "game/Game/FieldGeometry.h"
#include "game/Game/FieldObject.h"
#include "game/Game/GameField.h"
#include "game/Game/GamePanel.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/GameTables.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/TableCost.h"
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
// Every picture and offset of the shop is read from this script.
constexpr const char* kFile = "shop.lua";
// The goods of a cell show through this window of its opening.
const Korrin::Rect kGoodsClip{12.0f, -22.0f, 37.0f, 6.0f};
// Cell (row r, column c of a half) sits at the half's shelf + (44 or 75.5, 7) + (2r, 33r).
constexpr float kCellLeft = 44.0f;
constexpr float kCellSecondColumn = 75.5f;
constexpr float kCellTop = 7.0f;
constexpr float kCellRowSlant = 2.0f;
constexpr float kCellRowStep = 33.0f;
// A lock door covers its row from just left of the row's first cell.
constexpr float kLockDoorLeft = 10.0f;
constexpr float kLockDoorTop = 3.0f;
// Where the right shelf's foundation stands while the right half is missing.
const Korrin::Vector2 kFoundationOffset{100.0f, -31.0f};
// The companion's pace by shop level.
constexpr std::array<float, EntityShop::kLastLevel + 1> kSpeedByLevel{1.0f, 1.4f, 1.6f, 1.8f, 2.0f};
// The panel's picture of the shop at level n is frame n + 54, of a shelf at row level n frame n + 9.
constexpr std::int32_t kShopPictureBase = 54;
constexpr std::int32_t kShelfPictureBase = 9;
// Passed to the panel as the count of levels a shelf has.
constexpr std::uint32_t kShelfLevels = 3;

// The middle of a box, where its hint is shown.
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
    // Non-finite numbers are refused too, and on any refusal out keeps the value the caller reset
    // it to.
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
    // Both half costs come from the cost table when one exists, and otherwise keep their defaults.
    // Their maxLevel bounds every row level that is later upgraded or loaded.
    TakeCostRecord();
    if (const TableCost* table = TableCost::Peek())
    {
        table->GetCost(kRightHalfCost, mRightCost);
        table->GetCost(kLeftHalfCost, mLeftCost);
    }
}

EntityShop::~EntityShop()
{
    // The pictures go back to the sprite manager before the shop is freed.
    ReleasePictures();
}

void EntityShop::ReleasePictures()
{
    // With no sprite manager nothing is deleted, but the pointers are still cleared below, so no
    // old picture is drawn or deleted again.
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        for (Korrin::NullSprite* sprite : std::initializer_list<Korrin::NullSprite*>{
                 mShopPicture, mBackPicture, mBoxPicture, mLockDoorPicture, mFoundationPicture})
        {
            sprites->DeleteSprite(sprite);
        }
    }
    mShopPicture = mBackPicture = mBoxPicture = mLockDoorPicture = mFoundationPicture = nullptr;
}

void EntityShop::LoadPictures()
{
    // Releasing first lets Init run again without keeping the previous pictures alive.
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
    // Every offset is reset first, because ReadPoint leaves its target untouched when the script
    // lacks the name. A missing offset therefore draws at the shop's own point.
    mShopOffsets.fill({});
    mBackOffsets.fill({});
    mLeftBoxOffset = {};
    mRightBoxOffset = {};
    Korrin::LuaScript script;
    script.LoadFile(kFile, Korrin::LuaScript::IfMissing::Report);
    for (std::size_t level = 0; level <= kLastLevel; ++level)
    {
        // Script names count from 1, so level 0 reads ShopOffset1.
        const std::string shop = "ShopOffset" + std::to_string(level + 1);
        ReadPoint(script, shop.c_str(), mShopOffsets[level]);
        // Level 0 draws no back picture (see Draw), so BackOffset1 is never read and that offset
        // stays zero.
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
    // places they had.
    if (mCells.GetWidth() != kColumns || mCells.GetHeight() != kRows || cells.size() != kCellCount)
    {
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        // Columns below 2 belong to the left shelf and the rest to the right. Within a half, even
        // columns sit at 44 and odd ones at 75.5. For example, the cell in row 2, column 3 lands
        // at x = mX + right.x + 75.5 + 4 and y = mY + right.y + 7 + 66.
        const std::size_t column = i % kColumns;
        const auto row = static_cast<float>(i / kColumns);
        const Korrin::Vector2& shelf = column < 2 ? mLeftBoxOffset : mRightBoxOffset;
        const float left = column % 2 == 0 ? kCellLeft : kCellSecondColumn;
        cells[i].x = mX + shelf.x + left + kCellRowSlant * row;
        cells[i].y = mY + shelf.y + kCellTop + kCellRowStep * row;
        cells[i].animation = 0.0f;
    }
}

void EntityShop::Init()
{
    // Offsets must be loaded before PlaceCells, which reads the box offsets to set each cell's
    // place.
    MakeCompanion();
    LoadPictures();
    LoadOffsets();
    mCells.Init();
    PlaceCells();
}

void EntityShop::Reset()
{
    Entity::Reset();
    // The body's clickable box is 140 wide and 190 high, starting 13 left of the shop point and
    // 180 above it.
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
        // A half at row level r opens every index below (r + 1) * kColumns, that is rows 0 to r,
        // so at r = 1 the first two rows open. Right-half cells stay locked while the right half
        // is missing.
        const std::size_t open =
            (static_cast<std::size_t>(left ? mLeftRowLevel : mRightRowLevel) + 1) * kColumns;
        cells[i].unlocked = i < open && (left || HasRightHalf()) ? 1 : 0;
    }
}

bool EntityShop::Upgrade()
{
    const bool upgraded = Entity::Upgrade();
    // The particle effect is queued whether or not the base upgrade succeeded.
    if (GameParticleManager* effects = GameParticleManager::Peek())
    {
        effects->AddParticleToDQ(kParticleBuildingUpgrade, {mX - 25.0f, mY});
    }
    // The speed follows the new level; level 0, or a level past the table, keeps the old factor.
    if (mUpgradeLevel >= 1 && mUpgradeLevel <= kLastLevel)
    {
        mSpeedFactor = kSpeedByLevel[mUpgradeLevel];
    }
    return upgraded;
}

bool EntityShop::UpgradeHalf(std::uint16_t& rowLevel, const CostRecord& cost,
                             const Korrin::Vector2& effectPoint)
{
    // The level is raised before the bound check and put back on overflow, so a half at its
    // maximum stays there and plays no effect or sound. The cost record's upgradeLevel is not
    // checked here; OnGuiEvent tests it first through CanBuyNext.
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
    // The new row's cells count as unlocked from this call on.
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

bool EntityShop::IsHalfEmpty(CellTest inHalf) const
{
    // Counts any cell that offers goods, even a locked one or one with a buyer; IsEmpty below also
    // needs the cell unlocked and free of buyers.
    const std::vector<StoreCell>& cells = mCells.GetCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        if (inHalf(i) && Offers(cells[i]))
        {
            return false;
        }
    }
    return true;
}

bool EntityShop::IsLeftEmpty() const
{
    return IsHalfEmpty(InLeftHalf);
}

bool EntityShop::IsRightEmpty() const
{
    return IsHalfEmpty(InRightHalf);
}

bool EntityShop::IsEmpty() const
{
    return std::none_of(mCells.GetCells().begin(), mCells.GetCells().end(),
                        [](const StoreCell& cell)
                        { return Offers(cell) && cell.unlocked != 0 && cell.buyer == 0; });
}

bool EntityShop::IsEmptyFor(std::uint8_t side, std::int32_t /*i*/, std::int32_t /*j*/)
{
    // A busy shop is never empty to a caller, whatever its shelves hold.
    if (mBusy != 0)
    {
        return false;
    }
    return side == kLeftSide ? IsLeftEmpty() : IsRightEmpty();
}

bool EntityShop::StealFromHalf(CellTest inHalf)
{
    std::vector<StoreCell>& cells = mCells.GetCells();
    std::vector<std::size_t> offered;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        if (inHalf(i) && Offers(cells[i]))
        {
            offered.push_back(i);
        }
    }
    if (offered.empty())
    {
        return false;
    }
    // Picks one offering cell at random: with three candidates and Rand() returning 7, index 7 % 3
    // = 1, the second, is taken.
    StoreCell& cell = cells[offered[static_cast<std::size_t>(Korrin::Rand()) % offered.size()]];
    cell.Empty();
    StoreEntityServices::ShowStealing({cell.x + 3.0f, cell.y + 17.0f});
    if (PersManager* characters = PersManager::Peek())
    {
        // Buyers' objects are recalculated once the cell has been emptied.
        characters->RecalcBuyersObj();
    }
    return true;
}

bool EntityShop::StealFromLeft()
{
    return StealFromHalf(InLeftHalf);
}

bool EntityShop::StealFromRight()
{
    return StealFromHalf(InRightHalf);
}

bool EntityShop::Interact(std::uint8_t side, std::int32_t /*i*/, std::int32_t /*j*/)
{
    // Returns true whether or not anything was stolen.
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
        // With no target to fill, the call still succeeds.
        return true;
    }
    *out = {mWalkI, mWalkJ, this};
    const GameField* field = LevelLookup::Field();
    // A cell is usable when it lies in the field and its tile is above 0; with no field, no cell
    // is usable.
    const auto usable = [field](std::int32_t i, std::int32_t j)
    { return FieldGeometry::IsInside(i, j) && field != nullptr && field->GetTile(i, j) > 0; };
    if (mode == kServingCellMode)
    {
        out->I = mWalkI + 1;
    }
    else if (mode == kThiefLeftMode)
    {
        // Left thieves prefer the cell two left of the walk cell and fall back to one left. Right
        // thieves prefer three right and fall back to two right.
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
    // The boxes are tested before the body, so a point in a box never falls through to the body's
    // hint.
    const Korrin::Rect leftBox{mX - 98.0f, mY - 120.0f, mX - 14.0f, mY + 10.0f};
    if (leftBox.Contains(point))
    {
        mHover = kZoneLeftBox;
        StoreEntityServices::ShowHint("ShopBoxHint", RectCentre(leftBox));
        return true;
    }
    const Korrin::Rect rightBox{mX + 128.0f, mY - 120.0f, mX + 212.0f, mY + 10.0f};
    // The right box only counts once the right half exists.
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
    // Only a fresh press counts. It is ignored while field clicks or the whole level are locked,
    // or when nothing is hovered.
    if (!LeftButtonWentDown() || InputLocks::fieldClicksLocked || InputLocks::levelFrozen || mHover == kNone)
    {
        return false;
    }
    Entity::TryClick();
    Korrin::PlaySoundOnce("Storehouse");
    // The hovered zone becomes the pressed one, which ChangeGui and OnGuiEvent act on.
    mPressed = mHover;
    Korrin::LogFormatted("SelButtonDown (%i)", mPressed);
    ChangeGui();
    return true;
}

bool EntityShop::CanBuyNext(std::int32_t zone) const
{
    // The body's next level must be below the level the cost record allows now, its maximum and
    // the last drawn level. A shelf half has the same three bounds, and the right one also needs
    // the half to be built.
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

// The price is read from the zone's cost record at its current level: a left shelf at row 1 costs
// the left record's value for 1.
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
        // The body's panel shows frame level + 54 out of kLastLevel + 1 levels; at level 2 the
        // frame is 56.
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
        // A shelf shows frame row + 9 out of 3 shelf levels; row 0 gives frame 9.
        panel->SetPanelParam(nullptr, row + kShelfPictureBase, row, kShelfLevels, 0);
    }
    else
    {
        // With no zone pressed, the panel is left as it is.
        return;
    }
    // The upgrade button is looked up on the page just made current; if that page has no such
    // button, nothing more is filled.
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
    // A shelf's button is filled from its own row and cost record, not from the body's.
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
    // Only a payment that AddMoney accepts raises the zone. Any zone other than the body or the
    // left box is taken as the right box, which CanBuyNext has already checked.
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
    // The panel is refreshed whether or not the purchase went through, so it shows the current
    // level and price.
    ChangeGui();
}

void EntityShop::DrawPicture(Korrin::AnimatedSprite* sprite, std::size_t frame, float x, float y, bool lit)
{
    if (sprite == nullptr || sprite->GetFrameCount() == 0)
    {
        return;
    }
    // Frames past the end fall back to the last one: frame 7 of a five-frame picture draws frame
    // 4.
    const auto clamped = static_cast<std::uint16_t>(std::min(frame, sprite->GetFrameCount() - 1));
    sprite->SetBlendMode(0);
    sprite->DrawFrame(clamped, static_cast<int>(x), static_cast<int>(y));
    // A lit picture is drawn a second time with blend mode 2 over the normal pass.
    if (lit)
    {
        sprite->SetBlendMode(2);
        sprite->DrawFrame(clamped, static_cast<int>(x), static_cast<int>(y));
        sprite->SetBlendMode(0);
    }
}

void EntityShop::DrawHalfLids(CellTest inHalf)
{
    // Lids are drawn only over unlocked cells; locked rows get lock doors instead.
    const std::vector<StoreCell>& cells = mCells.GetCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        if (inHalf(i) && cells[i].unlocked != 0)
        {
            mCells.DrawLidOf(static_cast<std::uint32_t>(i));
        }
    }
}

void EntityShop::DrawLeftCellDoors()
{
    DrawHalfLids(InLeftHalf);
}

void EntityShop::DrawRightCellDoors()
{
    DrawHalfLids(InRightHalf);
}

void EntityShop::DrawLockDoors(std::uint16_t rowLevel, std::uint32_t column, bool lit)
{
    const std::vector<StoreCell>& cells = mCells.GetCells();
    // Every row above the half's row level gets a door, placed 10 left of and 3 below that row's
    // cell in the given column (0 or 2, the first of each half). At row level 1, rows 2 to kRows -
    // 1 are covered.
    for (std::uint32_t row = rowLevel + 1u; row < kRows; ++row)
    {
        const std::size_t i = row * kColumns + column;
        if (i < cells.size())
        {
            DrawPicture(mLockDoorPicture, 0, cells[i].x - kLockDoorLeft, cells[i].y + kLockDoorTop, lit);
        }
    }
}

void EntityShop::Draw()
{
    // Later pictures cover earlier ones. The order is the back, then the right half or its
    // foundation, the body, the left lids and box, all goods, and last the left lock doors.
    const std::size_t level = std::min<std::size_t>(mUpgradeLevel, kLastLevel);
    if (level >= 1)
    {
        DrawPicture(mBackPicture, level, mX + mBackOffsets[level].x, mY + mBackOffsets[level].y, false);
    }
    DrawQuib();
    if (HasRightHalf())
    {
        DrawRightCellDoors();
        DrawPicture(mBoxPicture, level, mX + mRightBoxOffset.x, mY + mRightBoxOffset.y, IsLit(kZoneRightBox));
        DrawLockDoors(mRightRowLevel, 2, IsLit(kZoneRightBox));
    }
    else
    {
        // Without the right half, its foundation is drawn at a fixed offset in place of a box.
        DrawPicture(mFoundationPicture, level, mX + kFoundationOffset.x, mY + kFoundationOffset.y, false);
    }
    DrawPicture(mShopPicture, level, mX + mShopOffsets[level].x, mY + mShopOffsets[level].y,
                IsLit(kZoneBody));
    DrawLeftCellDoors();
    DrawPicture(mBoxPicture, level, mX + mLeftBoxOffset.x, mY + mLeftBoxOffset.y, IsLit(kZoneLeftBox));
    mCells.DrawGoods(kGoodsClip);
    DrawLockDoors(mLeftRowLevel, 0, IsLit(kZoneLeftBox));
}

void EntityShop::Save(Korrin::BinaryWriter& out)
{
    // The field order is the record layout. Load reads the same fields in the same order, so the
    // two must change together.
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
    // The serving buyer is stored by its save number, or -1 when there is none.
    out.WriteI32(mServingBuyer != nullptr ? static_cast<std::int32_t>(mServingBuyer->GetSaveNumber()) : -1);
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
    // At most kFigureNameBytes - 1 characters are copied, so the bytes always end in the zero that
    // LoadCompanion requires; the rest stay zero.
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
        // Even a figure's own record is refused when its animation is not one of the companion's.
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
    // A name with no zero byte in its bytes is refused, as is any name outside
    // kCompanionAnimations.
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
    if (mBusy == 0 || saveNumber < 0 || characters == nullptr)
    {
        return;
    }
    mServingBuyer = characters->FindBuyer(static_cast<std::uint32_t>(saveNumber));
}

void EntityShop::Load(Korrin::BinaryReader& in)
{
    // Every header field is read and checked before any is stored, so a refused header leaves the
    // shop's counters as they were.
    const std::uint16_t leftRow = in.ReadU16();
    const std::uint16_t rightRow = in.ReadU16();
    const std::uint32_t state = in.ReadU32();
    const std::uint32_t carried = in.ReadU32();
    const std::uint8_t servingId = in.ReadU8();
    const std::uint8_t busy = in.ReadU8();
    const std::uint8_t goods = in.ReadU8();
    const float speed = in.ReadF32();
    const std::uint32_t start = in.ReadU32();
    const bool rowsKnown = leftRow <= mLeftCost.maxLevel && rightRow <= mRightCost.maxLevel &&
                           leftRow <= kLastRowLevel && rightRow <= kLastRowLevel;
    // Goods 0 means nothing is carried; any other value must have a goods index.
    const bool goodsKnown = goods == 0 || GetGoodsIndex(goods) >= 0;
    const bool speedKnown = std::isfinite(speed) && speed >= 1.0f && speed <= kSpeedByLevel[kLastLevel];
    if (!in.Ok() || !rowsKnown || state > kLastErrandState || carried > kCellCount || busy > 1 ||
        !goodsKnown || !speedKnown || start >= kCellCount)
    {
        in.Fail();
        return;
    }
    // The cells and companion read straight into the shop. The counters below are assigned only
    // once the level has passed its checks too.
    mCells.Load(in);
    if (!in.Ok() || !LoadCompanion(in))
    {
        in.Fail();
        return;
    }
    const std::int32_t servingNumber = in.ReadI32();
    const std::uint16_t level = in.ReadU16();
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
    // From level 1 the speed comes from the table for the loaded level, so the saved factor is
    // used only at level 0. A save at level 3 gets 1.8, whatever it wrote.
    mSpeedFactor = level >= 1 ? kSpeedByLevel[level] : speed;
    mIStartFindCellToBuyers = start;
    // mBusy must already be set here, since FindServingBuyer looks up a buyer only for a running
    // service.
    FindServingBuyer(servingNumber);
    mUpgradeLevel = level;
    // The unlocked flags follow the loaded row levels.
    UpdateUnlockedCells();
}
