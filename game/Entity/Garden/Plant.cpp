/*
 * Grows one crop in a garden bed. SetType resets the per-fruit timers for the chosen crop, and
 * Update lowers the sowing countdown only while mFruitCount is above zero. Once the countdown is
 * zero, Update advances the timers in frame-table steps up to limits read from
 * GameTables::LastIndexes. IsRipe compares those timers with their limits; TakeFruit removes a
 * fruit and starts the withering or picking stage that later calls SetType(kEmpty). Draw and
 * DrawSeeds turn the timers into frames through TableFrame, and Save and Load keep the whole
 * growth state.
 */
#include "game/Entity/Garden/Plant.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/Array.h"
#include "engine/Util/MathConstants.h"
#include "engine/Util/Vector2.h"
#include "game/Game/Tables/GameTables.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Timers count frame-table steps, 7 per second, so a timer at 14 is two seconds into its
// animation.
constexpr float kStepsPerSecond = 7.0f;
// The sowing countdown falls 1.5 per second once the bed has fruits.
constexpr float kCountdownRate = 1.5f;
// A harvest sets the sway amplitude to 0.2, and kShakeFall lowers it by 0.3 per second, so it is
// gone in about 0.67 s.
constexpr float kShakeAfterHarvest = 0.2f;
constexpr float kShakeFall = 0.3f;
constexpr float kSwayFrequency = 50.0f;

// The frame tables of each crop (see GameTables).
constexpr std::uint32_t kCarrotTable = 1;
// Crops with one table per fruit use consecutive tables from their first: tomato growth 4 to 6 by
// fruit count, potato plants 9 to 11, sunflower heads 14 to 16, wheat ears 19 to 21 and wheat
// picking 22 to 24.
constexpr std::uint32_t kTomatoGrowing = 4;
constexpr std::uint32_t kTomatoWithering = 7;
constexpr std::uint32_t kTomatoRipe = 8;
constexpr std::uint32_t kPotatoPlant = 9;
constexpr std::uint32_t kPotatoTubers = 12;
constexpr std::uint32_t kSunflowerStalk = 13;
constexpr std::uint32_t kSunflowerHead = 14;
constexpr std::uint32_t kSunflowerWithering = 17;
constexpr std::uint32_t kSunflowerRipe = 18;
constexpr std::uint32_t kSunflowerHeadOffsets = 30;
constexpr std::uint32_t kWheatEar = 19;
constexpr std::uint32_t kWheatPicked = 22;
// The tables of last indexes per crop.
constexpr std::uint32_t kCarrotCaps = 25;
constexpr std::uint32_t kTomatoCaps = 26;
constexpr std::uint32_t kPotatoCaps = 27;
constexpr std::uint32_t kSunflowerCaps = 28;
constexpr std::uint32_t kWheatCaps = 29;
// Indexes within the crops' last-index tables: 0 to 2 are per fruit, 3 is the tuber, withering and
// wheat picking limit, and sunflower heads use 1 to 3 with withering at 4.
constexpr std::uint32_t kTomatoWitheringCap = 3;
constexpr std::uint32_t kPotatoTuberCap = 3;
constexpr std::uint32_t kSunflowerWitheringCap = 4;
constexpr std::uint32_t kWheatPickedCaps = 3;

// Late fruits start below 0: 42 steps are six seconds.
constexpr std::array<float, 3> kCarrotStarts = {0.0f, -2.0f, -4.0f};
constexpr std::array<float, 3> kLateStarts = {0.0f, -42.0f, -84.0f};

// Sprite order: carrots 0 to 2, tomato 3, potato plants 4 to 6, tubers 7, sunflower 8 to 11, wheat
// ears 12 to 14.
constexpr std::array<const char*, Plant::kSpriteCount> kSpriteTables = {
    "CarrotCenter",  "CarrotRight",  "CarrotLeft",  "Tomato",     "PotatoesCenter",
    "PotatoesRight", "PotatoesLeft", "PotatoesD",   "SunflowerM", "SunflowerF1",
    "SunflowerF3",   "SunflowerF2",  "WheatCenter", "WheatRight", "WheatLeft"};
constexpr std::size_t kTomatoSprite = 3;
constexpr std::size_t kPotatoPlantSprite = 4;
constexpr std::size_t kTuberSprite = 7;
constexpr std::size_t kWheatSprite = 12;

