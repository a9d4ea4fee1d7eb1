/*
 * Checks how a look's animation list is loaded once and shared, and how figures take skeletons
 * from per-look pools and give them back. It also checks how advancing an animation poses the
 * skeleton, moves the shared position by root motion at each cycle's end and reorders drawing.
 * Last, it checks how a figure's record is saved and read back. Each test gets a fresh fixture
 * that writes the look data into a temporary folder, so the file system, skeleton and animation
 * managers see only that data. Figures write their root motion into the fixture's single position.
 */
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/File/FileSysManager.h"
#include "engine/Render/Animation.h"
#include "engine/Render/Bone.h"
#include "engine/Render/Skeleton.h"
#include "engine/Render/SkeletonManager.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/Pers/PersAnimationManager.h"
#include "tests/engine/LogCapture.h"
#include "tests/engine/TempFolder.h"
#include "tests/game/Pers/PersLooks.h"
#include "tests/support/ReportRecorder.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using TestSupport::PersLooks;
using TestSupport::ReportRecorder;

namespace
{

// Default look id of Figure(). GetLists() and GetPools() are keyed by it, and the counted log
// lines such as "LOAD id 139,peasantlist.lua" and "DEL ID 139" carry it.
constexpr std::int32_t kLook = 139;

class PersAnimationTest : public testing::Test
{
protected:
    PersAnimationTest()
    {
        // Clearing the recorded boxes first keeps reports from earlier tests from satisfying
        // Reported or the empty-box checks. The look files are written only after every member,
        // the file system included, is built.
        ReportRecorder::Clear();
        PersLooks::Write(mFolder);
    }

    std::unique_ptr<PersAnimatedManager> Figure(std::int32_t id = kLook,
                                                const std::string& file = "peasantlist.lua")
    {
        // Each call builds a separate figure that writes its root motion through the pointer to
        // mPosition. Tests therefore read movement from mPosition and must reset it before a new
        // figure.
        return std::make_unique<PersAnimatedManager>(id, file, &mPosition);
    }
    static const Korrin::Bone& Root(const PersAnimatedManager& figure)
    {
        return *figure.GetSkeleton()->GetRoot();
    }
    // Asked in a box, or, as a later report of a file that has asked already, written to the log.
    bool Reported(const std::string& text) const
    {
        for (const auto& box : ReportRecorder::Boxes())
        {
            if (box.text.find(text) != std::string::npos)
            {
                return true;
            }
        }
        // Without a box, only log lines with the "is damaged): " prefix count, so a plain log line
        // holding the same text does not.
        return mLog.Text().find("is damaged): " + text) != std::string::npos;
    }
    std::size_t Count(const std::string& text) const
    {
        const std::string log = mLog.Text();
        std::size_t count = 0;
        // Searching again from one past each hit also counts overlapping occurrences: "aa" in
        // "aaa" counts 2.
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        {
            ++count;
        }
        return count;
    }

    // Declared first, so it is built before the managers and destroyed after them, and captures
    // every line they log.
    TestSupport::LogCapture mLog;
    TestSupport::TempFolder mFolder{"pers-animation"};
    // Declared after mFolder because it is built from the folder's path, and members are built in
    // declaration order.
    Korrin::FileSysManager mFiles{mFolder.Path()};
    Korrin::SkeletonManager mSkeletons;
    // Held by pointer so that a test can destroy the manager before the fixture ends, then check
    // what it frees and logs.
    std::unique_ptr<PersAnimationManager> mAnimations = std::make_unique<PersAnimationManager>();
    Korrin::Vector2 mPosition{100.0f, 200.0f};
};

} // namespace

