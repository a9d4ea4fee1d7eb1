/*
 * Reads MapSettings.lua into a list of level records and the two progress levels, and answers
 * cost-table questions about a level's required goods. Load builds one level from each table entry
 * of the global MapSettings, skipping entries that are not tables, then reads the progress levels
 * bounded by the list's length. GetLevel reports any index past the list.
 */
#include "game/Map/MapSettings.h"

#include "engine/Log/ReportAssert.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "game/Game/Tables/CostRecord.h"
#include "game/Game/Tables/TableCost.h"

#include <algorithm>
#include <lua.hpp>

namespace
{

// A script number cut towards zero; what lies outside 32 bits is held at the nearest end.
std::int32_t ToInteger(const LuaValue& value)
{
    // Reads the number at the value's own stack slot, so the value must still be on the Lua stack
    // when this runs.
    return Korrin::CheckedInteger<std::int32_t>(lua_tonumber(value.GetState(), value.GetIndex()));
}

// 0 when the key is missing or not a number.
std::int32_t IntegerField(const LuaValue& table, const char* key)
{
    Korrin::LuaStackGuard guard(table.GetState());
    const LuaValue value = table.GetField(key);
    return value.Expect(LuaValue::Kind::Number) ? ToInteger(value) : 0;
}

MapSettings::LevelSettings ReadLevel(const LuaValue& entry)
{
    MapSettings::LevelSettings level;
    Korrin::LuaStackGuard guard(entry.GetState());
    const LuaValue scenery = entry.GetField("sceneryItem");
    // A level without a numeric sceneryItem gets -1, which the map treats as no item.
    level.sceneryItem = scenery.Expect(LuaValue::Kind::Number) ? ToInteger(scenery) : -1;
    entry.GetField("shopItems")
        .ForEachEntry(
            [&level](const LuaValue& /*key*/, const LuaValue& item)
            {
                if (item.IsTable())
                {
                    // Each table in shopItems becomes one requirement; a missing id or upgrade
                    // reads as 0, and entries that are not tables are dropped.
                    level.shopItems.push_back({IntegerField(item, "id"), IntegerField(item, "upgrade")});
                }
            });
    return level;
}

} // namespace

std::uint8_t MapSettings::MapShopUpgrade::CostId() const
{
    // For example, -5 gives 0 and 300 gives 255.
    return static_cast<std::uint8_t>(std::clamp(id, 0, 255));
}

bool MapSettings::MapShopUpgrade::IsMissing(const TableCost* table) const
{
    CostRecord record;
    // The range is checked on id itself, so an id of 300 is not taken as cost id 255 and counts as
    // missing. Example: a good owned at upgradeLevel 1 with upgrade 2 required is still missing.
    const bool known = table != nullptr && id >= 0 && id <= 255 && table->GetCost(CostId(), record);
    return !known || record.owned == 0 || record.upgradeLevel < upgrade;
}

void MapSettings::Load()
{
    Korrin::LuaScript script;
    script.LoadFile("MapSettings.lua", Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    script.GetGlobal("MapSettings")
        .ForEachEntry(
            [this](const LuaValue& /*key*/, const LuaValue& entry)
            {
                if (entry.IsTable())
                {
                    mLevels.push_back(ReadLevel(entry));
                }
            });
    // The boards take levels of this list (one past its end: never); a level outside is a damaged file,
    // clamped and logged, which plays as before.
    const double lastLevel = static_cast<double>(mLevels.size() + 1);
    const LuaValue start = script.GetGlobal("ProgressStartLevel");
    if (start.Expect(LuaValue::Kind::Number))
    {
        // With 30 levels, each progress level is held to 0..31 before it becomes an integer.
        mProgressStartLevel = Korrin::CheckedInteger<std::int32_t>(start.ToNumberIn(0.0, lastLevel));
    }
    const LuaValue swap = script.GetGlobal("ProgressSwapLevel");
    if (swap.Expect(LuaValue::Kind::Number))
    {
        mProgressSwapLevel = Korrin::CheckedInteger<std::int32_t>(swap.ToNumberIn(0.0, lastLevel));
    }
}

const MapSettings::LevelSettings& MapSettings::GetLevel(std::uint32_t index) const
{
    if (index >= mLevels.size())
    {
        Korrin::ReportAndBreak("Trying to get wrong level while loading map settings!", Korrin::kGameModule,
                               "Source\\MapSettings", 108);
    }
    return mLevels[index];
}
