#pragma once

#include "game/Util/Levels.h"
#include "tools/autoplay/Player.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Hands;

// The whole main road as a new player with tips on: the name window, Play and the opening clip, then
// every level from the map in order (the map-shop purchases a level requires bought first, each level
// played by a Player through its windows, tutorial, card and clips), the final clip after the last level,
// the main menu, and Exit.
class RoadPlayer
{
public:
    struct Options
    {
        bool trace = false;
        float giveUpSeconds = 0.0f;
        std::int32_t lastLevel = Levels::kCount;
    };
    using LevelDone = std::function<void(std::int32_t level, const LevelOutcome& outcome)>;

    RoadPlayer(const Options& options, LevelDone levelDone)
        : mOptions(options), mLevelDone(std::move(levelDone))
    {
    }

    bool Think(std::uint64_t frame, Hands& hands);

    // Reached the main menu after the final clip and asked to exit.
    bool ReachedTheEnd() const { return mEnded; }
    const std::string& Failure() const { return mFailure; }
    bool SawFinalClip() const { return mFinalClip; }
    // Each achievement's progress as the road last saw it (after every level and at its end): one line
    // per achievement, its id, header, progress, target and whether it was earned.
    const std::vector<std::string>& AchievementLines() const { return mAchievements; }

private:
    bool AtMap(Hands& hands);
    // The next level's player, from the map or from the clip that starts it.
    bool StartLevel(Hands& hands);
    bool BuyRequirements(std::int32_t level, Hands& hands);
    void Fail(const std::string& why);
    void NoteAchievements();
    __attribute__((format(printf, 2, 3))) void Trace(const char* format, ...) const;

    Options mOptions;
    LevelDone mLevelDone;
    std::unique_ptr<Player> mPlayer;
    std::int32_t mLevel = 0;
    std::uint64_t mFrame = 0;
    bool mNamed = false;
    bool mEnded = false;
    bool mFinalClip = false;
    bool mExiting = false;
    int mShopClicks = 0;
    std::string mFailure;
    std::vector<std::string> mAchievements;
};
