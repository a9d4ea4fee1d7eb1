#include "game/Game/LevelFile.h"
#include "tests/game/GameProcess.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Bob goes from the main menu through the map into level 1 (its goals window's OK at frame 451) and
// plays on: a fault met each frame of the level meets it a few hundred times.
constexpr const char* kIntoLevelOneAndOn =
    "1 click left\n3 click left\n140 move 156 368\n141 click left\n"
    "200 move 50 735\n201 click left\n270 move 422 458\n271 click left\n"
    "450 move 512 458\n451 click left\n";
constexpr int kRepeatFrames = 700;

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces a linked file of the copy by new bytes, leaving the sample data as it is.
void Rewrite(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    {
        ++count;
    }
    return count;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The byte that counts the storehouse's goods: after the header, the goals and the thieves.
std::size_t GoodsCountOffset(const std::string& level)
{
    LevelFile file;
    const std::vector<std::uint8_t> bytes(level.begin(), level.end());
    EXPECT_TRUE(file.Parse(bytes, "lev01.lev"));
    return 5 + 4 + LevelFile::kGoalCount * 5 + 1 + 4 * file.thieves.size();
}

struct FaultCase
{
    const char* name;
    const char* file; // below the data folder
    std::function<std::string(const std::string&)> damage;
    // A report met again after the first box, logged instead of asked; none where the game reports a
    // text's fault at its first look-up only.
    const char* repeated;
};

std::vector<FaultCase> Cases()
{
    return {
        {"no-buyers", "media/lev01.lev",
         [](const std::string& level)
         {
             LevelFile file;
             EXPECT_TRUE(file.Parse(std::vector<std::uint8_t>(level.begin(), level.end()), "lev01.lev"));
             file.buyers.clear();
             const std::vector<std::uint8_t> written = file.Write();
             return std::string(written.begin(), written.end());
         },
         "queue's size is less than 4!."},
        {"five-goods", "media/lev01.lev",
         [](std::string level)
         {
             level[GoodsCountOffset(level)] = 5;
             return level;
         },
         "queue's size is less than 4!."},
        {"no-button-ok", "media/strings.xml",
         [](const std::string& texts)
         { return ReplaceAll(texts, "<text>BUTTON_OK</text>", "<text>BUTTON_OK_GONE</text>"); },
         nullptr},
        {"invalid-utf8", "media/strings.xml",
         [](const std::string& texts)
         { return ReplaceAll(texts, "<translate>OK</translate>", "<translate>O\xff\xfeK</translate>"); },
         nullptr},
        {"renamed-tags", "media/strings.xml",
         [](const std::string& texts)
         { return ReplaceAll(ReplaceAll(texts, "<text>", "<name>"), "</text>", "</name>"); },
         "Don't find getStringByNameAsUtf16: "},
    };
}

class RepeatedFaultRun
{
public:
    explicit RepeatedFaultRun(const FaultCase& fault)
        : mFault(fault), mGame(std::string("repeated-") + fault.name)
    {
        const std::filesystem::path sample = GameProcess::SampleData();
        const std::filesystem::path data = mGame.PathOf("data");
        GameProcess::LinkSampleData(data);
        const std::string whole = ReadBytes(sample / fault.file);
        const std::string damaged = fault.damage(whole);
        EXPECT_NE(damaged, whole) << fault.name << ": the damage changed nothing";
        Rewrite(data / fault.file, damaged);
        const std::filesystem::path saves = mGame.PathOf("saves");
        std::filesystem::create_directories(saves);
        for (const char* name : {"Users.dat", "Save2_1.dat", "Save2_2.dat", "Save2_3.dat", "Save2_4.dat",
                                 "Save2_5.dat", "Save0b.dat"})
        {
            std::filesystem::copy_file(std::filesystem::path(WF_FIXTURES_DIR) / "saves" / name, saves / name);
        }
        mGame.WriteFile("input.txt", kIntoLevelOneAndOn);
        mChild = mGame.Start({"--headless", "--fixed-step", "--windowed", "--report-answer", "ok", "--data",
                              data.string(), "--save-dir", saves.string(), "--input",
                              mGame.PathOf("input.txt").string(), "--frames", std::to_string(kRepeatFrames)});
    }

    void Check() const
    {
        const GameProcess::Ending ending = GameProcess::Wait(mChild);
        EXPECT_TRUE(ending.ExitedWith(0)) << mFault.name;
        const std::string errors = mGame.ReadFile("err.txt");
        EXPECT_EQ(Occurrences(errors, "DeSrciption:"), 1u) << mFault.name << ": one box for the file\n"
                                                           << errors;
        const std::string log = mGame.ReadFile("log.log");
        const std::string file = std::filesystem::path(mFault.file).filename().string();
        EXPECT_NE(log.find("Report (of the damaged file " + file + "): "), std::string::npos)
            << mFault.name << ": the box's line names the file\n"
            << log;
        if (mFault.repeated != nullptr)
        {
            EXPECT_NE(
                log.find("Report (not asked again, its file " + file + " is damaged): " + mFault.repeated),
                std::string::npos)
                << mFault.name << ": the fault met again is logged, naming the file\n"
                << log;
        }
    }

private:
    FaultCase mFault;
    GameProcess mGame;
    pid_t mChild = -1;
};

} // namespace

// A fault that the game meets again and again (each frame, each caption drawn) asks once for its file
// and is logged after that, whatever the answer lets the game go on with.
TEST(RepeatedFaultScenarioTest, AFaultMetAgainAndAgainAsksOnceForItsFile)
{
    std::vector<std::unique_ptr<RepeatedFaultRun>> runs;
    for (const FaultCase& fault : Cases())
    {
        runs.push_back(std::make_unique<RepeatedFaultRun>(fault));
    }
    for (const std::unique_ptr<RepeatedFaultRun>& run : runs)
    {
        run->Check();
    }
}
