#pragma once

#include "tools/CharacterPictures/Motions.h"

#include <functional>
#include <string>

namespace Motions
{

// The motions of one figure class: its rest pose, stand, run, flight and climbs, and gestures from the
// rest pose.
class Moves
{
public:
    explicit Moves(const Look& look);

    Motion Stand() const;
    // One stride over one cell: the root goes 64 pixels forward, and the soles stay on the ground.
    Motion Run(const std::string& id, bool angry) const;
    // The fairy's flight and hover: wings do the work, the root stays.
    Motion Fly() const;
    // One row up (or down) a rope or a ladder: hand over hand, the root 24 pixels a cycle.
    Motion Climb(bool up, bool rope) const;
    // Stands and plays a short gesture; `body` shapes the pose at t.
    Motion Gesture(const std::string& id, int keys, float seconds,
                   const std::function<void(Pose&, float)>& body) const;

    const Pose& RestPose() const { return mRest; }

private:
    float Pick(float plain, float old, float stout, float sneaky) const;

    Gait mGait;
    Pose mRest;
    Geometry mGeometry;
};

} // namespace Motions
