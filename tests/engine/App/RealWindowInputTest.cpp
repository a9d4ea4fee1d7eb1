// The input as the game reads it once a frame, fed through SDL's own event queue on a real window
// (SDL_VIDEODRIVER=offscreen or a display): events pushed with SDL's calls between two frames, as the
// window system delivers a quick tap, and taken by the window system's own pump.
#include "engine/App/Application.h"
#include "engine/App/InputManager.h"
#include "platform/Input/VirtualKey.h"
#include "platform/Services/Services.h"
#include "platform/System/FixedStepClock.h"
#include "platform/Window/SdlWindowSystem.h"

#include <SDL.h>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace
{

using Korrin::InputManager;
namespace Key = Platform::VirtualKey;

// What the game saw of the input in one frame.
struct Seen
{
    bool leftDown = false;
    bool leftPressed = false;
    bool leftReleased = false;
    bool rightDown = false;
    float x = 0.0f;
    float y = 0.0f;
    float wheel = 0.0f;
    std::u16string typed; // the characters of the keys pressed in this frame, as a text field takes them
    std::string keysDown; // the letters held in this frame
};

class SeeingApplication : public Korrin::Application
{
public:
    std::vector<Seen> frames;
    // Runs at the end of a frame's update: what it pushes arrives before the next frame.
    std::map<int, std::function<void()>> between;

    bool Update() override
    {
        const InputManager* input = InputManager::GetInstance();
        Seen seen;
        seen.leftDown = input->IsButtonDown(InputManager::kLeftButton);
        seen.leftPressed = input->IsButtonPressed(InputManager::kLeftButton);
        seen.leftReleased = input->IsButtonReleased(InputManager::kLeftButton);
        seen.rightDown = input->IsButtonDown(InputManager::kRightButton);
        seen.x = input->GetX();
        seen.y = input->GetY();
        seen.wheel = input->GetWheel();
        const Platform::WindowSystem& windows = Platform::Services::Current().Window();
        for (int key = Key::LetterA; key <= Key::LetterA + 25; ++key)
        {
            const auto code = static_cast<std::uint8_t>(key);
            if (input->IsKeyPressed(code))
            {
                seen.typed += windows.CharacterForKey(code, input->GetKeys());
            }
            if (input->IsKeyDown(code))
            {
                seen.keysDown += static_cast<char>('a' + key - Key::LetterA);
            }
        }
        frames.push_back(seen);
        if (const auto found = between.find(static_cast<int>(frames.size())); found != between.end())
        {
            found->second();
        }
        return true;
    }
};

class RealWindowInput : public testing::Test
{
protected:
    void SetUp() override
    {
        try
        {
            mServices = std::make_unique<Platform::Services>(std::make_unique<Platform::SdlWindowSystem>(),
                                                             std::make_unique<Platform::FixedStepClock>());
        }
        catch (const Platform::SdlWindowSystem::NoDisplay& error)
        {
            GTEST_SKIP() << "no display (" << error.what() << "); SDL_VIDEODRIVER=offscreen gives one";
        }
    }

    void Run(int frames)
    {
        mServices->SetFrameLimit(static_cast<std::uint64_t>(frames));
        ASSERT_EQ(mApplication.Run("Input", true), 0);
        ASSERT_EQ(mApplication.frames.size(), static_cast<std::size_t>(frames));
    }

    const Seen& Frame(int number) const { return mApplication.frames[static_cast<std::size_t>(number - 1)]; }

    static std::uint32_t WindowId()
    {
        auto& windows = static_cast<Platform::SdlWindowSystem&>(Platform::Services::Current().Window());
        return SDL_GetWindowID(windows.NativeWindow());
    }

    static void Push(SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static void Move(int x, int y)
    {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.windowID = WindowId();
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
    }

    static void Button(std::uint8_t button, bool down, int x, int y)
    {
        SDL_Event event{};
        event.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = WindowId();
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        Push(event);
    }

    static void Tap(int x, int y)
    {
        Button(SDL_BUTTON_LEFT, true, x, y);
        Button(SDL_BUTTON_LEFT, false, x, y);
    }

    static void Wheel(int notches)
    {
        SDL_Event event{};
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = WindowId();
        event.wheel.y = notches;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        Push(event);
    }

    static void KeyEvent(SDL_Scancode scancode, bool down)
    {
        SDL_Event event{};
        event.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = WindowId();
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        Push(event);
    }

    // A key struck quickly: down, the text it typed, up, as the system reports a fast typist's key.
    static void Strike(SDL_Scancode scancode, const char* text)
    {
        KeyEvent(scancode, true);
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        event.text.windowID = WindowId();
        std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
        Push(event);
        KeyEvent(scancode, false);
    }

    std::unique_ptr<Platform::Services> mServices;
    SeeingApplication mApplication;
};

TEST_F(RealWindowInput, AClickBetweenTwoFramesIsSeenDownInOneAndUpInTheNextAndASecondOneFollows)
{
    mApplication.between[2] = []
    {
        Move(100, 50);
        Tap(100, 50);
    };
    mApplication.between[5] = []
    {
        Tap(100, 50);
        Tap(100, 50);
    };
    // A slow click, held over two frames, is seen as before: no frame later.
    mApplication.between[10] = [] { Button(SDL_BUTTON_LEFT, true, 100, 50); };
    mApplication.between[12] = [] { Button(SDL_BUTTON_LEFT, false, 100, 50); };
    Run(15);
    EXPECT_TRUE(Frame(3).leftDown && Frame(3).leftPressed) << "the quick click is seen";
    EXPECT_FLOAT_EQ(Frame(3).x, 100.0f);
    EXPECT_FLOAT_EQ(Frame(3).y, 50.0f);
    EXPECT_TRUE(!Frame(4).leftDown && Frame(4).leftReleased) << "and its release in the next frame";
    EXPECT_FALSE(Frame(5).leftDown || Frame(5).leftReleased);

    EXPECT_TRUE(Frame(6).leftPressed && Frame(7).leftReleased) << "the first of two clicks in one frame";
    EXPECT_TRUE(Frame(8).leftPressed && Frame(9).leftReleased) << "the second follows";
    EXPECT_FALSE(Frame(10).leftDown);

    EXPECT_TRUE(Frame(11).leftPressed && Frame(12).leftDown && !Frame(12).leftPressed);
    EXPECT_TRUE(Frame(13).leftReleased);
    for (int frame = 1; frame <= 15; ++frame)
    {
        EXPECT_FALSE(Frame(frame).rightDown) << frame;
    }
}

TEST_F(RealWindowInput, WheelNotchesOfOneFrameAddUpAndAClickBesideThemIsNotDelayed)
{
    mApplication.between[2] = []
    {
        Wheel(1);
        Wheel(2);
        Wheel(-1);
        Button(SDL_BUTTON_RIGHT, true, 10, 10);
    };
    mApplication.between[3] = [] { Wheel(-1); };
    Run(5);
    EXPECT_FLOAT_EQ(Frame(3).wheel, 240.0f);
    EXPECT_TRUE(Frame(3).rightDown);
    EXPECT_FLOAT_EQ(Frame(4).wheel, -120.0f);
    EXPECT_FLOAT_EQ(Frame(5).wheel, 0.0f);
}

TEST_F(RealWindowInput, KeysStruckBetweenTwoFramesAreEachSeenDownOnceWithTheirCharacters)
{
    // A fast typist: several keys, one twice, struck between two frames; then capitals with Shift.
    mApplication.between[2] = []
    {
        Strike(SDL_SCANCODE_B, "b");
        Strike(SDL_SCANCODE_O, "o");
        Strike(SDL_SCANCODE_O, "o");
        Strike(SDL_SCANCODE_K, "k");
    };
    mApplication.between[12] = []
    {
        KeyEvent(SDL_SCANCODE_LSHIFT, true);
        Strike(SDL_SCANCODE_A, "A");
        KeyEvent(SDL_SCANCODE_LSHIFT, false);
        Strike(SDL_SCANCODE_A, "a");
    };
    Run(20);
    std::u16string typed;
    for (int frame = 1; frame <= 20; ++frame)
    {
        typed += Frame(frame).typed;
    }
    EXPECT_EQ(typed, u"bookAa");
    // Each press is seen alone, so every frame's pressed key is one the text field sees as new.
    EXPECT_EQ(Frame(3).keysDown, "b");
    EXPECT_EQ(Frame(4).keysDown, "o");
    EXPECT_EQ(Frame(5).keysDown, "") << "the same key is seen up before its second press";
    EXPECT_EQ(Frame(6).keysDown, "o");
    EXPECT_EQ(Frame(7).keysDown, "k");
    EXPECT_EQ(Frame(8).keysDown, "");
}

} // namespace
