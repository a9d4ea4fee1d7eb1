#pragma once

// What the tests that run the game's application in this process share: the headless services with a
// scripted start (the logos clicked away, then the test's own lines), the sample data beside the game and
// a save folder of their own; the pointer moved and pressed as the window would; a point of the shown tip.
#include "engine/Render/RenderSystem.h"
#include "engine/Util/Vector2.h"
#include "game/Shell/Main.h"
#include "game/Util/Hint.h"
#include "game/Util/HintManager.h"
#include "game/Util/InputLocks.h"
#include "platform/Raster/SoftwareDevice.h"
#include "platform/Services/Services.h"
#include "platform/System/FixedStepClock.h"
#include "platform/System/Folders.h"
#include "platform/Window/HeadlessWindowSystem.h"
#include "platform/Window/ScriptedInput.h"
#include "platform/Window/WindowSystem.h"
#include "tests/support/ReportRecorder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace HeadlessPlay
{

// Which frames of a play have their pixels filled. The game makes every frame's draws either way and
// never reads its pixels back, and the rasterizer has tests of its own; filling the pixels of frames that
// no test reads was most of a play's processor time. A test that reads a frame fills that frame (see
// FillPixels), or every frame.
enum class Pixels
{
    WhereAskedFor,
    EveryFrame,
};

// The services and folders of one play, given back when it ends. The scripted input clicks the two logos
// away at frames 1 and 3, then plays `afterLogos`; the sample data the build made is the data folder. With
// a save folder name, an emptied folder of that name in the working folder takes the saves.
class Setting
{
public:
    static constexpr const char* kPointerAside = "4 move 1000 760\n";

    explicit Setting(const char* saveFolderName, const std::string& afterLogos = kPointerAside,
                     Pixels pixels = Pixels::WhereAskedFor)
        : mServices(std::make_unique<Platform::HeadlessWindowSystem>(),
                    std::make_unique<Platform::FixedStepClock>())
    {
        TestSupport::ReportRecorder::Clear();
        auto input = std::make_unique<Platform::ScriptedInput>();
        std::string error;
        EXPECT_TRUE(input->Parse("1 click left\n3 click left\n" + afterLogos, error)) << error;
        mServices.SetScriptedInput(std::move(input));
        mServices.SetFillsPixels(pixels == Pixels::EveryFrame);
        Platform::Folders::SetDataFolder(std::filesystem::path(WF_GAME_BINARY).parent_path().string());
        if (saveFolderName != nullptr)
        {
            mSaves = std::filesystem::current_path() / saveFolderName;
            std::filesystem::remove_all(mSaves);
            Platform::Folders::SetSaveFolder(mSaves.string());
        }
    }
    ~Setting()
    {
        Platform::Folders::SetDataFolder("");
        if (!mSaves.empty())
        {
            Platform::Folders::SetSaveFolder("");
            std::filesystem::remove_all(mSaves);
        }
        InputLocks::SetAll(false);
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    Platform::Services& Services() { return mServices; }
    // The save folder; empty when the play has none of its own.
    const std::filesystem::path& Saves() const { return mSaves; }

private:
    Platform::Services mServices;
    std::filesystem::path mSaves;
};

// Whether the frames drawn from now on have their pixels filled, until a new device is made (which takes
// its Setting's choice): for a test that reads some frames of a play that fills none. The device redraws
// what differs from the last frame it filled, so a frame filled after unfilled ones is, pixel for pixel,
// the frame drawn when every frame is filled.
inline void FillPixels(bool fill)
{
    Korrin::RenderSystem* render = Korrin::RenderSystem::GetInstance();
    if (auto* device =
            dynamic_cast<Platform::SoftwareDevice*>(render != nullptr ? render->GetDevice() : nullptr))
    {
        device->SetFillsPixels(fill);
    }
}

// The pointer at a point of the game's 1024 x 768 screen, its left button down or up.
inline void Pointer(const Korrin::Vector2& at, bool down)
{
    Platform::WindowSystem& windows = Platform::Services::Current().Window();
    Platform::CursorPoint point;
    Platform::ScriptedInput::VirtualToClient(at.x, at.y, 1024, 768, windows.ClientRect(), point.x, point.y);
    windows.MoveCursor(point);
    windows.PressMouseButton(0, down);
}

// A point of the shown tip's pop-up, where a player rests the pointer to read on; none while no tip shows.
inline std::optional<Korrin::Vector2> PointOnTip()
{
    const HintManager::HintRecord* shown = _GetMain().GetHintManager()->GetCurrent();
    for (float y = 4.0f; shown != nullptr && y < 768.0f; y += 8.0f)
    {
        for (float x = 4.0f; x < 1024.0f; x += 8.0f)
        {
            if (shown->hint->IsPointOver({x, y}))
            {
                return Korrin::Vector2{x, y};
            }
        }
    }
    return std::nullopt;
}

} // namespace HeadlessPlay
