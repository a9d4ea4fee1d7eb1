/*
 * Tracks which square tiles of a render target may look different from the last frame by hashing
 * the draws that reach each tile rather than reading pixels. BeginFrame resets every tile to a
 * seed; AddClear, AddTriangle, AddLine and AddTextureChanges then mix each draw's hash, in draw
 * order, into the tiles its bounding box, padded by a pixel, touches, and HideTiles resets tiles a
 * later draw covers. EndFrame compares each tile with the one kept from the last frame, merges
 * changed tiles into rectangles and keeps this frame's hashes. Calls must run BeginFrame, the
 * adds, then EndFrame.
 */
#include "platform/Raster/FrameDamage.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Platform
{

namespace
{

// Shifts and multiplies spread each input bit over the whole result, so nearby inputs give
// unrelated hashes.
std::uint64_t Avalanche(std::uint64_t value)
{
    value ^= value >> 30;
    value *= 0xBF58476D1CE4E5B9ull;
    value ^= value >> 27;
    value *= 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value)
{
    // The hash enters both directly and shifted, so folding a then b in general differs from b
    // then a, which keeps draw order in each tile's hash.
    return Avalanche(hash ^ (value + 0x9E3779B97F4A7C15ull + (hash << 6)));
}

// A vertex's fields, each scrambled on its own (with a key of its own, so that two fields trading values
// tell): the five are independent and run side by side, where mixing them into the hash one after another
// made every triangle wait on fifteen scrambles in a row.
std::uint64_t HashVertex(const ScreenVertex& vertex)
{
    // bit_cast hashes the exact bits of each double, so even 0.0 against -0.0 counts as a change.
    return Avalanche(std::bit_cast<std::uint64_t>(vertex.x) ^ 0x243F6A8885A308D3ull) ^
           std::rotl(Avalanche(std::bit_cast<std::uint64_t>(vertex.y) ^ 0x13198A2E03707344ull), 13) ^
           std::rotl(Avalanche(std::bit_cast<std::uint64_t>(vertex.u) ^ 0xA4093822299F31D0ull), 29) ^
           std::rotl(Avalanche(std::bit_cast<std::uint64_t>(vertex.v) ^ 0x082EFA98EC4E6C89ull), 43) ^
           std::rotl(Avalanche(vertex.colour ^ 0x452821E638D01377ull), 53);
}

bool PositionIsFinite(const ScreenVertex& vertex)
{
    // A NaN or infinite position gives no usable bounding box, so callers mark every tile instead.
    return std::isfinite(vertex.x) && std::isfinite(vertex.y);
}

// The tile holding a pixel coordinate, kept inside [0, count).
int TileOf(double pixel, int count)
{
    // Clamping while still a double keeps a huge coordinate from overflowing the int cast: with 20
    // columns, pixel -1 floors to tile -1 and becomes 0, pixel 1000 gives 31 and becomes 19.
    const double tile = std::floor(pixel / FrameDamage::kTileSide);
    return static_cast<int>(std::clamp(tile, 0.0, static_cast<double>(count - 1)));
}

constexpr std::uint64_t kFrameSeed = 0x2545F4914F6CDD1Dull;
// Distinct tags keep a clear, a triangle and a line built from the same inputs from hashing alike.
constexpr std::uint64_t kClearTag = 1;
constexpr std::uint64_t kTriangleTag = 2;
constexpr std::uint64_t kLineTag = 3;

} // namespace

std::uint64_t FrameDamage::HashState(const RasterState& state, std::uint64_t textureSerial,
                                     std::uint64_t textureChanges)
{
    // Each state field read here is folded in one after another, so changing any one of them
    // changes the hash of every tile the draw touches.
    std::uint64_t hash = Mix(Mix(kFrameSeed, textureSerial), textureChanges);
    hash = Mix(hash, static_cast<std::uint64_t>(state.filter));
    hash = Mix(hash, static_cast<std::uint64_t>(state.address));
    hash = Mix(hash, state.blendEnabled ? 1u : 0u);
    hash = Mix(hash, static_cast<std::uint64_t>(state.destinationBlend));
    hash = Mix(hash, state.alphaTest ? 1u : 0u);
    return Mix(hash, state.alphaReference);
}

void FrameDamage::BeginFrame(int width, int height)
{
    // Sizes below 1 are raised to 1 so there is always a tile; a width of 100 gives (100 + 31) /
    // 32 = 4 columns, the last 4 pixels wide.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != mWidth || height != mHeight)
    {
        mWidth = width;
        mHeight = height;
        mColumns = (width + kTileSide - 1) / kTileSide;
        mRows = (height + kTileSide - 1) / kTileSide;
        mTiles.assign(static_cast<std::size_t>(mColumns) * mRows, 0);
        mLastTiles.assign(mTiles.size(), 0);
        mOpenRectangle.assign(static_cast<std::size_t>(mColumns), -1);
        // New grids cannot be compared with the old ones, so the next EndFrame reports the whole
        // target.
        mLastValid = false;
    }
    // Each frame restarts from the same seed, so a tile hashes as last frame only when the same
    // draws reached it in the same order.
    std::fill(mTiles.begin(), mTiles.end(), kFrameSeed);
}

void FrameDamage::AddEverywhere(std::uint64_t hash)
{
    for (std::uint64_t& tile : mTiles)
    {
        tile = Mix(tile, hash);
    }
}

void FrameDamage::ForgetTile(int column, int row)
{
    // Row-major; a tile reset to the seed then hashes only the draws added after it.
    mTiles[static_cast<std::size_t>(row) * static_cast<std::size_t>(mColumns) +
           static_cast<std::size_t>(column)] = kFrameSeed;
}

void FrameDamage::AddClear(std::uint32_t argb)
{
    // The alpha byte is forced to opaque, so clears whose colours differ only in alpha hash alike.
    AddEverywhere(Mix(kClearTag, argb | 0xFF000000u));
}

void FrameDamage::AddTriangle(std::uint64_t stateHash, const ScreenVertex& a, const ScreenVertex& b,
                              const ScreenVertex& c)
{
    // The vertices go in as a, b, c, so the same triangle listed from another vertex counts as
    // changed.
    std::uint64_t hash = Mix(stateHash, kTriangleTag);
    const std::uint64_t vertexA = HashVertex(a);
    const std::uint64_t vertexB = HashVertex(b);
    const std::uint64_t vertexC = HashVertex(c);
    hash = Mix(Mix(Mix(hash, vertexA), vertexB), vertexC);
    // The hash is built before this check, so a draw with a non-finite corner still changes every
    // tile whenever any of its fields change.
    if (!PositionIsFinite(a) || !PositionIsFinite(b) || !PositionIsFinite(c))
    {
        AddEverywhere(hash); // what such a primitive draws is nobody's to guess
        return;
    }
    AddPrimitive(hash, std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                 std::max({a.y, b.y, c.y}));
}

void FrameDamage::AddLine(std::uint64_t stateHash, const ScreenVertex& a, const ScreenVertex& b)
{
    // Hashed as a triangle is, under its own tag and with two vertices.
    std::uint64_t hash = Mix(stateHash, kLineTag);
    hash = Mix(Mix(hash, HashVertex(a)), HashVertex(b));
    if (!PositionIsFinite(a) || !PositionIsFinite(b))
    {
        AddEverywhere(hash);
        return;
    }
    AddPrimitive(hash, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

void FrameDamage::AddTextureChanges(std::uint64_t changeHash, const ScreenVertex& a, const ScreenVertex& b,
                                    const ScreenVertex& c, int textureWidth, int textureHeight,
                                    const std::vector<PixelRect>& changedTexels)
{
    for (const PixelRect& texels : changedTexels)
    {
        // A wrapping sampler reads the texels of one edge beside those of the other, corners included.
        PixelRect columns[2] = {texels, {}};
        PixelRect rows[2] = {texels, {}};
        int columnCount = 1;
        int rowCount = 1;
        // A rectangle touching the left edge adds the last texel column, one touching the right
        // edge the first; rows likewise. For texels {0, 0, 4, 4} of a 64 by 64 texture the loops
        // below add {0, 0, 4, 4}, {0, 63, 4, 64}, {63, 0, 64, 4} and {63, 63, 64, 64}.
        if (texels.left <= 0 || texels.right >= textureWidth)
        {
            columns[columnCount++] =
                texels.left <= 0 ? PixelRect{textureWidth - 1, 0, textureWidth, 0} : PixelRect{0, 0, 1, 0};
        }
        if (texels.top <= 0 || texels.bottom >= textureHeight)
        {
            rows[rowCount++] =
                texels.top <= 0 ? PixelRect{0, textureHeight - 1, 0, textureHeight} : PixelRect{0, 0, 0, 1};
        }
        for (int column = 0; column < columnCount; ++column)
        {
            for (int row = 0; row < rowCount; ++row)
            {
                AddChangedTexels(
                    changeHash, a, b, c, textureWidth, textureHeight,
                    {columns[column].left, rows[row].top, columns[column].right, rows[row].bottom});
            }
        }
    }
}

void FrameDamage::AddChangedTexels(std::uint64_t hash, const ScreenVertex& a, const ScreenVertex& b,
                                   const ScreenVertex& c, int textureWidth, int textureHeight,
                                   PixelRect texels)
{
    // The triangle's screen bounding box: the fallback region and the limit of the mapped one.
    const double left = std::min({a.x, b.x, c.x});
    const double top = std::min({a.y, b.y, c.y});
    const double right = std::max({a.x, b.x, c.x});
    const double bottom = std::max({a.y, b.y, c.y});
    // The triangle's texel coordinates: the screen is an affine picture of them.
    const double sa = static_cast<double>(a.u) * textureWidth;
    const double ta = static_cast<double>(a.v) * textureHeight;
    const double sb = static_cast<double>(b.u) * textureWidth - sa;
    const double tb = static_cast<double>(b.v) * textureHeight - ta;
    const double sc = static_cast<double>(c.u) * textureWidth - sa;
    const double tc = static_cast<double>(c.v) * textureHeight - ta;
    // Twice the signed area of the triangle in texel space; zero means its texels lie on a line
    // and cannot be mapped back to the screen.
    const double area = sb * tc - sc * tb;
    // Texel coordinates outside [0, size] can repeat or stretch texels, so one texel may show at
    // several places the mapping below would miss.
    const bool inside =
        std::min({sa, sa + sb, sa + sc}) >= 0.0 && std::max({sa, sa + sb, sa + sc}) <= textureWidth &&
        std::min({ta, ta + tb, ta + tc}) >= 0.0 && std::max({ta, ta + tb, ta + tc}) <= textureHeight;
    if (!PositionIsFinite(a) || !PositionIsFinite(b) || !PositionIsFinite(c) || !std::isfinite(area) ||
        area == 0.0 || !inside)
    {
        AddPrimitive(hash, left, top, right, bottom); // repeated or folded texels: all it covers may change
        return;
    }
    // A texel weighs in on samples up to a texel and a half from its own start, filtered or not.
    constexpr double kReach = 1.5;
    const double cornersS[2] = {texels.left - kReach, texels.right + kReach};
    const double cornersT[2] = {texels.top - kReach, texels.bottom + kReach};
    // The bounds start inverted, so the first mapped corner replaces them.
    double mappedLeft = right;
    double mappedTop = bottom;
    double mappedRight = left;
    double mappedBottom = top;
    for (const double s : cornersS)
    {
        for (const double t : cornersT)
        {
            // Cramer's rule solves (s - sa, t - ta) as towardsB times (sb, tb) plus towardsC times
            // (sc, tc); the same weights on the screen corners give the screen point, the mapping
            // being affine. With a at texel (0, 0), b at (10, 0) and c at (0, 10), area is 100 and
            // s 5, t 0 gives weights 0.5 and 0, halfway from a to b.
            const double towardsB = ((s - sa) * tc - (t - ta) * sc) / area;
            const double towardsC = (sb * (t - ta) - tb * (s - sa)) / area;
            const double x = a.x + towardsB * ((b.x) - a.x) + towardsC * ((c.x) - a.x);
            const double y = a.y + towardsB * ((b.y) - a.y) + towardsC * ((c.y) - a.y);
            mappedLeft = std::min(mappedLeft, x);
            mappedTop = std::min(mappedTop, y);
            mappedRight = std::max(mappedRight, x);
            mappedBottom = std::max(mappedBottom, y);
        }
    }
    // The widened texel rectangle can map far outside the triangle, which draws no pixel outside
    // its box.
    mappedLeft = std::max(mappedLeft, left);
    mappedTop = std::max(mappedTop, top);
    mappedRight = std::min(mappedRight, right);
    mappedBottom = std::min(mappedBottom, bottom);
    // A rectangle mapped wholly beside the triangle adds nothing.
    if (mappedLeft <= mappedRight && mappedTop <= mappedBottom)
    {
        AddPrimitive(hash, mappedLeft, mappedTop, mappedRight, mappedBottom);
    }
}

void FrameDamage::AddPrimitive(std::uint64_t hash, double left, double top, double right, double bottom)
{
    // A pixel further than one from the corners is never touched, under any fill or rounding rule.
    if (right + 1.0 < 0.0 || bottom + 1.0 < 0.0 || left - 1.0 >= mWidth || top - 1.0 >= mHeight)
    {
        return;
    }
    // Tiles are taken from one pixel past each side: left 30.5 and right 33 give columns
    // TileOf(29.5) = 0 through TileOf(34) = 1.
    const int firstColumn = TileOf(left - 1.0, mColumns);
    const int lastColumn = TileOf(right + 1.0, mColumns);
    const int firstRow = TileOf(top - 1.0, mRows);
    const int lastRow = TileOf(bottom + 1.0, mRows);
    for (int row = firstRow; row <= lastRow; ++row)
    {
        std::uint64_t* tiles = mTiles.data() + static_cast<std::ptrdiff_t>(row) * mColumns;
        for (int column = firstColumn; column <= lastColumn; ++column)
        {
            tiles[column] = Mix(tiles[column], hash);
        }
    }
}

const std::vector<PixelRect>& FrameDamage::EndFrame()
{
    // The comparison needs this frame's tiles beside the last ones, so it runs before the swap;
    // afterwards mTiles holds old values the next BeginFrame refills. The returned vector is
    // reused by the next EndFrame.
    CollectRectangles();
    mLastTiles.swap(mTiles);
    mLastValid = true;
    return mRectangles;
}

void FrameDamage::CollectRectangles()
{
    mRectangles.clear();
    for (int row = 0; row < mRows; ++row)
    {
        const std::size_t rowStart = static_cast<std::size_t>(row) * mColumns;
        // Each row is split into maximal runs of changed tiles; with mLastValid false every tile
        // counts as changed, so each row is one run and AddRun stacks them into a single
        // rectangle.
        int column = 0;
        while (column < mColumns)
        {
            auto changed = [&](int at)
            { return !mLastValid || mTiles[rowStart + at] != mLastTiles[rowStart + at]; };
            if (!changed(column))
            {
                ++column;
                continue;
            }
            const int first = column;
            while (column < mColumns && changed(column))
            {
                ++column;
            }
            AddRun(row, first, column);
        }
    }
}

void FrameDamage::AddRun(int row, int firstColumn, int endColumn)
{
    const int top = row * kTileSide;
    const int left = firstColumn * kTileSide;
    // The last tiles may be partial, so edges are cut to the target: width 100 with a run ending
    // at column 4 gives right = min(128, 100) = 100.
    const int right = std::min(endColumn * kTileSide, mWidth);
    const int bottom = std::min(top + kTileSide, mHeight);
    // A run under one of the same columns in the row above makes that rectangle taller.
    const int open = mOpenRectangle[static_cast<std::size_t>(firstColumn)];
    // The entry may be left from an earlier frame or row, so it is used only when in range and
    // when that rectangle has the same left and right and ends where this row starts; otherwise a
    // new rectangle starts and becomes the open one for its first column.
    if (open >= 0 && static_cast<std::size_t>(open) < mRectangles.size())
    {
        PixelRect& above = mRectangles[static_cast<std::size_t>(open)];
        if (above.left == left && above.right == right && above.bottom == top)
        {
            above.bottom = bottom;
            return;
        }
    }
    mOpenRectangle[static_cast<std::size_t>(firstColumn)] = static_cast<int>(mRectangles.size());
    mRectangles.push_back({left, top, right, bottom});
}

} // namespace Platform
