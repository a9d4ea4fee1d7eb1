/*
 * Runs the race board of rivals that advance each time the player completes a level. It starts
 * with five, drops to three, then two, as rivals reach the finish. LevelCompleted adds each
 * rival's speed to its score and starts eliminations. Update advances each rival's own animation,
 * removes rivals once the leaving one is gone, and runs one row exchange at a time when a lower
 * rival outscores one above. It also cross-fades the mount to the next stage. Draw shows bars,
 * icons and row joints. Save copies every field into the progress record, and Load rebuilds from
 * it and restarts a pending elimination.
 */
#include "game/GUI/Board/CompeteBoard.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "game/GUI/Board/CompeteRival.h"
#include "game/Game/GameInfo.h"
#include "game/Profile/Profile.h"
#include "game/Util/Levels.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{

// A rival's id and the score it gains per completed level.
struct Starter
{
    std::uint32_t id;
    float speed;
};
// These are listed top row first: rank 0 is rival 11 at 2.7 per level, and rank 4 is rival 13 at
// 2.0.
constexpr std::array<Starter, 5> kStarters{{{11, 2.7f}, {10, 2.6f}, {12, 2.49f}, {14, 1.05f}, {13, 2.0f}}};
// At this profile story stage, Draw shows nothing.
constexpr std::int32_t kFinalStoryStage = 5;
// Load accepts only ids in this range from a file, and these are the only ids GetIconFrame knows.
constexpr std::uint32_t kFirstRivalId = 10;
constexpr std::uint32_t kLastRivalId = 14;

// The rivals' pace after an elimination: the further the player already is, the faster they must go to
// finish with the last level; the divisor stays at least 1 past that point.
float Pace(float levelsLeft)
{
    // For example, 62 - 40 = 22 levels left gives a pace of 70 / 22 ≈ 3.18. With 1 or fewer left
    // the pace is 70.
    return 70.0f / std::max(levelsLeft, 1.0f);
}

// A row piece's offset in whole pixels, as the sprites are drawn.
int Offset(float offset)
{
    // The cast truncates toward zero: 2.9 becomes 2 and -2.9 becomes -2.
    return static_cast<int>(offset);
}

// The time left for an exchanging rival to reach its row. A fresh exchange takes kSwapSeconds; one read
// back midway has only what its fade leaves before the rivals change rows, or it would stop short.
float SecondsToArrive(const CompeteRival& rival)
{
    // fadeLeft is how far alpha still has to fall to kSwapAlpha. It is taken as the seconds left,
    // capped at kSwapSeconds.
    const float fadeLeft = rival.alpha - CompeteRival::kSwapAlpha;
    if (rival.state != CompeteRival::kExchanging || !(fadeLeft > 0.0f)) // NaN too
    {
        return CompeteRival::kSwapSeconds;
    }
    return std::min(fadeLeft, CompeteRival::kSwapSeconds);
}

bool IsLeaving(const CompeteRival& rival)
{
    // Both the leaving state and the gone state count, so a rival stays out of exchanges until
    // Update removes it.
    return rival.state == CompeteRival::kLeaving || rival.state == CompeteRival::kGone;
}

} // namespace

CompeteBoard::CompeteBoard() = default;

// Hands all five pictures back in one call.
CompeteBoard::~CompeteBoard()
{
    Korrin::SpriteManager::Release(mMount, mIcons, mJointBorder, mProgress, mProgressMount);
}

// Without a sprite manager every picture stays null, and Draw skips each one that is missing.
void CompeteBoard::Init()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    mMount = sprites->LoadAnimatedSprite("CompeteBoardMount", kScript);
    mIcons = sprites->LoadAnimatedSprite("EmulousIcons", kScript);
    mJointBorder = sprites->LoadSprite("JointBorder", kScript);
    mProgress = sprites->LoadSprite("Progress", kScript);
    mProgressMount = sprites->LoadSprite("ProgressMount", kScript);
}

