#pragma once

#include "tools/BuildingPictures/BuildingParts.h"

#include <string>
#include <vector>

// The texts that address a building's atlas: its mesh files and the sheets of its animated parts.
namespace BuildingArt::Parts
{

// Writes the mesh of the parts, back to front, lit and idle naming the atlas's two looks; false when the
// file cannot be written.
bool WriteMesh(const std::string& path, const std::vector<Part*>& parts, const std::string& lit,
               const std::string& idle, const char* about);

// A part's frames in the atlas as a sheet of one row.
std::string Sheet(const std::string& image, const Part& part);

} // namespace BuildingArt::Parts
