/*
 * Tests how a building entity drives the level's side panel: its building and worker pages, order
 * buttons, hiring and selling the worker, upgrades, hints, the work bar, saved mesh time, click
 * routing and door drawing. The fixture loads particles, one achievement, the panel and hints,
 * gives the task 5000 money and prepares one building linked to its worker. Tests reach panel
 * elements through a page number and an element name. They feed clicks as a GUI message of one
 * frame and mouse input as simulated presses on a window. Time advances in updates of 1/60 s, and
 * extra buildings are made with Prepare.
 */
#include "engine/App/InputManager.h"
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Render/AnimatedMesh.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "game/Entity/Building/BuildingKind.h"
#include "game/Entity/Building/BuildingWorker.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/GamePanel.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Pers/Pers.h"
#include "game/Pers/PersRunBoy.h"
#include "game/Util/HintManager.h"
#include "platform/Window/WindowSystem.h"
#include "tests/engine/TempFolder.h"
#include "tests/game/SampleMedia.h"
#include "tests/support/AchievementDefinitions.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>

namespace
{

// A juicer of the sample data with its errand boy, and the level's panel and hints around it.
class EntityBuildingPanelTest : public TestSupport::SampleMediaTest
{
protected:
    // The setup runs in this order: particles, achievements and the panel exist before the
    // building is prepared, and the panel is initialised before it is reset. The juicer is
    // prepared last, at column 8.
    EntityBuildingPanelTest()
    {
        mParticlesOfGame.Load();
        TestSupport::DefineAchievements(mAchievements, "{ {Id = 14, MaxProgress = 1000, Prize = 1} }");
        mPanel.Init();
        mPanel.Reset();
        mHints.Load();
        mTask.money = 5000;
        Prepare(mJuicer, mBoy, 8);
    }

    // Init comes first and Reset runs last, after placing and after linking worker and building
    // both ways, so Reset sees a placed building that has its worker. Tests place extra buildings
    // at 13 so they don't share the juicer's column 8.
    static void Prepare(EntityBuilding& building, Pers& worker, std::int32_t i)
    {
        building.Init();
        building.Place(i, 10);
        building.SetSide(0);
        building.SetWorker(&worker);
        worker.SetHomeEntity(&building);
        building.Reset();
    }

    // Page 3 is the building page and page 9 the worker page, as the tests use them.
    Korrin::GuiContainer& Page(std::uint16_t page) { return *mPanel.GetPanel(page); }
    Korrin::GuiButton& Button(std::uint16_t page, const char* name)
    {
        // A reference dynamic_cast throws std::bad_cast when the named element is not a button.
        return dynamic_cast<Korrin::GuiButton&>(*Page(page).GetByName(name));
    }
    // The panel's message of this frame is a click on that element of the page.
    void Click(std::uint16_t page, const char* name, EntityBuilding& building)
    {
        // The message is removed after the event, so a later update or click does not see this
        // click again.
        mWidgets.SetMessages(Page(page).GetByName(name));
        building.OnGuiEvent();
        mWidgets.RemoveMessage();
    }
    static std::string Caption(Korrin::GuiButton& button)
    {
        const std::u16string& text = button.GetText(Korrin::GuiButton::kNormal).mCaption;
        // Each UTF-16 unit is narrowed to one char, which is enough for the numeric prices
        // compared against it.
        return {text.begin(), text.end()};
    }
    // The updates, in frames of 1/60 s, until the worker is sold.
    static float SecondsOfSale(EntityBuilding& building, Pers& worker)
    {
        float seconds = 0.0f;
        // The 10 s bound ends the loop if the worker is never sold. The result is the elapsed
        // time, so 60 updates give about 1.0 s.
        while (worker.IsActive() && seconds < 10.0f)
        {
            building.Update(1.0f / 60.0f);
            seconds += 1.0f / 60.0f;
        }
        return seconds;
    }

    // A new press of the left button in this frame (after a frame with it up).
    void PressLeftButton()
    {
        Platform::WindowSystem& windows = mRender.Services().Window();
        // The window and input manager are created on the first press and reused for later
        // presses. The window procedure returns 0 for every message.
        if (mInput == nullptr)
        {
            const Platform::WindowHandle window =
                windows.CreateAppWindow("level", 0, {0, 0, 1024, 768},
                                        [](Platform::WindowHandle, std::uint32_t, std::uintptr_t,
                                           std::intptr_t) { return std::intptr_t{0}; });
            windows.ShowWindow(window, Platform::ShowCommand::Normal);
            mInput = std::make_unique<Korrin::InputManager>(window);
        }
        // An update with the button up, then one with it down, lets the manager see a change of
        // state and not a held button.
        windows.PressMouseButton(0, false);
        mInput->Update();
        windows.PressMouseButton(0, true);
        mInput->Update();
    }

