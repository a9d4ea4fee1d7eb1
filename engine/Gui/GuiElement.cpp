/*
 * Base behaviour for every GUI widget: empty virtual hooks, the absolute position taken from the
 * parent's, and the mouse hit test. CheckMouse reads the pointer through MousePosition (mapped
 * onto the virtual screen) and the left button. It moves the element through over, down, out and
 * clicked, and hands a completed click to the GuiManager as the frame's message before the state
 * drops back to none.
 */
#include "engine/Gui/GuiElement.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Render/RenderSystem.h"

namespace Korrin
{
struct Colour;

GuiElement::GuiElement() = default;

GuiElement::~GuiElement() = default;

void GuiElement::UpdatePosition(const Vector2& parentPosition)
{
    // Absolute place is the local offset plus the parent's absolute place, e.g. local (10,5) in a
    // parent at (100,200) gives (110,205).
    mPosition = Vector2{mLocalPosition.x + parentPosition.x, mLocalPosition.y + parentPosition.y};
}

void GuiElement::HandleInput() {}

void GuiElement::Update() {}

void GuiElement::Draw() {}

void GuiElement::SetColour(const Colour& /*colour*/) {}

void GuiElement::SetAlpha(float /*alpha*/) {}

void GuiElement::ClearMouse()
{
    mOver = false;
    mPressed = false;
    mMouseState = kMouseNone;
}

Vector2 GuiElement::MousePosition()
{
    InputManager* input = InputManager::Peek();
    if (input == nullptr)
    {
        return Vector2{};
    }
    // The snapshot is in the window's pixels; widgets live on the virtual screen.
    const Vector2 window{input->GetX(), input->GetY()};
    RenderSystem* render = RenderSystem::Peek();
    // Falls back to raw window pixels when there is no render system or it gives no mapping.
    const Vector2* screen = render != nullptr ? render->WindowToVirtual(window) : nullptr;
    return screen != nullptr ? *screen : window;
}

bool GuiElement::IsLeftButtonHeld()
{
    const InputManager* input = InputManager::Peek();
    return input != nullptr && input->IsButtonDown(InputManager::kLeftButton);
}

Rect GuiElement::SizeOf(const Rect& rect)
{
    return Rect{0.0f, 0.0f, rect.Width(), rect.Height()};
}

bool GuiElement::CheckMouse()
{
    // The only false return; a hidden or disabled element keeps whatever mouse state it had.
    if (mDisabled || !mVisible)
    {
        return false;
    }
    const Vector2 mouse = MousePosition();
    // An element without a hit area (a button without its image part, a window as loaded) is never
    // under the mouse; the edges of a real area count as inside.
    const bool hasArea = mHitRect.right > mHitRect.left && mHitRect.bottom > mHitRect.top;
    mOver = hasArea && PointInRect(mouse, Rect{mHitRect.left + mPosition.x, mHitRect.top + mPosition.y,
                                               mHitRect.right + mPosition.x, mHitRect.bottom + mPosition.y});
    const bool held = IsLeftButtonHeld();
    if (mOver)
    {
        mMouseState = kMouseOver;
        if (held)
        {
            mPressed = true;
            mMouseState = kMouseDown;
        }
    }
    // On release, over after a press is a click, away after a press is none, and merely outside is
    // out. While held off the element nothing changes, so a press dragged away stays down.
    if (!held)
    {
        if (mOver && mPressed)
        {
            mMouseState = kMouseClicked;
        }
        else if (!mOver)
        {
            mMouseState = mPressed ? kMouseNone : kMouseOut;
        }
        mPressed = false;
    }
    // The clicked state never outlives this call: it becomes the manager's message and is reset at
    // once.
    if (mMouseState == kMouseClicked)
    {
        if (GuiManager* manager = GuiManager::GetInstance())
        {
            manager->SetMessages(this);
        }
        mMouseState = kMouseNone;
    }
    return true;
}

} // namespace Korrin
