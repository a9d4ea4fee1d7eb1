#pragma once

class Hands;
struct PlayerState;

// The automatic player against the thief: it clicks a thief running on the field, and the bags he drops.
class ThiefChores
{
public:
    explicit ThiefChores(PlayerState& state) : mState(state) {}

    // Each returns true when it queued events.
    bool CatchThief(Hands& hands);
    bool CatchBag(Hands& hands);
    // A thief runs on the field or rustles in his bush, about to come out.
    static bool ThiefAbout();

private:
    PlayerState& mState;
    const void* mReachedThief = nullptr; // the thief the hand has reached at a person's pace
};
