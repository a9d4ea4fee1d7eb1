/*
 * Loads butterflies from Lua scripts and flies them between the points of their path. Load reads
 * the sprite, motion numbers and per-state frame lists, LoadPath reads the points, and PickTarget
 * must then set a first leg before Update runs. Each Update runs, in order, NextState,
 * UpdatePosition, UpdateFrame and UpdateScale. NextState steps a cycle of flying, landing, resting
 * and taking off, then flying again to a random other point. ButterflyList owns every butterfly
 * made here and gives them their shared random generator and the reaction switch;
 * DeleteButterflies frees them.
 */
#include "game/Menu/Butterfly.h"

#include "engine/Log/LogManager.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/MathConstants.h"
#include "engine/Util/RandomGenerator.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Menu/ButterflyList.h"
#include "game/Util/VirtualMouse.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace
{

// Frames per second of a state's time; UpdateFrame gives any state past the fourth the last rate.
constexpr float kFrameRates[] = {40.0f, 10.0f, 4.0f, 10.0f}; // fly, landing, sit, off

// Returns the field as a float only when it is a number: with "V" absent, speed becomes 30.
float NumberOr(const LuaValue& table, const char* key, float fallback)
{
    Korrin::LuaStackGuard guard(table.GetState());
    const LuaValue value = table.GetField(key);
    return value.Expect(LuaValue::Kind::Number) ? value.ToFloat() : fallback;
}

// The first numbers of a list's entries of two numbers that name one of the sprite's frames after the
// first.
void ReadFrames(const LuaValue& table, const char* key, std::size_t frameCount,
                Korrin::SafeVector<std::uint16_t>& frames)
{
    Korrin::LuaStackGuard guard(table.GetState());
    table.GetField(key).ForEachElement(
        [&frames, frameCount](int /*position*/, const LuaValue& entry)
        {
            float number = 0.0f;
            float unused = 0.0f;
            // Entries that are not two numbers are skipped.
            if (!entry.GetFloat2(number, unused))
            {
                return;
            }
            const auto frame = Korrin::CheckedInteger<std::int32_t>(number);
            // With 8 frames, an entry {3, 0} keeps frame 3, while {0, 0} and {8, 0} are dropped.
            if (frame >= 1 && static_cast<std::size_t>(frame) < frameCount)
            {
                frames.push_back(static_cast<std::uint16_t>(frame));
            }
        });
}

} // namespace

Butterfly::Butterfly(ButterflyList* owner) : mOwner(owner) {}

void Butterfly::Load(const LuaValue& table, const std::string& name)
{
    Korrin::LuaStackGuard guard(table.GetState());
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        sprite = sprites->CreateAnimatedSpriteFromTable(table);
    }
    // Style is 1 only for a number exactly 1; any other value, or none, gives 0.
    style = NumberOr(table, "Style", 0.0f) == 1.0f ? 1u : 0u;
    speed = NumberOr(table, "V", 30.0f);
    amplitude = NumberOr(table, "A", 20.0f);
    wobble = NumberOr(table, "W", 2.0f);
    const float speedSpread = NumberOr(table, "dV", 10.0f);
    const float amplitudeSpread = NumberOr(table, "dA", 2.0f);
    const float wobbleSpread = NumberOr(table, "dW", 0.5f);
    for (auto [value, spread] : {std::pair<float*, float>{&speed, speedSpread},
                                 {&amplitude, amplitudeSpread},
                                 {&wobble, wobbleSpread}})
    {
        // The step runs from 0 to 10, so the offset, spread times (0.2·step − 1), runs from
        // −spread to +spread. With V 30, dV 10 and step 7: 30 + 14 − 10 = 34. Without an owner the
        // step is 5 and nothing moves.
        const int step = mOwner != nullptr ? mOwner->random.Next() % 11 : 5;
        *value = *value + spread * 0.2f * static_cast<float>(step) - spread;
    }
    // StartFlight retunes wobble for each flight starting from this value.
    baseWobble = wobble;
    // The negated test also catches a NaN speed.
    if (!(speed >= kLeastSpeed))
    {
        // Flights and landings last their distance over the speed: none at all would never end.
        Korrin::LogManager::GetInstance()->Write("Butterfly '%s': speed %f raised to %f", name.c_str(),
                                                 static_cast<double>(speed),
                                                 static_cast<double>(kLeastSpeed));
        speed = kLeastSpeed;
    }
    landingHeight = NumberOr(table, "LandingHeight", 20.0f);
    // Without a sprite or frames the lists stay empty and UpdateFrame leaves the frame alone.
    const std::size_t frameCount = sprite != nullptr ? sprite->GetFrameCount() : 0;
    if (frameCount == 0)
    {
        return;
    }
    ReadFrames(table, "FrameFly2", frameCount, flyFrames);
    ReadFrames(table, "FrameLanding2", frameCount, landingFrames);
    ReadFrames(table, "FrameSit2", frameCount, sitFrames);
    ReadFrames(table, "FrameOff2", frameCount, offFrames);
}

