/*
 * Builds the animation sets of the errand boy and the fairy from Moves gestures, each shaped by a
 * lambda that sets Pose fields from the time t. BoyList adds walks, the appearing motion, going in
 * and out of a building, and four idles. FairyList uses hovering for walking and climbing, adds
 * the in and out motions from Visit under three names each, and adds six idles taken from two
 * arrays of shapes. Both pass 2 as the last argument of every AddWalks and AddWithLoads call.
 */
#include "tools/CharacterPictures/MotionKit.h"
#include "tools/CharacterPictures/MotionLists.h"
#include "tools/CharacterPictures/Moves.h"

#include <algorithm>
#include <functional>
#include <string>

// The buildings' helpers: the errand boy going in and out of a building, the fairy flying to it.

namespace Motions
{

namespace
{

// The fairy goes into the building (smaller, behind its front) and comes out again.
Motion Visit(const Moves& moves, const std::string& id, bool bringsIn)
{
    // [=] copies bringsIn into the lambda, so the lambda holds its own value of it.
    return moves.Gesture(id, 18, 1.8f,
                         [=](Pose& p, float t)
                         {
                             // The figure shrinks by 0.45 times Hump: most where Hump is largest,
                             // and back to full size wherever Hump is 0.
                             p.zoom = 1.0f - 0.45f * Hump(t);
                             p.armFront = 0.6f + 0.3f * Wave(t, 4.0f);
                             p.hipY = -2.0f * Wave(t, 4.0f);
                             // When bringing something in, the load shows only while t < 0.5; when
                             // taking it out, only while t > 0.5. At exactly t = 0.5 neither test
                             // holds, so that pose carries nothing in either case.
                             const bool holding = bringsIn ? t < 0.5f : t > 0.5f;
                             p.carryFrame = holding ? 1.0f : 0.0f;
                             p.carryX = kCarryX;
                             p.carryY = kCarryY;
                             // Holding replaces the flapping arm set above with the fixed carrying
                             // angle, so the arm waves only while the hands are empty.
                             if (holding)
                             {
                                 p.armFront = kCarryArm;
                             }
                         });
}

} // namespace

AnimationSet BoyList(const Look& look)
{
    const Moves moves(look);
    AnimationSet list;
    AddWalks(list, moves, 2);
    AddWithLoads(list, "magic", Appear(moves), 2);
    // Into the building's door and out again: the figure grows smaller as it goes in.
    AddWithLoads(list, "in_house",
                 moves.Gesture("in_house", 11, 1.2f,
                               [](Pose& p, float t)
                               {
                                   // The shrink is 0.15 times a Ramp over 0.2..1.0, which takes
                                   // the figure down to 0.85 of its size when the Ramp gives 1.
                                   p.zoom = 1.0f - 0.15f * Ramp(t, 0.2f, 1.0f);
                                   p.lean = 0.2f * Hump(t);
                                   p.armBack = 0.8f * Hump(t);
                                   p.legFront = 0.3f * Wave(t, 2.0f);
                                   p.legBack = -0.3f * Wave(t, 2.0f);
                               }),
                 2);
    AddWithLoads(list, "out_house",
                 moves.Gesture("out_house", 11, 1.2f,
                               [](Pose& p, float t)
                               {
                                   // 0.85 equals the 1 - 0.15 that in_house reaches at a full
                                   // Ramp, so going out starts from the size at which going in
                                   // ends.
                                   p.zoom = 0.85f + 0.15f * Ramp(t, 0.0f, 0.8f);
                                   // Both arms are fed a Ramp over 0.5..1.0, so their rise and
                                   // fall happens only in the second half of t.
                                   p.armFront = 2.4f * Hump(Ramp(t, 0.5f, 1.0f));
                                   p.armBack = 2.2f * Hump(Ramp(t, 0.5f, 1.0f));
                                   p.legFront = 0.3f * Wave(t, 2.0f);
                                   p.legBack = -0.3f * Wave(t, 2.0f);
                               }),
                 2);
    // The list names idle1 to idle3 and idle_p differ from the gesture ids passed to Gesture.
    AddWithLoads(list, "idle1",
                 moves.Gesture("idle_stretch", 9, 1.4f,
                               [](Pose& p, float t)
                               {
                                   Stretch(p, t);
                                   // Adds a slight torso stretch on top of the shared Stretch
                                   // pose.
                                   p.squash = 1.0f + 0.05f * Hump(t);
                               }),
                 2);
    AddWithLoads(list, "idle2",
                 moves.Gesture("idle_look", 9, 1.4f,
                               [](Pose& p, float t)
                               {
                                   p.nod = -0.3f * Wave(t);
                                   p.armBack = -0.4f;
                                   p.armFront = 0.4f;
                                   p.reachFront = p.reachBack = 0.7f;
                               }),
                 2);
    AddWithLoads(list, "idle3", moves.Gesture("idle_hop", 9, 1.0f, Hop), 2);
    AddWithLoads(list, "idle_p",
                 moves.Gesture("idle_impatient", 9, 1.2f,
                               [](Pose& p, float t)
                               {
                                   HandsOnHips(p);
                                   // max keeps only the forward half of the wave, so the front
                                   // foot taps and then rests.
                                   p.legFront = 0.3f * std::max(0.0f, Wave(t, 3.0f));
                                   p.nod = 0.1f * Wave(t, 3.0f);
                               }),
                 2);
    return list;
}

AnimationSet FairyList(const Look& look)
{
    const Moves moves(look);
    AnimationSet list;
    // She flies everywhere: standing and climbing are hovering too, and nothing moves her root.
    AddWithLoads(list, "stand", moves.Stand(), 2);
    AddWithLoads(list, "run", moves.Fly(), 2);
    // All four climbs reuse the same Fly motion, so the fairy hovers in place on ropes and ladders
    // alike.
    for (const char* climb : {"moveup_rope", "moveup_ladder", "movedown_rope", "movedown_ladder"})
    {
        AddWithLoads(list, climb, moves.Fly(), 2);
    }
    AddWithLoads(list, "magic", Appear(moves), 2);
    // Each Visit motion is built once and added under three names through Add, not AddWithLoads.
    const Motion in = Visit(moves, "in_fairy", true);
    const Motion out = Visit(moves, "out_fairy", false);
    // The suffixes give in_fairy, in_fairy1 and in_fairy2, and the same for out_fairy; each const
    // char* element is copied into a std::string before the concatenation.
    for (const std::string suffix : {"", "1", "2"})
    {
        Add(list, "in_fairy" + suffix, in);
        Add(list, "out_fairy" + suffix, out);
    }
    // These three shapes become idle_fairy11 to idle_fairy13.
    const std::function<void(Pose&, float)> happy[3] = {
        [](Pose& p, float t) { WaveArm(p, t); },
        [](Pose& p, float t)
        {
            p.lean = 0.15f + 0.5f * Hump(t);
            p.hipY = -5.0f * Hump(t);
        },
        [](Pose& p, float t)
        {
            p.armFront = 2.4f * Hump(t);
            p.armBack = 2.4f * Hump(t);
            p.zoom = 1.0f + 0.08f * Hump(t);
        },
    };
    // These three shapes become idle_fairy21 to idle_fairy23.
    const std::function<void(Pose&, float)> cross[3] = {
        [](Pose& p, float t)
        {
            p.armFront = -0.7f;
            p.armBack = 0.7f;
            p.reachFront = p.reachBack = 0.6f;
            p.nod = 0.2f * Wave(t, 2.0f);
        },
        [](Pose& p, float t)
        {
            p.nod = 0.35f;
            p.lean = 0.3f;
            p.hipY = 2.0f * Wave(t);
        },
        [](Pose& p, float t)
        {
            p.armFront = 2.6f + 0.2f * Wave(t, 3.0f);
            p.reachFront = 0.7f;
        },
    };
    for (int mood = 1; mood <= 2; ++mood)
    {
        for (int n = 1; n <= 3; ++n)
        {
            // shape is a reference into one of the arrays, which outlive the loop, so binding it
            // copies no std::function.
            const auto& shape = mood == 1 ? happy[n - 1] : cross[n - 1];
            // For mood 2 and n 3 this gives "idle_fairy23", which also serves as the gesture id.
            const std::string name = "idle_fairy" + std::to_string(mood) + std::to_string(n);
            AddWithLoads(list, name, moves.Gesture(name, 9, 1.2f, shape), 2);
        }
    }
    return list;
}

} // namespace Motions
