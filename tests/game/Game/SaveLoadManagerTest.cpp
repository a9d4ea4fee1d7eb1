/*
 * Checks how SaveLoadManager frames its records. Sized is a registered object that writes a chosen
 * number of bytes and reads a chosen number on load. SaveAll writes each registered object's bytes
 * followed by a 4-byte little-endian length. LoadAll calls each object's Load in registration
 * order and checks the length after it. A mismatch, a truncated stream or an oversized length
 * makes LoadAll return false and leaves the reader not Ok. The last test checks that the singleton
 * getter returns null and reports when no level exists.
 */
#include "game/Game/SaveLoadManager.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "game/Game/SaveLoadObject.h"
#include "tests/support/ReportRecorder.h"

#include <gtest/gtest.h>

namespace
{

// A saved object whose record is a given number of bytes, and whose load reads a given number.
class Sized : public SaveLoadObject
{
public:
    Sized(std::size_t writes, std::size_t reads) : mWrites(writes), mReads(reads) {}
    void Save(Korrin::BinaryWriter& out) override
    {
        for (std::size_t byte = 0; byte < mWrites; ++byte)
        {
            // Writes bytes 1..n so that record bytes cannot be mistaken for the zero bytes of the
            // lengths around them.
            out.WriteU8(static_cast<std::uint8_t>(byte + 1));
        }
    }
    void Load(Korrin::BinaryReader& in) override
    {
        // Counts the call before reading, so a Load counts even when the manager rejects the
        // record afterwards.
        ++loads;
        for (std::size_t byte = 0; byte < mReads; ++byte)
        {
            in.ReadU8();
        }
    }
    int loads = 0;

private:
    std::size_t mWrites;
    std::size_t mReads;
};

} // namespace

TEST(SaveLoadManager, EachRecordIsFollowedByItsLength)
{
    SaveLoadManager manager;
    Korrin::BinaryWriter empty;
    // With nothing registered, SaveAll writes no bytes at all, not even a count.
    manager.SaveAll(empty);
    EXPECT_TRUE(empty.Bytes().empty());

    Sized nothing(0, 0);
    Sized three(3, 3);
    manager.Register(&nothing);
    manager.Register(&three);
    Korrin::BinaryWriter out;
    manager.SaveAll(out);
    // The first object writes nothing, then its length 0 as four bytes. The second writes 1, 2, 3,
    // then its length 3 little-endian as 3, 0, 0, 0.
    const std::vector<std::uint8_t> expected = {0, 0, 0, 0, 1, 2, 3, 3, 0, 0, 0};
    EXPECT_EQ(out.Bytes(), expected);

    Korrin::BinaryReader in(out.Bytes());
    EXPECT_TRUE(manager.LoadAll(in));
    // AtEnd after a successful LoadAll shows that each length was consumed, with no trailing bytes
    // left.
    EXPECT_TRUE(in.AtEnd());
}

TEST(SaveLoadManager, ALengthMismatchStopsTheLoadAtThatRecord)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int lastLoads;
    };
    // Objects: 2 bytes, then 1 byte. The first always loads; the loader reads nothing after a failure.
    const std::vector<Case> cases = {
        {"last record longer than read", {9, 9, 2, 0, 0, 0, 7, 2, 0, 0, 0}, 1},
        {"first length wrong", {9, 9, 3, 0, 0, 0, 7, 1, 0, 0, 0}, 0},
        {"ends inside a record", {9, 9, 2, 0, 0, 0, 7}, 1},
        {"ends inside a length", {9, 9, 2, 0}, 0},
        {"length far too large", {9, 9, 0xFF, 0xFF, 0xFF, 0xFF}, 0},
    };
    // Example, first case: the first object reads 9, 9 and length 2 matches. The last reads 7, but
    // the stored length is 2, not the 1 it read, so LoadAll fails after last.loads has become 1.
    for (const Case& c : cases)
    {
        SaveLoadManager manager;
        Sized first(2, 2);
        Sized last(1, 1);
        manager.Register(&first);
        manager.Register(&last);
        Korrin::BinaryReader in(c.bytes);
        EXPECT_FALSE(manager.LoadAll(in)) << c.what;
        // Each case holds at least the first record's two bytes, so first.Load always runs once.
        EXPECT_EQ(first.loads, 1) << c.what;
        EXPECT_EQ(last.loads, c.lastLoads) << c.what;
        EXPECT_FALSE(in.Ok()) << c.what;
    }
}

TEST(SaveLoadManager, GetterReportsWhenThereIsNoLevel)
{
    TestSupport::ReportRecorder::Clear();
    // GetInstance returns null with no level created, and reports the named description through
    // the recorder.
    EXPECT_EQ(SaveLoadManager::GetInstance(), nullptr);
    EXPECT_EQ(TestSupport::ReportRecorder::LastDescription(), "SaveLoadManager::mSingleton==NULL");
}
