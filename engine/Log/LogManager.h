#pragma once

#include "engine/Util/Singleton.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace Korrin
{

// Time-stamped printf-style log lines, written to the stream named "log.log" when one is open and
// dropped otherwise. Control characters in a line are written escaped (EscapedText): a line is one line.
class LogManager : public Singleton<LogManager>
{
public:
    static constexpr const char* kDefaultLog = "log.log";
    static constexpr std::size_t kLineLimit = 4095;

    LogManager();
    ~LogManager();

    static LogManager* GetInstance();

    // Opens (replacing) the file at path as the stream of that name; false when it cannot be opened, or is
    // a link, a pipe or a device.
    bool Open(const std::string& name, const std::string& path);

    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void WriteList(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));
    // One line, stamped, to "log.log" when it is open; dropped otherwise.
    void WriteDefault(std::string_view text);
    static void WriteStamped(std::ostream& stream, std::string_view text);

    // Unique to this log for the whole run: a later log made at the same address is another log.
    std::uint64_t Serial() const { return mSerial; }

private:
    std::map<std::string, std::unique_ptr<std::ostream>> mStreams;
    // Lines may come from the sound thread as well: formatting and writing are one step.
    std::mutex mLock;
    std::uint64_t mSerial;
};

} // namespace Korrin
