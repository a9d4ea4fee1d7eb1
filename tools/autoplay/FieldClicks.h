#pragma once

#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"

#include <cstdint>
#include <map>
#include <string>

class FieldObject;
class Hands;
struct PlayerState;

// How the automatic player clicks the field's objects and the panel's buttons: it aims where the object
// takes the click, checks that a selection took, and rests a chore whose clicks do nothing.
class FieldClicks
{
public:
    // Where the pointer waits between actions: the sky above the field, where nothing is clickable.
    static constexpr Korrin::Vector2 kRestPlace{900.0f, 110.0f};
    // How long a chore whose button was missing, disabled or without effect waits before it is tried again.
    static constexpr std::uint64_t kChoreRest = 240;

    explicit FieldClicks(PlayerState& state) : mState(state) {}

    // Selects an object by a click inside its rectangle, then clicks a button of the page it opens.
    bool ClickObjectThenButton(FieldObject& object, const std::string& button, Hands& hands, int tab = -1);
    void ClickObject(const FieldObject& object, Hands& hands);
    // Clicks a part of an object (its rectangle, the storehouse's flag) where the object takes the click.
    // reached: the hand is over the object already (a person's pace), so the click comes without a reach.
    bool ClickPart(const FieldObject& object, const Korrin::Rect& part, Hands& hands, bool reached = false);
    // The object of the field that takes a click at the point (the level asks them in its order).
    static const FieldObject* TakerOf(const Korrin::Vector2& point);
    // Whether the object takes the point with no character so close beside it that a step would cover it.
    static bool TakesWithRoom(const Korrin::Vector2& point, const FieldObject& object);
    // The centre of a button of the panel's current page; false when it is not clickable there.
    static bool PanelButton(const std::string& name, Korrin::Vector2& at);

    // The object a click meant to select, while its selection is still to be seen.
    const FieldObject* Meant() const { return mMeant; }
    void Mean(const FieldObject* target) { mMeant = target; }
    // The meant object is selected, or given up: its misses start again from none.
    void Settle()
    {
        mMeant = nullptr;
        mMisses = 0;
    }
    // After more than three misses of the same target, its chore rests; true then.
    bool RestsAfterMisses(const FieldObject* target, const std::string& key);
    // How long a chore whose button was missing or did nothing rests at the hands' pace.
    static std::uint64_t ChoreRest(const Hands& hands);
    // A chore of that key waits so many frames before it is tried again.
    void Rest(const std::string& key, std::uint64_t frames);
    bool IsResting(const std::string& key) const;

private:
    PlayerState& mState;
    const FieldObject* mMeant = nullptr;
    int mMisses = 0;
    std::string mLastButton;
    int mRepeats = 0;
    std::map<std::string, std::uint64_t> mResting;
};
