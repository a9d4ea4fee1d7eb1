/*
 * Maps between virtual keys and the characters of a US layout. Letters and numeric-pad digits are
 * computed from the LetterA and Numpad0 ranges. Digits, punctuation and control characters come
 * from kKeys, which gives each key a plain and a shifted character. Translate reads Shift, Caps
 * Lock, Control and Menu from the keyboard state; StrokeFor runs the lookup in reverse.
 */
#include "platform/Input/KeyText.h"

#include "platform/Input/VirtualKey.h"

namespace Platform
{

namespace
{

struct KeyCharacters
{
    std::uint8_t virtualKey;
    char16_t plain;
    char16_t shifted;
};

// Space, Back, Tab, Return and Escape type the same character with or without Shift, so StrokeFor
// finds them through their plain column.
constexpr KeyCharacters kKeys[] = {
    {VirtualKey::Digit0, u'0', u')'},          {VirtualKey::Digit0 + 1, u'1', u'!'},
    {VirtualKey::Digit0 + 2, u'2', u'@'},      {VirtualKey::Digit0 + 3, u'3', u'#'},
    {VirtualKey::Digit0 + 4, u'4', u'$'},      {VirtualKey::Digit0 + 5, u'5', u'%'},
    {VirtualKey::Digit0 + 6, u'6', u'^'},      {VirtualKey::Digit0 + 7, u'7', u'&'},
    {VirtualKey::Digit0 + 8, u'8', u'*'},      {VirtualKey::Digit0 + 9, u'9', u'('},
    {VirtualKey::Space, u' ', u' '},           {VirtualKey::Back, u'\b', u'\b'},
    {VirtualKey::Tab, u'\t', u'\t'},           {VirtualKey::Return, u'\r', u'\r'},
    {VirtualKey::Escape, u'\x1b', u'\x1b'},    {VirtualKey::OemSemicolon, u';', u':'},
    {VirtualKey::OemPlus, u'=', u'+'},         {VirtualKey::OemComma, u',', u'<'},
    {VirtualKey::OemMinus, u'-', u'_'},        {VirtualKey::OemPeriod, u'.', u'>'},
    {VirtualKey::OemSlash, u'/', u'?'},        {VirtualKey::OemTilde, u'`', u'~'},
    {VirtualKey::OemOpenBracket, u'[', u'{'},  {VirtualKey::OemBackslash, u'\\', u'|'},
    {VirtualKey::OemCloseBracket, u']', u'}'}, {VirtualKey::OemQuote, u'\'', u'"'},
};

bool IsDown(const KeyText::KeyboardState& state, std::uint8_t key)
{
    return (state[key] & KeyDownBit) != 0;
}

} // namespace

char16_t KeyText::Translate(std::uint8_t virtualKey, const KeyboardState& state)
{
    // With Control or Menu held, nothing is typed, so shortcuts give no text.
    if (IsDown(state, VirtualKey::Control) || IsDown(state, VirtualKey::Menu))
    {
        return 0;
    }
    const bool shift = IsDown(state, VirtualKey::Shift);
    if (virtualKey >= VirtualKey::LetterA && virtualKey < VirtualKey::LetterA + 26)
    {
        // Shift and Caps Lock cancel each other: with both on, letters come out lowercase.
        // LetterA+2 with only one of them on gives 'C'.
        const bool capitals = shift != ((state[VirtualKey::Capital] & KeyToggleBit) != 0);
        return static_cast<char16_t>((capitals ? u'A' : u'a') + (virtualKey - VirtualKey::LetterA));
    }
    if (virtualKey >= VirtualKey::Numpad0 && virtualKey < VirtualKey::Numpad0 + 10)
    {
        // Numeric-pad digits ignore Shift; Num Lock is not read here.
        return static_cast<char16_t>(u'0' + (virtualKey - VirtualKey::Numpad0));
    }
    for (const KeyCharacters& key : kKeys)
    {
        if (key.virtualKey == virtualKey)
        {
            // For example, Digit0+1 gives '1', or '!' with Shift.
            return shift ? key.shifted : key.plain;
        }
    }
    return 0;
}

KeyText::KeyStroke KeyText::StrokeFor(char16_t character)
{
    if (character >= u'a' && character <= u'z')
    {
        return {static_cast<std::uint8_t>(VirtualKey::LetterA + (character - u'a')), false};
    }
    if (character >= u'A' && character <= u'Z')
    {
        return {static_cast<std::uint8_t>(VirtualKey::LetterA + (character - u'A')), true};
    }
    // Each row's plain character is tested before its shifted one, and the first matching row
    // wins.
    for (const KeyCharacters& key : kKeys)
    {
        if (key.plain == character)
        {
            return {key.virtualKey, false};
        }
        if (key.shifted == character)
        {
            return {key.virtualKey, true};
        }
    }
    // A character that no key types comes back on the packet key, without Shift.
    return {VirtualKey::Packet, false};
}

} // namespace Platform
