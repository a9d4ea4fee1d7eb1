#pragma once

#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/EntityManager.h"
#include "game/Game/Game.h"
#include "game/Game/Level.h"

#include <vector>

// How the automatic player finds the running level and its objects.
namespace FieldAccess
{

inline Level* RunningLevel()
{
    Game* game = Game::Peek();
    return game != nullptr ? game->GetLevel() : nullptr;
}

template <typename T>
std::vector<T*> EntitiesOf(const Level& level)
{
    std::vector<T*> out;
    if (EntityManager* entities = level.GetEntityManager())
    {
        for (const auto& [type, entity] : entities->GetEntities())
        {
            if (auto* kind = dynamic_cast<T*>(entity))
            {
                out.push_back(kind);
            }
        }
    }
    return out;
}

// The objects of a kind in the running level; none while no level runs.
template <typename T>
std::vector<T*> RunningEntitiesOf()
{
    Level* level = RunningLevel();
    return level != nullptr ? EntitiesOf<T>(*level) : std::vector<T*>{};
}

inline Korrin::Vector2 CentreOf(const Korrin::Rect& rect)
{
    return {(rect.left + rect.right) * 0.5f, (rect.top + rect.bottom) * 0.5f};
}

} // namespace FieldAccess
