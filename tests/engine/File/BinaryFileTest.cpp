/*
 * Checks the byte-level BinaryWriter and BinaryReader and the DiskFile helpers that load and
 * replace whole files. Writer output is compared against an expected little-endian byte list and
 * then read back. The reader's failure state is sticky, and its count checks weigh a count against
 * both the bytes left and a maximum. The DiskFile tests each run in a fresh folder and check that
 * WriteReplacing leaves either the old file or the new one whole and removes its own temporary.
 * They also check that ReadAll sorts outcomes into Ok, Missing, TooLarge and Failed, and that
 * RemoveTemporaries removes links and pipes with a temporary's name but not folders.
 */
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/File/DiskFile.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// Reads the file as raw bytes through the stream buffer. A file that cannot be opened yields an
// empty vector.
std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DiskFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder name joins the process id and the current test's name, so concurrent test
        // processes and separate tests never share a folder. remove_all first clears anything left
        // by an earlier run that ended before TearDown.
        mFolder = std::filesystem::temp_directory_path() /
                  ("wf_binary_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    std::string PathOf(const std::string& name) const { return (mFolder / name).string(); }

    std::filesystem::path mFolder;
};

} // namespace

TEST(BinaryReaderWriter, FieldsRoundTripLittleEndian)
{
    // Writes append in call order with no padding, so the expected list is the fields back to
    // back. For example, 0x1234 becomes 0x34 0x12, 877 (0x36D) becomes 0x6D 0x03 0x00 0x00, and -2
    // becomes 0xFE 0xFF 0xFF 0xFF. WriteUtf16 adds no length or terminator, giving 27 bytes in
    // all.
    Korrin::BinaryWriter out;
    out.WriteU8(0xAB);
    out.WriteU16(0x1234);
    out.WriteU32(877);
    out.WriteI32(-2);
    out.WriteU64(0x0102030405060708ull);
    out.WriteF32(1.5f);
    out.WriteUtf16(u"Ab");
    const std::vector<std::uint8_t> expected = {0xAB, 0x34, 0x12, 0x6D, 0x03, 0x00, 0x00, 0xFE, 0xFF,
                                                0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02,
                                                0x01, 0x00, 0x00, 0xC0, 0x3F, 0x41, 0x00, 0x62, 0x00};
    EXPECT_EQ(out.Bytes(), expected);

    Korrin::BinaryReader in(out.Bytes());
    EXPECT_EQ(in.ReadU8(), 0xAB);
    EXPECT_EQ(in.ReadU16(), 0x1234);
    EXPECT_EQ(in.ReadU32(), 877u);
    EXPECT_EQ(in.ReadI32(), -2);
    EXPECT_EQ(in.ReadU64(), 0x0102030405060708ull);
    EXPECT_EQ(in.ReadF32(), 1.5f);
    // The first argument is the number of UTF-16 units to read (2) and the second is their maximum
    // (10). Reading exactly what was written leaves the reader both Ok and AtEnd.
    EXPECT_EQ(in.ReadUtf16(2, 10), u"Ab");
    EXPECT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
}

