// The end-of-level statistics' show on its own: the time and the cup from the level's clock and limits,
// the bonus counted into the score, the skip, the best time, and what OK banks.
#include "game/GUI/LevelStatistics.h"

#include "engine/Gui/GuiManager.h"
#include "game/Game/GameInfo.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Util/Levels.h"
#include "tests/game/RecordedDraws.h"
#include "tests/game/SampleMedia.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// One frame at 60 per second. The tick test allows two frames of slack, because a tick lands on
// the first frame past its time.
constexpr float kStatisticsFrame = 1.0f / 60.0f;

class LevelStatisticsTest : public testing::Test
{
protected:
    LevelStatisticsTest()
    {
        // The tables are built for each test and freed in its destructor, so no test sees tables
        // left over by another.
        TableCost::BuildLevelTables();
        mTask.level = 1;
        // The defaults are gold up to 01:00, silver up to 02:00 and level 1; tests that need other
        // limits set them before opening.
        SetLimits(1, 0, 2, 0);
        mInfo.playerName = u"Anna";
    }
    ~LevelStatisticsTest() override { TableCost::FreeLevelTables(); }

    void SetLimits(std::uint8_t goldMinutes, std::uint8_t goldSeconds, std::uint8_t silverMinutes,
                   std::uint8_t silverSeconds)
    {
        mTask.goldMinutes = goldMinutes;
        mTask.goldSeconds = goldSeconds;
        mTask.silverMinutes = silverMinutes;
        mTask.silverSeconds = silverSeconds;
    }

    // Shows the window for a level time, as the level does when its goals are met.
    void Open(float levelTime)
    {
        mTask.levelTime = levelTime;
        // Turning the window off first makes each call a fresh activation, so a test can open it
        // several times in a row and read the new time's result straight afterwards.
        mWindow.SetActive(false);
        mWindow.SetActive(true);
    }

    // Runs frames until the show's clock passes t.
    void RunUntil(float t)
    {
        // The comparison is strict: the loop ends on the first frame whose clock exceeds t, so
        // RunUntil(5.15f) leaves the clock just past 5.15.
        while (mWindow.GetTime() <= t)
        {
            mWindow.Update(kStatisticsFrame);
        }
    }

    GameInfo mInfo;
    LevelTaskInfo mTask;
    LevelStatistics mWindow;
};

TEST_F(LevelStatisticsTest, TheTimeIsRatedOnItsClockFaceAgainstBothLimits)
{
    // The shown time drops the fraction: 125.9 s is 2 min 5.9 s, read as 02:05, which equals the
    // 02:05 gold limit and wins gold, while 126.0 s reads 02:06 and falls to silver. The totals
    // are level 1's points: 15 for passing plus 55 for gold or 25 for silver. 3605 s is 60 min 5
    // s, and since the minutes wrap it reads 00:05, which also rates gold.
    const struct
    {
        const char* name;
        float levelTime;
        // Gold minutes, gold seconds, silver minutes and silver seconds, in the order SetLimits
        // takes them.
        std::uint8_t limits[4];
        std::int32_t minutes;
        std::int32_t seconds;
        std::uint32_t cup;
        std::uint32_t total;
    } cases[] = {
        {"125.9 s shows 02:05, equal to gold", 125.9f, {2, 5, 3, 0}, 2, 5, LevelStatistics::kGoldCup, 70},
        {"a second past gold wins silver", 126.0f, {2, 5, 3, 0}, 2, 6, LevelStatistics::kSilverCup, 40},
        {"equal to silver", 180.5f, {2, 5, 3, 0}, 3, 0, LevelStatistics::kSilverCup, 40},
        {"past silver: the normal cup", 181.0f, {2, 5, 3, 0}, 3, 1, LevelStatistics::kNormalCup, 15},
        {"an hour drops out: 3605 s is 00:05", 3605.0f, {0, 5, 0, 10}, 0, 5, LevelStatistics::kGoldCup, 70},
    };
    for (const auto& c : cases)
    {
        SetLimits(c.limits[0], c.limits[1], c.limits[2], c.limits[3]);
        Open(c.levelTime);
        EXPECT_EQ(mWindow.GetLevelTime()[0], c.minutes) << c.name;
        EXPECT_EQ(mWindow.GetLevelTime()[1], c.seconds) << c.name;
        EXPECT_EQ(mWindow.GetResult(), c.cup) << c.name;
        EXPECT_EQ(mWindow.GetTotalScore(), c.total) << c.name;
        // Right after opening, the score stands at the pass points, and any bonus is counted in
        // later.
        EXPECT_FLOAT_EQ(mWindow.GetScore(), 15.0f) << c.name << ": the show starts from the pass points";
        EXPECT_EQ(mWindow.GetLevelNumber(), 1u);
    }
}

