#pragma once

#include "engine/Util/Vector2.h"
#include "game/GUI/Board/ProgressBoard.h"
#include "game/GUI/Board/ProgressBoardRecord.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

class CompeteRival;

namespace Korrin
{
class AnimatedSprite;
class Sprite;
} // namespace Korrin

// The rivals' board: five rivals race as the player reaches new levels; the slowest drop out in two
// eliminations (five, then three, then two rivals), each ending with a cross-fade of the board.
class CompeteBoard : public ProgressBoard
{
public:
    static constexpr const char* kScript = "CompeteBoard.lua";
    static constexpr float kStartScore = 30.0f;
    static constexpr float kFinish = 100.0f;

    CompeteBoard();
    ~CompeteBoard() override;

    void Init() override;
    void Reset() override;
    bool Update(float dt) override;
    void Draw() override;
    void LevelCompleted(std::uint32_t highestLevel) override;

    void Save(ProgressBoardRecord::Boards& file) const override;
    // The saved board (defaults first, then the record; an elimination under way starts again, from the
    // highest level the player has reached; an exchange under way ends with both rivals on their rows).
    void Load(const ProgressBoardRecord::Boards* file) override;
    void Load(const ProgressBoardRecord::Boards* file, std::uint32_t highestLevel);

    // Where a row's pieces are drawn, from the row's place: its face, the bar's frame and the bar; the rows
    // stand kRowStep apart from (kRowLeft, 0) of the board. The line under the row of rank i stands at
    // kJointOrigin + (0, kJointStep i) of the board, a pixel higher per row than the rows' own step: the
    // board's picture leaves room for it between every two rows.
    static constexpr float kRowLeft = 50.0f;
    static constexpr float kRowStep = 51.0f;
    static constexpr Korrin::Vector2 kFaceOffset{22.0f, 8.0f};
    static constexpr Korrin::Vector2 kMountOffset{13.0f, 21.0f};
    static constexpr Korrin::Vector2 kBarOffset{32.0f, 28.0f};
    static constexpr Korrin::Vector2 kJointOrigin{86.0f, 43.0f};
    static constexpr float kJointStep = 50.0f;
    // Where the row of a rank stands when no exchange runs.
    Korrin::Vector2 RowPlace(std::size_t rank) const;
    // Where the line under the row of a rank is drawn.
    Korrin::Vector2 JointPlace(std::size_t rank) const;

    // The icon frame of a rival's id; -1, with a report, for an unknown id.
    static int GetIconFrame(std::uint32_t id);

    const std::deque<std::unique_ptr<CompeteRival>>& GetRivals() const { return mRivals; }
    // Where the rival of a rank is drawn: its own place, or its rank's row while the rivals head for no
    // rows of their own (a board of an earlier layout, whose places would put them on top of each other).
    Korrin::Vector2 DrawnPlace(std::size_t rank) const;
    std::uint32_t GetStage() const { return mStage; }
    std::uint32_t GetFinishCounter() const { return mFinishCounter; }
    std::int32_t GetPendingRemoval() const { return mPendingRemoval; }
    bool IsBusy() const { return mBusy; }
    float GetFadeTimer() const { return mFadeTimer; }

private:
    void FirstElimination(std::uint32_t highestLevel);
    void SecondElimination(std::uint32_t highestLevel);
    // True in the frame an exchange starts; an exchange under way is stepped and gives false.
    bool UpdateExchange();
    // True when each rival heads for a row of its own, as every board this game writes has it.
    bool EachHeadsForItsOwnRow() const;

    std::uint32_t mStage = 0;
    Korrin::AnimatedSprite* mMount = nullptr;
    Korrin::AnimatedSprite* mIcons = nullptr;
    Korrin::Sprite* mJointBorder = nullptr;
    Korrin::Sprite* mProgress = nullptr;
    Korrin::Sprite* mProgressMount = nullptr;
    std::deque<std::unique_ptr<CompeteRival>> mRivals;
    Korrin::Vector2 mPosition{10.0f, 10.0f};
    bool mBusy = false;
    float mFadeTimer = 1.0f;
    std::int32_t mSwapFirst = -1;
    std::int32_t mSwapSecond = -1;
    std::uint32_t mFinishCounter = 0;
    std::int32_t mPendingRemoval = -1;
    // Completions counted for this run only, for the speed swaps.
    std::uint32_t mCompletions = 0;
};