// Each entry gives x, y and scale. Entries that are not three numbers, and points at a place
// already kept, are skipped, so no two points share a place.
void Butterfly::LoadPath(const LuaValue& table)
{
    Korrin::LuaStackGuard guard(table.GetState());
    table.GetField("List2").ForEachElement(
        [this](int /*position*/, const LuaValue& entry)
        {
            ButterflyPoint point;
            if (!entry.GetFloat3(point.x, point.y, point.scale))
            {
                return;
            }
            for (const ButterflyPoint& kept : points.Elements())
            {
                if (kept.x == point.x && kept.y == point.y)
                {
                    return;
                }
            }
            points.push_back(point);
        });
}

bool Butterfly::PickTarget(bool restart)
{
    if (points.empty())
    {
        return false;
    }
    if (restart)
    {
        from = 0;
        to = 0;
    }
    const auto count = static_cast<std::uint16_t>(points.size());
    // With one point, both ends are 0 and x, y and the mirror are not touched.
    if (count == 1)
    {
        return true;
    }
    // The new leg starts where the last one ended.
    from = to;
    to = static_cast<std::uint16_t>(mOwner != nullptr ? mOwner->random.Next() % count : 0);
    // A pick equal to the start moves to the next index, wrapping: with 3 points and from 2, a
    // pick of 2 becomes 0.
    if (to == from)
    {
        to = static_cast<std::uint16_t>((to + 1) % count);
    }
    if (restart)
    {
        x = points[from].x;
        y = points[from].y;
    }
    if (sprite != nullptr)
    {
        // Mirrored when the leg heads left.
        sprite->SetMirrorH(points[to].x < points[from].x);
        sprite->SetSrcRectF(sprite->GetSrcRect());
    }
    return true;
}

void Butterfly::NextState()
{
    // A state ends when its time is used up, or early while resting if reaction is on and the
    // cursor is over the butterfly.
    const bool touched = mOwner != nullptr && mOwner->reaction && state == kResting && IsUnderCursor();
    if (time >= duration)
    {
        time = duration;
    }
    else if (!touched)
    {
        return;
    }
    switch (state)
    {
    case kFlying:
        state = kLanding;
        time = 0.0f;
        // The descent runs at a third of the speed: height 20 at speed 30 takes 20 / 10 = 2
        // seconds.
        duration = landingHeight / (speed / 3.0f);
        break;
    case kLanding:
        state = kResting;
        time = 0.0f;
        // A rest of 6 to 13 seconds.
        duration = 6.0f + static_cast<float>(mOwner != nullptr ? mOwner->random.Next() % 8 : 0);
        break;
    case kResting:
        state = kTakingOff;
        PickTarget(false);
        time = 0.0f;
        // A zero duration makes the next call start the flight, so taking off lasts one update.
        duration = 0.0f;
        break;
    default:
        StartFlight();
        break;
    }
}

void Butterfly::StartFlight()
{
    state = kFlying;
    time = 0.0f;
    const ButterflyPoint& start = points[from];
    const ButterflyPoint& end = points[to];
    const float dx = end.x - start.x;
    // The flight aims landingHeight above the end point, the height the landing then descends.
    const float dy = end.y - start.y - landingHeight;
    duration = std::sqrt(dx * dx + dy * dy) / speed;
    wobble = baseWobble;
    if (duration <= 0.0f)
    {
        // A flight of no length has no wobble periods to fit.
        return;
    }
    // A whole number of wobble periods, so that the flight ends on its line.
    const float cycles = baseWobble * duration / Korrin::kTwoPi;
    // With wobble 2 and duration 5: cycles = 10 / 2π ≈ 1.59, fraction 0.59 rounds up, wobble = 2 +
    // 2π·0.41 / 5 ≈ 2.51. That makes exactly 2 periods, so sin(wobble·time) is 0 at the end.
    const float fraction = cycles - std::trunc(cycles);
    wobble = fraction < 0.5f ? baseWobble - Korrin::kTwoPi * fraction / duration
                             : baseWobble + Korrin::kTwoPi * (1.0f - fraction) / duration;
}

void Butterfly::UpdatePosition()
{
    const ButterflyPoint& start = points[from];
    const ButterflyPoint& end = points[to];
    switch (state)
    {
    // It moves speed·time along the unit line, plus a sine offset across it, along (−line.y,
    // line.x).
    case kFlying:
    {
        Korrin::Vector2 line{end.x - start.x, end.y - start.y - landingHeight};
        line.Normalize();
        const float side = amplitude * std::sin(wobble * time);
        x = start.x + line.x * speed * time - line.y * side;
        y = start.y + line.y * speed * time + line.x * side;
        break;
    }
    case kLanding:
        x = end.x;
        // At time = duration this reaches end.y exactly.
        y = end.y - landingHeight + speed / 3.0f * time;
        break;
    case kResting:
        x = end.x;
        y = end.y;
        break;
    // Taking off stands on the start, which PickTarget has just set to the resting point.
    default:
        x = start.x;
        y = start.y;
        break;
    }
}