void CompeteBoard::Reset()
{
    // The race draws no random number, so nothing is seeded here (and never from the clock).
    mRivals.clear();
    // Five fresh rivals are built from kStarters. Each is fully visible, idle, at the start score
    // and already on its row, with its target equal to its position so none moves.
    for (std::size_t rank = 0; rank < kStarters.size(); ++rank)
    {
        auto rival = std::make_unique<CompeteRival>();
        rival->id = kStarters[rank].id;
        rival->speed = kStarters[rank].speed;
        rival->score = kStartScore;
        rival->alpha = 1.0f;
        rival->state = CompeteRival::kIdle;
        rival->position = RowPlace(rank);
        rival->target = rival->position;
        mRivals.push_back(std::move(rival));
    }
}

// Rows lie kRowStep apart below the board's position, so moving the board moves every row.
Korrin::Vector2 CompeteBoard::RowPlace(std::size_t rank) const
{
    return {mPosition.x + kRowLeft, mPosition.y + kRowStep * static_cast<float>(rank)};
}

// Joints follow the board's position in the same way, one kJointStep per rank from kJointOrigin.
Korrin::Vector2 CompeteBoard::JointPlace(std::size_t rank) const
{
    return {mPosition.x + kJointOrigin.x,
            mPosition.y + kJointOrigin.y + kJointStep * static_cast<float>(rank)};
}

// Checks that the targets match the rows one to one. Each rival claims the first unclaimed row
// whose place equals its target, tracked as one bit per row in taken. The result is false when two
// rivals aim at the same row or a target matches no row. The comparison is exact on floats.
bool CompeteBoard::EachHeadsForItsOwnRow() const
{
    std::uint32_t taken = 0; // a bit per row; the board never holds more than five rivals
    for (const auto& rival : mRivals)
    {
        bool found = false;
        for (std::size_t rank = 0; rank < mRivals.size() && rank < 32 && !found; ++rank)
        {
            const std::uint32_t bit = 1u << rank;
            if ((taken & bit) == 0 && rival->target == RowPlace(rank))
            {
                taken |= bit;
                found = true;
            }
        }
        if (!found)
        {
            return false;
        }
    }
    return true;
}

Korrin::Vector2 CompeteBoard::DrawnPlace(std::size_t rank) const
{
    if (rank >= mRivals.size())
    {
        // A rank past the list still gets a row place, so this never indexes out of range.
        return RowPlace(rank);
    }
    // The file keeps the places as read, so that the board saves back byte for byte.
    return EachHeadsForItsOwnRow() ? mRivals[rank]->position : RowPlace(rank);
}

// Maps the five rival ids to their icon frames. Any other id is reported through ReportAndBreak
// and returns -1.
int CompeteBoard::GetIconFrame(std::uint32_t id)
{
    switch (id)
    {
    case 10:
        return 0;
    case 11:
        return 2;
    case 12:
        return 1;
    case 13:
        return 4;
    case 14:
        return 3;
    default:
        Korrin::ReportAndBreak(("Unknown id! id - " + std::to_string(id)).c_str(), Korrin::kGameModule,
                               "Source\\GUI\\CompeteBoard", 635);
        return -1;
    }
}

