/*
 * Takes the input manager's window mouse coordinates and maps them through the render system to
 * the virtual screen, returning false when either system or the mapping is absent.
 */
#include "game/Util/VirtualMouse.h"

#include "engine/App/InputManager.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Util/Vector2.h"

bool VirtualMousePosition(Korrin::Vector2& out)
{
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    Korrin::RenderSystem* render = Korrin::RenderSystem::Peek();
    if (input == nullptr || render == nullptr)
    {
        return false;
    }
    const Korrin::Vector2* point = render->WindowToVirtual({input->GetX(), input->GetY()});
    if (point == nullptr)
    {
        return false;
    }
    out = *point;
    return true;
}
