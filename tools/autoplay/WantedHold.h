#pragma once

#include "tools/autoplay/FieldNeeds.h"

// One look of the player at the running level: FieldNeeds::Wanted() is worked out once within it.
class WantedHold
{
public:
    WantedHold() { FieldNeeds::HoldWanted(); }
    ~WantedHold() { FieldNeeds::ReleaseWanted(); }
    WantedHold(const WantedHold&) = delete;
    WantedHold& operator=(const WantedHold&) = delete;
};
