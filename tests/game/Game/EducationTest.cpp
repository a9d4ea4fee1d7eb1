/*
 * Tests the Education tutorial: tips read from a Lua script are grouped by iGroup, each group
 * keeps a current tip index (local) and a finished flag, and each tip a timer that runs down to 0,
 * when its hint is shown, or rests at Education::kUnarmed until a routine arms it. The fixture
 * builds a level, loads a hint list and starts tutorials through Main's EducationSlot. Frame runs
 * a full screen-manager update with time passing, while Appoint runs only the tutorial's update,
 * whose level-number routines move between tips. Further tests cover save records, script errors
 * reported once, and the global input locks that a locking tip sets.
 */
#include "game/Game/Education.h"

#include "engine/App/TimerManager.h"
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Render/SkeletonManager.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityRope.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Store/StoreHouseGUI.h"
#include "game/Game/EducationSlot.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/GamePanel.h"
#include "game/Game/GamePanelPers.h"
#include "game/Game/Level.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/SaveLoadManager.h"
#include "game/Pers/Pers.h"
#include "game/Pers/PersAnimationManager.h"
#include "game/Pers/PersManager.h"
#include "game/Pers/PersThiefManager.h"
#include "game/Shell/Main.h"
#include "game/Util/HintManager.h"
#include "game/Util/InputLocks.h"
#include "tests/game/LevelFileBuilder.h"
#include "tests/game/Pers/PersLooks.h"
#include "tests/game/Util/HintScripts.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>

using TestSupport::LevelFileBuilder;
using TestSupport::PersLooks;
using TestSupport::ReportRecorder;

namespace
{

// All three global locks must be set; a locking tip sets them together and the end of its group
// clears them.
bool Locked()
{
    return InputLocks::levelInputLocked && InputLocks::fieldClicksLocked && InputLocks::levelFrozen;
}

// A level with a garden bed for sale, a water well, a juicer for sale and the rope, the screen manager
// with its hint manager, and a tutorial read from a script of the test.
class EducationTest : public TestSupport::HintScriptTest
{
protected:
    EducationTest()
    {
        // Builds a hint list of T0 to T11 plus S0 and S1, each defined with Hint(0.5), so every
        // generated tip name resolves while a name outside it, such as 'Gone', does not.
        std::string hints = "HintList = {";
        for (int i = 0; i < 12; ++i)
        {
            hints += " 'T" + std::to_string(i) + "',";
        }
        hints += " 'S0', 'S1' }\n";
        for (int i = 0; i < 12; ++i)
        {
            hints += "T" + std::to_string(i) + " = Hint(0.5)\n";
        }
        hints += "S0 = Hint(0.5) S1 = Hint(0.5)\n";
        Script("hints.lua", hints);
        mMain.GetHintManager()->LoadFile("hints.lua", false);
        mTimer.Reset();

        // The level routines look their entities up by type, so the tests that find an entity rely
        // on these objects being placed.
        LevelFileBuilder level = LevelFileBuilder::Complete();
        level.Floor(10);
        level.Object(3, 10, 4);
        level.Object(4, 10, 4);
        level.Object(6, 10, 14);
        for (int i = 9; i <= 12; ++i)
        {
            level.Object(i, 10, 29);
        }
        mLevel->Build(level.Parsed());
        PersLooks::Write(mFolder, "media/");
        // The input locks are global, so they are cleared after building and again in the
        // destructor to keep one test's locks from reaching the next.
        InputLocks::SetAll(false);
    }
    ~EducationTest() override { InputLocks::SetAll(false); }

    // Starts a tutorial of `count` tips of group 0 (hints T0...) and the given entries of group 1 (hints
    // S0...), each with the given start time and lock; level is the level number the routines see.
    void Start(std::uint16_t level, int count, const std::string& extra = "", float startTime = -1.0f,
               int lock = 0)
    {
        // The level number decides which routine Appoint runs.
        LevelTaskInfo::GetInstance()->level = level;
        std::string script = "Education = {\n";
        for (int i = 0; i < count; ++i)
        {
            // Every generated tip shares startTime and lock; a negative startTime such as the
            // default -1 leaves the tip unarmed.
            script += "{ iGroup = 0, hintName = 'T" + std::to_string(i) +
                      "', hintPos = { 300, 200 }, eventType = 1, " +
                      "startTime = " + std::to_string(startTime) + ", lock = " + std::to_string(lock) +
                      " },\n";
        }
        script += extra + "}\n";
        Script("tips.lua", script);
        // Starting replaces any tutorial already in the slot, which also drops the old one from
        // the save manager, as the deletion test checks.
        mSlot.Start("tips.lua", Main::kGameScreen, true);
    }

