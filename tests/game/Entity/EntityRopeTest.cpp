/*
 * Tests the rope entity on a small laid-out level. Tables on each link's upper cell can be hovered
 * and clicked. Buying one writes the link's tiles, charges its price and opens a path between the
 * floors, and later upgrades rewrite the tiles up to the teleport kind. The fixture lays the
 * level, loads hints and prepares the rope, and ClickAt, Click and Buy drive the hover, press and
 * GUI-message steps of a frame. Tile columns are compared through Column and paths through the
 * field's search. Records are checked through Save and Load, including edited bytes that Load must
 * refuse without touching the field.
 */
#include "game/Entity/EntityRope.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Gui/Font.h"
#include "engine/Particle/ParticleSystemList.h"
#include "game/Game/Field/GameField.h"
#include "game/Util/InputLocks.h"
#include "tests/game/Entity/Garden/GardenPanelFixture.h"
#include "tests/game/RecordedDraws.h"
#include "tests/support/LeftButton.h"

#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{

// Two floors (rows 10 and 12, columns 0 to 8) joined by two links that are not yet bought: columns 3
// and 6 carry object code 1 from the upper floor's cell (tile 66, where the table stands) down to the
// lower floor's cell, with no tile on the cell between.
constexpr std::int32_t kTop = 10;
constexpr std::int32_t kBottom = 12;
constexpr std::array<std::int32_t, 2> kLinks = {3, 6};

// Both floors get tile 2 on columns 0 to 8. Each link column gets tile 66 on the upper floor and
// the link code on rows 10 to 12, with row 11 left without a tile, so no path joins the floors
// until a rope is bought.
void LayLevel(GameField& field)
{
    for (std::int32_t i = 0; i <= 8; ++i)
    {
        field.SetTile(i, kTop, 2);
        field.SetTile(i, kBottom, 2);
    }
    for (const std::int32_t i : kLinks)
    {
        field.SetTile(i, kTop, 66);
        for (std::int32_t j = kTop; j <= kBottom; ++j)
        {
            field.SetObjectCode(i, j, EntityRope::kLinkCode);
        }
    }
}

// The four tiles from the upper floor down to row 13, one below the lower floor, which a bought
// link also writes.
std::array<std::uint16_t, 4> Column(const GameField& field, std::int32_t i)
{
    return {field.GetTile(i, kTop), field.GetTile(i, kTop + 1), field.GetTile(i, kTop + 2),
            field.GetTile(i, kTop + 3)};
}

class EntityRopeTest : public TestSupport::GardenPanelFixture
{
protected:
    EntityRopeTest()
    {
        mHints.Load();
        LayLevel(mField);
        Prepare(mRope, mField);
    }
    // The input locks are globals; clearing both here keeps a test that sets them from changing
    // the tests that run after it.
    ~EntityRopeTest() override { InputLocks::fieldClicksLocked = InputLocks::levelFrozen = false; }

    // A rope as the level makes it: a table on each link's upper cell.
    static void Prepare(EntityRope& rope, GameField& field)
    {
        rope.SetGameField(&field);
        for (const std::int32_t i : kLinks)
        {
            // Each table sits kTableRise above its link's upper cell, with flag 0.
            rope.AddPoint(FieldGeometry::CellX(i), FieldGeometry::CellY(kTop) - EntityRope::kTableRise, 0);
        }
        rope.Init();
    }

    void Unlock(std::uint16_t level)
    {
        mTable.GetCostPtr(Entity::kRope)->upgradeLevel = level;
        // Init runs again so the rope reads the new level from the cost table.
        mRope.Init();
    }

    // A click at the point, through the rope's mouse protocol.
    bool ClickAt(float x, float y)
    {
        // Hover is cleared first so an earlier hit cannot carry over; TryClick then acts on what
        // this hover test found, with the button held down.
        mRope.ClearHover();
        mRope.IsPointInside({x, y});
        mButton.Press();
        return mRope.TryClick();
    }

    void ClickTable(std::size_t n)
    {
        const EntityRope::RopeTablePoint table = mRope.GetPoints()[n];
        // 10 pixels in from the table's corner, inside its box.
        ASSERT_TRUE(ClickAt(table.x + 10.0f, table.y + 10.0f));
    }

