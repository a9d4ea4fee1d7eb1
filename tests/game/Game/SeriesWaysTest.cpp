// The ways between the floors of the designed series, built from the level files: on some fields the
// buyers climb to the shop, so their dislike of climbs counts; and on some a link (a rope to buy, later
// stairs and a teleport link) lies on the way a worker or gardener walks to the storehouse over and over,
// so that the link and its upgrades shorten a walk that repeats all level long.
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityRope.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/Game.h"
#include "game/Game/GameInfo.h"
#include "game/Game/Level.h"
#include "game/Shell/Main.h"
#include "tests/game/SampleMedia.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

class SeriesWaysTest : public TestSupport::SampleMediaTest
{
protected:
    SeriesWaysTest()
    {
        mGame.Init();
        // A replay of every level: no tutorial runs.
        mMain.GetGameInfo()->highestLevel = 67;
    }

    // The path between two cells, links to buy counted as bought; empty when there is none.
    std::vector<IJ> Way(const IJ& from, const IJ& to) const
    {
        std::vector<IJ> path;
        if (!mGame.GetLevel()->GetGameField()->FindPathIgnoringRopes(from, to, path))
        {
            path.clear();
        }
        return path;
    }

    static bool Climbs(const std::vector<IJ>& path)
    {
        for (const IJ& cell : path)
        {
            if (cell.J != path.front().J)
            {
                return true;
            }
        }
        return false;
    }

    bool CrossesALink(const std::vector<IJ>& path) const
    {
        const GameField* field = mGame.GetLevel()->GetGameField();
        for (const IJ& cell : path)
        {
            if (field->GetObjectCode(cell.I, cell.J) == EntityRope::kLinkCode)
            {
                return true;
            }
        }
        return false;
    }

    Entity* Find(std::uint8_t type) const
    {
        for (const auto& [code, entity] : mGame.GetLevel()->GetEntityManager()->GetEntities())
        {
            if (code == type)
            {
                return entity;
            }
        }
        return nullptr;
    }

    // Whether the buyers' way from where they come in to the shop's counter changes floor.
    bool BuyersClimb() const
    {
        Entity* entry = Find(Entity::kBuyersEntry);
        Entity* shop = Find(Entity::kShop);
        WalkTarget counter;
        if (entry == nullptr || shop == nullptr || !shop->GetWalkTarget(&counter, 0))
        {
            return false;
        }
        return Climbs(Way({entry->GetWalkI(), entry->GetWalkJ()}, {counter.I, counter.J}));
    }

    // Whether a building's worker or a bed's gardener crosses a link on the way to the storehouse.
    bool AWorkersWayCrossesALink() const
    {
        Entity* store = Find(Entity::kStorehouse);
        WalkTarget goal;
        if (store == nullptr || !store->GetWalkTarget(&goal, 0))
        {
            return false;
        }
        for (const auto& [type, entity] : mGame.GetLevel()->GetEntityManager()->GetEntities())
        {
            WalkTarget from;
            const bool walks =
                dynamic_cast<const EntityBuilding*>(entity) != nullptr || type == Entity::kGarden;
            if (walks && entity->GetWalkTarget(&from, 0) &&
                CrossesALink(Way({from.I, from.J}, {goal.I, goal.J})))
            {
                return true;
            }
        }
        return false;
    }

    Main mMain;
    Game mGame;
};

} // namespace

TEST_F(SeriesWaysTest, BuyersClimbToTheShopAndWorkersCrossLinksOnSeveralFieldsLevels)
{
    std::set<std::uint16_t> climbs;
    std::set<std::uint16_t> crosses;
    for (std::uint16_t level = 4; level <= 66; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(mGame.StartLevel(level));
        if (BuyersClimb())
        {
            climbs.insert(level);
        }
        if (AWorkersWayCrossesALink())
        {
            crosses.insert(level);
        }
    }
    // Spread over the series: early, in the middle and in its last third.
    for (const std::set<std::uint16_t>* levels : {&climbs, &crosses})
    {
        std::string list;
        for (const std::uint16_t level : *levels)
        {
            list += " " + std::to_string(level);
        }
        SCOPED_TRACE(levels == &climbs ? "buyers climb on levels" + list
                                       : "links on workers' ways on levels" + list);
        ASSERT_FALSE(levels->empty());
        EXPECT_LE(*levels->begin(), 22);
        const auto middle = levels->lower_bound(23);
        EXPECT_TRUE(middle != levels->end() && *middle <= 44);
        EXPECT_GE(*levels->rbegin(), 45);
    }
}
