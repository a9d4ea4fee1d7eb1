/*
 * Tests the player profile's files against stored fixtures, from a SaveFolderTest whose folder
 * each test fills before it builds a World. StartAndTake loads what is on disk and returns a
 * Snapshot of the loaded fields, so the files must be in place before it runs. The tests then save
 * and compare bytes with the fixtures, read fields at fixed offsets, damage or cut the level save
 * to see it set aside as ".bad", and check clamping, player numbering, the save folder, default
 * volumes and story flags.
 */
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Sound/SoundManager.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/RewardAlertSystemGui.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/SaveLoadManager.h"
#include "game/Profile/AppDataFolder.h"
#include "game/Util/SaveFormat.h"
#include "platform/Sound/SoundDevice.h"
#include "tests/engine/LogCapture.h"
#include "tests/game/ProfileTestSupport.h"
#include "tests/support/ReportRecorder.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

using namespace ProfileTestSupport;

// Adds nothing to SaveFolderTest, which supplies mFolder; the tests below rely on its setup alone.
class ProfileTest : public SaveFolderTest
{
};

TEST_F(ProfileTest, LoadingTheFixturesGivesTheirFields)
{
    // The fixtures are copied before the World exists, because its start reads whatever is in the
    // folder at that moment.
    CopyStoredFixtures();
    World world;
    const Snapshot shot = world.StartAndTake();

    EXPECT_EQ(shot.names, (std::vector<std::u16string>{u"Ann", u"Bob"}));
    EXPECT_EQ(shot.numbers, (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ(shot.selected, 1);
    // The current player number comes from the selection: numbers {0, 2} with selected index 1
    // gives player 2, Bob's.
    EXPECT_EQ(shot.current, 2u);
    // Stored as 3 in Users.dat; a load never lowers it below the highest listed number plus one
    // (see ANewPlayerNeverTakesTheNumberOfAListedOne).
    EXPECT_EQ(shot.next, 3u);
    EXPECT_TRUE(shot.loaded);
    EXPECT_EQ(shot.playerName, u"Bob");

    EXPECT_EQ(shot.sound, 0.5f);
    EXPECT_EQ(shot.music, 0.25f);
    EXPECT_EQ(shot.tips, 0);
    EXPECT_EQ(shot.display, 1);
    EXPECT_TRUE(shot.pretty);

    EXPECT_EQ(shot.achievementProgress, 3u);
    EXPECT_TRUE(shot.achievementComplete);
    EXPECT_EQ(shot.prizes, 50u);

    EXPECT_EQ(shot.gardenLevel, 2);
    EXPECT_EQ(shot.millLevel, 1);
    EXPECT_EQ(shot.millOwned, 1);
    EXPECT_EQ(shot.shownBoard, 0u);
    // The stored board is at its last stage: two rivals race on.
    EXPECT_EQ(shot.rivalEntries, 2u);

    EXPECT_EQ(shot.hint, 1);
    EXPECT_EQ(shot.highest, 5);
    EXPECT_EQ(shot.money, 4321u);
    EXPECT_EQ(shot.stage, 2);
    EXPECT_EQ(shot.flags, (std::array<bool, 6>{true, false, true, false, false, false}));
    // One pass per level in order; level 6 holds -1 where levels 1 to 5 hold 0 to 2.
    EXPECT_EQ(shot.passes, (std::vector<std::int32_t>{2, 1, 2, 0, 1, -1}));

    EXPECT_EQ(shot.bestName, u"Ann");
    EXPECT_EQ(shot.bestSeconds, 40u);
}

// Each stored file is removed before the save, so a file the save skips fails the comparison
// instead of matching its leftover copy.
TEST_F(ProfileTest, SavingWritesEveryFileByteForByte)
{
    CopyStoredFixtures();
    World world;
    world.StartAndTake();
    for (const std::string& name : StoredFiles())
    {
        std::filesystem::remove(PathOf(name));
    }
    // SaveAll does not cover the settings, so they are saved and checked separately through
    // SaveSettings' result.
    world.profile.SaveAll();
    EXPECT_TRUE(world.profile.SaveSettings());
    for (const std::string& name : StoredFiles())
    {
        // The file name is streamed into the failure so a mismatch says which file differs.
        EXPECT_EQ(ReadBytes(PathOf(name)), ReadBytes(FixturePath(name))) << name;
    }
    // No running level: no level file.
    EXPECT_FALSE(std::filesystem::exists(PathOf("Save2_4.dat")));
}

namespace
{

// A little-endian field of a file's bytes, read at its offset without the profile's own reader.
template <typename T>
T FieldAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    // Value-initialised, so a field running past the end of a short file reads as zero and fails
    // its expectation instead of reading beyond the vector.
    T value{};
    if (offset + sizeof(T) <= bytes.size())
    {
        // memcpy copies the bytes into the value without requiring the offset to be aligned for T.
        std::memcpy(&value, bytes.data() + offset, sizeof(T));
    }
    return value;
}

// Reads length UTF-16 code units; for example "Ann" at offset 18 takes bytes 18 to 23.
std::u16string NameAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t length)
{
    std::u16string name;
    for (std::size_t i = 0; i < length; ++i)
    {
        // Each code unit is two bytes, so unit i sits at offset + 2 * i.
        name.push_back(FieldAt<char16_t>(bytes, offset + 2 * i));
    }
    return name;
}

} // namespace