    Education& Tutorial() { return *mSlot.Get(); }
    // The current group's tip index; at() throws std::out_of_range when the current group is
    // missing from the script, so these helpers need that group to exist.
    std::uint32_t Step() { return Tutorial().GetGroups().at(Tutorial().GetCurrentGroup()).local; }
    void SetStep(std::uint32_t step) { Tutorial().GetGroups().at(Tutorial().GetCurrentGroup()).local = step; }
    // The current tip's timer: 0 once shown, kUnarmed while it waits, a positive count while it
    // runs down.
    float Timer() { return Tutorial().GetCurrentEvent()->timer; }

    // One frame of 1/60 s: the tutorial, then the hint manager, as the screen manager runs them.
    void Frame()
    {
        // The clock advances first so that the timer manager sees one frame's time, and Main's
        // update then runs with that delta.
        mRender.Services().GetClock().AdvanceFrame();
        mTimer.Update();
        mMain.UpdateList(mTimer.GetDelta());
    }
    // The tutorial's update alone, which runs the level routines.
    void Appoint() { Tutorial().Update(0.0f); }

    Entity& Find(std::uint8_t type) { return *mLevel->GetEntityManager()->GetEntity(type); }
    void Select(Entity& entity, std::uint32_t tab = 0)
    {
        // SetPressed(1) is how the tests select an entity; the tab sets the panel page, 0 the
        // entity's own page and 1 the worker page.
        entity.SetPressed(1);
        entity.SetPanelMode(tab);
    }
    void SetMoney(std::int32_t money) { LevelTaskInfo::GetInstance()->money = money; }
    bool HintPending(const char* name) { return mMain.GetHintManager()->GetByName(name)->pending != 0; }

    Korrin::TimerManager mTimer;
    Main mMain;
    Korrin::SkeletonManager mSkeletons;
    PersAnimationManager mAnimations;
    std::unique_ptr<Level> mLevel = std::make_unique<Level>();
    // Bound from mMain, so it must stay declared after mMain for members to initialise in the
    // right order.
    EducationSlot& mSlot = *mMain.GetEducationSlot();
};

// The game screen stands in for the four screens, so Main's update has a current screen to run.
class Screen : public Blank
{
public:
    void Init() override {}
    void Reset() override {}
    bool Update(float /*dt*/) override { return true; }
    void Draw() override {}
};

class EducationFrameTest : public EducationTest
{
protected:
    // The game screen is added as current so that Frame's Main update has a screen to run; the
    // base fixture adds none, and its tests drive the tutorial through Appoint.
    EducationFrameTest() { mMain.Add("Game", new Screen(), true); }
};

} // namespace

TEST_F(EducationFrameTest, ATipIsShownWhenItsStartTimeHasRunOut)
{
    Start(7, 2, "", 2.0f);
    // At 60 frames a second, 119 frames are about 1.98 s, short of the 2 s start; two more frames
    // pass it even if rounding leaves 120 frames just under.
    for (int frame = 0; frame < 119; ++frame)
    {
        Frame();
    }
    EXPECT_FALSE(HintPending("T0")) << "1.98 s";
    Frame();
    Frame();
    EXPECT_TRUE(HintPending("T0")) << "asked for once two seconds have passed";
    EXPECT_EQ(Timer(), 0.0f) << "held at 0 while shown";
    // One more frame lets the hint manager take the pending hint as current, while the next tip
    // has not been asked for.
    Frame();
    EXPECT_NE(mMain.GetHintManager()->GetCurrent(), nullptr);
    EXPECT_FALSE(HintPending("T1"));
}

