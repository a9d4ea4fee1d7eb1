#pragma once

#include "platform/Image/Image.h"

#include <string>

// The level's sample pictures: the four tile sheets, the four backdrops with their skies, the birds, the
// water, the mill sail and the water wheel, the animated scenery, and labelled placeholders for the
// characters.
class LevelPictures
{
public:
    static bool WriteAll(const std::string& folder);

    // The pictures the layout check measures against the places the game draws them at.
    static Platform::Image Backdrop(int index);
    static Platform::Image MillSail();
    static Platform::Image WaterWheel();
    // Whether a backdrop picture shows its water at a point: clear where the game's water mesh shows
    // through, or painted where the sky would be drawn over that mesh.
    static bool ShowsWater(const Platform::Image& backdrop, int x, int y);
};
