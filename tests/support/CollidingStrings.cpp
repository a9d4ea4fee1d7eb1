/*
 * Writes the colliding-strings table, one quoted 64-letter item per line.
 */
#include "tests/support/CollidingStrings.h"

#include <cstddef>

namespace TestSupport
{

std::string CollidingStrings(std::string_view target, int count)
{
    std::string text = std::string(target) + " = {\n";
    for (int number = 0; number < count; ++number)
    {
        std::string item(64, 'q');
        int rest = number;
        // Six letters spell the number in base 26, while 0, 3 and 6 stay 'q'.
        for (int at : {1, 2, 4, 5, 7, 8})
        {
            item[static_cast<std::size_t>(at)] = static_cast<char>('a' + rest % 26);
            rest /= 26;
        }
        text += "\"" + item + "\",\n";
    }
    return text + "}\n";
}

} // namespace TestSupport
