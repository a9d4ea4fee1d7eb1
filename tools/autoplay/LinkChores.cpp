#include "tools/autoplay/LinkChores.h"

#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityRope.h"
#include "game/Entity/EntityTask.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/Level.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Pers/Pers.h"
#include "tools/autoplay/FieldAccess.h"
#include "tools/autoplay/FieldClicks.h"
#include "tools/autoplay/FieldNeeds.h"
#include "tools/autoplay/Hands.h"
#include "tools/autoplay/PlayerState.h"

#include <algorithm>
#include <string>

using FieldAccess::CentreOf;
using FieldAccess::EntitiesOf;
using FieldAccess::RunningLevel;

namespace
{

// What an unflagged rope leaves besides its price: a shortcut waits while the money is needed elsewhere.
constexpr std::int32_t kRopeSpare = 500;
// What a link's upgrade leaves besides its price: the orders of the goals come first.
constexpr std::int32_t kLinkSpare = 1500;

} // namespace

std::vector<IJ> LinkChores::WayStarts(Level& level, IJ& store)
{
    // Where the objects stand whose characters walk to the storehouse over and over in a level: a
    // building's worker, a gardener, the well's and the shop's; store is the storehouse's own cell.
    std::vector<IJ> starts;
    EntityManager* entities = level.GetEntityManager();
    Entity* storehouse = entities != nullptr ? entities->GetEntity(Entity::kStorehouse) : nullptr;
    WalkTarget target;
    if (storehouse == nullptr || !storehouse->GetWalkTarget(&target, 0))
    {
        return starts;
    }
    store = {target.I, target.J};
    for (const auto& [type, entity] : entities->GetEntities())
    {
        WalkTarget from;
        const bool walks = dynamic_cast<EntityBuilding*>(entity) != nullptr || type == Entity::kGarden ||
                           type == Entity::kWaterWell || type == Entity::kShop;
        if (walks && entity != storehouse && entity->GetWalkTarget(&from, 0) &&
            (from.I != store.I || from.J != store.J))
        {
            starts.push_back({from.I, from.J});
        }
    }
    return starts;
}

bool LinkChores::SomeoneWaitsForARope(Level& level)
{
    GameField* field = level.GetGameField();
    IJ store{};
    std::vector<IJ> path;
    for (const IJ& from : field != nullptr ? WayStarts(level, store) : std::vector<IJ>{})
    {
        if (!field->FindPath(from, store, path) && field->FindPathIgnoringRopes(from, store, path))
        {
            return true;
        }
    }
    return false;
}

std::vector<IJ> LinkChores::LinksOnWays(Level& level)
{
    // The top cells of the bought links that a way to the storehouse crosses.
    std::vector<IJ> links;
    GameField* field = level.GetGameField();
    IJ store{};
    std::vector<IJ> path;
    for (const IJ& from : field != nullptr ? WayStarts(level, store) : std::vector<IJ>{})
    {
        if (!field->FindPath(from, store, path))
        {
            continue;
        }
        for (const IJ& cell : path)
        {
            if (field->GetObjectCode(cell.I, cell.J) != EntityRope::kLinkCode)
            {
                continue;
            }
            IJ top = cell;
            while (top.J > 0 && field->GetObjectCode(top.I, top.J - 1) == EntityRope::kLinkCode)
            {
                --top.J;
            }
            const bool known =
                std::any_of(links.begin(), links.end(),
                            [&top](const IJ& link) { return link.I == top.I && link.J == top.J; });
            if (!known && field->GetRopeKind(top.I, top.J) > 0)
            {
                links.push_back(top);
            }
        }
    }
    return links;
}

