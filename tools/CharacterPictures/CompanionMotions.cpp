/*
 * Builds the companion's animation set: eight counter walks, a throw, two blushes and ten idles,
 * all registered by name with Add. CounterWalk moves the root along x between two offsets and can
 * wrap the result with Carrying. It also marks the motion as mirrored whenever the walk heads
 * toward smaller offsets. The idles are kept in an array of pose functions, so one loop can name
 * and time all of them.
 */
#include "tools/CharacterPictures/MotionKit.h"
#include "tools/CharacterPictures/MotionLists.h"
#include "tools/CharacterPictures/Moves.h"

#include <algorithm>
#include <functional>
#include <string>

// The companion's motions behind the counter: walking to a half and back, throwing goods, blushing,
// idling.

namespace Motions
{

namespace
{

// The companion behind the counter walks to one half and back; its walks move the root from the
// counter's middle (offset 0) to a half (offset 40 to the left, -40 to the right) and back.
Motion CounterWalk(const Moves& moves, const std::string& id, float from, float to, bool carrying)
{
    // rootX runs linearly from from to to over t; for left3, going from 40 to 0, it is 20 at t =
    // 0.5.
    Motion motion = moves.Gesture(id, 9, 0.9f,
                                  [=](Pose& p, float t)
                                  {
                                      // One wave drives the legs and the arms in opposite pairs.
                                      const float s = Wave(t);
                                      p.rootX = from + (to - from) * t;
                                      p.legFront = 0.45f * s;
                                      p.legBack = -0.45f * s;
                                      p.armFront = -0.4f * s;
                                      p.armBack = 0.4f * s;
                                      p.lean = 0.08f;
                                  });
    // Carrying is applied to the finished walk, and mirrored is set afterwards on whatever
    // Carrying returns.
    if (carrying)
    {
        motion = Carrying(motion);
    }
    // Walking toward smaller offsets is walking right: the keys face right.
    motion.mirrored = to < from;
    return motion;
}

} // namespace

AnimationSet CompanionList(const Look& look)
{
    const Moves moves(look);
    AnimationSet list;
    // Half a counter is 40 units: right, right2, left3 and left4 all head toward smaller offsets
    // and so come out mirrored, while left, left2, right3 and right4 do not.
    const float half = 40.0f;
    Add(list, "left", CounterWalk(moves, "left", 0.0f, half, false));
    Add(list, "right", CounterWalk(moves, "right", 0.0f, -half, false));
    // The carrying and empty versions share the ids left, right, left_back and right_back and
    // differ only in the Carrying wrap.
    Add(list, "left2", CounterWalk(moves, "left", 0.0f, half, true));
    Add(list, "right2", CounterWalk(moves, "right", 0.0f, -half, true));
    Add(list, "left3", CounterWalk(moves, "left_back", half, 0.0f, true));
    Add(list, "right3", CounterWalk(moves, "right_back", -half, 0.0f, true));
    Add(list, "left4", CounterWalk(moves, "left_back", half, 0.0f, false));
    Add(list, "right4", CounterWalk(moves, "right_back", -half, 0.0f, false));
    // Throws the goods over the counter: holds them, swings, lets go.
    Motion drop = moves.Gesture("drop", 10, 1.0f,
                                [](Pose& p, float t)
                                {
                                    const bool holding = t < 0.5f;
                                    // Holding sets the carrying pose first; the lines below then
                                    // override only what changes during the throw.
                                    p = Holding(p);
                                    // The goods show as frame 1 while t is below 0.5 and as frame
                                    // 0 once they are let go.
                                    p.carryFrame = holding ? 1.0f : 0.0f;
                                    if (!holding)
                                    {
                                        // After the release, the front arm swings up from
                                        // kCarryArm by 1.2 times a hump over the second half of t.
                                        p.armFront = kCarryArm + 1.2f * Hump(Ramp(t, 0.5f, 1.0f));
                                    }
                                    // The body leans back by up to 0.1 during the wind-up, then
                                    // jumps forward to 0.2 at the release.
                                    p.lean = holding ? -0.1f * Ramp(t, 0.0f, 0.5f) : 0.2f;
                                    p.armBack = holding ? -0.4f : 0.3f;
                                });
    drop.carries = true;
    Add(list, "drop", drop);
    // Blushing: red cheeks, hands to the face; or a shrug.
    Motion red1 = moves.Gesture("red_hide", 10, 1.2f,
                                [](Pose& p, float t)
                                {
                                    p.armFront = 2.6f;
                                    p.armBack = 2.5f;
                                    p.reachFront = p.reachBack = 0.55f;
                                    p.nod = 0.35f + 0.05f * Wave(t, 2.0f);
                                    // headFrame 1 selects the red-cheeked head in both blushes.
                                    p.headFrame = 1.0f;
                                });
    Motion red2 = moves.Gesture("red_shrug", 10, 1.2f,
                                [](Pose& p, float t)
                                {
                                    const float up = Hump(t);
                                    p.armFront = 1.3f * up;
                                    p.armBack = -1.3f * up;
                                    p.reachFront = p.reachBack = 0.7f;
                                    p.squash = 1.0f + 0.04f * up;
                                    p.nod = 0.2f;
                                    p.headFrame = 1.0f;
                                });
    Add(list, "red1", red1);
    Add(list, "red2", red2);
    // There are ten entries, one for each of idle0 to idle9 in the loop below, so the array and
    // the loop's bound of 9 must stay in step.
    const std::function<void(Pose&, float)> idles[10] = {
        [](Pose& p, float t) { p.nod = -0.3f * Wave(t); },
        [](Pose& p, float t) { p.nod = -0.2f + 0.08f * Wave(t, 4.0f); },
        [](Pose& p, float t)
        {
            // Wipes the counter.
            p.armFront = 1.3f + 0.2f * Wave(t, 3.0f);
            p.reachFront = 0.85f + 0.15f * Wave(t, 3.0f);
            p.lean = 0.15f;
        },
        Stretch,
        [](Pose& p, float t) { p.legFront = 0.3f * std::max(0.0f, Wave(t, 3.0f)); },
        HandToHead,
        [](Pose& p, float /*t*/) { HandsOnHips(p); },
        [](Pose& p, float t) { WaveArm(p, t); },
        [](Pose& p, float t)
        {
            p.armFront = 2.5f * Hump(t);
            p.nod = -0.3f * Hump(t);
        },
        Hop,
    };
    for (int n = 0; n <= 9; ++n)
    {
        const std::string name = "idle" + std::to_string(n);
        // Durations cycle through 1.2, 1.3, 1.4 and 1.5 by n % 4, so idle5 lasts 1.3 and idle7
        // lasts 1.5.
        Add(list, name, moves.Gesture(name, 9, 1.2f + 0.1f * static_cast<float>(n % 4), idles[n]));
    }
    return list;
}

} // namespace Motions
