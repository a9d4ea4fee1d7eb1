/*
 * Keeps a once-per-frame snapshot of the keyboard and mouse for the InputManager singleton. Update
 * saves the last frame's keys and buttons as the previous set, then refills the current set from
 * the window system's keyboard state and from ReadMouse, so the header's pressed and released
 * tests always compare two consecutive frames. The mouse device is bound to the window on
 * construction and unacquired in the destructor.
 */
#include "engine/App/InputManager.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "platform/Input/MouseInput.h"
#include "platform/Input/MouseState.h"
#include "platform/Services/Services.h"
#include "platform/Window/MouseDevice.h"
#include "platform/Window/WindowSystem.h"

namespace Korrin
{

namespace
{
constexpr const char* kInputManagerSource = "Source\\App\\InputManager";

Platform::WindowSystem& InputWindows()
{
    return Platform::Services::Current().Window();
}
} // namespace

InputManager::InputManager(Platform::WindowHandle window) : mWindow(window)
{
    mMouseDevice = std::make_unique<Platform::MouseDevice>(InputWindows());
    SetCooperativeLevel();
    // Peek may yield no log manager, and then the line is simply not written.
    if (LogManager* log = LogManager::Peek())
    {
        log->Write("Creating DirectInput");
    }
}

InputManager::~InputManager()
{
    mMouseDevice->Unacquire();
}

InputManager* InputManager::GetInstance()
{
    return CheckedInstance("InputManager::mSingleton==NULL", kEngineModule, kInputManagerSource, 12);
}

void InputManager::SetCooperativeLevel()
{
    mRelativeMode = false;
    mMouseDevice->Unacquire();
    if (Platform::InputFailed(mMouseDevice->SetCooperativeLevel(mWindow)))
    {
        ReportAndBreak("Unable to set DirectInput mouse device co-operative level.", kEngineModule,
                       kInputManagerSource, 213);
    }
    mMouseDevice->Acquire();
}

void InputManager::Update()
{
    // The copy must come before the current keys are replaced, or every pressed and released test
    // would compare a frame with itself.
    mPreviousKeys = mKeys;
    mKeys = {};
    mPreviousButtons = {mLeftButton, mRightButton};
    mLeftButton = 0;
    mRightButton = 0;

    InputWindows().NextInputFrame();
    mKeys = InputWindows().FrameKeyboardState();
    ReadMouse();
}

void InputManager::ReadMouse()
{
    Platform::MouseState state;
    mMouseDevice->Acquire();
    const std::int32_t result = mMouseDevice->GetState(state);
    // A lost device is acquired again so that the next frame's read can succeed.
    if (result == Platform::InputResult::InputLost)
    {
        mMouseDevice->Acquire();
    }
    if (Platform::InputFailed(result))
    {
        // On a failed read the buttons read as up and the wheel as 0; outside relative mode the
        // position still comes from the cursor.
        state = Platform::MouseState{};
    }
    if (mRelativeMode)
    {
        mX += static_cast<float>(state.x);
        mY += static_cast<float>(state.y);
    }
    else
    {
        const Platform::CursorPoint position = InputWindows().Mouse().Position();
        mX = static_cast<float>(position.x);
        mY = static_cast<float>(position.y);
    }
    mWheel = static_cast<float>(state.z);
    mLeftButton = state.buttons[0];
    mRightButton = state.buttons[1];
}

void InputManager::Clear()
{
    mKeys = {};
    mPreviousKeys = {};
    mLeftButton = 0;
    mRightButton = 0;
    mPreviousButtons = {};
    mX = 0.0f;
    mY = 0.0f;
    mWheel = 0.0f;
}

} // namespace Korrin
