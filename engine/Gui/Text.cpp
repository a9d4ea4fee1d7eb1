/*
 * Reads a text's font, caption name, area, colour, alignment, ratios, sizes and clip rectangle
 * from a Lua table, giving a default to each field the table lacks, and draws the text through its
 * font. The file constructor loads a script and reads its global table; GuiText reads a table it
 * was handed. Draw picks one of four font calls by whether a caption string is set and whether a
 * clip rectangle is given.
 */
#include "engine/Gui/Text.h"

#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"

namespace Korrin
{

namespace
{

// Returns the field only when it is a number: a missing or string "SizeW" yields the fallback 1.
float NumberOr(const LuaValue& table, const char* key, float fallback)
{
    const LuaValue value = table.GetField(key);
    return value.Expect(LuaValue::Kind::Number) ? value.ToFloat() : fallback;
}

// Any failure of GetRect gives a zero rectangle, whatever it left in rect.
Rect RectOrZero(const LuaValue& table, const char* key)
{
    Rect rect;
    if (!table.GetField(key).GetRect(rect))
    {
        rect = Rect{};
    }
    return rect;
}

} // namespace

Text::Text() = default;

// Reading goes on after the report, with whatever value the global held.
Text::Text(const std::string& tableName, const std::string& fileName)
{
    LuaScript script;
    script.LoadFile(fileName, LuaScript::IfMissing::Report);
    LuaStackGuard guard(script.GetState());
    const LuaValue table = script.GetGlobal(tableName.c_str());
    if (!table.Expect(LuaValue::Kind::Table))
    {
        script.LogFault("no text table \"" + tableName + "\"");
        ReportAndBreak(tableName + " not found: " + fileName + " (GuiManager::CreateContainer)",
                       kEngineModule, "Source\\Gui\\Text", 20);
    }
    ReadScript(table);
}

Text::~Text() = default;

void Text::SetColour(float red, float green, float blue, float alpha)
{
    SetColourV(Colour{red, green, blue, alpha});
}

void Text::SetColourV(const Colour& colour)
{
    mColour = colour;
}

// An unknown word adds no horizontal flag.
std::uint32_t Text::HorizontalFlag(const std::string& word)
{
    if (word == "center")
    {
        return kAlignCentreX;
    }
    if (word == "left")
    {
        return kAlignLeft;
    }
    return word == "right" ? kAlignRight : 0;
}

std::uint32_t Text::VerticalFlag(const std::string& word)
{
    if (word == "center")
    {
        return kAlignCentreY;
    }
    if (word == "top")
    {
        return kAlignTop;
    }
    return word == "bottom" ? kAlignBottom : 0;
}

// Every field is set anew on each read, so a second read keeps nothing from the first.
void Text::ReadScript(const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    // A text draws nothing without its font: a table that gives none is damaged (logged), as a picture's
    // without its image is.
    const LuaValue font = table.GetField("Font");
    if (font.Require(LuaValue::Kind::String))
    {
        // Without a font manager mFont is left as it was, and Draw draws nothing while it is null.
        if (FontManager* fonts = FontManager::GetInstance())
        {
            mFont = fonts->GetFont(font.ToString());
        }
    }
    const LuaValue caption = table.GetField("Caption");
    mCaptionName = caption.Expect(LuaValue::Kind::String) ? caption.ToString() : std::string();
    mTextArea = RectOrZero(table, "TextArea");
    if (!table.GetField("Colour").GetColour(mColour))
    {
        // Opaque white when the table has no readable colour.
        mColour = Colour{1.0f, 1.0f, 1.0f, 1.0f};
    }
    // Cleared before the flags are ORed in, so alignment from an earlier read cannot combine with
    // this one.
    mFlags = 0;
    const LuaValue horizontal = table.GetField("HAlign");
    if (horizontal.Expect(LuaValue::Kind::String))
    {
        mFlags |= HorizontalFlag(horizontal.ToString());
    }
    const LuaValue vertical = table.GetField("VAlign");
    if (vertical.Expect(LuaValue::Kind::String))
    {
        mFlags |= VerticalFlag(vertical.ToString());
    }
    // SRatio feeds the horizontal ratio and HRatio the vertical one; each is 1 when absent.
    mRatioX = NumberOr(table, "SRatio", 1.0f);
    mRatioY = NumberOr(table, "HRatio", 1.0f);
    mScaleX = NumberOr(table, "SizeW", 1.0f);
    mScaleY = NumberOr(table, "SizeH", 1.0f);
    mClipRect = RectOrZero(table, "ClipRect");
}

void Text::Draw()
{
    if (mFont == nullptr)
    {
        return;
    }
    // A zero clip rectangle, the result for a missing ClipRect, means no clipping.
    const bool clipped = !(mClipRect == Rect{});
    // A caption string takes precedence over the caption name; the clipped calls take no scale.
    if (!mCaption.empty())
    {
        if (clipped)
        {
            mFont->DrawWrappedClipped(mTextArea, mCaption, mClipRect, mFlags, mColour, mRatioX, mRatioY);
        }
        else
        {
            mFont->DrawWrapped(mTextArea, mCaption, mScaleX, mScaleY, mFlags, mColour, mRatioX, mRatioY);
        }
    }
    else if (clipped)
    {
        mFont->DrawWrappedClippedNamed(mTextArea, mCaptionName, mClipRect, mFlags, mColour, mRatioX, mRatioY);
    }
    else
    {
        mFont->DrawWrappedNamed(mTextArea, mCaptionName, mScaleX, mScaleY, mFlags, mColour, mRatioX, mRatioY);
    }
}

} // namespace Korrin
