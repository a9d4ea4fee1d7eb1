/*
 * Keeps a fixed grid of goods cells and animates them. PutGoods and the Pick calls set a cell's
 * fade rate to +1 or -1. Update moves each unsettled cell's animation by that rate until it
 * settles at kFullValue or drops below zero and is emptied. DrawLids and DrawGoods turn the same
 * animation value into the lid's bounce and the icon's rise, while the Instant calls and StealItem
 * change a cell at once with no animation. The draw calls do nothing until Init has loaded their
 * pictures. Save writes the grid's size and cells, and Load accepts only a block of the same size.
 */
#include "game/Entity/Storehouse/StoreCellManager.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Log/LogLine.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/Random.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Game/Tables/GameTables.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace
{
// The lid swings about this point of its picture.
constexpr float kLidPivotY = 20.0f;
// The goods icon sits this far left of the cell and rises out of its box by this height.
constexpr float kGoodsLeft = 20.0f;
// The box top lies this far below the cell's y, and a settled icon is drawn kGoodsRise above it,
// at cell.y + 5.
constexpr float kGoodsBoxTop = 25.0f;
constexpr float kGoodsRise = 20.0f;

// Load uses this to refuse a saved cell whose animation, place or fade rate is infinite or NaN.
bool AllFinite(float a, float b, float c, float d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}
} // namespace

// Every cell starts with the StoreCell defaults: unlocked, empty, settled at animation 0. The cast
// makes the width times height product a size_t multiplication.
StoreCellManager::StoreCellManager(std::uint32_t width, std::uint32_t height)
    : mCells(static_cast<std::size_t>(width) * height), mWidth(width), mHeight(height)
{
}

// Logs its own destruction, then hands both pictures back to the sprite manager when one still
// exists; without one the pointers are left as they are.
StoreCellManager::~StoreCellManager()
{
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("StoreCellManager::~StoreCellManager()");
    }
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        sprites->DeleteSprite(mLid);
        sprites->DeleteSprite(mGoodsIcons);
    }
}

// Any pictures from an earlier Init are deleted before loading, so a second call replaces them.
// Without a sprite manager the pointers stay as they were and the draw calls keep skipping.
void StoreCellManager::Init()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    sprites->DeleteSprite(mLid);
    sprites->DeleteSprite(mGoodsIcons);
    mLid = sprites->LoadSprite("BackDoor", "StoreHouse.lua");
    mGoodsIcons = sprites->LoadAnimatedSprite("ShopObj", "shop.lua");
}

// Locked cells and cells still leaving are not free, so a grid whose open cells are all taken or
// locked counts as full.
bool StoreCellManager::IsFull() const
{
    return std::none_of(mCells.begin(), mCells.end(), [](const StoreCell& cell) { return cell.IsFree(); });
}

// Locked cells and goods already on their way out don't count, so a grid whose only goods are
// leaving is empty.
bool StoreCellManager::IsEmpty() const
{
    return std::none_of(mCells.begin(), mCells.end(),
                        [](const StoreCell& cell) { return cell.unlocked != 0 && cell.HoldsGoods(); });
}

// A leaving cell no longer counts, even though its goods id stays set until Update empties it.
bool StoreCellManager::HasGoods(std::uint8_t goods) const
{
    return std::any_of(mCells.begin(), mCells.end(),
                       [goods](const StoreCell& cell) { return cell.goods == goods && cell.HoldsGoods(); });
}

// Scans in storage order, so goods fill the grid from cell 0 onward. Returns null when no cell is
// free.
StoreCell* StoreCellManager::FindFree()
{
    const auto found =
        std::find_if(mCells.begin(), mCells.end(), [](const StoreCell& cell) { return cell.IsFree(); });
    return found != mCells.end() ? &*found : nullptr;
}

// Ignores the lock, so goods in a locked cell are found too. When number is given it receives the
// cell's index.
StoreCell* StoreCellManager::FindKept(std::uint8_t goods, std::uint32_t* number)
{
    for (std::size_t n = 0; n < mCells.size(); ++n)
    {
        if (mCells[n].goods == goods && !mCells[n].IsLeaving())
        {
            if (number != nullptr)
            {
                *number = static_cast<std::uint32_t>(n);
            }
            return &mCells[n];
        }
    }
    return nullptr;
}

// Goods 0 means empty, so it is refused like a full grid. The cell starts at animation 0 with rate
// +1, so it settles once the dt passed to Update adds up to kFullValue, which is 0.5.
bool StoreCellManager::PutGoods(std::uint8_t goods)
{
    StoreCell* cell = goods != 0 ? FindFree() : nullptr;
    if (cell == nullptr)
    {
        return false;
    }
    cell->goods = goods;
    cell->animation = 0.0f;
    cell->fadeRate = 1.0f;
    return true;
}

// Uses the same search, but the cell lands settled at kFullValue, so nothing animates.
bool StoreCellManager::PutGoodsInstant(std::uint8_t goods)
{
    StoreCell* cell = goods != 0 ? FindFree() : nullptr;
    if (cell == nullptr)
    {
        return false;
    }
    cell->goods = goods;
    cell->animation = kFullValue;
    cell->fadeRate = 0.0f;
    return true;
}

