/*
 * Draws every registered order queue as a row of kMaxTasks icons, and turns a fresh left click on
 * a queued order's icon into a refunded cancel. Register collects the queues without owning them,
 * and Init loads the shared icon sprite. Update handles clicks, and Draw renders each row through
 * RowFrames and DrawQueue. Both use the same layout: icon i of a queue starts kIconStep times i
 * pixels right of the queue's task position. Nothing is drawn until Init has loaded the sprite,
 * but clicks work without it.
 */
#include "game/Entity/EntityTaskManager.h"

#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/EntityTask.h"
#include "game/Game/Field/FieldObject.h"
#include "game/Util/InputLocks.h"
#include "game/Util/VirtualMouse.h"

#include <algorithm>
#include <cmath>

namespace
{
// The row height, shared by the click and hover rectangles.
constexpr float kTaskIconHeight = 23.0f;
// The hover highlight stops one column short of the next icon.
constexpr float kIconHoverWidth = 22.0f;
constexpr Korrin::Colour kHighlight{1.0f, 1.0f, 1.0f, 0.5f};
constexpr std::uint32_t kAdditive = 2;

// A rectangle of the given width and one icon's height, with its top-left corner at (left, top).
bool Within(const Korrin::Vector2& point, float left, float top, float width)
{
    return Korrin::Rect{left, top, left + width, top + kTaskIconHeight}.Contains(point);
}
} // namespace

EntityTaskManager::~EntityTaskManager()
{
    // When there is no sprite manager, the sprite pointer is left as it is.
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        sprites->DeleteSprite(mIcons);
    }
}

void EntityTaskManager::Register(EntityTask* queue)
{
    if (queue != nullptr && std::find(mQueues.begin(), mQueues.end(), queue) == mQueues.end())
    {
        mQueues.push_back(queue);
    }
}

void EntityTaskManager::Init()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    // A sprite from an earlier Init is handed back before the new one loads, so a second Init does
    // not keep two.
    sprites->DeleteSprite(mIcons);
    mIcons = sprites->LoadAnimatedSprite("BuildingTaskList", "GuiBuilding.lua");
}

std::uint16_t EntityTaskManager::IconFrame(std::uint8_t goods)
{
    // Each run of goods ids maps onto consecutive frames by a fixed offset: 84 gives frame 5 and
    // 112 gives 33, 115 gives 34, 119 gives 37, and 126 to 128 give 2 to 4. Ids outside every run,
    // such as 113, 118 or 125, fall through to kFreeFrame.
    if (goods >= 84 && goods <= 112)
    {
        return static_cast<std::uint16_t>(goods - 79);
    }
    if (goods >= 115 && goods <= 117)
    {
        return static_cast<std::uint16_t>(goods - 81);
    }
    if (goods >= 119 && goods <= 124)
    {
        return static_cast<std::uint16_t>(goods - 82);
    }
    if (goods >= 126 && goods <= 128)
    {
        return static_cast<std::uint16_t>(goods - 124);
    }
    return kFreeFrame;
}

bool EntityTaskManager::InClickArea(const Korrin::Vector2& point, float x, float y, std::size_t i)
{
    // For x = 100 and i = 2 the click area starts at 146 and is one full step, 23 pixels, wide.
    return Within(point, x + kIconStep * static_cast<float>(i), y, kIconStep);
}

bool EntityTaskManager::InHoverArea(const Korrin::Vector2& point, float x, float y, std::size_t i)
{
    // It has the same left edge as the click area but is kIconHoverWidth wide, so for x = 100 and
    // i = 2 it ends at 168 rather than 169.
    return Within(point, x + kIconStep * static_cast<float>(i), y, kIconHoverWidth);
}

bool EntityTaskManager::Update(float /*dt*/)
{
    // Clicks are ignored while any input lock is set or unless the left button has just gone down,
    // so holding the button cancels nothing more.
    if (InputLocks::levelInputLocked || InputLocks::fieldClicksLocked || InputLocks::levelFrozen ||
        !FieldObject::LeftButtonWentDown())
    {
        return true;
    }
    Korrin::Vector2 mouse;
    // Without a mouse position there is nothing to hit-test.
    if (!VirtualMousePosition(mouse))
    {
        return true;
    }
    for (EntityTask* queue : mQueues)
    {
        // Only the first hit in each queue is taken, though a second registered queue whose row
        // lies under the same point also loses one order.
        for (std::size_t i = 0; i < queue->GetTaskCount(); ++i)
        {
            if (InClickArea(mouse, queue->GetTaskX(), queue->GetTaskY(), i))
            {
                queue->RemoveTask(static_cast<std::uint8_t>(i), true);
                // One cancel per click: on the edge two icons share, the next order has moved up into it.
                break;
            }
        }
    }
    return true;
}

void EntityTaskManager::Draw()
{
    if (mIcons == nullptr)
    {
        return;
    }
    Korrin::Vector2 mouse;
    // Rows are drawn even without a mouse position; only the hover highlight is then left out.
    const bool hasMouse = VirtualMousePosition(mouse);
    for (const EntityTask* queue : mQueues)
    {
        DrawQueue(*queue, hasMouse ? &mouse : nullptr);
    }
}

std::array<std::uint16_t, EntityTask::kMaxTasks> EntityTaskManager::RowFrames(const EntityTask& queue)
{
    // With a limit of 3 and two orders, the row is two goods icons, one kFreeFrame place and two
    // kLockedFrame places.
    std::array<std::uint16_t, EntityTask::kMaxTasks> frames{};
    const std::size_t count = queue.GetTaskCount();
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        if (i < count)
        {
            frames[i] = IconFrame(queue.GetTask(static_cast<std::uint8_t>(i)));
        }
        else
        {
            frames[i] = i < queue.GetTaskLimit() ? kFreeFrame : kLockedFrame;
        }
    }
    return frames;
}

void EntityTaskManager::DrawQueue(const EntityTask& queue, const Korrin::Vector2* mouse)
{
    // The corner is floored so the icons land on whole pixels, and the hover test uses that same
    // floored corner.
    const float x = std::floor(queue.GetTaskX());
    const auto y = static_cast<int>(std::floor(queue.GetTaskY()));
    const std::array<std::uint16_t, EntityTask::kMaxTasks> frames = RowFrames(queue);
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        const auto left = static_cast<int>(x + kIconStep * static_cast<float>(i));
        mIcons->DrawFrame(frames[i], left, y);
        // A queued order under the mouse lights up: a click there cancels it.
        if (i < queue.GetTaskCount() && mouse != nullptr && InHoverArea(*mouse, x, static_cast<float>(y), i))
        {
            // The sprite's blend mode is saved, the same frame is drawn again additively with
            // half-alpha white, and then the colour and mode are put back.
            const std::uint32_t blend = mIcons->GetBlendMode();
            mIcons->SetBlendMode(kAdditive);
            mIcons->SetColourV(kHighlight);
            mIcons->DrawFrame(frames[i], left, y);
            mIcons->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
            mIcons->SetBlendMode(blend); // the next icon draws in the normal mode again
        }
    }
}
