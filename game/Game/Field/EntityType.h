#pragma once

#include <cstdint>

// The type codes of the field's entities. The level file's object grid marks the rope, the signposts,
// the storehouse, the well and the shop with these same numbers; a garden's cells hold 4 (for sale) to
// 9 and every garden is of type 5, which is also its gardener's kind, as a building's base code is its
// worker's.
namespace EntityType
{
constexpr std::uint8_t kRope = 1;
constexpr std::uint8_t kBuyersEntry = 2;
constexpr std::uint8_t kBuyersExit = 3;
constexpr std::uint8_t kGarden = 5;
constexpr std::uint8_t kStorehouse = 10;
constexpr std::uint8_t kWaterWell = 14;
constexpr std::uint8_t kShop = 17;
constexpr std::uint8_t kStartShelf = 155;
} // namespace EntityType
