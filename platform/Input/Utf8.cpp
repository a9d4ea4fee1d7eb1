/*
 * Turns UTF-8 bytes into UTF-16 by decoding one code point at a time and writing it as one unit or
 * a surrogate pair; a bad lead byte, a cut-short sequence, a surrogate or a value above U+10FFFF
 * decodes as U+FFFD.
 */
#include "platform/Input/Utf8.h"

namespace Platform
{

namespace
{

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the sequence at text[index], moving index past what it used.
char32_t NextCodePoint(const std::string& text, std::size_t& index)
{
    // The lead byte is always consumed, so each call moves index by at least one and the loop in
    // Utf8ToUtf16 ends.
    const auto lead = static_cast<unsigned char>(text[index++]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80)
    {
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        code = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        code = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        code = lead & 0x07;
    }
    else
    {
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i)
    {
        // A non-continuation byte is left unconsumed: for E2 82 41 one U+FFFD is returned and 41
        // is read next as 'A'.
        if (index >= text.size() || (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80)
        {
            return kReplacement;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[index]) & 0x3F);
        ++index;
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code > 0x10FFFF || surrogate ? kReplacement : code;
}

} // namespace

std::u16string Utf8ToUtf16(const std::string& text)
{
    std::u16string result;
    std::size_t index = 0;
    while (index < text.size())
    {
        const char32_t code = NextCodePoint(text, index);
        if (code >= 0x10000)
        {
            // For U+1F600 the offset is 0xF600, giving 0xD83D then 0xDE00.
            const char32_t offset = code - 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
        else
        {
            result.push_back(static_cast<char16_t>(code));
        }
    }
    return result;
}

} // namespace Platform
