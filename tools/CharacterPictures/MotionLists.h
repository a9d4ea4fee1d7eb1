#pragma once

#include "tools/CharacterPictures/Motions.h"

// Each figure kind's animation names with their motions, in the order of its list file.
namespace Motions
{

AnimationSet BuyerList(const Look& look);
// The monster: it stands and eats.
AnimationSet MonsterList(const Look& look);
// The errand boy of the buildings.
AnimationSet BoyList(const Look& look);
AnimationSet FairyList(const Look& look);
AnimationSet GardenerList(const Look& look);
AnimationSet ThiefList(const Look& look);
// The companion behind the shop's counter.
AnimationSet CompanionList(const Look& look);

} // namespace Motions
