/*
 * Draws a production building in one of two ways. A building for sale shows only its sign with the
 * kind's picture and its price. Otherwise it shows the construction mesh, or the current level's
 * mesh split at backCount into back and front parts, then the animated door sprite and the idle
 * sign. The front parts and the progress bar are drawn by DrawExtra, which Draw calls only while
 * the worker is not inside; while the worker is inside, the worker draws them over itself. Texture
 * index 0 is used while the worker is active and 1 otherwise, for the meshes and the door alike,
 * all placed from DrawOrigin.
 */
#include "engine/Gui/Font.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedMesh.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/Sprite.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Building/BuildingKind.h"
#include "game/Entity/Building/BuildingWorker.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Game/Tables/CostRecord.h"
#include "game/Util/AniMeshContainer.h"
#include "game/Util/HintArrow.h"
#include "game/Util/TextFormat.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Korrin
{
class Texture;
} // namespace Korrin

namespace
{

// The mesh origin relative to the building's position; side 1 (mirrored) uses its own x offset, so
// with mX 500 the origin x is 251 unmirrored and 621 mirrored.
constexpr float kOffsetX = -249.0f;
constexpr float kMirroredOffsetX = 121.0f;
constexpr float kOffsetY = -174.0f;
constexpr float kIdleSignLeft = 99.0f;
constexpr float kIdleSignRise = 70.0f;
constexpr Korrin::Vector2 kBuildingPageArrow{239.0f, 624.0f};
constexpr Korrin::Vector2 kWorkerPageArrow{580.0f, 662.0f};

// Truncates toward zero, so -3.7 becomes -3 and 3.7 becomes 3: positions left of zero round right
// rather than down.
int Whole(float value)
{
    return static_cast<int>(value);
}

} // namespace

std::uint16_t EntityBuilding::Texture() const
{
    return BuildingWorker::IsActive(mWorker) ? 0 : 1;
}

Korrin::Vector2 EntityBuilding::DrawOrigin() const
{
    return {mX + (mSide == 1 ? kMirroredOffsetX : kOffsetX), mY + kOffsetY};
}

void EntityBuilding::Draw()
{
    const bool highlight = mHover == 1 || mPressed == 1;
    if (IsForSale())
    {
        DrawForSale(highlight);
        return;
    }
    const Korrin::Vector2 origin = DrawOrigin();
    const std::uint16_t texture = Texture();
    BuildingStruct* level = CurrentLevel();
    if (level != nullptr)
    {
        // The mesh's own door part shows only at door frame 0; at any other frame DrawDoor draws
        // the door sprite in its place, so exactly one of the two is visible.
        if (AniMeshContainer::Entity* door = level->mesh->GetEntity(level->doorPart))
        {
            door->visible = mDoorFrame <= 0.0f;
        }
    }
    // While construction plays, its mesh replaces the level mesh and DrawExtra is skipped, so no
    // front parts or progress bar are drawn.
    if (mConstructionPlaying != 0 && mConstruction)
    {
        mConstruction->Draw(texture, Whole(origin.x), Whole(origin.y), highlight);
    }
    else if (level != nullptr)
    {
        level->mesh->DrawFirstEntities(texture, Whole(origin.x), Whole(origin.y), level->backCount,
                                       highlight);
        // Drawing the front here while the worker is inside would put it under the worker, and the
        // worker already draws it through DrawExtra.
        if (!IsWorkerInside())
        {
            DrawExtra();
        }
    }
    if (mDoorFrame > 0.0f && level != nullptr)
    {
        DrawDoor(*level, texture, highlight);
    }
    if (!BuildingWorker::IsActive(mWorker))
    {
        mIdleSign.Draw(0, Whole(mX - kIdleSignLeft), Whole(mY - kIdleSignRise), false);
    }
}

void EntityBuilding::DrawDoor(const BuildingStruct& level, std::uint16_t texture, bool highlight)
{
    if (level.door == nullptr || level.door->GetFrameCount() == 0)
    {
        return;
    }
    // The door frame is truncated, so 2.7 draws frame 2. The sprite is anchored at the door part's
    // first grid vertex, or at (0,0) when that part has no mesh or no vertices.
    const auto frame = static_cast<std::uint16_t>(mDoorFrame);
    Korrin::Vector2 vertex;
    if (AniMeshContainer::Entity* part = level.mesh->GetEntity(level.doorPart); part && part->mesh)
    {
        if (part->mesh->GetVertexCount() > 0)
        {
            const Korrin::Vertex& first = part->mesh->GridVertex(0, 0);
            vertex = {first.x, first.y};
        }
    }
    // A level without door offsets draws every door frame at offset 0.
    const float offset = frame < level.doorOffsets.size() ? level.doorOffsets[frame] : 0.0f;
    const Korrin::Vector2 origin = DrawOrigin();
    const Korrin::Rect& rect = level.door->GetFrameRect(frame);
    // Mirrored, the door extends left of the vertex: with origin x 621, vertex x 40, offset 5 and
    // frame width 30 it lands at 626; unmirrored with origin 251 it lands at 296.
    const float x = mSide == 1 ? origin.x + vertex.x - offset - rect.Width() : origin.x + vertex.x + offset;
    const Korrin::Vector2 at{static_cast<float>(Whole(x)), static_cast<float>(Whole(origin.y + vertex.y))};
    // The door takes the level mesh's texture for the current look, so it matches the building's
    // active or idle look.
    Korrin::Texture* look = level.mesh->GetTexture(texture);
    level.door->SetBlendMode(Korrin::RenderData::kBlendAlpha);
    level.door->DrawFrameTexture(at, frame, look);
    // The highlight is a second, additive pass of the same frame; the alpha blend is restored
    // afterwards, so later draws of this sprite are not lit.
    if (highlight)
    {
        level.door->SetBlendMode(Korrin::RenderData::kBlendAdd);
        level.door->DrawFrameTexture(at, frame, look);
        level.door->SetBlendMode(Korrin::RenderData::kBlendAlpha);
    }
}

