/*
 * Plays the opening clip over three animations: the street, the meeting and the walk up. Step
 * receives the current phase. In the street phase it turns the wheels and moves the smoke. The
 * lamps fade in from second 4 in any phase, and the companion walks in during the meeting phase.
 * Init takes three particle systems from the particle manager and Release hands them back. Any of
 * them may be null, and every use checks first. Draw interleaves the street's parts with the
 * particles so that smoke and dust sit between its layers.
 */
#include "game/Clip/ClipScene1.h"

#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedMesh.h"
#include "engine/Util/Vector2.h"
#include "game/Util/AniMeshContainer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace
{

// Indices into the timeline's list of animations.
constexpr std::size_t kStreet = 0; // scene_1.anim: the car arrives
constexpr std::size_t kMeeting = 1;
constexpr std::size_t kWalkUp = 2;
// Part numbers within the street animation.
constexpr int kLamps = 5;
constexpr int kRearWheel = 7;
constexpr int kFrontWheel = 8;
constexpr int kLastPart = 17;
// The wheels turn at four times the driving time, so after 2 seconds of driving TurnPart gets 8.
constexpr float kWheelTurn = 4.0f;
// Moving from 0 to kCompanionStop (-290) at 30 per second takes about 9.7 seconds.
constexpr float kCompanionSpeed = 30.0f;
constexpr float kDustFrom = 2.5f;
// Layering ends at second 11, inside the street phase, which lasts until 17.
constexpr float kLayeredUntil = 11.0f;

ClipText::Timeline SceneOne()
{
    ClipText::Timeline timeline;
    timeline.textKeys = {"scene_1", "scene_1_1", "scene_1_2", "scene_1_2_1"};
    timeline.animations = {"scene_1.anim", "scene_1.1.anim", "scene_1.2.anim"};
    timeline.phases = {{0.0f, 17.0f}, {17.0f, 30.0f}, {30.0f, 45.0f}};
    timeline.texts = {{8.0f, 16.0f, 0}, {17.0f, 29.0f, 1}, {30.0f, 33.0f, 2}, {38.0f, 40.0f, 3}};
    timeline.textFades = {{16.0f, 17.0f}, {29.0f, 30.0f}, {37.0f, 38.0f}, {43.0f, -1.0f}};
    timeline.cover = {37.0f, 38.0f};
    // The same limit that IsOver uses.
    timeline.end = ClipScene1::kLastSecond;
    return timeline;
}

// Whether the car's smoke runs: it drives, stalls, and drives on until it stops at the gate.
bool CarRuns(float time)
{
    // For example, at 2 s the car runs, at 4 s it has stalled, at 7 s it runs again, and from just
    // past 9 s it has stopped.
    return time < 3.0f || (time > 5.0f && time <= 9.0f);
}

Korrin::ParticleSystem* RunningCopy(const char* file, const char* table)
{
    Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek();
    // Null when there is no particle manager.
    return particles != nullptr ? particles->CreateParticleSystem(file, table) : nullptr;
}

void DeleteRunning(Korrin::ParticleSystem*& system)
{
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek();
        particles != nullptr && system != nullptr)
    {
        particles->DeleteParticleSystem(system);
    }
    // The pointer is cleared even without a manager, so a second Release deletes nothing again.
    system = nullptr;
}

void DrawSystem(Korrin::ParticleSystem* system)
{
    if (system != nullptr)
    {
        // Drawn at the origin, so each system's own position places it.
        system->Draw(Korrin::Vector2{});
    }
}

} // namespace

ClipScene1::ClipScene1() : ClipText(SceneOne()) {}

ClipScene1::~ClipScene1() = default;

void ClipScene1::Init()
{
    ClipText::Init();
    mCompanion = std::make_unique<AniMeshContainer>();
    mCompanion->Load("scene_1.1.quib.anim", true);
    // The companion's entity 1 loops, so it keeps moving all through the walk.
    if (AniMeshContainer::Entity* legs = mCompanion->GetEntity(1); legs != nullptr && legs->mesh != nullptr)
    {
        legs->mesh->SetLoop(true);
    }
    mSmoke = RunningCopy("smoke.particle", "smoke");
    mCompanionSmoke = RunningCopy("quib_smoke.particle", "quib_smoke");
    mDust = RunningCopy("dust.particle", "dust");
    // The lamps start at mLampsAlpha's 0 and brighten in Step.
    if (Korrin::AnimatedMesh* lamps = Part(kStreet, kLamps))
    {
        lamps->SetColour(1.0f, 1.0f, 1.0f, mLampsAlpha);
    }
}

void ClipScene1::Release()
{
    mCompanion.reset();
    DeleteRunning(mSmoke);
    DeleteRunning(mCompanionSmoke);
    DeleteRunning(mDust);
    ClipText::Release();
}

void ClipScene1::Step(float dt, int phase)
{
    if (mCompanionSmoke != nullptr)
    {
        mCompanionSmoke->Update(dt);
    }
    // The dust is not updated before kDustFrom.
    if (mDust != nullptr && mTime >= kDustFrom)
    {
        mDust->Update(dt);
    }
    if (phase == static_cast<int>(kStreet))
    {
        StepFirstPhase(dt);
    }
    // The lamps brighten by one alpha unit per second in any phase, reaching full a second after 4
    // s.
    if (mTime >= 4.0f && mLampsAlpha < 1.0f)
    {
        mLampsAlpha = std::min(mLampsAlpha + dt, 1.0f);
        if (Korrin::AnimatedMesh* lamps = Part(kStreet, kLamps))
        {
            lamps->SetColour(1.0f, 1.0f, 1.0f, mLampsAlpha);
        }
    }
    if (phase == static_cast<int>(kMeeting))
    {
        StepCompanion(dt);
    }
}

