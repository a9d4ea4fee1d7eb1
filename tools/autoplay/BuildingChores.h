#pragma once

class FieldClicks;
class Hands;

// The automatic player's production buildings: it buys a building whose goods the goals want, hires its
// worker, and orders the wanted goods once their inputs are in store and the money pays the order.
namespace BuildingChores
{

// True when it queued events.
bool TendBuildings(FieldClicks& clicks, Hands& hands);

} // namespace BuildingChores
