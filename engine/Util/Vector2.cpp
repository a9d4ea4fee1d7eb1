/*
 * Normalize leaves a zero-length vector unchanged. Distance uses hypot, which avoids overflow when
 * squaring large differences.
 */
#include "engine/Util/Vector2.h"

#include <cmath>

namespace Korrin
{

Vector2& Vector2::Normalize()
{
    const float length = std::sqrt(x * x + y * y);
    if (length != 0.0f)
    {
        const float inverse = 1.0f / length;
        x *= inverse;
        y *= inverse;
    }
    return *this;
}

float Distance(const Vector2& a, const Vector2& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace Korrin
