/*
 * Runs one emitter of a particle effect each frame. Update decides from the system time and the
 * path whether the emitter still emits, advances the live particles and retires the dead ones,
 * then Emit takes new ones from the free pool and SetUpParticle sets each from the settings.
 * Particles sit in mStore, which only SetQuota grows; after that each particle is either in mLive
 * or in the free ring, and only pointers move between them. Draw reuses the one sprite for every
 * particle. Scale and colour run along their keys at rates chosen at birth, so a particle reaches
 * its last key as its life runs out.
 */
#include "engine/Particle/BaseParticleSystem.h"

#include "engine/Particle/Particle.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{

// Degrees to radians, for the direction and gravity direction, which are read in degrees.
constexpr float kRadiansPerDegree = 0.017453292f;

// The key index at a key position: its whole part, within 0 .. last (a broken position reads as 0).
std::uint32_t KeyIndex(float position, std::uint32_t last)
{
    return std::min(Korrin::CheckedInteger<std::uint32_t>(position), last);
}

// The fraction of the way from key k to key n at a key position; a zero span counts as 1.
template <typename Key>
float KeyFraction(const Key& current, const Key& next, float position)
{
    // A span of zero is treated as 1 so the fraction stays finite; when k equals n both ends are
    // the same key and the fraction has no effect.
    float span = next.time - current.time;
    if (span == 0.0f)
    {
        span = 1.0f;
    }
    return (position - current.time) / span;
}

// A rate that runs through `units` over a particle's life. A particle born with no life left would
// divide by zero: it keeps its first key and does not turn.
float PerLife(float units, float life)
{
    return life != 0.0f ? units / life : 0.0f;
}

} // namespace

BaseParticleSystem::Settings::Settings()
{
    // Key 0 of the colours starts at time 100, as ReadColourList also sets it; with a single key
    // both ends of the blend are that key, so this time does not change the colour.
    colourKeys[0].time = 100.0f;
}

int BaseParticleSystem::ToPixel(float value)
{
    constexpr float kFarthest = 1.0e6f;
    // Clamped to a million pixels either way before the integer conversion, so a far-off value
    // fits in an int.
    return Korrin::CheckedInteger<int>(std::clamp(value, -kFarthest, kFarthest));
}

BaseParticleSystem::BaseParticleSystem(Korrin::AnimatedSprite* sprite) : mSprite(sprite)
{
    if (mSprite != nullptr)
    {
        mPosition = mSprite->GetPosition();
    }
}

BaseParticleSystem::~BaseParticleSystem()
{
    // The sprite is handed back only while a sprite manager still exists; when Peek finds none,
    // the sprite is left as it is.
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
        sprites != nullptr && mSprite != nullptr)
    {
        sprites->DeleteSprite(mSprite);
    }
}

std::size_t BaseParticleSystem::FrameCount() const
{
    return mSprite != nullptr ? mSprite->GetFrameCount() : 0;
}

void BaseParticleSystem::SetQuota(std::size_t n)
{
    // A quota no larger than the store changes nothing.
    if (mStore.size() >= n)
    {
        return;
    }
    // Lay the pool out again from its front, in a ring of the new size.
    std::vector<Particle*> ring;
    ring.reserve(n);
    // Free particles are copied oldest first, so the first-in-first-out order survives. Pointers
    // in mLive stay valid because each Particle sits in its own unique_ptr and does not move when
    // mStore grows.
    for (std::size_t i = 0; i < mFreeCount; ++i)
    {
        ring.push_back(mFreeRing[(mFreeHead + i) % mFreeRing.size()]);
    }
    while (mStore.size() < n)
    {
        mStore.push_back(std::make_unique<Particle>());
        ring.push_back(mStore.back().get());
    }
    mFreeCount = ring.size();
    mFreeHead = 0;
    // The ring gets one slot per stored particle. Each particle is either live or free, so the
    // free count never exceeds the ring. Example: a store of 4 with 2 free at head 3 and a quota
    // of 6 gives the ring [old3, old0, new, new, null, null], a count of 4 and a head of 0.
    ring.resize(n, nullptr);
    mFreeRing = std::move(ring);
    mLive.reserve(n);
}

