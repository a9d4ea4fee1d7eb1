/*
 * Announces newly completed achievements one at a time. QueueNewAchievements gathers completed ids
 * not yet flagged as announced into mPending, and the window always shows the id at its back. Each
 * alert first appears in UpdateAppearing (the icon fades, grows and swings in, then the panel
 * fades in), waits for OK, then flies up and fades out in UpdateClosing. FinishCurrent flags the
 * id as announced, pops it and prepares the next one, and the window closes once the queue is
 * empty. Save and Load persist the queue, with Load dropping unknown and repeated ids.
 */
#include "game/GUI/Reward/RewardAlertSystemGui.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/AchievementData.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/GamePanel.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/SaveFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr float kIconStartY = 590.0f;
constexpr float kSwingCentreY = 305.0f;
constexpr float kSwingRadius = 250.0f;
constexpr float kSwingSpeed = 6.0f;
constexpr float kSwingSeconds = 1.0f;
// Times are in seconds and rates are per second. The panel starts fading in 1.5 s after the alert
// starts, at 0.8 alpha per second, so it is fully visible near 2.75 s.
constexpr float kWindowDelay = 1.5f;
constexpr float kIconFadeIn = 0.7f;
constexpr float kWindowFadeIn = 0.8f;
constexpr float kFadeOutRate = 4.0f;
// While an alert closes, the icon and panel move up 3000 units per second and the panel loses 4
// alpha per second, so a full panel is gone after 0.25 s.
constexpr float kFlightSpeed = 3000.0f;

GameGuiManager* Windows()
{
    return GameGuiManager::Current();
}

} // namespace

RewardAlertSystemGui::RewardAlertSystemGui()
{
    mActive = false;
}

RewardAlertSystemGui::~RewardAlertSystemGui() = default;

void RewardAlertSystemGui::Init()
{
    if (Korrin::GuiManager* widgets = Korrin::GuiManager::Peek())
    {
        mGui = widgets->CreateContainer("RewardGui", kLayoutFile);
    }
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        mRewardSprite = sprites->LoadAnimatedSprite("Rewards", kLayoutFile);
    }
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek())
    {
        mShowRewards = particles->CreateParticleSystem("ShowRewards.particle", "ShowRewards");
        mShowRewardsFrame = particles->CreateParticleSystem("ShowRewardsFrame.particle", "ShowRewardsFrame");
    }
    if (mGui != nullptr)
    {
        // The layout position is remembered as the panel's home, because closing flies the panel
        // upward and PrepareCurrent moves it back.
        mGui->GetAnchorPos(mHomePos);
        // Hidden until its first alert, its OK must take no click meant for what lies under it.
        mGui->SetDisabled(true);
    }
    mGuiPos = mHomePos;
}

void RewardAlertSystemGui::Reset()
{
    // Reset rebuilds the queue from the achievement system, so completed but unannounced
    // achievements come back as alerts.
    mPending.clear();
    QueueNewAchievements();
    PrepareCurrent();
}

void RewardAlertSystemGui::SetActive(bool active)
{
    Blank::SetActive(active);
    mShown = active ? 1 : 0;
    if (mGui != nullptr)
    {
        mGui->SetDisabled(!active);
    }
    if (active)
    {
        // The sound flag is reset only on activation, so in one showing only the first alert whose
        // panel fades in plays the window sound.
        mWindowSoundPlayed = 0;
        // The game panel stays locked while alerts are shown; TakeOkClick unlocks it.
        LockPanel(true);
    }
}

void RewardAlertSystemGui::ShowPending()
{
    AchievementSystem* achievements = AchievementSystem::Peek();
    RunningGame* main = RunningGame::Peek();
    GameGuiManager* windows = Windows();
    if (achievements == nullptr || windows == nullptr)
    {
        return;
    }
    // A queue left over from earlier reopens the window when the game screen is current and
    // nothing new has completed.
    if (!mPending.empty() && !achievements->mChanged && main->GetCurrent() == RunningGame::kGameScreen)
    {
        windows->Show(kWindowId);
    }
    if (achievements->mChanged)
    {
        QueueNewAchievements();
        // Only a queue with an id opens the window: an empty one would never close again.
        if (!mPending.empty())
        {
            windows->Show(kWindowId);
        }
        // The change flag is consumed here, so the next call only reacts to new completions.
        achievements->mChanged = false;
    }
}

