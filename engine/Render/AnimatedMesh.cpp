/*
 * Reads key frames for a mesh's vertex grid from the script's "Animation.FramesList" and moves the
 * grid between them. Each frame list starts with a time, followed by x, y pairs, one for each
 * vertex. UpdateAnimation advances a clock, finds the last frame whose time has passed and the
 * frame after it, and sets every grid vertex to a linear blend of the two. With looping on, the
 * clock goes back to 0 when it reaches the last frame.
 */
#include "engine/Render/AnimatedMesh.h"

#include "engine/Log/LogManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"

#include <memory>
#include <utility>

namespace Korrin
{

namespace
{

// No frame of a sane mesh has more elements than its grid's vertices can use.
constexpr int kMostElements = 2 * static_cast<int>(Mesh::kMostVertices) + 1;

} // namespace

AnimatedMesh::AnimatedMesh(const std::string& table, const std::string& file) : Mesh(table, file)
{
    LuaScript script;
    script.LoadFile(file, LuaScript::IfMissing::Report);
    LuaStackGuard guard(script.GetState());
    // Only a table global gives frames. Otherwise the mesh has none, and UpdateAnimation returns
    // true without moving anything.
    if (const LuaValue global = script.GetGlobal(table.c_str()); global.IsTable())
    {
        LoadAnimation(global);
    }
}

AnimatedMesh::~AnimatedMesh() = default;

void AnimatedMesh::LoadAnimation(const LuaValue& table)
{
    LuaStackGuard guard(table.GetState());
    // Clearing the old frames and clock first means a reload replaces the animation instead of
    // appending to it. A missing "Animation" table then leaves no frames.
    mFrames.clear();
    mTime = 0.0f;
    const LuaValue animation = table.GetField("Animation");
    if (!animation.IsTable())
    {
        return;
    }
    const LuaValue list = animation.GetField("FramesList");
    const std::size_t vertexCount = GetVertexCount();
    list.ForEachEntry(
        [this, vertexCount](const LuaValue& /*key*/, const LuaValue& entry)
        {
            if (!entry.IsTable())
            {
                return;
            }
            Frame frame;
            bool pending = false;
            float pendingX = 0.0f;
            bool pendingNumber = false;
            entry.ForEachElement(
                [&](int position, const LuaValue& element)
                {
                    if (position == 1)
                    {
                        // A frame without a number for its time starts at 0.
                        frame.time = element.IsNumber() ? element.ToFloat() : 0.0f;
                        return;
                    }
                    // Position 1 is the time, so positions 2 through kMostElements hold
                    // 2*kMostVertices values, which is kMostVertices pairs. Anything after that is
                    // ignored.
                    if (position > kMostElements)
                    {
                        return;
                    }
                    if (!pending)
                    {
                        pending = true;
                        pendingNumber = element.IsNumber();
                        pendingX = element.ToFloat();
                        return;
                    }
                    // A pair loses both values if either one isn't a number, and the later pairs
                    // move down one place. For example, {0, 1,2, "a",4, 5,6} gives two positions
                    // instead of three.
                    pending = false;
                    if (pendingNumber && element.IsNumber())
                    {
                        frame.positions.push_back(Vector2{pendingX, element.ToFloat()});
                    }
                });
            // A frame with the wrong number of positions is logged but still kept. UpdateAnimation
            // then leaves the grid unchanged while that frame is the one moved from or to.
            if (frame.positions.size() != vertexCount)
            {
                LogManager::GetInstance()->Write("ERROR cr=%i,s=%f", static_cast<int>(vertexCount),
                                                 static_cast<double>(frame.positions.size()));
            }
            mFrames.push_back(std::move(frame));
        });
}

std::size_t AnimatedMesh::FrameAt(float time) const
{
    // Frames are scanned in list order, not sorted by time. The result is the last index whose
    // time is at or before `time`, or 0 if there is none. For frame times 0, 1 and 2, a time of
    // 1.5 gives index 1.
    std::size_t found = 0;
    for (std::size_t i = 0; i < mFrames.size(); ++i)
    {
        if (mFrames[i].time <= time)
        {
            found = i;
        }
    }
    return found;
}

bool AnimatedMesh::UpdateAnimation(float dt)
{
    if (mFrames.empty())
    {
        return true;
    }
    mTime += dt;
    std::size_t current = FrameAt(mTime);
    // At the last frame, next equals current, so from and to are the same frame and the blend
    // below just gives that frame.
    std::size_t next = current + 1 < mFrames.size() ? current + 1 : current;
    if (next == current && mLoop)
    {
        // Starts again once; when the start is already the end (a last frame at time 0 or before), the
        // mesh rests there instead of looping for ever.
        mTime = 0.0f;
        current = FrameAt(mTime);
        next = current + 1 < mFrames.size() ? current + 1 : current;
    }
    const Frame& from = mFrames[current];
    const Frame& to = mFrames[next];
    // The frame moved from must give every vertex a place too: a short one would be read past its end.
    if (to.positions.size() != mGrid.size() || from.positions.size() != mGrid.size())
    {
        return true;
    }
    // Equal times would divide by zero. A span of 1 makes the fraction the time elapsed since the
    // frame. Example: frames at 0 and 2 with mTime 0.5 give a fraction of 0.25.
    float span = to.time - from.time;
    if (span == 0.0f)
    {
        span = 1.0f;
    }
    const float fraction = (mTime - from.time) / span;
    for (std::size_t i = 0; i < mGrid.size(); ++i)
    {
        mGrid[i].x = from.positions[i].x + (to.positions[i].x - from.positions[i].x) * fraction;
        mGrid[i].y = from.positions[i].y + (to.positions[i].y - from.positions[i].y) * fraction;
    }
    // False only when the mesh rests on one frame: the last frame without looping, or a loop whose
    // restart lands on that same last frame.
    return next != current;
}

} // namespace Korrin
