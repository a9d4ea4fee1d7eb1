#include "tools/levelgen/BackdropWater.h"

#include "game/Game/Backdrop/Bk01.h"
#include "game/Game/Backdrop/Bk03.h"

#include <cmath>
#include <cstddef>
#include <iterator>

namespace BackdropWater
{

namespace
{

// The picture stays this far inside the mill river's banks, so that the water mesh laid along them covers
// every clear pixel.
constexpr float kBankInset = 6.0f;

// A pool: an ellipse round its middle.
struct Pool
{
    float x;
    float y;
    float halfWidth;
    float halfHeight;
};

bool InPool(const Pool& pool, float x, float y)
{
    const float dx = (x - pool.x) / pool.halfWidth;
    const float dy = (y - pool.y) / pool.halfHeight;
    return dx * dx + dy * dy <= 1.0f;
}

// The river backdrop's stream ends in a pond under the water wheel, where no floor of field 7 reaches (the
// wheel's lower rim dips in it). No floor runs in front of it: a thief's bag resting on one lies on ground.
constexpr Pool kWheelPond{300.0f, 386.0f, 64.0f, 22.0f};
// The mill river comes down from the hills along its mesh's right bank and goes behind the middle floor's
// earth (y 400 to 424) before the mesh's first cell ends: below that floor, where the shop stands on the
// ground floor, the land is dry. Its left shore runs from the mesh's top left corner above the middle
// floor's beds and well to the floor's grass line, so that nothing standing there stands in it.
constexpr float kMillShore[][2] = {{0.0f, 306.0f}, {396.0f, 366.0f}, {470.0f, 414.0f}};
constexpr float kMillRiverEnd = 414.0f;

// How far a point lies inside the convex cell a, b, c, d (clockwise on the screen); negative outside.
float DepthInCell(const float* a, const float* b, const float* c, const float* d, float x, float y)
{
    const float* corners[4] = {a, b, c, d};
    float depth = 1e9f;
    for (std::size_t k = 0; k < 4; ++k)
    {
        const float* from = corners[k];
        const float* to = corners[(k + 1) % 4];
        const float ex = to[0] - from[0];
        const float ey = to[1] - from[1];
        const float length = std::hypot(ex, ey);
        if (length > 0.0f)
        {
            depth = std::fmin(depth, (ex * (y - from[1]) - ey * (x - from[0])) / length);
        }
    }
    return depth;
}

// How far a point lies from the river mesh's banks (its outer edges: the first row, and each side
// from row to row); the edges between its cells are no banks.
float DistanceFromMillRiverBanks(float x, float y)
{
    const auto toSegment = [x, y](const float* a, const float* b)
    {
        const float ex = b[0] - a[0];
        const float ey = b[1] - a[1];
        const float t =
            std::fmax(0.0f, std::fmin(1.0f, ((x - a[0]) * ex + (y - a[1]) * ey) / (ex * ex + ey * ey)));
        return std::hypot(x - a[0] - t * ex, y - a[1] - t * ey);
    };
    float distance = toSegment(Bk01::kRiver[0][0], Bk01::kRiver[0][1]);
    for (std::size_t row = 0; row + 1 < std::size(Bk01::kRiver); ++row)
    {
        for (std::size_t side = 0; side < 2; ++side)
        {
            distance = std::fmin(distance, toSegment(Bk01::kRiver[row][side], Bk01::kRiver[row + 1][side]));
        }
    }
    return distance;
}

bool InMillRiver(float x, float y)
{
    if (MillRiverCell(x, y) < 0 || DistanceFromMillRiverBanks(x, y) < kBankInset)
    {
        return false;
    }
    if (y > kMillRiverEnd || MillRiverCell(x, y) != 0)
    {
        return false;
    }
    // Above the shore line: between its points, or right of its last.
    for (std::size_t k = 0; k + 1 < std::size(kMillShore); ++k)
    {
        const float* a = kMillShore[k];
        const float* b = kMillShore[k + 1];
        if (x >= a[0] && x < b[0])
        {
            return y < a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]);
        }
    }
    return x >= kMillShore[std::size(kMillShore) - 1][0];
}

