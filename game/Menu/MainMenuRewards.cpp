// The main menu's rewards panel: a decoration of the picture for every completed achievement.
#include "engine/Log/LogLine.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/SafeVector.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/Reward/AchievementData.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/GUI/Reward/PendingReward.h"
#include "game/GUI/Reward/RewardItem.h"
#include "game/Menu/Butterfly.h"
#include "game/Menu/ButterflyList.h"
#include "game/Menu/ButterflyPoint.h"
#include "game/Menu/MainMenu.h"
#include "game/Util/VirtualMouse.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{

// Log text written whenever FindAchievement finds no data for an id.
constexpr const char* kMissingAchievement = "Награда удалена из меню ! GetItemById == 0";
// The hover ghost rises linearly for kGhostRise seconds up to kGhostMostAlpha; kShineLife is the
// particle life set on each shine.
constexpr float kGhostMostAlpha = 0.4f;
constexpr float kGhostRise = 2.0f;
constexpr float kShineLife = 4.0f;

// One extra resting point a reward gives a butterfly. An id may appear more than once: id 6 gives
// butterfly 1 two points.
struct ButterflyPlace
{
    std::uint32_t id;
    std::size_t butterfly; // index in the list: 1 is "Butterfly2", 2 "Butterfly3"
    float x;
    float y;
    float factor;
};

// New resting places that some rewards give the butterflies.
constexpr ButterflyPlace kButterflyPlaces[] = {
    {3, 2, 651, 614, 1.3f}, {4, 2, 853, 413, 1.3f}, {5, 2, 689, 395, 0.8f},
    {6, 1, 436, 254, 0.8f}, {6, 1, 531, 287, 0.8f}, {14, 1, 579, 402, 0.82f},
};
// The reward whose reveal sets the thief leaving. RunSpecialEffect returns before the butterfly
// table is looked at, so this id never moves a butterfly.
constexpr std::uint32_t kThiefLeavesReward = 2;

// Creates a particle system from name + ".particle" and stops it at once, so reward effects play
// only when Restart is called. Returns null when there is no particle manager or creation fails.
Korrin::ParticleSystem* CreateRewardEffect(const std::string& name)
{
    Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek();
    Korrin::ParticleSystem* effect =
        particles != nullptr ? particles->CreateParticleSystem(name + ".particle", name) : nullptr;
    if (effect != nullptr)
    {
        effect->Stop();
    }
    return effect;
}

// Returns the string at key, or fallback when that field is absent or not a string.
std::string EffectName(const LuaValue& entry, const char* key, const char* fallback)
{
    const LuaValue name = entry.GetField(key);
    return name.Expect(LuaValue::Kind::String) ? name.ToString() : std::string(fallback);
}

// A null effect counts as not running, so callers go on to Restart it, which then does nothing.
bool Active(const Korrin::ParticleSystem* effect)
{
    return effect != nullptr && effect->HasActiveEmitter();
}

void SetLoop(Korrin::ParticleSystem* effect, bool loop)
{
    if (effect != nullptr)
    {
        effect->SetLoop(loop);
    }
}

void Restart(Korrin::ParticleSystem* effect)
{
    if (effect != nullptr)
    {
        effect->Restart();
    }
}

// Null (with the log line) when the achievement is gone.
AchievementData* FindAchievement(std::uint32_t id)
{
    const AchievementSystem* achievements = AchievementSystem::Peek();
    AchievementData* data = achievements != nullptr ? achievements->GetData(id) : nullptr;
    if (data == nullptr)
    {
        Korrin::LogLine(kMissingAchievement);
    }
    return data;
}

// Set by RevealStep once the reward has fully come into view.
bool Revealed(const AchievementData& data)
{
    return (data.mFlags & AchievementData::kShownOnMenu) != 0;
}

