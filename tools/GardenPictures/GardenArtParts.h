#pragma once

#include "tools/Common/Painting.h"

#include <cstdint>
#include <fstream>
#include <string>

// What the garden, the well and the panel's icons paint alike, and the writer of their scripts.
namespace GardenArt::Parts
{

inline const std::uint32_t kWood = Painting::Argb(255, 150, 100, 56);
inline const std::uint32_t kWoodDark = Painting::Argb(255, 104, 66, 36);
inline const std::uint32_t kGardenLeaf = Painting::Argb(255, 64, 150, 52);
inline const std::uint32_t kGardenLeafDark = Painting::Argb(255, 40, 108, 40);
inline const std::uint32_t kStone = Painting::Argb(255, 150, 148, 140);
inline const std::uint32_t kStoneDark = Painting::Argb(255, 104, 102, 98);
inline const std::uint32_t kRoofRed = Painting::Argb(255, 176, 70, 50);

inline bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path);
    file << text;
    return static_cast<bool>(file);
}

} // namespace GardenArt::Parts
