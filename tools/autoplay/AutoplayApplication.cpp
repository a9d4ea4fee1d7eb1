/*
 * Lets a frame go undrawn only on the game screen or a story clip whose window manager reports a
 * shown value at or above kNoWindow.
 */
#include "tools/autoplay/AutoplayApplication.h"

#include "game/GUI/GameGuiManager.h"
#include "game/Shell/Main.h"

bool AutoplayApplication::MayGoUndrawn()
{
    const Main* main = Main::Peek();
    if (main == nullptr ||
        (main->GetCurrent() != Main::kGameScreen && main->GetCurrent() != Main::kScriptMovieScreen))
    {
        return false;
    }
    const GameGuiManager* windows = main->GetGameGuiManager();
    return windows != nullptr && windows->GetShown() >= GameGuiManager::kNoWindow;
}
