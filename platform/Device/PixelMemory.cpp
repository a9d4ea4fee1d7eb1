/*
 * Takes a picture's pixels from the shared arena when it accepts the size, otherwise from the
 * heap, and records which one served so that release returns the memory to the same place; moves
 * hand over the pointer and that record and leave the source empty.
 */
#include "platform/Device/PixelMemory.h"

#include "platform/Device/PixelArena.h"

#include <algorithm>
#include <utility>

namespace Platform
{

PixelMemory::PixelMemory(std::size_t pixels, Contents contents)
{
    const std::size_t bytes = pixels * sizeof(std::uint32_t);
    if (void* memory = PixelArena::Shared().Take(bytes))
    {
        mPixels = static_cast<std::uint32_t*>(memory);
        mArenaBytes = bytes;
        if (contents == Contents::Zeroed)
        {
            std::fill_n(mPixels, pixels, 0u); // memory given back by an earlier picture
        }
        return;
    }
    // The value-initialising form of new zeroes the pixels, while the plain form leaves them unset
    // for the Unset case.
    mPixels = contents == Contents::Zeroed ? new std::uint32_t[pixels]() : new std::uint32_t[pixels];
}

PixelMemory::~PixelMemory()
{
    Release();
}

PixelMemory::PixelMemory(PixelMemory&& other) noexcept
    : mPixels(std::exchange(other.mPixels, nullptr)), mArenaBytes(std::exchange(other.mArenaBytes, 0))
{
}

PixelMemory& PixelMemory::operator=(PixelMemory&& other) noexcept
{
    if (this != &other)
    {
        Release();
        mPixels = std::exchange(other.mPixels, nullptr);
        mArenaBytes = std::exchange(other.mArenaBytes, 0);
    }
    return *this;
}

void PixelMemory::Release() noexcept
{
    // A nonzero arena size marks arena memory, and Give needs the same byte count that Take was
    // asked for.
    if (mArenaBytes != 0)
    {
        PixelArena::Shared().Give(mPixels, mArenaBytes);
    }
    else
    {
        delete[] mPixels;
    }
    mPixels = nullptr;
    mArenaBytes = 0;
}

} // namespace Platform
