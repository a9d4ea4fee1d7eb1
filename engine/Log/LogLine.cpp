#include "engine/Log/LogLine.h"

#include "engine/Log/LogManager.h"

namespace Korrin
{

void LogLine(const char* text)
{
    if (LogManager* log = LogManager::Peek())
    {
        log->Write("%s", text);
    }
}

void LogLine(const std::string& text)
{
    LogLine(text.c_str());
}

} // namespace Korrin