// The stream: from the left edge down into the pond under the water wheel.
constexpr float kStream[][2] = {{-20.0f, 350.0f}, {150.0f, 372.0f}, {240.0f, 386.0f}, {300.0f, 392.0f}};
constexpr float kStreamHalfWidth = 15.0f;

bool InRiverBackdropStream(float x, float y)
{
    if (InPool(kWheelPond, x, y))
    {
        return true;
    }
    for (std::size_t k = 0; k + 1 < std::size(kStream); ++k)
    {
        const float* a = kStream[k];
        const float* b = kStream[k + 1];
        // Measured from the stream's middle line, so that its slanting and falling parts keep their width.
        const float ex = b[0] - a[0];
        const float ey = b[1] - a[1];
        const float t =
            std::fmax(0.0f, std::fmin(1.0f, ((x - a[0]) * ex + (y - a[1]) * ey) / (ex * ex + ey * ey)));
        if (std::hypot(x - a[0] - t * ex, y - a[1] - t * ey) < kStreamHalfWidth)
        {
            return true;
        }
    }
    return false;
}

// A point of the sail's picture (0 to 1 across and down) on the screen: the square is drawn as the
// triangles top-left, top-right, bottom-right and top-left, bottom-right, bottom-left.
Point SailPoint(std::size_t sail, float u, float v)
{
    const float size = Bk01::kSailSize;
    const auto& skew = Bk01::kSailSkew[sail];
    const float left = Bk01::kSailPositions[sail][0];
    const float top = Bk01::kSailPositions[sail][1];
    const Point topLeft{left + skew[0][0], top + skew[0][1]};
    const Point topRight{left + size + skew[1][0], top + skew[1][1]};
    const Point bottomLeft{left + skew[2][0], top + size + skew[2][1]};
    const Point bottomRight{left + size + skew[3][0], top + size + skew[3][1]};
    if (u >= v)
    {
        return {topLeft.x + u * (topRight.x - topLeft.x) + v * (bottomRight.x - topRight.x),
                topLeft.y + u * (topRight.y - topLeft.y) + v * (bottomRight.y - topRight.y)};
    }
    return {topLeft.x + u * (bottomRight.x - bottomLeft.x) + v * (bottomLeft.x - topLeft.x),
            topLeft.y + u * (bottomRight.y - bottomLeft.y) + v * (bottomLeft.y - topLeft.y)};
}

} // namespace

bool IsWater(int background, float x, float y)
{
    switch (background)
    {
    case 0:
        return InMillRiver(x, y);
    case 2:
        return InRiverBackdropStream(x, y);
    case 3:
        return y > 700.0f;
    default:
        return false;
    }
}

int MillRiverCell(float x, float y)
{
    for (std::size_t row = 0; row + 1 < std::size(Bk01::kRiver); ++row)
    {
        const auto& upper = Bk01::kRiver[row];
        const auto& lower = Bk01::kRiver[row + 1];
        if (DepthInCell(upper[0], upper[1], lower[1], lower[0], x, y) >= 0.0f)
        {
            return static_cast<int>(row);
        }
    }
    return -1;
}

float RiverBackdropHill(float x)
{
    return 290.0f + 30.0f * std::sin(x * 0.006f + 2.0f) + 12.0f * std::sin(x * 0.021f);
}

Point MillSailHub(std::size_t sail)
{
    return SailPoint(sail, 0.5f, 0.5f);
}

float MillSailReach(std::size_t sail, float armReach)
{
    const Point hub = MillSailHub(sail);
    float reach = 0.0f;
    constexpr int kSteps = 720;
    for (int step = 0; step < kSteps; ++step)
    {
        const float angle = 6.2831853f * static_cast<float>(step) / kSteps;
        const Point arm =
            SailPoint(sail, 0.5f + armReach * std::cos(angle), 0.5f + armReach * std::sin(angle));
        reach = std::fmax(reach, std::hypot(arm.x - hub.x, arm.y - hub.y));
    }
    return reach;
}

Point WaterWheelHub()
{
    return {Bk03::kWheelX + Bk03::kWheelSize * 0.5f, Bk03::kWheelY + Bk03::kWheelSize * 0.5f};
}

} // namespace BackdropWater
