/*
 * Builds the gardener's animation set. Each entry is a Moves::Gesture shaped by a lambda that sets
 * Pose fields from the time t, and is added through AddWithLoads with the same trailing 1. Walks
 * and the appearing motion come first, then sowing, fetching and pouring water, fifteen harvests,
 * four standing idles, ten idles with a crop in hand and one last idle. Harvest is the only step
 * that edits a Motion after it is built: it writes the crop frame into the poses by key index once
 * Gesture has returned.
 */
#include "tools/CharacterPictures/MotionKit.h"
#include "tools/CharacterPictures/MotionLists.h"
#include "tools/CharacterPictures/Moves.h"

#include <algorithm>
#include <functional>
#include <string>

// The gardener's motions: sowing, watering, harvesting each crop and admiring it.

namespace Motions
{

namespace
{

// Bends to a bed, takes the crop after `harvestFrame` and pulls it up: the hand shows frame `crop`.
Motion Harvest(const Moves& moves, const std::string& id, int harvestFrame, int crop)
{
    // The key count is also the bound of the loop below, so the gesture and the crop writing agree
    // on 14 poses; harvestFrame must stay below 13 for any key to show the crop.
    const int keys = 14;
    Motion motion = moves.Gesture(id, keys, 1.6f,
                                  [](Pose& p, float t)
                                  {
                                      // down stays at 1 - Ramp, so it falls as the Ramp over
                                      // 0.35..0.9 rises, and the figure straightens while the crop
                                      // comes up.
                                      const float down = 1.0f - Ramp(t, 0.35f, 0.9f);
                                      // The first factor reaches 1 at t = 0.25 (t * 4), so bend is
                                      // a quick bend-in multiplied by the slower rise of down.
                                      const float bend = std::min(1.0f, t * 4.0f) * down;
                                      // Low enough that the hand meets the crop in the ground.
                                      p.lean = 0.95f * bend;
                                      p.kneeFront = p.kneeBack = 0.75f * bend;
                                      // As down falls, the 0.9 term lifts the crop and the -0.4
                                      // bend term fades. With down = 1 and bend = 1 the arm sits
                                      // at -0.05; with down = 0, bend is 0 too and the arm is at
                                      // 1.25.
                                      p.armFront = 0.35f + 0.9f * (1.0f - down) - 0.4f * bend;
                                      p.armBack = 0.2f * bend;
                                      p.nod = 0.3f * bend;
                                      // The carry offsets are the same at every key, so the crop
                                      // stays put in the hand while the arm swings.
                                      p.carryX = -2.0f;
                                      p.carryY = 2.0f;
                                  });
    // The lambda never sets carryFrame, so the crop shows only from here. With harvestFrame 2,
    // keys 3 through 13 show frame crop and keys 0 to 2 keep what Gesture gave them.
    for (int key = harvestFrame + 1; key < keys; ++key)
    {
        motion.poses[static_cast<std::size_t>(key)].carryFrame = static_cast<float>(crop);
    }
    return motion;
}

} // namespace

AnimationSet GardenerList(const Look& look)
{
    const Moves moves(look);
    AnimationSet list;
    AddWalks(list, moves, 1);
    AddWithLoads(list, "magic", Appear(moves), 1);
    // Sowing: bends and scatters seeds from the front hand; the seeds show from key 6 on.
    AddWithLoads(list, "drip",
                 moves.Gesture("drip", 14, 2.0f,
                               [](Pose& p, float t)
                               {
                                   p.lean = 0.35f * Hump(t);
                                   // std::max clips the negative half of Wave, so the front arm
                                   // rests at 0.6 between scatters and only swings forward.
                                   p.armFront = 0.6f + 0.7f * std::max(0.0f, Wave(t, 3.0f));
                                   p.armBack = 0.3f;
                                   p.nod = 0.25f;
                                   p.carryY = 0.0f;
                               }),
                 1);
    // Lowers the pail into the well and draws it up (the pail shows from key 4 on).
    AddWithLoads(list, "getwater",
                 moves.Gesture("getwater", 8, 1.4f,
                               [](Pose& p, float t)
                               {
                                   const float low = Hump(Ramp(t, 0.0f, 0.7f));
                                   p.lean = 0.4f * low;
                                   p.armFront = 0.6f + 0.3f * low;
                                   p.armBack = 0.9f * low;
                                   p.kneeFront = p.kneeBack = 0.3f * low;
                                   // Overrides the Pose default carry offset of (0, -4), which
                                   // puts the pail lower in the hand.
                                   p.carryX = 0.0f;
                                   p.carryY = 6.0f;
                               }),
                 1);
    // Tips the pail over the bed.
    AddWithLoads(list, "setwater",
                 moves.Gesture("setwater", 8, 1.6f,
                               [](Pose& p, float t)
                               {
                                   const float tip = Ramp(t, 0.0f, 0.3f);
                                   p.armFront = 0.9f + 0.4f * tip;
                                   p.lean = 0.2f * tip;
                                   // The pail's tilt follows the same tip value as the arm and the
                                   // lean, so lifting, leaning and pouring grow together.
                                   p.carryAngle = -0.9f * tip;
                                   p.carryX = -4.0f;
                                   p.carryY = 4.0f;
                               }),
                 1);
    // Each crop owns three carry frames in a row, starting at firstId, one per harvest count;
    // harvestFrames gives, per count, the last key without the crop.
    struct Crop
    {
        const char* name;
        int firstId;
        int harvestFrames[3];
    };
    // firstId steps by three, so the frame ranges 6-8, 9-11, 12-14, 15-17 and 18-20 never overlap;
    // the third sunflower harvest shows its crop from key 2 rather than key 4.
    const Crop crops[] = {{"carrot", 6, {2, 2, 2}},
                          {"tomato", 9, {3, 3, 3}},
                          {"sunflower", 12, {3, 3, 1}},
                          {"potatoes", 15, {3, 3, 3}},
                          {"wheat", 18, {3, 3, 3}}};
    for (const Crop& crop : crops)
    {
        for (int count = 1; count <= 3; ++count)
        {
            // For tomato with count 2 this gives "tomato02", harvested after key 3 with carry
            // frame 9 + 2 - 1 = 10; the literal "0" keeps two digits only while count stays below
            // 10.
            const std::string name = std::string(crop.name) + "0" + std::to_string(count);
            AddWithLoads(list, name,
                         Harvest(moves, name, crop.harvestFrames[count - 1], crop.firstId + count - 1), 1);
        }
    }
    // The shapes are picked by n - 1 below, so their order decides which one becomes idle_st01
    // through idle_st04.
    const std::function<void(Pose&, float)> idles[4] = {
        Stretch,
        [](Pose& p, float t)
        {
            // Wipes his brow.
            p.armFront = 2.6f + 0.15f * Wave(t, 3.0f);
            p.reachFront = 0.6f;
            p.nod = -0.1f;
        },
        [](Pose& p, float t) { p.nod = -0.35f * Wave(t); },
        [](Pose& p, float t)
        {
            HandsOnHips(p);
            p.lean = -0.1f + 0.05f * Wave(t);
        },
    };
    for (int n = 1; n <= 4; ++n)
    {
        const std::string name = "idle_st0" + std::to_string(n);
        AddWithLoads(list, name, moves.Gesture(name, 9, 1.4f, idles[n - 1]), 1);
    }
    // With a crop in hand: looks at it and bobs.
    for (const Crop& crop : crops)
    {
        for (int n = 1; n <= 2; ++n)
        {
            // The list name carries the crop, as in "idle_carrot01", while every crop passes the
            // same gesture id to Gesture: idle_admire for n 1 and idle_sigh for n 2.
            const std::string name = std::string("idle_") + crop.name + "0" + std::to_string(n);
            AddWithLoads(list, name,
                         moves.Gesture(n == 1 ? "idle_admire" : "idle_sigh", 9, 1.4f,
                                       [n](Pose& p, float t)
                                       {
                                           // n is captured by value, so each lambda keeps its own
                                           // count. The admiring pose nods forward; the sighing
                                           // one tips the head back and pulls the back arm behind.
                                           p.nod = n == 1 ? 0.25f * Hump(t) : -0.25f * Hump(t);
                                           p.squash = 1.0f - 0.03f * Hump(t);
                                           p.armBack = n == 1 ? 0.0f : -0.4f * Hump(t);
                                       }),
                         1);
        }
    }
    AddWithLoads(list, "idle_wat",
                 moves.Gesture("idle_wat", 9, 1.4f,
                               [](Pose& p, float t)
                               {
                                   p.nod = -0.4f * Hump(t);
                                   p.armBack = -0.5f;
                                   p.reachBack = 0.6f;
                                   // max keeps only the forward swings of the front leg, so the
                                   // foot taps and then rests at 0.
                                   p.legFront = 0.2f * std::max(0.0f, Wave(t, 2.0f));
                               }),
                 1);
    return list;
}

} // namespace Motions
