/*
 * Reads and writes the binary level file with BinaryReader and BinaryWriter. Parse reads the parts
 * in order: the header (background, gold and silver time, starting money, the fixed goal slots),
 * three byte-counted lists (thieves, store goods, buyers), the grids (decoration layers, tiles, an
 * unused grid, objects) and an optional scenery list. The reader's state is checked only after the
 * grids, so a file cut before them is rejected, while entries out of range are logged and dropped.
 * Write lays the fields out in the order Parse reads them.
 */
#include "game/Game/LevelFile.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Log/LogManager.h"

#include <algorithm>
#include <utility>

namespace
{

// Size of one scenery record: the name field, x and y at 4 bytes each, kind at 1 and draw order at
// 4; with the 60-byte name field, 73.
constexpr std::size_t kSceneryRecordBytes = LevelFile::kTableNameBytes + 4 + 4 + 1 + 4;

void ReadGrid(Korrin::BinaryReader& in, LevelFile::Grid& grid)
{
    for (std::uint16_t& cell : grid)
    {
        // Cells are read in the grid's own order as 16-bit values.
        cell = in.ReadU16();
    }
}

void WriteGrid(Korrin::BinaryWriter& out, const LevelFile::Grid& grid)
{
    for (const std::uint16_t cell : grid)
    {
        out.WriteU16(cell);
    }
}

// The table name is a 60-byte field meant to end in a 0; one that fills the field is cut at its end.
std::string ReadTableName(Korrin::BinaryReader& in, const std::string& name, std::size_t record)
{
    // The whole field is always consumed, so the next value starts in place; the name ends at the
    // first 0, so "tree" followed by zeros reads as "tree".
    std::array<char, LevelFile::kTableNameBytes> field{};
    for (char& c : field)
    {
        c = static_cast<char>(in.ReadU8());
    }
    const auto end = std::find(field.begin(), field.end(), '\0');
    if (end == field.end())
    {
        Korrin::LogManager::GetInstance()->Write(
            "%s: scenery record %zu has a table name without its end; cut at 60 characters", name.c_str(),
            record);
    }
    return std::string(field.begin(), end);
}

} // namespace

bool LevelFile::Parse(std::span<const std::uint8_t> bytes, const std::string& name)
{
    Korrin::BinaryReader in(bytes);
    ReadHeader(in);
    ReadThieves(in, name);
    ReadStoreGoods(in);
    ReadBuyers(in, name);
    ReadGrids(in);
    // One check covers the header, the lists and the grids; ReadThieves also stops early on a
    // short file.
    if (!in.Ok())
    {
        Korrin::LogManager::GetInstance()->Write(
            "%s: the file ends before its grids (%zu bytes); the level is not loaded", name.c_str(),
            bytes.size());
        return false;
    }
    // Scenery is read after the check, so a file with damaged or missing scenery still loads.
    ReadScenery(in, name);
    return true;
}

void LevelFile::ReadHeader(Korrin::BinaryReader& in)
{
    backgroundType = in.ReadU8();
    goldMinutes = in.ReadU8();
    goldSeconds = in.ReadU8();
    silverMinutes = in.ReadU8();
    silverSeconds = in.ReadU8();
    money = in.ReadI32();
    // Every goal slot is read, empty ones included; their number is the size of goals.
    for (Goal& goal : goals)
    {
        goal.code = in.ReadU8();
        goal.target = in.ReadU32();
    }
}

void LevelFile::ReadThieves(Korrin::BinaryReader& in, const std::string& name)
{
    thieves.clear();
    const std::uint8_t thiefCount = in.ReadU8();
    for (std::uint8_t t = 0; t < thiefCount; ++t)
    {
        // A braced initialiser reads its four bytes left to right: minutes, seconds, I, J, as
        // WriteLists writes them.
        Thief thief{in.ReadU8(), in.ReadU8(), in.ReadU8(), in.ReadU8()};
        if (!in.Ok())
        {
            // A file cut inside the list ends it, and the thieves already read are kept.
            break;
        }
        if (!FieldGeometry::IsInside(thief.I, thief.J))
        {
            Korrin::LogManager::GetInstance()->Write(
                "%s: thief %d stands on (%d, %d) outside the field and is left out", name.c_str(),
                static_cast<int>(t), static_cast<int>(thief.I), static_cast<int>(thief.J));
            // t counts from 0 in the log, matching the thief's place in the file's list.
            continue;
        }
        thieves.push_back(thief);
    }
}

void LevelFile::ReadStoreGoods(Korrin::BinaryReader& in)
{
    storeGoods.clear();
    const std::uint8_t goodsCount = in.ReadU8();
    for (std::uint8_t g = 0; g < goodsCount; ++g)
    {
        const std::uint8_t code = in.ReadU8();
        // Every announced byte is consumed even when dropped; zero codes and reads past the end
        // are left out.
        if (code != 0 && in.Ok())
        {
            storeGoods.push_back(code);
        }
    }
}