    // The panel's button clicked this frame.
    void Click(const std::string& name)
    {
        Clicked(name);
        mRope.OnGuiEvent();
        // The message is removed so it is not handled again by a later OnGuiEvent.
        mWidgets.RemoveMessage();
    }

    void Buy(std::size_t table)
    {
        ClickTable(table);
        Click("TABROPE_BUY");
    }

    // The click must land on the link, or the assertion fails the test.
    void SelectLink(std::int32_t i) { ASSERT_TRUE(ClickAt(FieldGeometry::CellX(i) + 30.0f, 300.0f)); }

    bool Walks(const IJ& from, const IJ& to)
    {
        std::vector<IJ> path;
        return mField.FindPath(from, to, path);
    }

    std::vector<std::uint8_t> Record()
    {
        Korrin::BinaryWriter out;
        mRope.Save(out);
        return out.Bytes();
    }

    GameField mField;
    EntityRope mRope;
    // Presses go through the fixture's window, so the rope sees the left button down when TryClick
    // runs.
    TestSupport::LeftButton mButton{mRender.Services().Window()};
};

} // namespace

TEST_F(EntityRopeTest, TablesAreHoveredFirstAndTheirBoxesIncludeTheirEdges)
{
    const EntityRope::RopeTablePoint second = mRope.GetPoints()[1];
    struct Case
    {
        Korrin::Vector2 point;
        bool inside;
        std::int32_t hover;
    };
    // The second table's box runs 74 across and 90 down from its corner, edges included, and half
    // a pixel beyond on either axis misses; a hit sets the hover to 2 for this table.
    const Case cases[] = {{{second.x, second.y}, true, 2},
                          {{second.x + 74.0f, second.y + 90.0f}, true, 2},
                          {{second.x + 74.5f, second.y + 20.0f}, false, -1},
                          {{second.x + 20.0f, second.y - 0.5f}, false, -1}};
    for (const Case& test : cases)
    {
        mRope.ClearHover();
        EXPECT_EQ(mRope.IsPointInside(test.point), test.inside) << test.point.x << "," << test.point.y;
        EXPECT_EQ(mRope.GetHover(), test.hover) << test.point.x << "," << test.point.y;
    }
    // Hovering a table that has not been bought raises the buy hint once.
    EXPECT_EQ(mHints.GetByName("BuyTableRopeHint")->pending, 1);
    // The table's own cell is a link cell without a rope yet: nothing but the table answers there.
    mRope.ClearHover();
    EXPECT_FALSE(
        mRope.IsPointInside({FieldGeometry::CellX(3) + 30.0f, FieldGeometry::CellY(kTop + 1) + 5.0f}));
}

TEST_F(EntityRopeTest, BuyingWritesTheRopesTilesRemovesTheTableAndOpensTheWay)
{
    EXPECT_FALSE(Walks({0, kBottom}, {0, kTop}));
    Buy(0);
    // After the 120 is paid, the bought table is removed, which leaves column 6's as point 0, and
    // the new link is highlighted as selected.
    EXPECT_EQ(Column(mField, 3), (std::array<std::uint16_t, 4>{72, 56, 66, 82}));
    EXPECT_EQ(mTask.money, 1000 - 120);
    ASSERT_EQ(mRope.GetPoints().size(), 1u);
    EXPECT_EQ(mRope.GetPoints()[0].x, FieldGeometry::CellX(6));
    EXPECT_EQ(mField.GetRopeHighlight(1), (IJ{3, kTop})) << "the new rope is selected";
    EXPECT_EQ(mRope.GetEffects().GetCount(), 3u) << "one build effect per cell of the link";
    EXPECT_TRUE(Walks({0, kBottom}, {0, kTop}));
    // The buy panel closes and the upgrade button shows in its place.
    EXPECT_FALSE(Open("TABROPE_BUY"));
    EXPECT_TRUE(Button("ROPE_UPGRADE")->IsVisible());
}

TEST_F(EntityRopeTest, ABuyThatCannotBePaidChangesNothing)
{
    // One less than the 120 price: the button is disabled, and a click sent anyway changes no
    // tile, money or table.
    mTask.money = 119;
    ClickTable(0);
    EXPECT_TRUE(Button("TABROPE_BUY")->IsDisabled());
    Click("TABROPE_BUY");
    EXPECT_EQ(Column(mField, 3), (std::array<std::uint16_t, 4>{66, 0, 2, 0}));
    EXPECT_EQ(mTask.money, 119);
    EXPECT_EQ(mRope.GetPoints().size(), 2u);
}