// While hidden it returns false and changes nothing. Otherwise it always returns true. The order
// matters: rivals animate first, then a removal, then the exchange step, then the stage fade.
bool CompeteBoard::Update(float dt)
{
    if (!IsShown())
    {
        return false;
    }
    for (const auto& rival : mRivals)
    {
        rival->Update(dt);
    }
    // Once the rival at the pending index is gone, the list is cut to that many rivals. After the
    // first elimination, rank 3 turning gone cuts five rivals to three, taking rank 4 with it. The
    // cut starts the busy fade.
    if (mPendingRemoval >= 0 && static_cast<std::size_t>(mPendingRemoval) < mRivals.size() &&
        mRivals[static_cast<std::size_t>(mPendingRemoval)]->state == CompeteRival::kGone)
    {
        mRivals.resize(static_cast<std::size_t>(mPendingRemoval));
        mPendingRemoval = -1;
        mBusy = true;
    }
    // UpdateExchange returns true only on the frame it starts an exchange, and then the stage fade
    // waits a frame.
    if (UpdateExchange())
    {
        return true;
    }
    // While busy, the timer counts down from 1. Once it passes below 0 the stage advances, which
    // Draw shows as the next mount frame, and every remaining rival restarts at kStartScore. While
    // not busy, the timer is held at 1.
    if (mBusy)
    {
        mFadeTimer -= dt;
        if (mFadeTimer < 0.0f)
        {
            ++mStage;
            mFadeTimer = 0.0f;
            mBusy = false;
            for (const auto& rival : mRivals)
            {
                rival->score = kStartScore;
            }
        }
    }
    else
    {
        mFadeTimer = 1.0f;
    }
    return true;
}

// With no exchange running, this looks for the first pair, upper rank before lower, where the
// lower rival scores higher. Both are set exchanging toward each other's position, with vertical
// speeds that close the gap in kSwapSeconds, so rows 40 pixels apart give ±40 / kSwapSeconds. The
// pair's ranks are kept until the exchange ends.
bool CompeteBoard::UpdateExchange()
{
    const auto count = static_cast<std::int32_t>(mRivals.size());
    if (mSwapFirst < 0)
    {
        for (std::int32_t i = 0; i < count; ++i)
        {
            for (std::int32_t j = i + 1; j < count; ++j)
            {
                CompeteRival& upper = *mRivals[static_cast<std::size_t>(i)];
                CompeteRival& lower = *mRivals[static_cast<std::size_t>(j)];
                // A rival leaving the race keeps its place until it is gone: an exchange would stop its
                // leaving, and the board would wait for it for ever.
                if (IsLeaving(upper) || IsLeaving(lower))
                {
                    continue;
                }
                if (lower.score > upper.score)
                {
                    upper.state = CompeteRival::kExchanging;
                    lower.state = CompeteRival::kExchanging;
                    upper.target = lower.position;
                    lower.target = upper.position;
                    upper.verticalSpeed = (upper.target.y - upper.position.y) / CompeteRival::kSwapSeconds;
                    lower.verticalSpeed = (lower.target.y - lower.position.y) / CompeteRival::kSwapSeconds;
                    mSwapFirst = i;
                    mSwapSecond = j;
                    return true;
                }
            }
        }
        return false;
    }
    // A stored pair that no longer fits the list, after a removal or from a file, is dropped.
    if (mSwapFirst >= count || mSwapSecond >= count || mSwapSecond < 0)
    {
        mSwapFirst = -1;
        mSwapSecond = -1;
        return false;
    }
    CompeteRival& first = *mRivals[static_cast<std::size_t>(mSwapFirst)];
    // The list swap waits until the first rival's alpha has fallen to kSwapAlpha, so the ranks
    // change while faded. After the swap, the entry at mSwapFirst is fading in, so this branch
    // runs once per exchange.
    if (first.alpha <= CompeteRival::kSwapAlpha && first.state == CompeteRival::kExchanging)
    {
        std::swap(mRivals[static_cast<std::size_t>(mSwapFirst)],
                  mRivals[static_cast<std::size_t>(mSwapSecond)]);
        for (const std::int32_t rank : {mSwapFirst, mSwapSecond})
        {
            // Each lands on the row it headed for: fading in, it moves no more.
            CompeteRival& rival = *mRivals[static_cast<std::size_t>(rank)];
            rival.state = CompeteRival::kFadingIn;
            rival.position = rival.target;
        }
    }
    else if (first.alpha >= 1.0f)
    {
        // The rival now on the upper row stays fading in: at full alpha that changes nothing it shows.
        mRivals[static_cast<std::size_t>(mSwapSecond)]->state = CompeteRival::kIdle;
        mSwapFirst = -1;
        mSwapSecond = -1;
    }
    // An exchange under way holds nothing else up: the busy fade and the stage go on in this frame.
    return false;
}