// Where each fruit stands in its bed.
constexpr std::array<std::array<float, 2>, 3> kCarrotPlaces = {{{-5, 5}, {15, 10}, {-8, 15}}};
constexpr std::array<std::array<float, 2>, 3> kPotatoPlaces = {{{-5, -5}, {6, 6}, {-12, 8}}};
constexpr std::array<std::array<float, 2>, 3> kWheatPlaces = {{{-5, -20}, {10, 4}, {-25, -4}}};

// Advances a timer by the step; clamps it to the cap and says whether it had to.
bool AdvanceAndClamp(float& timer, float step, float cap)
{
    // When the step is positive, a timer already at its cap overshoots and is clamped again, so
    // this returns true on every call after the cap is reached. With a step of 0, a timer sitting
    // exactly at its cap returns false.
    timer += step;
    if (timer > cap)
    {
        timer = cap;
        return true;
    }
    return false;
}

bool Clamp(float& timer, float cap)
{
    if (timer > cap)
    {
        timer = cap;
        return true;
    }
    return false;
}

bool IsCrop(std::uint8_t code)
{
    // Codes accepted in a saved record: the empty bed, or any crop code from kCarrot to kWheat.
    return code == Plant::kEmpty || (code >= Plant::kCarrot && code <= Plant::kWheat);
}

void DrawAt(Korrin::AnimatedSprite* sprite, std::int32_t frame, float x, float y)
{
    // A negative frame stands for a missing table or a zero entry, and nothing is drawn.
    if (sprite != nullptr && frame >= 0)
    {
        sprite->DrawFrame(static_cast<std::uint16_t>(frame), static_cast<int>(x), static_cast<int>(y));
    }
}

} // namespace

Plant::Plant() = default;

Plant::~Plant()
{
    // Sprites are released only while the sprite manager still exists.
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        for (Korrin::AnimatedSprite* sprite : mSprites)
        {
            sprites->DeleteSprite(sprite);
        }
        sprites->DeleteSprite(mSeeds);
    }
}

void Plant::Init()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    for (std::size_t i = 0; i < kSpriteCount; ++i)
    {
        // Each old sprite is deleted before its reload, so a second Init does not keep the earlier
        // sprites alive.
        sprites->DeleteSprite(mSprites[i]);
        mSprites[i] = sprites->LoadAnimatedSprite(kSpriteTables[i], "Plants.lua");
    }
    sprites->DeleteSprite(mSeeds);
    mSeeds = sprites->LoadAnimatedSprite("Seeds", "Seeds.lua");
}

std::int32_t Plant::TableFrame(std::uint32_t table, float timer)
{
    const Korrin::Array<std::uint8_t>& entries = GameTables::Frames(table);
    if (entries.Size() == 0)
    {
        return -1;
    }
    // The timer is clamped and truncated, so 5.9 reads entry 5 and a timer below 0 reads entry 0.
    // Entries are stored one higher than the frame, so an entry of 0 and an empty table both give
    // -1, which DrawAt skips.
    const float held = std::clamp(timer, 0.0f, static_cast<float>(entries.Size() - 1));
    return static_cast<std::int32_t>(entries[static_cast<std::uint32_t>(held)]) - 1;
}

float Plant::Cap(std::uint32_t capTable, std::uint32_t index)
{
    const Korrin::Array<float>& caps = GameTables::LastIndexes(capTable);
    // An index beyond the table gives a cap of 0.
    return index < caps.Size() ? caps[index] : 0.0f;
}

void Plant::SetType(std::uint8_t crop)
{
    mType = crop;
    // Every crop starts with the full sowing countdown and no fruits, so nothing grows until
    // fruits are set.
    mCountdown = kSowingCountdown;
    mShake = 0.0f;
    mFruitCount = 0;
    mStage = kGrowing;
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("Plant::SetType %i", static_cast<int>(crop));
    }
    if (crop == kEmpty)
    {
        // The sown mark is cleared only for an empty bed, so DrawSeeds keeps the mark of a newly
        // set crop.
        mSownMark = 0;
    }
    switch (crop)
    {
    case kCarrot:
        mMain = kCarrotStarts;
        break;
    case kTomato:
        mMain[0] = 0.0f;
        break;
    case kPotatoes:
        // Potato tubers start at -1, so each is hidden until its plant timer passes 40 steps.
        mMain = kLateStarts;
        mSecond = {-1.0f, -1.0f, -1.0f};
        break;
    case kSunflower:
        mMain[0] = 0.0f;
        mSecond = {-1.0f, -1.0f, -1.0f};
        break;
    // Any code without its own case lands here, including kEmpty, so an emptied bed also gets the
    // wheat stage and late starts.
    default:
        mStage = kWheatGrowing;
        mMain = kLateStarts;
        break;
    }
}

