#pragma once

#include "platform/Window/HeadlessWindowSystem.h"

#include <gtest/gtest.h>
#include <vector>

// A shown window of a 1024 x 768 client area with the focus, the messages its procedure has seen since it
// was shown, and a pump that dispatches what was posted, up to a quit.
class ShownWindowFixture : public testing::Test
{
protected:
    ShownWindowFixture()
    {
        mWindow = mWindows.CreateAppWindow("Test", Platform::WindowStyle::Overlapped, {0, 0, 1032, 799},
                                           [this](Platform::WindowHandle window, std::uint32_t code,
                                                  std::uintptr_t first, std::intptr_t second)
                                           {
                                               mSeen.push_back({window, code, first, second});
                                               return mWindows.DefaultProcedure(window, code, first, second);
                                           });
        mWindows.ShowWindow(mWindow, Platform::ShowCommand::Normal);
        Pump();
        mSeen.clear();
    }

    void Pump()
    {
        Platform::Message message;
        while (mWindows.PeekMessage(message) && message.code != Platform::MessageCode::Quit)
        {
            mWindows.DispatchMessage(message);
        }
    }

    Platform::HeadlessWindowSystem mWindows;
    Platform::WindowHandle mWindow = 0;
    std::vector<Platform::Message> mSeen;
};
