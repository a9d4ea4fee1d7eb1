#pragma once

namespace Korrin
{
class ParticleSystem;
struct Vector2;
} // namespace Korrin

// The sparkle a worker shows when it changes into its clothes for the work on its first visit (an errand
// boy or a fairy at its building, a gardener at its garden): a running copy of "char_magic", made with
// every emitter off.
class WorkerMagic
{
public:
    WorkerMagic();
    ~WorkerMagic();
    WorkerMagic(const WorkerMagic&) = delete;
    WorkerMagic& operator=(const WorkerMagic&) = delete;

    // Places the effect and starts it again with its emitters on.
    void Start(const Korrin::Vector2& position);
    void Update(float dt);
    void Draw();
    bool IsRunning() const;

private:
    Korrin::ParticleSystem* mEffect = nullptr;
};