TEST_F(PersAnimationTest, AListIsLoadedOnceAndItsFirstAnimationOfANameStays)
{
    auto figure = Figure();
    const auto& list = *mAnimations->GetLists().at(kLook);
    EXPECT_EQ(list.skeletonFile, "walker_skel.lua");
    EXPECT_EQ(list.skeletonTable, "Skeleton");
    EXPECT_EQ(list.animations.count("no file"), 0u) << "an entry without a file is skipped";
    EXPECT_EQ(list.animations.size(), 19u) << "entries without two strings are skipped";
    EXPECT_EQ(list.animations.at("stand")->GetFrameCount(), 2u) << "the second 'stand' is discarded";
    EXPECT_EQ(list.animations.at("run")->GetName(), "run");
    // A single LOAD line shows the list was read once, while the figure was being built.
    EXPECT_EQ(Count("LOAD id 139,peasantlist.lua"), 1u);
    EXPECT_EQ(Count("loa anim run"), 2u) << "run and run1";
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

TEST_F(PersAnimationTest, SkeletonsOfGoneFiguresAreReusedOldestFirst)
{
    auto first = Figure();
    auto second = Figure();
    EXPECT_EQ(Count("SKEL id 139,peasantlist.lua"), 1u);
    EXPECT_NE(first->GetSkeleton(), second->GetSkeleton());
    Korrin::Skeleton* firstSkeleton = first->GetSkeleton();
    // Destroying the figure returns its skeleton to the look's pool instead of freeing it, so the
    // pool holds one.
    first.reset();
    EXPECT_EQ(mAnimations->GetPools().at(kLook).size(), 1u);
    auto third = Figure();
    EXPECT_EQ(third->GetSkeleton(), firstSkeleton);
    // Reusing the pooled skeleton still logs a SKEL line, but the skeleton manager keeps 2, so no
    // new skeleton was made.
    EXPECT_EQ(Count("SKEL id 139,peasantlist.lua"), 2u);
    EXPECT_EQ(mSkeletons.GetCount(), 2u);
    EXPECT_TRUE(mAnimations->GetPools().at(kLook).empty());
}

TEST_F(PersAnimationTest, AMissingListEntryOrAnimationIsReported)
{
    // The list file names a skeleton file only, so the table and the list are each reported
    // missing, yet the look still gets an empty list.
    mFolder.Write("bare.lua", "SkeletonFile = 'walker_skel.lua'\n");
    auto figure = Figure(7, "bare.lua");
    EXPECT_TRUE(Reported("Not found SkeletonTable in bare.lua (PersAnimatedManager::PersAnimatedManager)"));
    EXPECT_TRUE(Reported("bare.lua not found: List (PersAnimatedManager::PersAnimatedManager)"));
    EXPECT_TRUE(mAnimations->GetLists().at(7)->animations.empty());

    auto known = Figure();
    // An unknown name is reported and leaves the current animation null, so Advance then has
    // nothing to complete.
    EXPECT_FALSE(known->SetAnimation("fly"));
    EXPECT_EQ(known->GetCurrent(), nullptr);
    EXPECT_NE(
        ReportRecorder::LastDescription().find("Don't find animation fly (PersAnimationManager::Get())"),
        std::string::npos);
    EXPECT_FALSE(known->Advance(1.0f, 0)) << "a figure without an animation never completes a cycle";
}

TEST_F(PersAnimationTest, TheSameNameAgainKeepsTheAnimationGoing)
{
    auto figure = Figure();
    EXPECT_TRUE(figure->SetAnimation("run"));
    figure->Advance(0.3f, 0);
    // Setting the playing name again returns false and keeps the elapsed 0.3 s; a different name
    // restarts at 0.
    EXPECT_FALSE(figure->SetAnimation("run"));
    EXPECT_FLOAT_EQ(figure->GetState().mTime, 0.3f);
    EXPECT_TRUE(figure->SetAnimation("stand"));
    EXPECT_FLOAT_EQ(figure->GetState().mTime, 0.0f);
}

TEST_F(PersAnimationTest, ASingleKeyFrameCompletesEveryAdvanceAndMovesToTheRoot)
{
    auto figure = Figure();
    figure->SetAnimation("single");
    for (int step = 1; step <= 3; ++step)
    {
        // Each 0.01 s advance completes the one-frame cycle, so the position steps 10 left (90,
        // 80, 70) and the time drops back to 0.
        EXPECT_TRUE(figure->Advance(0.01f, 0));
        EXPECT_EQ(mPosition, (Korrin::Vector2{100.0f - 10.0f * static_cast<float>(step), 200.0f}));
        EXPECT_EQ(figure->GetState().mTime, 0.0f);
    }
    EXPECT_TRUE(figure->Advance(0.01f, 2)) << "facing up or down moves y";
    // With direction 2 the step goes to y instead, here from 200 to 195.
    EXPECT_FLOAT_EQ(mPosition.y, 195.0f);
}

TEST_F(PersAnimationTest, RootMotionAndMirroring)
{
    // One "run" cycle puts the root 64 pixels to the left, mirrored to the right; the position follows
    // at the end of the cycle only.
    struct Case
    {
        std::uint8_t mirror;
        float rootAtEnd;
    } cases[] = {{0, 36.0f}, {1, 164.0f}};
    for (const Case& c : cases)
    {
        mPosition = {100.0f, 200.0f};
        auto figure = Figure();
        figure->SetMirror(c.mirror);
        figure->SetAnimation("run");
        EXPECT_FALSE(figure->Advance(0.5f, c.mirror));
        EXPECT_FLOAT_EQ(Root(*figure).mWorldPosition.x, c.mirror ? 132.0f : 68.0f);
        EXPECT_EQ(mPosition.x, 100.0f);
        EXPECT_TRUE(figure->Advance(0.5f, c.mirror));
        EXPECT_FLOAT_EQ(mPosition.x, c.rootAtEnd);
        EXPECT_EQ(mPosition.y, 200.0f);
        // Bone 1's offset and bone 2's angle come from the animation. Mirroring sets bone 1's
        // horizontal flag and flips the angle's sign.
        EXPECT_FLOAT_EQ(figure->GetSkeleton()->GetBone(1)->mOffset.y, -20.0f);
        EXPECT_EQ(figure->GetSkeleton()->GetBone(1)->mMirrorHorizontal, c.mirror == 1);
        EXPECT_FLOAT_EQ(figure->GetSkeleton()->GetBone(2)->mAngle, c.mirror ? -0.5f : 0.5f);
    }
}

TEST_F(PersAnimationTest, KeyFramesAreReachedAtTheirCumulativeTimes)
{
    // "zero": times 0.5, 0, 1 with root x 0, 10, 20. Before 0.5 s key frame 0 holds and the span to key
    // frame 1 (0 s) counts as 1 s.
    struct Case
    {
        float time;
        std::uint16_t key;
        float rootX;
    } cases[] = {{0.2f, 0, 98.0f}, {0.5f, 1, 90.0f}, {1.0f, 1, 85.0f}};
    auto figure = Figure();
    Korrin::Animation* zero = nullptr;
    ASSERT_TRUE(mAnimations->Get(kLook, "zero", zero));
    for (const Case& c : cases)
    {
        // A fresh state for each case, so the pose depends on the given time alone. ApplyAnimation
        // returns the index of the key frame reached.
        Korrin::Animation state;
        EXPECT_EQ(PersAnimationManager::ApplyAnimation(zero, state, mPosition, figure->GetSkeleton(), c.time),
                  c.key)
            << c.time;
        EXPECT_FLOAT_EQ(Root(*figure).mWorldPosition.x, c.rootX) << c.time;
    }
}

TEST_F(PersAnimationTest, TheDrawingOrderFollowsTheDepthsOfEachNewKeyFrame)
{
    auto figure = Figure();
    figure->SetAnimation("depth");
    const Korrin::Skeleton& skeleton = *figure->GetSkeleton();
    EXPECT_EQ(skeleton.GetDrawBone(0)->GetName(), "body");
    figure->Advance(1.0f, 0);
    // After the key frame changes, its depth -1 moves body from the first drawing slot to the
    // third.
    EXPECT_EQ(skeleton.GetDrawBone(2)->GetName(), "body") << "depth -1 is drawn last";
}

TEST_F(PersAnimationTest, APoseNeedsAKeyForEveryBone)
{
    // The animation keys only the root, so no pose is applied. Advance keeps adding time but never
    // reports a completed cycle.
    mFolder.Write("short.anim", "TimeList = {0, 1}\nroot = { {0,0,0,0,1,1,0,0,0}, {5,0,0,0,1,1,0,0,0} }\n");
    mFolder.Write("short_list.lua", "SkeletonFile = 'walker_skel.lua'\nSkeletonTable = 'Skeleton'\n"
                                    "List = { {'short', 'short.anim'} }\n");
    auto figure = Figure(8, "short_list.lua");
    figure->SetAnimation("short");
    EXPECT_FALSE(figure->Advance(2.0f, 0));
    EXPECT_FLOAT_EQ(figure->GetState().mTime, 2.0f) << "the time goes on without a pose";
}

TEST_F(PersAnimationTest, AFigureReadBackStartsItsAnimationAgainWhereItsCycleBegan)
{
    auto figure = Figure();
    figure->SetAnimation("run");
    figure->Advance(0.25f, 0);
    // A quarter of the 64-pixel cycle: 100 - 16 = 84.
    ASSERT_FLOAT_EQ(figure->GetSkeleton()->GetRoot()->mWorldPosition.x, 84.0f) << "a quarter cell on";
    Korrin::BinaryWriter out;
    figure->Save(out);
    ASSERT_EQ(out.Bytes().size(), PersAnimatedManager::kRecordBytes);
    // The record is a terminated name in kNameBytes bytes followed by three 4-byte floats, the
    // third being the time.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.Bytes().data())), "run");

    Korrin::Vector2 elsewhere;
    PersAnimatedManager copy(kLook, "peasantlist.lua", &elsewhere);
    Korrin::BinaryReader in(out.Bytes());
    // Load restarts the animation at time 0 and writes the saved position through the
    // constructor's pointer, so elsewhere ends equal to mPosition.
    copy.Load(in);
    ASSERT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd()) << "the saved time is read";
    EXPECT_EQ(copy.GetAnimationName(), "run");
    EXPECT_EQ(elsewhere, mPosition);
    EXPECT_EQ(copy.GetState().mTime, 0.0f);
    EXPECT_FALSE(copy.Advance(0.0f, 0)) << "posed as a character poses its figure after reading it";
    EXPECT_FLOAT_EQ(copy.GetSkeleton()->GetRoot()->mWorldPosition.x, 100.0f) << "at the cycle's start";
    // The original completes its cycle at 0.25 + 0.75 s. The restarted copy needs a whole second,
    // 0.75 + 0.25.
    EXPECT_TRUE(figure->Advance(0.75f, 0));
    EXPECT_FALSE(copy.Advance(0.75f, 0)) << "the whole cycle is still to run";
    EXPECT_TRUE(copy.Advance(0.25f, 0));

    Korrin::BinaryWriter again;
    PersAnimatedManager fresh(kLook, "peasantlist.lua", &elsewhere);
    Korrin::BinaryReader back(out.Bytes());
    fresh.Load(back);
    fresh.Save(again);
    std::vector<std::uint8_t> restarted = out.Bytes();
    const float zero = 0.0f;
    // Zeroing the third float, the time at kNameBytes + 8, gives exactly what a figure read back
    // writes.
    std::memcpy(restarted.data() + PersAnimatedManager::kNameBytes + 8, &zero, 4);
    EXPECT_EQ(again.Bytes(), restarted) << "written again as read, with the time at 0";
}

