/*
 * Keeps running copies of particle prototypes, each owned by the list. Update advances them by the
 * timer's frame delta and erases those with no active emitter, Draw renders each at a zero offset,
 * and Clear destroys them all.
 */
#include "engine/Particle/ParticleSystemList.h"

#include "engine/App/TimerManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Util/Vector2.h"

#include <utility>

ParticleSystemList::ParticleSystemList() = default;
ParticleSystemList::~ParticleSystemList() = default;

Korrin::ParticleSystem* ParticleSystemList::Add(const Korrin::ParticleSystem& prototype)
{
    auto copy = std::make_unique<Korrin::ParticleSystem>();
    copy->CopyFrom(prototype);
    mSystems.push_back(std::move(copy));
    return mSystems.back().get();
}

void ParticleSystemList::Update()
{
    Korrin::TimerManager* timer = Korrin::TimerManager::GetInstance();
    // With no timer instance the step is 0, so live systems still get their Update call but
    // advance by nothing.
    const float dt = timer != nullptr ? timer->GetDelta() : 0.0f;
    for (auto system = mSystems.begin(); system != mSystems.end();)
    {
        if ((*system)->HasActiveEmitter())
        {
            (*system)->Update(dt);
            ++system;
        }
        else
        {
            // erase returns the element after the removed one, so the loop goes on without
            // skipping any. A finished system is destroyed here without a last Update.
            system = mSystems.erase(system);
        }
    }
}

void ParticleSystemList::Draw()
{
    for (const std::unique_ptr<Korrin::ParticleSystem>& system : mSystems)
    {
        system->Draw(Korrin::Vector2{0.0f, 0.0f});
    }
}

void ParticleSystemList::Clear()
{
    mSystems.clear();
}