TEST_F(EntityRopeTest, EachUpgradeLowersTheTilesAndRewritesTheFootUntilTheTeleport)
{
    Unlock(3);
    mTask.money = 5000;
    Buy(0);
    struct Step
    {
        std::array<std::uint16_t, 4> tiles;
        std::int32_t price;
    };
    // Each upgrade costs more (300, 450, 700) and rewrites all four tiles, and the path between
    // the floors stays open after each one.
    const Step steps[] = {{{71, 103, 147, 163}, 300}, {{70, 102, 146, 162}, 450}, {{69, 101, 145, 161}, 700}};
    for (const Step& step : steps)
    {
        const std::int32_t money = mTask.money;
        mRope.ChangeGui();
        ASSERT_TRUE(Open("ROPE_UPGRADE")) << step.price;
        Click("ROPE_UPGRADE");
        EXPECT_EQ(Column(mField, 3), step.tiles);
        EXPECT_EQ(mTask.money, money - step.price);
        EXPECT_TRUE(Walks({0, kBottom}, {0, kTop}));
    }
    // At the last kind the button smiles and a click changes nothing.
    EXPECT_EQ(Caption("ROPE_UPGRADE"), u"\u263A");
    EXPECT_FALSE(Open("ROPE_UPGRADE"));
    const std::int32_t money = mTask.money;
    Click("ROPE_UPGRADE");
    EXPECT_EQ(Column(mField, 3), (std::array<std::uint16_t, 4>{69, 101, 145, 161}));
    EXPECT_EQ(mTask.money, money);
}

TEST_F(EntityRopeTest, AnUpgradeNotYetBoughtInTheMapShopTakesNoMoney)
{
    // With no Unlock call the upgrade panel does not open, shows no caption and charges nothing
    // when clicked.
    Buy(0);
    const std::int32_t money = mTask.money;
    mRope.ChangeGui();
    EXPECT_FALSE(Open("ROPE_UPGRADE"));
    EXPECT_EQ(Caption("ROPE_UPGRADE"), u"");
    Click("ROPE_UPGRADE");
    EXPECT_EQ(Column(mField, 3), (std::array<std::uint16_t, 4>{72, 56, 66, 82}));
    EXPECT_EQ(mTask.money, money);
}

// What the upgrade button says is drawn, not only set: the page's layout once left the button without
// texts, so the price set as its caption never showed beside the arrow.
TEST_F(EntityRopeTest, TheUpgradeButtonDrawsItsPriceOrItsSmile)
{
    struct Case
    {
        std::uint16_t unlocked;
        int upgrades;
        std::u16string caption;
    };
    // Unlocked 1 with no upgrade shows the next price, 300. Unlocked 3 shows 450 after one upgrade
    // and the smile after three, and nothing unlocked leaves the caption empty.
    const Case cases[] = {{1, 0, u"300"}, {3, 1, u"450"}, {3, 3, u"\u263A"}, {0, 0, u""}};
    for (const Case& test : cases)
    {
        GameField field;
        LayLevel(field);
        EntityRope rope;
        // Set before Prepare so the rope's Init reads it.
        mTable.GetCostPtr(Entity::kRope)->upgradeLevel = test.unlocked;
        Prepare(rope, field);
        mTask.money = 5000;
        rope.ClearHover();
        // A point 10 across and 52 above the upper cell's corner selects column 3's table; the
        // press and click follow as in ClickAt.
        rope.IsPointInside({FieldGeometry::CellX(3) + 10.0f, FieldGeometry::CellY(kTop) - 52.0f});
        mButton.Press();
        ASSERT_TRUE(rope.TryClick());
        Clicked("TABROPE_BUY");
        rope.OnGuiEvent();
        mWidgets.RemoveMessage();
        for (int upgrade = 0; upgrade < test.upgrades; ++upgrade)
        {
            Clicked("ROPE_UPGRADE");
            rope.OnGuiEvent();
            mWidgets.RemoveMessage();
        }
        rope.ChangeGui();
        Korrin::GuiButton* button = Button("ROPE_UPGRADE");
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(Caption("ROPE_UPGRADE"), test.caption);
        button->Update();
        // Records every piece drawn from font02.png while only the button draws.
        const std::vector<TestSupport::DrawnPiece> pass =
            TestSupport::RecordDrawPass(mRender, {"font02.png"}, [&] { button->Draw(); });
        const Korrin::Vector2 at = button->GetPosition();
        std::u16string drawn;
        const Korrin::Font* font = mFonts.GetFont("font02.fnt");
        ASSERT_NE(font, nullptr);
        for (const TestSupport::DrawnPiece& piece : pass)
        {
            // Pieces outside the button's 120 by 36 area are skipped.
            if (piece.picture != "font02.png" || piece.place.left < at.x ||
                piece.place.right > at.x + 120.0f || piece.place.top < at.y ||
                piece.place.bottom > at.y + 36.0f)
            {
                continue;
            }
            // The letter each piece shows, told by the part of the font's picture it was drawn from.
            for (const char16_t letter : test.caption)
            {
                const Korrin::Font::Glyph* glyph = font->FindGlyph(letter);
                if (glyph != nullptr && glyph->x == piece.source.left && glyph->y == piece.source.top)
                {
                    drawn += letter;
                    break;
                }
            }
        }
        // The matched letters are added in draw order, so they spell the caption only if each
        // letter was drawn, in order.
        EXPECT_EQ(drawn, test.caption)
            << "unlocked " << test.unlocked << ", " << test.upgrades << " upgrades";
    }
}

