/*
 * Handles a textured quad of four vertices and loading it from script tables. The render data
 * points at this object's own vertex array, so setters that change mVertices change what Submit
 * queues. LoadImage and SetTexture choose the texture and its pixel size. SetSrcRect turns a pixel
 * rectangle into texture coordinates using that size and the mirror flags. Load reads a table in a
 * fixed order: image, quad, position, source part, colour, blend mode, then mirroring.
 * LoadTableOfFile runs a script file and hands one global table from it to a load callback.
 */
#include "engine/Render/NullSprite.h"

#include "engine/Log/ReportFileScope.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Texture.h"
#include "engine/Render/TextureManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "platform/Device/Vertex.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace Korrin
{

namespace
{

std::uint16_t WholePixels(float size)
{
    return CheckedInteger<std::uint16_t>(size);
}

// A picture that a data file names and that cannot be loaded is a fault of that file (a name cut short
// or garbled): the log says which file named it, not only the picture.
void LogNamingFile(const std::string& picture)
{
    const std::string_view file = ReportFileScope::CurrentFile();
    // Outside any file's report scope there is no naming file, so only the picture's own line is
    // logged.
    if (file.empty())
    {
        return;
    }
    const std::string named(file);
    ReportFileScope::LogAbout(picture,
                              "%s: the picture \"%s\" it names cannot be loaded: drawn in its colour alone",
                              named.c_str(), picture.c_str());
}

// Elements 1..count of a script table, each number kept within 0..highs[i] (ToNumberIn logs one
// outside with the file, the key and the value); an element that is not a number keeps out's value.
void ReadNumbersWithin(const LuaValue& table, float* out, const double* highs, int count)
{
    table.ForEachElement(
        [&](int element, const LuaValue& value)
        {
            if (element <= count && value.Expect(LuaValue::Kind::Number))
            {
                out[element - 1] = static_cast<float>(value.ToNumberIn(0.0, highs[element - 1]));
            }
        });
}

// Elements 1..4 of a part of a picture, each number as it stands (ToPictureEdge logs one outside
// 0..edges[i] with the file, the key and the value); an element that is not a number keeps out's value.
void ReadPictureEdges(const LuaValue& table, float* out, const double* edges)
{
    table.ForEachElement(
        [&](int element, const LuaValue& value)
        {
            if (element <= 4 && value.Expect(LuaValue::Kind::Number))
            {
                out[element - 1] = static_cast<float>(value.ToPictureEdge(0.0, edges[element - 1]));
            }
        });
}

} // namespace

NullSprite::NullSprite()
{
    // The render data points into this sprite's own vertices, so what gets drawn is always the
    // current mVertices.
    mRenderData.mVertexData = mVertices.data();
    mRenderData.mVertexCount = static_cast<std::uint32_t>(mVertices.size());
}

NullSprite::~NullSprite()
{
    if (mRenderData.mTexture != nullptr)
    {
        // The texture is handed back only while the texture manager still exists.
        if (TextureManager* textures = TextureManager::Peek(); textures != nullptr)
        {
            textures->UnloadTexture(mRenderData.mTexture);
        }
    }
}

void NullSprite::SetSrcRect(int left, int top, int right, int bottom)
{
    mSrcRect = Rect{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                    static_cast<float>(bottom)};
    const float width = mTextureWidth;
    const float height = mTextureHeight;
    // Pixel edges become fractions of the texture. Example: with a texture 256 wide, left 64 and
    // right 128 give u values of 0.25 and 0.5.
    float uLeft = static_cast<float>(left) / width;
    float uRight = static_cast<float>(right) / width;
    float vBottom = static_cast<float>(bottom) / height;
    float vTop = static_cast<float>(top) / height;
    // Mirroring swaps the coordinates rather than the positions. Example: horizontally mirrored,
    // vertex 0 gets u 0.5 and vertex 1 gets 0.25.
    if (mMirrorH)
    {
        std::swap(uLeft, uRight);
    }
    if (mMirrorV)
    {
        std::swap(vBottom, vTop);
    }
    // Vertices 0 and 1 take the bottom edge and 2 and 3 the top, matching the corner layout that
    // SetCorners uses.
    mVertices[0].u = uLeft;
    mVertices[3].u = uLeft;
    mVertices[1].u = uRight;
    mVertices[2].u = uRight;
    mVertices[0].v = vBottom;
    mVertices[1].v = vBottom;
    mVertices[2].v = vTop;
    mVertices[3].v = vTop;
}

void NullSprite::SetSrcRectF(const Rect& rect)
{
    SetSrcRect(CheckedInteger<int>(rect.left), CheckedInteger<int>(rect.top), CheckedInteger<int>(rect.right),
               CheckedInteger<int>(rect.bottom));
}

void NullSprite::SetColour(float red, float green, float blue, float alpha)
{
    mColour = Colour{red, green, blue, alpha};
    // The colour is packed once and copied to all four vertices.
    const std::uint32_t packed = mColour.ToARGB();
    for (Vertex& vertex : mVertices)
    {
        vertex.colour = packed;
    }
}

void NullSprite::SetColourV(const Colour& colour)
{
    SetColour(colour.red, colour.green, colour.blue, colour.alpha);
}

void NullSprite::LoadImage(const std::string& name)
{
    TextureManager* textures = TextureManager::GetInstance();
    if (textures == nullptr)
    {
        return;
    }
    // The old texture is released before the lookup. A failed lookup therefore leaves no texture,
    // though the name is kept.
    textures->UnloadTexture(mRenderData.mTexture);
    mRenderData.mTexture = nullptr;
    mImageName = name;
    Texture* texture = textures->GetTexture(name);
    // On failure the source rectangle and pixel size stay as they were, and the quad draws in its
    // colour alone.
    if (texture == nullptr)
    {
        ReportFileScope::LogAbout(name, "NullSprite::LoadImage is NULL %s", name.c_str());
        LogNamingFile(name);
        return;
    }
    mRenderData.mTexture = texture;
    // A new texture shows in full until a source rectangle is set. The quad itself is not rebuilt
    // here; Load does that next.
    mSrcRect = Rect{0.0f, 0.0f, texture->GetWidth(), texture->GetHeight()};
    mTextureWidth = WholePixels(texture->GetWidth());
    mTextureHeight = WholePixels(texture->GetHeight());
}

void NullSprite::SetTexture(Texture* texture)
{
    if (texture == nullptr)
    {
        return;
    }
    TextureManager* textures = TextureManager::GetInstance();
    // Setting the texture already held changes no reference count. A different texture releases
    // the old one and takes one reference, which the destructor gives back.
    if (textures != nullptr && texture != mRenderData.mTexture)
    {
        textures->UnloadTexture(mRenderData.mTexture);
        // The drawable holds a reference of its own, which its destructor gives back.
        texture->SetReferenceCount(texture->GetReferenceCount() + 1);
    }
    // The name is cleared because this texture was not looked up by name.
    mImageName.clear();
    mRenderData.mTexture = texture;
    mSrcRect = Rect{0.0f, 0.0f, texture->GetWidth(), texture->GetHeight()};
    mTextureWidth = WholePixels(texture->GetWidth());
    mTextureHeight = WholePixels(texture->GetHeight());
    BuildQuad(texture->GetWidth(), texture->GetHeight());
}

void NullSprite::BuildQuad(float width, float height)
{
    // The quad runs from the origin to (width, height).
    mRenderData.SetData(0, 0.0f, 0.0f, 0.5f, 0.0f, 1.0f);
    mRenderData.SetData(1, width, 0.0f, 0.5f, 1.0f, 1.0f);
    mRenderData.SetData(2, width, height, 0.5f, 1.0f, 0.0f);
    mRenderData.SetData(3, 0.0f, height, 0.5f, 0.0f, 0.0f);
}

void NullSprite::SetCorners(float left, float top, float right, float bottom)
{
    // Vertices 0 and 1 are the bottom corners and 2 and 3 the top, in the order SetSrcRect gives
    // them coordinates.
    mVertices[0].x = left;
    mVertices[0].y = bottom;
    mVertices[1].x = right;
    mVertices[1].y = bottom;
    mVertices[2].x = right;
    mVertices[2].y = top;
    mVertices[3].x = left;
    mVertices[3].y = top;
}

void NullSprite::Submit()
{
    // Without a render system nothing is queued.
    if (RenderSystem* render = RenderSystem::GetInstance(); render != nullptr)
    {
        render->AddRenderData(&mRenderData);
    }
}

bool NullSprite::ReadNumbers(const LuaValue& table, float* out, int count)
{
    if (!table.Expect(LuaValue::Kind::Table))
    {
        return false;
    }
    // Positions past count or past 16 are skipped, so later elements never overflow the buffer.
    float values[16] = {};
    int found = 0;
    table.ForEachElement(
        [&](int position, const LuaValue& value)
        {
            if (position <= count && position <= 16 && value.Expect(LuaValue::Kind::Number))
            {
                values[position - 1] = value.ToFloat();
                ++found;
            }
        });
    // The read succeeds only if every position from 1 to count held a number; otherwise out is
    // left untouched. Example: count 2 and the table {5} give a count of 1, so false.
    if (found != count)
    {
        return false;
    }
    std::copy(values, values + count, out);
    return true;
}

void NullSprite::ReadNumbersOr(const LuaValue& table, float* out, int count)
{
    // Unlike ReadNumbers, each number is written as it is found, and missing elements keep out's
    // earlier values.
    table.ForEachElement(
        [&](int position, const LuaValue& value)
        {
            if (position <= count && value.Expect(LuaValue::Kind::Number))
            {
                out[position - 1] = value.ToFloat();
            }
        });
}

void NullSprite::Load(const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    // A picture's table is its picture: one without an image is damaged (logged), and draws untextured.
    if (const LuaValue image = table.GetField("Image"); image.Require(LuaValue::Kind::String))
    {
        LoadImage(image.ToString());
    }
    // The image comes first because LoadImage sets the source rectangle whose far edges size this
    // quad. Without a texture, the earlier rectangle is used.
    BuildQuad(static_cast<float>(CheckedInteger<int>(mSrcRect.right)),
              static_cast<float>(CheckedInteger<int>(mSrcRect.bottom)));
    float position[2] = {};
    if (ReadNumbers(table.GetField("Pos"), position, 2))
    {
        mPosition = Vector2{position[0], position[1]};
    }
    if (const LuaValue source = table.GetField("SrcRect"); source.Expect(LuaValue::Kind::Table))
    {
        // The part is used as it stands: what lies outside the picture, the sampler wraps or clamps as
        // its addressing says. An edge outside the picture is logged all the same, as a likely slip of
        // the file (a picture not loaded has no edges to lie outside).
        float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // Edges are checked against the texture's size only when a texture loaded. Otherwise the
        // numbers are read without a check.
        if (const Texture* texture = mRenderData.mTexture; texture != nullptr)
        {
            const auto width = static_cast<double>(texture->GetWidth());
            const auto height = static_cast<double>(texture->GetHeight());
            const double edges[4] = {width, height, width, height};
            ReadPictureEdges(source, rect, edges);
        }
        else
        {
            ReadNumbersOr(source, rect, 4);
        }
        SetSrcRectF(Rect{rect[0], rect[1], rect[2], rect[3]});
    }
    if (const LuaValue colour = table.GetField("Colour"); colour.Expect(LuaValue::Kind::Table))
    {
        // Channels missing from the table stay at 1, and each value read is held within 0 to 1.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const double highs[4] = {1.0, 1.0, 1.0, 1.0};
        ReadNumbersWithin(colour, channels, highs, 4);
        SetColourV(Colour{channels[0], channels[1], channels[2], channels[3]});
    }
    if (const LuaValue blend = table.GetField("BlendMode"); blend.Expect(LuaValue::Kind::String))
    {
        const std::string mode = blend.ToString();
        // Any string other than "add" or "alpha" gives the inverse-colour blend.
        mRenderData.mBlendMode = mode == "add"     ? RenderData::kBlendAdd
                                 : mode == "alpha" ? RenderData::kBlendAlpha
                                                   : RenderData::kBlendInverseColour;
    }
    if (const LuaValue mirror = table.GetField("MirrorH"); mirror.Expect(LuaValue::Kind::Number))
    {
        mMirrorH = mirror.ToFloat() > 0.0f;
        // The source rectangle is applied again, so the new mirror flag swaps the texture
        // coordinates of the part set above.
        SetSrcRectF(mSrcRect);
    }
    if (const LuaValue mirror = table.GetField("MirrorV"); mirror.Expect(LuaValue::Kind::Number))
    {
        mMirrorV = mirror.ToFloat() > 0.0f;
        SetSrcRectF(mSrcRect);
    }
}

bool NullSprite::LoadTableOfFile(const std::string& table, const std::string& file, const char* drawable,
                                 const std::function<void(const LuaValue&)>& load)
{
    LuaScript script;
    // The script is run whatever the load result. A missing file is reported by the script, and
    // the table lookup below then finds nothing.
    script.LoadFile(file, LuaScript::IfMissing::Report);
    LuaStackGuard guard(script.GetState());
    if (const LuaValue global = script.GetGlobal(table.c_str()); global.Expect(LuaValue::Kind::Table))
    {
        // The callback runs while the script and its stack guard are alive; the table value is
        // only used inside it.
        load(global);
        return true;
    }
    script.ReportMissingTable(table, std::string("the ") + drawable + " stays empty");
    return false;
}

} // namespace Korrin
