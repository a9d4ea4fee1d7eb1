/*
 * Runs the options window. Its frame is created once from "Options.gui", then enabled and filled
 * with the current volumes, tips, full-screen and cursor settings each time it is activated, and
 * polled on each Update. Moving a slider changes the sound manager's volume at once; each slider
 * is compared with the last value applied, so only a slider that moved makes a call. OK plays the
 * click, copies the volumes and check boxes into the profile's settings, saves them and starts the
 * frame's hide animation. Once the frame reports that it has closed, Update disables it and asks
 * the game's window manager for the next window.
 */
#include "game/GUI/Options.h"

#include "engine/App/Application.h"
#include "engine/Gui/GuiCheckBox.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiSlider.h"
#include "engine/Sound/SoundManager.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/GameMenu.h"
#include "game/GUI/Window/GameWindowFrame.h"
#include "game/GUI/Window/WindowDialog.h"
#include "game/Profile/Profile.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/GameGlobals.h"

namespace
{

constexpr const char* kMusicSlider = "OPT_MUSIC_SLIDER";
constexpr const char* kSoundSlider = "OPT_SOUND_SLIDER";
constexpr const char* kTipsBox = "OPT_EDUCATION_CHECKBOX";
constexpr const char* kFullScreenBox = "OPT_FULLSCREEN_CHECKBOX";
constexpr const char* kCursorBox = "OPT_PRETTYCURSOR_CHECKBOX";
constexpr const char* kOptionsOkButton = "OPT_OK_BUTTON";

// Looks a control up by name in the frame and casts it to the wanted widget type. The result is
// null when there is no frame, no such control, or a control of another type, so every caller
// checks it.
template <typename T>
T* FindIn(GameWindowFrame* frame, const char* name)
{
    return frame != nullptr ? dynamic_cast<T*>(frame->GetByName(name)) : nullptr;
}

} // namespace

Options::Options()
{
    mActive = false;
}

// The frame is created only on the first call, so a second Init keeps the same frame; it stays
// disabled until SetActive(true).
void Options::Init()
{
    if (mFrame == nullptr)
    {
        mFrame = GameWindowFrame::Create("Options", "Options.gui");
    }
    if (mFrame != nullptr)
    {
        mFrame->SetDisabled(true);
    }
    // The sliders' starting values become the applied baseline, so the first Update does not push
    // them to the sound manager as if they had moved.
    if (const auto* music = FindIn<Korrin::GuiSlider>(mFrame, kMusicSlider))
    {
        mMusicApplied = music->GetValue();
    }
    if (const auto* effects = FindIn<Korrin::GuiSlider>(mFrame, kSoundSlider))
    {
        mSoundApplied = effects->GetValue();
    }
}

void Options::Reset()
{
    // A zero time step moves no animation but still handles a finished close and a pending click.
    Update(0.0f);
    if (mFrame != nullptr)
    {
        ShowCurrentValues();
    }
}

void Options::SetActive(bool active)
{
    Blank::SetActive(active);
    // Cleared on every activation change, so a close leads to no window unless the flag is set
    // again.
    mReturnToGameMenu = false;
    if (mFrame == nullptr)
    {
        return;
    }
    // Deactivation only disables input here; this call does not hide the frame.
    mFrame->SetDisabled(!active);
    if (active)
    {
        mFrame->Show();
        mShown = true;
        ShowCurrentValues();
    }
}

// Each slider is re-baselined right after it is set, so ApplyMovedSliders sees no change and does
// not write the same volume back. A missing sound manager or profile leaves the matching controls
// as they were.
void Options::ShowCurrentValues()
{
    const Korrin::SoundManager* sound = Korrin::SoundManager::Peek();
    if (auto* music = FindIn<Korrin::GuiSlider>(mFrame, kMusicSlider); music != nullptr && sound != nullptr)
    {
        music->SetValue(sound->GetMusicVolume());
        mMusicApplied = music->GetValue();
    }
    if (auto* effects = FindIn<Korrin::GuiSlider>(mFrame, kSoundSlider);
        effects != nullptr && sound != nullptr)
    {
        effects->SetValue(sound->GetEffectsVolume());
        mSoundApplied = effects->GetValue();
    }
    const Profile* profile = Profile::Peek();
    if (auto* tips = FindIn<Korrin::GuiCheckBox>(mFrame, kTipsBox); tips != nullptr && profile != nullptr)
    {
        tips->SetChecked(profile->GetSettings().tipsEnabled != 0);
    }
    if (auto* fullScreen = FindIn<Korrin::GuiCheckBox>(mFrame, kFullScreenBox))
    {
        const Korrin::Application* application = Korrin::Application::GetCurrent();
        // Without a current application the box shows unchecked.
        fullScreen->SetChecked(application != nullptr && !application->IsWindowed());
    }
    if (auto* cursor = FindIn<Korrin::GuiCheckBox>(mFrame, kCursorBox))
    {
        cursor->SetChecked(GameGlobals::prettyCursor);
    }
}

