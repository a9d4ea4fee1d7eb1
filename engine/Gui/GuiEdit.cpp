/*
 * Runs a one-line text field whose picture, hit area, caret picture, font and character limit come
 * from a layout table. Each visible frame, Update advances the caret blink and hands one pressed
 * key to HandleKey, which moves mCaret or edits mText around it; other keys go to InsertTyped.
 * Draw centres the text in the hit area and draws the caret at GetCaretPosition.
 */
#include "engine/Gui/GuiEdit.h"

#include "engine/App/InputManager.h"
#include "engine/App/TimerManager.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiDrawing.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Colour.h"
#include "platform/Services/Services.h"
#include "platform/Window/WindowSystem.h"

#include <algorithm>
#include <cstddef>

namespace Korrin
{

namespace
{

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kSpaceKey = 32;
constexpr std::uint8_t kEnd = 35;
constexpr std::uint8_t kHome = 36;
constexpr std::uint8_t kLeft = 37;
constexpr std::uint8_t kRight = 39;
constexpr std::uint8_t kDelete = 46;

// Shift, Control and Alt, and their left and right keys.
bool IsModifier(std::uint8_t key)
{
    return (key >= 16 && key <= 18) || (key >= 160 && key <= 165);
}

} // namespace

GuiEdit::GuiEdit(const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    const LuaValue name = table.GetField("Name");
    if (name.Expect(LuaValue::Kind::String))
    {
        mName = name.ToString();
    }
    else
    {
        ReportAndBreak("Teg 'Name' not found. (GuiButton::GuiButton)", kEngineModule, "Source\\Gui\\GuiEdit",
                       22);
    }
    const LuaValue image = table.GetField("Image");
    if (image.Expect(LuaValue::Kind::String))
    {
        mImage = GuiDrawing::CreateSprite(image.ToString());
        // The sprite's own source rectangle is the default; a SrcRect field below replaces it.
        mSrcRect = GuiDrawing::GetSourceRect(mImage);
    }
    table.GetField("Pos").GetVector2(mLocalPosition);
    GuiDrawing::ReadPart(mImage, table.GetField("SrcRect"), mSrcRect);
    mHitRect = SizeOf(mSrcRect);
    table.GetField("CursorRect").GetRect(mCursorRect);
    const LuaValue font = table.GetField("Font");
    if (font.Expect(LuaValue::Kind::String))
    {
        if (FontManager* fonts = FontManager::GetInstance())
        {
            mFont = fonts->GetFont(font.ToString());
        }
    }
    const LuaValue maxChars = table.GetField("MaxChars");
    if (maxChars.Expect(LuaValue::Kind::Number))
    {
        // Held within bounds: a damaged count must not let a field take text without end.
        mMaxChars = std::clamp(CheckedInteger<int>(maxChars.ToFloat(), mMaxChars), -1, 100000);
    }
}

GuiEdit::~GuiEdit() = default;

void GuiEdit::SetText(const std::u16string& text)
{
    mText = text;
    // The caret goes to the end; the text is not cut to mMaxChars, which limits only typing.
    mCaret = static_cast<int>(mText.size());
}

void GuiEdit::Blink()
{
    const TimerManager* timer = TimerManager::Peek();
    // Time builds from the frame delta; past kBlinkSeconds the caret flips and the count restarts
    // at zero, dropping the excess. Without a timer the caret never blinks.
    mBlinkTimer += timer != nullptr ? timer->GetDelta() : 0.0f;
    if (mBlinkTimer > kBlinkSeconds)
    {
        mBlinkTimer = 0.0f;
        mCaretShown = !mCaretShown;
    }
}

void GuiEdit::Update()
{
    if (!mVisible)
    {
        return;
    }
    Blink();
    const InputManager* input = InputManager::Peek();
    if (input == nullptr)
    {
        return;
    }
    // Shift, Ctrl and Alt have lower codes than the letters: pressed in the same frame as a letter (as a
    // quick hand or a script types a capital) they must not take the letter's place.
    int modifier = -1;
    // Only the first pressed non-modifier key in code order is handled, so two keys in one frame
    // make one edit; a modifier is handled only when nothing else is pressed.
    for (int key = 0; key < 256; ++key)
    {
        if (!input->IsKeyPressed(static_cast<std::uint8_t>(key)))
        {
            continue;
        }
        if (IsModifier(static_cast<std::uint8_t>(key)))
        {
            modifier = modifier < 0 ? key : modifier;
            continue;
        }
        HandleKey(static_cast<std::uint8_t>(key));
        return;
    }
    if (modifier >= 0)
    {
        HandleKey(static_cast<std::uint8_t>(modifier));
    }
}

void GuiEdit::HandleKey(std::uint8_t key)
{
    // Any key shows the caret and restarts the blink.
    mCaretShown = true;
    mBlinkTimer = 0.0f;
    // A caret set from outside may lie past the text; keys work from where it can be.
    mCaret = std::clamp(mCaret, 0, static_cast<int>(mText.size()));
    const int length = static_cast<int>(mText.size());
    switch (key)
    {
    case kSpaceKey:
        break;
    // With "abc" and the caret at 2, Backspace gives "ac" with the caret at 1, and Delete gives
    // "ab" with the caret left at 2.
    case kBackspace:
        if (mCaret > 0)
        {
            mText.erase(static_cast<std::size_t>(mCaret - 1), 1);
            --mCaret;
        }
        break;
    case kDelete:
        if (mCaret < length)
        {
            mText.erase(static_cast<std::size_t>(mCaret), 1);
        }
        break;
    case kLeft:
        mCaret = std::max(0, mCaret - 1);
        break;
    case kRight:
        mCaret = std::min(length, mCaret + 1);
        break;
    case kHome:
        mCaret = 0;
        break;
    case kEnd:
        mCaret = length;
        break;
    default:
        InsertTyped(key);
        break;
    }
}

void GuiEdit::InsertTyped(std::uint8_t key)
{
    // Typing stops at mMaxChars and when there is no font. A key the platform maps to 0, or whose
    // character the font has no glyph for, inserts nothing.
    if (mFont == nullptr || static_cast<int>(mText.size()) >= mMaxChars)
    {
        return;
    }
    const InputManager* input = InputManager::Peek();
    if (input == nullptr)
    {
        return;
    }
    const char16_t character = Platform::Services::Current().Window().CharacterForKey(key, input->GetKeys());
    if (character == 0 || mFont->FindGlyph(character) == nullptr)
    {
        return;
    }
    // The character goes in at the caret that HandleKey clamped, then the caret steps past it.
    mText.insert(static_cast<std::size_t>(mCaret), 1, character);
    ++mCaret;
}

Vector2 GuiEdit::GetCaretPosition() const
{
    if (mFont == nullptr)
    {
        return mPosition;
    }
    const Rect field{mHitRect.left + mPosition.x, mHitRect.top + mPosition.y, mHitRect.right + mPosition.x,
                     mHitRect.bottom + mPosition.y};
    Vector2 whole;
    mFont->GetTextSize(mText, whole, 1.0f, 1.0f, 1.0f, 1.0f);
    // The width of the text before the caret, as measuring it would give.
    float before = 0.0f;
    // Glyph widths are summed up to the caret, with newlines and glyphless characters adding
    // nothing. The left edge takes half the whole width cut to an int: a field from 100 to 300,
    // text 51 wide, 20 before the caret and a caret 4 wide give 200 - 25 + 20 - 2 = 193.
    const int caret = std::clamp(mCaret, 0, static_cast<int>(mText.size()));
    for (int index = 0; index < caret; ++index)
    {
        const char16_t code = mText[static_cast<std::size_t>(index)];
        const Font::Glyph* glyph = mFont->FindGlyph(code);
        before += (glyph != nullptr && code != u'\n') ? glyph->w : 0.0f;
    }
    // The text's left edge as the centred line puts it.
    const float textLeft =
        (field.left + field.right) * 0.5f - static_cast<float>(CheckedInteger<int>(whole.x) / 2);
    return Vector2{textLeft + before - mCursorRect.Width() * 0.5f,
                   (field.top + field.bottom) * 0.5f - mCursorRect.Height() * 0.5f};
}

void GuiEdit::Draw()
{
    if (!mVisible)
    {
        return;
    }
    GuiDrawing::DrawPart(mImage, mSrcRect, mPosition);
    // Text and caret need a font; the field picture draws without one.
    if (mFont == nullptr)
    {
        return;
    }
    const Rect field{mHitRect.left + mPosition.x, mHitRect.top + mPosition.y, mHitRect.right + mPosition.x,
                     mHitRect.bottom + mPosition.y};
    mFont->DrawAligned(field, mText, Font::kAlignCentreX | Font::kAlignCentreY,
                       Colour{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f);
    if (mCaretShown)
    {
        mFont->DrawPart(mCursorRect, GetCaretPosition());
    }
}

void GuiEdit::SetAlpha(float alpha)
{
    // Only the field picture fades; the text is always drawn opaque white.
    GuiDrawing::SetAlpha(mImage, alpha);
}

} // namespace Korrin