TEST_F(LevelStatisticsTest, AGoldBonusIsCountedInAtHalfItsSizeASecondWithATickEveryHalfSecond)
{
    // 30 s is inside the 01:00 gold limit, so the cup is gold, with a bonus of 55 points on top of
    // 15.
    Open(30.0f);
    ASSERT_EQ(mWindow.GetResult(), LevelStatistics::kGoldCup);
    // The show's timeline: the bonus figure comes up after 4.3 s and the count starts after 5.2 s,
    // so the checks sit on either side of each moment.
    RunUntil(4.25f);
    EXPECT_FALSE(mWindow.IsExtraPointsShown()) << "the figure appears after 4.3 s";
    RunUntil(4.35f);
    EXPECT_TRUE(mWindow.IsExtraPointsShown());
    RunUntil(5.15f);
    EXPECT_FLOAT_EQ(mWindow.GetScore(), 15.0f) << "counting starts after 5.2 s";

    RunUntil(5.5f);
    const float scoreEarly = mWindow.GetScore();
    const float timeEarly = mWindow.GetTime();
    RunUntil(6.5f);
    // 55 bonus points over two seconds gives 27.5 points a second, measured over one second inside
    // the count.
    EXPECT_NEAR((mWindow.GetScore() - scoreEarly) / (mWindow.GetTime() - timeEarly), 27.5f, 0.1f);
    // Whatever moves into the score leaves the figure, so their sum stays at 15 + 55 = 70
    // throughout.
    EXPECT_NEAR(mWindow.GetScore() + mWindow.GetBonusLeft(), 70.0f, 0.01f)
        << "the figure falls as the score rises";

    std::vector<float> ticks;
    // The add-score timer only falls between ticks, so a rise from one frame to the next marks a
    // tick, and each tick's time is recorded.
    float timer = mWindow.GetAddScoreTimer();
    // The 10 s bound ends the loop even if the count never completes.
    while (!mWindow.IsScoreDone() && mWindow.GetTime() < 10.0f)
    {
        mWindow.Update(kStatisticsFrame);
        if (mWindow.GetAddScoreTimer() > timer)
        {
            ticks.push_back(mWindow.GetTime());
        }
        timer = mWindow.GetAddScoreTimer();
    }
    // Two seconds of counting from 5.2 s end near 7.2 s.
    EXPECT_NEAR(mWindow.GetTime(), 7.2f, 0.05f) << "the counting lasts two seconds";
    ASSERT_GE(ticks.size(), 1u);
    for (std::size_t i = 1; i < ticks.size(); ++i)
    {
        // Ticks come half a second apart, within two frames.
        EXPECT_NEAR(ticks[i] - ticks[i - 1], 0.5f, 2.0f * kStatisticsFrame) << "tick " << i;
    }
    EXPECT_FLOAT_EQ(mWindow.GetScore(), 70.0f);
    // The figure is gone once all of it has moved into the score.
    EXPECT_FALSE(mWindow.IsExtraPointsShown()) << "the figure is gone";
}

