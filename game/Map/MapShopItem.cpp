/*
 * Reads one shop good from its Lua table: place, first icon frame, most points and hover hint.
 * Index, MaxPoints and Hint are each read only when of the expected kind.
 */
#include "game/Map/MapShopItem.h"

#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"

void MapShopItem::Load(const LuaValue& table)
{
    if (!table.IsTable())
    {
        return;
    }
    Korrin::LuaStackGuard guard(table.GetState());
    table.GetField("Pos").GetVector2(position);
    if (const LuaValue index = table.GetField("Index"); index.Expect(LuaValue::Kind::Number))
    {
        // A frame and a count of 16 bits: one outside takes the nearest bound, logged.
        firstIconFrame = Korrin::CheckedInteger<std::uint16_t>(index.ToNumberIn(0.0, 65535.0));
    }
    // The same 16-bit range as the frame: above 65535 gives 65535, below 0 gives 0.
    if (const LuaValue most = table.GetField("MaxPoints"); most.Expect(LuaValue::Kind::Number))
    {
        maxPoints = Korrin::CheckedInteger<std::uint16_t>(most.ToNumberIn(0.0, 65535.0));
    }
    if (const LuaValue hint = table.GetField("Hint"); hint.Expect(LuaValue::Kind::String))
    {
        hintName = hint.ToString();
    }
}
