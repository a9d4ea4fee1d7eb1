#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace Korrin
{

// Text as a log line, the standard error or a report box may show it: every control character (line
// breaks, the escape that starts a terminal's commands, the C1 controls in UTF-8) written as a visible
// escape ("\n", "\x1b", "\u009b"), so that text from a data file can neither begin a line of its own that
// looks like the game's nor command a terminal. Other bytes, UTF-8 included, stay as they are.
std::string EscapedText(std::string_view text);
// The same, written to the stream without a copy: the log writes lines within frames, which allocate
// nothing.
void WriteEscaped(std::ostream& stream, std::string_view text);

} // namespace Korrin
