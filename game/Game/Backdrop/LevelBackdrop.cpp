/*
 * Builds one level's backdrop from a set of file names and runs it. Create picks a subclass by
 * background type. Init loads the sky, picture, bird sprite, water and bird paths, calling the
 * subclass's LoadWater and LoadExtras hooks. Update moves the birds, scrolls the water and steps
 * the sky. Draw paints water, sky, picture, the subclass's before-birds layer, the birds and its
 * after-birds layer; the destructor returns the loaded drawables to the sprite manager.
 */
#include "game/Game/Backdrop/LevelBackdrop.h"

#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/CheckedInteger.h"
#include "game/Game/Backdrop/Bk01.h"
#include "game/Game/Backdrop/Bk02.h"
#include "game/Game/Backdrop/Bk03.h"
#include "game/Game/Backdrop/Bk04.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

namespace
{
constexpr float kBirdSpeed = 100.0f;
constexpr float kBirdScale = 0.5f;
constexpr float kBackdropWidth = 1024.0f;
constexpr float kFirstBirdFrameSpeed = 10.0f;
constexpr float kSecondBirdFrameSpeed = 11.0f;
} // namespace

// Type 1 gives Bk02, 2 gives Bk03 and 3 gives Bk04; 0 and every other value give Bk01.
LevelBackdrop* LevelBackdrop::Create(std::uint32_t type)
{
    switch (type)
    {
    case 1:
        return new Bk02();
    case 2:
        return new Bk03();
    case 3:
        return new Bk04();
    default:
        return new Bk01();
    }
}

LevelBackdrop::~LevelBackdrop()
{
    // The drawables go back to the sprite manager with the level: each level makes its own, which would
    // otherwise pile up level after level.
    Korrin::SpriteManager::Release(mSky, mImage, mBirdSprite);
    for (Water& water : mWater)
    {
        Korrin::SpriteManager::Release(water.mesh);
    }
}

void LevelBackdrop::Init()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    // Without a sprite manager nothing loads and every pointer stays null; Update and Draw check
    // the sky, image and bird sprite for that.
    if (sprites == nullptr)
    {
        return;
    }
    mSky = sprites->LoadAnimatedSprite("Sky", mFiles.sky);
    if (mFiles.birds != nullptr)
    {
        mBirdSprite = sprites->LoadAnimatedSprite("Bird", mFiles.birds);
    }
    mImage = sprites->CreateSprite(mFiles.image);
    // The source rectangle is the full 1024-pixel width by the height given in the files, for
    // example 710 for Bk03.
    mImage->SetSrcRect(0, 0, static_cast<int>(kBackdropWidth), static_cast<int>(mFiles.imageHeight));
    LoadWater();
    if (mFiles.birds != nullptr)
    {
        // Exactly two birds, each on its own named path in the birds script, at one speed but with
        // frame rates of 10 and 11.
        mBirds.resize(2);
        const char* paths[2] = {"BirdPath1", "BirdPath2"};
        const float speeds[2] = {kFirstBirdFrameSpeed, kSecondBirdFrameSpeed};
        for (std::size_t b = 0; b < mBirds.size(); ++b)
        {
            mBirds[b].path.Load(paths[b], mFiles.birds);
            mBirds[b].path.SetVelocity(kBirdSpeed);
            mBirds[b].frameSpeed = speeds[b];
        }
    }
    LoadExtras();
}

void LevelBackdrop::AddWater(const std::string& table, const std::string& script, float scrollRate)
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        mWater.push_back({sprites->LoadMesh(table, script), scrollRate});
    }
}

void LevelBackdrop::UpdateBird(Bird& bird, float dt) const
{
    bird.frame += bird.frameSpeed * dt;
    const auto frames = static_cast<float>(mBirdSprite != nullptr ? mBirdSprite->GetFrameCount() : 0);
    // frame counts up in fractions and wraps to 0 once it reaches the frame count. Example: with 4
    // frames, speed 10 and dt 0.05 it gains 0.5 a step, so the eighth step reaches 4.0 and wraps.
    if (bird.frame >= frames)
    {
        bird.frame = 0.0f;
    }
    bird.path.Update(dt, bird.position);
}

bool LevelBackdrop::Update(float dt)
{
    for (Bird& bird : mBirds)
    {
        UpdateBird(bird, dt);
    }
    for (Water& water : mWater)
    {
        for (std::uint16_t row = 0; row < water.mesh->GetVertexRows(); ++row)
        {
            for (std::uint16_t column = 0; column < water.mesh->GetVertexColumns(); ++column)
            {
                // Lowering every vertex's v by dt times the rate slides the texture along the
                // mesh; v is not wrapped here.
                water.mesh->GridVertex(row, column).v -= dt * water.scrollRate;
            }
        }
    }
    UpdateExtras(dt);
    if (mSky != nullptr)
    {
        mSky->Update(dt);
    }
    return true;
}

void LevelBackdrop::Draw()
{
    for (Water& water : mWater)
    {
        water.mesh->DrawCells(0, 0, water.mesh->GetVertexColumns(), water.mesh->GetVertexRows());
    }
    if (mSky != nullptr)
    {
        mSky->Draw();
    }
    if (mImage != nullptr)
    {
        mImage->Draw(0, 0);
    }
    DrawBeforeBirds();
    // Birds are skipped when there is no bird sprite or it has no frames, which also keeps
    // GetFrameCount() - 1 from going below zero.
    if (mBirdSprite != nullptr && mBirdSprite->GetFrameCount() > 0)
    {
        mBirdSprite->SetColour(1.0f, 1.0f, 1.0f, mFiles.birdAlpha);
        for (const Bird& bird : mBirds)
        {
            // Rounding can reach the frame count (3.6 of 4 frames rounds to 4), so the index is
            // clamped to the last frame, 3.
            const auto frame = static_cast<std::uint16_t>(
                std::min<std::size_t>(Korrin::CheckedInteger<std::uint16_t>(std::round(bird.frame)),
                                      mBirdSprite->GetFrameCount() - 1));
            // Both birds share the one sprite, drawn at half scale with the alpha given in the
            // files.
            mBirdSprite->DrawFrameEx(frame, bird.position.x, bird.position.y, kBirdScale, kBirdScale, 0.0f,
                                     0.0f, 0.0f);
        }
    }
    DrawAfterBirds();
}
