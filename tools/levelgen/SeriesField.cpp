/*
 * Reads a hand-drawn field's text into its background, thief spots, scenery lines and named grids,
 * then writes levels from it. Read must succeed before the other methods are used. Places and
 * Compose fetch the objects grid with at, which throws if that grid is absent. Compose cycles
 * through the thief spots, and Read refuses a field that has none. Compose works on a copy of the
 * object grid: it blanks each lot or bed the entry leaves empty, binds each filled letter to its
 * code, and writes the grids after the header, the scenery and the shared legend.
 */
#include "tools/levelgen/SeriesField.h"

#include "tools/levelgen/LevelMap.h"

#include <cstddef>
#include <sstream>

namespace
{

// The tile, object and decoration codes every field uses.
const char* const kLegend = "tiles = 2\n"
                            "tiles H 71\n"
                            "tiles T 147\n"
                            "tiles R 66\n"
                            "objects S 10\n"
                            "objects P 17\n"
                            "objects W 14\n"
                            "objects < 2\n"
                            "objects > 3\n"
                            "objects h 69\n"
                            "objects s 78\n"
                            "objects 1 79\n"
                            "objects 2 80\n"
                            "objects 3 81\n"
                            "objects 4 82\n"
                            "objects 5 83\n"
                            "objects r 1\n"
                            "decor a 11\n"
                            "decor b 12\n"
                            "decor c 13\n"
                            "decor u 15\n"
                            "decor F 17\n"
                            "decor o 18\n";

} // namespace

// Lines are read in order. A grid key switches to grid mode, and the next LevelMap::kRows lines
// become that grid's rows before key lines are read again. Grid rows are kept whole; only key
// lines lose what follows '#'.
bool SeriesField::Read(const std::string& text, std::string& error)
{
    std::istringstream in(text);
    std::string current;
    for (std::string line; std::getline(in, line);)
    {
        if (!current.empty())
        {
            mGrids[current].push_back(line);
            if (mGrids[current].size() == LevelMap::kRows)
            {
                current.clear();
            }
            continue;
        }
        std::istringstream words(line.substr(0, line.find('#')));
        std::string key;
        // A blank or comment-only line gives no key and is skipped.
        if (!(words >> key))
        {
            continue;
        }
        if (key == "background")
        {
            words >> mBackground;
        }
        else if (key == "thiefspot")
        {
            int i = 0;
            int j = 0;
            words >> i >> j;
            // Each thiefspot line adds one spot, and a number that is missing stays 0.
            mThiefSpots.emplace_back(i, j);
        }
        else if (key == "scenery")
        {
            // The whole line, key and any comment included, is kept so Compose writes it back
            // unchanged.
            mScenery.push_back(line);
        }
        else if (key == "tiles" || key == "objects" || key == "decor0" || key == "decor1" || key == "decor2")
        {
            current = key;
        }
        else
        {
            // Any key not listed above fails the whole read.
            error = "cannot read '" + key + "'";
            return false;
        }
    }
    // Decor grids are optional, but tiles, objects and at least one thief spot must be present.
    if (mGrids.count("tiles") == 0 || mGrids.count("objects") == 0 || mThiefSpots.empty())
    {
        error = "a field needs its tiles, its objects and a thief's spot";
        return false;
    }
    return true;
}

// Scans the object grid row by row. emplace keeps only the first cell found for each letter, so
// the place's top-left cell wins. For example, a lot drawn as AAAA on row 5 from column 3 gives A
// → (5, 3).
std::map<char, std::pair<int, int>> SeriesField::Places() const
{
    std::map<char, std::pair<int, int>> places;
    const std::vector<std::string>& rows = mGrids.at("objects");
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    {
        for (int column = 0; column < static_cast<int>(rows[row].size()); ++column)
        {
            const char c = rows[row][column];
            if (SeriesTable::IsLotName(c) || SeriesTable::IsBedName(c))
            {
                places.emplace(c, std::make_pair(row, column));
            }
        }
    }
    return places;
}

std::string SeriesField::Compose(const SeriesTable::Entry& entry) const
{
    std::ostringstream out;
    out << "# Level " << entry.level << " on field " << entry.field << ".\n";
    out << "background " << mBackground << "\n";
    out << "gold " << SeriesTable::Clock(entry.gold) << "\n";
    out << "silver " << SeriesTable::Clock(entry.silver) << "\n";
    out << "money " << entry.money << "\n";
    for (const auto& [code, target] : entry.goals)
    {
        out << "goal " << code << " " << target << "\n";
    }
    for (std::size_t n = 0; n < entry.thieves.size(); ++n)
    {
        // Thief n takes spot n modulo the number of spots, so three thieves on two spots use spots
        // 0, 1, 0.
        const auto& [i, j] = mThiefSpots[n % mThiefSpots.size()];
        out << "thief " << SeriesTable::Clock(entry.thieves[n]) << " " << i << " " << j << "\n";
    }
    // The goods line is written only when there are goods, but the buyers line is always written,
    // even with no buyers.
    if (!entry.goods.empty())
    {
        out << "goods";
        for (const int code : entry.goods)
        {
            out << " " << code;
        }
        out << "\n";
    }
    out << "buyers";
    for (const int code : entry.buyers)
    {
        out << " " << code;
    }
    out << "\n";
    for (const std::string& line : mScenery)
    {
        out << line << "\n";
    }
    out << kLegend;
    // A copy is edited, so the same field can compose any number of levels.
    std::vector<std::string> objects = mGrids.at("objects");
    const std::map<char, std::pair<int, int>> places = Places();
    for (const auto& [name, where] : places)
    {
        const auto content = entry.places.find(name);
        // A place is filled only if the entry names it with a code above 0. A place the entry
        // omits is blanked just like code 0. Letters the entry names that the field lacks are
        // never written.
        const bool filled = content != entry.places.end() && content->second.code > 0;
        // A lot covers four cells of its row and a bed covers two, starting at the cell from
        // Places.
        const int width = SeriesTable::IsLotName(name) ? 4 : 2;
        const auto [row, column] = where;
        for (int k = 0; k < width; ++k)
        {
            if (!filled)
            {
                objects[static_cast<std::size_t>(row)][static_cast<std::size_t>(column + k)] = '.';
            }
        }
        if (filled)
        {
            // A filled place keeps its letters in the grid, and this line binds that letter to the
            // level's code.
            out << "objects " << name << " " << content->second.code << "\n";
            if (content->second.hired && row > 0)
            {
                // The hired marker goes one row above the place, over its last cell. A lot at (5,
                // 3) puts 'h' at (4, 6) and a bed at (5, 3) puts it at (4, 4). A place on row 0
                // gets no marker.
                objects[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column + width - 1)] =
                    'h';
            }
        }
    }
    // Grids are written in this fixed order, absent decor grids are skipped, and the objects grid
    // is the edited copy.
    for (const char* grid : {"tiles", "objects", "decor0", "decor1", "decor2"})
    {
        if (mGrids.count(grid) == 0)
        {
            continue;
        }
        out << grid << "\n";
        const std::vector<std::string>& rows = std::string(grid) == "objects" ? objects : mGrids.at(grid);
        for (const std::string& row : rows)
        {
            out << row << "\n";
        }
    }
    return out.str();
}
