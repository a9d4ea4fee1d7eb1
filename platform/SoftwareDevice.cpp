/*
 * Records clears and draws as commands, with their vertices already mapped to target pixels, and
 * draws them later in one run, when a scene ends, the target changes, a texture is forgotten, the
 * device resets or goes, or before a present or read-back. A run into one target that starts with
 * a clear, with change tracking on, is hashed per tile against that target's record to find the
 * rectangles that changed since its last run; only those are redrawn, cut into tile-high pieces
 * shared by the threads or whole by one thread. Any other run is drawn whole, in row bands, one
 * per thread. Opaque covers let each band or piece skip the commands a later draw hides, and trim
 * clears. Present copies the back buffer to the window's rows, whole or only the parts shown
 * changed since the last copy.
 */
#include "platform/SoftwareDevice.h"

#include "platform/WindowSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform
{

namespace
{

// What is left of area once cover is taken away, where that leaves a rectangle: cover spans area's
// columns and reaches past its top or bottom edge, or spans its rows and reaches past a side.
PixelRect TrimmedBy(PixelRect area, const PixelRect& cover)
{
    // Either rectangle empty: nothing can be cut.
    if (cover.IsEmpty() || area.IsEmpty())
    {
        return area;
    }
    // Cover spans every column, so it can only cut from the top or the bottom: area {0,0,100,100}
    // with cover {0,-10,100,40} becomes {0,40,100,100}. A cover lying strictly inside the rows
    // would leave two pieces, so it cuts nothing.
    if (cover.left <= area.left && cover.right >= area.right)
    {
        if (cover.top <= area.top && cover.bottom > area.top)
        {
            // The min keeps top at most bottom when the cover also reaches past the bottom,
            // leaving an empty rectangle.
            area.top = std::min(cover.bottom, area.bottom);
        }
        else if (cover.bottom >= area.bottom && cover.top < area.bottom)
        {
            area.bottom = std::max(cover.top, area.top);
        }
    }
    else if (cover.top <= area.top && cover.bottom >= area.bottom)
    {
        // Cover spans every row: the same cut from the left or the right.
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

// Each side from 1 to kMaxTextureSide inclusive; zero, negative or larger sides are refused.
bool ValidSize(int width, int height)
{
    return width > 0 && height > 0 && width <= SoftwareDevice::kMaxTextureSide &&
           height <= SoftwareDevice::kMaxTextureSide;
}

} // namespace

// A back-buffer size of zero or less still yields a 1-by-1 buffer. A null window system is
// allowed: Present then only counts the frame.
SoftwareDevice::SoftwareDevice(WindowSystem* windows, int threads, const PresentParameters& parameters)
    : mWindows(windows), mWorkers(threads),
      mBackBuffer(std::make_unique<DeviceTexture>(std::max(parameters.backBufferWidth, 1),
                                                  std::max(parameters.backBufferHeight, 1),
                                                  TextureUsage::RenderTarget))
{
}

SoftwareDevice::~SoftwareDevice()
{
    // Queued commands are drawn before the device goes, so recorded work is not dropped.
    Execute();
}

AdapterFacts SoftwareDevice::GetAdapterFacts() const
{
    AdapterFacts facts;
    facts.driver = "wf_software";
    facts.description =
        "Wrenfold software rasterizer (" + std::to_string(mWorkers.ThreadCount()) + " threads)";
    // Four 16-bit parts, packed from high to low: 1, 0, 0, 1.
    facts.driverVersion = (1ull << 48) | (0ull << 32) | (0ull << 16) | 1ull;
    facts.videoMemoryBytes = 0; // it draws in main memory
    facts.maxTextureWidth = kMaxTextureSide;
    facts.maxTextureHeight = kMaxTextureSide;
    return facts;
}

std::unique_ptr<DeviceTexture> SoftwareDevice::CreateTexture(int width, int height, TextureUsage usage)
{
    // Only render targets are refused while the device is not working; other textures are still
    // made.
    if (!ValidSize(width, height) || (usage == TextureUsage::RenderTarget && !mLife.IsWorking()))
    {
        return nullptr;
    }
    auto texture = std::make_unique<DeviceTexture>(width, height, usage);
    texture->SetOwner(Link());
    return texture;
}

int SoftwareDevice::MaxTextureSide() const
{
    return kMaxTextureSide;
}

std::unique_ptr<DeviceTexture>
SoftwareDevice::CreateTextureFromDecoded(std::unique_ptr<DeviceTexture> decoded)
{
    // The device draws from main memory: the decoded pixels are the texture.
    if (!decoded || !ValidSize(decoded->Width(), decoded->Height()))
    {
        return nullptr;
    }
    decoded->SetOwner(Link());
    return decoded;
}

std::unique_ptr<VertexBuffer> SoftwareDevice::CreateVertexBuffer(std::size_t vertices)
{
    // A buffer of no vertices is refused, as is any buffer while the device is not working.
    if (vertices == 0 || !mLife.IsWorking())
    {
        return nullptr;
    }
    return std::make_unique<VertexBuffer>(vertices);
}

std::unique_ptr<IndexBuffer> SoftwareDevice::CreateIndexBuffer(std::size_t indices)
{
    if (indices == 0 || !mLife.IsWorking())
    {
        return nullptr;
    }
    return std::make_unique<IndexBuffer>(indices);
}

bool SoftwareDevice::SetRenderTarget(DeviceTexture* target)
{
    // Null selects the back buffer, the target TransformVertices falls back to.
    if (target != nullptr && !target->IsRenderTarget())
    {
        return false;
    }
    // Flushing at each change of target keeps a run to one target, which FindChanges needs before
    // it draws only changes; setting the same target again does not flush.
    if (target != mRenderTarget)
    {
        Execute();
    }
    mRenderTarget = target;
    return true;
}

DeviceTexture* SoftwareDevice::GetRenderTarget() const
{
    return mRenderTarget;
}

int SoftwareDevice::BackBufferWidth() const
{
    return mBackBuffer->Width();
}

int SoftwareDevice::BackBufferHeight() const
{
    return mBackBuffer->Height();
}

void SoftwareDevice::Clear(std::uint32_t argb)
{
    // Clears while the device is not working are dropped without being counted.
    if (!mLife.IsWorking())
    {
        return;
    }
    ++mStatistics.clears;
    Command command;
    command.kind = Command::Kind::Clear;
    // The target is fixed now, so a later SetRenderTarget does not move where this clear lands.
    command.target = &Target();
    command.colour = argb;
    mCommands.push_back(command);
}

void SoftwareDevice::FinishScene()
{
    Execute();
}

std::size_t SoftwareDevice::TransformVertices(std::size_t count)
{
    // Vertices map onto the current target's pixels, so this must run before the target changes.
    const DeviceTexture& target = mRenderTarget != nullptr ? *mRenderTarget : *mBackBuffer;
    const float halfWidth = static_cast<float>(target.Width()) * 0.5f;
    const float halfHeight = static_cast<float>(target.Height()) * 0.5f;
    const Vertex* source = mVertices->Data();
    const float(*m)[4] = mTransform.m;
    const std::size_t first = mCommandVertices.size();
    mCommandVertices.resize(first + count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vertex& vertex = source[i];
        // Row-vector transform: the vertex times the matrix, row 3 adding the translation. The z
        // result is never computed; only x, y and w are used.
        const float x = vertex.x * m[0][0] + vertex.y * m[1][0] + vertex.z * m[2][0] + m[3][0];
        const float y = vertex.x * m[0][1] + vertex.y * m[1][1] + vertex.z * m[2][1] + m[3][1];
        float w = vertex.x * m[0][3] + vertex.y * m[1][3] + vertex.z * m[2][3] + m[3][3];
        // A w of zero would divide into infinities; it is taken as 1 instead.
        if (w == 0.0f)
        {
            w = 1.0f;
        }
        ScreenVertex& out = mCommandVertices[first + i];
        // Clip space to pixels, y flipped: on a 640 by 480 target, x/w = 0 gives 320 and y/w = 1
        // gives row 0.
        out.x = static_cast<double>((x / w + 1.0f) * halfWidth);
        out.y = static_cast<double>((1.0f - y / w) * halfHeight);
        out.u = static_cast<double>(vertex.u);
        out.v = static_cast<double>(vertex.v);
        out.colour = vertex.colour;
    }
    // Commands keep offsets, not pointers, since resizing the vector may move its storage.
    return first;
}

void SoftwareDevice::DrawTrianglesNow(std::size_t vertexCount, std::size_t triangleCount)
{
    Command command;
    command.kind = Command::Kind::Triangles;
    command.target = &Target();
    command.state = mState;
    command.firstVertex = TransformVertices(vertexCount);
    command.vertexCount = vertexCount;
    command.firstIndex = mCommandIndices.size();
    command.primitives = triangleCount;
    command.reach = ReachOf(command.firstVertex, vertexCount);
    // Indices are copied now because the index buffer may be refilled before the run; they stay
    // relative to this command's own vertices.
    mCommandIndices.insert(mCommandIndices.end(), mIndices->Data(), mIndices->Data() + triangleCount * 3);
    // What the draw wholly replaces: used to skip earlier commands under it and to trim clears.
    command.cover = OpaqueCover::Of(command.state, mCommandVertices.data() + command.firstVertex, vertexCount,
                                    mCommandIndices.data() + command.firstIndex, triangleCount);
    // Pixels covered, as an estimate of cost for ChangedWork.
    command.area = AreaOf(command);
    mCommands.push_back(command);
}

void SoftwareDevice::DrawLinesNow(std::size_t lineCount)
{
    Command command;
    command.kind = Command::Kind::Lines;
    command.target = &Target();
    command.state = mState;
    // Lines take consecutive vertex pairs and use no index buffer.
    command.firstVertex = TransformVertices(lineCount * 2);
    command.vertexCount = lineCount * 2;
    command.primitives = lineCount;
    command.reach = ReachOf(command.firstVertex, command.vertexCount);
    command.area = AreaOf(command);
    mCommands.push_back(command);
}

PixelRect SoftwareDevice::ReachOf(std::size_t firstVertex, std::size_t count) const
{
    constexpr double kFar = 1.0e9;
    double left = kFar;
    double top = kFar;
    double right = -kFar;
    double bottom = -kFar;
    for (std::size_t i = firstVertex; i < firstVertex + count; ++i)
    {
        const ScreenVertex& vertex = mCommandVertices[i];
        if (!std::isfinite(vertex.x) || !std::isfinite(vertex.y))
        {
            // A vertex that is not finite makes the reach everything, so the command is never
            // skipped by position.
            return {-static_cast<int>(kFar), -static_cast<int>(kFar), static_cast<int>(kFar),
                    static_cast<int>(kFar)};
        }
        left = std::min(left, vertex.x);
        top = std::min(top, vertex.y);
        right = std::max(right, vertex.x);
        bottom = std::max(bottom, vertex.y);
    }
    // A pixel is drawn only where its centre lies inside: a pixel beyond the corners' own is never reached.
    auto bounded = [kFar](double value) { return static_cast<int>(std::clamp(value, -kFar, kFar)); };
    // The margins are generous: x from 10.3 to 20.7 gives left 9 and right 23 (exclusive).
    // Clamping before the cast keeps huge coordinates within int.
    return {bounded(std::floor(left) - 1.0), bounded(std::floor(top) - 1.0), bounded(std::ceil(right) + 2.0),
            bounded(std::ceil(bottom) + 2.0)};
}

void SoftwareDevice::SetDrawsChangesOnly(bool enabled)
{
    mDrawsChangesOnly = enabled;
    // Old records may not match the new mode, so every target is hashed afresh on its next run.
    mTargetDamage.clear();
}

void SoftwareDevice::Execute()
{
    if (mCommands.empty())
    {
        return;
    }
    // Reset before the choice, so only runs the threads share leave it set; Present copies by the
    // same choice.
    mLastRunShared = false;
    // False means the whole run must be drawn; true means only mChangedPieces, which may be empty
    // when nothing changed.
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
        // 6.0e6 pixels is about three 1920 by 1080 frames of work.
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
            // After the swap mChangedPieces holds the whole rectangles; SplitIntoPieces refills
            // both vectors on the next tracked run.
            RasterWorkers::RunAlone(&SoftwareDevice::RunChangedCommands, this);
        }
    }
    // Offsets in commands are valid only for this run.
    mCommands.clear();
    mCommandVertices.clear();
    mCommandIndices.clear();
}

// Called before the swap in Execute, so mChangedRectangles still holds the unsplit rectangles. A
// run that never draws into the back buffer leaves what Present must copy unchanged.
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

void SoftwareDevice::ForgetTexture(const DeviceTexture* texture)
{
    // Queued commands may use the texture, so they are drawn before its record is dropped.
    Execute();
    ForgetDamageOf(texture);
}

void SoftwareDevice::RunCommands(void* context, int band, int bandCount)
{
    static_cast<const SoftwareDevice*>(context)->RunCommandsInBand(band, bandCount);
}

std::size_t SoftwareDevice::FirstShownCommand(const PixelRect& clip) const
{
    // What lies under the last draw that replaces the whole clip is never seen.
    std::size_t start = mCommands.size();
    // Walks back to the latest command whose cover hides the clip: with five commands where only
    // index 2 hides it, drawing starts at 2. With none, it starts at 0.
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
        // Every command shares this target, as FindChanges found.
        const DeviceTexture& target = *mCommands.front().target;
        const int rows = target.Height();
        // The clip is this band's rows across the target's full width.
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
    // Pieces are shared among threads by index, the way rows are shared among bands.
    const int first = RasterWorkers::BandStart(count, band, bandCount);
    const int end = RasterWorkers::BandStart(count, band + 1, bandCount);
    for (int piece = first; piece < end; ++piece)
    {
        const PixelRect& clip = pieces[static_cast<std::size_t>(piece)];
        // Each piece starts at its own last hiding command, since covers differ per piece.
        for (std::size_t command = device->FirstShownCommand(clip); command < device->mCommands.size();
             ++command)
        {
            device->RunCommand(device->mCommands[command], clip);
        }
    }
}

void SoftwareDevice::RunCommand(const Command& command, const PixelRect& clip) const
{
    // Clears are never skipped here: ShownPartOfClear finds what they touch. Other draws are
    // skipped when their reach misses the clip.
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
    // The clip may be wider than the target; the clear is kept inside it.
    PixelRect shown = {std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, target.Width()),
                       std::min(clip.bottom, target.Height())};
    // A backdrop often covers only part of a piece, another draw the rest: what they replace in the
    // target is never seen cleared. Only draws up to the first that reads the target or draws elsewhere
    // count, since such a draw may see the cleared pixels.
    std::size_t end = index + 1;
    // Stops at the first command into another target or drawing from this one.
    while (end < mCommands.size() && mCommands[end].target == &target &&
           mCommands[end].state.texture != &target)
    {
        ++end;
    }
    // Example: a cover X {0,50,50,100} then Y {0,0,100,50} over {0,0,100,100}. Pass 1: X spans
    // neither all columns nor all rows, Y cuts the top, giving {0,50,100,100}. Pass 2: X now spans
    // those rows and cuts the left, giving {50,50,100,100}.
    constexpr int kPasses = 3; // a cover may trim only once another has
    for (int pass = 0; pass < kPasses && !shown.IsEmpty(); ++pass)
    {
        const PixelRect before = shown;
        for (std::size_t later = index + 1; later < end; ++later)
        {
            shown = TrimmedBy(shown, mCommands[later].cover.Whole());
        }
        // A pass that cut nothing means later passes cannot either.
        if (shown.left == before.left && shown.top == before.top && shown.right == before.right &&
            shown.bottom == before.bottom)
        {
            break;
        }
    }
    return shown;
}

