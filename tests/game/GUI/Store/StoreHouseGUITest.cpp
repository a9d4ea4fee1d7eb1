/*
 * Tests the store window (StoreHouseGUI) that StoreWindowTest builds over a sample level with a
 * shop and a storehouse. Each test stocks goods, opens the window and drives it through the
 * fixture's mouse helpers or through direct calls on the window. Moves first change the trade copy
 * (Trade()) and reach the real shop and storehouse cells only on a commit, so tests compare the
 * copy's counts and totals with Count over the real cells. Leaving a page with uncommitted moves
 * raises a sale or purchase question before the tab switches. Tutorial tests step the education
 * slot and the hint manager frame by frame, and the last fixtures rebuild the level without a
 * storehouse or with unreadable goods codes.
 */
#include "engine/App/TimerManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/Sprite.h"
#include "game/Game/Education.h"
#include "game/Game/EducationSlot.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Pers/PersManager.h"
#include "game/Util/Hint.h"
#include "game/Util/HintManager.h"
#include "tests/engine/Gui/GoldenPicture.h"
#include "tests/game/GUI/Store/StoreWindowFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using TestSupport::LevelFileBuilder;
using TestSupport::StoreWindowTest;

namespace
{
// Goods codes as the trade copy and the price tables key them; these two appear in every test's
// stock and buy lists.
constexpr std::uint8_t kStoredCarrot = 84;
constexpr std::uint8_t kTomato = 85;
// Screen points of the shop tab and the storehouse tab on the 1024 by 768 screen the window is
// drawn on.
const Korrin::Vector2 kShopTabPoint{250.0f, 50.0f};
const Korrin::Vector2 kStorehouseTabPoint{760.0f, 50.0f};

// The window over the sample level, whose shop opens the first row of both its shelves: four places.
class StoreHouseGUITest : public StoreWindowTest
{
protected:
    // The middle of a copied shop cell where the mouse finds it.
    Korrin::Vector2 ShopCellPoint(std::size_t cell)
    {
        // The place is dereferenced without a check, so the cell must exist on the first shelf.
        // The 30-unit offset from its corner lands inside the cell.
        const auto place = mWindow->GetArt().ShopCellPlace(cell, EntityShop::kColumns, 0);
        return {place->x + 30.0f, place->y + 30.0f};
    }
    // The middle of a copied storehouse cell.
    Korrin::Vector2 StoreCellPoint(std::size_t cell)
    {
        // The storehouse grid's width turns a flat cell index into a row and a column.
        const Korrin::Vector2 place =
            mWindow->GetArt().StoreCellPlace(cell, mStorehouse->GetCells().GetWidth());
        return {place.x + 30.0f, place.y + 30.0f};
    }
    // Indices, in cell order, of the cells whose goods were moved in the copy and not yet
    // committed, so that a test can click a single one back.
    static std::vector<std::size_t> NewCellsOf(const std::vector<StoreTrade::Cell>& cells)
    {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            if (cells[i].HoldsNewGoods())
            {
                found.push_back(i);
            }
        }
        return found;
    }
    // Draws the window alone inside one frame's scene, so later back-buffer reads see nothing
    // else.
    void DrawWindow()
    {
        Korrin::RenderSystem& render = mRender.Render();
        render.BeginFrame();
        render.BeginScene(nullptr);
        mWindow->Draw();
        render.EndScene();
    }
};

TEST_F(StoreHouseGUITest, UnitsMoveToTheShopOneByOneAndOneIsTakenBack)
{
    mShop->UpgradeLeft();
    Stock(kStoredCarrot, 3);
    Open();
    EXPECT_EQ(Trade().GetStoreCounts(), (StoreTrade::GoodsCounts{{kStoredCarrot, 3}}));
    ASSERT_NE(Row(0, false), nullptr);
    EXPECT_TRUE(Row(0, false)->IsVisible());
    EXPECT_FALSE(Row(0, false)->IsDisabled());
    EXPECT_FALSE(Row(1, false)->IsVisible()) << "one goods, one row";

    // Each press of row 1's one-button moves a single unit from the storehouse counts into a new
    // shop cell; three presses use up all three units.
    for (int press = 0; press < 3; ++press)
    {
        Click(CentreOf("1_one"));
    }
    EXPECT_EQ(NewGoods(Trade().GetShopCells()), 3u);
    EXPECT_TRUE(Trade().GetStoreCounts().empty());
    EXPECT_FALSE(Row(0, false)->IsVisible()) << "the row is gone with its last unit";
    // The sale total grows with each moved unit: three units at the sale price.
    EXPECT_EQ(Trade().GetSaleTotal(), 3u * TableCost::GetSalePrice(kStoredCarrot));

    // Clicking a new shop cell takes that unit back, so the counts go to 1 and the new goods go to
    // 2, and the row shows again.
    Click(ShopCellPoint(0));
    EXPECT_EQ(Trade().GetStoreCounts(), (StoreTrade::GoodsCounts{{kStoredCarrot, 1}}));
    EXPECT_EQ(NewGoods(Trade().GetShopCells()), 2u);
    EXPECT_TRUE(Row(0, false)->IsVisible());
    EXPECT_EQ(Count(mStorehouse->GetCells(), kStoredCarrot), 3u)
        << "nothing reaches the places before a commit";
}

