/*
 * Owns one particle effect that is made stopped and deleted with this object. Start places it and
 * runs it again, and Update and Draw advance and draw it each frame. Each call does nothing when
 * the effect could not be made.
 */
#include "game/Pers/WorkerMagic.h"

#include "engine/Particle/ParticleSystem.h"
#include "engine/Util/Vector2.h" // IWYU pragma: keep (a braced offset needs the whole type)
#include "game/Pers/PersResources.h"

#include <memory>

WorkerMagic::WorkerMagic() : mEffect(PersResources::CreateStoppedEffect("char_magic")) {}

WorkerMagic::~WorkerMagic()
{
    PersResources::DeleteEffect(mEffect);
}

void WorkerMagic::Start(const Korrin::Vector2& position)
{
    if (mEffect != nullptr)
    {
        mEffect->SetPosition(position);
        mEffect->Restart();
    }
}

void WorkerMagic::Update(float dt)
{
    if (mEffect != nullptr)
    {
        mEffect->Update(dt);
    }
}

void WorkerMagic::Draw()
{
    if (mEffect != nullptr)
    {
        // Drawn at a zero offset, so the position set by Start is where it shows.
        mEffect->Draw({0.0f, 0.0f});
    }
}

bool WorkerMagic::IsRunning() const
{
    return mEffect != nullptr && mEffect->HasActiveEmitter();
}
