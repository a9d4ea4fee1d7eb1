#pragma once

#include "game/Game/Field/IJ.h"

#include <cstdint>
#include <vector>

class GameField;

// What a level's filled field sets out on its object grid, read the way the level is built: the
// entities in the order they join the level (rows from the top, each from the left), the rope's points
// and the buyers' queue places. Reading takes the one-use markers off the grid: the hire marker above a
// worker's cell and the queue markers.
class LevelScan
{
public:
    enum class Kind : std::uint8_t
    {
        kStorehouse,
        kWaterWell,
        kShop,
        kSignpost,
        kGarden,
        kBuilding,
    };

    static constexpr std::uint8_t kNoSide = 255;

    // One entity to make.
    struct Found
    {
        Kind kind = Kind::kStorehouse;
        // The cell it is placed on.
        IJ cell;
        // A signpost's type; a garden's or building's object code, which carries its upgrade (or "for
        // sale"); the entity's type for the others.
        std::uint16_t code = 0;
        // The storehouse's, a garden's or a building's side as a marker beside it gives it (0 or 1);
        // kNoSide without a marker.
        std::uint8_t side = kNoSide;
        // A garden's or building's worker starts on the field.
        bool hired = false;
    };

    // The object-grid codes of gardens and buildings, each with its upgrade: the first of a garden's
    // codes is a garden for sale; a building's codes come in fours from its base code less one.
    static constexpr std::uint16_t kFirstGardenCode = 4;
    static constexpr std::uint16_t kLastGardenCode = 9;
    static constexpr std::uint16_t kFirstBuildingCode = 25;
    static constexpr std::uint16_t kLastBuildingCode = 68;

    // Reads the field. A second storehouse, shop or signpost of a kind is left out; a rope point on
    // another tile than the rope's is reported.
    explicit LevelScan(GameField& field);

    const std::vector<Found>& GetEntities() const { return mEntities; }
    // The cells of the rope's points, in the order found.
    const std::vector<IJ>& GetRopeCells() const { return mRopeCells; }
    // The walkable cell of each queue marker, by place number and then by cell.
    const std::vector<IJ>& GetQueuePlaces() const { return mQueuePlaces; }

    // Reports a queue of fewer places than a level needs.
    void ReportShortQueue() const;
    // Reports a level without both signposts, without its storehouse or without its shop.
    void ReportMissingEntities() const;

private:
    void ScanCell(std::int32_t i, std::int32_t j);
    bool IsRopePoint(std::int32_t i, std::int32_t j) const;
    void Add(Kind kind, std::int32_t i, std::int32_t j, std::uint16_t code);
    // As Add, for an entity with a worker, whose hire marker sits on the cell above (i, j).
    void AddWithWorker(Kind kind, std::int32_t i, std::int32_t j, std::uint16_t code);
    // Adds the first of its kind only (for signposts: of its type).
    void AddOnce(Kind kind, std::int32_t i, std::int32_t j, std::uint16_t code);
    bool Has(Kind kind, std::uint16_t code) const;
    // A side marker above or below the entity's cell or the cell at its other end.
    std::uint8_t SideFromMarkers(std::int32_t i, std::int32_t j, std::int32_t leftColumn,
                                 std::int32_t rightColumn) const;
    void ReadQueuePlaces();

    // The field being read, during the constructor only.
    GameField& mField;
    std::vector<Found> mEntities;
    std::vector<IJ> mRopeCells;
    std::vector<IJ> mQueuePlaces;
    // The cells of the building being read: the fourth makes it.
    int mBuildingCells = 0;
};
