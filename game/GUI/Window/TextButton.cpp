/*
 * Turns the mouse into one of three button states, frame by frame, and reports a click when a
 * press ends over the button. Update reads the virtual pointer and the left button and passes them
 * to UpdateWith. UpdateWith compares the state before and after RefreshState. Draw picks its
 * colour by that state, so all three colour slots must exist, which the constructor ensures
 * through SetColours.
 */
#include "game/GUI/Window/TextButton.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/Font.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Util/Vector2.h"
#include "game/Util/VirtualMouse.h"

#include <vector>

namespace
{

// First glyph's top-left corner on the rectangle's top-left corner.
constexpr std::uint32_t kGlyphAtTopLeft = 17;

// With no input manager, the left button counts as up.
bool LeftButtonDown()
{
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    return input != nullptr && input->IsButtonDown(Korrin::InputManager::kLeftButton);
}

} // namespace

TextButton::TextButton()
{
    const Korrin::Colour white{1.0f, 1.0f, 1.0f, 1.0f};
    SetColours(white, white, white);
}

void TextButton::SetColours(const Korrin::Colour& normal, const Korrin::Colour& hover,
                            const Korrin::Colour& pressed)
{
    // Growing to three slots keeps every State value a valid index for mColours[mState] in Draw
    // and GetColour.
    mColours.Elements().resize(3, Korrin::Colour{1.0f, 1.0f, 1.0f, 1.0f});
    mColours[kNormal] = normal;
    mColours[kHover] = hover;
    mColours[kPressed] = pressed;
}

void TextButton::RefreshState(bool inside, bool leftDown)
{
    if (!inside)
    {
        mState = kNormal;
        return;
    }
    mState = leftDown ? kPressed : kHover;
}

bool TextButton::Contains(const Korrin::Vector2& point) const
{
    return mRect.Contains(point);
}

bool TextButton::Update()
{
    Korrin::Vector2 mouse;
    const bool known = VirtualMousePosition(mouse);
    return UpdateWith(known ? &mouse : nullptr, LeftButtonDown());
}

bool TextButton::UpdateWith(const Korrin::Vector2* mouse, bool leftDown)
{
    // An unknown pointer counts as outside, which drops the state to normal.
    const bool inside = mouse != nullptr && Contains(*mouse);
    const bool wasPressed = mState == kPressed;
    RefreshState(inside, leftDown);
    // A click is a press that ends over the button. For example, frame 1 inside and held gives
    // kPressed; frame 2 inside and released gives kHover and true. Released after dragging out
    // gives normal and false.
    return inside && wasPressed && mState == kHover;
}

void TextButton::Draw()
{
    const Korrin::Colour& colour = mColours[mState];
    if (mFont != nullptr)
    {
        mFont->DrawAlignedScaled(mRect, mText, mSpacingRatio, 1.0f, mScaleX, mScaleY, colour,
                                 kGlyphAtTopLeft);
    }
    Korrin::RenderSystem* render = Korrin::RenderSystem::Peek();
    // The underline runs along the rectangle's bottom edge from its left edge.
    if (mUnderlineWidth > 0 && render != nullptr)
    {
        render->DrawLine(mRect.left, mRect.bottom, mRect.left + static_cast<float>(mUnderlineWidth),
                         mRect.bottom, colour.ToARGB());
    }
}