    // Members are built in declaration order and destroyed in reverse. The worker is declared
    // before the building that holds a pointer to it. 30 is the key the upgrade test also passes
    // to mTable.GetCostPtr.
    std::unique_ptr<Korrin::InputManager> mInput;
    Korrin::GuiManager mWidgets;
    TableCost mTable;
    LevelTaskInfo mTask;
    AchievementSystem mAchievements;
    GameParticleManager mParticlesOfGame;
    GamePanel mPanel;
    HintManager mHints;
    PersRunBoy mBoy{30};
    EntityBuilding mJuicer{30};
};

} // namespace

TEST_F(EntityBuildingPanelTest, TheOrderButtonsFollowTheLevelAndTheHiredWorkerAndPlaceTheirPictures)
{
    // Each case sets the upgrade level and whether the worker is hired, then lists per order
    // button whether it shows a price and can be pressed, plus the first caption's alpha.
    struct Case
    {
        std::uint16_t level;
        bool hired;
        // Per button: shown with a price, and pressable.
        std::array<bool, 3> priced;
        std::array<bool, 3> pressable;
        float alpha;
    };
    // Level 0 unlocks one button and level 2 all three. Without a hired worker the priced button
    // stays shown but cannot be pressed, and its caption fades to alpha 0.7.
    const Case cases[] = {
        {0, true, {true, false, false}, {true, false, false}, 1.0f},
        {2, true, {true, true, true}, {true, true, true}, 1.0f},
        {0, false, {true, false, false}, {false, false, false}, 0.7f},
    };
    for (const Case& test : cases)
    {
        mJuicer.SetUpgradeLevel(test.level);
        mBoy.SetActive(test.hired);
        mJuicer.SetPanelMode(EntityBuilding::kBuildingMode);
        // ChangeGui refills the building page from the state set just before, so it must follow
        // those setters.
        mJuicer.ChangeGui();
        ASSERT_EQ(mPanel.GetCurrent(), 3);
        EXPECT_FALSE(Page(3).GetByName("TABBUILDING_BUY")->IsVisible());
        EXPECT_TRUE(Page(3).GetByName("BUILDING_UPGRADE")->IsVisible());
        const char* names[] = {"BUILDING_TASK1", "BUILDING_TASK2", "BUILDING_TASK3"};
        for (std::size_t i = 0; i < 3; ++i)
        {
            Korrin::GuiButton& button = Button(3, names[i]);
            // The three buttons show the prices of orders 89, 90 and 91 in turn.
            const std::string price =
                std::to_string(EntityTask::OrderPrice(static_cast<std::uint8_t>(89 + i)));
            EXPECT_EQ(Caption(button), test.priced[i] ? price : "") << test.level << " " << names[i];
            EXPECT_EQ(!button.IsDisabled(), test.pressable[i]) << test.level << " " << names[i];
            // The goods picture sits inside an unlocked button; a locked one shows its lock at the edge.
            const Korrin::Vector2 picture = button.GetDisabledSpritePosition();
            // A priced button keeps its picture at (15, 5); a locked one puts it at (1, 0).
            EXPECT_EQ(picture.x, test.priced[i] ? 15.0f : 1.0f) << test.level << " " << names[i];
            EXPECT_EQ(picture.y, test.priced[i] ? 5.0f : 0.0f) << test.level << " " << names[i];
        }
        EXPECT_FLOAT_EQ(Button(3, "BUILDING_TASK1").GetText(Korrin::GuiButton::kNormal).mColour.alpha,
                        test.alpha);
    }
}

