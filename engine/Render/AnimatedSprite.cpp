/*
 * Builds a sprite's frame rectangles from the script table, either as a grid of cells over the
 * source rectangle or as an explicit list, and also reads its timed key lists. Each Update scrolls
 * the texture coordinates, steps the frame position and interpolates the active key list. Only one
 * key list drives drawing: DrawEx if it has keys, else DrawScale, else DrawClip. ReadKeys,
 * UpdateKeys and DrawKeys all use that same order. The DrawFrame calls draw a chosen frame,
 * clamped to the last one.
 */
#include "engine/Render/AnimatedSprite.h"

#include "engine/Render/NullSprite.h"
#include "engine/Render/RenderData.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace Korrin
{
class Texture;

namespace
{

// A frame index is 16 bits wide: no sheet holds more frames than that.
constexpr std::uint32_t kMostFrames = 65535;

// A script number cut toward zero into 0..limit (a hostile or broken value cannot overflow).
std::uint32_t WholeNumber(float value, std::uint32_t limit)
{
    return std::min(CheckedInteger<std::uint32_t>(value), limit);
}

template <std::size_t N>
std::vector<std::array<float, N>> ReadKeyList(const LuaValue& table)
{
    // An entry that ReadNumbers rejects is skipped, not filled with zeros. The kept keys stay in
    // list order and are not sorted by time, and RunKeys treats the last key's time as the end.
    std::vector<std::array<float, N>> keys;
    table.ForEachElement(
        [&keys](int /*position*/, const LuaValue& entry)
        {
            std::array<float, N> key{};
            if (NullSprite::ReadNumbers(entry, key.data(), static_cast<int>(N)))
            {
                keys.push_back(key);
            }
        });
    return keys;
}

// GetFrameRect returns a reference, so its fallback must live for the whole program.
const Rect kNoFrame{};

} // namespace

AnimatedSprite::AnimatedSprite(const std::string& image) : Sprite(image)
{
    ResetAnimation();
}

AnimatedSprite::AnimatedSprite(const std::string& table, const std::string& file)
{
    // Reset first so that Load only overrides the defaults the table actually sets.
    ResetAnimation();
    LoadTableOfFile(table, file, "picture", [this](const LuaValue& global) { Load(global); });
}

AnimatedSprite::AnimatedSprite(const LuaValue& table)
{
    ResetAnimation();
    // A value that isn't a table leaves the reset defaults and no frames.
    if (table.IsTable())
    {
        Load(table);
    }
}

AnimatedSprite::~AnimatedSprite() = default;

AnimatedSprite& AnimatedSprite::operator=(const AnimatedSprite& other)
{
    if (this == &other)
    {
        return *this;
    }
    mRenderData.mBlendMode = other.mRenderData.mBlendMode;
    mRenderData.mFilter = other.mRenderData.mFilter;
    mPosition = other.mPosition;
    mMirrorH = other.mMirrorH;
    mMirrorV = other.mMirrorV;
    SetSrcRectF(other.mSrcRect);
    SetColourV(other.mColour);
    // When the other sprite has no frames, this sprite keeps its own.
    if (!other.mFrames.empty())
    {
        mFrames = other.mFrames;
    }
    mUVSpeed = other.mUVSpeed;
    mCurrentFrame = other.mCurrentFrame;
    mFramePosition = other.mFramePosition;
    mFrameSpeed = other.mFrameSpeed;
    mResetFlag = other.mResetFlag;
    mLoop = other.mLoop;
    return *this;
}

void AnimatedSprite::ResetAnimation()
{
    mFrameSpeed = 1.0f;
    mType = kTurnBack;
    mResetFlag = 1;
    mLoop = false;
    mFramePosition = 0.0f;
    mCurrentFrame = 0;
    mDrawEx = DrawExKey{};
    mDrawScale = DrawScaleKey{};
}

void AnimatedSprite::Load(const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    // The key clock restarts on every Load. A key list the table lacks is not cleared, so it keeps
    // whatever it already held.
    mKeyTime = 0.0f;
    mKeySpeed = 1.0f;
    NullSprite::Load(table);
    float speed[2] = {};
    if (ReadNumbers(table.GetField("MoveUV"), speed, 2))
    {
        mUVSpeed = Vector2{speed[0], speed[1]};
    }
    if (const LuaValue animation = table.GetField("Animation"); animation.Expect(LuaValue::Kind::Table))
    {
        ReadAnimation(animation);
    }
    ReadKeys(table);
}

void AnimatedSprite::ReadAnimation(const LuaValue& animation)
{
    LuaStackGuard guard(animation.GetState());
    // Both counts are reset to 1 here, so without FramesCols and FramesRows the picture becomes a
    // single cell.
    mColumns = 1;
    mRows = 1;
    if (const LuaValue loop = animation.GetField("Loop"); loop.Expect(LuaValue::Kind::Number))
    {
        // A flag: 0 or 1, one outside taking the nearest, logged.
        mLoop = loop.ToNumberIn(0.0, 1.0) > 0.0;
    }
    if (const LuaValue speed = animation.GetField("Speed"); speed.Expect(LuaValue::Kind::Number))
    {
        mFrameSpeed = speed.ToFloat();
    }
    if (const LuaValue columns = animation.GetField("FramesCols"); columns.Expect(LuaValue::Kind::Number))
    {
        mColumns = static_cast<std::uint16_t>(
            WholeNumber(static_cast<float>(columns.ToNumberIn(0.0, 65535.0)), 65535));
    }
    if (const LuaValue rows = animation.GetField("FramesRows"); rows.Expect(LuaValue::Kind::Number))
    {
        mRows =
            static_cast<std::uint16_t>(WholeNumber(static_cast<float>(rows.ToNumberIn(0.0, 65535.0)), 65535));
    }
    // A zero count is taken as 1 for this product. Example: 4 columns and 3 rows give 12 cells, so
    // NumFrames 20 becomes 12 and NumFrames 0 becomes 1.
    std::uint32_t count =
        static_cast<std::uint32_t>(std::max<std::uint16_t>(mColumns, 1)) * std::max<std::uint16_t>(mRows, 1);
    if (const LuaValue frames = animation.GetField("NumFrames"); frames.Expect(LuaValue::Kind::Number))
    {
        // At least one frame, and no more than the picture's cells hold.
        count = WholeNumber(static_cast<float>(frames.ToNumberIn(1.0, std::min(count, kMostFrames))),
                            kMostFrames);
    }
    // The grid is cut from the source rectangle as NullSprite::Load left it.
    SetFrames(mColumns, mRows, count, mSrcRect);
    // A FramesList replaces the grid frames completely. If none of its entries can be read, the
    // sprite ends up with no frames.
    if (const LuaValue list = animation.GetField("FramesList"); list.Expect(LuaValue::Kind::Table))
    {
        std::vector<Rect> frames;
        list.ForEachElement(
            [&frames](int /*position*/, const LuaValue& entry)
            {
                float rect[4] = {};
                // Entries past kMostFrames are dropped, so every frame index fits in 16 bits.
                if (frames.size() < kMostFrames && ReadNumbers(entry, rect, 4))
                {
                    frames.push_back(Rect{rect[0], rect[1], rect[2], rect[3]});
                }
            });
        mFrames = std::move(frames);
    }
}

void AnimatedSprite::ReadKeys(const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    // Once DrawEx yields keys, DrawScale and DrawClip are never read.
    if (const LuaValue drawEx = table.GetField("DrawEx"); drawEx.Expect(LuaValue::Kind::Table))
    {
        mDrawExKeys = ReadKeyList<8>(drawEx);
        if (const LuaValue type = drawEx.GetField("Type"); type.Expect(LuaValue::Kind::Number))
        {
            // Values above 255 become 255. Only values 0 to 2 are named, and any other value
            // neither swings, restarts nor holds the clock in RunKeys.
            mType = static_cast<std::uint8_t>(WholeNumber(type.ToFloat(), 255));
        }
        if (!mDrawExKeys.empty())
        {
            // The first key sets the starting pose used before the first Update.
            mDrawEx = mDrawExKeys.front();
        }
    }
    if (!mDrawExKeys.empty())
    {
        return;
    }
    if (const LuaValue drawScale = table.GetField("DrawScale"); drawScale.Expect(LuaValue::Kind::Table))
    {
        mDrawScaleKeys = ReadKeyList<5>(drawScale);
        if (!mDrawScaleKeys.empty())
        {
            mDrawScale = mDrawScaleKeys.front();
        }
    }
    if (!mDrawScaleKeys.empty())
    {
        return;
    }
    if (const LuaValue drawClip = table.GetField("DrawClip"); drawClip.Expect(LuaValue::Kind::Table))
    {
        mDrawClipKeys = ReadKeyList<7>(drawClip);
        if (const LuaValue type = drawClip.GetField("Type"); type.Expect(LuaValue::Kind::Number))
        {
            mType = static_cast<std::uint8_t>(WholeNumber(type.ToFloat(), 255));
        }
        if (!mDrawClipKeys.empty())
        {
            mDrawClip = mDrawClipKeys.front();
        }
    }
}

void AnimatedSprite::SetFrames(std::uint16_t columns, std::uint16_t rows, std::uint32_t count,
                               const Rect& origin)
{
    // A zero count is taken as 1, so the divisions below never divide by zero.
    mColumns = columns == 0 ? 1 : columns;
    mRows = rows == 0 ? 1 : rows;
    // Cell sizes are whole numbers. A rectangle 100 wide in 3 columns gives cells 33 wide at left,
    // left+33 and left+66, and the last pixel column goes unused.
    const int frameWidth = CheckedInteger<int>(origin.Width()) / mColumns;
    const int frameHeight = CheckedInteger<int>(origin.Height()) / mRows;
    count = std::min(count, kMostFrames);
    mFrames.clear();
    // Frames fill row by row, left to right, and stop at count. A 4×3 grid with count 10 leaves
    // out the last two cells of the third row.
    for (std::uint32_t row = 0; row < mRows && mFrames.size() < count; ++row)
    {
        for (std::uint32_t column = 0; column < mColumns && mFrames.size() < count; ++column)
        {
            const float left = origin.left + static_cast<float>(column) * static_cast<float>(frameWidth);
            const float top = origin.top + static_cast<float>(row) * static_cast<float>(frameHeight);
            mFrames.push_back(Rect{left, top, left + static_cast<float>(frameWidth),
                                   top + static_cast<float>(frameHeight)});
        }
    }
}

const Rect& AnimatedSprite::GetFrameRect(std::uint16_t index) const
{
    // An out-of-range index gives an empty rectangle instead of reading past the list.
    return index < mFrames.size() ? mFrames[index] : kNoFrame;
}

void AnimatedSprite::Update(float dt)
{
    if (mUVSpeed.x != 0.0f || mUVSpeed.y != 0.0f)
    {
        // Texture coordinates are shifted by dt times the speed on each Update and are never
        // wrapped here.
        for (Vertex& vertex : mVertices)
        {
            vertex.u += dt * mUVSpeed.x;
            vertex.v += dt * mUVSpeed.y;
        }
    }
    UpdateFrames(dt);
    UpdateKeys(dt);
}

void AnimatedSprite::UpdateFrames(float dt)
{
    if (mFrames.empty())
    {
        return;
    }
    const float count = static_cast<float>(mFrames.size());
    mFramePosition += dt * mFrameSpeed;
    // Without looping, the position stops on the last frame. With looping, reaching count jumps
    // straight to 0 and drops the overshoot: with 4 frames, 3.9 plus 0.2 becomes 0, not 0.1.
    if (!mLoop && mFramePosition > count - 1.0f)
    {
        mFramePosition = count - 1.0f;
    }
    else if (mLoop && mFramePosition >= count)
    {
        mFramePosition = 0.0f;
    }
    // A negative or broken (NaN) speed would take the position before the first frame, which no index
    // names.
    if (!(mFramePosition >= 0.0f))
    {
        mFramePosition = 0.0f;
    }
    // Truncation gives the index, so position 2.7 shows frame 2. The clamps above keep the index
    // below the frame count.
    mCurrentFrame = static_cast<std::uint16_t>(mFramePosition);
    SetSrcRectF(mFrames[mCurrentFrame]);
}

void AnimatedSprite::UpdateKeys(float dt)
{
    if (mDrawExKeys.empty() && mDrawScaleKeys.empty() && mDrawClipKeys.empty())
    {
        return;
    }
    // A swinging list turns around over two updates. The first update that reaches the end pins
    // the clock and drops the speed from 1 to 0. The next update finds the clock still at the end
    // and drops the speed to -1, so the clock runs back toward 0.
    mKeyTime += dt * mKeySpeed;
    if (!mDrawExKeys.empty())
    {
        RunKeys(mDrawExKeys, mDrawEx, mType == kTurnBack, false);
    }
    else if (!mDrawScaleKeys.empty())
    {
        // DrawScale keys always swing, whatever the type says.
        RunKeys(mDrawScaleKeys, mDrawScale, true, false);
    }
    else
    {
        RunKeys(mDrawClipKeys, mDrawClip, mType == kTurnBack, mType == kHoldLast);
    }
}

template <std::size_t N>
void AnimatedSprite::RunKeys(const std::vector<std::array<float, N>>& keys, std::array<float, N>& current,
                             bool swings, bool holdTime)
{
    constexpr std::size_t kTime = N - 1;
    const float lastTime = keys.back()[kTime];
    if (mKeyTime >= lastTime)
    {
        if (swings)
        {
            mKeyTime = lastTime;
            mKeySpeed -= 1.0f;
        }
        else if (mType == kStartAgain)
        {
            mKeyTime = 0.0f;
        }
        else if (holdTime)
        {
            // holdTime is set only for DrawClip with kHoldLast. It pins the clock at the last
            // key's time.
            mKeyTime = lastTime;
        }
    }
    if (mKeyTime < 0.0f && swings)
    {
        mKeyTime = 0.0f;
        mKeySpeed = 1.0f;
    }
    // The search works like FrameAt in AnimatedMesh: it takes the last key whose time is at or
    // before the clock, or index 0 if there is none.
    std::size_t at = 0;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        if (keys[i][kTime] <= mKeyTime)
        {
            at = i;
        }
    }
    const std::size_t next = at + 1 < keys.size() ? at + 1 : at;
    float span = keys[next][kTime] - keys[at][kTime];
    if (span == 0.0f)
    {
        span = 1.0f;
    }
    // At the last key the fraction is 0, so the pose equals that key. Every value except the time
    // is blended: x going from 0 to 100 between times 0 and 2 is 25 at clock 0.5.
    const float fraction = next == at ? 0.0f : (mKeyTime - keys[at][kTime]) / span;
    for (std::size_t value = 0; value < kTime; ++value)
    {
        current[value] = keys[at][value] + fraction * (keys[next][value] - keys[at][value]);
    }
}