std::uint64_t SoftwareDevice::TextureChanges(const DeviceTexture* texture) const
{
    if (texture == nullptr)
    {
        return 0;
    }
    // A render target redrawn since hashes differently even at the same revision: revision 7 after
    // 3 render-target runs gives 7 ORed with 3 shifted left by 32.
    const std::uint64_t drawn = texture->IsRenderTarget() ? mRenderTargetRuns : 0;
    return texture->Revision() | (drawn << 32);
}

SoftwareDevice::TargetDamage& SoftwareDevice::DamageOf(const DeviceTexture& target)
{
    for (TargetDamage& known : mTargetDamage)
    {
        // The serial must match too, so another texture at a reused address gets a record of its
        // own.
        if (known.target == &target && known.serial == target.Serial())
        {
            return known;
        }
    }
    // A few targets at most are drawn into; past that the oldest record makes way.
    if (mTargetDamage.size() >= kTrackedTargets)
    {
        // Records are kept in creation order, so the front one is the oldest.
        mTargetDamage.erase(mTargetDamage.begin());
    }
    TargetDamage& added = mTargetDamage.emplace_back();
    added.target = &target;
    added.serial = target.Serial();
    // The revision now is the baseline FindChanges compares with.
    added.revision = target.Revision();
    return added;
}