void LevelFile::ReadBuyers(Korrin::BinaryReader& in, const std::string& name)
{
    buyers.clear();
    // buyerCount keeps the announced count even when buyers are left out, and Level::AddBuyers
    // checks that raw count.
    buyerCount = in.ReadU8();
    for (std::uint8_t b = 0; b < buyerCount; ++b)
    {
        const std::uint8_t code = in.ReadU8();
        if (code == 0 || !in.Ok())
        {
            continue;
        }
        if (code < kFirstBuyerCode || code > kLastBuyerCode)
        {
            // Any other code would make a gardener, a worker or a thief of the buyer.
            Korrin::LogManager::GetInstance()->Write("%s: buyer %d has the unknown kind %d and is left out",
                                                     name.c_str(), static_cast<int>(b),
                                                     static_cast<int>(code));
            continue;
        }
        buyers.push_back(code);
    }
}

void LevelFile::ReadGrids(Korrin::BinaryReader& in)
{
    for (Grid& layer : decorations)
    {
        ReadGrid(in, layer);
    }
    ReadGrid(in, tiles);
    // The third grid is read only to move past it; Write puts a zeroed grid in its place.
    Grid ignored{};
    ReadGrid(in, ignored);
    ReadGrid(in, objects);
}

void LevelFile::ReadScenery(Korrin::BinaryReader& in, const std::string& name)
{
    scenery.clear();
    if (in.Remaining() < 4)
    {
        // A file that ends with its grids has no scenery.
        return;
    }
    const std::int32_t count = in.ReadI32();
    // Example: with 200 bytes left and 73-byte records, 2 fit, so an announced 5 is logged and cut
    // to 2; a count of 0 or below reads no records.
    const std::size_t fits = in.Remaining() / kSceneryRecordBytes;
    std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (wanted > fits)
    {
        Korrin::LogManager::GetInstance()->Write("%s: %d scenery records announced, the file holds %zu",
                                                 name.c_str(), static_cast<int>(count), fits);
        wanted = fits;
    }
    // The kMostScenery cap applies after the fit, so both log lines can appear for one file.
    if (wanted > kMostScenery)
    {
        Korrin::LogManager::GetInstance()->Write(
            "%s: %zu scenery records, more than %zu: the rest are left out", name.c_str(), wanted,
            kMostScenery);
        wanted = kMostScenery;
    }
    scenery.reserve(wanted);
    for (std::size_t s = 0; s < wanted; ++s)
    {
        Scenery record;
        record.table = ReadTableName(in, name, s);
        record.x = in.ReadF32();
        record.y = in.ReadF32();
        record.kind = in.ReadU8();
        record.drawOrder = in.ReadI32();
        // A nameless record is read to its end before it is dropped, so the records after it stay
        // in step.
        if (record.table.empty())
        {
            // No scenery script holds a table without a name: the record is the level's fault alone.
            Korrin::LogManager::GetInstance()->Write("%s: scenery record %zu names no table and is left out",
                                                     name.c_str(), s);
            continue;
        }
        scenery.push_back(std::move(record));
    }
}

std::vector<std::uint8_t> LevelFile::Write() const
{
    Korrin::BinaryWriter out;
    out.WriteU8(backgroundType);
    out.WriteU8(goldMinutes);
    out.WriteU8(goldSeconds);
    out.WriteU8(silverMinutes);
    out.WriteU8(silverSeconds);
    out.WriteI32(money);
    for (const Goal& goal : goals)
    {
        out.WriteU8(goal.code);
        out.WriteU32(goal.target);
    }
    WriteLists(out);
    WriteGridsAndScenery(out);
    return out.Bytes();
}

void LevelFile::WriteLists(Korrin::BinaryWriter& out) const
{
    out.WriteU8(static_cast<std::uint8_t>(thieves.size()));
    for (const Thief& thief : thieves)
    {
        out.WriteU8(thief.minutes);
        out.WriteU8(thief.seconds);
        out.WriteU8(thief.I);
        out.WriteU8(thief.J);
    }
    out.WriteU8(static_cast<std::uint8_t>(storeGoods.size()));
    for (const std::uint8_t code : storeGoods)
    {
        out.WriteU8(code);
    }
    out.WriteU8(static_cast<std::uint8_t>(buyers.size()));
    for (const std::uint8_t code : buyers)
    {
        out.WriteU8(code);
    }
}

void LevelFile::WriteGridsAndScenery(Korrin::BinaryWriter& out) const
{
    for (const Grid& layer : decorations)
    {
        WriteGrid(out, layer);
    }
    WriteGrid(out, tiles);
    // A zeroed grid fills the place of the grid Parse skips, keeping the objects grid where Parse
    // expects it.
    WriteGrid(out, Grid{});
    WriteGrid(out, objects);
    out.WriteU32(static_cast<std::uint32_t>(scenery.size()));
    for (const Scenery& record : scenery)
    {
        std::array<char, kTableNameBytes> field{};
        // At most kTableNameBytes - 1 characters are copied, so the field always ends in a 0: a
        // 60-character name is written as its first 59.
        std::copy_n(record.table.begin(), std::min(record.table.size(), field.size() - 1), field.begin());
        for (const char c : field)
        {
            out.WriteU8(static_cast<std::uint8_t>(c));
        }
        out.WriteF32(record.x);
        out.WriteF32(record.y);
        out.WriteU8(record.kind);
        out.WriteI32(record.drawOrder);
    }
}
