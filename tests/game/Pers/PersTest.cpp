/*
 * Exercises what every character gets from the Pers base class on a level built by
 * PersLevelFixture. The areas covered are cell arithmetic, figures and head offsets read from
 * skeleton files, upgrades and their reset, and carried-goods animations and bone corrections. The
 * rest are pointer selection of a worker, the wish bubble with its swing and hiding, and the
 * fixed-size saved record that refuses damaged bytes. BasePers reaches Pers alone in a fairy's
 * looks, while Make builds the fixture's characters by type. The drawing tests draw inside
 * BeginScene and EndScene, then count triangles or read the back buffer.
 */
#include "game/Pers/Pers.h"

#include "engine/App/InputManager.h"
#include "engine/File/BinaryReader.h"
#include "engine/Render/Animation.h"
#include "engine/Render/Bone.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Skeleton.h"
#include "game/Entity/CorrectionTable.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/Pers/PersFairy.h"
#include "game/Pers/PersRunBuyer.h"
#include "platform/Window/WindowSystem.h"
#include "tests/engine/Render/RenderFixture.h"
#include "tests/game/Pers/PersLevelFixture.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numbers>

using TestSupport::LevelFileBuilder;
using TestSupport::ReportRecorder;

namespace
{

class PersTest : public TestSupport::PersLevelFixture
{
protected:
    // The complete level with a juicer (30) at level 1 on cells 3 to 6 of row 5, its boy hired.
    void BuildLevel(bool storehouse = true)
    {
        LevelFileBuilder level = LevelFileBuilder::Complete();
        // Without the storehouse, object 0 is written on cell 12,22.
        // WithoutAStorehouseTheBubbleIsDrawn confirms the level then has no storehouse.
        if (!storehouse)
        {
            level.Object(12, 22, 0);
        }
        level.Floor(5);
        for (int i = 3; i < 7; ++i)
        {
            level.Object(i, 5, 31);
        }
        level.Object(6, 4, Level::kHireMarker);
        Build(level);
    }

    // A character of the base class alone, in a fairy's looks: what Pers itself does, without the
    // fairy's own placement, cells and record.
    class BasePers : public Pers
    {
    public:
        // Built as kFairy and then given the requested kind, so TakeCostRecord runs with that kind
        // already set.
        explicit BasePers(std::uint8_t kind) : Pers(kFairy)
        {
            SetKind(kind);
            TakeCostRecord();
        }
        void Init() override
        {
            // Init starts from an empty figure list. The fairy look is added first, making it
            // figure 0, and the kind's own look second, before Pers::Init reads them.
            ClearFigures();
            AddFigure(kFairy, "fairy_normal_list.lua");
            AddFigure(GetKind(), PersFairy::KindListFile(GetKind()));
            Pers::Init();
            PlayAnimation("run", kKeepFacing);
        }
    };
    // The fixture keeps ownership in mBase, so the returned pointer stays valid for the whole
    // test.
    BasePers* MakeBase(std::uint8_t kind)
    {
        mBase.push_back(std::make_unique<BasePers>(kind));
        mBase.back()->Init();
        return mBase.back().get();
    }

    // Saves the character through its own Save and returns the bytes written.
    static std::vector<std::uint8_t> Record(Pers& character)
    {
        Korrin::BinaryWriter out;
        character.Save(out);
        return out.Bytes();
    }

    std::vector<std::unique_ptr<BasePers>> mBase;
};

} // namespace

TEST_F(PersTest, CellsAreTruncatedTowardZero)
{
    BuildLevel();
    auto* fairy = MakeBase(38);
    struct Case
    {
        Korrin::Vector2 position;
        std::int32_t I, J;
    } cases[] = {
        {{127.9f, 63.9f}, 1, 0}, {{-1.0f, 30.0f}, 0, 0}, {{64.0f, 64.0f}, 1, 1}, {{-70.0f, 10.0f}, -1, -1}};
    // Cells on x are 64 wide. An x of 127.9 gives 1.998 cells and -1.0 gives -0.016; these
    // truncate to 1 and 0, not floor to -1. An x of -70 gives -1.09 and truncates to -1.
    for (const Case& c : cases)
    {
        fairy->SetPosition(c.position);
        std::int32_t I = 9;
        std::int32_t J = 9;
        fairy->GetIJ(I, J);
        EXPECT_EQ(I, c.I) << c.position.x;
        EXPECT_EQ(J, c.J) << c.position.y;
    }
    // SetIJ goes the other way: cell 3 times 64 gives x 192.
    fairy->SetIJ(3, 5);
    EXPECT_EQ(fairy->GetPosition(), (Korrin::Vector2{192.0f, 160.0f}));
}

