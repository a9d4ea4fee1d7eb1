#include "platform/Device/PixelArena.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{

using Platform::PixelArena;
constexpr std::size_t kGranule = PixelArena::kGranuleBytes;

TEST(PixelArena, GivesBackRunsThatJoinAndAreTakenAgain)
{
    PixelArena arena;
    EXPECT_EQ(arena.Take(kGranule - 1), nullptr) << "under a granule: the heap's";
    EXPECT_EQ(arena.Take(PixelArena::kChunkBytes + 1), nullptr) << "over a chunk: the heap's";
    EXPECT_EQ(arena.ChunkCount(), 0u);

    auto* first = static_cast<std::uint8_t*>(arena.Take(kGranule));
    auto* second = static_cast<std::uint8_t*>(arena.Take(2 * kGranule - 100)); // two granules
    auto* third = static_cast<std::uint8_t*>(arena.Take(kGranule));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % (std::size_t{2} << 20), 0u) << "on a huge page";
    EXPECT_EQ(second, first + kGranule);
    EXPECT_EQ(third, first + 3 * kGranule);

    // The hole the second leaves takes a picture that fits it rather than the rest of the chunk.
    arena.Give(second, 2 * kGranule - 100);
    EXPECT_EQ(arena.Take(2 * kGranule), second);
    arena.Give(second, 2 * kGranule);

    // Given back in any order, the runs join: the whole chunk is one run again.
    arena.Give(first, kGranule);
    arena.Give(third, kGranule);
    EXPECT_EQ(arena.Take(PixelArena::kChunkBytes), first);
    EXPECT_EQ(arena.ChunkCount(), 1u);

    // A full chunk makes a second; the second goes when wholly free, the last one stays.
    void* more = arena.Take(kGranule);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(arena.ChunkCount(), 2u);
    arena.Give(more, kGranule);
    EXPECT_EQ(arena.ChunkCount(), 1u);
    arena.Give(first, PixelArena::kChunkBytes);
    EXPECT_EQ(arena.ChunkCount(), 1u);
}

TEST(PixelArena, AFreeRunGivesItsWholeHugePagesBackToTheSystem)
{
    PixelArena arena;
    constexpr std::size_t kBytes = std::size_t{4} << 20;
    auto* memory = static_cast<std::uint8_t*>(arena.Take(kBytes));
    ASSERT_NE(memory, nullptr);
    std::fill_n(memory, kBytes, std::uint8_t{0xAB});
    arena.Give(memory, kBytes);
    // Taken again, the same memory reads as the system's fresh pages do.
    ASSERT_EQ(arena.Take(kBytes), memory);
    EXPECT_EQ(std::count(memory, memory + kBytes, std::uint8_t{0}), static_cast<std::ptrdiff_t>(kBytes));
    arena.Give(memory, kBytes);
}

TEST(PixelArena, ThreadsTakingAndGivingAtOnceNeverShareMemory)
{
    PixelArena arena;
    auto work = [&arena](std::uint8_t mark)
    {
        std::uint32_t seed = mark;
        for (int round = 0; round < 200; ++round)
        {
            seed = seed * 1664525u + 1013904223u;
            const std::size_t bytes = kGranule + (seed >> 8) % (6 * kGranule);
            auto* memory = static_cast<std::uint8_t*>(arena.Take(bytes));
            ASSERT_NE(memory, nullptr);
            std::fill_n(memory, bytes, mark);
            std::this_thread::yield();
            ASSERT_EQ(std::count(memory, memory + bytes, mark), static_cast<std::ptrdiff_t>(bytes));
            arena.Give(memory, bytes);
        }
    };
    std::vector<std::thread> threads;
    for (std::uint8_t mark = 1; mark <= 4; ++mark)
    {
        threads.emplace_back(work, mark);
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(arena.ChunkCount(), 1u);
}

} // namespace