// Reads one entry of "items" over the values of the entry read before it: what the entry leaves out, but
// its effects, stays as that entry had it. The key stays empty until an entry gives one.
void ReadRewardItem(const LuaValue& entry, std::optional<std::int32_t>& key, RewardItem& item)
{
    // A Key given as a number is turned into an integer and replaces the key carried over from
    // earlier entries.
    if (const LuaValue keyValue = entry.GetField("Key"); keyValue.Expect(LuaValue::Kind::Number))
    {
        key = Korrin::CheckedInteger<std::int32_t>(keyValue.ToFloat());
    }
    if (const LuaValue frame = entry.GetField("NFrame"); frame.Expect(LuaValue::Kind::Number))
    {
        item.frame = Korrin::CheckedInteger<std::uint16_t>(frame.ToFloat());
    }
    if (const LuaValue position = entry.GetField("Pos"); position.Expect(LuaValue::Kind::Table))
    {
        position.GetFloat2(item.x, item.y);
    }
    // Three new effects are created for every entry, including one that is later skipped, because
    // effects are not carried over. Missing names fall back to the defaults shown.
    item.addEffect = CreateRewardEffect(EffectName(entry, "particleNameAdd", "menu_Small_Add"));
    item.selectEffect = CreateRewardEffect(EffectName(entry, "particleNameSelect", "menu_Small_Select"));
    item.shineEffect = CreateRewardEffect(EffectName(entry, "particleNameShine", "Shine1"));
    if (const LuaValue time = entry.GetField("TimeEffect"); time.Expect(LuaValue::Kind::Number))
    {
        item.appearTime = time.ToFloat();
    }
    if (const LuaValue hit = entry.GetField("HitRect"); hit.Expect(LuaValue::Kind::Table))
    {
        Korrin::Rect rect;
        if (hit.GetFloat4(rect.left, rect.top, rect.right, rect.bottom))
        {
            item.hitRect = rect;
        }
        else
        {
            Korrin::LogLine("Отсутствует рект награды в menu_rewars.lua таблица ");
        }
    }
    // Places the shine along the hit rectangle's bottom edge: it starts at the bottom-left corner
    // and is spread randomly over the width. Its velocity is a quarter of the height, so a
    // rectangle 80 wide and 60 tall gives a spread of 80 and a velocity of 15.
    if (BaseParticleSystem* shine =
            item.shineEffect != nullptr ? item.shineEffect->GetBaseParticleSystem(0) : nullptr)
    {
        const Korrin::Rect& r = item.hitRect;
        shine->SetPosition(Korrin::Vector2{r.left, r.bottom});
        shine->GetSettings().randomPosition = Korrin::Vector2{r.Width(), 0.0f};
        shine->GetSettings().particleLife = kShineLife;
        shine->GetSettings().velocity = r.Height() * 0.25f;
    }
}

} // namespace

// Loads the rewards' animated sprite and reads the "items" list of the rewards script into
// mRewardItems.
void MainMenu::LoadRewards()
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        mRewardsSprite = sprites->LoadAnimatedSprite("Rewards", kRewardsScript);
    }
    Korrin::LuaScript script;
    script.LoadFile(kRewardsScript, Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    ReadRewardItems(script.GetGlobal("items"));
}

// Fills mRewardItems by Key. An entry that is not a table is passed over and leaves the carried
// values as they were.
void MainMenu::ReadRewardItems(const LuaValue& items)
{
    if (!items.IsTable())
    {
        return;
    }
    // The defaults hold for the first entry only; each later one starts from the entry read before it.
    RewardItem item;
    std::optional<std::int32_t> key;
    items.ForEachElement(
        [this, &item, &key](int /*position*/, const LuaValue& entry)
        {
            if (!entry.IsTable())
            {
                return;
            }
            ReadRewardItem(entry, key, item);
            // Once any entry has given a Key, a later entry without one reuses it, so emplace
            // drops that entry as a duplicate.
            if (!key.has_value())
            {
                Korrin::LogLine("menu_rewards.lua: an item without a \"Key\" is skipped");
                return;
            }
            // The first item of a key stays; a later one is dropped (its effects stay with the manager).
            mRewardItems.emplace(*key, item);
        });
}

