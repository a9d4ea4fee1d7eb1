#pragma once

#include "engine/Script/LuaBudget.h"
#include "engine/Script/LuaValue.h"

#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <string>

namespace Korrin
{

// One interpreter state with only what data needs (LuaDataLibraries), made for one load and closed with
// the object. Each file run into it has its own budget of instructions and memory (LuaBudget); a file
// over it is damaged. Data files run into it leave tables that are read through LuaValue; copy strings
// out before the script object goes.
class LuaScript
{
public:
    // The most bytes a file in Lua syntax may have: the largest of the game's data has some 47 KB. A
    // larger file is damaged, refused before it is read; what a smaller one costs to compile is in its
    // budget.
    static constexpr std::uint32_t kMostFileBytes = 2u * 1024u * 1024u;

    // How a load ended. Only ScriptFailed is a failure of the file itself (asked once, in the report box,
    // as a missing file is): the tables a failed script set before its error stay readable.
    enum class LoadResult
    {
        Ran,
        FileMissing,
        ScriptFailed,
    };
    // What a missing file is: an error report (the file is required) or one log line (it is optional).
    enum class IfMissing
    {
        Report,
        Log,
    };

    LuaScript();
    ~LuaScript();
    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;

    // Reads the file (its name lower-cased) through the file system and runs it in protected mode.
    LoadResult LoadFile(const std::string& name, IfMissing ifMissing);

    // Pushes the global of that name (read raw) and refers to it; restore the top afterwards
    // (LuaStackGuard).
    LuaValue GetGlobal(const char* name);

    // One log line naming the file last loaded, what is wrong with its data and why: said before a report
    // whose own text names no file.
    void LogFault(const std::string& fault) const;
    // A table the game needs is not in the file last loaded (a file cut short may still run): logged with
    // what follows from it, and asked once, as any damaged data file (a missing file has said so itself).
    void ReportMissingTable(const std::string& table, const std::string& consequence) const;

    bool IsOpen() const { return mOpen; }
    // What the file last run spent of its budget.
    const LuaBudget& GetBudget() const { return mBudget; }
    lua_State* GetState() const { return mState; }

private:
    LoadResult Load(const std::string& lowered, IfMissing ifMissing);
    // Says, when another data file named this missing one, that it did.
    void LogNamedBy() const;
    LoadResult RunChunk(const std::string& name, const char* bytes, std::size_t size);
    void ReportDamaged(const std::string& name, const std::string& reason) const;

    // The state's allocator: made before it, gone after it.
    LuaBudget mBudget;
    lua_State* mState = nullptr;
    bool mOpen = false;
    // The last load: the file's name, how it ended and, for a script that failed, the interpreter's message.
    std::string mFileName;
    std::string mNamedBy;
    LoadResult mLoadResult = LoadResult::Ran;
    std::string mError;
};

} // namespace Korrin
