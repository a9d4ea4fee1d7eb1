// Level 3, where the game introduces the thief, played as a new player meets it: a person chases him by
// clicking twice a second at random points of his figure as the last frame showed it (the frame's pixels
// where he was drawn and nothing covered him, not his position), once while he steals at the well and once
// while he runs; almost every click counts, and the cage closes within ten seconds of the first. A person
// stops clicking when the cage looks shut: it must not look so while he can still break out.
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Random.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/RewardAlertSystemGui.h"
#include "game/Game/Game.h"
#include "game/Game/GameInfo.h"
#include "game/Game/Level.h"
#include "game/Pers/PersManager.h"
#include "game/Pers/PersRunThief.h"
#include "game/Pers/PersThiefManager.h"
#include "game/Shell/GameApplication.h"
#include "game/Shell/Main.h"
#include "platform/Device/GraphicsDevice.h"
#include "platform/Image/Image.h"
#include "platform/Services/Services.h"
#include "platform/Window/WindowSystem.h"
#include "tests/game/HeadlessPlay.h"
#include "tests/game/Pers/CageLook.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{

// Twice a second at the fixed step's 60 frames.
constexpr int kFramesBetweenClicks = 30;
constexpr int kTenSeconds = 600;
constexpr int kFrameLimit = 14000;
// The press goes down on the frame after the one seen, and the level takes it within two frames.
constexpr int kClickTaken = 3;
// Drawn alone over this colour, the thief's pixels are those that differ from it.
constexpr std::uint32_t kKey = 0xFFFF00FFu;

// One chase: from its first click until the cage closes.
struct Chase
{
    PersRunThief* thief = nullptr;
    int clicks = 0;
    int counted = 0; // clicks that moved the cage up a step, or shut it
    int firstClickFrame = -1;
    int caughtFrame = -1;
    int wellSelected = 0; // frames on which the well was the selection
    bool caught = false;
    int cageShown = 0;       // frames shown with the cage's bars on their way down
    int shutLookClicks = -1; // the clicks made when a frame first showed the cage looking shut
};

// The game's own application: level 3 started as its first play, with its tips; the thieves left alone
// until one steals at the well, who is chased from there; then the next one seen on the run is chased.
class ChaseGame : public GameApplication
{
public:
    Chase stealing;
    Chase running;
    int frames = 0;
    bool frameOfTheScreen = true; // every frame seen was the whole virtual screen, pixel for pixel
    bool cageUnknown = false;     // the chased thief's cage was not the first cage's pictures

    bool Update() override
    {
        ++frames;
        if (frames == 5)
        {
            GameInfo::GetInstance()->highestLevel = 2;
            Game::GetInstance()->StartLevel(3);
        }
        if (Level* level = Level::Peek(); frames > 5 && level != nullptr)
        {
            Play(*level);
        }
        // Only the frames a click is aimed from are looked at: the others' pixels are not filled.
        HeadlessPlay::FillPixels(mWatched != nullptr);
        const bool result = GameApplication::Update();
        if ((running.caught && stealing.caught) || frames > kFrameLimit)
        {
            Platform::Services::Current().Window().RequestClose();
        }
        return result;
    }

    // After the frame is shown: where a person would see the chased thief in it.
    void FrameShown() override
    {
        GameApplication::FrameShown();
        LookAtTheCage();
        mSeen.clear();
        if (mWatched != nullptr && !mWatched->IsHidden())
        {
            SeeThief(*mWatched);
        }
    }

    ~ChaseGame() override { Korrin::SpriteManager::Release(mCageFront, mCageBack); }

private:
    // The cage over the chased thief as the frame just shown drew it: the frame its progress shows, measured
    // on the cage's pictures (a new player's cage, the first).
    void LookAtTheCage()
    {
        Chase* chase = !stealing.caught ? &stealing : !running.caught ? &running : nullptr;
        if (chase == nullptr || chase->thief == nullptr || chase->thief->IsHidden())
        {
            return;
        }
        Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
        if (mCageFront == nullptr && sprites != nullptr)
        {
            mCageFront = sprites->LoadAnimatedSprite("Cell1", "thieflist.lua");
            mCageBack = sprites->LoadAnimatedSprite("BackCell1", "thieflist.lua");
        }
        if (mCageFront == nullptr || mCageBack == nullptr || mCageFront->GetFrameCount() == 0 ||
            chase->thief->GetCageFull() != static_cast<float>(mCageFront->GetFrameCount()))
        {
            cageUnknown = true;
            return;
        }
        const auto frame = static_cast<std::uint16_t>(std::min(
            static_cast<std::size_t>(chase->thief->GetCageProgress()), mCageFront->GetFrameCount() - 1));
        if (frame == 0)
        {
            return;
        }
        ++chase->cageShown;
        if (chase->shutLookClicks < 0 &&
            TestSupport::LookOfCage(*mCageFront, *mCageBack, frame).LooksClosed())
        {
            chase->shutLookClicks = chase->clicks;
        }
    }

