#pragma once

#include <lua.hpp>

namespace Korrin
{

// What a data file may call: the base functions, string, table and math, and nothing that reaches the
// system or the interpreter itself. A call to anything else fails as a call to a missing function does,
// which names it.
class LuaDataLibraries
{
public:
    static void Open(lua_State* state);
};

} // namespace Korrin
