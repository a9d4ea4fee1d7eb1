/*
 * Holds one device texture and the picture's size, and chooses how a named picture becomes that
 * texture. A ".jpg" name first tries a colour file with an "_a.jpg" alpha partner. Other files can
 * be taken by size only, handed to DecodeWorkers, or decoded by the device at once. With workers,
 * mDecoding holds the pending result: the first call to GetDeviceTexture or IsBroken takes it
 * through TakeDecoded, and a result the device cannot use marks the texture broken.
 */
#include "engine/Render/Texture.h"

#include "engine/File/FileData.h"
#include "engine/File/FileSysManager.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Render/DecodeWorkers.h"
#include "engine/Render/JpegImage.h"
#include "platform/Device/DeviceTexture.h"
#include "platform/Device/GraphicsDevice.h"
#include "platform/Device/GraphicsTypes.h"
#include "platform/Image/PictureDecoder.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Korrin
{

namespace
{

constexpr const char* kTextureSource = "Source\\Render\\Texture";

// The size a picture file's header gives; false for a file missing or refused.
bool ReadPictureSize(const std::string& name, int& width, int& height)
{
    // Only the header is read for the size; the picture itself is not decoded.
    FileSysManager* files = FileSysManager::Peek();
    FileData data;
    return files != nullptr && files->FindFileData(name, data, "rb") && data.HasData() &&
           Platform::PictureDecoder::ReadSize(data.GetData(), data.GetSize(), width, height);
}

} // namespace

Texture::Texture(Platform::GraphicsDevice* device) : mDevice(device) {}

Texture::~Texture() = default;

void Texture::Release()
{
    // Any pending decode is dropped along with the texture.
    mDecoding = {};
    mTexture.reset();
}

Platform::DeviceTexture* Texture::GetDeviceTexture() const
{
    // get leaves the future invalid, so TakeDecoded runs once for each decode.
    if (mDecoding.valid())
    {
        TakeDecoded();
    }
    return mTexture.get();
}

bool Texture::IsBroken() const
{
    if (mDecoding.valid())
    {
        TakeDecoded();
    }
    return mBroken;
}

void Texture::TakeDecoded() const
{
    // get waits for the worker if it has not finished yet.
    std::unique_ptr<Platform::DeviceTexture> decoded = mDecoding.get();
    mTexture =
        decoded && mDevice != nullptr ? mDevice->CreateTextureFromDecoded(std::move(decoded)) : nullptr;
    if (!mTexture)
    {
        // Its header was sound, so it was handed out already: from here on it draws untextured and is not
        // handed out again, as a picture that failed at once.
        mBroken = true;
        LogManager::GetInstance()->Write("Create Texture Failed: %s (broken past its header)", mName.c_str());
        LogManager::GetInstance()->Write("NULL %s", mName.c_str());
    }
    else if (!mTexture->DecodeDamage().empty())
    {
        LogManager::GetInstance()->Write("Texture %s: %s", mName.c_str(), mTexture->DecodeDamage().c_str());
    }
}

bool Texture::CreateRenderTarget(int width, int height)
{
    // No render target is made while the device reports no back buffer width.
    if (mDevice == nullptr || mDevice->BackBufferWidth() <= 0)
    {
        return false;
    }
    mTexture = mDevice->CreateTexture(width, height, Platform::TextureUsage::RenderTarget);
    if (!mTexture)
    {
        ReportAndBreak("Create RenderTexture  Failed", kEngineModule, kTextureSource, 71);
        return false;
    }
    // The size is set only once the texture exists, so a failed call keeps the old values.
    mWidth = static_cast<float>(width);
    mHeight = static_cast<float>(height);
    return true;
}

bool Texture::Load(const std::string& name, DecodeWorkers* workers)
{
    mName = name;
    // Any name containing ".jpg" tries the pair first. When there is no pair, the name is loaded
    // as a plain picture below.
    if (name.find(".jpg") != std::string::npos && LoadJpegWithAlpha(name))
    {
        return true;
    }
    return LoadPicture(name, workers);
}

bool Texture::TakePairSizeOnly(const std::string& name, const std::string& alphaName)
{
    int width = 0;
    int height = 0;
    int alphaWidth = 0;
    int alphaHeight = 0;
    // Both headers must give the same size, as the decoded pair must below.
    if (!ReadPictureSize(alphaName, alphaWidth, alphaHeight) || !ReadPictureSize(name, width, height) ||
        width != alphaWidth || height != alphaHeight)
    {
        return false;
    }
    return TakeClearedOfSize(width, height, "_Create Texture: " + name);
}

bool Texture::TakeClearedOfSize(int width, int height, const std::string& logLine)
{
    // Cleared pixels of the picture's size: the device refuses a size as it refuses the decoded picture's.
    mTexture = mDevice->CreateTexture(width, height, Platform::TextureUsage::Plain);
    if (!mTexture)
    {
        return false;
    }
    mWidth = static_cast<float>(width);
    mHeight = static_cast<float>(height);
    LogManager::GetInstance()->Write("%s", logLine.c_str());
    return true;
}

bool Texture::LoadJpegWithAlpha(const std::string& name)
{
    // For "hero.jpg" the alpha partner is "hero_a.jpg".
    const std::string alphaName = name.substr(0, name.rfind('.')) + "_a.jpg";
    // On a device that fills no pixel in the whole run a pair is taken by its size; anything else is decoded
    // as always.
    if (mDevice != nullptr && mDevice->TakesPicturesBySize() && TakePairSizeOnly(name, alphaName))
    {
        return true;
    }
    // The alpha file is tried first, and without it the caller falls back to the plain picture.
    const std::unique_ptr<JpegImage> alpha = LoadJpeg(alphaName);
    if (!alpha)
    {
        return false;
    }
    const std::unique_ptr<JpegImage> colour = LoadJpeg(name);
    if (!colour || colour->width != alpha->width || colour->height != alpha->height)
    {
        return false;
    }
    // Put together in pixels of no device and handed over whole: nothing is cleared only to be written over.
    auto pixels = std::make_unique<Platform::DeviceTexture>(
        colour->width, colour->height, Platform::TextureUsage::Plain,
        Platform::DeviceTexture::InitialPixels::WrittenWhole);
    for (std::int32_t y = 0; y < colour->height; ++y)
    {
        std::uint32_t* row = pixels->Row(y);
        for (std::int32_t x = 0; x < colour->width; ++x)
        {
            // Row-major index in size_t, so width times height cannot overflow int.
            const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(colour->width) +
                                      static_cast<std::size_t>(x);
            // Each pixel is packed as ARGB, with alpha taken from the alpha picture's red channel:
            // red 255 with colour (10, 20, 30) gives 0xFF0A141E.
            row[x] = (static_cast<std::uint32_t>(alpha->Red(index)) << 24) |
                     (static_cast<std::uint32_t>(colour->Red(index)) << 16) |
                     (static_cast<std::uint32_t>(colour->Green(index)) << 8) | colour->Blue(index);
        }
    }
    // The pixels go to the device whole; without a device there is no texture and a report
    // follows.
    mTexture = mDevice != nullptr ? mDevice->CreateTextureFromDecoded(std::move(pixels)) : nullptr;
    if (!mTexture)
    {
        ReportAndBreak("Create Texture *.jpg  Failed", kEngineModule, kTextureSource, 120);
        return false;
    }
    mWidth = static_cast<float>(colour->width);
    mHeight = static_cast<float>(colour->height);
    LogManager::GetInstance()->Write("_Create Texture: %s", name.c_str());
    return true;
}

bool Texture::StartDecoding(const std::string& name, FileData& data, DecodeWorkers& workers)
{
    int width = 0;
    int height = 0;
    // The header is read before anything is handed over, so an unreadable picture falls back to
    // the device's own decode below.
    if (mDevice == nullptr ||
        !Platform::PictureDecoder::ReadSize(data.GetData(), data.GetSize(), width, height))
    {
        return false;
    }
    // A picture the device refuses for its size fails here and now, as it always has.
    const Platform::AdapterFacts facts = mDevice->GetAdapterFacts();
    // The check comes before the move below, so on refusal the caller still holds the file data.
    if (width > facts.maxTextureWidth || height > facts.maxTextureHeight)
    {
        return false;
    }
    // The file data is moved to the workers, with the larger of the device's two limits passed
    // along.
    mDecoding = workers.Decode(std::move(data), std::max(facts.maxTextureWidth, facts.maxTextureHeight));
    // The size comes from the header at once, so the texture can be sized before the decode
    // finishes.
    mWidth = static_cast<float>(width);
    mHeight = static_cast<float>(height);
    LogManager::GetInstance()->Write("Create Texture: %s", name.c_str());
    return true;
}

bool Texture::TakeSizeOnly(const std::string& name, const FileData& data)
{
    int width = 0;
    int height = 0;
    if (!Platform::PictureDecoder::ReadSize(data.GetData(), data.GetSize(), width, height))
    {
        return false;
    }
    return TakeClearedOfSize(width, height, "Create Texture: " + name);
}

bool Texture::LoadPicture(const std::string& name, DecodeWorkers* workers)
{
    FileSysManager* files = FileSysManager::Peek();
    FileData data;
    // A damaged picture is logged and drawn as nothing, however it is damaged (an empty file too).
    const ReportFileScope logged(name, ReportFileScope::Reports::LogOnly);
    if (files == nullptr || !files->FindFileData(name, data, "rb") || !data.HasData())
    {
        ReportFileScope::LogAbout(name, "File not load: %s", name.c_str());
        return false;
    }
    // When the header cannot be read or the size is refused, loading goes on to decode the
    // picture.
    if (mDevice != nullptr && mDevice->TakesPicturesBySize() && TakeSizeOnly(name, data))
    {
        return true;
    }
    // Without workers, or when they refuse the picture, it is decoded here and now.
    if (workers != nullptr && StartDecoding(name, data, *workers))
    {
        return true;
    }
    int width = 0;
    int height = 0;
    mTexture = mDevice != nullptr
                   ? mDevice->CreateTextureFromFileInMemory(data.GetData(), data.GetSize(), width, height)
                   : nullptr;
    if (!mTexture)
    {
        ReportFileScope::LogAbout(name, "Create Texture Failed: %s (%s)", name.c_str(),
                                  PictureFault(data.GetData(), data.GetSize()).c_str());
        return false;
    }
    mWidth = static_cast<float>(width);
    mHeight = static_cast<float>(height);
    // Damage that the decoder worked around is logged, and the texture is still kept.
    if (!mTexture->DecodeDamage().empty())
    {
        ReportFileScope::LogAbout(name, "Texture %s: %s", name.c_str(), mTexture->DecodeDamage().c_str());
    }
    LogManager::GetInstance()->Write("Create Texture: %s", name.c_str());
    return true;
}

} // namespace Korrin
