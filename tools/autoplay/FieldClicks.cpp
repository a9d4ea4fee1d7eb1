#include "tools/autoplay/FieldClicks.h"

#include "engine/Gui/GuiContainer.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Game/GamePanel.h"
#include "game/Pers/Pers.h"
#include "game/Pers/ThiefBag.h"
#include "tools/autoplay/FieldAccess.h"
#include "tools/autoplay/GuiScan.h"
#include "tools/autoplay/Hands.h"
#include "tools/autoplay/KindName.h"
#include "tools/autoplay/PlayerState.h"

#include <cstdint>

using FieldAccess::CentreOf;
using FieldAccess::RunningLevel;

namespace
{

// The panel's two tabs (the object's page and its worker's).
constexpr Korrin::Vector2 kFirstTab{94.0f, 655.0f};
constexpr Korrin::Vector2 kSecondTab{274.0f, 655.0f};

// The rectangle in which an object takes the pointer now: a character's follows its figure.
Korrin::Rect CurrentRect(const FieldObject& object)
{
    if (const auto* person = dynamic_cast<const Pers*>(&object))
    {
        return person->GetHitBox();
    }
    return object.GetRect();
}

bool Inside(const Korrin::Vector2& point, const Korrin::Rect& rect)
{
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

// How far a walking character may come between the look and the press: a point that close beside one is
// not aimed at.
constexpr float kWalkerMargin = 8.0f;

} // namespace

const FieldObject* FieldClicks::TakerOf(const Korrin::Vector2& point)
{
    Level* level = RunningLevel();
    if (level == nullptr)
    {
        return nullptr;
    }
    for (const FieldObject* other : level->GetObjects())
    {
        if (!other->IsSelectable() || dynamic_cast<const ThiefBag*>(other) != nullptr)
        {
            continue;
        }
        const auto* store = dynamic_cast<const EntityStorehouse*>(other);
        if (Inside(point, CurrentRect(*other)) || (store != nullptr && Inside(point, store->GetFlagRect())))
        {
            return other;
        }
    }
    return nullptr;
}

bool FieldClicks::TakesWithRoom(const Korrin::Vector2& point, const FieldObject& object)
{
    // The object takes the point, and still would were a character beside it to walk a step nearer.
    for (const Korrin::Vector2 at : {point, Korrin::Vector2{point.x - kWalkerMargin, point.y},
                                     Korrin::Vector2{point.x + kWalkerMargin, point.y},
                                     Korrin::Vector2{point.x, point.y - kWalkerMargin},
                                     Korrin::Vector2{point.x, point.y + kWalkerMargin}})
    {
        const FieldObject* taker = TakerOf(at);
        if (taker != &object && dynamic_cast<const Pers*>(taker) != nullptr)
        {
            return false;
        }
    }
    return TakerOf(point) == &object;
}

bool FieldClicks::ClickPart(const FieldObject& object, const Korrin::Rect& part, Hands& hands, bool reached)
{
    const auto click = [&hands, reached](float x, float y)
    {
        if (reached)
        {
            hands.ClickFollowing(x, y);
        }
        else
        {
            hands.Click(x, y);
        }
    };
    // A player aims at the middle of what he means. Another object of the field that takes that point
    // is a fault of the level; a character walking over it is waited for, or clicked around.
    const Korrin::Vector2 aim = CentreOf(part);
    const FieldObject* taker = TakerOf(aim);
    if (taker != &object && taker != nullptr && dynamic_cast<const Pers*>(taker) == nullptr)
    {
        mState.Lose("a click on the middle of " + KindName(object.GetType()) + " reaches " +
                    KindName(taker->GetType()));
        return true;
    }
    if (TakesWithRoom(aim, object))
    {
        click(aim.x, aim.y);
        return true;
    }
    // Around a character in the way: first a point with room beside it, else any the object takes.
    for (const bool room : {true, false})
    {
        for (float dy = 0.0f; dy <= (part.bottom - part.top) * 0.5f; dy += 8.0f)
        {
            for (float dx = 0.0f; dx <= (part.right - part.left) * 0.5f; dx += 8.0f)
            {
                for (const Korrin::Vector2 at :
                     {Korrin::Vector2{aim.x - dx, aim.y - dy}, Korrin::Vector2{aim.x + dx, aim.y - dy},
                      Korrin::Vector2{aim.x - dx, aim.y + dy}, Korrin::Vector2{aim.x + dx, aim.y + dy}})
                {
                    if (room ? TakesWithRoom(at, object) : TakerOf(at) == &object)
                    {
                        click(at.x, at.y);
                        return true;
                    }
                }
            }
        }
    }
    // Covered for now: the character moves on.
    mState.Trace("%s is covered by %s", KindName(object.GetType()).c_str(),
                 taker != nullptr ? KindName(taker->GetType()).c_str() : "nothing");
    hands.Wait(10);
    return true;
}

void FieldClicks::ClickObject(const FieldObject& object, Hands& hands)
{
    // At a person's pace the hand first comes over the object; the click then goes where the object takes
    // it by then (a character may have walked in front of it meanwhile).
    const Korrin::Vector2 aim = CentreOf(object.GetRect());
    if (hands.Paced() && hands.FarFromHand(aim.x, aim.y))
    {
        hands.Reach(aim.x, aim.y);
        return;
    }
    ClickPart(object, object.GetRect(), hands, hands.Paced());
}

bool FieldClicks::PanelButton(const std::string& name, Korrin::Vector2& at)
{
    GamePanel* panel = GamePanel::Peek();
    Korrin::GuiContainer* page = panel != nullptr ? panel->GetPanel(panel->GetCurrent()) : nullptr;
    if (page == nullptr)
    {
        return false;
    }
    const std::vector<GuiScan::Target> targets = GuiScan::ClickableIn(*page, page->GetName());
    const GuiScan::Target* target = GuiScan::Find(targets, name);
    if (target == nullptr)
    {
        return false;
    }
    at = target->centre;
    return true;
}

bool FieldClicks::ClickObjectThenButton(FieldObject& object, const std::string& button, Hands& hands, int tab)
{
    // A chore whose button was missing or did nothing rests a while, so the other chores go on.
    const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(&object)) + button;
    if (IsResting(key))
    {
        return false;
    }
    if (!object.IsSelected())
    {
        const Korrin::Vector2 aim = CentreOf(object.GetRect());
        if (hands.Paced() && hands.FarFromHand(aim.x, aim.y))
        {
            ClickObject(object, hands); // the hand's reach: no click missed yet
            return true;
        }
        if (mMeant == &object && ++mMisses > 3)
        {
            mState.Lose("a click on an object of the field did not reach it");
            return true;
        }
        mMeant = &object;
        mState.Trace("select object type %d", object.GetType());
        ClickObject(object, hands);
        hands.Wait(2);
        return true;
    }
    Settle();
    if (tab >= 0 && object.GetPanelMode() != static_cast<std::uint32_t>(tab))
    {
        const Korrin::Vector2 at = tab == 0 ? kFirstTab : kSecondTab;
        hands.Click(at.x, at.y);
        hands.Wait(2);
        return true;
    }
    Korrin::Vector2 at;
    if (!PanelButton(button, at))
    {
        mState.Trace("%s rests: button %s is not clickable", KindName(object.GetType()).c_str(),
                     button.c_str());
        Rest(key, ChoreRest(hands));
        return false;
    }
    mRepeats = key == mLastButton ? mRepeats + 1 : 0;
    mLastButton = key;
    if (mRepeats >= 4)
    {
        mState.Trace("%s rests: button %s did nothing", KindName(object.GetType()).c_str(), button.c_str());
        Rest(key, ChoreRest(hands));
        mRepeats = 0;
        return false;
    }
    mState.Trace("panel button %s", button.c_str());
    hands.Click(at.x, at.y);
    hands.Wait(2);
    return true;
}

bool FieldClicks::RestsAfterMisses(const FieldObject* target, const std::string& key)
{
    // A rope's table or link that did not take the clicks meant for it rests, and the other chores go on.
    if (mMeant != target || ++mMisses <= 3)
    {
        return false;
    }
    Settle();
    Rest(key, kChoreRest);
    return true;
}

std::uint64_t FieldClicks::ChoreRest(const Hands& hands)
{
    // At a person's pace the rest outlasts another object's selection, tab and button (a reach each):
    // a shorter one wakes the resting chore in the middle of those clicks, it selects its own object
    // again, and neither chore ever gets to its button.
    return kChoreRest + 4 * static_cast<std::uint64_t>(hands.PaceFrames());
}

void FieldClicks::Rest(const std::string& key, std::uint64_t frames)
{
    mResting[key] = mState.frame + frames;
}

bool FieldClicks::IsResting(const std::string& key) const
{
    const auto resting = mResting.find(key);
    return resting != mResting.end() && mState.frame < resting->second;
}
