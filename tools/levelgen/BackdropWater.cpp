#include "tools/levelgen/BackdropWater.h"

#include "game/Game/Bk01.h"
#include "game/Game/Bk03.h"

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

// Under the ground floor (its earth ends at y 592) and clear of the last row (y 640), where the fences
// stand; beside the beds that hang their front fences below the ground floor.
constexpr Pool kMillPool{500.0f, 614.0f, 120.0f, 21.0f};
constexpr Pool kRiverPool{980.0f, 616.0f, 70.0f, 20.0f};
// The mill river comes down its bank rows to this depth, then into its pool.
constexpr float kMillRiverEnd = 600.0f;

bool InMillRiver(float x, float y)
{
    if (InPool(kMillPool, x, y))
    {
        return true;
    }
    if (y > kMillRiverEnd)
    {
        return false;
    }
    constexpr std::size_t kLast = std::size(Bk01::kRiver) - 1;
    for (std::size_t row = 0; row < kLast; ++row)
    {
        const auto& upper = Bk01::kRiver[row];
        // Below the last bend the river keeps its width down to the pool: the last bank row only
        // spreads the water mesh under the pool.
        const auto& lower = row + 1 == kLast ? upper : Bk01::kRiver[row + 1];
        const float top = std::fmin(upper[0][1], upper[1][1]);
        const float bottom = row + 1 == kLast ? kMillRiverEnd : std::fmin(lower[0][1], lower[1][1]);
        if (y < top || y > bottom)
        {
            continue;
        }
        // Each bank between its own two points; above a bank's upper point it keeps that point's x.
        const auto bank = [y](const float* a, const float* b)
        {
            const float t = b[1] > a[1] ? std::fmax(0.0f, std::fmin(1.0f, (y - a[1]) / (b[1] - a[1]))) : 0.0f;
            return a[0] + (b[0] - a[0]) * t;
        };
        const float left = bank(upper[0], lower[0]);
        const float right = bank(upper[1], lower[1]);
        return x > left + kBankInset && x < right - kBankInset;
    }
    return false;
}

// The stream falls from under the wheel down the knoll, passes below the middle floor left of the beds
// that hang there, and comes down at the ground floor's column 14 (where no map grows flowers nor stands a
// bed) into the pool.
constexpr float kStream[][2] = {
    {Bk03::kWheelX + Bk03::kWheelSize * 0.5f, Bk03::kWheelY + Bk03::kWheelSize * 0.8f},
    {Bk03::kWheelX + Bk03::kWheelSize * 0.5f + 20.0f, 300.0f},
    {370.0f, 448.0f},
    {913.0f, 540.0f},
    {923.0f, 600.0f},
    {930.0f, kRiverPool.y}};
constexpr float kStreamHalfWidth = 15.0f;

bool InRiverBackdropStream(float x, float y)
{
    if (InPool(kRiverPool, x, y))
    {
        return true;
    }
    for (std::size_t k = 0; k + 1 < std::size(kStream); ++k)
    {
        const float* a = kStream[k];
        const float* b = kStream[k + 1];
        if (y < a[1] || y > b[1])
        {
            continue;
        }
        const float middle = a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]);
        // Measured across the stream, not along the row, so that its slanting parts keep their width.
        const float slope = (b[0] - a[0]) / (b[1] - a[1]);
        if (std::fabs(x - middle) < kStreamHalfWidth * std::sqrt(1.0f + slope * slope))
        {
            return true;
        }
    }
    return false;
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

float RiverBackdropHill(float x)
{
    const float wheelMiddle = Bk03::kWheelX + Bk03::kWheelSize * 0.5f;
    const float knoll = (x - wheelMiddle - 10.0f) / 120.0f;
    return 290.0f + 30.0f * std::sin(x * 0.006f + 2.0f) + 12.0f * std::sin(x * 0.021f) -
           145.0f * std::exp(-knoll * knoll);
}

} // namespace BackdropWater
