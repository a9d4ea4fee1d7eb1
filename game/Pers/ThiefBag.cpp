/*
 * Keeps every money bag of the level in one list and moves each through a throw, a fall and a
 * landing, then removes it once it drops below the screen, lies out its time or is clicked. Update
 * advances each bag and erases those that finish. IsPointInside marks the catchable bags under the
 * cursor, and TryClick pays for and erases the marked ones, so the marking must come first. Draw
 * shows each bag's frame from the landing sequence. Save and Load carry the same six fields for
 * each bag.
 */
#include "game/Pers/ThiefBag.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Array.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "game/Entity/LevelLookup.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/MoneyAnimatedSprite.h"
#include "game/Game/SaveLoadManager.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Pers/PersResources.h"
#include "game/Util/InputLocks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

namespace
{

// The frame table whose entries a landed bag steps through.
constexpr std::uint32_t kLandingSequence = 40;
constexpr std::uint32_t kFallingAchievement = 11;
// The bottom of the virtual screen.
constexpr float kScreenBottom = 768.0f;
// The bag's picture stands this far above the floor line it lands on.
constexpr float kBagFoot = 46.0f;
// The part of the picture a click takes.
constexpr float kBagBoxTop = 22.0f;
// With kBagBoxTop, the click box runs from x to x + 60 and from y + 22 to y + 64, relative to the
// picture's corner.
constexpr float kBoxWidth = 60.0f;
constexpr float kBoxBottom = 64.0f;
// AddBag(100, 200) puts the bag's picture at (70, 170).
constexpr float kThrowOffset = 30.0f;
// Colour of the extra figure shown for a bag caught while it still falls.
constexpr Korrin::Colour kBonusColour{1.0f, 0.7960784f, 0.4f, 1.0f};
constexpr Korrin::Colour kFigureColour{1.0f, 1.0f, 1.0f, 1.0f};

// A falling bag's speed starts at kThrowSpeed and only grows, so only landing can make it equal
// this sentinel.
bool IsLanded(const ThiefBag::Bag& bag)
{
    return bag.speed == ThiefBag::kLanded;
}

} // namespace

// The field is taken once here; SetGameField can replace it.
ThiefBag::ThiefBag() : mField(LevelLookup::Field())
{
    mType = kType;
    if (SaveLoadManager* manager = SaveLoadManager::Peek())
    {
        manager->Register(this);
    }
}

ThiefBag::~ThiefBag()
{
    // The sprite is freed before the object leaves the SaveLoadManager.
    PersResources::DeleteSprite(mSprite);
    if (SaveLoadManager* manager = SaveLoadManager::Peek())
    {
        manager->Unregister(this);
    }
}

void ThiefBag::Init()
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        // The previous sprite goes first, so a second Init leaves no sprite behind; without a
        // SpriteManager, mSprite stays as it was.
        PersResources::DeleteSprite(mSprite);
        mSprite = sprites->LoadAnimatedSprite("ThiefBag", "thieflist.lua");
    }
    // mLastStep is the last index of the landing sequence: 13 entries give 12, and an empty table
    // gives 0.
    const auto steps = static_cast<std::int32_t>(GameTables::Frames(kLandingSequence).Size());
    mLastStep = steps > 0 ? steps - 1 : 0;
}

void ThiefBag::AddBag(float x, float y)
{
    mBags.push_back({0, kThrowSpeed, x - kThrowOffset, y - kThrowOffset, 0.0f, 0.0f});
}

bool ThiefBag::Update(float dt)
{
    for (auto bag = mBags.begin(); bag != mBags.end();)
    {
        // erase returns the element after the erased one, so the loop never touches a removed bag.
        bag = UpdateBag(*bag, dt) ? mBags.erase(bag) : std::next(bag);
    }
    return true;
}

