/*
 * Tests the progress boards: the companion's money gauge, the rivals' race with its eliminations,
 * the manager that picks which board is shown, and the saved record they share. Most tests drive a
 * CompeteBoard through LevelCompleted and Update, then read back its rivals, stage and pending
 * removal, with Settle letting its animations run out between steps. The save tests pass bytes
 * through Save, ProgressBoardManager::Read and SetBoards, and a record that has been read only
 * reaches the boards once SetBoards is called. The last test loads the board's script and picture
 * from the media folder and checks the drawn rows against the painted medals.
 */
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/CompeteBoard.h"
#include "game/GUI/CompeteRival.h"
#include "game/GUI/ProgressBoardManager.h"
#include "game/GUI/QuibProgressGui.h"
#include "game/Game/GameInfo.h"
#include "platform/PngCodec.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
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

// Serializes only the manager's boards, so two managers can be compared by their saved bytes.
std::vector<std::uint8_t> Bytes(const ProgressBoardManager& boards)
{
    Korrin::BinaryWriter out;
    boards.Save(out);
    return out.Bytes();
}

// Runs the board until every animation has ended.
void Settle(CompeteBoard& board)
{
    // 600 frames of 1/60 s make ten seconds of board time, which the tests take as long enough for
    // every blink, move and removal to finish.
    for (int frame = 0; frame < 600; ++frame)
    {
        board.Update(1.0f / 60.0f);
    }
}

} // namespace

TEST(ProgressBoards, TheCompanionsMoneyGrowsBy148MoreEachNewLevelUpToItsMaximum)
{
    // Each completion adds 148 more than the one before: 148, then +296 to 444, then +444 to 888,
    // then +592 would give 1480, which the 1000 maximum caps.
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
    // With a maximum of zero any money set afterwards reads back as zero and the gauge has no
    // width, so nothing is divided by the zero maximum.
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
    // The 100-completion cap keeps the loop from running forever if no elimination ever comes due.
    while (board.GetPendingRemoval() < 0 && completions < 100)
    {
        board.LevelCompleted(info.highestLevel);
        ++completions;
        // The board settles only while no removal is pending, so the leavers are still in place
        // for the checks that follow.
        if (board.GetPendingRemoval() < 0)
        {
            Settle(board);
        }
    }
    // Each rival at 100 counts once per completion: the elimination is due at the third count.
    EXPECT_EQ(board.GetRivals()[3]->state, CompeteRival::kLeaving);
    // The two lowest ranks, 3 and 4, leave together, so five rivals become three.
    EXPECT_EQ(board.GetRivals()[4]->state, CompeteRival::kLeaving);
    Settle(board);
    EXPECT_EQ(board.GetPendingRemoval(), -1) << "the leavers are gone once settled";
    EXPECT_EQ(board.GetStage(), 1u);
    ASSERT_EQ(board.GetRivals().size(), 3u);
    for (const auto& rival : board.GetRivals())
    {
        // A new stage starts every survivor from the same score and clears the finish count.
        EXPECT_FLOAT_EQ(rival->score, CompeteBoard::kStartScore);
    }
    EXPECT_EQ(board.GetFinishCounter(), 0u);
}

