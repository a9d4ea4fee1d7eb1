#include "tools/levelgen/FieldBackdrop.h"

#include "game/Game/Backdrop/Bk01.h"
#include "game/Game/Backdrop/Bk03.h"
#include "tools/levelgen/BackdropWater.h"
#include "tools/levelgen/FieldBoxes.h"
#include "tools/levelgen/LevelPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace FieldLayout
{

const Platform::Image& BackdropPicture(int index)
{
    index = std::clamp(index, 0, 3);
    static const std::array<Platform::Image, 4> pictures{
        LevelPictures::Backdrop(0), LevelPictures::Backdrop(1), LevelPictures::Backdrop(2),
        LevelPictures::Backdrop(3)};
    return pictures[static_cast<std::size_t>(index)];
}

namespace
{

// How far a picture's drawn pixels reach from its middle, as a share of its side.
float PictureReach(const Platform::Image& picture)
{
    const float middleX = static_cast<float>(picture.width) * 0.5f;
    const float middleY = static_cast<float>(picture.height) * 0.5f;
    float reach = 0.0f;
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
        {
            if ((picture.At(x, y) >> 24) != 0)
            {
                // The pixel's farthest corner.
                const float dx = std::fabs(static_cast<float>(x) + 0.5f - middleX) + 0.5f;
                const float dy = std::fabs(static_cast<float>(y) + 0.5f - middleY) + 0.5f;
                reach = std::fmax(reach, std::hypot(dx, dy));
            }
        }
    }
    return picture.width > 0 ? reach / static_cast<float>(picture.width) : 0.0f;
}

float SailArmReach()
{
    static const float reach = PictureReach(LevelPictures::MillSail());
    return reach;
}

// How far the water wheel reaches from its hub on the screen.
float WheelReach()
{
    static const float reach = PictureReach(LevelPictures::WaterWheel()) * Bk03::kWheelSize;
    return reach;
}

// Where the river backdrop's water starts under the wheel's hub, down to the picture's foot.
float WheelWaterLine()
{
    const Platform::Image& picture = BackdropPicture(2);
    const BackdropWater::Point hub = BackdropWater::WaterWheelHub();
    const int x = static_cast<int>(std::floor(hub.x));
    for (int y = static_cast<int>(std::floor(hub.y)); y < picture.height; ++y)
    {
        if (LevelPictures::ShowsWater(picture, x, y))
        {
            return static_cast<float>(y);
        }
    }
    return static_cast<float>(picture.height);
}

// The animals a backdrop's list sets: "{ x, y, "Table", period, scale, ..." lines; 64 x 48 each, scaled.
std::vector<BackdropPiece> ReadAnimals(const std::filesystem::path& file)
{
    std::vector<BackdropPiece> animals;
    std::ifstream in(file);
    const std::regex entry(
        R"re(\{\s*(-?[0-9.]+)\s*,\s*(-?[0-9.]+)\s*,\s*"(\w+)"\s*,\s*[0-9.]+\s*,\s*([0-9.]+))re");
    for (std::string line; std::getline(in, line);)
    {
        std::smatch match;
        if (std::regex_search(line, match, entry))
        {
            const float x = std::stof(match[1]);
            const float y = std::stof(match[2]);
            const float scale = std::stof(match[4]);
            // Drawn round its position.
            animals.push_back({std::string(match[3]) + " at x " + match[1].str() + ", y " + match[2].str(),
                               {x - 32.0f * scale, y - 24.0f * scale, x + 32.0f * scale, y + 24.0f * scale},
                               false});
        }
    }
    return animals;
}

} // namespace

