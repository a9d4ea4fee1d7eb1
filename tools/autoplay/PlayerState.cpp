/*
 * Gives the player's parts a trace that writes only when tracing is asked, and a single way to end
 * the run as lost.
 */
#include "tools/autoplay/PlayerState.h"

#include "game/Game/LevelTaskInfo.h"
#include "tools/autoplay/TraceLine.h"

#include <cstdarg>

void PlayerState::Trace(const char* format, ...) const
{
    if (!options.trace)
    {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    TraceLine(frame, "", format, arguments);
    va_end(arguments);
}

// Clock and money are refreshed only while the level's task info still exists; otherwise the
// earlier values stay.
void PlayerState::Lose(const std::string& reason)
{
    if (finished)
    {
        return;
    }
    Trace("lost: %s", reason.c_str());
    outcome.won = false;
    outcome.reason = reason;
    if (const LevelTaskInfo* task = LevelTaskInfo::Peek())
    {
        outcome.clock = task->levelTime;
        outcome.money = task->money;
    }
    finished = true;
    stage = Stage::Done;
}
