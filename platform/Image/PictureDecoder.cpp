/*
 * Chooses the PNG codec when the data starts with the PNG signature and the JPEG decoder
 * otherwise, so data of neither kind fails inside the JPEG decoder. ReadSize measures a JPEG by
 * decoding into storage that records the size and then refuses it.
 */
#include "platform/Image/PictureDecoder.h"

#include "platform/Image/JpegDecoder.h"
#include "platform/Image/PngCodec.h"

namespace Platform
{

bool PictureDecoder::Decode(const std::uint8_t* data, std::size_t size, const PixelStorage& storage,
                            std::string& damage)
{
    // Cleared here because the PNG path never writes damage.
    damage.clear();
    return PngCodec::IsPng(data, size) ? PngCodec::Decode(data, size, storage)
                                       : JpegDecoder::Decode(data, size, storage, damage);
}

bool PictureDecoder::Decode(const std::uint8_t* data, std::size_t size, Image& out)
{
    return PngCodec::IsPng(data, size) ? PngCodec::Decode(data, size, out)
                                       : JpegDecoder::Decode(data, size, out);
}

bool PictureDecoder::ReadSize(const std::uint8_t* data, std::size_t size, int& width, int& height)
{
    if (PngCodec::IsPng(data, size))
    {
        return PngCodec::ReadSize(data, size, width, height);
    }
    bool measured = false;
    std::string damage;
    // The decode's false result is expected and ignored; measured alone shows whether the header
    // was read far enough.
    JpegDecoder::Decode(data, size, MeasuringStorage(width, height, measured), damage);
    return measured;
}

} // namespace Platform