TEST(ProgressBoards, AnEliminationPastTheLastLevelsKeepsAFiniteSpeed)
{
    // Highest levels just past the last ones are used to check that the speed for the next stage
    // stays finite and positive.
    for (const std::uint32_t highest : {61u, 62u, 66u})
    {
        CompeteBoard board;
        board.Reset();
        board.shown = 1;
        // No Settle here: completions keep coming until a removal is pending, and only the speeds
        // are checked.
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
    // At level 20 with thresholds 5 and 20 the rivals' board is the one shown.
    boards.OnNewLevel(20, 5, 20);
    CompeteBoard& rivals = boards.GetRivals();
    while (rivals.GetPendingRemoval() < 0)
    {
        rivals.LevelCompleted(20);
    }
    // The save is made in the middle of the leavers' blink, not after it has ended.
    rivals.Update(0.1f); // the leavers blink
    const std::vector<std::uint8_t> saved = Bytes(boards);

    ProgressBoardManager::Boards record;
    Korrin::BinaryReader in(saved);
    ASSERT_TRUE(ProgressBoardManager::Read(in, record));
    boards.SetBoards(record);
    EXPECT_EQ(boards.GetShown(), ProgressBoardManager::kRivalsBoard);
    // Loading does not keep the half-finished blink: rank 3 is pending again and all five rivals
    // are back, so the elimination replays from its start.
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
    // After settling, saving, reading and saving again must give the same bytes, so nothing in a
    // settled board is lost on the way through.
    EXPECT_EQ(Bytes(boards), later) << "a settled board round-trips byte for byte";
}

TEST(ProgressBoards, TheBoardsPartRoundTripsByteForByteAndHostileOnesAreRefused)
{
    ProgressBoardManager boards;
    boards.OnNewLevel(7, 5, 20);
    const std::vector<std::uint8_t> bytes = Bytes(boards);
    // The expected length carries one 45-byte term for each of the five rivals, so any change to
    // the saved layout of a rival or of the other parts shows up here first.
    ASSERT_EQ(bytes.size(), 4u + 38u + 45u * 5u + 17u);
    ProgressBoardManager::Boards record;
    {
        Korrin::BinaryReader in(bytes);
        ASSERT_TRUE(ProgressBoardManager::Read(in, record));
        // A successful read must use up exactly the boards' bytes and leave nothing behind.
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
    // Writing succeeds with a copied sixth entry, but reading it back is refused, so the count of
    // rivals is checked on load.
    six.rivals.entries.push_back(six.rivals.entries.back());
    Korrin::BinaryWriter sixOut;
    ProgressBoardManager::Write(sixOut, six);
    Korrin::BinaryReader sixIn(sixOut.Bytes());
    EXPECT_FALSE(ProgressBoardManager::Read(sixIn, record));
    ProgressBoardManager::Boards third = boards.GetBoards();
    // Index 3 is one past the last accepted value, the "none" board.
    third.shownIndex = 3;
    Korrin::BinaryWriter thirdOut;
    ProgressBoardManager::Write(thirdOut, third);
    Korrin::BinaryReader thirdIn(thirdOut.Bytes());
    EXPECT_FALSE(ProgressBoardManager::Read(thirdIn, record));
}

TEST(ProgressBoards, TheThresholdsChooseTheBoardAndOnlyTheShownOneMoves)
{
    ProgressBoardManager boards;
    boards.OnNewLevel(4, 5, 20);
    // Level 4 is below the first threshold of 5, so no board is shown yet.
    EXPECT_EQ(boards.GetShown(), ProgressBoardManager::kNoBoard);
    boards.OnNewLevel(5, 5, 20);
    EXPECT_EQ(boards.GetShown(), ProgressBoardManager::kCompanionBoard);
    EXPECT_EQ(boards.GetCompanion().GetLevels(), 1u);
    boards.OnNewLevel(20, 5, 20);
    EXPECT_EQ(boards.GetShown(), ProgressBoardManager::kRivalsBoard);
    EXPECT_FALSE(boards.GetCompanion().IsShown());
    // Once the rivals' board takes over, the companion is hidden and its level count stays at 1,
    // so only the shown board keeps counting.
    EXPECT_EQ(boards.GetCompanion().GetLevels(), 1u);
}

TEST(ProgressBoards, AnUnknownRivalIdIsReportedAndDrawsTheLastIcon)
{
    TestSupport::ReportRecorder::Clear();
    // Id 12 maps to frame 1, while 15 returns -1 and records a report with exactly this text.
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
    // The two rivals are drawn 51 pixels apart on the same column, one row each, whatever places
    // the old file stored.
    EXPECT_FLOAT_EQ(rivals.DrawnPlace(0).y + 51.0f, rivals.DrawnPlace(1).y);
    EXPECT_FLOAT_EQ(rivals.DrawnPlace(0).x, rivals.DrawnPlace(1).x);
}

TEST(ProgressBoards, AnExchangeUnderWayIsDrawnWhereTheRivalsAre)
{
    CompeteBoard board;
    board.Reset();
    ProgressBoardRecord::Rivals record = board.Capture();
    record.shown = 1;
    // Restoring with a score higher than the leader's makes the next Update start an exchange
    // between ranks 3 and 0.
    record.entries[3].score = 90.0f; // rank 3 overtakes rank 0, so the two change places
    board.Restore(&record, 30);
    board.Update(0.3f);
    ASSERT_EQ(board.GetRivals()[0]->state, CompeteRival::kExchanging);
    for (std::size_t rank = 0; rank < board.GetRivals().size(); ++rank)
    {
        // While the exchange runs each rival is drawn at its current position, not at its target
        // row.
        EXPECT_EQ(board.DrawnPlace(rank), board.GetRivals()[rank]->position) << rank;
    }
    EXPECT_NE(board.GetRivals()[0]->position, board.GetRivals()[0]->target) << "moving between rows";
}

TEST(ProgressBoards, TheBusyFadeAndTheStageGoOnWhileAnExchangeRuns)
{
    CompeteBoard board;
    board.Reset();
    ProgressBoardRecord::Rivals record = board.Capture();
    record.shown = 1;
    record.entries[3].score = 90.0f;
    // A busy fade of a quarter second is restored together with the pending exchange, so both have
    // to run in the same frames.
    record.busy = 1;
    record.fadeTimer = 0.25f;
    board.Restore(&record, 30);
    // The first Update only starts the exchange; the fade goes on counting in the following
    // frames.
    board.Update(0.1f); // the exchange starts: nothing else in this frame
    ASSERT_EQ(board.GetRivals()[0]->state, CompeteRival::kExchanging);
    EXPECT_TRUE(board.IsBusy());
    // Six frames of 0.1 s are more than the 0.25 s left, so busy ending inside the loop shows the
    // fade was not stalled by the exchange.
    for (int frame = 0; frame < 6 && board.IsBusy(); ++frame)
    {
        board.Update(0.1f);
    }
    EXPECT_FALSE(board.IsBusy()) << "the quarter second ran down beside the exchange";
    EXPECT_EQ(board.GetStage(), 1u);
    // swapFirst is -1 when no exchange is running, so any other value means this one has not ended
    // yet.
    EXPECT_NE(board.Capture().swapFirst, -1) << "the exchange is still under way";
}

// The rivals' board as it is drawn: the board's picture with a medal per row, and over it each row's
// face, bar and name where the board puts them. Each row stands level with its medal and no row, nor the
// line between two rows, runs into another.
namespace
{

// A piece of the board in screen pixels, right and bottom excluded.
struct BoardPiece
{
    const char* what;
    Korrin::Rect rect;
};

bool PiecesMeet(const Korrin::Rect& a, const Korrin::Rect& b)
{
    // Half-open overlap test: rectangles that only touch, such as one whose bottom equals the
    // other's top, do not meet.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Korrin::Rect PieceAt(Korrin::Vector2 place, Korrin::Vector2 offset, Korrin::Vector2 size)
{
    // The piece's box is its size placed at the row's place plus the piece's offset.
    const float left = place.x + offset.x;
    const float top = place.y + offset.y;
    return {left, top, left + size.x, top + size.y};
}

float MiddleY(const Korrin::Rect& rect)
{
    return (rect.top + rect.bottom) / 2.0f;
}

class CompeteBoardLayoutTest : public testing::Test
{
protected:
    // Files are looked up in the media folder beside the game binary, where the board's script and
    // picture live.
    CompeteBoardLayoutTest() { mFiles.AddDirectory("media"); }

    // The width and height of a sprite table's SrcRect in the board's script.
    Korrin::Vector2 SpriteSize(const char* table)
    {
        // The script is loaded again for each call, and a missing file is reported rather than
        // skipped.
        Korrin::LuaScript script;
        EXPECT_EQ(script.LoadFile(CompeteBoard::kScript, Korrin::LuaScript::IfMissing::Report),
                  Korrin::LuaScript::LoadResult::Ran);
        // The guard restores the Lua stack when the function returns.
        Korrin::LuaStackGuard guard(script.GetState());
        Korrin::Rect source;
        EXPECT_TRUE(script.GetGlobal(table).GetField("SrcRect").GetRect(source)) << table;
        return {source.right - source.left, source.bottom - source.top};
    }

    bool ReadPicture(const std::string& name, Platform::Image& picture)
    {
        Korrin::FileData data;
        return mFiles.FindFileData(name, data) &&
               Platform::PngCodec::Decode(data.GetData(), data.GetSize(), picture);
    }

    Korrin::FileSysManager mFiles{std::filesystem::path(WF_GAME_BINARY).parent_path().string()};
};

// The medals of the board's first frame (five rows), top to bottom, in the picture's pixels: each one's
// box (ribbon and disc) and the middle of its disc, found by its dark rim in the disc's middle column.
struct PaintedMedal
{
    Korrin::Rect box;
    float middle = 0.0f;
};

std::vector<PaintedMedal> MedalsOf(const Platform::Image& picture)
{
    constexpr int kLeft = 14; // the medals' column, left of the faces
    constexpr int kRight = 50;
    constexpr int kDiscColumn = 32;
    // The colour at column 130, row 8 is taken as the parchment; the scan stops at the first row
    // where that column changes, the bottom of the parchment.
    const std::uint32_t parchment = picture.At(130, 8);
    constexpr std::uint32_t kRim = 0xFF603E22u; // the discs' dark rim
    std::vector<PaintedMedal> medals;
    bool inMedal = false;
    for (int y = 8; y < picture.height && picture.At(130, y) == parchment; ++y)
    {
        bool painted = false;
        for (int x = kLeft; x < kRight; ++x)
        {
            // A row belongs to a medal if any pixel in the medal column differs from the
            // parchment.
            painted = painted || picture.At(x, y) != parchment;
        }
        if (painted && !inMedal)
        {
            // A painted row after an unpainted one opens a new medal; its bottom is filled in as
            // the painted rows go on.
            medals.push_back(
                {{static_cast<float>(kLeft), static_cast<float>(y), static_cast<float>(kRight), 0.0f}});
        }
        inMedal = painted;
        if (painted)
        {
            // Bottom is one past the last painted row, matching the half-open boxes.
            medals.back().box.bottom = static_cast<float>(y + 1);
        }
    }
    for (PaintedMedal& medal : medals)
    {
        int top = -1;
        int bottom = -1;
        for (int y = static_cast<int>(medal.box.top); y < static_cast<int>(medal.box.bottom); ++y)
        {
            if (picture.At(kDiscColumn, y) == kRim)
            {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        // The disc's middle is the middle of the run of rim pixels in column 32: rim rows 20
        // through 35 give (20 + 35 + 1) / 2 = 28.
        medal.middle = (static_cast<float>(top) + static_cast<float>(bottom) + 1.0f) / 2.0f;
    }
    return medals;
}

} // namespace

TEST_F(CompeteBoardLayoutTest, EveryRowStandsLevelWithItsMedalAndNoRowOrLineRunsIntoAnother)
{
    Platform::Image picture;
    ASSERT_TRUE(ReadPicture("competeboard.png", picture));
    const std::vector<PaintedMedal> medals = MedalsOf(picture);
    ASSERT_EQ(medals.size(), 5u) << "the first frame paints a medal for each of the five rivals";

    CompeteBoard board;
    board.Reset();
    // The picture is drawn 50 pixels left of the first row's place and level with it, so medal
    // pixels are turned into screen positions from that corner.
    const Korrin::Vector2 boardPlace{board.RowPlace(0).x - 50.0f, board.RowPlace(0).y};
    const Korrin::Vector2 face = SpriteSize("EmulousIcons");
    const Korrin::Vector2 mount = SpriteSize("ProgressMount");
    const Korrin::Vector2 bar = SpriteSize("Progress");
    const Korrin::Vector2 joint = SpriteSize("JointBorder");

    std::vector<Korrin::Rect> rows;
    std::vector<Korrin::Rect> lines;
    for (std::size_t rank = 0; rank < medals.size(); ++rank)
    {
        const Korrin::Vector2 place = board.RowPlace(rank);
        const PaintedMedal& painted = medals[rank];
        const Korrin::Rect medal{boardPlace.x + painted.box.left, boardPlace.y + painted.box.top,
                                 boardPlace.x + painted.box.right, boardPlace.y + painted.box.bottom};
        const float medalMiddle = boardPlace.y + painted.middle;
        const Korrin::Rect name{place.x + CompeteBoard::kNameArea.left, place.y + CompeteBoard::kNameArea.top,
                                place.x + CompeteBoard::kNameArea.right,
                                place.y + CompeteBoard::kNameArea.bottom};
        // The medal hangs from its ribbon: the middle of its disc is the height the others keep.
        const std::vector<BoardPiece> pieces{
            {"face", PieceAt(place, CompeteBoard::kFaceOffset, face)},
            {"bar's frame", PieceAt(place, CompeteBoard::kMountOffset, mount)},
            {"bar", PieceAt(place, CompeteBoard::kBarOffset, bar)},
            {"name", name}};
        // Each row's box starts as its medal's box and grows to take in the face, the bar's frame,
        // the bar and the name.
        Korrin::Rect row = medal;
        for (const BoardPiece& piece : pieces)
        {
            EXPECT_NEAR(MiddleY(piece.rect), medalMiddle, 1.0f)
                << "row " << rank + 1 << ": the " << piece.what << " stands level with the medal";
            row = {std::min(row.left, piece.rect.left), std::min(row.top, piece.rect.top),
                   std::max(row.right, piece.rect.right), std::max(row.bottom, piece.rect.bottom)};
        }
        rows.push_back(row);
        // Only the rows with a row beneath them get a line, so five rows give four lines.
        if (rank + 1 < medals.size())
        {
            lines.push_back(PieceAt(place, CompeteBoard::kJointOffset, joint));
        }
    }
    // Every pair of rows and every row with every line is checked, not only neighbours.
    for (std::size_t upper = 0; upper < rows.size(); ++upper)
    {
        for (std::size_t lower = upper + 1; lower < rows.size(); ++lower)
        {
            EXPECT_FALSE(PiecesMeet(rows[upper], rows[lower]))
                << "rows " << upper + 1 << " and " << lower + 1;
        }
        for (std::size_t line = 0; line < lines.size(); ++line)
        {
            EXPECT_FALSE(PiecesMeet(rows[upper], lines[line]))
                << "the line under row " << line + 1 << " runs into row " << upper + 1;
        }
    }
    for (std::size_t line = 0; line < lines.size(); ++line)
    {
        // Line i must sit between the bottom of row i and the top of row i + 1.
        EXPECT_GE(lines[line].top, rows[line].bottom) << "the line under row " << line + 1;
        EXPECT_LE(lines[line].bottom, rows[line + 1].top) << "the line over row " << line + 2;
    }
    // The last row ends on the board's parchment, above its frame.
    int parchmentBottom = 0;
    // The parchment's last row is the last of the first 280 rows whose colour at column 130 still
    // matches row 8.
    for (int y = 0; y < 280 && y < picture.height; ++y)
    {
        parchmentBottom = picture.At(130, y) == picture.At(130, 8) ? y + 1 : parchmentBottom;
    }
    EXPECT_LE(rows.back().bottom, boardPlace.y + static_cast<float>(parchmentBottom));
}