// The pages keep the titles their layout gives them, whichever building fills them: a workshop and its
// worker, as every building's and worker's page reads.
TEST_F(EntityBuildingPanelTest, BothPagesKeepTheTitlesOfTheirLayout)
{
    // GetCaptionName gives the caption's key as laid out, not displayed text, so the comparison
    // does not depend on translations.
    const auto captionOf = [this](std::uint16_t page, const char* name)
    { return dynamic_cast<Korrin::GuiText&>(*Page(page).GetByName(name)).GetCaptionName(); };
    struct Case
    {
        std::uint16_t page;
        const char* element;
    };
    const Case cases[] = {{3, "PanelBuilding_Title"},
                          {3, "PanelBuilding_TabText1"},
                          {9, "PanelWorker_TabText1"},
                          {9, "PanelWorker_Title"}};
    // The titles are recorded before any ChangeGui, so they are the layout's own. The worker
    // page's first tab reads TAB_BUILDING as well.
    std::vector<std::string> laidOut;
    for (const Case& c : cases)
    {
        laidOut.push_back(captionOf(c.page, c.element));
    }
    EXPECT_EQ(laidOut,
              (std::vector<std::string>{"PANEL_BUILDING", "TAB_BUILDING", "TAB_BUILDING", "PANEL_WORKER"}));
    // Both pages are checked after each mode, including the page that is not current.
    for (const std::uint32_t mode : {EntityBuilding::kBuildingMode, EntityBuilding::kWorkerMode})
    {
        mJuicer.SetPanelMode(mode);
        mJuicer.ChangeGui();
        for (std::size_t n = 0; n < std::size(cases); ++n)
        {
            EXPECT_EQ(captionOf(cases[n].page, cases[n].element), laidOut[n]) << cases[n].element;
        }
    }
}

TEST_F(EntityBuildingPanelTest, TheWorkersPageHiresSellsAndStopsTheSale)
{
    // The worker starts unhired, so the worker page must offer the buy button and hide the sale
    // button.
    mBoy.SetActive(false);
    mJuicer.SetPanelMode(EntityBuilding::kWorkerMode);
    mJuicer.ChangeGui();
    ASSERT_EQ(mPanel.GetCurrent(), GamePanel::kWorkerPage);
    EXPECT_TRUE(Page(9).GetByName("CHAR_BUY")->IsVisible());
    EXPECT_FALSE(Page(9).GetByName("CHAR_SALE")->IsVisible());
    // Buying hires the worker and swaps the buy button for the sale button.
    Click(9, "CHAR_BUY", mJuicer);
    EXPECT_TRUE(mBoy.IsActive());
    EXPECT_FALSE(Page(9).GetByName("CHAR_BUY")->IsVisible());
    EXPECT_TRUE(Page(9).GetByName("CHAR_SALE")->IsVisible());
    Click(9, "CHAR_SALE", mJuicer);
    // Pressing sale starts the sale timer at 0. The upgrade and sale buttons give way to the
    // cancel button and its progress elements.
    EXPECT_EQ(mJuicer.GetSaleTimer(), 0.0f);
    for (const char* name : {"CHAR_UPGRADE", "CHAR_SALE"})
    {
        EXPECT_FALSE(Page(9).GetByName(name)->IsVisible()) << name;
    }
    for (const char* name : {"CHAR_CANCEL_CHARACTER", "CHAR_CANCEL_PROGRESS", "CHAR_CANCEL_BORDER",
                             "CHAR_CANCEL_PROGRESS_PANEL"})
    {
        EXPECT_TRUE(Page(9).GetByName(name)->IsVisible()) << name;
    }
    // Cancelling sets the timer back to kNoSale and restores the sale button and hides the
    // progress.
    Click(9, "CHAR_CANCEL_CHARACTER", mJuicer);
    EXPECT_EQ(mJuicer.GetSaleTimer(), EntityBuilding::kNoSale);
    EXPECT_TRUE(Page(9).GetByName("CHAR_SALE")->IsVisible());
    EXPECT_FALSE(Page(9).GetByName("CHAR_CANCEL_PROGRESS")->IsVisible());
    EXPECT_TRUE(mBoy.IsActive()) << "a stopped sale keeps the worker";
}

