#include "engine/Script/LuaScript.h"

#include "engine/File/FileData.h"
#include "engine/File/FileSysLocal.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Script/LuaChunkCache.h"
#include "engine/Script/LuaDataLibraries.h"
#include "engine/Util/ValueText.h"

#include <string_view>

namespace Korrin
{

namespace
{

constexpr const char* kLuaScriptSource = "Source\\Script\\LuaScript";

// Precompiled chunks are not data: the interpreter does not check them and a damaged one can crash it.
// It takes any chunk that begins with the signature's first byte for one, so that byte alone refuses it.
bool IsPrecompiled(const char* bytes, std::size_t size)
{
    return size > 0 && bytes[0] == LUA_SIGNATURE[0];
}

} // namespace

LuaScript::LuaScript() : mState(mBudget.NewState())
{
    if (mState == nullptr)
    {
        ReportAndBreak("Error Initializing luan", kEngineModule, kLuaScriptSource, 321);
        return;
    }
    LuaDataLibraries::Open(mState);
    mOpen = true;
}

LuaScript::~LuaScript()
{
    ReportFileScope::Leave(this);
    if (mOpen)
    {
        lua_close(mState);
    }
}

LuaScript::LoadResult LuaScript::LoadFile(const std::string& name, IfMissing ifMissing)
{
    const std::string lowered = ToLower(name);
    mFileName = lowered;
    // The data file that named this one, if any: a missing file is its fault too (a damaged name).
    mNamedBy = ReportFileScope::CurrentFile();
    // Reports raised while this script's data is read, here or by its caller, are caused by its file.
    ReportFileScope::Enter(this, mFileName);
    mError.clear();
    mLoadResult = Load(lowered, ifMissing);
    return mLoadResult;
}

LuaScript::LoadResult LuaScript::Load(const std::string& lowered, IfMissing ifMissing)
{
    FileData data;
    FileSysManager* files = FileSysManager::GetInstance();
    const FileSysLocal::ReadResult read = files != nullptr
                                              ? files->ReadDataFile(lowered, data, kMostFileBytes)
                                              : FileSysLocal::ReadResult::Missing;
    if (read == FileSysLocal::ReadResult::TooLarge)
    {
        // Reported as it was refused; what the file's readers log says why.
        mError = "the file is larger than " + std::to_string(kMostFileBytes / (1024u * 1024u)) + " MiB";
        return LoadResult::ScriptFailed;
    }
    if (read == FileSysLocal::ReadResult::Refused)
    {
        // Reported as the fault of the file that named it: there is no file of the data to miss.
        return LoadResult::FileMissing;
    }
    if (read != FileSysLocal::ReadResult::Read)
    {
        LogNamedBy();
        if (ifMissing == IfMissing::Report)
        {
            ReportAndBreak("File not load: " + lowered, kEngineModule, kLuaScriptSource, 367);
        }
        else if (LogManager* log = LogManager::Peek())
        {
            log->Write("File not load: %s", lowered.c_str());
        }
        return LoadResult::FileMissing;
    }
    if (!mOpen)
    {
        return LoadResult::ScriptFailed;
    }
    return RunChunk(lowered, data.GetText(), data.GetSize());
}

LuaScript::LoadResult LuaScript::RunChunk(const std::string& name, const char* bytes, std::size_t size)
{
    if (IsPrecompiled(bytes, size))
    {
        ReportDamaged(name, "precompiled scripts are not read");
        return LoadResult::ScriptFailed;
    }
    const std::string chunkName = "@" + name;
    if (LuaChunkCache::FindDamaged(chunkName, bytes, size, mError))
    {
        ReportDamaged(name, mError);
        return LoadResult::ScriptFailed;
    }
    mBudget.Arm(mState);
    const bool compiled = LuaChunkCache::Load(mState, bytes, size, chunkName) == 0;
    const bool ran = compiled && lua_pcall(mState, 0, LUA_MULTRET, 0) == 0;
    mBudget.Disarm(mState);
    if (ran && mBudget.Reached() == LuaBudget::Limit::None)
    {
        return LoadResult::Ran;
    }
    if (!ran)
    {
        // The data's author learns what went wrong; the message is then dropped so the stack stays as the
        // script left it.
        const char* message = lua_tostring(mState, -1);
        mError = message != nullptr ? message : "error";
        lua_pop(mState, 1);
    }
    // A file over a limit is damaged even where it caught the error itself; the interpreter's own words
    // for memory say nothing of the limit.
    const std::string limit = mBudget.Describe();
    if (!limit.empty() && mError.find(limit) == std::string::npos)
    {
        mError = limit;
    }
    // A text that does not compile or goes over a limit does so on every read: later reads say so at once.
    // One that fails as it runs is run again, as the tables it sets before its fault are read.
    if (!limit.empty() || !compiled)
    {
        LuaChunkCache::RememberDamaged(chunkName, bytes, size, mError);
    }
    ReportDamaged(name, mError);
    return LoadResult::ScriptFailed;
}

void LuaScript::LogNamedBy() const
{
    LogManager* log = LogManager::Peek();
    if (log != nullptr && !mNamedBy.empty() && mNamedBy != mFileName)
    {
        log->Write("%s: the file it names, %s, is not there", mNamedBy.c_str(), mFileName.c_str());
    }
}

void LuaScript::ReportDamaged(const std::string& name, const std::string& reason) const
{
    // A data file that does not run is damaged data, as a missing one is: asked once, in the box.
    if (LogManager* log = LogManager::Peek())
    {
        log->Write("LuaScript::LoadFile %s: %s", name.c_str(), reason.c_str());
    }
    ReportAndBreak("Script damaged: " + name + ": " + reason, kEngineModule, kLuaScriptSource, 380);
}

void LuaScript::ReportMissingTable(const std::string& table, const std::string& consequence) const
{
    LogFault("no table \"" + table + "\"; " + consequence);
    if (mLoadResult == LoadResult::FileMissing)
    {
        return; // the missing file was reported already, or is one that may be missing
    }
    ReportAndBreak(table + " not found: " + mFileName, kEngineModule, kLuaScriptSource, 390);
}

void LuaScript::LogFault(const std::string& fault) const
{
    LogManager* log = LogManager::Peek();
    if (log == nullptr)
    {
        return;
    }
    switch (mLoadResult)
    {
    case LoadResult::FileMissing:
        log->Write("%s: %s: the file was not found", mFileName.c_str(), fault.c_str());
        break;
    case LoadResult::ScriptFailed:
        log->Write("%s: %s: the script did not run to its end (%s)", mFileName.c_str(), fault.c_str(),
                   mError.empty() ? "precompiled or unreadable" : mError.c_str());
        break;
    case LoadResult::Ran:
        log->Write("%s: %s", mFileName.c_str(), fault.c_str());
        break;
    }
}

LuaValue LuaScript::GetGlobal(const char* name)
{
    if (!mOpen || !lua_checkstack(mState, 2))
    {
        return LuaValue(mState, 0);
    }
    lua_pushstring(mState, name);
    lua_rawget(mState, LUA_GLOBALSINDEX);
    return LuaValue(mState, lua_gettop(mState), name);
}

} // namespace Korrin