TEST_F(EducationFrameTest, AnUnarmedTipWaitsForTheLevelAndALockingTipHoldsTheLevel)
{
    // Lock 1 and startTime -1: nothing shows in 300 frames, 5 s, and the level stays unlocked
    // until the tip is armed.
    Start(7, 2, "", -1.0f, 1);
    for (int frame = 0; frame < 300; ++frame)
    {
        Frame();
    }
    EXPECT_EQ(mMain.GetHintManager()->GetCurrent(), nullptr);
    EXPECT_FALSE(Locked());
    Tutorial().ArmCurrentTip();
    Frame();
    EXPECT_TRUE(Locked()) << "a locking tip freezes the level while it shows";
    Frame();
    EXPECT_NE(mMain.GetHintManager()->GetCurrent(), nullptr) << "still shown under its own lock";
    // NextTip moves to T1 and returns true; with T1 made non-locking, the second NextTip ends the
    // group, leaving local at the last index 1, resetting T1 to kUnarmed and lifting the locks T0
    // set.
    EXPECT_TRUE(Tutorial().NextTip());
    Tutorial().GetCurrentEvent()->lock = 0;
    EXPECT_FALSE(Tutorial().NextTip()) << "the last tip ends the group";
    const Education::Group& group = Tutorial().GetGroups().at(0);
    EXPECT_EQ(group.finished, 1);
    EXPECT_EQ(group.local, 1u);
    EXPECT_EQ(group.events[1].timer, Education::kUnarmed);
    EXPECT_FALSE(Locked()) << "the locks go with the group, whichever tip set them";
    EXPECT_EQ(mMain.GetHintManager()->GetCurrent(), nullptr);
    Frame();
    Frame();
    EXPECT_EQ(mMain.GetHintManager()->GetCurrent(), nullptr) << "and the pop-up stays away";
}

TEST_F(EducationFrameTest, AnyWindowButTheStorehouseMakesGroupZeroCurrentAndPauses)
{
    Start(1, 3,
          "{ iGroup = 1, hintName = 'S0', hintPos = { 1, 2 }, eventType = 1, startTime = -1, lock = 0 },");
    // Group 1 is made current, then a window other than the storehouse brings group 0 back on the
    // next frame.
    Tutorial().SetCurrentGroup(1);
    mMain.GetGameGuiManager()->Show(GameGuiManager::kGameMenu);
    Frame();
    EXPECT_EQ(Tutorial().GetCurrentGroup(), 0);
    EXPECT_EQ(mMain.GetHintManager()->GetCurrent(), nullptr) << "the window's locks keep every tip hidden";
    mMain.GetGameGuiManager()->Show(GameGuiManager::kNoWindow);
}

TEST_F(EducationTest, TheScriptNeedsAGroupForEveryTip)
{
    // The first entry has no iGroup and is reported; the second still loads into group 1, its
    // startTime 4 becoming its timer and its lock defaulting to 0.
    Script("bad.lua", "Education = { { hintName = 'T0' }, { iGroup = 1, hintName = 'T1', startTime = 4 } }");
    ReportRecorder::Clear();
    mSlot.Start("bad.lua", 0, true);
    EXPECT_EQ(ReportRecorder::LastDescription(), "Cannot Load iGroup (not found)");
    ASSERT_EQ(Tutorial().GetGroups().count(1), 1u);
    EXPECT_EQ(Tutorial().GetGroups().at(1).events.at(0).timer, 4.0f);
    EXPECT_EQ(Tutorial().GetGroups().at(1).events.at(0).lock, 0);
    ReportRecorder::Clear();
    // Group 0 is current by default but the script has none, so GetCurrentEvent returns null;
    // bad.lua was reported once at load, and neither call adds a box.
    EXPECT_EQ(Tutorial().GetCurrentEvent(), nullptr);
    EXPECT_EQ(Tutorial().GetCurrentEvent(), nullptr);
    EXPECT_EQ(ReportRecorder::Boxes().size(), 0u) << "bad.lua has asked once already, and a frame asks again";
}

// A current group or tip that the script lacks is reported once per tutorial, in the report's own words
// (the log line names the file).
TEST_F(EducationTest, AGroupOrTipTheScriptLacksIsReportedOnceInTheReportsWords)
{
    struct Case
    {
        const char* file;
        const char* script;
        std::uint32_t step;
        const char* report;
    };
    // One script has no group 0 to be current; the other has a single tip while the index is set
    // to 5, past it.
    const Case cases[] = {
        {"tips-without-group-0.lua", "Education = { { iGroup = 1, hintName = 'S0', startTime = -1 } }", 0,
         "incorrect mIGroup in GetCurrentEvent()"},
        {"tips-past-the-last.lua", "Education = { { iGroup = 0, hintName = 'T0', startTime = -1 } }", 5,
         "incorrect mILocal in GetCurrentEvent()"},
    };
    for (const Case& test : cases)
    {
        Script(test.file, test.script);
        mSlot.Start(test.file, Main::kGameScreen, true);
        if (test.step > 0)
        {
            SetStep(test.step);
        }
        ReportRecorder::Clear();
        EXPECT_EQ(Tutorial().GetCurrentEvent(), nullptr) << test.file;
        EXPECT_EQ(ReportRecorder::LastDescription(), test.report) << test.file;
        EXPECT_EQ(Tutorial().GetCurrentEvent(), nullptr) << test.file;
        // Two null lookups give a single report box: a tutorial reports each lookup failure once.
        EXPECT_EQ(ReportRecorder::Boxes().size(), 1u) << test.file << ": asked once";
    }
}

