/*
 * Turns a mesh's texture coordinates about a pivot by the angle time × speed, in radians, so the
 * picture spins inside a fixed grid of vertices.
 */
#include "game/Util/RotateMesh.h"

#include "engine/Render/Mesh.h"
#include "engine/Render/RenderData.h"
#include "engine/Util/Rect.h"

#include <cmath>
#include <cstdint>

void RotateMesh(Korrin::Mesh& mesh, float time, float speed, float pivotX, float pivotY)
{
    const std::uint16_t columns = mesh.GetVertexColumns();
    const std::uint16_t rows = mesh.GetVertexRows();
    const double textureWidth = mesh.GetTextureWidth();
    const double textureHeight = mesh.GetTextureHeight();
    // A mesh without at least a 2×2 vertex grid, or with an empty texture, is left as it is; the
    // check also keeps the divisions below from dividing by zero.
    if (mesh.GetVertexCount() == 0 || columns < 2 || rows < 2 || textureWidth <= 0.0 || textureHeight <= 0.0)
    {
        return;
    }
    const Korrin::Rect& source = mesh.GetSrcRect();
    // Turned in texture pixels, so that a picture that is not square keeps its shape.
    const double centreX = static_cast<double>(source.left) + static_cast<double>(pivotX * source.Width());
    const double centreY = static_cast<double>(source.top) + static_cast<double>(pivotY * source.Height());
    // In double: the same small turn, frame after frame, would otherwise let the picture grow or shrink.
    const double angle = static_cast<double>(time) * static_cast<double>(speed);
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    for (std::uint16_t row = 0; row < rows; ++row)
    {
        for (std::uint16_t column = 0; column < columns; ++column)
        {
            Korrin::Vertex& vertex = mesh.GridVertex(row, column);
            const double dx = static_cast<double>(vertex.u) * textureWidth - centreX;
            const double dy = static_cast<double>(vertex.v) * textureHeight - centreY;
            // Example: a 128×64 texture, a 64×32 source at (0, 0), pivot (0.5, 0.5) giving centre
            // (32, 16), and angle π/2. Then u 0.5, v 0.25 is pixel (64, 16), so dx is 32 and dy is
            // 0. The turned pixel is (32, 48), which is u 0.25, v 0.75.
            vertex.u = static_cast<float>((centreX + dx * cosine - dy * sine) / textureWidth);
            vertex.v = static_cast<float>((centreY + dx * sine + dy * cosine) / textureHeight);
        }
    }
}
