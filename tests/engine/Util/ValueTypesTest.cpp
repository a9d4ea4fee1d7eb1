/*
 * Tests the value types Colour, Vector2 and Rect: packing a float colour into one 32-bit ARGB
 * word, normalizing and measuring vectors, and point containment through both Rect::Contains and
 * the free PointInRect.
 */
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"

#include <gtest/gtest.h>
#include <limits>

using Korrin::Colour;
using Korrin::Rect;
using Korrin::Vector2;

TEST(Colour, PacksAsAlphaRedGreenBlueWithRoundingAndClamping)
{
    struct Case
    {
        Colour colour;
        std::uint32_t expected;
    };
    // Each channel is scaled by 255, rounded and clamped. Red 0.5 gives 127.5 and rounds to 0x80,
    // and alpha 0.25 gives 63.75 and rounds to 0x40. 2.0 and -1.0 clamp to 0xFF and 0, 0.499/255
    // rounds down to 0, and 0.999 gives 254.745, which rounds to 0xFF.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f, 0.25f}, 0x40FF8000u},
        {{2.0f, -1.0f, 1.5f, -0.5f}, 0x00FF00FFu},
        {{0.0f, 0.0f, 0.0f, 1.0f}, 0xFF000000u},
        {{1.0f / 255.0f, 0.499f / 255.0f, 0.999f, 0.0f}, 0x000100FFu},
    };
    for (const Case& each : cases)
    {
        EXPECT_EQ(each.colour.ToARGB(), each.expected) << std::hex << each.expected;
    }
}

TEST(Vector2, NormalizesToLengthOneAndLeavesZeroAloneAndMeasuresDistances)
{
    Vector2 vector{3.0f, 4.0f};
    // The vector (3, 4) has length 5, so it normalizes to (0.6, 0.8).
    vector.Normalize();
    EXPECT_FLOAT_EQ(vector.x, 0.6f);
    EXPECT_FLOAT_EQ(vector.y, 0.8f);

    Vector2 zero;
    // Normalize returns the vector, and a zero vector comes back unchanged.
    EXPECT_EQ(zero.Normalize(), (Vector2{0.0f, 0.0f}));

    EXPECT_FLOAT_EQ(Korrin::Distance({1.0f, 2.0f}, {4.0f, -2.0f}), 5.0f);
    EXPECT_FLOAT_EQ(Korrin::Distance({4.0f, -2.0f}, {1.0f, 2.0f}), 5.0f);
    EXPECT_EQ(Korrin::Distance({7.0f, 7.0f}, {7.0f, 7.0f}), 0.0f);
}

TEST(Rect, ContainsAndPointInRectTakeItsInsideAndEdgesButNotWhatLiesBeyondOrIsNotANumber)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // As the cases show, the four values act as bounds: x from 10 to 30 and y from 20 to 40, not
    // an origin and size. Edges count as inside, and a NaN coordinate is never inside.
    const Rect rect{10.0f, 20.0f, 30.0f, 40.0f};
    struct Case
    {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{20.0f, 30.0f}, true},  {{10.0f, 20.0f}, true},   {{30.0f, 40.0f}, true},   {{10.0f, 40.0f}, true},
        {{9.99f, 30.0f}, false}, {{30.01f, 30.0f}, false}, {{20.0f, 19.99f}, false}, {{20.0f, 40.01f}, false},
        {{kNaN, 30.0f}, false},  {{20.0f, kNaN}, false},
    };
    for (const Case& each : cases)
    {
        EXPECT_EQ(rect.Contains(each.point), each.inside) << each.point.x << ", " << each.point.y;
        EXPECT_EQ(Korrin::PointInRect(each.point, rect), each.inside) << each.point.x << ", " << each.point.y;
    }
    // A rectangle of no area holds only its own point; an inverted one holds nothing.
    EXPECT_TRUE((Rect{5.0f, 5.0f, 5.0f, 5.0f}.Contains({5.0f, 5.0f})));
    EXPECT_FALSE((Rect{30.0f, 40.0f, 10.0f, 20.0f}.Contains({20.0f, 30.0f})));
}