TEST_F(EntityBuildingPanelTest, ASaleEndsSoonerWithItsPageShownAndOnlyThatBuildingMovesThePage)
{
    // A second building at column 13 has its own worker; only the juicer is shown on the page.
    PersRunBoy otherBoy{30};
    EntityBuilding other{30};
    Prepare(other, otherBoy, 13);
    mBoy.SetActive(true);
    otherBoy.SetActive(true);
    // The page shows the first juicer's worker while both are sold.
    mJuicer.SetPanelMode(EntityBuilding::kWorkerMode);
    mJuicer.SetSaleTimer(0.0f);
    mJuicer.ChangeGui();
    other.SetSaleTimer(0.0f);
    // The other building's sale runs alone. The expected 1/0.33 is about 3.03 s, with a tolerance
    // of two frames.
    const float withoutPage = SecondsOfSale(other, otherBoy);
    EXPECT_NEAR(withoutPage, 1.0f / 0.33f, 2.0f / 60.0f);
    EXPECT_TRUE(Page(9).GetByName("CHAR_CANCEL_PROGRESS")->IsVisible())
        << "the other building's sale leaves the page alone";
    // The juicer was not updated yet, so its timer is still at the 0 it was given.
    EXPECT_EQ(mJuicer.GetSaleTimer(), 0.0f);
    const float withPage = SecondsOfSale(mJuicer, mBoy);
    // With its page shown, the sale is expected in (1 − 0.13)/0.33, about 2.64 s, roughly 0.39 s
    // sooner than the unshown one.
    EXPECT_NEAR(withPage, (1.0f - 0.13f) / 0.33f, 2.0f / 60.0f);
    EXPECT_EQ(mJuicer.GetSaleTimer(), EntityBuilding::kNoSale);
    // Once sold, the worker is no longer hired, so the refilled page offers the buy button again.
    EXPECT_TRUE(Page(9).GetByName("CHAR_BUY")->IsVisible()) << "the page is refilled at the end";
}

TEST_F(EntityBuildingPanelTest, AnUpgradeThatWouldBeRefusedTakesNoMoney)
{
    mBoy.SetActive(true);
    mJuicer.ChangeGui();
    // With the default cost record nothing is unlocked, so the click leaves both the level and the
    // money as they were.
    const std::int32_t money = mTask.money;
    Click(3, "BUILDING_UPGRADE", mJuicer);
    EXPECT_EQ(mJuicer.GetUpgradeLevel(), 0);
    EXPECT_EQ(mTask.money, money) << "a new player has no unlocked upgrade to pay for";
    // Raising the record's unlocked level to 2 affects buildings of key 30, and the test builds a
    // fresh one after the change. One upgrade raises the task limit to 3 and costs the level-1
    // value of its cost.
    mTable.GetCostPtr(30)->upgradeLevel = 2;
    EntityBuilding unlocked{30};
    PersRunBoy boy{30};
    Prepare(unlocked, boy, 13);
    unlocked.ChangeGui();
    Click(3, "BUILDING_UPGRADE", unlocked);
    EXPECT_EQ(unlocked.GetUpgradeLevel(), 1);
    EXPECT_EQ(unlocked.GetTaskLimit(), 3);
    EXPECT_EQ(mTask.money, money - CostRecord::GetLevelValue(1, unlocked.GetCost()));
}

TEST_F(EntityBuildingPanelTest, TheHintIsNamedAfterTheKindAndLevelAndTheLotsHintHasNoLevel)
{
    mJuicer.SetUpgradeLevel(1);
    // IsPointInside also acts as hover: at level 1, hovering the centre marks JuicerHint1 as
    // pending once.
    const Korrin::Rect& rect = mJuicer.GetRect();
    EXPECT_TRUE(mJuicer.IsPointInside({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}));
    EXPECT_EQ(mHints.GetByName("JuicerHint1")->pending, 1);
    // One pixel right of the rect is outside.
    EXPECT_FALSE(mJuicer.IsPointInside({rect.right + 1, rect.top}));
    EntityBuilding lot{30};
    PersRunBoy boy{30};
    Prepare(lot, boy, 13);
    // A lot for sale is hit-tested on its sign rect, whose bottom-right corner counts as inside.
    // Its hint name carries no level.
    lot.SetForSale(true);
    const Korrin::Rect& sign = lot.GetSignRect();
    EXPECT_TRUE(lot.IsPointInside({sign.right, sign.bottom})) << "the sign's edges count";
    EXPECT_EQ(mHints.GetByName("BuyTableJuicerHint")->pending, 1);
}

TEST_F(EntityBuildingPanelTest, TheFillRisesAsTheRemainingWorkFalls)
{
    mBoy.SetActive(true);
    // No runs left and full progress put the building in the state where it has a bar fill; the
    // assert stops the test if it has none.
    mJuicer.SetRunsLeft(0);
    mJuicer.SetWorkProgress(1.0f);
    ASSERT_NE(mJuicer.GetBarFill(), nullptr);
    // The full source rect is taken before any DrawExtra changes it.
    const Korrin::Rect whole = mJuicer.GetBarFill()->GetSrcRect();
    for (const float remaining : {100.0f, 0.0f})
    {
        // DrawExtra moves the top edge down by the remaining work: 100 lowers the top by 100, and
        // 0 shows the whole fill. The bottom never moves.
        mJuicer.SetRemainingWork(remaining);
        mJuicer.DrawExtra();
        EXPECT_EQ(mJuicer.GetBarFill()->GetSrcRect().top, whole.top + remaining) << remaining;
        EXPECT_EQ(mJuicer.GetBarFill()->GetSrcRect().bottom, whole.bottom) << remaining;
    }
}

