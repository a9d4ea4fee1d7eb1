// How the GL device draws: the target and the states of a draw, the vertices turned into target pixels
// with the software device's arithmetic (corners kept off pixel centres, lines stepped pixel by pixel), so
// that both devices fill the same pixels, and the draw calls.
#include "platform/Gl/GlDevice.h"
#include "platform/Gl/GlTexture.h"
#include "platform/GlApi/GlContext.h"
#include "platform/Raster/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Platform
{

namespace
{

// A corner this close to a pixel centre is moved this far off it, to the side the software device
// finds it on (up and left when exactly on it: the top-left rule), so that GL, which rounds corners to
// 1/256 of a pixel, covers the same pixels. Too little to move a texel visibly.
constexpr double kCentreGap = 1.0 / 128.0;

double AwayFromPixelCentre(double coordinate)
{
    const double centre = std::round(coordinate);
    const double offset = coordinate - centre;
    if (std::fabs(offset) >= kCentreGap)
    {
        return coordinate;
    }
    return offset > 0.0 ? centre + kCentreGap : centre - kCentreGap;
}
// Maps target pixels (centres at whole coordinates, y downwards) back to clip space. Render targets
// keep their top row first in memory, which is GL's bottom row, and the vertex shader turns y over for
// them; the window's bottom row comes first, so for it y is turned over once more here.
Matrix4 TargetPixelsToClip(int width, int height, bool window)
{
    Matrix4 matrix = Matrix4::Identity();
    matrix.m[0][0] = 2.0f / static_cast<float>(width);
    matrix.m[1][1] = (window ? 2.0f : -2.0f) / static_cast<float>(height);
    matrix.m[3][0] = -1.0f;
    matrix.m[3][1] = window ? -1.0f : 1.0f;
    return matrix;
}

// Point sampling exactly between two texels: the software device rounds texel coordinates down (and
// steps them along a row rounded down), so it mostly takes the earlier texel; GL's interpolation lands a
// hair either side of the boundary, so it samples this fraction of a texel back.
constexpr float kPointSampleBias = 1.0f / 4096.0f;

} // namespace

GlDevice::DrawTarget GlDevice::Target() const
{
    GlTexture* texture = mRenderTarget != nullptr ? mRenderTarget : mBackBuffer.get();
    if (texture == nullptr)
    {
        return {nullptr, 0, mBackBufferWidth, mBackBufferHeight};
    }
    return {texture, texture->Framebuffer(), texture->Width(), texture->Height()};
}

void GlDevice::MarkDrawn(const DrawTarget& target)
{
    if (target.texture != nullptr)
    {
        target.texture->MarkDrawn();
    }
    else
    {
        mWindowShown = false;
    }
}

void GlDevice::BindFramebuffer(unsigned framebuffer, int width, int height)
{
    if (framebuffer == mBoundFramebuffer)
    {
        return;
    }
    const GlFunctions& gl = mContext->Gl();
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.Viewport(0, 0, width, height);
    mBoundFramebuffer = framebuffer;
}

void GlDevice::Clear(std::uint32_t argb)
{
    if (!mLife.IsWorking() || !mContext->MakeCurrent())
    {
        return;
    }
    ++mStatistics.clears;
    const DrawTarget target = Target();
    BindFramebuffer(target.framebuffer, target.width, target.height);
    const GlFunctions& gl = mContext->Gl();
    gl.ClearColor(static_cast<float>((argb >> 16) & 0xFFu) / 255.0f,
                  static_cast<float>((argb >> 8) & 0xFFu) / 255.0f, static_cast<float>(argb & 0xFFu) / 255.0f,
                  1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    MarkDrawn(target);
}

bool GlDevice::CanDraw() const
{
    return GraphicsDevice::CanDraw() && mContext->IsAlive();
}

void GlDevice::PointAttributes(const void* vertices)
{
    const GlFunctions& gl = mContext->Gl();
    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
    const GLsizei stride = sizeof(Vertex);
    gl.VertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, stride, bytes + offsetof(Vertex, x));
    gl.VertexAttribPointer(kColourSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           bytes + offsetof(Vertex, colour));
    gl.VertexAttribPointer(kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, stride, bytes + offsetof(Vertex, u));
}

void GlDevice::PrepareDraw(const Vertex* targetPixels, bool oneToOne, bool opaqueColours)
{
    mContext->MakeCurrent();
    const GlFunctions& gl = mContext->Gl();
    const DrawTarget target = Target();
    BindFramebuffer(target.framebuffer, target.width, target.height);

    // Where both the texels (no texture, or a render target, which has no alpha) and the vertices are
    // opaque, blending alpha replaces and the alpha test passes everything: neither needs doing.
    const bool opaqueTexels = mTexture == nullptr || mTexture->IsRenderTarget();
    const bool replaces =
        opaqueTexels && opaqueColours && mState.destinationBlend == BlendFactor::InverseSourceAlpha;
    const bool blends = mState.blendEnabled && !replaces;
    // Blended alpha or added, a fragment that the test of reference 1 would take out changes the pixel
    // by less than half a level: the test is left out there too, as the software device leaves it out.
    const bool alphaPassesThrough =
        mState.alphaReference <= 1 && blends && mState.destinationBlend != BlendFactor::InverseSourceColour;
    const bool alphaTest = mState.alphaTest && mState.alphaReference != 0 &&
                           !(opaqueTexels && opaqueColours) && !alphaPassesThrough;
    // On texel centres the bias changes no texel: only points asked for by the filter need it.
    const bool point = mState.filter == TextureFilter::Point;
    Program& program = mPrograms[(alphaTest ? kAlphaTestVariant : 0) |
                                 (point && mTexture != nullptr ? kTexelBiasVariant : 0)];
    UseProgram(program);
    GlTexture& texture = mTexture != nullptr ? *mTexture : *mWhite;
    texture.BindForDrawing(point || oneToOne ? TextureFilter::Point : mState.filter, mState.address);
    if (program.texelBias >= 0 &&
        (program.biasWidth != texture.Width() || program.biasHeight != texture.Height()))
    {
        gl.Uniform2f(program.texelBias, -kPointSampleBias / static_cast<float>(texture.Width()),
                     -kPointSampleBias / static_cast<float>(texture.Height()));
        program.biasWidth = texture.Width();
        program.biasHeight = texture.Height();
    }
    SetBlend(blends);
    if (program.alphaReference >= 0 && program.alphaReferenceSet != mState.alphaReference)
    {
        gl.Uniform1f(program.alphaReference, static_cast<float>(mState.alphaReference));
        program.alphaReferenceSet = mState.alphaReference;
    }
    const bool window = target.texture == nullptr;
    if (program.targetFramebuffer != target.framebuffer || program.targetWidth != target.width ||
        program.targetHeight != target.height)
    {
        const Matrix4 toClip = TargetPixelsToClip(target.width, target.height, window);
        gl.UniformMatrix4fv(program.transform, 1, GL_FALSE, &toClip.m[0][0]);
        // GL's pixel centres lie half a pixel from ours.
        gl.Uniform2f(program.pixelOffset, 1.0f / static_cast<float>(target.width),
                     (window ? -1.0f : 1.0f) / static_cast<float>(target.height));
        program.targetFramebuffer = target.framebuffer;
        program.targetWidth = target.width;
        program.targetHeight = target.height;
    }
    PointAttributes(targetPixels);
    MarkDrawn(target);
}

void GlDevice::UseProgram(const Program& program)
{
    if (mUsedProgram != program.name)
    {
        mContext->Gl().UseProgram(program.name);
        mUsedProgram = program.name;
    }
}

void GlDevice::SetBlend(bool enabled)
{
    const GlFunctions& gl = mContext->Gl();
    const int state = enabled ? static_cast<int>(mState.destinationBlend) : -1;
    if (state == mBlendState)
    {
        return;
    }
    mBlendState = state;
    if (!enabled)
    {
        gl.Disable(GL_BLEND);
        return;
    }
    gl.Enable(GL_BLEND);
    GLenum destination = GL_ONE_MINUS_SRC_ALPHA;
    if (mState.destinationBlend == BlendFactor::One)
    {
        destination = GL_ONE;
    }
    else if (mState.destinationBlend == BlendFactor::InverseSourceColour)
    {
        destination = GL_ONE_MINUS_SRC_COLOR;
    }
    gl.BlendFunc(GL_SRC_ALPHA, destination);
}

bool GlDevice::MapsTexelsOneToOne(const std::uint16_t* indices, std::size_t triangleCount) const
{
    if (mTexture == nullptr || mState.filter != TextureFilter::Linear)
    {
        return false;
    }
    for (std::size_t i = 0; i < triangleCount * 3; i += 3)
    {
        if (!Rasterizer::SamplesOnTexelCentres(mTargetVertices[indices[i]], mTargetVertices[indices[i + 1]],
                                               mTargetVertices[indices[i + 2]], mTexture->Width(),
                                               mTexture->Height()))
        {
            return false;
        }
    }
    return true;
}

const std::uint16_t* GlDevice::SafeIndices(std::size_t vertexCount, std::size_t triangleCount)
{
    const std::uint16_t* indices = mIndices->Data();
    const std::size_t count = triangleCount * 3;
    if (std::all_of(indices, indices + count,
                    [vertexCount](std::uint16_t index) { return index < vertexCount; }))
    {
        return indices;
    }
    // GL would read past the vertices: only the triangles whose corners all exist are drawn.
    if (mSafeIndices.size() < count)
    {
        mSafeIndices.resize(count); // an index buffer made elsewhere than CreateIndexBuffer
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; i += 3)
    {
        if (indices[i] < vertexCount && indices[i + 1] < vertexCount && indices[i + 2] < vertexCount)
        {
            std::copy_n(indices + i, 3, mSafeIndices.begin() + static_cast<std::ptrdiff_t>(kept));
            kept += 3;
        }
    }
    std::fill(mSafeIndices.begin() + static_cast<std::ptrdiff_t>(kept),
              mSafeIndices.begin() + static_cast<std::ptrdiff_t>(count), std::uint16_t{0});
    // Degenerate triangles fill the rest, so the count stays as asked.
    return mSafeIndices.data();
}

void GlDevice::DrawTrianglesNow(std::size_t vertexCount, std::size_t triangleCount)
{
    if (vertexCount == 0 || triangleCount == 0)
    {
        return;
    }
    const bool opaqueColours = TransformVertices(vertexCount);
    const std::uint16_t* indices = SafeIndices(vertexCount, triangleCount);
    PrepareDraw(mScreenVertices.data(), MapsTexelsOneToOne(indices, triangleCount), opaqueColours);
    mContext->Gl().DrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangleCount * 3), GL_UNSIGNED_SHORT,
                                indices);
}

