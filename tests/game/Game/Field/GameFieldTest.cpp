/*
 * Checks GameField's per-cell queries (walk and rope kinds from tiles and style), the free-cell
 * search around blocking object codes and standing characters, decoration layers, scenery draw
 * order, wet-mark fading, and the two walking grids behind FindPath and FindPathIgnoringRopes.
 * Every test uses the fixture's field except the draw-order cases, which build a fresh one per
 * case. Several expectations read the captured log, so the capture has to be running before the
 * field does anything. FindPath's grid is rebuilt only after MarkGridAStale, while the buyers'
 * grid is built once; the path tests trace this through cell counts.
 */
#include "game/Game/Field/GameField.h"

#include "game/Pers/Pers.h"
#include "game/Pers/PersManager.h"
#include "tests/engine/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

class GameFieldTest : public testing::Test
{
protected:
    // Declared before mField, so it is constructed first and destroyed last, and it catches every
    // line the field logs during its whole life.
    TestSupport::LogCapture mLog;
    GameField mField;
};

} // namespace

TEST_F(GameFieldTest, WalkKindsByTileAndStyle)
{
    struct Case
    {
        std::uint16_t tile;
        std::uint8_t style;
        int walk;
    };
    // Each row is {tile, style, expected walk kind}. The same tile can change kind with the style:
    // tile 180 gives 1 at style 0 but 0 at style 1, and tile 196 does the reverse.
    const Case cases[] = {
        {2, 0, 1},   {6, 3, 1},   {7, 0, 0},   {180, 0, 1}, {184, 0, 1}, {180, 1, 0}, {196, 0, 0},
        {196, 1, 1}, {200, 3, 1}, {212, 2, 1}, {216, 2, 1}, {212, 3, 0}, {34, 0, 2},  {38, 2, 2},
        {65, 0, 2},  {66, 1, 2},  {68, 0, 0},  {69, 0, 2},  {72, 0, 2},  {145, 0, 2}, {147, 0, 2},
        {97, 0, 3},  {98, 0, 3},  {0, 0, 0},   {33, 0, 0},
    };
    for (const Case& c : cases)
    {
        // The style is set before the tile each round, and the same cell (5, 5) is overwritten, so
        // no case leaves state behind for the next.
        mField.SetStyle(c.style);
        mField.SetTile(5, 5, c.tile);
        EXPECT_EQ(mField.GetWalkKind(5, 5), c.walk) << "tile " << c.tile << " style " << int(c.style);
    }
    // With a walkable tile at (0, 0), the lookups one past each edge (column -1, column 16, row
    // 26) must still give 0. The field is 16 columns by 26 rows, and cells off it are never
    // walkable.
    mField.SetTile(0, 0, 2);
    EXPECT_EQ(mField.GetWalkKind(-1, 0), 0);
    EXPECT_EQ(mField.GetWalkKind(16, 0), 0);
    EXPECT_EQ(mField.GetWalkKind(0, 26), 0);
}

TEST_F(GameFieldTest, RopeKindsByTile)
{
    // Pairs of {tile, expected rope kind}. Kinds run from 1 to 4, and tiles that are not rope,
    // such as the ladder tile 34 or the floor tile 2, give 0.
    const std::pair<std::uint16_t, int> cases[] = {
        {40, 1},  {56, 1},  {72, 1},  {88, 1},  {104, 1}, {120, 1}, {71, 2},  {87, 2},
        {103, 2}, {119, 2}, {147, 2}, {70, 3},  {86, 3},  {102, 3}, {118, 3}, {146, 3},
        {69, 4},  {85, 4},  {101, 4}, {145, 4}, {161, 4}, {66, 0},  {34, 0},  {2, 0},
    };
    for (const auto& [tile, kind] : cases)
    {
        mField.SetTile(3, 3, tile);
        EXPECT_EQ(mField.GetRopeKind(3, 3), kind) << "tile " << tile;
    }
    EXPECT_EQ(mField.GetRopeKind(-1, 3), 0);
}

