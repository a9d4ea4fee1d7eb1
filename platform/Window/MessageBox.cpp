#include "platform/Window/MessageBox.h"

#include "platform/Window/Message.h"

#include <SDL.h>
#include <cstdint>
#include <cstdio>

namespace Platform
{

namespace
{

struct MessageBoxState
{
    MessageBox::Handler handler;
    bool interactive = false;
    int headlessAnswer = DialogButton::Cancel;
};

MessageBoxState& State()
{
    static MessageBoxState state;
    return state;
}

// The flags' low four bits choose the buttons (0 OK, 1 OK and Cancel), the next four the icon.
constexpr std::uint32_t kButtonsMask = 0xF;
constexpr std::uint32_t kOkCancel = 0x1;
constexpr std::uint32_t kIconMask = 0xF0;
constexpr std::uint32_t kWarningIcon = 0x30;
constexpr std::uint32_t kInformationIcon = 0x40;

bool AsksAQuestion(std::uint32_t flags)
{
    return (flags & kButtonsMask) == kOkCancel;
}

SDL_MessageBoxFlags IconOf(std::uint32_t flags)
{
    switch (flags & kIconMask)
    {
    case kWarningIcon:
        return SDL_MESSAGEBOX_WARNING;
    case kInformationIcon:
        return SDL_MESSAGEBOX_INFORMATION;
    default:
        return SDL_MESSAGEBOX_ERROR;
    }
}

int ShowDialog(const std::string& text, const std::string& title, std::uint32_t flags)
{
    // A notice has OK alone: a Cancel beside it would seem to end the game, and does nothing else.
    const bool question = AsksAQuestion(flags);
    const Uint32 escapeToOk = question ? 0u : static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
    const SDL_MessageBoxButtonData buttons[] = {
        {static_cast<Uint32>(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) | escapeToOk, DialogButton::Ok, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, DialogButton::Cancel, "Cancel"},
    };
    const SDL_MessageBoxData data = {static_cast<Uint32>(IconOf(flags)),
                                     nullptr,
                                     title.c_str(),
                                     text.c_str(),
                                     question ? 2 : 1,
                                     buttons,
                                     nullptr};
    const int closed = question ? DialogButton::Cancel : DialogButton::Ok;
    int pressed = closed;
    if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0)
    {
        return closed; // no dialog could be shown, or it was closed: as Cancel would, or OK for a notice
    }
    return pressed;
}

} // namespace

int MessageBox::Show(const std::string& text, const std::string& title, std::uint32_t flags)
{
    MessageBoxState& state = State();
    if (state.handler)
    {
        return state.handler(text, title, flags);
    }
    // The report also goes to standard error, so a headless run shows why it stopped.
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
    if (!state.interactive)
    {
        return AsksAQuestion(flags) ? state.headlessAnswer : DialogButton::Ok;
    }
    return ShowDialog(text, title, flags);
}

void MessageBox::Tell(const std::string& text, const std::string& title)
{
    MessageBoxState& state = State();
    if (!state.interactive)
    {
        return;
    }
    if (state.handler)
    {
        state.handler(text, title, 0);
        return;
    }
    // Without a display the box cannot show and the standard error holds the words: nothing more to do.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

void MessageBox::SetHandler(Handler handler)
{
    State().handler = std::move(handler);
}

void MessageBox::SetInteractive(bool interactive)
{
    State().interactive = interactive;
}

void MessageBox::SetHeadlessAnswer(int button)
{
    State().headlessAnswer = button;
}

} // namespace Platform
