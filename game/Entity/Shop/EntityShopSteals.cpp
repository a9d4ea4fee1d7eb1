// The thief's steals from the shop: which half of the shelves still offers goods, and the steal of one
// offered cell's goods, at random, from a half.
#include "engine/Util/Random.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Entity/Storehouse/StoreCell.h"
#include "game/Entity/Storehouse/StoreEntityServices.h"
#include "game/Pers/PersManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// True when no cell of the half passes Offers. Unlike IsEmpty, it ignores locks and reservations.
bool EntityShop::IsHalfEmpty(CellTest inHalf) const
{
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

// Counts only offered cells that are also unlocked and unreserved, so a shop whose goods are all
// reserved reads as empty.
bool EntityShop::IsEmpty() const
{
    return std::none_of(mCells.GetCells().begin(), mCells.GetCells().end(),
                        [](const StoreCell& cell)
                        { return Offers(cell) && cell.unlocked != 0 && cell.buyer == 0; });
}

bool EntityShop::IsEmptyFor(std::uint8_t side, std::int32_t /*i*/, std::int32_t /*j*/)
{
    // While mBusy is nonzero the half always reads as not empty. kLeftSide picks the left half and
    // any other side picks the right.
    if (mBusy != 0)
    {
        return false;
    }
    return side == kLeftSide ? IsLeftEmpty() : IsRightEmpty();
}

// Gathers the indices of the offered cells in the half, then picks one by Rand() modulo their
// count. Example: three offered cells and Rand() = 7 pick the second one. It returns false only
// when the half offers nothing.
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
    StoreCell& cell = cells[offered[static_cast<std::size_t>(Korrin::Rand()) % offered.size()]];
    cell.Empty();
    StoreEntityServices::ShowStealing({cell.x + 3.0f, cell.y + 17.0f});
    if (PersManager* characters = PersManager::Peek())
    {
        // Buyers recount, since the emptied cell may have been reserved.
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
