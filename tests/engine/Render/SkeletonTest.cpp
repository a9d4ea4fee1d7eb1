/*
 * Tests how skeletons are read from Lua scripts and how animations are read against them. A
 * standalone check computes a child bone's world position from its parent, offset, angle, scale
 * and mirror flags. The fixture writes each script into a temporary folder and loads its table
 * Body through a SkeletonManager. The remaining tests cover tree and drawing order, re-sorting,
 * self-referring and over-deep trees, missing data, and animation frames and times. Each test
 * checks its results through bone lists, captured log text and the boxes ReportRecorder collects.
 */
#include "engine/Render/Skeleton.h"

#include "engine/File/FileSysManager.h"
#include "engine/Render/Animation.h"
#include "engine/Render/Bone.h"
#include "engine/Render/SkeletonManager.h"
#include "tests/engine/LogCapture.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/ReportRecorder.h"

#include <gtest/gtest.h>
#include <numbers>

namespace
{

using Korrin::Bone;
using Korrin::Skeleton;
using TestSupport::ReportRecorder;

// Returns bone names by index, in tree order from GetBone or, when drawingOrder is set, in drawing
// order from GetDrawBone.
std::vector<std::string> Names(const Skeleton& skeleton, bool drawingOrder)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < skeleton.GetBoneCount(); ++i)
    {
        const auto index = static_cast<std::uint16_t>(i);
        names.push_back((drawingOrder ? skeleton.GetDrawBone(index) : skeleton.GetBone(index))->GetName());
    }
    return names;
}

TEST(Bone, WorldPositionsTurnScaleAndMirrorTheOffset)
{
    // With the parent at (10, 20) and the offset (50, 0): a quarter turn gives (0, 50). Mirroring
    // horizontally negates x first, so the turn gives (0, -50). Scale (2, 1) gives (100, 0).
    // Mirroring vertically leaves the offset unchanged because its y is 0.
    const float half = std::numbers::pi_v<float> / 2.0f;
    const struct
    {
        float angle;
        Korrin::Vector2 scale;
        bool mirrorH;
        bool mirrorV;
        Korrin::Vector2 expected;
    } cases[] = {
        {0.0f, {1, 1}, false, false, {60, 20}}, {half, {1, 1}, false, false, {10, 70}},
        {half, {1, 1}, true, false, {10, -30}}, {0.0f, {2, 1}, false, false, {110, 20}},
        {0.0f, {1, 1}, false, true, {60, 20}},  {0.0f, {1, 1}, true, false, {-40, 20}},
    };
    for (const auto& entry : cases)
    {
        // Fresh bones per case, so no angle, scale or flag carries over from the previous entry.
        Bone parent("parent");
        parent.mWorldPosition = {10, 20};
        Bone child("child");
        child.SetParent(&parent);
        child.mOffset = {50, 0};
        child.mAngle = entry.angle;
        child.mScale = entry.scale;
        child.mMirrorHorizontal = entry.mirrorH;
        child.mMirrorVertical = entry.mirrorV;
        child.UpdatePosition(false);
        EXPECT_NEAR(child.mWorldPosition.x, entry.expected.x, 1e-4) << entry.angle << " " << entry.mirrorH;
        EXPECT_NEAR(child.mWorldPosition.y, entry.expected.y, 1e-4) << entry.angle << " " << entry.mirrorH;
    }
}

// Skeletons and animations written to files of a temporary data folder.
class SkeletonTest : public testing::Test
{
protected:
    // ReportRecorder is used through static calls, so its boxes are cleared here to count only
    // this test's reports.
    void SetUp() override { ReportRecorder::Clear(); }

    Skeleton* Load(const std::string& text, const std::string& file = "body.lua")
    {
        mFolder.Write(file, text);
        return mSkeletons.AddSkeleton(file, "Body");
    }