TEST_F(EntityBuildingPanelTest, ALoadedRunKeepsItsMeshTime)
{
    mBoy.SetActive(true);
    // One run with full work at rate 1 is updated for 150 frames, 2.5 s, so the meshes are part
    // way through their animation.
    mJuicer.SetRunsLeft(1);
    mJuicer.SetRemainingWork(EntityBuilding::kFullWork);
    mJuicer.SetWorkRate(1.0f);
    for (int frame = 0; frame < 150; ++frame)
    {
        mJuicer.Update(1.0f / 60.0f);
    }
    Korrin::BinaryWriter out;
    mJuicer.Save(out);
    PersRunBoy boy{30};
    EntityBuilding copy{30};
    // The copy is prepared like the juicer, at column 8, before loading, so Load starts from the
    // same placed and linked state.
    Prepare(copy, boy, 8);
    Korrin::BinaryReader in(out.Bytes());
    copy.Load(in);
    ASSERT_TRUE(in.Ok());
    auto& level = *copy.CurrentLevel()->mesh;
    EXPECT_EQ(level.GetLoop(), 1) << "the work animation loops on";
    // The still body rests at 0 while the smoke runs through its cycle: every moving part goes on where it
    // was.
    AniMeshContainer& original = *mJuicer.CurrentLevel()->mesh;
    EXPECT_GT(EntityBuilding::MeshTime(original), 0.0f);
    ASSERT_EQ(level.GetEntityCount(), original.GetEntityCount());
    // Parts with a single frame are skipped, since they have no time to keep.
    for (int part = 0; part < static_cast<int>(original.GetEntityCount()); ++part)
    {
        const Korrin::AnimatedMesh& mesh = *original.GetEntity(part)->mesh;
        if (mesh.GetFrames().size() > 1)
        {
            EXPECT_FLOAT_EQ(level.GetEntity(part)->mesh->GetTime(), mesh.GetTime())
                << original.GetEntity(part)->name;
        }
    }
    // The remaining work is restored along with the mesh times.
    EXPECT_EQ(copy.GetRemainingWork(), mJuicer.GetRemainingWork());
}

TEST_F(EntityBuildingPanelTest, AClickOnTheWorkerOpensItsPageAndTheNextClickTheBuildingsPage)
{
    mBoy.SetActive(true);
    const Korrin::Rect& rect = mJuicer.GetRect();
    // The worker passes its click on: the building hovered and the mode 3.
    mJuicer.IsPointInside({rect.left, rect.top});
    mJuicer.SetPanelMode(EntityBuilding::kWorkerClick);
    PressLeftButton();
    // From kWorkerClick, a fresh press opens the worker page and counts one press on both building
    // and worker.
    ASSERT_TRUE(mJuicer.TryClick());
    EXPECT_EQ(mJuicer.GetPanelMode(), EntityBuilding::kWorkerMode);
    EXPECT_EQ(mPanel.GetCurrent(), GamePanel::kWorkerPage);
    EXPECT_EQ(mJuicer.GetPressed(), 1);
    EXPECT_EQ(mBoy.GetPressed(), 1);
    // A second press while on the worker page switches back to the building page, page 3.
    PressLeftButton();
    ASSERT_TRUE(mJuicer.TryClick());
    EXPECT_EQ(mJuicer.GetPanelMode(), EntityBuilding::kBuildingMode);
    EXPECT_EQ(mPanel.GetCurrent(), 3);
    // Without hover, even a fresh press is not taken as a click.
    mJuicer.ClearHover();
    PressLeftButton();
    EXPECT_FALSE(mJuicer.TryClick()) << "no click without hover";
}