TEST_F(EducationTest, TheRecordRoundTripsAndAShortOneChangesNothing)
{
    Start(7, 3,
          "{ iGroup = 1, hintName = 'S0', hintPos = { 7, 8 }, eventType = 0, startTime = 1.5, lock = 1 },");
    Education& first = Tutorial();
    first.GetGroups().at(0).local = 2;
    first.GetGroups().at(0).events[2].timer = 0.75f;
    first.GetGroups().at(1).finished = 1;
    first.SetCurrentGroup(1);
    Korrin::BinaryWriter out;
    // The record holds group 0's index 2, tip 2's timer 0.75, group 1's finished flag and the
    // current group 1, all checked after loading.
    first.Save(out);
    // Three tips of 20 bytes, their group's index and flag; one tip and its group; group and flags.
    EXPECT_EQ(out.Bytes().size(), 3u * 20u + 5u + 20u + 5u + 4u + 3u);

    Education second("tips.lua");
    second.Init();
    Korrin::BinaryReader in(out.Bytes());
    second.Load(in);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(second.GetCurrentGroup(), 1);
    EXPECT_EQ(second.GetGroups().at(0).local, 2u);
    EXPECT_EQ(second.GetGroups().at(0).events[2].timer, 0.75f);
    EXPECT_EQ(second.GetGroups().at(1).finished, 1);
    EXPECT_EQ(second.GetGroups().at(1).events[0].hintPos, (Korrin::Vector2{7.0f, 8.0f}));
    Korrin::BinaryWriter again;
    second.Save(again);
    // Saving the loaded tutorial again gives the same bytes, so Load restores every field Save
    // writes.
    EXPECT_EQ(again.Bytes(), out.Bytes());

    // Two bytes short: the reader fails and third keeps its fresh state, group 0 and index 0, so a
    // cut record changes nothing.
    const std::vector<std::uint8_t> shorter(out.Bytes().begin(), out.Bytes().end() - 2);
    Education third("tips.lua");
    third.Init();
    Korrin::BinaryReader cut(shorter);
    third.Load(cut);
    EXPECT_FALSE(cut.Ok());
    EXPECT_EQ(third.GetCurrentGroup(), 0);
    EXPECT_EQ(third.GetGroups().at(0).local, 0u);
}

