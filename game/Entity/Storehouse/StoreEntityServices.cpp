/*
 * Small helpers that reach the running game's managers through their Peek accessors and skip a
 * step when the one it needs is absent, so a caller never has to test for them.
 */
#include "game/Entity/Storehouse/StoreEntityServices.h"

#include "engine/Log/LogManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Particle/ParticleSystemList.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/LevelLookup.h"
#include "game/GUI/GameGuiManager.h"
#include "game/Game/Level.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/HintManager.h"

#include <cstdint>
#include <memory>

namespace Korrin
{
struct Vector2;
} // namespace Korrin

namespace
{
// The field's objects ask for their hints with this priority.
constexpr std::uint32_t kHintPriority = 1;
} // namespace

namespace StoreEntityServices
{
// The stealing effect is moved to the place and then added to the manager's particle list. The
// sound plays even when there is no manager or effect.
void ShowStealing(const Korrin::Vector2& place)
{
    if (EntityManager* manager = LevelLookup::Entities();
        manager != nullptr && manager->GetStealingEffect() != nullptr)
    {
        Korrin::ParticleSystem* effect = manager->GetStealingEffect();
        effect->SetPosition(place);
        manager->GetParticles().Add(*effect);
    }
    Korrin::PlaySoundOnce("Stealing");
}

// Does nothing without a hint manager.
void ShowHint(const char* name, const Korrin::Vector2& place)
{
    if (HintManager* hints = HintManager::Peek())
    {
        hints->Show(name, kHintPriority, place);
    }
}

// Needs both the running game and its GUI manager. Otherwise no window opens.
void ShowStorehouseWindow()
{
    const RunningGame* main = RunningGame::Peek();
    if (main != nullptr && main->GetGameGuiManager() != nullptr)
    {
        main->GetGameGuiManager()->Show(GameGuiManager::kStoreHouse);
    }
}

// Does nothing when no level exists.
void ClearSelection()
{
    if (Level* level = Level::Peek())
    {
        level->SetPendingObject(nullptr);
    }
}

// Plays once without looping. A missing sound manager and a missing sound both end in the log
// line, and that line too is skipped without a log manager.
void PlaySoundOrLog(const char* name)
{
    Korrin::SoundManager* sounds = Korrin::SoundManager::Peek();
    if (Korrin::Sound* sound = sounds != nullptr ? sounds->GetSound(name) : nullptr)
    {
        sound->Play(false);
    }
    else if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("File not found: %s", name);
    }
}
} // namespace StoreEntityServices
