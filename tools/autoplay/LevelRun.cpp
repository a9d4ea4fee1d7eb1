/*
 * Runs the game under an automatic player in one of two ways: a single level in its own fresh work
 * folder (PlayLevel), or the whole series in one game (PlayRoad). Each wipes and recreates its
 * work folder and makes it the current directory, so the game's reports land there. It then gives
 * GameRun a brain callback that records the last frame and asks the player for the next events.
 * After the run, an Assert.txt report in the work folder overrides the player's verdict, and the
 * exit code supplies a reason where the player gave none. PlayLevel also writes a series profile
 * for the level first and keeps a copy of the starting saves.
 */
#include "tools/autoplay/LevelRun.h"

#include "engine/File/FileSysManager.h"
#include "game/Util/Levels.h"
#include "platform/System/Folders.h"
#include "tools/autoplay/GameRun.h"
#include "tools/autoplay/Hands.h"
#include "tools/autoplay/RoadPlayer.h"
#include "tools/autoplay/SeriesProfile.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

// The reason is "the game reported an error", followed by ": " and the description when one is
// found. For example, a marker line followed by the line "  x failed" gives "the game reported an
// error: x failed". If the file is missing or no description follows a marker, the bare phrase is
// returned without a colon.
std::string ReportReason(const std::string& report)
{
    std::ifstream in(report);
    std::string line;
    std::string description;
    bool next = false;
    while (std::getline(in, line))
    {
        // Only the line directly after a marker line can be the description. An empty line there
        // does not wait for the next one: it resets next, because next is recomputed from every
        // line read.
        if (next && !line.empty())
        {
            description = line;
            break;
        }
        next = line.find("SrciptION") != std::string::npos || line.find("Srciption") != std::string::npos ||
               line.find("escription") != std::string::npos;
    }
    // Leading spaces and tabs are stripped so the reason reads cleanly after the colon.
    while (!description.empty() && (description.front() == ' ' || description.front() == '\t'))
    {
        description.erase(description.begin());
    }
    return "the game reported an error" + (description.empty() ? std::string() : ": " + description);
}

LevelResult PlayLevel(std::int32_t level, const AutoplayOptions& options, const std::string& workFolder)
{
    LevelResult result;
    result.level = level;
    result.pace = options.pace;
    const std::filesystem::path work = workFolder;
    const std::filesystem::path saves = work / "saves";
    // Clearing the folder first makes the saves, log and Assert.txt belong to this run alone. A
    // report left over from an earlier run would otherwise turn this level into a loss.
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(saves);
    // The game writes its reports into the folder it runs in: each level's own.
    std::filesystem::current_path(work);

    // The data and save folders are set before the profile is built, so that the profile is
    // written into this level's saves. The file system with "media" lives only for the scope in
    // which the profile is made and written.
    Platform::Folders::SetDataFolder(options.dataFolder);
    Platform::Folders::SetSaveFolder(saves.string());
    SeriesProfile profile;
    {
        Korrin::FileSysManager files;
        files.AddDirectory("media");
        profile = SeriesProfile::ForLevel(level, options.tips);
        profile.Write();
    }
    // The player's files as the level starts, kept for a replay of the played events by the game itself.
    std::filesystem::copy(saves, work / "start-saves", std::filesystem::copy_options::recursive);
    result.bankBefore = profile.MoneyLeft();
    result.shortAtLevel = profile.firstShortLevel;

    Player::Options playing;
    playing.level = level;
    playing.trace = options.trace;
    // Converts minutes to seconds: 2.5 minutes gives 150 s. A value of 0 stays 0, which the player
    // takes as twice the level's silver time.
    playing.giveUpSeconds = options.giveUpMinutes * 60.0f;
    Player player(playing);
    GameRun run;
    run.dataFolder = options.dataFolder;
    run.saveFolder = saves.string();
    run.logFile = (work / "log.log").string();
    run.draw = options.drawLevels || !options.screenshots.empty();
    run.fillPixels = options.fillPixels;
    run.pace = options.pace;
    run.screenshots = options.screenshots;
    std::uint64_t lastFrame = 0;
    // The callback captures player and lastFrame by reference. Both are locals that outlive
    // run.Run(), so every frame the game asks about updates lastFrame before the player plans.
    run.brain = [&](std::uint64_t frame, Hands& hands)
    {
        lastFrame = frame;
        return player.Think(frame, hands);
    };
    result.exitCode = run.Run();
    // The last frame the brain saw, or 0 if the game never asked it.
    result.frames = lastFrame;
    result.outcome = player.Outcome();
    // The verdicts are checked in order of precedence. An assert report beats everything, even a
    // win. A non-zero exit code turns a win into a loss. A loss without a reason gets one naming
    // the exit code.
    if (std::filesystem::exists(work / "Assert.txt"))
    {
        result.outcome.won = false;
        result.outcome.reason = ReportReason((work / "Assert.txt").string());
    }
    else if (result.exitCode != 0 && result.outcome.won)
    {
        result.outcome.won = false;
        result.outcome.reason = "the game ended with code " + std::to_string(result.exitCode);
    }
    else if (!result.outcome.won && result.outcome.reason.empty())
    {
        result.outcome.reason =
            "the game ended (code " + std::to_string(result.exitCode) + ") before the win";
    }
    if (!options.scriptFile.empty())
    {
        // The events played are written over any earlier contents of the script file.
        std::ofstream(options.scriptFile, std::ios::trunc) << run.played;
    }
    return result;
}

