/*
 * Runs the game once, headless, with a brain steering it. Run points the game at its folders, ties
 * Hands to the scripted input, and gives the services the autoplay windows and a fixed-step clock.
 * It then queues the screenshots and sets a between-frames callback: while the hands are idle it
 * asks the brain once for each completed frame, then plays one queued step into the next frame.
 * Message boxes get a fixed answer, sound follows the clock, and the profile is loaded before the
 * application runs. Afterwards the played events are copied out, and any screenshot not written
 * turns a clean exit into 2.
 */
#include "tools/autoplay/GameRun.h"

#include "game/Profile/Profile.h"
#include "platform/Services/Services.h"
#include "platform/Sound/SoundDevice.h"
#include "platform/System/FixedStepClock.h"
#include "platform/System/Folders.h"
#include "platform/Window/MessageBox.h"
#include "platform/Window/ScriptedInput.h"
#include "tools/autoplay/AutoplayApplication.h"
#include "tools/autoplay/AutoplayWindows.h"
#include "tools/autoplay/Hands.h"

#include <memory>

int GameRun::Run()
{
    Platform::Folders::SetDataFolder(dataFolder);
    Platform::Folders::SetSaveFolder(saveFolder);
    Platform::Folders::MakeFolders(saveFolder);

    auto script = std::make_unique<Platform::ScriptedInput>();
    // The references are taken before the unique_ptrs move into services, which owns the objects
    // until Run returns.
    Platform::ScriptedInput& scriptRef = *script;
    Hands hands(scriptRef);
    hands.SetPace(pace);
    auto windows = std::make_unique<AutoplayWindows>();
    AutoplayWindows& windowsRef = *windows;
    Platform::Services services(std::move(windows), std::make_unique<Platform::FixedStepClock>());
    services.SetFrameLimit(frameLimit);
    services.SetScriptedInput(std::move(script));
    // One drawing thread: runs go side by side, one per processor.
    services.SetRenderThreads(1);
    services.SetFillsPixels(fillPixels);
    services.SetPicturesBySize(!fillPixels);
    for (const std::string& shot : screenshots)
    {
        // Each entry splits at its first colon: "120:shot.png" gives frame 120 and file
        // "shot.png". An entry with no colon is skipped, and a frame that is not a number makes
        // stoull throw.
        const std::size_t colon = shot.find(':');
        if (colon != std::string::npos)
        {
            services.AddScreenshot(std::stoull(shot.substr(0, colon)), shot.substr(colon + 1));
        }
    }
    // All bits set, so the first call, at 0 frames done, is not taken as already handled.
    std::uint64_t planned = ~0ull;
    bool closing = false;
    windowsRef.SetBetweenFrames(
        [&]()
        {
            const std::uint64_t done = services.FramesCompleted();
            // planned lets the brain see each completed count only once, however often this
            // callback runs between two frames. closing keeps it quiet once the close has been
            // requested.
            if (done == planned || closing)
            {
                return;
            }
            planned = done;
            // The brain is asked only when nothing is queued. With no brain set, the queue simply
            // plays out.
            if (!hands.Busy() && brain && !brain(done, hands))
            {
                closing = true;
                windowsRef.RequestClose();
                return;
            }
            // Frames are counted from 1, so the step goes into the frame after the last one
            // completed.
            hands.PlayInto(done + 1);
        });
    Platform::MessageBox::SetInteractive(false);
    Platform::MessageBox::SetHeadlessAnswer(2);
    Platform::SoundDevice::SetOutputKind(Platform::SoundOutputKind::Clocked);

    Profile profile;
    profile.displayMode = 0;
    profile.RemoveLeftoverTemporaries();
    profile.LoadUserList(false);
    profile.LoadSettings(false);
    profile.ForceDisplayMode(true);
    AutoplayApplication application(draw);
    if (!logFile.empty())
    {
        application.SetLogFile(logFile);
    }
    const int code = application.Run(GameApplication::kCaption, true);
    played = hands.Played();
    // A nonzero game code is returned as it stands.
    if (!services.CheckScreenshotsWritten() && code == 0)
    {
        return 2;
    }
    return code;
}
