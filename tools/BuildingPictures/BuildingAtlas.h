#pragma once

#include "platform/Image/Image.h"
#include "tools/BuildingPictures/BuildingParts.h"

#include <vector>

// The picture a building's meshes address: its parts packed in shelves, and its not-hired look.
namespace BuildingArt::Parts
{

// Places every part in the atlas and paints it there; sets each part's place in the picture.
Platform::Image PaintAtlas(std::vector<Part*>& parts);

// The not-hired look: the same picture grey and dim.
Platform::Image Idle(const Platform::Image& lit);

} // namespace BuildingArt::Parts
