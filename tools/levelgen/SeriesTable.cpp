/*
 * Parses the series table into one Entry per level and renders it as a Markdown table. Read splits
 * each line on '|' and passes each part's key and values to ReadPart, which fills the field the
 * key names and rejects malformed values. Read then refuses a line that lacks a positive level
 * number or repeats one. Markdown walks the entries in file order and remembers what earlier rows
 * showed, so each building, buyer, goal goods and the thief count as new only on their first row.
 */
#include "tools/levelgen/SeriesTable.h"

#include "game/Entity/Building/BuildingKind.h"
#include "game/Game/Level.h"
#include "game/Game/Tables/TableCost.h"

#include <cstdio>
#include <set>
#include <sstream>
#include <utility>

namespace
{

// Splits on any whitespace; an all-blank text gives an empty list.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
    {
        words.push_back(word);
    }
    return words;
}

// std::stoi throws on text that is not a number or is out of range, and that is caught as a
// failure. Requiring that every character was used rejects trailing text, so "12x" fails while
// "12" passes.
bool Number(const std::string& word, int& value)
{
    try
    {
        std::size_t used = 0;
        value = std::stoi(word, &used);
        return used == word.size();
    }
    catch (...)
    {
        return false;
    }
}

// Reads "m:ss" with minutes of at least 0 and seconds from 0 to 59, so "2:40" gives 160 and "1:50"
// gives 110. A word with no colon or with "2:75" fails.
bool Seconds(const std::string& word, int& seconds)
{
    const std::size_t colon = word.find(':');
    int minutes = 0;
    int rest = 0;
    if (colon == std::string::npos || !Number(word.substr(0, colon), minutes) ||
        !Number(word.substr(colon + 1), rest) || rest < 0 || rest > 59 || minutes < 0)
    {
        return false;
    }
    seconds = minutes * 60 + rest;
    return true;
}

// Takes a goods code already converted by Level::GoodsFromFileCode, not the file code itself; any
// code not listed prints as "goods".
const char* GoodsName(std::uint8_t goods)
{
    switch (goods)
    {
    case 84:
        return "carrots";
    case 85:
        return "tomatoes";
    case 86:
        return "potatoes";
    case 87:
        return "sunflowers";
    case 88:
        return "wheat";
    case 89:
        return "juice";
    case 92:
        return "sauce";
    case 95:
        return "oil";
    case 98:
        return "flour";
    case 101:
        return "parcels";
    case 104:
        return "bread";
    case 107:
        return "fried potatoes";
    case 110:
        return "dough";
    case 113:
        return "eggs";
    case 114:
        return "beans";
    case 115:
        return "roasted beans";
    case 118:
        return "cream";
    case 119:
        return "sandwiches";
    case 122:
        return "cakes";
    case 125:
        return "money";
    default:
        return "goods";
    }
}

// A goal of one: "1 sandwich", not "1 sandwiches" (names of stuff, such as juice, stay as they are).
std::string CountedGoods(std::int64_t count, std::uint8_t goods)
{
    std::string name = GoodsName(goods);
    if (count == 1)
    {
        static const std::pair<const char*, const char*> kOnes[] = {
            {"carrots", "carrot"},  {"tomatoes", "tomato"},
            {"potatoes", "potato"}, {"sunflowers", "sunflower"},
            {"parcels", "parcel"},  {"sandwiches", "sandwich"},
            {"cakes", "cake"}};
        for (const auto& [many, one] : kOnes)
        {
            // Each pair is checked, but after a match the name is singular and matches no later
            // plural, so at most one replacement happens.
            name = name == many ? one : name;
        }
    }
    return std::to_string(count) + " " + name;
}

// The names a player reads, not the code's stems.
const char* BuildingName(int type)
{
    switch (type)
    {
    case 26:
        return "mill";
    case 30:
        return "juicer";
    case 34:
        return "sauce house";
    case 38:
        return "roaster";
    case 42:
        return "confectionery";
    case 46:
        return "bakery";
    case 50:
        return "oil press";
    case 54:
        return "sandwich house";
    case 58:
        return "dough house";
    case 62:
        return "packing house";
    case 66:
        return "kitchen";
    default:
        return "building";
    }
}