bool ThiefBag::UpdateBag(Bag& bag, float dt)
{
    if (!IsLanded(bag))
    {
        // Starting at -420 with 900 a second added each second, a bag rises for about 0.47 s
        // before its speed turns non-negative.
        bag.speed += kGravity * dt;
        // A downward move is capped at 23 per update, while a rising move is not.
        bag.y += std::min(bag.speed * dt, kMaxFall);
        // The floor is sought only on the way down, so a bag rising through a walkable cell does
        // not stop there.
        if (bag.speed >= 0.0f)
        {
            // Column from x; row from the bag's foot (y + 46) measured from the field's origin.
            const auto I = static_cast<std::int32_t>(bag.x / FieldGeometry::kCellWidth);
            const auto J = static_cast<std::int32_t>((bag.y + kBagFoot - FieldGeometry::kOriginY) /
                                                     FieldGeometry::kCellHeight);
            // Without a field no cell holds the bag, so it falls until it is below the screen.
            const int walk = mField != nullptr ? mField->GetWalkKind(I, J) : GameField::kNotWalkable;
            // Floors, ladders, ropes and the bed cells all hold a bag.
            if (walk != GameField::kNotWalkable)
            {
                // Snaps the foot onto the top of row J.
                bag.y =
                    static_cast<float>(J) * FieldGeometry::kCellHeight + FieldGeometry::kOriginY - kBagFoot;
                bag.speed = kLanded;
            }
        }
        // A bag that finds no floor would fall for ever and stay in every save: it goes below the screen.
        return !IsLanded(bag) && bag.y > kScreenBottom;
    }
    // At 20 steps a second, a sequence whose last step is 12 plays out in 0.6 s.
    bag.step += kStepsPerSecond * dt;
    if (bag.step <= static_cast<float>(mLastStep))
    {
        return false;
    }
    // The bag holds its last frame. Age counts only from here, so it lies 5 s after the animation
    // ends.
    bag.step = static_cast<float>(mLastStep);
    bag.age += dt;
    return bag.age > kLyingTime;
}

std::uint16_t ThiefBag::FrameOf(const Bag& bag) const
{
    const Korrin::Array<std::uint8_t>& sequence = GameTables::Frames(kLandingSequence);
    if (sequence.Size() == 0)
    {
        return 0;
    }
    // The step is truncated and clamped into the table. For example, step 3.7 reads entry 3.
    const auto step = std::clamp(static_cast<std::size_t>(std::max(bag.step, 0.0f)), std::size_t{0},
                                 static_cast<std::size_t>(sequence.Size() - 1));
    const std::uint8_t number = sequence[static_cast<std::uint32_t>(step)];
    // Entries count from 1, so an entry of 5 gives frame 4; both 0 and 1 give frame 0.
    return number > 0 ? static_cast<std::uint16_t>(number - 1) : 0;
}

float ThiefBag::AlphaOf(const Bag& bag)
{
    // After 3 s the value swings between -10 and 10. Draw clamps it, so the bag flips between
    // shown and hidden, with a period of about 0.31 s.
    return bag.age > kBlinkTime ? 10.0f * std::sin(20.0f * bag.age) : 1.0f;
}

void ThiefBag::Draw()
{
    // Without a sprite from Init, nothing is drawn.
    if (mSprite == nullptr)
    {
        return;
    }
    for (const Bag& bag : mBags)
    {
        mSprite->SetColour(1.0f, 1.0f, 1.0f, std::clamp(AlphaOf(bag), 0.0f, 1.0f));
        const std::uint16_t frame = FrameOf(bag);
        const int x = static_cast<int>(bag.x);
        const int y = static_cast<int>(bag.y);
        mSprite->SetBlendMode(Korrin::RenderData::kBlendAlpha);
        mSprite->DrawFrame(frame, x, y);
        // A hovered bag is drawn a second time additively, which brightens it.
        if (bag.hovered != 0)
        {
            mSprite->SetBlendMode(Korrin::RenderData::kBlendAdd);
            mSprite->DrawFrame(frame, x, y);
            mSprite->SetBlendMode(Korrin::RenderData::kBlendAlpha);
        }
    }
    // Restores full opacity for the sprite's next user.
    mSprite->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
}

void ThiefBag::ClearHover()
{
    mHover = kNone;
    for (Bag& bag : mBags)
    {
        bag.hovered = 0;
    }
}

