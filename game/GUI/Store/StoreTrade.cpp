/*
 * Keeps the storehouse window's working state: copies of the shop's and the storehouse's cells,
 * the storehouse stock and the two totals. Open takes fresh copies. Moves and take-backs change
 * only the copies and the stock, and each re-sums its page's total. A commit then acts on the real
 * cell managers unit by unit and takes the copies again, while a cancel undoes the copies' new
 * goods. The buy list is never changed here, so buying one unit leaves its row available for more.
 */
#include "game/GUI/Store/StoreTrade.h"

#include "game/Entity/Storehouse/StoreCell.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/TableCost.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

// Clears first, so a null place leaves an empty copy; every copied cell starts as not placed
// during this visit.
void StoreTrade::Copy(const StoreCellManager* place, std::vector<Cell>& out)
{
    out.clear();
    if (place == nullptr)
    {
        return;
    }
    for (const StoreCell& real : place->GetCells())
    {
        out.push_back(Cell{real.goods, real.unlocked != 0, real.IsLeaving(), false});
    }
}

// Fresh copies hold no new goods, so both totals come out 0.
void StoreTrade::TakeShopCopies()
{
    Copy(mShop, mShopCells);
    Copy(mStorehouse, mStoreCells);
    mStoreCounts = mStorehouse != nullptr ? mStorehouse->GetGoodsCounts() : GoodsCounts{};
    SumSale();
    SumPurchase();
}

void StoreTrade::Open(StoreCellManager* shop, StoreCellManager* storehouse)
{
    mShop = shop;
    mStorehouse = storehouse;
    TakeShopCopies();
}

// Walks the map from its start, so row n is the n-th smallest goods id: with {3: 2, 7: 1}, row 1
// gives 7 and row 2 returns false.
bool StoreTrade::GoodsOfRow(const GoodsCounts& list, std::uint32_t row, std::uint8_t& goods)
{
    if (row >= list.size())
    {
        return false;
    }
    goods = std::next(list.begin(), static_cast<std::ptrdiff_t>(row))->first;
    return true;
}

bool StoreTrade::GetStoreGoods(std::uint32_t row, std::uint8_t& goods) const
{
    return GoodsOfRow(mStoreCounts, row, goods);
}

bool StoreTrade::GetBuyGoods(std::uint32_t row, std::uint8_t& goods) const
{
    return GoodsOfRow(mBuyList, row, goods);
}

bool StoreTrade::HasFreeShopCell() const
{
    return std::any_of(mShopCells.begin(), mShopCells.end(), [](const Cell& cell) { return cell.IsFree(); });
}

bool StoreTrade::HasFreeStoreCell() const
{
    return std::any_of(mStoreCells.begin(), mStoreCells.end(),
                       [](const Cell& cell) { return cell.IsFree(); });
}

bool StoreTrade::HasNewShopGoods() const
{
    return std::any_of(mShopCells.begin(), mShopCells.end(),
                       [](const Cell& cell) { return cell.HoldsNewGoods(); });
}

bool StoreTrade::HasNewStoreGoods() const
{
    return std::any_of(mStoreCells.begin(), mStoreCells.end(),
                       [](const Cell& cell) { return cell.HoldsNewGoods(); });
}

// The pointer is into the vector and lasts only until that copy is taken again.
StoreTrade::Cell* StoreTrade::FirstFree(std::vector<Cell>& cells)
{
    const auto found =
        std::find_if(cells.begin(), cells.end(), [](const Cell& cell) { return cell.IsFree(); });
    return found != cells.end() ? &*found : nullptr;
}

// The goods must be in the stock, because the lookup is dereferenced without a check. A last unit
// erases its entry and moves later rows up: stock {3: 1, 7: 2} after placing 3 is {7: 2}, and 7 is
// now row 0.
void StoreTrade::PlaceFromStock(Cell& cell, std::uint8_t goods)
{
    cell.goods = goods;
    cell.placedNow = true;
    const auto count = mStoreCounts.find(goods);
    if (count->second <= 1)
    {
        mStoreCounts.erase(count);
    }
    else
    {
        --count->second;
    }
}

// A goods id absent from the stock comes back with a count of 1.
void StoreTrade::ReturnToStock(Cell& cell)
{
    ++mStoreCounts[cell.goods];
    cell.goods = 0;
    cell.placedNow = false;
}

bool StoreTrade::MoveOne(std::uint32_t row)
{
    std::uint8_t goods = 0;
    Cell* place = GetStoreGoods(row, goods) ? FirstFree(mShopCells) : nullptr;
    if (place == nullptr)
    {
        return false;
    }
    PlaceFromStock(*place, goods);
    SumSale();
    return true;
}

