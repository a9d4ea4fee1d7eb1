#include "engine/Script/LuaChunkCache.h"

#include "engine/Script/LuaBudget.h"
#include "engine/Script/LuaSourceCost.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>

namespace Korrin
{

namespace
{

struct CompiledChunk
{
    std::string source;
    std::string code;
    // What compiling the source costs (LuaSourceCost): charged as well when the code is loaded instead,
    // so that a file's verdict does not depend on whether it was compiled before.
    std::uint64_t compileBytes;
};

// Scripts may be loaded from more than one thread.
std::mutex gLock;
std::map<std::string, CompiledChunk, std::less<>> gChunks;

struct DamagedChunk
{
    std::string source;
    std::string reason;
};

std::map<std::string, DamagedChunk, std::less<>> gDamaged;

// The interpreter compiles what it is given without counting: what compiling the text costs is charged
// as its first piece is handed over (a text of many thousands of strings that share a slot of the
// interpreter's string table stops before it is compiled), and the file's time is looked at before each
// piece, as a backstop.
constexpr std::size_t kPieceBytes = 1024;

struct Pieces
{
    const char* next;
    std::size_t left;
    std::uint64_t compileBytes;
    bool charged;
};

const char* ReadPiece(lua_State* state, void* pieces, std::size_t* size)
{
    auto& text = *static_cast<Pieces*>(pieces);
    if (!text.charged)
    {
        text.charged = true;
        LuaBudget::ChargeBytes(state, text.compileBytes);
    }
    if (text.left == 0)
    {
        *size = 0;
        return nullptr;
    }
    LuaBudget::ChargeTime(state);
    const char* piece = text.next;
    *size = std::min(text.left, kPieceBytes);
    text.next += *size;
    text.left -= *size;
    return piece;
}

int LoadInPieces(lua_State* state, const char* bytes, std::size_t size, const std::string& chunkName,
                 std::uint64_t compileBytes)
{
    Pieces pieces{bytes, size, compileBytes, false};
    return lua_load(state, &ReadPiece, &pieces, chunkName.c_str());
}

int AppendCode(lua_State* /*state*/, const void* bytes, std::size_t size, void* code)
{
    static_cast<std::string*>(code)->append(static_cast<const char*>(bytes), size);
    return 0;
}

} // namespace

int LuaChunkCache::Load(lua_State* state, const char* source, std::size_t size, const std::string& chunkName)
{
    const std::string_view text(source, size);
    {
        std::lock_guard<std::mutex> guard(gLock);
        const auto found = gChunks.find(chunkName);
        if (found != gChunks.end() && found->second.source == text)
        {
            const std::string& code = found->second.code;
            return LoadInPieces(state, code.data(), code.size(), chunkName, found->second.compileBytes);
        }
    }
    const std::uint64_t compileBytes = LuaSourceCost::BytesToCompile(text);
    const int status = LoadInPieces(state, source, size, chunkName, compileBytes);
    std::string code;
    // Kept with its debug information, so that a run-time error names the file and line as before.
    if (status != 0 || lua_dump(state, AppendCode, &code) != 0 || code.empty())
    {
        return status;
    }
    std::lock_guard<std::mutex> guard(gLock);
    gChunks.insert_or_assign(chunkName, CompiledChunk{std::string(text), std::move(code), compileBytes});
    return status;
}

void LuaChunkCache::RememberDamaged(const std::string& chunkName, const char* source, std::size_t size,
                                    const std::string& reason)
{
    std::lock_guard<std::mutex> guard(gLock);
    gDamaged.insert_or_assign(chunkName, DamagedChunk{std::string(source, size), reason});
}

bool LuaChunkCache::FindDamaged(const std::string& chunkName, const char* source, std::size_t size,
                                std::string& reason)
{
    std::lock_guard<std::mutex> guard(gLock);
    const auto found = gDamaged.find(chunkName);
    if (found == gDamaged.end() || found->second.source != std::string_view(source, size))
    {
        return false;
    }
    reason = found->second.reason;
    return true;
}

} // namespace Korrin