// Any whole number names a group, and each group keeps its own tips, in the script's order. A number past
// 32 bits takes the nearest bound, logged. The level's save keeps every group, whatever its number, and
// the current group among them: the tutorial of the same script reads it back whole.
TEST_F(EducationTest, EveryGroupKeepsItsOwnTipsAndTheLevelsSaveReadsThemBackWhole)
{
    // Fractions are cut toward zero, 5.9 to 5 and -2.5 to -2, negative numbers name their own
    // groups, and 2147483648 is clamped to the int32 maximum, joining X1's group.
    const std::string tips = "{ iGroup = 5, hintName = 'F1', eventType = 1 },"
                             "{ iGroup = 1, hintName = 'S0', eventType = 1 },"
                             "{ iGroup = -7, hintName = 'M1', eventType = 1 },"
                             "{ iGroup = 5.9, hintName = 'F2', eventType = 1, startTime = 2.5 },"
                             "{ iGroup = -2.5, hintName = 'H1', eventType = 1 },"
                             "{ iGroup = 2147483647, hintName = 'X1', eventType = 1 },"
                             "{ iGroup = 2147483648, hintName = 'X2', eventType = 1 },";
    const std::size_t logBefore = mRender.Log().Text().size();
    Start(1, 2, tips);
    const std::string log = mRender.Log().Text().substr(logBefore);
    // Entries count from 1 after the two generated tips, so X2, the ninth entry, is logged as
    // Education[9].
    EXPECT_NE(log.find("tips.lua: Education[9].iGroup is the number 2147483648, out of range -2147483648 to "
                       "2147483647: 2147483647 used"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("iGroup is the number 5"), std::string::npos) << "a group in range says nothing";
    const std::map<std::int32_t, std::vector<std::string>> expected = {
        {-7, {"M1"}}, {-2, {"H1"}},      {0, {"T0", "T1"}},
        {1, {"S0"}},  {5, {"F1", "F2"}}, {std::numeric_limits<std::int32_t>::max(), {"X1", "X2"}}};
    std::map<std::int32_t, std::vector<std::string>> groups;
    for (const auto& [number, group] : Tutorial().GetGroups())
    {
        for (const Education::TipEvent& event : group.events)
        {
            groups[number].push_back(event.hintName);
        }
    }
    EXPECT_EQ(groups, expected);

    // Group 5's tips follow each other and end their group; group 0's are untouched.
    Tutorial().SetCurrentGroup(5);
    ASSERT_NE(Tutorial().GetCurrentEvent(), nullptr);
    EXPECT_EQ(Tutorial().GetCurrentEvent()->hintName, "F1");
    EXPECT_TRUE(Tutorial().NextTip());
    EXPECT_EQ(Tutorial().GetCurrentEvent()->hintName, "F2");
    Tutorial().GetCurrentEvent()->timer = 1.25f;
    Tutorial().GetGroups().at(-7).finished = 1;
    Tutorial().GetGroups().at(std::numeric_limits<std::int32_t>::max()).local = 1;
    EXPECT_EQ(Tutorial().GetGroups().at(0).local, 0u);

    Korrin::BinaryWriter record;
    Tutorial().Save(record);
    SaveLoadManager& saves = *SaveLoadManager::GetInstance();
    Korrin::BinaryWriter out;
    saves.SaveAll(out);
    // A fresh tutorial of the same script starts in default state, which LoadAll must bring back
    // to group 5 at F2 with timer 1.25 and the other groups' flags and indices.
    Start(1, 2, ""); // another tutorial in between, so that nothing stays of the first one
    Start(1, 2, tips);
    Korrin::BinaryReader in(out.Bytes());
    ASSERT_TRUE(saves.LoadAll(in));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(Tutorial().GetCurrentGroup(), 5);
    ASSERT_NE(Tutorial().GetCurrentEvent(), nullptr);
    EXPECT_EQ(Tutorial().GetCurrentEvent()->hintName, "F2");
    EXPECT_EQ(Tutorial().GetCurrentEvent()->timer, 1.25f);
    EXPECT_EQ(Tutorial().GetGroups().at(-7).finished, 1);
    EXPECT_EQ(Tutorial().GetGroups().at(std::numeric_limits<std::int32_t>::max()).local, 1u);
    Korrin::BinaryWriter again;
    Tutorial().Save(again);
    // Matching bytes show that the save manager's record carries the tutorial's whole state.
    EXPECT_EQ(again.Bytes(), record.Bytes());
}

TEST_F(EducationTest, ATipIndexPastItsGroupIsTakenAsTheLast)
{
    Start(7, 3);
    Korrin::BinaryWriter out;
    // Index 40 in a three-tip group loads as 2, and group 9, absent from the script, loads as
    // group 0.
    Tutorial().GetGroups().at(0).local = 40;
    Tutorial().SetCurrentGroup(9);
    Tutorial().Save(out);
    Education loaded("tips.lua");
    loaded.Init();
    Korrin::BinaryReader in(out.Bytes());
    loaded.Load(in);
    EXPECT_EQ(loaded.GetGroups().at(0).local, 2u);
    EXPECT_EQ(loaded.GetCurrentGroup(), 0) << "a group the script does not have";
}

TEST_F(EducationTest, ADeletedTutorialLeavesTheLevelsSaveManager)
{
    // Starting registers the tutorial with the level's save manager; a second Start replaces the
    // first, so the count rises only by one, and Clear takes it out.
    const std::size_t before = SaveLoadManager::GetInstance()->Count();
    Start(7, 2);
    EXPECT_EQ(SaveLoadManager::GetInstance()->Count(), before + 1);
    Start(7, 3);
    EXPECT_EQ(SaveLoadManager::GetInstance()->Count(), before + 1) << "the replaced one is gone from it";
    mSlot.Clear();
    EXPECT_EQ(SaveLoadManager::GetInstance()->Count(), before);
    Korrin::BinaryWriter out;
    SaveLoadManager::GetInstance()->SaveAll(out); // reaches no deleted tutorial
    EXPECT_FALSE(mSlot.IsEventActive());
}

TEST_F(EducationTest, LevelOneLeadsFromTheGardenBedToTheFirstMoney)
{
    Start(1, 6,
          "{ iGroup = 1, hintName = 'S0', hintPos = { 1, 2 }, eventType = 1, startTime = -1, lock = 0 },");
    Entity& garden = Find(Entity::kGarden);
    auto& storehouse = dynamic_cast<EntityStorehouse&>(Find(Entity::kStorehouse));
    auto& shop = dynamic_cast<EntityShop&>(Find(Entity::kShop));
    SetMoney(0);
    // Step 1 waits until the garden bed is selected on its own page; turning to page 1, the worker
    // page, sends it back to 1.
    SetStep(1);
    Appoint();
    EXPECT_EQ(Step(), 1u) << "waits for the garden bed";
    Select(garden);
    Appoint();
    EXPECT_EQ(Step(), 2u) << "selected: next, and step 2 at once finds no task yet";
    garden.SetPanelMode(1);
    Appoint();
    EXPECT_EQ(Step(), 1u) << "the worker page goes back";
    garden.SetPanelMode(0);
    // A queued task takes two calls: the first moves 1 to 2, the second 2 to 3.
    garden.AddTask(1);
    Appoint();
    Appoint();
    EXPECT_EQ(Step(), 3u) << "a queued task at the bed";
    // Goods 84 in the storehouse arm step 3's tip; once moved to the shop they advance it to step
    // 4.
    storehouse.GetCells().PutGoodsInstant(84);
    Appoint();
    EXPECT_EQ(Timer(), 0.0f) << "goods in the storehouse arm the tip";
    shop.GetCells().PutGoods(84);
    storehouse.GetCells().TakeGoodsInstant(84);
    Appoint();
    EXPECT_EQ(Step(), 4u) << "goods in the shop";
    Appoint();
    EXPECT_FALSE(Locked());
    // The first buyer entering arms a locking tip, so the level locks in the same call.
    mLevel->GetPersManager()->BuyerEntered();
    Appoint();
    EXPECT_TRUE(Locked()) << "the first buyer on the field: a locking tip";
    InputLocks::SetAll(false);
    // At step 5 with money 0 the tip waits; money 10 arms it 3 s ahead, and forcing the timer to 0
    // shows it with its lock.
    SetStep(5);
    Appoint();
    EXPECT_EQ(Timer(), Education::kUnarmed);
    SetMoney(10);
    Appoint();
    EXPECT_EQ(Timer(), 3.0f) << "the first money arms the tip three seconds ahead";
    Tutorial().GetCurrentEvent()->timer = 0.0f;
    Appoint();
    EXPECT_TRUE(Locked()) << "and it locks the level once shown";
}

// Arming a locking tip holds the level in the same call, whatever the panel is doing: even while the
// buyers' portrait row still slides.
TEST_F(EducationTest, ALockingTipLocksTheLevelAtOnce)
{
    GamePanel panel;
    Start(7, 1, "", -1.0f, 1);
    panel.GetPers().StartSlide();
    ASSERT_TRUE(panel.GetPers().IsAnimating());
    // ArmCurrentTipLocked sets the locks in the same call, without waiting for the hint to show or
    // for the portrait row to stop sliding.
    Tutorial().ArmCurrentTipLocked();
    EXPECT_TRUE(Locked()) << "the row still slides, and the level is held";
    EXPECT_EQ(Timer(), 0.0f) << "the tip is armed";
}

TEST_F(EducationTest, LevelTwoPointsAtTheWellOnlyWithMoneyAndNoTaskQueued)
{
    Start(2, 12);
    Entity& well = Find(Entity::kWaterWell);
    // Step 8 shows only with money 15 or more and no task queued: 20 arms it, 10 leaves it
    // unarmed.
    SetStep(8);
    SetMoney(20);
    Appoint();
    EXPECT_EQ(Timer(), 0.0f) << "no task, 15 or more: shown";
    Tutorial().GetCurrentEvent()->timer = Education::kUnarmed;
    SetMoney(10);
    Appoint();
    EXPECT_EQ(Timer(), Education::kUnarmed) << "below 15 it stays hidden";
    SetMoney(20);
    // Selecting the well moves 8 to 9, the next call 9 to 10, and a queued task 10 to 11.
    Select(well);
    Appoint();
    EXPECT_EQ(Step(), 9u) << "selecting the well";
    Appoint();
    EXPECT_EQ(Step(), 10u);
    well.AddTask(3);
    Appoint();
    EXPECT_EQ(Step(), 11u) << "a task queued at the well advances in the next call";

    const std::pair<const char*, std::function<void()>> backs[] = {
        {"deselecting goes back to step 9", [&] { well.ClearPressed(); }},
        {"spending below 15 goes back to step 8", [&] { SetMoney(14); }},
    };
    const std::uint32_t expected[] = {9u, 8u};
    // Each case starts at step 10 with the well selected and 20 money: deselecting falls back to
    // 9, and money 14 falls back to 8.
    for (std::size_t i = 0; i < std::size(backs); ++i)
    {
        SetMoney(20);
        Select(well);
        Appoint();
        SetStep(10);
        backs[i].second();
        Appoint();
        EXPECT_EQ(Step(), expected[i]) << backs[i].first;
    }
}

TEST_F(EducationTest, LevelTwoFollowsTheGardenBedAndItsGardener)
{
    Start(2, 12);
    auto& garden = dynamic_cast<EntityGarden&>(Find(Entity::kGarden));
    Select(garden);
    Appoint();
    EXPECT_EQ(Step(), 1u);
    Appoint();
    EXPECT_EQ(Step(), 1u) << "not bought yet";
    // Step 1 holds while the bed is still for sale; once bought it advances one step per call, to
    // 2 and then 3.
    garden.SetForSale(false);
    Appoint();
    EXPECT_EQ(Step(), 2u);
    Appoint();
    EXPECT_EQ(Step(), 3u);
    // Page 1 is the gardener's page, step 4; hiring an active gardener gives step 5 even with no
    // money.
    garden.SetPanelMode(1);
    Appoint();
    EXPECT_EQ(Step(), 4u) << "the gardener's page";
    Pers* gardener = mLevel->GetPersManager()->CreatePers(5);
    garden.SetWorker(gardener);
    gardener->SetActive(true);
    SetMoney(0);
    Appoint();
    EXPECT_EQ(Step(), 5u) << "hired";
    // With 5 or more money and the bed's own page showing, the routine jumps from 5 to 8 and arms
    // that tip at once.
    SetMoney(5);
    garden.SetPanelMode(0);
    Appoint();
    EXPECT_EQ(Step(), 8u) << "five or more money skips three tips";
    EXPECT_EQ(Timer(), 0.0f) << "and the tip then current is armed with the own page showing";
}

// A tip naming a hint that the hint list lacks (a name garbled in the tutorial's file) is that file's
// fault: the report is logged under its name, and it asks once however often the tip comes round.
TEST_F(EducationFrameTest, ATipNamingNoHintIsReportedOnceUnderTheTutorialsName)
{
    // No generated tips and one entry naming 'Gone', a hint the list lacks, with startTime 0 so it
    // is asked for in the first frame.
    Start(7, 0,
          "{ iGroup = 0, hintName = 'Gone', hintPos = { 300, 200 }, eventType = 0, startTime = 0, "
          "lock = 0 },\n");
    ReportRecorder::Clear();
    for (int frame = 0; frame < 5; ++frame)
    {
        Frame();
    }
    // Five frames still give one box; the description is the hint manager's, and the log line adds
    // the tutorial file's name.
    ASSERT_EQ(ReportRecorder::Boxes().size(), 1u);
    EXPECT_EQ(ReportRecorder::LastDescription(), "Double name: Gone (HintManager::GetByName)");
    EXPECT_NE(mRender.Log().Text().find("Report (of the damaged file tips.lua): Double name: Gone"),
              std::string::npos)
        << mRender.Log().Text();
}

TEST_F(EducationTest, AMissingEntityIsReportedAndTheTipsStayAsTheyStand)
{
    Start(4, 3);
    ReportRecorder::Clear();
    Appoint();
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << "the juicer stands on this level";
    // Type 30 is found and selected; with 100 money step 1 waits until it is bought, then two
    // calls arm the task tip.
    auto& juicer = dynamic_cast<EntityBuilding&>(Find(30));
    Select(juicer);
    SetMoney(100);
    Appoint();
    EXPECT_EQ(Step(), 1u);
    juicer.SetForSale(false);
    Appoint();
    Appoint();
    EXPECT_EQ(Timer(), 0.0f) << "bought, selected, 70 or more: the task tip shows";

    // The tutorial is cleared before the level is rebuilt without the extra objects, so the
    // level-two routine finds no garden bed, reports it and leaves the step at 0.
    mSlot.Clear();
    mLevel.reset();
    mLevel = std::make_unique<Level>();
    mLevel->Build(LevelFileBuilder::Complete().Parsed());
    Start(2, 12);
    ReportRecorder::Clear();
    Appoint();
    EXPECT_EQ(ReportRecorder::LastDescription(),
              "Education::AppointmentTipsIndexLevel2() Error with entGarden");
    EXPECT_EQ(Step(), 0u);
}

TEST_F(EducationTest, LevelThreeHidesItsTipsBelow120AndFollowsTheRope)
{
    Start(3, 3);
    auto& rope = dynamic_cast<EntityRope&>(Find(Entity::kRope));
    rope.AddPoint(100.0f, 100.0f, 1);
    rope.AddPoint(100.0f, 200.0f, 1);
    // Below 120 money the armed tip does not advance; at 120 pressing the rope's last point, 2 of
    // two, gives step 1, and pressing point 1 returns to 0.
    SetMoney(119);
    Tutorial().ArmCurrentTip();
    Appoint();
    EXPECT_EQ(Step(), 0u);
    SetMoney(120);
    rope.SetPressed(2);
    Appoint();
    EXPECT_EQ(Step(), 1u) << "its last link point selected";
    rope.SetPressed(1);
    Appoint();
    EXPECT_EQ(Step(), 0u) << "another point goes back";
    // Setting tile (4, 11) to 40 is what the routine takes as the rope built, jumping from 0 to 2.
    mLevel->GetGameField()->SetTile(4, 11, 40);
    Appoint();
    EXPECT_EQ(Step(), 2u) << "the rope built skips two tips";
}

TEST_F(EducationTest, LevelThreeTurnsToTheThiefInTheBush)
{
    Start(3, 3,
          "{ iGroup = 1, hintName = 'S0', hintPos = { 1, 2 }, eventType = 0, startTime = -1, lock = 1 },");
    SetMoney(200);
    PersManager& characters = *mLevel->GetPersManager();
    Pers* thief = characters.CreatePers(136);
    thief->Init();
    // With one thief started the tutorial stays in group 0; the thief's bush1 animation switches
    // to group 1, whose S0 tip locks.
    characters.GetThiefManager().SetStartedThieves(1);
    Appoint();
    EXPECT_EQ(Tutorial().GetCurrentGroup(), 0);
    thief->PlayAnimation("bush1", Pers::kKeepFacing);
    Appoint();
    EXPECT_EQ(Tutorial().GetCurrentGroup(), 1);
    EXPECT_TRUE(Locked());
}

TEST_F(EducationTest, LevelEightPutsItsTipAboveTheIdleSleeper)
{
    Start(8, 2);
    // The sleeper is active but not idle, so the tip stays unarmed; once it plays walk_idle the
    // tip arms and moves 50 pixels above it.
    Pers* sleeper = mLevel->GetPersManager()->CreatePers(142);
    sleeper->Init();
    sleeper->SetIJ(5, 10);
    sleeper->SetActive(true);
    Appoint();
    EXPECT_EQ(Timer(), Education::kUnarmed) << "the sleeper is not idle";
    sleeper->PlayAnimation("walk_idle", Pers::kKeepFacing);
    Appoint();
    EXPECT_EQ(Timer(), 0.0f);
    EXPECT_EQ(Tutorial().GetCurrentEvent()->hintPos,
              (Korrin::Vector2{sleeper->GetPosition().x, sleeper->GetPosition().y - 50.0f}));
}

TEST_F(EducationTest, LevelTwentyOneEndsItsFieldTipsWhenTheStorehouseOpens)
{
    Start(21, 3,
          "{ iGroup = 1, hintName = 'S0', hintPos = { 1, 2 }, eventType = 1, startTime = -1, lock = 0 },"
          "{ iGroup = 1, hintName = 'S1', hintPos = { 1, 2 }, eventType = 1, startTime = -1, lock = 0 },");
    Appoint();
    EXPECT_EQ(Tutorial().GetCurrentGroup(), 0);
    // Opening the storehouse window finishes group 0 at its last tip, index 2, and arms group 1's
    // first tip; the storehouse page then moves on to S1.
    mMain.GetGameGuiManager()->Show(StoreHouseGUI::kWindowId);
    Appoint();
    EXPECT_EQ(Tutorial().GetCurrentGroup(), 1);
    EXPECT_EQ(Tutorial().GetGroups().at(0).finished, 1);
    EXPECT_EQ(Tutorial().GetGroups().at(0).local, 2u);
    EXPECT_EQ(Timer(), 0.0f) << "the window's tip is armed";
    auto* window = dynamic_cast<StoreHouseGUI*>(mMain.GetGameGuiManager()->Get(StoreHouseGUI::kWindowId));
    window->SetPage(StoreHouseGUI::kStorehousePage);
    Appoint();
    EXPECT_EQ(Step(), 1u);
    // Closing the window returns to group 0, but its finished last tip stays unarmed.
    mMain.GetGameGuiManager()->Show(GameGuiManager::kNoWindow);
    Appoint();
    EXPECT_EQ(Tutorial().GetCurrentGroup(), 0);
    EXPECT_EQ(Tutorial().GetGroups().at(0).events[2].timer, Education::kUnarmed) << "never to return";
}