// Fills free shop cells in order until the row's goods run out: 3 in stock and 5 free cells places
// 3.
std::uint32_t StoreTrade::MoveAll(std::uint32_t row)
{
    std::uint8_t goods = 0;
    if (!GetStoreGoods(row, goods))
    {
        return 0;
    }
    std::uint32_t placed = 0;
    for (Cell& cell : mShopCells)
    {
        if (!mStoreCounts.contains(goods))
        {
            break;
        }
        if (cell.IsFree())
        {
            PlaceFromStock(cell, goods);
            ++placed;
        }
    }
    SumSale();
    return placed;
}

// Widened to 64 bits so the sum cannot wrap: a total of 90 and a price of 20 need at least 110 in
// play.
bool StoreTrade::CanAfford(std::uint8_t goods) const
{
    return static_cast<std::int64_t>(mBuyTotal) + TableCost::GetStoreHousePrice(goods) <=
           LevelTaskInfo::MoneyInPlay();
}

bool StoreTrade::BuyOne(std::uint32_t row)
{
    std::uint8_t goods = 0;
    Cell* place = GetBuyGoods(row, goods) ? FirstFree(mStoreCells) : nullptr;
    if (place == nullptr)
    {
        return false;
    }
    place->goods = goods;
    place->placedNow = true;
    SumPurchase();
    return true;
}

// Only goods placed during this visit can be taken back; old goods and out-of-range cells return
// false.
bool StoreTrade::TakeBackFromShop(std::size_t cell)
{
    if (cell >= mShopCells.size() || !mShopCells[cell].HoldsNewGoods())
    {
        return false;
    }
    ReturnToStock(mShopCells[cell]);
    SumSale();
    return true;
}

bool StoreTrade::TakeBackFromStore(std::size_t cell)
{
    if (cell >= mStoreCells.size() || !mStoreCells[cell].HoldsNewGoods())
    {
        return false;
    }
    mStoreCells[cell].goods = 0;
    mStoreCells[cell].placedNow = false;
    SumPurchase();
    return true;
}

// Each new unit is taken from the storehouse and then put in the shop; any failure clears the
// result, but the loop goes on. The copies are taken again afterwards, so every pending placement
// is dropped.
bool StoreTrade::CommitSale()
{
    bool allMoved = true;
    for (const Cell& cell : mShopCells)
    {
        if (!cell.HoldsNewGoods())
        {
            continue;
        }
        // A unit leaves the storehouse only when the shop has a cell for it: nothing is lost.
        const bool canMove = mShop != nullptr && mStorehouse != nullptr &&
                             mStorehouse->HasGoods(cell.goods) && !mShop->IsFull();
        if (!canMove || !mStorehouse->TakeGoodsInstant(cell.goods) || !mShop->PutGoodsInstant(cell.goods))
        {
            allMoved = false;
        }
    }
    TakeShopCopies();
    return allMoved;
}

void StoreTrade::CancelSale()
{
    for (Cell& cell : mShopCells)
    {
        if (cell.HoldsNewGoods())
        {
            ReturnToStock(cell);
        }
    }
    SumSale();
}

// Only the storehouse copy and the stock are taken again; the shop copy and the sale total keep
// their pending moves.
bool StoreTrade::CommitPurchase()
{
    bool allBought = true;
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    for (const Cell& cell : mStoreCells)
    {
        if (!cell.HoldsNewGoods())
        {
            continue;
        }
        // Each unit is paid only once a real cell is free for it, and placed only once it is paid.
        const std::int32_t price = TableCost::GetStoreHousePrice(cell.goods);
        const bool paid =
            mStorehouse != nullptr && !mStorehouse->IsFull() && task != nullptr && task->AddMoney(-price);
        if (!paid || !mStorehouse->PutGoodsInstant(cell.goods))
        {
            allBought = false;
        }
    }
    Copy(mStorehouse, mStoreCells);
    mStoreCounts = mStorehouse != nullptr ? mStorehouse->GetGoodsCounts() : GoodsCounts{};
    SumPurchase();
    return allBought;
}

void StoreTrade::CancelPurchase()
{
    for (Cell& cell : mStoreCells)
    {
        if (cell.HoldsNewGoods())
        {
            cell.goods = 0;
            cell.placedNow = false;
        }
    }
    SumPurchase();
}

// Old goods were not sold during this visit, so only new goods count: two new units priced 15 and
// 20 give 35.
void StoreTrade::SumSale()
{
    mSaleTotal = 0;
    for (const Cell& cell : mShopCells)
    {
        if (cell.HoldsNewGoods())
        {
            mSaleTotal += TableCost::GetSalePrice(cell.goods);
        }
    }
}

void StoreTrade::SumPurchase()
{
    mBuyTotal = 0;
    for (const Cell& cell : mStoreCells)
    {
        if (cell.HoldsNewGoods())
        {
            mBuyTotal += TableCost::GetStoreHousePrice(cell.goods);
        }
    }
}
