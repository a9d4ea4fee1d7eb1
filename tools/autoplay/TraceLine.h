#pragma once

#include <cstdarg>
#include <cstdint>

// One line of the players' --trace output on stderr: the frame, a prefix, then the formatted text.
// The format is checked against the arguments where the callers' own format is.
__attribute__((format(printf, 3, 0))) void TraceLine(std::uint64_t frame, const char* prefix,
                                                     const char* format, va_list arguments);