TEST_F(GameFieldTest, FreeCellsAvoidTheShopTheStorehouseAndStandingCharacters)
{
    EXPECT_TRUE(mField.IsCellFree(-4, 40));
    // Object codes 17 and 10 each make a cell unfree, so the search from (4, 10) cannot take the
    // first step right onto (5, 10).
    mField.SetObjectCode(4, 10, 17);
    mField.SetObjectCode(5, 10, 10);
    EXPECT_FALSE(mField.IsCellFree(4, 10));
    EXPECT_FALSE(mField.IsCellFree(5, 10));

    IJ cell{4, 10};
    // Distance from the start decides first: the blocked (5, 10) is passed over, and (3, 10), one
    // step away, wins over (6, 10), which is two away.
    ASSERT_TRUE(mField.FindFreeCellNear(cell));
    EXPECT_EQ(cell, (IJ{3, 10})) << "one step left comes before two steps right";

    PersManager characters;
    Pers* standing = characters.CreatePers(5);
    // An active character standing on (3, 10) makes that cell unfree too. The nearest free cell is
    // now (6, 10), two steps right, and it is chosen ahead of (2, 10) at the same distance.
    standing->SetIJ(3, 10);
    standing->SetActive(true);
    cell = {4, 10};
    ASSERT_TRUE(mField.FindFreeCellNear(cell));
    EXPECT_EQ(cell, (IJ{6, 10}));

    // Never onto the last column going right, but onto column 0 going left.
    mField.SetObjectCode(14, 3, 10);
    // From (14, 3) the only cell to the right is column 15, the last, so the search falls back to
    // (13, 3) on the left.
    cell = {14, 3};
    ASSERT_TRUE(mField.FindFreeCellNear(cell));
    EXPECT_EQ(cell, (IJ{13, 3}));
    // Columns 1 to 15 of row 7 are blocked, which leaves column 0, nine steps left of (9, 7), as
    // the one free cell.
    for (int i = 1; i < 16; ++i)
    {
        mField.SetObjectCode(i, 7, 17);
    }
    cell = {9, 7};
    ASSERT_TRUE(mField.FindFreeCellNear(cell));
    EXPECT_EQ(cell, (IJ{0, 7}));
    mField.SetObjectCode(0, 7, 17);
    cell = {9, 7};
    // Once column 0 is blocked as well, the search fails and must leave the cell it was given
    // unchanged.
    EXPECT_FALSE(mField.FindFreeCellNear(cell));
    EXPECT_EQ(cell, (IJ{9, 7}));
}

TEST_F(GameFieldTest, DecorationsGoToTheirLayerAndTheLastRowOnceMoreBelow)
{
    // Neither of these two calls creates a layer, so the layer list stays empty.
    mField.AddDecoration(0, 1, 1, 0);
    mField.AddDecoration(3, 1, 1, 5);
    EXPECT_TRUE(mField.GetLayers().empty());
    // Adding into layer 2 sizes the list to three, with layer 0 present but empty. The x is 128
    // for column 2, which is 64 per column (the wet mark below shows the same). The y is row × 24
    // + 40, here 3 × 24 + 40 = 112.
    mField.AddDecoration(1, 2, 3, 12);
    mField.AddDecoration(2, 4, 25, 17);
    ASSERT_EQ(mField.GetLayers().size(), 3u);
    EXPECT_TRUE(mField.GetLayers()[0].decorations.empty());
    ASSERT_EQ(mField.GetLayers()[1].decorations.size(), 1u);
    EXPECT_EQ(mField.GetLayers()[1].decorations[0].x, 128.0f);
    EXPECT_EQ(mField.GetLayers()[1].decorations[0].y, 3.0f * 24.0f + 40.0f);
    // A decoration on row 25, the last row, appears twice in its layer with its code kept: once at
    // 25 × 24 + 40 = 640, and again one row lower at 664.
    const auto& last = mField.GetLayers()[2].decorations;
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].y, 25.0f * 24.0f + 40.0f);
    EXPECT_EQ(last[1].y, 664.0f);
    EXPECT_EQ(last[1].code, 17);
}

TEST_F(GameFieldTest, SceneryIsDrawnAfterTheLayerOfItsOrder)
{
    struct Case
    {
        const char* what;
        bool decorated;
        std::vector<std::int32_t> orders;
        std::vector<std::int32_t> drawn;
    };
    // Each case lists the draw orders passed to AddAnimatedObject and the orders expected back in
    // draw sequence. Results come out sorted, so {3, 0, 2, 1, 1} gives {0, 1, 1, 2, 3}. Without a
    // decoration, only order 0 is drawn.
    const Case cases[] = {
        {"no decoration: only order 0", false, {0, 1, 0, 3}, {0, 0}},
        {"a negative order sorts first and hides everything", false, {0, -1, 1}, {}},
        {"three layers: orders 0 to 3", true, {3, 0, 2, 1, 1}, {0, 1, 1, 2, 3}},
        {"a missing order is waited out", true, {0, 2, 3}, {0, 2, 3}},
        {"an order past the layers is never drawn", true, {4, 0, 1}, {0, 1}},
    };
    for (const Case& c : cases)
    {
        // A fresh field per case, so one case's decoration and objects never reach the next.
        GameField field;
        if (c.decorated)
        {
            field.AddDecoration(0, 0, 0, 1);
        }
        for (std::size_t n = 0; n < c.orders.size(); ++n)
        {
            // Each object gets a different name, because records sharing a name share one table's
            // order, as the next test shows.
            field.AddAnimatedObject("Table" + std::to_string(n), 0.0f, 100.0f, 0, c.orders[n]);
        }
        std::vector<std::int32_t> drawn;
        for (const AnimBkObject* object : field.SceneryObjectsInDrawOrder())
        {
            drawn.push_back(object->drawOrder);
        }
        EXPECT_EQ(drawn, c.drawn) << c.what;
    }
}

