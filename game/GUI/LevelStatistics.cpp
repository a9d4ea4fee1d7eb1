/*
 * Runs the end-of-level statistics window as a timed show driven by mTime. ComputeResult reads the
 * finished level's time, star values and best time once on activation, and RestartShow rewinds the
 * show. Each Update then advances mTime, so RunShow reveals elements, plays each sound once and
 * counts the cup bonus into mScore. OK either skips to the final state through Skip or, once the
 * show is done or skipped, leaves through Leave; the achievements link leaves through ClickLink
 * instead. Draw reads the same state each frame, and only the cups and the bonus text are owned
 * here.
 */
#include "game/GUI/LevelStatistics.h"

#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiText.h"
#include "engine/Gui/Text.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Colour.h"
#include "engine/Util/SafeVector.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/GUI/Reward/AchievementSystemGui.h"
#include "game/GUI/Reward/GameEnding.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/Game/Game.h"
#include "game/Game/GameInfo.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/LevelStar.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Game/Tables/TimeScoreItem.h"
#include "game/Profile/Profile.h"
#include "game/Util/AniMeshContainer.h"
#include "game/Util/ClockText.h"
#include "game/Util/Levels.h"
#include "game/Util/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace
{

// Indexed by kNormalCup, kGoldCup and kSilverCup (0, 1, 2), so the order of both arrays must
// follow those constants.
constexpr const char* kCupFiles[] = {"normal_cup.ani", "gold_cup.ani", "silver_cup.ani"};
constexpr const char* kCupEffectNames[] = {"NormalCup", "GoldCup", "SilverCup"};
constexpr const char* kLinkCaption = "LEV_STAT_ACHIEVEMENTS_TEXT";
constexpr std::uint32_t kLinkAlign = 12; // centred both ways
// The skip puts a cup at the end of its animation.
constexpr float kCupEnd = 100.0f;
// Draw positions for the effects, passed as offsets to each particle system's Draw.
const Korrin::Vector2 kLevelTimeOffset{115.0f, 78.0f};
const Korrin::Vector2 kScoreOffset{115.0f, 125.0f};
const Korrin::Vector2 kAchievementsOffset{115.0f, 380.0f};
const Korrin::Vector2 kCupEffectOffset{73.0f, 60.0f};
// The single best-time effect is drawn at both of these positions every frame.
const Korrin::Vector2 kBestTimeOffsets[] = {{135.0f, 327.0f}, {135.0f, 347.0f}};

// Loads name plus ".particle" under the given name; null when there is no particle manager, which
// every caller tolerates through null checks.
Korrin::ParticleSystem* CreateStatisticsEffect(const std::string& name)
{
    Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek();
    return particles != nullptr ? particles->CreateParticleSystem(name + ".particle", name) : nullptr;
}

AchievementSystem* Achievements()
{
    return AchievementSystem::Peek();
}

// Zero without an achievement system, which keeps the achievements link hidden.
std::uint32_t CompletedCount()
{
    const AchievementSystem* achievements = Achievements();
    return achievements != nullptr ? achievements->mCompletedCount : 0;
}

} // namespace

// Starts inactive; the cups and particle effects are created only in Init.
LevelStatistics::LevelStatistics() : mDialog("LevelStatisticsWindow", kLayout, "", "")
{
    mActive = false;
}

LevelStatistics::~LevelStatistics() = default;

// Any pass other than gold or silver maps to the normal cup.
std::uint32_t LevelStatistics::CupOf(LevelPassType pass)
{
    switch (pass)
    {
    case kLevelPassedGold:
        return kGoldCup;
    case kLevelPassedSilver:
        return kSilverCup;
    default:
        return kNormalCup;
    }
}

