#pragma once

#include "tools/levelgen/SeriesTable.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A hand-drawn field of "fields/fieldNN.map": its header values and its grids, with the lots (four cells)
// and beds (two cells) named by a letter in the object grid. A level of the series is the field with what
// its series line puts in its lots and beds.
class SeriesField
{
public:
    // False with a message on a mistake.
    bool Read(const std::string& text, std::string& error);
    // The first cell of each place letter in the object grid: row, column.
    std::map<char, std::pair<int, int>> Places() const;
    // The field's text with the lots and beds filled as the level sets them.
    std::string Compose(const SeriesTable::Entry& entry) const;

private:
    int mBackground = 0;
    std::vector<std::pair<int, int>> mThiefSpots;
    std::vector<std::string> mScenery;
    std::map<std::string, std::vector<std::string>> mGrids;
};