bool Plant::Update(float dt)
{
    mSway += dt;
    // The sway phase wraps at 2π. A step larger than a whole turn, which one subtraction cannot
    // bring back into range, resets the phase to 0.
    if (mSway > Korrin::kTwoPi)
    {
        mSway -= Korrin::kTwoPi;
        if (mSway > Korrin::kTwoPi)
        {
            mSway = 0.0f;
        }
    }
    if (mType == kEmpty)
    {
        return true;
    }
    if (mFruitCount > 0)
    {
        // The countdown is clamped at exactly 0, which the test below and Draw rely on.
        mCountdown = std::max(0.0f, mCountdown - kCountdownRate * dt);
    }
    // Growth waits for the water: an unwatered bed keeps its countdown.
    if (mCountdown != 0.0f)
    {
        return true;
    }
    // The default case also covers kWheat, the last crop code.
    const float step = kStepsPerSecond * dt;
    switch (mType)
    {
    case kCarrot:
        UpdateCarrot(step);
        break;
    case kTomato:
        UpdateTomato(dt, step);
        break;
    case kPotatoes:
        UpdatePotatoes(step);
        break;
    case kSunflower:
        UpdateSunflower(dt, step);
        break;
    default:
        UpdateWheat(step);
        break;
    }
    return true;
}

void Plant::UpdateCarrot(float step)
{
    // Carrots may start below 0, so a late carrot reaches its own cap later than the first one.
    for (std::uint32_t i = 0; i < mFruitCount && i < kMostFruits; ++i)
    {
        AdvanceAndClamp(mMain[i], step, Cap(kCarrotCaps, i));
    }
}

void Plant::UpdateTomato(float dt, float step)
{
    mShake = std::max(0.0f, mShake - kShakeFall * dt);
    if (mStage == kGrowing)
    {
        // A tomato's growth cap and table depend on its fruit count, clamped to 1 to 3. Reaching
        // that cap makes it ripe.
        const std::uint32_t fruits = std::clamp<std::uint32_t>(mFruitCount, 1, kMostFruits);
        if (AdvanceAndClamp(mMain[0], step, Cap(kTomatoCaps, fruits - 1)))
        {
            mStage = kRipe;
        }
    }
    else if (mStage == kWithering)
    {
        // Withering replays mMain[0] from 0 up to limit index 3, and finishing it empties the bed.
        if (AdvanceAndClamp(mMain[0], step, Cap(kTomatoCaps, kTomatoWitheringCap)))
        {
            SetType(kEmpty);
        }
    }
}

void Plant::UpdatePotatoes(float step)
{
    constexpr float kTubersStartAfter = 40.0f;
    for (std::uint32_t i = 0; i < mFruitCount && i < kMostFruits; ++i)
    {
        mMain[i] += step;
        // Tubers are checked before the plant timer is clamped, so they begin growing on the first
        // step that takes the plant past 40. The late potato starting at -84 gets there after 124
        // steps, about 17.7 s.
        if (mMain[i] > kTubersStartAfter)
        {
            AdvanceAndClamp(mSecond[i], step, Cap(kPotatoCaps, kPotatoTuberCap));
        }
        Clamp(mMain[i], Cap(kPotatoCaps, i));
    }
}

void Plant::UpdateSunflower(float dt, float step)
{
    mShake = std::max(0.0f, mShake - kShakeFall * dt);
    if (mStage == kGrowing)
    {
        AdvanceAndClamp(mMain[0], step, Cap(kSunflowerCaps, 0));
        std::uint32_t grown = 0;
        for (std::uint32_t j = 0; j < mFruitCount && j < kMostFruits; ++j)
        {
            if (AdvanceAndClamp(mSecond[j], step, Cap(kSunflowerCaps, j + 1)))
            {
                ++grown;
            }
        }
        // Ripe only when every fruit's head reached its own cap on this update; the stalk does not
        // count.
        if (grown == mFruitCount)
        {
            mStage = kRipe;
        }
    }
    else if (mStage == kWithering)
    {
        if (AdvanceAndClamp(mMain[0], step, Cap(kSunflowerCaps, kSunflowerWitheringCap)))
        {
            SetType(kEmpty);
        }
    }
}

