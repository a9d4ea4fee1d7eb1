#include "tools/autoplay/Hands.h"

#include "platform/Window/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

constexpr int kFramesPerSecond = 60;
// Clicks again at one place: at most six a second.
constexpr int kRepeatFrames = kFramesPerSecond / 6;
// A hand that is already this close to a point clicks it without a new reach (a row's button, a cage,
// a target it follows).
constexpr float kSamePlace = 40.0f;

} // namespace

void Hands::SetPace(float seconds)
{
    mPaceFrames = std::max(0, static_cast<int>(std::lround(seconds * kFramesPerSecond)));
}

bool Hands::FarFromHand(float x, float y) const
{
    return std::hypot(x - mHandX, y - mHandY) > kSamePlace;
}

std::int64_t Hands::PressFramesAhead() const
{
    return static_cast<std::int64_t>(mLastPress) - static_cast<std::int64_t>(mFrame + 1 + mQueue.size());
}

void Hands::Click(float x, float y)
{
    if (mPaceFrames > 0)
    {
        if (FarFromHand(x, y))
        {
            Wait(mPaceFrames);
        }
        else if (mPressed)
        {
            // The press comes one frame after the move queued below.
            const std::int64_t since = -PressFramesAhead() + 1;
            if (since < kRepeatFrames)
            {
                Wait(static_cast<int>(kRepeatFrames - since));
            }
        }
    }
    Rest(x, y);
    mHandX = x;
    mHandY = y;
    mLastPress = mFrame + 1 + mQueue.size();
    mPressed = true;
    mQueue.push_back({"press left"});
    mQueue.push_back({"release left"});
}

void Hands::ClickFollowing(float x, float y)
{
    mHandX = x;
    mHandY = y;
    Click(x, y);
}

void Hands::Reach(float x, float y)
{
    if (mPaceFrames > 0 && FarFromHand(x, y))
    {
        Rest(x, y);
        mHandX = x;
        mHandY = y;
        Wait(mPaceFrames);
    }
}

void Hands::Rest(float x, float y)
{
    mQueue.push_back({"move " + Number(x) + " " + Number(y)});
}

void Hands::Key(const std::string& key)
{
    mQueue.push_back({"keydown " + key});
    mQueue.push_back({"keyup " + key});
}

void Hands::Type(const std::string& text)
{
    // "type" spreads its keys over two frames each: the steps after it stay free of events.
    mQueue.push_back({"type " + text});
    for (std::size_t i = 0; i < text.size() * 2; ++i)
    {
        mQueue.push_back({});
    }
}

void Hands::Wait(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        mQueue.push_back({});
    }
}

void Hands::PlayInto(std::uint64_t frame)
{
    mFrame = frame;
    if (mQueue.empty())
    {
        return;
    }
    const Step step = mQueue.front();
    mQueue.pop_front();
    if (step.command.empty())
    {
        return;
    }
    const std::string line = std::to_string(frame) + " " + step.command;
    mPlayed += line + "\n";
    std::string error;
    // The script's list is replaced: what it held for earlier frames has been played already.
    if (!mScript.Parse(line, error))
    {
        std::fprintf(stderr, "wf_autoplay: bad event '%s': %s\n", step.command.c_str(), error.c_str());
    }
}
