/*
 * Builds a standard level's content from its level file and field scan. AddMembers creates the
 * level's managers and keeps the field, entity manager, character manager and money animation in
 * members. AddThieves and AddEntities then create the entities and characters, pairing each garden
 * and building with a worker. Wells, shops, storehouses, gardens and start shelves are handed to
 * the thief manager as targets, and Finish clears the cells below start shelves. GoodsWithin works
 * out which goods the level can produce, Watch reports on one entity, and DrawOverlays draws
 * entity overlays and character dreams.
 */
#include "game/Pers/StandardLevelContent.h"

#include "engine/Util/SafeVector.h"
#include "game/Entity/Building/BuildingKind.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityRope.h"
#include "game/Entity/EntityTaskManager.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Entity/Garden/EntityWaterWell.h"
#include "game/Entity/Garden/Plant.h"
#include "game/Entity/Shop/BuyersArrow.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/Game/Backdrop/LevelBackdrop.h"
#include "game/Game/Field/EntityType.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/Field/IJ.h"
#include "game/Game/Level.h"
#include "game/Game/LevelFile.h"
#include "game/Game/MoneyAnimatedSprite.h"
#include "game/Pers/Pers.h"
#include "game/Pers/PersManager.h"
#include "game/Pers/PersThiefManager.h"
#include "game/Pers/ThiefBag.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace
{
// A rope point stands this far above its cell's top.
constexpr float kRopePointRise = 62.0f;
} // namespace

LevelContent& StandardLevelContent::Instance()
{
    // A function-local static: built on the first call and shared by every caller after it.
    static StandardLevelContent content;
    return content;
}

void StandardLevelContent::AddMembers(Level& level, std::uint8_t backgroundType, Members& members)
{
    level.Add("Background", LevelBackdrop::Create(backgroundType), true);
    auto* tasks = new EntityTaskManager();
    level.Add("EntityTaskManager", tasks, false);
    // The field, entity manager, character manager and money sprite are also kept in members for
    // the caller.
    members.field = new GameField();
    members.field->LoadTileSheet(backgroundType);
    level.Add("GameField", members.field, true);
    members.entities = new EntityManager();
    level.Add("EntityManager", members.entities, true);
    level.AddToDraw(members.field);
    level.AddToDraw(members.entities);
    members.characters = new PersManager();
    level.Add("PersManager", members.characters, true);
    level.AddToDraw(tasks);
    level.AddToDraw(members.characters);
    level.AddToDraw(members.entities);
    level.AddToDraw(members.characters);
    members.money = new MoneyAnimatedSprite();
    level.Add("MoneyAnimation", members.money, true);
    // The bag list is added under the name PersRunThief::Caught looks up, and is also added to the
    // object list.
    auto* bags = new ThiefBag();
    level.Add("ThiefBagList", bags, true);
    level.AddObject(bags);
}

void StandardLevelContent::AddThieves(Level& level, const LevelFile& file)
{
    PersManager& characters = *level.GetPersManager();
    for (const LevelFile::Thief& record : file.thieves)
    {
        // One thief per record, placed on his start shelf's cell and switched off; StartThief puts
        // him on the field when that shelf's time is due.
        Pers* thief = characters.CreatePers(Pers::kThief);
        level.AddObject(thief);
        characters.GetThiefManager().AddStartShelf(*level.GetEntityManager(), record.I, record.J,
                                                   record.minutes, record.seconds);
        thief->SetIJ(record.I, record.J);
        thief->SetActive(false);
    }
}

void StandardLevelContent::AddBuyer(Level& level, std::uint8_t kind)
{
    // The buyer is created by kind and added to the object list, with no cell set here.
    level.AddObject(level.GetPersManager()->CreatePers(kind));
}

void StandardLevelContent::AddEntities(Level& level, const LevelScan& scan)
{
    // The unique pointer holds the rope while the entities are added, and the rope is registered
    // last, after every scanned entity.
    auto rope = std::make_unique<EntityRope>();
    for (const IJ& cell : scan.GetRopeCells())
    {
        rope->AddPoint(FieldGeometry::CellX(cell.I), FieldGeometry::CellY(cell.J) - kRopePointRise, 0);
    }
    for (const LevelScan::Found& found : scan.GetEntities())
    {
        AddEntity(level, found);
    }
    auto& queue = level.GetPersManager()->GetBuyersQueue();
    for (const IJ& place : scan.GetQueuePlaces())
    {
        // Each queue place is appended to the buyers queue with its third field set to 0.
        queue.push_back({place.I, place.J, 0});
    }
    Register(level, rope.release());
}

