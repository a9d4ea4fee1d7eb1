#include "engine/Log/EscapedText.h"

#include <cstdio>

namespace Korrin
{

namespace
{

// "\x1b" for a byte, "\u009b" for a character.
void AppendHex(std::string& out, bool character, unsigned int value)
{
    char escape[8];
    if (character)
    {
        std::snprintf(escape, sizeof(escape), "\\u%04x", value);
    }
    else
    {
        std::snprintf(escape, sizeof(escape), "\\x%02x", value);
    }
    out += escape;
}

} // namespace

std::string EscapedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        const auto byte = static_cast<unsigned char>(text[at]);
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0u;
        if (byte == '\n')
        {
            out += "\\n";
        }
        else if (byte == '\r')
        {
            out += "\\r";
        }
        else if (byte == '\t')
        {
            out += "\\t";
        }
        else if (byte < 0x20 || byte == 0x7f)
        {
            AppendHex(out, false, byte);
        }
        else if (byte == 0xc2 && next >= 0x80 && next <= 0x9f)
        {
            // U+0080 to U+009F: a terminal may take U+009B as the escape and bracket.
            AppendHex(out, true, next);
            ++at;
        }
        else
        {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

} // namespace Korrin
