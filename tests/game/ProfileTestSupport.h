/*
 * Gives the profile tests raw byte reading and writing, the player list's checksum, fixture paths,
 * and a World that builds the objects a profile load fills and gathers them into a Snapshot.
 * SaveFolderTest gives each test a fresh save folder and points the game at it. A test derives
 * from SaveFolderTest, copies fixtures in, then builds a World and loads. Snapshot's defaulted
 * equality lets two loads be compared field by field.
 */
#pragma once

#include "game/GUI/Board/ProgressBoardManager.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/GameInfo.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Profile/Profile.h"
#include "game/Shell/Main.h"
#include "game/Util/GameGlobals.h"
#include "platform/System/Folders.h"
#include "tests/support/AchievementDefinitions.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ProfileTestSupport
{

// A missing file leaves the stream failed, so the range is empty and an empty vector comes back.
inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // Truncates, so the file's new size is exactly the vector's size; the folder must already
    // exist.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The player list's last 8 bytes are the sum of the others: recomputed after a test changed a field.
inline std::vector<std::uint8_t> WithChecksum(std::vector<std::uint8_t> bytes)
{
    // The input must hold at least the 8 old sum bytes, which are dropped here before the rest is
    // summed.
    bytes.resize(bytes.size() - 8);
    std::uint64_t sum = 0;
    for (const std::uint8_t byte : bytes)
    {
        sum += byte;
    }
    // Appends the sum lowest byte first: a sum of 0x0102 gives 02 01 followed by six zero bytes.
    for (int shift = 0; shift < 64; shift += 8)
    {
        bytes.push_back(static_cast<std::uint8_t>(sum >> shift));
    }
    return bytes;
}

inline std::filesystem::path FixturePath(const std::string& name)
{
    return std::filesystem::path(WF_FIXTURES_DIR) / "saves" / name;
}

// The sample player's files: the list, kinds 1, 2, 3, 5 and the best times.
inline const std::vector<std::string>& StoredFiles()
{
    static const std::vector<std::string> files = {"Users.dat",   "Save2_1.dat", "Save2_2.dat",
                                                   "Save2_3.dat", "Save2_5.dat", "Save0b.dat"};
    return files;
}

// The goals of the level that Save2_4.dat continues, as its level file gives them: 2000 money and 5 units
// of goods 84 (the save has 766 money and 2 units still to go).
inline void AddSavedLevelGoals(LevelTaskInfo& task)
{
    // Clearing first keeps goals left by earlier setup out, so the task holds exactly these two.
    task.ClearGoals();
    task.AddGoal(LevelTaskInfo::kMoneyGoods, 2000);
    task.AddGoal(84, 5);
}

// Everything the profile's files decide, gathered after a load.
struct Snapshot
{
    std::vector<std::u16string> names;
    std::vector<std::uint32_t> numbers;
    std::int32_t selected = 0;
    std::uint32_t current = 0;
    std::uint32_t next = 0;
    bool loaded = false;
    float sound = 0;
    float music = 0;
    int tips = 0;
    int display = 0;
    bool pretty = false;
    std::uint32_t achievementProgress = 0;
    bool achievementComplete = false;
    std::uint32_t prizes = 0;
    std::uint16_t gardenLevel = 0;
    std::uint16_t millLevel = 0;
    int millOwned = 0;
    std::uint32_t shownBoard = 0;
    std::size_t rivalEntries = 0;
    int hint = 0;
    std::uint16_t highest = 0;
    std::uint32_t money = 0;
    std::int32_t stage = 0;
    std::array<bool, 6> flags{};
    std::vector<std::int32_t> passes;
    std::u16string bestName;
    std::uint32_t bestSeconds = 0;
    std::u16string playerName;

    bool operator==(const Snapshot&) const = default;
};

// A running game's profile and the objects its files fill, on a save folder of the test's own.
class World
{
public:
    World()
    {
        // Reset here so Snapshot::pretty shows only what this World's load sets, not a value left
        // by an earlier test.
        GameGlobals::prettyCursor = false;
        // The game's achievements 0 to 14, as the stored player's file has them.
        std::string definitions =
            "{ {Id = 1, MaxProgress = 5, Prize = 10}, {Id = 9, MaxProgress = 1, Prize = 50},";
        // Take reads achievements 1 and 9, so both must be among the definitions given here.
        for (int id = 0; id <= 14; ++id)
        {
            definitions += " {Id = " + std::to_string(id) + ", MaxProgress = 3},";
        }
        TestSupport::DefineAchievements(*AchievementSystem::GetInstance(), definitions + " }");
    }

    Snapshot Take()
    {
        Snapshot shot;
        for (const Profile::Player& player : profile.GetPlayers())
        {
            shot.names.push_back(player.name);
            shot.numbers.push_back(player.number);
        }
        shot.selected = profile.GetSelectedIndex();
        shot.current = profile.currentPlayer;
        shot.next = profile.nextPlayerNumber;
        shot.loaded = profile.IsLoaded();
        shot.sound = profile.GetSettings().soundVolume;
        shot.music = profile.GetSettings().musicVolume;
        shot.tips = profile.GetSettings().tipsEnabled;
        shot.display = profile.displayMode;
        shot.pretty = GameGlobals::prettyCursor;
        // Only achievements 1 and 9, costs 5 and 26 and the first best time are captured.
        // Comparing snapshots catches no change to other entries.
        AchievementSystem* achievements = AchievementSystem::GetInstance();
        shot.achievementProgress = achievements->GetData(1)->mProgress;
        shot.achievementComplete = achievements->GetData(9)->IsComplete();
        shot.prizes = achievements->mPrizeTotal;
        TableCost* table = TableCost::GetInstance();
        shot.gardenLevel = table->GetCostPtr(5)->upgradeLevel;
        shot.millLevel = table->GetCostPtr(26)->upgradeLevel;
        shot.millOwned = table->GetCostPtr(26)->owned;
        shot.shownBoard = boards.GetBoards().shownIndex;
        shot.rivalEntries = boards.GetBoards().rivals.entries.size();
        GameInfo* info = GameInfo::GetInstance();
        shot.hint = profile.mapHint;
        shot.highest = info->highestLevel;
        shot.money = info->totalMoney;
        shot.stage = profile.storyStage;
        shot.flags = profile.storyFlags;
        // Only the first six levels' pass types are recorded.
        for (std::size_t level = 0; level < 6; ++level)
        {
            shot.passes.push_back(info->passTypes[level]);
        }
        shot.bestName = gBestTimes[0].name;
        shot.bestSeconds = gBestTimes[0].seconds;
        shot.playerName = info->playerName;
        return shot;
    }

    // What the main menu does when it starts.
    Snapshot StartAndTake()
    {
        // Same order as the main menu: the player list first, then everything else.
        profile.LoadUserList(true);
        profile.LoadAll();
        return Take();
    }

    // Members are built in declaration order, so Main and the boards exist before the profile that
    // fills them, and are destroyed after it.
    Main main;
    ProgressBoardManager boards;
    Profile profile;
};

class SaveFolderTest : public ::testing::Test
{
protected:
    // Runs before each test, so every test starts with an empty folder of its own.
    void SetUp() override
    {
        // A parameterised test's name holds a '/': the folder must stay one level deep, or its parent
        // is left behind in the temporary folder.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        // The process id keeps test binaries run at the same time apart. The test's name keeps the
        // tests within one binary apart.
        mFolder = std::filesystem::temp_directory_path() /
                  ("wf_profile_" + std::to_string(::getpid()) + "_" + test);
        // Clears anything a crashed earlier run with the same name left behind.
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        // The game's save code uses this folder until TearDown sets it back to empty.
        Platform::Folders::SetSaveFolder(mFolder.string());
    }

    void TearDown() override
    {
        Platform::Folders::SetSaveFolder("");
        std::filesystem::remove_all(mFolder);
    }

    void CopyFixture(const std::string& name)
    {
        // Overwrites, so repeated calls in a case loop restore files that an earlier case removed
        // or damaged.
        std::filesystem::copy_file(FixturePath(name), mFolder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    void CopyStoredFixtures()
    {
        for (const std::string& name : StoredFiles())
        {
            CopyFixture(name);
        }
    }

    std::filesystem::path PathOf(const std::string& name) const { return mFolder / name; }

    std::filesystem::path mFolder;
};

} // namespace ProfileTestSupport