// Rebuilds mPending with one entry per completed achievement, in the order GetCompletedIds gives
// them, each pointing at its item in mRewardItems. A completed id with no item logs an error and
// returns false, leaving only the ids before it. With no achievement system the list stays empty
// and true is returned.
bool MainMenu::RebuildPendingRewards()
{
    mPending.clear();
    const AchievementSystem* achievements = AchievementSystem::Peek();
    if (achievements == nullptr)
    {
        return true;
    }
    for (const std::uint32_t id : achievements->GetCompletedIds())
    {
        const auto found = mRewardItems.find(static_cast<std::int32_t>(id));
        if (found == mRewardItems.end())
        {
            Korrin::LogLine("ОШИБКА КЛЮЧЕЙ !!!");
            return false;
        }
        auto pending = std::make_unique<PendingReward>();
        pending->id = id;
        pending->item = &found->second;
        mPending.push_back(std::move(pending));
    }
    return true;
}

// Each frame runs four stages in order: hover ghosts, reveal of pending rewards, selection and
// shine restarts. It then advances each pending reward's three effects by dt.
void MainMenu::UpdateRewards(float dt)
{
    // A decoration without its achievement stops the rest of this frame's rewards.
    if (!UpdateGhosts(dt) || !RevealPending(dt))
    {
        return;
    }
    SelectStep();
    if (!RestartShines())
    {
        return;
    }
    for (const std::unique_ptr<PendingReward>& pending : mPending)
    {
        for (Korrin::ParticleSystem* effect :
             {pending->item->addEffect, pending->item->selectEffect, pending->item->shineEffect})
        {
            if (effect != nullptr)
            {
                effect->Update(dt);
            }
        }
    }
}

// Ghosts are updated only for items whose achievement is not yet revealed. anyHovered comes from
// the flags left by the previous frame, so while one item is hovered no overlapping item can take
// over: with A hovered and the mouse over both A and B, only A counts as under the mouse. Returns
// false at the first key without an achievement.
bool MainMenu::UpdateGhosts(float dt)
{
    Korrin::Vector2 mouse{-1.0f, -1.0f};
    VirtualMousePosition(mouse);
    bool anyHovered = false;
    for (const auto& [key, item] : mRewardItems)
    {
        anyHovered = anyHovered || item.hovered;
    }
    for (auto& [key, item] : mRewardItems)
    {
        const AchievementData* data = FindAchievement(static_cast<std::uint32_t>(key));
        if (data == nullptr)
        {
            return false;
        }
        if (!Revealed(*data))
        {
            UpdateGhost(item, item.Contains(mouse.x, mouse.y) && (!anyHovered || item.hovered), dt);
        }
    }
    return true;
}

// Hovering adds dt to hoverTime. Leaving first resets hoverTime so that the linear curve gives the
// present alpha, then counts it down to zero. For example, leaving at ghostAlpha 0.3 sets
// hoverTime to 1.5, and the alpha then falls by 0.2 per second to reach zero after 1.5 seconds.
void MainMenu::UpdateGhost(RewardItem& item, bool underMouse, float dt)
{
    if (!underMouse)
    {
        if (item.hovered)
        {
            // The fade-out starts from the present opacity.
            item.hoverTime = item.ghostAlpha / 0.2f;
        }
        item.hovered = false;
        if (item.hoverTime > 0.0f)
        {
            item.hoverTime = std::max(item.hoverTime - dt, 0.0f);
        }
    }
    else
    {
        item.hoverTime += dt;
        item.hovered = true;
    }
    // Up to kGhostRise the alpha rises by 0.2 per second, reaching 0.4 at two seconds. After that
    // it pulses between 0.2 and 0.4, starting at 0.4, so the two parts meet. At hoverTime zero the
    // alpha keeps its last value, but DrawRewards draws only while hoverTime is above zero.
    if (item.hoverTime > 0.0f)
    {
        item.ghostAlpha =
            item.hoverTime < kGhostRise
                ? item.hoverTime * kGhostMostAlpha * 0.5f
                : (std::cos((item.hoverTime - kGhostRise) * 5.0f) * 0.25f + 0.75f) * kGhostMostAlpha;
    }
}