// Ignored while the board is busy fading between stages. Each rival gains its speed, capped at
// kFinish. Every call finds each rival at kFinish again, so a rival that finished earlier adds to
// the counter once more.
void CompeteBoard::LevelCompleted(std::uint32_t highestLevel)
{
    if (mBusy)
    {
        return;
    }
    for (const auto& rival : mRivals)
    {
        rival->score = std::min(rival->score + rival->speed, kFinish);
        if (rival->score == kFinish)
        {
            ++mFinishCounter;
        }
    }
    // One completion may bring two rivals home at once: the counter can pass its mark without meeting it.
    if (mStage == 0 && mFinishCounter >= 3)
    {
        FirstElimination(highestLevel);
        mFinishCounter = 0;
    }
    else if (mStage == 1 && mFinishCounter >= 2)
    {
        SecondElimination(highestLevel);
        mFinishCounter = 0;
    }
    // Every third completion, stage 0 trades the fourth and fifth rivals' speeds, with the new
    // fourth 0.03 faster. From the starters' 1.05 and 2.0, rank 3 becomes 2.03 and rank 4 becomes
    // 1.05. In stage 2, the two remaining rivals swap speeds.
    if (++mCompletions == 3)
    {
        mCompletions = 0;
        if (mStage == 0 && mRivals.size() >= 5)
        {
            const float third = mRivals[3]->speed;
            mRivals[3]->speed = mRivals[4]->speed + 0.03f;
            mRivals[4]->speed = third;
        }
        else if (mStage == 2 && mRivals.size() >= 2)
        {
            std::swap(mRivals[0]->speed, mRivals[1]->speed);
        }
    }
}

// Ranks 3 and up start leaving. The top three restart at kStartScore, and rivals 10 and 11 get
// speeds from the pace over the levels left before 62, with rival 10 going 2 faster. For example,
// highestLevel 30 gives a pace of 70 / 32 ≈ 2.19, so rival 10 runs at 4.19. The third rival keeps
// its speed.
void CompeteBoard::FirstElimination(std::uint32_t highestLevel)
{
    const float pace = Pace(62.0f - static_cast<float>(highestLevel));
    for (std::size_t rank = 0; rank < mRivals.size(); ++rank)
    {
        CompeteRival& rival = *mRivals[rank];
        if (rank >= 3)
        {
            rival.state = CompeteRival::kLeaving;
            continue;
        }
        rival.score = kStartScore;
        if (rival.id == 10)
        {
            rival.speed = pace + 2.0f;
        }
        else if (rival.id == 11)
        {
            rival.speed = pace;
        }
    }
    mPendingRemoval = 3;
}

// The pace uses the levels left before Levels::kCount. Rank 0 gets it, rank 1 gets 0.01 more, and
// rank 2 starts leaving. Scores are not reset here.
void CompeteBoard::SecondElimination(std::uint32_t highestLevel)
{
    const float pace = Pace(static_cast<float>(Levels::kCount) - static_cast<float>(highestLevel));
    if (mRivals.size() >= 2)
    {
        mRivals[0]->speed = pace;
        mRivals[1]->speed = pace + 0.01f;
    }
    if (mRivals.size() >= 3)
    {
        mRivals[2]->state = CompeteRival::kLeaving;
    }
    mPendingRemoval = 2;
}