TEST_F(PersAnimationTest, ADamagedFigureRecordIsRefusedWithoutAReport)
{
    auto figure = Figure();
    figure->SetAnimation("stand");
    Korrin::BinaryWriter out;
    figure->Save(out);
    const std::vector<std::uint8_t> good = out.Bytes();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    std::vector<std::uint8_t> unterminated = good;
    // Each case damages one part of a valid record: the name field, the name itself, one of the
    // three floats, or the length.
    std::memset(unterminated.data(), 'a', PersAnimatedManager::kNameBytes);
    cases.push_back({"no terminator", unterminated});
    std::vector<std::uint8_t> unknown = good;
    std::memcpy(unknown.data(), "fly", 4);
    cases.push_back({"a name the list lacks", unknown});
    for (std::size_t field = 0; field < 3; ++field)
    {
        std::vector<std::uint8_t> notNumber = good;
        std::memcpy(notNumber.data() + PersAnimatedManager::kNameBytes + field * 4, &nan, 4);
        cases.push_back({"not a number", notNumber});
    }
    cases.push_back({"short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)});
    for (const Case& c : cases)
    {
        Korrin::BinaryReader in(c.bytes);
        figure->Load(in);
        // A refused record fails the reader and leaves the figure's animation unchanged, with no
        // box raised.
        EXPECT_FALSE(in.Ok()) << c.name;
        EXPECT_EQ(figure->GetAnimationName(), "stand") << c.name;
    }
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

TEST_F(PersAnimationTest, DestroyingTheManagerLogsAndFreesThePools)
{
    {
        auto figure = Figure();
    }
    EXPECT_EQ(mSkeletons.GetCount(), 1u);
    // The figure's skeleton stays pooled after the figure is gone. Only destroying the manager
    // frees it and logs the look and animation deletions.
    mAnimations.reset();
    EXPECT_EQ(mSkeletons.GetCount(), 0u) << "pooled skeletons go with the manager";
    EXPECT_NE(mLog.Text().find("DEL ID 139"), std::string::npos);
    EXPECT_NE(mLog.Text().find("del anim zero"), std::string::npos);
}