// The loop breaks at the first reward still coming in, so each pending reward starts only after
// the one before it is revealed. A missing achievement returns false.
bool MainMenu::RevealPending(float dt)
{
    // Coming into view, one after another.
    for (const std::unique_ptr<PendingReward>& pending : mPending)
    {
        bool stop = false;
        if (!RevealStep(*pending, dt, stop))
        {
            return false;
        }
        if (stop)
        {
            break;
        }
    }
    return true;
}

// A revealed reward whose shine has stopped is restarted, so the shine repeats for as long as the
// reward is shown.
bool MainMenu::RestartShines()
{
    for (const std::unique_ptr<PendingReward>& pending : mPending)
    {
        const AchievementData* data = FindAchievement(pending->id);
        if (data == nullptr)
        {
            return false;
        }
        if (Revealed(*data) && !Active(pending->item->shineEffect))
        {
            Restart(pending->item->shineEffect);
        }
    }
    return true;
}

// While the reward is coming in, revealTime grows by dt. Once it passes appearTime it is clamped
// there, the add burst stops looping, the achievement is marked shown and RunSpecialEffect runs.
// The add effect and its sound start once, guarded by addStarted. stop reports that the reward is
// still coming in after this step. Example: with appearTime 1.0 and steps of 0.4, the reward is
// revealed on the third step, at 1.2 clamped to 1.0.
bool MainMenu::RevealStep(PendingReward& pending, float dt, bool& stop)
{
    AchievementData* data = FindAchievement(pending.id);
    if (data == nullptr)
    {
        return false;
    }
    RewardItem& item = *pending.item;
    const bool wasComing = !Revealed(*data);
    if (wasComing)
    {
        pending.revealTime += dt;
        if (pending.revealTime > item.appearTime)
        {
            pending.revealTime = item.appearTime;
            SetLoop(item.addEffect, false);
            data->mFlags |= AchievementData::kShownOnMenu;
            RunSpecialEffect(pending.id);
        }
        if (!Active(item.addEffect) && !pending.addStarted)
        {
            pending.addStarted = true;
            Restart(item.addEffect);
            if (Korrin::SoundManager* sounds = Korrin::SoundManager::Peek())
            {
                if (Korrin::Sound* sound = sounds->GetSound("show_reward_menu"))
                {
                    sound->Play(false);
                }
            }
        }
    }
    if (Active(item.addEffect))
    {
        // The burst plays once.
        SetLoop(item.addEffect, false);
    }
    stop = wasComing && !Revealed(*data);
    return true;
}

// Only revealed rewards can be selected, and at most one loops its select effect: once one is
// selected, each later one in the reverse walk stops looping. An idle effect under the mouse
// restarts and loops; a running one loops only while the mouse stays over it. Returns at the first
// missing achievement.
void MainMenu::SelectStep()
{
    Korrin::Vector2 mouse{-1.0f, -1.0f};
    VirtualMousePosition(mouse);
    // From the highest id down: where hit rectangles overlap, the highest wins.
    bool selected = false;
    for (auto pending = mPending.rbegin(); pending != mPending.rend(); ++pending)
    {
        const AchievementData* data = FindAchievement((*pending)->id);
        if (data == nullptr)
        {
            return;
        }
        if (!Revealed(*data))
        {
            continue;
        }
        RewardItem& item = *(*pending)->item;
        const bool over = item.Contains(mouse.x, mouse.y);
        if (selected)
        {
            SetLoop(item.selectEffect, false);
        }
        else if (!Active(item.selectEffect) && over)
        {
            Restart(item.selectEffect);
            SetLoop(item.selectEffect, true);
            selected = true;
        }
        else if (Active(item.selectEffect))
        {
            SetLoop(item.selectEffect, over);
            selected = over;
        }
    }
}

