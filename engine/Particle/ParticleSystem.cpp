/*
 * Loads a particle effect from a Lua script. The named global table holds one table per emitter,
 * and LoadEmitter turns each into a BaseParticleSystem with a sprite and settings converted from
 * the file's units (tenths, hundredths, halves). A loaded system serves as a prototype, and
 * CopyFrom builds a running copy with its own sprites and empty pools. Update advances the shared
 * running time and passes it to every emitter in order; Draw, Restart, Stop, SetLoop and
 * SetPosition apply the same change to every emitter.
 */
#include "engine/Particle/ParticleSystem.h"

#include "engine/Log/LogLine.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Moveable.h"
#include "engine/Util/Vector2.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace Korrin
{

namespace
{

constexpr const char* kParticleSystemSource = "Source\\Particle\\ParticleSystem";
// An effect starts and emits within an hour (in the file's tenths of a second).
constexpr double kMostTenths = 36000.0;

// A finite number under key; anything else leaves out untouched and says no.
bool ReadNumber(const LuaValue& table, const char* key, float& out)
{
    LuaStackGuard guard(table.GetState());
    const LuaValue value = table.GetField(key);
    if (!value.Expect(LuaValue::Kind::Number) || !std::isfinite(value.ToFloat()))
    {
        return false;
    }
    out = value.ToFloat();
    return true;
}

// The same kept within low..high: a number outside takes the nearest bound, logged by the reader with
// the file, the key and the value.
bool ReadNumberIn(const LuaValue& table, const char* key, double low, double high, float& out)
{
    LuaStackGuard guard(table.GetState());
    const LuaValue value = table.GetField(key);
    if (!value.Expect(LuaValue::Kind::Number) || !std::isfinite(value.ToFloat()))
    {
        return false;
    }
    // Finiteness is checked before clamping, so NaN and infinities are refused rather than pinned
    // to a bound.
    out = static_cast<float>(value.ToNumberIn(low, high));
    return true;
}

bool AllFinite(std::initializer_list<float> values)
{
    for (const float value : values)
    {
        if (!std::isfinite(value))
        {
            return false;
        }
    }
    return true;
}

void ReadSizeList(const LuaValue& list, BaseParticleSystem::Settings& settings)
{
    // Key 0 and lastScaleKey are reset first, so a list with no usable entry leaves one key of
    // unit scale at time 0.
    settings.scaleKeys[0] = BaseParticleSystem::ScaleKey{0.0f, {1.0f, 1.0f}};
    settings.lastScaleKey = 0;
    std::uint32_t accepted = 0;
    list.ForEachEntry(
        [&](const LuaValue& /*key*/, const LuaValue& entry)
        {
            float scaleX = 0.0f, scaleY = 0.0f, time = 0.0f;
            if (!entry.IsTable() || !entry.GetFloat3(scaleX, scaleY, time) ||
                !AllFinite({scaleX, scaleY, time}))
            {
                // Entries that are not tables of three finite numbers are skipped and take no key
                // slot.
                return;
            }
            if (accepted < BaseParticleSystem::kMaxKeys)
            {
                // The file gives scale and time in hundredths: an entry {150, 50, 20} becomes time
                // 0.2 and scale 1.5 by 0.5.
                settings.scaleKeys[accepted] = {time / 100.0f, {scaleX / 100.0f, scaleY / 100.0f}};
                settings.lastScaleKey = accepted;
            }
            // Usable entries past the seventh are counted but not stored, so the first seven
            // remain the keys.
            ++accepted;
        });
}

void ReadColourList(const LuaValue& list, BaseParticleSystem::Settings& settings)
{
    // Reset to the same single white key at time 100 that the Settings constructor gives.
    settings.colourKeys[0] = BaseParticleSystem::ColourKey{100.0f, {1.0f, 1.0f, 1.0f, 1.0f}};
    settings.lastColourKey = 0;
    std::uint32_t accepted = 0;
    list.ForEachEntry(
        [&](const LuaValue& /*key*/, const LuaValue& entry)
        {
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f, time = 0.0f;
            if (!entry.IsTable() || !entry.GetFloat5(r, g, b, a, time) || !AllFinite({r, g, b, a, time}))
            {
                return;
            }
            if (accepted < BaseParticleSystem::kMaxKeys)
            {
                // Colour channels are taken as given; only the time is divided by 100.
                settings.colourKeys[accepted] = {time / 100.0f, {r, g, b, a}};
                settings.lastColourKey = accepted;
            }
            ++accepted;
        });
}

// A sprite of the same image with the prototype's animation settings, for a running copy.
AnimatedSprite* CopySprite(const AnimatedSprite* prototype)
{
    SpriteManager* sprites = SpriteManager::Peek();
    if (prototype == nullptr || sprites == nullptr)
    {
        // Without a prototype sprite or a sprite manager, the copy's emitter gets null and draws
        // nothing.
        return nullptr;
    }
    // The new sprite is made from the image name and then takes the prototype's state by
    // assignment, so each copy draws with its own sprite.
    AnimatedSprite* copy = sprites->CreateAnimatedSprite(prototype->GetImageName());
    *copy = *prototype;
    return copy;
}

} // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::ParticleSystem(const std::string& file, const std::string& table) : mFile(file)
{
    LuaScript script;
    script.LoadFile(file, LuaScript::IfMissing::Report);
    LuaStackGuard guard(script.GetState());
    const LuaValue effect = script.GetGlobal(table.c_str());
    if (!effect.Expect(LuaValue::Kind::Table))
    {
        // A missing global, or one that is not a table, is reported and leaves the effect with no
        // emitters.
        ReportAndBreak(file + " not found: " + table + " (ParticleSystem::ParticleSystem)", kEngineModule,
                       kParticleSystemSource, 52);
        return;
    }
    effect.ForEachEntry(
        [&](const LuaValue& /*key*/, const LuaValue& value)
        {
            // Each table-valued entry of the effect is one emitter; other values are skipped.
            if (value.Expect(LuaValue::Kind::Table))
            {
                LoadEmitter(file, value);
            }
        });
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::LoadEmitter(const std::string& file, const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    // Emitters beyond kMaxEmitters are each logged and dropped.
    if (mEmitters.size() >= kMaxEmitters)
    {
        LogLine("ParticleSystem: " + file + " has more than " + std::to_string(kMaxEmitters) +
                " emitters; the rest are left out");
        return;
    }
    const LuaValue sprite = table.GetField("Sprite");
    if (!sprite.Expect(LuaValue::Kind::Table))
    {
        // Without its picture an emitter has nothing to show.
        LogLine("ParticleSystem: an emitter of " + file + " has no \"Sprite\" table and is left out");
        return;
    }
    SpriteManager* sprites = SpriteManager::GetInstance();
    // Without a sprite manager the emitter is still made, with a null picture, and draws nothing.
    AnimatedSprite* picture = sprites != nullptr ? sprites->CreateAnimatedSpriteFromTable(sprite) : nullptr;
    // Only a picture that exists without a texture and has a non-empty name is logged.
    if (picture != nullptr && picture->GetTexture() == nullptr && !picture->GetImageName().empty())
    {
        // The picture's name is only looked up: a damaged one is a picture not found, said with the file.
        LogLine("ParticleSystem: " + file + ": the picture \"" + picture->GetImageName() +
                "\" of an emitter is not found; its particles draw in their colour alone");
    }
    mEmitters.push_back(std::make_unique<BaseParticleSystem>(picture));
    BaseParticleSystem& emitter = *mEmitters.back();
    BaseParticleSystem::Settings& settings = emitter.GetSettings();

    float value = 0.0f;
    // Times (in tenths of a second), the loop flag and the counts have their ranges; the rest are
    // directions, speeds and pulls that may take any sign (a negative life makes particles that never age).
    if (ReadNumberIn(table, "PartSysStartTime", 0.0, kMostTenths, value))
    {
        // Times come in tenths of a second: a start of 25 becomes 2.5 s.
        settings.startTime = value * 0.1f;
    }
    if (ReadNumberIn(table, "PartSysLifeTime", 0.0, kMostTenths, value))
    {
        settings.emissionLength = value * 0.1f;
    }
    if (ReadNumberIn(table, "Loop", 0.0, 1.0, value))
    {
        settings.loop = value > 0.0f;
    }
    if (ReadNumberIn(table, "ParticlesQuota", 0.0, static_cast<double>(kMaxQuota), value))
    {
        // The quota is truncated, so 12.9 gives a pool of 12; without this entry the store stays
        // empty and nothing is ever emitted.
        emitter.SetQuota(CheckedInteger<std::size_t>(std::trunc(value)));
    }
    if (ReadNumberIn(table, "PerSecond", 0.0, static_cast<double>(kMaxPerSecond), value))
    {
        settings.perSecond = value;
    }
    {
        Vector2 spread;
        if (table.GetField("RandPos").GetVector2(spread) && AllFinite({spread.x, spread.y}))
        {
            settings.randomPosition = spread;
        }
    }
    if (ReadNumber(table, "LifeTime", value))
    {
        // LifeTime is in hundredths of a second: 150 gives 1.5 s, and -100 gives exactly
        // kImmortal.
        settings.particleLife = value / 100.0f;
        if (settings.particleLife == 0.0f)
        {
            // A zero life is reported but kept; PerLife then keeps each particle on its first key.
            ReportAndBreak(file + " ,LifeTime=0", kEngineModule, kParticleSystemSource, 120);
        }
    }
    if (ReadNumber(table, "RandLifeTime", value))
    {
        settings.randomLife = value / 100.0f;
    }
    // Direction, Velocity, RandVelocity and GravityDirection are taken as given; a refused value
    // keeps the default.
    ReadNumber(table, "Direction", settings.direction);
    if (ReadNumber(table, "RandDirection", value))
    {
        // RandDirection, Spin and RandSpin are given in tenths of a radian; Gravity and
        // RandGravity are halved.
        settings.randomDirection = value * 0.1f;
    }
    ReadNumber(table, "Velocity", settings.velocity);
    ReadNumber(table, "RandVelocity", settings.randomVelocity);
    if (ReadNumber(table, "Gravity", value))
    {
        settings.gravity = value * 0.5f;
    }
    if (ReadNumber(table, "RandGravity", value))
    {
        settings.randomGravity = value * 0.5f;
    }
    ReadNumber(table, "GravityDirection", settings.gravityDirection);
    if (ReadNumber(table, "Spin", value))
    {
        settings.spin = value * 0.1f;
    }
    if (ReadNumber(table, "RandSpin", value))
    {
        settings.randomSpin = value * 0.1f;
    }
    if (ReadNumber(table, "MoveParticles", value))
    {
        settings.moveParticles = value > 0.0f;
    }
    if (ReadNumber(table, "SpinDirection", value))
    {
        settings.spinDirection = value > 0.0f;
    }
    if (const LuaValue sizes = table.GetField("SizeList"); sizes.Expect(LuaValue::Kind::Table))
    {
        ReadSizeList(sizes, settings);
    }
    if (const LuaValue colours = table.GetField("ColourList"); colours.Expect(LuaValue::Kind::Table))
    {
        ReadColourList(colours, settings);
    }
    if (const LuaValue path = table.GetField("Moveable"); path.Expect(LuaValue::Kind::Table))
    {
        emitter.GetPath().Clear();
        emitter.GetPath().Read(path);
    }
}

void ParticleSystem::CopyFrom(const ParticleSystem& prototype)
{
    mTime = prototype.mTime;
    mFile = prototype.mFile;
    // Live particles and emission remainders are not copied, so each emitter of the copy starts
    // with the prototype's quota all free.
    mEmitters.clear();
    for (const std::unique_ptr<BaseParticleSystem>& source : prototype.mEmitters)
    {
        auto copy = std::make_unique<BaseParticleSystem>(CopySprite(source->GetSprite()));
        copy->SetPosition(source->GetPosition());
        // The quota is set on the fresh, empty store before the settings are assigned.
        copy->SetQuota(source->GetQuota());
        copy->GetSettings() = source->GetSettings();
        copy->GetPath() = source->GetPath();
        // Every copy starts active, even when an emitter of the prototype had gone inactive.
        copy->SetActive(true);
        mEmitters.push_back(std::move(copy));
    }
}

void ParticleSystem::Draw(const Vector2& offset)
{
    for (const std::unique_ptr<BaseParticleSystem>& emitter : mEmitters)
    {
        emitter->Draw(offset);
    }
}

void ParticleSystem::Update(float dt)
{
    // mTime is the effect's running time since it was made or last restarted; each emitter
    // compares it with its start time and emission length.
    mTime += dt;
    for (const std::unique_ptr<BaseParticleSystem>& emitter : mEmitters)
    {
        emitter->Update(dt, mTime);
    }
}

void ParticleSystem::Restart()
{
    mTime = 0.0f;
    for (const std::unique_ptr<BaseParticleSystem>& emitter : mEmitters)
    {
        emitter->Reset();
        // Emitters are set active again after Reset, because Update and Draw do nothing for an
        // inactive emitter.
        emitter->SetActive(true);
    }
}

void ParticleSystem::Stop()
{
    for (const std::unique_ptr<BaseParticleSystem>& emitter : mEmitters)
    {
        // Stopped emitters neither update nor draw; their particles stay live until the next
        // Restart.
        emitter->SetActive(false);
    }
}

void ParticleSystem::SetLoop(bool loop)
{
    for (const std::unique_ptr<BaseParticleSystem>& emitter : mEmitters)
    {
        emitter->GetSettings().loop = loop;
    }
}

void ParticleSystem::SetPosition(const Vector2& position)
{
    for (const std::unique_ptr<BaseParticleSystem>& emitter : mEmitters)
    {
        // Emitters that carry their particles move them along in whole pixels; the others move
        // only the place where new particles start.
        if (emitter->GetSettings().moveParticles)
        {
            emitter->MoveTo(BaseParticleSystem::ToPixel(position.x), BaseParticleSystem::ToPixel(position.y));
        }
        else
        {
            emitter->SetPosition(position);
        }
    }
}

BaseParticleSystem* ParticleSystem::GetBaseParticleSystem(std::size_t index)
{
    if (index >= mEmitters.size())
    {
        // The scope ties the report to the effect's file while the report is raised.
        const ReportFileScope scope(mFile);
        ReportAndBreak("index>size (ParticleSystem::GetBaseParticleSystem)", kEngineModule,
                       kParticleSystemSource, 268);
        return nullptr;
    }
    return mEmitters[index].get();
}

bool ParticleSystem::HasActiveEmitter() const
{
    // An effect with no emitters gives false.
    for (const std::unique_ptr<BaseParticleSystem>& emitter : mEmitters)
    {
        if (emitter->IsActive())
        {
            return true;
        }
    }
    return false;
}

} // namespace Korrin
