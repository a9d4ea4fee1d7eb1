#include "game/GUI/Board/ProgressBoard.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/Board/CompeteBoard.h"
#include "game/GUI/Board/CompeteRival.h"
#include "game/GUI/Board/ProgressBoardManager.h"
#include "game/GUI/Board/ProgressBoardRecord.h"
#include "game/GUI/Board/QuibProgressGui.h"
#include "game/Game/GameInfo.h"
#include "platform/Image/PngCodec.h"
#include "tests/game/RecordedDraws.h"
#include "tests/game/SampleMedia.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{

std::vector<std::uint8_t> Bytes(const ProgressBoardManager& boards)
{
    Korrin::BinaryWriter out;
    boards.Save(out);
    return out.Bytes();
}

// Runs the board until every animation has ended.
void Settle(CompeteBoard& board)
{
    for (int frame = 0; frame < 600; ++frame)
    {
        board.Update(1.0f / 60.0f);
    }
}

} // namespace

TEST(ProgressBoards, TheCompanionsMoneyGrowsBy148MoreEachNewLevelUpToItsMaximum)
{
    QuibProgressGui companion;
    companion.SetMaxMoney(1000);
    std::vector<std::uint32_t> money;
    for (int level = 0; level < 4; ++level)
    {
        companion.LevelCompleted(5);
        money.push_back(companion.GetCurrentMoney());
    }
    EXPECT_EQ(money, (std::vector<std::uint32_t>{148, 444, 888, 1000}));
}

TEST(ProgressBoards, ACompanionBoardWithoutMaximumShowsAnEmptyGauge)
{
    QuibProgressGui companion;
    companion.SetMaxMoney(0);
    companion.SetCurrentMoney(500);
    EXPECT_EQ(companion.GetCurrentMoney(), 0u);
    EXPECT_FLOAT_EQ(companion.GetGaugeRect().right - companion.GetGaugeRect().left, 0.0f);
}

TEST(ProgressBoards, TheFirstEliminationComesWhenTheThirdRivalFinishes)
{
    GameInfo info;
    info.highestLevel = 30;
    CompeteBoard board;
    board.Reset();
    board.shown = 1;
    std::uint32_t completions = 0;
    while (board.GetPendingRemoval() < 0 && completions < 100)
    {
        board.LevelCompleted(info.highestLevel);
        ++completions;
        if (board.GetPendingRemoval() < 0)
        {
            Settle(board);
        }
    }
    // Each rival at 100 counts once per completion: the elimination is due at the third count.
    EXPECT_EQ(board.GetRivals()[3]->state, CompeteRival::kLeaving);
    EXPECT_EQ(board.GetRivals()[4]->state, CompeteRival::kLeaving);
    Settle(board);
    EXPECT_EQ(board.GetPendingRemoval(), -1) << "the leavers are gone once settled";
    EXPECT_EQ(board.GetStage(), 1u);
    ASSERT_EQ(board.GetRivals().size(), 3u);
    for (const auto& rival : board.GetRivals())
    {
        EXPECT_FLOAT_EQ(rival->score, CompeteBoard::kStartScore);
    }
    EXPECT_EQ(board.GetFinishCounter(), 0u);
}

TEST(ProgressBoards, AnEliminationPastTheLastLevelsKeepsAFiniteSpeed)
{
    for (const std::uint32_t highest : {61u, 62u, 66u})
    {
        CompeteBoard board;
        board.Reset();
        board.shown = 1;
        while (board.GetPendingRemoval() < 0)
        {
            board.LevelCompleted(highest);
        }
        for (const auto& rival : board.GetRivals())
        {
            EXPECT_TRUE(std::isfinite(rival->speed) && rival->speed > 0.0f) << highest;
        }
    }
}

TEST(ProgressBoards, ASaveDuringALeavingRivalRestartsThatEliminationOnLoad)
{
    GameInfo info;
    info.highestLevel = 20;
    ProgressBoardManager boards;
    boards.OnNewLevel(20, 5, 20);
    CompeteBoard& rivals = boards.GetRivals();
    while (rivals.GetPendingRemoval() < 0)
    {
        rivals.LevelCompleted(20);
    }
    rivals.Update(0.1f); // the leavers blink
    const std::vector<std::uint8_t> saved = Bytes(boards);

    ProgressBoardManager::Boards record;
    Korrin::BinaryReader in(saved);
    ASSERT_TRUE(ProgressBoardManager::Read(in, record));
    boards.SetBoards(record);
    EXPECT_EQ(boards.GetShown(), ProgressBoardManager::kRivalsBoard);
    EXPECT_EQ(rivals.GetPendingRemoval(), 3);
    ASSERT_EQ(rivals.GetRivals().size(), 5u);
    EXPECT_EQ(rivals.GetRivals()[3]->state, CompeteRival::kLeaving);
    Settle(rivals);
    EXPECT_EQ(rivals.GetRivals().size(), 3u);
    EXPECT_EQ(rivals.GetStage(), 1u);

    // A board saved at stage 1 comes back with its three rivals.
    const std::vector<std::uint8_t> later = Bytes(boards);
    Korrin::BinaryReader again(later);
    ASSERT_TRUE(ProgressBoardManager::Read(again, record));
    boards.SetBoards(record);
    EXPECT_EQ(rivals.GetRivals().size(), 3u);
    EXPECT_EQ(Bytes(boards), later) << "a settled board round-trips byte for byte";
}