const char* BuyerName(int code)
{
    static const char* const kNames[] = {"peasant",          "girl",      "prince",   "sleeper",   "general",
                                         "smelly man",       "professor", "musician", "stout man", "princess",
                                         "quiet smelly man", "fat man",   "countess", "grandma"};
    // Buyer codes count from 1, so code 3 gives "prince"; a code outside 1 to 14 prints as
    // "buyer".
    return code >= 1 && code <= 14 ? kNames[code - 1] : "buyer";
}

} // namespace

bool SeriesTable::Read(const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        // Every line is counted, blank and comment lines too, so error messages give the line's
        // real place in the file.
        ++number;
        line = line.substr(0, line.find('#'));
        if (Words(line).empty())
        {
            continue;
        }
        Entry entry;
        std::istringstream parts(line);
        // Parts are split on '|', and empty parts are skipped, so a trailing '|' is accepted.
        for (std::string part; std::getline(parts, part, '|');)
        {
            std::vector<std::string> words = Words(part);
            if (words.empty())
            {
                continue;
            }
            const std::string key = words.front();
            words.erase(words.begin());
            std::string partError;
            if (!ReadPart(key, words, entry, partError))
            {
                error = "line " + std::to_string(number) + ": " + partError;
                return false;
            }
        }
        // Find only scans entries already kept, so the second line with the same level is the one
        // refused.
        if (entry.level <= 0 || Find(entry.level) != nullptr)
        {
            error = "line " + std::to_string(number) + ": a level number missing or given twice";
            return false;
        }
        // Entries keep file order, which Markdown relies on to decide what is new.
        mEntries.push_back(entry);
    }
    return true;
}

// Scalar keys overwrite an earlier value on the same line. List keys and goals append, so a
// repeated "buyers" part adds to the list. Places replace the content of a letter given twice.
bool SeriesTable::ReadPart(const std::string& key, const std::vector<std::string>& values, Entry& entry,
                           std::string& error) const
{
    const auto one = [&](int& value)
    {
        if (values.size() == 1 && Number(values[0], value))
        {
            return true;
        }
        error = "'" + key + "' takes one number";
        return false;
    };
    const auto time = [&](int& value)
    {
        if (values.size() == 1 && Seconds(values[0], value))
        {
            return true;
        }
        error = "'" + key + "' takes one clock time";
        return false;
    };
    // Any number of values is accepted, so a key with no values leaves an empty list.
    const auto list = [&](std::vector<int>& out, bool clock)
    {
        for (const std::string& word : values)
        {
            int value = 0;
            if (!(clock ? Seconds(word, value) : Number(word, value)))
            {
                error = "bad value '" + word + "' of '" + key + "'";
                return false;
            }
            out.push_back(value);
        }
        return true;
    };
    if (key == "level")
        return one(entry.level);
    if (key == "field")
        return one(entry.field);
    if (key == "money")
        return one(entry.money);
    if (key == "gold")
        return time(entry.gold);
    if (key == "silver")
        return time(entry.silver);
    if (key == "clock")
        return time(entry.clock);
    if (key == "buyers")
        return list(entry.buyers, false);
    if (key == "thieves")
        return list(entry.thieves, true);
    if (key == "goods")
        return list(entry.goods, false);
    if (key == "goals")
    {
        for (const std::string& word : values)
        {
            const std::size_t colon = word.find(':');
            int code = 0;
            int target = 0;
            // A goal is "code:target" with a code from 1 to 20 and a target of at least 1, so
            // "6:4" asks for 4 of file goods code 6.
            if (colon == std::string::npos || !Number(word.substr(0, colon), code) ||
                !Number(word.substr(colon + 1), target) || code < 1 || code > 20 || target < 1)
            {
                error = "bad goal '" + word + "'";
                return false;
            }
            entry.goals.emplace_back(code, target);
        }
        return true;
    }
    if (key == "places")
    {
        for (const std::string& word : values)
        {
            Content content;
            // The digits after "X=" are split off first, and a trailing 'h' marks the hired
            // worker. "A=29h" gives code 29 and hired, while "A=h" leaves an empty number that
            // Number refuses.
            std::string number = word.size() > 2 ? word.substr(2) : "";
            if (!number.empty() && number.back() == 'h')
            {
                content.hired = true;
                number.pop_back();
            }
            if (word.size() < 3 || word[1] != '=' || !(IsLotName(word[0]) || IsBedName(word[0])) ||
                !Number(number, content.code))
            {
                error = "bad place '" + word + "'";
                return false;
            }
            entry.places[word[0]] = content;
        }
        return true;
    }
    error = "unknown part '" + key + "'";
    return false;
}

