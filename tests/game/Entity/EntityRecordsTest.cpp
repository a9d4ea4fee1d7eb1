#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "fuzz/EntityRecordSet.h"
#include "tests/engine/LogCapture.h"
#include "tests/game/SavedRecords.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace
{
std::vector<std::uint8_t> EntityFixture()
{
    std::ifstream file(WF_FIXTURES_DIR "/saves/EntityRecords.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
} // namespace

TEST(EntityRecords, TheHandBuiltRecordsOfEveryKindReadBackByteForByte)
{
    TestSupport::LogCapture log;
    const std::vector<std::uint8_t> saved = EntityFixture();
    ASSERT_FALSE(saved.empty());
    EntityRecordSet set;
    Korrin::BinaryReader in(saved);
    ASSERT_TRUE(set.records.LoadAll(in));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(set.garden.GetTask(1), 85);
    EXPECT_EQ(set.garden.GetBed(0).GetCrop(), 84);
    EXPECT_EQ(set.garden.GetBed(0).GetFruitCount(), 2);
    EXPECT_FALSE(set.garden.GetBed(1).HasCrop());
    EXPECT_TRUE(set.well.IsBusy());
    EXPECT_EQ(set.well.GetWinding(), 6.5f);
    EXPECT_EQ(set.juicer.GetStateByte(), 1);
    Korrin::BinaryWriter again;
    set.records.SaveAll(again);
    EXPECT_EQ(again.Bytes(), saved);
}

// The records read field by field at the offsets of their layouts: the entity record (selectable, type
// code, task count, the tasks, limit, u16 upgrade level, side, state byte: 11 bytes without tasks), then
// each kind's own fields.
TEST(EntityRecords, EachRecordHoldsItsFieldsAtTheirOffsets)
{
    using TestSupport::RecordField;
    const std::vector<std::vector<std::uint8_t>> records = TestSupport::SavedRecords(EntityFixture());
    ASSERT_EQ(records.size(), 9u);
    // Rope, two signposts, garden, its two beds, well, juicer, shelf.
    const std::uint8_t types[] = {1, 2, 3, 5, 84, 0, 14, 30, 155};
    for (std::size_t n = 0; n < records.size(); ++n)
    {
        EXPECT_EQ(records[n][0], 1) << n << ": selectable";
        EXPECT_EQ(records[n][1], types[n]) << n << ": type code";
    }
    // The signposts are the entity record alone; the exit stands on side 1.
    EXPECT_EQ(records[1].size(), 11u);
    EXPECT_EQ(records[2][9], 1) << "side";
    // The rope: no table, then one link (I, J, kind).
    EXPECT_EQ(RecordField<std::uint32_t>(records[0], 11), 0u) << "tables";
    EXPECT_EQ(RecordField<std::uint32_t>(records[0], 15), 1u) << "links";
    EXPECT_EQ(records[0].size(), 11u + 4u + 4u + 12u);
    // The garden: orders 84 and 85, limit 5, level 2, side 0.
    EXPECT_EQ(RecordField<std::uint32_t>(records[3], 2), 2u);
    EXPECT_EQ(records[3][6], 84);
    EXPECT_EQ(records[3][7], 85);
    EXPECT_EQ(records[3][8], 5) << "limit";
    EXPECT_EQ(RecordField<std::uint16_t>(records[3], 9), 2u) << "upgrade level";
    EXPECT_EQ(records[3][11], 0) << "side";
    // A bed: sown mark, fruit count, three main and three second timers, countdown, sway, shake, stage.
    EXPECT_EQ(records[4].size(), 11u + 2u + 12u + 12u + 12u + 1u);
    EXPECT_EQ(records[4][11], 84) << "sown carrot";
    EXPECT_EQ(records[4][12], 2) << "fruits";
    // The well: one pail ordered, limit 3.
    EXPECT_EQ(RecordField<std::uint32_t>(records[6], 2), 1u);
    EXPECT_EQ(records[6][6], 126);
    EXPECT_EQ(records[6][7], 3) << "limit";
    // The juicer: level 1, state byte 1.
    EXPECT_EQ(RecordField<std::uint16_t>(records[7], 7), 1u);
    EXPECT_EQ(records[7][10], 1) << "state byte";
}

TEST(EntityRecords, EveryCutOfTheRecordsIsRefused)
{
    TestSupport::LogCapture log;
    const std::vector<std::uint8_t> saved = EntityFixture();
    for (std::size_t length = 0; length < saved.size(); length += 7)
    {
        EntityRecordSet set;
        const std::vector<std::uint8_t> cut(saved.begin(), saved.begin() + static_cast<long>(length));
        Korrin::BinaryReader in(cut);
        EXPECT_FALSE(set.records.LoadAll(in)) << length;
    }
}