TEST_F(LevelStatisticsTest, OkSkipsTheShowToItsEndAndTheNextOkBanksTheTotal)
{
    // This is the money held before the level; the total may be added only on the second OK.
    mInfo.totalMoney = 100;
    Open(30.0f);
    // At 2 s in, neither the figure nor the count has started.
    RunUntil(2.0f);
    // The first OK skips the show and returns true, and the window stays open.
    EXPECT_TRUE(mWindow.ClickOk()) << "the skip stays in the window";
    EXPECT_TRUE(mWindow.IsSkipped());
    EXPECT_FLOAT_EQ(mWindow.GetScore(), 70.0f) << "the score jumps to its total";
    EXPECT_FALSE(mWindow.IsExtraPointsShown());
    RunUntil(8.0f);
    EXPECT_FLOAT_EQ(mWindow.GetScore(), 70.0f) << "nothing of the show runs after a skip";
    // The skip banks nothing.
    EXPECT_EQ(mInfo.totalMoney, 100u);
    EXPECT_FALSE(mWindow.ClickOk()) << "the second OK leaves the level";
    // 100 + 70 = 170: the second OK banks the whole total, bonus included.
    EXPECT_EQ(mInfo.totalMoney, 170u);
}

TEST_F(LevelStatisticsTest, ANormalResultShowsNoBonusAndCompletesAt5Point2Seconds)
{
    mInfo.totalMoney = 0;
    // 500 s is past the 02:00 silver limit, which gives the normal cup: 15 points and no bonus.
    Open(500.0f);
    ASSERT_EQ(mWindow.GetResult(), LevelStatistics::kNormalCup);
    // With no bonus to count, the show completes at 5.2 s, the moment a bonus count would
    // otherwise start.
    RunUntil(5.15f);
    EXPECT_FALSE(mWindow.IsScoreDone());
    RunUntil(5.25f);
    EXPECT_TRUE(mWindow.IsScoreDone());
    EXPECT_FALSE(mWindow.IsExtraPointsShown());
    EXPECT_FLOAT_EQ(mWindow.GetScore(), 15.0f);
    // A single OK leaves the window and banks the 15 pass points: 0 + 15.
    EXPECT_FALSE(mWindow.ClickOk()) << "once the score is complete OK leaves";
    EXPECT_EQ(mInfo.totalMoney, 15u);
}

TEST_F(LevelStatisticsTest, AFasterTimeReplacesTheBestAndItsHolderASlowerOneLeavesBoth)
{
    // Level 1's best time stands at 00:49 without a holder.
    Open(70.0f);
    // 70 s is slower than level 1's default best of 00:49, so the default stays and has no holder.
    EXPECT_EQ(mWindow.GetBestTime()[0], 0);
    EXPECT_EQ(mWindow.GetBestTime()[1], 49);
    EXPECT_TRUE(mWindow.GetBestName().empty());
    // 30.9 s reads 00:30, which beats 00:49, so it becomes the best time and the current player,
    // Anna, becomes its holder.
    Open(30.9f);
    EXPECT_EQ(mWindow.GetBestTime()[1], 30);
    EXPECT_EQ(mWindow.GetBestName(), u"Anna");
    mInfo.playerName = u"Bob";
    // 30.0 s also reads 00:30; a time that only equals the best replaces nothing, so Bob does not
    // take it.
    Open(30.0f);
    EXPECT_EQ(mWindow.GetBestName(), u"Anna") << "an equal time keeps the holder";
}

TEST(LevelStatisticsCup, ThePassTypeAndTheCupCountTheirResultsDifferently)
{
    // CupOf maps a pass type to a cup, and a level that was not passed still gets the normal cup.
    EXPECT_EQ(LevelStatistics::CupOf(kLevelPassedGold), LevelStatistics::kGoldCup);
    EXPECT_EQ(LevelStatistics::CupOf(kLevelPassedSilver), LevelStatistics::kSilverCup);
    EXPECT_EQ(LevelStatistics::CupOf(kLevelNotPassed), LevelStatistics::kNormalCup);
}