void BaseParticleSystem::Retire(Particle* particle)
{
    // Appends at the tail of the ring: with a size of 6, a head of 4 and 3 free, the particle goes
    // to slot (4+3)%6 = 1.
    mFreeRing[(mFreeHead + mFreeCount) % mFreeRing.size()] = particle;
    ++mFreeCount;
}

Particle* BaseParticleSystem::TakeFree()
{
    if (mFreeCount == 0)
    {
        return nullptr;
    }
    // The oldest retired particle is reused first.
    Particle* particle = mFreeRing[mFreeHead];
    mFreeHead = (mFreeHead + 1) % mFreeRing.size();
    --mFreeCount;
    return particle;
}

void BaseParticleSystem::Update(float dt, float systemTime)
{
    if (!mActive)
    {
        return;
    }
    bool emitting = true;
    // Immortal particles never lose life, so they never leave mLive; when emission ends, the
    // emitter is switched off at once instead of waiting for them.
    const bool immortal = mSettings.particleLife == kImmortal;
    // A looping emitter ignores the start time and the emission length, and emits for as long as
    // its path lets it.
    if (!mSettings.loop)
    {
        if (systemTime < mSettings.startTime)
        {
            return;
        }
        // Emission runs from startTime for emissionLength seconds: a start of 1 s and a length of
        // 2 s emit while the system time is in 1 .. 3.
        if (systemTime >= mSettings.startTime + mSettings.emissionLength)
        {
            emitting = false;
            if (immortal)
            {
                mActive = false;
            }
        }
    }
    if (mPath.GetCount() > 0)
    {
        Korrin::Vector2 place;
        // A path that returns false stops emission, just as the end of the emission time does.
        if (mPath.Update(dt, place))
        {
            // With moveParticles the living particles follow in whole pixels; otherwise only new
            // births start from the new place.
            if (mSettings.moveParticles)
            {
                MoveTo(ToPixel(place.x), ToPixel(place.y));
            }
            else
            {
                mPosition = place;
            }
        }
        else
        {
            emitting = false;
            if (immortal)
            {
                mActive = false;
            }
        }
    }
    // An emitter that no longer emits goes inactive once its last particle is gone, which
    // ParticleSystem::HasActiveEmitter sees.
    if (!emitting && mLive.empty())
    {
        mActive = false;
        return;
    }

    // Advance the living in order, retiring the dead and closing up the list behind them.
    std::size_t kept = 0;
    for (Particle* particle : mLive)
    {
        // A particle is retired on the update after its life went below zero, so it still draws
        // once in its last state.
        if (particle->remainingLife < 0.0f)
        {
            Retire(particle);
            continue;
        }
        AdvanceParticle(*particle, dt);
        // Writing back at kept keeps the emission order without a second list.
        mLive[kept++] = particle;
    }
    mLive.resize(kept);

    // Births come after the advance, so a new particle does not move in the frame it is born.
    if (emitting)
    {
        Emit(dt);
    }
}

