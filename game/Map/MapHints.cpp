// The hints over the level buttons: the level's number, its best time and the goods it needs.
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Util/Rect.h"
#include "engine/Util/SafeVector.h"
#include "engine/Util/Vector2.h"
#include "game/GUI/GameGuiManager.h"
#include "game/Game/GameInfo.h"
#include "game/Game/Tables/CostRecord.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Game/Tables/TimeScoreItem.h"
#include "game/Map/Map.h"
#include "game/Map/MapButton.h"
#include "game/Map/MapSettings.h"
#include "game/Profile/Profile.h"
#include "game/Util/ClockText.h"
#include "game/Util/Hint.h"
#include "game/Util/HintManager.h"
#include "game/Util/Levels.h"
#include "game/Util/TextFormat.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

const Korrin::Vector2 kHintOffset{22.0f, 30.0f};

// A fixed screen spot for the tutorial hint, which replaces the cross hint while the highest level
// reached is 2.
const Korrin::Vector2 kTutorialHintPosition{845.0f, 610.0f};

} // namespace

// Shows at most one hint per call and returns as soon as one is chosen; nothing is shown while the
// hint manager is absent or any game window is open.
void Map::UpdateHints()
{
    HintManager* hints = HintManager::Peek();
    if (hints == nullptr || GameGuiManager::IsAnyShown())
    {
        return;
    }
    // The level hints are MapHint.lua's: a hint it lacks asks once, as the rest of its damage does.
    const Korrin::ReportFileScope scope("MapHint.lua");
    const std::uint32_t highest = GameInfo::HighestLevelReached();
    const Profile* profile = Profile::Peek();
    // ClickLevel sets mapHint to 1, so the start hint stops after the profile's first level click.
    const bool clickedOnce = profile != nullptr && profile->mapHint != 0;
    // A new player (highest level 0 or 1, no click yet) gets only the start hint beside the button
    // of the highest level, when GetButton gives one, and no level hints.
    if (highest <= 1 && !clickedOnce)
    {
        if (const MapButton* button = GetButton(highest))
        {
            hints->Show("StartGameHint", 1,
                        Korrin::Vector2{button->pos.x + kHintOffset.x, button->pos.y + kHintOffset.y});
        }
        return;
    }
    // Buttons are scanned in order, and the first one that waits for goods or is hovered while
    // unlocked takes the hint, so a waiting button earlier in the list wins over a hovered later
    // one.
    for (std::uint32_t index = 0; index < mButtons.size(); ++index)
    {
        const MapButton& button = *mButtons[index];
        // How many goods the level requires; 0 for buttons past the settings' levels.
        const std::size_t needs =
            index < mSettings.GetLevelCount() ? mSettings.GetLevel(index).shopItems.size() : 0;
        if (button.state == MapButton::kWaitingForGoods)
        {
            // One cross variant per count of goods: two goods give "BuyStuffMapHintCross2".
            const std::string name = "BuyStuffMapHintCross" + std::to_string(needs);
            // A hint absent from the manager shows nothing this frame; HasLevelHint reports it
            // only the first time.
            if (!HasLevelHint(*hints, name, "BuyStuffMapHint not found"))
            {
                return;
            }
            FillLevelHint(name, index);
            if (highest == 2)
            {
                hints->Show("_shintEdu_1", 1, kTutorialHintPosition);
            }
            else
            {
                hints->Show(name, 1,
                            Korrin::Vector2{button.pos.x + kHintOffset.x, button.pos.y + kHintOffset.y});
            }
            return;
        }
        if (button.mouse == MapButton::kHover && button.state != MapButton::kLocked)
        {
            // A level with no goods uses the plain hint; three goods give "BuyStuffMapHint3".
            const std::string name =
                needs == 0 ? std::string("NormalMapHint") : "BuyStuffMapHint" + std::to_string(needs);
            if (!HasLevelHint(*hints, name,
                              needs == 0 ? "NormalMapHint not found" : "BuyStuffMapHint not found"))
            {
                return;
            }
            FillLevelHint(name, index);
            hints->Show(name, 1, Korrin::Vector2{button.pos.x + kHintOffset.x, button.pos.y + kHintOffset.y});
            return;
        }
    }
}

// True when the manager has the hint; otherwise mMissingHints remembers the name so each missing
// name is reported once, while false is still returned on every call.
bool Map::HasLevelHint(HintManager& hints, const std::string& name, const char* missing)
{
    if (hints.GetByName(name) != nullptr)
    {
        return true;
    }
    if (mMissingHints.insert(name).second)
    {
        Korrin::ReportAndBreak(missing, Korrin::kGameModule, "Source\\Map", 0);
    }
    return false;
}

// Writes the level number and best time into the named hint, then one numbered group of items per
// required good (stuff1, upgradeRect1, stuffname1, stuffMark1, then stuff2 and so on, with k
// counting from 1); a button past the settings' levels stops after the best time.
void Map::FillLevelHint(const std::string& hintName, std::uint32_t button)
{
    HintManager* hints = HintManager::Peek();
    HintManager::HintRecord* named = hints != nullptr ? hints->GetByName(hintName) : nullptr;
    if (named == nullptr || named->hint == nullptr)
    {
        return;
    }
    Hint& hint = *named->hint;
    hint.SetText("levelNum", TextFormat::Decimal(Levels::NumberOf(button)));
    GameInfo* info = GameInfo::Peek();
    // Without game info the best time is a default TimeScoreItem's.
    const TimeScoreItem best = info != nullptr ? info->GetBestTime(button) : TimeScoreItem();
    hint.SetText("bestTimeValue", ClockText(best.minutes, best.seconds));
    hint.SetText("bestTimeUserName", best.name);
    if (button >= mSettings.GetLevelCount())
    {
        return;
    }
    const TableCost* table = TableCost::Peek();
    std::uint32_t k = 1;
    for (const MapSettings::MapShopUpgrade& required : mSettings.GetLevel(button).shopItems)
    {
        const std::uint8_t costId = required.CostId();
        CostRecord record;
        if (table != nullptr)
        {
            table->GetCost(costId, record);
        }
        const std::string n = std::to_string(k++);
        hint.ShowItem("stuff" + n, GetStuffIconRect(costId, required.upgrade));
        hint.GetOffsets()["stuff" + n] = GetStuffHintDelta(costId, required.upgrade);
        // mUpgradeRects is keyed by the good's level count (maxLevel + 1) and indexed by the
        // required upgrade: maxLevel 3 and upgrade 2 pick entry 2 of key 4, and any other case
        // gives an empty rect.
        const auto found = mUpgradeRects.find(static_cast<int>(record.maxLevel) + 1);
        const bool hasRect = found != mUpgradeRects.end() && required.upgrade >= 0 &&
                             static_cast<std::size_t>(required.upgrade) < found->second.size();
        hint.ShowItem("upgradeRect" + n,
                      hasRect ? found->second[static_cast<std::size_t>(required.upgrade)] : Korrin::Rect{});
        hint.SetText("stuffname" + n, GetStuffTitle(costId, button, required.upgrade));
        // The mark gets an empty rect while the good is still missing and mStuffMarkRect once it
        // is met.
        hint.ShowItem("stuffMark" + n, required.IsMissing(table) ? Korrin::Rect{} : mStuffMarkRect);
    }
}
