// How the software device runs a frame's recorded draws: shared among the worker threads band by band,
// or only over the parts of the frame that changed, each piece from the last draw that hides it whole.
#include "platform/Raster/SoftwareDevice.h"

#include <algorithm>

namespace Platform
{

namespace
{

// What is left of area once cover is taken away, where that leaves a rectangle: cover spans area's
// columns and reaches past its top or bottom edge, or spans its rows and reaches past a side.
PixelRect TrimmedBy(PixelRect area, const PixelRect& cover)
{
    if (cover.IsEmpty() || area.IsEmpty())
    {
        return area;
    }
    if (cover.left <= area.left && cover.right >= area.right)
    {
        if (cover.top <= area.top && cover.bottom > area.top)
        {
            area.top = std::min(cover.bottom, area.bottom);
        }
        else if (cover.bottom >= area.bottom && cover.top < area.bottom)
        {
            area.bottom = std::max(cover.top, area.top);
        }
    }
    else if (cover.top <= area.top && cover.bottom >= area.bottom)
    {
        if (cover.left <= area.left && cover.right > area.left)
        {
            area.left = std::min(cover.right, area.right);
        }
        else if (cover.right >= area.right && cover.left < area.right)
        {
            area.right = std::max(cover.left, area.left);
        }
    }
    return area;
}

} // namespace

void SoftwareDevice::Execute()
{
    if (mCommands.empty())
    {
        return;
    }
    mLastRunShared = false;
    if (!mFillsPixels)
    {
        mCommands.clear();
        mCommandVertices.clear();
        mCommandIndices.clear();
        return;
    }
    const bool changesFound = FindChanges();
    NoteShownChanges(changesFound);
    if (!changesFound)
    {
        mLastRunShared = true;
        mWorkers.Run(&SoftwareDevice::RunCommands, this);
    }
    else if (!mChangedPieces.empty())
    {
        // Shared among the threads, a little work costs more processor time than drawn by one (waking
        // them, each reading the textures into its own cache), and one draws it well within a frame.
        constexpr double kWorkForOneThread = 6.0e6;
        if (mWorkers.ThreadCount() > 1 && ChangedWork() > kWorkForOneThread)
        {
            ++mSharedChangedRuns;
            mLastRunShared = true;
            mWorkers.Run(&SoftwareDevice::RunChangedCommands, this);
        }
        else
        {
            // Drawn alone, the changed rectangles need not be cut a tile high for the threads: each draw
            // is set up once a rectangle instead of once a tile row.
            mChangedPieces.swap(mChangedRectangles);
            RasterWorkers::RunAlone(&SoftwareDevice::RunChangedCommands, this);
        }
    }
    mCommands.clear();
    mCommandVertices.clear();
    mCommandIndices.clear();
}

void SoftwareDevice::NoteShownChanges(bool changesFound)
{
    const DeviceTexture* backBuffer = mBackBuffer.get();
    if (std::none_of(mCommands.begin(), mCommands.end(),
                     [backBuffer](const Command& command) { return command.target == backBuffer; }))
    {
        return;
    }
    if (changesFound)
    {
        mShownChanges.Add(mChangedRectangles);
    }
    else
    {
        mShownChanges.AddWhole();
    }
}

void SoftwareDevice::RunCommands(void* context, int band, int bandCount)
{
    static_cast<const SoftwareDevice*>(context)->RunCommandsInBand(band, bandCount);
}

std::size_t SoftwareDevice::FirstShownCommand(const PixelRect& clip) const
{
    // What lies under the last draw that replaces the whole clip is never seen.
    std::size_t start = mCommands.size();
    while (start > 0 && !mCommands[start - 1].cover.Hides(clip))
    {
        --start;
    }
    return start > 0 ? start - 1 : 0;
}

void SoftwareDevice::RunCommandsInBand(int band, int bandCount) const
{
    // A run into one target skips what its band never shows; into several, a target drawn from may need
    // the pixels a later draw hides.
    std::size_t start = 0;
    if (mRunHasOneTarget)
    {
        const DeviceTexture& target = *mCommands.front().target;
        const int rows = target.Height();
        start = FirstShownCommand({0, RasterWorkers::BandStart(rows, band, bandCount), target.Width(),
                                   RasterWorkers::BandStart(rows, band + 1, bandCount)});
    }
    for (std::size_t index = start; index < mCommands.size(); ++index)
    {
        const Command& command = mCommands[index];
        const int rows = command.target->Height();
        RunCommand(command, PixelRect::Rows(RasterWorkers::BandStart(rows, band, bandCount),
                                            RasterWorkers::BandStart(rows, band + 1, bandCount)));
    }
}

void SoftwareDevice::RunChangedCommands(void* context, int band, int bandCount)
{
    const auto* device = static_cast<const SoftwareDevice*>(context);
    const std::vector<PixelRect>& pieces = device->mChangedPieces;
    const int count = static_cast<int>(pieces.size());
    const int first = RasterWorkers::BandStart(count, band, bandCount);
    const int end = RasterWorkers::BandStart(count, band + 1, bandCount);
    for (int piece = first; piece < end; ++piece)
    {
        const PixelRect& clip = pieces[static_cast<std::size_t>(piece)];
        for (std::size_t command = device->FirstShownCommand(clip); command < device->mCommands.size();
             ++command)
        {
            device->RunCommand(device->mCommands[command], clip);
        }
    }
}

void SoftwareDevice::RunCommand(const Command& command, const PixelRect& clip) const
{
    if (command.kind != Command::Kind::Clear &&
        (command.reach.right <= clip.left || command.reach.left >= clip.right ||
         command.reach.bottom <= clip.top || command.reach.top >= clip.bottom))
    {
        return;
    }
    const ScreenVertex* vertices = mCommandVertices.data() + command.firstVertex;
    switch (command.kind)
    {
    case Command::Kind::Clear:
        Rasterizer::Clear(*command.target, command.colour,
                          ShownPartOfClear(static_cast<std::size_t>(&command - mCommands.data()), clip));
        break;
    case Command::Kind::Triangles:
        Rasterizer::DrawTriangles(*command.target, command.state, vertices, command.vertexCount,
                                  mCommandIndices.data() + command.firstIndex, command.primitives, clip);
        break;
    case Command::Kind::Lines:
        Rasterizer::DrawLines(*command.target, command.state, vertices, command.primitives, clip);
        break;
    }
}

PixelRect SoftwareDevice::ShownPartOfClear(std::size_t index, const PixelRect& clip) const
{
    const DeviceTexture& target = *mCommands[index].target;
    PixelRect shown = {std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, target.Width()),
                       std::min(clip.bottom, target.Height())};
    // A backdrop often covers only part of a piece, another draw the rest: what they replace in the
    // target is never seen cleared. Only draws up to the first that reads the target or draws elsewhere
    // count, since such a draw may see the cleared pixels.
    std::size_t end = index + 1;
    while (end < mCommands.size() && mCommands[end].target == &target &&
           mCommands[end].state.texture != &target)
    {
        ++end;
    }
    constexpr int kPasses = 3; // a cover may trim only once another has
    for (int pass = 0; pass < kPasses && !shown.IsEmpty(); ++pass)
    {
        const PixelRect before = shown;
        for (std::size_t later = index + 1; later < end; ++later)
        {
            shown = TrimmedBy(shown, mCommands[later].cover.Whole());
        }
        if (shown.left == before.left && shown.top == before.top && shown.right == before.right &&
            shown.bottom == before.bottom)
        {
            break;
        }
    }
    return shown;
}

} // namespace Platform
