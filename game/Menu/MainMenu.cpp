/*
 * Runs the main menu's frame. Update advances mClock, which drives both the girl's sway and her
 * blinking. It then moves the sky, the two title sweeps, the thief, the mouse-driven leaves and
 * mill, and the butterflies, and only after that acts on a clicked button. A click returns early,
 * so on that frame the rewards, the sparkle, the link and the profile check are skipped. mRandom
 * feeds the sweep pauses and the sparkle delays, and the butterflies draw from it through the
 * list's reference. Reset runs on each entry and restarts music, buttons, the thief timer and the
 * pending rewards.
 */
#include "game/Menu/MainMenu.h"

#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Rect.h"
#include "engine/Util/SafeVector.h"
#include "game/Clip/ClipGui.h"
#include "game/GUI/Credits/AboutGui.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Options.h"
#include "game/GUI/PlayerSelectGui.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/GUI/Reward/AchievementSystemGui.h"
#include "game/GUI/Reward/PendingReward.h"
#include "game/GUI/TypeNameGui.h"
#include "game/Game/GameInfo.h"
#include "game/Game/LevelPassType.h"
#include "game/Menu/Butterfly.h"
#include "game/Profile/Profile.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/Levels.h"
#include "game/Util/VirtualMouse.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace
{

// Seconds after which the thief's animation is started again from time zero.
constexpr float kThiefPeriod = 10.0f;
// Seconds a sweep stays on; the pause between sweeps is drawn separately, from 2 to 5 seconds.
constexpr float kSweepOnTime = 10.0f;
// How far the sweep texture's u slides per second; at dt 0.016 each vertex's u drops by 0.0016.
constexpr float kUvSlide = 0.1f;

// The branch answers the mouse in this square, edges included.
constexpr Korrin::Rect kGustSquare{900.0f, 520.0f, 1000.0f, 620.0f};

// The girl's sway, by column then row: skirt and apron sideways, the body up and down.
using Table = std::array<std::array<float, MainMenu::kGrid>, MainMenu::kGrid>;
// Indexed [column][row]. Row 0 of every column has frequency 0, so sin gives 0 and the top row
// never moves.
constexpr Table kSkirtFrequency = {
    {{0, 1.0f, 3.0f, 4.0f}, {0, 1.0f, 3.0f, 4.0f}, {0, 1.0f, 3.0f, 4.0f}, {0, 1.0f, 3.0f, 4.0f}}};
constexpr Table kApronFrequency = {
    {{0, 1.1f, 3.3f, 4.4f}, {0, 1.1f, 3.3f, 4.4f}, {0, 1.1f, 3.3f, 4.4f}, {0, 1.1f, 3.3f, 4.4f}}};
constexpr Table kClothAmplitude = {
    {{0, 1.2f, 1.3f, 1.2f}, {0, 1.2f, 1.4f, 1.4f}, {0, 1.2f, 1.4f, 1.4f}, {0, 1.2f, 1.3f, 1.2f}}};
constexpr Table kBodyFrequency = {{{0, 0, 0, 0}, {0, 1.5f, 0.4f, 0}, {0, 1.5f, 0.4f, 0}, {0, 1.0f, 0, 0}}};
// Only columns 1 and 2, rows 1 and 2, have an amplitude, so the body's outer columns and its top
// and bottom rows stay at rest.
constexpr Table kBodyAmplitude = {{{0, 0, 0, 0}, {0, 0.9f, 1.5f, 0}, {0, 0.9f, 1.5f, 0}, {0, 0, 0, 0}}};

// Moves each vertex from its rest place by amplitude x sin(frequency x clock), sideways or up and down.
template <typename Grid>
void Sway(Korrin::Mesh* mesh, const Grid& rest, const Table& frequency, const Table& amplitude, float clock,
          bool sideways)
{
    // A layout without this mesh simply gets no sway.
    if (mesh == nullptr)
    {
        return;
    }
    // Bounded by both kGrid and the mesh's size: a smaller mesh uses only part of the tables, and
    // vertices beyond 4x4 are left alone.
    for (std::uint16_t row = 0; row < MainMenu::kGrid && row < mesh->GetVertexRows(); ++row)
    {
        for (std::uint16_t column = 0; column < MainMenu::kGrid && column < mesh->GetVertexColumns();
             ++column)
        {
            // Example: column 0, row 2 of the skirt has frequency 3.0 and amplitude 1.3; at clock
            // 0.5 that gives 1.3 x sin(1.5), about 1.30 pixels.
            const float offset = amplitude[column][row] * std::sin(frequency[column][row] * clock);
            Korrin::Vertex& vertex = mesh->GridVertex(row, column);
            // Set from the rest place each frame rather than added on, so the offsets never build
            // up into drift.
            vertex.x = rest[row][column].x + (sideways ? offset : 0.0f);
            vertex.y = rest[row][column].y + (sideways ? 0.0f : offset);
        }
    }
}

} // namespace

