#pragma once

#include <cstdint>
#include <string>

// The conversion of byte strings and numbers to displayed text.
struct TextFormat
{
    // A byte string as UTF-16: read as UTF-8 where it is valid UTF-8, else as Windows-1252.
    static std::u16string AnsiToWide(const std::string& text);

    // A whole number as displayed text: "-35", "1200".
    static std::u16string Decimal(std::int64_t value)
    {
        const std::string text = std::to_string(value);
        return std::u16string(text.begin(), text.end());
    }
};

// The game calls the conversion by its plain name.
inline std::u16string AnsiToWide(const std::string& text)
{
    return TextFormat::AnsiToWide(text);
}
