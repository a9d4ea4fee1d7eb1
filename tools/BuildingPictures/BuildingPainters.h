#pragma once

#include "tools/BuildingPictures/BuildingArt.h"
#include "tools/Common/Painting.h"

#include <cstdint>

class Canvas;

// The pictures of a building's parts, each painted to fill its canvas, and the paint they share.
namespace BuildingArt::Parts
{

inline const std::uint32_t kDark = Painting::Argb(255, 46, 32, 22);
inline const std::uint32_t kTimber = Painting::Argb(255, 92, 62, 38);
inline const std::uint32_t kWindowLit = Painting::Argb(255, 255, 222, 120);
inline const std::uint32_t kGlass = Painting::Argb(255, 150, 196, 220);
inline const std::uint32_t kBrick = Painting::Argb(255, 150, 70, 50);
inline const std::uint32_t kStone = Painting::Argb(255, 150, 146, 136);

inline std::uint32_t Darker(std::uint32_t colour, float amount)
{
    return Painting::Mix(colour, Painting::Argb(static_cast<int>(colour >> 24), 0, 0, 0), amount);
}

void PaintBody(Canvas& c, const Kind& kind, int level);
void PaintChimney(Canvas& c, int frame);
void PaintSmoke(Canvas& c, int frame);
// A hanging board under the eaves beside the door with the product on it.
void PaintPorch(Canvas& c, int ordinal);
void PaintDoor(Canvas& c, float width);
void PaintFlowers(Canvas& c, int frame);
void PaintLamp(Canvas& c, int frame);
void PaintBarrel(Canvas& c, int frame);
void PaintFence(Canvas& c, int frame);
// Sails of a mill on a round hub, with a clear margin for turning.
void PaintWheel(Canvas& c, int frame);
// A glass pipe on a stand; its juice is the atlas's stripe, scrolled by the working look.
void PaintStripe(Canvas& c);
// The working part of the kinds with frames: frame 0 at rest, 1 to 3 working.
void PaintWork(Canvas& c, const Kind& kind, int frame);

} // namespace BuildingArt::Parts
