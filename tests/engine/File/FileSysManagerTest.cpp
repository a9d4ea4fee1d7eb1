#include "engine/File/FileSysManager.h"

#include "engine/File/FileData.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "tests/engine/LogCapture.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/ReportRecorder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using Korrin::FileData;
using Korrin::FileSysManager;
using TestSupport::ReportRecorder;

namespace
{

std::string Text(const FileData& data)
{
    return std::string(data.GetText(), data.GetSize());
}

// Reads a picture or sound name that the data file `giver` gave, as the loaders read it: inside the
// giver's scope, the name's own reports only logged.
bool FindNameGivenBy(FileSysManager& files, const char* giver, const std::string& name, FileData& data)
{
    const Korrin::ReportFileScope giverScope(giver);
    const Korrin::ReportFileScope nameScope(name, Korrin::ReportFileScope::Reports::LogOnly);
    return files.FindFileData(name, data);
}

class FileSysManagerTest : public testing::Test
{
protected:
    void SetUp() override { ReportRecorder::Clear(); }

    TestSupport::TempFolder mFolder{"filesys"};
    FileSysManager mFiles{mFolder.Path()};
};

} // namespace

TEST_F(FileSysManagerTest, SearchFoldersAreTriedInOrderThenThePlainPath)
{
    mFolder.Write("media/a.txt", "from media");
    mFolder.Write("data/a.txt", "from data");
    mFolder.Write("data/b.txt", "only in data");
    mFolder.Write("c.txt", "beside the folders");
    mFiles.AddDirectory("media");
    mFiles.AddDirectory("data");

    FileData data;
    ASSERT_TRUE(mFiles.FindFileData("a.txt", data, "rb"));
    EXPECT_EQ(Text(data), "from media");
    ASSERT_TRUE(mFiles.FindFileData("b.txt", data, "rb"));
    EXPECT_EQ(Text(data), "only in data");
    ASSERT_TRUE(mFiles.FindFileData("c.txt", data, "rb"));
    EXPECT_EQ(Text(data), "beside the folders");
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

TEST_F(FileSysManagerTest, AddingAFolderTwiceKeepsOneEntryAndCaseCounts)
{
    mFiles.AddDirectory("media");
    mFiles.AddDirectory("media");
    mFiles.AddDirectory("Media");
    EXPECT_EQ(mFiles.GetSearchFolders(), (std::vector<std::string>{"media", "Media"}));
}

TEST_F(FileSysManagerTest, AFileOfNBytesIsHeldWithATerminatingZero)
{
    mFolder.Write("media/bytes.bin", std::string("ab\0cd", 5));
    mFiles.AddDirectory("media");

    FileData data;
    ASSERT_TRUE(mFiles.FindFileData("bytes.bin", data));
    ASSERT_EQ(data.GetSize(), 5u);
    EXPECT_EQ(data.GetData()[2], 0);
    EXPECT_EQ(data.GetData()[5], 0);
    EXPECT_EQ(data.GetEnd(), data.GetData() + 5);
    EXPECT_EQ(data.GetPosition(), data.GetData());
}

TEST_F(FileSysManagerTest, BackslashesAndWrongLetterCaseAreFound)
{
    mFolder.Write("media/Gui/Options.gui", "layout");
    mFolder.Write("media/sounds/Click.ogg", "sound");
    mFiles.AddDirectory("MEDIA");

    struct Case
    {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"Gui\\Options.gui", "layout"},
        {"gui/options.GUI", "layout"},
        {"SOUNDS\\click.ogg", "sound"},
        {"media\\sounds\\CLICK.OGG", "sound"}, // the plain path, from the start folder
    };
    for (const Case& each : cases)
    {
        FileData data;
        ASSERT_TRUE(mFiles.FindFileData(each.name, data)) << each.name;
        EXPECT_EQ(Text(data), each.expected) << each.name;
    }
}

TEST_F(FileSysManagerTest, AFileAddedAfterItsFolderWasListedIsStillFoundIgnoringCase)
{
    mFolder.Write("media/first.txt", "1");
    mFiles.AddDirectory("media");
    FileData data;
    ASSERT_TRUE(mFiles.FindFileData("FIRST.TXT", data));

    mFolder.Write("media/second.txt", "2");
    ASSERT_TRUE(mFiles.FindFileData("Second.Txt", data));
    EXPECT_EQ(Text(data), "2");
}

