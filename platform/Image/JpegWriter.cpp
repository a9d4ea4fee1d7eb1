/*
 * Encodes an Image as JPEG bytes in memory through libjpeg, and can write those bytes to a file.
 * Encode checks the picture's size and builds an error manager whose fatal-error hook jumps back
 * into Compress. Compress then fills one row buffer per scanline from the 0xAARRGGBB pixels.
 * Afterwards Encode destroys the compressor, copies the library's output buffer into out and frees
 * that buffer. WriteFile opens the file only after Encode has succeeded.
 */
#include "platform/Image/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace Platform
{

namespace
{

// The standard libjpeg manager comes first, so the err pointer libjpeg holds can be cast back to
// this struct to reach jump.
struct WriterErrorManager
{
    jpeg_error_mgr standard;
    std::jmp_buf jump;
};

// libjpeg's error_exit must not return. Jumping back to the setjmp in Compress makes Compress
// return false, rather than leaving the process to the default handler.
void OnWriterFatalError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<WriterErrorManager*>(info->err)->jump, 1);
}

// Everything that must outlive a longjmp is owned by Encode and passed in by reference, so no
// local here changes between setjmp and the jump.
bool Compress(const Image& image, int quality, bool greyscale, jpeg_compress_struct& info,
              WriterErrorManager& errors, unsigned char** buffer, unsigned long* size,
              std::vector<JSAMPLE>& row)
{
    // A nonzero return means OnWriterFatalError jumped back here; info may be half built, so
    // Encode still destroys it.
    if (setjmp(errors.jump) != 0)
    {
        return false;
    }
    jpeg_create_compress(&info);
    // The library allocates and grows *buffer itself; Encode releases it with free.
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = greyscale ? 1 : 3;
    info.in_color_space = greyscale ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before it, and the
    // quality after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        // next_scanline counts the rows already written, so it indexes the source row. For
        // example, row 3 of a 640-wide picture starts at pixel 1920.
        const std::uint32_t* pixels =
            image.pixels.data() + static_cast<std::size_t>(info.next_scanline) * image.width;
        for (int x = 0; x < image.width; ++x)
        {
            const std::uint32_t pixel = pixels[x];
            if (greyscale)
            {
                // Greyscale keeps only the red byte: 0xFF336699 gives 0x33.
                row[static_cast<std::size_t>(x)] = static_cast<JSAMPLE>((pixel >> 16) & 0xFF);
            }
            else
            {
                // 0xFF336699 gives 0x33, 0x66 and 0x99; the alpha byte is dropped.
                row[static_cast<std::size_t>(x) * 3] = static_cast<JSAMPLE>((pixel >> 16) & 0xFF);
                row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<JSAMPLE>((pixel >> 8) & 0xFF);
                row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(pixel & 0xFF);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

bool JpegWriter::Encode(const Image& image, int quality, bool greyscale, std::vector<std::uint8_t>& out)
{
    // out is cleared first, so every failure leaves it empty.
    out.clear();
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
    {
        return false;
    }
    jpeg_compress_struct info{};
    WriterErrorManager errors{};
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = OnWriterFatalError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The row is sized for three components even for greyscale, which uses its first third.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(image.width) * 3);
    const bool ok = Compress(image, quality, greyscale, info, errors, &buffer, &size, row);
    // This runs after success and after a jump alike.
    jpeg_destroy_compress(&info);
    if (ok && buffer != nullptr)
    {
        out.assign(buffer, buffer + size);
    }
    std::free(buffer);
    return ok;
}

bool JpegWriter::WriteFile(const Image& image, int quality, bool greyscale, const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!Encode(image, quality, greyscale, bytes))
    {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is checked too, because buffered bytes can fail to reach the file when it closes.
    return std::fclose(file) == 0 && written;
}

} // namespace Platform
