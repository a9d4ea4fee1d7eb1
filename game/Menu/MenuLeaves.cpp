/*
 * Loads swaying leaves from a Lua table and animates them. LoadFromTable creates the shared leaf
 * sprite, fills the list of source rectangles with their pivots, and fills the list of leaves,
 * each of which names a rectangle by index. Update eases the target speed back to the base speed,
 * moves the sway speed toward the target, then turns each leaf; Draw tints and draws each leaf.
 * The sprite comes from the sprite manager and is handed back to it on destruction.
 */
#include "game/Menu/MenuLeaves.h"

#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "game/Util/ListBound.h"

#include <cmath>
#include <cstddef>

namespace
{

// A speed already equal to its aim gets a step of zero.
float Sign(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

} // namespace

MenuLeaves::MenuLeaves() = default;

MenuLeaves::~MenuLeaves()
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
        sprites != nullptr && mLeafSprite != nullptr)
    {
        sprites->DeleteSprite(mLeafSprite);
    }
}

// The table is read only when the global exists and is a table; otherwise the leaves keep what
// they had.
void MenuLeaves::Load(const std::string& table, const std::string& file)
{
    Korrin::LuaScript script;
    script.LoadFile(file, Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    if (const LuaValue global = script.GetGlobal(table.c_str()); global.Expect(LuaValue::Kind::Table))
    {
        LoadFromTable(global);
    }
}

void MenuLeaves::LoadFromTable(const LuaValue& table)
{
    Korrin::LuaStackGuard guard(table.GetState());
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        mLeafSprite = sprites->CreateSpriteFromTable(table);
    }
    const LuaValue velocity = table.GetField("Velocity");
    // All three speeds restart at the script's Velocity, so no gust carries over a reload.
    baseSpeed = velocity.Expect(LuaValue::Kind::Number) ? velocity.ToFloat() : kDefaultSpeed;
    swaySpeed = baseSpeed;
    targetSpeed = baseSpeed;

    // A list found in the table replaces the old one; an entry is kept only if it holds six
    // numbers.
    if (const LuaValue rects = table.GetField("SrcRectList"); rects.Expect(LuaValue::Kind::Table))
    {
        mRects.clear();
        rects.ForEachEntry(
            [this](const LuaValue& /*key*/, const LuaValue& entry)
            {
                LeafRect rect;
                if (entry.GetFloat6(rect.source.left, rect.source.top, rect.source.right, rect.source.bottom,
                                    rect.pivotX, rect.pivotY))
                {
                    mRects.push_back(rect);
                }
            });
    }
    if (const LuaValue leaves = table.GetField("LeavesList"); leaves.Expect(LuaValue::Kind::Table))
    {
        mLeaves.clear();
        // Leaves are admitted up to kMostLeaves; an entry without nine numbers is skipped.
        ListBound bound(leaves.GetKey(), "leaves", kMostLeaves);
        leaves.ForEachEntry(
            [this, &bound](const LuaValue& /*key*/, const LuaValue& entry)
            {
                if (!bound.Admit())
                {
                    return;
                }
                Leaf leaf;
                float rect = 0.0f;
                if (entry.GetFloat9(leaf.x, leaf.y, leaf.baseAngle, leaf.scale, rect, leaf.colour.red,
                                    leaf.colour.green, leaf.colour.blue, leaf.colour.alpha))
                {
                    leaf.rect = Korrin::CheckedInteger<std::int32_t>(rect, -1);
                    mLeaves.push_back(leaf);
                }
            });
    }
}

void MenuLeaves::Update(float dt)
{
    // Both speeds are held between baseSpeed and five times it. With a base of 0.05, a target of
    // 0.25 falls by 0.1 per second and is back at the base after two seconds; the clamp at the
    // base absorbs a last step that would pass it.
    const float most = baseSpeed * kMostSpeedFactor;
    if (targetSpeed != baseSpeed)
    {
        targetSpeed += 0.1f * dt * Sign(baseSpeed - targetSpeed);
    }
    targetSpeed = targetSpeed > most ? most : targetSpeed;
    targetSpeed = targetSpeed < baseSpeed ? baseSpeed : targetSpeed;
    if (swaySpeed != targetSpeed)
    {
        // The step is not cut at the target: the sway may pass it and come back the next frame.
        swaySpeed += 0.2f * dt * Sign(targetSpeed - swaySpeed);
    }
    swaySpeed = swaySpeed < baseSpeed ? baseSpeed : swaySpeed;
    swaySpeed = swaySpeed > most ? most : swaySpeed;
    for (Leaf& leaf : mLeaves)
    {
        // At a sway speed of 0.05 the phase grows by one radian per second. The absolute sine
        // keeps each angle between baseAngle and baseAngle + kSwing.
        leaf.phase += swaySpeed * 20.0f * dt;
        leaf.angle = std::fabs(std::sin(leaf.phase + leaf.baseAngle)) * kSwing + leaf.baseAngle;
    }
}

void MenuLeaves::Draw()
{
    if (mLeafSprite == nullptr)
    {
        return;
    }
    for (const Leaf& leaf : mLeaves)
    {
        // Called as NullSprite::SetColour to bypass this class's override, which would set every
        // leaf's factor. The tint is the leaf's own colour times the factor.
        mLeafSprite->NullSprite::SetColour(
            leaf.colour.red * leaf.factor.red, leaf.colour.green * leaf.factor.green,
            leaf.colour.blue * leaf.factor.blue, leaf.colour.alpha * leaf.factor.alpha);
        const LeafRect& rect = mRects[static_cast<std::size_t>(leaf.rect < 0 ? mRects.size() : leaf.rect)];
        mLeafSprite->SetSrcRectF(rect.source);
        mLeafSprite->DrawEx(leaf.x, leaf.y, leaf.scale, leaf.scale, leaf.angle, rect.pivotX, rect.pivotY);
    }
}

void MenuLeaves::SetColour(float red, float green, float blue, float alpha)
{
    for (Leaf& leaf : mLeaves)
    {
        leaf.factor = Korrin::Colour{red, green, blue, alpha};
    }
}
