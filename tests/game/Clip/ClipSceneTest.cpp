#include "engine/Gui/Font.h"
#include "engine/Gui/Text.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedMesh.h"
#include "engine/Render/TextureManager.h"
#include "engine/Script/LocaleManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "game/Clip/ClipGui.h"
#include "game/Clip/ClipScene1.h"
#include "game/Clip/ClipScene2.h"
#include "game/Clip/ClipScene3.h"
#include "game/Clip/ClipScene4.h"
#include "game/Clip/ClipScene6.h"
#include "game/Game/GameInfo.h"
#include "platform/Image/PngCodec.h"
#include "tests/game/RecordedDraws.h"
#include "tests/game/SampleMedia.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A frame of 1/64 s: scene times then land exactly on the timelines' whole and half seconds.
constexpr float kSceneStep = 1.0f / 64.0f;

std::unique_ptr<ClipText> MakeScene(int number)
{
    std::unique_ptr<ClipText> scene = ClipGui::MakeScene(number);
    EXPECT_NE(scene, nullptr) << "scene " << number;
    return scene;
}

// Scene 1 with its parts in reach.
class OpenSceneOne : public ClipScene1
{
public:
    using ClipText::Part;
};

// The story scenes on the sample data, with the translated texts and the player's name.
class ClipSceneTest : public TestSupport::SampleMediaTest
{
protected:
    ClipSceneTest()
    {
        mLocale.Load("strings.xml");
        mInfo.playerName = u"Ada";
    }

    // Runs the scene in frames of kSceneStep until its time reaches the given one; false once it ended.
    static bool RunTo(ClipText& scene, float time)
    {
        bool going = true;
        while (scene.GetTime() < time)
        {
            going = scene.Advance(kSceneStep) && going;
        }
        return going;
    }

    Korrin::LocaleManager mLocale;
    GameInfo mInfo;
};

struct TextProbe
{
    float time;
    int index;
};

} // namespace

