#include "platform/Image/JpegDecoder.h"
#include "platform/Image/JpegWriter.h"
#include "platform/Image/PngCodec.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>
// jpeglib.h needs the standard types declared before it.
#include <jpeglib.h>
#include <png.h>
#include <sys/resource.h>

namespace
{

Platform::Image Gradient(int width, int height, std::uint8_t alpha)
{
    Platform::Image image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            image.pixels.push_back((static_cast<std::uint32_t>(alpha) << 24) |
                                   (static_cast<std::uint32_t>(x * 255 / width) << 16) |
                                   (static_cast<std::uint32_t>(y * 255 / height) << 8) | 0x40u);
        }
    }
    return image;
}

std::vector<std::uint8_t> ReadAll(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A small colour picture written as a progressive JPEG (the game's own writer writes baseline files).
std::vector<std::uint8_t> ProgressiveJpeg(int side)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(side);
    info.image_height = static_cast<JDIMENSION>(side);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(side) * 3);
    while (info.next_scanline < info.image_height)
    {
        for (std::size_t i = 0; i < row.size(); ++i)
        {
            row[i] = static_cast<JSAMPLE>((i * 7 + info.next_scanline * 13) & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// Where the segment of that marker (0xFF, marker) starts; the end when there is none.
std::size_t FindMarker(const std::vector<std::uint8_t>& bytes, std::uint8_t marker)
{
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    {
        if (bytes[i] == 0xFF && bytes[i + 1] == marker)
        {
            return i;
        }
    }
    return bytes.size();
}

// The file with its first scan (its header and its data, up to the next marker) repeated to make as many
// scans as asked: each copy is one more pass over the whole picture for the decoder.
std::vector<std::uint8_t> WithScans(const std::vector<std::uint8_t>& bytes, int scans)
{
    const std::size_t start = FindMarker(bytes, 0xDA);
    std::size_t end = start + 2;
    const auto isMarker = [&bytes](std::size_t at)
    { return bytes[at] == 0xFF && bytes[at + 1] != 0x00 && (bytes[at + 1] < 0xD0 || bytes[at + 1] > 0xD7); };
    while (end + 1 < bytes.size() && !isMarker(end))
    {
        ++end;
    }
    const auto at = [&bytes](std::size_t offset)
    { return bytes.begin() + static_cast<std::ptrdiff_t>(offset); };
    std::vector<std::uint8_t> out(bytes.begin(), at(end));
    for (int copy = 1; copy < scans; ++copy)
    {
        out.insert(out.end(), at(start), at(end));
    }
    out.insert(out.end(), at(end), bytes.end());
    return out;
}

// The file with the size its frame header gives changed (the scans stay those of the small picture).
std::vector<std::uint8_t> WithSize(std::vector<std::uint8_t> bytes, std::uint16_t side)
{
    const std::size_t frame = FindMarker(bytes, 0xC2);
    for (const std::size_t at : {frame + 5, frame + 7})
    {
        bytes[at] = static_cast<std::uint8_t>(side >> 8);
        bytes[at + 1] = static_cast<std::uint8_t>(side & 0xFF);
    }
    return bytes;
}

// What a PNG holds besides its pixels, for PngEncoded.
struct PngKind
{
    const char* name;
    int colourType;
    int interlace;
    bool sRgb;
    double gamma; // 0: no gAMA chunk
};

// The picture (ARGB) written by libpng itself as that kind of PNG.
std::vector<std::uint8_t> PngEncoded(const Platform::Image& image, const PngKind& kind)
{
    std::vector<std::uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, std::size_t count)
        {
            auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(writer));
            out->insert(out->end(), data, data + count);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 kind.colourType, kind.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (kind.sRgb)
    {
        png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    }
    if (kind.gamma > 0.0)
    {
        png_set_gAMA(png, info, kind.gamma);
    }
    png_write_info(png, info);
    const int channels = kind.colourType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(image.height));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            const std::uint32_t argb = image.pixels[static_cast<std::size_t>(y * image.width + x)];
            for (const int shift : {16, 8, 0, 24})
            {
                if (shift != 24 || channels == 4)
                {
                    rows[static_cast<std::size_t>(y)].push_back(static_cast<png_byte>(argb >> shift));
                }
            }
        }
        pointers.push_back(rows[static_cast<std::size_t>(y)].data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// libpng's general reader to blue, green, red, alpha: what every PNG decoded to before the plain kind
// was read row by row.
bool ReadByGeneralReader(const std::vector<std::uint8_t>& bytes, Platform::Image& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
    {
        return false;
    }
    image.format = PNG_FORMAT_BGRA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0u);
    return png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr) != 0;
}

TEST(PngCodec, EveryKindDecodesAsTheGeneralReaderDecodesIt)
{
    const Platform::Image image = Gradient(37, 11, 0x9C);
    const PngKind kinds[] = {
        {"RGBA in sRGB (the plain kind)", PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, true, 0.0},
        {"RGBA without a colour space", PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, false, 0.0},
        {"RGBA of gamma 1.0", PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, false, 1.0},
        {"RGBA interlaced", PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7, true, 0.0},
        {"RGB", PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, true, 0.0},
    };
    for (const PngKind& kind : kinds)
    {
        const std::vector<std::uint8_t> bytes = PngEncoded(image, kind);
        Platform::Image expected;
        ASSERT_TRUE(ReadByGeneralReader(bytes, expected)) << kind.name;
        Platform::Image decoded;
        ASSERT_TRUE(Platform::PngCodec::Decode(bytes.data(), bytes.size(), decoded)) << kind.name;
        EXPECT_EQ(decoded.width, 37) << kind.name;
        EXPECT_EQ(decoded.pixels, expected.pixels) << kind.name;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(Platform::PngCodec::ReadSize(bytes.data(), bytes.size(), width, height)) << kind.name;
        EXPECT_EQ(height, 11) << kind.name;

        // A byte of the pixel data changed: its chunk's CRC no longer holds.
        std::vector<std::uint8_t> damaged = bytes;
        damaged[damaged.size() - 20] ^= 0x5A;
        EXPECT_FALSE(Platform::PngCodec::Decode(damaged.data(), damaged.size(), decoded)) << kind.name;
    }
}

TEST(PngCodec, WritesAndReadsBackEveryPixelWithAlpha)
{
    Platform::Image image = Gradient(13, 7, 0x80);
    image.pixels[5] = 0x00FFFFFFu;
    ASSERT_TRUE(Platform::PngCodec::Write(image, "roundtrip.png"));
    const std::vector<std::uint8_t> bytes = ReadAll("roundtrip.png");
    Platform::Image decoded;
    ASSERT_TRUE(Platform::PngCodec::Decode(bytes.data(), bytes.size(), decoded));
    EXPECT_EQ(decoded.width, 13);
    EXPECT_EQ(decoded.height, 7);
    EXPECT_EQ(decoded.pixels, image.pixels);
    std::remove("roundtrip.png");
}

TEST(PngCodec, RefusesBrokenFiles)
{
    Platform::Image image = Gradient(8, 8, 0xFF);
    ASSERT_TRUE(Platform::PngCodec::Write(image, "broken.png"));
    std::vector<std::uint8_t> bytes = ReadAll("broken.png");
    std::remove("broken.png");
    Platform::Image decoded;
    const std::vector<std::uint8_t> truncated(bytes.begin(),
                                              bytes.begin() + static_cast<long>(bytes.size() / 2));
    EXPECT_FALSE(Platform::PngCodec::Decode(truncated.data(), truncated.size(), decoded));
    EXPECT_TRUE(decoded.pixels.empty());
    EXPECT_FALSE(Platform::PngCodec::Decode(bytes.data(), 8, decoded));
    EXPECT_FALSE(Platform::PngCodec::Decode(nullptr, 0, decoded));
}

TEST(JpegDecoder, DecodesColourAndGreyOpaque)
{
    const Platform::Image image = Gradient(16, 8, 0x10);
    for (const bool grey : {false, true})
    {
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(Platform::JpegWriter::Encode(image, 95, grey, bytes));
        Platform::Image decoded;
        ASSERT_TRUE(Platform::JpegDecoder::Decode(bytes.data(), bytes.size(), decoded));
        ASSERT_EQ(decoded.width, 16);
        ASSERT_EQ(decoded.height, 8);
        const std::uint32_t corner = decoded.At(15, 0);
        EXPECT_EQ(corner >> 24, 0xFFu);
        EXPECT_NEAR(static_cast<int>((corner >> 16) & 0xFF), 239, 24) << grey;
        if (grey)
        {
            EXPECT_EQ((corner >> 16) & 0xFF, corner & 0xFF);
            EXPECT_EQ((corner >> 8) & 0xFF, corner & 0xFF);
        }
    }
}

TEST(JpegDecoder, EndsCleanlyOnTruncatedOrForeignData)
{
    Platform::Image noise = Gradient(64, 64, 0xFF);
    for (std::size_t i = 0; i < noise.pixels.size(); ++i)
    {
        noise.pixels[i] = 0xFF000000u | ((static_cast<std::uint32_t>(i) * 2654435761u) >> 8);
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(Platform::JpegWriter::Encode(noise, 90, false, bytes));
    Platform::Image decoded;
    // Cut in the middle of the picture data: the decoder ends with what it has.
    const std::vector<std::uint8_t> half(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2));
    EXPECT_TRUE(Platform::JpegDecoder::Decode(half.data(), half.size(), decoded));
    EXPECT_EQ(decoded.width, 64);
    EXPECT_NE(decoded.damage.find("the file ends part-way: rows "), std::string::npos) << decoded.damage;
    EXPECT_NE(decoded.damage.find(" to 63 are not in it"), std::string::npos) << decoded.damage;
    ASSERT_TRUE(Platform::JpegDecoder::Decode(bytes.data(), bytes.size(), decoded));
    EXPECT_EQ(decoded.damage, "") << "a whole file";
    // Cut inside the header: refused.
    EXPECT_FALSE(Platform::JpegDecoder::Decode(bytes.data(), 20, decoded));
    EXPECT_TRUE(decoded.pixels.empty());
    const std::uint8_t text[] = "not a picture";
    EXPECT_FALSE(Platform::JpegDecoder::Decode(text, sizeof(text), decoded));
}

// A progressive file is refused from its header when its size is too large, before any of its scans is
// read (starting one reads them all into a buffer for the whole picture), and past 100 scans.
TEST(JpegDecoder, RefusesHostileProgressiveFilesCheaply)
{
    const std::vector<std::uint8_t> small = ProgressiveJpeg(32);
    Platform::Image decoded;
    ASSERT_TRUE(Platform::JpegDecoder::Decode(small.data(), small.size(), decoded));
    EXPECT_EQ(decoded.width, 32);
    // The file holds ten scans of its own: one of them repeated 80 times makes 89.
    const std::vector<std::uint8_t> fewScans = WithScans(small, 80);
    EXPECT_TRUE(Platform::JpegDecoder::Decode(fewScans.data(), fewScans.size(), decoded)) << "89 scans";
    const std::vector<std::uint8_t> manyScans = WithScans(small, 240);
    EXPECT_FALSE(Platform::JpegDecoder::Decode(manyScans.data(), manyScans.size(), decoded)) << "240 scans";
    EXPECT_TRUE(decoded.pixels.empty());

    // A picture its storage refuses (a texture of 2048 a side at most, say) is refused from the header:
    // 4096 x 4096 here, whose scans would take some 100 MB to read.
    const std::vector<std::uint8_t> large = WithSize(WithScans(small, 8), 4096);
    // 16384 x 16384: past what the decoder takes at all, so no storage is asked for (a gigabyte for the
    // pixels, more for the scans).
    const std::vector<std::uint8_t> huge = WithSize(WithScans(small, 8), 16384);
    int width = 0;
    int height = 0;
    bool measured = false;
    int hugeWidth = 0;
    int hugeHeight = 0;
    bool hugeMeasured = false;
    std::string damage;
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    const std::clock_t start = std::clock();
    EXPECT_FALSE(Platform::JpegDecoder::Decode(large.data(), large.size(),
                                               Platform::MeasuringStorage(width, height, measured), damage));
    EXPECT_FALSE(Platform::JpegDecoder::Decode(
        huge.data(), huge.size(), Platform::MeasuringStorage(hugeWidth, hugeHeight, hugeMeasured), damage));
    EXPECT_FALSE(Platform::JpegDecoder::Decode(huge.data(), huge.size(), decoded));
    EXPECT_TRUE(decoded.pixels.empty());
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_TRUE(measured);
    EXPECT_EQ(width, 4096);
    EXPECT_EQ(height, 4096);
    EXPECT_FALSE(hugeMeasured);
    EXPECT_LT(seconds, 0.25) << "the scans were decoded before the size was asked for";
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 * 1024) << "kilobytes more at the peak";
}

// A file refused for its size or its scans says so, read from its markers, rather than passing for a
// damaged one; a file within bounds, whole or cut short, has nothing to say.
TEST(JpegDecoder, SaysWhichBoundAFileGoesBeyond)
{
    const std::vector<std::uint8_t> small = ProgressiveJpeg(32);
    const std::vector<std::uint8_t> cut(small.begin(),
                                        small.begin() + static_cast<std::ptrdiff_t>(small.size() / 2));
    const struct
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string says;
    } cases[] = {
        {"whole", small, ""},
        {"cut in half", cut, ""},
        {"89 scans", WithScans(small, 80), ""}, // the file's own ten, one of them 80 times
        {"249 scans", WithScans(small, 240), "249 scans, more than 100"},
        {"4096 a side", WithSize(small, 4096), ""},
        {"16384 a side", WithSize(WithScans(small, 240), 16384),
         "16384 x 16384 pixels, more than 4096 a side"},
    };
    for (const auto& file : cases)
    {
        EXPECT_EQ(Platform::JpegDecoder::BeyondBounds(file.bytes.data(), file.bytes.size()), file.says)
            << file.what;
    }
}

} // namespace
