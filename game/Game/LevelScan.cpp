/*
 * Turns the object grid of a filled field into the entities to make, the rope's points and the
 * queue places, all in the constructor. ScanCell visits rows from the top, each from the left, so
 * an entity spanning cells is made where its last cell is seen. AddOnce and Has keep one
 * storehouse, one shop and one signpost of each type. ReadQueuePlaces runs after the scan and
 * clears the markers it reads; the Report methods then only check the lists.
 */
#include "game/Game/LevelScan.h"

#include "game/Game/Field/EntityType.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/Level.h"

#include <algorithm>
#include <initializer_list>

namespace
{
constexpr int kCellsPerBuilding = 4;
} // namespace

LevelScan::LevelScan(GameField& field) : mField(field)
{
    for (std::int32_t j = 0; j < FieldGeometry::kRows; ++j)
    {
        for (std::int32_t i = 0; i < FieldGeometry::kColumns; ++i)
        {
            ScanCell(i, j);
        }
    }
    ReadQueuePlaces();
}

void LevelScan::ReportShortQueue() const
{
    if (mQueuePlaces.size() < Level::kQueuePlaces)
    {
        Level::ReportFault("Очередь для покупателей не полная", 801);
    }
}

void LevelScan::ReportMissingEntities() const
{
    if (!Has(Kind::kSignpost, EntityType::kBuyersEntry) || !Has(Kind::kSignpost, EntityType::kBuyersExit))
    {
        Level::ReportFault("На уровне не хватает указателей с покупателями", 889);
    }
    if (!Has(Kind::kStorehouse, EntityType::kStorehouse))
    {
        Level::ReportFault("На уровне не хватает склада", 894);
    }
    if (!Has(Kind::kShop, EntityType::kShop))
    {
        Level::ReportFault("На уровне не хватает магазина", 899);
    }
}

void LevelScan::ScanCell(std::int32_t i, std::int32_t j)
{
    // A rope point is taken before its object code is looked at, so such a cell never also makes
    // an entity.
    if (IsRopePoint(i, j))
    {
        mRopeCells.push_back({i, j});
        return;
    }
    const std::uint16_t code = mField.GetObjectCode(i, j);
    if (code == EntityType::kStorehouse)
    {
        AddOnce(Kind::kStorehouse, i, j, code);
    }
    else if (code >= kFirstGardenCode && code <= kLastGardenCode)
    {
        // A garden is two cells wide and made at its second.
        if (mField.GetObjectCode(i - 1, j) == code)
        {
            AddWithWorker(Kind::kGarden, i, j, code);
        }
    }
    else if (code >= kFirstBuildingCode && code <= kLastBuildingCode)
    {
        // The count runs over the whole scan and is reset only here, not by other codes: building
        // cells at columns 10 to 13 of one row count 1 to 4 and make one building at column 13,
        // with that cell's code.
        if (++mBuildingCells >= kCellsPerBuilding)
        {
            AddWithWorker(Kind::kBuilding, i, j, code);
            mBuildingCells = 0;
        }
    }
    else if (code == EntityType::kWaterWell)
    {
        Add(Kind::kWaterWell, i, j, code);
    }
    else if (code == EntityType::kShop)
    {
        // The shop is two cells wide, made at its second and placed on its first.
        if (mField.GetObjectCode(i - 1, j) == EntityType::kShop)
        {
            AddOnce(Kind::kShop, i - 1, j, code);
        }
    }
    else if (code == EntityType::kBuyersEntry || code == EntityType::kBuyersExit)
    {
        AddOnce(Kind::kSignpost, i, j, code);
    }
}

bool LevelScan::IsRopePoint(std::int32_t i, std::int32_t j) const
{
    // A rope point is a ladder cell with no rope kind whose cell at j + 1 holds the rope code; a
    // wrong tile is reported, but the point is still kept.
    if (mField.GetObjectCode(i, j + 1) != Level::kRopeCode ||
        mField.GetWalkKind(i, j) != GameField::kLadder || mField.GetRopeKind(i, j) != 0)
    {
        return false;
    }
    if (mField.GetTile(i, j) != Level::kRopeTile)
    {
        Level::ReportFault("Веревка - не тот тайл", 600);
    }
    return true;
}

void LevelScan::Add(Kind kind, std::int32_t i, std::int32_t j, std::uint16_t code)
{
    Found found;
    found.kind = kind;
    found.cell = {i, j};
    found.code = code;
    if (kind == Kind::kStorehouse)
    {
        found.side = SideFromMarkers(i, j, i, i + 1);
    }
    mEntities.push_back(found);
}

void LevelScan::AddWithWorker(Kind kind, std::int32_t i, std::int32_t j, std::uint16_t code)
{
    Add(kind, i, j, code);
    Found& found = mEntities.back();
    // The hire marker is cleared once read, so no later read finds it again.
    found.hired = mField.GetObjectCode(i, j - 1) == Level::kHireMarker;
    if (found.hired)
    {
        mField.SetObjectCode(i, j - 1, 0);
    }
    // A garden's other cell is on its left; a building's three others are.
    const std::int32_t leftColumn = kind == Kind::kGarden ? i - 1 : i - (kCellsPerBuilding - 1);
    found.side = SideFromMarkers(i, j, leftColumn, i);
}

void LevelScan::AddOnce(Kind kind, std::int32_t i, std::int32_t j, std::uint16_t code)
{
    if (!Has(kind, code))
    {
        Add(kind, i, j, code);
    }
}

bool LevelScan::Has(Kind kind, std::uint16_t code) const
{
    return std::any_of(mEntities.begin(), mEntities.end(),
                       [kind, code](const Found& found)
                       { return found.kind == kind && (kind != Kind::kSignpost || found.code == code); });
}

std::uint8_t LevelScan::SideFromMarkers(std::int32_t i, std::int32_t j, std::int32_t leftColumn,
                                        std::int32_t rightColumn) const
{
    // Checks the entity's own column before its other end, row j + 1 before j - 1, and the first
    // marker wins: for a storehouse at (7, 3), a marker at (7, 4) gives 1 and one at (8, 2) gives
    // 0.
    const std::int32_t other = i == leftColumn ? rightColumn : leftColumn;
    for (const std::int32_t column : {i, other})
    {
        for (const std::int32_t row : {j + 1, j - 1})
        {
            if (mField.GetObjectCode(column, row) == Level::kSideMarker)
            {
                return column == leftColumn ? 1 : 0;
            }
        }
    }
    return kNoSide;
}

void LevelScan::ReadQueuePlaces()
{
    // Places are searched in order, so the list is grouped by place. A place with several markers
    // adds a cell for each. A marker with no walkable cell in rows j, j + 1 or j - 1 adds none,
    // leaving the queue short.
    for (std::uint16_t place = 0; place < Level::kQueuePlaces; ++place)
    {
        const auto marker = static_cast<std::uint16_t>(Level::kFirstQueueMarker + place);
        for (std::int32_t j = 0; j < FieldGeometry::kRows; ++j)
        {
            for (std::int32_t i = 0; i < FieldGeometry::kColumns; ++i)
            {
                if (mField.GetObjectCode(i, j) != marker)
                {
                    continue;
                }
                // The marker is cleared whether or not a walkable cell is found.
                mField.SetObjectCode(i, j, 0);
                for (const std::int32_t row : {j, j + 1, j - 1})
                {
                    if (mField.GetWalkKind(i, row) != GameField::kNotWalkable)
                    {
                        mQueuePlaces.push_back({i, row});
                        break;
                    }
                }
            }
        }
    }
}
