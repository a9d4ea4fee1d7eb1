#pragma once

#include "platform/Image/Image.h"

namespace FieldLayout
{

// The backdrop's picture by its index (clamped to the four there are), painted once.
const Platform::Image& BackdropPicture(int index);

} // namespace FieldLayout
