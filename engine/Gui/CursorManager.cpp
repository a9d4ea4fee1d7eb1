/*
 * Keeps a process-wide flag of whether a cursor manager was made, and passes the cursor sprite's
 * texture and hot spot to the graphics device. The flag lives outside any instance: MarkCreated
 * sets it and WasCreated reads it. SetDeviceCursor does nothing until a sprite with a texture is
 * set and a render system with a device exists.
 */
#include "engine/Gui/CursorManager.h"

#include "engine/Log/ReportAssert.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/Texture.h"
#include "engine/Util/CheckedInteger.h"
#include "platform/Device/GraphicsDevice.h"

namespace Korrin
{

namespace
{
bool gCursorManagerCreated = false;
} // namespace

CursorManager::CursorManager() = default;
CursorManager::~CursorManager() = default;

CursorManager* CursorManager::GetInstance()
{
    return CheckedInstance("CursorManager::mSingleton==NULL", kEngineModule, "Source\\Gui\\CursorManager",
                           10);
}

bool CursorManager::WasCreated()
{
    return gCursorManagerCreated;
}

void CursorManager::MarkCreated()
{
    gCursorManagerCreated = true;
}

void CursorManager::SetDeviceCursor()
{
    if (mCursorSprite == nullptr || mCursorSprite->GetTexture() == nullptr)
    {
        return;
    }
    RenderSystem* render = RenderSystem::Peek();
    if (render == nullptr || render->GetDevice() == nullptr)
    {
        return;
    }
    // The float hot spot is turned into whole pixels through CheckedInteger before the device gets
    // it.
    render->GetDevice()->SetCursorProperties(CheckedInteger<int>(mHotSpotX), CheckedInteger<int>(mHotSpotY),
                                             mCursorSprite->GetTexture()->GetDeviceTexture());
}

} // namespace Korrin