TEST_F(FileSysManagerTest, AMissingFileGivesFalseQuietlyAndLeavesTheDataAlone)
{
    mFolder.Write("media/kept.txt", "kept");
    mFiles.AddDirectory("media");
    FileData data;
    ASSERT_TRUE(mFiles.FindFileData("kept.txt", data));

    EXPECT_FALSE(mFiles.FindFileData("absent.txt", data));
    EXPECT_FALSE(mFiles.FindFileData("media", data)) << "a folder is not a file";
    EXPECT_EQ(Text(data), "kept");
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

TEST_F(FileSysManagerTest, AnEmptyFileIsReportedAndThenReadAsAnEmptyTerminatedBuffer)
{
    mFolder.Write("media/empty.lua", "");
    mFiles.AddDirectory("media");

    FileData data;
    ASSERT_TRUE(mFiles.FindFileData("empty.lua", data));
    ASSERT_EQ(ReportRecorder::Boxes().size(), 2u);
    EXPECT_NE(ReportRecorder::Boxes()[0].text.find("Problem getting file size: media/empty.lua"),
              std::string::npos);
    EXPECT_EQ(ReportRecorder::LastDescription(), "size==0");
    EXPECT_EQ(data.GetSize(), 0u);
    EXPECT_STREQ(data.GetText(), "");
}

TEST_F(FileSysManagerTest, AWritingModeIsRefusedAndTheFileKept)
{
    TestSupport::LogCapture log;
    mFolder.Write("media/save.dat", "precious");
    mFiles.AddDirectory("media");

    for (const char* mode : {"wb", "ab", "r+b", "w"})
    {
        FileData data;
        EXPECT_FALSE(mFiles.FindFileData("save.dat", data, mode)) << mode;
    }
    EXPECT_EQ(mFolder.Read("media/save.dat"), "precious");
    EXPECT_NE(log.Text().find("the mode 'wb' is not for reading"), std::string::npos);
}

// A data file over its kind's size limit is damaged: refused by its size before any byte is read (a sparse
// file of a gigabyte costs the disk nothing), reported once naming it with its size, and the search ends
// there. A file at the limit is read.
TEST_F(FileSysManagerTest, AFileOverItsSizeLimitIsRefusedBeforeItIsRead)
{
    using Korrin::FileSysLocal;
    TestSupport::LogCapture log;
    mFiles.AddDirectory("media");
    mFiles.AddDirectory("more");
    struct Case
    {
        const char* name;
        std::uintmax_t size;
        std::uint32_t limit;
        FileSysLocal::ReadResult expected;
    };
    const std::uint32_t anyFile = FileSysLocal::kMostDataFileBytes;
    const Case cases[] = {
        {"cachelist.lua", 1'200'000'000u, anyFile, FileSysLocal::ReadResult::TooLarge},
        {"huge.png", anyFile + 1u, anyFile, FileSysLocal::ReadResult::TooLarge},
        {"script.lua", 4097u, 4096u, FileSysLocal::ReadResult::TooLarge},
        {"limit.lua", 4096u, 4096u, FileSysLocal::ReadResult::Read},
        {"given.lua", 40u * 1024u * 1024u, 64u * 1024u * 1024u, FileSysLocal::ReadResult::TooLarge},
    };
    for (const Case& file : cases)
    {
        ReportRecorder::Clear();
        mFolder.Write(std::string("media/") + file.name, "-- one comment\n");
        std::filesystem::resize_file(mFolder.Path() + "/media/" + file.name, file.size);
        mFolder.Write(std::string("more/") + file.name, "Small = 1\n");
        FileData data;
        EXPECT_EQ(mFiles.ReadDataFile(file.name, data, file.limit), file.expected) << file.name;
        if (file.expected == FileSysLocal::ReadResult::Read)
        {
            EXPECT_EQ(data.GetSize(), file.size);
            EXPECT_TRUE(ReportRecorder::Boxes().empty());
            continue;
        }
        EXPECT_FALSE(data.HasData()) << file.name;
        ASSERT_EQ(ReportRecorder::Boxes().size(), 1u) << file.name;
        EXPECT_EQ(ReportRecorder::LastDescription().rfind(std::string("File too large: media/") + file.name +
                                                              ": " + std::to_string(file.size) + " bytes",
                                                          0),
                  0u)
            << ReportRecorder::LastDescription();
        EXPECT_NE(log.Text().find(std::string("media/") + file.name + " is not read"), std::string::npos);
    }
    // The plain reader holds every file to the limit of any data file.
    FileData data;
    EXPECT_FALSE(mFiles.FindFileData("huge.png", data));
    EXPECT_TRUE(mFiles.FindFileData("script.lua", data));
}

TEST(FileSysManager, AMissingStartFolderIsReported)
{
    ReportRecorder::Clear();
    TestSupport::LogCapture log;
    FileSysManager files("/nonexistent/wrenfold-start");
    FileData data;
    EXPECT_FALSE(files.FindFileData("config.cfg", data));
    EXPECT_EQ(ReportRecorder::LastDescription(),
              "Cannot open requested directory (FileSysManager::FindFileData) = /nonexistent/wrenfold-start");
    EXPECT_NE(log.Text().find("FileSysManager::FindFileData /nonexistent/wrenfold-start"), std::string::npos);
}

TEST(FileSysManager, TheGetterReportsWhenThereIsNoManager)
{
    ReportRecorder::Clear();
    EXPECT_EQ(FileSysManager::GetInstance(), nullptr);
    EXPECT_EQ(ReportRecorder::LastDescription(), "FileSysManager::mSingleton==NULL");
}

// A data file names files of the data alone: an absolute name, or one that climbs out of the data folder
// with "..", is refused unread with one box that names the file which gave it, even where the file named
// is read logged only (a picture); what its reader says of the file it did not get is logged only. Within
// the data, ".." is a name as any other; the game's own code may name any path, and config.cfg's search
// folders stay where the player put them.
TEST(FileSysManagerNames, ANameADataFileGivesStaysInsideTheDataFolder)
{
    TestSupport::TempFolder folder("names");
    folder.Write("outside.lua", "Outside = 1\n");
    folder.Write("shared/shared.lua", "Shared = 1\n");
    folder.Write("data/media/inside.lua", "Inside = 1\n");
    const std::string outside = folder.Path() + "/outside.lua";
    FileSysManager files(folder.Path() + "/data");
    files.AddDirectory("media");
    files.AddDirectory("../shared");
    struct Case
    {
        std::string name;
        bool read;
    };
    const Case cases[] = {
        {outside, false},           {"../outside.lua", false},  {"media/../../outside.lua", false},
        {"..\\outside.lua", false}, {"/../outside.lua", false}, {"media/../media/inside.lua", true},
        {"./inside.lua", true},     {"shared.lua", true},
    };
    for (const Case& file : cases)
    {
        ReportRecorder::Clear();
        TestSupport::LogCapture log;
        {
            const Korrin::ReportFileScope list("peasantlist.lua");
            Korrin::LuaScript script;
            const auto result = script.LoadFile(file.name, Korrin::LuaScript::IfMissing::Report);
            // As a skeleton's reader says of a file it did not get.
            Korrin::ReportAndBreak(file.name + " not found: Skeleton", Korrin::kEngineModule, "test", 1);
            if (file.read)
            {
                EXPECT_EQ(result, Korrin::LuaScript::LoadResult::Ran) << file.name;
                continue;
            }
            EXPECT_EQ(result, Korrin::LuaScript::LoadResult::FileMissing) << file.name;
            Korrin::LuaStackGuard guard(script.GetState());
            EXPECT_TRUE(script.GetGlobal("Outside").IsNil()) << file.name;
        }
        ASSERT_EQ(ReportRecorder::Boxes().size(), 1u)
            << file.name << ": " << ReportRecorder::LastDescription();
        EXPECT_EQ(ReportRecorder::LastDescription().rfind(
                      "peasantlist.lua names a file outside the data folder: ", 0),
                  0u)
            << ReportRecorder::LastDescription();
        EXPECT_NE(log.Text().find("Report (of the damaged file peasantlist.lua)"), std::string::npos)
            << log.Text();
    }

    ReportRecorder::Clear();
    TestSupport::LogCapture log;
    FileData data;
    EXPECT_FALSE(FindNameGivenBy(files, "Panel.gui", outside, data));
    ASSERT_EQ(ReportRecorder::Boxes().size(), 1u);
    EXPECT_EQ(ReportRecorder::LastDescription().rfind("Panel.gui names a file outside the data folder", 0),
              0u)
        << ReportRecorder::LastDescription();
    folder.Write("own.lua", "Own = 1\n");
    ASSERT_TRUE(files.FindFileData(folder.Path() + "/own.lua", data)) << "a name of the game's own code";
    EXPECT_EQ(Text(data), "Own = 1\n");
}

// A name outside the data folder that a data file gave stays refused wherever it is read again outside
// every scope, on another thread (a sound read again as it plays) or on this one. Each refusal is blamed on
// the file that gave the name, which asked once.
TEST(FileSysManagerNames, ANameRefusedOnceStaysRefusedOnAnyThreadBlamedOnTheFileThatGaveIt)
{
    TestSupport::TempFolder folder("names-again");
    folder.Write("outside.ogg", "OggS");
    folder.Write("data/media/.keep", "");
    const std::string outside = folder.Path() + "/outside.ogg";
    FileSysManager files(folder.Path() + "/data");
    files.AddDirectory("media");
    ReportRecorder::Clear();
    TestSupport::LogCapture log;
    FileData data;
    EXPECT_FALSE(FindNameGivenBy(files, "audiolist1.audio", outside, data));
    bool readOnAnotherThread = true;
    std::thread([&] { readOnAnotherThread = files.FindFileData(outside, data); }).join();
    EXPECT_FALSE(readOnAnotherThread);
    EXPECT_FALSE(files.FindFileData(outside, data));
    ASSERT_EQ(ReportRecorder::Boxes().size(), 1u) << ReportRecorder::LastDescription();
    EXPECT_EQ(ReportRecorder::LastDescription().rfind("audiolist1.audio names a file outside", 0), 0u);
    const std::string text = log.Text();
    std::size_t refusals = 0;
    for (std::size_t at = text.find("FileSysManager: audiolist1.audio names " + outside);
         at != std::string::npos; at = text.find("FileSysManager: audiolist1.audio names", at + 1))
    {
        ++refusals;
    }
    EXPECT_EQ(refusals, 3u) << text;
}