// The window on the sample data, as the player sees it once the cup has come up.
class LevelStatisticsCupTest : public TestSupport::SampleMediaTest
{
protected:
    // Gold is up to 01:00 and silver up to 02:00. Init runs here, unlike in the fixture above,
    // because these tests draw the window.
    LevelStatisticsCupTest()
    {
        TableCost::BuildLevelTables();
        mTask.level = 1;
        mTask.goldMinutes = 1;
        mTask.silverMinutes = 2;
        mWindow.Init();
    }
    ~LevelStatisticsCupTest() override { TableCost::FreeLevelTables(); }

    // The cup pictures drawn 3.5 s into the show of a level won in that time.
    std::vector<std::string> CupsDrawn(float levelTime)
    {
        mTask.levelTime = levelTime;
        mWindow.SetActive(false);
        mWindow.SetActive(true);
        // The show runs to 3.5 s, where the cup is drawn.
        while (mWindow.GetTime() < 3.5f)
        {
            mWindow.Update(kStatisticsFrame);
        }
        std::vector<std::string> cups;
        for (const TestSupport::DrawnPiece& piece : TestSupport::RecordDrawPass(
                 mRender, {"normal_cup.png", "gold_cup.png", "silver_cup.png"}, [&] { mWindow.Draw(); }))
        {
            // Only cup pictures are kept, each listed once however many pieces draw it, so the
            // check sees which cup appears rather than how it is built.
            if (piece.picture.find("_cup.png") != std::string::npos &&
                std::find(cups.begin(), cups.end(), piece.picture) == cups.end())
            {
                cups.push_back(piece.picture);
            }
        }
        return cups;
    }

    Korrin::GuiManager mWidgets;
    GameInfo mInfo;
    LevelTaskInfo mTask;
    LevelStatistics mWindow;
};

TEST_F(LevelStatisticsCupTest, EachTimeShowsTheCupItWins)
{
    // 50 s is within 01:00, 100 s is within 02:00, and 200 s is past both.
    EXPECT_EQ(CupsDrawn(50.0f), std::vector<std::string>{"gold_cup.png"}) << "within the gold time";
    EXPECT_EQ(CupsDrawn(100.0f), std::vector<std::string>{"silver_cup.png"}) << "within the silver time";
    EXPECT_EQ(CupsDrawn(200.0f), std::vector<std::string>{"normal_cup.png"}) << "past both";
}

} // namespace