// Plays every level in one game and returns 0 when the road ended properly, or 1 with the first
// failure printed. Unlike PlayLevel, it writes no profile, so the game starts from an empty save
// folder.
int PlayRoad(const AutoplayOptions& options, const std::string& workFolder)
{
    const std::filesystem::path work = workFolder;
    const std::filesystem::path saves = work / "saves";
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(saves);
    std::filesystem::current_path(work);

    RoadPlayer::Options playing;
    playing.trace = options.trace;
    playing.giveUpSeconds = options.giveUpMinutes * 60.0f;
    std::uint64_t lastFrame = 0;
    // Called as each level ends. Only level, outcome and frames are filled; frames is the game's
    // frame count since the start, not the level's own. Flushing makes each line visible as soon
    // as its level is over.
    RoadPlayer road(playing,
                    [&](std::int32_t level, const LevelOutcome& outcome)
                    {
                        LevelResult result;
                        result.level = level;
                        result.outcome = outcome;
                        result.frames = lastFrame;
                        switch (options.format)
                        {
                        case AutoplayOptions::Format::Csv:
                            std::printf("%s\n", result.Csv().c_str());
                            break;
                        case AutoplayOptions::Format::Json:
                            std::printf("%s\n", result.Json().c_str());
                            break;
                        case AutoplayOptions::Format::Text:
                            std::printf("%s\n", result.Text().c_str());
                            break;
                        }
                        std::fflush(stdout);
                    });
    GameRun run;
    run.dataFolder = options.dataFolder;
    run.saveFolder = saves.string();
    run.logFile = (work / "log.log").string();
    run.draw = options.drawLevels;
    run.fillPixels = options.fillPixels;
    run.pace = options.pace;
    run.brain = [&](std::uint64_t frame, Hands& hands)
    {
        lastFrame = frame;
        return road.Think(frame, hands);
    };
    const int code = run.Run();
    std::string failure = road.Failure();
    // The failure checks run in order of precedence. An assert report replaces even the road's own
    // failure. Otherwise the first missing step is named: the end not reached, then the final clip
    // not seen, then a non-zero exit code.
    if (std::filesystem::exists(work / "Assert.txt"))
    {
        failure = ReportReason((work / "Assert.txt").string());
    }
    else if (failure.empty() && !road.ReachedTheEnd())
    {
        failure = "the game ended (code " + std::to_string(code) + ") before the end of the road";
    }
    else if (failure.empty() && !road.SawFinalClip())
    {
        failure =
            "the main menu came after level " + std::to_string(Levels::kCount) + " without the final clip";
    }
    else if (failure.empty() && code != 0)
    {
        failure = "the game ended with code " + std::to_string(code);
    }
    // What one play of the road earns: each achievement's progress against its target.
    for (const std::string& line : road.AchievementLines())
    {
        std::printf("road: %s\n", line.c_str());
    }
    if (failure.empty())
    {
        std::printf("road: the final clip, the main menu and Exit; exit code 0 (%llu frames)\n",
                    static_cast<unsigned long long>(lastFrame));
        return 0;
    }
    std::printf("road: FAILED: %s (frame %llu)\n", failure.c_str(),
                static_cast<unsigned long long>(lastFrame));
    return 1;
}