TEST_F(StoreHouseGUITest, TheAllButtonFillsTheFreePlacesItCan)
{
    struct Case
    {
        int units;
        int freePlaces;
        std::size_t placed;
        std::uint32_t left;
    };
    // Each case gives units in stock, shop places left free, units expected on the shelf and units
    // left in the storehouse. For example, 5 units with 2 free places place 2 and leave 3.
    const Case cases[] = {{5, 2, 2, 3}, {1, 2, 1, 0}, {3, 4, 3, 0}};
    // Every crate of the storehouse open, so that it can hold five units.
    for (StoreCell& cell : mStorehouse->GetCells().GetCells())
    {
        // The storehouse crates are unlocked so that the five-unit case fits.
        cell.unlocked = 1;
    }
    for (const Case& test : cases)
    {
        // Both grids are emptied so that each case starts from the same free places.
        for (StoreCellManager* cells : {&mShop->GetCells(), &mStorehouse->GetCells()})
        {
            for (StoreCell& cell : cells->GetCells())
            {
                cell.Empty();
            }
        }
        const auto open =
            std::count_if(mShop->GetCells().GetCells().begin(), mShop->GetCells().GetCells().end(),
                          [](const StoreCell& cell) { return cell.IsFree(); });
        ASSERT_GE(open, test.freePlaces);
        // Free places are filled with tomatoes until only the case's count stays free: with 4 open
        // and 2 wanted, two tomatoes are put in.
        for (auto taken = open; taken > test.freePlaces; --taken)
        {
            mShop->GetCells().PutGoodsInstant(kTomato);
        }
        Stock(kStoredCarrot, test.units);
        Open();
        Click(CentreOf("1_all"));
        EXPECT_EQ(NewGoods(Trade().GetShopCells()), test.placed) << test.units << " units";
        const auto left = Trade().GetStoreCounts().find(kStoredCarrot);
        // A row used up to zero drops out of the counts, so a missing key reads as 0.
        EXPECT_EQ(left != Trade().GetStoreCounts().end() ? left->second : 0u, test.left)
            << test.units << " units";
        // Cancel closes the window between cases and drops the moves of the copy.
        Press("StoreShop_Cancel");
    }
}

TEST_F(StoreHouseGUITest, TheStorehousePageShiftsTheOneButtonsAndHidesTheAllButtons)
{
    Stock(kStoredCarrot, 1);
    Stock(kTomato, 1);
    mWindow->GetBuyList() = {{kStoredCarrot, 1}, {kTomato, 1}};
    Open();
    // The shop page's x is the reference. The storehouse page sets the one-buttons 40 to the right
    // and hides and disables the all-buttons (Row with true).
    const float home = Row(0, false)->GetLocalPosition().x;
    // Two visits show the shift is set, not added: the second visit still lands at home + 40 and
    // back at home.
    for (int visit = 0; visit < 2; ++visit)
    {
        Click(kStorehouseTabPoint);
        ASSERT_EQ(mWindow->GetPage(), StoreHouseGUI::kStorehousePage);
        for (std::uint32_t row = 0; row < 2; ++row)
        {
            EXPECT_EQ(Row(row, false)->GetLocalPosition().x, home + 40.0f) << row;
            EXPECT_TRUE(Row(row, false)->IsVisible()) << row;
            EXPECT_FALSE(Row(row, true)->IsVisible()) << row;
            EXPECT_TRUE(Row(row, true)->IsDisabled()) << row;
        }
        Click(kShopTabPoint);
        ASSERT_EQ(mWindow->GetPage(), StoreHouseGUI::kShopPage);
        for (std::uint32_t row = 0; row < 2; ++row)
        {
            EXPECT_EQ(Row(row, false)->GetLocalPosition().x, home) << row;
            EXPECT_TRUE(Row(row, true)->IsVisible()) << row;
        }
    }
}

TEST_F(StoreHouseGUITest, ABuyIsOfferedWhileTheMoneyCoversItAndOkPaysAndLetsTheFirstBuyerIn)
{
    const std::uint16_t price = TableCost::GetStoreHousePrice(kStoredCarrot);
    // The money covers one unit with 10 left over, so a second unit is out of reach and the row
    // disables after one.
    Task().money = price + 10;
    Task().AddGoal(LevelTaskInfo::kMoneyGoods, 1000);
    // A zero admission timer stands for no buyer on the field; the commit sets it to 10.
    PersManager::Peek()->SetAdmissionTimer(0.0f);
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    Open();
    Click(kStorehouseTabPoint);
    ASSERT_FALSE(Row(0, false)->IsDisabled());
    Click(CentreOf("1_one"));
    EXPECT_EQ(NewGoods(Trade().GetStoreCells()), 1u);
    EXPECT_TRUE(Row(0, false)->IsDisabled()) << "two units cost more than the money";
    EXPECT_EQ(Task().money, price + 10) << "nothing is paid before the commit";

    // OK commits the purchase: price + 10 becomes 10, and the money goal's remaining 1000 drops by
    // that total of 10.
    Click(CentreOf("StoreShop_OK"));
    EXPECT_EQ(Task().money, 10);
    EXPECT_EQ(Task().goals[0].remaining, 1000 - 10) << "the money goal counts the new total";
    EXPECT_EQ(Count(mStorehouse->GetCells(), kStoredCarrot), 1u);
    EXPECT_EQ(mMain.GetGameGuiManager()->GetShown(), GameGuiManager::kNoWindow);
    EXPECT_EQ(PersManager::Peek()->GetAdmissionTimer(), 10.0f)
        << "no buyer on the field: the first comes now";
}