void LevelStatistics::Init()
{
    // Loads the cups in kCupFiles order, so mCups[mResult] picks the model that matches the cup
    // constants.
    for (std::size_t i = 0; i < mCups.size(); ++i)
    {
        mCups[i] = std::make_unique<AniMeshContainer>();
        mCups[i]->Load(kCupFiles[i], true);
    }
    // The layout script is loaded here only to read the link's rectangle and font name below.
    Korrin::LuaScript script;
    script.LoadFile(kLayout, Korrin::LuaScript::IfMissing::Report);
    mDialog.Init();
    mExtraPointsText = std::make_unique<Korrin::Text>("ExtraPointsFont", kLayout);
    mExtraPointsShown = 0;
    // Each Statistics effect is a separate system, so each can be restarted, stopped and advanced
    // on its own.
    mLevelTimeEffect = CreateStatisticsEffect("Statistics");
    mScoreEffect = CreateStatisticsEffect("Statistics");
    mBestTimeEffect = CreateStatisticsEffect("Statistics");
    mAchievementsEffect = CreateStatisticsEffect("Statistics");
    mTapeEffect = CreateStatisticsEffect("Tape");
    mExtraPointsEffect = CreateStatisticsEffect("ExtraPoints");
    for (std::size_t i = 0; i < mCupEffects.size(); ++i)
    {
        mCupEffects[i] = CreateStatisticsEffect(kCupEffectNames[i]);
    }
    // Hidden after the dialog's Init so that the frame exists; RunShow or Skip shows them again.
    ShowElements({"LEV_STAT_LEVEL_TIME_TEXT", "LEV_STAT_LEVEL_TIME_VALUE_TEXT", "LEV_STAT_BONUS_TEXT",
                  "LEV_STAT_BONUS_COUNT_TEXT", "LEV_STAT_BEST_TIME_TEXT", "LEV_STAT_BEST_TIME_VALUE_TEXT",
                  kLinkCaption, "LEV_STAT_STAR_ICON"},
                 false);
    Korrin::LuaStackGuard guard(script.GetState());
    // A missing or mistyped global leaves mLinkRect or mLinkFontName unchanged.
    if (const LuaValue rect = script.GetGlobal("LinkRect"); rect.Expect(LuaValue::Kind::Table))
    {
        rect.GetRect(mLinkRect);
    }
    if (const LuaValue font = script.GetGlobal("LinkFontName"); font.Expect(LuaValue::Kind::String))
    {
        mLinkFontName = font.ToString();
    }
}

// The frame's anchor position, or a default-constructed vector while the dialog has no frame.
Korrin::Vector2 LevelStatistics::Anchor() const
{
    Korrin::Vector2 anchor;
    if (const GameWindowFrame* frame = mDialog.GetFrame())
    {
        frame->GetAnchorPos(anchor);
    }
    return anchor;
}

void LevelStatistics::Reset()
{
    mAchievementsLink.SetColours({0.345f, 0.16862f, 0.0078f, 1.0f}, {0.545f, 0.36862f, 0.2078f, 1.0f},
                                 {0.388f, 0.4156f, 0.6313f, 1.0f});
    const Korrin::Vector2 anchor = Anchor();
    // mLinkRect is relative to the window, so it is moved by the anchor; for example, left 10 with
    // anchor x 200 gives 210.
    mAchievementsLink.mRect = {mLinkRect.left + anchor.x, mLinkRect.top + anchor.y,
                               mLinkRect.right + anchor.x, mLinkRect.bottom + anchor.y};
    Korrin::FontManager* fonts = Korrin::FontManager::Peek();
    // With no font manager or an empty font name, the font stays null and DrawLink draws nothing.
    mAchievementsLink.mFont =
        fonts != nullptr && !mLinkFontName.empty() ? fonts->GetFont(mLinkFontName) : nullptr;
    mAchievementsLink.mShown = false;
}

void LevelStatistics::SetElementText(const char* name, const std::u16string& text)
{
    GameWindowFrame* frame = mDialog.GetFrame();
    // A missing element, or one that is not a text element, is skipped silently.
    if (auto* shown = frame != nullptr ? dynamic_cast<Korrin::GuiText*>(frame->GetByName(name)) : nullptr)
    {
        shown->mCaption = text;
    }
}

