/*
 * Seeds random runs. Without services, or with a fixed-step clock, every run gets the same seed,
 * so runs repeat; otherwise the clock counter supplies the seed.
 */
#include "engine/Util/RandomGenerator.h"

#include "platform/Services/Services.h"
#include "platform/System/Clock.h"

namespace Korrin
{

std::uint32_t RandomGenerator::RunSeed()
{
    if (!Platform::Services::Exists())
    {
        return kFixedStepSeed;
    }
    const Platform::Clock& clock = Platform::Services::Current().GetClock();
    if (clock.IsFixedStep())
    {
        return kFixedStepSeed;
    }
    // Only the low 32 bits of the counter are kept.
    return static_cast<std::uint32_t>(clock.Counter());
}

} // namespace Korrin
