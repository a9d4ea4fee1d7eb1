#pragma once

// Where each level backdrop's picture is clear to show its water, on the screen: the picture's generator
// paints by it and the layout check keeps the field's fences, flowers and hanging parts out of it.
//
// The mill backdrop's river comes down the middle and ends in a pool under the ground floor; the river
// backdrop's stream falls from the water wheel on its hill into a pool under the ground floor; the lake
// backdrop's river runs along its foot, under the panel. Both pools end above the field's last row,
// where the maps stand their fences.
namespace BackdropWater
{

// Background 0 to 3, a point on the screen.
bool IsWater(int background, float x, float y);

// The river backdrop's hill line at x: the hills, with a knoll under the water wheel.
float RiverBackdropHill(float x);

} // namespace BackdropWater
