/*
 * Hover and click tests shared by field objects: a point in the rectangle marks the object
 * hovered, and only a hovered object takes a new left click.
 */
#include "game/Game/Field/FieldObject.h"

#include "engine/App/InputManager.h"
#include "game/Util/InputLocks.h"

bool FieldObject::IsPointInside(const Korrin::Vector2& point)
{
    if (!mRect.Contains(point))
    {
        return false;
    }
    mHover = 1;
    return true;
}

bool FieldObject::TryClick()
{
    if (!LeftButtonWentDown() || InputLocks::fieldClicksLocked || InputLocks::levelFrozen || mHover < 0)
    {
        return false;
    }
    // The panel page is filled before the object counts as pressed.
    ChangeGui();
    mPressed = 1;
    return true;
}

bool FieldObject::LeftButtonWentDown()
{
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    return input != nullptr && input->IsButtonPressed(Korrin::InputManager::kLeftButton);
}