    TestSupport::LogCapture mLog;
    TestSupport::TempFolder mFolder{"skeletons"};
    // mFolder is declared before mFiles because members are built in declaration order and mFiles
    // takes the folder's path.
    Korrin::FileSysManager mFiles{mFolder.Path()};
    Korrin::SkeletonManager mSkeletons;
};

TEST_F(SkeletonTest, BonesAreReadAsATreeAndPlacedFromTheRoot)
{
    const Skeleton* skeleton = Load("Body = { Name = 'root',\n"
                                    "  { Name = 'spine', Pos = {0, -40}, Rot = {3, 4}, Z = 1,\n"
                                    "    { Name = 'head', Pos = {0, -30}, Z = 5 } },\n"
                                    "  { Name = 'leg', Pos = {10, 0}, Z = 2 },\n"
                                    "  { Pos = {1, 1}, { Name = 'lost' } } }");
    // The third positional table under the root has no Name, so it and its child 'lost' are left
    // out, and the log names it Body[3].
    ASSERT_EQ(skeleton->GetBoneCount(), 4u) << "a table without a name loses its whole subtree";
    EXPECT_NE(mLog.Text().find("body.lua: the bone Body[3] has no \"Name\" and is left out"),
              std::string::npos);
    // Tables under named keys, such as Pos, are not taken as bones, so none is reported as
    // nameless.
    EXPECT_EQ(mLog.Text().find("Pos"), std::string::npos) << "a bone's named tables are no bones";
    EXPECT_EQ(Names(*skeleton, false), (std::vector<std::string>{"root", "spine", "head", "leg"}));
    // Drawing order sorts by depth, largest first: head 5, leg 2, spine 1, then the root, which
    // sets no Z.
    EXPECT_EQ(Names(*skeleton, true), (std::vector<std::string>{"head", "leg", "spine", "root"}))
        << "larger depth is drawn first";

    const Bone* spine = skeleton->GetBone(1);
    const Bone* head = skeleton->GetBone(2);
    EXPECT_EQ(head->GetParent(), spine);
    EXPECT_EQ(spine->GetChildren().at("head"), head);
    // Rot is read into the pivot and turns nothing, so head's world position is plain addition:
    // (0, -40) + (0, -30).
    EXPECT_EQ(spine->mPivot, (Korrin::Vector2{3, 4}));
    EXPECT_EQ(head->mWorldPosition, (Korrin::Vector2{0, -70}));
}

TEST_F(SkeletonTest, ResortingFollowsChangedDepths)
{
    Skeleton* skeleton = Load("Body = { Name = 'root', { Name = 'a', Z = 1 }, { Name = 'b', Z = 5 } }");
    EXPECT_EQ(Names(*skeleton, true), (std::vector<std::string>{"b", "a", "root"}));
    skeleton->GetBone(1)->mDepth = 9;
    // SortDrawingList reorders by the current depths, so 'a' at 9 now comes before 'b' at 5.
    skeleton->SortDrawingList();
    EXPECT_EQ(Names(*skeleton, true), (std::vector<std::string>{"a", "b", "root"}));
}

TEST_F(SkeletonTest, BoneTablesThatHoldThemselvesAreReportedOnceAndCut)
{
    // arm sits under the named key Body.arm, and arm.again and arm.back both lead back into tables
    // already visited. The walk keeps root and arm and raises a single report for the loops.
    const Skeleton* skeleton = Load("Body = { Name = 'root' }\n"
                                    "local arm = { Name = 'arm' }\n"
                                    "arm.again = arm\n"
                                    "arm.back = Body\n"
                                    "Body.arm = arm\n");
    EXPECT_EQ(skeleton->GetBoneCount(), 2u);
    EXPECT_EQ(ReportRecorder::Boxes().size(), 1u);
    EXPECT_NE(ReportRecorder::LastDescription().find("refer to themselves"), std::string::npos);
}

