#pragma once

#include <string>

namespace Korrin
{

// One line to the log as it stands, when there is a log: before the log is made and after it is gone (in
// tools and tests) the line is dropped. Cut at the log's line limit like any other line.
void LogLine(const char* text);
void LogLine(const std::string& text);
// The same for a line formatted as printf formats it.
void LogFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Korrin