TEST_F(PersTest, InitTakesTheFigureTheCarryBoneAndTheHeadOffset)
{
    BuildLevel();
    auto* fairy = Make<PersFairy>(42);
    ASSERT_EQ(fairy->GetFigures().size(), 2u) << "her own look and her building's";
    EXPECT_EQ(fairy->GetFigure(), fairy->GetFigures()[0].get());
    EXPECT_EQ(fairy->GetFigures()[1]->GetListId(), 42);
    EXPECT_EQ(fairy->GetCarryBone(), 2);
    EXPECT_EQ(fairy->GetHeadOffset(), (Korrin::Vector2{5.0f, -70.0f}));
    EXPECT_EQ(fairy->GetAnimationName(), "run");

    // With two figures, index 5 is refused. The report quotes the size 2 and the index 5, and the
    // figure index stays 0.
    fairy->SetPersAnimated(5);
    EXPECT_EQ(ReportRecorder::LastDescription(), "Error Pers::SetPersAnimated s=2i=5");
    EXPECT_EQ(fairy->GetFigureIndex(), 0);
}

TEST_F(PersTest, EachHeadOffsetTheSkeletonGivesMovesTheBubbleAndOneLeftOutKeepsItsDefault)
{
    BuildLevel(false);
    // The skeleton text follows each case's offset keys, so every case gives the same bones a
    // different head.
    const std::string skeleton = "Skeleton = { Name = 'root',\n"
                                 "  { Name = 'body', Pos = {0, -20}, Z = 1,\n"
                                 "    { Name = 'obj_right', Pos = {10, 0} } } }\n";
    struct Case
    {
        const char* offsets;
        Korrin::Vector2 head;
    } cases[] = {
        {"OffsetCenterHeadX = 5\n", {5.0f, -40.0f}},
        {"OffsetCenterHeadY = -70\n", {0.0f, -70.0f}},
        {"OffsetCenterHeadX = 'five'\nOffsetCenterHeadY = -70\n", {0.0f, -70.0f}},
        {"OffsetCenterHeadX = 5\nOffsetCenterHeadY = {}\n", {5.0f, -40.0f}},
    };
    // A number replaces the default. A key that is missing, or given as a string or a table, keeps
    // its default of 0 for X and -40 for Y.
    for (const Case& c : cases)
    {
        // The file is rewritten before Make, so each new buyer reads the current case's offsets.
        mFolder.Write("walker_skel.lua", c.offsets + skeleton);
        auto* buyer = Make<PersRunBuyer>(139);
        buyer->SetDream(88);
        buyer->SetPosition({0.0f, 300.0f});
        buyer->GetFigure()->Advance(0.0f, 0);
        buyer->DrawDream();
        // At x 0 the swing angle is pi/4. Then x is 45.96 - 50 + head.x and y is -70.71 + 25 + 300
        // + head.y, which gives -4.04 and 214.29 with the default head.
        const float a = std::numbers::pi_v<float> / 4.0f;
        EXPECT_FLOAT_EQ(buyer->GetBubblePosition().x, std::cos(a) * 65.0f - 50.0f + c.head.x) << c.offsets;
        EXPECT_FLOAT_EQ(buyer->GetBubblePosition().y, std::sin(a) * -100.0f + 25.0f + 300.0f + c.head.y)
            << c.offsets;
    }
}

// A look's list that names its skeleton outside the data folder (by its absolute path, or climbing out
// with "..") has it refused, and the skeleton's offsets are not read from it either: the outside file never
// runs, whichever road reads it; the head keeps its default offset. Only the refusal is asked, naming the
// list.
class PersOutsideSkeletonTest : public PersTest, public testing::WithParamInterface<bool>
{
};