void SoftwareDevice::ForgetDamageOf(const DeviceTexture* target)
{
    // Removes by address alone, whatever the serial.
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
    // Any run touching a target other than the back buffer counts, which TextureChanges folds into
    // its hash.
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
            // These targets are drawn whole now, so no record of their tiles is kept.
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
    // Every command of the run is hashed between BeginFrame and EndFrame; EndFrame gives the
    // changed rectangles.
    damage.BeginFrame(target->Width(), target->Height());
    record.seenNow.clear();
    for (const Command& command : mCommands)
    {
        HashCommand(record, command);
    }
    const std::vector<PixelRect>& changed = damage.EndFrame();
    // previousRun and lastRun let ChangesSinceSeen tell if a reader saw this target's last run or
    // the one before.
    record.previousRun = record.lastRun;
    record.lastRun = ++mHashedRuns;
    record.lastChanged.assign(changed.begin(), changed.end());
    // What this run drew from becomes what the next run compares with.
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
    // A texture with no record counts as run 0.
    const std::uint64_t run = drawn != nullptr ? drawn->lastRun : 0;
    if (std::none_of(record.seenNow.begin(), record.seenNow.end(),
                     [&](const SeenTarget& seen) { return seen.serial == texture.Serial(); }))
    {
        // Each texture drawn from is noted once a run, with the run of it this draw sees.
        record.seenNow.push_back({texture.Serial(), run});
    }
    // Its runs since are known only from a record that saw them all: the one it still has.
    auto seen = std::find_if(record.seen.begin(), record.seen.end(),
                             [&](const SeenTarget& known) { return known.serial == texture.Serial(); });
    if (drawn == nullptr || seen == record.seen.end())
    {
        return nullptr;
    }
    // The texture has not been drawn since this target last read it.
    if (seen->run == drawn->lastRun)
    {
        return &mNoChanges;
    }
    // One run behind: that run's rectangles are the changes. Further behind, they are unknown.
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
    // mHashedRuns + 1 is the number this run will take, so the hash differs every run and marks
    // those places changed.
    const std::uint64_t changeHash = FrameDamage::HashState(command.state, mHashedRuns + 1, changes);
    if (command.kind == Command::Kind::Lines)
    {
        for (std::size_t line = 0; line < command.primitives; ++line)
        {
            damage.AddLine(state, vertices[line * 2], vertices[line * 2 + 1]);
            if (texelChanges != nullptr && !texelChanges->empty())
            {
                // The degenerate triangle a, b, a marks the line itself as changed.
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
                            // The changed texel rectangles are marked where this triangle draws
                            // them, through its texture coordinates.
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
            // A line counts by its longer axis: from (0,0) to (30,40) counts 40.
            area += std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
        }
        // Non-finite coordinates count as no work rather than poisoning the sum.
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
            // A clear counts every piece it meets in full; other draws only where their reach
            // meets the piece.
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
        // Reach 100 by 100, 2500 pixels of it changed, area 4000: work is 4000 times 0.25, that is
        // 1000.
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
        // A rectangle 2.5 tiles high gives three pieces, the last half a tile high.
        for (int top = rectangle.top; top < rectangle.bottom; top += FrameDamage::kTileSide)
        {
            mChangedPieces.push_back({rectangle.left, top, rectangle.right,
                                      std::min(top + FrameDamage::kTileSide, rectangle.bottom)});
        }
    }
}

DeviceResult SoftwareDevice::Present()
{
    Execute();
    // Queued work is drawn even when the device is lost, but the frame is not counted.
    if (!mLife.IsWorking())
    {
        return DeviceResult::DeviceLost;
    }
    ++mStatistics.presents;
    if (mWindows == nullptr)
    {
        return DeviceResult::Ok;
    }
    // Null rows mean the window takes the pixels itself rather than giving rows to fill.
    mPresentRows = mWindows->RowsForFrame(mBackBuffer->Width(), mBackBuffer->Height());
    if (mPresentRows.rows == nullptr)
    {
        mWindows->PresentPixels(mBackBuffer->Row(0), mBackBuffer->Width(), mBackBuffer->Height(),
                                mBackBuffer->PitchPixels());
        // The window's own rows were not written this time, so the next copy into them is of the
        // whole frame.
        mShownChanges.AddWhole();
        return DeviceResult::Ok;
    }
    // Rows that still hold the last frame copied take only what was drawn anew since.
    if (!mPresentRows.holdLastFrame)
    {
        mShownChanges.AddWhole();
    }
    // A frame the threads drew together they copy together: by one, the copy would be what the others
    // wait for. One drawn by one thread is copied by it, which costs less than waking the others.
    if (mLastRunShared)
    {
        mWorkers.Run(&SoftwareDevice::CopyRowsToWindow, this);
    }
    else
    {
        RasterWorkers::RunAlone(&SoftwareDevice::CopyRowsToWindow, this);
    }
    // What was gathered is now on screen; later changes start from here.
    mShownChanges.Shown();
    mWindows->ShowCopiedFrame();
    return DeviceResult::Ok;
}

void SoftwareDevice::CopyRowsToWindow(void* context, int band, int bandCount)
{
    const auto* device = static_cast<const SoftwareDevice*>(context);
    const DeviceTexture& frame = *device->mBackBuffer;
    const int rows = frame.Height();
    const auto rowBytes = static_cast<std::size_t>(frame.Width()) * sizeof(std::uint32_t);
    const WindowSystem::FrameRows& window = device->mPresentRows;
    // Each band copies only its own rows, so threads never write the same row.
    const int bandTop = RasterWorkers::BandStart(rows, band, bandCount);
    const int bandBottom = RasterWorkers::BandStart(rows, band + 1, bandCount);
    if (device->mShownChanges.Whole())
    {
        for (int row = bandTop; row < bandBottom; ++row)
        {
            std::memcpy(window.rows + static_cast<std::ptrdiff_t>(row) * window.pitch, frame.Row(row),
                        rowBytes);
        }
        return;
    }
    for (const PixelRect& part : device->mShownChanges.Parts())
    {
        // Parts are clamped to the frame's columns; rows are kept within the band.
        const int left = std::clamp(part.left, 0, frame.Width());
        const int right = std::clamp(part.right, left, frame.Width());
        const auto bytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
        for (int row = std::max(part.top, bandTop); row < std::min(part.bottom, bandBottom); ++row)
        {
            std::memcpy(window.rows + static_cast<std::ptrdiff_t>(row) * window.pitch + left,
                        frame.Row(row) + left, bytes);
        }
    }
}

DeviceResult SoftwareDevice::TestCooperativeLevel()
{
    return mLife.Result();
}

bool SoftwareDevice::Reset(const PresentParameters& parameters)
{
    // Refused when lost, inside a scene, or for a size out of range; nothing changes then.
    if (mLife.IsLost() || mInScene || !ValidSize(parameters.backBufferWidth, parameters.backBufferHeight))
    {
        return false;
    }
    Execute();
    // The window must be given the whole frame after a reset.
    mShownChanges.AddWhole();
    ++mStatistics.resets;
    if (mBackBuffer->Width() == parameters.backBufferWidth &&
        mBackBuffer->Height() == parameters.backBufferHeight)
    {
        // The same size: the buffer is kept (its memory already in place) and starts opaque black as new.
        Rasterizer::Clear(*mBackBuffer, 0xFF000000u, PixelRect::Rows(0, mBackBuffer->Height()));
    }
    else
    {
        mBackBuffer = std::make_unique<DeviceTexture>(parameters.backBufferWidth, parameters.backBufferHeight,
                                                      TextureUsage::RenderTarget);
    }
    // Damage records describe pixels no longer there, and drawing returns to the back buffer.
    mTargetDamage.clear();
    mRenderTarget = nullptr;
    ResetStates();
    mLife.MarkReset();
    return true;
}

void SoftwareDevice::ReadBackBuffer(Image& out)
{
    Execute();
    // Queued commands are drawn first, so the read sees every frame's draws.
    ReadTexture(*mBackBuffer, out);
}

} // namespace Platform
