/*
 * Loads from a Lua list file, for each animation name, a map from goods frame id to a Correction,
 * and looks entries up by name and id. Load walks a global table. Each table entry with a string
 * "name" gives its "data" elements, and each element needs a numeric "id" (ReadId) and has its
 * fields filled by ReadEntry. Maps are filled by emplace, so a repeated name or id keeps its first
 * value.
 */
#include "game/Entity/CorrectionTable.h"

#include "engine/Log/LogManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "game/Entity/Correction.h"

#include <cmath>
#include <lua.hpp>
#include <utility>

namespace
{

// ToNumberIn bounds ids to 0..kMaxId before truncation. For example, 12.9 becomes 12.
constexpr double kMaxId = 65535.0;

bool IsStringValue(const LuaValue& value)
{
    // Checks the Lua type, so a numeric name is not taken as a string.
    return lua_type(value.GetState(), value.GetIndex()) == LUA_TSTRING;
}

// The goods frame of an element: its "id" truncated toward zero. Frames of a sprite are numbered in
// 16 bits: an id outside them is taken to the nearest one, logged. False when the element has none.
bool ReadId(const LuaValue& element, const std::string& file, std::uint32_t& id)
{
    // The guard restores the stack after the field is pushed.
    Korrin::LuaStackGuard guard(element.GetState());
    const LuaValue value = element.GetField("id");
    if (value.IsNil())
    {
        // Named in the log, so that a look missing its placement is traced to its line of data.
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("%s: %s has no \"id\" and is left out", file.c_str(), element.GetKey().c_str());
        }
        return false;
    }
    if (!value.Expect(LuaValue::Kind::Number))
    {
        return false;
    }
    // Truncation follows the bounding, so negative ids end at 0 and large ids at 65535.
    id = static_cast<std::uint32_t>(std::trunc(value.ToNumberIn(0.0, kMaxId)));
    return true;
}

} // namespace

void CorrectionTable::Load(const std::string& file, const std::string& tableName)
{
    // An empty file name is logged and nothing is loaded.
    if (file.empty())
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("Error loading file! file - %s", file.c_str());
        }
        return;
    }
    Korrin::LuaScript script;
    script.LoadFile(file, Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue table = script.GetGlobal(tableName.c_str());
    table.ForEachEntry(
        [this, &file](const LuaValue& /*key*/, const LuaValue& entry)
        {
            // Entries that are not tables, or that have no string name, are skipped without a log
            // line.
            if (!entry.IsTable())
            {
                return;
            }
            const LuaValue name = entry.GetField("name");
            if (!IsStringValue(name))
            {
                return;
            }
            // An entry whose elements all fail still adds its name with an empty map.
            std::map<std::uint32_t, Correction> ids;
            entry.GetField("data").ForEachEntry(
                [&ids, &file](const LuaValue& /*position*/, const LuaValue& element)
                {
                    std::uint32_t id = 0;
                    if (!element.IsTable() || !ReadId(element, file, id))
                    {
                        return;
                    }
                    // Fields that the element lacks keep the Correction's default values.
                    Correction correction;
                    ReadEntry(correction, element.GetState(), element.GetIndex());
                    ids.emplace(id, correction);
                });
            // A name already loaded keeps its earlier map, and this one is dropped.
            mTable.emplace(name.ToString(), std::move(ids));
        });
}

const Correction* CorrectionTable::Find(const std::string& animation, std::uint32_t id) const
{
    const auto ids = mTable.find(animation);
    if (ids == mTable.end())
    {
        return nullptr;
    }
    // The address stays valid as long as the table entry lives, because the map is node-based.
    const auto found = ids->second.find(id);
    return found != ids->second.end() ? &found->second : nullptr;
}

void CorrectionTable::ReadEntry(Correction& out, lua_State* state, int index)
{
    if (lua_type(state, index) != LUA_TTABLE)
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("Error loading correction data table! object is not a table");
        }
        return;
    }
    // A relative index is made absolute so that the pushes below do not shift it. For example,
    // with a top of 5, -1 becomes 5.
    const int table = index < 0 ? lua_gettop(state) + index + 1 : index;
    const struct
    {
        const char* key;
        float* field;
    } fields[] = {{"angle", &out.angle}, {"sX", &out.sX}, {"sY", &out.sY}, {"pX", &out.pX}, {"pY", &out.pY}};
    for (const auto& field : fields)
    {
        // The guard pops each pushed key's value before the next field.
        Korrin::LuaStackGuard guard(state);
        lua_pushstring(state, field.key);
        // rawget reads the field without metamethods.
        lua_rawget(state, table);
        // lua_isnumber also accepts numeric strings, which lua_tonumber converts.
        if (lua_isnumber(state, -1) != 0)
        {
            *field.field = static_cast<float>(lua_tonumber(state, -1));
        }
    }
}