void Plant::UpdateWheat(float step)
{
    if (mStage == kWheatGrowing)
    {
        for (std::uint32_t i = 0; i < mFruitCount && i < kMostFruits; ++i)
        {
            AdvanceAndClamp(mMain[i], step, Cap(kWheatCaps, i));
        }
        return;
    }
    // While picking, mStage holds the number of the ear being picked, counted from 1. Example:
    // with 3 ears, a first pick sets stage 3 and ear 2 plays up to limit index 5. The third pick
    // sets stage 1, and ear 0 finishing empties the bed.
    if (mStage >= 1 && mStage <= kMostFruits && mStage != mFruitCount)
    {
        const std::uint32_t ear = mStage - 1u;
        if (AdvanceAndClamp(mMain[ear], step, Cap(kWheatCaps, kWheatPickedCaps + ear)) && mStage == 1)
        {
            SetType(kEmpty);
        }
    }
}

bool Plant::IsRipe() const
{
    const auto allAtCaps =
        [this](const std::array<float, kMostFruits>& timers, std::uint32_t capTable, bool sameCap)
    {
        for (std::uint32_t i = 0; i < mFruitCount && i < kMostFruits; ++i)
        {
            // Exact equality holds because the advancing helpers store the cap value itself once a
            // timer reaches it. Potatoes compare each tuber with the single limit at index 3.
            if (timers[i] != Cap(capTable, sameCap ? kPotatoTuberCap : i))
            {
                return false;
            }
        }
        return true;
    };
    switch (mType)
    {
    case kCarrot:
        return allAtCaps(mMain, kCarrotCaps, false);
    case kTomato:
    case kSunflower:
        return mStage == kRipe;
    case kPotatoes:
        return allAtCaps(mSecond, kPotatoCaps, true);
    case kWheat:
        return allAtCaps(mMain, kWheatCaps, false);
    default:
        return false;
    }
}

void Plant::TakeFruit()
{
    if (mFruitCount == 0)
    {
        return;
    }
    switch (mType)
    {
    case kCarrot:
    case kPotatoes:
        // Carrots and potatoes lose one fruit per harvest, and the bed empties after the last.
        if (--mFruitCount == 0)
        {
            SetType(kEmpty);
        }
        break;
    case kTomato:
    case kSunflower:
        // Each harvest shakes the plant. The last one restarts mMain[0] from 0 for the withering
        // animation.
        mShake = kShakeAfterHarvest;
        if (--mFruitCount == 0)
        {
            mStage = kWithering;
            mMain[0] = 0.0f;
        }
        break;
    case kWheat:
        // The ear picked last plays its picking animation; the bed empties after ear 0's.
        mStage = mFruitCount;
        mMain[mFruitCount - 1u] = 0.0f;
        --mFruitCount;
        break;
    default:
        break;
    }
}

float Plant::SwayAngle() const
{
    // The sway fades out with mShake, so a plant that was never harvested never sways.
    return mShake * std::sin(kSwayFrequency * mSway);
}

void Plant::Draw()
{
    // Nothing grows visibly while the sowing countdown runs; DrawSeeds handles that time.
    if (mCountdown != 0.0f || mType == kEmpty)
    {
        return;
    }
    switch (mType)
    {
    case kCarrot:
        DrawCarrot();
        break;
    case kTomato:
        DrawTomato();
        break;
    case kPotatoes:
        DrawPotatoes();
        break;
    case kSunflower:
        DrawSunflower();
        break;
    default:
        DrawWheat();
        break;
    }
}

void Plant::DrawCarrot()
{
    for (std::uint32_t i = 0; i < mFruitCount && i < kMostFruits; ++i)
    {
        // Late carrots with a negative timer are hidden until their timer reaches 0.
        if (mMain[i] < 0.0f)
        {
            continue;
        }
        DrawAt(Sprite(i), TableFrame(kCarrotTable + i, mMain[i]), mX + 15.0f + kCarrotPlaces[i][0],
               mY - 38.0f + kCarrotPlaces[i][1]);
    }
}

