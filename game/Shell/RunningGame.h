#pragma once

#include <cstdint>
#include <memory>
#include <string>

class Blank;
class EducationSlot;
class GameGuiManager;
class HintManager;
class LoadProgress;

namespace Korrin
{
class Sound;
} // namespace Korrin

// What the rooms below the shell may ask of the running game: the screen in play and the switch to
// another, the screens by name, the music, and the windows, tips and hints it holds. The shell's screen
// manager is the running game; a window or an entity sees this and not the shell.
class RunningGame
{
public:
    static constexpr std::uint16_t kGameScreen = 0;
    static constexpr std::uint16_t kMapScreen = 1;
    static constexpr std::uint16_t kMainMenuScreen = 2;
    static constexpr std::uint16_t kScriptMovieScreen = 3;

    // The running game, or null when none runs (tools, tests).
    static RunningGame* Peek();
    // The running game; reports "Main::mSingleton==NULL" when there is none.
    static RunningGame& Get();
    // The screen a level draws while its members initialise.
    static std::unique_ptr<LoadProgress> MakeLevelLoadScreen();

    virtual void SetCurrent(std::uint16_t index) = 0;
    virtual std::uint16_t GetCurrent() const = 0;
    // A screen or another member by its name; null for none.
    virtual Blank* Find(const std::string& name) const = 0;
    virtual std::uint32_t Count() const = 0;

    virtual GameGuiManager* GetGameGuiManager() const = 0;
    virtual HintManager* GetHintManager() const = 0;
    virtual EducationSlot* GetEducationSlot() const = 0;
    // The music that plays now (owned by the sound manager); null for none.
    virtual Korrin::Sound* GetMusic() const = 0;
    virtual void SetMusic(Korrin::Sound* music) = 0;

protected:
    RunningGame() = default;
    ~RunningGame() = default;
};