TEST_F(StoreHouseGUITest, LeavingAPageWithMovesAsksAndItsCancelReturnsEveryUnit)
{
    Stock(kStoredCarrot, 2);
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    Open();
    Click(CentreOf("1_all"));
    ASSERT_EQ(NewGoods(Trade().GetShopCells()), 2u);
    // With two new units on the shelf, this tab click raises the sale question instead of
    // switching.
    Click(kStorehouseTabPoint);
    EXPECT_EQ(mWindow->GetPage(), StoreHouseGUI::kShopPage) << "the question comes first";
    EXPECT_FALSE(mWindow->GetSaleConfirm()->IsDisabled());
    EXPECT_TRUE(mWindow->GetMainWindow()->IsDisabled());

    // Cancel returns both units to the storehouse counts, and the switch the question held back
    // then takes place.
    Press("SaleCancel");
    EXPECT_EQ(Trade().GetStoreCounts(), (StoreTrade::GoodsCounts{{kStoredCarrot, 2}}));
    EXPECT_EQ(NewGoods(Trade().GetShopCells()), 0u);
    EXPECT_EQ(mWindow->GetPage(), StoreHouseGUI::kStorehousePage);
    EXPECT_TRUE(mWindow->GetSaleConfirm()->IsDisabled());
    EXPECT_FALSE(mWindow->GetMainWindow()->IsDisabled());
    EXPECT_EQ(Count(mShop->GetCells(), kStoredCarrot), 0u);
}

TEST_F(StoreHouseGUITest, SaleOkMovesTheUnitsAndShowsTheStorehousePage)
{
    Stock(kStoredCarrot, 2);
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    Open();
    Click(CentreOf("1_one"));
    Click(kStorehouseTabPoint);
    // SaleOK commits the one moved unit, clears the sale total and switches to the storehouse
    // page.
    Press("SaleOK");
    EXPECT_EQ(Count(mShop->GetCells(), kStoredCarrot), 1u);
    EXPECT_EQ(Count(mStorehouse->GetCells(), kStoredCarrot), 1u);
    EXPECT_EQ(Trade().GetStoreCounts(), (StoreTrade::GoodsCounts{{kStoredCarrot, 1}}));
    EXPECT_EQ(Trade().GetSaleTotal(), 0u);
    EXPECT_EQ(mWindow->GetPage(), StoreHouseGUI::kStorehousePage);
}

// While a page's question is open, a press still takes new goods back and still switches pages once the
// page has none left; the question then commits what is left, so no unit and no coin is lost or doubled.
TEST_F(StoreHouseGUITest, UnderTheSaleQuestionUnitsAreTakenBackAndTheTabsSwitchWithoutLoss)
{
    Stock(kStoredCarrot, 2);
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    Open();
    Click(CentreOf("1_all"));
    Click(kStorehouseTabPoint);
    ASSERT_FALSE(mWindow->GetSaleConfirm()->IsDisabled());
    const std::vector<std::size_t> moved = NewCellsOf(Trade().GetShopCells());
    ASSERT_EQ(moved.size(), 2u);
    // A click on the shelf still reaches the cells while the question is open.
    Click(ShopCellPoint(moved[0]));
    EXPECT_EQ(NewGoods(Trade().GetShopCells()), 1u) << "the press under the question takes the unit back";
    EXPECT_EQ(Trade().GetStoreCounts(), (StoreTrade::GoodsCounts{{kStoredCarrot, 1}}));
    // One new unit is still on the shelf, so the tab asks again instead of switching.
    Click(kStorehouseTabPoint);
    EXPECT_EQ(mWindow->GetPage(), StoreHouseGUI::kShopPage) << "a unit is still on the shelf: it asks again";
    // The second unit is taken back too; with no new goods left, the tab now switches.
    Click(ShopCellPoint(moved[1]));
    Click(kStorehouseTabPoint);
    EXPECT_EQ(mWindow->GetPage(), StoreHouseGUI::kStorehousePage) << "nothing left to ask about";
    // OK then commits an empty sale, so both units stay in the storehouse and none reach the shop.
    Press("SaleOK");
    EXPECT_EQ(Count(mStorehouse->GetCells(), kStoredCarrot), 2u);
    EXPECT_EQ(Count(mShop->GetCells(), kStoredCarrot), 0u);
    EXPECT_TRUE(mWindow->GetSaleConfirm()->IsDisabled());
}

TEST_F(StoreHouseGUITest, UnderThePurchaseQuestionAUnitTakenBackIsNeitherPlacedNorPaid)
{
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    const std::int32_t price = TableCost::GetStoreHousePrice(kStoredCarrot);
    Task().money = 10 * price;
    Open();
    Click(kStorehouseTabPoint);
    // Two units are bought into the storehouse copy; leaving the page then raises the purchase
    // question.
    Click(CentreOf("1_one"));
    Click(CentreOf("1_one"));
    Click(kShopTabPoint);
    ASSERT_FALSE(mWindow->GetBuyConfirm()->IsDisabled());
    const std::vector<std::size_t> bought = NewCellsOf(Trade().GetStoreCells());
    ASSERT_EQ(bought.size(), 2u);
    // Taking one unit back lowers the buy total to a single price.
    Click(StoreCellPoint(bought[0]));
    EXPECT_EQ(Trade().GetBuyTotal(), static_cast<std::uint32_t>(price)) << "one unit left to pay for";
    Click(kShopTabPoint);
    EXPECT_EQ(mWindow->GetPage(), StoreHouseGUI::kStorehousePage) << "a unit is still bought: it asks again";
    // Only the remaining unit is placed and paid: 10 prices become 9.
    Press("BuyOK");
    EXPECT_EQ(Count(mStorehouse->GetCells(), kStoredCarrot), 1u);
    EXPECT_EQ(Task().money, 9 * price);
    EXPECT_EQ(mWindow->GetPage(), StoreHouseGUI::kShopPage);
}

