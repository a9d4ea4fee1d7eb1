/*
 * Exercises what Entity gives every building, using EntityStartShelf and EntityGarden as the
 * concrete entities. It covers the inclusive point test and its hover mark, upgrades capped by the
 * cost table's unlocked level, and the fallback when a cost record is missing. It also covers the
 * saved record's layout and round trip, the refusal of malformed records, paid and refunded
 * orders, walk targets and the upgrade button's caption. The fixture owns a log capture, the cost
 * table and the level's task info, which the tested code reads for prices, unlock levels and
 * money. Each test sets money or the unlocked level before acting.
 */
#include "game/Entity/Entity.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/File/FileSysManager.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Script/LuaScript.h"
#include "game/Entity/EntityStartShelf.h"
#include "game/Entity/Garden/EntityGarden.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "tests/engine/LogCapture.h"
#include "tests/engine/TempFolder.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

class EntityTest : public testing::Test
{
protected:
    // A garden bed whose kind the map shop has unlocked up to `unlocked`.
    std::unique_ptr<EntityGarden> Garden(std::uint16_t unlocked)
    {
        // The unlocked level is written into the table's cost record before the garden is made,
        // and it stays there for any later garden in the same test.
        mTable.GetCostPtr(Entity::kGarden)->upgradeLevel = unlocked;
        return std::make_unique<EntityGarden>();
    }
    static std::vector<std::uint8_t> Record(Entity& entity)
    {
        Korrin::BinaryWriter out;
        entity.Save(out);
        return out.Bytes();
    }

    TestSupport::LogCapture mLog;
    TableCost mTable;
    LevelTaskInfo mTask;
};

} // namespace

TEST_F(EntityTest, ThePointTestTakesEveryEdge)
{
    EntityStartShelf shelf;
    shelf.SetRect({10.0f, 20.0f, 30.0f, 40.0f});
    struct Case
    {
        float x, y;
        bool inside;
    };
    // The rect's edges are inclusive: x from 10 to 30 and y from 20 to 40 are inside, while a
    // hundredth beyond any edge is not.
    const Case cases[] = {{10.0f, 30.0f, true},  {30.0f, 30.0f, true},   {20.0f, 20.0f, true},
                          {20.0f, 40.0f, true},  {10.0f, 20.0f, true},   {30.0f, 40.0f, true},
                          {9.99f, 30.0f, false}, {30.01f, 30.0f, false}, {20.0f, 19.99f, false},
                          {20.0f, 40.01f, false}};
    for (const Case& test : cases)
    {
        // IsPointInside also sets the hover mark to 1 or -1, so the mark is cleared before each
        // case to see only that call's effect.
        shelf.ClearHover();
        EXPECT_EQ(shelf.IsPointInside({test.x, test.y}), test.inside) << test.x << "," << test.y;
        EXPECT_EQ(shelf.GetHover(), test.inside ? 1 : -1) << test.x << "," << test.y;
    }
}

TEST_F(EntityTest, AnUpgradeStopsAtTheUnlockedMaximum)
{
    auto garden = Garden(2);
    garden->SetUpgradeLevel(1);
    // With 2 unlocked, level 1 rises to 2 and then stops, and a refused upgrade leaves the level
    // unchanged.
    EXPECT_TRUE(garden->Upgrade());
    EXPECT_EQ(garden->GetUpgradeLevel(), 2);
    EXPECT_FALSE(garden->Upgrade());
    EXPECT_EQ(garden->GetUpgradeLevel(), 2);
    auto locked = Garden(0);
    EXPECT_FALSE(locked->Upgrade()) << "a new player has no in-level upgrades";
    EXPECT_EQ(locked->GetUpgradeLevel(), 0);
}

TEST_F(EntityTest, AMissingPriceRecordIsLoggedAndLeavesTheZeroRecord)
{
    // Erasing the garden's record before construction makes the constructor log the missing cost
    // and keep an empty record, whose level values read as 0.
    mTable.Records().erase(Entity::kGarden);
    EntityGarden garden;
    EXPECT_NE(mLog.Text().find("Don't find cost"), std::string::npos);
    EXPECT_TRUE(garden.GetCost().rows.empty());
    EXPECT_EQ(CostRecord::GetLevelValue(3, garden.GetCost()), 0);
}

