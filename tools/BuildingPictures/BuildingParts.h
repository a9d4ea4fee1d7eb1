#pragma once

#include "tools/BuildingPictures/BuildingArt.h"

#include <functional>
#include <string>
#include <vector>

class Canvas;

// The parts a building's mesh is made of, where each stands and what paints it.
namespace BuildingArt::Parts
{

struct Part
{
    std::string name;
    // Where it stands in building coordinates.
    float x = 0.0f;
    float y = 0.0f;
    int w = 0;
    int h = 0;
    std::function<void(Canvas&, int frame)> paint;
    int frames = 1;
    // A clear margin kept round it in the atlas (a turning picture samples past its corners).
    int pad = 0;
    enum Motion
    {
        kStill,
        kSmoke,
        kRise,
        kSway
    } motion = kStill;
    // Not a mesh part: only its frames are read (the door and the working sprites).
    bool sheetOnly = false;
    bool stripe = false;
    int sx = 0;
    int sy = 0;
};

// The parts of one level's mesh in drawing order; back is set to how many stand behind the worker.
std::vector<Part> LevelParts(const Kind& kind, int level, int& back);

} // namespace BuildingArt::Parts