void AnimatedSprite::Draw()
{
    // Elements 0 and 1 of the active key give the place. With no keys at all, DrawClip's zero pose
    // is passed in, but DrawKeys then draws nothing.
    DrawKeys(mDrawExKeys.empty() ? (mDrawScaleKeys.empty() ? mDrawClip[0] : mDrawScale[0]) : mDrawEx[0],
             mDrawExKeys.empty() ? (mDrawScaleKeys.empty() ? mDrawClip[1] : mDrawScale[1]) : mDrawEx[1]);
}

void AnimatedSprite::DrawAt(const Vector2& position)
{
    DrawKeys(position.x, position.y);
}

void AnimatedSprite::DrawKeys(float x, float y)
{
    if (!mDrawExKeys.empty())
    {
        Sprite::DrawEx(x, y, mDrawEx[2], mDrawEx[3], mDrawEx[4], mDrawEx[5], mDrawEx[6]);
    }
    else if (!mDrawScaleKeys.empty())
    {
        // Place and size are converted to whole numbers for DrawScale.
        Sprite::DrawScale(CheckedInteger<int>(x), CheckedInteger<int>(y), CheckedInteger<int>(mDrawScale[2]),
                          CheckedInteger<int>(mDrawScale[3]));
    }
    else if (!mDrawClipKeys.empty())
    {
        // Elements 2 to 5 of the DrawClip key are the clip rectangle's left, top, right and
        // bottom.
        DrawInRectRestoring(Rect{mDrawClip[2], mDrawClip[3], mDrawClip[4], mDrawClip[5]}, x, y);
    }
}

