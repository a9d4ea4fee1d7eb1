#pragma once

#include "game/Entity/Shop/EntityShop.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Game/SaveLoadManager.h"
#include "game/Game/Tables/TableCost.h"

// The storehouse and the shop, registered with a save manager of their own, so that their saved records
// (tests/fixtures/saves/StoreRecords.dat) can be read by their loaders.
struct StoreRecordSet
{
    TableCost table;
    SaveLoadManager records;
    EntityStorehouse storehouse;
    EntityShop shop;
};
