#pragma once

#include <cstddef>

// Where each level backdrop's picture is clear to show its water, on the screen, and where the pieces the
// game turns over the pictures have their hubs: the picture's generator paints by it and the layout check
// keeps the field's fences, flowers and hanging parts out of the water.
//
// The mill backdrop's river comes down from the hills inside the banks the game lays its water mesh along
// and goes behind the middle floor within the mesh's first cell; the river backdrop's stream runs from the
// left edge into a pond under the water wheel; the lake backdrop's river runs along its foot, under the
// panel.
namespace BackdropWater
{

struct Point
{
    float x = 0.0f;
    float y = 0.0f;
};

// Background 0 to 3, a point on the screen.
bool IsWater(int background, float x, float y);

// The cell of the mill backdrop's water mesh, as the game lays it, that holds a point (0 for the one
// between its first two rows); -1 outside the mesh.
int MillRiverCell(float x, float y);
constexpr int kMillRiverCells = 3;

// The river backdrop's hill line at x.
float RiverBackdropHill(float x);

// Where a mill sail's hub turns on the screen: the picture's middle, drawn where the skewed square's
// diagonal from its top-left corner has its middle (the square is drawn as two triangles split along it).
Point MillSailHub(std::size_t sail);

// How far from its hub a mill sail reaches on the screen at any turn, for arms reaching `armReach` of the
// picture's side from its middle (0.5: the picture's edge).
float MillSailReach(std::size_t sail, float armReach);

// The middle of the water wheel's square, about which it turns.
Point WaterWheelHub();

} // namespace BackdropWater
