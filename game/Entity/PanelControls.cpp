/*
 * Finds elements by name on the game panel's current page, reports which element the GUI manager
 * holds as clicked this frame, and shows or hides elements, disabling a button along with hiding
 * it. Each lookup yields null or an empty name when the panel, the page or the manager is absent,
 * so callers test the result rather than the singletons.
 */
#include "game/Entity/PanelControls.h"

#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiManager.h"
#include "game/Game/GamePanel.h"

namespace PanelControls
{

Korrin::GuiElement* Find(const std::string& name)
{
    const GamePanel* panel = GamePanel::Peek();
    const Korrin::GuiContainer* page = panel != nullptr ? panel->GetPanel(panel->GetCurrent()) : nullptr;
    return page != nullptr ? page->GetByName(name) : nullptr;
}

Korrin::GuiButton* FindButton(const std::string& name)
{
    return dynamic_cast<Korrin::GuiButton*>(Find(name));
}

std::string Clicked()
{
    const Korrin::GuiManager* widgets = Korrin::GuiManager::Peek();
    const Korrin::GuiElement* clicked = widgets != nullptr ? widgets->GetMessage() : nullptr;
    return clicked != nullptr ? clicked->GetName() : std::string();
}

void SetCaption(Korrin::GuiButton& button, const std::u16string& text)
{
    // The narrow caption is cleared before the wide one is set, so the wide text is the button's
    // only caption.
    button.SetCaption("");
    button.SetCaptionW(text);
}

void Show(Korrin::GuiElement* element, bool shown)
{
    if (element == nullptr)
    {
        return;
    }
    element->SetVisible(shown);
    if (auto* button = dynamic_cast<Korrin::GuiButton*>(element))
    {
        button->SetDisabled(!shown);
    }
}

void Show(const std::string& name, bool shown)
{
    Show(Find(name), shown);
}

} // namespace PanelControls
