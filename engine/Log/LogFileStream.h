#pragma once

#include <ext/stdio_filebuf.h>
#include <memory>
#include <ostream>
#include <string>

namespace Korrin
{

// A log file written from its start, opened only as a plain file of its own: never through a symbolic link
// (a link planted where the log goes must not have the game empty the file it points at) and never a pipe
// or device (which would block the start or swallow the lines).
class LogFileStream : public std::ostream
{
public:
    // Null when the path cannot be opened so.
    static std::unique_ptr<LogFileStream> Open(const std::string& path);

    // For writers outside the stream classes: the same rule, as a C stream (null when refused).
    static std::FILE* OpenFile(const std::string& path);

    explicit LogFileStream(int descriptor);

private:
    __gnu_cxx::stdio_filebuf<char> mBuffer;
};

} // namespace Korrin
