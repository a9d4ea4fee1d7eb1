#include "tools/levelgen/FieldLayout.h"

#include "game/Game/Backdrop/Bk01.h"
#include "game/Game/Backdrop/Bk03.h"
#include "game/Game/Field/FieldGeometry.h"
#include "tools/BuildingPictures/BuildingArt.h"
#include "tools/StorePictures/StoreArt.h"
#include "tools/levelgen/BackdropWater.h"
#include "tools/levelgen/LevelPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace FieldLayout
{

namespace
{

// The screen, above the panel; the top bar, measured from the panel's layout, covers its top.
constexpr Box kScreenAbovePanel{0.0f, 0.0f, 1024.0f, 676.0f};
// Boxes may touch by this much before they count as standing in each other.
constexpr float kTouch = 4.0f;
// A scenery sprite is drawn this far above its map position (the game's scenery rise plus the origin).
constexpr float kSceneryRise = 65.0f + FieldGeometry::kOriginY;
// Feet count as on a floor from a little above its grass line to a little into its earth.
constexpr float kAboveFloor = 6.0f;
constexpr float kIntoFloor = 16.0f;
// A ladder's rails run in the middle half of their column, a link's rope in its middle quarter.
constexpr float kClimbInset = 16.0f;
constexpr float kLinkInset = 24.0f;
// The link's wheel stands this far above the floor it hangs from.
constexpr float kLinkRise = 62.0f;
// Whoever walks on a floor is drawn over what the entities drew before the characters: their boots reach
// down to 32 pixels below the floor's top (the game's drawing tests hold every figure to it), their heads
// this far above it.
constexpr float kBootsBelowFloor = 32.0f;
constexpr float kHeadsAboveFloor = 120.0f;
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

constexpr std::uint16_t kLadderTile = 71;
constexpr std::uint16_t kLadderTopTile = 147;
constexpr std::uint16_t kLinkTopTile = 66;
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
// The decorations the tile sheet draws: flowers, bushes, a fence with a post every 32 pixels.
constexpr std::uint16_t kFirstFlowerDecoration = 11;
constexpr std::uint16_t kLastFlowerDecoration = 14;
constexpr std::uint16_t kFirstBushDecoration = 15;
constexpr std::uint16_t kLastBushDecoration = 16;
constexpr std::uint16_t kFenceDecoration = 17;
constexpr float kFencePostSpacing = 32.0f;
constexpr float kFencePostWidth = 5.0f;

struct Item
{
    std::string what;
    Box box;
    int row = 0;
    bool stands = true; // false for parts drawn in the air (the storehouse's flag)
    int cell = -1;      // the entity's cell: parts of one entity may touch
    bool house = false; // a production building
};

bool InRange(int code, int first, int last)
{
    return code >= first && code <= last;
}

bool IsFloor(std::uint16_t code)
{
    return InRange(code, 2, 6) || InRange(code, 180, 184) || InRange(code, 196, 200) ||
           InRange(code, 212, 216) || code == kLadderTopTile || code == kLinkTopTile;
}

float CellX(int i)
{
    return FieldGeometry::CellX(i);
}

float CellY(int j)
{
    return FieldGeometry::CellY(j);
}

bool Overlap(const Box& a, const Box& b)
{
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kTouch &&
           std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > kTouch;
}

std::string Where(int i, int j)
{
    return "column " + std::to_string(i) + ", row " + std::to_string(j);
}

std::string Number(float value)
{
    return std::to_string(static_cast<int>(std::lround(value)));
}

// The first and last column a box's middle stands over.
std::pair<int, int> Columns(const Box& box)
{
    const int first = static_cast<int>(std::floor((box.left + kClimbInset) / FieldGeometry::kCellWidth));
    const int last =
        static_cast<int>(std::floor((box.right - kClimbInset - 1.0f) / FieldGeometry::kCellWidth));
    return {std::clamp(first, 0, FieldGeometry::kColumns - 1),
            std::clamp(last, 0, FieldGeometry::kColumns - 1)};
}

void Unite(BuildingArt::Extent& into, const BuildingArt::Extent& other)
{
    into.left = std::min(into.left, other.left);
    into.top = std::min(into.top, other.top);
    into.right = std::max(into.right, other.right);
    into.bottom = std::max(into.bottom, other.bottom);
}

const Platform::Image& BackdropPicture(int index);

class Layout
{
public:
    Layout(const LevelMap& map, const Box& topBar, const EntityPictures& pictures)
        : mTiles(map.GetGrid("tiles")), mObjects(map.GetGrid("objects")), mTopBar(topBar),
          mPictures(pictures), mDecorations{&map.GetGrid("decor0"), &map.GetGrid("decor1"),
                                            &map.GetGrid("decor2")}
    {
        ReadObjects();
        ReadClimbs();
        ReadScenery(map);
    }

    std::vector<std::string> Check(const std::vector<BackdropPiece>& backdrop, int background)
    {
        CheckWater(background);
        for (const Item& item : mItems)
        {
            CheckInside(item);
        }
        for (const Item& climb : mClimbs)
        {
            CheckInside(climb);
        }
        for (const Item& reach : mReaches)
        {
            CheckInside(reach, false);
        }
        CheckObjects();
        CheckFiguresAbove();
        CheckQueues();
        CheckClicks();
        for (const Item& scenery : mScenery)
        {
            CheckInside(scenery);
            CheckStanding(scenery, true);
        }
        CheckBackdrop(backdrop);
        return mFaults;
    }

private:
    std::uint16_t Tile(int i, int j) const
    {
        return FieldGeometry::IsInside(i, j) ? mTiles[static_cast<std::size_t>(FieldGeometry::Index(i, j))]
                                             : 0;
    }
    std::uint16_t Object(int i, int j) const
    {
        return FieldGeometry::IsInside(i, j) ? mObjects[static_cast<std::size_t>(FieldGeometry::Index(i, j))]
                                             : 0;
    }

    void Add(const std::string& what, int i, int j, float left, float top, float right, float bottom,
             bool stands = true)
    {
        const float x = CellX(i);
        const float y = CellY(j);
        mItems.push_back({what + " at " + Where(i, j),
                          {x + left, y + top, x + right, y + bottom},
                          j,
                          stands,
                          FieldGeometry::Index(i, j)});
    }

    void AddClick(const std::string& what, int i, int j, float left, float top, float right, float bottom)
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
    void ReadObjects()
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
                    const bool markedLeft =
                        Object(i, j + 1) == kSideMarker || Object(i, j - 1) == kSideMarker;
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
                    Add("the shop's right cabinet", i - 1, j, right.left, right.top, right.right,
                        right.bottom);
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
                    // the tools, the scarecrow and the birdhouse on its post within its width.
                    Add("the garden bed", i, j, -76.0f, -95.0f, 76.0f, 42.0f);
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
    void ReadClimbs()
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

    void ReadScenery(const LevelMap& map)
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
    void AddBuilding(std::uint16_t code, int i, int j, bool mirrored)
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
    void CheckGauge(const std::string& name, int i, int j, bool mirrored, const Box& house)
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
        const float top = y - (kBuildingClickBottom - kBuildingClickTop) * 0.5f - kGaugeRise;
        const Box gauge{left, top, left + mPictures.gaugeWidth, top + mPictures.gaugeHeight};
        if (Overlap(gauge, house))
        {
            mFaults.push_back(name + "'s work gauge at " + Where(i, j) + " covers its walls (x " +
                              Number(gauge.left) + " to " + Number(gauge.right) + ", the house x " +
                              Number(house.left) + " to " + Number(house.right) + ")");
        }
    }

    // The row of order places an entity draws under its foot, over its floor's earth: no house of another
    // floor may reach into it (a roof under an upper floor makes that floor read as the house's roof).
    void AddQueue(const std::string& owner, int i, int j, float left)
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
    // whatever of it reaches up to his boots. Only the storehouse draws after them.
    void CheckFiguresAbove()
    {
        for (const Item& item : mItems)
        {
            if (item.what.rfind("the storehouse", 0) == 0)
            {
                continue;
            }
            for (int j = 0; j < item.row; ++j)
            {
                const auto [first, last] = Columns(item.box);
                for (int i = std::max(first - 1, 0); i <= std::min(last + 1, FieldGeometry::kColumns - 1);
                     ++i)
                {
                    const Box figures{CellX(i), CellY(j) - kHeadsAboveFloor,
                                      CellX(i) + FieldGeometry::kCellWidth, CellY(j) + kBootsBelowFloor};
                    if (IsFloor(Tile(i, j)) && Overlap(figures, item.box))
                    {
                        mFaults.push_back("whoever walks on the floor at " + Where(i, j) + " is drawn over " +
                                          item.what + " (its top at y " + Number(item.box.top) +
                                          ", their boots down to y " + Number(figures.bottom) + ")");
                        break;
                    }
                }
            }
        }
    }

    void CheckQueues()
    {
        for (const Item& queue : mQueues)
        {
            CheckInside(queue);
            for (const Item& item : mItems)
            {
                if (item.house && item.row != queue.row && Overlap(queue.box, item.box))
                {
                    mFaults.push_back(item.what + " reaches into " + queue.what);
                }
            }
        }
    }

    // On the screen above the panel and, unless only its reach is asked, clear of the top bar.
    void CheckInside(const Item& item, bool underBar = true)
    {
        const Box& b = item.box;
        if (b.left < kScreenAbovePanel.left || b.right > kScreenAbovePanel.right ||
            b.top < kScreenAbovePanel.top || b.bottom > kScreenAbovePanel.bottom)
        {
            mFaults.push_back(item.what + " runs off the play area (x " + Number(b.left) + " to " +
                              Number(b.right) + ", y " + Number(b.top) + " to " + Number(b.bottom) + ")");
        }
        else if (underBar && b.top < mTopBar.bottom && b.bottom > mTopBar.top && b.left < mTopBar.right &&
                 b.right > mTopBar.left)
        {
            mFaults.push_back(item.what + " reaches under the top bar (its top at y " + Number(b.top) +
                              ", the bar's foot at y " + Number(mTopBar.bottom) + ")");
        }
    }

    void CheckObjects()
    {
        for (std::size_t a = 0; a < mItems.size(); ++a)
        {
            const Item& item = mItems[a];
            if (item.stands)
            {
                const auto [first, last] = Columns(item.box);
                for (int i = first; i <= last; ++i)
                {
                    if (!IsFloor(Tile(i, item.row)))
                    {
                        mFaults.push_back(item.what + " has no floor under " + Where(i, item.row));
                        break;
                    }
                }
            }
            for (std::size_t b = a + 1; b < mItems.size(); ++b)
            {
                if (item.cell != mItems[b].cell && Overlap(item.box, mItems[b].box))
                {
                    mFaults.push_back(item.what + " and " + mItems[b].what + " stand in each other");
                }
            }
            for (const Item& climb : mClimbs)
            {
                if (Overlap(item.box, climb.box))
                {
                    mFaults.push_back(climb.what + " runs through " + item.what);
                    break;
                }
            }
            CheckLadderTops(item);
        }
    }

    // The shop's stall and cabinets leave the rails' ends of a ladder that comes up beside them clear.
    void CheckLadderTops(const Item& item)
    {
        if (item.what.rfind("the shop's", 0) != 0)
        {
            return;
        }
        for (const Item& top : mLadderTops)
        {
            if (top.row == item.row && Overlap(item.box, top.box))
            {
                mFaults.push_back(item.what + " covers " + top.what);
            }
        }
    }

    // Whether the backdrop's water shows at a point: not behind a floor, and between the top bar and the
    // panel.
    bool WaterShows(int background, float x, float y) const
    {
        if (y < mTopBar.bottom || y >= kScreenAbovePanel.bottom || x < kScreenAbovePanel.left ||
            x >= kScreenAbovePanel.right)
        {
            return false;
        }
        const int i = static_cast<int>(std::floor((x - FieldGeometry::kOriginX) / FieldGeometry::kCellWidth));
        const int j =
            static_cast<int>(std::floor((y - FieldGeometry::kOriginY) / FieldGeometry::kCellHeight));
        return !IsFloor(Tile(i, j)) && BackdropWater::IsWater(background, x, y);
    }

    // Water under any of the box's points, taken every few pixels; `posts` keeps only a fence's posts.
    bool WaterUnder(int background, const Box& box, bool posts) const
    {
        constexpr float kStep = 2.0f;
        for (float y = box.top; y < box.bottom; y += kStep)
        {
            for (float x = box.left; x < box.right; x += 1.0f)
            {
                if ((!posts || std::fmod(x, kFencePostSpacing) < kFencePostWidth) &&
                    WaterShows(background, x, y))
                {
                    return true;
                }
            }
        }
        return false;
    }

    // The backdrop's water shows where no floor covers it: what hangs below a floor (a bed's front fence)
    // and the maps' decorations (fences, flowers, bushes) must not stand in it.
    void CheckWater(int background)
    {
        for (const Item& item : mItems)
        {
            const float foot = CellY(item.row) + FieldGeometry::kCellHeight;
            if (item.box.bottom > foot + kTouch &&
                WaterUnder(background, {item.box.left, foot, item.box.right, item.box.bottom}, false))
            {
                mFaults.push_back(item.what + " stands in the backdrop's water");
            }
        }
        for (std::size_t layer = 0; layer < mDecorations.size(); ++layer)
        {
            for (int j = 0; j < FieldGeometry::kRows; ++j)
            {
                for (int i = 0; i < FieldGeometry::kColumns; ++i)
                {
                    CheckDecorationWater(
                        background, i, j,
                        (*mDecorations[layer])[static_cast<std::size_t>(FieldGeometry::Index(i, j))]);
                }
            }
        }
    }

    void CheckDecorationWater(int background, int i, int j, std::uint16_t code)
    {
        // Stones may lie in a stream; a fence, flowers or a bush may not stand in it.
        std::string what;
        if (code == kFenceDecoration)
        {
            what = "the fence's posts at " + Where(i, j) + " stand";
        }
        else if (InRange(code, kFirstFlowerDecoration, kLastFlowerDecoration))
        {
            what = "the flowers at " + Where(i, j) + " grow";
        }
        else if (InRange(code, kFirstBushDecoration, kLastBushDecoration))
        {
            what = "the bush at " + Where(i, j) + " stands";
        }
        else
        {
            return;
        }
        // The last row is drawn again below the field, down to the panel.
        const float rows = j == FieldGeometry::kRows - 1 ? 2.0f : 1.0f;
        const Box box{CellX(i), CellY(j), CellX(i) + FieldGeometry::kCellWidth,
                      CellY(j) + FieldGeometry::kCellHeight * rows};
        if (WaterUnder(background, box, code == kFenceDecoration))
        {
            mFaults.push_back(what + " in the backdrop's water");
        }
        // Off the floors it stands on the backdrop's land, not in its sky.
        const Platform::Image& picture = BackdropPicture(background);
        const int footX = static_cast<int>(CellX(i) + FieldGeometry::kCellWidth / 2.0f);
        const int footY = static_cast<int>(CellY(j) + FieldGeometry::kCellHeight) - 1;
        if (!IsFloor(Tile(i, j)) && !IsFloor(Tile(i, j + 1)) && footY >= 0 && footY < picture.height &&
            (picture.At(footX, footY) >> 24) == 0 && !LevelPictures::ShowsWater(picture, footX, footY))
        {
            mFaults.push_back(what + " in the backdrop's sky");
        }
    }

    // A click meant for one entity must not land on another: their click rectangles may not overlap.
    void CheckClicks()
    {
        for (std::size_t a = 0; a < mClicks.size(); ++a)
        {
            for (std::size_t b = a + 1; b < mClicks.size(); ++b)
            {
                const Box& p = mClicks[a].box;
                const Box& q = mClicks[b].box;
                if (mClicks[a].cell != mClicks[b].cell && p.left < q.right && q.left < p.right &&
                    p.top < q.bottom && q.top < p.bottom)
                {
                    mFaults.push_back(mClicks[a].what + " and " + mClicks[b].what + " overlap");
                }
            }
        }
    }

    // A floor tile in one of the box's columns whose grass lies above the feet.
    bool FloorAbove(const Box& box) const
    {
        const auto [first, last] = Columns(box);
        for (int i = first; i <= last; ++i)
        {
            for (int j = 0; j < FieldGeometry::kRows; ++j)
            {
                if (IsFloor(Tile(i, j)) && CellY(j) + FieldGeometry::kCellHeight <= box.bottom - kAboveFloor)
                {
                    return true;
                }
            }
        }
        return false;
    }

    bool OnFloor(const Box& box) const
    {
        const int middle =
            static_cast<int>(std::floor((box.left + box.right) / 2.0f / FieldGeometry::kCellWidth));
        for (int j = 0; j < FieldGeometry::kRows; ++j)
        {
            if (IsFloor(Tile(middle, j)) && box.bottom >= CellY(j) - kAboveFloor &&
                box.bottom <= CellY(j) + kIntoFloor)
            {
                return true;
            }
        }
        return false;
    }

    // Standing on a floor (only what is drawn in front of the floors can), or in the open backdrop with no
    // floor above; and against no object.
    void CheckStanding(const Item& piece, bool inFront)
    {
        if (!(inFront && OnFloor(piece.box)) && FloorAbove(piece.box))
        {
            mFaults.push_back(piece.what + " hangs between floors (its foot at y " +
                              Number(piece.box.bottom) + ")");
        }
        for (const Item& item : mItems)
        {
            if (Overlap(piece.box, item.box))
            {
                mFaults.push_back(piece.what + " stands on or in " + item.what);
            }
        }
        for (const Item& climb : mClimbs)
        {
            if (Overlap(piece.box, climb.box))
            {
                mFaults.push_back(piece.what + " stands in " + climb.what);
                break;
            }
        }
    }

    // The wheel seen in its stream: no floor across it above the water, the water at its foot not behind a
    // floor, and nothing of the field standing in front of it.
    void CheckWheel(const BackdropPiece& wheel, const Item& item)
    {
        const auto [first, last] = Columns(wheel.box);
        for (int i = first; i <= last; ++i)
        {
            for (int j = 0; j < FieldGeometry::kRows; ++j)
            {
                if (IsFloor(Tile(i, j)) && CellY(j) + FieldGeometry::kCellHeight > wheel.box.top + kTouch &&
                    CellY(j) < wheel.waterLine)
                {
                    mFaults.push_back("the floor at " + Where(i, j) + " runs across " + item.what);
                    break;
                }
            }
        }
        // Down the middle, from the water to the wheel's foot: at least half of it shows.
        const float middle = (wheel.box.left + wheel.box.right) / 2.0f;
        const int i =
            static_cast<int>(std::floor((middle - FieldGeometry::kOriginX) / FieldGeometry::kCellWidth));
        int shown = 0;
        int all = 0;
        for (float y = wheel.waterLine; y < wheel.box.bottom; y += 1.0f, ++all)
        {
            const int j =
                static_cast<int>(std::floor((y - FieldGeometry::kOriginY) / FieldGeometry::kCellHeight));
            shown += IsFloor(Tile(i, j)) ? 0 : 1;
        }
        if (shown * 2 < all)
        {
            mFaults.push_back(item.what + " stands with its foot and its water behind a floor");
        }
        for (const Item& object : mItems)
        {
            if (Overlap(item.box, object.box))
            {
                mFaults.push_back(object.what + " stands in front of " + item.what);
            }
        }
    }

    void CheckBackdrop(const std::vector<BackdropPiece>& backdrop)
    {
        for (std::size_t p = 0; p < backdrop.size(); ++p)
        {
            const BackdropPiece& piece = backdrop[p];
            const Item item{"the backdrop's " + piece.name, piece.box, 0};
            CheckInside(item);
            if (piece.wheel)
            {
                CheckWheel(piece, item);
                continue;
            }
            if (!piece.sail)
            {
                CheckStanding(item, false);
                continue;
            }
            if (FloorAbove(piece.box))
            {
                mFaults.push_back(item.what + " turns under a floor");
            }
            for (std::size_t q = p + 1; q < backdrop.size(); ++q)
            {
                const BackdropPiece& other = backdrop[q];
                if (!other.sail)
                {
                    continue;
                }
                const float dx = (piece.box.left + piece.box.right - other.box.left - other.box.right) / 2.0f;
                const float dy = (piece.box.top + piece.box.bottom - other.box.top - other.box.bottom) / 2.0f;
                const float reach =
                    (piece.box.right - piece.box.left + other.box.right - other.box.left) / 2.0f;
                if (dx * dx + dy * dy < reach * reach)
                {
                    mFaults.push_back("the backdrop's " + piece.name + " and " + other.name +
                                      " cross their sails");
                }
            }
        }
    }

    const LevelMap::Grid& mTiles;
    const LevelMap::Grid& mObjects;
    Box mTopBar;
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

// The animals a backdrop's list sets: "{ x, y, "Table", period, scale, ..." lines; 64 x 48 each, scaled.
// How far a picture's drawn pixels reach from its middle, as a share of its side.
float PictureReach(const Platform::Image& picture)
{
    const float middleX = static_cast<float>(picture.width) * 0.5f;
    const float middleY = static_cast<float>(picture.height) * 0.5f;
    float reach = 0.0f;
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
        {
            if ((picture.At(x, y) >> 24) != 0)
            {
                // The pixel's farthest corner.
                const float dx = std::fabs(static_cast<float>(x) + 0.5f - middleX) + 0.5f;
                const float dy = std::fabs(static_cast<float>(y) + 0.5f - middleY) + 0.5f;
                reach = std::fmax(reach, std::hypot(dx, dy));
            }
        }
    }
    return picture.width > 0 ? reach / static_cast<float>(picture.width) : 0.0f;
}

float SailArmReach()
{
    static const float reach = PictureReach(LevelPictures::MillSail());
    return reach;
}

const Platform::Image& BackdropPicture(int index)
{
    index = std::clamp(index, 0, 3);
    static const std::array<Platform::Image, 4> pictures{
        LevelPictures::Backdrop(0), LevelPictures::Backdrop(1), LevelPictures::Backdrop(2),
        LevelPictures::Backdrop(3)};
    return pictures[static_cast<std::size_t>(index)];
}

// How far the water wheel reaches from its hub on the screen.
float WheelReach()
{
    static const float reach = PictureReach(LevelPictures::WaterWheel()) * Bk03::kWheelSize;
    return reach;
}

// Where the river backdrop's water starts under the wheel's hub, down to the picture's foot.
float WheelWaterLine()
{
    const Platform::Image& picture = BackdropPicture(2);
    const BackdropWater::Point hub = BackdropWater::WaterWheelHub();
    const int x = static_cast<int>(std::floor(hub.x));
    for (int y = static_cast<int>(std::floor(hub.y)); y < picture.height; ++y)
    {
        if (LevelPictures::ShowsWater(picture, x, y))
        {
            return static_cast<float>(y);
        }
    }
    return static_cast<float>(picture.height);
}

std::vector<BackdropPiece> ReadAnimals(const std::filesystem::path& file)
{
    std::vector<BackdropPiece> animals;
    std::ifstream in(file);
    const std::regex entry(
        R"re(\{\s*(-?[0-9.]+)\s*,\s*(-?[0-9.]+)\s*,\s*"(\w+)"\s*,\s*[0-9.]+\s*,\s*([0-9.]+))re");
    for (std::string line; std::getline(in, line);)
    {
        std::smatch match;
        if (std::regex_search(line, match, entry))
        {
            const float x = std::stof(match[1]);
            const float y = std::stof(match[2]);
            const float scale = std::stof(match[4]);
            // Drawn round its position.
            animals.push_back({std::string(match[3]) + " at x " + match[1].str() + ", y " + match[2].str(),
                               {x - 32.0f * scale, y - 24.0f * scale, x + 32.0f * scale, y + 24.0f * scale},
                               false});
        }
    }
    return animals;
}

// The numbers of a "Key = { a, b, ... }" on a line; empty when the line has none.
std::vector<float> Numbers(const std::string& line, const std::string& key)
{
    const std::regex pattern("\\b" + key + R"re(\s*=\s*\{([-0-9., ]*)\})re");
    std::smatch match;
    std::vector<float> numbers;
    if (std::regex_search(line, match, pattern))
    {
        std::istringstream list(std::regex_replace(match[1].str(), std::regex(","), " "));
        for (float value = 0.0f; list >> value;)
        {
            numbers.push_back(value);
        }
    }
    return numbers;
}

void Include(Box& box, const Box& more)
{
    box.left = std::min(box.left, more.left);
    box.top = std::min(box.top, more.top);
    box.right = std::max(box.right, more.right);
    box.bottom = std::max(box.bottom, more.bottom);
}

} // namespace

