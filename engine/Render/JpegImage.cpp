/*
 * Decodes JPEG files from the file system into pixel words with red in the lowest byte, and
 * describes why picture bytes fail to decode. LoadJpeg looks up the file and decodes it. If
 * decoding fails, it logs a line built by PictureFault under the picture's name. It logs a line
 * for damage that still decoded, then swaps the colour bytes.
 */
#include "engine/Render/JpegImage.h"

#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/ReportFileScope.h"
#include "platform/Image/Image.h"
#include "platform/Image/JpegDecoder.h"
#include "platform/Image/PngCodec.h"

#include <utility>

namespace Korrin
{

std::string PictureFault(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size == 0)
    {
        return "the file is empty";
    }
    // The checks run in order: empty input first, then a PNG signature, then a JPEG one. Only a
    // JPEG can get a reason naming its bounds.
    if (Platform::PngCodec::IsPng(data, size))
    {
        return "a damaged PNG (cut short or broken), not used";
    }
    if (Platform::JpegDecoder::IsJpeg(data, size))
    {
        const std::string beyond = Platform::JpegDecoder::BeyondBounds(data, size);
        return beyond.empty() ? "a damaged JPEG (cut short or broken), not used"
                              : "a JPEG of " + beyond + ", not used";
    }
    return "the file is not a picture (neither PNG nor JPEG), not used";
}

std::unique_ptr<JpegImage> LoadJpeg(const std::string& name)
{
    FileSysManager* files = FileSysManager::Peek();
    FileData data;
    const ReportFileScope logged(name, ReportFileScope::Reports::LogOnly); // as every damaged picture
    // A file that is missing, cannot be read or holds no data gives null without a log line here.
    if (files == nullptr || !files->FindFileData(name, data, "rb") || !data.HasData())
    {
        return nullptr;
    }
    Platform::Image decoded;
    if (!Platform::JpegDecoder::Decode(data.GetData(), data.GetSize(), decoded))
    {
        ReportFileScope::LogAbout(name, "Texture %s: %s", name.c_str(),
                                  PictureFault(data.GetData(), data.GetSize()).c_str());
        return nullptr;
    }
    // A picture that decoded with damage is still used; the damage is only logged.
    if (!decoded.damage.empty())
    {
        ReportFileScope::LogAbout(name, "Texture %s: %s", name.c_str(), decoded.damage.c_str());
    }
    // Red, green, blue, 0 in memory order is the word 0x00BBGGRR.
    for (std::uint32_t& pixel : decoded.pixels)
    {
        // Bytes 0 and 2 swap places and byte 1 stays. Example: 0x00112233 becomes 0x00332211. The
        // top byte always comes out as 0.
        pixel = ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
    }
    JpegImage image;
    image.width = decoded.width;
    image.height = decoded.height;
    image.pixels = std::move(decoded.pixels);
    return std::make_unique<JpegImage>(std::move(image));
}

} // namespace Korrin
