#pragma once

#include "engine/Render/RenderSystem.h"
#include "game/GUI/GameGuiManager.h"
#include "game/Shell/GameApplication.h"
#include "game/Shell/Main.h"
#include "platform/Image/Image.h"
#include "platform/Services/Services.h"
#include "tests/game/HeadlessPlay.h"
#include "tests/game/ProfileTestSupport.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace GameRunSupport
{

// One step of a run through the game's windows: it acts in the first frame in which it is ready.
struct Step
{
    std::function<bool()> ready;
    std::function<void()> act;
};

// The game's own application, running its steps one after another from the first menu frame and
// closing when they are done (or after a frame limit, so that a step never met fails the test).
class SteppedGame : public GameApplication
{
public:
    // Clicks at frames 1 and 3 skip the two sample logos; frame 4 shows the main menu.
    static constexpr int kFirstMenuFrame = 4;
    static constexpr int kFrameLimit = 400;

    std::vector<Step> steps;
    std::size_t done = 0;
    int frames = 0;
    int lastAct = 0;

    bool Update() override
    {
        ++frames;
        if (frames > kFirstMenuFrame && done < steps.size() && steps[done].ready())
        {
            steps[done].act();
            ++done;
            lastAct = frames;
        }
        if (!mShotFrames.empty() || !mCaptures.empty())
        {
            const std::uint64_t frame = Platform::Services::Current().FramesCompleted() + 1;
            HeadlessPlay::FillPixels(mShotFrames.contains(frame) || mCaptures.contains(frame));
        }
        const bool result = GameApplication::Update();
        if (done == steps.size() || frames >= kFrameLimit)
        {
            Platform::Services::Current().Window().RequestClose();
        }
        return result;
    }

    GameGuiManager& Windows() { return *GetMain()->GetGameGuiManager(); }
    template <typename T>
    T& Window()
    {
        return *static_cast<T*>(Windows().Get(T::kWindowId));
    }
    bool Showing(std::uint8_t id) { return Windows().GetShown() == id; }
    // Half a second after the last step: a window shown then has slid in.
    bool Settled() const { return frames - lastAct >= 30; }

    // A screenshot of a frame to come, counted as the services count them: the frames screenshots are
    // asked for have their pixels filled, the others not (see HeadlessPlay::Pixels).
    void Screenshot(std::uint64_t frame, const std::string& path)
    {
        Platform::Services::Current().AddScreenshot(frame, path);
        mShotFrames.insert(frame);
    }
    // The same frame's pixels read from the back buffer once it is shown, as a screenshot reads them,
    // without writing and decoding a PNG file (which cost more than the play); picture lives until then.
    void Capture(std::uint64_t frame, Platform::Image& picture) { mCaptures.emplace(frame, &picture); }

    void FrameShown() override
    {
        GameApplication::FrameShown();
        const auto [first, last] = mCaptures.equal_range(Platform::Services::Current().FramesCompleted() + 1);
        for (auto capture = first; capture != last; ++capture)
        {
            Korrin::RenderSystem::GetInstance()->GetDevice()->ReadBackBuffer(*capture->second);
        }
    }

private:
    std::set<std::uint64_t> mShotFrames;
    std::multimap<std::uint64_t, Platform::Image*> mCaptures;
};

// A save folder of its own, the sample data the build made, and the game with its player profile.
class GameRunTest : public ProfileTestSupport::SaveFolderTest
{
protected:
    void Run()
    {
        mGame.Run(GameApplication::kCaption, true);
        EXPECT_EQ(mGame.done, mGame.steps.size()) << "the run stopped before its step " << mGame.done;
    }

    bool Saved(const std::string& name) const { return std::filesystem::exists(mFolder / name); }

    HeadlessPlay::Setting mPlay{nullptr, ""};
    Profile mProfile;
    SteppedGame mGame;
};

} // namespace GameRunSupport
