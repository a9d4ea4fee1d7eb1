#pragma once

#include "tools/levelgen/FieldBoxes.h"
#include "tools/levelgen/LevelMap.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace FieldLayout
{

// Where a level's entities, ladders, links and scenery draw their pictures and take their clicks, read
// from the map's grids as the game places them. The faults found while placing (an object over a ladder's
// top, a house against the screen's side or under its own work gauge, an unknown building or scenery)
// come in the order the field is read.
class FieldPlacement
{
public:
    FieldPlacement(const LevelMap& map, const EntityPictures& pictures);

    std::uint16_t Tile(int i, int j) const;
    const std::array<const LevelMap::Grid*, 3>& Decorations() const { return mDecorations; }
    const std::vector<Item>& Items() const { return mItems; }
    const std::vector<Item>& Climbs() const { return mClimbs; }
    const std::vector<Item>& LadderTops() const { return mLadderTops; }
    const std::vector<Item>& Reaches() const { return mReaches; }
    const std::vector<Item>& Queues() const { return mQueues; }
    const std::vector<Item>& Scenery() const { return mScenery; }
    const std::vector<Item>& Clicks() const { return mClicks; }
    const std::vector<std::string>& Faults() const { return mFaults; }

private:
    std::uint16_t Object(int i, int j) const;
    void Add(const std::string& what, int i, int j, float left, float top, float right, float bottom,
             bool stands = true);
    void AddClick(const std::string& what, int i, int j, float left, float top, float right, float bottom);
    void ReadObjects();
    void ReadClimbs();
    void ReadScenery(const LevelMap& map);
    void AddBuilding(std::uint16_t code, int i, int j, bool mirrored);
    void CheckGauge(const std::string& name, int i, int j, bool mirrored, const Box& house);
    void AddQueue(const std::string& owner, int i, int j, float left);

    const LevelMap::Grid& mTiles;
    const LevelMap::Grid& mObjects;
    EntityPictures mPictures;
    std::array<const LevelMap::Grid*, 3> mDecorations;
    std::vector<Item> mItems;
    std::vector<Item> mClimbs;
    std::vector<Item> mLadderTops;
    std::vector<Item> mReaches; // what an entity draws beside its box, checked only to lie on the screen
    std::vector<Item> mQueues;  // the order places under the entities
    std::vector<Item> mScenery;
    std::vector<Item> mClicks; // the game's click rectangles; one owner (cell) per entity, -1 the rope
    std::vector<std::string> mFaults;
};

} // namespace FieldLayout
