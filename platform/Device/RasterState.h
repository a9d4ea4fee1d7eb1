/*
 * Defaults for the per-draw device state: no texture, linear filtering, wrapping, blending with an
 * inverse-source-alpha destination factor, and an alpha test with reference 1.
 */
#pragma once

#include "platform/Device/GraphicsTypes.h"

#include <cstdint>

namespace Platform
{

class DeviceTexture;

// The device states a draw depends on.
struct RasterState
{
    const DeviceTexture* texture = nullptr;
    TextureFilter filter = TextureFilter::Linear;
    TextureAddress address = TextureAddress::Wrap;
    bool blendEnabled = true;
    BlendFactor destinationBlend = BlendFactor::InverseSourceAlpha;
    bool alphaTest = true;
    std::uint8_t alphaReference = 1;
};

} // namespace Platform