TEST_F(SkeletonTest, ATreeTooDeepIsCut)
{
    // The loop nests 200 bones under the root through t[1]. The tree is cut so that exactly
    // kMaxDepth bones remain, root included, with one report.
    std::string text = "Body = { Name = 'root' }\nlocal t = Body\nfor i = 1, 200 do\n"
                       "  local c = { Name = 'b' .. i }\n  t[1] = c\n  t = c\nend\n";
    // A file of its own: a file asks once for the log it is reported under, and the tests' logs may stand
    // where an earlier test's stood.
    const Skeleton* skeleton = Load(text, "deep.lua");
    EXPECT_EQ(skeleton->GetBoneCount(), static_cast<std::size_t>(Skeleton::kMaxDepth));
    EXPECT_EQ(ReportRecorder::Boxes().size(), 1u);
}

TEST_F(SkeletonTest, MissingTablesNamesAndIndexesAreReported)
{
    const Skeleton* missing = Load("Other = {}");
    // AddSkeleton still returns a skeleton when the table is missing, one with no bones.
    EXPECT_EQ(ReportRecorder::LastDescription(), "body.lua not found: Body (Skeleton::Skeleton)");
    EXPECT_EQ(missing->GetBoneCount(), 0u);

    // Another file: a second fault of one file would go to the log without asking.
    const Skeleton* nameless = Load("Body = { { Name = 'arm' } }", "nameless.lua");
    // A Body without a Name has no root, so the skeleton stays empty even though its child is
    // named.
    EXPECT_EQ(ReportRecorder::LastDescription(), "error create: Body (Skeleton::Skeleton)");
    EXPECT_NE(mLog.Text().find("nameless.lua: the table \"Body\" has no \"Name\" for its root bone"),
              std::string::npos);
    EXPECT_EQ(nameless->GetRoot(), nullptr);

    const Skeleton* skeleton = Load("Body = { Name = 'root' }");
    EXPECT_EQ(skeleton->GetBone(1), nullptr);
    EXPECT_EQ(ReportRecorder::LastDescription(), "Index out of bounds (Skeleton::GetBone)");
    EXPECT_EQ(skeleton->GetDrawBone(1), nullptr);
    EXPECT_EQ(ReportRecorder::LastDescription(), "Index out of bounds (Skeleton::GetDrawBone)");
    // Each of the three AddSkeleton calls kept an entry, the two failed ones included, and loading
    // body.lua again made a new one.
    EXPECT_EQ(mSkeletons.GetCount(), 3u);
}

