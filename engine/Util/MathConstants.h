#pragma once

#include <numbers>

namespace Korrin
{

// The circle's constants in float, the type of every angle of the engine and the game.
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.0f * kPi;

} // namespace Korrin
