#pragma once

#include "game/Game/Field/FieldGeometry.h"
#include "tools/levelgen/FieldLayout.h"

#include <cstdint>
#include <string>
#include <utility>

// The boxes the layout check measures the field in, shared by the placing of the field's pictures and the
// checks on them: the screen, the floors' tiles, the cells' corners and the tests on boxes.
namespace FieldLayout
{

// The screen, above the panel; the top bar, measured from the panel's layout, covers its top.
inline constexpr Box kScreenAbovePanel{0.0f, 0.0f, 1024.0f, 676.0f};
// Boxes may touch by this much before they count as standing in each other.
inline constexpr float kTouch = 4.0f;
// A ladder's rails run in the middle half of their column, a link's rope in its middle quarter.
inline constexpr float kClimbInset = 16.0f;
inline constexpr float kLinkInset = 24.0f;

inline constexpr std::uint16_t kLadderTile = 71;
inline constexpr std::uint16_t kLadderTopTile = 147;
inline constexpr std::uint16_t kLinkTopTile = 66;

// A box the field draws or takes clicks in, with what it is and where, as the faults name it.
struct Item
{
    std::string what;
    Box box;
    int row = 0;
    bool stands = true; // false for parts drawn in the air (the storehouse's flag)
    int cell = -1;      // the entity's cell: parts of one entity may touch
    bool house = false; // a production building
};

// Whether a code lies in first..last.
bool InRange(int code, int first, int last);
// Whether a tile is a floor the figures walk on (a ladder's or a link's top is one).
bool IsFloor(std::uint16_t code);
// Any cell someone walks or climbs on: a floor, a ladder's or a rope's cell, a bed's cell.
bool IsWalkable(std::uint16_t code);
// A cell's top left corner on the screen.
float CellX(int i);
float CellY(int j);
// Whether two boxes stand in each other by more than kTouch both ways.
bool Overlap(const Box& a, const Box& b);
// "column I, row J", as the faults name a cell.
std::string Where(int i, int j);
// A measure as the faults print it, rounded.
std::string Number(float value);
// The first and last column a box's middle stands over.
std::pair<int, int> Columns(const Box& box);

} // namespace FieldLayout
