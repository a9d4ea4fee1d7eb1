#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform
{

// A picture's pixels: from the shared PixelArena where it serves the size, else from the heap.
class PixelMemory
{
public:
    enum class Contents
    {
        Zeroed,
        Unset, // the owner writes every pixel before any is read
    };

    PixelMemory() = default;
    PixelMemory(std::size_t pixels, Contents contents);
    ~PixelMemory();
    PixelMemory(PixelMemory&& other) noexcept;
    PixelMemory& operator=(PixelMemory&& other) noexcept;
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;

    std::uint32_t* get() const { return mPixels; }

private:
    void Release() noexcept;

    std::uint32_t* mPixels = nullptr;
    std::size_t mArenaBytes = 0; // 0 for heap memory
};

} // namespace Platform
