// Level 3, where the game introduces the thief, played as a new player meets it: a person chases him by
// clicking the middle of his figure as the last frame drew it (the bounds of his bones' pictures as drawn,
// not his position or his hit box), three times a second, and the cage closes, both on a thief on the run
// and on one caught stealing at the well; no chase click goes to what stands behind him.
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Bone.h"
#include "engine/Render/Skeleton.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/RewardAlertSystemGui.h"
#include "game/Game/Game.h"
#include "game/Game/GameInfo.h"
#include "game/Game/Level.h"
#include "game/Pers/PersManager.h"
#include "game/Pers/PersRunThief.h"
#include "game/Pers/PersThiefManager.h"
#include "game/Shell/GameApplication.h"
#include "game/Shell/Main.h"
#include "game/Util/Hint.h"
#include "game/Util/HintManager.h"
#include "game/Util/InputLocks.h"
#include "platform/FixedStepClock.h"
#include "platform/Folders.h"
#include "platform/HeadlessWindowSystem.h"
#include "platform/ScriptedInput.h"
#include "platform/Services.h"
#include "platform/WindowSystem.h"
#include "tests/game/HeadlessPlay.h"
#include "tests/support/ReportRecorder.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Three clicks a second at the fixed step's 60 frames.
constexpr int kFramesBetweenClicks = 20;
constexpr int kFrameLimit = 14000;
constexpr int kClickTaken = 3;

// Where the last frame drew the figure: the corners its bones' pictures were given by that draw.
std::optional<Korrin::Rect> DrawnFigure(const PersRunThief& thief)
{
    const Korrin::Skeleton* skeleton =
        thief.GetFigure() != nullptr ? thief.GetFigure()->GetSkeleton() : nullptr;
    std::optional<Korrin::Rect> drawn;
    for (std::size_t i = 0; skeleton != nullptr && i < skeleton->GetBoneCount(); ++i)
    {
        const Korrin::AnimatedSprite* picture = skeleton->GetBone(static_cast<std::uint16_t>(i))->GetSprite();
        for (int corner = 0; picture != nullptr && corner < 4; ++corner)
        {
            const auto& at = picture->GetVertex(corner);
            const Korrin::Rect point{at.x, at.y, at.x, at.y};
            drawn = drawn.has_value() ? drawn->United(point) : point;
        }
    }
    return drawn;
}

bool InFrontOf(const Korrin::Vector2& point, const Entity& entity)
{
    return entity.GetRect().Contains(point);
}

// One chase: from its first click until the cage closes.
struct Chase
{
    PersRunThief* thief = nullptr;
    std::vector<std::string> animations; // his animation at each click
    int clicks = 0;
    int clicksInFrontOfTheWell = 0;
    int clicksThatMissed = 0;     // the cage did not move up
    int figuresOutsideHitBox = 0; // clicks at which part of his drawn figure lay outside his hit box
    int wellSelected = 0;         // frames on which the well was the selection
    bool caught = false;
};

// The game's own application: level 3 started as its first play, with its tips; the thieves left alone
// until one steals at the well, who is chased from there; then the next one seen on the run is chased.
class ChaseGame : public GameApplication
{
public:
    Chase running;
    Chase stealing;
    int frames = 0;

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
        const bool result = GameApplication::Update();
        if ((running.caught && stealing.caught) || frames > kFrameLimit)
        {
            Platform::Services::Current().Window().RequestClose();
        }
        return result;
    }

