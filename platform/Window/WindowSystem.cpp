/*
 * Keeps the one application window's state and a message queue run in the manner of a desktop
 * window procedure, while a derived class supplies the native window through the Native hooks,
 * PumpEvents, Metrics and ReportsTypedText. Native input arrives through PressKey, TypeCharacter,
 * MoveCursor, PressMouseButton, NotifyFocus and ClientSizeChanged, which update the keyboard
 * table, the mouse and the frame input, then post messages. PeekMessage hands out deferred destroy
 * and close work first, then pumps native events, then drains the queue, and only then reports a
 * posted quit. DispatchMessage calls the procedure and, once it has seen Destroy, tears the native
 * window down.
 */
#include "platform/Window/WindowSystem.h"

#include "platform/Input/KeyText.h"
#include "platform/Input/VirtualKey.h"

namespace Platform
{

namespace
{
// The only handle ever handed out; it is nonzero because IsWindow treats 0 as no window.
constexpr WindowHandle kTheWindow = 1;
// The keyboard state's keys of the mouse buttons 0..3.
constexpr std::uint8_t kButtonKeys[MouseInput::kButtonCount] = {
    VirtualKey::LeftButton, VirtualKey::RightButton, VirtualKey::MiddleButton, VirtualKey::ExtraButton};
} // namespace

WindowSystem::WindowSystem() = default;
WindowSystem::~WindowSystem() = default;

WindowHandle WindowSystem::CreateAppWindow(const std::string& caption, std::uint32_t style,
                                           const WindowRect& outer, WindowProcedure procedure)
{
    if (mWindow != 0)
    {
        return 0; // one window per process
    }
    // The native window is made before any state is set, so if CreateNative throws, mWindow stays
    // 0 and a later call may try again.
    CreateNative(caption, outer);
    mProcedure = std::move(procedure);
    mWindow = kTheWindow;
    mStyle = style;
    mPlacement = outer;
    mDestroyPending = false;
    // Sent at once rather than queued, and only after mWindow and mProcedure are set, since
    // SendMessage checks both.
    SendMessage(mWindow, MessageCode::Create, 0, 0);
    return mWindow;
}

void WindowSystem::DestroyWindow(WindowHandle window)
{
    if (IsWindow(window))
    {
        // Destroy is deferred: the next PeekMessage returns a Destroy message ahead of anything
        // queued, and DispatchMessage removes the window after the procedure has seen it.
        mDestroyPending = true;
    }
}

bool WindowSystem::IsWindow(WindowHandle window) const
{
    return window != 0 && window == mWindow;
}

void WindowSystem::ShowWindow(WindowHandle window, ShowCommand command)
{
    if (!IsWindow(window))
    {
        return;
    }
    // Restore and Normal both clear the flag; only Minimize sets it.
    mMinimized = command == ShowCommand::Minimize;
    ShowNative(command);
    if (command == ShowCommand::Normal && !mShownOnce)
    {
        mShownOnce = true;
        ActivateOnFirstShow();
    }
}

void WindowSystem::SetWindowStyle(WindowHandle window, std::uint32_t style)
{
    if (IsWindow(window))
    {
        // The style is only recorded; it takes effect at the next PlaceWindow, which passes mStyle
        // to PlaceNative.
        mStyle = style;
    }
}

void WindowSystem::PlaceWindow(WindowHandle window, const WindowRect& outer, bool topmost)
{
    if (!IsWindow(window))
    {
        return;
    }
    // The size before placing is kept so that a Size message is posted only when width or height
    // actually changed.
    const WindowRect before = ClientRect();
    mPlacement = outer;
    // Cleared so that the base ClientRect falls back on the new placement until the native side
    // reports a granted size.
    mReportedClient = {};
    mTopmost = topmost;
    mMinimized = false;
    PlaceNative(mStyle, outer, topmost);
    if (const WindowRect after = ClientRect(); after.width != before.width || after.height != before.height)
    {
        PostSize(after);
    }
}

bool WindowSystem::IsMinimized(WindowHandle window) const
{
    return IsWindow(window) && mMinimized;
}

void WindowSystem::InvalidateWindow(WindowHandle window)
{
    if (IsWindow(window))
    {
        PostMessage(window, MessageCode::Paint, 0, 0);
    }
}

WindowRect WindowSystem::OuterRectForClient(const DisplayMetrics& metrics, int width, int height,
                                            std::uint32_t style)
{
    // Both Caption bits must be set for a frame; otherwise the outer rectangle is the client area
    // itself.
    if ((style & WindowStyle::Caption) != WindowStyle::Caption)
    {
        return {0, 0, width, height};
    }
    // With frameWidth 4 and captionHeight 20, a 640x480 client gives {-4, -24, 648, 508}.
    return {-metrics.frameWidth, -(metrics.frameWidth + metrics.captionHeight),
            width + 2 * metrics.frameWidth, height + 2 * metrics.frameWidth + metrics.captionHeight};
}

WindowRect WindowSystem::ClientRect() const
{
    if (mReportedClient.width > 0 && mReportedClient.height > 0)
    {
        return mReportedClient;
    }
    // Asking for a 0x0 client yields just the frame's extra size, so a placement of 648x508 with
    // the metrics above gives a client of 640x480.
    const WindowRect frame = OuterRectForClient(Metrics(), 0, 0, mStyle);
    return {0, 0, mPlacement.width - frame.width, mPlacement.height - frame.height};
}

void WindowSystem::ClientSizeChanged(int width, int height)
{
    if (mWindow == 0 || width <= 0 || height <= 0)
    {
        return; // a minimised window keeps the size it will come back with
    }
    mReportedClient = {0, 0, width, height};
    PostSize(mReportedClient);
}

void WindowSystem::PostSize(const WindowRect& client)
{
    // Width goes in the low 16 bits and height in the next 16; 640x480 packs to (480 << 16) | 640.
    // Only the low 16 bits of each are kept.
    const auto packed =
        static_cast<std::intptr_t>((static_cast<std::uint32_t>(client.width) & 0xFFFFu) |
                                   (static_cast<std::uint32_t>(client.height) & 0xFFFFu) << 16);
    PostMessage(mWindow, MessageCode::Size, 0, packed);
}

bool WindowSystem::PeekMessage(Message& out)
{
    // Deferred work is checked both before and after pumping, so a close requested while pumping
    // comes out ahead of input that was already queued.
    if (TakeDeferredWork(out))
    {
        return true;
    }
    PumpEvents();
    if (TakeDeferredWork(out))
    {
        return true;
    }
    if (!mQueue.empty())
    {
        out = mQueue.front();
        mQueue.pop_front();
        return true;
    }
    // A quit is reported only once the queue is empty, and only once per PostQuitMessage.
    if (mQuitPosted)
    {
        mQuitPosted = false;
        out = Message{0, MessageCode::Quit, static_cast<std::uintptr_t>(mQuitCode), 0};
        return true;
    }
    return false;
}

bool WindowSystem::TakeDeferredWork(Message& out)
{
    if (mDestroyPending && mWindow != 0)
    {
        mDestroyPending = false;
        out = Message{mWindow, MessageCode::Destroy, 0, 0};
        return true;
    }
    // exchange reads and clears the request in one step, so each request yields at most one Close.
    if (mCloseRequested.exchange(false) && mWindow != 0)
    {
        out = Message{mWindow, MessageCode::Close, 0, 0};
        return true;
    }
    // A raise produces no message: it is done here, and the search goes on to the queue.
    if (mRaiseRequested.exchange(false) && mWindow != 0)
    {
        if (mMinimized)
        {
            ShowWindow(mWindow, ShowCommand::Restore);
        }
        RaiseNative();
    }
    return false;
}

std::intptr_t WindowSystem::DispatchMessage(const Message& message)
{
    if (!IsWindow(message.window) || !mProcedure)
    {
        return 0;
    }
    // The result is returned after any teardown, so the procedure sees Destroy while the window
    // still exists.
    const std::intptr_t result = mProcedure(message.window, message.code, message.first, message.second);
    if (message.code == MessageCode::Destroy)
    {
        // The procedure has seen the destroy message: now the window goes, with whatever still waits for it.
        DestroyNative();
        mWindow = 0;
        mProcedure = nullptr;
        std::erase_if(mQueue, [](const Message& waiting) { return waiting.window != 0; });
    }
    return result;
}

std::intptr_t WindowSystem::SendMessage(WindowHandle window, std::uint32_t code, std::uintptr_t first,
                                        std::intptr_t second)
{
    if (!IsWindow(window) || !mProcedure)
    {
        return 0;
    }
    // Unlike PostMessage, this calls the procedure at once and bypasses the queue.
    return mProcedure(window, code, first, second);
}

void WindowSystem::PostMessage(WindowHandle window, std::uint32_t code, std::uintptr_t first,
                               std::intptr_t second)
{
    if (IsWindow(window))
    {
        mQueue.push_back(Message{window, code, first, second});
    }
}

void WindowSystem::PostQuitMessage(int exitCode)
{
    // The quit is not queued; a second call before delivery only replaces the exit code.
    mQuitPosted = true;
    mQuitCode = exitCode;
}

std::intptr_t WindowSystem::DefaultProcedure(WindowHandle window, std::uint32_t code, std::uintptr_t first,
                                             std::intptr_t /*second*/)
{
    if (!IsWindow(window))
    {
        return 0;
    }
    if (code == MessageCode::Close)
    {
        DestroyWindow(window);
    }
    else if (code == MessageCode::SysCommand)
    {
        // The low four bits of the command are dropped before comparing.
        const std::uintptr_t command = first & 0xFFF0;
        if (command == SysCommandCode::Minimize)
        {
            ShowWindow(window, ShowCommand::Minimize);
        }
        else if (command == SysCommandCode::Restore)
        {
            ShowWindow(window, ShowCommand::Restore);
        }
    }
    return 0;
}

void WindowSystem::SetKeyDown(std::uint8_t virtualKey, bool down)
{
    std::uint8_t& key = mKeys[virtualKey];
    // The toggle bit flips only on a change from up to down, so a held key's repeated presses
    // toggle it once.
    if (down && (key & KeyDownBit) == 0)
    {
        key ^= KeyToggleBit;
    }
    key = static_cast<std::uint8_t>(down ? (key | KeyDownBit) : (key & ~KeyDownBit));
    mFrameInput.ChangeKey(virtualKey, down);
}

void WindowSystem::ReleaseAllKeys()
{
    for (std::uint8_t& key : mKeys)
    {
        key = static_cast<std::uint8_t>(key & ~KeyDownBit);
    }
    mFrameInput.ReleaseAll();
}

char16_t WindowSystem::CharacterForKey(std::uint8_t virtualKey, const KeyboardState& state) const
{
    if ((state[VirtualKey::Control] & KeyDownBit) != 0 || (state[VirtualKey::Menu] & KeyDownBit) != 0)
    {
        return 0; // a shortcut, not typing
    }
    // A character typed for this key during the frame comes first.
    if (const char16_t typed = mFrameInput.Character(virtualKey); typed != 0)
    {
        return typed;
    }
    // Where the native side reports typed text, characters come only through TypeCharacter;
    // otherwise KeyText derives one from the key and the state.
    return ReportsTypedText() ? 0 : KeyText::Translate(virtualKey, state);
}

void WindowSystem::PressKey(std::uint8_t virtualKey, bool down)
{
    // Held keys repeat their press; Alt+Enter switches the display mode once per press.
    const bool firstPress = down && (mKeys[virtualKey] & KeyDownBit) == 0;
    SetKeyDown(virtualKey, down);
    PostMessage(mWindow, down ? MessageCode::KeyDown : MessageCode::KeyUp, virtualKey, 0);
    if (firstPress && virtualKey == VirtualKey::Return && (mKeys[VirtualKey::Menu] & KeyDownBit) != 0)
    {
        PostMessage(mWindow, MessageCode::SysCommand, SysCommandCode::KeyMenu, SysCommandCode::AltEnter);
    }
}

void WindowSystem::TypeCharacter(std::uint8_t virtualKey, char16_t character)
{
    mFrameInput.TypeCharacter(virtualKey, character);
    PostMessage(mWindow, MessageCode::Char, character, 0);
}

void WindowSystem::MoveCursor(CursorPoint client)
{
    mMouse.MoveTo(client);
    const WindowRect area = ClientRect();
    // The test uses ClientRect, so a point on or past the right or bottom edge counts as outside.
    const bool inside = client.x >= 0 && client.y >= 0 && client.x < area.width && client.y < area.height;
    PostMessage(mWindow, MessageCode::SetCursor, mWindow, inside ? HitClient : HitNowhere);
}

void WindowSystem::PressMouseButton(int button, bool down)
{
    // Out-of-range numbers, such as the -1 a native side may give for an unknown button, are
    // ignored.
    if (button < 0 || button >= MouseInput::kButtonCount)
    {
        return;
    }
    mMouse.SetButton(button, down);
    SetKeyDown(kButtonKeys[button], down);
}

std::array<std::uint8_t, MouseInput::kButtonCount> WindowSystem::FrameButtons() const
{
    std::array<std::uint8_t, MouseInput::kButtonCount> buttons{};
    for (std::size_t button = 0; button < buttons.size(); ++button)
    {
        // Read from the frame input rather than the live mouse, so a press and release within one
        // frame still shows as down.
        buttons[button] = mFrameInput.IsDown(kButtonKeys[button]) ? KeyDownBit : 0;
    }
    return buttons;
}

void WindowSystem::NotifyFocus(bool focused)
{
    if (mWindow == 0 || focused == mFocused)
    {
        return;
    }
    mFocused = focused;
    if (!focused)
    {
        // On focus loss the mouse buttons and all keys are released so that nothing stays held
        // while the window is inactive.
        ++mFocusLosses;
        mMouse.ReleaseButtons();
    }
    if (focused)
    {
        // On gain ActivateApp comes before Activate; on loss the order is reversed, followed by
        // KillFocus.
        PostMessage(mWindow, MessageCode::ActivateApp, 1, 0);
        PostMessage(mWindow, MessageCode::Activate, ActivateState::Active, 0);
    }
    else
    {
        ReleaseAllKeys();
        PostMessage(mWindow, MessageCode::Activate, ActivateState::Inactive, 0);
        PostMessage(mWindow, MessageCode::ActivateApp, 0, 0);
        PostMessage(mWindow, MessageCode::KillFocus, 0, 0);
    }
}

void WindowSystem::ActivateOnFirstShow()
{
    // Without this activation the engine would never read input, whatever the window manager does.
    NotifyFocus(true);
}

} // namespace Platform