bool TopBar(const std::filesystem::path& media, Box& bar)
{
    // The block "TopInfo = { ... }": the bar's picture and place, then its children, each "{ Type = ...".
    std::ifstream in(media / "Panel.gui");
    std::string block;
    bool inside = false;
    for (std::string line; std::getline(in, line);)
    {
        if (!inside)
        {
            inside = line.rfind("TopInfo", 0) == 0;
        }
        else if (line.rfind("}", 0) == 0)
        {
            break;
        }
        else
        {
            block += line + "\n";
        }
    }
    const std::size_t firstChild = block.find("{ Type");
    const std::string head = block.substr(0, firstChild);
    const std::vector<float> size = Numbers(head, "SrcRect");
    const std::vector<float> place = Numbers(head, "Pos");
    if (size.size() != 4 || place.size() != 2)
    {
        return false;
    }
    const float x = place[0];
    const float y = place[1];
    bar = {x, y, x + size[2] - size[0], y + size[3] - size[1]};
    for (std::size_t at = firstChild; at != std::string::npos;)
    {
        const std::size_t next = block.find("{ Type", at + 1);
        const std::string child = block.substr(at, next == std::string::npos ? std::string::npos : next - at);
        at = next;
        // Placed relative to the bar: a button by its normal look, a picture by its size, a text by its area.
        const std::vector<float> pos = Numbers(child, "Pos");
        std::vector<float> picture = Numbers(child, "Normal");
        picture = picture.size() == 4 ? picture : Numbers(child, "SrcRect");
        const std::vector<float> text = Numbers(child, "TextArea");
        if (pos.size() == 2 && picture.size() == 4)
        {
            Include(bar, {x + pos[0], y + pos[1], x + pos[0] + picture[2] - picture[0],
                          y + pos[1] + picture[3] - picture[1]});
        }
        else if (text.size() == 4)
        {
            Include(bar, {x + text[0], y + text[1], x + text[2], y + text[3]});
        }
    }
    return bar.bottom > bar.top && bar.right > bar.left;
}