// Every level's points as the statistics window counts them and the best time it shows before anyone
// beats it: the pass points, plus the silver or gold bonus for those cups, over times slower than any
// default best time so that the default stays.
TEST_F(LevelStatisticsTest, EveryLevelsPointsForEachCupAndItsDefaultBestTime)
{
    // Each level has the points for passing and the silver and gold bonuses added to them; level
    // 1's 15, 25 and 55 give the totals 15, 40 and 70 checked above.
    struct Stars
    {
        std::uint32_t complete;
        std::uint32_t silver;
        std::uint32_t gold;
    };
    const Stars stars[] = {
        {15, 25, 55},          {15, 25, 55},          {35, 65, 95},          {45, 80, 110},
        {65, 85, 145},         {70, 110, 140},        {75, 140, 180},        {80, 180, 240},
        {95, 220, 380},        {110, 260, 440},       {150, 300, 400},       {165, 380, 550},
        {215, 440, 630},       {270, 520, 720},       {310, 640, 840},       {450, 700, 1070},
        {570, 810, 1010},      {720, 940, 1240},      {800, 1200, 1700},     {700, 1700, 2300},
        {900, 2000, 2800},     {1100, 2400, 3300},    {1200, 3000, 4200},    {640, 1400, 3100},
        {960, 2100, 2550},     {850, 1700, 2220},     {1100, 2500, 3070},    {2200, 5200, 5850},
        {1000, 2500, 3210},    {1600, 3800, 4570},    {1300, 3000, 3830},    {1900, 4500, 5200},
        {1600, 3600, 4800},    {2300, 5400, 7300},    {1900, 4400, 6900},    {2800, 6500, 9700},
        {1200, 2600, 7200},    {1900, 4400, 5600},    {2600, 6100, 8300},    {7600, 15000, 18400},
        {3300, 8000, 12500},   {5000, 11000, 12200},  {1900, 4500, 8500},    {2300, 5200, 12000},
        {2500, 6000, 20600},   {2900, 6700, 14200},   {3500, 8300, 16800},   {4000, 9400, 11700},
        {4400, 10000, 16500},  {7000, 12000, 23000},  {8800, 20000, 28900},  {11000, 26000, 41000},
        {12000, 30000, 35000}, {15000, 33000, 41500}, {25000, 58000, 70000}, {12000, 28000, 44000},
        {18000, 42000, 52000}, {15000, 34000, 45000}, {21000, 51000, 66000}, {18000, 40000, 52000},
        {26000, 62000, 80000}, {9000, 21000, 27000},  {14000, 31000, 40000}, {18000, 42000, 54000},
        {23000, 52000, 67000}, {27000, 63000, 81000}, {30000, 71000, 92000}};
    struct Time
    {
        std::uint8_t minutes;
        std::uint8_t seconds;
    };
    // Each level's default best time, as minutes and seconds, in level order.
    const Time times[] = {{0, 49}, {1, 50}, {2, 0},  {2, 40}, {3, 3},  {3, 20}, {3, 55}, {5, 0},  {4, 50},
                          {4, 50}, {5, 5},  {5, 2},  {6, 32}, {5, 1},  {5, 46}, {4, 47}, {5, 19}, {4, 25},
                          {4, 34}, {5, 32}, {5, 10}, {5, 17}, {5, 41}, {4, 43}, {5, 12}, {4, 47}, {5, 33},
                          {5, 28}, {5, 45}, {4, 50}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30},
                          {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30},
                          {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30},
                          {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30}, {5, 30},
                          {5, 30}, {5, 30}, {5, 30}, {5, 30}};
    // Both tables have one row per level, so the loop's index stays inside them.
    ASSERT_EQ(std::size(stars), Levels::kCount);
    ASSERT_EQ(std::size(times), Levels::kCount);
    // Gold up to 20:00, silver up to 40:00; the level's clocks 16:40, 33:20 and 50:00.
    SetLimits(20, 0, 40, 0);
    // Levels count from 1 and the rows from 0, hence the level - 1 below.
    for (std::uint16_t level = 1; level <= Levels::kCount; ++level)
    {
        mTask.level = level;
        const Stars& points = stars[level - 1];
        // 1000 s is 16:40, within the 20:00 gold limit; 2000 s is 33:20, within the 40:00 silver
        // limit; 3000 s is 50:00, past both. All three are slower than the slowest default best,
        // 06:32, so no opening in this loop changes a best time.
        const struct
        {
            float levelTime;
            std::uint32_t cup;
            std::uint32_t total;
        } cups[] = {{1000.0f, LevelStatistics::kGoldCup, points.complete + points.gold},
                    {2000.0f, LevelStatistics::kSilverCup, points.complete + points.silver},
                    {3000.0f, LevelStatistics::kNormalCup, points.complete}};
        for (const auto& cup : cups)
        {
            Open(cup.levelTime);
            ASSERT_EQ(mWindow.GetResult(), cup.cup) << "level " << level;
            EXPECT_EQ(mWindow.GetTotalScore(), cup.total) << "level " << level << ", cup " << cup.cup;
            // The best time is compared as its two bytes, minutes then seconds.
            EXPECT_EQ(mWindow.GetBestTime(),
                      (std::array<std::uint8_t, 2>{times[level - 1].minutes, times[level - 1].seconds}))
                << "level " << level;
        }
    }
}
