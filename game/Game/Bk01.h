#pragma once

#include "game/Game/LevelBackdrop.h"

#include <array>
#include <cstdint>

namespace Korrin
{
class Mesh;
} // namespace Korrin

// The mill backdrop: a river whose course is set here to match the picture, and three turning sails.
class Bk01 : public LevelBackdrop
{
public:
    Bk01();
    ~Bk01() override;

    const std::array<Korrin::Mesh*, 3>& GetSails() const { return mSails; }

    // Where each sail's square is drawn (its top-left corner) and its side: the backdrop picture stands
    // a tower under each sail's middle, and no two sails may sweep over each other.
    static constexpr std::array<std::array<float, 2>, 3> kSailPositions{
        {{376.0f, 85.0f}, {262.0f, 65.0f}, {148.0f, 95.0f}}};
    static constexpr std::uint16_t kSailSize = 96;
    // The river's banks, row by row, left then right (x, y), as the picture shows them; the last row
    // spreads the water under the pool the river ends in, below the ground floor and above the field's
    // last row.
    static constexpr float kRiver[4][2][2] = {
        {{0.0f, 306.0f}, {410.0f, 306.0f}},
        {{500.0f, 449.0f}, {577.0f, 447.0f}},
        {{451.0f, 589.0f}, {559.0f, 570.0f}},
        {{150.0f, 640.0f}, {850.0f, 640.0f}},
    };

protected:
    void LoadWater() override;
    void LoadExtras() override;
    void UpdateExtras(float dt) override;
    void DrawAfterBirds() override;

private:
    std::array<Korrin::Mesh*, 3> mSails{};
};