TEST_F(StoreHouseGUITest, TheWindowAnswersForTheCopiesOfBothPagesAndCancelsEach)
{
    Stock(kStoredCarrot, 2);
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    Task().money = 100000;
    Open();
    std::uint8_t goods = 0;
    // GetStoreGoods reports the goods of a stock row and returns false past the last row.
    EXPECT_TRUE(mWindow->GetStoreGoods(0, goods));
    EXPECT_EQ(goods, kStoredCarrot);
    EXPECT_FALSE(mWindow->GetStoreGoods(1, goods)) << "one row of stock";
    EXPECT_TRUE(mWindow->GetBuyGoods(0, goods));
    EXPECT_EQ(goods, kStoredCarrot);
    EXPECT_TRUE(mWindow->HasFreeShopCell());
    EXPECT_FALSE(mWindow->HasNewShopGoods());

    Click(CentreOf("1_all"));
    EXPECT_TRUE(mWindow->HasNewShopGoods());
    EXPECT_FALSE(mWindow->GetStoreGoods(0, goods)) << "the whole stock stands on the shelf";
    // CancelSale returns true here, with new goods on the shelf, and puts both units back into the
    // counts.
    EXPECT_TRUE(mWindow->CancelSale());
    EXPECT_FALSE(mWindow->HasNewShopGoods());
    EXPECT_EQ(Trade().GetStoreCounts(), (StoreTrade::GoodsCounts{{kStoredCarrot, 2}}));

    Click(kStorehouseTabPoint);
    ASSERT_EQ(mWindow->GetPage(), StoreHouseGUI::kStorehousePage);
    EXPECT_TRUE(mWindow->HasFreeStoreCell());
    Click(CentreOf("1_one"));
    EXPECT_TRUE(mWindow->HasNewStoreGoods());
    // Undoing the purchase takes the bought unit out of the copy, and no money moves.
    mWindow->CancelPurchase();
    EXPECT_FALSE(mWindow->HasNewStoreGoods());
    EXPECT_EQ(Task().money, 100000) << "nothing was paid";
}

// The window sums each page's total over the new goods of its copy, whatever the total said before (a
// confirmation clears it once it is settled).
TEST_F(StoreHouseGUITest, TheWindowSumsEachPagesTotalOverItsNewGoods)
{
    Stock(kStoredCarrot, 2); // the third box stays free to buy into
    mWindow->GetBuyList() = {{kStoredCarrot, 1}, {kTomato, 1}};
    Task().money = 100000;
    Open();
    EXPECT_TRUE(mWindow->SumSale());
    EXPECT_EQ(Trade().GetSaleTotal(), 0u) << "nothing placed yet";
    Click(CentreOf("1_one"));
    Click(CentreOf("1_one"));
    // The total is zeroed first, so the check shows SumSale rebuilds it from the new goods instead
    // of adding to it: two units give twice the sale price.
    Trade().ClearSaleTotal();
    EXPECT_TRUE(mWindow->SumSale());
    EXPECT_EQ(Trade().GetSaleTotal(), 2u * TableCost::GetSalePrice(kStoredCarrot));

    // The sale is dropped before the tab switch, so no question holds the switch.
    ASSERT_TRUE(mWindow->CancelSale());
    Click(kStorehouseTabPoint);
    ASSERT_EQ(mWindow->GetPage(), StoreHouseGUI::kStorehousePage);
    // Row 2 of the buy list is the tomato, so the purchase total is one tomato price.
    Click(CentreOf("2_one"));
    ASSERT_TRUE(mWindow->HasNewStoreGoods());
    Trade().ClearBuyTotal();
    EXPECT_TRUE(mWindow->SumPurchase());
    EXPECT_EQ(Trade().GetBuyTotal(), TableCost::GetStoreHousePrice(kTomato));
    EXPECT_TRUE(mWindow->SumSale());
    EXPECT_EQ(Trade().GetSaleTotal(), 0u) << "the shop page's moves were dropped";
}

TEST_F(StoreHouseGUITest, AnEmptyBuyListLocksTheStorehouseTab)
{
    for (const bool empty : {true, false})
    {
        // The buy list is emptied before each pass, so the second pass holds only the carrot.
        mWindow->GetBuyList().clear();
        if (!empty)
        {
            mWindow->GetBuyList()[kStoredCarrot] = 1;
        }
        Open();
        EXPECT_EQ(mWindow->GetMainWindow()->GetByName("LockBuyPage")->IsVisible(), empty);
        const auto* title =
            dynamic_cast<Korrin::GuiText*>(mWindow->GetMainWindow()->GetByName("TitleStorehouse"));
        // An empty list dims the storehouse title to 0.2 alpha, and the tab click leaves the
        // window on the shop page.
        EXPECT_EQ(title->mColour.alpha, empty ? 0.2f : 1.0f);
        Click(kStorehouseTabPoint);
        EXPECT_EQ(mWindow->GetPage(), empty ? StoreHouseGUI::kShopPage : StoreHouseGUI::kStorehousePage);
        Press("StoreShop_Cancel");
    }
}

TEST_F(StoreHouseGUITest, TheClickThatOpenedTheWindowPressesNothing)
{
    Stock(kStoredCarrot, 1);
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    // The player presses where the row's button will be, the window opens, and the button is released.
    Frame(CentreOf("1_one"), true);
    mMain.GetGameGuiManager()->Show(StoreHouseGUI::kWindowId);
    // Shown while the button is held, the window stays disabled until the release.
    EXPECT_TRUE(mWindow->GetMainWindow()->IsDisabled());
    Frame(CentreOf("1_one"), false);
    // The field click lock is cleared by hand before the test's own click.
    InputLocks::fieldClicksLocked = false;
    // The release over the button moved nothing: only a press and release made inside the open
    // window count.
    EXPECT_EQ(NewGoods(Trade().GetShopCells()), 0u);
    EXPECT_FALSE(mWindow->GetMainWindow()->IsDisabled()) << "the release frees the window";

    Click(CentreOf("1_one"));
    EXPECT_EQ(NewGoods(Trade().GetShopCells()), 1u);
}

