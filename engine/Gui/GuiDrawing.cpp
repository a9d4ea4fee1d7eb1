/*
 * Gathers the sprite calls that widgets make, so each call tolerates a null sprite and a missing
 * sprite manager. Creators go through SpriteManager::Peek and give null without a manager. Draws,
 * colour changes and source changes do nothing on null, and queries return zero values. Draw
 * positions are cut to ints by CheckedInteger, except in DrawPartInRect.
 */
#include "engine/Gui/GuiDrawing.h"

#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Render/Texture.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Colour.h"

namespace Korrin
{

Sprite* GuiDrawing::CreateSprite(const std::string& imageName)
{
    // Without a sprite manager (a test of layouts alone) widgets have no pictures.
    SpriteManager* sprites = SpriteManager::Peek();
    return sprites != nullptr ? sprites->CreateSprite(imageName) : nullptr;
}

Sprite* GuiDrawing::CreateSpriteFromTable(const LuaValue& table)
{
    SpriteManager* sprites = SpriteManager::Peek();
    return sprites != nullptr ? sprites->CreateSpriteFromTable(table) : nullptr;
}

Vector2 GuiDrawing::GetSpritePosition(const Sprite* sprite)
{
    // A null sprite gives the zero position.
    return sprite != nullptr ? sprite->GetPosition() : Vector2{};
}

Rect GuiDrawing::GetSourceRect(const Sprite* sprite)
{
    return sprite != nullptr ? sprite->GetSrcRect() : Rect{};
}

// The part becomes the sprite's source rectangle before drawing and is not restored, so a later
// Draw of the same sprite shows this part.
void GuiDrawing::DrawPart(Sprite* sprite, const Rect& source, const Vector2& position)
{
    if (sprite != nullptr)
    {
        sprite->SetSrcRectF(source);
        sprite->Draw(CheckedInteger<int>(position.x), CheckedInteger<int>(position.y));
    }
}

void GuiDrawing::Draw(Sprite* sprite, const Vector2& position)
{
    if (sprite != nullptr)
    {
        sprite->Draw(CheckedInteger<int>(position.x), CheckedInteger<int>(position.y));
    }
}

// The float position is passed on as it is, so clipped pieces keep their fractions.
void GuiDrawing::DrawPartInRect(Sprite* sprite, const Rect& source, const Rect& clip, const Vector2& position)
{
    if (sprite != nullptr)
    {
        sprite->DrawInRect(source, clip, position.x, position.y);
    }
}

void GuiDrawing::SetSourceRect(Sprite* sprite, const Rect& source)
{
    if (sprite != nullptr)
    {
        sprite->SetSrcRectF(source);
    }
}

// With a loaded texture the rectangle is read against the texture's width and height; with no
// sprite or no texture it is read plainly by GetRect.
bool GuiDrawing::ReadPart(const Sprite* sprite, const LuaValue& value, Rect& part)
{
    const Texture* texture = sprite != nullptr ? sprite->GetTexture() : nullptr;
    return texture != nullptr ? value.GetPictureRect(part, texture->GetWidth(), texture->GetHeight())
                              : value.GetRect(part);
}

void GuiDrawing::SetColour(Sprite* sprite, const Colour& colour)
{
    if (sprite != nullptr)
    {
        sprite->SetColourV(colour);
    }
}

// Only alpha is replaced: a colour of 1, 0.5, 0.5, 1 given alpha 0.3 becomes 1, 0.5, 0.5, 0.3.
void GuiDrawing::SetAlpha(Sprite* sprite, float alpha)
{
    if (sprite != nullptr)
    {
        Colour colour = sprite->GetColour();
        colour.alpha = alpha;
        sprite->SetColourV(colour);
    }
}

AnimatedSprite* GuiDrawing::CreateAnimatedSpriteFromTable(const LuaValue& table)
{
    SpriteManager* sprites = SpriteManager::Peek();
    return sprites != nullptr ? sprites->CreateAnimatedSpriteFromTable(table) : nullptr;
}

Vector2 GuiDrawing::GetSpritePosition(const AnimatedSprite* sprite)
{
    return sprite != nullptr ? sprite->GetPosition() : Vector2{};
}

std::size_t GuiDrawing::GetFrameCount(const AnimatedSprite* sprite)
{
    // A null sprite has zero frames.
    return sprite != nullptr ? sprite->GetFrameCount() : 0;
}

void GuiDrawing::DrawFrame(AnimatedSprite* sprite, std::uint16_t frame, const Vector2& position)
{
    if (sprite != nullptr)
    {
        // The frame is forwarded unchecked here.
        sprite->DrawFrame(frame, CheckedInteger<int>(position.x), CheckedInteger<int>(position.y));
    }
}

void GuiDrawing::SetColour(AnimatedSprite* sprite, const Colour& colour)
{
    if (sprite != nullptr)
    {
        sprite->SetColourV(colour);
    }
}

// Works as the Sprite overload does: alpha is replaced and the colour kept.
void GuiDrawing::SetAlpha(AnimatedSprite* sprite, float alpha)
{
    if (sprite != nullptr)
    {
        Colour colour = sprite->GetColour();
        colour.alpha = alpha;
        sprite->SetColourV(colour);
    }
}

} // namespace Korrin