// Each file the profile writes, read field by field at the offsets of its layout.
TEST_F(ProfileTest, EachSavedFileHoldsItsFieldsAtTheirOffsets)
{
    // The same start and save as SavingWritesEveryFileByteForByte, so the bytes inspected here are
    // the profile's own output, not the copied fixtures.
    CopyStoredFixtures();
    World world;
    world.StartAndTake();
    for (const std::string& name : StoredFiles())
    {
        std::filesystem::remove(PathOf(name));
    }
    world.profile.SaveAll();
    ASSERT_TRUE(world.profile.SaveSettings());
    // Every file written here starts with this version as its first four bytes.
    constexpr std::uint32_t kVersion = 877;

    const std::vector<std::uint8_t> users = ReadBytes(PathOf("Users.dat"));
    EXPECT_EQ(FieldAt<std::uint32_t>(users, 0), kVersion);
    EXPECT_EQ(FieldAt<std::uint32_t>(users, 4), 3u) << "next player number";
    EXPECT_EQ(FieldAt<std::uint32_t>(users, 8), 2u) << "players";
    EXPECT_EQ(FieldAt<std::int32_t>(users, 12), 1) << "selected index";
    // Each player entry is a u16 name length, the name's UTF-16 units, then a u32 number: Ann
    // takes bytes 16 to 27, Bob 28 to 39.
    EXPECT_EQ(FieldAt<std::uint16_t>(users, 16), 3u);
    EXPECT_EQ(NameAt(users, 18, 3), u"Ann");
    EXPECT_EQ(FieldAt<std::uint32_t>(users, 24), 0u);
    EXPECT_EQ(NameAt(users, 30, 3), u"Bob");
    EXPECT_EQ(FieldAt<std::uint32_t>(users, 36), 2u);
    // 40 bytes of header and entries followed by an 8-byte checksum make 48.
    ASSERT_EQ(users.size(), 48u);
    std::uint64_t sum = 0;
    // The checksum is the plain sum of bytes 0 to 39, each read as an unsigned byte, kept in 64
    // bits.
    for (std::size_t i = 0; i < 40; ++i)
    {
        sum += users[i];
    }
    EXPECT_EQ(FieldAt<std::uint64_t>(users, 40), sum) << "the checksum";

    const std::vector<std::uint8_t> settings = ReadBytes(PathOf("Save2_1.dat"));
    // Version, two floats and three bytes: 4 + 4 + 4 + 3 = 15.
    ASSERT_EQ(settings.size(), 15u);
    EXPECT_EQ(FieldAt<std::uint32_t>(settings, 0), kVersion);
    EXPECT_EQ(FieldAt<float>(settings, 4), 0.5f) << "sound volume";
    EXPECT_EQ(FieldAt<float>(settings, 8), 0.25f) << "music volume";
    EXPECT_EQ(settings[12], 0) << "tips";
    EXPECT_EQ(settings[13], 1) << "display mode";
    EXPECT_EQ(settings[14], 1) << "pretty cursor";

    const std::vector<std::uint8_t> achievements = ReadBytes(PathOf("Save2_2.dat"));
    EXPECT_EQ(FieldAt<std::uint32_t>(achievements, 0), kVersion);
    EXPECT_EQ(FieldAt<std::uint32_t>(achievements, 4), 50u) << "prize total";
    // A 12-byte header (version, prize total, record count) followed by 12 bytes per record.
    EXPECT_EQ(achievements.size(), 12u + 12u * FieldAt<std::uint32_t>(achievements, 8));

    // The records in ascending id order, three bytes each: 1, 5 (garden), 10, 14, 17, 26 (mill), ...
    const std::vector<std::uint8_t> upgrades = ReadBytes(PathOf("Save2_3.dat"));
    EXPECT_EQ(FieldAt<std::uint32_t>(upgrades, 0), kVersion);
    // Record n starts at 4 + 3n with a u16 level, and its third byte is the owned flag; the garden
    // is record 1 and the mill record 5, so the mill's owned byte is at 4 + 15 + 2 = 21.
    EXPECT_EQ(FieldAt<std::uint16_t>(upgrades, 4 + 3 * 1), 2u) << "garden level";
    EXPECT_EQ(FieldAt<std::uint16_t>(upgrades, 4 + 3 * 5), 1u) << "mill level";
    EXPECT_EQ(upgrades[4 + 3 * 5 + 2], 1) << "mill owned";
    // The shown board is a u32 at offset 70, after the records.
    EXPECT_EQ(FieldAt<std::uint32_t>(upgrades, 70), 0u) << "the rivals' board is shown";

    const std::vector<std::uint8_t> map = ReadBytes(PathOf("Save2_5.dat"));
    ASSERT_EQ(map.size(), 289u);
    EXPECT_EQ(FieldAt<std::uint32_t>(map, 0), kVersion);
    // The map file packs its fields without padding: hint byte at 4, u16 highest level at 5, i32
    // money at 7, i32 stage at 11, six flag bytes at 15 to 20, then one i32 pass per level from
    // 21.
    EXPECT_EQ(map[4], 1) << "map hint";
    EXPECT_EQ(FieldAt<std::uint16_t>(map, 5), 5u) << "highest level";
    EXPECT_EQ(FieldAt<std::int32_t>(map, 7), 4321) << "money";
    EXPECT_EQ(FieldAt<std::int32_t>(map, 11), 2) << "story stage";
    EXPECT_EQ(std::vector<std::uint8_t>(map.begin() + 15, map.begin() + 21),
              (std::vector<std::uint8_t>{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(FieldAt<std::int32_t>(map, 21), 2) << "level 1's pass";
    EXPECT_EQ(FieldAt<std::int32_t>(map, 21 + 4 * 5), -1) << "level 6's pass";

    const std::vector<std::uint8_t> times = ReadBytes(PathOf("Save0b.dat"));
    EXPECT_EQ(FieldAt<std::uint32_t>(times, 0), kVersion);
    // Unlike Users.dat, which stores the name length as a u16, this file stores it as a u32, so
    // the name starts at 8.
    EXPECT_EQ(FieldAt<std::uint32_t>(times, 4), 3u) << "the name's length, a u32 here";
    EXPECT_EQ(NameAt(times, 8, 3), u"Ann");
    EXPECT_EQ(FieldAt<std::uint32_t>(times, 18), 40u) << "seconds";

    // The level in play (what SaveGame writes, see TheLevelInPlayRoundTrips).
    const std::vector<std::uint8_t> level = ReadBytes(FixturePath("Save2_4.dat"));
    // The level file is read from the fixture, since SaveAll wrote none.
    EXPECT_EQ(FieldAt<std::uint32_t>(level, 0), kVersion);
    EXPECT_EQ(FieldAt<std::int32_t>(level, 4), 4) << "level in play";
    EXPECT_EQ(FieldAt<std::int32_t>(level, 8), 7) << "sales count";
}

TEST_F(ProfileTest, TheLevelInPlayRoundTrips)
{
    CopyStoredFixtures();
    CopyFixture("Save2_4.dat");
    World world;
    world.StartAndTake();

    // Kept alive for the whole test, as in each test that loads the level save.
    SaveLoadManager records;
    LevelTaskInfo task;
    // The saved level is 4 while the task is level 5; the tests below pair these two numbers in
    // the same way.
    task.level = 5;
    AddSavedLevelGoals(task);
    // GetSavedGameLevel gives the level in play only when the save on disk belongs to it: the file
    // holds 4, so 3 gets -1.
    world.profile.levelInPlay = 3;
    EXPECT_EQ(world.profile.GetSavedGameLevel(), -1);
    world.profile.levelInPlay = 4;
    EXPECT_EQ(world.profile.GetSavedGameLevel(), 4);

    // LoadGame takes no task, yet fills this local one, so the task must exist before the call.
    EXPECT_EQ(world.profile.LoadGame(), Profile::LoadGameResult::Loaded);
    EXPECT_EQ(task.money, 1234);
    EXPECT_EQ(task.reserved[0], 3);
    EXPECT_EQ(task.levelTime, 75.5f);
    EXPECT_EQ(task.goals[0].remaining, 766);
    EXPECT_EQ(task.goals[1].remaining, 2);
    EXPECT_EQ(world.profile.salesCount, 7);

    // Removed first, so the comparison shows SaveGame wrote the file anew with the same bytes it
    // read.
    std::filesystem::remove(PathOf("Save2_4.dat"));
    EXPECT_TRUE(world.profile.SaveGame());
    EXPECT_EQ(ReadBytes(PathOf("Save2_4.dat")), ReadBytes(FixturePath("Save2_4.dat")));

    world.profile.DeleteSavedGame();
    EXPECT_FALSE(std::filesystem::exists(PathOf("Save2_4.dat")));
    EXPECT_EQ(world.profile.GetSavedGameLevel(), -1);
    // Once the file is gone, loading reports NoSave rather than Damaged.
    EXPECT_EQ(world.profile.LoadGame(), Profile::LoadGameResult::NoSave);
}

TEST_F(ProfileTest, ADamagedLevelSaveIsKeptAsideAndTheLevelStartsWithItsGoals)
{
    CopyStoredFixtures();
    World world;
    world.StartAndTake();
    SaveLoadManager records;
    LevelTaskInfo task;
    task.level = 5;
    AddSavedLevelGoals(task);
    world.profile.levelInPlay = 4;

    std::vector<std::uint8_t> fixture = ReadBytes(FixturePath("Save2_4.dat"));
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    // The goals' record ends with its length, then the reward queue's 4 bytes.
    std::vector<std::uint8_t> wrongLength = fixture;
    // The record's length is the four bytes before the last four, so size - 8 is its first byte;
    // 11 makes it disagree with the record.
    wrongLength[fixture.size() - 8] = 11;
    cases.push_back({"record length differs", wrongLength});
    std::vector<std::uint8_t> otherGoals = fixture;
    // Byte 22 lies inside the goals' record; 3 gives a goal the level in play does not have.
    otherGoals[22] = 3;
    cases.push_back({"goals the level does not have", otherGoals});
    std::vector<std::uint8_t> wrongLevel = fixture;
    // Byte 4 starts the level number, so 9 stands in for 4.
    wrongLevel[4] = 9;
    cases.push_back({"another level", wrongLevel});
    std::vector<std::uint8_t> wrongVersion = fixture;
    // 877 is 0x36D, stored low byte first, so 0x6E turns it into 878.
    wrongVersion[0] = 0x6E;
    cases.push_back({"another version", wrongVersion});
    // Cut anywhere but at the end of the records (a save without its reward queue, which loads).
    constexpr std::size_t kRewardQueueBytes = 4;
    // Every prefix from 0 bytes to one short of the whole, except the one ending before the reward
    // queue, which is a valid older save.
    for (std::size_t size = 0; size < fixture.size(); ++size)
    {
        // With the fixture's size of S, the only prefix left out is S - 4.
        if (size != fixture.size() - kRewardQueueBytes)
        {
            cases.push_back(
                {"truncated", std::vector<std::uint8_t>(fixture.begin(), fixture.begin() + size)});
        }
    }
    std::vector<std::uint8_t> longer = fixture;
    longer.push_back(0);
    cases.push_back({"a byte after the reward queue", longer});
    for (const Case& c : cases)
    {
        WriteBytes(PathOf("Save2_4.dat"), c.bytes);
        // Each case starts without a kept-aside file, so the one found afterwards is this case's
        // own.
        std::filesystem::remove(PathOf("Save2_4.dat.bad"));
        // Resetting the shown window lets the check below see the window LoadGame opens for the
        // damaged level.
        world.main.GetGameGuiManager()->Show(GameGuiManager::kNoWindow);
        // Cleared per case, so the single box counted is the one this load showed.
        TestSupport::ReportRecorder::Clear();
        EXPECT_EQ(world.profile.LoadGame(), Profile::LoadGameResult::Damaged)
            << c.what << " " << c.bytes.size();
        // The player asked to continue and gets a level at 00:00: told so, once.
        ASSERT_EQ(TestSupport::ReportRecorder::Boxes().size(), 1u) << c.what;
        EXPECT_NE(TestSupport::ReportRecorder::Boxes()[0].text.find("level 5 cannot be continued"),
                  std::string::npos)
            << TestSupport::ReportRecorder::Boxes()[0].text;
        EXPECT_FALSE(std::filesystem::exists(PathOf("Save2_4.dat"))) << c.what;
        EXPECT_EQ(ReadBytes(PathOf("Save2_4.dat.bad")), c.bytes) << c.what;
        EXPECT_EQ(world.main.GetGameGuiManager()->GetShown(), 1) << c.what;
        // A damaged save leaves the sales count at 0, with nothing kept from a partial read.
        EXPECT_EQ(world.profile.salesCount, 0) << c.what;
    }
}

// A level save written while the level's file was damaged (a goal's target read out of its range and
// clamped) asks more of a goal than the mended level does: it loads back, the goal asking for the level's
// target, with the clamp in the log and the file's verdict; nothing is set aside and no box is shown.
TEST_F(ProfileTest, ALevelSaveAskingMoreOfAGoalThanTheLevelNowDoesLoadsBack)
{
    // Unlike the damaged cases, the saved file here is intact; only the level's goals are changed.
    CopyStoredFixtures();
    CopyFixture("Save2_4.dat");
    World world;
    world.StartAndTake();
    SaveLoadManager records;
    LevelTaskInfo task;
    task.level = 5;
    task.ClearGoals();
    // The level's goals are rebuilt so the second now asks for 1 where the save still has 2 left.
    task.AddGoal(LevelTaskInfo::kMoneyGoods, 2000);
    task.AddGoal(84, 1); // the save has 2 of them still to sell
    world.profile.levelInPlay = 4;
    TestSupport::ReportRecorder::Clear();
    TestSupport::LogCapture log;

    EXPECT_EQ(world.profile.LoadGame(), Profile::LoadGameResult::Loaded);
    // The 2 remaining from the save is clamped to the level's target of 1.
    EXPECT_EQ(task.goals[1].remaining, 1);
    EXPECT_EQ(task.levelTime, 75.5f) << "the level goes on where it was";
    EXPECT_EQ(task.money, 1234);
    EXPECT_FALSE(std::filesystem::exists(PathOf("Save2_4.dat.bad")));
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty());
    // The clamp leaves a Clamped verdict on the file, which the load still accepts.
    EXPECT_EQ(SaveFormat::GetVerdict(PathOf("Save2_4.dat")).outcome, SaveFormat::Outcome::Clamped);
    EXPECT_NE(log.Text().find("goals asked for more than the level's targets"), std::string::npos)
        << log.Text();
}

// A level save that the map does not offer to continue is still the player's file: the save of the level
// started in its place, or its deletion after a win, keeps it aside first. A readable save of another
// level is the slot's normal replacement.
TEST_F(ProfileTest, ALevelSaveThatCannotBeContinuedIsKeptAsideBeforeItIsReplaced)
{
    // A single World serves every case and both ends, the level save being rewritten before each.
    CopyStoredFixtures();
    World world;
    world.StartAndTake();
    SaveLoadManager records;
    LevelTaskInfo task;
    task.level = 5;
    AddSavedLevelGoals(task);
    world.profile.levelInPlay = 4;

    // Three damaged variants that cannot be read as level 4, and one readable save of level 9.
    const std::vector<std::uint8_t> fixture = ReadBytes(FixturePath("Save2_4.dat"));
    std::vector<std::uint8_t> otherVersion = fixture;
    otherVersion[0] = 0x6E;
    std::vector<std::uint8_t> otherLevel = fixture;
    otherLevel[4] = 9;
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool keptAside;
    };
    const Case cases[] = {
        {"another version", otherVersion, true},
        {"cut to 0 bytes", {}, true},
        {"cut to 4 bytes", std::vector<std::uint8_t>(fixture.begin(), fixture.begin() + 4), true},
        {"a save of another level", otherLevel, false},
    };
    // Each case is run twice, once replaced by SaveGame and once removed by DeleteSavedGame.
    for (const Case& test : cases)
    {
        for (const bool deleted : {false, true})
        {
            const std::string what = std::string(test.what) + (deleted ? ", deleted" : ", saved over");
            WriteBytes(PathOf("Save2_4.dat"), test.bytes);
            // Removed so a ".bad" file found afterwards comes from this run's replacement or
            // deletion.
            std::filesystem::remove(PathOf("Save2_4.dat.bad"));
            // Every case, even the readable save of another level, is not offered for continuing.
            EXPECT_EQ(world.profile.GetSavedGameLevel(), -1) << what;
            // The question must not move or rewrite the file; only the replacement or deletion
            // below does.
            EXPECT_EQ(ReadBytes(PathOf("Save2_4.dat")), test.bytes) << what << ": asking reads only";
            if (deleted)
            {
                world.profile.DeleteSavedGame();
                EXPECT_FALSE(std::filesystem::exists(PathOf("Save2_4.dat"))) << what;
            }
            else
            {
                EXPECT_TRUE(world.profile.SaveGame()) << what;
                // After the save the slot belongs to level 4, whatever it held before.
                EXPECT_EQ(world.profile.GetSavedGameLevel(), 4) << what;
            }
            // Only an unreadable save is kept aside; a readable save of another level is replaced
            // without a copy.
            ASSERT_EQ(std::filesystem::exists(PathOf("Save2_4.dat.bad")), test.keptAside) << what;
            if (test.keptAside)
            {
                EXPECT_EQ(ReadBytes(PathOf("Save2_4.dat.bad")), test.bytes) << what;
            }
        }
    }
}

// A save written before the reward queue existed ends after its records: the queue is empty, not what
// the reward window's reset before the load queued.
TEST_F(ProfileTest, ALevelSaveWithoutARewardQueueContinuesWithAnEmptyOne)
{
    CopyStoredFixtures();
    World world;
    world.StartAndTake();
    SaveLoadManager records;
    LevelTaskInfo task;
    task.level = 5;
    AddSavedLevelGoals(task);
    world.profile.levelInPlay = 4;
    // An achievement marked complete gives Reset something to queue, so the test can see the load
    // empty the queue.
    AchievementSystem::GetInstance()->GetData(9)->mFlags = AchievementData::kComplete;
    // Window 7 must be the reward window; the cast gives null otherwise and the assertion stops
    // the test.
    auto* rewards = dynamic_cast<RewardAlertSystemGui*>(world.main.GetGameGuiManager()->Get(7));
    ASSERT_NE(rewards, nullptr);
    rewards->Reset();
    ASSERT_EQ(rewards->Pending().size(), 1u) << "the reset queues the unannounced achievement";

    const std::vector<std::uint8_t> fixture = ReadBytes(FixturePath("Save2_4.dat"));
    constexpr std::size_t kRewardQueueBytes = 4;
    // Dropping the last four bytes leaves the records whole and removes only the reward queue.
    WriteBytes(PathOf("Save2_4.dat"),
               std::vector<std::uint8_t>(fixture.begin(), fixture.end() - kRewardQueueBytes));
    EXPECT_EQ(world.profile.LoadGame(), Profile::LoadGameResult::Loaded);
    EXPECT_TRUE(rewards->Pending().empty());
}

TEST_F(ProfileTest, OutOfRangeMapValuesAreClamped)
{
    CopyStoredFixtures();
    std::vector<std::uint8_t> map = ReadBytes(FixturePath("Save2_5.dat"));
    // Low byte of the u16 highest level, making it 200; it loads as 66.
    map[5] = 200; // highest level 200
    map[7] = 0xFF;
    map[8] = 0xFF;
    map[9] = 0xFF;
    // All four bytes 0xFF make the i32 money -1, which loads as 0.
    map[10] = 0xFF; // money -1
    // First byte of level 1's pass makes it 112; it loads as 2, the fixture's value.
    map[21] = 0x70; // pass type 112
    WriteBytes(PathOf("Save2_5.dat"), map);
    World world;
    const Snapshot shot = world.StartAndTake();
    EXPECT_EQ(shot.highest, 66);
    EXPECT_EQ(shot.money, 0u);
    EXPECT_EQ(shot.passes[0], 2);
    // The clamps leave the story stage as stored.
    EXPECT_EQ(shot.stage, 2);
}

TEST_F(ProfileTest, SettingsOfAnotherVersionApplyNothing)
{
    CopyStoredFixtures();
    std::vector<std::uint8_t> settings = ReadBytes(FixturePath("Save2_1.dat"));
    // The version's second byte, so 0x036D becomes 0x046D.
    settings[1] = 0x04;
    WriteBytes(PathOf("Save2_1.dat"), settings);
    World world;
    // The player list is loaded first, since the settings file read is the one of the player it
    // selects.
    world.profile.LoadUserList(true);
    Profile::Settings changed;
    changed.soundVolume = 0.125f;
    // A value the file does not hold, so after the refused load it shows that nothing was applied.
    world.profile.ChangeSettings(changed);
    EXPECT_FALSE(world.profile.LoadSettings(true));
    EXPECT_EQ(world.profile.GetSettings().soundVolume, 0.125f);
    // The file of another version is kept aside with its bytes unchanged.
    EXPECT_EQ(ReadBytes(PathOf("Save2_1.dat.bad")), settings);
}

TEST_F(ProfileTest, ASelectionOutsideTheListSelectsTheFirstPlayer)
{
    // Only Users.dat is written here; no player's other files exist.
    std::vector<std::uint8_t> users = ReadBytes(FixturePath("Users.dat"));
    users[12] = 7; // selected index 7 of 2
    // WithChecksum recomputes the trailing sum over the changed bytes, so the list is read rather
    // than rejected for its checksum.
    WriteBytes(PathOf("Users.dat"), WithChecksum(users));
    World world;
    const Snapshot shot = world.StartAndTake();
    // Index 7 of a two-player list falls back to index 0, whose number is 0.
    EXPECT_EQ(shot.selected, 0);
    EXPECT_EQ(shot.current, 0u);
    EXPECT_EQ(shot.playerName, u"Ann");
}

TEST_F(ProfileTest, CreateSelectAndDeletePlayers)
{
    World world;
    // With no files, the start loads no players.
    EXPECT_FALSE(world.StartAndTake().loaded);
    // No players means no file name, and SaveAll below writes nothing.
    EXPECT_EQ(world.profile.GetSaveFileName(Profile::kMap, 0), "");
    world.profile.SaveAll();
    EXPECT_FALSE(std::filesystem::exists(PathOf("Save0_5.dat")));

    // Creating a player writes its map file at once and makes it current.
    world.profile.CreateUser(u"Ann");
    EXPECT_EQ(world.profile.currentPlayer, 0u);
    EXPECT_TRUE(std::filesystem::exists(PathOf("Save0_5.dat")));
    GameInfo::GetInstance()->highestLevel = 7;
    world.profile.SaveAll();

    // A file of an unlisted player numbered 1 is someone's progress: the new player takes the next number
    // and the file stays as it is.
    std::vector<std::uint8_t> leftover = ReadBytes(FixturePath("Save2_5.dat"));
    WriteBytes(PathOf("Save1_5.dat"), leftover);
    world.profile.storyFlags[0] = true;
    world.profile.CreateUser(u"Bob");
    // Number 1 is taken by the leftover file, so Bob gets 2.
    EXPECT_EQ(world.profile.currentPlayer, 2u);
    EXPECT_EQ(ReadBytes(PathOf("Save1_5.dat")), leftover);
    // A new player starts from zero progress, whatever was loaded before.
    EXPECT_EQ(GameInfo::GetInstance()->highestLevel, 0);
    EXPECT_FALSE(world.profile.storyFlags[0]) << "a new player does not inherit the story of the one before";
    EXPECT_EQ(GameInfo::GetInstance()->playerName, u"Bob");

    world.profile.SetSelectedIndex(0);
    world.profile.LoadAll();
    EXPECT_EQ(world.profile.currentPlayer, 0u);
    // Ann's highest level 7 was saved by the SaveAll above, so selecting and loading her brings it
    // back.
    EXPECT_EQ(GameInfo::GetInstance()->highestLevel, 7);

    world.profile.SetSelectedIndex(1);
    // Bob is selected, so his Save2_5.dat goes while the unlisted player 1's file stays.
    world.profile.DeleteUser();
    EXPECT_FALSE(std::filesystem::exists(PathOf("Save2_5.dat")));
    EXPECT_EQ(ReadBytes(PathOf("Save1_5.dat")), leftover);
    ASSERT_EQ(world.profile.GetPlayers().size(), 1u);
    EXPECT_EQ(world.profile.GetPlayers()[0].name, u"Ann");
    EXPECT_EQ(world.profile.currentPlayer, 0u);

    const auto before = ReadBytes(PathOf("Users.dat"));
    // With one player left, DeleteUser leaves the list file and the player's files as they were.
    world.profile.DeleteUser(); // the only player stays
    EXPECT_EQ(ReadBytes(PathOf("Users.dat")), before);
    EXPECT_TRUE(std::filesystem::exists(PathOf("Save0_5.dat")));
    EXPECT_EQ(world.profile.GetPlayers().size(), 1u);
}

// The player deleted is not the current one, and the current one is not last in the list: the player
// being left keeps the progress made since the last save.
TEST_F(ProfileTest, DeletingAnotherPlayerKeepsTheUnsavedProgressOfTheCurrentOne)
{
    World world;
    world.StartAndTake();
    world.profile.CreateUser(u"Ann");
    world.profile.CreateUser(u"Ben");
    world.profile.CreateUser(u"Cat");
    // Ann is loaded and then given progress that no save writes.
    world.profile.SetSelectedIndex(0);
    world.profile.LoadAll();
    ASSERT_EQ(GameInfo::GetInstance()->playerName, u"Ann");
    GameInfo::GetInstance()->highestLevel = 9;
    GameInfo::GetInstance()->totalMoney = 777;

    world.profile.SetSelectedIndex(1);
    // Deleting Ben at index 1 leaves Cat at that index, so Cat is loaded with her own zero
    // progress.
    world.profile.DeleteUser();
    ASSERT_EQ(world.profile.GetPlayers().size(), 2u);
    EXPECT_EQ(GameInfo::GetInstance()->playerName, u"Cat");
    EXPECT_EQ(GameInfo::GetInstance()->highestLevel, 0);

    // Ann's 9 and 777 return, so the switch to Cat wrote Ann's unsaved progress before loading
    // Cat.
    world.profile.SetSelectedIndex(0);
    world.profile.LoadAll();
    EXPECT_EQ(GameInfo::GetInstance()->playerName, u"Ann");
    EXPECT_EQ(GameInfo::GetInstance()->highestLevel, 9);
    EXPECT_EQ(GameInfo::GetInstance()->totalMoney, 777u);
}

// Restores an environment variable when the test ends.
class SavedVariable
{
public:
    // An unset variable leaves mValue empty, which the destructor reads as unset.
    explicit SavedVariable(const char* name) : mName(name)
    {
        if (const char* value = std::getenv(name); value != nullptr)
        {
            mValue = value;
        }
    }
    // Restores the value seen at construction, or removes the variable if it was unset then.
    ~SavedVariable()
    {
        if (mValue)
        {
            ::setenv(mName, mValue->c_str(), 1);
        }
        else
        {
            ::unsetenv(mName);
        }
    }

private:
    // Not copied; the name passed in must outlive the object, as the string literals used here do.
    const char* mName;
    std::optional<std::string> mValue;
};

// Without a chosen folder the player's files go to "wrenfold" in the application-data folder; without
// that folder there are none, rather than files in the root.
TEST_F(ProfileTest, WithoutAChosenFolderSavesGoUnderTheAppDataFolder)
{
    // Declared before the variables are changed, so both are restored when the test ends even if
    // an assertion stops it.
    SavedVariable dataHome("XDG_DATA_HOME");
    SavedVariable home("HOME");
    // An empty chosen folder makes the profile fall back to the application-data folder.
    Platform::Folders::SetSaveFolder("");
    ::setenv("XDG_DATA_HOME", mFolder.c_str(), 1);
    // A sentinel: GetAppDataFolder overwrites it only when it finds a folder.
    std::string appData = "kept";
    GetAppDataFolder(appData);
    EXPECT_EQ(appData, mFolder.string());

    World world;
    world.StartAndTake();
    world.profile.CreateUser(u"Ann");
    // The player's files land in "wrenfold" under the data folder.
    EXPECT_TRUE(std::filesystem::exists(mFolder / "wrenfold" / "Users.dat"));
    EXPECT_TRUE(std::filesystem::exists(mFolder / "wrenfold" / "Save0_5.dat"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("Users.dat")));

    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("HOME");
    appData = "kept";
    GetAppDataFolder(appData);
    // With both variables unset, no folder is found and the argument keeps its sentinel.
    EXPECT_EQ(appData, "kept");
    EXPECT_EQ(Profile::GetSaveFolder(), "");
    EXPECT_EQ(world.profile.GetSaveFileName(Profile::kMap, 0), "");
    // Without a folder every file name is empty, so nothing is written anywhere.
    EXPECT_EQ(world.profile.GetUserListFileName(), "");

    // A chosen folder is used as given, even with no application-data folder.
    Platform::Folders::SetSaveFolder(mFolder.string());
    EXPECT_EQ(Profile::GetSaveFolder(), mFolder.string())
        << "a chosen folder needs no application-data folder";
}

TEST_F(ProfileTest, ThePlayerListIsKeptWhenNoWindowShowsIt)
{
    CopyStoredFixtures();
    World world;
    world.StartAndTake();
    // With no window showing the list, saving writes back the loaded list byte for byte.
    world.profile.SaveUserList();
    EXPECT_EQ(ReadBytes(PathOf("Users.dat")), ReadBytes(FixturePath("Users.dat")));
}

TEST_F(ProfileTest, DefaultVolumesComeFromTheConfigurationClamped)
{
    // Configuration is read from the defaults fixture folder while this object lives.
    Korrin::FileSysManager files(WF_FIXTURES_DIR "/defaults");
    World world;
    // The false call gives a music volume of 0.7.
    world.profile.ApplyDefaultSettings(false);
    EXPECT_EQ(world.profile.GetSettings().musicVolume, 0.7f);
    // Set away from every expected value, so the checks below show the values were replaced.
    world.profile.ChangeSettings(Profile::Settings{0.1f, 0.2f, 1, 0, 0});
    // Started just before the call, so the log holds only what ApplyDefaultSettings writes.
    TestSupport::LogCapture log;
    world.profile.ApplyDefaultSettings(true);
    // The configured 2.5 is clamped to 1.
    EXPECT_EQ(world.profile.GetSettings().musicVolume, 1.0f);
    // The configured "loud" is not a number, so the sound keeps its default of 0.7.
    EXPECT_EQ(world.profile.GetSettings().soundVolume, 0.7f);
    // Each damaged volume is logged under the configuration's name, with its key and value.
    for (const char* line :
         {"config.cfg: DefaultSettings.Music is the number 2.5, out of range 0 to 1: 1 used",
          "config.cfg: DefaultSettings.Sound is the text \"loud\", not a number: its default stays"})
    {
        EXPECT_NE(log.Text().find(line), std::string::npos) << line << "\n" << log.Text();
    }
}

TEST_F(ProfileTest, ANewPlayerNeverTakesTheNumberOfAListedOne)
{
    CopyStoredFixtures();
    std::vector<std::uint8_t> users = ReadBytes(FixturePath("Users.dat"));
    // Next number 1, although player 2 is already listed.
    users[4] = 1; // next number 1, although player 2 is listed
    // The checksum is recomputed over the changed byte, so the list loads.
    WriteBytes(PathOf("Users.dat"), WithChecksum(users));
    World world;
    world.StartAndTake();
    // Loading raises the next number above the highest listed one: 2 + 1 = 3.
    EXPECT_EQ(world.profile.nextPlayerNumber, 3u);
    world.profile.CreateUser(u"Cid");
    EXPECT_EQ(world.profile.currentPlayer, 3u);
    // Bob's map file is untouched by the new player.
    EXPECT_EQ(ReadBytes(PathOf("Save2_5.dat")), ReadBytes(FixturePath("Save2_5.dat")));
}

TEST_F(ProfileTest, SettingsReachTheSoundAndAreSavedAsThePlayerSetThemWhileMuted)
{
    CopyStoredFixtures();
    // No sound device for this test alone: the tests after it in the process open theirs as before.
    struct OutputKindKept
    {
        // Captures the output kind on construction and restores it when the test ends.
        Platform::SoundOutputKind kind = Platform::SoundDevice::GetOutputKind();
        ~OutputKindKept() { Platform::SoundDevice::SetOutputKind(kind); }
    } kept;
    Platform::SoundDevice::SetOutputKind(Platform::SoundOutputKind::None);
    // The managers are built before the World so the profile's load reaches this sound manager.
    Korrin::LogManager log;
    Korrin::SoundManager sound(0);
    World world;
    world.StartAndTake();
    EXPECT_EQ(sound.GetEffectsVolume(), 0.5f);
    EXPECT_EQ(sound.GetMusicVolume(), 0.25f);

    // Muting changes the sound manager's output, but the file must keep the player's 0.5 and 0.25.
    sound.MuteAll(); // the game went into the background
    std::filesystem::remove(PathOf("Save2_1.dat"));
    EXPECT_TRUE(world.profile.SaveSettings());
    // The file written while muted matches the fixture byte for byte.
    EXPECT_EQ(ReadBytes(PathOf("Save2_1.dat")), ReadBytes(FixturePath("Save2_1.dat")));
}

// Settings that cannot be written: the player is told in the report window, and the log says which file
// failed; the previous settings stay for the next start.
TEST_F(ProfileTest, SettingsThatCannotBeSavedAreToldAndLogged)
{
    CopyStoredFixtures();
    // Started before the World so every line of the failed save is captured.
    TestSupport::LogCapture log;
    World world;
    world.StartAndTake();
    SaveFormat::WriteSucceeded(
        PathOf("Save2_1.dat").string()); // a failure of an earlier test told nobody yet
    TestSupport::ReportRecorder::Clear();
    std::filesystem::remove(PathOf("Save2_1.dat"));
    // A folder with the file's name makes the write fail.
    std::filesystem::create_directory(PathOf("Save2_1.dat")); // a folder where the file belongs
    EXPECT_FALSE(world.profile.SaveSettings());
    // Called again after the failure, as before it, so the failure recorded for this path does not
    // carry into what follows.
    SaveFormat::WriteSucceeded(PathOf("Save2_1.dat").string());
    ASSERT_EQ(TestSupport::ReportRecorder::Boxes().size(), 1u);
    EXPECT_EQ(TestSupport::ReportRecorder::Boxes()[0].title, "Wrenfold cannot save");
    const std::string text = log.Text();
    const std::size_t cannot = text.find("Cannot write '" + PathOf("Save2_1.dat").string() + "'");
    const std::size_t failed = text.find("Failed to save settings file");
    ASSERT_NE(cannot, std::string::npos) << text;
    ASSERT_NE(failed, std::string::npos) << text;
    // The line naming the file comes before the summary of the failed settings save.
    EXPECT_LT(cannot, failed);

    // Removing the folder lets the next save write the file.
    std::filesystem::remove(PathOf("Save2_1.dat"));
    EXPECT_TRUE(world.profile.SaveSettings());
    // The search starts after the first failure line, so only a second failure would match.
    EXPECT_EQ(log.Text().find("Failed to save settings file", failed + 1), std::string::npos)
        << "a save that is written logs no failure";
}

TEST_F(ProfileTest, SettingTheStoryStageClearsOnlyTheFlagOfTheStageHeldSoFar)
{
    World world;
    struct Case
    {
        std::int32_t held;
        std::int32_t next;
        std::int32_t expectedStage;
        std::array<bool, Profile::kStoryFlagCount> expectedFlags;
    };
    // Holding -1 clears no flag; holding 2 and moving to 3 clears flag 2; holding 5 and setting 5
    // clears flag 5; -1 is not taken, leaving stage 2 and every flag set.
    const Case cases[] = {
        {-1, 0, 0, {true, true, true, true, true, true}},
        {2, 3, 3, {true, true, false, true, true, true}},
        {5, 5, 5, {true, true, true, true, true, false}},
        {2, -1, 2, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases)
    {
        world.profile.storyStage = c.held;
        // Every flag is set before each call, so each cleared flag shows in the comparison.
        world.profile.storyFlags.fill(true);
        world.profile.SetStoryStage(c.next);
        EXPECT_EQ(world.profile.storyStage, c.expectedStage) << c.held << " -> " << c.next;
        EXPECT_EQ(world.profile.storyFlags, c.expectedFlags) << c.held << " -> " << c.next;
    }
}