void LevelStatistics::ShowElements(std::initializer_list<const char*> names, bool visible)
{
    GameWindowFrame* frame = mDialog.GetFrame();
    if (frame == nullptr)
    {
        return;
    }
    for (const char* name : names)
    {
        if (Korrin::GuiElement* element = frame->GetByName(name))
        {
            element->SetVisible(visible);
        }
    }
}

// The flag stays 1 until SetActive(false) clears it, so each sound plays once per showing even
// though RunShow calls this every frame after its threshold.
void LevelStatistics::PlayOnce(std::uint8_t& flag, const char* sound)
{
    if (flag == 0)
    {
        flag = 1;
        Korrin::PlaySoundOnce(sound);
    }
}

void LevelStatistics::UpdateEffect(Korrin::ParticleSystem* effect, float dt)
{
    if (effect != nullptr)
    {
        effect->Update(dt);
    }
}

void LevelStatistics::DrawEffect(Korrin::ParticleSystem* effect, const Korrin::Vector2& offset)
{
    if (effect != nullptr)
    {
        effect->Draw(offset);
    }
}

// Without a level task this returns early and keeps the previous result.
void LevelStatistics::ComputeResult()
{
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    if (task == nullptr)
    {
        return;
    }
    mLevelTime = {static_cast<std::int32_t>(task->ClockMinutes()),
                  static_cast<std::int32_t>(task->ClockSeconds())};
    SetElementText("LEV_STAT_LEVEL_TIME_VALUE_TEXT", ClockText(task->ClockMinutes(), task->ClockSeconds()));
    mLevelNumber = task->level;
    SetElementText("LEV_STAT_LEVEL_NUM_TEXT", TextFormat::Decimal(mLevelNumber));
    // An index past the end of gLevelStars keeps the default LevelStar values.
    LevelStar star;
    if (const std::uint32_t index = Levels::IndexOf(task->level); index < gLevelStars.size())
    {
        star = gLevelStars[index];
    }
    mScore = static_cast<float>(star.complete);
    mResult = CupOf(task->RateTime());
    // Only gold and silver earn a bonus; for example, a silver cup with star.silver 300 gives a
    // bonus of 300.
    const std::int32_t bonus = mResult == kGoldCup ? star.gold : mResult == kSilverCup ? star.silver : 0;
    // mCupEffect must be chosen before RestartShow, which restarts it.
    mCupEffect = mCupEffects[mResult];
    mBonusLeft = static_cast<float>(bonus);
    // Truncated and clamped at zero; with complete 1000 and bonus 300, the total is 1300.
    mTotalScore = static_cast<std::uint32_t>(std::max(0.0f, std::trunc(mScore + static_cast<float>(bonus))));
    // Half the bonus per second, so counting takes about two seconds: a bonus of 300 counts at 150
    // per second.
    mBonusSpeed = static_cast<float>(bonus) * 0.5f;
    GameInfo* info = GameInfo::Peek();
    // Level numbers below 1 record no best time and keep the previous best time and name.
    if (info == nullptr || task->level < 1)
    {
        return;
    }
    const std::uint32_t index = Levels::IndexOf(task->level);
    // Offers this run's time as a best time, then reads back the stored one, so the best shown may
    // be this run or an older one.
    info->SetBestTime(index, task->ClockMinutes(), task->ClockSeconds(), info->playerName);
    const TimeScoreItem best = info->GetBestTime(index);
    mBestTime = {static_cast<std::uint8_t>(best.minutes), static_cast<std::uint8_t>(best.seconds)};
    SetElementText("LEV_STAT_BEST_TIME_VALUE_TEXT", ClockText(mBestTime[0], mBestTime[1]));
    mBestName = best.name;
    SetElementText("LEV_STAT_NAME_TEXT", mBestName);
    mAchievementsLink.mText = mBestName;
}