// mRandom is declared before mButterflies and so is built first, which the list needs because it
// keeps a reference to it.
MainMenu::MainMenu() : mRandom(Korrin::RandomGenerator::RunSeed()), mButterflies(mRandom) {}

MainMenu::~MainMenu()
{
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("MainMenu::~MainMenu()");
    }
    // Pending rewards go before the sprites they may draw are torn down.
    mPending.clear();
    // The sweep meshes are handed back only while the sprite manager still exists; otherwise they
    // are left to it.
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        for (Sweep& sweep : mSweeps)
        {
            sprites->DeleteSprite(sweep.mesh);
            sweep.mesh = nullptr;
        }
    }
    // The butterflies are freed, but their sprites stay with the sprite manager.
    DeleteButterflies(mButterflies);
}

float MainMenu::GustTarget(float target, float base, const Korrin::Vector2& previous,
                           const Korrin::Vector2& current)
{
    // Both ends of the move must lie in the square; a move that enters or leaves it raises no
    // gust.
    if (!kGustSquare.Contains(previous) || !kGustSquare.Contains(current))
    {
        return target;
    }
    // Example: a move from (950, 550) to (962, 556) gives |12 x 0.25 - 6 / 3| = 1, which adds 0.1
    // to the target.
    const float push = std::fabs((current.x - previous.x) * 0.25f - (current.y - previous.y) / 3.0f);
    // The push is made an integer and only its low 16 bits are kept.
    const auto strength = static_cast<std::uint16_t>(Korrin::CheckedInteger<std::int64_t>(push) & 0xFFFF);
    // The cap also pulls a target that was already above it down to the cap.
    return std::min(target + static_cast<float>(strength) * 0.1f, MenuLeaves::kMostSpeedFactor * base);
}

std::uint16_t MainMenu::EyeFrameAt(float clock)
{
    // The clock is counted in tenths of a second. Only the low 8 bits of that count, taken modulo
    // 43, choose the frame.
    const std::int64_t tenths = Korrin::CheckedInteger<std::int64_t>(clock * 10.0f);
    const int count = static_cast<int>(static_cast<std::uint64_t>(tenths) & 0xFFu) % 43;
    // Counts 40 and 42 give frame 1 and count 41 gives frame 2; all others give frame 0. Example:
    // clock 4.0 gives 40 tenths, so frame 1.
    if (count == 41)
    {
        return 2;
    }
    return count == 40 || count == 42 ? 1 : 0;
}

void MainMenu::Reset()
{
    PlayMusic();
    if (mButtons != nullptr)
    {
        mButtons->SetDisabled(false);
    }
    mThiefTimer = 0.0f;
    // The all-gold check runs only when every completed achievement found its reward item.
    if (RebuildPendingRewards())
    {
        CheckAllGold();
    }
}

void MainMenu::PlayMusic()
{
    Korrin::SoundManager* sounds = Korrin::SoundManager::Peek();
    RunningGame* main = RunningGame::Peek();
    if (sounds == nullptr || main == nullptr)
    {
        return;
    }
    Korrin::Sound* music = sounds->GetSound("MainMenu");
    // The same sound is already playing, so it keeps going across visits instead of starting over.
    if (music == main->GetMusic())
    {
        return;
    }
    sounds->StopMusic();
    main->SetMusic(music);
    // When no menu music exists, the previous music is still stopped and the game is left with
    // none.
    if (music != nullptr)
    {
        music->Play(true);
    }
}

void MainMenu::CheckAllGold()
{
    GameInfo* info = GameInfo::Peek();
    AchievementSystem* achievements = AchievementSystem::Peek();
    if (info == nullptr || achievements == nullptr)
    {
        return;
    }
    for (std::uint32_t level = 0; level < Levels::kCount; ++level)
    {
        // Returns at the first level not passed with gold. Each call that finds every level gold
        // adds one more progress step.
        if (info->GetLevelPassType(level) != kLevelPassedGold)
        {
            return;
        }
    }
    achievements->AddProgress(AchievementSystem::kAllGoldAchievement, 1);
}

