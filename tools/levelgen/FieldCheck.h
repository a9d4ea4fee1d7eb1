#pragma once

#include "tools/levelgen/FieldPlacement.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace FieldLayout
{

// The checks on a placed field: on the screen and clear of the top bar, on floors and clear of each
// other, of the order places and of the figures walking above, the clicks apart, the backdrop's water and
// sky free of what stands in them, and the backdrop's pieces free of the field.
class FieldCheck
{
public:
    FieldCheck(const FieldPlacement& placed, const Box& topBar);

    // The placing's faults, then the checks', each a short sentence naming the place; where thieves come,
    // also where their bags would rest.
    std::vector<std::string> Check(const std::vector<BackdropPiece>& backdrop, int background, bool thieves);

private:
    std::uint16_t Tile(int i, int j) const { return mPlaced.Tile(i, j); }
    void CheckFiguresAbove();
    void CheckQueues();
    void CheckInside(const Item& item, bool underBar = true);
    void CheckObjects();
    void CheckLadderTops(const Item& item, const char* covers = " covers ");
    bool WaterShows(int background, float x, float y) const;
    bool WaterUnder(int background, const Box& box, bool posts) const;
    void CheckWater(int background);
    void CheckBagRests(int background);
    void CheckDecorationWater(int background, int i, int j, std::uint16_t code);
    void CheckClicks();
    bool FloorAbove(const Box& box) const;
    bool OnFloor(const Box& box) const;
    void CheckStanding(const Item& piece, bool inFront);
    void CheckWheel(const BackdropPiece& wheel, const Item& item);
    void CheckBackdrop(const std::vector<BackdropPiece>& backdrop);

    const FieldPlacement& mPlaced;
    Box mTopBar;
    const std::array<const LevelMap::Grid*, 3>& mDecorations;
    const std::vector<Item>& mItems;
    const std::vector<Item>& mClimbs;
    const std::vector<Item>& mLadderTops;
    const std::vector<Item>& mReaches;
    const std::vector<Item>& mQueues;
    const std::vector<Item>& mScenery;
    const std::vector<Item>& mClicks;
    std::vector<std::string> mFaults;
};

} // namespace FieldLayout
