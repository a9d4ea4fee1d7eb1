#pragma once

#include "game/Game/LevelContent.h"
#include "game/Game/LevelScan.h"
#include "game/Game/WatchedEntity.h"

#include <array>
#include <cstdint>
#include <vector>

class Entity;
class Level;
class LevelFile;

// The game's entities and characters: what the level makes of what its field's scan found, with their
// workers and the thief's targets. It keeps no state between calls, so one instance serves every level.
class StandardLevelContent : public LevelContent
{
public:
    // The one instance every level builds with.
    static LevelContent& Instance();

    void AddMembers(Level& level, std::uint8_t backgroundType, Members& members) override;
    void AddThieves(Level& level, const LevelFile& file) override;
    void AddBuyer(Level& level, std::uint8_t kind) override;
    void AddEntities(Level& level, const LevelScan& scan) override;
    void Finish(Level& level) override;
    void DrawOverlays(Level& level) override;
    std::array<bool, 256> GoodsWithin(const LevelScan& scan,
                                      const std::vector<std::uint8_t>& offered) const override;
    WatchedEntity Watch(const Level& level, std::uint8_t type) const override;

private:
    static void AddEntity(Level& level, const LevelScan::Found& found);
    // An entity the thief may steal from, placed on its cell.
    static void AddTarget(Level& level, Entity* entity, std::int32_t i, std::int32_t j);
    static void AddStorehouse(Level& level, const LevelScan::Found& found);
    static void AddGarden(Level& level, const LevelScan::Found& found);
    static void AddBuilding(Level& level, const LevelScan::Found& found);
    // Adds the entity to the level's objects and its entity manager.
    static void Register(Level& level, Entity* entity);
    // The entity's worker, of the kind, on the entity's cell; on the field when hired.
    static void LinkWorker(Level& level, Entity& entity, std::uint8_t workerCode,
                           const LevelScan::Found& found);
    static void SetSide(Entity& entity, const LevelScan::Found& found);
};
