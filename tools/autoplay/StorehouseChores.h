#pragma once

#include <cstdint>

class FieldClicks;
class Hands;
class StoreTrade;
class TipAnswers;
struct PlayerState;

// The automatic player's storehouse and shop: it opens the storehouse window when goods should go to the
// shop or a purchase gives a goal's goods, moves them there, buys, closes the window, and raises the
// storehouse when its boxes run out.
class StorehouseChores
{
public:
    StorehouseChores(PlayerState& state, FieldClicks& clicks, TipAnswers& tips)
        : mState(state), mClicks(clicks), mTips(tips)
    {
    }

    // Each returns true when it queued events.
    bool OpenStorehouseWindow(Hands& hands);
    // Works the storehouse window while it is shown; false when it is not.
    bool TendStorehouseWindow(Hands& hands);
    bool UpgradeWhereItPays(Hands& hands);

private:
    static std::int32_t BoughtNow(const StoreTrade& trade, std::uint8_t goods);
    static bool LeavesRoomForOtherInputs(const StoreTrade& trade, std::uint8_t goods);

    PlayerState& mState;
    FieldClicks& mClicks;
    TipAnswers& mTips;
    std::uint64_t mNextStoreVisit = 0;
    std::uint64_t mNextUpgradeLook = 0;
    int mStoreSteps = 0;
    bool mToldBuyList = false;
};