void GlDevice::DrawLinesNow(std::size_t lineCount)
{
    StepLines(lineCount);
    if (mLinePoints.empty())
    {
        return;
    }
    PrepareDraw(mLinePoints.data(), false, false);
    mContext->Gl().DrawArrays(GL_POINTS, 0, static_cast<GLsizei>(mLinePoints.size()));
}

void GlDevice::ToTarget(const Vertex& vertex, double& x, double& y) const
{
    // The software device's own arithmetic, step for step, so that corners land where it puts them.
    const DrawTarget target = Target();
    const float halfWidth = static_cast<float>(target.width) * 0.5f;
    const float halfHeight = static_cast<float>(target.height) * 0.5f;
    const float(*m)[4] = mTransform.m;
    const float clipX = vertex.x * m[0][0] + vertex.y * m[1][0] + vertex.z * m[2][0] + m[3][0];
    const float clipY = vertex.x * m[0][1] + vertex.y * m[1][1] + vertex.z * m[2][1] + m[3][1];
    float w = vertex.x * m[0][3] + vertex.y * m[1][3] + vertex.z * m[2][3] + m[3][3];
    if (w == 0.0f)
    {
        w = 1.0f;
    }
    x = static_cast<double>((clipX / w + 1.0f) * halfWidth);
    y = static_cast<double>((1.0f - clipY / w) * halfHeight);
}