// Opened by a button that acts on its release (the storehouse's panel page), nothing is held: the
// player's next click counts.
TEST_F(StoreHouseGUITest, OpenedWithNothingHeldTheFirstClickCounts)
{
    Stock(kStoredCarrot, 1);
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    // The mouse is up when the window is shown, so nothing waits for a release.
    Frame(CentreOf("1_one"), false);
    mMain.GetGameGuiManager()->Show(StoreHouseGUI::kWindowId);
    EXPECT_FALSE(mWindow->GetMainWindow()->IsDisabled());
    EXPECT_FALSE(mWindow->IsWaitingForRelease());
    Click(CentreOf("1_one"));
    EXPECT_EQ(NewGoods(Trade().GetShopCells()), 1u);
}

TEST_F(StoreHouseGUITest, ALevelOneTipHoldsEveryButton)
{
    struct Case
    {
        std::uint16_t level;
        float timer;
        bool tipsOn;
        bool held;
    };
    // Only the first case holds: level 1, with tips on and the current event's timer armed. An
    // unarmed timer, tips off or level 2 each leave the buttons free.
    const Case cases[] = {{1, 0.5f, true, true},
                          {1, Education::kUnarmed, true, false},
                          {1, 0.5f, false, false},
                          {2, 0.5f, true, false}};
    Stock(kStoredCarrot, 2);
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    // The tutorial is started without being enabled; each case switches the tips on or off.
    mMain.GetEducationSlot()->Start("Education1.lua", Main::kGameScreen, false);
    Education* tutorial = mMain.GetEducationSlot()->Get();
    ASSERT_NE(tutorial, nullptr);
    for (const Case& test : cases)
    {
        Task().level = test.level;
        mMain.GetEducationSlot()->SetEnabled(test.tipsOn);
        Education::Group& group = tutorial->GetGroups().at(tutorial->GetCurrentGroup());
        // Arms or disarms the current event of the current group for this case.
        group.events.at(group.local).timer = test.timer;
        Open();
        Click(CentreOf("1_one"));
        const std::string label =
            "level " + std::to_string(test.level) + " timer " + std::to_string(test.timer);
        EXPECT_EQ(NewGoods(Trade().GetShopCells()), test.held ? 0u : 1u) << label;
        EXPECT_EQ(Row(0, true)->IsDisabled(), test.held) << label;
        const auto* ok =
            dynamic_cast<Korrin::GuiButton*>(mWindow->GetMainWindow()->GetByName("StoreShop_OK"));
        const auto* cancel =
            dynamic_cast<Korrin::GuiButton*>(mWindow->GetMainWindow()->GetByName("StoreShop_Cancel"));
        // A frame with the mouse up lets the window update OK and Cancel before they are read.
        Frame(mMouse, false);
        EXPECT_EQ(cancel->IsDisabled(), test.held) << label;
        EXPECT_EQ(ok->IsDisabled(), test.held) << label << ": the move opens OK unless a tip holds it";
        Press("StoreShop_Cancel");
    }
}

// The sample tutorial's level-1 tips over the window hold every button, OK and Cancel too, so they must
// end: each does once the pointer rests on it, and after the second the window is the player's again.
TEST_F(StoreHouseGUITest, TheLevelOneStorehouseTipsEndUnderThePointerAndFreeTheWindow)
{
    Korrin::TimerManager timer;
    timer.Reset();
    Stock(kStoredCarrot, 1);
    Task().level = 1;
    mMain.GetHintManager()->LoadFile("GameHint.lua", false);
    EducationSlot& slot = *mMain.GetEducationSlot();
    slot.Start("Education1.lua", Main::kGameScreen, true);
    slot.SetEnabled(true);
    // The tutorial and the hint pop-ups run before the window, as in the game's frame.
    const auto frame = [&](const Korrin::Vector2& point)
    {
        mRender.Services().GetClock().AdvanceFrame();
        timer.Update();
        slot.Update(Main::kGameScreen, timer.GetDelta());
        mMain.GetHintManager()->Update(timer.GetDelta());
        Frame(point, false);
    };
    Open();
    const Korrin::Vector2 away{1000.0f, 760.0f};
    const auto* cancel =
        dynamic_cast<Korrin::GuiButton*>(mWindow->GetMainWindow()->GetByName("StoreShop_Cancel"));
    for (const char* name : {"EduStoreWindow", "EduStoreTick"})
    {
        const HintManager::HintRecord* tip = mMain.GetHintManager()->GetByName(name);
        ASSERT_NE(tip, nullptr) << name;
        // A tip comes up after its event's wait, at most a few seconds of frames.
        for (int step = 0; step < 600 && mMain.GetHintManager()->GetCurrent() != tip; ++step)
        {
            frame(away);
        }
        ASSERT_TRUE(cancel->IsDisabled()) << name << " holds the window while the storehouse has goods";
        EXPECT_EQ(mMain.GetHintManager()->GetCurrent(), tip) << name;
        std::optional<Korrin::Vector2> over;
        // Scans the screen in 8-pixel steps for the first point over the tip.
        for (float y = 0.0f; y < 768.0f && !over; y += 8.0f)
        {
            for (float x = 0.0f; x < 1024.0f && !over; x += 8.0f)
            {
                over = tip->hint->IsPointOver({x, y}) ? std::optional<Korrin::Vector2>({x, y}) : std::nullopt;
            }
        }
        ASSERT_TRUE(over.has_value()) << name << " is shown";
        // Two frames resting over the tip end it; the second tip is then waited for in the same
        // way.
        frame(*over);
        frame(*over);
    }
    EXPECT_FALSE(cancel->IsDisabled());
    EXPECT_FALSE(Row(0, false)->IsDisabled());
    // The second group has one tip finished and stands at its second event.
    const Education::Group& group = slot.Get()->GetGroups().at(1);
    EXPECT_EQ(group.finished, 1);
    EXPECT_EQ(group.local, 1u) << "the tutorial stands at the second tip, so the window is not shaded";
    frame(away);
    EXPECT_FALSE(cancel->IsDisabled()) << "and it does not come back";
}

