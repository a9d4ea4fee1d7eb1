/*
 * Tests GameParticleManager against the sample media. The fixture loads one prototype per particle
 * kind. Each test then adds effects to the queue by kind and position and checks one of four
 * things: the copy, its emitter layout, its removal once it finishes, or the return of the
 * prototypes when the manager is destroyed. Errors are checked through the captured log text and
 * the report boxes.
 */
#include "game/Game/GameParticleManager.h"

#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleSystem.h"
#include "tests/game/SampleMedia.h"

#include <gtest/gtest.h>
#include <memory>

using TestSupport::ReportRecorder;

namespace
{

class GameParticleManagerTest : public TestSupport::SampleMediaTest
{
protected:
    GameParticleManagerTest()
    {
        // Load must run before any test reads a prototype; the timer is reset afterwards so the
        // first Frame starts from a fresh timer.
        mGameParticles->Load();
        mTimer.Reset();
    }

    // One frame of 1/60 s for the frame timer.
    void Frame()
    {
        // The clock advances first and the timer reads it afterwards, so Update sees one frame of
        // elapsed time.
        mRender.Services().GetClock().AdvanceFrame();
        mTimer.Update();
    }

    // Held in a unique_ptr so a test can destroy the manager partway through and check what it
    // hands back.
    std::unique_ptr<GameParticleManager> mGameParticles = std::make_unique<GameParticleManager>();
};

// The exact log line for a refused kind; tests look it up as a substring of the whole log.
const char* const kKindError =
    "! Error in GameParticleManager::AddParticleToDQ(NameParticles typeParticle, Vector2 particlePosition)";

} // namespace

TEST_F(GameParticleManagerTest, TheSampleDataHoldsEveryEffectWithEmitters)
{
    ASSERT_EQ(mGameParticles->GetPrototypeCount(), static_cast<std::size_t>(kParticleKinds));
    for (std::size_t kind = 0; kind < kParticleKinds; ++kind)
    {
        EXPECT_GT(mGameParticles->GetPrototype(kind)->GetEmitterCount(), 0u) << kind;
    }
    // The second sale effect is a copy of its own, so both can run at different places.
    EXPECT_NE(mGameParticles->GetPrototype(kParticleSalePers),
              mGameParticles->GetPrototype(kParticleSalePersSecond));
    // On failure, the first report is printed to show what went wrong while loading.
    EXPECT_TRUE(ReportRecorder::Boxes().empty()) << (Reports().empty() ? "" : Reports().front());
}

TEST_F(GameParticleManagerTest, AnUnknownKindIsLoggedAndRefused)
{
    // A refused kind makes the call return false, logs kKindError and adds nothing to the queue.
    EXPECT_FALSE(mGameParticles->AddParticleToDQ(static_cast<NameParticles>(12), {10.0f, 10.0f}));
    EXPECT_NE(LogText().find(kKindError), std::string::npos);
    EXPECT_EQ(mGameParticles->GetQueue()->GetCount(), 0u);
    // The pointer overload has its own shorter message, which ends right after the method name.
    EXPECT_FALSE(mGameParticles->AddParticleToDQ(nullptr));
    EXPECT_NE(LogText().find("! Error in GameParticleManager::AddParticleToDQ\n"), std::string::npos);
}

TEST_F(GameParticleManagerTest, ALaidOutEffectMovesAsAWholeWithItsFirstEmitterAtThePlace)
{
    Korrin::ParticleSystem* prototype = mGameParticles->GetPrototype(kParticleCompleteOneGoods);
    ASSERT_GE(prototype->GetEmitterCount(), 2u);
    // The prototype's first two emitter positions, read before adding, give the offset the copy
    // must keep.
    const Korrin::Vector2 first = prototype->GetBaseParticleSystem(0)->GetPosition();
    const Korrin::Vector2 second = prototype->GetBaseParticleSystem(1)->GetPosition();
    ASSERT_TRUE(mGameParticles->AddParticleToDQ(kParticleCompleteOneGoods, {300.0f, 18.0f}));
    ASSERT_EQ(mGameParticles->GetQueue()->GetCount(), 1u);
    Korrin::ParticleSystem& copy = *mGameParticles->GetQueue()->GetSystems().front();
    // Example: the first emitter goes exactly to (300, 18); with prototype emitters at (10, 5) and
    // (40, 25), the second lands at (330, 38).
    EXPECT_EQ(copy.GetBaseParticleSystem(0)->GetPosition(), (Korrin::Vector2{300.0f, 18.0f}));
    EXPECT_EQ(copy.GetBaseParticleSystem(1)->GetPosition(),
              (Korrin::Vector2{300.0f + second.x - first.x, 18.0f + second.y - first.y}));
    // A second effect at another place keeps the layout too.
    ASSERT_TRUE(mGameParticles->AddParticleToDQ(kParticleCompleteOneGoods, {100.0f, 50.0f}));
    // back() is the effect added last, so the queue keeps effects in the order they were added.
    Korrin::ParticleSystem& later = *mGameParticles->GetQueue()->GetSystems().back();
    EXPECT_EQ(later.GetBaseParticleSystem(1)->GetPosition(),
              (Korrin::Vector2{100.0f + second.x - first.x, 50.0f + second.y - first.y}));
}

TEST_F(GameParticleManagerTest, APlainEffectRunsAtThePlaceAndEndsByItself)
{
    ASSERT_TRUE(mGameParticles->AddParticleToDQ(kParticleBagBlast, {640.0f, 200.0f}));
    Korrin::ParticleSystem& copy = *mGameParticles->GetQueue()->GetSystems().front();
    EXPECT_EQ(copy.GetBaseParticleSystem(0)->GetPosition(), (Korrin::Vector2{640.0f, 200.0f}));
    // Up to 600 frames, which is ten seconds at 1/60 s; the loop stops once the queue is empty, so
    // only Update removes the finished effect.
    for (int frame = 0; frame < 60 * 10 && mGameParticles->GetQueue()->GetCount() > 0; ++frame)
    {
        Frame();
        mGameParticles->Update();
    }
    EXPECT_EQ(mGameParticles->GetQueue()->GetCount(), 0u) << "a finished effect leaves the queue";
}

TEST_F(GameParticleManagerTest, DestructionGivesThePrototypesBackToTheEngine)
{
    // After Load the engine holds one particle system per kind.
    EXPECT_EQ(mParticles.GetCount(), static_cast<std::size_t>(kParticleKinds));
    mGameParticles->AddParticleToDQ(kParticleProfessor, {1.0f, 2.0f});
    // Destroying the manager with an effect still queued must return every prototype and clear the
    // instance Peek returns.
    mGameParticles.reset();
    EXPECT_EQ(mParticles.GetCount(), 0u);
    EXPECT_EQ(GameParticleManager::Peek(), nullptr);
}