void LevelStatistics::RestartShow()
{
    // Clears the show's progress; the once-per-showing sound flags are cleared in SetActive(false)
    // instead.
    mTime = 0.0f;
    mTimeAfterScore = 0.0f;
    mAchievementCount = 0;
    mScoreDone = 0;
    mSkipped = 0;
    mExtraPointsShown = 0;
    mAchievementsLink.mShown = false;
    // mCupEffect is the one ComputeResult just picked, so the other cups' effects are not
    // restarted.
    for (Korrin::ParticleSystem* effect : {mLevelTimeEffect, mScoreEffect, mTapeEffect, mCupEffect,
                                           mExtraPointsEffect, mBestTimeEffect, mAchievementsEffect})
    {
        if (effect != nullptr)
        {
            effect->Restart();
        }
    }
    ShowElements({"LEV_STAT_NAME_TEXT", "LEV_STAT_LEVEL_NUM_TEXT", "LEV_STAT_BONUS_COUNT_TEXT",
                  "LEV_STAT_LEVEL_TIME_VALUE_TEXT", "LEV_STAT_BEST_TIME_VALUE_TEXT", "LEV_STAT_BONUS_TEXT",
                  "LEV_STAT_STAR_ICON", "LEV_STAT_LEVEL_TIME_TEXT", kLinkCaption, "LEV_STAT_BEST_TIME_TEXT"},
                 false);
    // Rewinds the won cup's animation to its start.
    if (AniMeshContainer* cup = mCups[mResult].get())
    {
        cup->SetAnimationTime(0.0f);
        cup->Update(0.0f);
    }
}

void LevelStatistics::SetActive(bool active)
{
    Blank::SetActive(active);
    // The link is hidden on both activation and deactivation; it reappears only through RunShow or
    // Skip.
    mAchievementsLink.mShown = false;
    if (!active)
    {
        mDialog.SetActive(false);
        // Clearing the flags here lets the next showing play its sounds again.
        mLevelTimeShown = mBestTimeShown = mBonusShown = mCupShown = 0;
        mAddScoreTimer = kAddScoreEvery;
        return;
    }
    // The level is left behind from here on: the panel is never given back.
    WindowDialog::LockPanel();
    // ComputeResult must come first, because RestartShow rewinds mCups[mResult] and restarts
    // mCupEffect, and both are chosen there.
    ComputeResult();
    RestartShow();
    mDialog.SetActive(true);
    // The level-complete sound plays when there is no achievement system or when its state has not
    // changed; otherwise it is left out.
    if (const AchievementSystem* achievements = Achievements();
        achievements == nullptr || !achievements->mChanged)
    {
        Korrin::PlaySoundOnce("level_complete");
    }
}

void LevelStatistics::SetLinkText(std::uint32_t count)
{
    mAchievementCount = count;
    std::u16string text;
    GameWindowFrame* frame = mDialog.GetFrame();
    const auto* caption =
        frame != nullptr ? dynamic_cast<Korrin::GuiText*>(frame->GetByName(kLinkCaption)) : nullptr;
    if (const Korrin::LocaleManager* locale = Korrin::LocaleManager::Peek();
        locale != nullptr && caption != nullptr)
    {
        text = std::u16string(locale->getStringByNameAsUtf16(caption->GetCaptionName()));
    }
    // Without a locale or a caption element, the text is just a space and the count, so a count of
    // 3 reads " 3".
    mAchievementsLink.mText = text + u" " + TextFormat::Decimal(count);
}

void LevelStatistics::Skip()
{
    mSkipped = 1;
    if (AniMeshContainer* cup = mCups[mResult].get())
    {
        cup->Update(kCupEnd);
    }
    // A normal cup has no bonus to count, so mScore is left as ComputeResult set it.
    if (mResult != kNormalCup)
    {
        mScore = static_cast<float>(mTotalScore);
    }
    mExtraPointsShown = 0;
    // Reveals at once the elements that RunShow would reveal over time.
    ShowElements({"LEV_STAT_LEVEL_TIME_VALUE_TEXT", "LEV_STAT_BONUS_COUNT_TEXT", "LEV_STAT_NAME_TEXT",
                  "LEV_STAT_BONUS_TEXT", "LEV_STAT_STAR_ICON", "LEV_STAT_LEVEL_TIME_TEXT",
                  "LEV_STAT_BEST_TIME_TEXT", "LEV_STAT_BEST_TIME_VALUE_TEXT", "LEV_STAT_LEVEL_NUM_TEXT"},
                 true);
    // The link appears only when achievements were completed; with none, SetLinkText still stores
    // the zero count.
    const std::uint32_t count = CompletedCount();
    SetLinkText(count);
    if (count > 0)
    {
        mAchievementsLink.mShown = true;
    }
    // The cup's own effect goes on.
    for (Korrin::ParticleSystem* effect : {mLevelTimeEffect, mScoreEffect, mTapeEffect, mExtraPointsEffect,
                                           mBestTimeEffect, mAchievementsEffect})
    {
        if (effect != nullptr)
        {
            effect->Stop();
        }
    }
}

