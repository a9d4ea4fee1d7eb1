#pragma once

#include <cstdint>
#include <string_view>

namespace Korrin
{

// What compiling a text costs the interpreter, counted in bytes from the text alone, so that the cost is
// the same on any machine at any load. The text is read once; each name and string constant is then
// placed in the interpreter's string table, which compares it with every string before it that has its
// hash (a hash of at most 32 of its bytes): a text of many strings that hash alike costs that comparing
// over and over, however short the text.
class LuaSourceCost
{
public:
    // Each string sharing a hash costs its bytes and as much again as a step along the table's chain.
    static constexpr std::uint64_t kChainStepBytes = 16;

    // The text's bytes, and the bytes compared as its names and string constants are placed in the string
    // table: for each one, the other strings met before it that share its hash.
    static std::uint64_t BytesToCompile(std::string_view text);

    // The interpreter's hash of a string: its length, mixed with at most 32 of its bytes taken from its
    // end at even steps.
    static std::uint32_t Hash(std::string_view string);
};

} // namespace Korrin
