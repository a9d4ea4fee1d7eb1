/*
 * Turns a draw's raster state and vertex colours into a set of span loops. SelectSpanFunctions
 * first reduces the state to a Blend (BlendOf) and a Sampler (SamplerOf). The Select functions
 * then turn each runtime value into a template argument, layer by layer: sampler, then address,
 * then blend, then colours. Only the cases whose loop can draw the span get their row and
 * contiguous loops set; the rest keep SpanFunctions' defaults.
 */
#pragma once

// Which of the span loops draws a primitive, told from the device's state and the vertex colours: the
// general kernel, and the faster ones for the spans they fit (see SpanFunctions).
//
// Included by the files that compile the loops (SpanKernels.cpp, SpanKernelsAvx2.cpp), each for its own
// instruction set: everything here lies in an unnamed namespace.
#include "platform/Raster/SpanKernelLoops.h"

namespace Platform
{

namespace
{

// Checked in order: the solid loops for untextured draws, then under SSE2 the linear alpha or add
// loop, and last the general DrawSpan.
template <Sampler Kind, TextureAddress Address, Blend Mode>
SpanFunction SelectByColour(SpanColours colours)
{
    // Because this is if constexpr, the solid loops are instantiated only for untextured,
    // non-InverseColour modes; other instantiations do not contain this branch at all.
    if constexpr (Kind == Sampler::None && Mode != Blend::InverseColour)
    {
        if (colours == SpanColours::White)
        {
            return &DrawSolidSpan<Mode, SpanColours::White>;
        }
        if (colours == SpanColours::Constant)
        {
            return &DrawSolidSpan<Mode, SpanColours::Constant>;
        }
    }
#if defined(__SSE2__)
    // This branch exists only when the compiler targets SSE2; without it, linear spans fall
    // through to DrawSpan.
    if constexpr (Kind == Sampler::Linear && (Mode == Blend::Alpha || Mode == Blend::Add))
    {
        if (colours == SpanColours::White)
        {
            return &DrawLinearSpanFour<Address, Mode, SpanColours::White>;
        }
        if (colours == SpanColours::Constant)
        {
            return &DrawLinearSpanFour<Address, Mode, SpanColours::Constant>;
        }
    }
#endif
    switch (colours)
    {
    case SpanColours::White:
        return &DrawSpan<Kind, Address, Mode, SpanColours::White>;
    case SpanColours::Constant:
        return &DrawSpan<Kind, Address, Mode, SpanColours::Constant>;
    // Gradient breaks out to the final return, so every path returns a loop, and a value outside
    // the enum gets the Gradient loop too.
    case SpanColours::Gradient:
        break;
    }
    return &DrawSpan<Kind, Address, Mode, SpanColours::Gradient>;
}

template <Sampler Kind, TextureAddress Address>
SpanFunction SelectByBlend(Blend mode, SpanColours colours)
{
    switch (mode)
    {
    case Blend::Replace:
        return SelectByColour<Kind, Address, Blend::Replace>(colours);
    case Blend::Alpha:
        return SelectByColour<Kind, Address, Blend::Alpha>(colours);
    case Blend::InverseColour:
        return SelectByColour<Kind, Address, Blend::InverseColour>(colours);
    // The same shape is used here: Add, and any value outside the enum, share the final return.
    case Blend::Add:
        break;
    }
    return SelectByColour<Kind, Address, Blend::Add>(colours);
}

template <Sampler Kind>
SpanFunction SelectByAddress(TextureAddress address, Blend mode, SpanColours colours)
{
    return address == TextureAddress::Clamp ? SelectByBlend<Kind, TextureAddress::Clamp>(mode, colours)
                                            : SelectByBlend<Kind, TextureAddress::Wrap>(mode, colours);
}

// Only the destination factor decides the mode: InverseSourceColour gives InverseColour, One gives
// Add, and any other factor gives Alpha. The source factor is never read.
Blend BlendOf(const RasterState& state)
{
    if (!state.blendEnabled)
    {
        return Blend::Replace;
    }
    switch (state.destinationBlend)
    {
    case BlendFactor::InverseSourceColour:
        return Blend::InverseColour;
    case BlendFactor::One:
        return Blend::Add;
    default:
        return Blend::Alpha;
    }
}

Sampler SamplerOf(const RasterState& state)
{
    if (state.texture == nullptr)
    {
        return Sampler::None;
    }
    return state.filter == TextureFilter::Point ? Sampler::Point : Sampler::Linear;
}

// An untextured draw never reads the address mode, so it is pinned to Wrap and only one set of
// untextured loops is instantiated.
SpanFunction SelectSpan(const RasterState& state, SpanColours colours)
{
    const Blend mode = BlendOf(state);
    switch (SamplerOf(state))
    {
    case Sampler::None:
        return SelectByBlend<Sampler::None, TextureAddress::Wrap>(mode, colours);
    case Sampler::Point:
        return SelectByAddress<Sampler::Point>(state.address, mode, colours);
    case Sampler::Linear:
        break;
    }
    return SelectByAddress<Sampler::Linear>(state.address, mode, colours);
}

template <Sampler Kind, TextureAddress Address>
SpanFunction SelectRowByBlend(Blend mode)
{
    switch (mode)
    {
    case Blend::Replace:
        return &DrawRowSpan<Kind, Address, Blend::Replace>;
    case Blend::Alpha:
        return &DrawRowSpan<Kind, Address, Blend::Alpha>;
    case Blend::InverseColour:
        return &DrawRowSpan<Kind, Address, Blend::InverseColour>;
    case Blend::Add:
        break;
    }
    return &DrawRowSpan<Kind, Address, Blend::Add>;
}

template <Sampler Kind>
SpanFunction SelectRow(TextureAddress address, Blend mode)
{
    return address == TextureAddress::Clamp ? SelectRowByBlend<Kind, TextureAddress::Clamp>(mode)
                                            : SelectRowByBlend<Kind, TextureAddress::Wrap>(mode);
}

// Example: blend on with destination One, a texture, Linear filter, Clamp, white vertices, and the
// alpha test off. Under SSE2, main is DrawLinearSpanFour<Clamp, Add, White>, and onTexelCentres is
// DrawSpan<Point, Clamp, Add, White>. The row loops are DrawRowSpan<Linear, Clamp, Add> and its
// Point twin, and contiguous is DrawContiguousRow<Add>.
SpanFunctions SelectSpanFunctions(const RasterState& state, SpanColours colours)
{
    SpanFunctions functions;
    functions.main = SelectSpan(state, colours);
    const Sampler sampler = SamplerOf(state);
    if (sampler == Sampler::Linear)
    {
        // The state is copied with only the filter changed, so onTexelCentres has the same blend,
        // address and colours as main.
        RasterState point = state;
        point.filter = TextureFilter::Point;
        functions.onTexelCentres = SelectSpan(point, colours);
    }
    const bool passesAlphaTest = !state.alphaTest || state.alphaReference <= 1;
    // The tinted contiguous row is chosen only for Alpha or Add. Replace and InverseColour leave
    // contiguous unset here.
    if (sampler != Sampler::None && colours == SpanColours::Constant && passesAlphaTest)
    {
        if (BlendOf(state) == Blend::Alpha)
        {
            functions.contiguous = &DrawContiguousTintedRow<Blend::Alpha>;
        }
        else if (BlendOf(state) == Blend::Add)
        {
            functions.contiguous = &DrawContiguousTintedRow<Blend::Add>;
        }
    }
    // Row loops are chosen only for textured spans under white vertices; any other case returns
    // with just main, onTexelCentres and contiguous.
    if (sampler == Sampler::None || colours != SpanColours::White)
    {
        return functions;
    }
    // A render target reads opaque: blending it alpha under white vertices copies it.
    const Blend mode =
        BlendOf(state) == Blend::Alpha && state.texture->IsRenderTarget() ? Blend::Replace : BlendOf(state);
    functions.rowOnTexelCentres = SelectRow<Sampler::Point>(state.address, mode);
    // With point filtering, row and rowOnTexelCentres are the same function.
    functions.row = sampler == Sampler::Linear ? SelectRow<Sampler::Linear>(state.address, mode)
                                               : functions.rowOnTexelCentres;
    if (passesAlphaTest && mode == Blend::Alpha)
    {
        functions.contiguous = &DrawContiguousRow<Blend::Alpha>;
    }
    else if (passesAlphaTest && mode == Blend::Add)
    {
        functions.contiguous = &DrawContiguousRow<Blend::Add>;
    }
    else if (mode == Blend::Replace && (!state.alphaTest || state.texture->IsRenderTarget()))
    {
        // Every texel is written: the test is off, or a render target's texels are all opaque.
        functions.contiguous = &DrawContiguousRow<Blend::Replace>;
    }
    return functions;
}

} // namespace

} // namespace Platform
