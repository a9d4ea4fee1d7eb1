#pragma once

#include <cstdint>
#include <map>
#include <string>

// What the running level holds and still wants, counted as a player reads it off the field and the goal
// strip: every answer is 0, empty or false while no level runs.
namespace FieldCounts
{

std::int32_t Money();
// The goods the goals still want, and the money the money goal still wants.
std::map<std::uint8_t, std::int32_t> GoalsLeft();
std::int32_t GoalMoneyLeft();
std::int32_t InStock(std::uint8_t goods);
std::int32_t OnShelves(std::uint8_t goods);
std::uint32_t FreeShopCells();
// Units of the goods growing in the gardens or ordered from the gardens and buildings.
std::int32_t InProduction(std::uint8_t goods);
// Orders of the goods waiting in the buildings' queues.
std::int32_t QueuedOrders(std::uint8_t goods);
// Units of the goods that the orders queued in the buildings will fetch from the storehouse.
std::int32_t QueuedInputs(std::uint8_t goods);
bool StoreFull();
// A worker holds goods that the full storehouse cannot take: it waits until a box is freed.
bool WorkerWaitsForRoom();
// Whether one of the field's lots holds a building of the kind, bought or for sale.
bool OnTheField(std::uint8_t buildingType);
// The shop's shelves, the storehouse's goods and each building's orders, for the trace.
std::string FieldState();

} // namespace FieldCounts
