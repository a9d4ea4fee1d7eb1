#pragma once

#include "game/Game/Backdrop/LevelBackdrop.h"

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
    Korrin::Mesh* GetRiver() const { return mWater.empty() ? nullptr : mWater.front().mesh; }

    // Where each sail's square is drawn (its top-left corner) and its side; the whole sail picture is
    // spread over the square.
    static constexpr std::array<std::array<float, 2>, 3> kSailPositions{
        {{268.0f, 85.0f}, {236.0f, 65.0f}, {148.0f, 95.0f}}};
    static constexpr std::uint16_t kSailSize = 48;
    // Each sail's corners (top-left, top-right, bottom-left, bottom-right) are pulled a little out of
    // square, so the three look like mills seen askew; the first two are pulled apart along their
    // diagonals, so that their hubs stand far enough apart for the sails to turn free of each other.
    static constexpr float kSailSkew[3][4][2] = {
        {{7.0f, 7.0f}, {0.0f, 5.0f}, {5.0f, 0.0f}, {7.0f, 7.0f}},
        {{-7.0f, -7.0f}, {0.0f, -5.0f}, {-5.0f, 0.0f}, {-7.0f, -7.0f}},
        {{-5.0f, 6.0f}, {10.0f, 0.0f}, {0.0f, 8.0f}, {-7.0f, -5.0f}},
    };
    // The river's banks, row by row, left then right (x, y): the picture is clear for the water only
    // inside them.
    static constexpr float kRiver[4][2][2] = {
        {{0.0f, 306.0f}, {410.0f, 306.0f}},
        {{500.0f, 449.0f}, {577.0f, 447.0f}},
        {{451.0f, 589.0f}, {559.0f, 570.0f}},
        {{578.0f, 721.0f}, {1007.0f, 721.0f}},
    };

protected:
    void LoadWater() override;
    void LoadExtras() override;
    void UpdateExtras(float dt) override;
    void DrawAfterBirds() override;

private:
    std::array<Korrin::Mesh*, 3> mSails{};
};
