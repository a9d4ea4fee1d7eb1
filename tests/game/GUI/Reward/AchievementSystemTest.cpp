/*
 * Tests the achievement registry: how definition tables become id-keyed records, how progress
 * completes, clamps and pays a prize once, and how the achievements file and the reward queue are
 * saved, loaded and refused. Helpers build files in the layout the tests expect: three 32-bit
 * words (version, prize total, record count), then three words per record. Each test defines its
 * achievements before loading, because Load matches records to definitions by id. The fixture
 * clears recorded report boxes before each test and calls SaveFormat::Forget after it, so marks of
 * kept files do not carry into the next test.
 */
#include "game/GUI/Reward/AchievementSystem.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "game/GUI/Reward/RewardAlertSystemGui.h"
#include "game/Util/SaveFormat.h"
#include "tests/engine/LogCapture.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/AchievementDefinitions.h"
#include "tests/support/ReportRecorder.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
Bytes ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes)
{
    // A temporary stream that truncates any existing file before writing.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An achievements file: version, prize total, then {id, progress, flags} per record.
Bytes KindTwo(std::uint32_t prizes, const std::vector<std::array<std::uint32_t, 3>>& records,
              std::uint32_t version = SaveFormat::kVersion)
{
    // For three records this gives 12 + 3 * 12 = 48 bytes; the record count occupies bytes 8 to
    // 11, which the damaged-file test overwrites.
    Korrin::BinaryWriter out;
    out.WriteU32(version);
    out.WriteU32(prizes);
    out.WriteU32(static_cast<std::uint32_t>(records.size()));
    for (const auto& record : records)
    {
        for (const std::uint32_t word : record)
        {
            out.WriteU32(word);
        }
    }
    return out.Bytes();
}

// Ids 0 to count - 1, target 10 each, prize 5 each.
std::string Definitions(std::uint32_t count)
{
    // For count 2 the result is "{{Id = 0, ...},{Id = 1, ...},}"; a trailing comma is valid in a
    // Lua table.
    std::string table = "{";
    for (std::uint32_t id = 0; id < count; ++id)
    {
        table += "{Id = " + std::to_string(id) + ", MaxProgress = 10, Prize = 5},";
    }
    return table + "}";
}

class AchievementSystemTest : public testing::Test
{
protected:
    AchievementSystemTest() { TestSupport::ReportRecorder::Clear(); }
    // The files judged kept as they are go with the test's folder.
    ~AchievementSystemTest() override { SaveFormat::Forget(); }

    std::string PathOf(const std::string& name) const { return mFolder.Path() + "/" + name; }

    // Every progress, every flag and the prize total are 0.
    void ExpectNothing(const std::string& what) const
    {
        // A refused load must reset the state left by the good load before it, so this checks the
        // prize total and every definition's progress and flags.
        EXPECT_EQ(mAchievements.mPrizeTotal, 0u) << what;
        for (const auto& [id, data] : mAchievements.GetAll())
        {
            EXPECT_EQ(data->mProgress, 0u) << what << ": id " << id;
            EXPECT_EQ(data->mFlags, 0u) << what << ": id " << id;
        }
    }

    TestSupport::TempFolder mFolder{"achievements"};
    AchievementSystem mAchievements;
};

} // namespace

// Entries without a usable numeric id, or that are not tables, are skipped. A repeated id keeps
// its first definition. The numeric string "7" and the number 8.7 become ids 7 and 8.
TEST_F(AchievementSystemTest, DefinitionsTakeNumericIdsOnceAndConvertTheirValues)
{
    TestSupport::DefineAchievements(mAchievements, R"({
        { Header = "no id", MaxProgress = 1 },
        { Id = "x", Header = "id not a number" },
        { Id = true, Header = "id a boolean" },
        "not a table",
        { Id = 3, Header = "first", Description = "kept", Prize = 40, MaxProgress = 2.9 },
        { Id = 3, Header = "second", Description = "dropped" },
        { Id = "7", Header = 42, Description = {}, Prize = "15", MaxProgress = "1000" },
        { Id = 8.7 },
    })");
    std::vector<std::uint32_t> ids;
    for (const auto& entry : mAchievements.GetAll())
    {
        ids.push_back(entry.first);
    }
    // GetAll gives ids in ascending order; the next id test defines them out of order and still
    // expects them sorted.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{3, 7, 8}));
    const AchievementData* first = mAchievements.GetData(3);
    EXPECT_EQ(first->GetHeader(), "first");
    EXPECT_EQ(first->GetDescription(), "kept");
    EXPECT_EQ(first->mPrize, 40u);
    // 2.9 is truncated to 2, not rounded to 3.
    EXPECT_EQ(first->mMaxProgress, 2u) << "truncated";
    const AchievementData* converted = mAchievements.GetData(7);
    EXPECT_EQ(converted->GetHeader(), "42") << "a number read as its text";
    EXPECT_EQ(converted->GetDescription(), "") << "a table is no text";
    EXPECT_EQ(converted->mPrize, 15u);
    EXPECT_EQ(converted->mMaxProgress, 1000u);
    const AchievementData* bare = mAchievements.GetData(8);
    EXPECT_EQ(bare->mMaxProgress, 0u);
    EXPECT_EQ(bare->mPrize, 0u);
    // Id 4 was never defined, so the lookup gives null.
    EXPECT_EQ(mAchievements.GetData(4), nullptr);
}

