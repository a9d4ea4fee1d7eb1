/*
 * Tracks the pointer position and a pending MouseState that gathers movement, wheel turns and
 * button states between takes. MoveTo turns an absolute position into a delta through MoveBy, so
 * both feed the same pending movement. TakeState hands that movement out and zeroes the axes, but
 * keeps the buttons.
 */
#include "platform/Input/MouseInput.h"

namespace Platform
{

namespace
{
constexpr std::uint8_t kButtonDown = 0x80;
} // namespace

void MouseInput::MoveTo(CursorPoint position)
{
    // For example, moving from (10,20) to (15,18) adds (5,-2).
    MoveBy(position.x - mPosition.x, position.y - mPosition.y);
}

void MouseInput::MoveBy(int dx, int dy)
{
    mPosition.x += dx;
    mPosition.y += dy;
    mPending.x += dx;
    mPending.y += dy;
}

void MouseInput::SetButton(int button, bool down)
{
    // Button numbers outside 0..3 are ignored.
    if (button >= 0 && button < kButtonCount)
    {
        mPending.buttons[static_cast<std::size_t>(button)] = down ? kButtonDown : 0;
    }
}

bool MouseInput::IsButtonDown(int button) const
{
    return button >= 0 && button < kButtonCount &&
           (mPending.buttons[static_cast<std::size_t>(button)] & kButtonDown) != 0;
}

void MouseInput::TurnWheel(std::int32_t units)
{
    mPending.z += units;
}

MouseState MouseInput::TakeState()
{
    const MouseState taken = mPending;
    DiscardMovement();
    return taken;
}

void MouseInput::DiscardMovement()
{
    mPending.x = 0;
    mPending.y = 0;
    mPending.z = 0;
}

void MouseInput::ReleaseButtons()
{
    // The position and any pending movement are kept.
    mPending.buttons = {};
}

} // namespace Platform
