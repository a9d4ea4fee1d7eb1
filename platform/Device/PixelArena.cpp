#include "platform/Device/PixelArena.h"

#include <algorithm>
#include <sys/mman.h>

namespace Platform
{

namespace
{

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

} // namespace

PixelArena& PixelArena::Shared()
{
    // Never destroyed: a picture that outlives the statics still gives its memory back to it.
    static PixelArena* const arena = new PixelArena;
    return *arena;
}

PixelArena::~PixelArena()
{
    for (const Chunk& chunk : mChunks)
    {
        munmap(chunk.base, kChunkBytes);
    }
}

std::uint8_t* PixelArena::MapChunk()
{
    // Mapped a huge page larger than needed, so that a start on a huge page's boundary lies inside; the rest
    // goes back at once.
    const std::size_t span = kChunkBytes + kHugePageBytes;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
    {
        return nullptr;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    if (aligned > start)
    {
        munmap(mapped, aligned - start);
    }
    if (start + span > aligned + kChunkBytes)
    {
        munmap(reinterpret_cast<void*>(aligned + kChunkBytes), start + span - (aligned + kChunkBytes));
    }
    // Only advice: where the system refuses, the pixels lie in small pages and work the same.
    madvise(reinterpret_cast<void*>(aligned), kChunkBytes, MADV_HUGEPAGE);
    return reinterpret_cast<std::uint8_t*>(aligned);
}

void* PixelArena::Take(std::size_t bytes)
{
    if (bytes < kGranuleBytes || bytes > kChunkBytes)
    {
        return nullptr;
    }
    const std::size_t granules = (bytes + kGranuleBytes - 1) / kGranuleBytes;
    const std::lock_guard<std::mutex> lock(mMutex);
    std::size_t first = 0;
    for (Chunk& chunk : mChunks)
    {
        if (TakeFrom(chunk, granules, first))
        {
            return chunk.base + first * kGranuleBytes;
        }
    }
    std::uint8_t* base = MapChunk();
    if (base == nullptr)
    {
        return nullptr;
    }
    mChunks.push_back({base, {{0, kGranulesPerChunk}}});
    TakeFrom(mChunks.back(), granules, first);
    return base + first * kGranuleBytes;
}

bool PixelArena::TakeFrom(Chunk& chunk, std::size_t granules, std::size_t& first)
{
    // The smallest run that fits, so that large pictures still find room.
    auto best = chunk.free.end();
    for (auto run = chunk.free.begin(); run != chunk.free.end(); ++run)
    {
        if (run->count >= granules && (best == chunk.free.end() || run->count < best->count))
        {
            best = run;
        }
    }
    if (best == chunk.free.end())
    {
        return false;
    }
    first = best->first;
    best->first += granules;
    best->count -= granules;
    if (best->count == 0)
    {
        chunk.free.erase(best);
    }
    return true;
}

void PixelArena::Give(void* memory, std::size_t bytes)
{
    if (memory == nullptr)
    {
        return;
    }
    const std::size_t granules = (bytes + kGranuleBytes - 1) / kGranuleBytes;
    const auto* address = static_cast<const std::uint8_t*>(memory);
    const std::lock_guard<std::mutex> lock(mMutex);
    for (auto chunk = mChunks.begin(); chunk != mChunks.end(); ++chunk)
    {
        if (address < chunk->base || address >= chunk->base + kChunkBytes)
        {
            continue;
        }
        const Run joined =
            GiveTo(*chunk, static_cast<std::size_t>(address - chunk->base) / kGranuleBytes, granules);
        ReleasePages(*chunk, joined);
        const bool wholeFree = chunk->free.size() == 1 && chunk->free.front().count == kGranulesPerChunk;
        if (wholeFree && mChunks.size() > 1)
        {
            munmap(chunk->base, kChunkBytes);
            mChunks.erase(chunk);
        }
        return;
    }
}

void PixelArena::ReleasePages(const Chunk& chunk, const Run& run)
{
    // The huge pages wholly inside a free run go back to the system (a next use finds them zeroed), so
    // that the pictures of a level left behind do not keep their memory.
    const std::size_t start =
        (run.first * kGranuleBytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    const std::size_t end = (run.first + run.count) * kGranuleBytes / kHugePageBytes * kHugePageBytes;
    if (end > start)
    {
        madvise(chunk.base + start, end - start, MADV_DONTNEED);
    }
}

PixelArena::Run PixelArena::GiveTo(Chunk& chunk, std::size_t first, std::size_t granules)
{
    auto next = std::lower_bound(chunk.free.begin(), chunk.free.end(), first,
                                 [](const Run& run, std::size_t at) { return run.first < at; });
    auto run = chunk.free.insert(next, Run{first, granules});
    // Joined with the runs it touches on either side.
    auto after = run + 1;
    if (after != chunk.free.end() && run->first + run->count == after->first)
    {
        run->count += after->count;
        run = chunk.free.erase(after) - 1;
    }
    if (run != chunk.free.begin())
    {
        auto before = run - 1;
        if (before->first + before->count == run->first)
        {
            before->count += run->count;
            chunk.free.erase(run);
            return *before;
        }
    }
    return *run;
}

std::size_t PixelArena::ChunkCount() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mChunks.size();
}

} // namespace Platform