TEST_F(AchievementSystemTest, ProgressCompletesOnceClampsAndPaysThePrizeOnce)
{
    struct Case
    {
        const char* what;
        std::uint32_t target;
        std::vector<std::uint32_t> amounts;
        std::vector<bool> completedBy;
        std::uint32_t progress;
        bool complete;
    };
    // Every case gets a fresh system. In the last case, 9 + 0xFFFFFFFF would wrap to 8 in 32 bits;
    // the expected progress of 10 and completion show the sum is clamped instead.
    const Case cases[] = {
        {"target 0, amount 0", 0, {0}, {true}, 0, true},
        {"short of the target", 10, {4, 5}, {false, false}, 9, false},
        {"reaching it exactly", 10, {4, 6}, {false, true}, 10, true},
        {"an overshoot clamps", 10, {25}, {true}, 10, true},
        {"complete takes nothing", 10, {10, 3, 0}, {true, false, false}, 10, true},
        {"no wrap round past 2^32", 10, {9, 0xFFFFFFFFu}, {false, true}, 10, true},
    };
    for (const Case& c : cases)
    {
        AchievementSystem achievements;
        TestSupport::DefineAchievements(achievements, "{ {Id = 1, MaxProgress = " + std::to_string(c.target) +
                                                          ", Prize = 30} }");
        // Both flags start set, so the test can see that completing clears only kAnnounced.
        achievements.GetData(1)->mFlags = AchievementData::kAnnounced | AchievementData::kShownOnMenu;
        for (std::size_t call = 0; call < c.amounts.size(); ++call)
        {
            EXPECT_EQ(achievements.AddProgress(1, c.amounts[call]), c.completedBy[call])
                << c.what << " call " << call;
        }
        const AchievementData* data = achievements.GetData(1);
        EXPECT_EQ(data->mProgress, c.progress) << c.what;
        EXPECT_EQ(data->IsComplete(), c.complete) << c.what;
        // A prize of 30 at most, even when AddProgress is called again after completion.
        EXPECT_EQ(achievements.mPrizeTotal, c.complete ? 30u : 0u) << c.what;
        EXPECT_EQ(achievements.mCompletedCount, c.complete ? 1u : 0u) << c.what;
        EXPECT_EQ(achievements.mChanged, c.complete) << c.what;
        // Completing clears the announced bit, so the alert shows it; the menu's bit stays.
        EXPECT_EQ(data->mFlags & AchievementData::kAnnounced, c.complete ? 0u : AchievementData::kAnnounced)
            << c.what;
        EXPECT_NE(data->mFlags & AchievementData::kShownOnMenu, 0u) << c.what;
    }
    EXPECT_FALSE(mAchievements.AddProgress(99, 1)) << "no definition";
}

TEST_F(AchievementSystemTest, AFileRoundTripsByteForByte)
{
    TestSupport::DefineAchievements(mAchievements, "{ {Id = 12, MaxProgress = 1, Prize = 1000},"
                                                   "  {Id = 0, MaxProgress = 1, Prize = 100},"
                                                   "  {Id = 3, MaxProgress = 5000, Prize = 250} }");
    const std::string fixture = std::string(WF_FIXTURES_DIR) + "/achievements/Three.dat";
    // The fixture is copied into the temp folder so the test never writes to the stored file.
    WriteFile(PathOf("Save1_2.dat"), ReadFileBytes(fixture));
    ASSERT_TRUE(mAchievements.Load(PathOf("Save1_2.dat")));
    EXPECT_EQ(mAchievements.mPrizeTotal, 1350u);
    EXPECT_EQ(mAchievements.GetData(0)->mFlags, 3u);
    EXPECT_EQ(mAchievements.GetData(3)->mProgress, 1500u);
    EXPECT_EQ(mAchievements.GetData(12)->mFlags, 7u);
    // The save must reproduce the fixture byte for byte, header and record order included.
    ASSERT_TRUE(mAchievements.Save(PathOf("again.dat")));
    EXPECT_EQ(ReadFileBytes(PathOf("again.dat")), ReadFileBytes(fixture));
}

