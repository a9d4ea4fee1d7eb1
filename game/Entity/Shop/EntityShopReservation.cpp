/*
 * Sets the shop's goods aside for buyers by writing a buyer id into each chosen cell's buyer
 * field, which every function here reads and writes. UpdateDreamBuyers is the entry point: it
 * reads the buyer's wish and its reserved count, lets Reserve pick a path, then writes both values
 * back. A buyer with no wish goes through ReserveWithoutWish, which starts its search at the
 * rotating index mIStartFindCellToBuyers. A buyer with a wish goes through ReserveForWish, which
 * also counts what the companion carries for it. RecalcStandBuyers recounts the buyer at the
 * counter and, if it holds nothing, takes a cell for it; ReleaseReservations frees all of a
 * buyer's cells.
 */
#include "engine/Log/LogLine.h"
#include "game/Entity/Shop/BuyerWishFrames.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Entity/Shop/ShopBuyer.h"
#include "game/Entity/Storehouse/StoreCell.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/Pers/PersManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// How the shop sets goods aside for buyers: each cell's buyer field holds the id of the buyer whose goods
// it keeps; the companion only takes the cells of the buyer he serves.

bool EntityShop::UpdateDreamBuyers(ShopBuyer* buyer, std::uint16_t buyerId, bool advanceStart)
{
    if (buyer == nullptr)
    {
        return false;
    }
    // The wish and the reserved count are passed to Reserve by reference. The wish changes only
    // when a buyer with no wish gets its first cell, so SetDream is called only then.
    std::int32_t wish = buyer->GetFrameIndexDream();
    const std::int32_t before = wish;
    std::uint16_t reserved = buyer->GetObjBuyCount();
    const bool enough = Reserve(wish, buyer->GetWantedCount(), reserved, buyerId, advanceStart);
    if (wish != before)
    {
        buyer->SetDream(wish);
    }
    buyer->SetObjBuyCount(reserved);
    return enough;
}

bool EntityShop::RecalcStandBuyers(ShopBuyer* buyer, std::uint8_t buyerId)
{
    Korrin::LogFormatted("Перерасчет покупателей *pers=%i idBuyers = %u",
                         static_cast<int>(reinterpret_cast<std::uintptr_t>(buyer)),
                         static_cast<unsigned>(buyerId));
    if (buyer == nullptr)
    {
        Korrin::LogFormatted("!!! Инвалидный указатель EntityShop::RecalcStandBuyers");
        return false;
    }
    // With advanceStart false the recount leaves the rotating start index where it was. Only the
    // reserved count is read back.
    UpdateDreamBuyers(buyer, buyerId, false);
    Korrin::LogFormatted("pers->GetObjBuyCount()=%u", static_cast<unsigned>(buyer->GetObjBuyCount()));
    if (buyer->GetObjBuyCount() != 0)
    {
        Korrin::LogFormatted("Перерасчет успешен ???");
        return true;
    }
    Korrin::LogFormatted("+попадаем pers->GetObjBuyCount()==0 ");
    // Nothing is left for the buyer at the counter: it takes the first cell of its goods, even one that a
    // buyer further back had, and the others look again.
    const std::int32_t wish = buyer->GetFrameIndexDream();
    std::vector<StoreCell>& cells = mCells.GetCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        StoreCell& cell = cells[i];
        // Cells are tested by goods, leaving state and lock only. The buyer field is not read, so
        // any cell that passes can be taken. The loop takes the first match, which always gives a
        // count of one.
        if (cell.goods == 0 || cell.goods != wish || cell.IsLeaving() || cell.unlocked == 0)
        {
            continue;
        }
        Korrin::LogFormatted("Ппомечаем ячейку номер=%u для покупателя idBuyers = %u",
                             static_cast<unsigned>(i), static_cast<unsigned>(buyerId));
        cell.buyer = buyerId;
        buyer->SetObjBuyCount(1);
        if (PersManager* characters = PersManager::Peek())
        {
            // The other buyers recount, since the cell just taken may have been one of their
            // reserved cells.
            characters->RecalcBuyersObj();
        }
        Korrin::LogFormatted("Перерасчет успешен !");
        return true;
    }
    // This path returns true as well, so the result does not tell whether the buyer got a cell.
    Korrin::LogFormatted("Перерасчет успешен ???");
    return true;
}

