/*
 * Lists the buttons a click could reach in the game's interface. Collect walks a container's
 * children in input order, skipping any that are invisible or disabled along with everything
 * inside them, and descends into nested containers. It keeps each button with a non-empty hit
 * area, tagged with the top-level window's name, its centre and a pointer to it. Clickable scans
 * every top-level container, and ClickableInWindows scans only game window frames. Find and
 * Describe work on the resulting list.
 */
#include "tools/autoplay/GuiScan.h"

#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiManager.h"
#include "game/GUI/Window/GameWindowFrame.h"

#include <cstdio>

namespace GuiScan
{

namespace
{

bool HasArea(const Korrin::GuiElement& element)
{
    const Korrin::Rect& hit = element.GetHitRect();
    // A hit rect with zero or negative width or height cannot be clicked.
    return hit.right > hit.left && hit.bottom > hit.top;
}

void Collect(const Korrin::GuiContainer& container, const std::string& window, std::vector<Target>& out)
{
    for (Korrin::GuiElement* child : container.GetInputOrder())
    {
        if (child == nullptr || !child->IsVisible() || child->IsDisabled())
        {
            continue;
        }
        // A container is searched but never listed itself.
        if (const auto* inner = dynamic_cast<const Korrin::GuiContainer*>(child))
        {
            Collect(*inner, window, out);
            continue;
        }
        if (dynamic_cast<const Korrin::GuiButton*>(child) != nullptr && HasArea(*child))
        {
            // The name passed down is the top-level window's, not that of the nested container.
            out.push_back({window, child->GetName(), CentreOf(*child), child});
        }
    }
}

} // namespace

Korrin::Vector2 CentreOf(const Korrin::GuiElement& element)
{
    const Korrin::Rect& hit = element.GetHitRect();
    // The hit rect is relative to the element's position. At position 100,50 with a hit rect of
    // 0..40 by 0..20, the centre is 120,60.
    return {element.GetPosition().x + (hit.left + hit.right) * 0.5f,
            element.GetPosition().y + (hit.top + hit.bottom) * 0.5f};
}

std::vector<Target> ClickableIn(const Korrin::GuiContainer& container, const std::string& window)
{
    std::vector<Target> out;
    // Collect checks only the children, so the container itself is checked here.
    if (container.IsVisible() && !container.IsDisabled())
    {
        Collect(container, window, out);
    }
    return out;
}

std::vector<Target> Clickable()
{
    std::vector<Target> out;
    Korrin::GuiManager* manager = Korrin::GuiManager::Peek();
    // With no GUI manager there is nothing to click, and the list is empty.
    if (manager == nullptr)
    {
        return out;
    }
    for (Korrin::GuiElement* child : manager->GetInputOrder())
    {
        const auto* window = dynamic_cast<const Korrin::GuiContainer*>(child);
        if (window == nullptr || !window->IsVisible() || window->IsDisabled())
        {
            continue;
        }
        Collect(*window, window->GetName(), out);
    }
    return out;
}

std::vector<Target> ClickableInWindows()
{
    std::vector<Target> out;
    Korrin::GuiManager* manager = Korrin::GuiManager::Peek();
    if (manager == nullptr)
    {
        return out;
    }
    for (Korrin::GuiElement* child : manager->GetInputOrder())
    {
        const auto* window = dynamic_cast<const GameWindowFrame*>(child);
        if (window == nullptr || !window->IsVisible() || window->IsDisabled())
        {
            continue;
        }
        Collect(*window, window->GetName(), out);
    }
    return out;
}

// Returns the first match in list order. The pointer points into the vector and stays valid only
// while the vector is unchanged.
const Target* Find(const std::vector<Target>& targets, const std::string& name)
{
    for (const Target& target : targets)
    {
        if (target.name == name)
        {
            return &target;
        }
    }
    return nullptr;
}

std::string Describe(const std::vector<Target>& targets)
{
    std::string text;
    for (const Target& target : targets)
    {
        char line[256];
        // A line longer than the buffer is cut short by snprintf.
        std::snprintf(line, sizeof line, "  [%s] %s at %.0f,%.0f\n", target.window.c_str(),
                      target.name.c_str(), static_cast<double>(target.centre.x),
                      static_cast<double>(target.centre.y));
        text += line;
    }
    return text;
}

} // namespace GuiScan