void BaseParticleSystem::AdvanceParticle(Particle& particle, float dt) const
{
    // Frames are only stepped when FrameCount is above 0, and it is 0 without a sprite, so mSprite
    // is not used while null.
    if (const std::size_t frames = FrameCount(); frames > 0)
    {
        const float count = static_cast<float>(frames);
        particle.framePosition += particle.frameSpeed * dt;
        if (mSprite->IsLooping())
        {
            // A looping animation starts over at frame 0 and drops any overshoot; a one-shot
            // animation holds its last frame.
            if (particle.framePosition >= count)
            {
                particle.framePosition = 0.0f;
            }
        }
        else if (particle.framePosition > count - 1.0f)
        {
            particle.framePosition = count - 1.0f;
        }
    }
    particle.velocityX += particle.accelerationX * dt;
    particle.velocityY += particle.accelerationY * dt;
    particle.x += particle.velocityX * dt;
    particle.y += particle.velocityY * dt;
    if (mSettings.particleLife != kImmortal)
    {
        particle.remainingLife -= dt;
    }

    // The key position moves at scaleRate. Example: three keys (last 2) and a life of 2 s give a
    // rate of 1 per second; at position 1.5, with key times 1 and 2, k is 1, n is 2 and the scale
    // is halfway between them.
    particle.scaleKeyPosition += particle.scaleRate * dt;
    {
        const std::uint32_t k = KeyIndex(particle.scaleKeyPosition, mSettings.lastScaleKey);
        // At the last key n stays k, so the scale holds there once the position passes it.
        const std::uint32_t n = k == mSettings.lastScaleKey ? k : k + 1;
        const ScaleKey& from = mSettings.scaleKeys[k];
        const ScaleKey& to = mSettings.scaleKeys[n];
        const float f = KeyFraction(from, to, particle.scaleKeyPosition);
        particle.scaleX = from.scale.x + (to.scale.x - from.scale.x) * f;
        particle.scaleY = from.scale.y + (to.scale.y - from.scale.y) * f;
    }

    // Colours run the same way at colourRate, and every channel is blended, alpha included.
    particle.colourKeyPosition += particle.colourRate * dt;
    {
        const std::uint32_t k = KeyIndex(particle.colourKeyPosition, mSettings.lastColourKey);
        const std::uint32_t n = k == mSettings.lastColourKey ? k : k + 1;
        const Korrin::Colour& from = mSettings.colourKeys[k].colour;
        const Korrin::Colour& to = mSettings.colourKeys[n].colour;
        const float f =
            KeyFraction(mSettings.colourKeys[k], mSettings.colourKeys[n], particle.colourKeyPosition);
        particle.colour.red = from.red + (to.red - from.red) * f;
        particle.colour.green = from.green + (to.green - from.green) * f;
        particle.colour.blue = from.blue + (to.blue - from.blue) * f;
        particle.colour.alpha = from.alpha + (to.alpha - from.alpha) * f;
    }

    particle.angle += particle.spinSpeed * dt;
}

void BaseParticleSystem::Emit(float dt)
{
    // Births accumulate as fractions: at 10 per second and a dt of 0.016 the remainder grows by
    // 0.16 a frame, so after seven frames 1.12 gives one birth and keeps 0.12.
    mEmissionRemainder += dt * mSettings.perSecond;
    // A non-finite rate or step would spoil the remainder for good, so it starts again from zero
    // and nothing is born.
    if (!std::isfinite(mEmissionRemainder))
    {
        mEmissionRemainder = 0.0f;
        return;
    }
    const float whole = std::trunc(mEmissionRemainder);
    mEmissionRemainder -= whole;
    // Births beyond the free pool are skipped, not kept for later; counting them one by one would only
    // take time.
    const std::size_t births =
        whole > 0.0f ? std::min(mFreeCount, static_cast<std::size_t>(std::min(whole, 1.0e9f))) : 0;
    for (std::size_t i = 0; i < births; ++i)
    {
        Particle* particle = TakeFree();
        mLive.push_back(particle);
        SetUpParticle(*particle);
    }
}

