/*
 * Keeps a queue of goods orders, each paid for when it is added and optionally refunded when it is
 * removed. The queue is bounded by a limit that is itself capped at kMaxTasks. A refund shows the
 * money at the cancelled order's icon and refreshes the owner entity's panel. Save writes the
 * count, one byte per order and then the limit, and Load reads them back in that order.
 */
#include "game/Entity/EntityTask.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Log/LogManager.h"
#include "engine/Util/Colour.h"
#include "game/Entity/Entity.h"
#include "game/Entity/LevelLookup.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/MoneyAnimatedSprite.h"
#include "game/Game/Tables/TableCost.h"

#include <algorithm>
#include <string>

namespace
{
// Goods ids from TableCost::kFirstGoodsId up to 128 have a price; all others are free.
constexpr std::uint8_t kLastOrderGoods = 128;
// A refund's money figure starts this far left of the cancelled icon.
constexpr float kRefundTextOffset = -20.0f;
constexpr float kRefundTextStep = 24.0f;
} // namespace

std::uint16_t EntityTask::OrderPrice(std::uint8_t goods)
{
    if (goods < TableCost::kFirstGoodsId || goods > kLastOrderGoods)
    {
        return 0;
    }
    // The cost table is indexed from the first goods id, so goods kFirstGoodsId costs entry 0.
    return TableCost::GetGoodsCost(goods - TableCost::kFirstGoodsId);
}

void EntityTask::SetTaskLimit(std::uint8_t limit)
{
    mTaskLimit = std::min(limit, kMaxTasks);
}

bool EntityTask::AddTask(std::uint8_t goods)
{
    if (mTasks.size() >= mTaskLimit)
    {
        return false;
    }
    const std::uint16_t price = OrderPrice(goods);
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    // Without the level's money an order is taken only when it is free; with it, a refused payment
    // refuses the order.
    if (task != nullptr ? !task->AddMoney(-static_cast<std::int32_t>(price)) : price != 0)
    {
        return false;
    }
    mTasks.push_back(goods);
    return true;
}

std::uint8_t EntityTask::GetTask(std::uint8_t index) const
{
    // An index out of range reads as 0, the same as no goods.
    return index < mTasks.size() ? mTasks[index] : 0;
}

bool EntityTask::RemoveTask(std::uint8_t index, bool refund)
{
    if (index >= mTasks.size())
    {
        return false;
    }
    if (refund)
    {
        const std::uint16_t price = OrderPrice(mTasks[index]);
        if (LevelTaskInfo* task = LevelTaskInfo::Peek())
        {
            task->AddMoney(price);
        }
        if (MoneyAnimatedSprite* figures = LevelLookup::MoneyFigures())
        {
            // Icons are kRefundTextStep apart: for the third order (index 2), the figure starts at
            // mTaskX + 28.
            figures->Add(0.0f, std::to_string(price), mTaskX + kRefundTextOffset + kRefundTextStep * index,
                         mTaskY, Korrin::Colour{1.0f, 1.0f, 1.0f, 1.0f});
        }
        if (mTaskOwner != nullptr)
        {
            mTaskOwner->ChangeGui();
        }
    }
    // Orders behind the removed one move up one place.
    mTasks.erase(mTasks.begin() + index);
    return true;
}

void EntityTask::Save(Korrin::BinaryWriter& out) const
{
    out.WriteU32(static_cast<std::uint32_t>(mTasks.size()));
    for (const std::uint8_t goods : mTasks)
    {
        out.WriteU8(goods);
    }
    out.WriteU8(mTaskLimit);
}

void EntityTask::Load(Korrin::BinaryReader& in)
{
    // The queue is emptied first, so a refused count leaves it empty.
    mTasks.clear();
    const std::uint32_t count = in.ReadU32();
    if (!in.CheckCount(count, 1, kMaxTasks))
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("EntityTask: a saved queue of %u orders refused", count);
        }
        in.Fail();
        return;
    }
    for (std::uint32_t k = 0; k < count; ++k)
    {
        mTasks.push_back(in.ReadU8());
    }
    const std::uint8_t limit = in.ReadU8();
    // A limit above kMaxTasks fails the reader rather than being clamped as SetTaskLimit does.
    if (limit > kMaxTasks)
    {
        in.Fail();
        return;
    }
    mTaskLimit = limit;
}