std::array<bool, 256> StandardLevelContent::GoodsWithin(const LevelScan& scan,
                                                        const std::vector<std::uint8_t>& offered) const
{
    // Indexed by good id; every byte value has a slot, so any offered id is in range.
    std::array<bool, 256> goods{};
    for (const std::uint8_t offer : offered)
    {
        goods[offer] = true;
    }
    bool garden = false;
    bool well = false;
    std::vector<const BuildingKind*> buildings;
    for (const LevelScan::Found& found : scan.GetEntities())
    {
        garden |= found.kind == LevelScan::Kind::kGarden;
        well |= found.kind == LevelScan::Kind::kWaterWell;
        if (found.kind == LevelScan::Kind::kBuilding)
        {
            // A building whose base code names no known kind adds no production.
            if (const BuildingKind* kind = BuildingKind::Find(static_cast<std::uint8_t>(
                    Level::BuildingBaseCode(static_cast<std::uint8_t>(found.code)))))
            {
                buildings.push_back(kind);
            }
        }
    }
    // Crops from carrot through wheat count only when the level has both a garden and a well.
    for (std::uint8_t crop = Plant::kCarrot; garden && well && crop <= Plant::kWheat; ++crop)
    {
        goods[crop] = true;
    }
    // A building's product may be another's input: made until nothing more comes.
    for (bool more = true; more;)
    {
        // Passes repeat until one adds nothing. If A needs B's product and A is checked first,
        // pass one skips A, pass two adds it and pass three ends the loop. Every repeating pass
        // marks a new good, so the loop ends.
        more = false;
        for (const BuildingKind* kind : buildings)
        {
            if (!goods[kind->product] && goods[kind->firstInput] && goods[kind->secondInput])
            {
                goods[kind->product] = true;
                more = true;
            }
        }
    }
    return goods;
}

void StandardLevelContent::Finish(Level& level)
{
    // Only shelves already recorded through AddThieves have their cells cleared.
    level.GetPersManager()->GetThiefManager().ClearShelfCells(*level.GetGameField());
}

void StandardLevelContent::DrawOverlays(Level& level)
{
    if (const EntityManager* entities = level.GetEntityManager())
    {
        // Entity overlays come first, then the dreams of characters on the field; inactive
        // characters show no dream.
        for (Entity* entity : entities->GetOverlays())
        {
            entity->DrawOverlay();
        }
    }
    if (PersManager* characters = level.GetPersManager())
    {
        for (const auto& character : characters->GetCharacters())
        {
            if (character->IsActive())
            {
                character->DrawDream();
            }
        }
    }
}

WatchedEntity StandardLevelContent::Watch(const Level& level, std::uint8_t type) const
{
    WatchedEntity watched;
    const EntityManager* entities = level.GetEntityManager();
    // With no entity manager or no entity of the type, a default-built record is returned.
    Entity* entity = entities != nullptr ? entities->GetEntity(type) : nullptr;
    if (entity == nullptr)
    {
        return watched;
    }
    watched.object = entity;
    watched.tasks = entity->GetTaskCount();
    const Pers* worker = entity->GetWorker();
    watched.workerActive = worker != nullptr && worker->IsActive();
    // Casts are tried in order and the first match fills the type-specific fields; any other type
    // leaves known at its default.
    if (const auto* garden = dynamic_cast<const EntityGarden*>(entity))
    {
        watched.known = true;
        watched.forSale = garden->IsForSale();
    }
    else if (const auto* building = dynamic_cast<const EntityBuilding*>(entity))
    {
        watched.known = true;
        watched.forSale = building->IsForSale();
    }
    else if (const auto* rope = dynamic_cast<const EntityRope*>(entity))
    {
        watched.known = true;
        watched.ropePoints = static_cast<std::int32_t>(rope->GetPoints().size());
    }
    else if (const auto* storehouse = dynamic_cast<const EntityStorehouse*>(entity))
    {
        watched.known = true;
        watched.holdsGoods = !storehouse->GetCells().IsEmpty();
    }
    else if (const auto* shop = dynamic_cast<const EntityShop*>(entity))
    {
        watched.known = true;
        watched.holdsGoods = !shop->GetCells().IsEmpty();
    }
    return watched;
}

