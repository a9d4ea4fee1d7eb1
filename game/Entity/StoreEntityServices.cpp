/*
 * Free helpers that the store entities use to reach level-wide services: the entity manager, the
 * money figures, particles, sounds, hints, the game GUI and the level's pending selection. Each
 * helper looks its service up through Peek or by name in the level. Each does nothing, or returns
 * null or an empty string, when that service is absent, so callers need no checks of their own.
 */
#include "game/Entity/StoreEntityServices.h"

#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Particle/ParticleSystemList.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "game/Entity/EntityManager.h"
#include "game/GUI/GameGuiManager.h"
#include "game/Game/Level.h"
#include "game/Game/MoneyAnimatedSprite.h"
#include "game/Main.h"
#include "game/Util/Blank.h"
#include "game/Util/HintManager.h"

#include <cstdint>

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
// Looked up by name in the level and cast. The result is null when there is no level, no such
// object, or an object of another type.
EntityManager* Entities()
{
    Level* level = Level::Peek();
    return level != nullptr ? dynamic_cast<EntityManager*>(level->Find("EntityManager")) : nullptr;
}

// Same lookup as Entities, for the level object named MoneyAnimation.
MoneyAnimatedSprite* MoneyFigures()
{
    Level* level = Level::Peek();
    return level != nullptr ? dynamic_cast<MoneyAnimatedSprite*>(level->Find("MoneyAnimation")) : nullptr;
}

void ShowStealing(const Korrin::Vector2& place)
{
    // The effect moves to the given place and is added to the manager's particle list only when
    // both exist. The sound plays either way.
    if (EntityManager* manager = Entities(); manager != nullptr && manager->GetStealingEffect() != nullptr)
    {
        Korrin::ParticleSystem* effect = manager->GetStealingEffect();
        effect->SetPosition(place);
        manager->GetParticles().Add(*effect);
    }
    Korrin::PlaySoundOnce("Stealing");
}

void ShowHint(const char* name, const Korrin::Vector2& place)
{
    if (HintManager* hints = HintManager::Peek())
    {
        hints->Show(name, kHintPriority, place);
    }
}

void ShowStorehouseWindow()
{
    const Main* main = Main::Peek();
    if (main != nullptr && main->GetGameGuiManager() != nullptr)
    {
        main->GetGameGuiManager()->Show(GameGuiManager::kStoreHouse);
    }
}

std::string ClickedElement()
{
    const Korrin::GuiManager* widgets = Korrin::GuiManager::Peek();
    const Korrin::GuiElement* clicked = widgets != nullptr ? widgets->GetMessage() : nullptr;
    // The name of the element the GUI manager reports as its message, or an empty string when
    // there is none.
    return clicked != nullptr ? clicked->GetName() : std::string();
}

void ClearSelection()
{
    if (Level* level = Level::Peek())
    {
        level->SetPendingObject(nullptr);
    }
}

void PlaySoundOrLog(const char* name)
{
    Korrin::SoundManager* sounds = Korrin::SoundManager::Peek();
    // Plays the sound once without looping. A missing sound is written to the log with its name,
    // if the log exists.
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