void ClipScene1::StepFirstPhase(float dt)
{
    const bool runs = CarRuns(mTime);
    if (runs)
    {
        // The angle grows only while the car runs, so the wheels stop along with it.
        mTurnAngle += dt;
    }
    for (const int wheel : {kRearWheel, kFrontWheel})
    {
        if (Korrin::AnimatedMesh* mesh = Part(kStreet, wheel))
        {
            TurnPart(*mesh, kWheelTurn * mTurnAngle);
        }
    }
    if (mSmoke == nullptr)
    {
        return;
    }
    // Looping follows CarRuns on every frame, and the system keeps updating either way.
    mSmoke->SetLoop(runs);
    float x = 0.0f;
    float y = 0.0f;
    Korrin::AnimatedMesh* rear = Part(kStreet, kRearWheel);
    // The smoke follows the rear wheel's middle; when that is not found, the last position stays.
    if (rear != nullptr && PartMiddle(*rear, x, y))
    {
        // For example, a wheel middle at (500, 400) puts the exhaust at (380, 380) and emitters 1
        // and 2 at (420, 410) and (820, 410).
        const Korrin::Vector2 exhaust{x - 120.0f, y - 20.0f};
        mSmoke->SetPosition(exhaust);
        const Korrin::Vector2 offsets[] = {{40.0f, 30.0f}, {440.0f, 30.0f}};
        // Only emitters 1 and 2 are moved, and only as many as the system has.
        for (std::size_t index = 0; index < 2 && index + 1 < mSmoke->GetEmitterCount(); ++index)
        {
            mSmoke->GetBaseParticleSystem(index + 1)->SetPosition(
                Korrin::Vector2{exhaust.x + offsets[index].x, exhaust.y + offsets[index].y});
        }
    }
    mSmoke->Update(dt);
}

void ClipScene1::StepCompanion(float dt)
{
    // Once the companion reaches the stop, its animation stops updating too.
    if (mCompanionOffset <= kCompanionStop)
    {
        return;
    }
    // For example, offset -280 with dt 0.5 would reach -295, so it is held at -290.
    mCompanionOffset = std::max(mCompanionOffset - kCompanionSpeed * dt, kCompanionStop);
    if (mCompanion != nullptr)
    {
        mCompanion->Update(dt);
    }
}

bool ClipScene1::IsOver(bool running) const
{
    // The last animation reports its end; the time limit ends the scene too, as an animation without
    // keys would never report one.
    return (CurrentPhase() == static_cast<int>(kWalkUp) && !running) || mTime > kLastSecond;
}

void ClipScene1::DrawParts(int first, int last, int skipFrom, int skipTo) const
{
    constexpr std::uint16_t kWholeGrid = std::numeric_limits<std::uint16_t>::max();
    for (int part = first; part <= last; ++part)
    {
        // When skipFrom is above skipTo, as in Draw's first call, nothing is skipped.
        if (part >= skipFrom && part <= skipTo)
        {
            continue;
        }
        if (Korrin::AnimatedMesh* mesh = Part(kStreet, part))
        {
            mesh->DrawCells(0, 0, kWholeGrid, kWholeGrid);
        }
    }
}

void ClipScene1::Draw()
{
    // The smoke and the dust lie between the layers of the street: in front of the car, behind the
    // gate and the hedge. The tree, in the landscape behind the road, stays behind all of them.
    const bool layered = CurrentPhase() == static_cast<int>(kStreet) && mTime < kLayeredUntil;
    // All street parts first; (1, 0) is an empty skip range.
    DrawParts(0, kLastPart, 1, 0);
    DrawSystem(mCompanionSmoke);
    if (layered)
    {
        // During the layered span, the front parts are drawn again over the companion's smoke,
        // leaving out only the lamps.
        DrawParts(kFrontFrom, kLastPart, kLamps, kLamps);
    }
    // The car's smoke shows only in the street phase. The companion's smoke and the dust draw in
    // every phase.
    if (CurrentPhase() == static_cast<int>(kStreet))
    {
        DrawSystem(mSmoke);
    }
    DrawSystem(mDust);
    if (layered)
    {
        // Parts 5 to 10 are left out here, so the smoke and dust stay over them but under parts 3,
        // 4 and 11 up.
        DrawParts(kFrontFrom, kLastPart, kLamps, 10);
    }
    if (IsShown(kMeeting) && Animation(kMeeting) != nullptr)
    {
        Animation(kMeeting)->Draw(0, 0, 0, false);
    }
    if (IsShown(kMeeting) && mCompanion != nullptr)
    {
        // Only x moves, by the offset; y stays at kCompanionY.
        mCompanion->Draw(0, static_cast<int>(mCompanionOffset), static_cast<int>(kCompanionY), false);
    }
    if (IsShown(kWalkUp) && Animation(kWalkUp) != nullptr)
    {
        Animation(kWalkUp)->Draw(0, 0, 0, false);
    }
    // The cover and the caption go last, over everything.
    DrawCover();
    DrawCaption();
}