TEST(ProgressBoards, TheBoardsPartRoundTripsByteForByteAndHostileOnesAreRefused)
{
    ProgressBoardManager boards;
    boards.OnNewLevel(7, 5, 20);
    const std::vector<std::uint8_t> bytes = Bytes(boards);
    ASSERT_EQ(bytes.size(), 4u + 38u + 45u * 5u + 17u);
    ProgressBoardManager::Boards record;
    {
        Korrin::BinaryReader in(bytes);
        ASSERT_TRUE(ProgressBoardManager::Read(in, record));
        EXPECT_TRUE(in.AtEnd());
    }
    ProgressBoardManager copy;
    copy.SetBoards(record);
    EXPECT_EQ(Bytes(copy), bytes);
    EXPECT_EQ(copy.GetCompanion().GetCurrentMoney(), boards.GetCompanion().GetCurrentMoney());

    // Every cut is refused.
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
        Korrin::BinaryReader in(cut);
        EXPECT_FALSE(ProgressBoardManager::Read(in, record)) << length;
    }
    // A sixth rival, or a board index past "none".
    ProgressBoardManager::Boards six = boards.GetBoards();
    six.rivals.entries.push_back(six.rivals.entries.back());
    Korrin::BinaryWriter sixOut;
    ProgressBoardManager::Write(sixOut, six);
    Korrin::BinaryReader sixIn(sixOut.Bytes());
    EXPECT_FALSE(ProgressBoardManager::Read(sixIn, record));
    ProgressBoardManager::Boards third = boards.GetBoards();
    third.shownIndex = 3;
    Korrin::BinaryWriter thirdOut;
    ProgressBoardManager::Write(thirdOut, third);
    Korrin::BinaryReader thirdIn(thirdOut.Bytes());
    EXPECT_FALSE(ProgressBoardManager::Read(thirdIn, record));
}

// Each board writes its own part of the file and reads it back: two boards that moved, saved through
// their common slots and loaded into fresh boards, write the same bytes; without a file a board starts
// afresh and hidden.
TEST(ProgressBoards, EachBoardSavesAndLoadsItsPartOfTheFileByteForByte)
{
    ProgressBoardManager moved;
    moved.OnNewLevel(7, 5, 20);
    moved.OnNewLevel(21, 5, 20);
    moved.OnNewLevel(22, 5, 20);
    ProgressBoardRecord::Boards file;
    file.shownIndex = moved.GetShown();
    const std::vector<ProgressBoard*> saved{&moved.GetRivals(), &moved.GetCompanion()};
    for (const ProgressBoard* board : saved)
    {
        board->Save(file);
    }
    Korrin::BinaryWriter written;
    ProgressBoardManager::Write(written, file);
    EXPECT_EQ(written.Bytes(), Bytes(moved));

    CompeteBoard rivals;
    QuibProgressGui companion;
    ProgressBoardRecord::Boards again;
    again.shownIndex = file.shownIndex;
    for (ProgressBoard* board : std::vector<ProgressBoard*>{&rivals, &companion})
    {
        board->Load(&file);
        board->Save(again);
    }
    Korrin::BinaryWriter rewritten;
    ProgressBoardManager::Write(rewritten, again);
    EXPECT_EQ(rewritten.Bytes(), written.Bytes());
    EXPECT_EQ(companion.GetCurrentMoney(), moved.GetCompanion().GetCurrentMoney());

    for (ProgressBoard* board : std::vector<ProgressBoard*>{&rivals, &companion})
    {
        board->Load(nullptr);
        EXPECT_FALSE(board->IsShown());
    }
    EXPECT_EQ(companion.GetCurrentMoney(), 0u);
    ASSERT_EQ(rivals.GetRivals().size(), 5u);
    EXPECT_FLOAT_EQ(rivals.GetRivals()[0]->score, CompeteBoard::kStartScore);
}

