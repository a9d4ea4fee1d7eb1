/*
 * Turns shape functions into key-framed motions and collects them under animation names. Sample
 * evaluates a shape at evenly spaced t from 0 to 1. Wave, Hump and Ramp are the curves the shapes
 * are built from. Holding and Carrying put the goods in the front hand on every pose, and
 * AddWithLoads lists a motion together with its carrying copies.
 */
#include "tools/CharacterPictures/MotionKit.h"

#include "engine/Util/MathConstants.h"
#include "tools/CharacterPictures/Moves.h"

#include <algorithm>
#include <cmath>

namespace Motions
{

Motion Sample(const std::string& id, int keys, float seconds, const Shape& shape)
{
    Motion motion;
    motion.id = id;
    for (int i = 0; i < keys; ++i)
    {
        // t runs from 0 to 1 with both ends included: 5 keys give t = 0, 0.25, 0.5, 0.75, 1.
        const float t = static_cast<float>(i) / static_cast<float>(keys - 1);
        // Each key after the first stores its interval from the previous key, so the intervals add
        // up to `seconds`: 5 keys over 1.6 s give 0, 0.4, 0.4, 0.4, 0.4.
        motion.times.push_back(i == 0 ? 0.0f : seconds / static_cast<float>(keys - 1));
        motion.poses.push_back(shape(t));
    }
    return motion;
}

float Wave(float t, float cycles)
{
    return std::sin(Korrin::kTwoPi * cycles * t);
}

float Hump(float t)
{
    return 0.5f - 0.5f * std::cos(Korrin::kTwoPi * t);
}

float Ramp(float t, float from, float to)
{
    // Below `from` the result is 0 and past `to` it is 1; for example, Ramp(0.25, 0, 0.5) = 0.5.
    return std::clamp((t - from) / (to - from), 0.0f, 1.0f);
}

Pose Holding(Pose pose)
{
    pose.armFront = kCarryArm;
    pose.reachFront = 1.0f;
    pose.carryFrame = 1.0f;
    pose.carryX = kCarryX;
    pose.carryY = kCarryY;
    pose.carryAngle = 0.0f;
    return pose;
}

Motion Carrying(Motion motion)
{
    // The returned copy is renamed and marked as carrying, and every one of its poses holds the
    // goods.
    motion.id += "_carry";
    motion.carries = true;
    for (Pose& pose : motion.poses)
    {
        pose = Holding(pose);
    }
    return motion;
}

void WaveArm(Pose& p, float t)
{
    p.armFront = 2.7f + 0.35f * Wave(t, 3.0f);
    p.reachFront = 0.9f;
}

void Stretch(Pose& p, float t)
{
    p.armFront = 2.9f * Hump(t);
    p.armBack = 2.8f * Hump(t);
}

void HandsOnHips(Pose& p)
{
    p.armFront = -0.6f;
    p.armBack = 0.6f;
    p.reachFront = p.reachBack = 0.65f;
}

void HandToHead(Pose& p, float t)
{
    p.armFront = 2.75f + 0.1f * Wave(t, 3.0f);
    p.reachFront = 0.65f;
}

void Hop(Pose& p, float t)
{
    const float hop = std::max(0.0f, Wave(t, 2.0f));
    p.hipY -= 6.0f * hop;
    p.armFront = 0.8f * hop;
    p.armBack = -0.8f * hop;
}

Motion Appear(const Moves& moves)
{
    return moves.Gesture("magic", 12, 1.2f,
                         [](Pose& p, float t)
                         {
                             const float grow = Ramp(t, 0.0f, 0.5f);
                             // The zoom grows from 0.2 at t = 0 to 1.1 at t = 0.5, then eases back
                             // to 1.0 by t = 0.8.
                             p.zoom = 0.2f + 0.9f * grow - 0.1f * Ramp(t, 0.5f, 0.8f);
                             // The cheer stays 0 until t = 0.3, peaks at t = 0.65 and is back to 0
                             // at t = 1.
                             const float cheer = Hump(Ramp(t, 0.3f, 1.0f));
                             p.armFront = 2.7f * cheer;
                             p.armBack = 2.5f * cheer;
                         });
}

void Add(AnimationSet& list, const std::string& name, const Motion& motion)
{
    list.emplace_back(name, motion);
}

void AddWithLoads(AnimationSet& list, const std::string& name, const Motion& motion, int loads)
{
    Add(list, name, motion);
    // With loads 2, "stand" adds "stand", "stand1" and "stand2", and each numbered name gets the
    // same carrying motion. With loads 0 only the plain name is added.
    for (int load = 1; load <= loads; ++load)
    {
        Add(list, name + std::to_string(load), Carrying(motion));
    }
}

void AddWalks(AnimationSet& list, const Moves& moves, int loads)
{
    AddWithLoads(list, "stand", moves.Stand(), loads);
    AddWithLoads(list, "run", moves.Run("run", false), loads);
    AddWithLoads(list, "moveup_rope", moves.Climb(true, true), loads);
    AddWithLoads(list, "moveup_ladder", moves.Climb(true, false), loads);
    AddWithLoads(list, "movedown_rope", moves.Climb(false, true), loads);
    AddWithLoads(list, "movedown_ladder", moves.Climb(false, false), loads);
}

} // namespace Motions
