/*
 * Makes and gives back the characters' particle effects and sprites through the engine's managers,
 * each looked up with Peek, so a missing manager makes creation return null and deletion do
 * nothing.
 */
#include "game/Pers/PersResources.h"

#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/SpriteManager.h"

Korrin::ParticleSystem* PersResources::CreateStoppedEffect(const std::string& name)
{
    Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek();
    if (particles == nullptr)
    {
        return nullptr;
    }
    Korrin::ParticleSystem* effect = particles->CreateParticleSystem(name + ".particle", name);
    // Stopped at once, so the effect shows nothing until its owner starts it.
    effect->Stop();
    return effect;
}

void PersResources::DeleteEffect(Korrin::ParticleSystem*& effect)
{
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek(); particles && effect)
    {
        particles->DeleteParticleSystem(effect);
    }
    // Cleared in every case, even when nothing was deleted.
    effect = nullptr;
}

void PersResources::GiveBack(Korrin::NullSprite* sprite)
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek(); sprites && sprite)
    {
        sprites->DeleteSprite(sprite);
    }
}
