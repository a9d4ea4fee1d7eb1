#pragma once

#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/LevelFile.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A level written as text: header lines for the time limits, money, goals, thieves, storehouse goods,
// buyers and scenery, a legend of characters per grid, then the grids as 26 lines of 16 characters
// (one character per cell, I across, J down). Compiled into the game's binary level file, written by the
// game's own level file class.
class LevelMap
{
public:
    static constexpr int kColumns = FieldGeometry::kColumns;
    static constexpr int kRows = FieldGeometry::kRows;
    using Grid = LevelFile::Grid; // index I x 26 + J, as the file stores it
    using Scenery = LevelFile::Scenery;

    // False with a message naming the line on a mistake.
    bool Parse(const std::string& text, std::string& error);
    std::vector<std::uint8_t> Compile() const;

    std::uint8_t Background() const { return mFile.backgroundType; }
    const std::vector<Scenery>& GetScenery() const { return mFile.scenery; }
    // The named grid; all empty cells when the map has none.
    const Grid& GetGrid(const std::string& name) const;
    int GoldSeconds() const { return mFile.goldMinutes * 60 + mFile.goldSeconds; }
    int SilverSeconds() const { return mFile.silverMinutes * 60 + mFile.silverSeconds; }
    std::int32_t Money() const { return mFile.money; }
    bool HasThieves() const { return !mFile.thieves.empty(); }

private:
    bool ParseHeader(const std::vector<std::string>& words, std::string& error);
    bool ParseGridLine(const std::string& line, std::string& error);

    // The header, lists and scenery read so far; the grids join it when compiled.
    LevelFile mFile;
    std::size_t mGoalCount = 0;
    // Legends: grid name -> character -> code.
    std::map<std::string, std::map<char, std::uint16_t>> mLegends;
    std::map<std::string, Grid> mGrids;
    std::string mCurrentGrid;
    int mCurrentRow = 0;
};