void StandardLevelContent::AddEntity(Level& level, const LevelScan::Found& found)
{
    const std::int32_t i = found.cell.I;
    const std::int32_t j = found.cell.J;
    switch (found.kind)
    {
    // Storehouses, wells and shops become thief targets through AddTarget, and gardens through
    // AddGarden; buildings and signposts do not.
    case LevelScan::Kind::kStorehouse:
        AddStorehouse(level, found);
        break;
    case LevelScan::Kind::kWaterWell:
        AddTarget(level, new EntityWaterWell(), i, j);
        break;
    case LevelScan::Kind::kShop:
        AddTarget(level, new EntityShop(), i, j);
        break;
    case LevelScan::Kind::kSignpost:
    {
        // A signpost takes no hover nor click.
        auto* arrow = new BuyersArrow(static_cast<std::uint8_t>(found.code));
        // Registered with the entity manager only, not added to the level's object list.
        level.GetEntityManager()->Register(arrow);
        arrow->Place(i, j);
        break;
    }
    case LevelScan::Kind::kGarden:
        AddGarden(level, found);
        break;
    case LevelScan::Kind::kBuilding:
        AddBuilding(level, found);
        break;
    }
}

void StandardLevelContent::AddTarget(Level& level, Entity* entity, std::int32_t i, std::int32_t j)
{
    // Register adds the entity to the object list and the entity manager before it is placed; then
    // the thief manager takes it (a shop as two targets).
    Register(level, entity);
    entity->Place(i, j);
    level.GetPersManager()->GetThiefManager().AddTarget(entity);
}

void StandardLevelContent::AddStorehouse(Level& level, const LevelScan::Found& found)
{
    auto* storehouse = new EntityStorehouse();
    AddTarget(level, storehouse, found.cell.I, found.cell.J);
    SetSide(*storehouse, found);
}

void StandardLevelContent::AddGarden(Level& level, const LevelScan::Found& found)
{
    auto* garden = new EntityGarden();
    // Unlike Register, the garden joins the object list only at the end, after LinkWorker has
    // added its gardener.
    level.GetEntityManager()->Register(garden);
    garden->Place(found.cell.I, found.cell.J);
    level.GetPersManager()->GetThiefManager().AddTarget(garden);
    // The first garden code marks a garden still for sale, and no upgrade level is set for it.
    if (found.code == LevelScan::kFirstGardenCode)
    {
        garden->SetForSale(true);
    }
    else
    {
        // Codes 5 to 9 are upgrades 0 to 4.
        garden->SetUpgradeLevel(static_cast<std::uint16_t>(found.code - EntityType::kGarden));
    }
    LinkWorker(level, *garden, EntityType::kGarden, found);
    SetSide(*garden, found);
    // Behind its gardener in the object list.
    level.AddObject(garden);
}

void StandardLevelContent::AddBuilding(Level& level, const LevelScan::Found& found)
{
    // Found codes sit around their base: base - 1 is for sale, and base + n is upgrade n, so a
    // code two above its base gives upgrade 2.
    const std::uint16_t base = Level::BuildingBaseCode(static_cast<std::uint8_t>(found.code));
    auto* building = new EntityBuilding(static_cast<std::uint8_t>(base));
    Register(level, building);
    building->Place(found.cell.I, found.cell.J);
    if (found.code == base - 1)
    {
        building->SetForSale(true);
    }
    else
    {
        building->SetUpgradeLevel(static_cast<std::uint16_t>(found.code - base));
    }
    // The base code also serves as the worker's kind passed to CreatePers.
    LinkWorker(level, *building, static_cast<std::uint8_t>(base), found);
    SetSide(*building, found);
}

void StandardLevelContent::Register(Level& level, Entity* entity)
{
    level.AddObject(entity);
    level.GetEntityManager()->Register(entity);
}

void StandardLevelContent::LinkWorker(Level& level, Entity& entity, std::uint8_t workerCode,
                                      const LevelScan::Found& found)
{
    // Worker and entity point at each other; the worker starts on the entity's cell and is on the
    // field only if the scan marks it hired.
    Pers* worker = level.GetPersManager()->CreatePers(workerCode);
    level.AddObject(worker);
    worker->SetHomeEntity(&entity);
    entity.SetWorker(worker);
    worker->SetIJ(found.cell.I, found.cell.J);
    worker->SetActive(found.hired);
}

void StandardLevelContent::SetSide(Entity& entity, const LevelScan::Found& found)
{
    // kNoSide leaves the entity's own side untouched.
    if (found.side != LevelScan::kNoSide)
    {
        entity.SetSide(found.side);
    }
}
