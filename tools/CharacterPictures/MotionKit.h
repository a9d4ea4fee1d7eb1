#pragma once

#include "tools/CharacterPictures/Motions.h"

#include <functional>
#include <string>

// What the figure kinds' motions are made of: sampling a shape into key frames, the periodic curves,
// holding the goods, the small gestures several kinds share, and adding names to a list.
namespace Motions
{

class Moves;

// The front arm's angle while it holds the goods, and where the goods sit on the hand.
constexpr float kCarryArm = 0.95f;
constexpr float kCarryX = 1.0f;
constexpr float kCarryY = -3.0f;

using Shape = std::function<Pose(float t)>;

// n poses at t = 0 .. 1, over `seconds` in all; the first key starts at once.
Motion Sample(const std::string& id, int keys, float seconds, const Shape& shape);

float Wave(float t, float cycles = 1.0f);
// 0 at both ends, 1 in the middle: for motions that go somewhere and come back.
float Hump(float t);
float Ramp(float t, float from, float to);

// The hand holds the goods still in front of the body, whatever else moves.
Pose Holding(Pose pose);
Motion Carrying(Motion motion);

void WaveArm(Pose& p, float t);
// Both arms up and down once.
void Stretch(Pose& p, float t);
// Fists on the hips.
void HandsOnHips(Pose& p);
// A hand at the head, rubbing it.
void HandToHead(Pose& p, float t);
// Two little jumps, the arms swinging.
void Hop(Pose& p, float t);
// Pops up out of a sparkle, arms up.
Motion Appear(const Moves& moves);

void Add(AnimationSet& list, const std::string& name, const Motion& motion);
// Every name with the carrying variants the kind asks for ("1", and "2" where a second load exists).
void AddWithLoads(AnimationSet& list, const std::string& name, const Motion& motion, int loads);
// Standing, running and the four climbs, each with its carrying variants.
void AddWalks(AnimationSet& list, const Moves& moves, int loads);

} // namespace Motions