// Each window's bounds are strict: the index changes one frame after the window opens, and a text
// stays after its window until the next one replaces it.
TEST_F(ClipSceneTest, EachSceneShowsItsTextsInTheirWindows)
{
    const std::vector<std::pair<int, std::vector<TextProbe>>> scenes = {
        {1,
         {{8, -1},
          {8 + kSceneStep, 0},
          {16, 0},
          {17, 0},
          {17 + kSceneStep, 1},
          {30, 1},
          {30 + kSceneStep, 2},
          {38, 2},
          {38 + kSceneStep, 3},
          {43, 3}}},
        {2,
         {{3, -1},
          {3 + kSceneStep, 0},
          {12, 0},
          {12 + kSceneStep, 1},
          {19, 1},
          {19 + kSceneStep, 2},
          {25.5f, 2}}},
        {3, {{1, -1}, {1 + kSceneStep, 0}, {9, 0}, {9 + kSceneStep, 1}, {20, 1}}},
        {4,
         {{2, -1},
          {2 + kSceneStep, 0},
          {9, 0},
          {9 + kSceneStep, 1},
          {16, 1},
          {16 + kSceneStep, 2},
          {26, 2},
          {26 + kSceneStep, 3},
          {31, 3},
          {31 + kSceneStep, 4},
          {34.5f, 4}}},
        {5,
         {{4, -1},
          {4 + kSceneStep, 0},
          {11, 0},
          {11 + kSceneStep, 1},
          {17, 1},
          {17 + kSceneStep, 2},
          {28, 2}}},
        {6,
         {{2, -1},
          {2 + kSceneStep, 0},
          {8, 0},
          {8 + kSceneStep, 1},
          {12, 1},
          {12 + kSceneStep, 2},
          {17, 2},
          {17 + kSceneStep, 3},
          {22, 3},
          {22 + kSceneStep, 4},
          {28, 4},
          {28 + kSceneStep, 5},
          {42, 5}}},
    };
    for (const auto& [number, probes] : scenes)
    {
        std::unique_ptr<ClipText> scene = MakeScene(number);
        scene->Init();
        for (const TextProbe& probe : probes)
        {
            RunTo(*scene, probe.time);
            EXPECT_EQ(scene->GetTextIndex(), probe.index) << "scene " << number << " at " << probe.time;
        }
        scene->Release();
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ClipSceneTest, AFrameLongerThanAOneSecondWindowStepsOverItsText)
{
    struct Case
    {
        int scene;
        float before; // just before the window, in frames of kSceneStep
        int shownBefore;
    };
    const Case cases[] = {{4, 25.5f, 2}, {5, 10.5f, 0}, {6, 7.5f, 0}, {6, 16.5f, 2}};
    for (const Case& c : cases)
    {
        std::unique_ptr<ClipText> scene = MakeScene(c.scene);
        scene->Init();
        RunTo(*scene, c.before);
        ASSERT_EQ(scene->GetTextIndex(), c.shownBefore) << "scene " << c.scene;
        scene->Advance(2.0f);
        EXPECT_EQ(scene->GetTextIndex(), c.shownBefore) << "scene " << c.scene << " stepped over its text";
        scene->Release();
    }
}

TEST_F(ClipSceneTest, TheBlackCoverDarkensFromItsStartAndTheCaptionFadesWithTheTimeline)
{
    struct Case
    {
        int scene;
        float time;
        float cover;
    };
    // Scene 1's cover darkens only until 38 s, so the frames strictly inside 37..38 count.
    const Case cases[] = {{1, 37, 0}, {1, 37.5f, 0.5f},  {1, 40, 63 * kSceneStep},
                          {2, 24, 0}, {2, 24.5f, 0.5f},  {2, 26, 1},
                          {3, 24, 1}, {6, 41.25f, 0.25f}};
    for (const Case& c : cases)
    {
        std::unique_ptr<ClipText> scene = MakeScene(c.scene);
        scene->Init();
        RunTo(*scene, c.time);
        EXPECT_NEAR(scene->GetCoverAlpha(), c.cover, 1e-4f) << "scene " << c.scene << " at " << c.time;
        scene->Release();
    }

    // Scene 2's first caption fades in over its window's first second and out in the second before
    // the next one.
    ClipScene2 scene;
    scene.Init();
    RunTo(scene, 3.5f);
    EXPECT_NEAR(scene.GetTextColour().alpha, 0.5f, 1e-4f);
    RunTo(scene, 10.0f);
    EXPECT_FLOAT_EQ(scene.GetTextColour().alpha, 1.0f);
    RunTo(scene, 11.5f);
    EXPECT_NEAR(scene.GetTextColour().alpha, 0.5f, 1e-4f);
    RunTo(scene, 12.0f);
    EXPECT_NEAR(scene.GetTextColour().alpha, 1.0f / 64.0f, 1e-4f);
    scene.Release();
}

TEST_F(ClipSceneTest, ScenesEndOnTheFirstFrameAboveTheirLastSecond)
{
    const std::pair<int, float> ends[] = {{2, 26}, {3, 26}, {4, 35}, {5, 29}, {6, 43}};
    for (const auto& [number, end] : ends)
    {
        std::unique_ptr<ClipText> scene = MakeScene(number);
        scene->Init();
        EXPECT_TRUE(RunTo(*scene, end)) << "scene " << number;
        EXPECT_FALSE(scene->Advance(kSceneStep)) << "scene " << number;
        scene->Release();
    }
}

TEST_F(ClipSceneTest, TheOpeningSceneEndsWithItsLastAnimationOrAtFortyFiveSeconds)
{
    OpenSceneOne ending;
    ending.Init();
    float over = 0.0f;
    while (over == 0.0f && ending.GetTime() < 50.0f)
    {
        over = ending.Advance(kSceneStep) ? 0.0f : ending.GetTime();
    }
    EXPECT_GT(over, 30.0f) << "not before its last phase";
    EXPECT_LT(over, ClipScene1::kLastSecond) << "the sample's last animation ends first";
    ending.Release();

    // Without keys an animation never reports its end: the time limit ends the scene.
    OpenSceneOne endless;
    endless.Init();
    Korrin::LuaScript script;
    lua_newtable(script.GetState());
    const LuaValue noKeys(script.GetState(), lua_gettop(script.GetState()));
    for (int part = 0; endless.Part(2, part) != nullptr; ++part)
    {
        endless.Part(2, part)->LoadAnimation(noKeys);
    }
    EXPECT_TRUE(RunTo(endless, ClipScene1::kLastSecond));
    EXPECT_FALSE(endless.Advance(kSceneStep));
    endless.Release();
}

TEST_F(ClipSceneTest, TheOpeningSceneDrivesTheCarWalksTheCompanionInAndLightsTheLamps)
{
    OpenSceneOne scene;
    scene.Init();
    // The wheels turn while the car drives (before 3 s, and after 5 s up to 9 s), not while it stands.
    RunTo(scene, 3.0f);
    const float stalled = scene.GetTurnAngle();
    EXPECT_NEAR(stalled, 3.0f - kSceneStep, 1e-3f);
    RunTo(scene, 5.0f);
    EXPECT_FLOAT_EQ(scene.GetTurnAngle(), stalled);
    EXPECT_FALSE(scene.GetSmoke()->GetBaseParticleSystem(0)->GetSettings().loop);
    RunTo(scene, 7.0f);
    EXPECT_TRUE(scene.GetSmoke()->GetBaseParticleSystem(0)->GetSettings().loop);
    EXPECT_GT(scene.GetTurnAngle(), stalled + 1.9f);
    // The smoke follows the rear wheel: 120 to its left and 20 above its middle.
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_TRUE(PartMiddle(*scene.Part(0, 7), x, y));
    EXPECT_FLOAT_EQ(scene.GetSmoke()->GetBaseParticleSystem(0)->GetPosition().x, x - 120.0f);
    EXPECT_FLOAT_EQ(scene.GetSmoke()->GetBaseParticleSystem(2)->GetPosition().x, x - 120.0f + 440.0f);
    // The lamps are lit from 4 s on.
    EXPECT_FLOAT_EQ(scene.Part(0, 5)->GetColour().alpha, 1.0f);
    // The companion walks in from 17 s at 30 pixels a second and stops at -290.
    RunTo(scene, 17.0f - kSceneStep);
    EXPECT_FLOAT_EQ(scene.GetCompanionOffset(), 0.0f);
    RunTo(scene, 19.0f - kSceneStep);
    EXPECT_NEAR(scene.GetCompanionOffset(), -60.0f, 0.01f);
    RunTo(scene, 29.0f);
    EXPECT_FLOAT_EQ(scene.GetCompanionOffset(), ClipScene1::kCompanionStop);
    scene.Release();
}

TEST_F(ClipSceneTest, TheLastCaptionNamesThePlayer)
{
    ClipScene6 scene;
    scene.Init();
    RunTo(scene, 28.5f);
    ASSERT_EQ(scene.GetTextIndex(), ClipScene6::kNamedCaption);
    EXPECT_EQ(scene.CaptionText(), std::u16string(mLocale.getStringByNameAsUtf16("scene_6_5")) + u"Ada" +
                                       std::u16string(mLocale.getStringByNameAsUtf16("scene_6_6")));
    EXPECT_EQ(scene.CaptionText(), u"Thank you, Ada! The estate flourishes, and its story goes on.");
    // Earlier captions are the scene's own texts.
    ClipScene6 early;
    early.Init();
    RunTo(early, 3.0f);
    EXPECT_EQ(early.CaptionText(), mLocale.getStringByNameAsUtf16("scene_6"));
    early.Release();
    scene.Release();
}

// The caption is the text's own draw in its colour: every letter a single piece of the caption font's
// picture, tinted with the caption's colour, and no darker copies of it round it (the font's picture
// holds the rim that lets it read over skies, roads and the black at a scene's end). Each moment's frame
// is written to caption-<scene>-<second>.png to look at.
TEST_F(ClipSceneTest, EachCaptionIsDrawnOnceInItsColour)
{
    const Korrin::Text caption("Text", ClipText::kCaptionFile);
    ASSERT_NE(caption.mFont, nullptr);
    const std::string font = caption.mFont->GetImageName();
    const std::uint32_t colour = caption.mColour.ToARGB();
    struct Moment
    {
        int scene;
        float time;
    };
    // A second and a half into a caption's window, faded in whole; scene 1's last over the black cover.
    for (const Moment moment : {Moment{1, 9.5f}, Moment{1, 39.5f}, Moment{2, 4.5f}, Moment{3, 2.5f},
                                Moment{4, 3.5f}, Moment{5, 5.5f}, Moment{6, 3.5f}})
    {
        const std::string where =
            "scene " + std::to_string(moment.scene) + " at " + std::to_string(moment.time);
        std::unique_ptr<ClipText> scene = MakeScene(moment.scene);
        scene->Init();
        RunTo(*scene, moment.time);
        ASSERT_GE(scene->GetTextIndex(), 0) << where;
        std::vector<TestSupport::DrawnPiece> letters;
        for (const TestSupport::DrawnPiece& piece :
             TestSupport::RecordDrawPass(mRender, {font}, [&] { scene->Draw(); }))
        {
            if (piece.picture == font)
            {
                letters.push_back(piece);
            }
        }
        Platform::PngCodec::Write(mRender.BackBuffer(), "caption-" + std::to_string(moment.scene) + "-" +
                                                            std::to_string(static_cast<int>(moment.time)) +
                                                            ".png");
        EXPECT_GE(letters.size(), 10u) << where;
        for (std::size_t letter = 0; letter < letters.size(); ++letter)
        {
            EXPECT_EQ(letters[letter].colour, colour) << where << ", letter " << letter;
            for (std::size_t other = letter + 1; other < letters.size(); ++other)
            {
                const bool sameGlyph = letters[other].source.left == letters[letter].source.left &&
                                       letters[other].source.top == letters[letter].source.top;
                const bool near = std::abs(letters[other].place.left - letters[letter].place.left) < 4.0f &&
                                  std::abs(letters[other].place.top - letters[letter].place.top) < 4.0f;
                EXPECT_FALSE(sameGlyph && near)
                    << where << ": letter " << letter << " drawn again at " << other;
            }
        }
        scene->Release();
    }
}

TEST_F(ClipSceneTest, ThePartFadesMoveAtOnePerSecondFromTheirCues)
{
    ClipScene3 night;
    night.Init();
    RunTo(night, 6.5f);
    EXPECT_NEAR(night.GetDayFade(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(night.GetNightFade(), 0.0f);
    RunTo(night, 9.0f);
    EXPECT_NEAR(night.GetNightFade(), 0.5f, 1e-4f);
    night.Release();

    ClipScene4 growth;
    growth.Init();
    RunTo(growth, 22.5f);
    EXPECT_FLOAT_EQ(growth.GetMillFade(), 1.0f);
    EXPECT_NEAR(growth.GetBakeryFade(), 0.5f, 1e-4f);
    growth.Release();

    // Scene 6: the late bursts come in from 6.5 s and go again from 9.2 s.
    ClipScene6 fireworks;
    fireworks.Init();
    RunTo(fireworks, 9.0f);
    EXPECT_FLOAT_EQ(fireworks.GetColours(2)[0].alpha, 1.0f);
    EXPECT_FLOAT_EQ(fireworks.GetColours(1)[2].alpha, 0.0f) << "the early bursts are gone by 9 s";
    EXPECT_FLOAT_EQ(fireworks.GetColours(0)[1].alpha, 1.0f);
    fireworks.Release();
}

TEST_F(ClipSceneTest, ReleasingAtAnyMomentLeavesTheManagersAsTheyWere)
{
    // The captions' font stays with the font manager once loaded.
    ClipScene2().Release();
    for (int number = 1; number <= 6; ++number)
    {
        for (const float moment : {0.0f, 10.0f, 30.0f})
        {
            const std::size_t sprites = mSprites.GetCount();
            const std::size_t particles = mParticles.GetCount();
            std::unique_ptr<ClipText> scene = MakeScene(number);
            scene->Init();
            EXPECT_GT(mSprites.GetCount(), sprites);
            RunTo(*scene, moment);
            scene->Release();
            scene.reset();
            EXPECT_EQ(mSprites.GetCount(), sprites) << "scene " << number << " at " << moment;
            EXPECT_EQ(mParticles.GetCount(), particles) << "scene " << number << " at " << moment;
        }
    }
}

// The shop of the second clip, under its last caption with the buyers at the counter: the caption's
// letters lie over none of the shelves' goods (red tomatoes, yellow jars), and the buyers' feet stand
// clear of the Skip button in the corner, a dozen pixels above it at least.
TEST_F(ClipSceneTest, TheShopsCaptionLeavesTheGoodsAndTheSkipButtonTheBuyersFeet)
{
    const Korrin::Text caption("Text", ClipText::kCaptionFile);
    ASSERT_NE(caption.mFont, nullptr);
    const std::string font = caption.mFont->GetImageName();
    Korrin::Rect skip;
    {
        Korrin::LuaScript layout;
        ASSERT_EQ(layout.LoadFile("clip_gui.lua", Korrin::LuaScript::IfMissing::Report),
                  Korrin::LuaScript::LoadResult::Ran);
        Korrin::LuaStackGuard guard(layout.GetState());
        Korrin::Vector2 at;
        Korrin::Rect normal;
        const LuaValue gui = layout.GetGlobal("clip_gui");
        ASSERT_TRUE(gui.GetField("Pos").GetVector2(at));
        gui.ForEachElement(
            [&normal](int position, const LuaValue& button)
            {
                if (position == 1)
                {
                    EXPECT_TRUE(button.GetField("Normal").GetRect(normal));
                }
            });
        skip = {at.x, at.y, at.x + normal.Width(), at.y + normal.Height()};
    }
    std::unique_ptr<ClipText> scene = MakeScene(2);
    scene->Init();
    RunTo(*scene, 22.0f);
    ASSERT_EQ(scene->GetTextIndex(), 2);
    Korrin::Rect letters{1e9f, 1e9f, -1e9f, -1e9f};
    for (const TestSupport::DrawnPiece& piece :
         TestSupport::RecordDrawPass(mRender, {font}, [&] { scene->Draw(); }))
    {
        if (piece.picture == font)
        {
            letters = {std::min(letters.left, piece.place.left), std::min(letters.top, piece.place.top),
                       std::max(letters.right, piece.place.right),
                       std::max(letters.bottom, piece.place.bottom)};
        }
    }
    ASSERT_LT(letters.left, letters.right) << "the caption is drawn";
    const Platform::Image& frame = mRender.BackBuffer();
    Platform::PngCodec::Write(frame, "clip-2-shop.png");
    auto count = [&frame](const Korrin::Rect& area, auto test)
    {
        int found = 0;
        for (int y = std::max(0, static_cast<int>(area.top));
             y < static_cast<int>(area.bottom) && y < frame.height; ++y)
        {
            for (int x = std::max(0, static_cast<int>(area.left));
                 x < static_cast<int>(area.right) && x < frame.width; ++x)
            {
                const std::uint32_t pixel = frame.At(x, y);
                found += test(static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                              static_cast<int>(pixel & 0xFF))
                             ? 1
                             : 0;
            }
        }
        return found;
    };
    const int goods = count(letters,
                            [](int red, int green, int blue)
                            {
                                const bool tomato = red > 200 && green < 110 && blue < 80;
                                const bool jar =
                                    red > 225 && green > 190 && green < 225 && blue > 100 && blue < 140;
                                return tomato || jar;
                            });
    EXPECT_EQ(goods, 0) << "goods' pixels among the caption's letters " << letters.left << "," << letters.top
                        << " - " << letters.right << "," << letters.bottom;
    // The floor is lighter than the buyers' dark legs and shoes.
    const int feet = count({skip.left, skip.top - 12.0f, skip.right, skip.bottom},
                           [](int red, int green, int blue) { return red + green + blue < 150; });
    EXPECT_EQ(feet, 0) << "a buyer's feet at the Skip button " << skip.left << "," << skip.top;
    scene->Release();
}