// A settled cell starts its way out from kFullValue. Update then lowers it and empties the cell
// once it drops below 0.
void StoreCellManager::StartLeaving(StoreCell& cell)
{
    // A cell still arriving turns round from where it is.
    if (cell.IsSettled())
    {
        cell.animation = kFullValue;
    }
    cell.fadeRate = -1.0f;
}

// Goods 0 is refused with a log line. The first cell that holds the goods and is not already
// leaving starts to leave, and its index goes to the log.
bool StoreCellManager::PickItemAnimatedById(std::uint8_t goods)
{
    if (goods == 0)
    {
        Korrin::LogFormatted("PickItemAnimatedById() нельзя забрать пустоту");
        return false;
    }
    std::uint32_t number = 0;
    StoreCell* cell = FindKept(goods, &number);
    if (cell == nullptr)
    {
        return false;
    }
    StartLeaving(*cell);
    Korrin::LogFormatted("PickItemAnimatedById() объект будет забран после окончания анимации, %u", number);
    return true;
}

// The number is bounded both by width x height and by the vector's size. An empty cell or one
// already leaving is refused, so picking the same cell twice returns false the second time.
bool StoreCellManager::PickItemAnimatedByNum(std::uint32_t number)
{
    const std::uint32_t size = mWidth * mHeight;
    if (number >= size || number >= mCells.size())
    {
        Korrin::LogFormatted("PickItemAnimatedByNum() Выход за предела массива %u>=%u ", number, size);
        return false;
    }
    StoreCell& cell = mCells[number];
    if (cell.goods == 0)
    {
        Korrin::LogFormatted("PickItemAnimatedById() нельзя забрать пустоту");
        return false;
    }
    if (cell.IsLeaving())
    {
        return false;
    }
    StartLeaving(cell);
    Korrin::LogFormatted("PickItemAnimatedByNum() объект будет забран после окончания анимации, %u", number);
    return true;
}

// Logs every cell it passes (the fade rate truncated to int, and the goods id) until it reaches
// the first matching cell that isn't leaving. That cell is emptied with no animation. Locked cells
// are searched too.
bool StoreCellManager::TakeGoodsInstant(std::uint8_t goods)
{
    if (goods == 0)
    {
        return false;
    }
    Korrin::LogManager* log = Korrin::LogManager::Peek();
    for (StoreCell& cell : mCells)
    {
        if (log != nullptr)
        {
            log->Write("step=%i id=%i", static_cast<int>(cell.fadeRate), static_cast<int>(cell.goods));
        }
        if (cell.goods == goods && !cell.IsLeaving())
        {
            cell.Empty();
            return true;
        }
    }
    return false;
}

// IsEmpty returning false means some unlocked cell holds goods, so candidates is at least 1 at the
// modulo. The method works in two passes: it counts the holding cells, then draws an index below
// that count. For example, with 3 candidates and Rand() giving 7, pick is 7 % 3 = 1, so the second
// holding cell is emptied.
bool StoreCellManager::StealItem(Korrin::Vector2& pos)
{
    if (IsEmpty())
    {
        return false;
    }
    const auto candidates = static_cast<std::size_t>(
        std::count_if(mCells.begin(), mCells.end(), [](const StoreCell& cell) { return cell.HoldsGoods(); }));
    std::size_t pick = static_cast<std::size_t>(Korrin::Rand()) % candidates;
    for (StoreCell& cell : mCells)
    {
        // pick counts down only on holding cells, so the loop stops on the pick-th one.
        if (cell.HoldsGoods() && pick-- == 0)
        {
            cell.Empty();
            pos = {cell.x, cell.y};
            return true;
        }
    }
    return false;
}

// The counts come back ordered by goods id. Cells on their way out are left out.
std::map<std::uint8_t, std::uint32_t> StoreCellManager::GetGoodsCounts() const
{
    std::map<std::uint8_t, std::uint32_t> counts;
    for (const StoreCell& cell : mCells)
    {
        if (cell.HoldsGoods())
        {
            ++counts[cell.goods];
        }
    }
    return counts;
}

// Settled cells are skipped. An arriving cell that passes kFullValue is clamped to it and its rate
// set to 0. A leaving cell that drops below 0 is emptied, which also clears its buyer.
void StoreCellManager::Update(float dt)
{
    for (StoreCell& cell : mCells)
    {
        if (cell.IsSettled())
        {
            continue;
        }
        cell.animation += cell.fadeRate * dt;
        if (cell.animation < 0.0f)
        {
            cell.Empty();
        }
        else if (cell.animation > kFullValue)
        {
            cell.animation = kFullValue;
            cell.fadeRate = 0.0f;
        }
    }
}

