#pragma once

#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Texture.h"
#include "platform/Device/DeviceTexture.h"

#include <cstdint>

namespace TestSupport
{

// How a frame of the thief's cage looks, measured on its pictures: how far the front bars stop above
// the floor of the back wall, in the cage's middle columns (where the thief stands).
struct CageLook
{
    bool drawn = false; // both pictures show something in this frame
    int height = 0;     // from the top of the back wall to the bottom of its floor
    int gap = 0;        // from the lowest row of the front bars to the bottom of the floor

    // A gap under an eighth of the cage's height reads as shut: the thief could not slip out.
    bool LooksClosed() const { return drawn && gap * 8 < height; }
};

namespace CageLookDetail
{

// A pixel this opaque shows (the back wall's faint shade and bars among them).
constexpr std::uint32_t kSeen = 40;

// The highest and lowest rows of the frame with a pixel seen in its middle half; -1 when none.
inline void OpaqueRows(const Korrin::AnimatedSprite& sprite, std::uint16_t frame, int& highest, int& lowest)
{
    highest = -1;
    lowest = -1;
    const Korrin::Texture* texture = sprite.GetTexture();
    const Platform::DeviceTexture* pixels = texture != nullptr ? texture->GetDeviceTexture() : nullptr;
    if (pixels == nullptr || frame >= sprite.GetFrameCount())
    {
        return;
    }
    const Korrin::Rect& rect = sprite.GetFrameRect(frame);
    const int left = static_cast<int>(rect.left);
    const int width = static_cast<int>(rect.right - rect.left);
    for (int y = static_cast<int>(rect.top); y < static_cast<int>(rect.bottom) && y < pixels->Height(); ++y)
    {
        for (int x = left + width / 4; x < left + width * 3 / 4 && x < pixels->Width(); ++x)
        {
            if ((pixels->At(x, y) >> 24) >= kSeen)
            {
                highest = highest < 0 ? y : highest;
                lowest = y;
                break;
            }
        }
    }
}

} // namespace CageLookDetail

inline CageLook LookOfCage(const Korrin::AnimatedSprite& front, const Korrin::AnimatedSprite& back,
                           std::uint16_t frame)
{
    int frontTop = 0;
    int frontBottom = 0;
    int backTop = 0;
    int backBottom = 0;
    CageLookDetail::OpaqueRows(front, frame, frontTop, frontBottom);
    CageLookDetail::OpaqueRows(back, frame, backTop, backBottom);
    CageLook look;
    look.drawn = frontBottom >= 0 && backBottom >= 0;
    if (look.drawn)
    {
        // Both frames are cut from the same place of same-sized sheets: rows compare as they are.
        look.height = backBottom - backTop;
        look.gap = backBottom - frontBottom;
    }
    return look;
}

} // namespace TestSupport