TEST_F(EntityTest, TheRecordOfAnEmptyQueueIsItsCountThenItsLimit)
{
    auto garden = Garden(0);
    garden->SetUpgradeLevel(3);
    garden->SetSide(1);
    // The entity's part of the record; the garden's own fields follow it.
    const std::vector<std::uint8_t> record = Record(*garden);
    ASSERT_GE(record.size(), 11u);
    // The hostile cases below name the fields: byte 0 is the selectable flag and byte 1 the type
    // code. Bytes 2-5 hold the order count, 0 here, and byte 6 the limit. Bytes 7-8 hold the
    // upgrade level, 3 here, and byte 9 the side, 1 here.
    EXPECT_EQ(std::vector<std::uint8_t>(record.begin(), record.begin() + 11),
              (std::vector<std::uint8_t>{1, 5, 0, 0, 0, 0, 5, 3, 0, 1, 0}));
}

TEST_F(EntityTest, ARecordReadBackGivesTheSameBytes)
{
    // The money is set high so that both orders are accepted and paid.
    mTask.money = 1000;
    auto garden = Garden(0);
    garden->AddTask(84);
    garden->AddTask(86);
    garden->SetTaskLimit(4);
    garden->SetUpgradeLevel(2);
    const std::vector<std::uint8_t> saved = Record(*garden);
    auto copy = Garden(0);
    Korrin::BinaryReader in(saved);
    copy->Load(in);
    ASSERT_TRUE(in.Ok());
    // Load must consume the whole record, and saving the copy must give back identical bytes.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(copy->GetTaskCount(), 2u);
    EXPECT_EQ(copy->GetTask(1), 86);
    EXPECT_EQ(copy->GetTaskLimit(), 4);
    EXPECT_EQ(Record(*copy), saved);
}

TEST_F(EntityTest, HostileRecordsAreRefused)
{
    auto garden = Garden(0);
    const std::vector<std::uint8_t> good = Record(*garden); // 1 5 | 0 0 0 0 | 5 | 0 0 | 255 | 0
    struct Case
    {
        const char* name;
        std::size_t offset;
        std::vector<std::uint8_t> patch;
    };
    // Each case overwrites bytes of a valid record at its offset, and its name gives the field
    // found there; Load must leave the reader failed.
    const Case cases[] = {
        {"another type code", 1, {10}},
        {"selectable flag of 2", 0, {2}},
        {"six queued orders", 2, {6, 0, 0, 0}},
        {"a count past the record", 2, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"a limit of 6", 6, {6}},
        {"an upgrade level past the garden's last", 7, {5, 0}},
        {"side 2", 9, {2}},
    };
    for (const Case& test : cases)
    {
        std::vector<std::uint8_t> hostile = good;
        std::copy(test.patch.begin(), test.patch.end(), hostile.begin() + static_cast<long>(test.offset));
        auto target = Garden(0);
        Korrin::BinaryReader in(hostile);
        target->Load(in);
        EXPECT_FALSE(in.Ok()) << test.name;
    }
    // Every prefix shorter than the full record, starting from the empty one, must also fail.
    for (std::size_t length = 0; length < good.size(); ++length)
    {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(length));
        auto target = Garden(0);
        Korrin::BinaryReader in(cut);
        target->Load(in);
        EXPECT_FALSE(in.Ok()) << "cut at " << length;
    }
}

TEST_F(EntityTest, OrdersArePaidWhenQueuedAndRefusedWithoutMoneyOrRoom)
{
    auto garden = Garden(0);
    mTask.money = 15; // seeds 84 and 85 cost 5 and 10
    // 85 costs 10 and 84 costs 5, so the 15 is spent exactly and the next 84 finds no money.
    EXPECT_TRUE(garden->AddTask(85));
    EXPECT_TRUE(garden->AddTask(84));
    EXPECT_EQ(mTask.money, 0) << "exact money is enough";
    EXPECT_FALSE(garden->AddTask(84));
    EXPECT_EQ(garden->GetTaskCount(), 2u);
    EXPECT_TRUE(garden->AddTask(7)) << "an id outside the goods costs nothing";
    // With three orders queued, a limit of 3 refuses a fourth even though it costs nothing.
    garden->SetTaskLimit(3);
    EXPECT_FALSE(garden->AddTask(7)) << "at the limit";
    EXPECT_EQ(garden->GetTask(2), 7);
    // Indexes past the queue read as 0, and removing one fails without any refund.
    EXPECT_EQ(garden->GetTask(3), 0) << "past the end";
    EXPECT_FALSE(garden->RemoveTask(3, true));
    EXPECT_EQ(mTask.money, 0);
}

