/*
 * Runs a headless application through its message loop twice, once windowed and once full screen,
 * and checks that deactivation messages mute the sound manager and activation messages bring its
 * volumes back. SoundApplication loads the sound list in Init and hands each frame number to the
 * test's onUpdate lambda; a false return ends Run. The messages posted in one frame are handled
 * before the next Update, so each record shows the effect of the previous frame's messages. Two
 * deactivations in a row must save the volumes only once, and an activation followed by a
 * deactivation in one frame must leave the sound muted.
 */
#include "engine/App/Application.h"
#include "engine/File/FileSysManager.h"
#include "engine/Sound/Sound.h"
#include "engine/Sound/SoundManager.h"
#include "platform/Services/Services.h"
#include "platform/Sound/SoundDevice.h"
#include "platform/System/FixedStepClock.h"
#include "platform/Window/HeadlessWindowSystem.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

using Korrin::SoundManager;
namespace Code = Platform::MessageCode;

class SoundApplication : public Korrin::Application
{
public:
    // Update calls this with no check, so it must be set before Run; it receives the frame count
    // starting at 1.
    std::function<bool(int frame)> onUpdate;
    int frames = 0;

    bool Init() override
    {
        // The sound fixtures folder must be searchable before LoadScript, so that
        // "audiolist.audio" and the files it names are found by the manager's singleton.
        Korrin::FileSysManager::GetInstance()->AddDirectory(WF_FIXTURES_DIR "/sound");
        SoundManager::GetInstance()->LoadScript("audiolist.audio", "audiolist");
        return true;
    }
    // The pre-increment makes the first frame 1, which matches the first case of the switch.
    bool Update() override { return onUpdate(++frames); }
};

struct Volumes
{
    float effects;
    float music;
    float musicSound;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of records, and the operator<<
    // below prints them when the comparison fails.
    bool operator==(const Volumes&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Volumes& volumes)
{
    return out << "{" << volumes.effects << ", " << volumes.music << ", " << volumes.musicSound << "}";
}

TEST(SoundActivation, DeactivationSilencesAndReactivationRestoresOnce)
{
    for (const bool windowed : {true, false})
    {
        // This is set before the services and the application are built, so the device opened for
        // the run uses clocked output.
        Platform::SoundDevice::SetOutputKind(Platform::SoundOutputKind::Clocked);
        Platform::Services services(std::make_unique<Platform::HeadlessWindowSystem>(),
                                    std::make_unique<Platform::FixedStepClock>());
        SoundApplication application;
        std::vector<Volumes> seen;
        // The third argument is the activation flag: 0 deactivates the application and 1 activates
        // it.
        const auto post = [&](std::uintptr_t activated)
        { services.Window().PostMessage(application.GetWindow(), Code::ActivateApp, activated, 0); };
        const auto record = [&]
        {
            SoundManager* sounds = SoundManager::GetInstance();
            // The music sound's own type volume shows whether the mute reached the individual
            // sounds and not only the manager's totals.
            seen.push_back({sounds->GetEffectsVolume(), sounds->GetMusicVolume(),
                            sounds->GetSound("music")->GetTypeVolume()});
        };
        application.onUpdate = [&](int frame)
        {
            SoundManager* sounds = SoundManager::GetInstance();
            switch (frame)
            {
            case 1:
                sounds->SetVolume(0.6f, SoundManager::kEffects);
                sounds->SetVolume(0.9f, SoundManager::kMusic);
                sounds->GetSound("music")->Play(true);
                post(0);
                // This is a second deactivation: if it saved the already-muted zeros over 0.6 and
                // 0.9, frame 3 would record zeros.
                post(0);
                break;
            case 2:
                record();
                // A mute must leave the music playing and only silence it.
                EXPECT_TRUE(sounds->GetSound("music")->IsPlaying()) << "muted, not stopped";
                post(1);
                break;
            case 3:
                record();
                post(1);
                // The activation and the deactivation are handled in order, so frame 4 must read
                // muted again.
                post(0);
                break;
            case 4:
                record();
                post(1);
                break;
            default:
                // Frame 5 records the result of frame 4's activation and then stops the loop.
                record();
                return false;
            }
            return true;
        };
        EXPECT_EQ(application.Run("Sound", windowed), 0);
        // There are four records, from frames 2 to 5: muted, restored, muted, restored.
        EXPECT_EQ(seen, (std::vector<Volumes>{
                            {0.0f, 0.0f, 0.0f}, {0.6f, 0.9f, 0.9f}, {0.0f, 0.0f, 0.0f}, {0.6f, 0.9f, 0.9f}}))
            << (windowed ? "windowed" : "full screen");
    }
}

} // namespace
