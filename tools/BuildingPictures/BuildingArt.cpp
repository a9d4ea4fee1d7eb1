/*
 * Describes the production building kinds and writes every file each kind needs. Kinds holds the
 * fixed table. DrawnExtents walks a level's parts from LevelParts to find the boxes they cover.
 * WriteKind runs levels 1 to 3 in turn: it adds a door sheet (and at level 1 a scaffold) to the
 * level's parts, and PaintAtlas packs and paints them, setting each part's place in the picture.
 * It then writes the lit and idle pictures, the level's mesh and, at level 1, the construction
 * mesh. The Lua text gathered meanwhile is saved last.
 */
#include "tools/BuildingPictures/BuildingArt.h"

#include "tools/BuildingPictures/BuildingAtlas.h"
#include "tools/BuildingPictures/BuildingLayout.h"
#include "tools/BuildingPictures/BuildingMesh.h"
#include "tools/BuildingPictures/BuildingPainters.h"
#include "tools/BuildingPictures/BuildingParts.h"
#include "tools/ClipPictures/Canvas.h"
#include "tools/Common/GoodsArt.h"
#include "tools/Common/Painting.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

using Painting::Argb;

namespace BuildingArt
{

const std::vector<Kind>& Kinds()
{
    // Built once on the first call and kept for the program's life, so the returned reference
    // stays valid; each entry reads stem, ordinal, fairy flag, roof colour, wall colour and work.
    static const std::vector<Kind> kinds{
        {"Mill", 1, false, Argb(255, 170, 60, 50), Argb(255, 236, 226, 200), Kind::kWheel},
        {"Juicer", 2, false, Argb(255, 230, 130, 40), Argb(255, 246, 232, 196), Kind::kTube},
        {"TomatoB", 3, false, Argb(255, 200, 40, 40), Argb(255, 240, 224, 200), Kind::kNone},
        {"Roaster", 4, true, Argb(255, 110, 70, 40), Argb(255, 226, 206, 170), Kind::kFrames},
        {"Confectionery", 5, true, Argb(255, 230, 120, 170), Argb(255, 252, 236, 240), Kind::kNone},
        {"Bakery", 6, false, Argb(255, 190, 120, 50), Argb(255, 244, 226, 180), Kind::kFrames},
        {"OilB", 7, false, Argb(255, 220, 190, 40), Argb(255, 238, 232, 200), Kind::kFrames},
        {"SandwichB", 8, true, Argb(255, 90, 150, 70), Argb(255, 240, 236, 206), Kind::kNone},
        {"DoughB", 9, true, Argb(255, 200, 180, 140), Argb(255, 246, 240, 226), Kind::kNone},
        {"Packing", 10, false, Argb(255, 120, 100, 70), Argb(255, 222, 200, 160), Kind::kNone},
        {"FriedPotatoesB", 11, true, Argb(255, 220, 60, 50), Argb(255, 250, 230, 150), Kind::kNone},
    };
    return kinds;
}

Extents DrawnExtents(const Kind& kind, int level)
{
    using namespace Parts;
    // Both boxes start flat on the ground across the body's width, so a level whose parts are all
    // smoke still yields kBodyLeft to kBodyRight at kGround.
    Extents extents{{kBodyLeft, kGround, kBodyRight, kGround}, {kBodyLeft, kGround, kBodyRight, kGround}};
    const auto include = [](Extent& extent, float left, float top, float right, float bottom)
    {
        extent.left = std::min(extent.left, left);
        extent.top = std::min(extent.top, top);
        extent.right = std::max(extent.right, right);
        extent.bottom = std::max(extent.bottom, bottom);
    };
    int back = 0;
    for (const Part& part : LevelParts(kind, level, back))
    {
        if (part.motion == Part::kSmoke)
        {
            continue;
        }
        float left = part.x;
        float top = part.y;
        float right = part.x + static_cast<float>(part.w);
        float bottom = part.y + static_cast<float>(part.h);
        // For a wheel 84 wide the reach is about 59.4, so its box grows to about 118.8 on each
        // side; the bottom can only grow, never rise above the part's own.
        if (part.name == "Wheel")
        {
            // A turning square reaches its half diagonal from the hub.
            const float reach = static_cast<float>(part.w) * 0.5f * std::sqrt(2.0f);
            const float cx = (left + right) * 0.5f;
            const float cy = (top + bottom) * 0.5f;
            left = cx - reach;
            right = cx + reach;
            top = cy - reach;
            bottom = std::max(bottom, cy + reach);
        }
        include(extents.reach, left, top, right, bottom);
        // A fence or barrel widens only the reach box, leaving the house box to the house and its
        // working parts.
        if (part.name != "Fence" && part.name != "Barrel")
        {
            include(extents.house, left, top, right, bottom);
        }
    }
    return extents;
}

void PaintProduct(Canvas& c, int ordinal, float x, float y, float size)
{
    // The goods each kind makes, by its ordinal: flour, juice, sauce, roasted beans, cakes, bread, oil,
    // sandwiches, dough, parcels, fried potatoes.
    static constexpr int kGoodsOfKind[12] = {-1, 8, 5, 6, 15, 18, 10, 7, 17, 12, 9, 11};
    // Index 0 of the table is never read; any ordinal outside 1 to 11 paints nothing.
    if (ordinal < 1 || ordinal > 11)
    {
        return;
    }
    // The painter takes a centre, so the square's corner is shifted by half its side: x 10 with
    // size 40 paints about x 30.
    GoodsArt::Paint(c, kGoodsOfKind[ordinal], x + size / 2, y + size / 2, size, true);
}

bool WriteKind(const Kind& kind, const std::string& folder)
{
    using namespace Parts;
    const std::string stem = kind.stem;
    std::ostringstream lua;
    // The four numbers are the click area's distances from the anchor: 249 - 70 = 179 left, 174 -
    // 46 = 128 up, 306 - 249 = 57 right, 198 - 174 = 24 down.
    lua << "-- " << stem << ": the click rectangle round the house, and per level its door and what the\n"
        << "-- building draws behind its worker.\n"
        << "OffHRect = { " << 249.0f - kClickLeft << ", " << 174.0f - kRoofTop << ", " << kBodyRight - 249.0f
        << ", " << kGround - 174.0f << " }\n";
    bool written = true;
    for (int level = 1; level <= 3; ++level)
    {
        int back = 0;
        std::vector<Part> parts = LevelParts(kind, level, back);
        Part door;
        door.name = "DoorSheet";
        door.w = static_cast<int>(kDoorWidth);
        door.h = static_cast<int>(kDoorHeight);
        door.frames = kDoorFrames;
        door.sheetOnly = true;
        // The leaf turns on its hinge: narrower frame by frame, its hinge side staying put.
        door.paint = [](Canvas& c, int frame)
        { PaintDoor(c, kDoorWidth * (1.0f - static_cast<float>(frame) / static_cast<float>(kDoorFrames))); };
        Part scaffold;
        scaffold.name = "Scaffold";
        scaffold.x = kBodyLeft - 6;
        scaffold.y = kRoofTop - 6;
        // A 6 pixel margin on each side and above: 190 + 12 = 202 wide, 152 + 6 = 158 high, ending
        // at the ground.
        scaffold.w = static_cast<int>(kBodyRight - kBodyLeft) + 12;
        scaffold.h = static_cast<int>(kGround - kRoofTop) + 6;
        scaffold.paint = [](Canvas& c, int)
        {
            const float w = static_cast<float>(c.Width());
            const float h = static_cast<float>(c.Height());
            for (float x : {2.0f, w / 3, 2 * w / 3, w - 4})
            {
                c.Line(x, 0, x, h, 3, kTimber);
            }
            for (float y = 20; y < h; y += 40)
            {
                c.Line(0, y, w, y, 3, kTimber);
                c.Line(0, y, w / 3, y + 38, 2, Darker(kTimber, 0.2f));
            }
        };
        std::vector<Part*> atlasParts;
        for (Part& part : parts)
        {
            atlasParts.push_back(&part);
        }
        // The door goes only into the atlas, not the mesh, and is addressed through its sheet line
        // below.
        atlasParts.push_back(&door);
        if (level == 1)
        {
            // Only level 1's atlas holds the scaffold, since the construction mesh below names
            // level 1's pictures.
            atlasParts.push_back(&scaffold);
        }
        const Platform::Image atlas = PaintAtlas(atlasParts);
        const std::string n = std::to_string(level);
        const std::string lit = stem + n + "_a.png";
        const std::string idle = stem + n + "_b.png";
        // Writing the call first keeps every file written even after an earlier failure, while
        // still remembering it.
        written = Painting::WritePng(atlas, folder + lit) && written;
        written = Painting::WritePng(Idle(atlas), folder + idle) && written;
        std::vector<Part*> meshParts;
        const Part* work = nullptr;
        for (Part& part : parts)
        {
            meshParts.push_back(&part);
            // The last part named "Work" wins; with none, the level gets no "Working" line.
            work = part.name == "Work" ? &part : work;
        }
        written = WriteMesh(folder + stem + n + ".building", meshParts, lit, idle,
                            "The look of this building at one level: its parts, back to front.") &&
                  written;
        lua << "BackIndex" << n << " = " << back << "\n";
        lua << "DoorOff" << n << " = { 0, 0, 0, 0, 0 }\n";
        lua << "Door" << n << " = " << Sheet(lit, door);
        if (work != nullptr)
        {
            lua << "Working" << n << " = " << Sheet(lit, *work);
        }
        if (level == 1)
        {
            // The construction: scaffolding, and the house rising inside it.
            Part body = parts.front();
            body.motion = Part::kRise;
            written = WriteMesh(folder + stem + "_up.building", {&body, &scaffold}, lit, idle,
                                "The building going up inside its scaffolding.") &&
                      written;
        }
    }
    std::ofstream out(folder + stem + ".lua");
    out << lua.str();
    out.flush();
    // False if any picture or mesh failed or the Lua stream went bad.
    return written && static_cast<bool>(out);
}

} // namespace BuildingArt