private:
    void Play(Level& level)
    {
        if (mPressedAt >= 0 && frames == mPressedAt + 2)
        {
            HeadlessPlay::Pointer(mAim, false);
            mPressedAt = -1;
        }
        Chase* chase = !stealing.caught ? &stealing : !running.caught ? &running : nullptr;
        if (chase != nullptr && chase->thief != nullptr && chase->thief->IsHidden())
        {
            chase->caught = true;
            chase = chase == &stealing ? &running : nullptr;
        }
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
        if (chase->thief != nullptr)
        {
            FollowChase(*chase, well);
            return;
        }
        for (PersRunThief* thief : level.GetPersManager()->GetThiefManager().GetThieves())
        {
            const bool onTheRun = !thief->IsHidden() && thief->GetAnimationName() == "run";
            const bool atTheWell = !thief->IsHidden() && thief->GetAnimationName() == "stealing" &&
                                   thief->GetWalkTarget() == well;
            if ((chase == &running && onTheRun) || (chase == &stealing && atTheWell))
            {
                chase->thief = thief;
                ClickAt(*chase, well);
                return;
            }
        }
    }

    void FollowChase(Chase& chase, const Entity* well)
    {
        // The click is taken within two frames, and the cage then stands a step (0.7) higher, less what
        // it has fallen back since.
        if (frames - mLastClick == kClickTaken && chase.thief->GetCageProgress() < mProgressBefore + 0.6f)
        {
            ++chase.clicksThatMissed;
        }
        if (frames - mLastClick >= kFramesBetweenClicks)
        {
            ClickAt(chase, well);
        }
    }

    void ClickAt(Chase& chase, const Entity* well)
    {
        const std::optional<Korrin::Rect> drawn = DrawnFigure(*chase.thief);
        ASSERT_TRUE(drawn.has_value()) << "the thief is drawn";
        mAim = {(drawn->left + drawn->right) / 2.0f, (drawn->top + drawn->bottom) / 2.0f};
        if (chase.thief->GetHitBox().United(*drawn) != chase.thief->GetHitBox())
        {
            ++chase.figuresOutsideHitBox;
        }
        HeadlessPlay::Pointer(mAim, true);
        mPressedAt = frames;
        mLastClick = frames;
        mProgressBefore = chase.thief->GetCageProgress();
        chase.animations.push_back(chase.thief->GetAnimationName());
        ++chase.clicks;
        if (well != nullptr && InFrontOf(mAim, *well))
        {
            ++chase.clicksInFrontOfTheWell;
        }
    }

    Korrin::Vector2 mAim;
    int mPressedAt = -1;
    int mLastClick = 0;
    float mProgressBefore = 0.0f;
};

class ThiefChaseScenarioTest : public testing::Test
{
protected:
    HeadlessPlay::Setting mSetting{"thief-chase-saves"};
    ChaseGame mGame;
};

} // namespace

TEST_F(ThiefChaseScenarioTest, ClicksOnHisDrawnFigureCatchHimOnTheRunAndAtTheWell)
{
    EXPECT_EQ(mGame.Run(GameApplication::kCaption, true), 0);
    EXPECT_TRUE(TestSupport::ReportRecorder::Boxes().empty())
        << TestSupport::ReportRecorder::LastDescription();

    const Chase& stealing = mGame.stealing;
    ASSERT_TRUE(stealing.caught) << "a thief stealing at the well, clicked " << stealing.clicks << " times";
    ASSERT_FALSE(stealing.animations.empty());
    EXPECT_EQ(stealing.animations.front(), "stealing");
    EXPECT_GT(stealing.clicksInFrontOfTheWell, 0) << "the chase began with him in front of the well";
    EXPECT_EQ(stealing.clicksThatMissed, 0) << "no click went to the well behind him";
    EXPECT_EQ(stealing.wellSelected, 0);
    EXPECT_EQ(stealing.figuresOutsideHitBox, 0) << "every part of his figure takes a click";

    const Chase& running = mGame.running;
    ASSERT_TRUE(running.caught) << "a thief on the run, clicked " << running.clicks << " times";
    for (const std::string& animation : running.animations)
    {
        EXPECT_TRUE(animation != "stealing" && animation != "stealing1" && animation != "stand")
            << "every click of the first chase met him on his way, not " << animation;
    }
    EXPECT_EQ(running.clicksThatMissed, 0);
    EXPECT_EQ(running.wellSelected, 0);
    EXPECT_EQ(running.figuresOutsideHitBox, 0) << "every part of his figure takes a click";
}