TEST_P(PersOutsideSkeletonTest, ASkeletonNamedOutsideTheDataFolderIsNeverRunNorItsOffsetsRead)
{
    TestSupport::TempFolder outside("pers-outside");
    outside.Write("walker_skel.lua",
                  "OffsetCenterHeadX = 555\nOffsetCenterHeadY = 555\n"
                  "Skeleton = { Name = 'root', { Name = 'body', Pos = {0, -20}, Z = 1 } }\n"
                  "error('the outside skeleton ran')\n");
    // True names the file by its absolute path. False climbs out of the data folder with .. and
    // the outside folder's name.
    const std::string named =
        GetParam() ? outside.Path() + "/walker_skel.lua"
                   : "../" + std::filesystem::path(outside.Path()).filename().string() + "/walker_skel.lua";
    for (const std::string& file : TestSupport::PersLooks::ListFiles())
    {
        std::string list = mFolder.Read(file);
        // Every look's list has its quoted skeleton name swapped for the outside one.
        list.replace(list.find("'walker_skel.lua'"), std::strlen("'walker_skel.lua'"), "'" + named + "'");
        mFolder.Write(file, list);
    }
    BuildLevel(false);
    auto* buyer = Make<PersRunBuyer>(139);
    // The head keeps the default (0, -40), not the 555 the outside file sets.
    EXPECT_EQ(buyer->GetHeadOffset(), (Korrin::Vector2{0.0f, -40.0f}));
    EXPECT_EQ(LogText().find("the outside skeleton ran"), std::string::npos);
    // Every report box that appears must name the refused outside file.
    for (const auto& box : ReportRecorder::Boxes())
    {
        EXPECT_NE(box.text.find("list.lua names a file outside the data folder: " + named), std::string::npos)
            << box.text;
    }
}

INSTANTIATE_TEST_SUITE_P(AbsoluteOrClimbing, PersOutsideSkeletonTest, testing::Bool());

TEST_F(PersTest, UpgradesStopAtTheHighestLevelAndSwitchingOnStartsAgain)
{
    BuildLevel();
    // Capping the fairy's cost at upgrade level 2 lets two upgrades succeed and refuses the third.
    // The next frame id is then the cost's value for level 3, one step past the cap.
    mTable.GetCostPtr(Pers::kFairy)->upgradeLevel = 2;
    auto* fairy = Make<PersFairy>(38);
    EXPECT_TRUE(fairy->Upgrade());
    EXPECT_TRUE(fairy->Upgrade());
    EXPECT_FALSE(fairy->Upgrade());
    EXPECT_EQ(fairy->GetUpgradeLevel(), 2);
    EXPECT_EQ(fairy->GetNextFrameId(), CostRecord::GetLevelValue(3, fairy->GetCost()));

    // SetActive(true) undoes all this state: upgrade level, figure index, goods and wish return to
    // their starting values, and the character becomes selectable.
    fairy->SetPersAnimated(1);
    fairy->SetCarriedGoods(84);
    fairy->SetDream(7);
    fairy->SetActive(true);
    EXPECT_EQ(fairy->GetUpgradeLevel(), 0);
    EXPECT_EQ(fairy->GetFigureIndex(), 0);
    EXPECT_EQ(fairy->GetCarriedGoods(), 0);
    EXPECT_EQ(fairy->GetFrameIndexDream(), Pers::kNoDream);
    EXPECT_TRUE(fairy->IsSelectable());
    fairy->SetActive(false);
    EXPECT_FALSE(fairy->IsActive());
    EXPECT_FALSE(fairy->IsSelectable());
}

TEST_F(PersTest, CarryingPlaysTheVariantAndAKeptFacingStays)
{
    BuildLevel();
    auto* buyer = Make<PersRunBuyer>(139);
    buyer->PlayAnimation("stand", Pers::kRight);
    // With goods carried, "run" plays as its variant "run1". kKeepFacing keeps the right facing
    // set by "stand", which the figure shows as mirror 1.
    buyer->SetCarriedGoods(85);
    buyer->PlayAnimation("run", Pers::kKeepFacing);
    EXPECT_EQ(buyer->GetAnimationName(), "run1");
    EXPECT_EQ(buyer->GetFacing(), Pers::kRight);
    EXPECT_EQ(buyer->GetFigure()->GetState().mMirror, 1);
    const float timer = buyer->GetAnimationTimer();
    // Asking for the animation already playing only flips the mirror; the timer is not reset.
    buyer->PlayAnimation("run", Pers::kLeft);
    EXPECT_EQ(buyer->GetFigure()->GetState().mMirror, 0) << "the same animation turns without restarting";
    EXPECT_EQ(buyer->GetAnimationTimer(), timer);
}