bool GlDevice::TransformVertices(std::size_t count)
{
    bool opaque = true;
    if (mScreenVertices.size() < count)
    {
        mScreenVertices.resize(count); // a vertex buffer made elsewhere than CreateVertexBuffer
        mTargetVertices.resize(count);
    }
    const Vertex* source = mVertices->Data();
    for (std::size_t i = 0; i < count; ++i)
    {
        double x = 0.0;
        double y = 0.0;
        ToTarget(source[i], x, y);
        // Texture coordinates as the software device samples them: one that is not a number at 0, one
        // too far out (an infinity) at the farthest bound, which the card then wraps or clamps.
        const double u = Rasterizer::SampledCoordinate(static_cast<double>(source[i].u));
        const double v = Rasterizer::SampledCoordinate(static_cast<double>(source[i].v));
        mTargetVertices[i] = {x, y, u, v, source[i].colour};
        opaque = opaque && (source[i].colour >> 24) == 0xFFu;
        Vertex& out = mScreenVertices[i];
        out = source[i];
        out.u = static_cast<float>(u);
        out.v = static_cast<float>(v);
        out.x = static_cast<float>(AwayFromPixelCentre(x));
        out.y = static_cast<float>(AwayFromPixelCentre(y));
        out.z = 0.0f;
    }
    return opaque;
}

void GlDevice::StepLines(std::size_t lineCount)
{
    // GL's own lines pick their pixels by another rule; these are the software device's steps, pixel by
    // pixel, with the vertices transformed in the same order of operations.
    mLinePoints.clear();
    const Vertex* ends = mVertices->Data();
    for (std::size_t line = 0; line < lineCount; ++line)
    {
        const Vertex& a = ends[line * 2];
        const Vertex& b = ends[line * 2 + 1];
        double ax = 0.0;
        double ay = 0.0;
        double bx = 0.0;
        double by = 0.0;
        ToTarget(a, ax, ay);
        ToTarget(b, bx, by);
        if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
        {
            continue;
        }
        const double au = Rasterizer::SampledCoordinate(static_cast<double>(a.u));
        const double av = Rasterizer::SampledCoordinate(static_cast<double>(a.v));
        const double bu = Rasterizer::SampledCoordinate(static_cast<double>(b.u));
        const double bv = Rasterizer::SampledCoordinate(static_cast<double>(b.v));
        const double dx = bx - ax;
        const double dy = by - ay;
        const double length = std::min(std::max(std::fabs(dx), std::fabs(dy)), 65536.0);
        const int steps = static_cast<int>(std::floor(length + 0.5));
        for (int step = 0; step < steps; ++step)
        {
            const double along = static_cast<double>(step) / steps;
            Vertex point;
            point.x = static_cast<float>(std::floor(ax + along * dx + 0.5));
            point.y = static_cast<float>(std::floor(ay + along * dy + 0.5));
            point.colour = a.colour;
            point.u = static_cast<float>(au + along * (bu - au));
            point.v = static_cast<float>(av + along * (bv - av));
            mLinePoints.push_back(point);
        }
    }
}

} // namespace Platform
