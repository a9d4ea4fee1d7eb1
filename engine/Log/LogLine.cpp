/*
 * Forwards lines to the log when one exists. The log is looked up with Peek, so a missing log
 * drops the line rather than raising a report.
 */
#include "engine/Log/LogLine.h"

#include "engine/Log/LogManager.h"

#include <cstdarg>

namespace Korrin
{

void LogLine(const char* text)
{
    if (LogManager* log = LogManager::Peek())
    {
        // Passing the text as a "%s" argument keeps any percent signs in it from being read as
        // conversions.
        log->Write("%s", text);
    }
}

void LogLine(const std::string& text)
{
    LogLine(text.c_str());
}

void LogFormatted(const char* format, ...)
{
    LogManager* log = LogManager::Peek();
    if (log == nullptr)
    {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    log->WriteList(format, arguments);
    va_end(arguments);
}

} // namespace Korrin