// A file of fewer achievements than the definitions loads by id and loses nothing. A record whose id no
// definition has ends the load there: what was read before it stays, the rest is 0, and the file is
// kept as it is (not set aside, not written over while the player earns nothing).
TEST_F(AchievementSystemTest, FewerRecordsLoadByIdAndAnUnknownIdEndsTheLoad)
{
    TestSupport::LogCapture log;
    TestSupport::DefineAchievements(mAchievements, Definitions(15));

    // Fourteen records for fifteen definitions; record 2 carries progress 99 (above its target of
    // 10) and flags 3.
    std::vector<std::array<std::uint32_t, 3>> fewer;
    for (std::uint32_t id = 0; id < 14; ++id)
    {
        fewer.push_back({id, id == 2 ? 99u : id, id == 2 ? 3u : 0u});
    }
    WriteFile(PathOf("fewer.dat"), KindTwo(5, fewer));
    ASSERT_TRUE(mAchievements.Load(PathOf("fewer.dat")));
    EXPECT_EQ(mAchievements.GetData(1)->mProgress, 1u);
    EXPECT_EQ(mAchievements.GetData(2)->mProgress, 10u) << "clamped to its target";
    EXPECT_EQ(mAchievements.GetData(2)->mFlags, 3u);
    EXPECT_EQ(mAchievements.GetData(14)->mProgress, 0u) << "no record: starts at 0";
    // The prize total is taken from the file's header word.
    EXPECT_EQ(mAchievements.mPrizeTotal, 5u);
    // The log names the definitions first, then the file's records.
    EXPECT_NE(log.Text().find("несоответствие размеров массивов mAchievementsData (15) и загружаемого (14)"),
              std::string::npos)
        << log.Text();

    struct Case
    {
        const char* what;
        std::vector<std::array<std::uint32_t, 3>> records;
        std::uint32_t unknown;
    };
    std::vector<std::array<std::uint32_t, 3>> more;
    for (std::uint32_t id = 0; id < 16; ++id)
    {
        more.push_back({id, 7, id == 15 ? 3u : 0u});
    }
    // An unknown id placed after every defined one, in the middle, and at the very end.
    const Case cases[] = {
        {"one more", more, 15},
        {"300 in the middle", {{0, 4, 1}, {1, 6, 0}, {300, 9, 3}, {0xFFFFFFFFu, 2, 0}}, 300},
        {"0xFFFFFFFF last", {{3, 8, 0}, {0xFFFFFFFFu, 1, 1}}, 0xFFFFFFFFu},
    };
    for (const Case& c : cases)
    {
        // The unknown id is part of the file name, so each case writes a file of its own.
        const std::string path = PathOf(std::string("Save") + std::to_string(c.unknown) + "_2.dat");
        const Bytes bytes = KindTwo(80, c.records);
        WriteFile(path, bytes);
        EXPECT_FALSE(mAchievements.Load(path)) << c.what;
        EXPECT_NE(log.Text().find("load not found mAchievementsData[" + std::to_string(c.unknown) + "]"),
                  std::string::npos)
            << c.what << log.Text();
        // The prize word comes before every record, so it stays loaded even though the load fails.
        EXPECT_EQ(mAchievements.mPrizeTotal, 80u) << c.what << ": read before the unknown id";
        // before turns false at the unknown id and stays false. In "300 in the middle", ids 0 and
        // 1 keep 4/1 and 6/0, while 300 and 0xFFFFFFFF have no definition and the GetData check
        // skips them.
        bool before = true;
        for (const auto& [id, progress, flags] : c.records)
        {
            before = before && id != c.unknown;
            if (const AchievementData* data = mAchievements.GetData(id))
            {
                EXPECT_EQ(data->mProgress, before ? progress : 0u) << c.what << ": id " << id;
                EXPECT_EQ(data->mFlags, before ? flags : 0u) << c.what << ": id " << id;
            }
        }
        // A file ending on an unknown id is marked kept, left unchanged on disk, and not copied to
        // a .bad file.
        EXPECT_TRUE(SaveFormat::IsKeptAsItIs(path)) << c.what;
        EXPECT_EQ(ReadFileBytes(path), bytes) << c.what;
        EXPECT_FALSE(std::filesystem::exists(path + ".bad")) << c.what;
    }
    ASSERT_TRUE(mAchievements.Save(PathOf("saved.dat")));
    // 12 header bytes plus 12 per definition: 15 definitions give 192 bytes, whatever the last
    // load held.
    EXPECT_EQ(ReadFileBytes(PathOf("saved.dat")).size(), 12u + 12u * 15u) << "the definitions' records";
}

