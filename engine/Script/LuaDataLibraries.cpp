#include "engine/Script/LuaDataLibraries.h"

#include "engine/Log/EscapedText.h"
#include "engine/Script/LuaBudget.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace Korrin
{

namespace
{

// The system, files, modules and chunks from text or bytes are not data's. A full collection is work the
// instruction count does not see, a coroutine would run outside it, and a proxy's finalizer after the
// file's limits are lifted.
constexpr const char* kLeftOutGlobals[] = {"dofile",         "loadfile", "load",     "loadstring", "require",
                                           "module",         "package",  "os",       "io",         "debug",
                                           "collectgarbage", "newproxy", "coroutine"};
// Pattern matching backtracks inside the interpreter, where no instruction is counted: a short pattern can
// run for hours. A dumped function could only be loaded by "load", which is left out.
constexpr const char* kLeftOutStringFunctions[] = {"find", "match", "gmatch", "gfind", "gsub", "dump"};

// Functions whose work grows with their arguments or results are charged for it, as if it were
// instructions: a string's bytes (copied or scanned some sixteen at the cost of one instruction), a
// table's elements (moved or compared one at a time), each value returned.
constexpr std::uint64_t kBytesPerInstruction = LuaBudget::kBytesPerInstruction;

enum class Cost : int
{
    Strings,     // the values returned and the bytes of the strings passed and returned
    TableLength, // that, and the length of the table passed first
    TableInsert, // that when a position is given, for the elements moved up from it
    TableRemove, // that when a position is given, for the elements moved down to it
    TableSorted, // that, and the length times its logarithm
    TableWalk,   // that, and a walk begun (WalkNext)
    RepeatCount, // that, and the count of repeats (an empty string repeated still loops)
};

std::uint64_t StringBytes(lua_State* state, int first, int last)
{
    std::uint64_t cost = 0;
    for (int index = first; index <= last; ++index)
    {
        if (lua_type(state, index) == LUA_TSTRING)
        {
            cost += lua_objlen(state, index) / kBytesPerInstruction;
        }
    }
    return cost;
}

// Finding a table's next key scans its empty slots inside the interpreter, from the key given: a walk
// begun anew may scan as many slots as the state's memory holds, some sixteen bytes each. Charging one
// instruction per 4 KiB held keeps a file that begins walks over and over to a fraction of a second,
// and a walk of a small table in a file of a megabyte to some 250 instructions. Going on from the key
// last given scans each slot once in the whole walk.
std::uint64_t WalkBegun(lua_State* state)
{
    return LuaBudget::BytesInUse(state) / 4096u;
}

std::uint64_t CostBeforeCall(lua_State* state, Cost cost, int arguments)
{
    std::uint64_t charged = 1 + StringBytes(state, 1, arguments);
    const std::uint64_t length = lua_type(state, 1) == LUA_TTABLE ? lua_objlen(state, 1) : 0;
    switch (cost)
    {
    case Cost::Strings:
        break;
    case Cost::TableLength:
        charged += length;
        break;
    case Cost::TableInsert:
        // Appending moves nothing.
        charged += arguments >= 3 ? length : 0u;
        break;
    case Cost::TableRemove:
        // Taking the last moves nothing.
        charged += arguments >= 2 ? length : 0u;
        break;
    case Cost::TableSorted:
        charged += length * static_cast<std::uint64_t>(std::log2(static_cast<double>(length) + 1.0) + 1.0);
        break;
    case Cost::TableWalk:
        charged += WalkBegun(state);
        break;
    case Cost::RepeatCount:
        if (lua_type(state, 2) == LUA_TNUMBER)
        {
            const double count = lua_tonumber(state, 2);
            // Far over any limit: counted as just over it.
            charged += count > 0.0 ? static_cast<std::uint64_t>(std::fmin(count, 1e15)) : 0u;
        }
        break;
    }
    return charged;
}

// The function of upvalue 1, called with every argument and charged as upvalue 2 says.
int ChargedCall(lua_State* state)
{
    const int arguments = lua_gettop(state);
    const auto cost = static_cast<Cost>(lua_tointeger(state, lua_upvalueindex(2)));
    LuaBudget::Charge(state, CostBeforeCall(state, cost, arguments));
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, arguments, LUA_MULTRET);
    const int results = lua_gettop(state);
    LuaBudget::Charge(state, static_cast<std::uint64_t>(results) + StringBytes(state, 1, results));
    return results;
}

// "next", charged by WalkBegun unless it goes on from the key it last gave for the table (upvalue 1 holds
// that key by table, weakly).
int WalkNext(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    lua_settop(state, 2);
    lua_pushvalue(state, 1);
    lua_rawget(state, lua_upvalueindex(1));
    const bool goesOn = !lua_isnil(state, 2) && lua_rawequal(state, 2, 3) != 0;
    lua_settop(state, 2);
    LuaBudget::Charge(state, goesOn ? 1u : 1u + WalkBegun(state));
    lua_pushvalue(state, 2);
    if (lua_next(state, 1) == 0)
    {
        lua_pushvalue(state, 1);
        lua_pushnil(state);
        lua_rawset(state, lua_upvalueindex(1));
        lua_pushnil(state);
        return 1;
    }
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 3);
    lua_rawset(state, lua_upvalueindex(1));
    return 2;
}

// "pairs", walking with the charged "next" (upvalue 1).
int WalkPairs(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    lua_pushnil(state);
    return 3;
}