TEST(ProgressBoards, TheThresholdsChooseTheBoardAndOnlyTheShownOneMoves)
{
    ProgressBoardManager boards;
    boards.OnNewLevel(4, 5, 20);
    EXPECT_EQ(boards.GetShown(), ProgressBoardManager::kNoBoard);
    boards.OnNewLevel(5, 5, 20);
    EXPECT_EQ(boards.GetShown(), ProgressBoardManager::kCompanionBoard);
    EXPECT_EQ(boards.GetCompanion().GetLevels(), 1u);
    boards.OnNewLevel(20, 5, 20);
    EXPECT_EQ(boards.GetShown(), ProgressBoardManager::kRivalsBoard);
    EXPECT_FALSE(boards.GetCompanion().IsShown());
    EXPECT_EQ(boards.GetCompanion().GetLevels(), 1u);
}

TEST(ProgressBoards, AnUnknownRivalIdIsReportedAndDrawsTheLastIcon)
{
    TestSupport::ReportRecorder::Clear();
    EXPECT_EQ(CompeteBoard::GetIconFrame(12), 1);
    EXPECT_EQ(CompeteBoard::GetIconFrame(15), -1);
    EXPECT_EQ(TestSupport::ReportRecorder::LastDescription(), "Unknown id! id - 15");
}