// An id is any unsigned 32-bit number, truncated toward zero; one outside 0..2^32-1 takes the nearest
// bound, logged. Ids as large as that count and save as any other.
TEST_F(AchievementSystemTest, AnIdIsAnyUnsigned32BitNumberInTheDefinitionsAndTheFile)
{
    TestSupport::LogCapture log;
    // -4 becomes 0, 255.9 becomes 255, and 4294967296 becomes 0xFFFFFFFF, which is already
    // defined, so that entry is dropped.
    TestSupport::DefineAchievements(mAchievements, R"({
        { Id = 300, MaxProgress = 5, Prize = 7 },
        { Id = 0xFFFFFFFF, MaxProgress = 2, Prize = 11 },
        { Id = 255.9, MaxProgress = 1 },
        { Id = -4, MaxProgress = 3 },
        { Id = 4294967296, Header = "past 32 bits: the last id, already defined" },
    })");
    std::vector<std::uint32_t> ids;
    for (const auto& entry : mAchievements.GetAll())
    {
        ids.push_back(entry.first);
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{0, 255, 300, 0xFFFFFFFFu}));
    ASSERT_NE(mAchievements.GetData(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(mAchievements.GetData(0xFFFFFFFFu)->mMaxProgress, 2u) << "the first definition stays";
    EXPECT_NE(log.Text().find("Id is the number -4, out of range 0 to 4294967295: 0 used"), std::string::npos)
        << log.Text();
    EXPECT_NE(log.Text().find("Id is the number 4294967296, out of range 0 to 4294967295: 4294967295 used"),
              std::string::npos)
        << log.Text();
    EXPECT_EQ(log.Text().find("Id is the number 300"), std::string::npos) << "an id in range says nothing";

    EXPECT_TRUE(mAchievements.AddProgress(300, 5));
    // Id 0xFFFFFFFF has target 2, so adding 1 leaves it incomplete and returns false.
    EXPECT_FALSE(mAchievements.AddProgress(0xFFFFFFFFu, 1));
    EXPECT_FALSE(mAchievements.AddProgress(44, 1)) << "no definition";
    ASSERT_TRUE(mAchievements.Save(PathOf("Save1_2.dat")));
    // Records are written in ascending id order. The prize total is 7 because only id 300 is
    // complete.
    EXPECT_EQ(ReadFileBytes(PathOf("Save1_2.dat")),
              KindTwo(7, {{0, 0, 0}, {255, 0, 0}, {300, 5, 1}, {0xFFFFFFFFu, 1, 0}}));

    AchievementSystem again;
    // The same ids in another order and with no prizes. The load still matches by id, and the
    // total of 7 comes from the file.
    TestSupport::DefineAchievements(again,
                                    R"({ {Id = 0xFFFFFFFF, MaxProgress = 2}, {Id = 300, MaxProgress = 5},
                                                {Id = 0}, {Id = 255} })");
    ASSERT_TRUE(again.Load(PathOf("Save1_2.dat")));
    ASSERT_NE(again.GetData(300), nullptr);
    EXPECT_EQ(again.GetData(300)->mProgress, 5u);
    EXPECT_TRUE(again.GetData(300)->IsComplete());
    EXPECT_EQ(again.GetData(0xFFFFFFFFu)->mProgress, 1u);
    EXPECT_EQ(again.mPrizeTotal, 7u);
}

