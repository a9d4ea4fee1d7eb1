#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace Platform
{
class ScriptedInput;
}

// The player's hands: mouse and key events written as lines of an input script and handed, one frame
// at a time, to the scripted input the game plays them from, so that they take the very path of a
// script given with --input.
class Hands
{
public:
    explicit Hands(Platform::ScriptedInput& script) : mScript(script) {}

    // A person's pace: before a click at a new place the hand waits so long (moving there, deciding),
    // while clicks again at one place come at most six a second. 0: as fast as the frames allow.
    void SetPace(float seconds);
    // Whether a click at the point would be one at a new place: away from the last place clicked or
    // reached (a pointer moved aside only to rest does not count as the hand leaving).
    bool FarFromHand(float x, float y) const;

    // Queues a click of the left button at a virtual-screen point: the pointer goes there, then the
    // button goes down and up on the following frames.
    void Click(float x, float y);
    // A click at a target the hand has followed (reached just before): no new reach.
    void ClickFollowing(float x, float y);
    // The pointer goes somewhere harmless (off the field's objects), so that no hover lingers.
    void Rest(float x, float y);
    void Key(const std::string& key);
    void Type(const std::string& text);
    void Wait(int frames);
    // The pointer goes to a point and the hand takes its pace there without clicking: a moving target
    // is followed, and clicked from close by once it is reached.
    void Reach(float x, float y);
    bool Paced() const { return mPaceFrames > 0; }
    // The frames the hand waits before a click at a new place (0 without a pace).
    int PaceFrames() const { return mPaceFrames; }

    // True while queued events are still to be played.
    bool Busy() const { return !mQueue.empty(); }
    // Hands the events of the coming frame (counted from 1) to the scripted input.
    void PlayInto(std::uint64_t frame);
    // Every event played so far, as the lines of an input script.
    const std::string& Played() const { return mPlayed; }

private:
    struct Step
    {
        std::string command; // empty: a frame without events
    };
    // Frames from the coming one to the press of the last click queued (negative: played that long ago).
    std::int64_t PressFramesAhead() const;

    std::deque<Step> mQueue;
    int mPaceFrames = 0;
    float mHandX = -1000.0f; // the last place clicked or reached
    float mHandY = -1000.0f;
    std::uint64_t mFrame = 0;     // the last frame played into
    std::uint64_t mLastPress = 0; // the frame of the last press, planned
    bool mPressed = false;
    std::string mPlayed;
    Platform::ScriptedInput& mScript;
};