// Any id other than kThiefLeavesReward adds each of its points from kButterflyPlaces to its
// butterfly. Indices past the list and points the butterfly already has are skipped, so revealing
// the same id twice adds nothing new.
void MainMenu::RunSpecialEffect(std::uint32_t id)
{
    if (id == kThiefLeavesReward)
    {
        mThiefLeaving = true;
        mThiefTimer = 0.0f;
        return;
    }
    for (const ButterflyPlace& place : kButterflyPlaces)
    {
        if (place.id != id || place.butterfly >= mButterflies.butterflies.size())
        {
            continue;
        }
        Butterfly* butterfly = mButterflies.butterflies[place.butterfly];
        if (butterfly != nullptr && !butterfly->HasPoint(place.x, place.y))
        {
            butterfly->points.push_back(ButterflyPoint{place.x, place.y, place.factor});
        }
    }
}

// Draws the ghosts first, then each pending reward in turn: its add effect centred on its frame,
// the frame faded in by revealTime / appearTime until revealed, and its select and shine effects.
// For example, appearTime 2 and revealTime 0.5 draw the frame at opacity 0.25.
void MainMenu::DrawRewards()
{
    if (mRewardsSprite == nullptr)
    {
        return;
    }
    const std::size_t frames = mRewardsSprite->GetFrameCount();
    // Clamps the frame to the last one, so an item whose frame is past the sprite's count draws
    // the last frame. Callers check frames > 0 first, since frames - 1 would wrap at zero.
    const auto frameRect = [this, frames](std::uint32_t frame)
    {
        return mRewardsSprite->GetFrameRect(
            static_cast<std::uint16_t>(std::min<std::size_t>(frame, frames - 1)));
    };
    for (const auto& [key, item] : mRewardItems)
    {
        if (item.ghostAlpha > 0.0f && item.hoverTime > 0.0f && frames > 0)
        {
            mRewardsSprite->SetColour(1.0f, 1.0f, 1.0f, item.ghostAlpha);
            mRewardsSprite->SetSrcRectF(frameRect(item.frame));
            mRewardsSprite->Sprite::Draw(Korrin::CheckedInteger<int>(item.x),
                                         Korrin::CheckedInteger<int>(item.y));
            mRewardsSprite->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
    for (const std::unique_ptr<PendingReward>& pending : mPending)
    {
        const AchievementData* data = FindAchievement(pending->id);
        // A missing achievement ends drawing, so later pending rewards are not drawn this frame.
        if (data == nullptr)
        {
            return;
        }
        const RewardItem& item = *pending->item;
        const float opacity =
            Revealed(*data) ? 1.0f : (item.appearTime > 0.0f ? pending->revealTime / item.appearTime : 1.0f);
        // A frame past the count gives a zero rectangle, so the add effect is then drawn at the
        // item's own x and y.
        const Korrin::Rect rect =
            pending->item->frame < frames ? frameRect(item.frame) : Korrin::Rect{0, 0, 0, 0};
        if (item.addEffect != nullptr)
        {
            item.addEffect->Draw(
                Korrin::Vector2{item.x + rect.Width() / 2.0f, item.y + rect.Height() / 2.0f});
        }
        // Only the alpha of the sprite's present colour changes; the colour is reset to opaque
        // white afterwards.
        const Korrin::Colour& colour = mRewardsSprite->GetColour();
        mRewardsSprite->SetColour(colour.red, colour.green, colour.blue, opacity);
        if (frames > 0)
        {
            mRewardsSprite->SetSrcRectF(frameRect(item.frame));
            mRewardsSprite->Sprite::Draw(Korrin::CheckedInteger<int>(item.x),
                                         Korrin::CheckedInteger<int>(item.y));
        }
        mRewardsSprite->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        for (Korrin::ParticleSystem* effect : {item.selectEffect, item.shineEffect})
        {
            if (effect != nullptr)
            {
                effect->Draw(Korrin::Vector2{0.0f, 0.0f});
            }
        }
    }
}
