/*
 * Test helpers for the render system. QuadBlock is a ready-made quad to pass to AddRenderData.
 * RenderFixture builds headless platform services, captures the log and owns a RenderSystem for a
 * 1024 x 768 virtual screen.
 */
#pragma once

#include "engine/Render/RenderData.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Texture.h"
#include "engine/Render/TextureManager.h"
#include "platform/Services/Services.h"
#include "platform/System/FixedStepClock.h"
#include "platform/Window/HeadlessWindowSystem.h"
#include "tests/engine/LogCapture.h"

#include <memory>

namespace TestSupport
{

// A quad block with its own vertices, as a drawable embeds one.
struct QuadBlock
{
    Korrin::Vertex vertices[4];
    Korrin::RenderData data;

    // Corners run bottom-left, bottom-right, top-right, top-left at depth 0.5, with u and v
    // spanning the whole texture. data points at this object's own array.
    QuadBlock(float x, float y, float w, float h, Korrin::Texture* texture = nullptr,
              std::uint32_t colour = 0xFFFFFFFFu)
    {
        vertices[0] = {x, y + h, 0.5f, colour, 0.0f, 1.0f};
        vertices[1] = {x + w, y + h, 0.5f, colour, 1.0f, 1.0f};
        vertices[2] = {x + w, y, 0.5f, colour, 1.0f, 0.0f};
        vertices[3] = {x, y, 0.5f, colour, 0.0f, 0.0f};
        data.mVertexData = vertices;
        data.mVertexCount = 4;
        data.mTexture = texture;
    }
    // Copying is disabled because data.mVertexData points into this object's own vertices, and a
    // copy would still point at the original's.
    QuadBlock(const QuadBlock&) = delete;
    QuadBlock& operator=(const QuadBlock&) = delete;
};

// The platform services (headless), a log and a render system for the virtual screen of 1024 x 768.
class RenderFixture
{
public:
    // Members are built in declaration order, not in this list's order. The log capture and
    // services therefore exist before the render system is constructed, and the render system is
    // destroyed first.
    explicit RenderFixture(bool windowed = true, const Platform::DisplayMetrics& metrics =
                                                     Platform::HeadlessWindowSystem::DefaultMetrics())
        : mServices(std::make_unique<Platform::HeadlessWindowSystem>(metrics),
                    std::make_unique<Platform::FixedStepClock>()),
          mRender(0, 1024, 768, windowed)
    {
    }

    Korrin::RenderSystem& Render() { return mRender; }
    Platform::GraphicsDevice& Device() { return *mRender.GetDevice(); }
    Platform::Services& Services() { return mServices; }
    LogCapture& Log() { return mLog; }
    // Reads the device's current back buffer into a new image and returns it.
    Platform::Image BackBuffer()
    {
        Platform::Image image;
        Device().ReadBackBuffer(image);
        return image;
    }

private:
    LogCapture mLog;
    Platform::Services mServices;
    Korrin::RenderSystem mRender;
};

} // namespace TestSupport
