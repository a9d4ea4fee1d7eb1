#pragma once

#include <cstdint>
#include <map>

struct BuildingKind;
class EntityBuilding;

// What the goods and the money of the running level are worth to the automatic player: the goods worth
// having, the money kept for the goals' buildings, and what goes to the shop or is bought.
namespace FieldNeeds
{

// The goods worth having: goal goods still wanted, then inputs of their buildings.
std::map<std::uint8_t, std::int32_t> Wanted();
// While held (WantedHold), Wanted() is worked out once and given again: the running level does not change
// within one look of the player, whose clicks play on later frames.
void HoldWanted();
void ReleaseWanted();
// The money kept for the buildings and workers the goals need, and whether a price leaves it.
std::int32_t Reserve();
bool Affords(std::int32_t price);
// The price of the wanted order whose inputs the storehouse holds, while the building has no order.
std::int32_t ReadyOrderPrice(EntityBuilding& building, const std::map<std::uint8_t, std::int32_t>& wanted);
// Units of wanted goods not yet in stock, on the shelves or in production (nor bought in this visit).
std::int32_t Missing(std::uint8_t goods, std::int32_t alsoBought);
// Whether the storehouse window's goods are worth buying, with this much already spent in the visit;
// grownPass: the pass over crops the gardens could grow.
bool WorthBuying(std::uint8_t goods, std::int32_t alsoBought, std::int32_t spent, bool grownPass);
// A crop one of the level's gardens can grow now.
bool Growable(std::uint8_t goods);
// How many of a good the storehouse keeps for the orders of the goals' buildings.
std::int32_t KeptForOrders(std::uint8_t goods);
// Whether goods that no goal wants go to the shop now: while the money goal is open.
bool SellingForMoney();
bool ShortOfOrderMoney();
bool Broke();
// Whether a good goes from the storehouse to the shop, with so many in the store and on the shelves.
bool Sells(std::uint8_t goods, std::int32_t inStore, std::int32_t onShelves);
// Goods only the storehouse window brings, dearer than the shop pays, which a goal's building takes in.
bool BelowCost(std::uint8_t goods);
std::int32_t OrderPriceOfUsing(std::uint8_t goods);
// Whether the storehouse holds the inputs of one more order of the building, beyond those queued.
bool InputsInStock(const BuildingKind& kind, std::int32_t queued);

} // namespace FieldNeeds