// A settled lid is drawn flat with blend mode 0. While the cell moves, t runs from 0 to 0.5 and
// bounce rises to kLidLift, then falls back. For example, animation 0.375 gives t = 0.375 and
// bounce = 0.5 - 0.375 = 0.125. The lid is then drawn 20 × 0.125 = 2.5 pixels higher, with 1 -
// 0.125 = 0.875 and 0.2 × 0.125 = 0.025 passed to DrawEx.
void StoreCellManager::DrawLid(const StoreCell& cell)
{
    if (cell.IsSettled())
    {
        mLid->SetBlendMode(0);
        mLid->DrawEx(cell.x, cell.y, 1.0f, 1.0f, 0.0f, 0.0f, kLidPivotY);
        return;
    }
    const float t = kLidLift * 2.0f * (cell.animation / kFullValue);
    const float bounce = t <= kLidLift ? t : 2.0f * kLidLift - t;
    mLid->DrawEx(cell.x, cell.y - kLidPivotY * bounce, 1.0f, 1.0f - bounce, 0.2f * bounce, 0.0f, kLidPivotY);
}

// Only unlocked cells get a lid.
void StoreCellManager::DrawLids()
{
    if (mLid == nullptr)
    {
        return;
    }
    for (const StoreCell& cell : mCells)
    {
        if (cell.unlocked != 0)
        {
            DrawLid(cell);
        }
    }
}

// A number out of range draws nothing. Unlike DrawLids, this call draws the lid even for a locked
// cell.
void StoreCellManager::DrawLidOf(std::uint32_t number)
{
    if (mLid != nullptr && number < mCells.size())
    {
        DrawLid(mCells[number]);
    }
}

// Every cell with goods set is drawn, leaving ones included, so their icons sink as the animation
// falls. The goods id maps through GetGoodsIndex to a frame, clamped into the sprite's frames, and
// a negative index takes frame 0. The clip rectangle is shifted by the icon's left edge and box
// top, so the icon is cut at its box.
void StoreCellManager::DrawGoods(const Korrin::Rect& clip)
{
    if (mGoodsIcons == nullptr || mGoodsIcons->GetFrameCount() == 0)
    {
        return;
    }
    const std::size_t lastFrame = mGoodsIcons->GetFrameCount() - 1;
    for (const StoreCell& cell : mCells)
    {
        if (cell.goods == 0)
        {
            continue;
        }
        const std::int32_t index = GetGoodsIndex(cell.goods);
        const auto frame = static_cast<std::uint16_t>(
            std::min<std::size_t>(index < 0 ? 0 : static_cast<std::size_t>(index), lastFrame));
        const float left = cell.x - kGoodsLeft;
        const float boxTop = cell.y + kGoodsBoxTop;
        const Korrin::Rect moved{clip.left + left, clip.top + boxTop, clip.right + left,
                                 clip.bottom + boxTop};
        // A settled icon sits at the full rise. A moving one rises by kGoodsRise × animation /
        // kFullValue, so at animation 0.25 it is 10 pixels above the box top.
        const float y = cell.IsSettled() ? cell.y + kGoodsBoxTop - kGoodsRise
                                         : boxTop - kGoodsRise * cell.animation / kFullValue;
        mGoodsIcons->DrawFrameInRect(frame, left, y, moved);
    }
}

// Writes width, height and count, then each cell's fields in the order Load reads them back. With
// each field at its natural size this makes 1+2+4+1+4+4+4 = 20 bytes per cell, matching
// kCellBytes.
void StoreCellManager::Save(Korrin::BinaryWriter& out) const
{
    out.WriteU32(mWidth);
    out.WriteU32(mHeight);
    out.WriteU32(static_cast<std::uint32_t>(mCells.size()));
    for (const StoreCell& cell : mCells)
    {
        out.WriteU8(cell.goods);
        out.WriteU16(cell.buyer);
        out.WriteF32(cell.animation);
        out.WriteU8(cell.unlocked);
        out.WriteF32(cell.x);
        out.WriteF32(cell.y);
        out.WriteF32(cell.fadeRate);
    }
}

// Reads into a fresh vector and moves it in only at the end, so any failure leaves the live cells
// untouched. The header must match this grid exactly. An unlocked flag above 1 or a non-finite
// float also fails the reader.
void StoreCellManager::Load(Korrin::BinaryReader& in)
{
    const std::uint32_t width = in.ReadU32();
    const std::uint32_t height = in.ReadU32();
    const std::uint32_t count = in.ReadU32();
    // The saved grid must be this grid: a cell number is bounded by width x height.
    const bool sameGrid = width == mWidth && height == mHeight && count == mCells.size();
    if (!in.Ok() || !sameGrid || !in.CheckCount(count, kCellBytes, count))
    {
        Korrin::LogFormatted("StoreCellManager: a saved grid of %u cells refused", count);
        in.Fail();
        return;
    }
    std::vector<StoreCell> cells(count);
    for (StoreCell& cell : cells)
    {
        cell.goods = in.ReadU8();
        cell.buyer = in.ReadU16();
        cell.animation = in.ReadF32();
        cell.unlocked = in.ReadU8();
        cell.x = in.ReadF32();
        cell.y = in.ReadF32();
        cell.fadeRate = in.ReadF32();
        if (!in.Ok() || cell.unlocked > 1 || !AllFinite(cell.animation, cell.x, cell.y, cell.fadeRate))
        {
            in.Fail();
            return;
        }
    }
    mCells = std::move(cells);
}
