/*
 * Holds sound effects by file name, each entry being either whole decoded bytes with their format,
 * or a platform buffer that replaces those bytes. DecodeTogether decodes many files across
 * threads, then stores the results on the calling thread, so only that thread changes the map.
 */
#include "engine/Sound/EffectSamples.h"

#include "engine/File/FileData.h"
#include "engine/Sound/SoundOGG.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>

namespace Korrin
{

namespace
{

// An effect is decoded whole from its start, as a sound decodes its first voice.
std::optional<EffectSamples::Samples> DecodeWhole(const std::string& name, FileData file)
{
    // A file that will not open or holds no bytes gives no entry, and a read that ends part way
    // gives none rather than a cut-short effect.
    SoundOGG decoder;
    if (!decoder.OpenCopy(name, std::move(file), true) || decoder.GetTotalBytes() == 0)
    {
        return std::nullopt;
    }
    EffectSamples::Samples samples{decoder.GetFormat(), std::vector<std::uint8_t>(decoder.GetTotalBytes()),
                                   nullptr};
    decoder.Read(samples.bytes.data(), static_cast<std::int32_t>(samples.bytes.size()), false);
    if (decoder.EndedPartWay())
    {
        return std::nullopt;
    }
    return samples;
}

} // namespace

const EffectSamples::Samples* EffectSamples::Find(const std::string& file) const
{
    const auto found = mByFile.find(file);
    return found != mByFile.end() ? &found->second : nullptr;
}

void EffectSamples::Keep(const std::string& file, Samples samples)
{
    mByFile.insert_or_assign(file, std::move(samples));
}

// Creates the entry if it is absent and frees its bytes; buffer must not be null, since its format
// is read.
void EffectSamples::Share(const std::string& file, std::unique_ptr<Platform::SoundBuffer> buffer)
{
    Samples& samples = mByFile[file];
    samples.format = buffer->GetFormat();
    samples.bytes = {};
    samples.buffer = std::move(buffer);
}

void EffectSamples::DecodeTogether(std::vector<std::pair<std::string, FileData>> files, int threads)
{
    std::vector<std::optional<Samples>> results(files.size());
    std::atomic<std::size_t> next{0};
    // Each thread claims the next index from the atomic counter, so each file is decoded once and
    // each result slot is written by one thread.
    const auto work = [&files, &results, &next]
    {
        for (std::size_t index = next++; index < files.size(); index = next++)
        {
            results[index] = DecodeWhole(files[index].first, std::move(files[index].second));
        }
    };
    std::vector<std::thread> helpers;
    // The calling thread counts as one worker. With 10 files and 4 threads, 3 helpers start; with
    // 0 threads or one file, the caller works alone.
    const std::size_t wanted = std::min(files.size(), static_cast<std::size_t>(std::max(threads, 1)));
    for (std::size_t helper = 1; helper < wanted; ++helper)
    {
        helpers.emplace_back(work);
    }
    work();
    for (std::thread& helper : helpers)
    {
        helper.join();
    }
    // A failed decode is skipped, leaving any earlier entry of that name as it was.
    for (std::size_t index = 0; index < files.size(); ++index)
    {
        if (results[index])
        {
            Keep(files[index].first, std::move(*results[index]));
        }
    }
}

} // namespace Korrin
