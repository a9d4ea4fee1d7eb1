/*
 * Turns a text level into the game's level file. Parse reads line by line: while a grid is open
 * (mCurrentGrid not empty), each raw line goes to ParseGridLine, and otherwise the line loses its
 * '#' comment and is split into words for ParseHeader. A grid's name opens it, and the grid closes
 * itself after kRows rows, so a grid's legend entries must come before its rows. Compile copies
 * the header state and adds the grids, with empty ones for any decoration layer the text lacks.
 */
#include "tools/levelgen/LevelMap.h"

#include <cstdlib>
#include <sstream>

namespace
{

const char* const kGridNames[] = {"decor0", "decor1", "decor2", "tiles", "objects"};

bool IsGridName(const std::string& word)
{
    for (const char* name : kGridNames)
    {
        if (word == name)
        {
            return true;
        }
    }
    return false;
}

// Base 10, and true only if the whole word is a number inside [low, high]: "12x" fails because end
// stops at 'x', and an empty word fails too.
bool ParseNumber(const std::string& word, long low, long high, long& value)
{
    char* end = nullptr;
    value = std::strtol(word.c_str(), &end, 10);
    return !word.empty() && *end == '\0' && value >= low && value <= high;
}

// Reads "m:s" with minutes 0..255 and seconds 0..59, so "3:75" fails. The outputs are written only
// on success.
bool ParseClock(const std::string& word, std::uint8_t& minutes, std::uint8_t& seconds)
{
    const std::size_t colon = word.find(':');
    long m = 0;
    long s = 0;
    if (colon == std::string::npos || !ParseNumber(word.substr(0, colon), 0, 255, m) ||
        !ParseNumber(word.substr(colon + 1), 0, 59, s))
    {
        return false;
    }
    minutes = static_cast<std::uint8_t>(m);
    seconds = static_cast<std::uint8_t>(s);
    return true;
}

} // namespace

bool LevelMap::Parse(const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        std::string lineError;
        // A grid row is taken whole, before the '#' cut, so '#' can be a legend character; a blank
        // line inside a grid fails the width check.
        if (!mCurrentGrid.empty())
        {
            if (!ParseGridLine(line, lineError))
            {
                error = "line " + std::to_string(number) + ": " + lineError;
                return false;
            }
            continue;
        }
        const std::string content = line.substr(0, line.find('#'));
        std::istringstream wordStream(content);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;)
        {
            words.push_back(word);
        }
        if (!words.empty() && !ParseHeader(words, lineError))
        {
            error = "line " + std::to_string(number) + ": " + lineError;
            return false;
        }
    }
    // Text that ends inside a grid fails; mCurrentRow counts the rows already read.
    if (!mCurrentGrid.empty())
    {
        error = "grid " + mCurrentGrid + " has " + std::to_string(mCurrentRow) + " of 26 rows";
        return false;
    }
    for (const char* name : {"tiles", "objects"})
    {
        if (mGrids.count(name) == 0)
        {
            error = std::string("the grid ") + name + " is missing";
            return false;
        }
    }
    // Goals past the limit are counted but not stored (see ParseHeader), so this check can reject
    // the text.
    if (mGoalCount > LevelFile::kGoalCount)
    {
        error = "at most 6 goals";
        return false;
    }
    return true;
}

