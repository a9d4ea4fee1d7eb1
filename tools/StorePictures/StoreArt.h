#pragma once

#include "platform/Image/Image.h"

#include <cstdint>

class Canvas;

// The shop's pictures and the paint they share with the storehouse's: the level generator's layout check
// measures the shop from the same pictures the game shows.
namespace StoreArt
{

extern const std::uint32_t kOutline;
extern const std::uint32_t kWood;
extern const std::uint32_t kDarkWood;
extern const std::uint32_t kLightWood;
extern const std::uint32_t kInterior;
extern const std::uint32_t kIron;
extern const std::uint32_t kGold;
extern const std::uint32_t kStone;

// One picture of frameCount frames side by side, each frameWidth x frameHeight, all clear.
Platform::Image Sheet(int frameWidth, int frameHeight, int frameCount);
// Makes a rectangle of a frame clear again (a window through which what lies behind shows).
void Clear(Platform::Image& image, int frameLeft, int x0, int y0, int x1, int y1);
// Boards of a wall or a counter: the wood with a dark seam every `step` pixels across.
void Planks(Canvas& c, float x0, float y0, float x1, float y1, std::uint32_t wood, float step, bool upright);
// The goods of a dense index drawn about (cx, cy) in a box of about 22 pixels.
void Goods(Canvas& c, int index, float cx, float cy);

// The top left corner of a box's opening in a cabinet's picture.
struct Cubby
{
    float left;
    float top;
};

// "Shop": the stall, one frame per shop level.
Platform::Image Stall();
// "Back": the wall behind the counter, one frame per shop level (frame 0 is not shown).
Platform::Image BackWall();
// "MainBox": a half's goods cabinet, one frame per shop level.
Platform::Image Cabinet();

// The box of a picture's drawn pixels over all its frames, in a frame's coordinates (right and bottom
// exclusive); all zero for a clear picture.
struct Extent
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};
Extent DrawnExtent(const Platform::Image& sheet, int frameWidth);

} // namespace StoreArt
