/*
 * Builds UTF-16 text for clocks and numbers from the standard library's decimal digits.
 */
#include "game/GUI/ClockText.h"

#include <string>

namespace
{

std::u16string WidenDigits(const std::string& narrow)
{
    return {narrow.begin(), narrow.end()};
}

std::string TwoDigits(std::uint32_t value)
{
    // Only values below 10 are padded: 7 gives "07", 123 stays "123".
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

std::u16string ClockText(std::uint32_t minutes, std::uint32_t seconds)
{
    return WidenDigits(TwoDigits(minutes) + ":" + TwoDigits(seconds));
}

std::u16string NumberText(std::int64_t value)
{
    return WidenDigits(std::to_string(value));
}
