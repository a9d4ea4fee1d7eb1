/*
 * Tests the storehouse of the sample level through the shared fixture. It covers boxes opening row
 * by row as upgrades are bought, the full state, the flag and body hit areas and the panel page
 * they open, and the pole and flag drawing with their hover highlight. It also covers placement on
 * each side, the thief, the flag wave fed by the shared random generator, and save and load.
 * `StorehouseTest` writes the storehouse's upgradeLevel into the price table before the level is
 * built, so `UnlockedStorehouseTest` starts with three map-shop levels bought and the default
 * starts with none. Tests that use the panel first click the building's body, which selects it and
 * shows its page, and only then press its buttons.
 */
#include "game/Entity/Storehouse/EntityStorehouse.h"

#include "engine/File/BinaryReader.h"
#include "engine/Particle/ParticleSystemList.h"
#include "engine/Util/Random.h"
#include "tests/game/Entity/StoreLevelFixture.h"
#include "tests/game/RecordedDraws.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>

namespace
{

// The storehouse of the sample level, its map-shop upgrades bought up to `unlocked`.
class StorehouseTest : public TestSupport::StoreLevelTest
{
protected:
    // The lambda runs inside the base constructor after the level file is prepared and before
    // mLevel.Build, so the changed upgradeLevel is already in the table when the level is built.
    explicit StorehouseTest(std::uint16_t unlocked = 0)
        : StoreLevelTest([unlocked](TableCost& table, TestSupport::LevelFileBuilder&)
                         { table.GetCostPtr(Entity::kStorehouse)->upgradeLevel = unlocked; })
    {
    }

    // Returns the indices of cells whose unlocked flag is nonzero, in ascending order; a
    // storehouse at level 0 gives {0, 1, 2}, as the first test expects.
    std::vector<std::size_t> OpenBoxes() const
    {
        std::vector<std::size_t> open;
        const auto& cells = mStorehouse->GetCells().GetCells();
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            if (cells[i].unlocked != 0)
            {
                open.push_back(i);
            }
        }
        return open;
    }
};

// Three bought map-shop levels let Upgrade succeed three times, as the first test shows.
class UnlockedStorehouseTest : public StorehouseTest
{
protected:
    UnlockedStorehouseTest() : StorehouseTest(3) {}
};

} // namespace