bool ThiefBag::IsPointInside(const Korrin::Vector2& point)
{
    for (Bag& bag : mBags)
    {
        // A rising bag (speed at or below 0) cannot be caught, and the marks of overlapping bags
        // add up.
        const bool catchable = bag.speed > 0.0f || IsLanded(bag);
        if (catchable &&
            Korrin::Rect{bag.x, bag.y + kBagBoxTop, bag.x + kBoxWidth, bag.y + kBoxBottom}.Contains(point))
        {
            bag.hovered = 1;
        }
    }
    return false;
}

bool ThiefBag::TryClick()
{
    // Acts only on the frame the left button goes down, and not while field clicks are locked or
    // the level is frozen.
    if (!LeftButtonWentDown() || InputLocks::fieldClicksLocked || InputLocks::levelFrozen)
    {
        return false;
    }
    for (auto bag = mBags.begin(); bag != mBags.end();)
    {
        if (bag->hovered == 0)
        {
            ++bag;
            continue;
        }
        // One click collects every marked bag, not just one of them.
        Collect(*bag);
        bag = mBags.erase(bag);
    }
    return false;
}

void ThiefBag::Collect(const Bag& bag)
{
    // A falling bag pays 75 and counts towards the achievement; a landed bag pays 50.
    const bool falling = !IsLanded(bag);
    if (falling)
    {
        if (AchievementSystem* achievements = AchievementSystem::Peek())
        {
            achievements->AddProgress(kFallingAchievement, 1);
        }
    }
    if (LevelTaskInfo* task = LevelTaskInfo::Peek())
    {
        task->AddMoney(falling ? kFallingValue : kLandedValue);
    }
    if (GameParticleManager* particles = GameParticleManager::Peek())
    {
        particles->AddParticleToDQ(kParticleBagBlast, {bag.x + 30.0f, bag.y + 35.0f});
    }
    if (MoneyAnimatedSprite* figures = LevelLookup::MoneyFigures())
    {
        // The figure "50" always shows; for a falling bag, "+25" follows 0.2 s later.
        figures->Add(0.0f, std::to_string(kLandedValue), bag.x, bag.y + 35.0f, kFigureColour);
        if (falling)
        {
            figures->Add(0.2f, "+" + std::to_string(kFallingValue - kLandedValue), bag.x - 5.0f,
                         bag.y + 35.0f, kBonusColour);
        }
    }
    Korrin::PlaySoundOnce("Money");
}

void ThiefBag::Save(Korrin::BinaryWriter& out)
{
    // Each bag takes 21 bytes: one byte and five floats.
    out.WriteU32(static_cast<std::uint32_t>(mBags.size()));
    for (const Bag& bag : mBags)
    {
        out.WriteU8(bag.hovered);
        out.WriteF32(bag.speed);
        out.WriteF32(bag.x);
        out.WriteF32(bag.y);
        out.WriteF32(bag.step);
        out.WriteF32(bag.age);
    }
}

void ThiefBag::Load(Korrin::BinaryReader& in)
{
    // The count is read back as a signed value, so a written count with its top bit set reads as
    // negative and is rejected.
    const std::int32_t count = in.ReadI32();
    if (!in.Ok() || count < 0 || !in.CheckCount(static_cast<std::uint32_t>(count), 21, kMaxBags))
    {
        in.Fail();
        return;
    }
    // Bags are read into a local list, so a failure part way through leaves mBags as it was.
    std::list<Bag> bags;
    for (std::int32_t n = 0; n < count; ++n)
    {
        Bag bag;
        bag.hovered = in.ReadU8();
        bag.speed = in.ReadF32();
        bag.x = in.ReadF32();
        bag.y = in.ReadF32();
        bag.step = in.ReadF32();
        bag.age = in.ReadF32();
        if (!in.Ok() || !std::isfinite(bag.speed) || !std::isfinite(bag.x) || !std::isfinite(bag.y) ||
            !std::isfinite(bag.step) || !std::isfinite(bag.age))
        {
            in.Fail();
            return;
        }
        bags.push_back(bag);
    }
    mBags = std::move(bags);
}
