/*
 * Records the rectangles drawn since the last copy; once marked whole, or once the rectangles
 * would pass kMostParts, it keeps only the whole flag until Shown clears both.
 */
#include "platform/Raster/ShownChanges.h"

namespace Platform
{

void ShownChanges::Add(const std::vector<PixelRect>& parts)
{
    if (mWhole)
    {
        return;
    }
    if (mParts.size() + parts.size() > kMostParts)
    {
        AddWhole();
        return;
    }
    mParts.insert(mParts.end(), parts.begin(), parts.end());
}

void ShownChanges::AddWhole()
{
    mWhole = true;
    mParts.clear();
}

void ShownChanges::Shown()
{
    mWhole = false;
    mParts.clear();
}

} // namespace Platform
