/*
 * Builds and serves 41 static arrays of three kinds: frame sequences for the plants, the well and
 * the bags; float arrays holding the last index of other frame sequences; and sunflower head
 * offsets. It also maps goods ids, helper kinds and building products. Build fills every array in
 * ascending index order, which the float arrays rely on: each reads the sizes of frame arrays with
 * lower indexes, so those are already full. Build adds to the arrays without clearing them, so
 * each Build is paired with a Free before the next. The accessors check an index's kind and, on a
 * mismatch, report and hand back a fallback array of the right kind.
 */
#include "game/Game/Tables/GameTables.h"

#include "engine/Log/ReportAssert.h"
#include "engine/Util/Array.h"
#include "engine/Util/Vector2.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// The first float array; arrays 25 to 29 are floats, ending where the offsets begin.
constexpr std::uint32_t kFirstLastIndexArray = 25;
constexpr std::uint32_t kFirstOffsetArray = 30;
// The one float array outside 25 to 29; it describes the well's sequences.
constexpr std::uint32_t kWellLastIndexArray = 39;

// A function-local static, so it is created on first use. Each kind keeps all 41 slots, but only
// the slots of its own kind are ever filled; the rest stay empty.
std::array<Korrin::Array<std::uint8_t>, GameTables::kArrayCount>& FrameArrays()
{
    static std::array<Korrin::Array<std::uint8_t>, GameTables::kArrayCount> arrays;
    return arrays;
}

std::array<Korrin::Array<float>, GameTables::kArrayCount>& FloatArrays()
{
    static std::array<Korrin::Array<float>, GameTables::kArrayCount> arrays;
    return arrays;
}

std::array<Korrin::Array<Korrin::Vector2>, GameTables::kArrayCount>& OffsetArrays()
{
    static std::array<Korrin::Array<Korrin::Vector2>, GameTables::kArrayCount> arrays;
    return arrays;
}

// The three kind checks split 0 to 40 with no overlap: frames 0 to 24, 33 to 38 and 40; floats 25
// to 29 and 39; offsets 30 to 32.
bool IsFrameArray(std::uint32_t array)
{
    return array < kFirstLastIndexArray || (array >= 33 && array <= 38) || array == 40;
}

bool IsFloatArray(std::uint32_t array)
{
    return (array >= kFirstLastIndexArray && array < kFirstOffsetArray) || array == kWellLastIndexArray;
}

bool IsOffsetArray(std::uint32_t array)
{
    return array >= kFirstOffsetArray && array <= 32;
}

