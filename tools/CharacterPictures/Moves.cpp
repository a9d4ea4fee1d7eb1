/*
 * Builds one figure class's key-framed motions from a per-gait rest pose. The constructor fixes
 * the gait, that gait's rest pose and the rig's geometry. Each motion then samples a shape through
 * Sample, starting every key from the rest pose and changing only what moves. Pick chooses
 * per-gait amounts, and Gesture lets callers shape the pose at each key.
 */
#include "tools/CharacterPictures/Moves.h"

#include "engine/Util/MathConstants.h"
#include "tools/CharacterPictures/MotionKit.h"

#include <algorithm>
#include <cmath>

namespace Motions
{

namespace
{

// The rest pose of a gait.
Pose Rest(Gait gait)
{
    // Fields a gait does not set keep the Pose defaults.
    Pose pose;
    switch (gait)
    {
    case Gait::Plain:
        pose.lean = 0.03f;
        break;
    case Gait::Old:
        pose.lean = 0.22f;
        pose.nod = -0.18f;
        pose.kneeBack = pose.kneeFront = 0.12f;
        pose.armFront = 0.15f;
        break;
    case Gait::Stout:
        pose.lean = -0.06f;
        pose.armBack = -0.28f;
        pose.armFront = 0.28f;
        break;
    case Gait::Sneaky:
        // Crouched and leaning forward, the hip a little behind the root, so that his head and hands stay
        // as far in front of the root as his heels are behind it.
        pose.lean = 0.3f;
        pose.nod = -0.26f;
        pose.hipX = 4.0f;
        pose.kneeBack = pose.kneeFront = 0.45f;
        pose.armFront = 0.9f;
        pose.armBack = 0.6f;
        pose.reachFront = pose.reachBack = 0.8f;
        break;
    case Gait::Flying:
        pose.lean = 0.15f;
        pose.legBack = -0.5f;
        pose.legFront = -0.2f;
        pose.kneeBack = 0.4f;
        pose.kneeFront = 0.2f;
        pose.armBack = -0.35f;
        pose.armFront = 0.35f;
        break;
    }
    return pose;
}

} // namespace

Moves::Moves(const Look& look) : mGait(look.gait), mRest(Rest(look.gait)), mGeometry(GeometryOf(look.rig)) {}

Motion Moves::Stand() const
{
    return Sample("stand", 5, 1.6f,
                  [&](float t)
                  {
                      Pose p = mRest;
                      // One Wave cycle gives the same value at t = 0 and t = 1, so the first and
                      // last keys match and the loop joins without a jump.
                      p.squash = 1.0f + 0.02f * Wave(t);
                      p.armFront += 0.05f * Wave(t);
                      p.armBack -= 0.05f * Wave(t);
                      p.nod += 0.04f * Wave(t);
                      if (mGait == Gait::Flying)
                      {
                          // When flying, hipY is replaced rather than adjusted, so the body bobs 2
                          // up and down.
                          p.hipY = -2.0f * Wave(t);
                      }
                      return p;
                  });
}

Motion Moves::Run(const std::string& id, bool angry) const
{
    // The arguments run plain, old, stout, sneaky; the flying gait gets the plain value.
    const float legSwing = Pick(0.5f, 0.3f, 0.35f, 0.42f);
    const float armSwing = Pick(0.5f, 0.22f, 0.3f, 0.15f);
    // A crouched runner's bent knees take up the stride: his hip does not dip.
    const float dip = Pick(1.0f, 1.0f, 1.0f, 0.0f);
    return Sample(id, 9, 1.0f,
                  [=, this](float t)
                  {
                      Pose p = mRest;
                      const float s = Wave(t);
                      // The root goes from 0 to one full kRunStep at the last key.
                      p.rootX = kRunStep * t;
                      p.legFront = mRest.legFront + legSwing * s;
                      p.legBack = mRest.legBack - legSwing * s;
                      // Wave(t + 0.25) runs a quarter cycle ahead of the leg swing. The front knee
                      // bends only on its positive half and the back knee only on its negative
                      // half, so one knee bends at a time.
                      p.kneeFront = mRest.kneeFront + 0.35f * std::max(0.0f, Wave(t + 0.25f));
                      p.kneeBack = mRest.kneeBack + 0.35f * std::max(0.0f, -Wave(t + 0.25f));
                      // The hip drops by as much as a leg of legLength rises when swung by
                      // legSwing * s. With a swing of 0.5 at s = 1 that is legLength * (1 - cos
                      // 0.5), about 0.12 legLength.
                      p.hipY = mRest.hipY + dip * mGeometry.legLength * (1.0f - std::cos(legSwing * s));
                      p.armFront = mRest.armFront - armSwing * s;
                      p.armBack = mRest.armBack + armSwing * s;
                      p.lean = mRest.lean + 0.08f;
                      if (mGait == Gait::Stout)
                      {
                          // The stout gait sways the hip sideways and rocks the lean twice per
                          // stride.
                          p.hipX = 1.5f * s;
                          p.lean += 0.05f * Wave(t, 2.0f);
                      }
                      if (angry)
                      {
                          // Fists up, shaking.
                          p.armFront = 2.7f + 0.25f * Wave(t, 2.0f);
                          p.armBack = 2.4f - 0.25f * Wave(t, 2.0f);
                          p.reachFront = p.reachBack = 0.8f;
                          p.nod = -0.15f;
                      }
                      return p;
                  });
}

Motion Moves::Fly() const
{
    return Sample("fly", 9, 0.8f,
                  [&](float t)
                  {
                      Pose p = mRest;
                      p.hipY = -2.0f * Wave(t);
                      p.legFront = mRest.legFront + 0.18f * Wave(t);
                      p.legBack = mRest.legBack - 0.18f * Wave(t);
                      p.armFront = mRest.armFront + 0.4f * Wave(t);
                      p.armBack = mRest.armBack - 0.4f * Wave(t);
                      return p;
                  });
}

Motion Moves::Climb(bool up, bool rope) const
{
    // The id reads like "up_rope" or "down_ladder"; AddWalks lists these under its own names.
    const std::string id = std::string(up ? "up" : "down") + (rope ? "_rope" : "_ladder");
    return Sample(id, 9, 1.0f,
                  [=, this](float t)
                  {
                      Pose p = mRest;
                      const float s = Wave(t);
                      const float c = std::cos(Korrin::kTwoPi * t);
                      // Over one cycle the root moves kClimbStep, upward when `up` is set and the
                      // other way otherwise.
                      p.rootY = (up ? kClimbStep : -kClimbStep) * t;
                      p.lean = 0.0f;
                      p.nod = up ? -0.25f : 0.2f;
                      p.hipY = mRest.hipY;
                      const float spread = rope ? 0.12f : 0.3f;
                      // The arms are held close to π, less the spread, which is narrower on a rope
                      // (0.12) than on a ladder (0.3). The two arms swing in opposite directions.
                      p.armFront = Korrin::kPi - spread + 0.2f * s;
                      p.armBack = Korrin::kPi - spread - 0.2f * s;
                      // c leads s by a quarter cycle, so the reaches alternate between 0.62 and
                      // 0.98: one hand stretches while the other pulls in.
                      p.reachFront = 0.8f + 0.18f * c;
                      p.reachBack = 0.8f - 0.18f * c;
                      p.legFront = (rope ? 0.3f : 0.35f) + (rope ? 0.12f : 0.3f) * s;
                      p.legBack = (rope ? 0.2f : 0.35f) - (rope ? 0.12f : 0.3f) * s;
                      // The knees bend in turn, from 0.45 up to 0.8, following the sign of s.
                      p.kneeFront = 0.45f + 0.35f * std::max(0.0f, s);
                      p.kneeBack = 0.45f + 0.35f * std::max(0.0f, -s);
                      return p;
                  });
}

Motion Moves::Gesture(const std::string& id, int keys, float seconds,
                      const std::function<void(Pose&, float)>& body) const
{
    return Sample(id, keys, seconds,
                  [=, this](float t)
                  {
                      // Every key starts again from the rest pose, so `body` only sets what the
                      // gesture changes.
                      Pose p = mRest;
                      body(p, t);
                      return p;
                  });
}

float Moves::Pick(float plain, float old, float stout, float sneaky) const
{
    switch (mGait)
    {
    case Gait::Old:
        return old;
    case Gait::Stout:
        return stout;
    case Gait::Sneaky:
        return sneaky;
    // Plain and Flying fall through to the plain value.
    case Gait::Plain:
    case Gait::Flying:
        break;
    }
    return plain;
}

} // namespace Motions