// Draws nothing when hidden or at the final story stage. The mount shows the stage's frame at the
// fade timer's alpha. While busy, it also shows the next stage's frame at the complementary alpha,
// so the two cross-fade. Both frames are clamped to the last one, and the colour is set back to
// opaque afterwards.
void CompeteBoard::Draw()
{
    const Profile* profile = Profile::Peek();
    if (!IsShown() || (profile != nullptr && profile->storyStage == kFinalStoryStage))
    {
        return;
    }
    const int boardX = Korrin::CheckedInteger<int>(mPosition.x);
    const int boardY = Korrin::CheckedInteger<int>(mPosition.y);
    if (mMount != nullptr && mMount->GetFrameCount() > 0)
    {
        const std::size_t last = mMount->GetFrameCount() - 1;
        mMount->SetColour(1.0f, 1.0f, 1.0f, mFadeTimer);
        mMount->DrawFrame(static_cast<std::uint16_t>(std::min<std::size_t>(mStage, last)), boardX, boardY);
        if (mBusy)
        {
            mMount->SetColour(1.0f, 1.0f, 1.0f, 1.0f - mFadeTimer);
            mMount->DrawFrame(static_cast<std::uint16_t>(std::min<std::size_t>(mStage + 1, last)), boardX,
                              boardY);
        }
        mMount->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    }
    for (std::size_t rank = 0; rank < mRivals.size(); ++rank)
    {
        const CompeteRival& rival = *mRivals[rank];
        const Korrin::Vector2 at = DrawnPlace(rank);
        const int x = Korrin::CheckedInteger<int>(at.x);
        const int y = Korrin::CheckedInteger<int>(at.y);
        if (mProgressMount != nullptr)
        {
            mProgressMount->SetColour(1.0f, 1.0f, 1.0f, rival.alpha);
            mProgressMount->Draw(x + Offset(kMountOffset.x), y + Offset(kMountOffset.y));
        }
        if (mProgress != nullptr)
        {
            Korrin::Rect source = mProgress->GetSrcRect();
            // The bar is cut from its right edge, 1.45 pixels per point of score, so a score of 40
            // shows the rightmost 58 pixels.
            source.left = source.right - 1.45f * rival.score;
            mProgress->SetSrcRectF(source);
            mProgress->SetColour(1.0f, 1.0f, 1.0f, rival.alpha);
            mProgress->Draw(x + Offset(kBarOffset.x), y + Offset(kBarOffset.y));
        }
        // A joint goes under every row but the last. During an exchange, every joint takes the
        // alpha of the rival at mSwapFirst; otherwise it takes its own row's rival's alpha.
        if (rank + 1 < mRivals.size() && mJointBorder != nullptr)
        {
            const std::size_t shade = mSwapFirst >= 0 && static_cast<std::size_t>(mSwapFirst) < mRivals.size()
                                          ? static_cast<std::size_t>(mSwapFirst)
                                          : rank;
            mJointBorder->SetColour(1.0f, 1.0f, 1.0f, mRivals[shade]->alpha);
            // Under the row's own place, not the rival's, which moves while rivals exchange.
            const Korrin::Vector2 line = JointPlace(rank);
            mJointBorder->Draw(Korrin::CheckedInteger<int>(line.x), Korrin::CheckedInteger<int>(line.y));
        }
        if (mIcons != nullptr && mIcons->GetFrameCount() > 0)
        {
            // An unknown id gives -1, which is drawn as the last frame.
            const int frame = GetIconFrame(rival.id);
            const std::size_t last = mIcons->GetFrameCount() - 1;
            mIcons->SetColour(1.0f, 1.0f, 1.0f, rival.alpha);
            mIcons->DrawFrame(
                static_cast<std::uint16_t>(
                    frame < 0 ? last : std::min<std::size_t>(static_cast<std::size_t>(frame), last)),
                x + Offset(kFaceOffset.x), y + Offset(kFaceOffset.y));
        }
    }
}

// The record is cleared first. Then every rival is written in rank order, along with the board's
// state in progress (fade, exchange pair, finish counter, pending removal), so Load can resume it.
void CompeteBoard::Save(ProgressBoardRecord::Boards& file) const
{
    ProgressBoardRecord::Rivals& record = file.rivals;
    record = {};
    record.shown = shown;
    record.stage = mStage;
    for (const auto& rival : mRivals)
    {
        record.entries.push_back({rival->id, rival->state, rival->speed, rival->score, rival->position.x,
                                  rival->position.y, rival->flag, rival->alpha, rival->verticalSpeed,
                                  rival->target.x, rival->target.y, rival->phase});
    }
    record.x = mPosition.x;
    record.y = mPosition.y;
    record.busy = mBusy ? 1 : 0;
    record.fadeTimer = mFadeTimer;
    record.swapFirst = mSwapFirst;
    record.swapSecond = mSwapSecond;
    record.finishCounter = mFinishCounter;
    record.pendingRemoval = mPendingRemoval;
}