// The grid has twelve boxes in rows of three: level 0 opens cells 0 to 2, each Upgrade opens the
// next three (six after one, twelve after three), and a fourth Upgrade fails.
TEST_F(UnlockedStorehouseTest, EachLevelOpensTheNextRowOfBoxes)
{
    ASSERT_NE(mStorehouse, nullptr);
    EXPECT_EQ(OpenBoxes(), (std::vector<std::size_t>{0, 1, 2}));
    StoreCellManager& boxes = mStorehouse->GetCells();
    for (int n = 0; n < 3; ++n)
    {
        // Three PutGoods fill the only open row, so the fourth fails because cells 3 to 11 are
        // still locked.
        EXPECT_TRUE(boxes.PutGoods(84));
    }
    EXPECT_FALSE(boxes.PutGoods(84)) << "level 0 has one row of boxes";
    ASSERT_TRUE(mStorehouse->Upgrade());
    EXPECT_EQ(OpenBoxes(), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(boxes.PutGoods(85));
    // The new goods land in cell 3, the first box of the newly opened row, since cells 0 to 2 are
    // taken.
    EXPECT_EQ(boxes.GetCells()[3].goods, 85);
    ASSERT_TRUE(mStorehouse->Upgrade());
    ASSERT_TRUE(mStorehouse->Upgrade());
    EXPECT_EQ(OpenBoxes().size(), 12u);
    EXPECT_FALSE(mStorehouse->Upgrade()) << "the last level";
    EXPECT_EQ(mStorehouse->GetUpgradeLevel(), 3);
}

TEST_F(StorehouseTest, TheArrowPointsAtTheFlagUntilABoxIsFreeAgain)
{
    StoreCellManager& boxes = mStorehouse->GetCells();
    mStorehouse->Update(0.1f);
    // With no upgrades only three boxes are open, so the three goods put in below fill the
    // storehouse.
    EXPECT_FALSE(mStorehouse->IsFull());
    for (std::uint8_t goods : {84, 85, 86})
    {
        boxes.PutGoodsInstant(goods);
    }
    mStorehouse->Update(0.1f);
    EXPECT_TRUE(mStorehouse->IsFull());
    // Picking 85 only starts its leaving animation; the 0.1 s and 0.5 s steps add up to the 0.6 s
    // after which the cell tests see a leaving cell empty, and a zero-length Update follows before
    // the check.
    ASSERT_TRUE(boxes.PickItemAnimatedById(85));
    mStorehouse->Update(0.1f);
    EXPECT_TRUE(mStorehouse->IsFull()) << "a box whose goods are leaving is not free yet";
    mStorehouse->Update(0.5f);
    mStorehouse->Update(0.0f);
    EXPECT_FALSE(mStorehouse->IsFull());
}

TEST_F(StorehouseTest, TheFlagOpensTheWindowAndTheBuildingIsSelected)
{
    const Korrin::Rect flag = mStorehouse->GetFlagRect();
    // The centre of the flag rectangle, used as a point that is surely on the flag.
    const Korrin::Vector2 onFlag{(flag.left + flag.right) / 2.0f, (flag.top + flag.bottom) / 2.0f};
    Frame(onFlag, false);
    EXPECT_EQ(mStorehouse->GetHover(), EntityStorehouse::kFlagHover);
    // Pressing on the flag neither selects the building nor marks anything pressed, which
    // GetPressed reports as -1.
    Frame(onFlag, true);
    EXPECT_EQ(mLevel.GetPendingObject(), nullptr) << "the flag selects nothing";
    EXPECT_EQ(mStorehouse->GetPressed(), -1);

    const Korrin::Rect body = mStorehouse->GetRect();
    // A point 30 in from the body's left and 10 above its bottom, inside the body; the click
    // selects the building and brings up panel page 4.
    Click({body.left + 30.0f, body.bottom - 10.0f});
    EXPECT_EQ(mLevel.GetPendingObject(), mStorehouse);
    EXPECT_EQ(mPanel.GetCurrent(), 4);
    EXPECT_EQ(mPanel.GetIconIndex(), 12);
    EXPECT_EQ(mPanel.GetUpgradeMax(), 4u);
    ASSERT_NE(Button("STOREHOUSE_UPGRADE"), nullptr);
    // The default fixture bought no map-shop level, so the button stays disabled.
    EXPECT_TRUE(Button("STOREHOUSE_UPGRADE")->IsDisabled()) << "locked until the map shop sells it";
    PressButton("STOREHOUSE_SHOP");
    EXPECT_EQ(mLevel.GetPendingObject(), nullptr) << "the window's button drops the selection";
}

// The pole and the flag are drawn as a pair; a hovered flag lights the pair again over the whole of it,
// on either side of the building, each copy where its picture stands.
TEST_F(StorehouseTest, AHoveredFlagLightsThePoleAndTheFlagAfterBothAreDrawn)
{
    // Only these two pictures are recorded; an expected name ending in "+" is the lit copy drawn
    // after both originals.
    const std::vector<std::string> pictures{"storehouse_pole.png", "storehouse_flag.png"};
    for (const std::uint8_t side : {0, 1})
    {
        mStorehouse->SetSide(side);
        // Reset after SetSide recomputes the flag and body rectangles for that side, so each loop
        // pass uses that side's points.
        mStorehouse->Reset();
        const Korrin::Rect flag = mStorehouse->GetFlagRect();
        const Korrin::Vector2 onFlag{(flag.left + flag.right) / 2.0f, (flag.top + flag.bottom) / 2.0f};
        const Korrin::Rect body = mStorehouse->GetRect();
        struct Case
        {
            Korrin::Vector2 mouse;
            std::vector<std::string> drawn;
        };
        // With the mouse on the body only the pair is drawn; with the mouse on the flag the pair
        // is drawn and then both again lit.
        const Case cases[] = {
            {{body.left + 30.0f, body.bottom - 10.0f}, {"storehouse_pole.png", "storehouse_flag.png"}},
            {onFlag,
             {"storehouse_pole.png", "storehouse_flag.png", "storehouse_pole.png+", "storehouse_flag.png+"}}};
        for (const Case& test : cases)
        {
            // A frame with the button up moves the mouse and lets the level update the hover
            // before the draw pass is recorded.
            Frame(test.mouse, false);
            const std::vector<TestSupport::DrawnPiece> pass =
                TestSupport::RecordDrawPass(mRender, pictures, [&] { mStorehouse->Draw(); });
            const std::vector<std::string> named = TestSupport::NamedPieces(pass);
            EXPECT_EQ(named, test.drawn) << "side " << int{side};
            std::vector<TestSupport::DrawnPiece> pieces;
            // Keeps only pieces whose picture name is longer than one character, so the index
            // checks below see just the named pictures.
            std::copy_if(pass.begin(), pass.end(), std::back_inserter(pieces),
                         [](const TestSupport::DrawnPiece& piece) { return piece.picture.size() > 1; });
            // Lit copies at indices 2 and 3 must sit exactly where the pieces two places earlier
            // stood: the lit pole over the pole and the lit flag over the flag.
            for (std::size_t lit = 2; lit < pieces.size(); ++lit)
            {
                EXPECT_EQ(pieces[lit].place.left, pieces[lit - 2].place.left) << "side " << int{side};
                EXPECT_EQ(pieces[lit].place.top, pieces[lit - 2].place.top) << "side " << int{side};
            }
            ASSERT_GE(pieces.size(), 2u);
            const Korrin::Vector2 flagPoint = mStorehouse->GetFlagPoint();
            // The flag, the second piece, is placed at the flag point with its fraction truncated,
            // so a flag point x of 812.7 expects a left of 812.
            EXPECT_EQ(pieces[1].place.left, std::trunc(flagPoint.x)) << "side " << int{side};
            EXPECT_EQ(pieces[1].place.top, std::trunc(flagPoint.y)) << "side " << int{side};
        }
    }
}

TEST_F(StorehouseTest, EachSideHasItsFlagBesideTheBuilding)
{
    const float x = mStorehouse->GetX();
    const float y = mStorehouse->GetY();
    struct Case
    {
        std::uint8_t side;
        float flagLeft;
        float bodyLeft;
        std::int32_t beside;
    };
    const std::int32_t i = mStorehouse->GetWalkI();
    // Side 0 puts the flag rectangle 120 right of the entity's x and the body at x. Side 1 is
    // mirrored, with the flag 70 left of x and the body 5 right of it. The beside-door target is
    // two columns right on side 0 and one left on side 1, while mode 0 gives the building's own
    // column.
    for (const Case& test : {Case{0, x + 120.0f, x, i + 2}, Case{1, x - 70.0f, x + 5.0f, i - 1}})
    {
        mStorehouse->SetSide(test.side);
        mStorehouse->Reset();
        EXPECT_EQ(mStorehouse->IsMirrored(), test.side == 1);
        EXPECT_EQ(mStorehouse->GetFlagRect().left, test.flagLeft);
        // The flag top is 151 above the entity's y on both sides.
        EXPECT_EQ(mStorehouse->GetFlagRect().top, y - 151.0f);
        EXPECT_EQ(mStorehouse->GetRect().left, test.bodyLeft);
        WalkTarget target;
        mStorehouse->GetWalkTarget(&target, EntityStorehouse::kBesideDoorMode);
        EXPECT_EQ(target.I, test.beside);
        mStorehouse->GetWalkTarget(&target, 0);
        EXPECT_EQ(target.I, i);
    }
    // A side the level did not set comes from the column: column 12 is right of the middle.
    mStorehouse->SetSide(Entity::kNoSide);
    mStorehouse->Reset();
    EXPECT_EQ(mStorehouse->GetSide(), 1);
}

TEST_F(StorehouseTest, AnUpgradeThatCannotBeBoughtTakesNoMoney)
{
    // The default fixture leaves the upgrade locked, so pressing its button must keep all 5000 and
    // level 0.
    Task().money = 5000;
    const Korrin::Rect body = mStorehouse->GetRect();
    Click({body.left + 30.0f, body.bottom - 10.0f});
    ASSERT_EQ(mLevel.GetPendingObject(), mStorehouse);
    PressButton("STOREHOUSE_UPGRADE");
    EXPECT_EQ(Task().money, 5000);
    EXPECT_EQ(mStorehouse->GetUpgradeLevel(), 0);
}

TEST_F(UnlockedStorehouseTest, ABoughtUpgradeIsPaidAndOpensARow)
{
    // Starting with 450 and ending with 50 shows that level 1 costs 400.
    Task().money = 450;
    const Korrin::Rect body = mStorehouse->GetRect();
    Click({body.left + 30.0f, body.bottom - 10.0f});
    ASSERT_FALSE(Button("STOREHOUSE_UPGRADE")->IsDisabled());
    PressButton("STOREHOUSE_UPGRADE");
    EXPECT_EQ(Task().money, 50) << "the price of level 1";
    EXPECT_EQ(mStorehouse->GetUpgradeLevel(), 1);
    // The panel icon follows the level: 12 at level 0, 13 at level 1.
    EXPECT_EQ(mPanel.GetIconIndex(), 13) << "the page shows the new level";
    // A second press of the disabled button changes neither the money nor the level.
    EXPECT_TRUE(Button("STOREHOUSE_UPGRADE")->IsDisabled()) << "the next level costs more than is left";
    PressButton("STOREHOUSE_UPGRADE");
    EXPECT_EQ(Task().money, 50);
    EXPECT_EQ(mStorehouse->GetUpgradeLevel(), 1);
}

TEST_F(StorehouseTest, TheThiefTakesFromAnyBoxOnlyWhileAnOpenBoxHoldsGoods)
{
    std::vector<StoreCell>& cells = mStorehouse->GetCells().GetCells();
    // Cell 7 lies in a locked row in the default fixture, so its goods alone do not make the
    // building a target.
    cells[7].goods = 88;
    EXPECT_TRUE(mStorehouse->IsEmptyFor(0, 0, 0)) << "goods in a locked box do not draw the thief";
    // Interact still returns true when there is nothing to take, and cell 7 keeps its goods.
    EXPECT_TRUE(mStorehouse->Interact(0, 0, 0));
    EXPECT_EQ(cells[7].goods, 88);
    // Cell 1 is open, so goods there make the storehouse a target, and from then on either box can
    // be robbed.
    cells[1].goods = 84;
    EXPECT_FALSE(mStorehouse->IsEmptyFor(0, 0, 0));
    const std::size_t effectsBefore = mLevel.GetEntityManager()->GetParticles().GetCount();
    EXPECT_TRUE(mStorehouse->Interact(0, 0, 0));
    // Which box is robbed depends on the random generator, so the test counts emptied boxes
    // instead of naming one.
    EXPECT_EQ((cells[1].goods == 0) + (cells[7].goods == 0), 1) << "one box is robbed";
    EXPECT_EQ(mLevel.GetEntityManager()->GetParticles().GetCount(), effectsBefore + 1) << "the stealing puff";
}

TEST_F(StorehouseTest, TheFlagWavesFromTheSharedGenerator)
{
    // The wave is static and shared, so the test clears it before use and again at the end, so
    // later tests start from a still flag.
    EntityStorehouse::FlagWave& wave = EntityStorehouse::SharedWave();
    wave = {};
    // Reseeding with 7 makes the wave's start frame repeatable.
    Korrin::SeedRand(7);
    // Once a second one chance in five starts a wave; a wave runs at six frames a second.
    bool waved = false;
    // Allows up to 3600 steps, sixty seconds at 60 frames a second, for a wave to start.
    for (int frame = 0; frame < 60 * 60 && !waved; ++frame)
    {
        EntityStorehouse::StepWave(1.0f / 60.0f, 20);
        waved = wave.state != 0;
    }
    ASSERT_TRUE(waved);
    const std::uint8_t state = wave.state;
    // At six wave frames a second, one 1/60 s step adds 0.1. A state-1 wave starts from frame 0
    // and the other state from frame 10, and the step that starts it already advances it.
    EXPECT_NEAR(wave.frame, (state == 1 ? 0.0f : 10.0f) + 0.1f, 1e-4f) << "it starts and moves on at once";
    // 240 steps make 24 wave frames, enough to cover the 20 frames from either start; the frame
    // never passes 20 by more than one step.
    for (int frame = 0; frame < 60 * 4; ++frame)
    {
        EntityStorehouse::StepWave(1.0f / 60.0f, 20);
        EXPECT_LE(wave.frame, 20.0f + 0.1f);
        if (wave.state == 0)
        {
            break;
        }
    }
    EXPECT_EQ(wave.state, 0) << "a wave ends after its frames";
    wave = {};
}

// The wave draws from the generator the play shares: drawing the storehouse takes no number and moves
// nothing, so a frame left undrawn changes nothing after it; the update moves the wave on.
TEST_F(StorehouseTest, TheFlagWavesInTheUpdateNotWhileDrawing)
{
    // One Update runs before the wave is cleared, so whatever it changed is wiped and the checks
    // below see only the effect of drawing.
    mStorehouse->Update(1.0f / 60.0f);
    EntityStorehouse::FlagWave& wave = EntityStorehouse::SharedWave();
    wave = {};
    Korrin::SeedRand(7);
    for (int frame = 0; frame < 60 * 30; ++frame)
    {
        mStorehouse->Draw();
    }
    EXPECT_EQ(wave.state, 0);
    EXPECT_EQ(wave.timer, 0.0f);
    // Takes the next number, then reseeds with 7 and compares it with the first number of the
    // fresh sequence; they match only if the 1800 draws took no number.
    const int next = Korrin::Rand();
    Korrin::SeedRand(7);
    EXPECT_EQ(next, Korrin::Rand()) << "drawing took numbers from the shared generator";

    bool waved = false;
    // After drawing is shown to take no numbers, Update alone must start a wave within sixty
    // seconds.
    for (int frame = 0; frame < 60 * 60 && !waved; ++frame)
    {
        mStorehouse->Update(1.0f / 60.0f);
        waved = wave.state != 0;
    }
    EXPECT_TRUE(waved);
    wave = {};
}

TEST_F(UnlockedStorehouseTest, AContinuedLevelKeepsItsRowsAndPictures)
{
    ASSERT_TRUE(mStorehouse->Upgrade());
    ASSERT_TRUE(mStorehouse->Upgrade());
    mStorehouse->GetCells().PutGoodsInstant(86);
    Korrin::BinaryWriter out;
    mStorehouse->Save(out);
    // The save is the twelve-cell block plus 2 bytes, the upgrade level, which the records test
    // finds as a 16-bit value at the end of the storehouse record.
    EXPECT_EQ(out.Bytes().size(),
              StoreCellManager::kBlockHeaderBytes + 12 * StoreCellManager::kCellBytes + 2);

    // Reset drops the level back to 0, so the values checked after Load can only come from the
    // saved bytes.
    mStorehouse->Reset();
    ASSERT_EQ(mStorehouse->GetUpgradeLevel(), 0);
    Korrin::BinaryReader in(out.Bytes());
    mStorehouse->Load(in);
    ASSERT_TRUE(in.Ok());
    EXPECT_EQ(mStorehouse->GetUpgradeLevel(), 2);
    // Level 2 has three rows open, which makes nine boxes.
    EXPECT_EQ(OpenBoxes().size(), 9u);
    EXPECT_EQ(mStorehouse->GetCells().GetCells()[0].goods, 86);
}
