/*
 * Builds and draws a grid of vertices over one texture. The grid size, cell size and texture
 * coordinates come from a script table or from the constructor's arguments. BuildGrid fills every
 * vertex from the current columns, rows, cell size and source rectangle. The setters then change
 * colours or texture coordinates in place, and DrawCells copies one cell at a time into the
 * inherited quad and submits it. Any rebuild replaces every vertex, so colours and UV offsets must
 * be set after the last BuildGrid.
 */
#include "engine/Render/Mesh.h"

#include "engine/Log/LogManager.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "platform/Device/Vertex.h"

#include <algorithm>
#include <array>

namespace Korrin
{

namespace
{

std::uint16_t GridSide(double value)
{
    // Example: a value of 0 or 1 gives 2, so a side always has its two edges.
    return std::max<std::uint16_t>(CheckedInteger<std::uint16_t>(value), 2);
}

} // namespace

Mesh::Mesh() = default;

Mesh::Mesh(const std::string& image, std::uint16_t width, std::uint16_t height)
{
    LoadImage(image);
    // With the default 2 x 2 grid, the divisor is 1, so one cell covers the whole width and height
    // given.
    mCellWidth = static_cast<float>(width / (mColumns - 1));
    mCellHeight = static_cast<float>(height / (mRows - 1));
    BuildGrid();
}

Mesh::Mesh(const std::string& table, const std::string& file)
{
    // A damaged or missing table leaves an empty 2 x 2 grid, so that callers may always reach its corners.
    if (!LoadTableOfFile(table, file, "mesh", [this](const LuaValue& global) { Load(global); }))
    {
        // When the table loads, Load has already built the grid itself.
        BuildGrid();
    }
}

Mesh::~Mesh() = default;

void Mesh::SetColour(float red, float green, float blue, float alpha)
{
    SetColourV(Colour{red, green, blue, alpha});
}

void Mesh::SetColourV(const Colour& colour)
{
    mColour = colour;
    // The colour is packed once and written into every grid vertex; a later BuildGrid overwrites
    // it.
    const std::uint32_t packed = colour.ToARGB();
    for (Vertex& vertex : mGrid)
    {
        vertex.colour = packed;
    }
}

void Mesh::Load(const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    // A picture's table is its picture: one without an image is damaged (logged), and draws untextured.
    if (const LuaValue image = table.GetField("Image"); image.Require(LuaValue::Kind::String))
    {
        LoadImage(image.ToString());
    }
    float position[2] = {};
    if (ReadNumbers(table.GetField("Pos"), position, 2))
    {
        mPosition = Vector2{position[0], position[1]};
    }
    // The sides are reset before reading, so a table without NumsCell gives a 2 x 2 grid. They do
    // not carry over from an earlier load.
    mColumns = 2;
    mRows = 2;
    if (const LuaValue cells = table.GetField("NumsCell"); cells.Expect(LuaValue::Kind::Table))
    {
        // A side has at least its two edges, and at most as many vertices as the grid may hold in all.
        cells.ForEachElement(
            [this](int element, const LuaValue& side)
            {
                // Only elements 1 (columns) and 2 (rows) are read. Each is held within 2 to 32768.
                if (element <= 2)
                {
                    (element == 1 ? mColumns : mRows) = GridSide(side.ToNumberIn(2.0, kMostVertices / 2));
                }
            });
        // Each side may be in range while their product is not. Example: 300 x 300 is 90000
        // vertices, which is over the limit, so the grid falls back to 2 x 2.
        if (static_cast<std::uint32_t>(mColumns) * mRows > kMostVertices)
        {
            LogManager::GetInstance()->Write("Mesh::Load: a grid of %u x %u vertices is too large", mColumns,
                                             mRows);
            mColumns = 2;
            mRows = 2;
        }
    }
    float size[2] = {};
    if (ReadNumbers(table.GetField("MeshSize"), size, 2))
    {
        // The size is shared out by the vertex count of each side. Example: width 100 over 5
        // columns gives cells 20 wide.
        mCellWidth = size[0] / static_cast<float>(mColumns);
        mCellHeight = size[1] / static_cast<float>(mRows);
    }
    // The grid has to exist before SrcRect is applied, because SetTextureRect does nothing on an
    // empty grid.
    BuildGrid();
    float source[4] = {};
    if (ReadNumbers(table.GetField("SrcRect"), source, 4))
    {
        SetTextureRect(CheckedInteger<int>(source[0]), CheckedInteger<int>(source[1]),
                       CheckedInteger<int>(source[2]), CheckedInteger<int>(source[3]));
    }
}

void Mesh::BuildGrid()
{
    mColumns = std::max<std::uint16_t>(mColumns, 2);
    mRows = std::max<std::uint16_t>(mRows, 2);
    // Every vertex is replaced, which throws away earlier colours and UV offsets.
    mGrid.assign(static_cast<std::size_t>(mColumns) * mRows, Vertex{});
    float sourceWidth = mSrcRect.Width();
    float sourceHeight = mSrcRect.Height();
    // A source side of zero is taken as 1, so the division below always has a non-zero divisor.
    sourceWidth = sourceWidth == 0.0f ? 1.0f : sourceWidth;
    sourceHeight = sourceHeight == 0.0f ? 1.0f : sourceHeight;
    for (std::uint16_t row = 0; row < mRows; ++row)
    {
        for (std::uint16_t column = 0; column < mColumns; ++column)
        {
            const float x = mCellWidth * static_cast<float>(column);
            const float y = mCellHeight * static_cast<float>(row);
            GridVertex(row, column) = Vertex{x,
                                             y,
                                             0.5f,
                                             0xFFFFFFFFu,
                                             (mSrcRect.left + x) / sourceWidth,
                                             (mSrcRect.top + y) / sourceHeight};
        }
    }
}

void Mesh::SetTextureRect(int x1, int y1, int x2, int y2)
{
    if (mGrid.empty())
    {
        return;
    }
    mSrcRect =
        Rect{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2)};
    const float width = mTextureWidth;
    const float height = mTextureHeight;
    // The sides are taken in doubles: a rectangle far outside the picture, or turned inside out, may
    // span more than an int holds.
    const auto side = [](int from, int to) { return static_cast<float>(static_cast<double>(to) - from); };
    // The source sides are spread evenly over the gaps between vertices. Example: x1 0, x2 64 and
    // 5 columns give a step of 16. Each u is then that pixel position divided by the texture
    // width.
    const float stepX = side(x1, x2) / static_cast<float>(mColumns - 1);
    const float stepY = side(y1, y2) / static_cast<float>(mRows - 1);
    for (std::uint16_t row = 0; row < mRows; ++row)
    {
        for (std::uint16_t column = 0; column < mColumns; ++column)
        {
            Vertex& vertex = GridVertex(row, column);
            vertex.u = (static_cast<float>(x1) + static_cast<float>(column) * stepX) / width;
            vertex.v = (static_cast<float>(y1) + static_cast<float>(row) * stepY) / height;
        }
    }
}

