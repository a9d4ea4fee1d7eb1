#include "engine/Log/LogFileStream.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Korrin
{
namespace
{

// A descriptor for writing the plain file at path from its start; -1 for a link, a pipe, a device or a
// file that cannot be opened.
int OpenPlainFile(const std::string& path)
{
    // Not blocking: a pipe without a reader refuses at once instead of holding the game up.
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0)
    {
        return -1;
    }
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        ::close(descriptor);
        return -1;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

} // namespace

LogFileStream::LogFileStream(int descriptor) : std::ostream(nullptr), mBuffer(descriptor, std::ios::out)
{
    rdbuf(&mBuffer);
}

std::unique_ptr<LogFileStream> LogFileStream::Open(const std::string& path)
{
    const int descriptor = OpenPlainFile(path);
    return descriptor < 0 ? nullptr : std::make_unique<LogFileStream>(descriptor);
}

std::FILE* LogFileStream::OpenFile(const std::string& path)
{
    const int descriptor = OpenPlainFile(path);
    if (descriptor < 0)
    {
        return nullptr;
    }
    std::FILE* file = ::fdopen(descriptor, "w");
    if (file == nullptr)
    {
        ::close(descriptor);
    }
    return file;
}

} // namespace Korrin
