#pragma once

// Where a building's parts stand, and the sizes and frame counts the parts and the meshes share.
namespace BuildingArt::Parts
{

// Building coordinates: the meshes are drawn 249 pixels left of and 174 above the anchor cell's corner,
// so the four cells of a building run from x 57 to 313 and the floor lies at y 198.
inline constexpr float kGround = 198.0f;
// The click area runs over the four cells' houses and yard; the house stands in its right part and leaves
// the yard on its left free for the work gauge, which the game stands at the area's left edge (on the
// right when the building is drawn mirrored), 42 pixels wide.
inline constexpr float kClickLeft = 70.0f;
inline constexpr float kBodyLeft = 116.0f;
inline constexpr float kBodyRight = 306.0f;
// The door fills the anchor cell, where the worker stands.
inline constexpr float kDoorX = 263.0f;
// The mill's sails on its gable: their square's left edge, its drop below the roof's top, its side.
inline constexpr float kWheelLeft = 130.0f;
inline constexpr float kWheelDrop = 10.0f;
inline constexpr float kWheelSize = 84.0f;
inline constexpr float kDoorWidth = 36.0f;
// The bakery's oven, at the foot of its wall.
inline constexpr int kBakeryOrdinal = 6;
inline constexpr float kOvenX = 170.0f;
inline constexpr float kOvenWidth = 40.0f;
inline constexpr float kOvenHeight = 24.0f;
inline constexpr float kDoorHeight = 56.0f;
inline constexpr int kDoorFrames = 5;
inline constexpr int kWorkFrames = 4;

// Top of the walls and of the roof for a level 1 to 3.
// The house keeps its outline at every level: the fields leave it no room to grow (a taller roof would
// reach into the order places of the floor above or under the top bar), so a level shows in its windows
// and its gable instead.
inline constexpr float kWallTop = 112.0f;
inline constexpr float kRoofTop = 46.0f;

} // namespace BuildingArt::Parts
