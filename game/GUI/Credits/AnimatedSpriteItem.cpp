/*
 * Loads a credits animation from a table and advances it on update; it is also stored as the base
 * sprite, which draws and colours it.
 */
#include "game/GUI/Credits/AnimatedSpriteItem.h"

#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"

class LuaValue;

bool AnimatedSpriteItem::Update(float dt)
{
    if (animation == nullptr)
    {
        return false;
    }
    animation->Update(dt);
    return true;
}

void AnimatedSpriteItem::LoadData(const LuaValue& data)
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        animation = sprites->CreateAnimatedSpriteFromTable(data);
        sprite = animation;
    }
}
