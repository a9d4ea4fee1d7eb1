#pragma once

#include <cstdint>

// The levels of the series. A level's number counts from 1, as the player reads it and as the level files
// are named; its index counts from 0 into what is kept per level (the best times, the cups, the map's
// buttons, the saved level in play). The two conversions below are the only place where one becomes the
// other.
namespace Levels
{

inline constexpr std::uint16_t kCount = 67;

// The index of the level numbered `number`; a number 0 gives an index past every table.
constexpr std::uint32_t IndexOf(std::uint32_t number)
{
    return number - 1u;
}

// The number of the level at `index`.
constexpr std::uint16_t NumberOf(std::uint32_t index)
{
    return static_cast<std::uint16_t>(index + 1u);
}

} // namespace Levels
