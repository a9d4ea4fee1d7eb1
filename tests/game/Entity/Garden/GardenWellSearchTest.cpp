/*
 * Tests EntityGarden::FindNearestWaterWell on levels built from a small level file. Of the wells
 * that have an order, it picks the one with the shortest path from the bed. If no well with an
 * order can be reached, it still reports that well's cell but leaves the target's entity null. If
 * no well has an order, it returns false and the target stays on the bed. Build empties every
 * well's queue, so only the orders each case places count.
 */
#include "game/Entity/EntityManager.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Entity/Garden/EntityWaterWell.h"
#include "game/Game/Level.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "tests/engine/LogCapture.h"
#include "tests/game/LevelFileBuilder.h"

#include <gtest/gtest.h>
#include <vector>

using TestSupport::LevelFileBuilder;

namespace
{

// A level with a garden on row 10 (beds at columns 2 and 3) and wells where each case puts them; the
// floor of row 10 joins them, row 5 is a ledge no path reaches.
class GardenWellSearchTest : public testing::Test
{
protected:
    void Build(const std::vector<std::pair<int, int>>& wells)
    {
        LevelFileBuilder level = LevelFileBuilder::Complete();
        level.Floor(10);
        // Row 5 has floor only on a short span. A well placed on it has no path to row 10.
        level.Floor(5, 12, 15);
        level.Object(2, 10, 5);
        level.Object(3, 10, 5);
        for (const auto& [i, j] : wells)
        {
            level.Object(i, j, 14);
        }
        mLevel.Build(level.Parsed());
        LevelTaskInfo::Peek()->money = 1000;
        // The wells start without orders here; each case orders where it needs.
        for (const auto& [i, j] : wells)
        {
            // The level gives its wells their starting orders, so the queues are emptied here.
            // Only Order then decides which wells count.
            while (WellAt(i, j)->GetTaskCount() > 0)
            {
                WellAt(i, j)->RemoveTask(0, false);
            }
        }
    }

    EntityGarden& Garden() { return dynamic_cast<EntityGarden&>(*mLevel.GetEntityManager()->GetEntity(5)); }

    // The well standing on the cell; null when there is none.
    EntityWaterWell* WellAt(int i, int j)
    {
        // Every entity stored under kWaterWell is checked, and the one whose walk cell matches is
        // returned.
        const auto [first, last] = mLevel.GetEntityManager()->GetEntities().equal_range(Entity::kWaterWell);
        for (auto it = first; it != last; ++it)
        {
            if (it->second->GetWalkI() == i && it->second->GetWalkJ() == j)
            {
                return dynamic_cast<EntityWaterWell*>(it->second);
            }
        }
        return nullptr;
    }

    void Order(int i, int j)
    {
        ASSERT_NE(WellAt(i, j), nullptr);
        // The queues are empty, so a small pail always fits. A refused AddTask fails the case.
        ASSERT_TRUE(WellAt(i, j)->AddTask(EntityWaterWell::kSmallPail));
    }

    TestSupport::LogCapture mLog;
    TableCost mTable;
    Level mLevel;
};

} // namespace

TEST_F(GardenWellSearchTest, TheNearestWellWithAnOrderIsChosenByPathLength)
{
    // Searching from bed column 3, the well at 6 is closest but has no order. The well at 12 beats
    // the one at 14 on path length, and the well at 6 wins once it has an order.
    Build({{6, 10}, {12, 10}, {14, 10}});
    Order(12, 10);
    Order(14, 10);
    WalkTarget target;
    ASSERT_TRUE(Garden().FindNearestWaterWell(3, 10, target));
    EXPECT_EQ(target.entity, WellAt(12, 10)) << "the well at 6 has no order";
    EXPECT_EQ(target.I, 12);
    Order(6, 10);
    ASSERT_TRUE(Garden().FindNearestWaterWell(3, 10, target));
    EXPECT_EQ(target.entity, WellAt(6, 10));
}

TEST_F(GardenWellSearchTest, AWellNoPathReachesIsChosenOnlyWithoutAReachableOne)
{
    // The ledge well is found with its cell (14, 5) but with a null entity. A reachable well with
    // an order at (8, 10) then takes its place.
    Build({{14, 5}, {8, 10}});
    Order(14, 5);
    WalkTarget target;
    ASSERT_TRUE(Garden().FindNearestWaterWell(3, 10, target)) << "a well with an order was found";
    EXPECT_EQ(target.entity, nullptr) << "but no path reaches it";
    EXPECT_EQ(target.I, 14);
    EXPECT_EQ(target.J, 5);
    Order(8, 10);
    ASSERT_TRUE(Garden().FindNearestWaterWell(3, 10, target));
    EXPECT_EQ(target.entity, WellAt(8, 10));
}

TEST_F(GardenWellSearchTest, WithoutAnOrderNoWellIsFoundAndTheTargetStaysOnTheBed)
{
    // With no order anywhere the search returns false, and the target keeps the bed's cell (3,
    // 10).
    Build({{8, 10}});
    WalkTarget target;
    EXPECT_FALSE(Garden().FindNearestWaterWell(3, 10, target));
    EXPECT_EQ(target.I, 3);
    EXPECT_EQ(target.J, 10);
    EXPECT_EQ(target.entity, nullptr);
}