TEST_F(EntityRopeTest, HoveringALinksMiddleHoversItsTopAndNamesItsKind)
{
    Unlock(1);
    Buy(0);
    // Buy selects column 3's new link, and one upgrade follows with level 1 unlocked.
    SelectLink(3);
    Click("ROPE_UPGRADE");
    mRope.ClearHover();
    // A point in the link's middle row highlights its top cell in slot 0 rather than setting the
    // hover, and it raises the RopeHint2 hint.
    ASSERT_TRUE(mRope.IsPointInside({FieldGeometry::CellX(3) + 5.0f, FieldGeometry::CellY(kTop + 1) + 3.0f}));
    EXPECT_EQ(mField.GetRopeHighlight(0), (IJ{3, kTop}));
    EXPECT_EQ(mRope.GetHover(), -1) << "a link leaves the hover state alone";
    EXPECT_EQ(mHints.GetByName("RopeHint2")->pending, 1);
}

TEST_F(EntityRopeTest, OnlyTheFrozenLevelKeepsAClickFromARope)
{
    Buy(0);
    const Korrin::Vector2 middle{FieldGeometry::CellX(3) + 5.0f, FieldGeometry::CellY(kTop + 1) + 3.0f};
    // The selection is cleared before each click, so the highlight checked afterward comes from
    // that click alone.
    mRope.ClearPressed();
    InputLocks::fieldClicksLocked = true;
    EXPECT_TRUE(ClickAt(middle.x, middle.y)) << "the rope ignores the lock on the field's clicks";
    EXPECT_EQ(mField.GetRopeHighlight(1), (IJ{3, kTop}));
    InputLocks::fieldClicksLocked = false;
    InputLocks::levelFrozen = true;
    mRope.ClearPressed();
    EXPECT_FALSE(ClickAt(middle.x, middle.y));
    EXPECT_EQ(mField.GetRopeHighlight(1), (IJ{-1, -1}));
}

TEST_F(EntityRopeTest, FlaggedTablesAreTheOnesInTheMarkedCellUntilTheSelectionEnds)
{
    // Marking cell (6, kTop) flags only the table at column 6, the second point; the cell a row
    // lower has no table.
    mRope.MarkPointAtCell(6, kTop);
    EXPECT_EQ(mRope.GetPoints()[0].flagged, 0);
    EXPECT_EQ(mRope.GetPoints()[1].flagged, 1);
    EXPECT_TRUE(mRope.HasPointAtCell(6, kTop));
    EXPECT_FALSE(mRope.HasPointAtCell(6, kTop + 1));
    // ClearPressed ends the selection and clears the flag.
    mRope.ClearPressed();
    EXPECT_EQ(mRope.GetPoints()[1].flagged, 0);
}