TEST_F(GameFieldTest, SceneryOfOneTableSharesItsOrderAndStandsAboveTheFileY)
{
    // The second "Flag" record passes order 0 and kind 1, but it takes the first record's order 2
    // and kind 0 and shares its drawable. It keeps its own x.
    mField.AddAnimatedObject("Flag", 10.0f, 240.0f, 0, 2);
    mField.AddAnimatedObject("Flag", 20.0f, 300.0f, 1, 0);
    ASSERT_EQ(mField.GetAnimatedObjects().size(), 2u);
    EXPECT_EQ(mField.GetAnimatedObjects()[1].drawOrder, 2);
    EXPECT_EQ(mField.GetAnimatedObjects()[1].x, 20.0f);
    // The shared drawable is a sprite: a record of another kind is drawn as one, and logged.
    EXPECT_EQ(mField.GetAnimatedObjects()[1].kind, 0);
    EXPECT_EQ(mField.GetAnimatedObjects()[1].drawable, mField.GetAnimatedObjects()[0].drawable);
    EXPECT_NE(mLog.Text().find("Scenery Flag: kind 1 taken as 0"), std::string::npos) << mLog.Text();
    // The stored y is 40 above the one given: 240 becomes 200.
    EXPECT_EQ(mField.GetAnimatedObjects()[0].y, 200.0f);
}

TEST_F(GameFieldTest, AWetMarkFadesInTwoSecondsAndIsThenRemoved)
{
    // The mark of cell (2, 3) gets x 128 and starts fully opaque.
    mField.AddCellMark(2, 3);
    ASSERT_EQ(mField.GetWetMarks().size(), 1u);
    EXPECT_EQ(mField.GetWetMarks().front().x, 128.0f);
    EXPECT_EQ(mField.GetWetMarks().front().alpha, 1.0f);
    // Sixty frames of 1/60 s make one second, halfway through the two-second fade, so alpha is
    // 0.5.
    for (int frame = 0; frame < 60; ++frame)
    {
        mField.Update(1.0f / 60.0f);
    }
    ASSERT_EQ(mField.GetWetMarks().size(), 1u);
    EXPECT_NEAR(mField.GetWetMarks().front().alpha, 0.5f, 1e-4f);
    // Running 62 more frames rather than 60 carries the total clearly past two seconds, even with
    // float rounding in the summed steps. By then the mark is erased and the removal is logged.
    for (int frame = 0; frame < 62; ++frame)
    {
        mField.Update(1.0f / 60.0f);
    }
    EXPECT_TRUE(mField.GetWetMarks().empty());
    EXPECT_NE(mLog.Text().find(" i=mDrawWaterGroundList.erase(i); "), std::string::npos);
}

TEST_F(GameFieldTest, WalkingPathsUseRopesOnlyOnTheirTiles)
{
    // Two floors joined by a ladder column at I = 3 (tile 34) and, at I = 8, a rope foot marker (object
    // code 1) without a rope tile above it.
    for (int i = 0; i < 16; ++i)
    {
        // Rows 5 and 10 become walkable floors: tile 2 has walk kind 1.
        mField.SetTile(i, 5, 2);
        mField.SetTile(i, 10, 2);
    }
    for (int j = 6; j < 10; ++j)
    {
        mField.SetTile(3, j, 34);
        mField.SetObjectCode(8, j, 1);
    }
    std::vector<IJ> path;
    // With no rope tile above the markers, column 8 is closed to walkers. The path goes 5 cells
    // left to the ladder, 5 down and 5 right, plus the start cell: 16 in all.
    mField.FindPath({8, 5}, {8, 10}, path);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.size(), 5u + 5u + 5u + 1u) << "round by the ladder";
    // Buyers walk over any cell that holds an object code.
    mField.FindPathIgnoringRopes({8, 5}, {8, 10}, path);
    EXPECT_EQ(path.size(), 6u);
    EXPECT_NE(mLog.Text().find("ffff"), std::string::npos);
    // Rope tiles of a rope kind open the cells of code 1 to the walkers as well, once the rope entity says
    // that ropes changed.
    for (int j = 6; j < 10; ++j)
    {
        // Tile 72 has rope kind 1, per the rope table above.
        mField.SetTile(8, j, 72);
    }
    // Until this call, the walking grid stays as it was built, and the path still goes round by
    // the ladder.
    mField.MarkGridAStale();
    mField.FindPath({8, 5}, {8, 10}, path);
    EXPECT_EQ(path.size(), 6u);
}