    void Play(Level& level)
    {
        if (mPressedAt >= 0 && frames == mPressedAt + 2)
        {
            HeadlessPlay::Pointer(mAim, false);
            mPressedAt = -1;
        }
        if (mClicked != nullptr && frames - mLastClick == kClickTaken)
        {
            CountClick(*mClicked);
        }
        Chase* chase = !stealing.caught ? &stealing : !running.caught ? &running : nullptr;
        if (chase != nullptr && chase->thief != nullptr && chase->thief->IsHidden())
        {
            chase->caught = true;
            chase->caughtFrame = frames;
            chase = chase == &stealing ? &running : nullptr;
        }
        mWatched = nullptr;
        // The reward for the catch is put away: the chase goes on on the field.
        GameGuiManager* windows = _GetMain().GetGameGuiManager();
        if (windows->GetShown() != GameGuiManager::kNoWindow)
        {
            if (auto* reward = dynamic_cast<RewardAlertSystemGui*>(windows->GetShownWindow()))
            {
                reward->ClearPending();
            }
            windows->Show(GameGuiManager::kNoWindow);
            return;
        }
        // The tip that holds the day when the thief hides asks the player to point at it first.
        if (InputLocks::levelFrozen)
        {
            if (const std::optional<Korrin::Vector2> on = HeadlessPlay::PointOnTip())
            {
                HeadlessPlay::Pointer(*on, false);
            }
            return;
        }
        if (chase == nullptr)
        {
            return;
        }
        Entity* well = level.GetEntityManager()->GetEntity(Entity::kWaterWell);
        if (well != nullptr && level.GetPendingObject() == well)
        {
            ++chase->wellSelected;
        }
        if (chase->thief == nullptr)
        {
            chase->thief = ThiefToChase(level, chase == &stealing, well);
            mLastClick = frames - kFramesBetweenClicks;
        }
        if (chase->thief == nullptr)
        {
            return;
        }
        if (frames - mLastClick >= kFramesBetweenClicks && !mSeen.empty())
        {
            ClickAt(*chase);
        }
        // The frame drawn now is the one the next click is aimed from.
        if (frames - mLastClick >= kFramesBetweenClicks - 1)
        {
            mWatched = chase->thief;
        }
    }

    static PersRunThief* ThiefToChase(Level& level, bool atTheWell, const Entity* well)
    {
        for (PersRunThief* thief : level.GetPersManager()->GetThiefManager().GetThieves())
        {
            const std::string& animation = thief->GetAnimationName();
            const bool stealsAtTheWell = animation == "stealing" && thief->GetWalkTarget() == well;
            if (!thief->IsHidden() && (atTheWell ? stealsAtTheWell : animation == "run"))
            {
                return thief;
            }
        }
        return nullptr;
    }

    // The frame as shown, then the thief's figure drawn alone over the key colour: his pixels are those
    // of his lone drawing that the frame shows unchanged (nothing in front of them, no pointer over them).
    void SeeThief(const PersRunThief& thief)
    {
        Korrin::RenderSystem* render = Korrin::RenderSystem::GetInstance();
        Platform::GraphicsDevice* device = render != nullptr ? render->GetDevice() : nullptr;
        if (device == nullptr || thief.GetFigure() == nullptr)
        {
            return;
        }
        device->ReadBackBuffer(mFrame);
        const Korrin::Colour clear = render->GetClearColour();
        render->SetClearColour({1.0f, 0.0f, 1.0f, 1.0f});
        render->BeginScene(nullptr);
        thief.GetFigure()->DrawSkeleton();
        render->EndScene();
        device->ReadBackBuffer(mAlone);
        render->SetClearColour(clear);
        if (mFrame.width != 1024 || mFrame.height != 768 || mAlone.width != mFrame.width ||
            mAlone.height != mFrame.height)
        {
            frameOfTheScreen = false;
            return;
        }
        for (int y = 0; y < mFrame.height; ++y)
        {
            for (int x = 0; x < mFrame.width; ++x)
            {
                const std::uint32_t alone = mAlone.At(x, y) | 0xFF000000u;
                if (alone != kKey && alone == (mFrame.At(x, y) | 0xFF000000u))
                {
                    mSeen.push_back({static_cast<float>(x), static_cast<float>(y)});
                }
            }
        }
    }

