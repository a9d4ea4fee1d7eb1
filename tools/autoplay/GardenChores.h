#pragma once

class FieldClicks;
class Hands;

// The automatic player's gardens and wells: it buys a garden and hires its gardener, sows the crops the
// goals want (or that sell while money is wanted), raises a garden for a dearer crop, and draws water
// while crops grow. Each returns true when it queued events.
namespace GardenChores
{

bool TendGardens(FieldClicks& clicks, Hands& hands);
bool TendWells(FieldClicks& clicks, Hands& hands);

} // namespace GardenChores
