/*
 * Keeps each texture in a map owned by unique_ptr and keyed by its lower-cased name. GetTexture
 * loads a texture on the first request and adds a reference on each later one; UnloadTexture takes
 * one back and erases the entry once none is left. Render textures are also kept in that map, and
 * are listed in mRenderTextures so that their device textures can be released and remade around a
 * device reset. HoldAll and ReleaseHeld add and return one extra reference per loaded picture.
 * StartDecoding makes the workers that Load hands decoding to, and FinishDecoding waits for every
 * pending texture before it destroys them.
 */
#include "engine/Render/TextureManager.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Render/DecodeWorkers.h"
#include "engine/Render/Texture.h"
#include "engine/Util/ValueText.h"

#include <algorithm>
#include <thread>
#include <type_traits>
#include <utility>

namespace Platform
{
class GraphicsDevice;
} // namespace Platform

namespace Korrin
{

TextureManager::TextureManager(Platform::GraphicsDevice* device) : mDevice(device) {}

TextureManager::~TextureManager()
{
    UnloadAll();
}

TextureManager* TextureManager::GetInstance()
{
    return CheckedInstance("TextureManager::mSingleton==NULL", kEngineModule,
                           "Source\\Render\\TextureManager", 30);
}

Texture* TextureManager::GetTexture(const std::string& name)
{
    const std::string key = ToLower(name);
    if (const auto found = mTextures.find(key); found != mTextures.end())
    {
        // IsDecoding is asked first because IsBroken waits for a decode, so a texture still
        // decoding gets its reference even if it later turns out broken. A broken entry stays in
        // the map, so later requests return null without loading the file again.
        if (!found->second->IsDecoding() && found->second->IsBroken())
        {
            ReportFileScope::LogAbout(key, "NULL %s", key.c_str());
            return nullptr;
        }
        // The count is of holders beyond the first, because a new texture starts at zero. Two
        // requests give a count of 1; the first UnloadTexture lowers it to 0, and the second
        // erases the texture.
        found->second->SetReferenceCount(found->second->GetReferenceCount() + 1);
        return found->second.get();
    }
    auto texture = std::make_unique<Texture>(mDevice);
    // Without StartDecoding the workers pointer is null and Load decodes here. On failure the
    // texture is destroyed and nothing is stored, so the next request tries again.
    if (!texture->Load(key, mDecodeWorkers.get()))
    {
        ReportFileScope::LogAbout(key, "NULL %s", key.c_str());
        return nullptr;
    }
    Texture* loaded = texture.get();
    mTextures.emplace(key, std::move(texture));
    return loaded;
}

void TextureManager::UnloadTexture(Texture* texture)
{
    if (texture == nullptr)
    {
        return;
    }
    // The map is keyed by name, so the texture is found by a linear search for its pointer.
    const auto entry = std::find_if(mTextures.begin(), mTextures.end(),
                                    [texture](const auto& pair) { return pair.second.get() == texture; });
    if (entry == mTextures.end())
    {
        LogManager::GetInstance()->Write("Texture not find");
        return;
    }
    if (texture->GetReferenceCount() > 0)
    {
        texture->SetReferenceCount(texture->GetReferenceCount() - 1);
        return;
    }
    LogManager::GetInstance()->Write("Unload Texture: %s", entry->first.c_str());
    // A render texture leaves the list too, so that no later reset touches it.
    std::erase(mRenderTextures, texture);
    mTextures.erase(entry);
}

Texture* TextureManager::CreateRenderTexture(const std::string& name)
{
    const std::string key = ToLower(name);
    auto texture = std::make_unique<Texture>(mDevice);
    // A second texture under a name already held would orphan the first one's holders.
    if (mTextures.contains(key) || !texture->CreateRenderTarget(kRenderTextureWidth, kRenderTextureHeight))
    {
        LogManager::GetInstance()->Write("Create RenderTexture Failed: %s ", name.c_str());
        return nullptr;
    }
    Texture* created = texture.get();
    mRenderTextures.push_back(created);
    mTextures.emplace(key, std::move(texture));
    return created;
}

void TextureManager::ReleaseRenderTextures()
{
    for (Texture* texture : mRenderTextures)
    {
        texture->Release();
    }
}

void TextureManager::RestoreAllTextures()
{
    LogManager::GetInstance()->Write("RestoreAllTextures - begin");
    for (Texture* texture : mRenderTextures)
    {
        // Each render texture is remade at the size it recorded when it was first created.
        if (!texture->CreateRenderTarget(static_cast<int>(texture->GetWidth()),
                                         static_cast<int>(texture->GetHeight())))
        {
            LogManager::GetInstance()->Write("Restore RenderTexture Failed");
        }
    }
    LogManager::GetInstance()->Write("RestoreAllTextures - end");
}

void TextureManager::UnloadAll()
{
    for (const auto& [name, texture] : mTextures)
    {
        LogManager::GetInstance()->Write("Unload Texture: %s", name.c_str());
        texture->Release();
    }
    mTextures.clear();
    mRenderTextures.clear();
    // mHeld is cleared along with the map, so a later ReleaseHeld never touches a freed texture.
    mHeld.clear();
}

void TextureManager::HoldAll()
{
    // Releasing first keeps a second hold from adding a second reference to the same texture.
    ReleaseHeld();
    for (const auto& [name, texture] : mTextures)
    {
        // This is a linear search of the render list for each texture, so render textures are
        // never held.
        if (std::find(mRenderTextures.begin(), mRenderTextures.end(), texture.get()) == mRenderTextures.end())
        {
            texture->SetReferenceCount(texture->GetReferenceCount() + 1);
            mHeld.push_back(texture.get());
        }
    }
}

void TextureManager::ReleaseHeld()
{
    std::vector<Texture*> held;
    // mHeld is emptied before the references are given back, so it never lists a texture that this
    // loop has unloaded.
    held.swap(mHeld);
    for (Texture* texture : held)
    {
        UnloadTexture(texture);
    }
}

void TextureManager::StartDecoding()
{
    // Only the first call makes the workers; later calls keep the same ones until FinishDecoding.
    if (!mDecodeWorkers)
    {
        mDecodeWorkers =
            std::make_unique<DecodeWorkers>(DecodeWorkers::ThreadsFor(std::thread::hardware_concurrency()));
    }
}

void TextureManager::FinishDecoding()
{
    for (const auto& [name, texture] : mTextures)
    {
        if (texture->IsDecoding())
        {
            // This waits for the texture's decode and makes its device texture on this thread.
            // That has to happen before the workers are destroyed, and later loads then decode
            // here.
            texture->GetDeviceTexture();
        }
    }
    mDecodeWorkers.reset();
}

} // namespace Korrin
