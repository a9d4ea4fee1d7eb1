#pragma once

#include "platform/Image/Image.h"
#include "platform/Image/PixelStorage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform
{

// JPEG pictures held in memory, through libjpeg. A greyscale file gives grey pixels; every pixel is
// opaque (a JPEG has no alpha).
class JpegDecoder
{
public:
    // The widest picture decoded, whatever the storage would take: the game's largest is 2048 a side, and
    // a picture of 16384 a side would take a gigabyte before its first pixel is drawn.
    static constexpr int kMaxSide = 4096;

    // A progressive file may repeat its scans without end, each a pass over the whole picture: past this
    // many the file is refused (an encoder writes about ten).
    static constexpr int kMostScans = 100;

    static bool IsJpeg(const std::uint8_t* data, std::size_t size);
    // Why the decoder refuses a file that is whole but beyond its bounds ("16384 x 16384 pixels, more than
    // 4096 a side", "240 scans, more than 100"), read from its markers without decoding; empty otherwise.
    static std::string BeyondBounds(const std::uint8_t* data, std::size_t size);
    // False (and out empty) for a broken file. A file cut short ends where its data ends: the decoder
    // is handed an end-of-image marker rather than being asked to wait for more.
    static bool Decode(const std::uint8_t* data, std::size_t size, Image& out);
    // The same into storage the caller gives once the size is known; damage says why part of the picture
    // is missing (empty when whole).
    static bool Decode(const std::uint8_t* data, std::size_t size, const PixelStorage& storage,
                       std::string& damage);
};

} // namespace Platform