bool EntityShop::Reserve(std::int32_t& wish, std::uint32_t wanted, std::uint16_t& reserved,
                         std::uint16_t buyerId, bool advanceStart)
{
    // kNone marks a buyer that has not chosen its goods yet.
    if (wish == BuyerWishFrames::kNone)
    {
        return ReserveWithoutWish(wish, wanted, reserved, buyerId, advanceStart);
    }
    return ReserveForWish(wish, wanted, reserved, buyerId);
}

// Makes one lap over all cells, starting at the rotating index and wrapping. The first free,
// offered, unlocked cell decides the goods; after that only cells with the same goods are taken.
// Example: with n = 6 and start = 4 it visits 4, 5, 0, 1, 2, 3; if the wanted count is reached at
// cell 1, the next search starts at 2. If the count is never reached, stop stays at start, so the
// next search starts at start + 1.
bool EntityShop::ReserveWithoutWish(std::int32_t& wish, std::uint32_t wanted, std::uint16_t& reserved,
                                    std::uint16_t buyerId, bool advanceStart)
{
    std::vector<StoreCell>& cells = mCells.GetCells();
    const std::size_t n = cells.size();
    const std::uint32_t start = mIStartFindCellToBuyers;
    // With no cells, or a start index out of range, it returns false and leaves the wish and
    // reserved count untouched.
    if (n == 0 || start >= n)
    {
        Korrin::LogFormatted(
            "ошибка в индексе при выборе товара для покупателя EntityShop::UpdateDreamBuyers");
        return false;
    }
    Korrin::LogFormatted("---стартовый индекс mIStartFindCellToBuyers = %u ", start);
    std::uint32_t count = 0;
    std::size_t stop = start;
    for (std::size_t step = 0; step < n; ++step)
    {
        const std::size_t i = (start + step) % n;
        StoreCell& cell = cells[i];
        const bool qualifies = Offers(cell) && cell.unlocked != 0 && cell.buyer == 0;
        if (!qualifies || (count > 0 && cell.goods != wish))
        {
            continue;
        }
        cell.buyer = buyerId;
        if (count == 0)
        {
            wish = cell.goods;
        }
        ++count;
        // The reserved count is updated at each take, so it is right even when the lap ends short.
        reserved = static_cast<std::uint16_t>(count);
        if (count >= wanted)
        {
            stop = i;
            break;
        }
    }
    if (advanceStart)
    {
        mIStartFindCellToBuyers = static_cast<std::uint32_t>((stop + 1) % n);
    }
    // True if even one cell was taken, though fewer than wanted.
    return count > 0;
}

bool EntityShop::ReserveForWish(std::int32_t wish, std::uint32_t wanted, std::uint16_t& reserved,
                                std::uint16_t buyerId)
{
    // Counts what the buyer already holds, up to the wanted count: the companion's load if he
    // serves this buyer with these goods, plus the cells already marked. Example: wanted 3,
    // carrying 1, one marked cell gives 2, so one free cell is still needed.
    std::uint32_t already = 0;
    if (mServingId == buyerId && mCarriedGoods == wish)
    {
        already = mCarriedCount;
    }
    std::vector<StoreCell>& cells = mCells.GetCells();
    for (const StoreCell& cell : cells)
    {
        if (already >= wanted)
        {
            break;
        }
        if (cell.buyer == buyerId && cell.goods == wish)
        {
            ++already;
        }
    }
    reserved = static_cast<std::uint16_t>(already);
    if (already >= wanted)
    {
        return true;
    }
    // Free cells are matched on goods and an empty buyer field only. On false, the cells marked in
    // this call keep their marks.
    for (StoreCell& cell : cells)
    {
        if (cell.goods == wish && cell.buyer == 0)
        {
            cell.buyer = buyerId;
            ++already;
            reserved = static_cast<std::uint16_t>(already);
            if (already >= wanted)
            {
                return true;
            }
        }
    }
    return false;
}

// Clears the mark on every cell held by this id. The goods stay in the cells.
void EntityShop::ReleaseReservations(std::uint32_t buyerId)
{
    for (StoreCell& cell : mCells.GetCells())
    {
        if (cell.buyer == buyerId)
        {
            cell.buyer = 0;
        }
    }
}