TEST(ProgressBoards, AFileOfTheEarlierBoardsStillLoads)
{
    std::ifstream in(std::string(WF_FIXTURES_DIR) + "/boards/StandInSave2_3.dat", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    // The version word and the 22 price records come before the boards.
    const std::size_t boardsStart = 4 + 22 * 3;
    ASSERT_GT(bytes.size(), boardsStart);
    const std::vector<std::uint8_t> tail(bytes.begin() + static_cast<long>(boardsStart), bytes.end());
    Korrin::BinaryReader reader(tail);
    ProgressBoardManager::Boards record;
    ASSERT_TRUE(ProgressBoardManager::Read(reader, record));
    EXPECT_TRUE(reader.AtEnd());
    ProgressBoardManager boards;
    boards.SetBoards(record);
    EXPECT_EQ(boards.GetShown(), ProgressBoardManager::kRivalsBoard);
    EXPECT_EQ(boards.GetRivals().GetRivals().size(), 2u);
    // Its two rivals' places lie on top of each other in our layout: they are drawn on their rows.
    const CompeteBoard& rivals = boards.GetRivals();
    EXPECT_FLOAT_EQ(rivals.DrawnPlace(0).y + 51.0f, rivals.DrawnPlace(1).y);
    EXPECT_FLOAT_EQ(rivals.DrawnPlace(0).x, rivals.DrawnPlace(1).x);
}

TEST(ProgressBoards, AnExchangeUnderWayIsDrawnWhereTheRivalsAre)
{
    CompeteBoard board;
    board.Reset();
    ProgressBoardRecord::Boards file;
    board.Save(file);
    file.rivals.shown = 1;
    file.rivals.entries[3].score = 90.0f; // rank 3 overtakes rank 0, so the two change places
    board.Load(&file, 30);
    board.Update(0.3f);
    ASSERT_EQ(board.GetRivals()[0]->state, CompeteRival::kExchanging);
    for (std::size_t rank = 0; rank < board.GetRivals().size(); ++rank)
    {
        EXPECT_EQ(board.DrawnPlace(rank), board.GetRivals()[rank]->position) << rank;
    }
    EXPECT_NE(board.GetRivals()[0]->position, board.GetRivals()[0]->target) << "moving between rows";
}

// An exchange ends with the rival on the lower row idle; the one that rose to the upper row is saved still
// fading in, at full alpha on its row.
TEST(ProgressBoards, AnEndedExchangeLeavesOnlyTheLowerRivalIdle)
{
    CompeteBoard board;
    board.Reset();
    ProgressBoardRecord::Boards file;
    board.Save(file);
    file.rivals.shown = 1;
    file.rivals.entries[3].score = 90.0f; // rank 3 overtakes rank 0
    board.Load(&file, 30);
    Settle(board);
    board.Save(file);
    ASSERT_EQ(file.rivals.swapFirst, -1) << "the exchange ended";
    EXPECT_EQ(file.rivals.entries[0].score, 90.0f) << "the overtaker stands on the upper row";
    EXPECT_EQ(file.rivals.entries[0].state, CompeteRival::kFadingIn);
    EXPECT_EQ(file.rivals.entries[0].alpha, 1.0f);
    EXPECT_EQ(file.rivals.entries[3].state, CompeteRival::kIdle);
}

TEST(ProgressBoards, TheBusyFadeAndTheStageGoOnWhileAnExchangeRuns)
{
    CompeteBoard board;
    board.Reset();
    ProgressBoardRecord::Boards file;
    board.Save(file);
    file.rivals.shown = 1;
    file.rivals.entries[3].score = 90.0f;
    file.rivals.busy = 1;
    file.rivals.fadeTimer = 0.25f;
    board.Load(&file, 30);
    board.Update(0.1f); // the exchange starts: nothing else in this frame
    ASSERT_EQ(board.GetRivals()[0]->state, CompeteRival::kExchanging);
    EXPECT_TRUE(board.IsBusy());
    for (int frame = 0; frame < 6 && board.IsBusy(); ++frame)
    {
        board.Update(0.1f);
    }
    EXPECT_FALSE(board.IsBusy()) << "the quarter second ran down beside the exchange";
    EXPECT_EQ(board.GetStage(), 1u);
    board.Save(file);
    EXPECT_NE(file.rivals.swapFirst, -1) << "the exchange is still under way";
}

// The rivals' board as it is drawn: the board's picture (five, three or two rows, each with its medal)
// and over it each row's face, bar's frame and bar where the board puts them, measured by what their
// pictures paint. In a row the face and the bar cover nothing of each other; no row, nor the line between
// two rows, runs into another; every row stands level with its medal on the board's parchment.
namespace
{

bool PiecesMeet(const Korrin::Rect& a, const Korrin::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Holds(const Korrin::Rect& outer, const Korrin::Rect& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

Korrin::Rect Joined(const Korrin::Rect& a, const Korrin::Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Korrin::Rect Moved(const Korrin::Rect& rect, Korrin::Vector2 by)
{
    return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

std::string Text(const Korrin::Rect& rect)
{
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ") .. (" +
           std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

class CompeteBoardLayoutTest : public TestSupport::SampleMediaTest
{
protected:
    CompeteBoardLayoutTest()
    {
        EXPECT_TRUE(ReadPicture("competeboard.png", mPicture));
        mTexts.Load("strings.xml");
    }

    // A sprite table's SrcRect, or the rectangle of one frame of its animation.
    Korrin::Rect SourceOf(const char* table, int frame = -1)
    {
        Korrin::LuaScript script;
        EXPECT_EQ(script.LoadFile(CompeteBoard::kScript, Korrin::LuaScript::IfMissing::Report),
                  Korrin::LuaScript::LoadResult::Ran);
        Korrin::LuaStackGuard guard(script.GetState());
        Korrin::Rect source;
        const LuaValue sprite = script.GetGlobal(table);
        if (frame < 0)
        {
            EXPECT_TRUE(sprite.GetField("SrcRect").GetRect(source)) << table;
        }
        else
        {
            bool found = false;
            sprite.GetField("Animation")
                .GetField("FramesList")
                .ForEachElement(
                    [&](int position, const LuaValue& value)
                    {
                        if (position == frame + 1)
                        {
                            found = value.GetRect(source);
                        }
                    });
            EXPECT_TRUE(found) << table << " frame " << frame;
        }
        return source;
    }

    // The box of the pixels a sprite's picture paints (not clear), from the sprite's top-left.
    Korrin::Rect Painted(const Korrin::Rect& source) const
    {
        int left = INT32_MAX;
        int top = INT32_MAX;
        int right = INT32_MIN;
        int bottom = INT32_MIN;
        for (int y = static_cast<int>(source.top); y < static_cast<int>(source.bottom); ++y)
        {
            for (int x = static_cast<int>(source.left); x < static_cast<int>(source.right); ++x)
            {
                if ((mPicture.At(x, y) >> 24) != 0)
                {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
            }
        }
        EXPECT_LT(left, right) << "the sprite paints something";
        return {static_cast<float>(left) - source.left, static_cast<float>(top) - source.top,
                static_cast<float>(right) - source.left, static_cast<float>(bottom) - source.top};
    }

    // The medals of a frame of the board (its left edge in the picture), top to bottom, in the board's
    // pixels: each one's box (ribbon and disc) and the middle of its disc, found by its dark rim in the
    // disc's middle column; and the bottom of the parchment.
    struct PaintedMedal
    {
        Korrin::Rect box;
        float middle = 0.0f;
    };
    std::vector<PaintedMedal> MedalsOf(int frameLeft, float& parchmentBottom) const
    {
        constexpr int kLeft = 8; // the medals' column, left of the rows
        constexpr int kRight = 50;
        constexpr int kDiscColumn = 32;
        constexpr int kClearColumn = 130; // a column of bare parchment
        constexpr std::uint32_t kRim = 0xFF603E22u;
        const std::uint32_t parchment = mPicture.At(frameLeft + kClearColumn, 8);
        std::vector<PaintedMedal> medals;
        bool inMedal = false;
        int y = 5;
        for (; y < mPicture.height && mPicture.At(frameLeft + kClearColumn, y) == parchment; ++y)
        {
            bool painted = false;
            for (int x = kLeft; x < kRight; ++x)
            {
                painted = painted || mPicture.At(frameLeft + x, y) != parchment;
            }
            if (painted && !inMedal)
            {
                medals.push_back(
                    {{static_cast<float>(kLeft), static_cast<float>(y), static_cast<float>(kRight), 0.0f}});
            }
            inMedal = painted;
            if (painted)
            {
                medals.back().box.bottom = static_cast<float>(y + 1);
            }
        }
        parchmentBottom = static_cast<float>(y);
        for (PaintedMedal& medal : medals)
        {
            int top = -1;
            int bottom = -1;
            for (int row = static_cast<int>(medal.box.top); row < static_cast<int>(medal.box.bottom); ++row)
            {
                if (mPicture.At(frameLeft + kDiscColumn, row) == kRim)
                {
                    top = top < 0 ? row : top;
                    bottom = row;
                }
            }
            medal.middle = (static_cast<float>(top) + static_cast<float>(bottom) + 1.0f) / 2.0f;
        }
        return medals;
    }

    // Where a drawn board put its pieces: its picture (the part of the sheet shown), then for each row from
    // the top the bar's frame, the bar, the line under the row (all but the last) and the face, each by the
    // top-left corner at which it landed.
    struct DrawnRows
    {
        Korrin::Vector2 board;
        Korrin::Rect boardSource;
        std::vector<Korrin::Vector2> mounts;
        std::vector<Korrin::Vector2> bars;
        std::vector<Korrin::Vector2> lines;
        std::vector<Korrin::Vector2> faces;
    };
    DrawnRows DrawRows(CompeteBoard& board)
    {
        const Korrin::Rect mount = SourceOf("ProgressMount");
        const Korrin::Rect bar = SourceOf("Progress");
        const Korrin::Rect line = SourceOf("JointBorder");
        std::vector<Korrin::Rect> faces;
        for (int frame = 0; frame < 5; ++frame)
        {
            faces.push_back(SourceOf("EmulousIcons", frame));
        }
        const auto same = [](const Korrin::Rect& a, const Korrin::Rect& b)
        { return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom; };
        DrawnRows rows;
        bool boardSeen = false;
        for (const TestSupport::DrawnPiece& piece :
             TestSupport::RecordDrawPass(mRender, {"competeboard.png"}, [&] { board.Draw(); }))
        {
            const Korrin::Vector2 at{piece.place.left, piece.place.top};
            if (!boardSeen)
            {
                boardSeen = true; // the board's picture comes first
                rows.board = at;
                rows.boardSource = piece.source;
            }
            else if (same(piece.source, mount))
            {
                rows.mounts.push_back(at);
            }
            else if (same(piece.source, line))
            {
                rows.lines.push_back(at);
            }
            else if (piece.source.top == bar.top && piece.source.right == bar.right &&
                     piece.source.bottom == bar.bottom)
            {
                rows.bars.push_back(at);
            }
            else if (std::any_of(faces.begin(), faces.end(),
                                 [&](const Korrin::Rect& face) { return same(piece.source, face); }))
            {
                rows.faces.push_back(at);
            }
        }
        return rows;
    }

    bool ReadPicture(const std::string& name, Platform::Image& picture)
    {
        Korrin::FileData data;
        return mFiles.FindFileData(name, data) &&
               Platform::PngCodec::Decode(data.GetData(), data.GetSize(), picture);
    }

    Korrin::LocaleManager mTexts;
    Platform::Image mPicture;
};

} // namespace

TEST_F(CompeteBoardLayoutTest, NoPieceCoversAnotherAndNoRowOrLineRunsIntoAnother)
{
    // Every face paints within the same box; the bar as at the finish, whole.
    Korrin::Rect face = Painted(SourceOf("EmulousIcons", 0));
    for (int frame = 1; frame < 5; ++frame)
    {
        face = Joined(face, Painted(SourceOf("EmulousIcons", frame)));
    }
    const Korrin::Rect mount = Painted(SourceOf("ProgressMount"));
    const Korrin::Rect bar = Painted(SourceOf("Progress"));
    const Korrin::Rect joint = Painted(SourceOf("JointBorder"));
    EXPECT_EQ(bar.right - bar.left, 145.0f) << "the bar paints its whole length, 1.45 a point";

    for (std::uint32_t stage = 0; stage < 3; ++stage)
    {
        // The board of that stage as a saved game brings it back, drawn.
        CompeteBoard board;
        board.Init();
        board.Reset();
        ProgressBoardRecord::Boards file;
        board.Save(file);
        file.rivals.shown = 1;
        file.rivals.stage = stage;
        board.Load(&file, 30);
        const DrawnRows drawn = DrawRows(board);
        const std::size_t rivals = stage == 0 ? 5 : stage == 1 ? 3 : 2;
        ASSERT_EQ(drawn.faces.size(), rivals) << "stage " << stage;
        ASSERT_EQ(drawn.mounts.size(), rivals) << "stage " << stage;
        ASSERT_EQ(drawn.bars.size(), rivals) << "stage " << stage;
        ASSERT_EQ(drawn.lines.size(), rivals - 1) << "stage " << stage;
        const Korrin::Vector2 boardPlace = drawn.board;
        float parchmentBottom = 0.0f;
        const std::vector<PaintedMedal> medals =
            MedalsOf(static_cast<int>(drawn.boardSource.left), parchmentBottom);
        ASSERT_EQ(medals.size(), rivals) << "stage " << stage << ": a medal per rival";
        std::vector<Korrin::Rect> rows;
        for (std::size_t rank = 0; rank < rivals; ++rank)
        {
            const Korrin::Rect drawnFace = Moved(face, drawn.faces[rank]);
            const Korrin::Rect drawnMount = Moved(mount, drawn.mounts[rank]);
            const Korrin::Rect drawnBar = Moved(bar, drawn.bars[rank]);
            const std::string where = "stage " + std::to_string(stage) + ", row " + std::to_string(rank + 1);
            EXPECT_FALSE(PiecesMeet(drawnFace, drawnBar))
                << where << ": face " << Text(drawnFace) << ", bar " << Text(drawnBar);
            EXPECT_FALSE(PiecesMeet(drawnFace, drawnMount)) << where << ": the face on the bar's frame";
            EXPECT_TRUE(Holds(drawnMount, drawnBar)) << where << ": the bar within its frame";
            Korrin::Rect row = Joined(Joined(drawnFace, drawnMount), drawnBar);
            const float middle = (row.top + row.bottom) / 2.0f;
            EXPECT_NEAR(boardPlace.y + medals[rank].middle, middle, 3.0f)
                << where << ": level with its medal";
            row = Joined(row, Moved(medals[rank].box, boardPlace));
            EXPECT_LE(row.bottom, boardPlace.y + parchmentBottom) << where << ": on the parchment";
            rows.push_back(row);
        }
        for (std::size_t upper = 0; upper < rows.size(); ++upper)
        {
            for (std::size_t lower = upper + 1; lower < rows.size(); ++lower)
            {
                EXPECT_FALSE(PiecesMeet(rows[upper], rows[lower]))
                    << "stage " << stage << ": rows " << upper + 1 << " " << Text(rows[upper]) << " and "
                    << lower + 1 << " " << Text(rows[lower]);
            }
        }
        for (std::size_t rank = 0; rank + 1 < rivals; ++rank)
        {
            const Korrin::Rect line = Moved(joint, drawn.lines[rank]);
            for (std::size_t row = 0; row < rows.size(); ++row)
            {
                EXPECT_FALSE(PiecesMeet(line, rows[row]))
                    << "stage " << stage << ": the line under row " << rank + 1 << " " << Text(line)
                    << " runs into row " << row + 1 << " " << Text(rows[row]);
            }
            EXPECT_GE(line.top, rows[rank].bottom)
                << "stage " << stage << ": the line under row " << rank + 1;
            EXPECT_LE(line.bottom, rows[rank + 1].top)
                << "stage " << stage << ": the line over row " << rank + 2;
        }
    }
}

// What the board draws, in order: its picture of the stage at its place, then for each rival from the top
// the bar's frame, the bar (as long as the score), the line under the row (but the last) and the face,
// each at its place in the row; nothing else (no text: the faces tell the rivals apart).
TEST_F(CompeteBoardLayoutTest, EachRowDrawsItsBarsFrameBarLineAndFaceWhereTheBoardPutsThem)
{
    CompeteBoard board;
    board.Init();
    board.Reset();
    board.shown = 1;
    const Korrin::Rect mount = SourceOf("ProgressMount");
    const Korrin::Rect bar = SourceOf("Progress");
    const Korrin::Rect line = SourceOf("JointBorder");
    const Korrin::Rect stage0 = SourceOf("CompeteBoardMount", 0);
    std::vector<Korrin::Rect> faces;
    for (int frame = 0; frame < 5; ++frame)
    {
        faces.push_back(SourceOf("EmulousIcons", frame));
    }
    const auto same = [](const Korrin::Rect& a, const Korrin::Rect& b)
    { return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom; };
    // Each piece by the part of the picture it shows, and where its top-left corner landed.
    std::vector<float> barLengths;
    const auto describe = [&](const TestSupport::DrawnPiece& piece)
    {
        std::string what = piece.picture == "competeboard.png" ? "?" : "not the board's picture";
        const Korrin::Rect& source = piece.source;
        if (same(source, stage0))
        {
            what = "board";
        }
        else if (same(source, mount))
        {
            what = "bar's frame";
        }
        else if (same(source, line))
        {
            what = "line";
        }
        else if (source.top == bar.top && source.right == bar.right && source.bottom == bar.bottom)
        {
            what = "bar";
            barLengths.push_back(source.right - source.left);
        }
        for (std::size_t face = 0; face < faces.size(); ++face)
        {
            what = same(source, faces[face]) ? "face " + std::to_string(face) : what;
        }
        return what + " at " + std::to_string(static_cast<int>(piece.place.left)) + ", " +
               std::to_string(static_cast<int>(piece.place.top));
    };
    std::vector<std::string> drawn;
    for (const TestSupport::DrawnPiece& piece :
         TestSupport::RecordDrawPass(mRender, {"competeboard.png"}, [&] { board.Draw(); }))
    {
        drawn.push_back(describe(piece));
    }

    // The rivals from the top: ids 11, 10, 12, 14, 13, whose faces are frames 2, 0, 1, 3, 4.
    std::vector<std::string> expected{"board at 10, 10"};
    const int faceFrames[] = {2, 0, 1, 3, 4};
    for (int rank = 0; rank < 5; ++rank)
    {
        const int x = 10 + 50;
        const int y = 10 + 51 * rank;
        expected.push_back("bar's frame at " + std::to_string(x + 13) + ", " + std::to_string(y + 21));
        expected.push_back("bar at " + std::to_string(x + 32) + ", " + std::to_string(y + 28));
        if (rank < 4)
        {
            expected.push_back("line at 96, " + std::to_string(10 + 43 + 50 * rank));
        }
        expected.push_back("face " + std::to_string(faceFrames[rank]) + " at " + std::to_string(x + 22) +
                           ", " + std::to_string(y + 8));
    }
    EXPECT_EQ(drawn, expected);
    // Each at 30 points: 1.45 pixels a point, to the whole pixel the picture is cut at.
    ASSERT_EQ(barLengths.size(), 5u);
    for (const float length : barLengths)
    {
        EXPECT_NEAR(length, 1.45f * 30.0f, 0.5f);
    }
}

// A board saved while two rivals exchange places (as the game saves when it is closed on arriving at the
// map) and read back ends with every row on its place, and the line under each row between the two rows'
// bars. So does a board an earlier game wrote with the exchanged rows a few pixels short of their places.
TEST_F(CompeteBoardLayoutTest, ABoardSavedWhileRivalsExchangePlacesEndsOnItsRowsWhenReadBack)
{
    const Korrin::Rect paintedMount = Painted(SourceOf("ProgressMount"));
    const Korrin::Rect paintedLine = Painted(SourceOf("JointBorder"));
    // The rows where a new board draws them, before any rival moved.
    CompeteBoard fresh;
    fresh.Init();
    fresh.Reset();
    fresh.shown = 1;
    const DrawnRows home = DrawRows(fresh);
    ASSERT_EQ(home.mounts.size(), 5u);
    ASSERT_EQ(home.bars.size(), 5u);

    struct Case
    {
        const char* what;
        int framesBeforeSave; // of the exchange between rows 4 and 5, at 60 a second
        float shortOfRow;     // pixels a finished exchange's rows stand short of their places
    };
    const Case cases[] = {
        {"a sixth of a second into the exchange", 10, 0.0f},
        {"a third of a second into it", 20, 0.0f},
        {"half a second into it", 30, 0.0f},
        {"after the rows changed, fading in", 45, 0.0f},
        {"an earlier game's rows left short", 0, 8.8f},
    };
    for (const Case& test : cases)
    {
        CompeteBoard board;
        board.Reset();
        ProgressBoardRecord::Boards file;
        board.Save(file);
        file.rivals.shown = 1;
        if (test.shortOfRow == 0.0f)
        {
            for (std::size_t rank = 0; rank < 3; ++rank)
            {
                file.rivals.entries[rank].score = 50.0f;
            }
            file.rivals.entries[4].score = 40.0f; // row 5 overtakes row 4, and only it
            board.Load(&file, 21);
            for (int frame = 0; frame < test.framesBeforeSave; ++frame)
            {
                board.Update(1.0f / 60.0f);
            }
            ASSERT_NE(board.GetRivals()[3]->state, CompeteRival::kIdle) << test.what;
            board.Save(file);
        }
        else
        {
            file.rivals.entries[3].y += test.shortOfRow;
            file.rivals.entries[4].y -= test.shortOfRow;
        }

        CompeteBoard restarted;
        restarted.Init();
        restarted.Load(&file, 21);
        Settle(restarted);
        const DrawnRows drawn = DrawRows(restarted);
        ASSERT_EQ(drawn.mounts.size(), 5u) << test.what;
        ASSERT_EQ(drawn.bars.size(), 5u) << test.what;
        ASSERT_EQ(drawn.lines.size(), 4u) << test.what;
        for (std::size_t rank = 0; rank < 5; ++rank)
        {
            EXPECT_EQ(drawn.mounts[rank], home.mounts[rank]) << test.what << ", row " << rank + 1;
            EXPECT_EQ(drawn.bars[rank], home.bars[rank]) << test.what << ", row " << rank + 1;
            if (rank < 4)
            {
                // The frames and lines by the pixels they paint where they landed.
                const Korrin::Rect frame = Moved(paintedMount, drawn.mounts[rank]);
                const Korrin::Rect next = Moved(paintedMount, drawn.mounts[rank + 1]);
                const Korrin::Rect line = Moved(paintedLine, drawn.lines[rank]);
                EXPECT_GE(line.top, frame.bottom) << test.what << ": the line under row " << rank + 1 << " "
                                                  << Text(line) << " runs into its bar " << Text(frame);
                EXPECT_LE(line.bottom, next.top) << test.what << ": the line under row " << rank + 1 << " "
                                                 << Text(line) << " runs into the next bar " << Text(next);
            }
        }
    }
}

// An elimination ends with the board cross-fading to its next picture. Every frame draws the current
// stage's picture with the fade timer's alpha and, while the fade runs, the next one's with the rest; in
// the frame the stage goes up the timer stands at 0 (the new stage's picture drawn clear) until the next
// update sets it back to 1.
TEST_F(CompeteBoardLayoutTest, TheBoardsPictureIsDrawnWithTheFadeTimersAlpha)
{
    std::vector<Korrin::Rect> stages;
    for (int stage = 0; stage < 3; ++stage)
    {
        stages.push_back(SourceOf("CompeteBoardMount", stage));
    }
    CompeteBoard board;
    board.Init();
    board.Reset();
    board.shown = 1;
    while (board.GetPendingRemoval() < 0)
    {
        board.LevelCompleted(21);
    }
    int framesAfter = 0;
    int clearFrames = 0;
    for (int frame = 0; frame < 600 && framesAfter < 3; ++frame)
    {
        board.Update(1.0f / 60.0f);
        std::vector<float> alpha(stages.size(), 0.0f);
        for (const TestSupport::DrawnPiece& piece :
             TestSupport::RecordDrawPass(mRender, {"competeboard.png"}, [&] { board.Draw(); }))
        {
            for (std::size_t s = 0; s < stages.size(); ++s)
            {
                const Korrin::Rect& stage = stages[s];
                if (piece.source.left == stage.left && piece.source.top == stage.top &&
                    piece.source.right == stage.right && piece.source.bottom == stage.bottom)
                {
                    alpha[s] += static_cast<float>(piece.colour >> 24) / 255.0f;
                }
            }
        }
        const std::size_t stage = board.GetStage();
        const float timer = board.GetFadeTimer();
        const std::string when = "frame " + std::to_string(frame) + ", stage " + std::to_string(stage) +
                                 (board.IsBusy() ? ", fading" : "") + ", timer " + std::to_string(timer);
        EXPECT_NEAR(alpha[stage], timer, 1.0f / 255.0f) << when;
        EXPECT_NEAR(alpha[stage + 1], board.IsBusy() ? 1.0f - timer : 0.0f, 1.0f / 255.0f) << when;
        clearFrames += !board.IsBusy() && timer == 0.0f ? 1 : 0;
        framesAfter += stage == 1 ? 1 : 0;
    }
    EXPECT_EQ(board.GetStage(), 1u) << "the elimination ended";
    EXPECT_EQ(clearFrames, 1) << "one frame with the timer at 0 as the stage goes up";
}
