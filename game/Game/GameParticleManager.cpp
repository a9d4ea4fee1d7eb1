/*
 * Holds one particle system per effect kind, made from its named prototype on Load, and a display
 * queue that AddParticleToDQ fills with a system moved to a point. Update and Draw run that queue
 * each frame. Release deletes the systems through the particle manager and empties the queue, and
 * both Load and the destructor call it.
 */
#include "game/Game/GameParticleManager.h"

#include "engine/Log/LogManager.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Particle/ParticleSystemList.h"
#include "engine/Util/Vector2.h"

#include <string>
#include <vector>

namespace
{

// Indexed by NameParticles in this order; two kinds share the SalePersPS file, yet each gets its
// own system.
constexpr const char* kPrototypes[kParticleKinds] = {
    "Professor",        "DeleteThiefPS",      "BushThief",         "SalePersPS",
    "SalePersPS",       "CompleteOneGoodsPS", "bagblast",          "ShopStoreUpgrade",
    "WaterwellUpgrade", "RopeUpgrade",        "StorehouseUpgrade", "BuildingUpgrade",
};

// Effects made of several emitters laid out around a point: they move as a whole.
bool IsLaidOut(NameParticles kind)
{
    return kind == kParticleCompleteOneGoods || kind == kParticleShopStoreUpgrade ||
           kind == kParticleWaterwellUpgrade || kind == kParticleRopeUpgrade ||
           kind == kParticleStorehouseUpgrade || kind == kParticleBuildingUpgrade;
}

void LogKindError()
{
    Korrin::LogManager::GetInstance()->Write("! Error in GameParticleManager::AddParticleToDQ(NameParticles "
                                             "typeParticle, Vector2 particlePosition)");
}

} // namespace

GameParticleManager::GameParticleManager() : mQueue(std::make_unique<ParticleSystemList>()) {}

GameParticleManager::~GameParticleManager()
{
    Release();
}

void GameParticleManager::Release()
{
    Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek();
    // Systems are deleted only while the particle manager exists; the list is cleared either way.
    for (Korrin::ParticleSystem* system : mSystems)
    {
        if (particles != nullptr)
        {
            particles->DeleteParticleSystem(system);
        }
    }
    mSystems.clear();
    if (mQueue != nullptr)
    {
        mQueue->Clear();
    }
}

void GameParticleManager::Load()
{
    // Releasing first makes a second Load replace the systems rather than append to them, so
    // indexing by kind stays right.
    Release();
    Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek();
    if (particles == nullptr)
    {
        return;
    }
    for (const char* name : kPrototypes)
    {
        // The file name is the prototype name plus ".particle", e.g. "bagblast.particle".
        mSystems.push_back(particles->CreateParticleSystem(std::string(name) + ".particle", name));
    }
}

Korrin::ParticleSystem* GameParticleManager::GetPrototype(std::size_t kind) const
{
    // A kind out of range, or no Load yet, gives null, which AddParticleToDQ logs and refuses.
    return kind < mSystems.size() ? mSystems.Elements()[kind] : nullptr;
}

bool GameParticleManager::AddParticleToDQ(NameParticles kind, const Korrin::Vector2& place)
{
    Korrin::ParticleSystem* system = GetPrototype(kind);
    if (system == nullptr)
    {
        LogKindError();
        return false;
    }
    if (IsLaidOut(kind))
    {
        if (system->GetEmitterCount() == 0)
        {
            LogKindError();
            return false;
        }
        // Emitter 0 moves onto the point and the others keep their offsets from it: emitters at
        // (10,10) and (30,5) placed at (100,200) end at (100,200) and (120,195). The positions are
        // written into the prototype, so the next call starts from these.
        const Korrin::Vector2 first = system->GetBaseParticleSystem(0)->GetPosition();
        for (std::size_t i = 0; i < system->GetEmitterCount(); ++i)
        {
            BaseParticleSystem* emitter = system->GetBaseParticleSystem(i);
            const Korrin::Vector2 position = emitter->GetPosition();
            emitter->SetPosition({place.x + (position.x - first.x), place.y + (position.y - first.y)});
        }
    }
    else
    {
        system->SetPosition(place);
    }
    if (mQueue != nullptr)
    {
        // The queue receives the prototype system just positioned.
        mQueue->Add(*system);
    }
    return true;
}

bool GameParticleManager::AddParticleToDQ(const Korrin::ParticleSystem* system)
{
    if (system == nullptr)
    {
        Korrin::LogManager::GetInstance()->Write("! Error in GameParticleManager::AddParticleToDQ");
        return false;
    }
    if (mQueue != nullptr)
    {
        mQueue->Add(*system);
    }
    return true;
}

void GameParticleManager::Update()
{
    // Update is skipped while the queue is empty; Draw runs regardless.
    if (mQueue->GetCount() > 0)
    {
        mQueue->Update();
    }
}

void GameParticleManager::Draw()
{
    mQueue->Draw();
}