// Linear scan that returns the first match, or nullptr. The pointer refers into mEntries and may
// be invalidated when Read adds entries later.
const SeriesTable::Entry* SeriesTable::Find(int level) const
{
    for (const Entry& entry : mEntries)
    {
        if (entry.level == level)
        {
            return &entry;
        }
    }
    return nullptr;
}

std::string SeriesTable::Markdown() const
{
    std::ostringstream out;
    out << "| level | field | goals | new | default best | autoplayer | gold | silver |\n";
    out << "|---:|---:|---|---|---:|---:|---:|---:|\n";
    std::set<int> buyersSeen;
    std::set<int> buildingsSeen;
    std::set<int> goalsSeen;
    bool thievesSeen = false;
    for (const Entry& entry : mEntries)
    {
        std::string goals;
        for (const auto& [code, target] : entry.goals)
        {
            const std::uint8_t goods = Level::GoodsFromFileCode(static_cast<std::uint8_t>(code));
            goals += (goals.empty() ? "" : ", ") + CountedGoods(target, goods);
        }
        std::string news;
        const auto add = [&news](const std::string& what) { news += (news.empty() ? "" : ", ") + what; };
        // places is ordered by letter, so new buildings are listed from lot A to lot D. Beds and
        // empty lots add nothing, and a lot counts only when BuildingKind::Find knows its base
        // code.
        for (const auto& [name, content] : entry.places)
        {
            if (IsLotName(name) && content.code > 0)
            {
                const int base = Level::BuildingBaseCode(static_cast<std::uint8_t>(content.code));
                const BuildingKind* kind = BuildingKind::Find(static_cast<std::uint8_t>(base));
                if (kind != nullptr && buildingsSeen.insert(base).second)
                {
                    add(std::string("building ") + BuildingName(base));
                }
            }
        }
        for (const int code : entry.buyers)
        {
            if (buyersSeen.insert(code).second)
            {
                add(std::string("buyer ") + BuyerName(code));
            }
        }
        for (const auto& [code, target] : entry.goals)
        {
            if (goalsSeen.insert(code).second)
            {
                add(std::string("goal ") +
                    GoodsName(Level::GoodsFromFileCode(static_cast<std::uint8_t>(code))));
            }
        }
        if (!entry.thieves.empty() && !thievesSeen)
        {
            thievesSeen = true;
            add("the thief");
        }
        // Field 0 prints "own" and a clock of 0 prints "-". The default best comes from TableCost
        // for the level number.
        out << "| " << entry.level << " | "
            << (entry.field == 0 ? std::string("own") : std::to_string(entry.field)) << " | " << goals
            << " | " << news << " | "
            << Clock(static_cast<int>(TableCost::DefaultBestSeconds(static_cast<std::uint32_t>(entry.level))))
            << " | " << (entry.clock > 0 ? Clock(entry.clock) : "-") << " | " << Clock(entry.gold) << " | "
            << Clock(entry.silver) << " |\n";
    }
    return out.str();
}

// Minutes are not capped and the seconds get two digits, so 160 gives "2:40" and 65 gives "1:05".
std::string SeriesTable::Clock(int seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}