// On level 1 the window is shaded while the tutorial stands at the window's first tip, read or not (the
// second tip leaves it clear); on level 21 while that tip is armed; on other levels never.
TEST_F(StoreHouseGUITest, TheWindowIsShadedWhileTheTutorialStandsAtItsFirstTip)
{
    struct Case
    {
        std::uint16_t level;
        std::uint32_t tip;
        std::uint8_t finished;
        float timer;
        bool shaded;
    };
    // Cases of level, current tip, finished count, timer and expected shade. On level 1 tip 0
    // shades whatever its timer or finished count; on level 21 only an armed, unfinished tip 0
    // shades; tip 1 and level 2 never do.
    const Case cases[] = {{1, 0, 0, 0.0f, true},
                          {1, 0, 0, Education::kUnarmed, true},
                          {1, 0, 1, Education::kUnarmed, true},
                          {1, 1, 0, 0.0f, false},
                          {1, 1, 1, Education::kUnarmed, false},
                          {21, 0, 0, 0.0f, true},
                          {21, 0, 1, Education::kUnarmed, false},
                          {2, 0, 0, 0.0f, false}};
    mMain.GetEducationSlot()->Start("Education1.lua", Main::kGameScreen, false);
    Education* tutorial = mMain.GetEducationSlot()->Get();
    ASSERT_NE(tutorial, nullptr);
    tutorial->SetCurrentGroup(1);
    Education::Group& group = tutorial->GetGroups().at(1);
    ASSERT_EQ(group.events.size(), 2u);
    Open();
    // The window's light, summed over a few of its points.
    const auto light = [&]
    {
        DrawWindow();
        const Platform::Image shown = mRender.BackBuffer();
        int sum = 0;
        for (const auto& [x, y] : {std::pair{512, 384}, std::pair{200, 300}, std::pair{700, 500}})
        {
            const std::uint32_t pixel = shown.At(x, y);
            sum += static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF));
        }
        return sum;
    };
    // Level 2 never shades, so it gives the clear reference.
    Task().level = 2;
    const int clear = light();
    ASSERT_GT(clear, 0);
    for (const Case& test : cases)
    {
        Task().level = test.level;
        group.local = test.tip;
        group.finished = test.finished;
        group.events[test.tip].timer = test.timer;
        const int shown = light();
        // Below 70 percent of the clear light counts as shaded: with a clear sum of 600, anything
        // under 420.
        EXPECT_EQ(shown < clear * 7 / 10, test.shaded)
            << "level " << test.level << " tip " << test.tip << " finished " << int{test.finished}
            << " timer " << test.timer << ": " << shown << " of " << clear;
    }
}

// The window is shaded while the tutorial stands at its first level-1 tip, so the tip stands from the
// first opening on, also before the storehouse holds anything: a shaded window never waits without its tip.
TEST_F(StoreHouseGUITest, TheLevelOneStorehouseTipStandsTheFirstTimeTheWindowOpensEvenEmpty)
{
    Korrin::TimerManager timer;
    timer.Reset();
    Task().level = 1;
    mMain.GetHintManager()->LoadFile("GameHint.lua", false);
    EducationSlot& slot = *mMain.GetEducationSlot();
    slot.Start("Education1.lua", Main::kGameScreen, true);
    slot.SetEnabled(true);
    Open();
    // Ten seconds of frames, well past the tip's wait.
    for (int step = 0; step < 600; ++step)
    {
        mRender.Services().GetClock().AdvanceFrame();
        timer.Update();
        slot.Update(Main::kGameScreen, timer.GetDelta());
        mMain.GetHintManager()->Update(timer.GetDelta());
        Frame({1000.0f, 760.0f}, false);
    }
    const HintManager* hints = mMain.GetHintManager();
    // The tutorial has moved to group 1, the storehouse group whose first tip is up.
    EXPECT_EQ(slot.Get()->GetCurrentGroup(), 1);
    ASSERT_NE(hints->GetCurrent(), nullptr) << "the tip is up";
    EXPECT_EQ(hints->GetCurrent(), mMain.GetHintManager()->GetByName("EduStoreWindow"));
    const auto* cancel =
        dynamic_cast<Korrin::GuiButton*>(mWindow->GetMainWindow()->GetByName("StoreShop_Cancel"));
    EXPECT_TRUE(cancel->IsDisabled()) << "and holds the window until the pointer rests on it";
}

TEST_F(StoreHouseGUITest, AHighlightFollowsTheHoveredNewGoods)
{
    mShop->UpgradeLeft();
    Stock(kStoredCarrot, 2);
    Open();
    Click(CentreOf("1_all"));
    // A change of the hovered cell stops what runs; the highlight of the cell comes in the next frame.
    Frame(ShopCellPoint(0), false);
    EXPECT_EQ(mWindow->GetHoveredCell(), 0);
    EXPECT_FALSE(mWindow->IsHighlightRunning());
    // The second frame over the same cell starts its highlight.
    Frame(ShopCellPoint(0), false);
    EXPECT_TRUE(mWindow->IsHighlightRunning());
    EXPECT_GE(mWindow->GetHighlightCount(), 1u);
    Frame(ShopCellPoint(1), false);
    EXPECT_EQ(mWindow->GetHoveredCell(), 1);
    EXPECT_FALSE(mWindow->IsHighlightRunning()) << "the old highlight stops";
    Frame(ShopCellPoint(1), false);
    EXPECT_TRUE(mWindow->IsHighlightRunning()) << "and the new one starts";
    // A point off every cell gives -1 and nothing running.
    Frame({900.0f, 700.0f}, false);
    EXPECT_EQ(mWindow->GetHoveredCell(), -1);
    EXPECT_FALSE(mWindow->IsHighlightRunning());
}

