#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Platform
{

// Memory for pictures' pixels, carved out of large mappings that lie in huge pages where the system grants
// them. A frame drawn after the game slept finds the pages of its pictures anew, each a walk of the page
// tables (twice over in a virtual machine); in small pages every row of a wide picture is a page of its
// own, in a huge page hundreds of rows share one. Requests under a granule, or over a chunk, are left to
// the heap. The huge pages wholly inside what is given back go back to the system.
class PixelArena
{
public:
    static constexpr std::size_t kGranuleBytes = std::size_t{64} << 10;
    static constexpr std::size_t kChunkBytes = std::size_t{64} << 20;

    // The arena all pictures share, never destroyed.
    static PixelArena& Shared();

    PixelArena() = default;
    ~PixelArena();
    PixelArena(const PixelArena&) = delete;
    PixelArena& operator=(const PixelArena&) = delete;

    // Memory for bytes, rounded up to whole granules, its contents left from any earlier use; null where the
    // heap should serve instead (too small, too large, or no mapping to be had).
    void* Take(std::size_t bytes);
    // Gives back what Take gave for the same bytes. A chunk left wholly free goes, but for the last one.
    void Give(void* memory, std::size_t bytes);
    std::size_t ChunkCount() const;

private:
    // A run of free granules of a chunk, [first, first + count).
    struct Run
    {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    struct Chunk
    {
        std::uint8_t* base = nullptr;
        std::vector<Run> free; // in order, never touching
    };
    static constexpr std::size_t kGranulesPerChunk = kChunkBytes / kGranuleBytes;

    static bool TakeFrom(Chunk& chunk, std::size_t granules, std::size_t& first);
    // Returns the free run the granules joined.
    static Run GiveTo(Chunk& chunk, std::size_t first, std::size_t granules);
    static void ReleasePages(const Chunk& chunk, const Run& run);
    static std::uint8_t* MapChunk();

    mutable std::mutex mMutex;
    std::vector<Chunk> mChunks;
};

} // namespace Platform