void EntityBuilding::DrawExtra()
{
    const bool highlight = mHover == 1 || mPressed == 1;
    if (BuildingStruct* level = CurrentLevel())
    {
        const Korrin::Vector2 origin = DrawOrigin();
        level->mesh->DrawEntitiesFrom(Texture(), Whole(origin.x), Whole(origin.y), level->backCount,
                                      highlight);
    }
    DrawProgress();
}

void EntityBuilding::DrawProgress()
{
    if (mWorkProgress == 0.0f || mRunsLeft == kNoRun)
    {
        return;
    }
    // The progress doubles as the bar's alpha, so the bar fades in and out with mWorkProgress,
    // which Load keeps within 0 to 1.
    const float alpha = mWorkProgress;
    if (mBar[0] != nullptr)
    {
        mBar[0]->SetColour(1.0f, 1.0f, 1.0f, alpha);
        mBar[0]->Draw(Whole(mBarX), Whole(mBarY));
    }
    if (mBar[1] != nullptr)
    {
        // The fill rises as the remaining work falls.
        mBar[1]->SetColour(1.0f, 1.0f, 1.0f, alpha);
        mBar[1]->SetSrcRectF(
            {mFillRect.left, mFillRect.top + mRemainingWork, mFillRect.right, mFillRect.bottom});
        // The draw y moves down by the same amount the source top moves, so the fill's bottom
        // stays put while it shortens: with remaining work 100 it is drawn from mBarY + 131, 100
        // rows shorter.
        mBar[1]->Draw(Whole(mBarX + 9.0f), Whole(mBarY + 31.0f + mRemainingWork));
    }
    if (mCompletion != nullptr)
    {
        for (std::size_t i = 0; i < mCompletion->GetEmitterCount(); ++i)
        {
            mCompletion->GetBaseParticleSystem(i)->Draw({0.0f, 0.0f});
        }
    }
    if (mIcons != nullptr && mIcons->GetFrameCount() > 0 && mKind != nullptr)
    {
        // Both icon frames are clamped to the last frame. The upper one is runs left plus the
        // kind's base, so 2 runs with base 10 gives frame 12; mRunsLeft cannot be -1 here because
        // of the early return.
        const std::size_t last = mIcons->GetFrameCount() - 1;
        const auto clamp = [last](std::size_t frame)
        { return static_cast<std::uint16_t>(std::min(frame, last)); };
        mIcons->SetColour(1.0f, 1.0f, 1.0f, alpha);
        mIcons->DrawFrame(clamp(static_cast<std::size_t>(mRunsLeft) + mKind->upperIconBase),
                          Whole(mBarX + 8.0f), Whole(mBarY + 7.0f));
        mIcons->DrawFrame(clamp(mKind->lowerIcon), Whole(mBarX + 8.0f), Whole(mBarY + 129.0f));
    }
}

void EntityBuilding::DrawForSale(bool highlight)
{
    if (mSign == nullptr || mSign->GetFrameCount() == 0)
    {
        return;
    }
    const float x = mX + mSignOffset.x;
    const float y = mY + mSignOffset.y;
    mSign->SetBlendMode(Korrin::RenderData::kBlendAlpha);
    mSign->DrawFrame(0, Whole(x), Whole(y));
    if (highlight)
    {
        mSign->SetBlendMode(Korrin::RenderData::kBlendAdd);
        mSign->DrawFrame(0, Whole(x), Whole(y));
        mSign->SetBlendMode(Korrin::RenderData::kBlendAlpha);
    }
    // Frame 0 is the board; the kind's picture is the frame numbered by its ordinal, clamped to
    // the sheet's last frame.
    const std::size_t picture = std::min<std::size_t>(GetBuildingOrdinal(), mSign->GetFrameCount() - 1);
    mSign->DrawFrame(static_cast<std::uint16_t>(picture), Whole(x + 60.0f), Whole(y + 20.0f));
    if (mFont != nullptr)
    {
        // Highlighted, the price is drawn at half colour and half alpha.
        const Korrin::Colour colour =
            highlight ? Korrin::Colour{0.5f, 0.5f, 0.5f, 0.5f} : Korrin::Colour{1.0f, 1.0f, 1.0f, 1.0f};
        mFont->DrawWrapped({x + 69.0f, y - 1.0f + 61.0f, x + 125.0f, y - 1.0f + 83.0f},
                           TextFormat::Decimal(CostRecord::GetLevelValue(0, mCost)), 1.0f, 1.0f,
                           Korrin::Font::kAlignCentre, colour, 0.7f, 1.0f);
    }
}

void EntityBuilding::DrawOverlay()
{
    // The arrow is drawn only for a bought, selected building without an active worker, at a fixed
    // point for each of the two pages; any other panel mode draws nothing.
    if (IsForSale() || BuildingWorker::IsActive(mWorker) || !IsSelected() || !mHintArrow)
    {
        return;
    }
    if (mPanelMode == kBuildingMode)
    {
        mHintArrow->Draw(kBuildingPageArrow);
    }
    else if (mPanelMode == kWorkerMode)
    {
        mHintArrow->Draw(kWorkerPageArrow);
    }
}
