/*
 * Tests the order in which the headless window system delivers window messages. The fixture's
 * window procedure records every message it is handed in `mSeen`, then passes it to the default
 * handling. `Pump` takes queued messages and returns their codes, stopping at a quit. Comparing
 * the two shows which messages are sent straight to the procedure and which wait in the queue. The
 * tests cover creation, showing, destruction, closing, focus, key bits, Alt+Enter, system commands
 * and client size, and end with the geometry of the outer rectangle.
 */
#include "platform/Input/VirtualKey.h"
#include "platform/Window/HeadlessWindowSystem.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using Platform::Message;
namespace Code = Platform::MessageCode;

// A window whose procedure records every message and hands it to the default handling.
class WindowSystemTest : public testing::Test
{
protected:
    Platform::WindowHandle Create()
    {
        return mWindows.CreateAppWindow("Test", Platform::WindowStyle::Overlapped, {0, 0, 100, 100},
                                        [this](Platform::WindowHandle window, std::uint32_t code,
                                               std::uintptr_t first, std::intptr_t second)
                                        {
                                            // Records messages delivered to the procedure, whether
                                            // sent directly or dispatched from the queue.
                                            mSeen.push_back(code);
                                            return mWindows.DefaultProcedure(window, code, first, second);
                                        });
    }

    // Takes and dispatches every waiting message; returns their codes, the quit message included.
    std::vector<std::uint32_t> Pump()
    {
        std::vector<std::uint32_t> taken;
        Message message;
        while (mWindows.PeekMessage(message))
        {
            taken.push_back(message.code);
            // The quit message is counted but not dispatched, and nothing after it is taken.
            if (message.code == Code::Quit)
            {
                break;
            }
            mWindows.DispatchMessage(message);
        }
        return taken;
    }

    Platform::HeadlessWindowSystem mWindows;
    std::vector<std::uint32_t> mSeen;
};

TEST_F(WindowSystemTest, CreationSendsCreateAndFirstShowActivates)
{
    const Platform::WindowHandle window = Create();
    ASSERT_NE(window, 0u);
    // `Create` reaches the procedure during `CreateAppWindow`, before any pump.
    EXPECT_EQ(mSeen, std::vector<std::uint32_t>{Code::Create});

    mWindows.ShowWindow(window, Platform::ShowCommand::Normal);
    mWindows.ShowWindow(window, Platform::ShowCommand::Normal);
    // Only the first show activates: the second adds no messages.
    EXPECT_EQ(Pump(), (std::vector<std::uint32_t>{Code::ActivateApp, Code::Activate}));
}

TEST_F(WindowSystemTest, DestroyIsDeliveredWhenTheLoopNextTakesAMessage)
{
    const Platform::WindowHandle window = Create();
    mWindows.PostMessage(window, Code::Paint, 0, 0);
    mWindows.DestroyWindow(window);

    EXPECT_TRUE(mWindows.IsWindow(window)) << "the window lives until its destroy message is handled";
    EXPECT_EQ(mSeen.size(), 1u) << "nothing is delivered from inside DestroyWindow";

    // The destroy comes first; the paint still queued for the window is dropped with it.
    EXPECT_EQ(Pump(), std::vector<std::uint32_t>{Code::Destroy});
    EXPECT_FALSE(mWindows.IsWindow(window));
    // Destroying the window also clears the main window handle to 0.
    EXPECT_EQ(mWindows.MainWindow(), 0u);
}

TEST_F(WindowSystemTest, CloseGoesThroughDefaultHandlingToDestroyThenQuitAfterTheQueue)
{
    const Platform::WindowHandle window = Create();
    mWindows.RequestClose();
    // The default handling of `Close` destroys the window, and no quit follows among the taken
    // codes.
    EXPECT_EQ(Pump(), (std::vector<std::uint32_t>{Code::Close, Code::Destroy}));

    const Platform::WindowHandle again = Create();
    mWindows.PostMessage(again, Code::Paint, 0, 0);
    mWindows.PostQuitMessage(0);
    // A quit posted after a paint is taken after it.
    EXPECT_EQ(Pump(), (std::vector<std::uint32_t>{Code::Paint, Code::Quit}));
    EXPECT_NE(window, 0u);
}

TEST_F(WindowSystemTest, FocusChangesArriveInTheSystemsOrderAndReleaseKeys)
{
    const Platform::WindowHandle window = Create();
    mWindows.ShowWindow(window, Platform::ShowCommand::Normal);
    Pump();
    mWindows.SetKeyDown(Platform::VirtualKey::Space, true);

    mWindows.NotifyFocus(false);
    // A second loss of focus while already unfocused adds nothing.
    mWindows.NotifyFocus(false);
    EXPECT_EQ(Pump(), (std::vector<std::uint32_t>{Code::Activate, Code::ActivateApp, Code::KillFocus}));
    // Losing the focus releases the held Space key.
    EXPECT_EQ(mWindows.GetKeyboardState()[Platform::VirtualKey::Space] & Platform::KeyDownBit, 0);
}

