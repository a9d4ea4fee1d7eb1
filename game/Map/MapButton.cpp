/*
 * Reads a level button's place and kind from its script table and turns the mouse into a state for
 * each frame. The static pressedId, shared by all buttons, remembers the button the left button
 * went down on, so a release counts as a click only on that same button.
 */
#include "game/Map/MapButton.h"

#include "engine/App/InputManager.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Rect.h"
#include "game/Util/VirtualMouse.h"

std::int32_t MapButton::pressedId = MapButton::kNothingPressed;
std::uint32_t MapButton::sCreated = 0;

MapButton::MapButton() : id(sCreated++) {}

void MapButton::Load(const LuaValue& table)
{
    Korrin::LuaStackGuard guard(table.GetState());
    table.GetField("Pos").GetVector2(pos);
    if (const LuaValue kind = table.GetField("Type"); kind.Expect(LuaValue::Kind::Number))
    {
        type = Korrin::CheckedInteger<std::int32_t>(kind.ToFloat());
    }
}

bool MapButton::Contains(const Korrin::Vector2& point) const
{
    // The hit box is 25 by 30 pixels, offset from pos: a button at (100, 200) spans (105, 210) to
    // (130, 240).
    return Korrin::Rect{pos.x + 5.0f, pos.y + 10.0f, pos.x + 30.0f, pos.y + 40.0f}.Contains(point);
}

std::uint32_t MapButton::UpdateMouse(bool blocked)
{
    Korrin::Vector2 cursor{-1.0f, -1.0f};
    const bool known = VirtualMousePosition(cursor);
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    const bool down = input != nullptr && input->IsButtonDown(Korrin::InputManager::kLeftButton);
    return UpdateMouseAt(blocked || !known, cursor, down);
}

std::uint32_t MapButton::UpdateMouseAt(bool blocked, const Korrin::Vector2& cursor, bool leftDown)
{
    const auto self = static_cast<std::int32_t>(id);
    mouse = kNone;
    if (!blocked && Contains(cursor))
    {
        if (leftDown)
        {
            if (pressedId == kNothingPressed)
            {
                pressedId = self;
            }
            // A press that began on another button leaves this one at kNone until the button is
            // released.
            mouse = pressedId == self ? kPressed : kNone;
        }
        else if (pressedId == self)
        {
            pressedId = kNothingPressed;
            mouse = kClicked;
        }
        else
        {
            mouse = kHover;
        }
        return mouse;
    }
    // Releasing outside the button drops the press without a click, so the next press can start
    // anywhere.
    if (!leftDown && pressedId == self)
    {
        pressedId = kNothingPressed;
    }
    return mouse;
}
