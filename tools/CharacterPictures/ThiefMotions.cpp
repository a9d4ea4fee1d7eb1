/*
 * Builds the thief's list of motions from one Look. A Moves made from that look turns each pose
 * function of t into a Motion, and Add files it in the AnimationSet under a name, after the walks
 * that AddWalks puts in first. The bush peek is not a new gesture: it is a copy of the finished
 * bush duck with its later poses changed, so the two share their key count and timing.
 */
#include "tools/CharacterPictures/MotionKit.h"
#include "tools/CharacterPictures/MotionLists.h"
#include "tools/CharacterPictures/Moves.h"

// The thief's motions: his first appearance, stealing, hiding in a bush and trembling in the cage.

namespace Motions
{

AnimationSet ThiefList(const Look& look)
{
    const Moves moves(look);
    AnimationSet list;
    AddWalks(list, moves, 1);
    Add(list, "firstrun",
        moves.Gesture("firstrun", 10, 1.0f,
                      [](Pose& p, float t)
                      {
                          p.zoom = 0.6f + 0.4f * Ramp(t, 0.0f, 0.5f);
                          p.hipY -= 8.0f * Hump(Ramp(t, 0.2f, 0.9f));
                          // The front and back legs take the same hump with opposite signs, so
                          // they spread apart and close again together.
                          p.legFront = 0.5f * Hump(t);
                          p.legBack = -0.5f * Hump(t);
                      }));
    Add(list, "standshort",
        moves.Gesture("standshort", 5, 0.6f, [](Pose& p, float t) { p.nod = -0.32f + 0.2f * Wave(t); }));
    Add(list, "stealing",
        moves.Gesture("stealing", 12, 1.4f,
                      [](Pose& p, float t)
                      {
                          // Both arms follow the same wave with opposite signs, so one rises while
                          // the other falls.
                          p.armFront = 1.0f + 0.25f * Wave(t, 3.0f);
                          p.armBack = 0.7f - 0.25f * Wave(t, 3.0f);
                          p.reachFront = p.reachBack = 0.85f;
                          p.lean = 0.35f;
                      }));
    Add(list, "stealing1",
        moves.Gesture("stealing_bed", 12, 1.4f,
                      [](Pose& p, float t)
                      {
                          p.lean = 0.5f;
                          p.kneeFront = p.kneeBack = 0.7f;
                          p.armFront = 0.2f + 0.4f * Wave(t, 3.0f);
                          p.armBack = 0.3f - 0.4f * Wave(t, 3.0f);
                      }));
    const Motion hide = moves.Gesture("bush", 9, 1.2f,
                                      [](Pose& p, float t)
                                      {
                                          const float duck = Ramp(t, 0.0f, 0.4f);
                                          p.kneeFront = p.kneeBack = 0.45f + 0.5f * duck;
                                          p.armFront = 1.2f + 1.7f * duck;
                                          p.armBack = 0.8f + 1.9f * duck;
                                          p.nod = 0.4f * duck;
                                      });
    Add(list, "bush", hide);
    // Copying the finished duck keeps keys 0 to 3 the same as in bush. From key 4 on, the head's
    // nod is replaced by -0.3 and the front arm is fixed at 1.6, while the crouch of the knees
    // stays. With fewer than five poses the loop does nothing, and bush1 differs from bush only in
    // its id.
    Motion peek = hide;
    peek.id = "bush_peek";
    for (std::size_t key = 4; key < peek.poses.size(); ++key)
    {
        peek.poses[key].nod = -0.3f;
        peek.poses[key].armFront = 1.6f;
    }
    Add(list, "bush1", peek);
    Add(list, "tremble",
        moves.Gesture("tremble", 12, 0.8f,
                      [](Pose& p, float t)
                      {
                          // Rounds t * 11 to the nearest key, so t = 1/11 gives 1.5, which becomes
                          // key 1 and hipX +1.5. Even keys go left and odd keys go right, a shake
                          // 3 units wide.
                          const int key = static_cast<int>(t * 11.0f + 0.5f);
                          p.hipX = key % 2 == 0 ? -1.5f : 1.5f;
                          p.armFront = 2.5f;
                          p.armBack = 2.3f;
                          p.reachFront = p.reachBack = 0.6f;
                      }));
    return list;
}

} // namespace Motions