void LevelStatistics::BankScore()
{
    if (GameInfo* info = GameInfo::Peek())
    {
        // Summed in 64 bits and clamped, so a total near the 32-bit limit saturates: 4294967000
        // plus 500 gives 4294967295. The float score is truncated by the cast.
        const std::int64_t sum =
            static_cast<std::int64_t>(info->totalMoney) + static_cast<std::int64_t>(mScore);
        info->totalMoney = static_cast<std::uint32_t>(std::clamp<std::int64_t>(sum, 0, UINT32_MAX));
    }
}

bool LevelStatistics::Leave()
{
    // When the ending is due, the score is not banked, the level is not completed and the map is
    // not shown; the ending takes over and the player is saved.
    if (GameEnding::IsDue(static_cast<std::uint16_t>(mLevelNumber)))
    {
        GameEnding::RecordWin();
        GameEnding::Start();
        if (Profile* profile = Profile::Peek())
        {
            profile->SaveAll();
        }
        return false;
    }
    // Hides every window before the score is banked and the map is shown.
    WindowDialog::ShowWindow(GameGuiManager::kNoWindow);
    BankScore();
    if (Game* game = Game::Peek())
    {
        game->CompleteLevel();
        game->ShowMap();
    }
    if (Profile* profile = Profile::Peek())
    {
        profile->RecordWin(static_cast<std::int32_t>(Levels::IndexOf(mLevelNumber)));
        profile->SaveAll();
    }
    // Both paths report that the level was left, so Update returns false.
    return false;
}

bool LevelStatistics::ClickOk()
{
    Korrin::PlaySoundOnce("click_button");
    // The first OK during the show skips it; any OK after scoring ends or after a skip leaves. A
    // normal cup sets mScoreDone at kCountingAt, so from then on OK leaves directly.
    if (mScoreDone == 0 && mSkipped == 0)
    {
        Skip();
        return true;
    }
    return Leave();
}

void LevelStatistics::ClickLink()
{
    // Read before anything changes, since the same check decides both the win record and the
    // arming below.
    const bool ending = GameEnding::IsDue(static_cast<std::uint16_t>(mLevelNumber));
    Game* game = Game::Peek();
    // The link is shown only after counting ends or after a skip, so mScore is the full total
    // here.
    BankScore();
    if (ending)
    {
        // The ending is left to the achievements window's OK, which counts the level once.
        GameEnding::RecordWin();
    }
    else if (game != nullptr)
    {
        game->CompleteLevel();
    }
    // The map is shown in both cases, unlike Leave, which hands over to the ending instead.
    if (game != nullptr)
    {
        game->ShowMap();
    }
    // Like OK: the player is saved, then the won level's save goes, so that it cannot be continued.
    if (Profile* profile = Profile::Peek())
    {
        profile->RecordWin(static_cast<std::int32_t>(Levels::IndexOf(mLevelNumber)));
        profile->SaveAll();
    }
    // Switches to the achievements window, then sets its mode once it can be looked up through the
    // current manager.
    WindowDialog::ShowWindow(AchievementSystemGui::kWindowId);
    GameGuiManager* windows = GameGuiManager::Current();
    if (auto* achievements = windows != nullptr ? dynamic_cast<AchievementSystemGui*>(
                                                      windows->Get(AchievementSystemGui::kWindowId))
                                                : nullptr)
    {
        achievements->SetMode(AchievementSystemGui::kCompleted);
        if (ending)
        {
            achievements->ArmEnding();
        }
    }
}

