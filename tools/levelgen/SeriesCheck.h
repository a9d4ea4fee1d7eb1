#pragma once

#include "game/Game/Tables/TableCost.h"
#include "game/Map/MapSettings.h"
#include "tools/levelgen/SeriesField.h"
#include "tools/levelgen/SeriesTable.h"

#include <map>
#include <string>
#include <vector>

// The series checked against the world map's requirements and the price tables before anything is
// written: every goal can be made, no money goal is met at the start, no building comes before the map
// shop offers it, a player who wins every level in bronze (its prize alone) can pay for each requirement
// when it falls due, and each level's times fit its record.
namespace SeriesCheck
{

// The whole series checked: the messages of every fault, each naming its level.
std::vector<std::string> Check(const SeriesTable& series, const std::map<int, SeriesField>& fields,
                               const MapSettings& settings, const TableCost& table);

} // namespace SeriesCheck
