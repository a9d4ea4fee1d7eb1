/*
 * Tests SoundOGG, the engine's Ogg decoder. It checks that reads loop or pad with silence, that
 * reads of damaged files end instead of spinning, and that data ending early is logged once per
 * opening. It also checks that Open refuses sounds over ten minutes and files that are not sound,
 * and it tests the static memory-source seek, tell, read and close functions. Expected audio comes
 * from the fixture's ReferenceDecode, so reads are compared byte for byte with a direct decode.
 * Damaged files are written to a temporary folder from the sale.ogg fixture.
 */
#include "engine/Sound/SoundOGG.h"

#include "tests/engine/Sound/SoundFixture.h"
#include "tests/engine/TempFolder.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace
{

using Korrin::SoundOGG;

class SoundOGGTest : public TestSupport::SoundFixture
{
};

std::string ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(WF_FIXTURES_DIR "/sound/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The file with its first page of sound spoilt: the decoder gives nothing before the length the file
// claims.
std::string WithDamagedFirstSoundPage(std::string bytes)
{
    // The inner rfind finds the last "OggS" page marker, and searching back from just before it
    // finds the marker before that one.
    const std::size_t page = bytes.rfind("OggS", bytes.rfind("OggS") - 1);
    // XOR with 0x5A flips bits of one byte inside that page, so the page no longer decodes as it
    // did.
    bytes[page + 60] = static_cast<char>(bytes[page + 60] ^ 0x5A);
    return bytes;
}

TEST_F(SoundOGGTest, ALoopingReadRunsOnFromTheStartAndAOnceReadPadsWithSilence)
{
    const auto reference = ReferenceDecode("click.ogg");
    SoundOGG file;
    ASSERT_TRUE(file.Open("click.ogg"));
    // Each looping read asks for 1000 bytes more than whole copies of the track.
    const std::size_t extra = 1000;
    // Past the end once, and a read so long that the track fits in it several times over.
    for (const std::size_t repeats : {1u, 5u})
    {
        file.Rewind();
        std::vector<std::uint8_t> looped(reference.size() * repeats + extra);
        // A looping read fills the whole buffer; with 5 repeats it holds five tracks followed by
        // the first 1000 bytes of a sixth.
        EXPECT_EQ(file.Read(looped.data(), static_cast<std::int32_t>(looped.size()), true),
                  static_cast<std::int32_t>(looped.size()))
            << repeats;
        std::vector<std::uint8_t> expected;
        for (std::size_t pass = 0; pass < repeats; ++pass)
        {
            expected.insert(expected.end(), reference.begin(), reference.end());
        }
        expected.insert(expected.end(), reference.begin(), reference.begin() + extra);
        EXPECT_EQ(looped, expected) << repeats;
    }

    file.Rewind();
    // Filling the buffer with 0xAB makes the zero padding distinguishable from bytes left
    // untouched.
    std::vector<std::uint8_t> once(reference.size() + extra, 0xAB);
    // A read that does not loop returns only the track's byte count and zeros the 1000 bytes after
    // it.
    EXPECT_EQ(file.Read(once.data(), static_cast<std::int32_t>(once.size()), false),
              static_cast<std::int32_t>(reference.size()));
    EXPECT_TRUE(std::equal(reference.begin(), reference.end(), once.begin()));
    EXPECT_EQ(std::count(once.begin() + static_cast<long>(reference.size()), once.end(), 0),
              static_cast<long>(extra));
    // A zero-length read returns 0 even when looping is asked for.
    EXPECT_EQ(file.Read(once.data(), 0, true), 0);
}

TEST_F(SoundOGGTest, ADecoderThatRunsDryEndsTheReadInsteadOfSpinning)
{
    TestSupport::TempFolder folder("ogg");
    folder.Write("damaged.ogg", WithDamagedFirstSoundPage(ReadFixture("sale.ogg")));
    SoundOGG file;
    ASSERT_TRUE(file.Open(folder.Path() + "/damaged.ogg"));
    ASSERT_GT(file.GetTotalBytes(), 0u);

    // There are two looping reads and then one that does not loop. Each must return fewer bytes
    // than asked, never a negative count, and zero the rest of the buffer instead of retrying
    // without end.
    for (const bool loop : {true, true, false})
    {
        std::vector<std::uint8_t> chunk(4096, 0xAB);
        const std::int32_t got = file.Read(chunk.data(), 4096, loop);
        ASSERT_GE(got, 0);
        ASSERT_LT(got, 4096);
        EXPECT_TRUE(
            std::all_of(chunk.begin() + got, chunk.end(), [](std::uint8_t byte) { return byte == 0; }));
    }
}

TEST_F(SoundOGGTest, SoundThatEndsPartWayIsLoggedOncePerOpening)
{
    TestSupport::TempFolder folder("ogg");
    folder.Write("damaged.ogg", WithDamagedFirstSoundPage(ReadFixture("sale.ogg")));
    SoundOGG file;
    ASSERT_TRUE(file.Open(folder.Path() + "/damaged.ogg"));
    std::vector<std::uint8_t> chunk(4096);
    for (int read = 0; read < 3; ++read)
    {
        file.Read(chunk.data(), 4096, true);
    }
    const auto said = [this]
    {
        const std::string log = mLog.Text();
        std::size_t count = 0;
        for (std::size_t at = log.find("damaged.ogg: the data"); at != std::string::npos;
             at = log.find("damaged.ogg: the data", at + 1))
        {
            ++count;
        }
        return count;
    };
    // Three reads of the damaged data give a single log line.
    EXPECT_EQ(said(), 1u) << mLog.Text();

    // Reopening the file lets the same damage be logged again.
    ASSERT_TRUE(file.Open(folder.Path() + "/damaged.ogg"));
    file.Read(chunk.data(), 4096, false);
    EXPECT_EQ(said(), 2u);

    // A whole file read to its end says nothing.
    ASSERT_TRUE(file.Open("click.ogg"));
    // The extra 100 bytes make the read run to the file's end, so a clean end can be shown to log
    // nothing.
    std::vector<std::uint8_t> all(file.GetTotalBytes() + 100);
    file.Read(all.data(), static_cast<std::int32_t>(all.size()), false);
    EXPECT_EQ(mLog.Text().find("click.ogg: the data"), std::string::npos);
}

// A sound longer than ten minutes is refused when it opens, before any of it is decoded: it stays silent,
// with a log line. The fixtures are mono silence at 8 kHz (some 40 KB each), as a file of hours of it is.
TEST_F(SoundOGGTest, ASoundLongerThanTenMinutesIsRefusedAndLogged)
{
    struct Case
    {
        const char* file;
        bool opens;
    };
    // The 599 s file opens and the 601 s file is refused, so the limit lies between them; only the
    // refusal is logged.
    for (const Case& c : {Case{"silence_599s.ogg", true}, Case{"silence_601s.ogg", false}})
    {
        SoundOGG sound;
        EXPECT_EQ(sound.Open(c.file), c.opens) << c.file;
        const std::string line =
            std::string(c.file) + ": the sound's format cannot be played, or it is longer than ten minutes";
        EXPECT_EQ(mLog.Text().find(line) != std::string::npos, !c.opens) << c.file << "\n" << mLog.Text();
    }
}

TEST_F(SoundOGGTest, FilesThatAreNotSoundAreRefused)
{
    TestSupport::TempFolder folder("ogg");
    const std::string sale = ReadFixture("sale.ogg");
    folder.Write("text.ogg", "this is not a sound at all");
    folder.Write("headers.ogg", sale.substr(0, 200));
    folder.Write("half.ogg", sale.substr(0, sale.size() / 2));
    for (const char* name : {"text.ogg", "headers.ogg"})
    {
        SoundOGG file;
        EXPECT_FALSE(file.Open(folder.Path() + "/" + name)) << name;
    }
    SoundOGG half;
    // The half file may or may not open, but if it does, a read must not report more bytes than
    // the buffer holds.
    if (half.Open(folder.Path() + "/half.ogg"))
    {
        std::vector<std::uint8_t> buffer(half.GetTotalBytes() + 4096);
        EXPECT_LE(half.Read(buffer.data(), static_cast<std::int32_t>(buffer.size()), true),
                  static_cast<std::int32_t>(buffer.size()));
    }
    SoundOGG missing;
    EXPECT_FALSE(missing.Open("missing.ogg"));
    EXPECT_NE(mLog.Text().find("File not load: missing.ogg"), std::string::npos);
}

TEST(SoundOGGMemory, SeekTellAndReadStayInsideTheCopy)
{
    const std::uint8_t bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The source is the ten bytes above, with its position starting at 0.
    SoundOGG::MemorySource source{bytes, 10, 0};
    // Each seek starts from the position the previous row left. Positions stay within 0 to 9, and
    // SEEK_END counts from 9 here. A seek that would leave that range, or an unknown whence of 7,
    // returns -1 and keeps the position.
    const struct
    {
        std::int64_t offset;
        int whence;
        int result;
        long position;
    } seeks[] = {
        {4, SEEK_SET, 0, 4},   {2, SEEK_CUR, 0, 6},   {0, SEEK_END, 0, 9},  {-9, SEEK_END, 0, 0},
        {10, SEEK_SET, -1, 0}, {-1, SEEK_CUR, -1, 0}, {1, SEEK_END, -1, 0}, {0, 7, -1, 0},
    };
    for (const auto& seek : seeks)
    {
        EXPECT_EQ(SoundOGG::MemorySeek(&source, seek.offset, seek.whence), seek.result)
            << seek.offset << " " << seek.whence;
        EXPECT_EQ(SoundOGG::MemoryTell(&source), seek.position) << seek.offset << " " << seek.whence;
    }
    std::uint8_t out[8] = {};
    source.position = 5;
    // From position 5, four elements of 2 bytes need 8 bytes but only 5 remain, so two whole
    // elements (bytes 5 to 8) are copied and the position becomes 9.
    EXPECT_EQ(SoundOGG::MemoryRead(out, 2, 4, &source), 2u) << "only whole elements are copied";
    EXPECT_EQ(source.position, 9u);
    EXPECT_EQ(out[3], 8);
    // One byte is left, so one element of 1 byte is copied; after that the source is at its end
    // and nothing more is copied.
    EXPECT_EQ(SoundOGG::MemoryRead(out, 1, 4, &source), 1u);
    EXPECT_EQ(SoundOGG::MemoryRead(out, 1, 4, &source), 0u);
    // A null buffer or source copies nothing, and the other functions return -1 when given a null
    // source.
    EXPECT_EQ(SoundOGG::MemoryRead(nullptr, 1, 4, &source), 0u);
    EXPECT_EQ(SoundOGG::MemoryRead(out, 1, 4, nullptr), 0u);
    EXPECT_EQ(SoundOGG::MemorySeek(nullptr, 0, SEEK_SET), -1);
    EXPECT_EQ(SoundOGG::MemoryTell(nullptr), -1);
    EXPECT_EQ(SoundOGG::MemoryClose(nullptr), -1);
    EXPECT_EQ(SoundOGG::MemoryClose(&source), 0);
}

} // namespace
