/*
 * Builds the list of parts for one level of a building kind: nine fixed parts in drawing order,
 * plus the kind's working part. The working part goes in at a per-kind, per-level index, and one
 * Fence or Barrel is dropped so the list keeps nine parts. LevelParts also reports where the Porch
 * ended up. Painters for the body and the working part hold the Kind by reference, so the Kind
 * must outlive the parts.
 */
#include "tools/BuildingPictures/BuildingParts.h"

#include "tools/BuildingPictures/BuildingLayout.h"
#include "tools/BuildingPictures/BuildingPainters.h"

#include <algorithm>

namespace BuildingArt::Parts
{

namespace
{

// Leaves frames at 1, pad at 0 and the atlas position sx, sy at 0.
void AddPart(std::vector<Part>& parts, const std::string& name, float x, float y, int w, int h,
             std::function<void(Canvas&, int)> paint, Part::Motion motion = Part::kStill)
{
    Part part;
    part.name = name;
    part.x = x;
    part.y = y;
    part.w = w;
    part.h = h;
    part.paint = std::move(paint);
    part.motion = motion;
    parts.push_back(std::move(part));
}

// The kind's working part and where the working looks expect it among the parts.
int WorkIndex(const Kind& kind, int level)
{
    // The index counts from the base order Body 0, Chimney 1, Smoke 2, Porch 3, Door 4, Flowers 5,
    // Lamp 6, Fence 7, Barrel 8, and -1 means no working part.
    switch (kind.ordinal)
    {
    case 1:
        return 9 - level; // the sails: 8, 7, 6
    case 2:
        return 4;
    case 4:
        return 3;
    case kBakeryOrdinal:
        // Index 0 puts the third bakery's oven in front of Body, so it is drawn first, behind the
        // wall.
        return level < 3 ? 2 : 0;
    case 7:
        return level == 2 ? 6 : 7;
    default:
        return -1;
    }
}

Part WorkPart(const Kind& kind, int level)
{
    Part part;
    if (kind.work == Kind::kWheel)
    {
        part.name = "Wheel";
        part.w = part.h = static_cast<int>(kWheelSize);
        part.x = kWheelLeft;
        part.y = kRoofTop + kWheelDrop;
        part.pad = 22;
        part.paint = PaintWheel;
    }
    else if (kind.work == Kind::kTube)
    {
        part.name = "Tube";
        part.w = 14;
        part.h = 64;
        part.x = 200;
        part.y = kGround - 72;
        // This part carries the stripe flag rather than a painter.
        part.stripe = true;
    }
    else
    {
        part.name = "Work";
        part.frames = kWorkFrames;
        const bool oven = kind.ordinal == kBakeryOrdinal;
        part.w = oven ? static_cast<int>(kOvenWidth) : 44;
        part.h = oven ? static_cast<int>(kOvenHeight) : 44;
        // The third bakery draws its oven first, behind its wall's open mouth at the foot of the wall.
        part.x = oven ? kOvenX : 178.0f;
        // The bakery's oven stands 14 above the ground below level 3 and on the ground at level 3.
        part.y = kGround - static_cast<float>(part.h) - (oven && level < 3 ? 14.0f : 0.0f);
        part.paint = [&kind](Canvas& c, int frame) { PaintWork(c, kind, frame); };
    }
    return part;
}

} // namespace

std::vector<Part> LevelParts(const Kind& kind, int level, int& back)
{
    std::vector<Part> parts;
    const float wallTop = kWallTop;
    const float roofTop = kRoofTop;
    AddPart(parts, "Body", kBodyLeft, roofTop, static_cast<int>(kBodyRight - kBodyLeft),
            static_cast<int>(kGround - roofTop),
            [&kind, level](Canvas& c, int) { PaintBody(c, kind, level); });
    AddPart(parts, "Chimney", 246, roofTop + 4, 16, static_cast<int>(wallTop - roofTop - 10), PaintChimney);
    AddPart(parts, "Smoke", 240, roofTop - 34, 36, 40, PaintSmoke, Part::kSmoke);
    const int ordinal = kind.ordinal;
    AddPart(parts, "Porch", 210, kGround - 96, 48, 44, [ordinal](Canvas& c, int) { PaintPorch(c, ordinal); });
    AddPart(parts, "Door", kDoorX, kGround - kDoorHeight, static_cast<int>(kDoorWidth),
            static_cast<int>(kDoorHeight), [](Canvas& c, int) { PaintDoor(c, kDoorWidth); });
    AddPart(parts, "Flowers", 125, kWallTop + 34, 36, 18, PaintFlowers);
    AddPart(parts, "Lamp", 244, kGround - 80, 20, 30, PaintLamp);
    AddPart(parts, "Fence", 60, kGround - 22, 48, 22, PaintFence);
    AddPart(parts, "Barrel", 306, kGround - 26, 20, 26, PaintBarrel);
    // For example, ordinal 1 at level 1 gives index 8: Fence 7, Wheel 8, Barrel 9; the backward
    // walk reaches Barrel first and erases it.
    const int workIndex = WorkIndex(kind, level);
    if (workIndex >= 0)
    {
        // The kind's working part takes its place; a filler gives way so the count stays.
        parts.insert(parts.begin() + std::min<int>(workIndex, static_cast<int>(parts.size())),
                     WorkPart(kind, level));
        // The walk stops before begin, so index 0 is never examined, and it erases at most one
        // part.
        for (auto it = parts.end() - 1; it != parts.begin(); --it)
        {
            if (it->name == "Barrel" || it->name == "Fence")
            {
                if (static_cast<int>(it - parts.begin()) != workIndex)
                {
                    parts.erase(it);
                    break;
                }
            }
        }
    }
    // back ends at Porch's index. That is 3 with no working part, and 4 when the working part went
    // in at index 3 or lower. If there is no Porch, back equals the list size.
    back = 0;
    while (back < static_cast<int>(parts.size()) && parts[static_cast<std::size_t>(back)].name != "Porch")
    {
        ++back;
    }
    return parts;
}

} // namespace BuildingArt::Parts
