#include "platform/Image/PngCodec.h"

#include <cstring>
#include <png.h>

namespace Platform
{

namespace
{

// The file in memory as libpng reads it.
struct MemoryReader
{
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, std::size_t count)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->at)
    {
        png_error(png, "the file ends part-way");
    }
    std::memcpy(out, reader->data + reader->at, count);
    reader->at += count;
}

[[noreturn]] void StopAtError(png_structp png, png_const_charp /*message*/)
{
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

enum class Outcome
{
    Decoded,
    Refused,
    NotPlain, // not 8-bit RGBA without colour-space chunks: for the general reader
};

// The common picture (8-bit RGBA, not interlaced, in sRGB) read row by row straight into the storage, as
// the general reader would read it. The zlib stream's own checksum is not computed: the chunks' CRCs,
// which libpng checks, cover the same bytes. Everything that lives across the jump is plain data.
Outcome DecodePlain(png_structp png, png_infop info, MemoryReader& reader, const PixelStorage& storage)
{
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        return Outcome::Refused;
    }
    png_set_read_fn(png, &reader, &ReadFromMemory);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // An sRGB chunk counts as its gamma and chromaticities too; without it, any of them may call for a
    // conversion that the general reader makes.
    const bool sRgb = png_get_valid(png, info, PNG_INFO_sRGB) != 0;
    if (png_get_bit_depth(png, info) != 8 || png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB_ALPHA ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
        (!sRgb && png_get_valid(png, info, PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_iCCP) != 0))
    {
        return Outcome::NotPlain;
    }
    if (width == 0 || height == 0 || width > PngCodec::kMaxSide || height > PngCodec::kMaxSide)
    {
        return Outcome::Refused;
    }
    const PixelRows rows = storage(static_cast<int>(width), static_cast<int>(height));
    if (rows.first == nullptr)
    {
        return Outcome::Refused;
    }
    // Blue, green, red, alpha in memory is 0xAARRGGBB as a little-endian word.
    png_set_bgr(png);
    png_read_update_info(png, info);
    for (png_uint_32 y = 0; y < height; ++y)
    {
        png_read_row(png,
                     reinterpret_cast<png_bytep>(rows.first + static_cast<std::ptrdiff_t>(y) * rows.pitch),
                     nullptr);
    }
    return Outcome::Decoded;
}

Outcome TryPlain(const std::uint8_t* data, std::size_t size, const PixelStorage& storage)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &StopAtError, &IgnoreWarning);
    if (png == nullptr)
    {
        return Outcome::NotPlain;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Outcome::NotPlain;
    }
    MemoryReader reader{data, size, 0};
    const Outcome outcome = DecodePlain(png, info, reader, storage);
    png_destroy_read_struct(&png, &info, nullptr);
    return outcome;
}

} // namespace

bool PngCodec::IsPng(const std::uint8_t* data, std::size_t size)
{
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data != nullptr && size >= sizeof(kSignature) &&
           std::memcmp(data, kSignature, sizeof(kSignature)) == 0;
}

bool PngCodec::Decode(const std::uint8_t* data, std::size_t size, Image& out)
{
    Image decoded;
    out = Image{};
    if (!Decode(data, size, StorageIn(decoded)))
    {
        return false;
    }
    out = std::move(decoded);
    return true;
}

bool PngCodec::Decode(const std::uint8_t* data, std::size_t size, const PixelStorage& storage)
{
    if (!IsPng(data, size))
    {
        return false;
    }
    const Outcome plain = TryPlain(data, size, storage);
    if (plain != Outcome::NotPlain)
    {
        return plain == Outcome::Decoded;
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data, size) == 0)
    {
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide)
    {
        png_image_free(&image);
        return false;
    }
    // Blue, green, red, alpha in memory is 0xAARRGGBB as a little-endian word.
    image.format = PNG_FORMAT_BGRA;
    const PixelRows rows = storage(static_cast<int>(image.width), static_cast<int>(image.height));
    if (rows.first == nullptr)
    {
        png_image_free(&image);
        return false;
    }
    // The row stride counts the format's components: four per pixel.
    const auto stride = static_cast<png_int_32>(rows.pitch * 4);
    if (png_image_finish_read(&image, nullptr, rows.first, stride, nullptr) == 0)
    {
        png_image_free(&image);
        return false;
    }
    return true;
}

bool PngCodec::ReadSize(const std::uint8_t* data, std::size_t size, int& width, int& height)
{
    bool measured = false;
    Decode(data, size, MeasuringStorage(width, height, measured));
    return measured;
}

bool PngCodec::Write(const Image& image, const std::string& path)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    {
        return false;
    }
    png_image header;
    std::memset(&header, 0, sizeof(header));
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_BGRA;
    const bool written =
        png_image_write_to_file(&header, path.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
    png_image_free(&header);
    return written;
}

} // namespace Platform