TEST_F(EntityBuildingPanelTest, ADoorWithoutOffsetsOpensAtItsOwnPlace)
{
    // The juicer's description and looks under another stem, without its door offsets.
    const std::filesystem::path media = std::filesystem::path(WF_GAME_BINARY).parent_path() / "media";
    // Each file is read whole and in binary, so the copies are byte for byte.
    auto read = [&media](const std::string& name)
    {
        std::ifstream file(media / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    TestSupport::TempFolder folder("door-without-offsets");
    std::string lua;
    std::istringstream lines(read("Juicer.lua"));
    for (std::string line; std::getline(lines, line);)
    {
        // rfind with a start of 0 tests whether the line begins with "DoorOff"; those lines are
        // dropped and every other line is kept.
        lua += line.rfind("DoorOff", 0) == 0 ? "" : line + "\n";
    }
    folder.Write("Bare.lua", lua);
    // The four building files are copied under the Bare stem, so only the missing door offsets
    // differ from the juicer.
    for (const char* suffix : {"1.building", "2.building", "3.building", "_up.building"})
    {
        folder.Write(std::string("Bare") + suffix, read(std::string("Juicer") + suffix));
    }
    // The temporary folder is added to the file search paths before Load("Bare") looks up the
    // stem.
    mFiles.AddDirectory(folder.Path());
    EntityBuilding bare{30};
    bare.Load("Bare");
    bare.Place(8, 10);
    bare.SetSide(0);
    bare.SetWorker(&mBoy);
    mBoy.SetActive(true);
    bare.Reset();
    // The assert confirms the stripped description really left the first level without door
    // offsets.
    ASSERT_TRUE(bare.GetLevelRecords()[0].doorOffsets.empty());
    bare.Update(1.0f / 60.0f); // the meshes take their places from their animations
    bare.SetDoorFrame(2.0f);
    Korrin::RenderSystem& render = mRender.Render();
    render.BeginFrame();
    render.BeginScene(nullptr);
    bare.Draw();
    render.EndScene();
    // The half-open leaf hangs at the doorway's left post (263 right and 142 down of the drawing origin).
    const std::uint32_t leaf = mRender.BackBuffer().At(512 - 249 + 263 + 4, 280 - 174 + 142 + 30);
    // The byte at bits 16–23 must be above 100 and exceed the low byte by more than 40.
    EXPECT_GT((leaf >> 16) & 0xFF, 100u) << std::hex << leaf;
    EXPECT_GT((leaf >> 16) & 0xFF, (leaf & 0xFF) + 40u) << std::hex << leaf;
}

// A worker sold before an order's inputs reached the building cancels that order: its price comes back
// with half the hire price. A run already at work goes on, so its order is not refunded.
TEST_F(EntityBuildingPanelTest, SellingAWorkerRefundsTheOrderItsRunCancels)
{
    struct Case
    {
        std::uint8_t order; // 0 for none
        bool inHands;       // the worker carries the inputs; else the run has started inside
        bool refunded;
    };
    // The case without an order comes first, because it records the sale's own gain, which later
    // cases build on. Orders 89–91 carried by the worker are refunded; order 91 already running is
    // not.
    const Case cases[] = {
        {0, false, false}, {89, true, true}, {90, true, true}, {91, true, true}, {91, false, false},
    };
    std::int32_t saleOnly = -1;
    for (const Case& test : cases)
    {
        PersRunBoy boy{30};
        EntityBuilding juicer{30};
        Prepare(juicer, boy, 8);
        juicer.SetUpgradeLevel(2);
        boy.SetActive(true);
        // Money is reset for each case, so every gain is measured from the same amount.
        mTask.money = 5000;
        if (test.order != 0)
        {
            // AddTask must accept the order at upgrade level 2, or the case stops.
            ASSERT_TRUE(juicer.AddTask(test.order));
            juicer.RemoveTask(0, false);
            if (test.inHands)
            {
                // The worker is given the kind's first input, so the order's inputs are in its
                // hands and have not reached the building.
                BuildingWorker::SetCarriedGoods(&boy, juicer.GetKind()->firstInput);
            }
            else
            {
                // Progress 0.5 at rate 1 stands for a run already started inside the building.
                juicer.SetWorkProgress(0.5f);
                juicer.SetWorkRate(1.0f);
            }
        }
        const std::int32_t before = mTask.money;
        juicer.SetSaleTimer(0.0f);
        SecondsOfSale(juicer, boy);
        ASSERT_FALSE(boy.IsActive());
        const std::int32_t gained = mTask.money - before;
        if (test.order == 0)
        {
            saleOnly = gained;
            continue;
        }
        const std::int32_t refund = test.refunded ? EntityTask::OrderPrice(test.order) : 0;
        // For example, order 89 carried is expected to gain saleOnly plus OrderPrice(89).
        EXPECT_EQ(gained, saleOnly + refund) << int(test.order) << " " << test.inHands;
        // Only a refunded order leaves the building with no run; a run that goes on keeps its
        // count.
        EXPECT_EQ(juicer.GetRunsLeft() == EntityBuilding::kNoRun, test.refunded) << int(test.order);
    }
}