// Ends when the score reaches the total and pulls back any overshoot: a step that takes mScore to
// 1302 against a total of 1300 is set back to 1300 on the next frame.
void LevelStatistics::CountBonus(float dt)
{
    if (static_cast<float>(mTotalScore) <= mScore)
    {
        mScore = static_cast<float>(mTotalScore);
        mExtraPointsShown = 0;
        mScoreDone = 1;
        return;
    }
    // mBonusLeft and mScore move by the same step, so the shown bonus falls as the score rises;
    // for example, a speed of 150 at dt 0.02 moves 3 points.
    const float step = mBonusSpeed * dt;
    mBonusLeft -= step;
    mScore += step;
    UpdateEffect(mExtraPointsEffect, dt);
    // The add_score sound repeats every kAddScoreEvery seconds while counting.
    mAddScoreTimer -= dt;
    if (mAddScoreTimer < 0.0f)
    {
        Korrin::PlaySoundOnce("add_score");
        mAddScoreTimer = kAddScoreEvery;
    }
}

// Each stage is tested on its own every frame, so once a threshold passes, its elements stay shown
// and its effect keeps updating; at mTime 3.5, the level time, score and cup stages all run.
void LevelStatistics::RunShow(float dt)
{
    // The best-time and link stages count from the end of scoring, not from the opening of the
    // window.
    if (mScoreDone != 0)
    {
        mTimeAfterScore += dt;
    }
    // The text is rebuilt every frame, so a count that changes while the link is shown is picked
    // up.
    if (mTimeAfterScore > kLinkAfterScore && CompletedCount() > 0)
    {
        if (!mAchievementsLink.mShown)
        {
            Korrin::PlaySoundOnce("show_text");
        }
        mAchievementsLink.mShown = true;
        UpdateEffect(mAchievementsEffect, dt);
        SetLinkText(CompletedCount());
    }
    // Only gold and silver show the bonus figure; the normal cup finishes scoring at kCountingAt
    // with nothing to count.
    if (mTime > kBonusFigureAt)
    {
        if (mResult != kNormalCup)
        {
            mExtraPointsShown = 1;
        }
        if (mTime > kCountingAt)
        {
            if (mResult == kNormalCup)
            {
                mScoreDone = 1;
            }
            else
            {
                CountBonus(dt);
            }
        }
    }
    if (mTimeAfterScore > kBestTimeAfterScore)
    {
        ShowElements({"LEV_STAT_BEST_TIME_TEXT", "LEV_STAT_BEST_TIME_VALUE_TEXT", "LEV_STAT_NAME_TEXT"},
                     true);
        UpdateEffect(mBestTimeEffect, dt);
        PlayOnce(mBestTimeShown, "show_text");
    }
    if (mTime > kCupAt)
    {
        if (AniMeshContainer* cup = mCups[mResult].get())
        {
            cup->Update(dt);
        }
        UpdateEffect(mTapeEffect, dt);
        PlayOnce(mCupShown, "show_cup");
    }
    if (mTime > kScoreAt)
    {
        ShowElements({"LEV_STAT_BONUS_TEXT", "LEV_STAT_BONUS_COUNT_TEXT", "LEV_STAT_STAR_ICON"}, true);
        PlayOnce(mBonusShown, "show_text");
        UpdateEffect(mScoreEffect, dt);
    }
    if (mTime > kLevelTimeAt)
    {
        PlayOnce(mLevelTimeShown, "show_text");
        ShowElements({"LEV_STAT_LEVEL_TIME_TEXT", "LEV_STAT_LEVEL_TIME_VALUE_TEXT"}, true);
        UpdateEffect(mLevelTimeEffect, dt);
    }
}

