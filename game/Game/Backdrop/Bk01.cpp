/*
 * Sets up the mill backdrop on top of LevelBackdrop. The river's water mesh has its vertices
 * replaced by kRiver. Three sail meshes are created, skewed by kSailSkew, turned each frame and
 * drawn after the birds at kSailPositions. The destructor gives the sails back to the sprite
 * manager.
 */
#include "game/Game/Backdrop/Bk01.h"

#include "engine/Log/LogManager.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/SpriteManager.h"
#include "game/Util/RotateMesh.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace
{
constexpr float kSailSpeed = 0.1f;
} // namespace

Bk01::Bk01() : LevelBackdrop({"bk01_sky.lua", "bk1.jpg", 722.0f, "bk01_birds.lua", 0.5f}) {}

Bk01::~Bk01()
{
    Korrin::LogManager::GetInstance()->Write("Bk01::~Bk01()");
    for (Korrin::Mesh*& sail : mSails)
    {
        Korrin::SpriteManager::Release(sail);
    }
}

void Bk01::LoadWater()
{
    AddWater("Wat1", "bk01_water.lua", 0.01f);
    // The water just added is the last entry of mWater.
    Korrin::Mesh* river = mWater.back().mesh;
    // Only a grid of 2 columns by 4 rows fits kRiver; any other shape keeps the water mesh as
    // loaded.
    if (river == nullptr || river->GetVertexColumns() != 2 || river->GetVertexRows() != 4)
    {
        return;
    }
    for (std::uint16_t row = 0; row < 4; ++row)
    {
        for (std::uint16_t column = 0; column < 2; ++column)
        {
            // Column 0 takes the left bank and column 1 the right, so row 1 becomes (500, 449) and
            // (577, 447).
            river->GridVertex(row, column).x = kRiver[row][column][0];
            river->GridVertex(row, column).y = kRiver[row][column][1];
        }
    }
}

void Bk01::LoadExtras()
{
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    if (sprites == nullptr)
    {
        return;
    }
    for (std::size_t s = 0; s < mSails.size(); ++s)
    {
        mSails[s] = sprites->CreateMesh("Mill01.png", kSailSize, kSailSize);
        // The picture is larger than the sail's square: all of it, so the cross turns about its hub.
        mSails[s]->SetTextureRect(0, 0, mSails[s]->GetTextureWidth(), mSails[s]->GetTextureHeight());
        // Given as (row, column) in kSailSkew's corner order, so {0, 1} is the top-right corner.
        const std::uint16_t corners[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (std::size_t c = 0; c < 4; ++c)
        {
            Korrin::Vertex& vertex = mSails[s]->GridVertex(corners[c][0], corners[c][1]);
            // The offsets are added to the mesh's own vertices; sail 0's top-left corner moves by
            // (7, 7).
            vertex.x += kSailSkew[s][c][0];
            vertex.y += kSailSkew[s][c][1];
        }
    }
}

void Bk01::UpdateExtras(float dt)
{
    for (Korrin::Mesh* sail : mSails)
    {
        // Sails are null when no sprite manager existed at load.
        if (sail != nullptr)
        {
            RotateMesh(*sail, dt, kSailSpeed, 0.5f, 0.5f);
        }
    }
}

void Bk01::DrawAfterBirds()
{
    for (std::size_t s = 0; s < mSails.size(); ++s)
    {
        if (mSails[s] != nullptr)
        {
            // The positions are truncated to whole pixels, and each sail is drawn as one cell.
            mSails[s]->DrawCells(static_cast<int>(kSailPositions[s][0]),
                                 static_cast<int>(kSailPositions[s][1]), 1, 1);
        }
    }
}
