#pragma once

#include "tools/ClipPictures/Canvas.h"

// The one picture of each goods, used wherever goods show: the goal strip, the storehouse's boxes and
// window, the shop's shelves, the wish bubbles, the goods in hand, the buildings' signs and the map shop.
// Each is the thing itself (a carrot, a bottle, a parcel, a cake), told apart by its shape first.
namespace GoodsArt
{

constexpr int kMoney = 27;

// The goods of a dense goods index (0 carrots ... 18 cakes, 19 to 21 a pail filling, 27 money) about
// (cx, cy), about `size` pixels across. Outlined, the picture gets a dark one-pixel rim so that it reads
// on any ground at the small sizes of the panel and the boxes.
void Paint(Canvas& canvas, int denseIndex, float cx, float cy, float size, bool outlined);

// A tin pail about (cx, cy), `size` pixels across, its water `fill` of the way up (0 shows none): the
// goods picture of a pail filling, and the pail a worker carries and pours.
void PaintPail(Canvas& canvas, float cx, float cy, float size, float fill);

// Whether a dense index has a picture of its own (the others paint nothing).
bool Drawn(int denseIndex);

} // namespace GoodsArt
