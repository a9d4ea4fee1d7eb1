/*
 * Builds the buyer's and the monster's animation sets. BuyerList and MonsterList each make one
 * Moves from the look and register named Motion values into an AnimationSet with Add. Most of
 * these motions are Gesture calls that pair an id and two numbers with a function that sets Pose
 * fields from t. Two helpers choose a look-dependent show for the walk_idle and extra slots by
 * testing the look's fields in a fixed order, and the first test that matches wins.
 */
#include "tools/CharacterPictures/MotionKit.h"
#include "tools/CharacterPictures/MotionLists.h"
#include "tools/CharacterPictures/Moves.h"

#include <algorithm>

// The buyers' motions: walking to the shop with a small show on the way, waiting, sleeping, catching the
// goods; and the monster standing and eating.

namespace Motions
{

namespace
{

// The buyer's small show on its way: by look.
Motion WalkIdle(const Moves& moves, const Look& look)
{
    // The tests run in order and each one returns, so the extra wins over the garment and the
    // face: a sleepy look with a guitar gets the guitar show, not the yawn.
    if (look.extra == Extra::Guitar)
    {
        // Every branch passes the same 13 and 1.6, so the shows differ only in their pose
        // functions.
        return moves.Gesture("walk_idle_guitar", 13, 1.6f,
                             [](Pose& p, float t)
                             {
                                 p.armBack = 1.45f;
                                 p.reachBack = 0.95f;
                                 p.armFront = 0.9f + 0.3f * Wave(t, 4.0f);
                                 p.reachFront = 0.7f;
                                 p.nod = 0.1f * Wave(t, 2.0f);
                                 // std::max keeps only the positive half of the wave, so the front
                                 // leg lifts from 0 to 0.15 and never swings back past rest.
                                 p.legFront = 0.15f * std::max(0.0f, Wave(t, 2.0f));
                             });
    }
    if (look.extra == Extra::Belly)
    {
        return moves.Gesture("walk_idle_belly", 13, 1.6f,
                             [](Pose& p, float t)
                             {
                                 p.armFront = 0.9f + 0.25f * Wave(t, 2.0f);
                                 p.reachFront = 0.65f;
                                 p.lean = -0.12f;
                                 p.nod = -0.2f;
                                 // squash multiplies the torso's height in PlaceBones, so this
                                 // swells and shrinks the body by 0.03 times the wave.
                                 p.squash = 1.0f + 0.03f * Wave(t, 2.0f);
                             });
    }
    // Gown and Dress share the curtsy; this test is reached only when the extra is neither Guitar
    // nor Belly.
    if (look.garment == Garment::Gown || look.garment == Garment::Dress)
    {
        // A curtsy.
        return moves.Gesture("walk_idle_curtsy", 13, 1.6f,
                             [](Pose& p, float t)
                             {
                                 const float dip = Hump(t);
                                 // Both knees bend equally, and PlaceBones lowers the hip by the
                                 // smaller knee bend, so the figure dips instead of floating on
                                 // shortened legs.
                                 p.kneeFront = p.kneeBack = 0.6f * dip;
                                 p.legBack = -0.4f * dip;
                                 p.lean = 0.25f * dip;
                                 p.armFront = 0.5f * dip;
                                 p.armBack = -0.5f * dip;
                             });
    }
    if (look.face == Face::Sleepy)
    {
        // A big yawn and stretch.
        return moves.Gesture("walk_idle_yawn", 13, 1.6f,
                             [](Pose& p, float t)
                             {
                                 const float up = Hump(t);
                                 p.armFront = 2.9f * up;
                                 p.armBack = 2.7f * up;
                                 p.nod = -0.4f * up;
                                 p.squash = 1.0f + 0.05f * up;
                             });
    }
    // Both Glasses and LabCoat are needed; glasses alone or a lab coat alone falls through to the
    // wave, and a sleepy face with a lab coat already took the yawn.
    if (look.face == Face::Glasses && look.extra == Extra::LabCoat)
    {
        // The professor beckons his pet.
        return moves.Gesture("walk_idle_beckon", 13, 1.6f,
                             [](Pose& p, float t)
                             {
                                 p.armFront = 1.4f + 0.35f * Wave(t, 3.0f);
                                 p.reachFront = 0.75f + 0.2f * Wave(t, 3.0f);
                                 p.lean = 0.3f;
                                 p.nod = 0.1f;
                             });
    }
    // Any look that no test above caught gets the plain wave.
    return moves.Gesture("walk_idle_wave", 13, 1.6f, [](Pose& p, float t) { WaveArm(p, t); });
}

// The long show of the sleeper and the professor: long enough that the effects past key frame 18 fire.
Motion LongShow(const Moves& moves, const Look& look)
{
    // Only the sleepy face gets the nod-off; every other look, not just the professor, gets the
    // feeding show.
    if (look.face == Face::Sleepy)
    {
        return moves.Gesture("extra_nodoff", 24, 3.0f,
                             [](Pose& p, float t)
                             {
                                 const float sag = Ramp(t, 0.0f, 0.8f);
                                 // The nod moves toward 0.6 as sag grows, while the small wobble
                                 // is scaled by 1 - sag, so the head stops bobbing once it has
                                 // sunk.
                                 p.nod = 0.6f * sag + 0.08f * Wave(t, 3.0f) * (1.0f - sag);
                                 p.lean = 0.1f + 0.15f * sag;
                                 p.armFront = 0.1f * (1.0f - sag);
                                 p.kneeFront = p.kneeBack = 0.2f * sag;
                             });
    }
    return moves.Gesture("extra_feed", 24, 3.0f,
                         [](Pose& p, float t)
                         {
                             // Reaches into the coat three times and tosses a treat forward.
                             const float toss = std::max(0.0f, Wave(t, 3.0f));
                             // toss is clamped to the wave's positive half, so between tosses the
                             // arm rests at 0.4, and each toss raises it by up to 1.6 and lifts
                             // the head.
                             p.armFront = 0.4f + 1.6f * toss;
                             p.reachFront = 0.8f + 0.2f * toss;
                             p.lean = 0.2f + 0.1f * toss;
                             p.nod = 0.2f - 0.2f * toss;
                         });
}

} // namespace

// Registers each buyer motion under its slot name; walk_idle and extra come from the look-based
// helpers, and drope and drope1 receive the same motion.
AnimationSet BuyerList(const Look& look)
{
    const Moves moves(look);
    AnimationSet list;
    AddWalks(list, moves, 1);
    Add(list, "run2", moves.Run("run_angry", true));
    Add(list, "turn1",
        moves.Gesture("turn_look", 9, 1.2f,
                      [](Pose& p, float t)
                      {
                          p.nod = -0.25f * Hump(t);
                          // lean is reduced from whatever value p arrives with, not overwritten as
                          // nod and armBack are.
                          p.lean -= 0.1f * Hump(t);
                          p.armBack = -0.3f * Hump(t);
                      }));
    Add(list, "turn2",
        moves.Gesture("turn_scratch", 9, 1.2f,
                      [](Pose& p, float t)
                      {
                          HandToHead(p, t);
                          p.nod = 0.15f;
                      }));
    Add(list, "turn3",
        moves.Gesture("turn_tap", 9, 1.2f,
                      [](Pose& p, float t)
                      {
                          HandsOnHips(p);
                          p.legFront = 0.25f + 0.1f * std::max(0.0f, Wave(t, 3.0f));
                      }));
    Add(list, "walk_idle", WalkIdle(moves, look));
    Add(list, "extra", LongShow(moves, look));
    // The head and knees are fixed at sleeping values, so the only movement is the breathing
    // squash and a slight stir of the arm.
    const Motion sleep = moves.Gesture("sleep", 7, 2.0f,
                                       [](Pose& p, float t)
                                       {
                                           p.nod = 0.6f;
                                           p.lean = 0.25f;
                                           p.squash = 1.0f - 0.02f * Wave(t);
                                           p.kneeFront = p.kneeBack = 0.2f;
                                           p.armFront = 0.05f * Wave(t);
                                       });
    Add(list, "sleep", sleep);
    Add(list, "awake",
        moves.Gesture("awake", 9, 1.0f,
                      [](Pose& p, float t)
                      {
                          // The jump is packed into the first 0.6 of t; subtracting from hipY
                          // lifts the hip, since negative y is up in PlaceBones, by 6 times the
                          // hump before zoom.
                          const float jump = Hump(Ramp(t, 0.0f, 0.6f));
                          p.hipY -= 6.0f * jump;
                          p.armFront = 2.6f * jump;
                          p.armBack = 2.4f * jump;
                          // The head starts at the sleeping nod of 0.6 and comes up as Ramp(t, 0,
                          // 0.3) rises.
                          p.nod = 0.6f * (1.0f - Ramp(t, 0.0f, 0.3f));
                      }));
    Add(list, "doesnt_awake",
        moves.Gesture("doesnt_awake", 9, 1.2f,
                      [](Pose& p, float t)
                      {
                          p.nod = 0.55f + 0.15f * Wave(t, 2.0f);
                          p.lean = 0.25f;
                          p.armFront = 1.6f + 0.4f * Wave(t, 3.0f);
                          p.reachFront = 0.8f;
                      }));
    // Catches the goods the companion throws: the hand is empty until the catch.
    Motion catchGoods = moves.Gesture("drope", 10, 1.0f,
                                      [](Pose& p, float t)
                                      {
                                          // up is 1 while Ramp(t, 0.3, 0.8) is 0, so the arms stay
                                          // raised to receive the throw and come down as the ramp
                                          // rises.
                                          const float up = 1.0f - Ramp(t, 0.3f, 0.8f);
                                          p.armFront = kCarryArm + 1.5f * up;
                                          p.armBack = 1.8f * up;
                                          p.nod = -0.3f * up;
                                          // The carried picture switches from frame 0 to frame 1
                                          // once t passes 0.3, when the arms start lowering;
                                          // kCarryX and kCarryY place it at the hand.
                                          p.carryFrame = t > 0.3f ? 1.0f : 0.0f;
                                          p.carryX = kCarryX;
                                          p.carryY = kCarryY;
                                      });
    // carries is set before both Add calls, so drope and drope1 are each registered with it.
    catchGoods.carries = true;
    Add(list, "drope", catchGoods);
    Add(list, "drope1", catchGoods);
    Add(list, "idle1",
        moves.Gesture("stomp", 10, 1.4f,
                      [](Pose& p, float t)
                      {
                          // The arm is raised high at 2.6 and shaken while the front foot stamps
                          // on the positive half of a wave.
                          p.armFront = 2.6f + 0.3f * Wave(t, 3.0f);
                          p.reachFront = 0.8f;
                          p.armBack = -0.4f;
                          p.legFront = 0.3f * std::max(0.0f, Wave(t, 2.0f));
                          p.nod = -0.1f;
                          p.lean = 0.1f;
                          p.headFrame = 1.0f; // red in the face
                      }));
    return list;
}

// The monster gets only a standing pose and the eating gesture, with no walks or turns.
AnimationSet MonsterList(const Look& look)
{
    const Moves moves(look);
    AnimationSet list;
    Add(list, "stand", moves.Stand());
    Add(list, "eat_monster",
        moves.Gesture("eat", 11, 1.2f,
                      [](Pose& p, float t)
                      {
                          p.nod = 0.35f * std::max(0.0f, Wave(t, 3.0f));
                          // Nod and squash follow the same clamped wave, so the body compresses
                          // each time the head dips to bite.
                          p.squash = 1.0f - 0.06f * std::max(0.0f, Wave(t, 3.0f));
                          p.armFront = 1.3f + 0.4f * Wave(t, 3.0f);
                          p.armBack = 1.1f - 0.4f * Wave(t, 3.0f);
                          p.reachFront = p.reachBack = 0.8f;
                      }));
    return list;
}

} // namespace Motions
