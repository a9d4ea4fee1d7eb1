/*
 * Works out where each bone of a skeleton sits in the world and draws its sprite there, turned,
 * scaled and mirrored. UpdatePosition turns a bone's offset by its own scale, mirror flags and
 * angle, adds the parent's world position, then moves on to the children. Draw and
 * GetPictureBounds both use DrawnPivot and the same frame choice, so the bounds match what is
 * drawn. A bone holds a sprite from the sprite manager, and its destructor hands that sprite back.
 */
#include "engine/Render/Bone.h"

#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Util/CheckedInteger.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Korrin
{

Bone::Bone(std::string name) : mName(std::move(name)) {}

Bone::~Bone()
{
    // The sprite is handed back only while the sprite manager still exists; if the manager is
    // gone, nothing is deleted here.
    if (SpriteManager* sprites = SpriteManager::Peek(); sprites != nullptr && mSprite != nullptr)
    {
        sprites->DeleteSprite(mSprite);
    }
}

Vector2 Bone::DrawnPivot() const
{
    // Example: pivot (10, 4), scale (2, 1) and horizontal mirroring give (-20, 4).
    Vector2 pivot{mPivot.x * mScale.x, mPivot.y * mScale.y};
    if (mMirrorHorizontal)
    {
        pivot.x = -pivot.x;
    }
    if (mMirrorVertical)
    {
        pivot.y = -pivot.y;
    }
    return pivot;
}

void Bone::Draw()
{
    if (mSprite == nullptr)
    {
        return;
    }
    mSprite->SetMirrorH(mMirrorHorizontal);
    mSprite->SetMirrorV(mMirrorVertical);
    // The source rectangle is set again after the mirror flags change, so the sprite works out its
    // coordinates with the new flags.
    mSprite->SetSrcRectF(mSprite->GetSrcRect());
    const Vector2 pivot = DrawnPivot();
    if (mSprite->GetFrameCount() == 0)
    {
        mSprite->DrawEx(mWorldPosition.x, mWorldPosition.y, mScale.x, mScale.y, mAngle, pivot.x, pivot.y);
        return;
    }
    // A frame from an animation's key may be anything: the sprite clamps it to its last frame.
    mSprite->DrawFrameEx(CheckedInteger<std::uint16_t>(mFrame), mWorldPosition.x, mWorldPosition.y, mScale.x,
                         mScale.y, mAngle, pivot.x, pivot.y);
}

std::optional<Rect> Bone::GetPictureBounds() const
{
    if (mSprite == nullptr)
    {
        return std::nullopt;
    }
    // Example: with 3 frames and a key frame of 7, frame 2 is measured. A sprite with no frames is
    // measured by its whole source rectangle, as Draw does.
    const std::size_t frames = mSprite->GetFrameCount();
    // The frame Draw shows: the key's frame, clamped to the last one.
    const auto frame = static_cast<std::uint16_t>(
        frames == 0 ? 0 : std::min<std::size_t>(CheckedInteger<std::uint16_t>(mFrame), frames - 1));
    const Rect& source = frames == 0 ? mSprite->GetSrcRect() : mSprite->GetFrameRect(frame);
    const Vector2 pivot = DrawnPivot();
    const std::array<Vector2, 4> corners = Sprite::QuadEx(source, mWorldPosition.x, mWorldPosition.y,
                                                          mScale.x, mScale.y, mAngle, pivot.x, pivot.y);
    // The box starts as the first corner alone, and each corner widens it, so a turned quad gets
    // its full axis-aligned extent.
    Rect bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vector2& corner : corners)
    {
        bounds = bounds.United({corner.x, corner.y, corner.x, corner.y});
    }
    return bounds;
}

void Bone::UpdatePosition(bool recursive)
{
    // A bone with no parent keeps the world position its owner set. Only its children are moved
    // from it.
    if (mParent != nullptr)
    {
        Vector2 offset{mOffset.x * mScale.x, mOffset.y * mScale.y};
        if (mMirrorHorizontal)
        {
            offset.x = -offset.x;
        }
        if (mMirrorVertical)
        {
            offset.y = -offset.y;
        }
        // Only the bone's own angle turns its offset. Example: offset (10, 0), scale 1, angle pi/2
        // gives (0, 10) plus the parent's world position.
        const float c = std::cos(mAngle);
        const float s = std::sin(mAngle);
        mWorldPosition.x = offset.x * c - offset.y * s + mParent->mWorldPosition.x;
        mWorldPosition.y = offset.y * c + offset.x * s + mParent->mWorldPosition.y;
    }
    if (recursive)
    {
        // Children are updated after their parent because each one reads the parent's new world
        // position. The map visits them in name order.
        for (const auto& [name, child] : mChildren)
        {
            child->UpdatePosition(true);
        }
    }
}

} // namespace Korrin
