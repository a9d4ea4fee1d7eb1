#include "tools/levelgen/FieldPlacement.h"

#include "tools/BuildingPictures/BuildingArt.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace FieldLayout
{

namespace
{

// A scenery sprite is drawn this far above its map position (the game's scenery rise plus the origin).
constexpr float kSceneryRise = 65.0f + FieldGeometry::kOriginY;
// The link's wheel stands this far above the floor it hangs from.
constexpr float kLinkRise = 62.0f;
// The storehouse's flag pole, 27 pixels wide, from its knob down to the floor, on the flag's side.
constexpr float kPoleWidth = 27.0f;
constexpr float kPoleTop = -158.0f;
constexpr float kPoleLeftX = -70.0f;
constexpr float kPoleRightX = 107.0f;
// A building's work gauge: the progress bar's picture at its click area's outer edge (the left edge, or
// 40 pixels in from the right edge when drawn mirrored), 90 pixels above the area's middle, and kept on the
// screen between x 10 and 1014.
constexpr float kGaugeInFromRight = 40.0f;
constexpr float kGaugeRise = 90.0f;
constexpr float kGaugeScreenLeft = 10.0f;
constexpr float kGaugeScreenRight = 1014.0f;
// The building's click area, from its anchor cell's corner: mirrored or not.
constexpr float kBuildingClickLeft = -179.0f;
constexpr float kBuildingClickRight = 57.0f;
constexpr float kMirroredClickLeft = -185.0f;
constexpr float kMirroredClickRight = 51.0f;
constexpr float kBuildingClickTop = -128.0f;
constexpr float kBuildingClickBottom = 24.0f;
// The table that sells a link, at its top.
constexpr float kTableWidth = 74.0f;
constexpr float kTableHeight = 90.0f;

constexpr std::uint16_t kLinkCode = 1;
constexpr std::uint16_t kEntryCode = 2;
constexpr std::uint16_t kExitCode = 3;
constexpr std::uint16_t kFirstGardenCode = 4;
constexpr std::uint16_t kLastGardenCode = 9;
constexpr std::uint16_t kStorehouseCode = 10;
constexpr std::uint16_t kWellCode = 14;
constexpr std::uint16_t kShopCode = 17;
constexpr std::uint16_t kFirstBuildingCode = 25;
constexpr std::uint16_t kLastBuildingCode = 68;
constexpr int kCellsPerBuilding = 4;
// A building's meshes are drawn this far from its anchor cell's corner (the right one of its four), or,
// mirrored, flipped about this far right of it.
constexpr float kMeshLeft = 249.0f;
constexpr float kMeshRise = 174.0f;
constexpr float kMirroredMeshX = 121.0f;
// A house keeps this far from the screen's sides.
constexpr float kHouseMargin = 10.0f;
// The order places under an entity: five of 23 pixels, 18 below its cell's top, from its own left.
constexpr float kQueueDown = 18.0f;
constexpr float kQueueWidth = 5.0f * 23.0f;
constexpr float kQueueHeight = 23.0f;
constexpr float kBuildingQueueLeft = -120.0f;
constexpr float kBedQueueLeft = -56.0f;
constexpr float kWellQueueLeft = -22.0f;
// The houses by kind, in the order of their codes (a lot for sale carries its house's code less one).
constexpr std::array<const char*, 11> kBuildingNames = {
    "mill",      "juicer",         "sauce house", "roaster",       "confectionery", "bakery",
    "oil press", "sandwich house", "dough house", "packing house", "kitchen"};
constexpr std::uint16_t kSideMarker = 78;

void Unite(BuildingArt::Extent& into, const BuildingArt::Extent& other)
{
    into.left = std::min(into.left, other.left);
    into.top = std::min(into.top, other.top);
    into.right = std::max(into.right, other.right);
    into.bottom = std::max(into.bottom, other.bottom);
}

} // namespace

FieldPlacement::FieldPlacement(const LevelMap& map, const EntityPictures& pictures)
    : mTiles(map.GetGrid("tiles")), mObjects(map.GetGrid("objects")),
      mPictures(pictures), mDecorations{&map.GetGrid("decor0"), &map.GetGrid("decor1"),
                                        &map.GetGrid("decor2")}
{
    ReadObjects();
    ReadClimbs();
    ReadScenery(map);
}

std::uint16_t FieldPlacement::Tile(int i, int j) const
{
    return FieldGeometry::IsInside(i, j) ? mTiles[static_cast<std::size_t>(FieldGeometry::Index(i, j))] : 0;
}
std::uint16_t FieldPlacement::Object(int i, int j) const
{
    return FieldGeometry::IsInside(i, j) ? mObjects[static_cast<std::size_t>(FieldGeometry::Index(i, j))] : 0;
}

void FieldPlacement::Add(const std::string& what, int i, int j, float left, float top, float right,
                         float bottom, bool stands)
{
    const float x = CellX(i);
    const float y = CellY(j);
    mItems.push_back({what + " at " + Where(i, j),
                      {x + left, y + top, x + right, y + bottom},
                      j,
                      stands,
                      FieldGeometry::Index(i, j)});
}

void FieldPlacement::AddClick(const std::string& what, int i, int j, float left, float top, float right,
                              float bottom)
{
    const float x = CellX(i);
    const float y = CellY(j);
    mClicks.push_back({what + " at " + Where(i, j),
                       {x + left, y + top, x + right, y + bottom},
                       j,
                       true,
                       FieldGeometry::Index(i, j)});
}

// The boxes the entities draw their pictures in, from their cells as the game places them.
void FieldPlacement::ReadObjects()
{
    for (int j = 0; j < FieldGeometry::kRows; ++j)
    {
        int buildingCells = 0;
        for (int i = 0; i < FieldGeometry::kColumns; ++i)
        {
            const std::uint16_t code = Object(i, j);
            const bool entity = code == kStorehouseCode || code == kShopCode || code == kWellCode ||
                                InRange(code, kFirstGardenCode, kLastGardenCode) ||
                                InRange(code, kFirstBuildingCode, kLastBuildingCode);
            if (entity && (Tile(i, j) == kLadderTopTile || Tile(i, j) == kLinkTopTile))
            {
                mFaults.push_back("an object covers the top of the ladder or link at " + Where(i, j));
            }
            if (code == kStorehouseCode)
            {
                // Its roof may reach into the floor above, in front of that floor's earth. The flag
                // flies on the side a marker beside its foot or head names, else on the side
                // away from the field's middle.
                Add("the storehouse", i, j, -6.0f, -147.0f, 130.0f, 24.0f);
                const bool markedLeft = Object(i, j + 1) == kSideMarker || Object(i, j - 1) == kSideMarker;
                const bool markedRight =
                    Object(i + 1, j + 1) == kSideMarker || Object(i + 1, j - 1) == kSideMarker;
                const bool left = markedLeft || (!markedRight && i >= FieldGeometry::kColumns / 2);
                AddClick("the storehouse's click area", i, j, left ? 5.0f : 0.0f, -140.0f, 120.0f, 20.0f);
                AddClick("the storehouse's flag's click area", i, j, left ? -70.0f : 120.0f, -151.0f,
                         left ? 5.0f : 195.0f, -75.0f);
                // The pole's top and the flag, and the whole pole down to the floor beside the wall.
                if (left)
                {
                    Add("the storehouse's flag", i, j, -70.0f, -158.0f, -3.0f, -98.0f, false);
                }
                else
                {
                    Add("the storehouse's flag", i, j, 107.0f, -158.0f, 194.0f, -98.0f, false);
                }
                const float pole = left ? kPoleLeftX : kPoleRightX;
                Add("the storehouse's flag pole", i, j, pole, kPoleTop, pole + kPoleWidth,
                    FieldGeometry::kCellHeight, false);
            }
            else if (code == kShopCode && Object(i - 1, j) == kShopCode)
            {
                // The stall (with the wall behind its counter) on its two cells, a cabinet either side,
                // as their pictures draw them at every shop level.
                const Box& stall = mPictures.stall;
                const Box& left = mPictures.leftCabinet;
                const Box& right = mPictures.rightCabinet;
                Add("the shop's stall", i - 1, j, stall.left, stall.top, stall.right, stall.bottom);
                AddClick("the shop's click area", i - 1, j, -13.0f, -180.0f, 127.0f, 10.0f);
                Add("the shop's left cabinet", i - 1, j, left.left, left.top, left.right, left.bottom);
                Add("the shop's right cabinet", i - 1, j, right.left, right.top, right.right, right.bottom);
            }
            else if (code == kWellCode)
            {
                Add("the well", i, j, 5.0f, -72.0f, 95.0f, 24.0f);
                AddQueue("the well", i, j, kWellQueueLeft);
                AddClick("the well's click area", i, j, -20.0f, -80.0f, 98.0f, 45.0f);
            }
            else if (InRange(code, kFirstGardenCode, kLastGardenCode) && Object(i - 1, j) == code)
            {
                // Placed at its second cell: the fence behind the planks, a little beyond them, with
                // the tools, the scarecrow and the birdhouse on its post within its width, and the
                // finest look's rose arch, 120 pixels above the floor, within its height.
                Add("the garden bed", i, j, -76.0f, -120.0f, 76.0f, 42.0f);
                AddClick("the garden bed's click area", i, j, -74.0f, -90.0f, 74.0f, 45.0f);
                AddQueue("the garden bed", i, j, kBedQueueLeft);
            }
            else if (InRange(code, kFirstBuildingCode, kLastBuildingCode))
            {
                if (++buildingCells == kCellsPerBuilding)
                {
                    // Drawn mirrored when a marker by its left cell says so, or on the field's right.
                    const bool markedLeft =
                        Object(i - 3, j + 1) == kSideMarker || Object(i - 3, j - 1) == kSideMarker;
                    const bool markedRight =
                        Object(i, j + 1) == kSideMarker || Object(i, j - 1) == kSideMarker;
                    const bool mirrored = markedLeft || (!markedRight && i > FieldGeometry::kColumns / 2);
                    AddBuilding(code, i, j, mirrored);
                    AddClick("the building's click area", i, j,
                             mirrored ? kMirroredClickLeft : kBuildingClickLeft, kBuildingClickTop,
                             mirrored ? kMirroredClickRight : kBuildingClickRight, kBuildingClickBottom);
                    buildingCells = 0;
                }
            }
            else if (code == kEntryCode || code == kExitCode)
            {
                Add(code == kEntryCode ? "the buyers' entry signpost" : "the buyers' exit signpost", i, j,
                    2.0f, -45.0f, 60.0f, 24.0f);
            }
        }
    }
}

// Ladders (their rungs between the floors) and links (the rope below its top, with its wheel above).
void FieldPlacement::ReadClimbs()
{
    for (int i = 0; i < FieldGeometry::kColumns; ++i)
    {
        for (int j = 0; j < FieldGeometry::kRows; ++j)
        {
            const float x = CellX(i);
            const float y = CellY(j);
            if (Tile(i, j) == kLadderTopTile)
            {
                // The rails' ends come up through the floor, beside whatever stands there.
                mLadderTops.push_back({"the top of the ladder at " + Where(i, j),
                                       {x + kClimbInset, y, x + FieldGeometry::kCellWidth - kClimbInset,
                                        y + FieldGeometry::kCellHeight},
                                       j});
            }
            if (Tile(i, j) == kLadderTile)
            {
                mClimbs.push_back({"the ladder at " + Where(i, j),
                                   {x + kClimbInset, y, x + FieldGeometry::kCellWidth - kClimbInset,
                                    y + FieldGeometry::kCellHeight},
                                   j});
            }
            if (Object(i, j) == kLinkCode)
            {
                const bool top = Object(i, j - 1) != kLinkCode;
                // The rope answers clicks on its whole cells and, while for sale, on its table above.
                mClicks.push_back({"the link's click area at " + Where(i, j),
                                   {x, y, x + FieldGeometry::kCellWidth, y + FieldGeometry::kCellHeight},
                                   j,
                                   true,
                                   -1});
                if (top)
                {
                    mClicks.push_back({"the rope's table at " + Where(i, j),
                                       {x, y - kLinkRise, x + kTableWidth, y - kLinkRise + kTableHeight},
                                       j,
                                       true,
                                       -1});
                }
                mClimbs.push_back(
                    {"the link at " + Where(i, j),
                     {x + kLinkInset, top ? y - FieldGeometry::kCellHeight - kLinkRise : y,
                      x + FieldGeometry::kCellWidth - kLinkInset, y + FieldGeometry::kCellHeight},
                     j});
            }
        }
    }
}

void FieldPlacement::ReadScenery(const LevelMap& map)
{
    for (const LevelMap::Scenery& scenery : map.GetScenery())
    {
        float width = 0.0f;
        float height = 0.0f;
        if (scenery.table == "Flag")
        {
            width = 64.0f;
            height = 64.0f;
        }
        else
        {
            mFaults.push_back("scenery '" + scenery.table + "' has no known size");
            continue;
        }
        const float top = scenery.y - kSceneryRise;
        mScenery.push_back(
            {"the scenery " + scenery.table + " at x " + Number(scenery.x) + ", y " + Number(scenery.y),
             {scenery.x, top, scenery.x + width, top + height},
             0});
    }
}

// The house a lot holds or will hold, at any of its levels, as its meshes draw it.
void FieldPlacement::AddBuilding(std::uint16_t code, int i, int j, bool mirrored)
{
    const std::size_t kind = static_cast<std::size_t>(code - kFirstBuildingCode) / kCellsPerBuilding;
    const std::vector<BuildingArt::Kind>& kinds = BuildingArt::Kinds();
    if (kind >= kinds.size() || kind >= kBuildingNames.size())
    {
        mFaults.push_back("the object code " + std::to_string(code) + " at " + Where(i, j) +
                          " is no building");
        return;
    }
    // At any of its three levels: a player may upgrade it in play.
    BuildingArt::Extents extents = BuildingArt::DrawnExtents(kinds[kind], 1);
    for (int level = 2; level <= 3; ++level)
    {
        const BuildingArt::Extents upgraded = BuildingArt::DrawnExtents(kinds[kind], level);
        Unite(extents.house, upgraded.house);
        Unite(extents.reach, upgraded.reach);
    }
    const std::string name = std::string("the ") + kBuildingNames[kind];
    const auto box = [&](const BuildingArt::Extent& extent)
    {
        const float x = CellX(i);
        const float y = CellY(j);
        return Box{x + (mirrored ? kMirroredMeshX - extent.right : extent.left - kMeshLeft),
                   y + extent.top - kMeshRise,
                   x + (mirrored ? kMirroredMeshX - extent.left : extent.right - kMeshLeft),
                   y + extent.bottom - kMeshRise};
    };
    const Box house = box(extents.house);
    mItems.push_back({name + " at " + Where(i, j), house, j, true, FieldGeometry::Index(i, j), true});
    mReaches.push_back({name + "'s fence or barrel at " + Where(i, j), box(extents.reach), j});
    // A house whose wall stands at the screen's side reads as cut off by it.
    if (house.left < kScreenAbovePanel.left + kHouseMargin ||
        house.right > kScreenAbovePanel.right - kHouseMargin)
    {
        mFaults.push_back(name + " at " + Where(i, j) + " stands against the screen's side (x " +
                          Number(house.left) + " to " + Number(house.right) + ")");
    }
    AddQueue(name, i, j, kBuildingQueueLeft);
    CheckGauge(name, i, j, mirrored, house);
}

// The work gauge stands beside its house, over neither its walls nor its windows: the screen's side
// moves it in, over the house, when the house stands too near that side.
void FieldPlacement::CheckGauge(const std::string& name, int i, int j, bool mirrored, const Box& house)
{
    const float x = CellX(i);
    const float y = CellY(j);
    const float clickLeft = x + (mirrored ? kMirroredClickLeft : kBuildingClickLeft);
    const float clickRight = x + (mirrored ? kMirroredClickRight : kBuildingClickRight);
    float left = mirrored ? clickRight - kGaugeInFromRight : clickLeft;
    if (left < 0.0f)
    {
        left = kGaugeScreenLeft;
    }
    if (left + mPictures.gaugeWidth > kGaugeScreenRight)
    {
        left = kGaugeScreenRight - mPictures.gaugeWidth;
    }
    const float top = y + (kBuildingClickTop + kBuildingClickBottom) * 0.5f - kGaugeRise;
    const Box gauge{left, top, left + mPictures.gaugeWidth, top + mPictures.gaugeHeight};
    // The gauge stands over the field like any object: clear of the others, of the ladders' tops and of
    // the water.
    mItems.push_back({name + "'s work gauge at " + Where(i, j), gauge, j, false, FieldGeometry::Index(i, j)});
    if (Overlap(gauge, house))
    {
        mFaults.push_back(name + "'s work gauge at " + Where(i, j) + " covers its walls (x " +
                          Number(gauge.left) + " to " + Number(gauge.right) + ", the house x " +
                          Number(house.left) + " to " + Number(house.right) + ")");
    }
}

// The row of order places an entity draws under its foot, over its floor's earth: no house of another
// floor may reach into it (a roof under an upper floor makes that floor read as the house's roof).
void FieldPlacement::AddQueue(const std::string& owner, int i, int j, float left)
{
    const float x = CellX(i);
    const float y = CellY(j);
    mQueues.push_back({owner + "'s order places at " + Where(i, j),
                       {x + left, y + kQueueDown, x + left + kQueueWidth, y + kQueueDown + kQueueHeight},
                       j,
                       false,
                       FieldGeometry::Index(i, j)});
}

// The characters are drawn after the entities: whoever walks on a floor above an entity is drawn over

} // namespace FieldLayout