std::vector<BackdropPiece> BackdropPieces(const std::filesystem::path& media, int background)
{
    std::vector<BackdropPiece> pieces;
    if (background == 0)
    {
        // Each sail as far as its arms reach round its hub at any turn: the picture's farthest drawn
        // pixel from its middle, through the sail's skewed square.
        const float armReach = SailArmReach();
        for (std::size_t s = 0; s < Bk01::kSailPositions.size(); ++s)
        {
            const BackdropWater::Point hub = BackdropWater::MillSailHub(s);
            const float reach = BackdropWater::MillSailReach(s, armReach);
            pieces.push_back({"sail " + std::to_string(s + 1),
                              {hub.x - reach, hub.y - reach, hub.x + reach, hub.y + reach},
                              true});
        }
    }
    else if (background == 2)
    {
        const BackdropWater::Point hub = BackdropWater::WaterWheelHub();
        const float reach = WheelReach();
        BackdropPiece wheel{"water wheel", {hub.x - reach, hub.y - reach, hub.x + reach, hub.y + reach}};
        wheel.wheel = true;
        wheel.waterLine = WheelWaterLine();
        pieces.push_back(wheel);
        for (BackdropPiece& animal : ReadAnimals(media / "bk03_animal.lua"))
        {
            pieces.push_back(std::move(animal));
        }
    }
    return pieces;
}

std::vector<std::string> CheckBackdropPictures()
{
    std::vector<std::string> faults;
    const auto at = [](float x, float y) { return std::string("(") + Number(x) + ", " + Number(y) + ")"; };

    // The mill river: its water only on the mesh, and some of it in the mesh's first cell.
    const Platform::Image& mill = BackdropPicture(0);
    std::array<bool, BackdropWater::kMillRiverCells> cellHasWater{};
    bool offMesh = false;
    for (int y = 0; y < mill.height; ++y)
    {
        for (int x = 0; x < mill.width; ++x)
        {
            if (!LevelPictures::ShowsWater(mill, x, y))
            {
                continue;
            }
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            const int cell = BackdropWater::MillRiverCell(fx, fy);
            if (cell >= 0)
            {
                cellHasWater[static_cast<std::size_t>(cell)] = true;
            }
            else if (!offMesh)
            {
                offMesh = true;
                faults.push_back("the mill backdrop's river shows beyond its water mesh at " + at(fx, fy));
            }
        }
    }
    // The river shows where the mesh comes down from the hills; below the middle floor the picture keeps
    // the land dry, so the mesh's lower cells lie behind it.
    if (!cellHasWater[0])
    {
        faults.push_back("the mill backdrop's water mesh lays cell 1 where the picture shows no river");
    }

    // Each sail turns on its mill: the picture is solid round its hub, and no water.
    for (std::size_t s = 0; s < Bk01::kSailPositions.size(); ++s)
    {
        const BackdropWater::Point hub = BackdropWater::MillSailHub(s);
        bool held = true;
        for (int dy = -2; dy <= 2; ++dy)
        {
            for (int dx = -2; dx <= 2; ++dx)
            {
                const int x = static_cast<int>(std::floor(hub.x)) + dx;
                const int y = static_cast<int>(std::floor(hub.y)) + dy;
                held = held && x >= 0 && y >= 0 && x < mill.width && y < mill.height &&
                       (mill.At(x, y) >> 24) == 0xFF && !LevelPictures::ShowsWater(mill, x, y);
            }
        }
        if (!held)
        {
            faults.push_back("the mill backdrop's sail " + std::to_string(s + 1) +
                             " turns off its mill (its hub at " + at(hub.x, hub.y) + ")");
        }
    }

    // The water wheel: its hub on land, above the water; its foot in the stream.
    const Platform::Image& river = BackdropPicture(2);
    const BackdropWater::Point hub = BackdropWater::WaterWheelHub();
    const int hubX = static_cast<int>(std::floor(hub.x));
    const int hubY = static_cast<int>(std::floor(hub.y));
    if (hubX < 0 || hubY < 0 || hubX >= river.width || hubY >= river.height ||
        (river.At(hubX, hubY) >> 24) != 0xFF || LevelPictures::ShowsWater(river, hubX, hubY))
    {
        faults.push_back("the river backdrop's water wheel has its hub in the sky or the water at " +
                         at(hub.x, hub.y));
    }
    // The lowest boards reach this far into the water.
    constexpr float kWheelInWater = 10.0f;
    const float waterLine = WheelWaterLine();
    if (waterLine > hub.y + WheelReach() - kWheelInWater)
    {
        faults.push_back("the river backdrop's water wheel stands out of its stream (the water starts at y " +
                         Number(waterLine) + " under its hub)");
    }
    return faults;
}

} // namespace FieldLayout