void Plant::DrawTomato()
{
    std::int32_t frame = -1;
    if (mStage == kGrowing)
    {
        const std::uint32_t fruits = std::clamp<std::uint32_t>(mFruitCount, 1, kMostFruits);
        frame = TableFrame(kTomatoGrowing + fruits - 1, mMain[0]);
    }
    else if (mStage == kRipe)
    {
        // The ripe table is indexed by how many fruits were taken: 3 left reads index 0 and 1 left
        // reads index 2.
        frame =
            TableFrame(kTomatoRipe, static_cast<float>(kMostFruits - std::min<std::uint8_t>(mFruitCount, 3)));
    }
    else
    {
        frame = TableFrame(kTomatoWithering, mMain[0]);
    }
    if (Korrin::AnimatedSprite* tomato = Sprite(kTomatoSprite); tomato != nullptr && frame >= 0)
    {
        tomato->DrawFrameEx(static_cast<std::uint16_t>(frame), mX + 33.0f, mY + 10.0f, 1.0f, 1.0f,
                            SwayAngle(), 0.0f, -49.0f);
    }
}

void Plant::DrawPotatoes()
{
    for (std::uint32_t i = 0; i < mFruitCount && i < kMostFruits; ++i)
    {
        const float x = mX + 15.0f + kPotatoPlaces[i][0];
        if (mMain[i] >= 0.0f)
        {
            DrawAt(Sprite(kPotatoPlantSprite + i), TableFrame(kPotatoPlant + i, mMain[i]), x,
                   mY - 50.0f + kPotatoPlaces[i][1]);
        }
        if (mSecond[i] >= 0.0f)
        {
            // The third tuber sits one unit lower than the first two.
            const float tuberY = mY - 39.0f + (i < 2 ? 28.0f : 29.0f);
            DrawAt(Sprite(kTuberSprite), TableFrame(kPotatoTubers, mSecond[i]), x, tuberY);
        }
    }
}