const Korrin::SafeVector<std::uint16_t>& Butterfly::FramesOfState() const
{
    switch (state)
    {
    case kFlying:
        return flyFrames;
    case kLanding:
        return landingFrames;
    case kResting:
        return sitFrames;
    default:
        return offFrames;
    }
}

void Butterfly::UpdateFrame()
{
    const Korrin::SafeVector<std::uint16_t>& frames = FramesOfState();
    if (frames.empty())
    {
        return;
    }
    const float rate = kFrameRates[state < 4 ? state : 3];
    // The tick is kept to 0–255 and then wraps over the list: flying at 40/s with time 0.3 gives
    // tick 12, which is index 0 of 4 frames.
    const auto tick = static_cast<std::uint32_t>(Korrin::CheckedInteger<std::int32_t>(time * rate)) & 0xFFu;
    frame = frames[tick % frames.size()];
}

void Butterfly::UpdateScale()
{
    const ButterflyPoint& start = points[from];
    const ButterflyPoint& end = points[to];
    // A leg from a point to itself would divide by zero below.
    if (start.x == end.x && start.y == end.y)
    {
        scale = baseScale * start.scale;
        return;
    }
    const float covered = (x - start.x) * (x - start.x) + (y - start.y) * (y - start.y);
    const float whole = (end.x - start.x) * (end.x - start.x) + (end.y - start.y) * (end.y - start.y);
    // The fraction of the leg's length covered from the start sets the scale: starting at scale 1
    // and ending at 0.5, halfway gives 0.75 times baseScale.
    const float ratio = std::sqrt(covered / whole);
    scale = baseScale * (start.scale + ratio * (end.scale - start.scale));
}

bool Butterfly::Update(float dt)
{
    if (points.empty())
    {
        // With no points nothing changes, since every later step indexes the points.
        return false;
    }
    // NextState runs before the position so that a state that has just changed is placed with its
    // time reset.
    time += dt;
    NextState();
    UpdatePosition();
    UpdateFrame();
    UpdateScale();
    return true;
}

bool Butterfly::IsUnderCursor() const
{
    Korrin::Vector2 pointer;
    if (sprite == nullptr || !VirtualMousePosition(pointer))
    {
        return false;
    }
    // A box the size of the current source rect times the scale, centred on (x, y), with its edges
    // excluded.
    const Korrin::Rect& source = sprite->GetSrcRect();
    const float halfWidth = source.Width() * 0.5f * scale;
    const float halfHeight = source.Height() * 0.5f * scale;
    return pointer.x > x - halfWidth && pointer.x < x + halfWidth && pointer.y > y - halfHeight &&
           pointer.y < y + halfHeight;
}

void Butterfly::Draw() const
{
    if (sprite == nullptr || sprite->GetFrameCount() == 0)
    {
        return;
    }
    // A frame past the sprite's last is drawn as the last.
    const std::size_t last = sprite->GetFrameCount() - 1;
    sprite->SetSrcRectF(sprite->GetFrameRect(static_cast<std::uint16_t>(frame < last ? frame : last)));
    sprite->DrawEx(x, y, scale, scale, 0.0f, 0.0f, 0.0f);
}

bool Butterfly::HasPoint(float pointX, float pointY) const
{
    for (const ButterflyPoint& point : points.Elements())
    {
        // The same exact comparison that LoadPath uses to reject duplicates.
        if (point.x == pointX && point.y == pointY)
        {
            return true;
        }
    }
    return false;
}

void LoadButterfly(ButterflyList& list, const std::string& file, const std::string& butterflyTable,
                   const std::string& pathTable, float baseScale)
{
    auto* butterfly = new Butterfly(&list);
    // The list takes ownership first, so DeleteButterflies frees the butterfly even when its
    // tables fail to load.
    list.butterflies.push_back(butterfly);
    {
        Korrin::LuaScript script;
        script.LoadFile(file, Korrin::LuaScript::IfMissing::Report);
        Korrin::LuaStackGuard guard(script.GetState());
        if (const LuaValue table = script.GetGlobal(butterflyTable.c_str());
            table.Expect(LuaValue::Kind::Table))
        {
            butterfly->Load(table, butterflyTable);
        }
        if (const LuaValue path = script.GetGlobal(pathTable.c_str()); path.Expect(LuaValue::Kind::Table))
        {
            butterfly->LoadPath(path);
        }
    }
    // Load does not read baseScale, so it can be set after loading.
    butterfly->baseScale = baseScale;
    // Every butterfly of the list is restarted from its first point, stopping at the first one
    // that has no points.
    for (Butterfly* each : list.butterflies.Elements())
    {
        if (!each->PickTarget(true))
        {
            break;
        }
    }
}

void DrawButterflies(const ButterflyList& list)
{
    for (const Butterfly* butterfly : list.butterflies.Elements())
    {
        butterfly->Draw();
    }
}

void DeleteButterflies(ButterflyList& list)
{
    for (Butterfly* butterfly : list.butterflies.Elements())
    {
        delete butterfly;
    }
    // Cleared after deleting, so no freed pointer stays in the list.
    list.butterflies.clear();
}
