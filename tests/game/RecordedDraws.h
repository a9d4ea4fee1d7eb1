#pragma once

#include "engine/Render/RenderSystem.h"
#include "engine/Render/Texture.h"
#include "engine/Render/TextureManager.h"
#include "engine/Util/Rect.h"
#include "platform/Device/GraphicsDevice.h"
#include "tests/engine/Render/RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace TestSupport
{

// One quad of a recorded draw pass: the picture it was drawn from (by file name, "" untextured, "?" a
// picture not asked about), whether it was added onto what lay under it, where it landed on the virtual
// screen, the part of the picture it showed (in the picture's pixels, for the pictures asked about) and
// the colour of its first corner (packed ARGB) and how its picture is addressed beyond its edges.
struct DrawnPiece
{
    std::string picture;
    bool additive = false;
    Platform::TextureAddress address = Platform::TextureAddress::Wrap;
    Korrin::Rect place;
    Korrin::Rect source;
    std::uint32_t colour = 0;

    // The piece's name and blend, as a test lists the order of a pass: "pole.png" or "pole.png+".
    std::string Name() const { return picture + (additive ? "+" : ""); }
};

// The pictures a test asks about, by the device texture each is drawn from.
struct KnownPicture
{
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
};
using KnownPictures = std::map<const Platform::DeviceTexture*, KnownPicture>;

inline KnownPictures KnowPictures(Korrin::RenderSystem& render, const std::vector<std::string>& pictures)
{
    Korrin::TextureManager& textures = *render.GetTextureManager();
    KnownPictures known;
    for (const std::string& picture : pictures)
    {
        Korrin::Texture* texture = textures.GetTexture(picture);
        if (texture != nullptr)
        {
            known[texture->GetDeviceTexture()] = {picture, texture->GetWidth(), texture->GetHeight()};
            textures.UnloadTexture(texture);
        }
    }
    return known;
}

// Each quad of the draw calls a device recorded, in order. The pictures known are told apart by their
// textures; any other texture is "?".
inline std::vector<DrawnPiece> PiecesOf(const std::vector<Platform::DrawRecord>& calls,
                                        const KnownPictures& known)
{
    std::vector<DrawnPiece> pieces;
    for (const Platform::DrawRecord& call : calls)
    {
        if (call.kind != Platform::DrawRecord::Kind::Triangles)
        {
            continue;
        }
        KnownPicture picture{"?"};
        if (call.texture == nullptr)
        {
            picture.name.clear();
        }
        else if (const auto found = known.find(call.texture); found != known.end())
        {
            picture = found->second;
        }
        for (std::size_t first = 0; first + 4 <= call.drawn.size(); first += 4)
        {
            DrawnPiece piece;
            piece.picture = picture.name;
            piece.additive = call.destinationBlend == Platform::BlendFactor::One;
            piece.address = call.address;
            const Platform::Vertex& corner0 = call.drawn[first];
            piece.place = {corner0.x, corner0.y, corner0.x, corner0.y};
            piece.source = {corner0.u, corner0.v, corner0.u, corner0.v};
            for (std::size_t corner = first + 1; corner < first + 4; ++corner)
            {
                const Platform::Vertex& vertex = call.drawn[corner];
                piece.place = {std::min(piece.place.left, vertex.x), std::min(piece.place.top, vertex.y),
                               std::max(piece.place.right, vertex.x), std::max(piece.place.bottom, vertex.y)};
                piece.source = {std::min(piece.source.left, vertex.u), std::min(piece.source.top, vertex.v),
                                std::max(piece.source.right, vertex.u),
                                std::max(piece.source.bottom, vertex.v)};
            }
            // Back to the picture's pixels, to the half pixel a bar's length may end on.
            const auto pixels = [](float coordinate, float size)
            { return std::round(coordinate * size * 2.0f) / 2.0f; };
            piece.source = {
                pixels(piece.source.left, picture.width), pixels(piece.source.top, picture.height),
                pixels(piece.source.right, picture.width), pixels(piece.source.bottom, picture.height)};
            piece.colour = corner0.colour;
            pieces.push_back(piece);
        }
    }
    return pieces;
}

// Draws one pass with the device recording it and gives back each quad it drew, in order (as PiecesOf).
inline std::vector<DrawnPiece> RecordDrawPass(RenderFixture& fixture,
                                              const std::vector<std::string>& pictures,
                                              const std::function<void()>& draw)
{
    Korrin::RenderSystem& render = fixture.Render();
    const KnownPictures known = KnowPictures(render, pictures);
    fixture.Device().RecordDrawCalls(4096);
    render.BeginFrame();
    render.BeginScene(nullptr);
    draw();
    render.EndScene();
    std::vector<DrawnPiece> pieces = PiecesOf(fixture.Device().DrawCalls(), known);
    fixture.Device().RecordDrawCalls(0);
    return pieces;
}

// The names of the pieces drawn from the pictures asked about, in order ("" and "?" left out).
inline std::vector<std::string> NamedPieces(const std::vector<DrawnPiece>& pieces)
{
    std::vector<std::string> named;
    for (const DrawnPiece& piece : pieces)
    {
        if (!piece.picture.empty() && piece.picture != "?")
        {
            named.push_back(piece.Name());
        }
    }
    return named;
}

} // namespace TestSupport