TEST_F(EntityTest, ACancelledOrderIsRefundedAndTheOthersStay)
{
    auto garden = Garden(0);
    // The 35 pays 5, 10 and 20 for the three seeds.
    mTask.money = 35;
    garden->AddTask(84);
    garden->AddTask(85);
    garden->AddTask(86); // 20
    ASSERT_EQ(mTask.money, 0);
    // Cancelling with a refund returns the removed order's 20, and the orders before it keep their
    // places.
    EXPECT_TRUE(garden->RemoveTask(2, true));
    EXPECT_EQ(mTask.money, 20);
    EXPECT_EQ(garden->GetTaskCount(), 2u);
    EXPECT_EQ(garden->GetTask(0), 84);
    EXPECT_EQ(garden->GetTask(1), 85);
    // Removing without a refund takes index 0, and the later order moves down into it.
    EXPECT_TRUE(garden->RemoveTask(0, false));
    EXPECT_EQ(mTask.money, 20) << "a worked-off order gives nothing back";
    EXPECT_EQ(garden->GetTask(0), 85);
}

TEST_F(EntityTest, WalkTargetIsTheWalkCellAndANullRecordIsNoFault)
{
    EntityStartShelf shelf;
    shelf.Place(4, 7);
    WalkTarget target;
    // The walk cell is the shelf's placed cell, and a null record still reports success.
    EXPECT_TRUE(shelf.GetWalkTarget(&target, 1));
    EXPECT_EQ(target.I, 4);
    EXPECT_EQ(target.J, 7);
    EXPECT_EQ(target.entity, &shelf);
    EXPECT_TRUE(shelf.GetWalkTarget(nullptr, 0));
}

TEST_F(EntityTest, TheUpgradeButtonShowsTheSmileTheLockOrThePriceAgainstTheMoney)
{
    TestSupport::TempFolder folder("upgrade-button");
    // The button's layout comes from a minimal script table written to a temp folder, which the
    // file system manager serves while the script loads.
    folder.Write("layout.lua", "Upgrade = { }");
    Korrin::FileSysManager files(folder.Path());
    Korrin::LuaScript script;
    ASSERT_EQ(script.LoadFile("layout.lua", Korrin::LuaScript::IfMissing::Report),
              Korrin::LuaScript::LoadResult::Ran);
    Korrin::GuiButton button(script.GetGlobal("Upgrade"));
    struct Case
    {
        std::uint16_t level;
        std::uint16_t unlocked;
        std::int32_t money;
        std::u16string caption;
        bool disabled;
    };
    // The price is 125 in every case. The caption is the price as text when the level can rise,
    // the smile at the garden's last level, and empty at the unlocked maximum; only the last case
    // is enabled.
    const Case cases[] = {
        {4, 4, 1000, u"\u263A", true}, // the garden's last level
        {1, 1, 1000, u"", true},       // at the unlocked maximum
        {1, 3, 124, u"125", true},     // the money does not reach
        {1, 3, 125, u"125", false},
    };
    for (const Case& test : cases)
    {
        auto garden = Garden(test.unlocked);
        garden->SetUpgradeLevel(test.level);
        mTask.money = test.money;
        // The caption is reset before each case so that a caption left unchanged would be caught,
        // including the empty one.
        button.SetCaptionW(u"old");
        garden->SetUpgradeButton(125, &button);
        EXPECT_EQ(button.GetText(Korrin::GuiButton::kNormal).mCaption, test.caption) << test.level;
        EXPECT_EQ(button.IsDisabled(), test.disabled) << test.level << " " << test.money;
    }
}
