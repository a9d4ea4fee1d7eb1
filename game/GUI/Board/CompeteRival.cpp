/*
 * Steps one rival's animation by dt seconds, according to its state. An exchanging rival fades to
 * kSwapAlpha and moves toward its target. A leaving rival blinks and then becomes kGone. The other
 * states change alpha or vertical speed only.
 */
#include "game/GUI/Board/CompeteRival.h"

#include "engine/Util/MathConstants.h"

#include <algorithm>
#include <cmath>

void CompeteRival::Update(float dt)
{
    switch (state)
    {
    case kIdle:
        verticalSpeed = 0.0f;
        break;
    case kFadingIn:
        alpha = std::min(alpha + dt, 1.0f);
        break;
    case kExchanging:
    {
        alpha = std::max(alpha - dt, kSwapAlpha);
        const bool down = verticalSpeed > 0.0f;
        position.y += dt * verticalSpeed;
        // Sideways sway while exchanging; the sine's argument depends on alpha, so the sway
        // follows the fade rather than the elapsed time.
        position.x += 0.1f * std::sin(2.0f * Korrin::kPi * (1.3f - alpha));
        if (position.x < target.x || alpha == 1.0f)
        {
            position.x = target.x;
        }
        if ((down && position.y > target.y) || (!down && position.y < target.y))
        {
            position.y = target.y;
        }
        break;
    }
    case kLeaving:
        // Phase grows by 6 per second, so from phase 0 it reaches its cap of 5π/2 after about 1.31
        // s. Meanwhile alpha = |cos(phase)| falls to 0 at π/2 and 3π/2, and the rival ends at
        // alpha 0.
        phase += 6.0f * dt;
        if (phase > 5.0f * Korrin::kPi / 2.0f)
        {
            phase = 5.0f * Korrin::kPi / 2.0f;
            state = kGone;
        }
        alpha = std::fabs(std::cos(phase));
        break;
    default:
        break;
    }
}
