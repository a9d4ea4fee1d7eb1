#include "engine/File/FileSysManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "game/GUI/Reward/AchievementData.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "tests/engine/LogCapture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace
{

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The goods codes of the series' goals, as "media/levels/series.txt" writes them ("goals 1:3 20:600").
std::set<int> SeriesGoalCodes(const std::string& series)
{
    std::set<int> codes;
    std::istringstream lines(series);
    std::string line;
    while (std::getline(lines, line))
    {
        const std::size_t goals = line.find("| goals ");
        if (line.rfind("level ", 0) != 0 || goals == std::string::npos)
        {
            continue;
        }
        std::istringstream words(line.substr(goals + 8, line.find('|', goals + 1) - goals - 8));
        std::string goal;
        while (words >> goal)
        {
            codes.insert(std::stoi(goal.substr(0, goal.find(':'))));
        }
    }
    return codes;
}

// The build's data: the achievements' definitions, their texts and the designed series.
class AchievementSampleDataTest : public testing::Test
{
protected:
    AchievementSampleDataTest()
    {
        mFiles.AddDirectory("media");
        Korrin::LuaScript lua;
        if (lua.LoadFile(AchievementSystem::kDefinitionsFile, Korrin::LuaScript::IfMissing::Report) ==
            Korrin::LuaScript::LoadResult::Ran)
        {
            Korrin::LuaStackGuard guard(lua.GetState());
            mAchievements.ReadDefinitions(lua.GetGlobal("AchievementsData"));
        }
    }

    // The translation of a text key of "strings.xml"; empty when the key is missing.
    std::string Text(const std::string& key) const
    {
        const std::string open = "<text>" + key + "</text><translate>";
        const std::size_t at = mStrings.find(open);
        if (at == std::string::npos)
        {
            return "";
        }
        const std::size_t from = at + open.size();
        return mStrings.substr(from, mStrings.find("</translate>", from) - from);
    }

    TestSupport::LogCapture mLog;
    std::filesystem::path mBuild = std::filesystem::path(WF_GAME_BINARY).parent_path();
    Korrin::FileSysManager mFiles{mBuild.string()};
    AchievementSystem mAchievements;
    std::string mStrings = ReadWholeFile(mBuild / "media" / "strings.xml");
    std::string mSeries =
        ReadWholeFile(std::filesystem::path(WF_FIXTURES_DIR) / "../../media/levels/series.txt");
};

} // namespace

// Each crop seller counts the shop's sales of one crop (by the goods the sale tells it); its texts must
// name that crop, one the series asks for, and say the target the data sets.
TEST_F(AchievementSampleDataTest, CropSellersNameTheCropTheyCountAndSayTheirTarget)
{
    ASSERT_FALSE(mStrings.empty());
    ASSERT_FALSE(mSeries.empty());
    const std::set<int> asked = SeriesGoalCodes(mSeries);
    struct Seller
    {
        std::uint32_t id;
        int seriesCode; // the goods the sales of this id are, as the series codes it
        const char* crop;
    };
    for (const Seller& seller : {Seller{1, 5, "wheat"}, Seller{3, 4, "sunflower"}, Seller{7, 1, "carrot"},
                                 Seller{8, 2, "tomato"}, Seller{10, 3, "potato"}})
    {
        const AchievementData* data = mAchievements.GetData(seller.id);
        ASSERT_NE(data, nullptr) << seller.id;
        const std::string header = Text(data->GetHeader());
        const std::string description = Text(data->GetDescription());
        EXPECT_NE(Lowered(header + " " + description).find(seller.crop), std::string::npos)
            << "achievement " << seller.id << ": " << header << " / " << description;
        EXPECT_NE(description.find(std::to_string(data->mMaxProgress)), std::string::npos)
            << "achievement " << seller.id << ": " << description;
        EXPECT_TRUE(asked.count(seller.seriesCode) == 1) << "no level asks for " << seller.crop;
    }
    const AchievementData* grocer = mAchievements.GetData(4);
    ASSERT_NE(grocer, nullptr);
    EXPECT_NE(Text(grocer->GetDescription()).find(std::to_string(grocer->mMaxProgress)), std::string::npos);
}

// Every definition's texts exist, so no row of the window shows a bare key.
TEST_F(AchievementSampleDataTest, EveryAchievementHasItsTexts)
{
    ASSERT_EQ(mAchievements.GetAll().size(), 15u);
    for (const auto& [id, data] : mAchievements.GetAll())
    {
        EXPECT_FALSE(Text(data->GetHeader()).empty()) << id << " " << data->GetHeader();
        EXPECT_FALSE(Text(data->GetDescription()).empty()) << id << " " << data->GetDescription();
        EXPECT_GT(data->mMaxProgress, 0u) << id;
    }
}

// A thief robs the storehouse, the shop, the beds and the well, and is caught wherever he is clicked: the
// catch's reward (the achievement a catch counts) ties him to none of those places.
TEST_F(AchievementSampleDataTest, TheThiefCatchersTextsHoldWhereverHeIsCaught)
{
    const AchievementData* catcher = mAchievements.GetData(2);
    ASSERT_NE(catcher, nullptr);
    const std::string said = Lowered(Text(catcher->GetHeader()) + " " + Text(catcher->GetDescription()));
    std::set<std::string> words;
    std::string word;
    for (const char letter : said + " ")
    {
        if (std::isalpha(static_cast<unsigned char>(letter)) != 0)
        {
            word += letter;
        }
        else if (!word.empty())
        {
            words.insert(word);
            word.clear();
        }
    }
    EXPECT_EQ(words.count("thief"), 1u) << said;
    for (const char* place : {"garden", "gardens", "bed", "beds", "well", "shop", "storehouse", "store"})
    {
        EXPECT_EQ(words.count(place), 0u) << said;
    }
}
