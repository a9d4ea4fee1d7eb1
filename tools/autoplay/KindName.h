#pragma once

#include <cstdint>
#include <string>

// What a player calls an object or a character of the field by its type ("the storehouse", "a thief"),
// for the trace and the reasons of a lost level.
std::string KindName(std::uint8_t type);
