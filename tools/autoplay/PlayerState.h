#pragma once

#include "tools/autoplay/LevelOutcome.h"

#include <cstdint>
#include <string>

// What the automatic player of one level is asked to do.
struct PlayerOptions
{
    std::int32_t level = 1;
    // The level clock after which the level counts as lost; 0: twice its silver time.
    float giveUpSeconds = 0.0f;
    bool trace = false;
    // Story clips play to their end instead of being skipped.
    bool watchClips = false;
};

// Where one level's run stands, shared by the player's hands-on parts: the frame being planned, the
// run's stage and outcome, and the trace every part writes to.
struct PlayerState
{
    enum class Stage
    {
        ToLevel, // menus, map, the level's opening windows
        Playing,
        Won, // the statistics window is being closed
        Done,
    };

    explicit PlayerState(const PlayerOptions& asked) : options(asked) {}

    // Ends the run as lost, once: a run already finished keeps its outcome and stage.
    void Lose(const std::string& reason);
    __attribute__((format(printf, 2, 3))) void Trace(const char* format, ...) const;

    PlayerOptions options;
    LevelOutcome outcome;
    Stage stage = Stage::ToLevel;
    bool finished = false;
    std::uint64_t frame = 0;
    std::uint64_t stageFrame = 0;
    std::uint64_t lastProgressFrame = 0;
    bool sawClip = false;
};
