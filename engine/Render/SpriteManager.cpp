/*
 * Makes each kind of drawable with make_unique and passes it to Keep, which stores it in mSprites
 * and returns a plain pointer to the caller. The list owns every drawable: DeleteSprite finds one
 * by pointer and erases it, and the destructor clears all of them. Any pointer a caller still
 * holds after that is left dangling.
 */
#include "engine/Render/SpriteManager.h"

#include "engine/Log/ReportAssert.h"
#include "engine/Render/AnimatedMesh.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/NullSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Script/LuaValue.h"

#include <algorithm>
#include <utility>

namespace Korrin
{

SpriteManager::SpriteManager() = default;

SpriteManager::~SpriteManager()
{
    // Drawables made here are deleted with the manager, even if an owner still holds their
    // pointers.
    DeleteAll();
}

SpriteManager* SpriteManager::GetInstance()
{
    return CheckedInstance("SpriteManager::mSingleton==NULL", kEngineModule, "Source\\Render\\SpriteManager",
                           25);
}

template <typename T>
T* SpriteManager::Keep(std::unique_ptr<T> sprite)
{
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
    T* kept = sprite.get();
    // Each drawable lives on the heap, so the pointer returned stays valid when the vector grows.
    mSprites.push_back(std::move(sprite));
    return kept;
}

Sprite* SpriteManager::CreateSprite(const std::string& image)
{
    return Keep(std::make_unique<Sprite>(image));
}

Sprite* SpriteManager::LoadSprite(const std::string& table, const std::string& file)
{
    return Keep(std::make_unique<Sprite>(table, file));
}

Sprite* SpriteManager::CreateSpriteFromTable(const LuaValue& table)
{
    // A value that is not a table still gives a kept Sprite, left in its default state.
    auto sprite = std::make_unique<Sprite>();
    if (table.IsTable())
    {
        sprite->Load(table);
    }
    return Keep(std::move(sprite));
}

AnimatedSprite* SpriteManager::CreateAnimatedSprite(const std::string& image)
{
    return Keep(std::make_unique<AnimatedSprite>(image));
}

AnimatedSprite* SpriteManager::LoadAnimatedSprite(const std::string& table, const std::string& file)
{
    return Keep(std::make_unique<AnimatedSprite>(table, file));
}

AnimatedSprite* SpriteManager::CreateAnimatedSpriteFromTable(const LuaValue& table)
{
    return Keep(std::make_unique<AnimatedSprite>(table));
}

Mesh* SpriteManager::CreateMesh(const std::string& image, std::uint16_t width, std::uint16_t height)
{
    return Keep(std::make_unique<Mesh>(image, width, height));
}

Mesh* SpriteManager::LoadMesh(const std::string& table, const std::string& file)
{
    return Keep(std::make_unique<Mesh>(table, file));
}

AnimatedMesh* SpriteManager::LoadAnimatedMesh(const std::string& table, const std::string& file)
{
    return Keep(std::make_unique<AnimatedMesh>(table, file));
}

void SpriteManager::DeleteSprite(NullSprite* sprite)
{
    // The search compares pointers one by one; erasing keeps the other drawables in creation
    // order.
    const auto found =
        std::find_if(mSprites.begin(), mSprites.end(),
                     [sprite](const std::unique_ptr<NullSprite>& kept) { return kept.get() == sprite; });
    if (found != mSprites.end())
    {
        mSprites.erase(found);
    }
}

void SpriteManager::DeleteAll()
{
    mSprites.clear();
}

} // namespace Korrin
