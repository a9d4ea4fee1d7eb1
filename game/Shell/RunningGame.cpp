/*
 * Forwards RunningGame's static lookups to the shell's Main singleton and makes the level load
 * screen behind LoadProgress.
 */
#include "game/Shell/RunningGame.h"

#include "game/Shell/LevelLoadScreen.h"
#include "game/Shell/Main.h"

RunningGame* RunningGame::Peek()
{
    return Main::Peek();
}

RunningGame& RunningGame::Get()
{
    return _GetMain();
}

std::unique_ptr<LoadProgress> RunningGame::MakeLevelLoadScreen()
{
    return std::make_unique<LevelLoadScreen>();
}
