/*
 * Keeps named output streams and writes each line to the default one. A line is formatted into a
 * fixed buffer, stamped with the local time, escaped, and flushed under one mutex. The serial lets
 * the report budgets tell a new log from an old one at the same address.
 */
#include "engine/Log/LogManager.h"

#include "engine/Log/EscapedText.h"
#include "engine/Log/LogFileStream.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <utility>

namespace Korrin
{

LogManager::LogManager()
{
    static std::atomic<std::uint64_t> made{0};
    // Starts from 1, so no log ever has serial 0; the initial zero in the report budgets therefore
    // differs from every log.
    mSerial = ++made;
}

LogManager::~LogManager()
{
    // Runs before the lock is taken and the streams are cleared, because it writes through Write,
    // which takes mLock itself; the summary still reaches "log.log".
    ReportFileScope::WriteLeftOut(*this);
    std::lock_guard<std::mutex> guard(mLock);
    mStreams.clear();
}

LogManager* LogManager::GetInstance()
{
    return CheckedInstance("LogManager::mSingleton==NULL", kEngineModule, "Source\\Log\\LogManager", 23);
}

bool LogManager::Open(const std::string& name, const std::string& path)
{
    std::unique_ptr<std::ostream> stream = LogFileStream::Open(path);
    if (!stream)
    {
        return false;
    }
    std::lock_guard<std::mutex> guard(mLock);
    // A stream already under that name is replaced and destroyed.
    mStreams[name] = std::move(stream);
    return true;
}

void LogManager::Write(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteList(format, arguments);
    va_end(arguments);
}

void LogManager::WriteList(const char* format, va_list arguments)
{
    // Output longer than kLineLimit (4095) characters is cut there.
    char buffer[kLineLimit + 1];
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    if (length < 0)
    {
        // A formatting error still writes a stamped, empty line.
        buffer[0] = '\0';
    }
    WriteDefault(buffer);
}

void LogManager::WriteDefault(std::string_view text)
{
    std::lock_guard<std::mutex> guard(mLock);
    const auto found = mStreams.find(kDefaultLog);
    if (found != mStreams.end())
    {
        // Without a default stream the line is dropped.
        WriteStamped(*found->second, text);
    }
}

void LogManager::WriteStamped(std::ostream& stream, std::string_view text)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r keeps the stamp correct when lines also come from the sound thread.
    localtime_r(&now, &local);
    char stamp[16];
    // For example, 9:05:03 gives "09:05:03: ", 10 characters, which fits in 16.
    std::snprintf(stamp, sizeof(stamp), "%02d:%02d:%02d: ", local.tm_hour, local.tm_min, local.tm_sec);
    // One line each, whatever a data file put in the text.
    stream << stamp;
    WriteEscaped(stream, text);
    stream << '\n';
    // Flushed per line so the log holds the line even if a report's Cancel ends the process right
    // after.
    stream.flush();
}

} // namespace Korrin