TEST_F(EntityRopeTest, SavedStairsAndTeleportLinksComeBackWithTheirTilesAndCanBeWalked)
{
    // Column 3 is bought and upgraded once to kind 2. The second Buy(0) buys column 6's table, by
    // then the only point, and three upgrades take it to the teleport kind.
    Unlock(3);
    mTask.money = 5000;
    Buy(0);
    Click("ROPE_UPGRADE");
    Buy(0);
    for (int k = 0; k < 3; ++k)
    {
        Click("ROPE_UPGRADE");
    }
    ASSERT_EQ(mField.GetRopeKind(3, kTop), 2);
    ASSERT_EQ(mField.GetRopeKind(6, kTop), EntityRope::kTeleport);
    const std::vector<std::uint8_t> saved = Record();

    GameField field;
    LayLevel(field);
    EntityRope rope;
    // Prepared as a fresh level with both tables present, before the record is read.
    Prepare(rope, field);
    Korrin::BinaryReader in(saved);
    rope.Load(in);
    ASSERT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
    // Both links in the record are bought, so no table is left after loading.
    EXPECT_TRUE(rope.GetPoints().empty());
    for (const std::int32_t i : kLinks)
    {
        EXPECT_EQ(Column(field, i), Column(mField, i)) << i;
    }
    std::vector<IJ> path;
    // Paths in both directions need the loaded links in the walking grid, not just in the tiles.
    EXPECT_TRUE(field.FindPath({0, kBottom}, {0, kTop}, path)) << "the walking grid was rebuilt";
    EXPECT_TRUE(field.FindPath({8, kTop}, {8, kBottom}, path));
    Korrin::BinaryWriter again;
    rope.Save(again);
    // Saving again gives the record back byte for byte.
    EXPECT_EQ(again.Bytes(), saved);
}

TEST_F(EntityRopeTest, HostileRecordsAreRefused)
{
    Buy(0);
    const std::vector<std::uint8_t> saved = Record();
    // The rope's part after the entity record: the table count, one table, the link count, two links.
    const std::size_t tables = saved.size() - (4 + 9 + 4 + 2 * 12);
    // A table takes 9 bytes, a flag byte and two floats for its position, so the link count
    // follows the one table; each link takes 12 bytes as three 32-bit values, I, J and kind.
    const std::size_t links = tables + 4 + 9;
    const auto put32 = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
    { std::memcpy(bytes.data() + at, &value, 4); };
    const auto putFloat = [](std::vector<std::uint8_t>& bytes, std::size_t at, float value)
    { std::memcpy(bytes.data() + at, &value, 4); };
    struct Case
    {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // Offsets used: the table count at tables, the flag at +4 and the floats at +5 and +9; the
    // link count at links, the first link's I, J and kind at +4, +8 and +12, and the second link's
    // kind at +24.
    const Case cases[] = {
        {"more tables than the level has", [&](auto& b) { put32(b, tables, 3); }},
        {"a table where the level has none", [&](auto& b) { putFloat(b, tables + 5, 900.0f); }},
        {"a table at no number",
         [&](auto& b) { putFloat(b, tables + 9, std::numeric_limits<float>::quiet_NaN()); }},
        {"a table far past any int cell", [&](auto& b) { putFloat(b, tables + 5, 9.2e18f); }},
        {"a flag other than 0 or 1", [&](auto& b) { b[tables + 4] = 2; }},
        {"more links than a field holds", [&](auto& b) { put32(b, links, 16 * 13 + 1); }},
        {"a link off the field", [&](auto& b) { put32(b, links + 4, 16); }},
        {"a link that is no link's top", [&](auto& b) { put32(b, links + 8, kTop + 1); }},
        {"a kind past the teleport", [&](auto& b) { put32(b, links + 12, 5); }},
        {"a negative kind", [&](auto& b) { put32(b, links + 24, 0xFFFFFFFFu); }},
        {"a cut record", [&](auto& b) { b.pop_back(); }},
    };
    for (const Case& test : cases)
    {
        std::vector<std::uint8_t> bytes = saved;
        test.spoil(bytes);
        GameField field;
        LayLevel(field);
        EntityRope rope;
        Prepare(rope, field);
        Korrin::BinaryReader in(bytes);
        rope.Load(in);
        EXPECT_FALSE(in.Ok()) << test.what;
        // A refused record must leave column 3's tiles as laid, so nothing from a bad record
        // reaches the field.
        EXPECT_EQ(Column(field, 3), (std::array<std::uint16_t, 4>{66, 0, 2, 0})) << test.what;
    }
}
