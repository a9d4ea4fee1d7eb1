/*
 * Holds the play screen's level and panel as named children, so init, update and draw reach them
 * through the container. StartLevel swaps in a freshly loaded level while the previous textures
 * stay held, then starts its music and shows the game screen. CompleteLevel writes the won level
 * into the player's progress, the map and the achievements. Update and Draw pass to the children
 * unless the storehouse window is requested, and Update lets a held field click go when the left
 * button comes up.
 */
#include "game/Game/Game.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/TextureManager.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/GameInfo.h"
#include "game/Game/GamePanel.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/Level.h"
#include "game/Game/LevelProgressView.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Pers/PersAnimationManager.h"
#include "game/Profile/Profile.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/InputLocks.h"
#include "game/Util/Levels.h"

#include <algorithm>

namespace
{
constexpr std::uint32_t kNewLevelAchievement = 6;
constexpr std::uint32_t kMoneyAchievement = 5;

// True while the interface manager has the storehouse window requested; the screen then skips its
// children's update and draw.
bool StorehouseWindowRequested()
{
    const RunningGame* main = RunningGame::Peek();
    return main != nullptr && main->GetGameGuiManager() != nullptr &&
           main->GetGameGuiManager()->GetRequested() == GameGuiManager::kStoreHouse;
}
} // namespace

Game::Game()
    : mAnimations(std::make_unique<PersAnimationManager>()),
      mParticles(std::make_unique<GameParticleManager>())
{
    GameTables::Build();
}

Game::~Game()
{
    Korrin::LogManager::GetInstance()->Write("Game::~Game()");
    GameTables::Free();
    DeleteAll();
    mLevel = nullptr;
    mPanel = nullptr;
    mAnimations.reset();
    mParticles.reset();
}

void Game::Init()
{
    // Init can run again; the level and panel are made only the first time, and the panel always
    // ends inactive with its pages reset.
    if (mLevel == nullptr)
    {
        mLevel = new Level();
        Add("Level", mLevel, true);
    }
    if (mPanel == nullptr)
    {
        mPanel = new GamePanel();
        Add("GamePanel", mPanel, true);
    }
    NamedObjectContainer::InitAll();
    mPanel->SetActive(false);
    ResetPanelPages();
    mParticles->Load();
}

std::string Game::MusicTrack(std::uint16_t levelNumber)
{
    // Cycles through three tracks: level 1 gives 1 % 3 + 1 = Track2, level 3 gives Track1, level 4
    // gives Track2 again.
    return "Track" + std::to_string(levelNumber % 3 + 1);
}

void Game::PlayLevelMusic(std::uint16_t levelNumber)
{
    RunningGame* main = RunningGame::Peek();
    Korrin::SoundManager* sounds = Korrin::SoundManager::Peek();
    if (main == nullptr || sounds == nullptr)
    {
        return;
    }
    // A missing track is logged by the sound manager; the level then plays without music.
    Korrin::Sound* music = sounds->GetSound(MusicTrack(levelNumber));
    main->SetMusic(music);
    if (music != nullptr)
    {
        music->Play(true);
    }
}

namespace
{

// The pictures of the level before stay loaded while the next one is built: levels share backdrops, tile
// sheets, entities and characters, which are then not read and decoded again.
class HeldTextures
{
public:
    // Holding every loaded texture here and releasing the held ones in the destructor ties the
    // hold to one scope, early returns included.
    HeldTextures() : mTextures(Korrin::TextureManager::Peek())
    {
        if (mTextures != nullptr)
        {
            mTextures->HoldAll();
        }
    }
    ~HeldTextures()
    {
        if (mTextures != nullptr)
        {
            mTextures->ReleaseHeld();
        }
    }
    HeldTextures(const HeldTextures&) = delete;
    HeldTextures& operator=(const HeldTextures&) = delete;

private:
    Korrin::TextureManager* mTextures;
};

} // namespace

std::uint16_t Game::GetLevelNumber() const
{
    return mLevel != nullptr ? mLevel->GetLevelNumber() : 0;
}

bool Game::StartLevel(std::uint16_t levelNumber)
{
    // Declared first, so the hold covers deleting the old level as well as loading the new one.
    const HeldTextures held;
    if (Korrin::SoundManager* sounds = Korrin::SoundManager::Peek())
    {
        sounds->StopMusic();
    }
    // One level at a time: the old one goes before the new one is made.
    Level* old = mLevel;
    delete old;
    mLevel = new Level();
    // Without a level made by Init there is no named child to replace, so the new one is added
    // instead.
    if (old != nullptr)
    {
        Replace("Level", mLevel);
    }
    else
    {
        Add("Level", mLevel, true);
    }
    if (!mLevel->Load(levelNumber))
    {
        // Reported by the load; an empty level cannot be played, so the player goes back to the map.
        ShowMap();
        return false;
    }
    // Only a level that loaded is initialised, reset and given its music.
    mLevel->InitAll();
    mLevel->ResetLevel();
    PlayLevelMusic(levelNumber);
    if (mPanel != nullptr)
    {
        mPanel->SetActive(true);
        ResetPanelPages();
    }
    // The count check keeps SetCurrent from getting a screen index the running game does not have.
    if (RunningGame* main = RunningGame::Peek(); main != nullptr && main->Count() > RunningGame::kGameScreen)
    {
        main->SetCurrent(RunningGame::kGameScreen);
    }
    return true;
}