// Both ends are included and the direction follows the arguments: Ramp(1, 11) gives the 11 bytes 1
// to 11, and Ramp(3, 1) gives 3, 2, 1.
Bytes Ramp(int from, int to)
{
    Bytes out;
    const int step = from <= to ? 1 : -1;
    for (int frame = from;; frame += step)
    {
        out.push_back(static_cast<std::uint8_t>(frame));
        // The loop stops on equality rather than on a bound, so that a falling ramp ends on its
        // last value too.
        if (frame == to)
        {
            break;
        }
    }
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
    {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

Bytes Zeros(std::size_t count)
{
    return Bytes(count, 0);
}

// The first 38 steps of every growing tomato: a sprout that wobbles, then a bush that fills out.
Bytes TomatoOpening()
{
    return {1, 2, 4, 3, 4, 5, 4, 3, 4, 5, 4, 3, 4, 5, 4, 3, 2, 1, 10,
            9, 8, 7, 6, 7, 8, 7, 6, 7, 8, 7, 6, 7, 8, 7, 6, 7, 8, 7};
}

// The frame sequences of the carrot (arrays 1 to 3).
Bytes CarrotSequence(std::uint32_t array)
{
    switch (array)
    {
    case 1:
        return {1, 2, 3, 4, 5, 6, 5, 7, 5, 6, 5, 7};
    case 2:
        return {1, 2, 3, 4, 5, 6, 5, 3, 5};
    case 3:
        return {1, 2, 3, 4, 3, 5, 3, 6, 3};
    default:
        return {};
    }
}

// The frame sequences of the tomato (arrays 4 to 8).
Bytes TomatoSequence(std::uint32_t array)
{
    switch (array)
    {
    case 4:
        // 38 opening steps plus these 26 frames give 64 entries, so float array 26 records 63 as
        // its first last index.
        return Join({TomatoOpening(), {9,  10, 11, 12, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                       24, 25, 26, 27, 24, 25, 26, 27, 24, 25, 26, 27, 24}});
    case 5:
        return Join({TomatoOpening(), {9,  10, 11, 12, 13, 14, 13, 15, 16, 17, 18, 19, 28, 29, 30, 31, 32,
                                       33, 34, 35, 36, 37, 38, 39, 36, 37, 38, 39, 36, 37, 38, 39, 36}});
    case 6:
        return Join(
            {TomatoOpening(), {9,  10, 11, 12, 13, 14, 13, 15, 16, 17, 18, 19, 28, 29, 30, 40, 41, 42, 43,
                               44, 45, 46, 47, 48, 49, 50, 49, 52, 49, 50, 49, 52, 49, 50, 49, 52, 49}});
    case 7:
        return {13, 13, 13, 13, 13, 13, 12, 11, 10, 1};
    case 8:
        return {49, 36, 24, 13};
    default:
        return {};
    }
}

// The frame sequences of the potatoes (arrays 9 to 12).
Bytes PotatoSequence(std::uint32_t array)
{
    switch (array)
    {
    case 9:
        return {16, 14, 13, 14, 15, 14, 13, 14, 15, 14, 13, 14, 15, 14, 13, 14, 16, 3, 2,  1, 2,  3,  2,  1,
                4,  1,  2,  3,  2,  1,  4,  1,  2,  3,  2,  1,  4,  1,  2,  3,  2,  1, 4,  5, 6,  7,  8,  9,
                10, 9,  11, 12, 11, 9,  10, 9,  11, 12, 11, 9,  10, 9,  11, 12, 11, 9, 10, 9, 11, 12, 11, 9};
    case 10:
        return {12, 13, 14, 13, 12, 13, 14, 13, 12, 13, 14, 13, 12, 13, 14, 13, 15, 16, 1, 2, 3, 2,
                1,  16, 1,  2,  3,  2,  1,  16, 1,  2,  3,  2,  1,  16, 1,  2,  3,  4,  5, 6, 7, 8,
                9,  8,  10, 11, 10, 8,  9,  8,  10, 11, 10, 8,  9,  8,  10, 11, 10, 8,  9, 8};
    case 11:
        return {13, 14, 15, 14, 13, 14, 15, 14, 13, 14, 15, 14, 13, 14, 15, 14, 13, 16, 3,  2,  1,
                4,  1,  2,  3,  2,  1,  4,  1,  2,  3,  2,  1,  4,  1,  2,  3,  2,  1,  4,  5,  6,
                7,  8,  9,  10, 9,  11, 12, 11, 9,  10, 9,  11, 12, 11, 9,  10, 9,  11, 12, 11, 9};
    case 12:
        return Ramp(1, 11);
    default:
        return {};
    }
}

// The frame sequences of the sunflower (arrays 13 to 18).
Bytes SunflowerSequence(std::uint32_t array)
{
    switch (array)
    {
    case 13:
        return {1,  2,  3,  4,  5,  4, 6,  3,  6,  4,  5,  4, 6,  3,  6,  4,  5,  4,  6,
                3,  6,  4,  5,  4,  6, 3,  2,  3,  6,  7,  8, 9,  10, 11, 12, 11, 10, 9,
                10, 11, 12, 11, 10, 9, 10, 11, 12, 11, 10, 9, 10, 11, 12, 11, 10, 9};
    case 14:
        // 34 leading zeros plus 22 frames give 56 entries, the same length as array 13 (19 + 19 +
        // 18).
        return Join({Zeros(34), {1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 9, 7, 8, 9, 8, 7, 8, 9, 8, 7, 8, 9}});
    case 15:
        return Join({Zeros(38), Ramp(1, 9)});
    case 16:
        return Join({Zeros(44), Ramp(1, 9)});
    case 17:
        return {9, 11, 6, 3, 2, 1};
    case 18:
        return {14, 15, 16, 9};
    default:
        return {};
    }
}

// The frame sequences of the wheat (arrays 19 to 24).
Bytes WheatSequence(std::uint32_t array)
{
    switch (array)
    {
    case 19:
        return {1,  2,  3,  4,  5,  6,  25, 26, 27, 26, 25, 28, 25, 26, 27, 26, 25, 28, 25, 26, 27, 26, 25,
                28, 25, 26, 27, 26, 25, 28, 7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                21, 20, 24, 20, 21, 22, 21, 20, 24, 20, 21, 22, 21, 20, 24, 20, 21, 22, 21, 20, 24, 20};
    case 20:
        return {1,  2,  3,  4,  5,  6,  7,  8,  9,  8,  7,  10, 7,  8,  9,  8,  7,  10,
                7,  8,  9,  8,  7,  10, 7,  8,  9,  8,  7,  10, 11, 12, 13, 14, 15, 16,
                17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 29, 30, 31, 32, 33, 32, 31, 30,
                31, 32, 33, 32, 31, 30, 31, 32, 33, 32, 31, 30, 31, 32, 33, 32, 31};
    case 21:
        return {1,  2,  3,  4,  5,  6,  7,  8,  9,  8,  7,  31, 10, 11, 12, 13, 14, 15,
                16, 15, 17, 21, 20, 23, 24, 23, 25, 26, 27, 28, 29, 28, 27, 30, 27, 28,
                29, 28, 27, 30, 27, 28, 29, 28, 27, 30, 27, 28, 29, 28, 27, 30, 27};
    case 22:
        return {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 6, 5, 4, 2, 1};
    case 23:
        return {31, 7, 7, 7, 6, 5, 4, 2, 1};
    case 24:
        return {27, 7, 7, 7, 6, 5, 4, 2, 1};
    default:
        return {};
    }
}

// The frame sequences of the well (arrays 33 to 38).
Bytes WellSequence(std::uint32_t array)
{
    switch (array)
    {
    case 33:
        return {1, 2, 3, 4, 5, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    case 34:
        return {1, 1, 2, 3, 4, 5, 6, 7, 8, 1, 9, 10, 11, 12, 13, 14, 15, 8};
    case 35:
        return {1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    case 36:
    case 37:
    case 38:
        return {1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    default:
        return {};
    }
}

// The frame sequences of the plants, the well and the bags, arrays 0 to 24, 33 to 38 and 40. Arrays 1
// to 3 carrot, 4 to 8 tomato, 9 to 12 potatoes, 13 to 18 sunflower, 19 to 24 wheat.
Bytes FrameSequence(std::uint32_t array)
{
    // Array 40 has to be caught here, before the range checks: otherwise it would fall through to
    // WellSequence, which has no case for 40 and returns nothing.
    if (array == 0 || array == 40)
    {
        return {1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 5, 6}; // the bags
    }
    if (array <= 3)
    {
        return CarrotSequence(array);
    }
    if (array <= 8)
    {
        return TomatoSequence(array);
    }
    if (array <= 12)
    {
        return PotatoSequence(array);
    }
    if (array <= 18)
    {
        return SunflowerSequence(array);
    }
    if (array <= 24)
    {
        return WheatSequence(array);
    }
    // FrameSequence is only called for frame arrays, so the only arrays that get this far are 33
    // to 38.
    return WellSequence(array);
}

// The sunflower heads' offsets from their place, one per stalk frame (frames 1 to 12 at indexes 0 to 11),
// so that the heads follow the stalk as it sways (the heads show on frames 9 to 12). The stalk's pictures
// are drawn to fit these places.
std::vector<Korrin::Vector2> OffsetSequence(std::uint32_t array)
{
    // Each array gets 12 entries, one per stalk frame. Array 30 keeps 7 default entries and places
    // its offsets at indexes 7 to 11 (frames 8 to 12). Arrays 31 and 32 keep 8 and place theirs at
    // indexes 8 to 11. Any other index gives an empty list.
    std::vector<Korrin::Vector2> offsets;
    if (array == 30)
    {
        offsets.assign(7, {});
        offsets.insert(offsets.end(), {{-7, -26}, {-7, -26}, {-5, -21}, {-3, -11}, {-5, -12}});
    }
    else if (array == 31)
    {
        offsets.assign(8, {});
        offsets.insert(offsets.end(), {{14, 1}, {14, 6}, {15, 9}, {14, 12}});
    }
    else if (array == 32)
    {
        offsets.assign(8, {});
        offsets.insert(offsets.end(), {{-20, 8}, {-22, 11}, {-20, 12}, {-21, 16}});
    }
    return offsets;
}

// The arrays whose last indexes an array of counts holds, in its order.
std::vector<std::uint32_t> DescribedArrays(std::uint32_t array)
{
    // The order is kept as listed: array 25's entries are the last indexes of arrays 1, 3 and 2 in
    // that order. Arrays 0, 8 and 18 appear in no list.
    switch (array)
    {
    case 25:
        return {1, 3, 2};
    case 26:
        return {4, 5, 6, 7};
    case 27:
        return {9, 10, 11, 12};
    case 28:
        return {13, 14, 15, 16, 17};
    case 29:
        return {19, 20, 21, 22, 23, 24};
    case 39:
        return {33, 34, 35, 36, 37, 38};
    default:
        return {};
    }
}

void BuildArray(std::uint32_t array)
{
    if (IsFrameArray(array))
    {
        for (const std::uint8_t frame : FrameSequence(array))
        {
            FrameArrays()[array].Add(frame);
        }
    }
    else if (IsFloatArray(array))
    {
        for (const std::uint32_t described : DescribedArrays(array))
        {
            // Last index = size - 1: for array 26 the first entry is 64 - 1 = 63. An empty
            // described array would give -1.
            FloatArrays()[array].Add(static_cast<float>(FrameArrays()[described].Size()) - 1.0f);
        }
    }
    else if (IsOffsetArray(array))
    {
        for (const Korrin::Vector2& offset : OffsetSequence(array))
        {
            OffsetArrays()[array].Add(offset);
        }
    }
}

} // namespace

// The ids 84 to 89 map by subtraction, so 87 gives 3. The remaining ids are listed one by one. No
// id here gives an index from 22 to 26.
std::int32_t GetGoodsIndex(std::uint8_t goodsId)
{
    if (goodsId >= 84 && goodsId <= 89)
    {
        return goodsId - 84;
    }
    switch (goodsId)
    {
    case 92:
        return 6;
    case 95:
        return 7;
    case 98:
        return 8;
    case 101:
        return 9;
    case 104:
        return 10;
    case 107:
        return 11;
    case 110:
        return 12;
    case 113:
        return 13;
    case 114:
        return 14;
    case 115:
        return 15;
    case 118:
        return 16;
    case 119:
        return 17;
    case 122:
        return 18;
    case 126:
        return 19;
    case 127:
        return 20;
    case 128:
        return 21;
    case 125:
        return 27;
    default:
        return -1;
    }
}

// Uses the same building type codes as GetBuildingProduct, split between kinds 1 and 2: for
// example 30 gives 1 and 38 gives 2. Any code not listed gives 4.
std::uint8_t GetHelperKind(std::uint8_t objectType)
{
    switch (objectType)
    {
    case 5:
        return 0;
    case 26:
    case 30:
    case 34:
    case 46:
    case 50:
    case 62:
        return 1;
    case 38:
    case 42:
    case 54:
    case 58:
    case 66:
        return 2;
    case 136:
        return 3;
    default:
        return 4;
    }
}

// Each product is a goods id that GetGoodsIndex knows: for example 26 makes 98, whose index is 8.
std::uint8_t GetBuildingProduct(std::uint8_t buildingType)
{
    switch (buildingType)
    {
    case 26:
        return 98;
    case 30:
        return 89;
    case 34:
        return 92;
    case 38:
        return 115;
    case 42:
        return 122;
    case 46:
        return 104;
    case 50:
        return 95;
    case 54:
        return 119;
    case 58:
        return 110;
    case 62:
        return 101;
    case 66:
        return 107;
    default:
        return 0;
    }
}

void GameTables::Build()
{
    // The ascending order means the frame arrays 1 to 24 and 33 to 38 are full before float arrays
    // 25 to 29 and 39 read their sizes.
    for (std::uint32_t array = 0; array < kArrayCount; ++array)
    {
        BuildArray(array);
    }
}

void GameTables::Free()
{
    for (std::uint32_t array = 0; array < kArrayCount; ++array)
    {
        // All three kinds are freed for every index, including the slots of a kind that was never
        // filled.
        FrameArrays()[array].Free();
        FloatArrays()[array].Free();
        OffsetArrays()[array].Free();
    }
}

Korrin::Array<std::uint8_t>& GameTables::Frames(std::uint32_t array)
{
    if (!IsFrameArray(array))
    {
        Korrin::ReportAndBreak("GameTables: array " + std::to_string(array) + " holds no frames",
                               Korrin::kGameModule, "Source\\Game\\GameTables", __LINE__);
        // The fallback lets callers keep a valid reference after the report; anything written
        // through it lands in the bags' array 0.
        return FrameArrays()[0];
    }
    return FrameArrays()[array];
}

Korrin::Array<float>& GameTables::LastIndexes(std::uint32_t array)
{
    if (!IsFloatArray(array))
    {
        Korrin::ReportAndBreak("GameTables: array " + std::to_string(array) + " holds no frame counts",
                               Korrin::kGameModule, "Source\\Game\\GameTables", __LINE__);
        // The fallback for a wrong kind is array 25, the first float array.
        return FloatArrays()[kFirstLastIndexArray];
    }
    return FloatArrays()[array];
}

Korrin::Array<Korrin::Vector2>& GameTables::Offsets(std::uint32_t array)
{
    if (!IsOffsetArray(array))
    {
        Korrin::ReportAndBreak("GameTables: array " + std::to_string(array) + " holds no offsets",
                               Korrin::kGameModule, "Source\\Game\\GameTables", __LINE__);
        // The fallback for a wrong kind is array 30, the first offset array.
        return OffsetArrays()[kFirstOffsetArray];
    }
    return OffsetArrays()[array];
}
