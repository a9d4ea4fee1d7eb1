/*
 * Builds a multi-part animated visual from a Lua script. Load makes one Entity per MeshList string
 * and loads an animated mesh for each; in image-list mode it also fetches the ImageList textures,
 * and Release gives all of them back. Time, loop, flip and update calls reach every loaded mesh.
 * Drawing walks a range of visible parts, and in image-list mode lends each part the chosen
 * texture.
 */
#include "game/Util/AniMeshContainer.h"

#include "engine/Render/AnimatedMesh.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Render/TextureManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Every string value of a table, in the table's own order.
std::vector<std::string> StringsOf(const LuaValue& table)
{
    std::vector<std::string> strings;
    table.ForEachEntry(
        [&strings](const LuaValue& /*key*/, const LuaValue& value)
        {
            // Non-string values are skipped, so they add no part and no texture.
            if (value.Expect(LuaValue::Kind::String))
            {
                strings.push_back(value.ToString());
            }
        });
    return strings;
}

} // namespace

AniMeshContainer::~AniMeshContainer()
{
    Release();
}

void AniMeshContainer::Load(const std::string& scriptFile, bool imageList)
{
    mImageListMode = imageList;
    // Release runs next, so a reload frees the previous parts and textures first.
    Release();

    Korrin::LuaScript script;
    script.LoadFile(scriptFile, Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue meshList = script.GetGlobal("MeshList");
    if (meshList.IsNil())
    {
        // Said as a list of another kind is (StringsOf): the visual shows nothing, the game goes on.
        script.LogFault("no table \"MeshList\"; none of its parts is drawn");
    }
    for (const std::string& name : StringsOf(meshList))
    {
        // Names past kMaxParts are dropped after one logged fault.
        if (mParts.size() == kMaxParts)
        {
            script.LogFault("\"MeshList\" names more than " + std::to_string(kMaxParts) +
                            " parts; the rest are left out");
            break;
        }
        mParts.push_back(new Entity{name, nullptr, true});
    }
    if (imageList)
    {
        const LuaValue images = script.GetGlobal("ImageList");
        Korrin::TextureManager* textures = Korrin::TextureManager::Peek();
        // Without a table or a texture manager, mTextures stays empty, as Release left it.
        if (images.Expect(LuaValue::Kind::Table) && textures != nullptr)
        {
            mTextures.clear();
            for (const std::string& image : StringsOf(images))
            {
                mTextures.push_back(textures->GetTexture(image));
            }
        }
    }
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        for (Entity* part : mParts)
        {
            // A null mesh leaves its part undrawn; every other method here checks for a null mesh.
            part->mesh = sprites->LoadAnimatedMesh(part->name, scriptFile);
        }
    }
    mLoop = 0;
}

void AniMeshContainer::Release()
{
    // Resources go back only to managers that exist; the Entity objects are deleted either way.
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    for (Entity* part : mParts)
    {
        if (sprites != nullptr && part->mesh != nullptr)
        {
            sprites->DeleteSprite(part->mesh);
        }
        delete part;
    }
    mParts.clear();
    Korrin::TextureManager* textures = Korrin::TextureManager::Peek();
    for (Korrin::Texture* texture : mTextures)
    {
        if (textures != nullptr && texture != nullptr)
        {
            textures->UnloadTexture(texture);
        }
    }
    mTextures.clear();
}

void AniMeshContainer::SetAnimationTime(float time)
{
    mAnimationTime = time;
    for (Entity* part : mParts)
    {
        if (part->mesh != nullptr)
        {
            part->mesh->SetTime(time);
        }
    }
}

void AniMeshContainer::SetLoop(std::uint8_t loop)
{
    mLoop = loop;
    for (Entity* part : mParts)
    {
        if (part->mesh != nullptr)
        {
            // Any nonzero value turns looping on, while mLoop keeps the exact byte.
            part->mesh->SetLoop(loop != 0);
        }
    }
}

bool AniMeshContainer::Update(float dt)
{
    bool animating = false;
    for (Entity* part : mParts)
    {
        // Every mesh is updated, even after one has returned true; with no parts the result is
        // false.
        if (part->mesh != nullptr && part->mesh->UpdateAnimation(dt))
        {
            animating = true;
        }
    }
    return animating;
}

void AniMeshContainer::FlipHorizontal()
{
    for (Entity* part : mParts)
    {
        if (part->mesh != nullptr)
        {
            part->mesh->FlipFramesHorizontal();
        }
    }
}

AniMeshContainer::Entity* AniMeshContainer::GetEntity(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mParts.size())
    {
        return nullptr;
    }
    return mParts.Elements()[static_cast<std::size_t>(index)];
}

void AniMeshContainer::SetEntityTextureRect(int index, float x1, float y1, float x2, float y2)
{
    Entity* part = GetEntity(index);
    if (part == nullptr || part->mesh == nullptr)
    {
        return;
    }
    // std::round takes halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    auto nearest = [](float value) { return Korrin::CheckedInteger<int>(std::round(value)); };
    part->mesh->SetTextureRect(nearest(x1), nearest(y1), nearest(x2), nearest(y2));
}

void AniMeshContainer::DrawPart(Korrin::AnimatedMesh& mesh, int x, int y, bool twice)
{
    constexpr std::uint16_t kWholeGrid = std::numeric_limits<std::uint16_t>::max();
    mesh.SetBlendMode(Korrin::RenderData::kBlendAlpha);
    mesh.DrawCells(x, y, kWholeGrid, kWholeGrid);
    // The same cells are drawn a second time with additive blending.
    if (twice)
    {
        mesh.SetBlendMode(Korrin::RenderData::kBlendAdd);
        mesh.DrawCells(x, y, kWholeGrid, kWholeGrid);
    }
}

void AniMeshContainer::DrawRange(std::uint16_t textureIndex, int x, int y, std::size_t first, std::size_t end,
                                 bool twice)
{
    // end is clamped to the part count, so callers may pass larger counts; a first at or past end
    // draws nothing.
    end = std::min(end, mParts.size());
    Korrin::Texture* look = mImageListMode ? GetTexture(textureIndex) : nullptr;
    for (std::size_t index = first; index < end; ++index)
    {
        Entity* part = mParts.Elements()[index];
        if (part->mesh == nullptr || !part->visible)
        {
            continue;
        }
        if (mImageListMode)
        {
            // The chosen texture is lent only for this draw, and the part's own texture comes back
            // right after.
            Korrin::Texture* own = part->mesh->SwapDrawTexture(look);
            DrawPart(*part->mesh, x, y, twice);
            part->mesh->SwapDrawTexture(own);
        }
        else
        {
            DrawPart(*part->mesh, x, y, twice);
        }
    }
}

void AniMeshContainer::Draw(std::uint16_t textureIndex, int x, int y, bool twice)
{
    DrawRange(textureIndex, x, y, 0, mParts.size(), twice);
}

void AniMeshContainer::DrawFirstEntities(std::uint16_t textureIndex, int x, int y, int count, bool twice)
{
    // A count of 3 draws parts 0 to 2; a zero or negative count, or plain mode, draws nothing.
    if (mImageListMode && count > 0)
    {
        DrawRange(textureIndex, x, y, 0, static_cast<std::size_t>(count), twice);
    }
}

void AniMeshContainer::DrawEntitiesFrom(std::uint16_t textureIndex, int x, int y, int first, bool twice)
{
    if (mImageListMode)
    {
        // A negative first counts as 0 and draws every part; plain mode draws nothing.
        DrawRange(textureIndex, x, y, static_cast<std::size_t>(std::max(first, 0)), mParts.size(), twice);
    }
}