bool Options::Update(float dt)
{
    if (mFrame == nullptr)
    {
        return true;
    }
    mFrame->UpdateAnimation(dt);
    // mShown makes the close handling run once: the frame stays closed on later frames, but only
    // the first of them disables it and opens the next window.
    if (mFrame->HasClosed())
    {
        if (mShown)
        {
            mFrame->SetDisabled(true);
            mShown = false;
            RunningGame::Get().GetGameGuiManager()->Show(mReturnToGameMenu ? GameMenu::kWindowId
                                                                           : GameGuiManager::kNoWindow);
        }
        return true;
    }
    mShown = true;
    // Volumes follow the sliders while the window is open, before any OK.
    ApplyMovedSliders();
    const Korrin::GuiManager* manager = Korrin::GuiManager::Peek();
    // Only one clicked element is read per Update.
    if (const Korrin::GuiElement* clicked = manager != nullptr ? manager->GetMessage() : nullptr)
    {
        HandleClick(clicked->GetName());
    }
    return true;
}

void Options::ApplyMovedSliders()
{
    Korrin::SoundManager* sound = Korrin::SoundManager::Peek();
    if (sound == nullptr)
    {
        return;
    }
    // Example: with a baseline of 0.5 and the slider dragged to 0.7, music gets one SetVolume(0.7)
    // and the baseline becomes 0.7; later frames that still read 0.7 make no call.
    if (auto* music = FindIn<Korrin::GuiSlider>(mFrame, kMusicSlider);
        music != nullptr && music->GetValue() != mMusicApplied)
    {
        mMusicApplied = music->GetValue();
        sound->SetVolume(mMusicApplied, Korrin::SoundManager::kMusic);
    }
    if (auto* effects = FindIn<Korrin::GuiSlider>(mFrame, kSoundSlider);
        effects != nullptr && effects->GetValue() != mSoundApplied)
    {
        mSoundApplied = effects->GetValue();
        sound->SetVolume(mSoundApplied, Korrin::SoundManager::kEffects);
    }
}

void Options::HandleClick(const std::string& name)
{
    // A second OK on the way out would reset the display and write the settings once more.
    if (name != kOptionsOkButton || mFrame == nullptr || mFrame->GetState() == GameWindowFrame::kClosing)
    {
        return;
    }
    WindowDialog::PlayClick();
    ApplyAndSave();
    mFrame->Hide();
}

void Options::ApplyAndSave()
{
    Profile* profile = Profile::Peek();
    if (profile == nullptr)
    {
        return;
    }
    // Starts from the stored settings, so fields this window has no control for keep their values.
    Profile::Settings settings = profile->GetSettings();
    if (const Korrin::SoundManager* sound = Korrin::SoundManager::Peek())
    {
        settings.musicVolume = sound->GetMusicVolume();
        settings.soundVolume = sound->GetEffectsVolume();
    }
    if (const auto* tips = FindIn<Korrin::GuiCheckBox>(mFrame, kTipsBox))
    {
        settings.tipsEnabled = tips->IsChecked() ? 1 : 0;
    }
    if (const auto* fullScreen = FindIn<Korrin::GuiCheckBox>(mFrame, kFullScreenBox))
    {
        // A checked full-screen box is stored as display mode 0, an unchecked one as 1.
        settings.displayMode = fullScreen->IsChecked() ? 0 : 1;
    }
    if (const auto* cursor = FindIn<Korrin::GuiCheckBox>(mFrame, kCursorBox))
    {
        settings.prettyCursor = cursor->IsChecked() ? 1 : 0;
    }
    // Applies the display mode (the device is reset on every OK), the cursor and the volumes.
    profile->ChangeSettings(settings);
    profile->SaveSettings();
}

void Options::Draw()
{
    // Nothing is drawn before the first activation or after the close has been handled.
    if (mShown && mFrame != nullptr)
    {
        mFrame->Draw();
    }
}
