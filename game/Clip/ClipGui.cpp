/*
 * Runs the cut-scene screen. StartClip drops any held scene, makes a new one with MakeScene and
 * shows the skip button. Each Update either catches a click on that button or sees the scene
 * finish, and both paths go through EndClip. EndClip releases the scene, and HandOver picks the
 * next screen from the clip number and levelToStart, then clears levelToStart. The skip container
 * belongs to the widget manager and may be absent, so each caller checks it before use.
 */
#include "game/Clip/ClipGui.h"

#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/Clip/ClipScene1.h"
#include "game/Clip/ClipScene2.h"
#include "game/Clip/ClipScene3.h"
#include "game/Clip/ClipScene4.h"
#include "game/Clip/ClipScene5.h"
#include "game/Clip/ClipScene6.h"
#include "game/Clip/ClipText.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/TaskLevelGui.h"
#include "game/Game/Game.h"
#include "game/Shell/RunningGame.h"

#include <cstddef>
#include <string>

namespace
{

// Clip 1 always hands over to level 1, whatever levelToStart holds.
constexpr std::int32_t kOpeningClip = 1;
// Starting this clip switches the music to the main menu's.
constexpr std::int32_t kLastClip = 6;

} // namespace

// The scene comes back unstarted, so the caller runs Init. Any number outside 1 to 6 gives null,
// which Update answers by going back to the menu.
std::unique_ptr<ClipText> ClipGui::MakeScene(std::int32_t clip)
{
    switch (clip)
    {
    case 1:
        return std::make_unique<ClipScene1>();
    case 2:
        return std::make_unique<ClipScene2>();
    case 3:
        return std::make_unique<ClipScene3>();
    case 4:
        return std::make_unique<ClipScene4>();
    case 5:
        return std::make_unique<ClipScene5>();
    case 6:
        return std::make_unique<ClipScene6>();
    default:
        return nullptr;
    }
}

ClipGui::ClipGui() = default;

// Release is called explicitly, because the unique pointer on its own only runs the destructor.
ClipGui::~ClipGui()
{
    if (mScene != nullptr)
    {
        mScene->Release();
    }
}

void ClipGui::Init()
{
    // Without a widget manager there is no container, and the screen plays clips with no skip
    // button.
    if (Korrin::GuiManager* widgets = Korrin::GuiManager::Peek())
    {
        mSkipContainer = widgets->CreateContainer(kLayoutTable, kLayoutFile);
    }
    if (mSkipContainer != nullptr)
    {
        // The button stays disabled and hidden until a clip starts.
        mSkipContainer->SetDisabled(true);
        ShowSkipButton(false);
    }
}

void ClipGui::SetActive(bool active)
{
    // Only the active flag is copied, so reactivating enables the container even when no clip
    // plays.
    Blank::SetActive(active);
    if (mSkipContainer != nullptr)
    {
        mSkipContainer->SetDisabled(!active);
    }
}

// Callers check mSkipContainer first. Each child is set as well as the container itself.
void ClipGui::ShowSkipButton(bool shown)
{
    mSkipContainer->SetVisible(shown);
    for (std::size_t index = 0; index < mSkipContainer->GetCount(); ++index)
    {
        if (Korrin::GuiElement* child = mSkipContainer->GetByIndex(static_cast<std::uint16_t>(index)))
        {
            child->SetVisible(shown);
        }
    }
}

// mClip is set first, so HandOver sees the new number even when no scene gets made.
void ClipGui::StartClip(std::int32_t clip)
{
    mClip = clip;
    // A scene still playing is dropped without a hand-over, unlike in EndClip.
    if (mScene != nullptr)
    {
        mScene->Release();
        mScene.reset();
    }
    // The button is shown even for a number with no scene; the next Update hides it again.
    if (mSkipContainer != nullptr)
    {
        mSkipContainer->SetDisabled(false);
        ShowSkipButton(true);
    }
    mScene = MakeScene(clip);
    if (mScene == nullptr)
    {
        return;
    }
    mScene->Init();
    // The music changes only once clip 6's scene has been made and started.
    if (clip == kLastClip)
    {
        PlayMenuMusic();
    }
}