void RewardAlertSystemGui::QueueNewAchievements()
{
    const AchievementSystem* achievements = AchievementSystem::Peek();
    if (achievements == nullptr)
    {
        return;
    }
    for (const std::uint32_t id : achievements->GetCompletedIds())
    {
        const AchievementData* data = achievements->GetData(id);
        const bool announced = (data->mFlags & AchievementData::kAnnounced) != 0;
        // Announced achievements and kSilentAchievement never get an alert.
        if (!announced && id != kSilentAchievement)
        {
            AddReward(id);
        }
    }
}

void RewardAlertSystemGui::AddReward(std::uint32_t id)
{
    // An id that is already queued is not added again.
    if (std::find(mPending.begin(), mPending.end(), id) != mPending.end())
    {
        return;
    }
    mPending.push_back(id);
    // The alert on screen is always the last id, so the new one starts at once: its picture, its text
    // and the achievement marked at its end belong together. An alert it cuts short comes back later.
    PrepareCurrent();
}

void RewardAlertSystemGui::RestartEffect(Korrin::ParticleSystem* effect)
{
    if (effect != nullptr)
    {
        effect->Restart();
    }
}

void RewardAlertSystemGui::PlaceGui(const Korrin::Vector2& position)
{
    mGuiPos = position;
    if (mGui != nullptr)
    {
        mGui->UpdatePosition(position);
    }
}

void RewardAlertSystemGui::PrepareCurrent()
{
    // Resets the whole alert animation: the icon goes back to its start height, invisible and at
    // scale 0, and the panel becomes transparent and returns home, with the effects restarted.
    // This runs even with an empty queue, so the window starts clean for the next alert.
    mElapsed = 0.0f;
    mIconAlpha = 0.0f;
    mAppearing = 1;
    mWindowAlpha = 0.0f;
    if (mGui != nullptr)
    {
        mGui->SetAlpha(0.0f);
    }
    mIconScale = 0.0f;
    mSwing = 0.0f;
    mIconPos = Korrin::Vector2{kIconX, kIconStartY};
    PlaceGui(mHomePos);
    RestartEffect(mShowRewards);
    RestartEffect(mShowRewardsFrame);
    if (mPending.empty())
    {
        return;
    }
    const AchievementSystem* achievements = AchievementSystem::Peek();
    // The text belongs to the back id, which is both the one drawn and the one FinishCurrent
    // flags.
    const AchievementData* data = achievements != nullptr ? achievements->GetData(mPending.back()) : nullptr;
    if (data == nullptr)
    {
        Korrin::ReportAndBreak("UNKNOWN ITEM!", Korrin::kGameModule, "Source\\GUI\\RewardAlertSystemGui",
                               128);
        return;
    }
    auto* description =
        mGui != nullptr ? dynamic_cast<Korrin::GuiText*>(mGui->GetByName(kDescriptionText)) : nullptr;
    if (description != nullptr)
    {
        description->mCaption.clear();
        description->SetCaptionName(data->GetDescription());
    }
}

bool RewardAlertSystemGui::Update(float dt)
{
    if (mShown == 0)
    {
        return false;
    }
    GameGuiManager* windows = Windows();
    if (mPending.empty())
    {
        // Nothing left to announce (the queue was emptied while shown): the window gives way.
        if (windows != nullptr)
        {
            windows->Show(GameGuiManager::kNoWindow);
        }
        return false;
    }
    // mAppearing stays 1 until OK is clicked; after that each frame runs the closing stage, which
    // returns false once the last alert is gone.
    if (mAppearing != 0)
    {
        UpdateAppearing(dt);
    }
    else if (!UpdateClosing(dt))
    {
        return false;
    }
    if (mGui != nullptr)
    {
        mGui->SetAlpha(mWindowAlpha);
        mGui->Update();
    }
    if (mRewardSprite != nullptr)
    {
        mRewardSprite->SetColour(1.0f, 1.0f, 1.0f, mIconAlpha);
    }
    TakeOkClick();
    return true;
}