// Any elimination that Load restarts takes GameInfo's highest level reached.
void CompeteBoard::Load(const ProgressBoardRecord::Boards* file)
{
    Load(file, GameInfo::HighestLevelReached());
}

// Starts from a default board: hidden, at (10, 10), with five fresh rivals, so a null file gives a
// new race. From the file, each rank's rival is overwritten up to five. The vertical speed is
// worked out again from target and position rather than read, so an exchange read back midway
// arrives when its fade ends.
void CompeteBoard::Load(const ProgressBoardRecord::Boards* file, std::uint32_t highestLevel)
{
    mFadeTimer = 1.0f;
    mStage = 0;
    mBusy = false;
    mSwapFirst = -1;
    mSwapSecond = -1;
    mPendingRemoval = -1;
    mFinishCounter = 0;
    mPosition = {10.0f, 10.0f};
    shown = 0;
    Reset();
    if (file == nullptr)
    {
        return;
    }
    const ProgressBoardRecord::Rivals* record = &file->rivals;
    shown = record->shown;
    mStage = record->stage;
    mPosition = {record->x, record->y}; // the rows' places follow the board's
    for (std::size_t rank = 0; rank < record->entries.size() && rank < mRivals.size(); ++rank)
    {
        const ProgressBoardRecord::Rival& saved = record->entries[rank];
        CompeteRival& rival = *mRivals[rank];
        // A file names only the race's five rivals and their five states; anything else keeps the
        // starter of that rank, so that a foreign record can never reach the icons' report.
        if (saved.id >= kFirstRivalId && saved.id <= kLastRivalId)
        {
            rival.id = saved.id;
        }
        // A state past kGone is read as idle.
        rival.state = saved.state <= CompeteRival::kGone ? saved.state : CompeteRival::kIdle;
        rival.speed = saved.speed;
        rival.score = saved.score;
        rival.position = {saved.x, saved.y};
        rival.flag = saved.flag;
        rival.alpha = saved.alpha;
        rival.target = {saved.targetX, saved.targetY};
        rival.phase = saved.phase;
        rival.verticalSpeed = (rival.target.y - rival.position.y) / SecondsToArrive(rival);
        // A rival past its move stands on its row: a board written by an earlier game while two rivals
        // exchanged places may hold it a few pixels short.
        if (rival.state != CompeteRival::kExchanging && rival.target == RowPlace(rank))
        {
            rival.position = rival.target;
        }
    }
    mBusy = record->busy != 0;
    mFadeTimer = record->fadeTimer;
    mSwapFirst = record->swapFirst;
    mSwapSecond = record->swapSecond;
    mFinishCounter = record->finishCounter;
    mPendingRemoval = record->pendingRemoval;
    // This only logs. DrawnPlace already falls back to drawing each rival on its row.
    if (!EachHeadsForItsOwnRow())
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write(
                "CompeteBoard: the saved rivals head for no rows of their own; each is drawn on its row");
        }
    }
    // A removal pending when the board was saved is started again, which sets the leaving states
    // and speeds afresh.
    if (mPendingRemoval == 3)
    {
        FirstElimination(highestLevel);
    }
    else if (mPendingRemoval == 2)
    {
        SecondElimination(highestLevel);
    }
    // A file from stage 1 or later is cut to the rivals that stage keeps: three at stage 1, two
    // from stage 2 on.
    if (mStage == 1 && mRivals.size() > 3)
    {
        mRivals.resize(3);
    }
    else if (mStage >= 2 && mRivals.size() > 2)
    {
        mRivals.resize(2);
    }
}