bool LevelMap::ParseHeader(const std::vector<std::string>& words, std::string& error)
{
    const std::string& key = words[0];
    long value = 0;
    const auto count = words.size();
    // A key whose word count or values do not fit drops through to the later tests and ends at the
    // generic error. For example, "gold 3:75" reports "cannot read 'gold' with 1 values".
    if (key == "background" && count == 2 && ParseNumber(words[1], 0, 255, value))
    {
        mFile.backgroundType = static_cast<std::uint8_t>(value);
        return true;
    }
    if ((key == "gold" || key == "silver") && count == 2)
    {
        const bool gold = key == "gold";
        if (ParseClock(words[1], gold ? mFile.goldMinutes : mFile.silverMinutes,
                       gold ? mFile.goldSeconds : mFile.silverSeconds))
        {
            return true;
        }
    }
    if (key == "money" && count == 2 && ParseNumber(words[1], 0, 1000000, value))
    {
        mFile.money = static_cast<std::int32_t>(value);
        return true;
    }
    long target = 0;
    if (key == "goal" && count == 3 && ParseNumber(words[1], 1, 20, value) &&
        ParseNumber(words[2], 1, 1000000, target))
    {
        if (mGoalCount < LevelFile::kGoalCount)
        {
            mFile.goals[mGoalCount] = {static_cast<std::uint8_t>(value), static_cast<std::uint32_t>(target)};
        }
        ++mGoalCount;
        return true;
    }
    long i = 0;
    long j = 0;
    LevelFile::Thief thief;
    // Clock, then a column 0..kColumns-1 and a row 0..kRows-1.
    if (key == "thief" && count == 4 && ParseClock(words[1], thief.minutes, thief.seconds) &&
        ParseNumber(words[2], 0, kColumns - 1, i) && ParseNumber(words[3], 0, kRows - 1, j))
    {
        thief.I = static_cast<std::uint8_t>(i);
        thief.J = static_cast<std::uint8_t>(j);
        mFile.thieves.push_back(thief);
        return true;
    }
    // Any number of codes, none included. Codes may repeat, and repeated lines append to the list.
    if (key == "goods" || key == "buyers")
    {
        std::vector<std::uint8_t>& list = key == "goods" ? mFile.storeGoods : mFile.buyers;
        for (std::size_t w = 1; w < count; ++w)
        {
            if (!ParseNumber(words[w], 0, key == "goods" ? 20 : 14, value))
            {
                error = "bad code '" + words[w] + "'";
                return false;
            }
            list.push_back(static_cast<std::uint8_t>(value));
        }
        return true;
    }
    if (key == "scenery" && count == 6 && words[1].size() < 60)
    {
        Scenery scenery{words[1], std::stof(words[2]), std::stof(words[3]), 0, 0};
        long kind = 0;
        long order = 0;
        if (ParseNumber(words[4], 0, 255, kind) && ParseNumber(words[5], -1000, 1000, order))
        {
            scenery.kind = static_cast<std::uint8_t>(kind);
            scenery.drawOrder = static_cast<std::int32_t>(order);
            mFile.scenery.push_back(scenery);
            return true;
        }
    }
    if (count == 3 && words[1].size() == 1 && (IsGridName(words[0]) || words[0] == "decor") &&
        ParseNumber(words[2], 0, 65535, value))
    {
        // A legend entry: "tiles = 2" gives the character '=' the code 2 in the tile grid; "decor"
        // applies to the three decoration layers.
        const std::vector<std::string> grids = words[0] == "decor"
                                                   ? std::vector<std::string>{"decor0", "decor1", "decor2"}
                                                   : std::vector<std::string>{words[0]};
        for (const std::string& grid : grids)
        {
            // A character defined again takes its newest code for rows read after this line.
            mLegends[grid][words[1][0]] = static_cast<std::uint16_t>(value);
        }
        return true;
    }
    // Opening a grid zeroes it, so a grid named twice keeps only its second set of rows.
    if (count == 1 && IsGridName(key))
    {
        mCurrentGrid = key;
        mCurrentRow = 0;
        mGrids[key].fill(0);
        return true;
    }
    error = "cannot read '" + key + "' with " + std::to_string(count - 1) + " values";
    return false;
}

bool LevelMap::ParseGridLine(const std::string& line, std::string& error)
{
    // The length must be exactly kColumns, so trailing spaces or a '\r' make the row fail.
    if (static_cast<int>(line.size()) != kColumns)
    {
        error = "a row of " + mCurrentGrid + " needs 16 characters, not " + std::to_string(line.size());
        return false;
    }
    const auto& legend = mLegends[mCurrentGrid];
    Grid& grid = mGrids[mCurrentGrid];
    for (int i = 0; i < kColumns; ++i)
    {
        const char c = line[static_cast<std::size_t>(i)];
        // '.' leaves the cell at 0, which the grid was filled with when it opened.
        if (c == '.')
        {
            continue;
        }
        const auto found = legend.find(c);
        if (found == legend.end())
        {
            error = std::string("'") + c + "' has no code in the legend of " + mCurrentGrid;
            return false;
        }
        // Column-major, as the file stores it: column 2 of row 3 lands at 2 × 26 + 3 = 55.
        grid[static_cast<std::size_t>(i * kRows + mCurrentRow)] = found->second;
    }
    // After the last row, the grid closes and header parsing resumes.
    if (++mCurrentRow == kRows)
    {
        mCurrentGrid.clear();
    }
    return true;
}

const LevelMap::Grid& LevelMap::GetGrid(const std::string& name) const
{
    // One shared all-zero grid stands in for every grid the map lacks.
    static const Grid kEmpty{};
    const auto found = mGrids.find(name);
    return found != mGrids.end() ? found->second : kEmpty;
}

std::vector<std::uint8_t> LevelMap::Compile() const
{
    // Works on a copy so that Compile stays const and can run more than once.
    LevelFile file = mFile;
    file.decorations = {GetGrid("decor0"), GetGrid("decor1"), GetGrid("decor2")};
    file.tiles = GetGrid("tiles");
    file.objects = GetGrid("objects");
    return file.Write();
}
