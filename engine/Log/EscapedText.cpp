#include "engine/Log/EscapedText.h"

#include <cstdio>

namespace Korrin
{

namespace
{

// The escape of the text's character at this byte, written into escape; the count of bytes it stands for,
// or 0 when the byte is shown as it is.
std::size_t EscapeAt(std::string_view text, std::size_t at, char (&escape)[8])
{
    const auto byte = static_cast<unsigned char>(text[at]);
    const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0u;
    switch (byte)
    {
    case '\n':
        std::snprintf(escape, sizeof(escape), "\\n");
        return 1;
    case '\r':
        std::snprintf(escape, sizeof(escape), "\\r");
        return 1;
    case '\t':
        std::snprintf(escape, sizeof(escape), "\\t");
        return 1;
    default:
        break;
    }
    if (byte < 0x20 || byte == 0x7f)
    {
        std::snprintf(escape, sizeof(escape), "\\x%02x", byte);
        return 1;
    }
    if (byte == 0xc2 && next >= 0x80 && next <= 0x9f)
    {
        // U+0080 to U+009F: a terminal may take U+009B as the escape and bracket.
        std::snprintf(escape, sizeof(escape), "\\u%04x", next);
        return 2;
    }
    return 0;
}

} // namespace

std::string EscapedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    char escape[8];
    for (std::size_t at = 0; at < text.size();)
    {
        const std::size_t escaped = EscapeAt(text, at, escape);
        if (escaped == 0)
        {
            out += text[at++];
            continue;
        }
        out += escape;
        at += escaped;
    }
    return out;
}

void WriteEscaped(std::ostream& stream, std::string_view text)
{
    char escape[8];
    std::size_t plain = 0;
    for (std::size_t at = 0; at < text.size();)
    {
        const std::size_t escaped = EscapeAt(text, at, escape);
        if (escaped == 0)
        {
            ++at;
            continue;
        }
        stream.write(text.data() + plain, static_cast<std::streamsize>(at - plain));
        stream << escape;
        at += escaped;
        plain = at;
    }
    stream.write(text.data() + plain, static_cast<std::streamsize>(text.size() - plain));
}

} // namespace Korrin
