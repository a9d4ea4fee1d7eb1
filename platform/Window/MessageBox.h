#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Platform
{

// The modal message box: a question with OK and Cancel, or a notice with OK alone (the flags say which,
// 0x1 a question). In a window session it is a real dialog; headless, a question's answer is set in
// advance (the command line chooses it; Cancel unless told otherwise) and a notice is answered OK. A test
// can install a handler that records each box and answers it.
class MessageBox
{
public:
    using Handler =
        std::function<int(const std::string& text, const std::string& title, std::uint32_t flags)>;

    // Shows the box and returns the button pressed (DialogButton::Ok or DialogButton::Cancel; a notice
    // returns Ok).
    static int Show(const std::string& text, const std::string& title, std::uint32_t flags);
    // A box with OK alone, for what the standard error has said already (it is not said there again):
    // shown only in a window session (a handler gets it there too); headless, nothing.
    static void Tell(const std::string& text, const std::string& title);

    static void SetHandler(Handler handler);
    static void SetInteractive(bool interactive);
    static void SetHeadlessAnswer(int button);
};

} // namespace Platform