TEST_F(PersTest, TheCarriedGoodsTakeTheCorrectionOfThePlayingAnimation)
{
    BuildLevel();
    auto* buyer = Make<PersRunBuyer>(139);
    buyer->SetCarriedGoods(85);
    buyer->PlayAnimation("run", Pers::kRight);
    Korrin::Bone* hand = buyer->GetFigure()->GetSkeleton()->GetBone(2);
    const Korrin::Vector2 parent = hand->GetParent()->mWorldPosition;
    // Correction id 9 sets the hand's frame to 9 and its scale to (2, 3). Facing right, its angle
    // reads -0.25, and its world position is the parent's plus the offset (-8, 15) rotated by that
    // angle.
    buyer->ApplyCarriedCorrection(hand, 9, Pers::kRight, false);
    EXPECT_EQ(hand->mFrame, 9.0f);
    EXPECT_EQ(hand->mScale, (Korrin::Vector2{2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(hand->mAngle, -0.25f) << "turned the other way while facing right";
    EXPECT_NEAR(hand->mWorldPosition.x, parent.x + (-8.0f * std::cos(-0.25f) - 15.0f * std::sin(-0.25f)),
                1e-4)
        << "the mirrored hand's offset points the other way";
    EXPECT_NEAR(hand->mWorldPosition.y, parent.y + (-8.0f * std::sin(-0.25f) + 15.0f * std::cos(-0.25f)),
                1e-4);

    hand->mFrame = 0.0f;
    const Korrin::Vector2 before = hand->mWorldPosition;
    // Id 4 has no correction, so both the frame and the world position stay as they were.
    buyer->ApplyCarriedCorrection(hand, 4, Pers::kRight, false);
    EXPECT_EQ(hand->mFrame, 0.0f) << "an id without a correction keeps the pose";
    EXPECT_EQ(hand->mWorldPosition, before);
}

TEST_F(PersTest, AClickOnAWorkerSelectsItsBuilding)
{
    BuildLevel();
    Platform::WindowSystem& windows = mRender.Services().Window();
    // The window's message handler answers 0 to everything; the window exists only to feed mouse
    // input to InputManager.
    const Platform::WindowHandle window =
        windows.CreateAppWindow("level", 0, {0, 0, 1024, 768},
                                [](Platform::WindowHandle, std::uint32_t, std::uintptr_t, std::intptr_t)
                                { return std::intptr_t{0}; });
    windows.ShowWindow(window, Platform::ShowCommand::Normal);
    Korrin::InputManager input(window);

    Level& level = mLevel;
    Entity* juicer = level.GetEntityManager()->GetEntity(30);
    ASSERT_NE(juicer, nullptr);
    Pers* boy = juicer->GetWorker();
    ASSERT_TRUE(boy->IsActive());
    const Korrin::Vector2 root = boy->GetRootPosition();
    // Two input frames put the pointer 20 px above the root, inside the 64 px the box reaches
    // upward. The button is up in the first frame and down in the second. Each frame updates input
    // before the level, so the level sees the press.
    for (const bool down : {false, true})
    {
        Platform::MouseInput& mouse = windows.Mouse();
        mouse.MoveTo({static_cast<int>(root.x), static_cast<int>(root.y - 20.0f)});
        windows.PressMouseButton(0, down);
        input.Update();
        level.Update(0.01f);
    }
    // The press goes to the worker's building, not to the worker. The building becomes pending and
    // shows its worker page, while the worker only marks itself pressed.
    EXPECT_EQ(level.GetPendingObject(), juicer);
    EXPECT_EQ(juicer->GetPressed(), 1);
    EXPECT_EQ(juicer->GetPanelMode(), 1u) << "the building shows its worker's page";
    EXPECT_EQ(boy->GetPressed(), 1) << "the worker's mark pulses";
}

TEST_F(PersTest, TheBubbleHidesAtTheStorehouseAndSwingsWithTheScreenSide)
{
    BuildLevel();
    auto* buyer = Make<PersRunBuyer>(140);
    buyer->SetDream(88); // a buyer's wish shows as its bubble's frame
    const Entity* storehouse = mLevel.GetEntityManager()->GetEntity(Entity::kStorehouse);
    ASSERT_NE(storehouse, nullptr);
    const Korrin::Rect box = storehouse->GetRect();
    struct Case
    {
        float x;
        bool hidden;
    } cases[] = {{box.left - 50.0f, true}, {box.right + 50.0f, true}, {box.left - 51.0f, false}};
    // Standing 50 px outside either side of the storehouse still hides the bubble. At 51 px to its
    // left, the bubble is shown.
    for (const Case& c : cases)
    {
        buyer->SetPosition({c.x, box.bottom});
        // Advance(0) poses the figure at its new position before DrawDream reads it.
        buyer->GetFigure()->Advance(0.0f, 0);
        buyer->DrawDream();
        EXPECT_EQ(buyer->IsBubbleHidden(), c.hidden) << c.x;
    }
    buyer->SetPosition({0.0f, 300.0f});
    buyer->GetFigure()->Advance(0.0f, 0);
    buyer->DrawDream();
    // This look's head offset is (5, -70). At x 0 that gives x = 45.96 - 50 + 5 = 0.96 and y =
    // -70.71 + 25 + 300 - 70 = 184.29.
    const float a = std::numbers::pi_v<float> / 4.0f;
    EXPECT_FLOAT_EQ(buyer->GetBubblePosition().x, std::cos(a) * 65.0f - 50.0f + 5.0f);
    EXPECT_FLOAT_EQ(buyer->GetBubblePosition().y, std::sin(a) * -100.0f + 25.0f + 300.0f - 70.0f);
}

TEST_F(PersTest, AtTheStorehouseOnlyTheBubbleAndItsDigitsWaitTheFingerShows)
{
    BuildLevel();
    auto* buyer = Make<PersRunBuyer>(140);
    buyer->SetDream(88);
    const Korrin::Rect box = mLevel.GetEntityManager()->GetEntity(Entity::kStorehouse)->GetRect();
    buyer->SetPosition({box.left - 50.0f, box.bottom});
    // Counts only the triangles DrawDream issues within one scene, while the buyer stands 50 px
    // left of the storehouse, where the bubble is hidden.
    const auto trianglesDrawn = [&](const std::string& animation)
    {
        buyer->PlayAnimation(animation, 0);
        buyer->GetFigure()->Advance(0.0f, 0);
        Korrin::RenderSystem& render = mRender.Render();
        render.BeginFrame();
        render.BeginScene(nullptr);
        const std::uint64_t before = mRender.Device().Statistics().triangles;
        buyer->DrawDream();
        render.EndScene();
        EXPECT_TRUE(buyer->IsBubbleHidden()) << animation;
        return mRender.Device().Statistics().triangles - before;
    };
    EXPECT_EQ(trianglesDrawn("stand"), 0u) << "neither the bubble nor its digits";
    // Two triangles make the one quad of the finger.
    EXPECT_EQ(trianglesDrawn("walk_idle"), 2u) << "the finger inviting a click, alone";
}

TEST_F(PersTest, WithoutAStorehouseTheBubbleIsDrawn)
{
    BuildLevel(false);
    ASSERT_EQ(mLevel.GetEntityManager()->GetEntity(Entity::kStorehouse), nullptr);
    Pers* buyer = Make(139);
    buyer->SetDream(86);
    buyer->SetIJ(12, 22);
    buyer->DrawDream();
    EXPECT_FALSE(buyer->IsBubbleHidden());
    EXPECT_NE(buyer->GetBubblePosition(), (Korrin::Vector2{}));
}

TEST_F(PersTest, TheLevelDrawsEveryBubbleWhereItSwingsAlsoTwoOnOneSpot)
{
    // Bubble frames of 19 x 40 from the plain green picture, so that each bubble drawn shows as a green
    // box where it lies (the count's digits, 4 x 4, lie within its rows).
    mFolder.Write("CharDream.lua", "CharDream = { Image = 'mark.png', SrcRect = { 0, 0, 76, 40 },\n"
                                   "  Animation = { FramesCols = 4, FramesRows = 1, NumFrames = 4 } }\n"
                                   "DreamNum = { Image = 'mark.png', SrcRect = { 0, 0, 40, 4 },\n"
                                   "  Animation = { FramesCols = 10, FramesRows = 1, NumFrames = 10 } }\n"
                                   "DreamNum1 = { Image = 'mark.png', SrcRect = { 0, 4, 40, 8 },\n"
                                   "  Animation = { FramesCols = 10, FramesRows = 1, NumFrames = 10 } }\n");
    BuildLevel(false);
    // The first two buyers share cell 4,22, so their bubbles fall on one spot. The third stands on
    // cell 12,22 for a wider swing.
    auto* first = Make<PersRunBuyer>(139);
    auto* second = Make<PersRunBuyer>(140);
    auto* apart = Make<PersRunBuyer>(141);
    for (PersRunBuyer* buyer : {first, second, apart})
    {
        buyer->SetActive(true);
        buyer->SetDream(88);
    }
    first->SetIJ(4, 22);
    second->SetIJ(4, 22);
    apart->SetIJ(12, 22);
    for (PersRunBuyer* buyer : {first, second, apart})
    {
        buyer->GetFigure()->Advance(0.0f, 0);
    }
    Korrin::RenderSystem& render = mRender.Render();
    render.BeginFrame();
    render.BeginScene(nullptr);
    mLevel.DrawOverlays();
    render.EndScene();
    const Platform::Image frame = mRender.BackBuffer();
    // Compares a pixel's colour bits, with the top byte masked off, against the picture's green.
    const auto green = [&](int x, int y) { return (frame.At(x, y) & 0xFFFFFFu) == 0x20C020u; };
    // Only the first of the two stacked buyers is checked; the second draws exactly over it.
    for (PersRunBuyer* buyer : {first, apart})
    {
        // The swing from the right of the head at the screen's left edge to its left at the right edge.
        const Korrin::Vector2 root = buyer->GetRootPosition();
        // The angle runs from pi/4 at x 0 to 3pi/4 at x 1024.
        const float a =
            root.x / 1024.0f * std::numbers::pi_v<float> / 2.0f + std::numbers::pi_v<float> / 4.0f;
        const int left = static_cast<int>(std::cos(a) * 65.0f - 50.0f + root.x + 5.0f);
        const int top = static_cast<int>(std::sin(a) * -100.0f + 25.0f + root.y - 70.0f);
        int greenTop = -1;
        int greenBottom = -1;
        // Scans every row across 80 columns around the expected left edge and records the first
        // and last rows that hold any green.
        for (int y = 0; y < frame.height; ++y)
        {
            for (int x = left - 30; x < left + 50; ++x)
            {
                if (green(x, y))
                {
                    greenTop = greenTop < 0 ? y : greenTop;
                    greenBottom = y;
                    break;
                }
            }
        }
        EXPECT_EQ(greenTop, top) << "nothing drawn above the bubble's place, at " << root.x;
        // Each frame is 76 / 4 = 19 px wide and 40 px tall, so the bubble covers rows top to top +
        // 39 and columns left to left + 18.
        EXPECT_EQ(greenBottom, top + 39) << root.x;
        EXPECT_TRUE(green(left, top) && green(left + 18, top + 39) && !green(left - 1, top) &&
                    !green(left + 19, top))
            << "the bubble spans its frame from its place, at " << root.x;
    }
}

TEST_F(PersTest, ACharacterWithoutAFigureStandsStillAndDrawsNothing)
{
    BuildLevel();
    Pers* stranger = Make(200);
    EXPECT_EQ(stranger->GetFigure(), nullptr);
    // Kind 200 has no figure. Creating it leaves a message in the log but raises no report box.
    EXPECT_NE(LogText().find("Ошибка типа в PersRunBuyer::Load()"), std::string::npos);
    stranger->SetIJ(4, 10);
    stranger->SetActive(true);
    // Without a figure, Update still returns true. Drawing does nothing, the hit test misses, and
    // DepthOf falls back to the bare position's y.
    EXPECT_TRUE(stranger->Update(0.5f));
    stranger->Draw();
    stranger->DrawDream();
    EXPECT_FALSE(stranger->IsPointInside(stranger->GetPosition()));
    EXPECT_EQ(PersManager::DepthOf(*stranger), stranger->GetPosition().y);
    Korrin::BinaryWriter out;
    // For a character without a figure, Pers::Save writes nothing at all.
    stranger->Pers::Save(out);
    EXPECT_TRUE(out.Bytes().empty());
    EXPECT_TRUE(ReportRecorder::Boxes().empty());
}

TEST_F(PersTest, TheRecordIs109BytesAndReadsBackTheSame)
{
    BuildLevel();
    auto* fairy = MakeBase(54);
    fairy->SetActive(true);
    fairy->SetIJ(6, 10);
    fairy->SetDream(22);
    fairy->SetQueueWord(3);
    fairy->PlayAnimation("magic", Pers::kRight);
    fairy->SetCarriedGoods(98);
    // A quarter second of update moves the figure's time, so the saved time differs from the zero
    // a load restarts at.
    fairy->Update(0.25f);
    const std::vector<std::uint8_t> saved = Record(*fairy);
    ASSERT_EQ(saved.size(), Pers::kRecordBytes);

    auto* copy = MakeBase(54);
    Korrin::BinaryReader in(saved);
    copy->Load(in);
    ASSERT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(copy->GetPosition(), fairy->GetPosition());
    EXPECT_EQ(copy->GetAnimationName(), "magic");
    EXPECT_EQ(copy->GetFigure()->GetState().mMirror, 1);
    EXPECT_EQ(copy->GetFigure()->GetState().mTime, 0.0f) << "the animation starts again";
    // Written again as read, but for the figure's time (after the 35 bytes before the figure's record
    // and the record's name and position).
    std::vector<std::uint8_t> restarted = saved;
    const float zero = 0.0f;
    std::memcpy(restarted.data() + 35 + PersAnimatedManager::kNameBytes + 8, &zero, 4);
    // Only those four time bytes differ between the original record and the copy's.
    EXPECT_EQ(Record(*copy), restarted);
}

TEST_F(PersTest, DamagedRecordsAreRefusedWithoutAReport)
{
    BuildLevel();
    auto* fairy = MakeBase(54);
    const std::vector<std::uint8_t> good = Record(*fairy);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Offsets: 0 figure index, 2 facing, 3 upgrade level, 11 carry bone, 16 animation speed, 20 walk
    // speed, 25 animation timer, 31 kind, 34 type code, 35 the figure's name.
    struct Case
    {
        const char* what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"a figure past the list", 0, {2, 0}},
        {"a facing past down", 2, {4}},
        {"an upgrade level past the price rows", 3, {9, 0}},
        {"a carry bone below -1", 11, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"another kind", 31, {38}},
        {"another type code", 34, {133}},
        {"an unterminated name", 35, std::vector<std::uint8_t>(50, 'x')},
    };
    // Figure 2 is past the two figures, and facing 4 is past the last facing. Kind 38 differs from
    // this fairy's 54, and 50 'x' bytes leave the name without its terminator. Each case
    // overwrites a fresh copy of the good record.
    for (const Case& c : cases)
    {
        std::vector<std::uint8_t> bytes = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
        Korrin::BinaryReader in(bytes);
        fairy->Load(in);
        EXPECT_FALSE(in.Ok()) << c.what;
    }
    // A NaN in the animation speed, the walk speed or the animation timer is refused too.
    for (const std::size_t offset : {16u, 20u, 25u})
    {
        std::vector<std::uint8_t> bytes = good;
        std::memcpy(bytes.data() + offset, &nan, 4);
        Korrin::BinaryReader in(bytes);
        fairy->Load(in);
        EXPECT_FALSE(in.Ok()) << offset;
    }
    EXPECT_TRUE(ReportRecorder::Boxes().empty());

    // A carrying bone past the skeleton was saved while the skeleton's file said otherwise (damaged then,
    // mended since): the record loads, carrying on the bone the skeleton has now, and the log says so.
    {
        std::vector<std::uint8_t> pastTheSkeleton = good;
        // Bone 3 is past this skeleton. The load still succeeds, carries on the skeleton's bone 2
        // and logs the mismatch.
        const std::int32_t bone = 3;
        std::memcpy(pastTheSkeleton.data() + 11, &bone, 4);
        Korrin::BinaryReader in(pastTheSkeleton);
        fairy->Load(in);
        EXPECT_TRUE(in.Ok());
        EXPECT_EQ(fairy->GetCarryBone(), 2);
        EXPECT_NE(LogText().find("Saved carrying bone 3 is not in the skeleton"), std::string::npos)
            << LogText();
    }

    std::vector<std::uint8_t> unknownTarget = good;
    const std::int32_t id = 999;
    // The last four bytes hold the walk target's id. Id 999 matches no entity, so the target loads
    // as none while the reader stays good.
    std::memcpy(unknownTarget.data() + good.size() - 4, &id, 4);
    Korrin::BinaryReader in(unknownTarget);
    fairy->Load(in);
    EXPECT_TRUE(in.Ok()) << "an unknown walk target is none";
    EXPECT_EQ(fairy->GetWalkTarget(), nullptr);
}