std::uint16_t AnimatedSprite::ClampFrame(std::uint16_t frame) const
{
    // Callers must check that mFrames is not empty first; every caller here does. A list holds at
    // most 65535 frames, so size minus 1 fits in 16 bits.
    return std::min<std::uint16_t>(frame, static_cast<std::uint16_t>(mFrames.size() - 1));
}

void AnimatedSprite::DrawFrame(std::uint16_t frame, int x, int y)
{
    if (mFrames.empty())
    {
        return;
    }
    // The source rectangle stays on this frame until the next Update sets it back to the current
    // frame.
    SetSrcRectF(mFrames[ClampFrame(frame)]);
    Sprite::Draw(x, y);
}

void AnimatedSprite::DrawFrameAt(const Vector2& position, std::uint16_t frame)
{
    DrawFrame(frame, CheckedInteger<int>(position.x), CheckedInteger<int>(position.y));
}

void AnimatedSprite::DrawFrameTexture(const Vector2& position, std::uint16_t frame, Texture* texture)
{
    // The given texture is swapped in for this one draw, and the sprite's own texture is put back
    // afterwards.
    Texture* own = SwapDrawTexture(texture);
    DrawFrameAt(position, frame);
    SwapDrawTexture(own);
}

void AnimatedSprite::DrawFrameEx(std::uint16_t frame, float x, float y, float scaleX, float scaleY,
                                 float angle, float pivotX, float pivotY)
{
    if (mFrames.empty())
    {
        return;
    }
    SetSrcRectF(mFrames[ClampFrame(frame)]);
    Sprite::DrawEx(x, y, scaleX, scaleY, angle, pivotX, pivotY);
}

void AnimatedSprite::DrawFrameInRect(std::uint16_t frame, float x, float y, const Rect& clip)
{
    if (mFrames.empty())
    {
        return;
    }
    // The frame's rectangle is passed directly, so the source rectangle set by Update is left
    // unchanged.
    DrawInRect(mFrames[ClampFrame(frame)], clip, x, y);
}

} // namespace Korrin