TEST_F(WindowSystemTest, KeyStateKeepsDownAndToggleBits)
{
    const std::uint8_t key = Platform::VirtualKey::LetterA;
    mWindows.SetKeyDown(key, true);
    // The first press sets both the down bit and the toggle bit.
    EXPECT_EQ(mWindows.GetKeyboardState()[key], Platform::KeyDownBit | Platform::KeyToggleBit);
    mWindows.SetKeyDown(key, true); // a repeat does not toggle again
    mWindows.SetKeyDown(key, false);
    // The release clears the down bit and keeps the toggle bit.
    EXPECT_EQ(mWindows.GetKeyboardState()[key], Platform::KeyToggleBit);
    mWindows.SetKeyDown(key, true);
    mWindows.SetKeyDown(key, false);
    // A second full press and release toggles back off, leaving 0.
    EXPECT_EQ(mWindows.GetKeyboardState()[key], 0);
}

// Real keys and scripted ones both come through PressKey: Alt held and Enter pressed is the
// display-mode switch, once per press of Enter.
TEST_F(WindowSystemTest, AltEnterBecomesTheSystemCommandOncePerPress)
{
    namespace Key = Platform::VirtualKey;
    Create();
    Pump();
    const auto switches = [this]
    {
        const std::vector<std::uint32_t> codes = Pump();
        // Counts the `SysCommand` messages among the codes pumped since the last count.
        return std::count(codes.begin(), codes.end(), Code::SysCommand);
    };
    mWindows.PressKey(Key::Return, true);
    mWindows.PressKey(Key::Return, false);
    EXPECT_EQ(switches(), 0) << "Enter alone";

    mWindows.PressKey(Key::Menu, true);
    mWindows.PressKey(Key::Return, true);
    mWindows.PressKey(Key::Return, true); // the key's repeat
    // The held Enter's repeat adds no second switch.
    EXPECT_EQ(switches(), 1);
    mWindows.PressKey(Key::Return, false);
    mWindows.PressKey(Key::Return, true);
    EXPECT_EQ(switches(), 1) << "a second press while Alt is still held";
    mWindows.PressKey(Key::Return, false);
    mWindows.PressKey(Key::Menu, false);

    mWindows.PressKey(Key::Return, true);
    mWindows.PressKey(Key::Menu, true);
    // Alt pressed after Enter does not switch.
    EXPECT_EQ(switches(), 0) << "Alt after Enter";
}

TEST_F(WindowSystemTest, MinimiseAndRestoreBySystemCommand)
{
    const Platform::WindowHandle window = Create();
    // `SendMessage` is handled at once, so the window is minimised before the next line checks it.
    mWindows.SendMessage(window, Code::SysCommand, Platform::SysCommandCode::Minimize, 0);
    EXPECT_TRUE(mWindows.IsMinimized(window));
    mWindows.SendMessage(window, Code::SysCommand, Platform::SysCommandCode::Restore, 0);
    EXPECT_FALSE(mWindows.IsMinimized(window));
}

TEST_F(WindowSystemTest, TheClientAreaIsTheSizeTheSystemGaveUntilTheNextPlacement)
{
    const Platform::WindowHandle window = Create();
    // The client area the window was created with, kept to compare after a placement.
    const Platform::WindowRect asked = mWindows.ClientRect();
    // A window manager gives another size: the client area is that size, and the window is told.
    mWindows.ClientSizeChanged(1280, 800);
    EXPECT_EQ(mWindows.ClientRect(), (Platform::WindowRect{0, 0, 1280, 800}));
    // A minimised window reports no size: it keeps the one it comes back with.
    mWindows.ClientSizeChanged(0, 0);
    EXPECT_EQ(mWindows.ClientRect(), (Platform::WindowRect{0, 0, 1280, 800}));
    // The 1280 x 800 change queues a single `Size` message. The zero size queues none.
    EXPECT_EQ(Pump(), std::vector<std::uint32_t>{Code::Size});
    // A placement the headless system grants is the client area again, told as a size change too.
    mWindows.PlaceWindow(window, {0, 0, 100, 100}, false);
    EXPECT_EQ(mWindows.ClientRect(), asked);
    Message size;
    ASSERT_TRUE(mWindows.PeekMessage(size));
    EXPECT_EQ(size.code, Code::Size);
    // The width sits in the low 16 bits and the height above them: 1280 x 800 would be 1280 | 800
    // << 16 = 52430080.
    EXPECT_EQ(size.second, asked.width | asked.height << 16);
    // The same placement again changes nothing: no message.
    mWindows.PlaceWindow(window, {0, 0, 100, 100}, false);
    // A placement that changes nothing posts no message.
    EXPECT_TRUE(Pump().empty());
}

TEST(WindowSystemGeometry, OuterRectAddsFrameAndCaptionOnlyToCaptionedStyles)
{
    Platform::DisplayMetrics metrics = Platform::HeadlessWindowSystem::DefaultMetrics();
    metrics.frameWidth = 4;
    metrics.captionHeight = 20;
    const Platform::WindowRect framed =
        Platform::WindowSystem::OuterRectForClient(metrics, 1024, 768, Platform::WindowStyle::Overlapped);
    // 1024 + 2 × 4 = 1032 wide.
    EXPECT_EQ(framed.width, 1032);
    // 768 + 2 × 4 + 20 = 796 high.
    EXPECT_EQ(framed.height, 796);
    const Platform::WindowRect bare =
        Platform::WindowSystem::OuterRectForClient(metrics, 1024, 768, Platform::WindowStyle::FullScreen);
    // A full-screen style gets neither frame nor caption, so the outer rectangle equals the client
    // area.
    EXPECT_EQ(bare, (Platform::WindowRect{0, 0, 1024, 768}));
}

} // namespace
