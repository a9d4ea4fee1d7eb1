/*
 * Keeps a credits text and its unshifted area, drawing it at the item's offset within the clip
 * rectangle.
 */
#include "game/GUI/Credits/TextItem.h"

#include "engine/Gui/Text.h"
#include "engine/Log/LogManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Vector2.h"

#include <string>

class LuaValue;

TextItem::TextItem() = default;

TextItem::~TextItem() = default;

void TextItem::Draw(Korrin::Rect clip)
{
    if (text == nullptr)
    {
        return;
    }
    // The area is shifted by the offset only for this draw: an area 0,0,200,40 at offset 100,300
    // is drawn at 100,300,300,340, then restored.
    text->mTextArea = Korrin::Rect{area.left + position.x, area.top + position.y, area.right + position.x,
                                   area.bottom + position.y};
    text->mClipRect = clip;
    text->Draw();
    text->mTextArea = area;
}

void TextItem::GetColour(Korrin::Colour& colour) const
{
    if (text != nullptr)
    {
        colour = text->mColour;
    }
}

void TextItem::SetColour(Korrin::Colour colour)
{
    if (text != nullptr)
    {
        text->SetColourV(colour);
    }
}

void TextItem::LoadData(const LuaValue& data)
{
    // A second load writes a log line and replaces the earlier text.
    if (text != nullptr)
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write(" ! ДВА РАЗА ВЫЗОВ new в void TextItem::LoadData(LuaObject &obj) ");
        }
    }
    text = std::make_unique<Korrin::Text>();
    text->ReadScript(data);
    if (const Korrin::LocaleManager* locale = Korrin::LocaleManager::Peek(); locale != nullptr)
    {
        // The caption read from the table names a localized string, which replaces it when a
        // locale manager exists.
        text->mCaption = std::u16string(locale->getStringByNameAsUtf16(text->GetCaptionName()));
    }
    area = text->mTextArea;
}
