/*
 * Owns the level's entities in a multimap keyed by type code, and passes Init, Reset and Update to
 * them in map order: by code, then by registration. Each entity gets its save id from a counter
 * that only grows. Init releases and recreates the three shared particle effects, so it may run
 * again without leaving the old ones behind. Draw is called once per pass, and mDrawCount picks
 * which entities draw in it. The building and upgrade effects are moved to the spot asked for and
 * queued on the GameParticleManager.
 */
#include "game/Entity/EntityManager.h"

#include "engine/Log/LogManager.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Particle/ParticleSystemList.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Entity.h"
#include "game/Game/GameParticleManager.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace
{
// A finished building's puff rises from this offset of its anchor.
constexpr float kBuildingUpLeft = 196.0f;
// The x offset is subtracted and the y offset added: an anchor at (500, 300) puts the puff at
// (304, 320).
constexpr float kBuildingUpDown = 20.0f;

// Without a game particle manager the effect is not shown at all.
void ShowEffect(const Korrin::ParticleSystem* effect)
{
    if (GameParticleManager* effects = GameParticleManager::Peek())
    {
        effects->AddParticleToDQ(effect);
    }
}

// "stealing" loads "stealing.particle" and names the system "stealing".
Korrin::ParticleSystem* CreateEffect(Korrin::ParticleManager& particles, const char* name)
{
    return particles.CreateParticleSystem(std::string(name) + ".particle", name);
}
} // namespace

// The list exists from construction on, so Update and Draw call it without a null check.
EntityManager::EntityManager() : mParticles(std::make_unique<ParticleSystemList>()) {}

EntityManager::~EntityManager()
{
    // Registered entities are owned here and deleted with the manager.
    for (auto& [type, entity] : mEntities)
    {
        delete entity;
    }
    mEntities.clear();
    mParticles.reset();
    ReleaseEffects();
}

void EntityManager::ReleaseEffects()
{
    // With no particle manager left, the pointers are only cleared, not deleted.
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek())
    {
        for (Korrin::ParticleSystem* effect : {mStealing, mBuildingUp, mUpgrade})
        {
            if (effect != nullptr)
            {
                particles->DeleteParticleSystem(effect);
            }
        }
    }
    mStealing = mBuildingUp = mUpgrade = nullptr;
}

void EntityManager::Register(Entity* entity)
{
    // Ids start at 0, rise by one per call and are never handed out twice; the multimap places a
    // new entity after those already under its code.
    entity->SetSaveId(mNextSaveId++);
    mEntities.emplace(entity->GetType(), entity);
}

Entity* EntityManager::GetEntity(std::uint8_t type) const
{
    const auto found = mEntities.find(type);
    return found != mEntities.end() ? found->second : nullptr;
}

Entity* EntityManager::GetEntityById(std::uint32_t id) const
{
    for (const auto& [type, entity] : mEntities)
    {
        if (entity->GetSaveId() == id)
        {
            return entity;
        }
    }
    return nullptr;
}

void EntityManager::AddBuildingUpPS(float x, float y)
{
    // Only a created effect is moved; ShowEffect is reached either way.
    if (mBuildingUp != nullptr)
    {
        mBuildingUp->SetPosition({x - kBuildingUpLeft, y + kBuildingUpDown});
    }
    ShowEffect(mBuildingUp);
}

void EntityManager::AddUpgradePS(float x, float y)
{
    if (mUpgrade == nullptr || mUpgrade->GetEmitterCount() == 0)
    {
        Korrin::LogManager::GetInstance()->Write("! Error in EntityManager::AddUpgradePS");
        return;
    }
    // Only the emitters the effect holds move, each by the first one's offset.
    BaseParticleSystem* first = mUpgrade->GetBaseParticleSystem(0);
    // Moves are relative to where the emitters are now. A first emitter at (100, 50) asked for
    // (300, 80) gives the offset (200, 30), so an emitter at (120, 60) goes to (320, 90).
    const Korrin::Vector2 offset{x - first->GetPosition().x, y - first->GetPosition().y};
    for (std::size_t index = 0; index < mUpgrade->GetEmitterCount(); ++index)
    {
        BaseParticleSystem* emitter = mUpgrade->GetBaseParticleSystem(index);
        const Korrin::Vector2 at = emitter->GetPosition();
        emitter->SetPosition({at.x + offset.x, at.y + offset.y});
    }
    ShowEffect(mUpgrade);
}

void EntityManager::Init()
{
    ReleaseEffects();
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek())
    {
        mStealing = CreateEffect(*particles, "stealing");
        mBuildingUp = CreateEffect(*particles, "BuildingUp");
        mUpgrade = CreateEffect(*particles, "BuildingUpgrade");
    }
    for (auto& [type, entity] : mEntities)
    {
        entity->Init();
    }
}

void EntityManager::Reset()
{
    for (auto& [type, entity] : mEntities)
    {
        entity->Reset();
    }
}

bool EntityManager::Update(float dt)
{
    // The particle list is updated only while it holds something; Update always reports true.
    if (mParticles->GetCount() > 0)
    {
        mParticles->Update();
    }
    for (auto& [type, entity] : mEntities)
    {
        entity->Update(dt);
    }
    return true;
}

void EntityManager::Draw()
{
    // Pass 0 clears each garden's draw count before drawing it. Gardens draw again in pass 1,
    // which skips only the storehouse and counts each draw.
    if (mDrawCount == 0)
    {
        const auto [first, last] = mEntities.equal_range(Entity::kGarden);
        for (auto it = first; it != last; ++it)
        {
            it->second->ClearDrawCount();
            it->second->Draw();
        }
        return;
    }
    if (mDrawCount == 1)
    {
        for (auto& [type, entity] : mEntities)
        {
            if (type != Entity::kStorehouse)
            {
                entity->CountDraw();
                entity->Draw();
            }
        }
        return;
    }
    const auto [first, last] = mEntities.equal_range(Entity::kStorehouse);
    for (auto it = first; it != last; ++it)
    {
        it->second->Draw();
    }
    mParticles->Draw();
}
