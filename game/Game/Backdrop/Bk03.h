#pragma once

#include "game/Game/Backdrop/LevelBackdrop.h"
#include "game/Util/AnimatedObjectList.h"

#include <cstdint>

namespace Korrin
{
class Mesh;
} // namespace Korrin

// The river backdrop: a river and a pond, and a water wheel.
class Bk03 : public LevelBackdrop
{
public:
    Bk03();
    ~Bk03() override;

    Korrin::Mesh* GetWheel() const { return mWheel; }

    // The water wheel's square (top-left corner and side); the picture runs its stream under the wheel.
    static constexpr float kWheelX = 248.0f;
    static constexpr float kWheelY = 302.0f;
    static constexpr std::uint16_t kWheelSize = 96;

protected:
    void LoadWater() override;
    void LoadExtras() override;
    void UpdateExtras(float dt) override;
    void DrawBeforeBirds() override;
    void DrawAfterBirds() override;

private:
    Korrin::Mesh* mWheel = nullptr;
    AnimatedObjectList mAnimals;
};