std::vector<BackdropPiece> BackdropPieces(const std::filesystem::path& media, int background)
{
    std::vector<BackdropPiece> pieces;
    if (background == 0)
    {
        // Each sail as far as its arms reach round its hub at any turn: the picture's farthest drawn
        // pixel from its middle, through the sail's skewed square.
        const float armReach = SailArmReach();
        for (std::size_t s = 0; s < Bk01::kSailPositions.size(); ++s)
        {
            const BackdropWater::Point hub = BackdropWater::MillSailHub(s);
            const float reach = BackdropWater::MillSailReach(s, armReach);
            pieces.push_back({"sail " + std::to_string(s + 1),
                              {hub.x - reach, hub.y - reach, hub.x + reach, hub.y + reach},
                              true});
        }
    }
    else if (background == 2)
    {
        const BackdropWater::Point hub = BackdropWater::WaterWheelHub();
        const float reach = WheelReach();
        BackdropPiece wheel{"water wheel", {hub.x - reach, hub.y - reach, hub.x + reach, hub.y + reach}};
        wheel.wheel = true;
        wheel.waterLine = WheelWaterLine();
        pieces.push_back(wheel);
        for (BackdropPiece& animal : ReadAnimals(media / "bk03_animal.lua"))
        {
            pieces.push_back(std::move(animal));
        }
    }
    return pieces;
}