void RewardAlertSystemGui::UpdateAppearing(float dt)
{
    mElapsed += dt;
    // Icon alpha rises 0.7 per second, reaching full after about 1.43 s; scale rises 1 per second,
    // reaching full after 1 s.
    mIconAlpha = std::min(mIconAlpha + kIconFadeIn * dt, 1.0f);
    mIconScale = std::min(mIconScale + dt, 1.0f);
    if (mElapsed < kSwingSeconds)
    {
        // For the first second the swing angle falls 6 radians per second, clamped at kSwingEnd;
        // afterwards it holds there while the particle effects run.
        mSwing -= kSwingSpeed * dt;
        if (mSwing < kSwingEnd)
        {
            mSwing = kSwingEnd;
            Korrin::PlaySoundOnce("add_reward");
        }
    }
    else
    {
        mSwing = kSwingEnd;
        if (mShowRewards != nullptr)
        {
            mShowRewards->Update(dt);
        }
        if (mShowRewardsFrame != nullptr)
        {
            mShowRewardsFrame->Update(dt);
        }
    }
    // The icon rides a circle of radius 250 around y 305, with its height given by the sine of the
    // swing angle.
    mIconPos = Korrin::Vector2{kIconX, kSwingCentreY + kSwingRadius * std::sin(mSwing)};
    if (mElapsed > kWindowDelay)
    {
        if (mWindowSoundPlayed == 0)
        {
            Korrin::PlaySoundOnce("show_reward_window");
            mWindowSoundPlayed = 1;
        }
        // Alpha is clamped at exactly 1.0, which is the value TakeOkClick waits for.
        mWindowAlpha = std::min(mWindowAlpha + kWindowFadeIn * dt, 1.0f);
    }
}

bool RewardAlertSystemGui::UpdateClosing(float dt)
{
    if (mShowRewards != nullptr)
    {
        mShowRewards->Stop();
    }
    if (mShowRewardsFrame != nullptr)
    {
        mShowRewardsFrame->Stop();
    }
    mIconPos.y -= kFlightSpeed * dt;
    PlaceGui(Korrin::Vector2{mGuiPos.x, mGuiPos.y - kFlightSpeed * dt});
    // Only the icon alpha is clamped; the panel alpha may go below zero, and that crossing ends
    // the alert.
    mWindowAlpha -= kFadeOutRate * dt;
    mIconAlpha = std::max(mIconAlpha - kFadeOutRate * dt, 0.0f);
    if (mWindowAlpha >= 0.0f)
    {
        return true;
    }
    mWindowAlpha = 0.0f;
    FinishCurrent();
    // PrepareCurrent has already set mAppearing, so the next queued alert starts appearing on the
    // next frame.
    if (!mPending.empty())
    {
        return true;
    }
    if (GameGuiManager* windows = Windows())
    {
        windows->Show(GameGuiManager::kNoWindow);
    }
    return false;
}

void RewardAlertSystemGui::FinishCurrent()
{
    // The queue is handled from its back, so the most recently queued alert is shown and finished
    // first.
    const std::uint32_t id = mPending.back();
    if (AchievementSystem* achievements = AchievementSystem::Peek())
    {
        if (AchievementData* data = achievements->GetData(id))
        {
            // The announced flag keeps QueueNewAchievements from queueing this id again.
            data->mFlags |= AchievementData::kAnnounced;
        }
    }
    // Announcing the all-gold achievement rebuilds the main menu's rewards.
    if (id == AchievementSystem::kAllGoldAchievement)
    {
        RunningGame* main = RunningGame::Peek();
        if (Blank* menu = main != nullptr ? main->Find("MainMenu") : nullptr)
        {
            menu->Reset();
        }
    }
    mPending.pop_back();
    PrepareCurrent();
}