bool MainMenu::Update(float dt)
{
    const bool windowShown = GameGuiManager::IsAnyShown();
    // Buttons disabled by a click come back once no window is shown any more.
    if (!windowShown && mButtons != nullptr && mButtons->IsDisabled())
    {
        mButtons->SetDisabled(false);
    }
    mClock += dt;
    SwayGirl(dt);
    mEyeFrame = EyeFrameAt(mClock);
    if (mSky != nullptr)
    {
        mSky->Update(dt);
    }
    UpdateSweep(mSweeps[0], dt);
    UpdateSweep(mSweeps[1], dt);
    UpdateThief(dt);
    UpdateMouse(windowShown, dt);
    // A resting butterfly takes off under the pointer only while no window lies over the picture.
    mButterflies.reaction = !windowShown;
    for (Butterfly* butterfly : mButterflies.butterflies.Elements())
    {
        butterfly->Update(dt);
    }

    const Korrin::GuiManager* widgets = Korrin::GuiManager::Peek();
    const Korrin::GuiElement* clicked = widgets != nullptr ? widgets->GetMessage() : nullptr;
    bool switched = false;
    // switched is filled by HandleButton; only the Play button sets it.
    if (clicked != nullptr && HandleButton(clicked->GetName(), switched))
    {
        // A handled click ends the frame here; the result is false only when Play changed the
        // screen.
        return !switched;
    }
    UpdateRewards(dt);
    UpdateSparkle(dt);
    // The player-list link answers only while no window lies over the menu.
    if (!windowShown && mLink.Update())
    {
        Korrin::PlaySoundOnce("click_button");
        DisableButtons();
        GameGuiManager::ShowCurrent(PlayerSelectGui::kWindowId);
        return true;
    }
    const Profile* profile = Profile::Peek();
    // While no profile is loaded, the name window is shown again on every frame.
    if (profile != nullptr && !profile->IsLoaded())
    {
        DisableButtons();
        GameGuiManager::ShowCurrent(TypeNameGui::kWindowId);
    }
    return true;
}

// Driven only by the shared clock, not by dt, so every mesh sways in step.
void MainMenu::SwayGirl(float /*dt*/)
{
    Sway(mSkirt, mSkirtRest, kSkirtFrequency, kClothAmplitude, mClock, true);
    Sway(mApron, mApronRest, kApronFrequency, kClothAmplitude, mClock, true);
    Sway(mBody, mBodyRest, kBodyFrequency, kBodyAmplitude, mClock, false);
}

void MainMenu::UpdateSweep(Sweep& sweep, float dt)
{
    sweep.timer += dt;
    // On a change the next limit is picked from the old state. An ending sweep is followed by a 2
    // to 5 second pause, and an ending pause by kSweepOnTime. The first limit is 3, so the first
    // sweep starts after 3 seconds.
    if (sweep.timer > sweep.limit)
    {
        sweep.timer = 0.0f;
        sweep.limit = sweep.on ? 2.0f + static_cast<float>(mRandom.Next() % 4) : kSweepOnTime;
        sweep.on = !sweep.on;
    }
    if (!sweep.on || sweep.mesh == nullptr)
    {
        return;
    }
    for (std::uint16_t row = 0; row < sweep.mesh->GetVertexRows(); ++row)
    {
        for (std::uint16_t column = 0; column < sweep.mesh->GetVertexColumns(); ++column)
        {
            // u only decreases and is never wrapped here.
            sweep.mesh->GridVertex(row, column).u -= kUvSlide * dt;
        }
    }
}

void MainMenu::UpdateThief(float dt)
{
    if (!mThiefShown)
    {
        return;
    }
    mThiefTimer += dt;
    if (mThiefTimer > kThiefPeriod)
    {
        mThief.SetAnimationTime(0.0f);
        mThiefTimer = 0.0f;
    }
    // The thief is hidden only once his animation has ended and he is leaving.
    if (!mThief.Update(dt) && mThiefLeaving)
    {
        mThiefShown = false;
    }
}

