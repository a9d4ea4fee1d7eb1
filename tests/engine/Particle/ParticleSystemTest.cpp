/*
 * Particle effects are loaded from Lua-style tables and run frame by frame. Each test writes
 * "test.particle", has the manager build a prototype ParticleSystem from its "Effect" table, and
 * then steps it with Update in frames of 1/60 s. The checks cover the scaled settings, the
 * particles' state, the log lines and the report boxes. The random source is seeded the same way
 * before every test, so particle set-up draws a known sequence. ParticleSystemList tests run
 * copies of a prototype on the engine timer.
 */
#include "engine/Particle/ParticleSystem.h"

#include "engine/App/TimerManager.h"
#include "engine/File/FileSysManager.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/Particle.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystemList.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Util/Random.h"
#include "platform/Services/Services.h"
#include "platform/System/FixedStepClock.h"
#include "platform/Window/HeadlessWindowSystem.h"
#include "tests/engine/Render/SpriteFixture.h"
#include "tests/support/ReportRecorder.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace
{

using Korrin::ParticleSystem;
using TestSupport::ReportRecorder;

// Every Update in these tests advances by this step, so a time of t seconds is t × 60 frames; for
// example a start of 1.0 s is not reached by frame 59.
constexpr float kFrame = 1.0f / 60.0f;

// Effects written to "test.particle" in a temporary data folder and loaded through the manager, with
// the render system and the sprite manager their sprites need.
class ParticleSystemTest : public TestSupport::SpriteTest
{
protected:
    // Clearing the recorder makes LastDescription and Boxes show only this test's reports. Seed 1
    // fixes the draw order that the set-up test traces value by value.
    void SetUp() override
    {
        ReportRecorder::Clear();
        Korrin::SeedRand(1);
    }

    // One emitter whose table holds `keys`, with a one-frame sprite at (100, 50).
    ParticleSystem* Load(const std::string& keys)
    {
        // The emitter takes its position from the sprite's Pos, so every emitter built here starts
        // at (100, 50). An empty `keys` gives an emitter with only default settings.
        return LoadFile("Effect = { { Sprite = { Image = 'sheet.png', Pos = {100, 50} }, " + keys + " } }");
    }

    // Each call rewrites the same file and asks for a new system, so one test may load several
    // prototypes that live side by side in mParticles until deleted.
    ParticleSystem* LoadFile(const std::string& text)
    {
        Script("test.particle", text);
        return mParticles.CreateParticleSystem("test.particle", "Effect");
    }

    // Tests note the text's length before a load and read only what is added after it, because the
    // log keeps growing through the test.
    std::string LogText() { return mRender.Log().Text(); }

    // Index 0 is dereferenced unchecked: only call this on a system with at least one emitter.
    static BaseParticleSystem& Emitter(ParticleSystem* system) { return *system->GetBaseParticleSystem(0); }

    // Runs frames of 1/60 s and returns how many particles each frame left alive.
    static std::vector<std::size_t> RunFrames(ParticleSystem* system, int frames)
    {
        // Entry i holds the live count after frame i + 1.
        std::vector<std::size_t> live;
        for (int i = 0; i < frames; ++i)
        {
            system->Update(kFrame);
            live.push_back(Emitter(system).GetLiveParticles().size());
        }
        return live;
    }

    Korrin::ParticleManager mParticles;
};

// The file's units are scaled on load, for example: start and window times and direction and spin
// spread are in tenths (5 → 0.5 s, 2 → 0.2), lives in hundredths of a second (150 → 1.5 s),
// gravity is halved (10 → 5), sizes are percentages (200, 300 → 2, 3) and key times hundredths
// (100 → 1.0). A fractional quota is truncated (7.9 → 7).
TEST_F(ParticleSystemTest, TheFileGivesEachSettingWithItsScaleAndMissingKeysKeepTheirDefaults)
{
    ParticleSystem* system =
        Load("PartSysStartTime = 5, PartSysLifeTime = 20, Loop = 1, ParticlesQuota = 7.9, "
             "PerSecond = 30, RandPos = {4, 6}, LifeTime = 150, RandLifeTime = 50, "
             "Direction = 90, RandDirection = 2, Velocity = 40, RandVelocity = 3, "
             "Gravity = 10, RandGravity = 4, GravityDirection = 180, Spin = 30, RandSpin = 7, "
             "MoveParticles = 1, SpinDirection = 0, "
             "SizeList = { {100, 50, 0}, {200, 300, 100} }, "
             "ColourList = { {1, 0, 0, 1, 0}, 'skip', {0, 0, 1, 0.5, 100} }, "
             "Moveable = { Velocity = 10, List2 = { {0, 0}, {30, 40} } }");
    ASSERT_EQ(system->GetEmitterCount(), 1u);
    const BaseParticleSystem& emitter = Emitter(system);
    const BaseParticleSystem::Settings& s = emitter.GetSettings();
    EXPECT_EQ(emitter.GetPosition(), (Korrin::Vector2{100, 50})) << "the sprite's place";
    EXPECT_EQ(emitter.GetQuota(), 7u);
    EXPECT_FLOAT_EQ(s.startTime, 0.5f);
    EXPECT_FLOAT_EQ(s.emissionLength, 2.0f);
    EXPECT_TRUE(s.loop);
    EXPECT_FLOAT_EQ(s.perSecond, 30.0f);
    EXPECT_EQ(s.randomPosition, (Korrin::Vector2{4, 6}));
    EXPECT_FLOAT_EQ(s.particleLife, 1.5f);
    EXPECT_FLOAT_EQ(s.randomLife, 0.5f);
    EXPECT_FLOAT_EQ(s.direction, 90.0f);
    EXPECT_FLOAT_EQ(s.randomDirection, 0.2f);
    EXPECT_FLOAT_EQ(s.velocity, 40.0f);
    EXPECT_FLOAT_EQ(s.randomVelocity, 3.0f);
    EXPECT_FLOAT_EQ(s.gravity, 5.0f);
    EXPECT_FLOAT_EQ(s.randomGravity, 2.0f);
    EXPECT_FLOAT_EQ(s.gravityDirection, 180.0f);
    EXPECT_FLOAT_EQ(s.spin, 3.0f);
    EXPECT_FLOAT_EQ(s.randomSpin, 0.7f);
    EXPECT_TRUE(s.moveParticles);
    EXPECT_FALSE(s.spinDirection);
    EXPECT_EQ(s.lastScaleKey, 1u);
    EXPECT_FLOAT_EQ(s.scaleKeys[1].time, 1.0f);
    EXPECT_EQ(s.scaleKeys[1].scale, (Korrin::Vector2{2.0f, 3.0f}));
    // The 'skip' entry is passed over, so the second real colour key sits at index 1.
    EXPECT_EQ(s.lastColourKey, 1u) << "an entry of the wrong shape takes no index";
    EXPECT_EQ(s.colourKeys[1].colour, (Korrin::Colour{0, 0, 1, 0.5f}));
    EXPECT_EQ(emitter.GetPath().GetCount(), 2u);
    EXPECT_FLOAT_EQ(emitter.GetPath().GetVelocity(), 10.0f);

    // A first colour key with no ColourList keeps its time of 100 as it stands.
    const BaseParticleSystem::Settings defaults = Emitter(Load("")).GetSettings();
    EXPECT_FLOAT_EQ(defaults.particleLife, 2.0f);
    EXPECT_FLOAT_EQ(defaults.perSecond, 10.0f);
    EXPECT_FLOAT_EQ(defaults.randomDirection, 1.0f);
    EXPECT_FLOAT_EQ(defaults.colourKeys[0].time, 100.0f);
    EXPECT_EQ(Emitter(Load("")).GetQuota(), 0u) << "without a quota an emitter has no particles";
}

TEST_F(ParticleSystemTest, KeysPastTheSeventhAreIgnored)
{
    // Nine keys are written, with times 0, 10 … 80 and widths 100 … 108.
    std::string sizes = "SizeList = {";
    for (int i = 0; i < 9; ++i)
    {
        sizes += "{" + std::to_string(100 + i) + ", 100, " + std::to_string(i * 10) + "},";
    }
    const BaseParticleSystem::Settings& s = Emitter(Load(sizes + "}")).GetSettings();
    // Only seven keys are kept, indices 0 to 6; key 6 is the seventh entry, width 106 → 1.06.
    EXPECT_EQ(s.lastScaleKey, 6u);
    EXPECT_FLOAT_EQ(s.scaleKeys[6].scale.x, 1.06f);
}

TEST_F(ParticleSystemTest, EmissionCarriesTheFractionAndStopsAtTheQuota)
{
    // At 25 per second one frame is worth 25/60 ≈ 0.42 particles, so only the carried fraction
    // makes births; a life of 10 s means none die in the 60 frames.
    ParticleSystem* steady = Load("Loop = 1, ParticlesQuota = 100, PerSecond = 25, LifeTime = 1000");
    const std::vector<std::size_t> live = RunFrames(steady, 60);
    for (std::size_t i = 1; i < live.size(); ++i)
    {
        EXPECT_LE(live[i] - live[i - 1], 1u) << "0 or 1 per frame";
    }
    EXPECT_NEAR(static_cast<double>(live.back()), 25.0, 1.0);

    // 6000 per second asks for 100 particles in the first frame, but the quota stops it at 5 and
    // leaves no free particle.
    ParticleSystem* full = Load("Loop = 1, ParticlesQuota = 5, PerSecond = 6000, LifeTime = 1000");
    EXPECT_EQ(RunFrames(full, 3), (std::vector<std::size_t>{5, 5, 5}));
    EXPECT_EQ(Emitter(full).GetFreeCount(), 0u);
}

TEST_F(ParticleSystemTest, ANonLoopingEmitterWaitsForItsStartAndEmitsOnlyInItsWindow)
{
    // The start is 10 tenths = 1 s and the window 5 tenths = 0.5 s. The path moves at 60 px/s, but
    // only once the start is reached.
    ParticleSystem* system = Load("PartSysStartTime = 10, PartSysLifeTime = 5, ParticlesQuota = 100, "
                                  "PerSecond = 60, LifeTime = 1000, "
                                  "Moveable = { Velocity = 60, List2 = { {0, 0}, {1000, 0} } }");
    const std::vector<std::size_t> live = RunFrames(system, 59);
    EXPECT_EQ(live.back(), 0u);
    EXPECT_FLOAT_EQ(Emitter(system).GetPath().GetTravelled(), 0.0f) << "nothing moves before the start";
    const std::vector<std::size_t> later = RunFrames(system, 60);
    // 0.5 s at 60 per second gives about 30 particles, and a life of 10 s keeps them all alive.
    EXPECT_NEAR(static_cast<double>(later.back()), 30.0, 1.0) << "half a second of emission";
    EXPECT_GT(Emitter(system).GetPath().GetTravelled(), 0.0f);

    // Neither Loop nor PartSysLifeTime is given, so the window is empty.
    ParticleSystem* never = Load("ParticlesQuota = 10, PerSecond = 600");
    RunFrames(never, 5);
    EXPECT_FALSE(Emitter(never).IsActive()) << "no loop and no emission length: never emits, soon done";
}

TEST_F(ParticleSystemTest, ParticlesAreSetUpFromTheRandomSequenceInItsOrder)
{
    // With seed 1 the draws are 41, 18467, 6334, 26500, 19169 ... (of 32767).
    ParticleSystem* system =
        Load("Loop = 1, ParticlesQuota = 1, PerSecond = 60, RandPos = {10, 0}, LifeTime = 100, RandLifeTime "
             "= 100, "
             "Direction = 0, RandDirection = 0, Velocity = 100, RandVelocity = 3, RandSpin = 10");
    // One frame at 60 per second gives exactly one birth, which takes the draws listed above in
    // order.
    system->Update(kFrame);
    ASSERT_EQ(Emitter(system).GetLiveParticles().size(), 1u);
    const Particle& p = *Emitter(system).GetLiveParticles().front();
    // Each draw from 0 to 32767 becomes a fraction in [0, 1]; for example r(41) ≈ 0.00125, so x ≈
    // 100.0125.
    const auto r = [](int value) { return static_cast<float>(value) / 32767.0f; };
    EXPECT_FLOAT_EQ(p.x, 100.0f + r(41) * 10.0f) << "only axes with a spread draw";
    EXPECT_FLOAT_EQ(p.y, 50.0f);
    // LifeTime 100 → 1 s, plus r(18467) × RandLifeTime 1 s; the second draw went to life because y
    // had no spread to draw for.
    EXPECT_FLOAT_EQ(p.remainingLife, 1.0f + r(18467));
    // No spread of direction draws nothing; the speed factor 1 + 2 x r(6334) is cut to 1.
    EXPECT_FLOAT_EQ(p.velocityX, 0.0f);
    EXPECT_FLOAT_EQ(p.velocityY, 100.0f) << "direction 0 falls straight down";
    // RandSpin 10 → 1.0, and the fourth draw sets the starting angle.
    EXPECT_FLOAT_EQ(p.angle, r(26500) * 1.0f);
}

TEST_F(ParticleSystemTest, SpeedFactorsAreWholeNumbers)
{
    // 24000 / 60 = 400 births in one frame, enough to meet both factors. With RandVelocity 3 the
    // factor is 1 + 2 × r cut to a whole number, so only 1 and 2 occur, which gives speeds of 10
    // and 20.
    ParticleSystem* system = Load("Loop = 1, ParticlesQuota = 400, PerSecond = 24000, LifeTime = 1000, "
                                  "RandDirection = 0, Velocity = 10, RandVelocity = 3");
    system->Update(kFrame);
    std::set<float> speeds;
    for (const Particle* particle : Emitter(system).GetLiveParticles())
    {
        speeds.insert(particle->velocityY);
    }
    EXPECT_EQ(speeds, (std::set<float>{10.0f, 20.0f}));
}

TEST_F(ParticleSystemTest, ParticlesMoveFadeAndRetire)
{
    ParticleSystem* system =
        Load("Loop = 1, ParticlesQuota = 1, PerSecond = 60, LifeTime = 100, RandDirection = 0, "
             "Velocity = 60, ColourList = { {1,1,1,1, 0}, {1,1,1,0, 100} }");
    // A newborn particle is not moved in its birth frame, so it is still at the sprite's y of 50.
    system->Update(kFrame); // born, not advanced
    const Particle& p = *Emitter(system).GetLiveParticles().front();
    EXPECT_FLOAT_EQ(p.y, 50.0f);
    EXPECT_FLOAT_EQ(p.colour.alpha, 1.0f);
    RunFrames(system, 30);
    // At 60 px/s for 30 frames it falls 30 px, and after half of its 1 s life the alpha is halfway
    // between the keys' 1 and 0.
    EXPECT_NEAR(p.y, 80.0f, 1e-3);
    EXPECT_NEAR(p.colour.alpha, 0.5f, 1e-4) << "opaque to clear over the life";
    RunFrames(system, 30);
    EXPECT_NEAR(p.colour.alpha, 0.0f, 1e-4);
    // Once its life is below 0 the next update returns it to the pool, and a new one is born from it.
    const Particle* first = &p;
    int updates = 0;
    // The loop stops as soon as the life goes below zero, after at most three extra updates.
    while (updates < 3 && first->remainingLife >= 0.0f)
    {
        system->Update(kFrame);
        ++updates;
    }
    // This update returns the dead particle to the pool. With a quota of 1, the next birth can
    // only reuse that same storage, which is why the pointer matches and its fields are reset.
    system->Update(kFrame);
    ASSERT_EQ(Emitter(system).GetLiveParticles().size(), 1u);
    EXPECT_EQ(Emitter(system).GetLiveParticles().front(), first) << "the store is reused";
    EXPECT_FLOAT_EQ(first->y, 50.0f);
    EXPECT_FLOAT_EQ(first->remainingLife, 1.0f);
}

TEST_F(ParticleSystemTest, ImmortalParticlesStopDrawingWhenTheWindowEnds)
{
    // PartSysLifeTime 5 → a window of 0.5 s (30 frames). The negative LifeTime makes particles
    // that never age.
    ParticleSystem* system =
        Load("PartSysLifeTime = 5, ParticlesQuota = 10, PerSecond = 60, LifeTime = -100");
    RunFrames(system, 29);
    EXPECT_TRUE(Emitter(system).IsActive());
    ASSERT_FALSE(Emitter(system).GetLiveParticles().empty());
    EXPECT_FLOAT_EQ(Emitter(system).GetLiveParticles().front()->remainingLife, 1.0f) << "they never age";
    // By frame 31 the window has ended, and the emitter goes inactive even though its particles
    // never die.
    RunFrames(system, 2);
    EXPECT_FALSE(Emitter(system).IsActive());
}

TEST_F(ParticleSystemTest, AZeroLifeIsReportedAndItsParticlesStayFinite)
{
    // The zero life is reported by the file name and key. The keys are given so that scale,
    // colour, spin and frame interpolation all run with that life.
    ParticleSystem* system = Load("Loop = 1, ParticlesQuota = 2, PerSecond = 60, LifeTime = 0, Spin = 10, "
                                  "SizeList = { {100,100,0}, {300,300,100} }, "
                                  "ColourList = { {1,1,1,1, 0}, {1,1,1,0, 100} }");
    EXPECT_EQ(ReportRecorder::LastDescription(), "test.particle ,LifeTime=0");
    RunFrames(system, 2);
    for (const Particle* particle : Emitter(system).GetLiveParticles())
    {
        EXPECT_TRUE(std::isfinite(particle->scaleX) && std::isfinite(particle->colour.alpha) &&
                    std::isfinite(particle->angle) && std::isfinite(particle->framePosition));
        // SizeList's first key, 100, is a scale of 1.0.
        EXPECT_FLOAT_EQ(particle->scaleX, 1.0f) << "a particle with no life keeps its first key";
    }
}

TEST_F(ParticleSystemTest, OversizedFiguresFromTheFileAreCutWithALogLine)
{
    // 1e12 and 1e30 are far past the bounds of 10000 and 100000 that the log lines give.
    ParticleSystem* system = Load("Loop = 1, ParticlesQuota = 1e12, PerSecond = 1e30, LifeTime = 1000");
    EXPECT_EQ(Emitter(system).GetQuota(), ParticleSystem::kMaxQuota);
    EXPECT_FLOAT_EQ(Emitter(system).GetSettings().perSecond, ParticleSystem::kMaxPerSecond);
    EXPECT_NE(
        LogText().find("ParticlesQuota is the number 1000000000000, out of range 0 to 10000: 10000 used"),
        std::string::npos);
    EXPECT_NE(LogText().find("PerSecond is the number 1e+30, out of range 0 to 100000: 100000 used"),
              std::string::npos);
    system->Update(kFrame);
    // The capped rate gives 100000 / 60 ≈ 1666.7 births in the first frame, so 1666 particles,
    // with the fraction left over.
    EXPECT_EQ(Emitter(system).GetLiveParticles().size(), 1666u);

    ParticleSystem* broken =
        Load("Loop = 1, ParticlesQuota = 3, PerSecond = 0/0, LifeTime = 1/0, Velocity = -(0/0)");
    EXPECT_FLOAT_EQ(Emitter(broken).GetSettings().perSecond, 10.0f)
        << "a number that is not finite is ignored";
    EXPECT_FLOAT_EQ(Emitter(broken).GetSettings().particleLife, 2.0f);
}

// Times, the loop flag and the counts have ranges: a value outside takes the nearest bound, with a line
// naming the file, the key and the value.
TEST_F(ParticleSystemTest, TimesTheLoopFlagAndCountsOutOfRangeTakeTheNearestBound)
{
    using Settings = BaseParticleSystem::Settings;
    // Each case pairs the keys with a check on the built emitter and the exact line the log must
    // gain.
    struct Case
    {
        const char* keys;
        std::function<bool(const BaseParticleSystem&)> holds;
        const char* line;
    };
    const Case cases[] = {
        {"PartSysStartTime = -1000000", [](const auto& e) { return e.GetSettings().startTime == 0.0f; },
         "PartSysStartTime is the number -1000000, out of range 0 to 36000: 0 used"},
        {"PartSysLifeTime = 2147483648",
         [](const auto& e) { return e.GetSettings().emissionLength == 3600.0f; },
         "PartSysLifeTime is the number 2147483648, out of range 0 to 36000: 36000 used"},
        {"Loop = -1000000", [](const auto& e) { return !e.GetSettings().loop; },
         "Loop is the number -1000000, out of range 0 to 1: 0 used"},
        {"Loop = 0xFFFFFFFF", [](const auto& e) { return e.GetSettings().loop; },
         "Loop is the number 4294967295, out of range 0 to 1: 1 used"},
        {"ParticlesQuota = -5", [](const auto& e) { return e.GetQuota() == 0u; },
         "ParticlesQuota is the number -5, out of range 0 to 10000: 0 used"},
        {"PerSecond = -1000000", [](const auto& e) { return e.GetSettings().perSecond == 0.0f; },
         "PerSecond is the number -1000000, out of range 0 to 100000: 0 used"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        // Only the lines that this load adds are searched, so a line left by an earlier case
        // cannot satisfy this one.
        const std::size_t before = LogText().size();
        ParticleSystem* system = Load(std::string(c.keys) + ", LifeTime = 100");
        EXPECT_TRUE(c.holds(Emitter(system)));
        const std::string added = LogText().substr(before);
        EXPECT_NE(added.find("test.particle: "), std::string::npos) << added;
        EXPECT_NE(added.find(c.line), std::string::npos) << added;
    }
    const std::size_t before = LogText().size();
    // Every value here is inside its range; PartSysLifeTime 25 is a window of 2.5 s.
    const Settings& fitting = Emitter(Load("PartSysStartTime = 2, PartSysLifeTime = 25, Loop = 1, "
                                           "ParticlesQuota = 160, PerSecond = 180"))
                                  .GetSettings();
    EXPECT_FLOAT_EQ(fitting.emissionLength, 2.5f);
    EXPECT_EQ(LogText().substr(before).find("out of range"), std::string::npos)
        << "values in range say nothing";
}

TEST_F(ParticleSystemTest, BrokenFilesAreReportedOrSkipped)
{
    // The file has no "Effect" table: the load reports it and gives a system with no emitters.
    ParticleSystem* missing = LoadFile("Other = {}");
    EXPECT_EQ(ReportRecorder::LastDescription(),
              "test.particle not found: Effect (ParticleSystem::ParticleSystem)");
    EXPECT_EQ(missing->GetEmitterCount(), 0u);

    ReportRecorder::Clear();
    // The first entry lacks a Sprite table and is logged, and the 7 is not a table. Only `{ Sprite
    // = {} }` becomes an emitter.
    ParticleSystem* partly = LoadFile("Effect = { { ParticlesQuota = 3 }, 7, { Sprite = {} } }");
    EXPECT_EQ(partly->GetEmitterCount(), 1u) << "an emitter without its sprite is left out";
    EXPECT_NE(LogText().find("has no \"Sprite\" table"), std::string::npos);
    // Asking for an index past the emitter count gives null. The report this causes names
    // test.particle, which has already asked in this test, so it is only logged.
    EXPECT_EQ(partly->GetBaseParticleSystem(1), nullptr);
    EXPECT_EQ(ReportRecorder::LastDescription(), "") << "test.particle has asked once already";
    EXPECT_NE(LogText().find("its file test.particle is damaged): index>size"), std::string::npos)
        << "an emitter the effect lacks is its file's fault";
}

TEST_F(ParticleSystemTest, APictureNotFoundIsLoggedWithTheEffectsFile)
{
    // A damaged picture name is only looked up: what it leads to is a picture not found. A name garbled out
    // of UTF-8 is not looked up at all. Either way the emitter stays and draws without its picture.
    const struct
    {
        const char* image;
        const char* line;
    } cases[] = {
        {"shet.png", "test.particle: the picture \"shet.png\" of an emitter is not found"},
        {"\xff\xfesheet.png", "test.particle: Effect[1].Sprite.Image is a text that is not valid UTF-8"},
    };
    for (const auto& c : cases)
    {
        // The sprite table has no Pos, so only the picture name differs between the cases.
        ParticleSystem* system =
            LoadFile(std::string("Effect = { { Sprite = { Image = '") + c.image + "' }, Loop = 1 } }");
        EXPECT_EQ(system->GetEmitterCount(), 1u) << "the emitter stays";
        EXPECT_NE(LogText().find(c.line), std::string::npos) << LogText();
    }
    // The garbled name was never cut down to "sheet.png" and looked up as that.
    EXPECT_EQ(LogText().find("\"sheet.png\" of an emitter"), std::string::npos);
    // A load with the real picture adds no not-found line.
    Load("Loop = 1");
    EXPECT_EQ(LogText().find("\"sheet.png\" of an emitter"), std::string::npos) << "a picture that is there";
}

TEST_F(ParticleSystemTest, MovingTheSystemCarriesLiveParticlesOnlyWhenAskedTo)
{
    ParticleSystem* carried = Load("Loop = 1, ParticlesQuota = 1, PerSecond = 60, MoveParticles = 1");
    ParticleSystem* left = Load("Loop = 1, ParticlesQuota = 1, PerSecond = 60");
    for (ParticleSystem* system : {carried, left})
    {
        system->Update(kFrame);
        // Only one update has run, so each system holds its one newborn at y = 50 when it moves.
        system->SetPosition({110.7f, 40.2f});
        // With MoveParticles the new place is cut to whole pixels, (110.7, 40.2) → (110, 40).
        // Without it the fractional place is kept as given.
        EXPECT_EQ(Emitter(system).GetPosition(),
                  system == carried ? (Korrin::Vector2{110, 40}) : (Korrin::Vector2{110.7f, 40.2f}));
    }
    // The carried particle moves by the emitter's step, 50 − 10 = 40. The one left behind stays at
    // 50.
    EXPECT_FLOAT_EQ(Emitter(carried).GetLiveParticles().front()->y, 40.0f);
    EXPECT_FLOAT_EQ(Emitter(left).GetLiveParticles().front()->y, 50.0f);
}

TEST_F(ParticleSystemTest, PrototypesAreKeptUntilDeleted)
{
    ParticleSystem* system = Load("");
    EXPECT_EQ(mParticles.GetCount(), 1u);
    ParticleSystem stranger;
    // A system the manager did not create is refused, and the count is unchanged.
    EXPECT_FALSE(mParticles.DeleteParticleSystem(&stranger));
    EXPECT_TRUE(mParticles.DeleteParticleSystem(system));
    EXPECT_EQ(mParticles.GetCount(), 0u);
}

// A list of running copies, advanced by the engine's timer on a fixed-step clock.
class ParticleSystemListTest : public ParticleSystemTest
{
protected:
    // Resetting at construction makes the first Frame measure its step from this point.
    ParticleSystemListTest() { mTimer.Reset(); }

    void Frame()
    {
        // Each frame runs in this order: services, then the timer, then the list, so the list
        // reads the time updated just before it.
        mRender.Services().FrameStarted();
        mTimer.Update();
        mList.Update();
    }

    Korrin::TimerManager mTimer;
    ParticleSystemList mList;
};

TEST_F(ParticleSystemListTest, CopiesRunOnTheirOwnAndAFinishedOneLeavesOnTheNextUpdate)
{
    // PartSysLifeTime 1 → a window of 0.1 s; LifeTime 5 → a life of 0.05 s. At 120 per second two
    // particles are born per frame, up to the quota of 4.
    const ParticleSystem* prototype =
        Load("PartSysLifeTime = 1, ParticlesQuota = 4, PerSecond = 120, LifeTime = 5");
    // Add copies the prototype; the copy's emitter keeps the scaled settings and runs on its own.
    ParticleSystem* first = mList.Add(*prototype);
    ASSERT_EQ(first->GetEmitterCount(), 1u);
    EXPECT_EQ(first->GetBaseParticleSystem(0)->GetQuota(), 4u);
    EXPECT_FLOAT_EQ(first->GetBaseParticleSystem(0)->GetSettings().particleLife, 0.05f);

    Frame();
    Frame();
    EXPECT_EQ(first->GetBaseParticleSystem(0)->GetLiveParticles().size(), 4u);
    EXPECT_TRUE(prototype->GetEmitterCount() == 1 &&
                Emitter(const_cast<ParticleSystem*>(prototype)).GetLiveParticles().empty())
        << "the prototype does not run";

    // Emission ends at 0.1 s, the last particles die by 0.15 s; the emitter then goes inactive in one
    // update and the list drops the system in the next.
    int frames = 2;
    // The 60-frame cap keeps a copy that never finishes from looping forever; the EXPECT_LT after
    // it fails in that case.
    while (first->HasActiveEmitter() && frames < 60)
    {
        Frame();
        ++frames;
    }
    EXPECT_LT(frames, 60);
    EXPECT_EQ(mList.GetCount(), 1u);
    Frame();
    EXPECT_EQ(mList.GetCount(), 0u);

    // Clear removes running copies whether or not they have finished.
    mList.Add(*prototype);
    mList.Add(*prototype);
    mList.Clear();
    EXPECT_EQ(mList.GetCount(), 0u);
}

} // namespace

namespace
{

TEST_F(ParticleSystemTest, EachLiveParticleIsDrawnInItsFrameWhileTheEmitterIsActive)
{
    // The sheet is cut into 4 × 2 frames. The 16-pixel-wide rectangle checked below shows each
    // cell is 16 px square.
    ParticleSystem* system = LoadFile("Effect = { { Sprite = { Image = 'sheet.png', Pos = {100, 50}, "
                                      "Animation = { FramesCols = 4, FramesRows = 2, NumFrames = 8 } }, "
                                      "Loop = 1, ParticlesQuota = 3, PerSecond = 60, LifeTime = 100 } }");
    // At 60 per second the quota of 3 is full after three frames, and a 1 s life keeps all three
    // through frame 30.
    RunFrames(system, 30);
    BaseParticleSystem& emitter = Emitter(system);
    ASSERT_EQ(emitter.GetLiveParticles().size(), 3u);
    // QuadsDrawn counts the quads the lambda's drawing submits: one per live particle.
    EXPECT_EQ(QuadsDrawn([&] { system->Draw({0.0f, 0.0f}); }), 3u);
    // Without loop the eight frames play once over the second of life: the oldest is 29 frames old, the
    // newest 27 (frame 3 of 8).
    EXPECT_NEAR(emitter.GetLiveParticles().front()->framePosition, 29.0f / 60.0f * 8.0f, 1e-3);
    // The newest particle is 27 frames old: 27/60 × 8 = 3.6, which is frame 3, drawn from x = 3 ×
    // 16 = 48 to 64.
    EXPECT_EQ(emitter.GetSprite()->GetSrcRect(), (Korrin::Rect{48, 0, 64, 16})) << "frame 3, the last drawn";

    // After Stop the emitter draws nothing, though its particles are still held.
    system->Stop();
    EXPECT_EQ(QuadsDrawn([&] { system->Draw({0.0f, 0.0f}); }), 0u);
}

} // namespace