void Game::ResetPanelPages()
{
    if (mPanel == nullptr)
    {
        return;
    }
    // Only the current page is disabled; the other pages stay as ShowPanel left them.
    if (Korrin::GuiContainer* page = mPanel->GetPanel(mPanel->GetCurrent()))
    {
        page->SetDisabled(true);
    }
    if (Korrin::GuiContainer* top = mPanel->GetTopInfo())
    {
        top->SetDisabled(false);
        top->SetVisible(true);
        for (std::size_t i = 0; i < top->GetCount(); ++i)
        {
            // Clears each strip control's mouse state, so a hover or press from before does not
            // carry over.
            top->GetByIndex(i)->ClearMouse();
        }
    }
}

void Game::ShowMap()
{
    if (mPanel != nullptr)
    {
        mPanel->SetActive(false);
    }
    if (RunningGame* main = RunningGame::Peek(); main != nullptr && main->Count() > RunningGame::kMapScreen)
    {
        main->SetCurrent(RunningGame::kMapScreen);
    }
}

void Game::ShowProgressOnMap(std::uint16_t highestLevel)
{
    RunningGame* main = RunningGame::Peek();
    // The map is looked up by name; when it is missing or of another type, nothing is shown.
    auto* map = main != nullptr ? dynamic_cast<LevelProgressView*>(main->Find("Map")) : nullptr;
    if (map != nullptr)
    {
        map->ShowNewHighestLevel(highestLevel);
    }
}

void Game::CompleteLevel()
{
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    GameInfo* info = GameInfo::Peek();
    if (task == nullptr || info == nullptr)
    {
        return;
    }
    const std::uint16_t level = task->level;
    AchievementSystem* achievements = AchievementSystem::Peek();
    // Only a level beyond the highest reached raises it and counts for the new-level achievement.
    if (info->highestLevel < level)
    {
        const std::uint16_t before = info->highestLevel;
        // A level number above kHighestLevel is stored as kHighestLevel.
        info->highestLevel = std::min(level, kHighestLevel);
        // Winning the last level again keeps the highest level where it is: nothing new appears.
        if (info->highestLevel > before)
        {
            ShowProgressOnMap(info->highestLevel);
        }
        if (achievements != nullptr)
        {
            achievements->AddProgress(kNewLevelAchievement, 1);
        }
    }
    if (Profile* profile = Profile::Peek())
    {
        // Runs on every won level, whether new or replayed.
        profile->RestartUnreachedSales();
    }
    if (achievements != nullptr)
    {
        // Negative money adds nothing: the count is clamped to 0 before the unsigned cast.
        achievements->AddProgress(kMoneyAchievement, static_cast<std::uint32_t>(std::max(task->money, 0)));
        // The statistics window asks whether the level itself completed any; these two do not count.
        achievements->mCompletedCount = 0;
    }
    // Level 0 gets no rating; other levels store the time rating at their index, which
    // SetLevelPassType keeps only when it is better.
    if (level >= 1)
    {
        info->SetLevelPassType(task->RateTime(), Levels::IndexOf(level));
    }
}

bool Game::Update(float dt)
{
    if (InputLocks::levelFrozen)
    {
        // A frozen level still runs its children's update, with no time passing.
        dt = 0.0f;
    }
    // Particles update even while the storehouse window is requested.
    mParticles->Update();
    if (const Korrin::InputManager* input = Korrin::InputManager::Peek();
        input != nullptr && input->IsButtonReleased(Korrin::InputManager::kLeftButton))
    {
        // A click that set the lock keeps the level from taking clicks until the button comes up.
        InputLocks::fieldClicksLocked = false;
    }
    // Returns true without updating the children; the same check keeps Draw from drawing them.
    if (StorehouseWindowRequested())
    {
        return true;
    }
    return UpdateAll(dt);
}

void Game::Draw()
{
    if (StorehouseWindowRequested())
    {
        return;
    }
    DrawAll();
    // Particles draw over the children, and the level's overlays draw over both.
    mParticles->Draw();
    if (mLevel != nullptr)
    {
        mLevel->DrawOverlays();
    }
}