TEST_F(GameFieldTest, OnlyARopeChangeRebuildsTheWalkingGridAndTheBuyersGridStaysAsBuilt)
{
    // Two floors joined by a ladder column at I = 3, rope foot markers without rope tiles at I = 8.
    for (int i = 0; i < 16; ++i)
    {
        mField.SetTile(i, 5, 2);
        mField.SetTile(i, 10, 2);
    }
    for (int j = 6; j < 10; ++j)
    {
        mField.SetTile(3, j, 34);
        mField.SetObjectCode(8, j, 1);
    }
    struct Stage
    {
        const char* what;
        std::function<void()> change;
        std::size_t downTheRopeColumn; // walking, (8, 5) to (8, 10)
        std::size_t alongTheFloor;     // walking, (0, 5) to (4, 5)
        std::size_t buyersAlongTheFloor;
    };
    // Each stage applies its change and then measures three paths. Counts include the start cell,
    // and 0 means no path was found.
    const Stage stages[] = {
        {"as loaded", [] {}, 16, 5, 5},
        {"a floor cell goes in play", [&] { mField.SetTile(2, 5, 0); }, 16, 5, 5},
        {"a rope is built",
         [&]
         {
             for (int j = 6; j < 10; ++j)
             {
                 mField.SetTile(8, j, 72);
             }
             // Only after this rebuild does the walking grid see the floor cell cleared at (2, 5).
             // The walking floor path drops to 0, while the buyers' grid, built once, still gives
             // 5.
             mField.MarkGridAStale();
         },
         6, 0, 5},
    };
    std::vector<IJ> path;
    for (const Stage& stage : stages)
    {
        // Changes accumulate across stages on the fixture's field. After stage two's SetTile, both
        // floor paths still count 5, because a tile change alone rebuilds neither grid.
        stage.change();
        mField.FindPath({8, 5}, {8, 10}, path);
        EXPECT_EQ(path.size(), stage.downTheRopeColumn) << stage.what;
        mField.FindPath({0, 5}, {4, 5}, path);
        EXPECT_EQ(path.size(), stage.alongTheFloor) << stage.what;
        mField.FindPathIgnoringRopes({0, 5}, {4, 5}, path);
        EXPECT_EQ(path.size(), stage.buyersAlongTheFloor) << stage.what;
    }
    const std::string log = mLog.Text();
    EXPECT_NE(log.find("ffff"), std::string::npos);
    // find and rfind agree only when "ffff" occurs exactly once, so the buyers' grid was built a
    // single time across all three stages.
    EXPECT_EQ(log.find("ffff"), log.rfind("ffff")) << "the buyers' grid is built once";
}

TEST_F(GameFieldTest, AStartOrGoalOffTheFieldHasNoPathWhateverTheSearchBefore)
{
    for (int i = 0; i < 16; ++i)
    {
        mField.SetTile(i, 5, 2);
    }
    std::vector<IJ> path;
    // The first search succeeds and fills path. The checks below therefore show that a failing
    // search clears the path rather than leaving the old result in it.
    EXPECT_TRUE(mField.FindPath({0, 5}, {4, 5}, path));
    ASSERT_EQ(path.size(), 5u);
    // One cell past each edge: columns -1 and 16, rows -1 and 26.
    const IJ outside[] = {{-1, 5}, {16, 5}, {3, -1}, {3, 26}};
    for (const IJ& cell : outside)
    {
        EXPECT_FALSE(mField.FindPath(cell, {4, 5}, path));
        EXPECT_TRUE(path.empty()) << cell.I << "," << cell.J;
        EXPECT_FALSE(mField.FindPath({0, 5}, cell, path));
        EXPECT_TRUE(path.empty()) << cell.I << "," << cell.J;
        EXPECT_FALSE(mField.FindPathIgnoringRopes({0, 5}, cell, path));
        EXPECT_TRUE(path.empty()) << cell.I << "," << cell.J;
    }
}