void RewardAlertSystemGui::TakeOkClick()
{
    const Korrin::GuiManager* widgets = Korrin::GuiManager::Peek();
    const Korrin::GuiElement* clicked = widgets != nullptr ? widgets->GetMessage() : nullptr;
    // OK counts only once the panel stands fully faded in.
    if (clicked == nullptr || mWindowAlpha != 1.0f || clicked->GetName() != kOkButton)
    {
        return;
    }
    Korrin::PlaySoundOnce("click_button");
    // Switching mAppearing off hands the alert to UpdateClosing on the next Update.
    mAppearing = 0;
    LockPanel(false);
}

void RewardAlertSystemGui::LockPanel(bool locked)
{
    RunningGame* main = RunningGame::Peek();
    GamePanel* panel = GamePanel::Peek();
    // Locking and unlocking apply only on the game screen; elsewhere the panel is left as it is.
    if (main == nullptr || panel == nullptr || main->GetCurrent() != RunningGame::kGameScreen)
    {
        return;
    }
    if (locked)
    {
        panel->LockForWindow();
    }
    else
    {
        panel->UnlockAfterWindow();
    }
}

void RewardAlertSystemGui::Draw()
{
    if (mShown == 0)
    {
        return;
    }
    const Korrin::Vector2 origin{0.0f, 0.0f};
    if (mShowRewardsFrame != nullptr)
    {
        mShowRewardsFrame->Draw(origin);
    }
    if (mGui != nullptr)
    {
        mGui->Draw();
    }
    if (mPending.empty())
    {
        return;
    }
    // The effects and icon are drawn over the panel only while an alert is queued.
    if (mShowRewards != nullptr)
    {
        mShowRewards->Draw(origin);
    }
    if (mShowRewardsFrame != nullptr)
    {
        mShowRewardsFrame->Draw(origin);
    }
    if (mRewardSprite != nullptr)
    {
        // The animation frame is the achievement id, capped at the largest 16-bit value.
        const auto frame = static_cast<std::uint16_t>(
            std::min<std::uint32_t>(mPending.back(), std::numeric_limits<std::uint16_t>::max()));
        mRewardSprite->DrawFrameEx(frame, mIconPos.x, mIconPos.y, mIconScale, mIconScale, 0.0f, 0.0f, 0.0f);
    }
}

void RewardAlertSystemGui::Save(Korrin::BinaryWriter& out) const
{
    // The count comes first, then the ids in queue order, so Load restores which alert is at the
    // back.
    out.WriteU32(static_cast<std::uint32_t>(mPending.size()));
    for (const std::uint32_t id : mPending)
    {
        out.WriteU32(id);
    }
}

void RewardAlertSystemGui::ClearPending()
{
    mPending.clear();
    PrepareCurrent();
}

bool RewardAlertSystemGui::Load(Korrin::BinaryReader& in)
{
    mPending.clear();
    const std::uint32_t count = in.ReadU32();
    // The count is checked before anything is allocated; a count the reader rejects, or one over
    // kMaxPending, fails the load and leaves an empty queue.
    if (!in.CheckCount(count, 4, kMaxPending))
    {
        return false;
    }
    std::vector<std::uint32_t> ids(count);
    for (std::uint32_t& id : ids)
    {
        id = in.ReadU32();
    }
    // A read failure returns false with the queue still empty, so nothing partial is kept.
    if (!in.Ok())
    {
        return false;
    }
    const AchievementSystem* achievements = AchievementSystem::Peek();
    std::set<std::uint32_t> seen;
    for (const std::uint32_t id : ids)
    {
        // Undefined ids are dropped, and a repeated id keeps only its first place, so ids 4, 9, 4
        // become a queue of 4, 9.
        if (achievements == nullptr || achievements->GetData(id) == nullptr)
        {
            SaveFormat::Log(
                "The saved reward queue names achievement %u, which is not defined; it is dropped", id);
        }
        else if (!seen.insert(id).second)
        {
            SaveFormat::Log("The saved reward queue names achievement %u twice; it is kept once", id);
        }
        else
        {
            mPending.push_back(id);
        }
    }
    // The load succeeds even if ids were dropped, and the alert is prepared for the restored back
    // id.
    PrepareCurrent();
    return true;
}
