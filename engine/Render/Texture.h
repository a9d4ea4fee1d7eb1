#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>

namespace Platform
{
class DeviceTexture;
class GraphicsDevice;
} // namespace Platform

namespace Korrin
{

// One picture on the graphics device with its size, and how many holders share it.
class DecodeWorkers;
class FileData;

class Texture
{
public:
    explicit Texture(Platform::GraphicsDevice* device);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Loads a picture file; a ".jpg" with an "_a.jpg" beside it of the same size takes its alpha from it.
    // With workers, a picture of one file whose header is sound is decoded by them: its size is known at
    // once, its pixels become the device's texture when it is first asked for.
    bool Load(const std::string& name, DecodeWorkers* workers = nullptr);
    bool CreateRenderTarget(int width, int height);
    // Gives the device's texture back (before a device reset, or when the texture goes).
    void Release();

    // Waits for a picture still being decoded.
    Platform::DeviceTexture* GetDeviceTexture() const;
    bool IsDecoding() const { return mDecoding.valid(); }
    // A picture whose header was sound but whose pixels were not: it is held like any texture, but has
    // no device texture, so that it draws untextured, as a picture that failed at once would (waits for
    // one still being decoded).
    bool IsBroken() const;
    float GetWidth() const { return mWidth; }
    float GetHeight() const { return mHeight; }
    std::int32_t GetReferenceCount() const { return mReferenceCount; }
    void SetReferenceCount(std::int32_t count) { mReferenceCount = count; }

private:
    bool LoadJpegWithAlpha(const std::string& name);
    bool LoadPicture(const std::string& name, DecodeWorkers* workers);
    // On a device that fills no pixel in the whole run, a texture of the picture's size from its header (its
    // pixels are never read); false where the header is refused, for the decoding to tell why.
    bool TakeSizeOnly(const std::string& name, const FileData& data);
    // The same for a JPEG and its alpha picture, when both give one size.
    bool TakePairSizeOnly(const std::string& name, const std::string& alphaName);
    // A texture of cleared pixels of that size, logged with the line a decoded picture's load writes.
    bool TakeClearedOfSize(int width, int height, const std::string& logLine);
    // False, with the file left as it was, where the picture is to be decoded here and now.
    bool StartDecoding(const std::string& name, FileData& data, DecodeWorkers& workers);
    void TakeDecoded() const;

    Platform::GraphicsDevice* mDevice = nullptr;
    // Made when first asked for while the workers decode it: the texture is the same picture all along.
    mutable std::unique_ptr<Platform::DeviceTexture> mTexture;
    mutable std::future<std::unique_ptr<Platform::DeviceTexture>> mDecoding;
    mutable bool mBroken = false;
    std::string mName;
    float mWidth = 0.0f;
    float mHeight = 0.0f;
    std::int32_t mReferenceCount = 0;
};

} // namespace Korrin
