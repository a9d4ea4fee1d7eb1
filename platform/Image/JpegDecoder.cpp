#include "platform/Image/JpegDecoder.h"

// jpeglib.h needs the standard types declared before it.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <string>

namespace Platform
{

namespace
{

struct ErrorManager
{
    jpeg_error_mgr standard;
    std::jmp_buf jump;
    char firstWarning[JMSG_LENGTH_MAX];
};

struct MemorySource
{
    jpeg_source_mgr manager;
    bool ended;
    JDIMENSION endedAtRow; // the first row the data did not reach
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

struct ProgressWatch
{
    jpeg_progress_mgr manager;
    bool tooManyScans;
};

void OnFatalError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Only warnings of damaged data reach here; the first says what the damage was.
void OnMessage(j_common_ptr info)
{
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(info->err);
    if (errors->firstWarning[0] == '\0')
    {
        (*errors->standard.format_message)(info, errors->firstWarning);
    }
}

void OnProgress(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > JpegDecoder::kMostScans)
    {
        reinterpret_cast<ProgressWatch*>(info->progress)->tooManyScans = true;
        std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
    }
}

void InitSource(j_decompress_ptr /*info*/) {}

void TermSource(j_decompress_ptr /*info*/) {}

// The whole file is in the buffer from the start; asking for more means the file was cut short.
boolean FillInputBuffer(j_decompress_ptr info)
{
    MemorySource* source = reinterpret_cast<MemorySource*>(info->src);
    if (!source->ended)
    {
        source->endedAtRow = info->output_scanline;
    }
    source->ended = true;
    source->manager.next_input_byte = kEndOfImage;
    source->manager.bytes_in_buffer = sizeof(kEndOfImage);
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
    {
        return;
    }
    jpeg_source_mgr* source = info->src;
    while (static_cast<std::size_t>(count) > source->bytes_in_buffer)
    {
        count -= static_cast<long>(source->bytes_in_buffer);
        FillInputBuffer(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

// Everything that lives across the jump is plain data owned by the caller.
bool DecodeInto(const std::uint8_t* data, std::size_t size, jpeg_decompress_struct& info,
                ErrorManager& errors, MemorySource& source, ProgressWatch& progress,
                const PixelStorage& storage, std::string& damage)
{
    if (setjmp(errors.jump) != 0)
    {
        return false;
    }
    jpeg_create_decompress(&info);
    source.manager.init_source = InitSource;
    source.manager.fill_input_buffer = FillInputBuffer;
    source.manager.skip_input_data = SkipInputData;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = TermSource;
    source.manager.next_input_byte = data;
    source.manager.bytes_in_buffer = size;
    source.ended = false;
    info.src = &source.manager;
    progress.manager.progress_monitor = OnProgress;
    progress.tooManyScans = false;
    info.progress = &progress.manager;

    jpeg_read_header(&info, TRUE);
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    // Colour is decoded straight into the pixels: blue, green, red and a filler of 0xFF in memory is the
    // word 0xFFRRGGBB.
    info.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    jpeg_calc_output_dimensions(&info);
    if (info.output_width == 0 || info.output_height == 0 || info.output_width > JpegDecoder::kMaxSide ||
        info.output_height > JpegDecoder::kMaxSide)
    {
        return false;
    }
    // The size is known from the header: a picture too large is refused here, before the decoder reads a
    // scan (starting a progressive file reads all of its scans into a buffer for the whole picture).
    const int height = static_cast<int>(info.output_height);
    const PixelRows rows = storage(static_cast<int>(info.output_width), height);
    if (rows.first == nullptr)
    {
        return false;
    }
    jpeg_start_decompress(&info);
    JSAMPARRAY greyRow = grey ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                          info.output_width, 1)
                              : nullptr;
    while (info.output_scanline < info.output_height)
    {
        const JDIMENSION y = info.output_scanline;
        std::uint32_t* target = rows.first + static_cast<std::ptrdiff_t>(y) * rows.pitch;
        JSAMPROW direct = reinterpret_cast<JSAMPROW>(target);
        if (jpeg_read_scanlines(&info, grey ? greyRow : &direct, 1) != 1)
        {
            return false;
        }
        if (grey)
        {
            const JSAMPLE* samples = greyRow[0];
            for (JDIMENSION x = 0; x < info.output_width; ++x)
            {
                const std::uint32_t g = samples[x];
                target[x] = 0xFF000000u | (g << 16) | (g << 8) | g;
            }
        }
    }
    jpeg_finish_decompress(&info);
    if (source.ended)
    {
        damage = "the file ends part-way: rows " + std::to_string(source.endedAtRow) + " to " +
                 std::to_string(height - 1) + " are not in it";
    }
    else if (errors.standard.num_warnings > 0)
    {
        damage = std::string("damaged data (") + errors.firstWarning + ")";
    }
    return true;
}

} // namespace

bool JpegDecoder::IsJpeg(const std::uint8_t* data, std::size_t size)
{
    return data != nullptr && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::string JpegDecoder::BeyondBounds(const std::uint8_t* data, std::size_t size)
{
    if (!IsJpeg(data, size))
    {
        return {};
    }
    const auto word = [data](std::size_t at) { return (data[at] << 8) | data[at + 1]; };
    int scans = 0;
    std::size_t at = 2;
    while (at + 3 < size && data[at] == 0xFF)
    {
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF)
        {
            ++at; // a fill byte before the marker
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(word(at + 2));
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && at + 8 < size)
        {
            const int height = word(at + 5);
            const int width = word(at + 7);
            if (width > kMaxSide || height > kMaxSide)
            {
                return std::to_string(width) + " x " + std::to_string(height) + " pixels, more than " +
                       std::to_string(kMaxSide) + " a side";
            }
        }
        at += 2 + length;
        if (marker == JPEG_EOI || length < 2)
        {
            break;
        }
        if (marker == 0xDA)
        {
            ++scans;
            // The scan's data runs to the next marker: a 0xFF in it is followed by 0 or a restart marker.
            while (at + 1 < size && (data[at] != 0xFF || data[at + 1] == 0x00 ||
                                     (data[at + 1] >= 0xD0 && data[at + 1] <= 0xD7)))
            {
                ++at;
            }
        }
    }
    if (scans > kMostScans)
    {
        return std::to_string(scans) + " scans, more than " + std::to_string(kMostScans);
    }
    return {};
}

bool JpegDecoder::Decode(const std::uint8_t* data, std::size_t size, Image& out)
{
    Image decoded;
    out = Image{};
    if (!Decode(data, size, StorageIn(decoded), decoded.damage))
    {
        return false;
    }
    out = std::move(decoded);
    return true;
}

bool JpegDecoder::Decode(const std::uint8_t* data, std::size_t size, const PixelStorage& storage,
                         std::string& damage)
{
    damage.clear();
    if (!IsJpeg(data, size))
    {
        return false;
    }
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    MemorySource source{};
    ProgressWatch progress{};
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = OnFatalError;
    errors.standard.output_message = OnMessage;
    const bool ok = DecodeInto(data, size, info, errors, source, progress, storage, damage);
    jpeg_destroy_decompress(&info);
    return ok;
}

} // namespace Platform