std::vector<std::string> CheckBackdropPictures()
{
    std::vector<std::string> faults;
    const auto at = [](float x, float y) { return "(" + Number(x) + ", " + Number(y) + ")"; };

    // The mill river: its water only on the mesh, and some of it in every cell of the mesh.
    const Platform::Image& mill = BackdropPicture(0);
    std::array<bool, BackdropWater::kMillRiverCells> cellHasWater{};
    bool offMesh = false;
    for (int y = 0; y < mill.height; ++y)
    {
        for (int x = 0; x < mill.width; ++x)
        {
            if (!LevelPictures::ShowsWater(mill, x, y))
            {
                continue;
            }
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            const int cell = BackdropWater::MillRiverCell(fx, fy);
            if (cell >= 0)
            {
                cellHasWater[static_cast<std::size_t>(cell)] = true;
            }
            else if (!offMesh)
            {
                offMesh = true;
                faults.push_back("the mill backdrop's river shows beyond its water mesh at " + at(fx, fy));
            }
        }
    }
    for (std::size_t cell = 0; cell < cellHasWater.size(); ++cell)
    {
        if (!cellHasWater[cell])
        {
            faults.push_back("the mill backdrop's water mesh lays cell " + std::to_string(cell + 1) +
                             " where the picture shows no river");
        }
    }

    // Each sail turns on its mill: the picture is solid round its hub, and no water.
    for (std::size_t s = 0; s < Bk01::kSailPositions.size(); ++s)
    {
        const BackdropWater::Point hub = BackdropWater::MillSailHub(s);
        bool held = true;
        for (int dy = -2; dy <= 2; ++dy)
        {
            for (int dx = -2; dx <= 2; ++dx)
            {
                const int x = static_cast<int>(std::floor(hub.x)) + dx;
                const int y = static_cast<int>(std::floor(hub.y)) + dy;
                held = held && x >= 0 && y >= 0 && x < mill.width && y < mill.height &&
                       (mill.At(x, y) >> 24) == 0xFF && !LevelPictures::ShowsWater(mill, x, y);
            }
        }
        if (!held)
        {
            faults.push_back("the mill backdrop's sail " + std::to_string(s + 1) +
                             " turns off its mill (its hub at " + at(hub.x, hub.y) + ")");
        }
    }

    // The water wheel: its hub on land, above the water; its foot in the stream.
    const Platform::Image& river = BackdropPicture(2);
    const BackdropWater::Point hub = BackdropWater::WaterWheelHub();
    const int hubX = static_cast<int>(std::floor(hub.x));
    const int hubY = static_cast<int>(std::floor(hub.y));
    if (hubX < 0 || hubY < 0 || hubX >= river.width || hubY >= river.height ||
        (river.At(hubX, hubY) >> 24) != 0xFF || LevelPictures::ShowsWater(river, hubX, hubY))
    {
        faults.push_back("the river backdrop's water wheel has its hub in the sky or the water at " +
                         at(hub.x, hub.y));
    }
    // The lowest boards reach this far into the water.
    constexpr float kWheelInWater = 10.0f;
    const float waterLine = WheelWaterLine();
    if (waterLine > hub.y + WheelReach() - kWheelInWater)
    {
        faults.push_back("the river backdrop's water wheel stands out of its stream (the water starts at y " +
                         Number(waterLine) + " under its hub)");
    }
    return faults;
}

