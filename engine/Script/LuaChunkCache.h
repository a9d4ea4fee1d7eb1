#pragma once

#include <cstddef>
#include <lua.hpp>
#include <string>

namespace Korrin
{

// The compiled chunks of the data files run so far, by chunk name and source text. The same file is run
// again and again (a layout file once for each of its windows, a sprite table once for each sprite), and
// compiling its text is most of what running it costs. A chunk is taken from here only when its text is
// byte for byte the one compiled, so what runs is always what the file says.
class LuaChunkCache
{
public:
    // As luaL_loadbuffer: pushes the chunk compiled (or its error message) and returns 0 (or the error).
    // Compiling is charged to the state's budget (LuaBudget) when it is armed.
    static int Load(lua_State* state, const char* source, std::size_t size, const std::string& chunkName);

    // A chunk that does not compile, or went over its limits as it was compiled or ran (LuaBudget), does
    // so again whenever it is read: the game reads some files once for each of their pictures, and
    // compiling or running such a file each time would stall the game for as long again. Its reason is
    // kept with its text, which alone it stands for.
    static void RememberDamaged(const std::string& chunkName, const char* source, std::size_t size,
                                const std::string& reason);
    // Whether this text of the chunk was found damaged before, and why.
    static bool FindDamaged(const std::string& chunkName, const char* source, std::size_t size,
                            std::string& reason);
};

} // namespace Korrin
