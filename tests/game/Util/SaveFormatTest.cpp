#include "game/Util/SaveFormat.h"

#include "game/Util/DamagedSaveNotice.h"
#include "tests/support/ReportRecorder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

// A save folder of the test's own, and the save state forgotten before and after.
class SaveFormatTest : public testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = std::filesystem::temp_directory_path() /
                  ("wf_save_format_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        SaveFormat::Forget();
    }

    void TearDown() override
    {
        SaveFormat::Forget();
        std::filesystem::remove_all(mFolder);
    }

    std::string PathOf(const std::string& name) const { return (mFolder / name).string(); }

    std::filesystem::path mFolder;
};

const std::vector<std::uint8_t> kSaveBytes = {1, 2, 3};

} // namespace

// Each file fails until a save of that same file is written: another file written meanwhile does not end
// the failing (the run would end as saved with that file stale).
TEST_F(SaveFormatTest, AFileFailsUntilThatSameFileIsWritten)
{
    SaveFormat::WriteFailed(PathOf("Save2_2.dat"), "No space left on device");
    SaveFormat::WriteFailed(PathOf("Save2_3.dat"), "No space left on device");
    ASSERT_TRUE(SaveFormat::WriteSave(PathOf("Save2_5.dat"), kSaveBytes));
    EXPECT_TRUE(SaveFormat::IsFailing()) << "another file's save";
    ASSERT_TRUE(SaveFormat::WriteSave(PathOf("Save2_2.dat"), kSaveBytes));
    EXPECT_TRUE(SaveFormat::IsFailing()) << "one of the two files";
    ASSERT_TRUE(SaveFormat::WriteSave(PathOf("Save2_3.dat"), kSaveBytes));
    EXPECT_FALSE(SaveFormat::IsFailing());
    ASSERT_EQ(TestSupport::ReportRecorder::Boxes().size(), 1u) << "one window for the streak";
    EXPECT_NE(TestSupport::ReportRecorder::Boxes()[0].text.find("when it closes"), std::string::npos);

    // A save withheld for an unread file stays failing for the run, but does not hide a new streak.
    SaveFormat::Unreadable(PathOf("Save2_1.dat"), "Input/output error");
    EXPECT_FALSE(SaveFormat::WriteSave(PathOf("Save2_1.dat"), kSaveBytes));
    SaveFormat::WriteFailed(PathOf("Save2_5.dat"), "No space left on device");
    ASSERT_TRUE(SaveFormat::WriteSave(PathOf("Save2_5.dat"), kSaveBytes));
    SaveFormat::WriteFailed(PathOf("Save2_5.dat"), "No space left on device");
    EXPECT_EQ(TestSupport::ReportRecorder::Boxes().size(), 4u) << "the unread file's window and two streaks";
    EXPECT_TRUE(SaveFormat::IsFailing());
}

// A failure of the closing save is told once the closing save is over, as what is not on disk; a streak
// told before the close is not told again.
TEST_F(SaveFormatTest, TheClosingSaveTellsWhatIsNotOnDisk)
{
    SaveFormat::BeginClosing();
    SaveFormat::WriteFailed(PathOf("Save2_5.dat"), "Input/output error");
    SaveFormat::WriteFailed(PathOf("Save0b.dat"), "Input/output error");
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty()) << "not in the middle of the save";
    SaveFormat::EndClosing();
    ASSERT_EQ(TestSupport::ReportRecorder::Boxes().size(), 1u);
    const std::string& text = TestSupport::ReportRecorder::Boxes()[0].text;
    EXPECT_NE(text.find("The game is closing"), std::string::npos) << text;
    EXPECT_NE(text.find("- the map progress, Save2_5.dat: Input/output error"), std::string::npos) << text;
    EXPECT_NE(text.find("- the best times, Save0b.dat: Input/output error"), std::string::npos) << text;
    EXPECT_EQ(text.find("when it closes"), std::string::npos) << text;
    EXPECT_TRUE(SaveFormat::IsFailing());

    TestSupport::ReportRecorder::Clear();
    SaveFormat::Forget();
    SaveFormat::WriteFailed(PathOf("Save2_5.dat"), "Input/output error");
    SaveFormat::BeginClosing();
    SaveFormat::WriteFailed(PathOf("Save2_5.dat"), "Input/output error");
    SaveFormat::EndClosing();
    EXPECT_EQ(TestSupport::ReportRecorder::Boxes().size(), 1u) << "the streak was told before the close";
}

// A file that cannot be read now is not written over, renamed or removed in the run, however often a save
// comes; the run ends as failing; a later read that succeeds takes it again.
TEST_F(SaveFormatTest, AFileThatCannotBeReadIsNotWrittenOverUntilItIsRead)
{
    const std::string path = PathOf("Save2_2.dat");
    SaveFormat::Unreadable(path, "Input/output error");
    EXPECT_TRUE(SaveFormat::IsUnreadable(path));
    EXPECT_FALSE(SaveFormat::WriteSave(path, kSaveBytes));
    EXPECT_FALSE(SaveFormat::WriteSave(path, kSaveBytes));
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing written";
    EXPECT_TRUE(SaveFormat::IsFailing());
    EXPECT_EQ(SaveFormat::FailedWrites(), 0u) << "withheld, not failed: the win's other files count";

    std::ofstream(path, std::ios::binary).put('\x01');
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(SaveFormat::ReadFile(path, bytes));
    EXPECT_FALSE(SaveFormat::IsUnreadable(path));
    EXPECT_TRUE(SaveFormat::WriteSave(path, kSaveBytes));
    EXPECT_FALSE(SaveFormat::IsFailing());
}

// The windows about saves tell, they ask nothing: one OK button (a Cancel beside it reads as "quit").
TEST_F(SaveFormatTest, TheSaveWindowsAreNoticesWithOneButton)
{
    constexpr std::uint32_t kButtons = 0xF;
    DamagedSaveNotice::Add(PathOf("Save2_2.dat"), DamagedSaveNotice::Fate::Unreadable, "Input/output error");
    DamagedSaveNotice::TellUntold();
    SaveFormat::WriteFailed(PathOf("Save2_5.dat"), "No space left on device");
    SaveFormat::Forget();
    SaveFormat::BeginClosing();
    SaveFormat::WriteFailed(PathOf("Save2_5.dat"), "No space left on device");
    SaveFormat::EndClosing();
    const std::vector<TestSupport::ReportRecorder::Box>& boxes = TestSupport::ReportRecorder::Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (const TestSupport::ReportRecorder::Box& box : boxes)
    {
        EXPECT_EQ(box.flags & kButtons, 0u) << box.title;
    }
    EXPECT_NE(boxes[0].text.find("the achievements, Save2_2.dat: could not be read (Input/output error)"),
              std::string::npos)
        << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("every achievement starts as not earned"), std::string::npos)
        << boxes[0].text;
}