TEST_F(StoreHouseGUITest, ACommitMovesOnlyUnitsTheStorehouseGivesAndTheShopTakes)
{
    struct Case
    {
        const char* name;
        std::function<void()> behindTheWindow;
        std::uint32_t shopCarrots;
        std::uint32_t storehouseCarrots;
    };
    // Each case changes the real cells after the moves. A full shop takes no unit, so both stay in
    // the storehouse; a storehouse one unit short gives only the unit it still holds.
    const Case cases[] = {
        {"the shop filled up",
         [this]
         {
             while (mShop->GetCells().PutGoodsInstant(kTomato))
             {
             }
         },
         0, 2},
        {"the storehouse lost a unit", [this] { mStorehouse->GetCells().TakeGoodsInstant(kStoredCarrot); }, 1,
         0},
    };
    for (const Case& test : cases)
    {
        for (StoreCellManager* cells : {&mShop->GetCells(), &mStorehouse->GetCells()})
        {
            for (StoreCell& cell : cells->GetCells())
            {
                cell.Empty();
            }
        }
        Stock(kStoredCarrot, 2);
        Open();
        Click(CentreOf("1_all"));
        ASSERT_EQ(NewGoods(Trade().GetShopCells()), 2u) << test.name;
        // Runs after the moves, so the copy no longer matches the real cells.
        test.behindTheWindow();
        // CommitSale returns false when any unit fails to move.
        EXPECT_FALSE(mWindow->CommitSale()) << test.name;
        EXPECT_EQ(Count(mShop->GetCells(), kStoredCarrot), test.shopCarrots) << test.name;
        EXPECT_EQ(Count(mStorehouse->GetCells(), kStoredCarrot), test.storehouseCarrots) << test.name;
        // The storehouse counts keep a carrot row only while carrots remain there.
        EXPECT_EQ(Trade().GetStoreCounts().size(), test.storehouseCarrots > 0 ? 1u : 0u) << test.name;
        Press("StoreShop_Cancel");
    }
}

TEST_F(StoreHouseGUITest, APurchaseIsPlacedAndPaidUnitByUnitWhileTheMoneyLasts)
{
    const std::int32_t price = TableCost::GetStoreHousePrice(kStoredCarrot);
    struct Case
    {
        int units;
        std::int32_t moneyAtCommit;
        std::uint32_t placed;
        std::int32_t moneyAfter;
    };
    // Each case gives units bought, money at commit, units placed and money after. For example,
    // two units with price + 1 place one and leave 1.
    const Case cases[] = {{1, price - 1, 0, price - 1}, {2, price + 1, 1, 1}, {2, 2 * price, 2, 0}};
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    for (const Case& test : cases)
    {
        for (StoreCell& cell : mStorehouse->GetCells().GetCells())
        {
            cell.Empty();
        }
        // Enough money while buying so the buttons stay on; the case's money is set just before
        // the commit.
        Task().money = 10 * price;
        Open();
        Click(kStorehouseTabPoint);
        for (int unit = 0; unit < test.units; ++unit)
        {
            Click(CentreOf("1_one"));
        }
        Task().money = test.moneyAtCommit;
        // CommitPurchase returns true only when every bought unit was placed.
        EXPECT_EQ(mWindow->CommitPurchase(), test.placed == static_cast<std::uint32_t>(test.units))
            << test.units;
        EXPECT_EQ(Count(mStorehouse->GetCells(), kStoredCarrot), test.placed) << test.units;
        EXPECT_EQ(Task().money, test.moneyAfter) << test.units;
        Press("StoreShop_Cancel");
    }
}

// The row button is what keeps the money: a stale one still places the unit in the copy, and the
// commit then pays and places only what the money covers.
TEST_F(StoreHouseGUITest, AStaleBuyButtonPlacesTheUnitAndTheCommitChargesOnlyWhatTheMoneyCovers)
{
    const std::int32_t price = TableCost::GetStoreHousePrice(kStoredCarrot);
    ASSERT_GT(price, 0);
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    for (StoreCell& cell : mStorehouse->GetCells().GetCells())
    {
        cell.Empty();
    }
    Task().money = price - 1;
    Open();
    Click(kStorehouseTabPoint);
    EXPECT_TRUE(Row(0, false)->IsDisabled()) << "the button is not offered";
    // BuyOne goes past the disabled button and still places the unit in the copy.
    EXPECT_TRUE(mWindow->BuyOne(0));
    EXPECT_EQ(NewCellsOf(Trade().GetStoreCells()).size(), 1u);
    EXPECT_EQ(Trade().GetBuyTotal(), static_cast<std::uint32_t>(price));
    // With price - 1 the commit places and pays nothing.
    EXPECT_FALSE(mWindow->CommitPurchase());
    EXPECT_EQ(Count(mStorehouse->GetCells(), kStoredCarrot), 0u);
    EXPECT_EQ(Task().money, price - 1);
    Press("StoreShop_Cancel");
}