    void ClickAt(Chase& chase)
    {
        std::uniform_int_distribution<std::size_t> pick(0, mSeen.size() - 1);
        mAim = mSeen[pick(mRandom)];
        HeadlessPlay::Pointer(mAim, true);
        mPressedAt = frames;
        mLastClick = frames;
        mProgressBefore = chase.thief->GetCageProgress();
        mClicked = &chase;
        if (chase.firstClickFrame < 0)
        {
            chase.firstClickFrame = frames;
        }
        ++chase.clicks;
    }

    // Taken, the click stands the cage a step (0.7) higher, less what it has fallen back since, or shuts it.
    void CountClick(Chase& chase) const
    {
        const float fallen = static_cast<float>(kClickTaken) / 60.0f;
        if (chase.thief->IsHidden() ||
            chase.thief->GetCageProgress() >= mProgressBefore + 0.7f - fallen - 0.01f)
        {
            ++chase.counted;
        }
    }

    std::mt19937 mRandom{20231213u};
    Korrin::AnimatedSprite* mCageFront = nullptr;
    Korrin::AnimatedSprite* mCageBack = nullptr;
    const PersRunThief* mWatched = nullptr;
    Chase* mClicked = nullptr; // the chase of the last click
    std::vector<Korrin::Vector2> mSeen;
    Platform::Image mFrame;
    Platform::Image mAlone;
    Korrin::Vector2 mAim;
    int mPressedAt = -1;
    int mLastClick = 0;
    float mProgressBefore = 0.0f;
};

class ThiefChaseScenarioTest : public testing::Test
{
protected:
    ThiefChaseScenarioTest()
    {
        // Whatever ran before in this process, the game's own run starts afresh.
        Korrin::SeedRand(4242);
        Korrin::Rand();
    }

    HeadlessPlay::Setting mSetting{"thief-chase-saves"};
    ChaseGame mGame;
};

void ExpectAPersonsChase(const Chase& chase, const char* where)
{
    SCOPED_TRACE(where);
    ASSERT_TRUE(chase.caught) << "clicked " << chase.clicks << " times, " << chase.counted << " counted";
    EXPECT_GE(chase.counted * 10, chase.clicks * 9)
        << chase.counted << " of " << chase.clicks << " clicks on his figure counted";
    EXPECT_LE(chase.caughtFrame - chase.firstClickFrame, kTenSeconds + kClickTaken)
        << "the cage shut " << (chase.caughtFrame - chase.firstClickFrame) << " frames after the first click";
    EXPECT_EQ(chase.wellSelected, 0) << "no click went to the well";
    // A person who stops at the first frame that shows the cage shut has caught him.
    EXPECT_GT(chase.cageShown, 0) << "the cage was seen coming down";
    EXPECT_LT(chase.shutLookClicks, 0) << "the cage looked shut after " << chase.shutLookClicks
                                       << " clicks; he was caught after " << chase.clicks;
}

} // namespace

TEST_F(ThiefChaseScenarioTest, ClicksTwiceASecondOnHisDrawnFigureCatchHimAtTheWellAndOnTheRun)
{
    EXPECT_EQ(mGame.Run(GameApplication::kCaption, true), 0);
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty())
        << TestSupport::ReportRecorder::LastDescription();
    EXPECT_TRUE(mGame.frameOfTheScreen) << "the back buffer holds the virtual screen as it is";
    EXPECT_FALSE(mGame.cageUnknown) << "the chased thief's cage is the first one";

    ExpectAPersonsChase(mGame.stealing, "stealing at the well");
    ExpectAPersonsChase(mGame.running, "on the run");
    // Twenty clicks at the least, each at a random point of his figure.
    EXPECT_GE(mGame.stealing.clicks + mGame.running.clicks, 20);
    EXPECT_GE((mGame.stealing.counted + mGame.running.counted) * 10,
              (mGame.stealing.clicks + mGame.running.clicks) * 9);
}