void Mesh::OffsetVertexUV(std::uint16_t row, std::uint16_t column, float du, float dv)
{
    // Calls made before any grid exists, and rows or columns outside the grid, are ignored.
    if (mGrid.empty() || row >= mRows || column >= mColumns)
    {
        return;
    }
    Vertex& vertex = GridVertex(row, column);
    vertex.u += du;
    vertex.v += dv;
}

void Mesh::DrawCells(int x, int y, std::uint16_t columns, std::uint16_t rows)
{
    if (mGrid.empty())
    {
        return;
    }
    // A grid of n vertices a side has n - 1 cells, so larger counts are cut down to that.
    columns = std::min<std::uint16_t>(columns, static_cast<std::uint16_t>(mColumns - 1));
    rows = std::min<std::uint16_t>(rows, static_cast<std::uint16_t>(mRows - 1));
    const float offsetX = static_cast<float>(x);
    const float offsetY = static_cast<float>(y);
    for (std::uint16_t row = 0; row < rows; ++row)
    {
        for (std::uint16_t column = 0; column < columns; ++column)
        {
            // The corners go clockwise from the top-left vertex of the cell. Each cell is shifted
            // by (x, y) and submitted as its own quad.
            const Vertex* corners[4] = {
                &GridVertex(row, column), &GridVertex(row, static_cast<std::uint16_t>(column + 1)),
                &GridVertex(static_cast<std::uint16_t>(row + 1), static_cast<std::uint16_t>(column + 1)),
                &GridVertex(static_cast<std::uint16_t>(row + 1), column)};
            for (std::size_t i = 0; i < 4; ++i)
            {
                mVertices[i] = *corners[i];
                mVertices[i].x += offsetX;
                mVertices[i].y += offsetY;
            }
            Submit();
        }
    }
}

} // namespace Korrin