void MainMenu::UpdateMouse(bool windowShown, float dt)
{
    VirtualMousePosition(mMouse);
    const Korrin::Vector2 previous = mPreviousMouse;
    const bool moved = mMouse.x != previous.x || mMouse.y != previous.y;
    if (!windowShown && moved)
    {
        // The gust needs a real move and no window over the picture; the branch then eases toward
        // the new target in its own update.
        mBranch.targetSpeed = GustTarget(mBranch.targetSpeed, mBranch.baseSpeed, previous, mMouse);
    }
    mBranch.Update(dt);
    mTree.Update(dt);
    mHair.Update(dt);
    // The mill takes a drag only when both positions lie in a rectangle of the sprite's source
    // size, centred on its position.
    if (mMillSprite != nullptr && !windowShown && moved)
    {
        const Korrin::Vector2 centre = mMillSprite->GetPosition();
        const Korrin::Rect& source = mMillSprite->GetSrcRect();
        const float halfWidth = source.Width() / 2.0f;
        const float halfHeight = source.Height() / 2.0f;
        const auto inside = [&](const Korrin::Vector2& point)
        {
            return point.x >= centre.x - halfWidth && point.x <= centre.x + halfWidth &&
                   point.y >= centre.y - halfHeight && point.y <= centre.y + halfHeight;
        };
        if (inside(mMouse) && inside(previous))
        {
            mMill.Drag(previous, mMouse, centre, dt);
        }
    }
    // Stored on every frame, with a window shown or not, so closing a window does not turn the
    // pointer's jump into a gust or a drag.
    mPreviousMouse = mMouse;
    mMill.Turn(dt);
}

void MainMenu::UpdateSparkle(float dt)
{
    if (mSparkle == nullptr)
    {
        return;
    }
    // The delay counts only while no emitter is active, so the pause starts after the last burst
    // ends.
    if (!mSparkle->HasActiveEmitter())
    {
        mSparkleTimer += dt;
        if (mSparkleTimer > mSparkleDelay)
        {
            mSparkleTimer = 0.0f;
            // The next pause is 5 to 14 whole seconds.
            mSparkleDelay = static_cast<float>(mRandom.Next() % 10 + 5);
            mSparkle->Restart();
        }
    }
    mSparkle->Update(dt);
}

bool MainMenu::HandleButton(const std::string& name, bool& switched)
{
    struct Action
    {
        const char* button;
        std::uint8_t window;
    };
    static constexpr Action kActions[] = {
        {"MAINMENU_ABOUT", AboutGui::kWindowId},
        {"MAINMENU_OPTIONS", Options::kWindowId},
        {"MAINMENU_ACHIEVEMENTS", AchievementSystemGui::kWindowId},
        {"MAINMENU_EXIT", GameGuiManager::kExit},
    };
    // Play changes the screen itself instead of opening a window, so it reports switched.
    if (name == "MAINMENU_PLAY")
    {
        Korrin::PlaySoundOnce("click_button");
        DisableButtons();
        Play();
        switched = true;
        return true;
    }
    for (const Action& action : kActions)
    {
        if (name == action.button)
        {
            Korrin::PlaySoundOnce("click_button");
            DisableButtons();
            GameGuiManager::ShowCurrent(action.window);
            return true;
        }
    }
    return false;
}

void MainMenu::Play()
{
    // A player who has seen no clip yet starts the story with the opening clip; any other the map.
    Profile* profile = Profile::Peek();
    ClipGui* clips = ClipGui::Peek();
    // A storyStage below zero means no clip has been seen yet; the stage is set to 0 so that this
    // path runs only once.
    if (profile != nullptr && clips != nullptr && profile->storyStage < 0)
    {
        profile->SetStoryStage(0);
        clips->StartClip(1);
        RunningGame::Get().SetCurrent(RunningGame::kScriptMovieScreen);
        return;
    }
    RunningGame::Get().SetCurrent(RunningGame::kMapScreen);
}

void MainMenu::DisableButtons()
{
    if (mButtons != nullptr)
    {
        mButtons->SetDisabled(true);
    }
}

void MainMenu::ShowGreeting()
{
    const Korrin::LocaleManager* locale = Korrin::LocaleManager::Peek();
    const GameInfo* info = GameInfo::Peek();
    // A layout without either label shows no greeting.
    if (mHello == nullptr || mGreeting == nullptr || locale == nullptr)
    {
        return;
    }
    const std::u16string_view hello = locale->getStringByNameAsUtf16(mHello->GetCaptionName());
    const std::u16string_view name =
        info != nullptr ? std::u16string_view(info->playerName) : std::u16string_view();
    // Drawn every frame: the caption is rebuilt only when the greeting or the name changed.
    std::u16string& caption = mGreeting->mCaption;
    // The caption is left alone when it already holds the greeting followed by the name, so it is
    // not rebuilt on every frame.
    if (caption.size() == hello.size() + name.size() && caption.starts_with(hello) && caption.ends_with(name))
    {
        return;
    }
    caption.assign(hello);
    caption.append(name);
}
