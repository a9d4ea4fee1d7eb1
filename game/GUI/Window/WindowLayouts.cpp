/*
 * Keeps one of a window's two layouts current. Adopt disables both frames, and Open shows the
 * chosen one. UpdateUntilClosed runs its animation until the slide-out ends, then disables it and
 * asks the window manager for the next window. The mShown flag makes that request happen once per
 * opening.
 */
#include "game/GUI/Window/WindowLayouts.h"

#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/Shell/RunningGame.h"

#include <initializer_list>

void WindowLayouts::Adopt(GameWindowFrame* first, GameWindowFrame* second)
{
    for (GameWindowFrame* frame : {first, second})
    {
        if (frame != nullptr)
        {
            frame->SetDisabled(true);
        }
    }
    mCurrent = first;
}

void WindowLayouts::Open(bool active)
{
    if (mCurrent == nullptr)
    {
        return;
    }
    mCurrent->SetDisabled(!active);
    if (active)
    {
        mCurrent->Show();
        mShown = true;
    }
}

bool WindowLayouts::UpdateUntilClosed(float dt, std::uint8_t next)
{
    if (mCurrent == nullptr)
    {
        return true;
    }
    mCurrent->UpdateAnimation(dt);
    if (!mCurrent->HasClosed())
    {
        // Sliding in, resting or sliding out, the layout still counts as shown.
        mShown = true;
        return false;
    }
    // Only the first frame after closing hands over to `next`; later frames just return true.
    if (mShown)
    {
        mCurrent->SetDisabled(true);
        mShown = false;
        RunningGame::Get().GetGameGuiManager()->Show(next);
    }
    return true;
}

void WindowLayouts::Draw() const
{
    if (mShown && mCurrent != nullptr)
    {
        mCurrent->Draw();
    }
}