TEST(BinaryReaderWriter, ReadingPastTheEndFailsAndStaysFailed)
{
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    Korrin::BinaryReader in(bytes);
    // Three bytes cannot hold a U32, so the read returns 0 and marks the reader failed. Remaining
    // then reports 0 even though three bytes exist.
    EXPECT_EQ(in.ReadU32(), 0u);
    EXPECT_FALSE(in.Ok());
    EXPECT_EQ(in.ReadU8(), 0u); // the bytes that are there are not read after a failure
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(BinaryReaderWriter, CountsAreCheckedAgainstWhatIsLeftAndTheirMaximum)
{
    const std::vector<std::uint8_t> bytes(12, 0);
    struct Case
    {
        std::uint32_t count;
        std::size_t itemBytes;
        std::uint32_t maximum;
        bool accepted;
    };
    // Case by case: 3 x 4 = 12 fills the 12 bytes exactly; 4 x 4 = 16 is too many; 3 is over the
    // maximum 2; 0xFFFFFFFF x 2 needs more than 32 bits and far more than 12 bytes; a count of 0
    // with maximum 0 is accepted.
    for (const Case& c : {Case{3, 4, 10, true}, Case{4, 4, 10, false}, Case{3, 4, 2, false},
                          Case{0xFFFFFFFFu, 2, 0xFFFFFFFFu, false}, Case{0, 4, 0, true}})
    {
        // A fresh reader per case is needed because a refused count also sets the reader's Ok
        // state to false.
        Korrin::BinaryReader in(bytes);
        EXPECT_EQ(in.CheckCount(c.count, c.itemBytes, c.maximum), c.accepted)
            << c.count << " x " << c.itemBytes;
        EXPECT_EQ(in.Ok(), c.accepted);
    }
    // ReadUtf16 applies the same check, returning an empty string rather than a partial one.
    Korrin::BinaryReader in(bytes);
    EXPECT_EQ(in.ReadUtf16(7, 100), u""); // 14 bytes asked, 12 there
    EXPECT_FALSE(in.Ok());
}

TEST_F(DiskFileTest, WriteReplacingReplacesTheFileWhole)
{
    const std::string path = PathOf("save.dat");
    ASSERT_TRUE(Korrin::DiskFile::WriteReplacing(path, {1, 2, 3}));
    // The shorter second write leaves exactly {9}, with no tail of the earlier {1, 2, 3}.
    ASSERT_TRUE(Korrin::DiskFile::WriteReplacing(path, {9}));
    EXPECT_EQ(FileBytes(path), std::vector<std::uint8_t>{9});
    EXPECT_FALSE(std::filesystem::exists(Korrin::DiskFile::TemporaryName(path)));

    std::vector<std::uint8_t> read;
    EXPECT_EQ(Korrin::DiskFile::ReadAll(path, 16, read), Korrin::DiskFile::ReadResult::Ok);
    EXPECT_EQ(read, std::vector<std::uint8_t>{9});
    EXPECT_EQ(Korrin::DiskFile::ReadAll(PathOf("none.dat"), 16, read), Korrin::DiskFile::ReadResult::Missing);
    // ReadAll's second argument is a byte limit: 17 bytes against 16 gives TooLarge, and the
    // output vector is emptied even though it held {9}.
    ASSERT_TRUE(Korrin::DiskFile::WriteReplacing(path, std::vector<std::uint8_t>(17, 0)));
    EXPECT_EQ(Korrin::DiskFile::ReadAll(path, 16, read), Korrin::DiskFile::ReadResult::TooLarge);
    EXPECT_TRUE(read.empty());
}

TEST_F(DiskFileTest, AWriteThatFailsPartWayKeepsThePreviousFile)
{
    const std::string path = PathOf("save.dat");
    const std::vector<std::uint8_t> previous = {7, 7, 7, 7};
    ASSERT_TRUE(Korrin::DiskFile::WriteReplacing(path, previous));

    // A disk that fills up after 1000 bytes: the write of a larger file fails part-way.
    rlimit saved{};
    // RLIMIT_FSIZE caps the size of any file this process writes. Ignoring SIGXFSZ turns the
    // overrun into a failed write instead of ending the process. Both are restored before any
    // check, so the rest of the run writes under the usual limit.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = Korrin::DiskFile::WriteReplacing(path, std::vector<std::uint8_t>(5000, 1));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    // Only the temporary was written: the save keeps its four bytes, and the half-written
    // temporary is gone.
    EXPECT_EQ(FileBytes(path), previous);
    EXPECT_FALSE(std::filesystem::exists(Korrin::DiskFile::TemporaryName(path)));
}

// Two processes writing the same save never share a temporary: each writes one of its own name, and the
// other's, half written, is left as it is. The start's clean-up takes any process's leftovers.
TEST_F(DiskFileTest, TheTemporaryIsTheProcesssOwn)
{
    const std::string path = PathOf("save.dat");
    const std::string own = Korrin::DiskFile::TemporaryName(path);
    EXPECT_EQ(own, path + "." + std::to_string(::getpid()) + Korrin::DiskFile::kTemporarySuffix);
    // These names all have the temporary form but are not this process's own, so WriteReplacing
    // must leave them untouched.
    const std::vector<std::string> others = {path + ".tmp", path + ".1.tmp", path + ".4194305.tmp"};
    for (const std::string& other : others)
    {
        std::ofstream(other) << "half";
    }
    ASSERT_TRUE(Korrin::DiskFile::WriteReplacing(path, {5, 6}));
    EXPECT_EQ(FileBytes(path), (std::vector<std::uint8_t>{5, 6}));
    EXPECT_FALSE(std::filesystem::exists(own));
    for (const std::string& other : others)
    {
        EXPECT_EQ(FileBytes(other), (std::vector<std::uint8_t>{'h', 'a', 'l', 'f'})) << other;
    }
    // PathOf("") names the test folder itself. The three planted names are removed and returned,
    // while the save remains.
    EXPECT_EQ(Korrin::DiskFile::RemoveTemporaries(PathOf("")).size(), others.size());
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(DiskFileTest, AWriteIntoAMissingFolderFailsCleanly)
{
    EXPECT_FALSE(Korrin::DiskFile::WriteReplacing(PathOf("no/such/folder/save.dat"), {1}));
}

// Whatever holds a save's names, a write never reaches a file outside the folder and a read never waits on a
// pipe: the link under the temporary's name goes, not what it names, and a pipe or a link loop in a save's
// place is an unreadable file, said at once.
TEST_F(DiskFileTest, LinksAndPipesUnderASavesNamesLeadNothingOutOfTheFolder)
{
    // The save sits in a subfolder, so outside.txt lies outside the folder that holds the save.
    const std::string outside = PathOf("outside.txt");
    const std::string path = PathOf("saves/save.dat");
    std::filesystem::create_directories(PathOf("saves"));
    struct Case
    {
        const char* what;
        std::function<void()> plant;
    };
    const std::vector<Case> cases = {
        {"a link to a file outside under the temporary's name",
         [&]
         {
             std::ofstream(outside) << "kept";
             std::filesystem::create_symlink(outside, Korrin::DiskFile::TemporaryName(path));
         }},
        {"a link to nowhere under the temporary's name",
         [&] { std::filesystem::create_symlink(outside, Korrin::DiskFile::TemporaryName(path)); }},
        {"a pipe under the temporary's name",
         [&] { ASSERT_EQ(::mkfifo((Korrin::DiskFile::TemporaryName(path)).c_str(), 0644), 0); }},
    };
    for (const Case& tried : cases)
    {
        SCOPED_TRACE(tried.what);
        // Both files are removed before each plant, so no case inherits another's result. Only the
        // first plant creates the outside file, which is what existed records.
        std::filesystem::remove(outside);
        std::filesystem::remove(path);
        tried.plant();
        const bool existed = std::filesystem::exists(outside);
        ASSERT_TRUE(Korrin::DiskFile::WriteReplacing(path, {4, 2}));
        EXPECT_EQ(FileBytes(path), (std::vector<std::uint8_t>{4, 2}));
        EXPECT_EQ(std::filesystem::exists(outside), existed) << "a file was made outside the folder";
        if (existed)
        {
            EXPECT_EQ(FileBytes(outside), (std::vector<std::uint8_t>{'k', 'e', 'p', 't'}));
        }
        // symlink_status is used so that a dangling link still counts as present. The check passes
        // only when the entry itself was removed.
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::symlink_status(Korrin::DiskFile::TemporaryName(path))));
    }

    // The start's clean-up takes links and pipes with a temporary's name too, never a folder or a save.
    std::filesystem::create_symlink(outside, PathOf("saves/a.dat.tmp"));
    ASSERT_EQ(::mkfifo(PathOf("saves/b.dat.tmp").c_str(), 0644), 0);
    std::filesystem::create_directories(PathOf("saves/c.dat.tmp"));
    EXPECT_EQ(Korrin::DiskFile::RemoveTemporaries(PathOf("saves")).size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("saves/c.dat.tmp")));
    EXPECT_TRUE(std::filesystem::exists(path));

    std::vector<std::uint8_t> read;
    // A FIFO with no writer, a link that names itself, and a folder each give Failed; the pipe
    // case would hang the test if the read waited for a writer.
    ASSERT_EQ(::mkfifo(PathOf("saves/pipe.dat").c_str(), 0644), 0);
    EXPECT_EQ(Korrin::DiskFile::ReadAll(PathOf("saves/pipe.dat"), 16, read),
              Korrin::DiskFile::ReadResult::Failed);
    std::filesystem::create_symlink("loop.dat", PathOf("saves/loop.dat"));
    EXPECT_EQ(Korrin::DiskFile::ReadAll(PathOf("saves/loop.dat"), 16, read),
              Korrin::DiskFile::ReadResult::Failed);
    EXPECT_EQ(Korrin::DiskFile::ReadAll(PathOf("saves"), 16, read), Korrin::DiskFile::ReadResult::Failed);
}
