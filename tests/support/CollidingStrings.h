#pragma once

#include <string>
#include <string_view>

namespace TestSupport
{

// A Lua table of `count` strings of 64 letters, assigned to `target` ("Strings", "local s"), that all
// fall into one slot of the interpreter's string table: it hashes only every third letter of a string so
// long, and these differ in the others alone. Each new one is compared with all before it as the file is
// compiled. The text takes count + 2 lines.
std::string CollidingStrings(std::string_view target, int count);

} // namespace TestSupport
