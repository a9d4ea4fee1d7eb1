#include "tools/autoplay/ThiefChores.h"

#include "engine/Render/Bone.h"
#include "engine/Render/Skeleton.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/PersAnimatedManager.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Game/Level.h"
#include "game/Pers/PersManager.h"
#include "game/Pers/PersRunThief.h"
#include "game/Pers/PersThiefManager.h"
#include "game/Pers/ThiefBag.h"
#include "tools/autoplay/FieldAccess.h"
#include "tools/autoplay/FieldClicks.h"
#include "tools/autoplay/Hands.h"
#include "tools/autoplay/PlayerState.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

using FieldAccess::RunningLevel;

namespace
{

// Where a thief's bag is clicked, from its corner: the middle of the sack.
constexpr Korrin::Vector2 kBagAim{30.0f, 43.0f};

// The animations of a thief still hidden who is coming out: he runs to his bush, shakes it and looks out.
bool ComingOut(const std::string& animation)
{
    return animation == "firstrun" || animation == "bush" || animation == "bush1" || animation == "tremble" ||
           animation == "standshort";
}

// Where a person aims at the thief: the middle of his shirt as his figure is posed now.
Korrin::Vector2 ShirtOf(const PersRunThief& thief)
{
    const Korrin::Skeleton* skeleton =
        thief.GetFigure() != nullptr ? thief.GetFigure()->GetSkeleton() : nullptr;
    for (std::size_t i = 0; skeleton != nullptr && i < skeleton->GetBoneCount(); ++i)
    {
        const Korrin::Bone* bone = skeleton->GetBone(static_cast<std::uint16_t>(i));
        const std::optional<Korrin::Rect> shirt =
            bone->GetName() == "body" ? bone->GetPictureBounds() : std::nullopt;
        if (shirt.has_value())
        {
            return {(shirt->left + shirt->right) / 2.0f, (shirt->top + shirt->bottom) / 2.0f};
        }
    }
    const Korrin::Vector2 root = thief.GetRootPosition();
    return {root.x, root.y - 16.0f};
}

} // namespace

bool ThiefChores::CatchThief(Hands& hands)
{
    Level* level = RunningLevel();
    PersManager* people = level != nullptr ? level->GetPersManager() : nullptr;
    if (people == nullptr)
    {
        return false;
    }
    for (PersRunThief* thief : people->GetThiefManager().GetThieves())
    {
        if (thief == nullptr || thief->IsHidden() || !thief->IsActive() || !thief->IsSelectable())
        {
            continue;
        }
        const Korrin::Vector2 root = thief->GetRootPosition();
        if (root.x < 0.0f || root.x > 1024.0f || root.y < 0.0f || root.y > 620.0f)
        {
            continue;
        }
        mState.Trace("thief at %.0f,%.0f", static_cast<double>(root.x), static_cast<double>(root.y));
        const Korrin::Vector2 aim = ShirtOf(*thief);
        // At a person's pace the hand reaches the running thief first, then clicks where it has got to.
        if (hands.Paced() && mReachedThief != thief)
        {
            mReachedThief = thief;
            hands.Reach(aim.x, aim.y);
            return true;
        }
        mReachedThief = nullptr;
        hands.ClickFollowing(aim.x, aim.y);
        return true;
    }
    return false;
}

bool ThiefChores::CatchBag(Hands& hands)
{
    Level* level = RunningLevel();
    if (level == nullptr)
    {
        return false;
    }
    for (FieldObject* object : level->GetObjects())
    {
        auto* bags = dynamic_cast<ThiefBag*>(object);
        if (bags == nullptr)
        {
            continue;
        }
        for (const ThiefBag::Bag& bag : bags->GetBags())
        {
            // The bag takes clicks in the box below its top, the sack itself, and the object under it takes
            // the same click: a bag over the storehouse is left, since the click would open its window; over
            // a bed, the well or a building it is clicked as a person would, the object merely selected.
            const Korrin::Vector2 at{bag.x + kBagAim.x, bag.y + kBagAim.y};
            const FieldObject* taker = FieldClicks::TakerOf(at);
            if ((bag.speed == ThiefBag::kLanded || bag.speed > 0.0f) &&
                dynamic_cast<const EntityStorehouse*>(taker) == nullptr)
            {
                mState.Trace("bag at %.0f,%.0f", static_cast<double>(bag.x), static_cast<double>(bag.y));
                hands.Click(at.x, at.y);
                return true;
            }
        }
    }
    return false;
}

bool ThiefChores::ThiefAbout()
{
    Level* level = RunningLevel();
    PersManager* people = level != nullptr ? level->GetPersManager() : nullptr;
    if (people == nullptr)
    {
        return false;
    }
    for (PersRunThief* thief : people->GetThiefManager().GetThieves())
    {
        if (thief == nullptr || !thief->IsActive())
        {
            continue;
        }
        // A hidden thief with nothing to rob stands in his bush for good, and one the chase cannot click
        // waits for nobody: neither counts.
        const Korrin::Vector2 root = thief->GetRootPosition();
        const bool onField = root.x >= 0.0f && root.x <= 1024.0f && root.y >= 0.0f && root.y <= 620.0f;
        if (thief->IsHidden() ? ComingOut(thief->GetAnimationName()) : thief->IsSelectable() && onField)
        {
            return true;
        }
    }
    return false;
}
