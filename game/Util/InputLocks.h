#pragma once

// Three process-wide flags that keep clicks away from the field while a window is shown or the
// tutorial holds the level.
struct InputLocks
{
    // The level takes no mouse input and does not end.
    static inline bool levelInputLocked = false;
    // The field's objects take no clicks; the level clears it once the left button comes up, so that the
    // click that closed a window does not reach the field below.
    static inline bool fieldClicksLocked = false;
    // The level clock stands and the field's objects only drop their hover and pressed states.
    static inline bool levelFrozen = false;

    // Sets all three, as a window or the tutorial takes or gives back the level.
    static void SetAll(bool locked)
    {
        levelInputLocked = locked;
        fieldClicksLocked = locked;
        levelFrozen = locked;
    }
};
