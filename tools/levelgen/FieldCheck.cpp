#include "tools/levelgen/FieldCheck.h"

#include "tools/levelgen/BackdropWater.h"
#include "tools/levelgen/FieldBackdrop.h"
#include "tools/levelgen/LevelPictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace FieldLayout
{

namespace
{

// Feet count as on a floor from a little above its grass line to a little into its earth.
constexpr float kAboveFloor = 6.0f;
constexpr float kIntoFloor = 16.0f;
// Whoever walks on a floor is drawn over what the entities drew before the characters: their boots reach
// down to 32 pixels below the floor's top (the game's drawing tests hold every figure to it), their heads
// this far above it.
constexpr float kBootsBelowFloor = 32.0f;
constexpr float kHeadsAboveFloor = 120.0f;

// The decorations the tile sheet draws: flowers, bushes, a fence with a post every 32 pixels.
constexpr std::uint16_t kFirstFlowerDecoration = 11;
constexpr std::uint16_t kLastFlowerDecoration = 14;
constexpr std::uint16_t kFirstBushDecoration = 15;
constexpr std::uint16_t kLastBushDecoration = 16;
constexpr std::uint16_t kFenceDecoration = 17;
constexpr float kFencePostSpacing = 32.0f;
constexpr float kFencePostWidth = 5.0f;

} // namespace

FieldCheck::FieldCheck(const FieldPlacement& placed, const Box& topBar)
    : mPlaced(placed), mTopBar(topBar), mDecorations(placed.Decorations()), mItems(placed.Items()),
      mClimbs(placed.Climbs()), mLadderTops(placed.LadderTops()), mReaches(placed.Reaches()),
      mQueues(placed.Queues()), mScenery(placed.Scenery()), mClicks(placed.Clicks()), mFaults(placed.Faults())
{
}

std::vector<std::string> FieldCheck::Check(const std::vector<BackdropPiece>& backdrop, int background,
                                           bool thieves)
{
    CheckWater(background);
    if (thieves)
    {
        CheckBagRests(background);
    }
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

// whatever of it reaches up to his boots. Only the storehouse draws after them.
void FieldCheck::CheckFiguresAbove()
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
            for (int i = std::max(first - 1, 0); i <= std::min(last + 1, FieldGeometry::kColumns - 1); ++i)
            {
                const Box figures{CellX(i), CellY(j) - kHeadsAboveFloor, CellX(i) + FieldGeometry::kCellWidth,
                                  CellY(j) + kBootsBelowFloor};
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

void FieldCheck::CheckQueues()
{
    for (const Item& queue : mQueues)
    {
        CheckInside(queue);
        for (const Item& item : mItems)
        {
            // A roof under an upper floor's order places makes that floor read as its roof; a gauge or a
            // flag from a floor below drawn over them hides them.
            if (item.row != queue.row && Overlap(queue.box, item.box))
            {
                mFaults.push_back(item.what + " reaches into " + queue.what);
            }
        }
        // The order places are the entity's gauge: over a ladder they hide its rungs.
        CheckLadderTops(queue, " cover ");
        for (const Item& climb : mClimbs)
        {
            if (Overlap(queue.box, climb.box))
            {
                mFaults.push_back(queue.what + " cover " + climb.what);
                break;
            }
        }
    }
}

// On the screen above the panel and, unless only its reach is asked, clear of the top bar.
void FieldCheck::CheckInside(const Item& item, bool underBar)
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

void FieldCheck::CheckObjects()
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

// Whatever stands on a floor or hangs over it leaves the rails' ends of a ladder that comes up there
// clear: a climber must be seen stepping off.
void FieldCheck::CheckLadderTops(const Item& item, const char* covers)
{
    for (const Item& top : mLadderTops)
    {
        if (Overlap(item.box, top.box))
        {
            mFaults.push_back(item.what + covers + top.what);
        }
    }
}

// Whether the backdrop's water shows at a point: not behind a floor, and between the top bar and the
// panel.
bool FieldCheck::WaterShows(int background, float x, float y) const
{
    if (y < mTopBar.bottom || y >= kScreenAbovePanel.bottom || x < kScreenAbovePanel.left ||
        x >= kScreenAbovePanel.right)
    {
        return false;
    }
    const int i = static_cast<int>(std::floor((x - FieldGeometry::kOriginX) / FieldGeometry::kCellWidth));
    const int j = static_cast<int>(std::floor((y - FieldGeometry::kOriginY) / FieldGeometry::kCellHeight));
    return !IsFloor(Tile(i, j)) && BackdropWater::IsWater(background, x, y);
}

// Water under any of the box's points, taken every few pixels; `posts` keeps only a fence's posts.
bool FieldCheck::WaterUnder(int background, const Box& box, bool posts) const
{
    constexpr float kStep = 2.0f;
    for (float y = box.top; y < box.bottom; y += kStep)
    {
        for (float x = box.left; x < box.right; x += 1.0f)
        {
            if ((!posts || std::fmod(x, kFencePostSpacing) < kFencePostWidth) && WaterShows(background, x, y))
            {
                return true;
            }
        }
    }
    return false;
}

// The backdrop's water shows where no floor covers it: what hangs below a floor (a bed's front fence)
// and the maps' decorations (fences, flowers, bushes) must not stand in it.
void FieldCheck::CheckWater(int background)
{
    // Every object at its base, every gauge, order place and rope: where the water shows behind it, it
    // reads as standing or hanging in the river.
    for (const Item& item : mItems)
    {
        // What stands on a floor, from a cell's height above the floor's grass down; what hangs in
        // the air (a flag, a gauge), what reaches below the grass.
        const float floorTop = CellY(item.row);
        const float from = item.stands ? floorTop - FieldGeometry::kCellHeight : floorTop;
        if (item.box.bottom > from + kTouch &&
            WaterUnder(background,
                       {item.box.left, std::max(from, item.box.top), item.box.right, item.box.bottom}, false))
        {
            mFaults.push_back(item.what + " stands in the backdrop's water");
        }
    }
    for (const Item& queue : mQueues)
    {
        if (WaterUnder(background, queue.box, false))
        {
            mFaults.push_back(queue.what + " hang in the backdrop's water");
        }
    }
    for (const Item& climb : mClimbs)
    {
        if (climb.what.rfind("the link", 0) == 0 && WaterUnder(background, climb.box, false))
        {
            mFaults.push_back(climb.what + " hangs in the backdrop's water");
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

// A thief's bag comes to rest on the first cell it falls on that someone walks or climbs, a floor, a rung
// or a bed, with its foot on the cell's top and its body a cell high above it: there it must read as
// lying on the ground or caught on the ladder, with no water showing behind it.
void FieldCheck::CheckBagRests(int background)
{
    constexpr float kBagAboveGrass = 24.0f;
    for (int j = 0; j < FieldGeometry::kRows; ++j)
    {
        for (int i = 0; i < FieldGeometry::kColumns; ++i)
        {
            const Box bag{CellX(i), CellY(j) - kBagAboveGrass, CellX(i) + FieldGeometry::kCellWidth,
                          CellY(j)};
            if (IsWalkable(Tile(i, j)) && WaterUnder(background, bag, false))
            {
                mFaults.push_back("a thief's bag resting at " + Where(i, j) +
                                  " lies in the backdrop's water");
            }
        }
    }
}

void FieldCheck::CheckDecorationWater(int background, int i, int j, std::uint16_t code)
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
void FieldCheck::CheckClicks()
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
bool FieldCheck::FloorAbove(const Box& box) const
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

bool FieldCheck::OnFloor(const Box& box) const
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
void FieldCheck::CheckStanding(const Item& piece, bool inFront)
{
    if (!(inFront && OnFloor(piece.box)) && FloorAbove(piece.box))
    {
        mFaults.push_back(piece.what + " hangs between floors (its foot at y " + Number(piece.box.bottom) +
                          ")");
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
void FieldCheck::CheckWheel(const BackdropPiece& wheel, const Item& item)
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
    // A rope hung in front of it reads as running through the wheel, its climbers as turning with it.
    for (const Item& climb : mClimbs)
    {
        if (climb.what.rfind("the link", 0) == 0 && Overlap(item.box, climb.box))
        {
            mFaults.push_back(climb.what + " hangs in front of " + item.what);
            break;
        }
    }
}

void FieldCheck::CheckBackdrop(const std::vector<BackdropPiece>& backdrop)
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
            const float reach = (piece.box.right - piece.box.left + other.box.right - other.box.left) / 2.0f;
            if (dx * dx + dy * dy < reach * reach)
            {
                mFaults.push_back("the backdrop's " + piece.name + " and " + other.name +
                                  " cross their sails");
            }
        }
    }
}

} // namespace FieldLayout
