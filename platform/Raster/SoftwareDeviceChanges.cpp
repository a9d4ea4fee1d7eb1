// Which parts of the software device's frame changed: each target's damage hashed draw by draw, the work
// the changed parts cost, and the pieces they are cut into for the worker threads.
#include "platform/Raster/SoftwareDevice.h"

#include <algorithm>
#include <cmath>

namespace Platform
{

std::uint64_t SoftwareDevice::TextureChanges(const DeviceTexture* texture) const
{
    if (texture == nullptr)
    {
        return 0;
    }
    const std::uint64_t drawn = texture->IsRenderTarget() ? mRenderTargetRuns : 0;
    return texture->Revision() | (drawn << 32);
}

SoftwareDevice::TargetDamage& SoftwareDevice::DamageOf(const DeviceTexture& target)
{
    for (TargetDamage& known : mTargetDamage)
    {
        if (known.target == &target && known.serial == target.Serial())
        {
            return known;
        }
    }
    // A few targets at most are drawn into; past that the oldest record makes way.
    if (mTargetDamage.size() >= kTrackedTargets)
    {
        mTargetDamage.erase(mTargetDamage.begin());
    }
    TargetDamage& added = mTargetDamage.emplace_back();
    added.target = &target;
    added.serial = target.Serial();
    added.revision = target.Revision();
    return added;
}

void SoftwareDevice::ForgetDamageOf(const DeviceTexture* target)
{
    std::erase_if(mTargetDamage, [target](const TargetDamage& known) { return known.target == target; });
}

bool SoftwareDevice::FindChanges()
{
    DeviceTexture* target = mCommands.front().target;
    bool oneTarget = true;
    for (const Command& command : mCommands)
    {
        oneTarget = oneTarget && command.target == target;
    }
    mRunHasOneTarget = oneTarget;
    if (!oneTarget || target != mBackBuffer.get())
    {
        ++mRenderTargetRuns;
    }
    // A run into several targets is drawn whole, and so is one whose pixels do not all start from a clear:
    // they depend on what was there, and no tile of theirs can be trusted afterwards.
    if (!oneTarget || !mDrawsChangesOnly || mCommands.front().kind != Command::Kind::Clear)
    {
        for (const Command& command : mCommands)
        {
            ForgetDamageOf(command.target);
        }
        return false;
    }
    TargetDamage& record = DamageOf(*target);
    FrameDamage& damage = record.damage;
    // Pixels written through a lock are not in the hashes.
    if (record.revision != target->Revision())
    {
        record.revision = target->Revision();
        damage.Forget();
    }
    damage.BeginFrame(target->Width(), target->Height());
    record.seenNow.clear();
    for (const Command& command : mCommands)
    {
        HashCommand(record, command);
    }
    const std::vector<PixelRect>& changed = damage.EndFrame();
    record.previousRun = record.lastRun;
    record.lastRun = ++mHashedRuns;
    record.lastChanged.assign(changed.begin(), changed.end());
    record.seen.swap(record.seenNow);
    SplitIntoPieces(changed);
    return true;
}

const SoftwareDevice::TargetDamage* SoftwareDevice::FindDamageOf(const DeviceTexture& target) const
{
    for (const TargetDamage& known : mTargetDamage)
    {
        if (known.target == &target && known.serial == target.Serial())
        {
            return &known;
        }
    }
    return nullptr;
}

const std::vector<PixelRect>* SoftwareDevice::ChangesSinceSeen(TargetDamage& record,
                                                               const DeviceTexture& texture)
{
    // A target drawn from while drawn into depends on the order of its own pixels: no tile is known.
    if (!texture.IsRenderTarget() || &texture == record.target)
    {
        return nullptr;
    }
    const TargetDamage* drawn = FindDamageOf(texture);
    const std::uint64_t run = drawn != nullptr ? drawn->lastRun : 0;
    if (std::none_of(record.seenNow.begin(), record.seenNow.end(),
                     [&](const SeenTarget& seen) { return seen.serial == texture.Serial(); }))
    {
        record.seenNow.push_back({texture.Serial(), run});
    }
    // Its runs since are known only from a record that saw them all: the one it still has.
    auto seen = std::find_if(record.seen.begin(), record.seen.end(),
                             [&](const SeenTarget& known) { return known.serial == texture.Serial(); });
    if (drawn == nullptr || seen == record.seen.end())
    {
        return nullptr;
    }
    if (seen->run == drawn->lastRun)
    {
        return &mNoChanges;
    }
    return seen->run == drawn->previousRun ? &drawn->lastChanged : nullptr;
}

void SoftwareDevice::HashCommand(TargetDamage& record, const Command& command)
{
    FrameDamage& damage = record.damage;
    const ScreenVertex* vertices = mCommandVertices.data() + command.firstVertex;
    if (command.kind == Command::Kind::Clear)
    {
        damage.AddClear(command.colour);
        return;
    }
    const DeviceTexture* texture = command.state.texture;
    const std::vector<PixelRect>* texelChanges =
        texture != nullptr ? ChangesSinceSeen(record, *texture) : nullptr;
    // A render target whose changes are known is hashed as unchanged, and its changes added where drawn.
    const std::uint64_t changes = texelChanges != nullptr ? texture->Revision() : TextureChanges(texture);
    const std::uint64_t state =
        FrameDamage::HashState(command.state, texture != nullptr ? texture->Serial() : 0, changes);
    const std::uint64_t changeHash = FrameDamage::HashState(command.state, mHashedRuns + 1, changes);
    if (command.kind == Command::Kind::Lines)
    {
        for (std::size_t line = 0; line < command.primitives; ++line)
        {
            damage.AddLine(state, vertices[line * 2], vertices[line * 2 + 1]);
            if (texelChanges != nullptr && !texelChanges->empty())
            {
                damage.AddTriangle(changeHash, vertices[line * 2], vertices[line * 2 + 1],
                                   vertices[line * 2]);
            }
        }
        return;
    }
    // Nothing drawn before a cover shows where it hides everything: only it and what follows count there.
    damage.HideTiles(command.cover.Reach(),
                     [&command](const PixelRect& tile) { return command.cover.Hides(tile); });
    ForEachTriangle(command,
                    [&](const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
                    {
                        damage.AddTriangle(state, a, b, c);
                        if (texelChanges != nullptr && !texelChanges->empty())
                        {
                            damage.AddTextureChanges(changeHash, a, b, c, texture->Width(), texture->Height(),
                                                     *texelChanges);
                        }
                    });
}

template <typename Visit>
void SoftwareDevice::ForEachTriangle(const Command& command, Visit visit) const
{
    const ScreenVertex* vertices = mCommandVertices.data() + command.firstVertex;
    const std::uint16_t* indices = mCommandIndices.data() + command.firstIndex;
    for (std::size_t triangle = 0; triangle < command.primitives; ++triangle)
    {
        const std::uint16_t* corner = indices + triangle * 3;
        // The rasterizer skips a triangle with an index past the vertices.
        if (corner[0] < command.vertexCount && corner[1] < command.vertexCount &&
            corner[2] < command.vertexCount)
        {
            visit(vertices[corner[0]], vertices[corner[1]], vertices[corner[2]]);
        }
    }
}

double SoftwareDevice::AreaOf(const Command& command) const
{
    const ScreenVertex* vertices = mCommandVertices.data() + command.firstVertex;
    double area = 0.0;
    if (command.kind == Command::Kind::Lines)
    {
        for (std::size_t line = 0; line < command.primitives; ++line)
        {
            const ScreenVertex& a = vertices[line * 2];
            const ScreenVertex& b = vertices[line * 2 + 1];
            area += std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        }
        return std::isfinite(area) ? area : 0.0;
    }
    ForEachTriangle(command, [&area](const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c)
                    { area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0; });
    return std::isfinite(area) ? area : 0.0;
}

double SoftwareDevice::ChangedWork() const
{
    // Each draw's covered pixels, in the share of its reach that lies in the changed pieces.
    double work = 0.0;
    for (const Command& command : mCommands)
    {
        const PixelRect& reach = command.reach;
        double changed = 0.0;
        for (const PixelRect& piece : mChangedPieces)
        {
            const PixelRect& inside = command.kind == Command::Kind::Clear ? piece : reach;
            const int width = std::min(inside.right, piece.right) - std::max(inside.left, piece.left);
            const int height = std::min(inside.bottom, piece.bottom) - std::max(inside.top, piece.top);
            if (width > 0 && height > 0)
            {
                changed += static_cast<double>(width) * height;
            }
        }
        if (command.kind == Command::Kind::Clear)
        {
            work += changed;
            continue;
        }
        const double reachArea = static_cast<double>(reach.Width()) * static_cast<double>(reach.Height());
        work += reachArea > 0.0 ? command.area * std::min(changed / reachArea, 1.0) : 0.0;
    }
    return work;
}

void SoftwareDevice::SplitIntoPieces(const std::vector<PixelRect>& changed)
{
    // Pieces a tile high, so that the threads share a tall rectangle as they share whole frames.
    mChangedRectangles.assign(changed.begin(), changed.end());
    mChangedPieces.clear();
    for (const PixelRect& rectangle : changed)
    {
        for (int top = rectangle.top; top < rectangle.bottom; top += FrameDamage::kTileSide)
        {
            mChangedPieces.push_back({rectangle.left, top, rectangle.right,
                                      std::min(top + FrameDamage::kTileSide, rectangle.bottom)});
        }
    }
}

} // namespace Platform
