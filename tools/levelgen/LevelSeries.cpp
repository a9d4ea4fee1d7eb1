/*
 * Loads the level series and its shared field drawings, then either writes the compiled levels,
 * checks what players see in every level, or renders the series as Markdown. `Load` reads
 * `series.txt` first and then each field it names, stopping at the first failure. `WriteAll`
 * reports every series fault and own-map disagreement but still compiles every composable level,
 * returning false if anything failed. `CheckLayouts` compares each fault against
 * `layout-known.txt`, so known faults pass and stale entries fail.
 */
#include "tools/levelgen/LevelSeries.h"

#include "engine/File/FileSysManager.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Map/MapSettings.h"
#include "tools/levelgen/FieldLayout.h"
#include "tools/levelgen/LevelMap.h"
#include "tools/levelgen/SeriesCheck.h"
#include "tools/levelgen/SeriesField.h"
#include "tools/levelgen/SeriesTable.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace LevelSeries
{

namespace
{

bool ReadText(const std::filesystem::path& path, std::string& text)
{
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    // The result reflects the input stream, so a file that cannot be opened gives false; `text` is
    // overwritten either way.
    return static_cast<bool>(in);
}

std::filesystem::path FieldPath(const std::filesystem::path& maps, int field)
{
    char name[32];
    // Zero-padded to two digits: field 7 gives "fields/field07.map".
    std::snprintf(name, sizeof name, "fields/field%02d.map", field);
    return maps / name;
}

std::filesystem::path LevelPath(const std::filesystem::path& folder, int level, const char* extension)
{
    char name[16];
    // Level 4 with ".map" gives "lev04.map"; the extension is passed with its dot.
    std::snprintf(name, sizeof name, "lev%02d%s", level, extension);
    return folder / name;
}

struct Loaded
{
    SeriesTable series;
    std::map<int, SeriesField> fields;
    // Set only after the series and every field it names have read, so callers must check it
    // before using the other members.
    bool ok = false;
};

Loaded Load(const std::filesystem::path& maps)
{
    Loaded loaded;
    std::string text;
    std::string error;
    if (!ReadText(maps / "series.txt", text) || !loaded.series.Read(text, error))
    {
        // An empty error means the file itself did not read, or the parser gave no reason.
        std::fprintf(stderr, "wf_levelgen: series.txt: %s\n", error.empty() ? "cannot read" : error.c_str());
        return loaded;
    }
    for (const SeriesTable::Entry& entry : loaded.series.Entries())
    {
        // Field 0 marks a level with a map of its own. A field shared by several levels is read
        // only once.
        if (entry.field == 0 || loaded.fields.count(entry.field) != 0)
        {
            continue;
        }
        SeriesField field;
        if (!ReadText(FieldPath(maps, entry.field), text) || !field.Read(text, error))
        {
            std::fprintf(stderr, "wf_levelgen: field %d: %s\n", entry.field,
                         error.empty() ? "cannot read" : error.c_str());
            // Returns with ok still false; the fields read so far are kept but go unused.
            return loaded;
        }
        loaded.fields[entry.field] = std::move(field);
    }
    loaded.ok = true;
    return loaded;
}

} // namespace

// The series lines of the levels with maps of their own say what those maps say: money, gold and silver
// (the table and the checks of the times read the series).
static bool OwnMapsAgree(const std::filesystem::path& maps, const SeriesTable& series)
{
    bool ok = true;
    for (const SeriesTable::Entry& entry : series.Entries())
    {
        // Only levels with their own maps are compared here; field levels take these values from
        // the series when composed.
        if (entry.field != 0)
        {
            continue;
        }
        const std::filesystem::path path = LevelPath(maps, entry.level, ".map");
        std::string text;
        std::string error;
        LevelMap map;
        if (!ReadText(path, text) || !map.Parse(text, error))
        {
            std::fprintf(stderr, "wf_levelgen: level %d: its own map %s does not read\n", entry.level,
                         path.string().c_str());
            ok = false;
            continue;
        }
        if (map.Money() != entry.money || map.GoldSeconds() != entry.gold ||
            map.SilverSeconds() != entry.silver)
        {
            std::fprintf(
                stderr,
                "wf_levelgen: level %d: series.txt (money %d, gold %s, silver %s) and its map (money %d, "
                "gold %s, silver %s) disagree\n",
                entry.level, entry.money, SeriesTable::Clock(entry.gold).c_str(),
                SeriesTable::Clock(entry.silver).c_str(), map.Money(),
                SeriesTable::Clock(map.GoldSeconds()).c_str(),
                SeriesTable::Clock(map.SilverSeconds()).c_str());
            ok = false;
        }
    }
    return ok;
}

bool WriteAll(const std::filesystem::path& maps, const std::filesystem::path& output)
{
    Loaded loaded = Load(maps);
    if (!loaded.ok)
    {
        return false;
    }
    // Constructed over the parent of the maps folder and kept alive for the rest of the function,
    // before the settings and cost tables are loaded.
    Korrin::FileSysManager files(maps.parent_path().string());
    MapSettings settings;
    settings.Load();
    TableCost table;
    TableCost::BuildLevelTables();
    const std::vector<std::string> faults = SeriesCheck::Check(loaded.series, loaded.fields, settings, table);
    for (const std::string& fault : faults)
    {
        std::fprintf(stderr, "wf_levelgen: %s\n", fault.c_str());
    }
    // Because of the &&, own maps are compared only when the series check found no fault. Either
    // failure still lets the levels below be written, but the result stays false.
    bool ok = faults.empty() && OwnMapsAgree(maps, loaded.series);
    for (const SeriesTable::Entry& entry : loaded.series.Entries())
    {
        // Skips own-map levels and fields the series check already reported as unknown.
        if (entry.field == 0 || loaded.fields.count(entry.field) == 0)
        {
            continue;
        }
        LevelMap map;
        std::string error;
        // Compose fills the field drawing with this level's series values; a parse failure skips
        // only this level.
        if (!map.Parse(loaded.fields.at(entry.field).Compose(entry), error))
        {
            std::fprintf(stderr, "wf_levelgen: level %d: %s\n", entry.level, error.c_str());
            ok = false;
            continue;
        }
        const std::vector<std::uint8_t> bytes = map.Compile();
        std::ofstream out(LevelPath(output, entry.level, ".lev"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed write is recorded, but later levels are still written.
        ok &= static_cast<bool>(out);
    }
    return ok;
}

bool CheckLayouts(const std::filesystem::path& maps)
{
    Loaded loaded = Load(maps);
    if (!loaded.ok)
    {
        return false;
    }
    // Faults not mended yet, one a line as the check words them: reported, but they fail only when one
    // no longer occurs, so that the list only ever shrinks.
    std::set<std::string> known;
    std::string knownText;
    // With no such file, nothing is known and every fault fails. Blank lines and lines starting
    // with '#' are skipped; other lines must match a reported fault exactly, spacing included.
    if (ReadText(maps / "layout-known.txt", knownText))
    {
        std::istringstream lines(knownText);
        for (std::string line; std::getline(lines, line);)
        {
            if (!line.empty() && line[0] != '#')
            {
                known.insert(line);
            }
        }
    }
    // The top bar and the entity pictures are needed by every level's check, so a failure to find
    // either stops the check before any level.
    FieldLayout::Box topBar;
    if (!FieldLayout::TopBar(maps.parent_path(), topBar))
    {
        std::fprintf(stderr, "wf_levelgen: Panel.gui gives no top bar to keep the fields below\n");
        return false;
    }
    FieldLayout::EntityPictures pictures;
    if (!FieldLayout::ReadPictures(maps.parent_path(), pictures))
    {
        std::fprintf(stderr, "wf_levelgen: shop.lua or GuiBuilding.lua does not place or size every "
                             "picture the layout check measures\n");
        return false;
    }
    std::set<std::string> seen;
    bool ok = true;
    // Prefixed with "backdrops: " so these faults match known-file lines written in the same form
    // as the level faults.
    for (const std::string& fault : FieldLayout::CheckBackdropPictures())
    {
        const std::string line = "backdrops: " + fault;
        if (known.count(line) != 0)
        {
            seen.insert(line);
            std::fprintf(stderr, "wf_levelgen: known, not mended yet: %s\n", line.c_str());
            continue;
        }
        std::fprintf(stderr, "wf_levelgen: %s\n", line.c_str());
        ok = false;
    }
    // Walks every level, not just those in the series. Levels 1 to 3 and any level without a
    // usable field fall back to their own ".map" file.
    for (int level = 1; level <= kLastLevel; ++level)
    {
        const SeriesTable::Entry* entry = loaded.series.Find(level);
        std::string text;
        // An entry whose field did not load falls back to reading an own map; a missing one is
        // reported as "no map".
        if (entry != nullptr && entry->field != 0 && loaded.fields.count(entry->field) != 0)
        {
            text = loaded.fields.at(entry->field).Compose(*entry);
        }
        else if (!ReadText(LevelPath(maps, level, ".map"), text))
        {
            std::fprintf(stderr, "wf_levelgen: level %d: no map\n", level);
            ok = false;
            continue;
        }
        LevelMap map;
        std::string error;
        if (!map.Parse(text, error))
        {
            std::fprintf(stderr, "wf_levelgen: level %d: %s\n", level, error.c_str());
            ok = false;
            continue;
        }
        const std::vector<FieldLayout::BackdropPiece> backdrop =
            FieldLayout::BackdropPieces(maps.parent_path(), map.Background());
        const std::string where =
            entry != nullptr && entry->field != 0 ? " (field " + std::to_string(entry->field) + ")" : "";
        for (const std::string& fault : FieldLayout::Check(map, backdrop, topBar, pictures))
        {
            const std::string line = "level " + std::to_string(level) + where + ": " + fault;
            if (known.count(line) != 0)
            {
                seen.insert(line);
                std::fprintf(stderr, "wf_levelgen: known, not mended yet: %s\n", line.c_str());
                continue;
            }
            std::fprintf(stderr, "wf_levelgen: %s\n", line.c_str());
            ok = false;
        }
    }
    // A known fault that was not reported this run fails the check, so the list must be trimmed
    // once a fault is mended.
    for (const std::string& line : known)
    {
        if (seen.count(line) == 0)
        {
            std::fprintf(stderr, "wf_levelgen: layout-known.txt lists a fault that no longer occurs: %s\n",
                         line.c_str());
            ok = false;
        }
    }
    return ok;
}

std::string Table(const std::filesystem::path& maps)
{
    Loaded loaded = Load(maps);
    if (!loaded.ok)
    {
        // An empty string signals failure; Load has already written the reason to standard error.
        return {};
    }
    // The fixed heading is prepended to the series' own Markdown.
    return "# The designed series\n\n"
           "Written by `wf_levelgen --table media/levels` from `media/levels/series.txt`; a test compares "
           "this file\nwith it, so after a change to the series write it again with\n"
           "`tools/scripts/levels-doc.sh build/release/tools/wf_levelgen --write`.\n\n"
           "Each level: its field (\"own\": a map of its own), its goals, what it brings first, the "
           "default best time\na player sees until beating it, the automatic player's winning clock "
           "(0.6 to 0.95 times the\ndefault best time from level 2 on), and the gold and silver times.\n\n" +
           loaded.series.Markdown();
}

} // namespace LevelSeries