std::vector<std::string> Check(const LevelMap& map, const std::vector<BackdropPiece>& backdrop,
                               const Box& topBar, const EntityPictures& pictures)
{
    return Layout(map, topBar, pictures).Check(backdrop, map.Background());
}

bool ReadPictures(const std::filesystem::path& media, EntityPictures& pictures)
{
    // The work gauge's size: the progress bar's picture in "GuiBuilding.lua".
    std::ifstream gui(media / "GuiBuilding.lua");
    std::vector<float> bar;
    for (std::string line; bar.size() != 4 && std::getline(gui, line);)
    {
        if (line.rfind("Progressbar =", 0) == 0)
        {
            bar = Numbers(line, "SrcRect");
        }
    }
    if (bar.size() != 4)
    {
        return false;
    }
    pictures.gaugeWidth = bar[2] - bar[0];
    pictures.gaugeHeight = bar[3] - bar[1];
    // The offsets "shop.lua" gives, each "Name = { x, y }" on a line of its own.
    std::ifstream in(media / "shop.lua");
    std::map<std::string, std::vector<float>> offsets;
    const std::regex entry(R"re(^(\w+Offset\w*)\s*=)re");
    for (std::string line; std::getline(in, line);)
    {
        std::smatch match;
        if (std::regex_search(line, match, entry))
        {
            offsets[match[1]] = Numbers(line, match[1]);
        }
    }
    const auto offset = [&](const std::string& name, Box& into) -> bool
    {
        const auto found = offsets.find(name);
        if (found == offsets.end() || found->second.size() != 2)
        {
            return false;
        }
        into = {found->second[0], found->second[1], found->second[0], found->second[1]};
        return true;
    };
    // A picture's drawn box at an offset from the shop's anchor.
    const auto place = [](const StoreArt::Extent& drawn, const Box& at) {
        return Box{at.left + drawn.left, at.top + drawn.top, at.left + drawn.right, at.top + drawn.bottom};
    };
    constexpr int kStallWidth = 150;
    constexpr int kBackWidth = 130;
    constexpr int kCabinetWidth = 124;
    const StoreArt::Extent stall = StoreArt::DrawnExtent(StoreArt::Stall(), kStallWidth);
    const StoreArt::Extent back = StoreArt::DrawnExtent(StoreArt::BackWall(), kBackWidth);
    const StoreArt::Extent cabinet = StoreArt::DrawnExtent(StoreArt::Cabinet(), kCabinetWidth);
    bool ok = true;
    Box at;
    for (int level = 1; level <= 5; ++level)
    {
        ok &= offset("ShopOffset" + std::to_string(level), at);
        const Box placed = place(stall, at);
        if (level == 1)
        {
            pictures.stall = placed;
        }
        Include(pictures.stall, placed);
        if (level >= 2)
        {
            ok &= offset("BackOffset" + std::to_string(level), at);
            Include(pictures.stall, place(back, at));
        }
    }
    ok &= offset("MainBoxOffsetL", at);
    pictures.leftCabinet = place(cabinet, at);
    ok &= offset("MainBoxOffsetR", at);
    pictures.rightCabinet = place(cabinet, at);
    return ok;
}

} // namespace FieldLayout
