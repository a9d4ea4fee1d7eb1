#pragma once

#include "platform/Sound/PcmFormat.h"
#include "platform/Sound/SoundBuffer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Korrin
{
class FileData;

// The decoded samples of the effects of one sound list, by file name, kept while the list loads. A list
// names one file for several sounds (a click at another pitch, a voice for each kind of buyer): the first
// sound makes its buffer from these samples, and the later ones share that buffer's samples instead of
// decoding the file again or keeping a copy of their own.
class EffectSamples
{
public:
    struct Samples
    {
        Platform::PcmFormat format;
        // Until the first sound of the file has its buffer.
        std::vector<std::uint8_t> bytes;
        // From then on: a stopped buffer on the first sound's samples, which later sounds duplicate.
        std::unique_ptr<Platform::SoundBuffer> buffer;
    };

    // Null when that file has not been decoded whole yet.
    const Samples* Find(const std::string& file) const;
    void Keep(const std::string& file, Samples samples);
    // The file's samples are now those of this buffer (a duplicate of the first sound's voice): the bytes
    // decoded for it are let go.
    void Share(const std::string& file, std::unique_ptr<Platform::SoundBuffer> buffer);
    // Decodes these files (name and bytes) whole on up to that many threads, all joined before it returns,
    // and keeps each that decoded whole. One that cannot be decoded, or ends part-way, is left to the
    // sound that names it, which decodes and logs it as it always has.
    void DecodeTogether(std::vector<std::pair<std::string, FileData>> files, int threads);

private:
    std::map<std::string, Samples> mByFile;
};

} // namespace Korrin