TEST_F(StoreHouseGUITest, LocksStandOnTheClosedPlacesOfTheFirstShelf)
{
    Open();
    const Korrin::Vector2 shelf = mWindow->GetArt().mShelf1Pictures[0]->GetPosition();
    const std::vector<Korrin::Vector2>& offsets = mWindow->GetArt().mLockOffsets;
    // Six lock places for the six places of the first shelf.
    ASSERT_EQ(offsets.size(), 6u);
    StoreHouseGUI::LockPlaces locks = mWindow->GetLockPlaces(true);
    ASSERT_EQ(locks.count, 4u) << "2 of 6 places open";
    for (std::size_t lock = 0; lock < locks.count; ++lock)
    {
        // The sample opens the first two places, so the locks start at offset 2, each relative to
        // the shelf picture.
        EXPECT_EQ(locks.places[lock].x, shelf.x + offsets[lock + 2].x) << lock;
        EXPECT_EQ(locks.places[lock].y, shelf.y + offsets[lock + 2].y) << lock;
    }
    mShop->UpgradeLeft();
    mShop->UpgradeLeft();
    // Two left upgrades open every place of the first shelf, so no lock is left.
    EXPECT_EQ(mWindow->GetLockPlaces(true).count, 0u);
}

TEST_F(StoreHouseGUITest, LevelsPastThePicturesDrawNothingOfThemAndAShopPastItsLastIsReported)
{
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    mStorehouse->SetUpgradeLevel(7);
    Open();
    Click(kStorehouseTabPoint);
    DrawWindow();
    // Level 7 of the storehouse is drawn with no report.
    EXPECT_TRUE(Reports().empty()) << Reports().front();

    Click(kShopTabPoint);
    mShop->SetUpgradeLevel(5);
    DrawWindow();
    ASSERT_EQ(Reports().size(), 1u);
    // A shop at level 5 is reported once, while its page is drawn.
    EXPECT_EQ(Reports().front(), "Level upgrade >=5 (StoreHouseGUI::DrawBuy)");
}

// Regenerate the golden pictures with
//   WF_REGENERATE_GOLDEN=1 ./wf_game_tests --gtest_filter='StoreHouseGUITest.GoldenPictures*'
TEST_F(StoreHouseGUITest, GoldenPicturesOfBothPages)
{
    Stock(kStoredCarrot, 2);
    Stock(kTomato, 1);
    // A third buy row, so the storehouse page shows three rows.
    mWindow->GetBuyList() = {{kStoredCarrot, 1}, {kTomato, 1}, {86, 1}};
    Task().money = 1000;
    Open();
    Click(CentreOf("1_one"));
    // Moves the pointer off the cells so no highlight appears in the picture.
    Frame({900.0f, 700.0f}, false);
    TestSupport::ExpectGoldenPicture(mRender, "store_window_shop_page", 1024, 768,
                                     [this] { mWindow->Draw(); });
    Click(kStorehouseTabPoint);
    Press("SaleOK");
    // The page's buttons take their places in the next frame.
    Frame(mMouse, false);
    Click(CentreOf("2_one"));
    Frame(mMouse, false);
    TestSupport::ExpectGoldenPicture(mRender, "store_window_storehouse_page", 1024, 768,
                                     [this] { mWindow->Draw(); });
}

// The same window over a level that has no storehouse.
class StoreWindowWithoutStorehouseTest : public StoreWindowTest
{
protected:
    StoreWindowWithoutStorehouseTest()
        : StoreWindowTest([](LevelFileBuilder& level) { level.Object(12, 22, 0); })
    {
    }
};

TEST_F(StoreWindowWithoutStorehouseTest, TheWindowOpensEmptyAndCommitsNothing)
{
    ASSERT_EQ(mStorehouse, nullptr);
    // What a visit of an earlier level with a storehouse left behind does not survive the next opening.
    StoreCellManager earlier(3, 4);
    earlier.PutGoodsInstant(kStoredCarrot);
    // Leaves the copy holding another storehouse; the opening must clear it.
    Trade().Open(&mShop->GetCells(), &earlier);
    ASSERT_FALSE(Trade().GetStoreCounts().empty());

    Task().money = 1000;
    mWindow->GetBuyList() = {{kStoredCarrot, 1}};
    Open();
    // Opening over a level with no storehouse empties the storehouse side of the copy.
    EXPECT_TRUE(Trade().GetStoreCounts().empty());
    EXPECT_TRUE(Trade().GetStoreCells().empty());
    EXPECT_FALSE(Row(0, false)->IsVisible());
    Click(kStorehouseTabPoint);
    Click(CentreOf("1_one"));
    // With no storehouse cell to buy into, the row stays disabled and the click places nothing.
    EXPECT_TRUE(Row(0, false)->IsDisabled()) << "no cell to buy into";
    EXPECT_EQ(NewGoods(Trade().GetStoreCells()), 0u);
    Press("StoreShop_OK");
    EXPECT_EQ(Task().money, 1000);
    // The earlier grid is untouched by the window and its commit.
    EXPECT_EQ(earlier.GetGoodsCounts().at(kStoredCarrot), 1u);
}

// A level whose storehouse goods list holds codes that name no goods (logged when read).
class StoreWindowWithUnknownGoodsTest : public StoreWindowTest
{
protected:
    StoreWindowWithUnknownGoodsTest()
        : StoreWindowTest(
              [](LevelFileBuilder& level) {
                  level.goods = {1, 21, 0xFF, 2};
              })
    {
    }
};

TEST_F(StoreWindowWithUnknownGoodsTest, AnUnknownGoodsCodeOffersNoRow)
{
    // The codes that name no goods are dropped from the buy list, so only two rows remain.
    EXPECT_EQ(mWindow->GetBuyList(), (StoreTrade::GoodsCounts{{kStoredCarrot, 1}, {kTomato, 1}}));
    Task().money = 1000;
    Open();
    Click(kStorehouseTabPoint);
    ASSERT_EQ(mWindow->GetPage(), StoreHouseGUI::kStorehousePage);
    EXPECT_TRUE(Row(0, false)->IsVisible());
    EXPECT_TRUE(Row(1, false)->IsVisible());
    EXPECT_FALSE(Row(2, false)->IsVisible()) << "no row without goods, price or picture";
}

} // namespace