void BaseParticleSystem::SetUpParticle(Particle& particle) const
{
    const Settings& s = mSettings;
    // The random offset is added only for a positive spread, moving the start away from the
    // emitter's place by a random share of that spread.
    particle.x =
        s.randomPosition.x > 0.0f ? mPosition.x + Korrin::RandUnit() * s.randomPosition.x : mPosition.x;
    particle.y =
        s.randomPosition.y > 0.0f ? mPosition.y + Korrin::RandUnit() * s.randomPosition.y : mPosition.y;

    // An immortal particle gets a life of 1 s for its rates, so its keys and frames run over one
    // second; its remaining life of 1 is never spent.
    const float life = s.particleLife == kImmortal
                           ? 1.0f
                           : Korrin::RandomRange(s.particleLife, s.particleLife + s.randomLife);
    particle.remainingLife = life;

    const float spread = s.randomDirection > 0.0f ? Korrin::RandUnit() * s.randomDirection : 0.0f;
    // Subtracting half of randomDirection centres the random spread on the given direction.
    const float angle = s.direction * kRadiansPerDegree + spread - s.randomDirection * 0.5f;

    float factor = 1.0f;
    if (s.randomVelocity > 1.0f)
    {
        factor = 1.0f + (s.randomVelocity - 1.0f) * Korrin::RandUnit();
    }
    // The multiplier is cut to a whole number: with randomVelocity 3 and a random unit of 0.7 it
    // is 2.4, cut to 2; at 1 or less it stays 1.
    factor = std::trunc(factor);
    // Sine for x and cosine for y make direction 0 point down the screen (positive y) and 90 point
    // to the right.
    particle.velocityX = std::sin(angle) * s.velocity * factor;
    particle.velocityY = std::cos(angle) * s.velocity * factor;

    // spinDirection turns the particle to face its flight angle; otherwise it starts at a random
    // turn within randomSpin.
    particle.angle = s.spinDirection ? -angle : Korrin::RandomRange(0.0f, s.randomSpin);
    particle.spinSpeed = PerLife(s.spin, life);

    const float gravitySpread = s.randomGravity > 0.0f ? Korrin::RandUnit() * s.randomGravity : 0.0f;
    const float gravityAngle =
        s.gravityDirection * kRadiansPerDegree + gravitySpread - s.randomGravity * 0.5f;
    particle.accelerationX = std::sin(gravityAngle) * s.gravity;
    particle.accelerationY = std::cos(gravityAngle) * s.gravity;

    particle.scaleX = s.scaleKeys[0].scale.x;
    particle.scaleY = s.scaleKeys[0].scale.y;
    // Rates are key counts per life, so scale and colour reach their last keys as the life runs
    // out; with a single key the rate is 0 and the first key stays.
    particle.scaleRate = PerLife(static_cast<float>(s.lastScaleKey), life);
    particle.scaleKeyPosition = 0.0f;

    particle.colour = s.colourKeys[0].colour;
    particle.colourRate = PerLife(static_cast<float>(s.lastColourKey), life);
    particle.colourKeyPosition = 0.0f;

    particle.framePosition = 0.0f;
    const bool looping = mSprite != nullptr && mSprite->IsLooping();
    // A looping sprite keeps its own frame speed; otherwise the frames are spread over the life so
    // the animation plays once.
    particle.frameSpeed =
        looping ? mSprite->GetFrameSpeed() : PerLife(static_cast<float>(FrameCount()), life);
}

void BaseParticleSystem::Draw(const Korrin::Vector2& offset)
{
    if (!mActive || mSprite == nullptr)
    {
        return;
    }
    const std::size_t frames = FrameCount();
    for (const Particle* particle : mLive)
    {
        if (frames > 0)
        {
            // The frame index is capped at 65535 so that it fits the 16-bit cast.
            const auto frame = static_cast<std::uint16_t>(
                KeyIndex(particle->framePosition,
                         static_cast<std::uint32_t>(std::min<std::size_t>(frames, 65536) - 1)));
            // Every particle shares the one sprite, so its frame and colour are set again before
            // each draw.
            mSprite->SetSrcRectF(mSprite->GetFrameRect(frame));
        }
        mSprite->SetColourV(particle->colour);
        mSprite->DrawEx(particle->x + offset.x, particle->y + offset.y, particle->scaleX, particle->scaleY,
                        particle->angle, 0.0f, 0.0f);
    }
}

void BaseParticleSystem::Reset()
{
    // Only the path and the particles start over; mActive is left as it is, and
    // ParticleSystem::Restart sets it afterwards.
    mPath.SetTravelled(0.0f);
    for (Particle* particle : mLive)
    {
        Retire(particle);
    }
    mLive.clear();
}

void BaseParticleSystem::MoveTo(int x, int y)
{
    // Every live particle is shifted by the same step as the emitter, so the effect keeps its
    // shape while it moves.
    const float dx = static_cast<float>(x) - mPosition.x;
    const float dy = static_cast<float>(y) - mPosition.y;
    for (Particle* particle : mLive)
    {
        particle->x += dx;
        particle->y += dy;
    }
    mPosition = {static_cast<float>(x), static_cast<float>(y)};
}
