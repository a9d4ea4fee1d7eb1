#pragma once

class Hands;
struct PlayerState;

// The automatic player's answer to the tips that show over the field: a tip that ends when the pointer
// is over it goes at once; one that waits for a deed of the player's stays while the deed is done.
class TipAnswers
{
public:
    explicit TipAnswers(PlayerState& state) : mState(state) {}

    // Rests the pointer over the tip shown; true when it queued events.
    bool AnswerTip(Hands& hands);

private:
    PlayerState& mState;
    const void* mTip = nullptr; // the tip looked at last
    int mTipLooks = 0;
};
