// Drawing the main menu: the picture, the girl, the thief, the sweeps and the buttons.
#include "engine/Gui/GuiContainer.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/Sprite.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/Window/TextButton.h"
#include "game/Menu/Butterfly.h"
#include "game/Menu/MainMenu.h"
#include "game/Menu/MenuLeaves.h"
#include "game/Menu/MenuMill.h"
#include "game/Util/AniMeshContainer.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace
{

// Fixed screen place of the thief's animation.
constexpr int kThiefX = 452;
constexpr int kThiefY = 37;

void DrawAtOwnPlace(Korrin::Sprite* sprite)
{
    if (sprite != nullptr)
    {
        sprite->Draw(Korrin::CheckedInteger<int>(sprite->GetPosition().x),
                     Korrin::CheckedInteger<int>(sprite->GetPosition().y));
    }
}

void DrawMesh(Korrin::Mesh* mesh, int x, int y)
{
    if (mesh != nullptr)
    {
        // The cell count is one less than the vertex count on each axis; a 4x4 vertex grid draws
        // 3x3 cells.
        mesh->DrawCells(x, y, static_cast<std::uint16_t>(mesh->GetVertexColumns() - 1),
                        static_cast<std::uint16_t>(mesh->GetVertexRows() - 1));
    }
}

void DrawMeshAtOwnPlace(Korrin::Mesh* mesh)
{
    if (mesh != nullptr)
    {
        DrawMesh(mesh, Korrin::CheckedInteger<int>(mesh->GetPosition().x),
                 Korrin::CheckedInteger<int>(mesh->GetPosition().y));
    }
}

} // namespace

void MainMenu::Draw()
{
    // Called first so that the caption is current before mButtons draws it later this frame.
    ShowGreeting();
    DrawAtOwnPlace(mSky);
    DrawAtOwnPlace(mTitle1);
    // Each sweep is drawn straight after its own title word, so it lies over that word and under
    // everything drawn later.
    if (mSweeps[0].on)
    {
        DrawMesh(mSweeps[0].mesh, 0, 0);
    }
    DrawAtOwnPlace(mTitle2);
    if (mSweeps[1].on)
    {
        DrawMesh(mSweeps[1].mesh, 0, 0);
    }
    DrawAtOwnPlace(mBackground);
    DrawGirl();
    if (mMillSprite != nullptr)
    {
        // Turned by the mill's angle about its position, which UpdateMouse and MenuMill::Turn
        // advance.
        mMillSprite->DrawEx(mMillSprite->GetPosition().x, mMillSprite->GetPosition().y, 1.0f, 1.0f,
                            mMill.angle, 0.0f, 0.0f);
    }
    // The thief's lane runs in front of the windmill: he passes over its tower and sails.
    if (mThiefShown)
    {
        mThief.Draw(0, kThiefX, kThiefY, false);
    }
    DrawRewards();
    mBranch.Draw();
    // The tree's colour is set back to opaque white before each draw.
    mTree.SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    mTree.Draw();
    mLink.Draw();
    DrawButterflies(mButterflies);
    // The edge covers go over the butterflies and leaves; only the buttons and the sparkle lie
    // above them.
    for (Korrin::Sprite* cover : mEdgeCovers)
    {
        DrawAtOwnPlace(cover);
    }
    if (mButtons != nullptr)
    {
        mButtons->Draw();
    }
    if (mSparkle != nullptr)
    {
        mSparkle->Draw(Korrin::Vector2{0.0f, 0.0f});
    }
}

void MainMenu::DrawGirl()
{
    // The tails are drawn as plain pictures: their animation is never advanced.
    DrawAtOwnPlace(mTail1);
    DrawAtOwnPlace(mTail2);
    DrawMeshAtOwnPlace(mSkirt);
    DrawMeshAtOwnPlace(mApron);
    DrawAtOwnPlace(mHead);
    if (mEyes != nullptr && mEyes->GetFrameCount() > 0)
    {
        // The eye frame is clamped to the sheet's last frame; with two frames, a blink's frame 2
        // shows frame 1.
        const auto last = static_cast<std::uint16_t>(mEyes->GetFrameCount() - 1);
        mEyes->SetSrcRectF(mEyes->GetFrameRect(std::min(mEyeFrame, last)));
        DrawAtOwnPlace(mEyes);
    }
    DrawMeshAtOwnPlace(mBody);
    mHair.Draw();
    DrawAtOwnPlace(mFlower);
}
