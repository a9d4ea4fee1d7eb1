/*
 * Base fixture for the sound tests, giving each test a pulled sound device whose mixed output is
 * read on demand with Pull. Each test also gets a captured log, an emptied box recorder and a
 * FileSysManager rooted at the sound fixtures folder. ReferenceDecode decodes a whole Ogg file
 * directly with libvorbisfile, producing the bytes that the engine's decoding is compared against,
 * and SampleAt reads one 16-bit sample from those bytes. mLog and mFiles are built before the
 * constructor body runs, so the log is already captured when the device opens.
 */
#pragma once

#include "engine/File/FileSysManager.h"
#include "platform/Sound/SoundDevice.h"
#include "tests/engine/LogCapture.h"
#include "tests/support/ReportRecorder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <vorbis/vorbisfile.h>

namespace TestSupport
{

// The sound fixtures' folder as the file system's start folder, a log to read back and a sound device
// whose mixed output the test pulls.
class SoundFixture : public testing::Test
{
protected:
    static constexpr const char* kFolder = WF_FIXTURES_DIR "/sound";

    SoundFixture()
    {
        // The output kind must be set before Open so that the device mixes only when the test
        // pulls from it.
        Platform::SoundDevice::SetOutputKind(Platform::SoundOutputKind::Pulled);
        mDevice = Platform::SoundDevice::Open();
        ReportRecorder::Clear();
    }

    // The whole file decoded straight through the decoder library, as little-endian 16-bit samples.
    static std::vector<std::uint8_t> ReferenceDecode(const std::string& name, int* channels = nullptr,
                                                     long* rate = nullptr)
    {
        OggVorbis_File file;
        std::vector<std::uint8_t> bytes;
        if (ov_fopen((std::string(kFolder) + "/" + name).c_str(), &file) != 0)
        {
            // ADD_FAILURE marks the test failed but lets it continue, and the caller receives an
            // empty vector.
            ADD_FAILURE() << "cannot decode " << name;
            return bytes;
        }
        if (channels != nullptr)
        {
            *channels = ov_info(&file, -1)->channels;
        }
        if (rate != nullptr)
        {
            *rate = ov_info(&file, -1)->rate;
        }
        char chunk[4096];
        long got = 0;
        // The arguments 0, 2 and 1 ask for little-endian, 16-bit, signed samples. ov_read returns
        // 0 at the end of the file and a negative value on error, and either ends the loop, so an
        // error leaves only the bytes decoded so far.
        while ((got = ov_read(&file, chunk, sizeof(chunk), 0, 2, 1, nullptr)) > 0)
        {
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        ov_clear(&file);
        return bytes;
    }

    static std::int16_t SampleAt(const std::vector<std::uint8_t>& bytes, std::size_t index)
    {
        // For example, bytes 0x34, 0x12 give 0x1234, and bytes 0xFF, 0xFF give -1 through the cast
        // to unsigned 16 bits and then to signed.
        return static_cast<std::int16_t>(
            static_cast<std::uint16_t>(bytes[index * 2] | (bytes[index * 2 + 1] << 8)));
    }

    // Stereo output frames, interleaved.
    std::vector<std::int16_t> Pull(std::uint32_t frames) { return Pull(*mDevice, frames); }
    static std::vector<std::int16_t> Pull(Platform::SoundDevice& device, std::uint32_t frames)
    {
        // Each frame holds two samples because the output is stereo.
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
        device.Pull(out.data(), frames);
        return out;
    }

    LogCapture mLog;
    Korrin::FileSysManager mFiles{kFolder};
    std::unique_ptr<Platform::SoundDevice> mDevice;
};

} // namespace TestSupport