void Plant::DrawSunflower()
{
    std::int32_t frame = -1;
    if (mStage == kWithering)
    {
        frame = TableFrame(kSunflowerWithering, mMain[0]);
    }
    else if (mStage == kRipe)
    {
        frame = TableFrame(kSunflowerRipe,
                           static_cast<float>(kMostFruits - std::min<std::uint8_t>(mFruitCount, 3)));
    }
    else
    {
        frame = TableFrame(kSunflowerStalk, mMain[0]);
    }
    Korrin::AnimatedSprite* stalk = Sprite(kStalkSprite);
    if (stalk != nullptr && frame >= 0)
    {
        stalk->DrawFrameEx(static_cast<std::uint16_t>(frame), mX + 33.0f, mY + 8.0f, 1.0f, 1.0f, SwayAngle(),
                           0.0f, -49.0f);
    }
    // Heads are drawn only while growing, and only over a valid stalk frame, because their offsets
    // are indexed by that frame.
    if (mStage != kGrowing || frame < 0)
    {
        return;
    }
    for (std::uint32_t j = 0; j < mFruitCount && j < kMostFruits; ++j)
    {
        const std::int32_t head = TableFrame(kSunflowerHead + j, mSecond[j]);
        Korrin::AnimatedSprite* sprite = Sprite(kHeadSprite + j);
        if (mSecond[j] < 0.0f || head < 0 || sprite == nullptr)
        {
            continue;
        }
        // The heads move with the stalk: the offset of the stalk's current frame.
        const Korrin::Array<Korrin::Vector2>& offsets = GameTables::Offsets(kSunflowerHeadOffsets + j);
        Korrin::Vector2 offset;
        if (offsets.Size() > 0)
        {
            // The stalk frame picks the head offset, clamped to the last entry, so a longer stalk
            // table still finds an offset.
            offset = offsets[std::min(static_cast<std::uint32_t>(frame), offsets.Size() - 1)];
        }
        sprite->DrawFrameEx(static_cast<std::uint16_t>(head), mX + 35.0f + offset.x, mY - 40.0f + offset.y,
                            1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
    }
}

void Plant::DrawWheat()
{
    // While picking, as many ears are drawn as mStage counts, the picked one included; otherwise
    // one per remaining fruit.
    const std::uint32_t ears = mStage < kWheatGrowing ? mStage : mFruitCount;
    for (std::uint32_t i = 0; i < ears && i < kMostFruits; ++i)
    {
        Korrin::AnimatedSprite* ear = Sprite(kWheatSprite + i);
        if (ear == nullptr || mMain[i] < 0.0f)
        {
            continue;
        }
        const bool picking = mStage == i + 1;
        if (mStage == kWheatGrowing)
        {
            // Young ears are green and ripen to gold.
            const float cap = Cap(kWheatCaps, i);
            // Red and blue start at 0.6 and reach 1 at 12 % of the cap. Example: cap 20 and timer
            // 1.2 give 1.2 / 20 / 0.3 + 0.6 = 0.8.
            const float r = cap > 0.0f ? std::min(1.0f, mMain[i] / cap / 0.3f + 0.6f) : 1.0f;
            ear->SetColour(r, 1.0f, r, 1.0f);
        }
        else
        {
            ear->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        }
        DrawAt(ear, TableFrame(picking ? kWheatPicked + i : kWheatEar + i, mMain[i]),
               mX + 8.0f + kWheatPlaces[i][0], mY - 53.0f + kWheatPlaces[i][1]);
        // The tint stays on the sprite, so it is set back to white after each ear.
        ear->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void Plant::DrawSeeds()
{
    if (mCountdown <= 0.0f || mSownMark < kCarrot || mSownMark > kWheat || mSeeds == nullptr)
    {
        return;
    }
    const auto frame = static_cast<std::uint16_t>(mSownMark - kCarrot);
    // The seeds fade and shrink once the countdown falls below 1: a countdown of 0.5 gives alpha
    // 0.5 and scale 0.4.
    const float alpha = std::min(1.0f, mCountdown);
    const float scale = 0.8f * alpha;
    // Mirroring and colour stay on the shared seeds sprite, so both are set back after the draw.
    mSeeds->SetMirrorH(mSownMark == kPotatoes);
    mSeeds->SetColour(1.0f, 1.0f, 1.0f, alpha);
    mSeeds->DrawFrameEx(frame, mX + 32.0f, mY + 13.0f, scale, scale, 0.0f, 0.0f, 0.0f);
    mSeeds->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    mSeeds->SetMirrorH(false);
}

void Plant::Save(Korrin::BinaryWriter& out)
{
    // After the base record come the sown mark, the fruit count, the three main and three second
    // timers, countdown, sway, shake and stage. Load reads them in this order.
    Entity::Save(out);
    out.WriteU8(mSownMark);
    out.WriteU8(mFruitCount);
    for (const float timer : mMain)
    {
        out.WriteF32(timer);
    }
    for (const float timer : mSecond)
    {
        out.WriteF32(timer);
    }
    out.WriteF32(mCountdown);
    out.WriteF32(mSway);
    out.WriteF32(mShake);
    out.WriteU8(mStage);
}

void Plant::Load(Korrin::BinaryReader& in)
{
    // The record's type code is the crop it held: the bed takes it before the base compares.
    Korrin::BinaryReader peek = in;
    // A copy of the reader reads ahead without moving the real one: the second byte is the crop
    // code that Entity::Load will compare with mType.
    peek.ReadU8();
    const std::uint8_t crop = peek.ReadU8();
    if (!peek.Ok() || !IsCrop(crop))
    {
        in.Fail();
        return;
    }
    const std::uint8_t liveCrop = mType;
    mType = crop;
    Entity::Load(in);
    const std::uint8_t mark = in.ReadU8();
    const std::uint8_t fruits = in.ReadU8();
    // All fields are read into locals and checked first, so a rejected record leaves the bed as it
    // was, with its crop restored.
    std::array<float, kMostFruits> main{};
    std::array<float, kMostFruits> second{};
    for (float& timer : main)
    {
        timer = in.ReadF32();
    }
    for (float& timer : second)
    {
        timer = in.ReadF32();
    }
    const float countdown = in.ReadF32();
    const float sway = in.ReadF32();
    const float shake = in.ReadF32();
    const std::uint8_t stage = in.ReadU8();
    const bool finite = std::all_of(main.begin(), main.end(), [](float t) { return std::isfinite(t); }) &&
                        std::all_of(second.begin(), second.end(), [](float t) { return std::isfinite(t); }) &&
                        std::isfinite(countdown) && std::isfinite(sway) && std::isfinite(shake);
    const bool stageKnown =
        stage == 0 || stage == 1 || stage == 2 || stage == 4 || (crop == kWheat && stage == 3);
    if (!in.Ok() || !IsCrop(mark) || fruits > kMostFruits || !stageKnown || !finite)
    {
        mType = liveCrop;
        in.Fail();
        return;
    }
    mSownMark = mark;
    mFruitCount = fruits;
    mMain = main;
    mSecond = second;
    mCountdown = countdown;
    mSway = sway;
    mShake = shake;
    mStage = stage;
}
