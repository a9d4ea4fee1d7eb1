/*
 * Adds the river backdrop's extras to the shared backdrop: two scrolling water meshes, a wheel
 * mesh turned each frame, and a list of animated objects read from a script. The base backdrop
 * calls LoadWater and LoadExtras from Init and UpdateExtras from Update. It draws the wheel before
 * its birds and the animals after them. The destructor gives the wheel and the animals' sprites
 * back to the sprite manager.
 */
#include "game/Game/Backdrop/Bk03.h"

#include "engine/Log/LogManager.h"
#include "engine/Render/AnimatedSprite.h" // IWYU pragma: keep (SpriteManager::Release converts it to its base)
#include "engine/Render/Mesh.h"
#include "engine/Render/SpriteManager.h"
#include "game/Util/AnimatedObject.h"
#include "game/Util/RotateMesh.h"

#include <cstddef>
#include <memory>

namespace
{
constexpr float kMillWheelSpeed = -0.125f;
constexpr float kWheelAlpha = 0.75f;
} // namespace

Bk03::Bk03() : LevelBackdrop({"bk03_sky.lua", "bk3.jpg", 710.0f, "bk03_birds.lua", 1.0f}) {}

Bk03::~Bk03()
{
    Korrin::LogManager::GetInstance()->Write("Bk03::~Bk03()");
    // The wheel and each animal's sprite came from the sprite manager in LoadExtras and go back to
    // it here; the base destructor then releases the sky, image, bird sprite and water.
    Korrin::SpriteManager::Release(mWheel);
    for (std::size_t index = 0; index < mAnimals.GetCount(); ++index)
    {
        auto* sprite = mAnimals.Get(index)->GetSprite();
        Korrin::SpriteManager::Release(sprite);
    }
}

void Bk03::LoadWater()
{
    // Both meshes come from one script, picked by table name; the pond scrolls at half the river's
    // rate (0.005 against 0.01).
    AddWater("river_1", "bk03_water.lua", 0.01f);
    AddWater("pond", "bk03_water.lua", 0.005f);
}

void Bk03::LoadExtras()
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        // The wheel is a square of kWheelSize (96) per side, made only when a sprite manager
        // exists; otherwise mWheel stays null and update and draw skip it.
        mWheel = sprites->CreateMesh("bk03_whell.png", kWheelSize, kWheelSize);
        // The alpha of 0.75 lets the picture show partly through the wheel.
        mWheel->SetColour(1.0f, 1.0f, 1.0f, kWheelAlpha);
    }
    mAnimals.Load("bk03_animal.lua", "AllObjects");
}

void Bk03::UpdateExtras(float dt)
{
    if (mWheel != nullptr)
    {
        RotateMesh(*mWheel, dt, kMillWheelSpeed, 0.5f, 0.5f);
    }
    for (std::size_t index = 0; index < mAnimals.GetCount(); ++index)
    {
        mAnimals.Get(index)->Update(dt);
    }
}

void Bk03::DrawBeforeBirds()
{
    if (mWheel != nullptr)
    {
        // Drawn as one cell at the fixed square from the header, before the birds, so they fly
        // over it.
        mWheel->DrawCells(static_cast<int>(kWheelX), static_cast<int>(kWheelY), 1, 1);
    }
}

void Bk03::DrawAfterBirds()
{
    for (std::size_t index = 0; index < mAnimals.GetCount(); ++index)
    {
        // Disabled animals still update in UpdateExtras but are not drawn.
        if (mAnimals.Get(index)->IsEnabled())
        {
            mAnimals.Get(index)->Draw();
        }
    }
}
