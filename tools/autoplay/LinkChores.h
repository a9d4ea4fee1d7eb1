#pragma once

#include "game/Game/Field/IJ.h"

#include <vector>

class FieldClicks;
class Hands;
class Level;
struct PlayerState;

// The automatic player's ropes and links: it buys a rope at its tables where the money spares it (first
// where someone's only way to the storehouse runs over it), and raises the links walked over and over.
class LinkChores
{
public:
    LinkChores(PlayerState& state, FieldClicks& clicks) : mState(state), mClicks(clicks) {}

    // Each returns true when it queued events.
    bool TendRopes(Hands& hands);
    bool UpgradeLinks(Hands& hands);

private:
    // Where the objects stand whose characters walk to the storehouse, and the storehouse's own cell.
    static std::vector<IJ> WayStarts(Level& level, IJ& store);
    // The top cells of the bought links on the ways walked to the storehouse.
    static std::vector<IJ> LinksOnWays(Level& level);
    // Whether an object's character reaches the storehouse only over a rope still to buy.
    static bool SomeoneWaitsForARope(Level& level);

    PlayerState& mState;
    FieldClicks& mClicks;
};
