#pragma once

#include "platform/Device/PixelRect.h"
#include "platform/Raster/Rasterizer.h"

#include <cstddef>
#include <cstdint>

namespace Platform
{

// Where a draw's first quad replaces whatever lies under it, so that what was drawn there before never
// shows: a quad upright on the target drawn with blending and the alpha test off, or one of a single
// opaque colour blended alpha (a copy, as the rasterizer blends it) over texels that are opaque there. A
// quad whose texture is opaque only in parts (a backdrop with a transparent sky) replaces the pixels that
// sample only its opaque texels, when its texels run upright with the target's pixels.
class OpaqueCover
{
public:
    // The cover of a draw of indexed triangles; none unless its first two triangles make such a quad.
    static OpaqueCover Of(const RasterState& state, const ScreenVertex* vertices, std::size_t vertexCount,
                          const std::uint16_t* indices, std::size_t primitives);

    // The pixels replaced whatever the texels are: all the quad covers when its texels are opaque, else
    // none.
    const PixelRect& Whole() const { return mWhole; }
    // Whether every pixel of the rectangle is replaced.
    bool Hides(const PixelRect& pixels) const;
    // The pixels Hides may answer yes for: the quad's.
    const PixelRect& Reach() const { return mCovered; }

private:
    // The texels the pixels' samples read, filtered or not; empty where they may wrap.
    PixelRect TexelsRead(const PixelRect& pixels) const;

    PixelRect mCovered;
    PixelRect mWhole;
    const DeviceTexture* mTexture = nullptr; // set only when its texels decide, rectangle by rectangle
    bool mClamps = false;
    // The texel coordinates at pixel centre (0, 0) and their steps a pixel across and down.
    double mS0 = 0.0;
    double mSPerPixel = 0.0;
    double mT0 = 0.0;
    double mTPerPixel = 0.0;
};

} // namespace Platform