bool LinkChores::UpgradeLinks(Hands& hands)
{
    // A bought link on a way walked over and over rises (stairs, then a teleport link) as far as the map
    // shop's rope allows, when the money spares it well beyond its price: each step shortens every walk
    // over it for the rest of the level, but money short for the goals' orders costs more time.
    // While the money goal is open, or an order waits for money, the money is worth more than the walk.
    Level* level = RunningLevel();
    GameField* field = level != nullptr ? level->GetGameField() : nullptr;
    if (field == nullptr || FieldNeeds::SellingForMoney())
    {
        return false;
    }
    // Twice the dearest order or storehouse purchase the goals still want stays in hand besides the spare:
    // where the money is what the goals wait for, a faster walk does not pay.
    std::int32_t dearest = 0;
    for (const auto& [goods, count] : FieldNeeds::Wanted())
    {
        dearest =
            std::max<std::int32_t>(dearest, std::max<std::int32_t>(EntityTask::OrderPrice(goods),
                                                                   TableCost::GetStoreHousePrice(goods)));
    }
    for (EntityRope* rope : EntitiesOf<EntityRope>(*level))
    {
        const CostRecord& cost = rope->GetCost();
        for (const IJ& top : LinksOnWays(*level))
        {
            const std::int32_t step = field->GetRopeKind(top.I, top.J) - 1;
            const std::string key = "link " + std::to_string(top.I) + "," + std::to_string(top.J);
            if (step >= cost.upgradeLevel || step >= cost.maxLevel ||
                !FieldNeeds::Affords(CostRecord::GetLevelValue(static_cast<std::uint16_t>(step + 1), cost) +
                                     kLinkSpare + 2 * dearest) ||
                mClicks.IsResting(key))
            {
                continue;
            }
            const IJ selected = field->GetRopeHighlight(1);
            // A click on a link makes it the rope's highlighted one and shows its upgrade button; the rope
            // itself stays unpressed.
            if (mClicks.Meant() == rope && selected.I == top.I && selected.J == top.J)
            {
                // One step a look; a button that is not there rests the link.
                mClicks.Settle();
                mClicks.Rest(key, FieldClicks::kChoreRest);
                Korrin::Vector2 at;
                if (!FieldClicks::PanelButton("ROPE_UPGRADE", at))
                {
                    continue;
                }
                mState.Trace("raise the link at %d,%d from kind %d", top.I, top.J, step + 1);
                hands.Click(at.x, at.y);
                hands.Wait(2);
                return true;
            }
            if (mClicks.RestsAfterMisses(rope, key))
            {
                continue;
            }
            std::int32_t bottom = top.J;
            while (field->GetObjectCode(top.I, bottom + 1) == EntityRope::kLinkCode)
            {
                ++bottom;
            }
            mClicks.Mean(rope);
            const Korrin::Rect column{FieldGeometry::CellX(top.I), FieldGeometry::CellY(top.J),
                                      FieldGeometry::CellX(top.I) + FieldGeometry::kCellWidth,
                                      FieldGeometry::CellY(bottom + 1)};
            // The rope answers a click on a link through the field's cells, not through its rectangle: the
            // middle of the column is aimed at unless another object or a character stands there.
            const Korrin::Vector2 aim = CentreOf(column);
            const FieldObject* taker = FieldClicks::TakerOf(aim);
            if (taker != nullptr && taker != rope)
            {
                mClicks.Mean(nullptr);
                mClicks.Rest(key, dynamic_cast<const Pers*>(taker) != nullptr ? 30 : FieldClicks::kChoreRest);
                continue;
            }
            mState.Trace("select the link at %d,%d", top.I, top.J);
            hands.Click(aim.x, aim.y);
            hands.Wait(2);
            return true;
        }
    }
    return false;
}

bool LinkChores::TendRopes(Hands& hands)
{
    // A rope is bought at every table the money spares: each shortens the workers' and gardeners' ways.
    // A flagged table is on a way someone walks now, and where the only way runs over a rope still to
    // buy, the rope comes before everything else.
    Level* level = RunningLevel();
    if (level == nullptr)
    {
        return false;
    }
    // Whether someone waits for a rope takes a search of every way: asked only of a table that money
    // and flags leave in doubt, once a look.
    int waits = -1;
    const auto needed = [&waits, level]
    {
        if (waits < 0)
        {
            waits = SomeoneWaitsForARope(*level) ? 1 : 0;
        }
        return waits == 1;
    };
    for (EntityRope* rope : EntitiesOf<EntityRope>(*level))
    {
        const std::int32_t price = CostRecord::GetLevelValue(0, rope->GetCost());
        for (const EntityRope::RopeTablePoint& table : rope->GetPoints())
        {
            if (table.flagged == 0 && !FieldNeeds::Affords(price + kRopeSpare) && !needed())
            {
                continue;
            }
            const std::string key = "rope table " + std::to_string(static_cast<int>(table.x)) + "," +
                                    std::to_string(static_cast<int>(table.y));
            if (!FieldNeeds::Affords(price) || mClicks.IsResting(key))
            {
                continue;
            }
            Korrin::Vector2 at;
            if (rope->IsSelected() && mClicks.Meant() == rope && FieldClicks::PanelButton("TABROPE_BUY", at))
            {
                mState.Trace("panel button TABROPE_BUY");
                hands.Click(at.x, at.y);
                hands.Wait(2);
                mClicks.Mean(nullptr);
                mClicks.Rest(key, FieldClicks::kChoreRest);
                return true;
            }
            if (mClicks.RestsAfterMisses(rope, key))
            {
                continue;
            }
            mState.Trace("rope table at %.0f,%.0f", static_cast<double>(table.x),
                         static_cast<double>(table.y));
            mClicks.Mean(rope);
            hands.Click(table.x + EntityRope::kTableWidth * 0.5f, table.y + EntityRope::kTableHeight * 0.5f);
            hands.Wait(2);
            return true;
        }
    }
    return false;
}
