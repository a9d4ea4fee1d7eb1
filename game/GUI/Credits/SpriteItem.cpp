/*
 * Draws and recolours a credits picture through the sprite manager's sprite, doing nothing while
 * no sprite has been loaded.
 */
#include "game/GUI/Credits/SpriteItem.h"

#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"

class LuaValue;

void SpriteItem::Draw(Korrin::Rect clip)
{
    if (sprite != nullptr)
    {
        sprite->DrawInRectRestoring(clip, position.x, position.y);
    }
}

void SpriteItem::GetColour(Korrin::Colour& colour) const
{
    if (sprite != nullptr)
    {
        // Without a sprite the caller's colour is left as it was.
        colour = sprite->GetColour();
    }
}

void SpriteItem::SetColour(Korrin::Colour colour)
{
    if (sprite != nullptr)
    {
        sprite->SetColourV(colour);
    }
}

void SpriteItem::LoadData(const LuaValue& data)
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        // Without a sprite manager the sprite stays null and the item draws nothing.
        sprite = sprites->CreateSpriteFromTable(data);
    }
}
