/*
 * Formats a time as minutes and seconds padded to two digits: 5 and 7 give "05:07", and 125 and 30
 * give "125:30".
 */
#include "game/Util/ClockText.h"

#include "game/Util/TextFormat.h"

namespace
{

std::u16string TwoDigits(std::uint32_t value)
{
    std::u16string text = value < 10 ? u"0" : u"";
    return text += TextFormat::Decimal(value);
}

} // namespace

std::u16string ClockText(std::uint32_t minutes, std::uint32_t seconds)
{
    return TwoDigits(minutes) + u":" + TwoDigits(seconds);
}