// Sets the globals "next" and "pairs" to the charged walk.
void OpenWalk(lua_State* state)
{
    lua_newtable(state);
    lua_newtable(state);
    lua_pushstring(state, "k");
    lua_setfield(state, -2, "__mode");
    lua_setmetatable(state, -2);
    lua_pushcclosure(state, &WalkNext, 1);
    lua_pushvalue(state, -1);
    lua_setfield(state, LUA_GLOBALSINDEX, "next");
    lua_pushcclosure(state, &WalkPairs, 1);
    lua_setfield(state, LUA_GLOBALSINDEX, "pairs");
}

// "pcall", which passes on an error of the file's limits: a file that catches it goes no further.
int GuardedPcall(lua_State* state)
{
    luaL_checkany(state, 1);
    const int status = lua_pcall(state, lua_gettop(state) - 1, LUA_MULTRET, 0);
    if (status != 0 && LuaBudget::IsSpent(state))
    {
        return lua_error(state);
    }
    lua_pushboolean(state, status == 0 ? 1 : 0);
    lua_insert(state, 1);
    return lua_gettop(state);
}

// "xpcall". The interpreter would call the message handler inside the hook that raised a limit's error,
// where no hook runs and so no limit holds: a handler that never ends would hang the game. The handler is
// called here instead, once the error has come back, with every limit holding; an error of the limits is
// passed on without it.
int GuardedXpcall(lua_State* state)
{
    luaL_checkany(state, 2);
    lua_settop(state, 2);
    lua_insert(state, 1); // the handler below the function
    if (lua_pcall(state, 0, LUA_MULTRET, 0) == 0)
    {
        lua_pushboolean(state, 1);
        lua_replace(state, 1);
        return lua_gettop(state);
    }
    if (LuaBudget::IsSpent(state))
    {
        return lua_error(state);
    }
    lua_pushvalue(state, 1);
    lua_insert(state, -2);
    if (lua_pcall(state, 1, 1, 0) != 0)
    {
        if (LuaBudget::IsSpent(state))
        {
            return lua_error(state);
        }
        // As the interpreter says of a handler that fails.
        lua_pop(state, 1);
        lua_pushliteral(state, "error in error handling");
    }
    lua_pushboolean(state, 0);
    lua_insert(state, -2);
    return 2;
}

// "print", whose text from a data file reaches the standard output with its control characters escaped,
// as it would reach the log: no line of its own in the middle of another, no command to the terminal.
int EscapedPrint(lua_State* state)
{
    const int arguments = lua_gettop(state);
    lua_getglobal(state, "tostring");
    for (int index = 1; index <= arguments; ++index)
    {
        lua_pushvalue(state, -1);
        lua_pushvalue(state, index);
        lua_call(state, 1, 1);
        if (lua_type(state, -1) != LUA_TSTRING)
        {
            return luaL_error(state, LUA_QL("tostring") " must return a string to " LUA_QL("print"));
        }
        lua_replace(state, index);
    }
    // No call into the interpreter from here on: nothing can jump past the strings' ends.
    std::string line;
    for (int index = 1; index <= arguments; ++index)
    {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        line += (index > 1 ? "\t" : "") + EscapedText(std::string_view(text, length));
    }
    line += '\n';
    std::fputs(line.c_str(), stdout);
    return 0;
}

void OpenLibrary(lua_State* state, lua_CFunction open, const char* name)
{
    lua_pushcfunction(state, open);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

void SetGlobalNil(lua_State* state, const char* name)
{
    lua_pushnil(state);
    lua_setfield(state, LUA_GLOBALSINDEX, name);
}

// Replaces the named functions of the table at the top with charged calls of themselves.
void ChargeFunctions(lua_State* state, const std::vector<std::string>& names, Cost cost)
{
    for (const std::string& name : names)
    {
        lua_getfield(state, -1, name.c_str());
        if (!lua_iscfunction(state, -1))
        {
            lua_pop(state, 1);
            continue;
        }
        lua_pushinteger(state, static_cast<lua_Integer>(cost));
        lua_pushcclosure(state, &ChargedCall, 2);
        lua_setfield(state, -2, name.c_str());
    }
}

} // namespace

void LuaDataLibraries::Open(lua_State* state)
{
    OpenLibrary(state, luaopen_base, "");
    OpenLibrary(state, luaopen_string, LUA_STRLIBNAME);
    OpenLibrary(state, luaopen_table, LUA_TABLIBNAME);
    OpenLibrary(state, luaopen_math, LUA_MATHLIBNAME);
    for (const char* name : kLeftOutGlobals)
    {
        SetGlobalNil(state, name);
    }

    OpenWalk(state);
    lua_register(state, "pcall", &GuardedPcall);
    lua_register(state, "xpcall", &GuardedXpcall);
    lua_register(state, "print", &EscapedPrint);
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    ChargeFunctions(state, {"tonumber", "tostring", "print", "select", "unpack"}, Cost::Strings);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_STRLIBNAME);
    for (const char* name : kLeftOutStringFunctions)
    {
        lua_pushnil(state);
        lua_setfield(state, -2, name);
    }
    ChargeFunctions(state, {"byte", "char", "format", "len", "lower", "reverse", "sub", "upper"},
                    Cost::Strings);
    ChargeFunctions(state, {"rep"}, Cost::RepeatCount);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_TABLIBNAME);
    ChargeFunctions(state, {"concat", "foreachi"}, Cost::TableLength);
    ChargeFunctions(state, {"foreach", "maxn"}, Cost::TableWalk);
    ChargeFunctions(state, {"insert"}, Cost::TableInsert);
    ChargeFunctions(state, {"remove"}, Cost::TableRemove);
    ChargeFunctions(state, {"sort"}, Cost::TableSorted);
    lua_pop(state, 1);
}

} // namespace Korrin
