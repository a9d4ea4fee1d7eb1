#pragma once

#include <string>

namespace Korrin
{
class NullSprite;
class ParticleSystem;
} // namespace Korrin

// The engine objects the characters own (marks, bubbles, digits, wings and effects), made and given back
// through the engine's managers. Without a manager (a test without data) nothing is made, and what there
// is to give back is left alone.
struct PersResources
{
    // A running copy of the effect of the table `name` in "name.particle", every emitter off until it is
    // started; null without a particle manager.
    static Korrin::ParticleSystem* CreateStoppedEffect(const std::string& name);
    // Gives the effect back; the pointer is cleared.
    static void DeleteEffect(Korrin::ParticleSystem*& effect);
    // Gives the sprite back; the pointer is cleared.
    template <typename SpriteKind>
    static void DeleteSprite(SpriteKind*& sprite)
    {
        GiveBack(sprite);
        sprite = nullptr;
    }

private:
    static void GiveBack(Korrin::NullSprite* sprite);
};
