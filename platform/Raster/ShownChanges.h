#pragma once

#include "platform/Device/PixelRect.h"

#include <cstddef>
#include <vector>

namespace Platform
{

// The parts of the back buffer drawn anew since it was last copied onto the window, so that a copy onto
// rows that still hold that frame takes only them: all of it before a first copy, after a run drawn whole
// or a reset, and when the parts grow too many to keep. The memory is kept from frame to frame.
class ShownChanges
{
public:
    ShownChanges() { mParts.reserve(kMostParts); }

    void Add(const std::vector<PixelRect>& parts);
    void AddWhole();
    bool Whole() const { return mWhole; }
    const std::vector<PixelRect>& Parts() const { return mParts; }
    // The back buffer was copied onto the window as it is now.
    void Shown();

private:
    static constexpr std::size_t kMostParts = 512;

    bool mWhole = true;
    std::vector<PixelRect> mParts;
};

} // namespace Platform