TEST_F(SkeletonTest, AnimationsHoldOnePosePerBoneAndFrame)
{
    const Skeleton* skeleton = Load("Body = { Name = 'root', { Name = 'arm' }, { Name = 'leg' } }");
    // Each pose lists x, y, frame, angle, scaleX, an element not checked here, depth, then the
    // horizontal and vertical mirror flags. The 'x' in TimeList adds no frame, leaving durations
    // 0.5, 0.25 and 1.
    mFolder.Write("wave.anim", "TimeList = { 0.5, 'x', 0.25, 1 }\n"
                               "root = { {1, 2, 3, 0.5, 1, 1, 4, 1, 0}, {5, 6}, {}, {9, 9} }\n"
                               "arm = { {0, 0, 0, 0, 1, 1, 0, 0, 2}, 'skip', {0}, {0} }\n");
    Korrin::Animation animation;
    animation.Load(*skeleton, "wave.anim", "wave");
    ASSERT_EQ(animation.GetFrameCount(), 3u) << "a duration that is not a number adds no frame";
    EXPECT_FLOAT_EQ(animation.GetFrame(1).duration, 0.25f);

    const Korrin::Animation::_KeyFrame& first = animation.GetFrame(0);
    ASSERT_EQ(first.boneKeys.size(), 2u) << "the leg has no table, so its frames are short of its key";
    const Korrin::Animation::BoneKey& root = *first.boneKeys[0];
    EXPECT_FLOAT_EQ(root.x, 1.0f);
    EXPECT_FLOAT_EQ(root.y, 2.0f);
    EXPECT_FLOAT_EQ(root.frame, 3.0f);
    EXPECT_FLOAT_EQ(root.angle, 0.5f);
    EXPECT_FLOAT_EQ(root.depth, 4.0f);
    EXPECT_TRUE(root.mirrorHorizontal);
    EXPECT_FALSE(root.mirrorVertical);
    // The arm's ninth element is 2, and that flag reads as true.
    EXPECT_TRUE(first.boneKeys[1]->mirrorVertical);
    EXPECT_FLOAT_EQ(animation.GetFrame(1).boneKeys[0]->scaleX, 0.0f) << "a missing element counts as 0";
    EXPECT_EQ(animation.GetFrame(2).boneKeys.size(), 2u) << "poses past the frames are ignored";
    EXPECT_NE(mLog.Text().find(": Error load Frame: leg\n"), std::string::npos)
        << "the line names the bone and nothing more: " << mLog.Text();
    ASSERT_FALSE(ReportRecorder::Boxes().empty()) << "a bone without its poses is damaged data: it asks";
    EXPECT_NE(ReportRecorder::Boxes().back().text.find("leg not found: wave.anim"), std::string::npos);

    // Index 3 lies past the three frames, so GetFrame returns a frame without keys and reports the
    // index.
    EXPECT_EQ(animation.GetFrame(3).boneKeys.size(), 0u);
    EXPECT_NE(ReportRecorder::LastDescription().find("index>size"), std::string::npos);
}

TEST_F(SkeletonTest, FrameTimesOutOfRangeAreClampedAndAMissingListIsReported)
{
    const Skeleton* skeleton = Load("Body = { Name = 'root' }");
    const struct
    {
        const char* time;
        float used;
        const char* logged;
    } cases[] = {
        {"0.25", 0.25f, nullptr},
        {"-1000000", 0.0f, "-1000000, out of range 0 to 60: 0 used"},
        {"2147483648", 60.0f, "2147483648, out of range 0 to 60: 60 used"},
        {"0/0", 0.0f, "out of range 0 to 60: 0 used"},
    };
    int number = 0;
    // 0/0 is NaN in Lua and also falls back to 0; only the tail of its line is checked.
    for (const auto& c : cases)
    {
        // Only log text written after this offset belongs to the load below.
        const std::size_t from = mLog.Text().size();
        // A new file per case, since only a file's first fault asks and later ones of the same
        // file only log.
        const std::string file = "times" + std::to_string(++number) + ".anim";
        mFolder.Write(file, std::string("TimeList = { ") + c.time + " }\nroot = { {} }\n");
        Korrin::Animation animation;
        animation.Load(*skeleton, file, "times");
        const std::string log = mLog.Text().substr(from);
        ASSERT_EQ(animation.GetFrameCount(), 1u) << c.time;
        EXPECT_FLOAT_EQ(animation.GetFrame(0).duration, c.used) << c.time;
        if (c.logged != nullptr)
        {
            EXPECT_NE(log.find(file + ": TimeList[1] is the number "), std::string::npos) << log;
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
        else
        {
            EXPECT_EQ(log.find("out of range"), std::string::npos) << log;
        }
    }

    // Without TimeList no frame is made, even though root has a pose.
    mFolder.Write("untimed.anim", "root = { {} }\n");
    Korrin::Animation untimed;
    untimed.Load(*skeleton, "untimed.anim", "untimed");
    EXPECT_EQ(untimed.GetFrameCount(), 0u);
    EXPECT_NE(mLog.Text().find("untimed.anim: no table \"TimeList\"; the animation untimed has no frames"),
              std::string::npos);
    EXPECT_NE(ReportRecorder::LastDescription().find("TimeList not found: untimed.anim"), std::string::npos);
}

} // namespace