TEST_F(AchievementSystemTest, DamagedFilesAreRefusedKeptAsideAndLeaveNothing)
{
    TestSupport::DefineAchievements(mAchievements, Definitions(3));
    // Three good records; every damaged variant below starts from these 48 bytes.
    const Bytes good = KindTwo(15, {{0, 4, 0}, {1, 10, 3}, {2, 2, 0}});
    std::vector<std::pair<std::string, Bytes>> hostile;
    // Every truncation from 0 to 47 bytes is tried.
    for (std::size_t size = 0; size < good.size(); ++size)
    {
        hostile.emplace_back("cut to " + std::to_string(size), Bytes(good.begin(), good.begin() + size));
    }
    Bytes longer = good;
    longer.push_back(0);
    hostile.emplace_back("one byte more", longer);
    Bytes huge = good;
    // Bytes 8 to 11 form the record count word.
    huge[8] = huge[9] = huge[10] = huge[11] = 0xFF;
    hostile.emplace_back("count 2^32-1", huge);
    Bytes four = good;
    four[8] = 4;
    hostile.emplace_back("count one more than the records", four);
    hostile.emplace_back("version 878", KindTwo(15, {{0, 4, 0}}, SaveFormat::kVersion + 1));
    for (const auto& [what, bytes] : hostile)
    {
        // A good load first, so that a refused one must clear what it had.
        WriteFile(PathOf("good.dat"), good);
        ASSERT_TRUE(mAchievements.Load(PathOf("good.dat")));
        WriteFile(PathOf("Save1_2.dat"), bytes);
        EXPECT_FALSE(mAchievements.Load(PathOf("Save1_2.dat"))) << what;
        ExpectNothing(what);
        // An empty file is not checked for a .bad copy.
        if (!bytes.empty())
        {
            EXPECT_EQ(ReadFileBytes(PathOf("Save1_2.dat.bad")), bytes) << what;
        }
        // Removed so the next case checks a copy of its own bytes.
        std::filesystem::remove(PathOf("Save1_2.dat.bad"));
    }
    // A missing file also fails and leaves nothing loaded.
    EXPECT_FALSE(mAchievements.Load(PathOf("missing.dat")));
    ExpectNothing("a missing file");
}

// The reward queue at the end of the saved level.
TEST_F(AchievementSystemTest, TheRewardQueueComesBackInOrderAndRefusesDamagedTails)
{
    // Ids 0 to 14 are defined, so 40 below is undefined.
    TestSupport::DefineAchievements(mAchievements, Definitions(15));
    RewardAlertSystemGui rewards;
    Korrin::BinaryWriter out;
    for (const std::uint32_t id : {3u, 7u, 1u})
    {
        rewards.AddReward(id);
    }
    // A repeated id is not queued twice: the restored queue holds three ids.
    rewards.AddReward(7);
    rewards.Save(out);
    const Bytes good = out.Bytes();
    // A count word plus three ids: 4 + 3 * 4 = 16 bytes.
    EXPECT_EQ(good.size(), 16u);

    RewardAlertSystemGui restored;
    Korrin::BinaryReader in(good);
    ASSERT_TRUE(restored.Load(in));
    EXPECT_EQ(restored.Pending(), (std::deque<std::uint32_t>{3, 7, 1}));

    Korrin::BinaryWriter odd;
    // Count 5, then 2, 40, 2, 6, 9. The undefined 40 and the second 2 are dropped, which leaves 2,
    // 6, 9 and raises no report.
    for (const std::uint32_t word : {5u, 2u, 40u, 2u, 6u, 9u})
    {
        odd.WriteU32(word);
    }
    Korrin::BinaryReader oddIn(odd.Bytes());
    ASSERT_TRUE(restored.Load(oddIn));
    EXPECT_EQ(restored.Pending(), (std::deque<std::uint32_t>{2, 6, 9}))
        << "undefined and repeated ids dropped";
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty());

    // Every shorter stream must fail and leave the queue empty.
    for (std::size_t size = 0; size < good.size(); ++size)
    {
        Korrin::BinaryReader cut(std::span<const std::uint8_t>(good.data(), size));
        EXPECT_FALSE(restored.Load(cut)) << "cut to " << size;
        EXPECT_TRUE(restored.Pending().empty()) << "cut to " << size;
    }
    Bytes huge = good;
    // A count of 0xFFFFFFFF with only three ids behind it is refused.
    huge[0] = huge[1] = huge[2] = huge[3] = 0xFF;
    Korrin::BinaryReader hugeIn(huge);
    EXPECT_FALSE(restored.Load(hugeIn));
    EXPECT_TRUE(restored.Pending().empty());
}
