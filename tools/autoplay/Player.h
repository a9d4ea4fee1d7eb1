#pragma once

#include "tools/autoplay/FieldClicks.h"
#include "tools/autoplay/LevelOutcome.h"
#include "tools/autoplay/LinkChores.h"
#include "tools/autoplay/PlayerState.h"
#include "tools/autoplay/StorehouseChores.h"
#include "tools/autoplay/ThiefChores.h"
#include "tools/autoplay/TipAnswers.h"

#include <cstdint>

class Hands;

// The automatic player of one level: it reads the state of the game's objects and acts only through
// its hands, as a good player would. From the main menu it goes to the map, starts the level through
// its windows, plays it to the statistics window and back to the map. On the field it does the first
// chore that has something to do, in a fixed order: tips, the thief, the storehouse's size, ropes and
// links, buildings, the storehouse window, gardens, wells.
class Player
{
public:
    using Options = PlayerOptions;

    explicit Player(const Options& options) : mState(options) {}
    // The parts hold references to the state and to each other.
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Looks at the game between two frames and plans the next events; false once the run is over.
    bool Think(std::uint64_t frame, Hands& hands);

    const LevelOutcome& Outcome() const { return mState.outcome; }
    bool Finished() const { return mState.finished; }
    // A story clip showed while this level was being reached or after its win.
    bool SawClip() const { return mState.sawClip; }

private:
    void ThinkInLevel(Hands& hands);

    PlayerState mState;
    FieldClicks mClicks{mState};
    TipAnswers mTips{mState};
    ThiefChores mThieves{mState};
    StorehouseChores mStorehouse{mState, mClicks, mTips};
    LinkChores mLinks{mState, mClicks};
};