void ClipGui::PlayMenuMusic()
{
    Korrin::SoundManager* sounds = Korrin::SoundManager::Peek();
    if (sounds == nullptr)
    {
        return;
    }
    // The current music stops even when "MainMenu" is missing, and the running game is then handed
    // the null.
    sounds->StopMusic();
    Korrin::Sound* music = sounds->GetSound("MainMenu");
    if (RunningGame* main = RunningGame::Peek())
    {
        main->SetMusic(music);
    }
    if (music != nullptr)
    {
        music->Play(true);
    }
}

// Always returns true. A skip and the scene's own end both finish through EndClip.
bool ClipGui::Update(float /*dt*/)
{
    if (mScene == nullptr)
    {
        // Nothing plays (a clip number without a scene): back to the menu rather than a screen that
        // waits for ever.
        levelToStart = kNoLevel;
        HideSkipButton();
        ShowMainMenu();
        return true;
    }
    const Korrin::GuiManager* widgets = Korrin::GuiManager::Peek();
    const Korrin::GuiElement* clicked = widgets != nullptr ? widgets->GetMessage() : nullptr;
    // A click counts only when it is on the skip button's name and there is a container to hold
    // it.
    if (mSkipContainer != nullptr && clicked != nullptr && clicked->GetName() == kSkipButton)
    {
        Korrin::PlaySoundOnce("click_button");
        EndClip();
    }
    // Checked again, because a skip above may already have dropped the scene this frame.
    if (mScene != nullptr && !mScene->Update())
    {
        EndClip();
    }
    return true;
}

void ClipGui::Draw()
{
    if (mScene != nullptr)
    {
        mScene->Draw();
    }
    if (mSkipContainer != nullptr)
    {
        // The skip button draws over the scene.
        mSkipContainer->Draw();
    }
}

void ClipGui::EndClip()
{
    // A second call does nothing, so a skip and the scene's end in the same frame hand over only
    // once.
    if (mScene == nullptr)
    {
        return;
    }
    mScene->Release();
    mScene.reset();
    HandOver();
}

void ClipGui::HideSkipButton()
{
    if (mSkipContainer != nullptr)
    {
        mSkipContainer->SetDisabled(true);
        ShowSkipButton(false);
    }
}

void ClipGui::ShowMainMenu()
{
    // With no running game, the screen stays as it is.
    if (RunningGame* main = RunningGame::Peek())
    {
        main->SetCurrent(RunningGame::kMainMenuScreen);
    }
}

void ClipGui::HandOver()
{
    HideSkipButton();
    Game* game = Game::Peek();
    // For example, clip 1 with levelToStart 7 starts level 1, clip 4 with 7 starts level 7, and
    // clip 4 with kNoLevel goes to the main menu. The value is cleared either way, so the next
    // clip cannot reuse it.
    const std::int32_t level = mClip == kOpeningClip ? 1 : levelToStart;
    levelToStart = kNoLevel;
    // Without a Game, no level starts and the main menu is shown instead.
    if (level != kNoLevel && game != nullptr)
    {
        // The level first: starting it resets the panel that the goals window locks. A level that
        // cannot be started leaves the player on the map, with no window over it.
        if (game->StartLevel(static_cast<std::uint16_t>(level)))
        {
            ShowGoalsWindow();
        }
        else if (GameGuiManager* windows = GameGuiManager::Current())
        {
            windows->Show(GameGuiManager::kNoWindow);
        }
        return;
    }
    ShowMainMenu();
}

void ClipGui::ShowGoalsWindow()
{
    if (GameGuiManager* windows = GameGuiManager::Current())
    {
        windows->Show(TaskLevelGui::kWindowId);
    }
}
