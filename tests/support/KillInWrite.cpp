// Loaded into the game (LD_PRELOAD) by the kill test, so that a kill lands inside a save's write every
// time instead of by luck: the game replaces a file by writing "NAME.tmp" and renaming it over NAME, and
// this library ends the process with SIGKILL at a chosen step of that.
//
//   WF_KILL_IN_WRITE=N       the Nth write to a ".tmp" file writes half of its bytes, then the kill
//   WF_KILL_BEFORE_RENAME=N  the Nth rename of a ".tmp" file over its name: the kill instead
//   WF_KILL_TRACE=FILE       each write and rename of a ".tmp" file adds a line "write NAME" or
//                            "rename NAME" to FILE (how many steps a run has, to kill at each)
//   WF_FAIL_WRITES_FROM=N    no kill: the Nth write to a ".tmp" file and every later one fails as on a
//                            full disk (ENOSPC), so that a test sees what a player with no room sees
//   WF_FAIL_WRITES_OF=NAME   no kill: every write to NAME's temporary file fails with ENOSPC, while the
//                            other files are written (one file that cannot be replaced)
//   WF_FAIL_READ_OF=NAME     opening NAME (its base name) for reading fails, as a disk's read error or a
//                            refused permission does; WF_FAIL_READ_AT=N fails only the Nth such open
//                            (every one without it), WF_FAIL_ERRNO=EACCES says which error (EIO without)
//   WF_FAIL_REMOVE_OF=NAME   removing NAME, when it is there, fails with EACCES
//
// Only the temporary files and the files named are touched: the game's log and everything else are read
// and written as usual.

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace
{

constexpr std::string_view kTemporarySuffix = ".tmp";

std::atomic<long> gWrites{0};
std::atomic<long> gRenames{0};
std::atomic<long> gChosenReads{0};

long Chosen(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::atol(value) : 0;
}

bool IsTemporary(std::string_view path)
{
    return path.size() > kTemporarySuffix.size() && path.ends_with(kTemporarySuffix);
}

// The file a descriptor is open on, as the kernel names it; empty when it cannot be told.
std::string_view PathOf(int descriptor, char (&buffer)[4096])
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = ::readlink(link, buffer, sizeof buffer - 1);
    return length > 0 ? std::string_view(buffer, static_cast<std::size_t>(length)) : std::string_view();
}

std::string_view BaseName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The file the variable names, by its base name; false when it is not set.
bool IsNamedIn(const char* variable, std::string_view path)
{
    const char* name = std::getenv(variable);
    return name != nullptr && *name != 0 && BaseName(path) == name;
}

// A temporary file of the file the variable names ("NAME.tmp", or "NAME." and more ending in ".tmp").
bool IsTemporaryOf(const char* variable, std::string_view path)
{
    const char* name = std::getenv(variable);
    const std::string_view base = BaseName(path);
    return name != nullptr && *name != 0 && base.starts_with(name) &&
           base.substr(std::string_view(name).size()).starts_with('.');
}

bool FailsThisRead(const char* path, int flags)
{
    if (path == nullptr || (flags & O_ACCMODE) != O_RDONLY || (flags & O_DIRECTORY) != 0 ||
        !IsNamedIn("WF_FAIL_READ_OF", path))
    {
        return false;
    }
    const long read = ++gChosenReads;
    const long chosen = Chosen("WF_FAIL_READ_AT");
    if (chosen > 0 && read != chosen)
    {
        return false;
    }
    const char* error = std::getenv("WF_FAIL_ERRNO");
    errno = error != nullptr && std::string_view(error) == "EACCES" ? EACCES : EIO;
    return true;
}

void Trace(const char* step, std::string_view path)
{
    const char* file = std::getenv("WF_KILL_TRACE");
    if (file == nullptr)
    {
        return;
    }
    // Opened anew each time: a plain append that survives the kill, with no buffer left unwritten.
    const int descriptor = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (descriptor < 0)
    {
        return;
    }
    char line[4200];
    const int length =
        std::snprintf(line, sizeof line, "%s %.*s\n", step, static_cast<int>(path.size()), path.data());
    using WriteFunction = ssize_t (*)(int, const void*, size_t);
    static const auto realWrite = reinterpret_cast<WriteFunction>(::dlsym(RTLD_NEXT, "write"));
    if (length > 0 && realWrite != nullptr)
    {
        realWrite(descriptor, line, static_cast<std::size_t>(length));
    }
    ::close(descriptor);
}

} // namespace

extern "C" ssize_t write(int descriptor, const void* bytes, size_t count)
{
    using WriteFunction = ssize_t (*)(int, const void*, size_t);
    static const auto realWrite = reinterpret_cast<WriteFunction>(::dlsym(RTLD_NEXT, "write"));
    char buffer[4096];
    const std::string_view path = PathOf(descriptor, buffer);
    if (IsTemporary(path))
    {
        Trace("write", path);
        const long write = ++gWrites;
        const long failFrom = Chosen("WF_FAIL_WRITES_FROM");
        if ((failFrom > 0 && write >= failFrom) || IsTemporaryOf("WF_FAIL_WRITES_OF", path))
        {
            errno = ENOSPC;
            return -1;
        }
        if (write == Chosen("WF_KILL_IN_WRITE"))
        {
            // Half the file on disk, the rest never: what a kill in the middle of the write leaves.
            if (count / 2 > 0)
            {
                realWrite(descriptor, bytes, count / 2);
            }
            ::raise(SIGKILL);
        }
    }
    return realWrite(descriptor, bytes, count);
}

extern "C" int rename(const char* from, const char* to)
{
    using RenameFunction = int (*)(const char*, const char*);
    static const auto realRename = reinterpret_cast<RenameFunction>(::dlsym(RTLD_NEXT, "rename"));
    if (from != nullptr && IsTemporary(from))
    {
        Trace("rename", from);
        if (++gRenames == Chosen("WF_KILL_BEFORE_RENAME"))
        {
            ::raise(SIGKILL);
        }
    }
    return realRename(from, to);
}

namespace
{

using OpenFunction = int (*)(const char*, int, ...);

int OpenThrough(const char* symbol, const char* path, int flags, va_list arguments)
{
    const auto realOpen = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, symbol));
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, mode_t) : 0;
    if (FailsThisRead(path, flags))
    {
        return -1;
    }
    return realOpen(path, flags, mode);
}

} // namespace

extern "C" int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int descriptor = OpenThrough("open", path, flags, arguments);
    va_end(arguments);
    return descriptor;
}

extern "C" int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const int descriptor = OpenThrough("open64", path, flags, arguments);
    va_end(arguments);
    return descriptor;
}

extern "C" int remove(const char* path)
{
    using RemoveFunction = int (*)(const char*);
    static const auto realRemove = reinterpret_cast<RemoveFunction>(::dlsym(RTLD_NEXT, "remove"));
    // A file that is not there is removed as ever (ENOENT): only one the player has is held.
    if (path != nullptr && IsNamedIn("WF_FAIL_REMOVE_OF", path) && ::access(path, F_OK) == 0)
    {
        errno = EACCES;
        return -1;
    }
    return realRemove(path);
}
