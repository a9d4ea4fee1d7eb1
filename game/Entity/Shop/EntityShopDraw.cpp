// The shop's drawing: its back, the companion, the shelves with their cells' lids and goods, the lock
// doors of the rows still to buy and the foundation that waits for the right half.
#include "engine/Render/AnimatedSprite.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Entity/Storehouse/StoreCell.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// The goods of a cell show through this window of its opening.
const Korrin::Rect kGoodsClip{12.0f, -22.0f, 37.0f, 6.0f};
// A lock door covers its row from just left of the row's first cell.
constexpr float kLockDoorLeft = 10.0f;
constexpr float kLockDoorTop = 3.0f;
// Where the right shelf's foundation stands while the right half is missing.
const Korrin::Vector2 kFoundationOffset{100.0f, -31.0f};
} // namespace

void EntityShop::DrawPicture(Korrin::AnimatedSprite* sprite, std::size_t frame, float x, float y, bool lit)
{
    if (sprite == nullptr || sprite->GetFrameCount() == 0)
    {
        return;
    }
    const auto clamped = static_cast<std::uint16_t>(std::min(frame, sprite->GetFrameCount() - 1));
    sprite->SetBlendMode(0);
    sprite->DrawFrame(clamped, static_cast<int>(x), static_cast<int>(y));
    if (lit)
    {
        sprite->SetBlendMode(2);
        sprite->DrawFrame(clamped, static_cast<int>(x), static_cast<int>(y));
        sprite->SetBlendMode(0);
    }
}

void EntityShop::DrawHalfLids(CellTest inHalf)
{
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
        DrawPicture(mFoundationPicture, level, mX + kFoundationOffset.x, mY + kFoundationOffset.y, false);
    }
    DrawPicture(mShopPicture, level, mX + mShopOffsets[level].x, mY + mShopOffsets[level].y,
                IsLit(kZoneBody));
    DrawLeftCellDoors();
    DrawPicture(mBoxPicture, level, mX + mLeftBoxOffset.x, mY + mLeftBoxOffset.y, IsLit(kZoneLeftBox));
    mCells.DrawGoods(kGoodsClip);
    DrawLockDoors(mLeftRowLevel, 0, IsLit(kZoneLeftBox));
}