bool LevelStatistics::Update(float dt)
{
    // Checked before the dialog, so a click on the link takes priority this frame; the link must
    // be shown and achievements must still be completed.
    if (mAchievementsLink.mShown && CompletedCount() > 0 && mAchievementsLink.Update())
    {
        ClickLink();
        // The link left the level: this window is no longer the one shown.
        return false;
    }
    mDialog.Update(dt);
    // The level number is made visible on every frame.
    ShowElements({"LEV_STAT_LEVEL_NUM_TEXT"}, true);
    // ClickOk returns true after a skip, so the frame goes on with the show stopped.
    if (mDialog.GetClicked() == kOkButton && !ClickOk())
    {
        return false;
    }
    // mTime keeps growing after a skip, so the cup effect still starts at kCupEffectAt.
    mTime += dt;
    if (mTime > kCupEffectAt)
    {
        UpdateEffect(mCupEffect, dt);
    }
    // After a skip nothing in RunShow runs: no counting, no stage sounds and no stage effects.
    if (mSkipped == 0)
    {
        RunShow(dt);
    }
    return true;
}

void LevelStatistics::DrawLink(const Korrin::Vector2& anchor, float alpha)
{
    if (!mAchievementsLink.mShown || mAchievementsLink.mFont == nullptr)
    {
        return;
    }
    // The area is rebuilt from the current anchor on each draw, so the link follows the window.
    const Korrin::Rect area{anchor.x + mLinkRect.left, anchor.y + mLinkRect.top, anchor.x + mLinkRect.right,
                            anchor.y + mLinkRect.bottom};
    Korrin::Colour colour = mAchievementsLink.GetColour();
    // The alpha is the frame's progress, so the link fades with the window.
    colour.alpha = alpha;
    mAchievementsLink.mFont->DrawAlignedScaled(area, mAchievementsLink.mText, kLinkSpacing, 1.0f, 1.0f, 1.0f,
                                               colour, kLinkAlign);
}

void LevelStatistics::Draw()
{
    const GameWindowFrame* frame = mDialog.GetFrame();
    if (frame == nullptr || !mDialog.IsShown())
    {
        return;
    }
    const Korrin::Vector2 anchor = Anchor();
    const float alpha = frame->GetProgress();
    mDialog.Draw();
    // The counting score is written into the bonus count text only while that text is visible,
    // truncated to a whole number.
    if (const Korrin::GuiElement* count = frame->GetByName("LEV_STAT_BONUS_COUNT_TEXT");
        count != nullptr && count->IsVisible())
    {
        SetElementText("LEV_STAT_BONUS_COUNT_TEXT", TextFormat::Decimal(static_cast<std::int64_t>(mScore)));
    }
    DrawEffect(mLevelTimeEffect, kLevelTimeOffset);
    DrawEffect(mScoreEffect, kScoreOffset);
    DrawEffect(mAchievementsEffect, kAchievementsOffset);
    if (AniMeshContainer* cup = mCups[mResult].get())
    {
        // The cup is drawn at a fixed offset from the window anchor.
        cup->Draw(0, static_cast<int>(anchor.x - 55.0f), static_cast<int>(anchor.y - 85.0f), false);
    }
    DrawEffect(mCupEffect, kCupEffectOffset);
    DrawEffect(mTapeEffect, kCupEffectOffset);
    if (mExtraPointsShown != 0)
    {
        // The bonus figure disappears once mBonusLeft reaches zero, while its effect keeps
        // drawing.
        if (mExtraPointsText != nullptr && mBonusLeft > 0.0f)
        {
            // Appended rather than joined: GCC 12 misreads the joined form as an overlapping copy.
            mExtraPointsText->mCaption = u"+";
            mExtraPointsText->mCaption += TextFormat::Decimal(static_cast<std::int64_t>(mBonusLeft));
            mExtraPointsText->Draw();
        }
        DrawEffect(mExtraPointsEffect, {0.0f, 0.0f});
    }
    DrawLink(anchor, alpha);
    for (const Korrin::Vector2& offset : kBestTimeOffsets)
    {
        DrawEffect(mBestTimeEffect, offset);
    }
}
