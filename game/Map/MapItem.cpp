/*
 * Fills a map item from one Lua table entry and turns its effect clock into an opacity; Load
 * overwrites only the fields whose keys hold numbers, leaving the others at their defaults.
 */
#include "game/Map/MapItem.h"

#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"

#include <algorithm>

namespace
{

constexpr float kShortestEffect = 1e-6f;

} // namespace

void MapItem::Load(const LuaValue& table)
{
    Korrin::LuaStackGuard guard(table.GetState());
    table.GetField("Pos").GetVector2(pos);
    if (const LuaValue depth = table.GetField("Z"); depth.Expect(LuaValue::Kind::Number))
    {
        z = depth.ToFloat();
    }
    if (const LuaValue kind = table.GetField("Effect"); kind.Expect(LuaValue::Kind::Number))
    {
        // The number is converted through CheckedInteger to 16 bits before it widens into effect.
        effect = Korrin::CheckedInteger<std::uint16_t>(kind.ToFloat());
    }
    if (const LuaValue draw = table.GetField("Draw"); draw.Expect(LuaValue::Kind::Number))
    {
        visible = draw.ToFloat() > 0.0f;
    }
    if (const LuaValue length = table.GetField("TimeEffect"); length.Expect(LuaValue::Kind::Number))
    {
        timeEffect = length.ToFloat();
    }
    if (const LuaValue extra = table.GetField("AddFunctional"); extra.Expect(LuaValue::Kind::Number))
    {
        functional = Korrin::CheckedInteger<std::uint16_t>(extra.ToFloat());
    }
}

float MapItem::FadeAlpha() const
{
    if (!running)
    {
        return 1.0f;
    }
    // Example: visible with time 0.75 and timeEffect 1.5 gives 0.5; going, the same numbers give
    // (1.5 - 0.75) / 1.5 = 0.5; past the end the clamp holds 0 or 1.
    const float alpha = visible ? time / EffectLength() : (timeEffect - time) / EffectLength();
    return std::clamp(alpha, 0.0f, 1.0f);
}

float MapItem::EffectLength() const
{
    return timeEffect > kShortestEffect ? timeEffect : kShortestEffect;
}
