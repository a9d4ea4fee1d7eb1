/*
 * Runs the world map's shop window, whose cards are MapShopItems loaded from MapShopData and
 * matched by position to the cost ids in kGoods. Init loads sprites, widgets and items.
 * UpdateItems recomputes every card's state and price from the cost table, and runs again after
 * each purchase and on Reset. Update handles a frame of input: the tutorial lock, hover hints, the
 * OK button and the buy buttons. Draw paints cards, widgets, arrows toward goods the highest level
 * still lacks, and a shade while the tutorial holds the window; SetActive opens or closes the
 * window, its widgets and its tutorial.
 */
#include "game/Map/MapShopGui.h"

#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Log/LogManager.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/CheckedInteger.h"
#include "engine/Util/Rect.h"
#include "game/GUI/GameGuiManager.h"
#include "game/GUI/Reward/AchievementSystem.h"
#include "game/Game/Education.h"
#include "game/Game/EducationSlot.h"
#include "game/Game/GameInfo.h"
#include "game/Game/Tables/CostRecord.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Map/Map.h"
#include "game/Map/MapSettings.h"
#include "game/Map/MapShopItem.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/HintArrow.h"
#include "game/Util/HintManager.h"
#include "game/Util/TextFormat.h"
#include "game/Util/VirtualMouse.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace
{

// A shop card's cost id and the name its hints are built from (GetNameById, HintName).
struct Good
{
    std::uint8_t costId;
    const char* name;
};

// The goods in the order of the shop's items.
constexpr std::array<Good, MapShopGui::kGoodsCount> kGoods{{
    {132, "Gardener"},     {10, "Storehouse"}, {130, "ShopBox"},  {17, "Shop"},    {131, "ShopBox"},
    {50, "OilB"},          {133, "Boy"},       {30, "Juicer"},    {34, "TomatoB"}, {26, "Mill"},
    {46, "Bakery"},        {62, "Packing"},    {134, "Fairy"},    {58, "DoughB"},  {42, "Confectionery"},
    {66, "FriedPotatoes"}, {38, "Roaster"},    {54, "SandwichB"}, {5, "Garden"},   {14, "Waterwell"},
    {1, "Rope"},           {138, "Cage"},
}};

constexpr const char* kTutorialScript = "Educationshop.lua";
constexpr std::uint32_t kMapScreen = 1;
constexpr std::uint8_t kRewardAlertsWindow = 7;
// A card's hover area: 150 wide, reaching from 3 to 116 below the card's position.
constexpr float kItemHoverWidth = 150.0f;
constexpr float kHoverTop = 3.0f;
constexpr float kHoverBottom = 116.0f;
// A good's picture on its card: a frame of the icon sheet, centred on the card.
constexpr float kIconWidth = 120.0f;
constexpr float kCardIconHeight = 80.0f;
// The arrow's targets: the cards' grid, and the right end of the last row, where the rope and the cage
// stand beyond the money and the OK button.
constexpr float kTargetColumnStep = 153.0f;
constexpr float kTargetRowStep = 154.0f;
constexpr float kTargetLeft = 97.0f;
constexpr float kTargetLeftOfLastGoods = 403.0f;
constexpr float kTargetTop = 118.0f;
constexpr int kFirstGoodOfRowEnd = 20;

// 0 without game info, so every price above 0 then reads as too dear.
std::int64_t PlayerMoney()
{
    const GameInfo* info = GameInfo::Peek();
    return info != nullptr ? static_cast<std::int64_t>(info->totalMoney) : 0;
}

EducationSlot* Tutorial()
{
    RunningGame* main = RunningGame::Peek();
    return main != nullptr ? main->GetEducationSlot() : nullptr;
}

Map* FindMap()
{
    RunningGame* main = RunningGame::Peek();
    // The map object found by name in the running game, or nullptr when it is absent or not a Map.
    return main != nullptr ? dynamic_cast<Map*>(main->Find("Map")) : nullptr;
}

// The price of buying that row of a record, or -1 when the record has no such row.
std::int64_t RowPrice(const CostRecord& record, std::size_t row)
{
    return row < record.rows.size() ? static_cast<std::int64_t>(record.rows[row].price) : -1;
}

// Draws a frame at whole-pixel coordinates; an index past the sheet is held to its last frame
// (frame 5 of a 3-frame sheet draws frame 2), and a missing or empty sheet draws nothing.
void DrawSheetFrame(Korrin::AnimatedSprite* sheet, std::size_t frame, float x, float y)
{
    if (sheet == nullptr || sheet->GetFrameCount() == 0)
    {
        return;
    }
    const auto clamped = static_cast<std::uint16_t>(std::min(frame, sheet->GetFrameCount() - 1));
    sheet->DrawFrame(clamped, Korrin::CheckedInteger<int>(x), Korrin::CheckedInteger<int>(y));
}

} // namespace

// The shop starts closed; Init later brings its widgets in line with this state.
MapShopGui::MapShopGui() : mArrow(std::make_unique<HintArrow>())
{
    mActive = false;
}

// The shop owns the items Init creates with new, and deletes them here.
MapShopGui::~MapShopGui()
{
    for (MapShopItem* item : mItems)
    {
        delete item;
    }
    mItems.clear();
    mArrow->Release();
    Korrin::SpriteManager::Release(mBackground, mCheck, mIcons, mMounts, mDots, mStars, mShade);
}

// Loads the sprites, the widget container, the four rope captions and one item per MapShopData
// entry from kScript, takes the card size from the first mount frame, then fills in the cards.
void MapShopGui::Init()
{
    mArrow->Create();
    mArrow->Load();
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        mBackground = sprites->LoadSprite("background", kScript);
        mCheck = sprites->LoadSprite("check", kScript);
        mIcons = sprites->LoadAnimatedSprite("icons", kScript);
        mMounts = sprites->LoadAnimatedSprite("mounts", kScript);
        mDots = sprites->LoadAnimatedSprite("dots", kScript);
        mStars = sprites->LoadAnimatedSprite("stars", kScript);
        mShade = sprites->CreateSprite("empty");
        mShade->SetColour(0.0f, 0.0f, 0.0f, 0.3f);
    }
    if (Korrin::GuiManager* widgets = Korrin::GuiManager::Peek())
    {
        mContainer = widgets->CreateContainer("gui", kScript);
    }
    Korrin::LuaScript script;
    script.LoadFile(kScript, Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    const std::array<const char*, 4> ropeGlobals{"RopeText", "RopeLadderText", "WoodenLadderText",
                                                 "TeleportText"};
    // Rope texts are indexed by the rope's upgrade level; a global that is not a string leaves its
    // text empty.
    for (std::size_t level = 0; level < ropeGlobals.size(); ++level)
    {
        const LuaValue text = script.GetGlobal(ropeGlobals[level]);
        mRopeTexts[level] = text.Expect(LuaValue::Kind::String) ? text.ToString() : std::string();
    }
    script.GetGlobal("MapShopData")
        .ForEachEntry(
            [this](const LuaValue& /*key*/, const LuaValue& entry)
            {
                auto* item = new MapShopItem();
                item->Load(entry);
                mItems.push_back(item);
            });
    if (mMounts != nullptr && mMounts->GetFrameCount() > 0)
    {
        const Korrin::Rect& frame = mMounts->GetFrameRect(0);
        mMountWidth = Korrin::CheckedInteger<std::uint16_t>(frame.Width());
        mMountHeight = Korrin::CheckedInteger<std::uint16_t>(frame.Height());
    }
    // The map closed the shop before its widgets existed: a closed shop's buttons must take no click.
    if (mContainer != nullptr)
    {
        mContainer->SetDisabled(!mActive);
    }
    UpdateItems();
}

// Hides every card caption (DrawItem shows the captions of unlocked cards again), refreshes the
// cards and closes the shop.
void MapShopGui::Reset()
{
    for (std::size_t index = 0; index < mItems.size() && mContainer != nullptr; ++index)
    {
        if (Korrin::GuiElement* caption = mContainer->GetByName("CAPTION_" + std::to_string(index + 1)))
        {
            caption->SetVisible(false);
        }
    }
    UpdateItems();
    SetActive(false);
}

// An index outside kGoods is logged and maps to cost id 0.
std::uint8_t MapShopGui::GetIdByIndex(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= kGoods.size())
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("Unknow index! - %i", index);
        }
        return 0;
    }
    return kGoods[static_cast<std::size_t>(index)].costId;
}

// An unknown cost id is logged and maps to index 0, the first card, so callers such as ArrowTarget
// then point at that card.
int MapShopGui::GetIndexById(std::uint8_t costId)
{
    for (std::size_t index = 0; index < kGoods.size(); ++index)
    {
        if (kGoods[index].costId == costId)
        {
            return static_cast<int>(index);
        }
    }
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("Unknow id! - %i", costId);
    }
    return 0;
}

// An unknown id is logged and returns the log message itself as the name.
std::string MapShopGui::GetNameById(std::uint8_t costId)
{
    for (const Good& good : kGoods)
    {
        if (good.costId == costId)
        {
            return good.name;
        }
    }
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write("Name not found ! (MapShopGui)");
    }
    return "Name not found ! (MapShopGui)";
}

// The rope's hints are numbered by level: points 2 gives "RopeUpgradeHint2", and beyond 3 the name
// is empty.
std::string MapShopGui::HintName(std::size_t index, std::uint16_t points)
{
    if (index == kRopeIndex)
    {
        return points <= 3 ? "RopeUpgradeHint" + std::to_string(points) : std::string();
    }
    // A production building's card shares its hint with the building on the field ("MillHint0"): the hints
    // of the field and of the map are one list.
    return GetNameById(GetIdByIndex(static_cast<int>(index))) + "Hint" + std::to_string(points);
}

// Derives each card's state, bought points and price from its cost record. A record that is
// unknown, or unlocked only beyond the highest level, locks the card; an unbought one is
// affordable at its first row's price; a bought one shows the next row's price and upgradeLevel +
// 1 points. Example: upgradeLevel 1, four rows and maxPoints 3 give price rows[2] and points 2, so
// the card is PartlyBought; upgradeLevel 2 gives points 3, so it is Complete.
void MapShopGui::UpdateItems()
{
    const TableCost* table = TableCost::Peek();
    const std::uint16_t highest = GameInfo::HighestLevelReached();
    const std::int64_t money = PlayerMoney();
    for (std::size_t index = 0; index < mItems.size(); ++index)
    {
        MapShopItem& item = *mItems[index];
        CostRecord record;
        const bool known = table != nullptr && table->GetCost(GetIdByIndex(static_cast<int>(index)), record);
        std::int64_t price = 0;
        if (!known || record.unlockLevel > highest)
        {
            item.points = 0;
            item.state = MapShopItem::kLocked;
        }
        else if (record.owned == 0)
        {
            item.points = 0;
            item.state = MapShopItem::kAffordable;
            // A record without rows has no price to show: its button says 0 rather than -1.
            price = std::max<std::int64_t>(RowPrice(record, 0), 0);
        }
        else
        {
            const std::size_t next = static_cast<std::size_t>(record.upgradeLevel) + 1;
            if (next < record.rows.size())
            {
                price = RowPrice(record, next);
            }
            // Points rise only up to maxPoints; when next is larger, the previous value stays.
            if (next <= item.maxPoints)
            {
                item.points = static_cast<std::uint16_t>(next);
            }
            item.state = item.points == item.maxPoints ? MapShopItem::kComplete
                         : item.points > 0             ? MapShopItem::kPartlyBought
                                                       : MapShopItem::kAffordable;
        }
        if (mContainer != nullptr)
        {
            if (auto* button =
                    dynamic_cast<Korrin::GuiButton*>(mContainer->GetByName("button" + std::to_string(index))))
            {
                // The caption is written before the too-dear check, so an unaffordable card still
                // shows its price.
                button->SetCaptionW(TextFormat::Decimal(price));
            }
        }
        // Applied last: any card that is neither complete nor locked becomes TooDear when its
        // price is above the player's money.
        if (item.state != MapShopItem::kComplete && item.state != MapShopItem::kLocked && price > money)
        {
            item.state = MapShopItem::kTooDear;
        }
    }
}

// Buys the next step of a card: row 0 when the good is not owned, else row upgradeLevel + 1, paid
// from totalMoney. It returns false and changes nothing when the record or game info is absent,
// the row does not exist, the money is short, or the good is already at maxLevel.
bool MapShopGui::Buy(std::size_t index)
{
    TableCost* table = TableCost::Peek();
    GameInfo* info = GameInfo::Peek();
    CostRecord* record =
        table != nullptr ? table->GetCostPtr(GetIdByIndex(static_cast<int>(index))) : nullptr;
    if (record == nullptr || info == nullptr)
    {
        return false;
    }
    const std::size_t row = record->owned == 0 ? 0 : static_cast<std::size_t>(record->upgradeLevel) + 1;
    const std::int64_t price = RowPrice(*record, row);
    // A stale button must not buy a good for the money left, nor a level the record has no row for.
    if (price < 0 || price > static_cast<std::int64_t>(info->totalMoney) ||
        (record->owned != 0 && record->upgradeLevel >= record->maxLevel))
    {
        return false;
    }
    if (record->owned == 0)
    {
        record->owned = 1;
    }
    else
    {
        ++record->upgradeLevel;
    }
    info->totalMoney -= static_cast<std::uint32_t>(price);
    // When every record in the cost table is at its maxLevel, the all-bought achievement advances
    // and the widgets are disabled with their mouse states cleared; mReenablePending asks Update
    // to enable them again once the reward-alerts window is no longer requested.
    const bool allAtMost =
        std::all_of(table->Records().begin(), table->Records().end(),
                    [](const auto& entry) { return entry.second.upgradeLevel == entry.second.maxLevel; });
    if (allAtMost)
    {
        if (AchievementSystem* achievements = AchievementSystem::Peek())
        {
            achievements->AddProgress(kAllBoughtAchievement, 1);
        }
        mReenablePending = true;
        if (mContainer != nullptr)
        {
            mContainer->SetDisabled(true);
            for (std::size_t child = 0; child < mContainer->GetCount(); ++child)
            {
                mContainer->GetByIndex(child)->ClearMouse();
            }
        }
    }
    UpdateItems();
    return true;
}

// True only while an enabled, running shop tutorial is at an event whose timer is not kUnarmed;
// the widgets are then disabled and Draw shades the window.
bool MapShopGui::IsTutorialLocked() const
{
    EducationSlot* slot = Tutorial();
    if (slot == nullptr || !slot->IsEnabled() || slot->Get() == nullptr || !slot->Get()->IsRunning())
    {
        return false;
    }
    const Education::TipEvent* event = slot->Get()->GetCurrentEvent();
    return event != nullptr && event->timer != Education::kUnarmed;
}

// Returns false on the frame the OK button closes the shop, and true otherwise. The re-enabling
// after a full purchase and the hover hints both wait while the reward-alerts window is requested;
// a click on "buttonN" buys card N.
bool MapShopGui::Update(float dt)
{
    // Disabling clears the buttons' mouse states, so it is done only when the state changes.
    if (mContainer != nullptr && mContainer->IsDisabled() != IsTutorialLocked())
    {
        mContainer->SetDisabled(IsTutorialLocked());
    }
    const GameGuiManager* windows = GameGuiManager::Current();
    if (windows == nullptr || windows->GetRequested() != kRewardAlertsWindow)
    {
        if (mReenablePending)
        {
            mReenablePending = false;
            if (mContainer != nullptr)
            {
                mContainer->SetDisabled(false);
            }
        }
        UpdateHoverHints();
    }
    UpdateRopeCaption();
    const Korrin::GuiManager* widgets = Korrin::GuiManager::Peek();
    const Korrin::GuiElement* clicked = widgets != nullptr ? widgets->GetMessage() : nullptr;
    // OK resets the map, closes the shop and skips the rest of the frame.
    if (clicked != nullptr && clicked->GetName() == "MAP_SHOP_OK")
    {
        Korrin::PlaySoundOnce("click_button");
        if (Map* map = FindMap())
        {
            map->Reset();
        }
        SetActive(false);
        return false;
    }
    if (clicked != nullptr)
    {
        for (std::size_t index = 0; index < mItems.size(); ++index)
        {
            if (clicked->GetName() == "button" + std::to_string(index))
            {
                Korrin::PlaySoundOnce("click_button");
                Buy(index);
                break;
            }
        }
    }
    UpdateMoneyCaption();
    // The arrow animates only while the highest level still misses a good, the same condition
    // under which DrawArrowToRequiredGoods draws it.
    if (FirstMissingRequirement() >= 0)
    {
        mArrow->Update(dt);
    }
    return true;
}

// Shows the hint of each unlocked, not fully bought card under the mouse, at the card's centre: a
// card at (100, 50) reacts between (100, 53) and (250, 166) and places its hint at (175, 109.5).
void MapShopGui::UpdateHoverHints()
{
    HintManager* hints = HintManager::Peek();
    Korrin::Vector2 mouse;
    if (hints == nullptr || !VirtualMousePosition(mouse))
    {
        return;
    }
    for (std::size_t index = 0; index < mItems.size(); ++index)
    {
        const MapShopItem& item = *mItems[index];
        if (item.state == MapShopItem::kLocked || item.points >= item.maxPoints)
        {
            continue;
        }
        const float x = item.position.x;
        const float y = item.position.y;
        if (Korrin::Rect{x, y + kHoverTop, x + kItemHoverWidth, y + kHoverBottom}.Contains(mouse))
        {
            hints->Show(HintName(index, item.points), 1,
                        {x + kItemHoverWidth / 2.0f, y + (kHoverTop + kHoverBottom) / 2.0f});
        }
    }
}

// CAPTION_21 gets the rope's current text: text 0 before purchase, else the one at its
// upgradeLevel; a level past the four texts is logged and leaves the caption as it was.
void MapShopGui::UpdateRopeCaption()
{
    const TableCost* table = TableCost::Peek();
    auto* caption =
        mContainer != nullptr ? dynamic_cast<Korrin::GuiText*>(mContainer->GetByName("CAPTION_21")) : nullptr;
    CostRecord rope;
    if (caption == nullptr || table == nullptr || !table->GetCost(kRopeId, rope))
    {
        return;
    }
    const std::size_t level = rope.owned == 0 ? 0 : rope.upgradeLevel;
    if (level >= mRopeTexts.size())
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("!!! Ошибка индекса MapShopGui::SetEnabled(bool en) ");
        }
        return;
    }
    caption->mCaption.clear();
    caption->SetCaptionName(mRopeTexts[level]);
}

void MapShopGui::UpdateMoneyCaption()
{
    if (auto* money = mContainer != nullptr
                          ? dynamic_cast<Korrin::GuiText*>(mContainer->GetByName("MAP_SHOP_MONEY"))
                          : nullptr)
    {
        money->mCaption = TextFormat::Decimal(PlayerMoney());
    }
}

// The card index of the first good the highest level still misses, in the settings' order, or -1
// when none is missing or the level is past the settings.
int MapShopGui::FirstMissingRequirement() const
{
    const Map* map = FindMap();
    const TableCost* table = TableCost::Peek();
    const std::uint16_t highest = GameInfo::HighestLevelReached();
    if (map == nullptr || table == nullptr || highest >= map->GetSettings().GetLevelCount())
    {
        return -1;
    }
    for (const MapSettings::MapShopUpgrade& required : map->GetSettings().GetLevel(highest).shopItems)
    {
        if (required.IsMissing(table))
        {
            return GetIndexById(required.CostId());
        }
    }
    return -1;
}

// The card's area in whole pixels, sized by the first mount frame; empty for an index past the
// items.
Korrin::Rect MapShopGui::CardRect(std::size_t index) const
{
    if (index >= mItems.size())
    {
        return {};
    }
    const Korrin::Vector2& at = mItems[index]->position;
    return {std::trunc(at.x), std::trunc(at.y), std::trunc(at.x) + mMountWidth,
            std::trunc(at.y) + mMountHeight};
}

// The same box DrawItemIcon draws the icon in: a mount 150 wide puts it at card.left + 15.
Korrin::Rect MapShopGui::PictureRect(std::size_t index) const
{
    const Korrin::Rect card = CardRect(index);
    const float left = card.left + static_cast<float>(mMountWidth) / 2.0f - kIconWidth / 2.0f;
    const float top = card.top + static_cast<float>(mMountHeight) / 2.0f - kCardIconHeight / 2.0f;
    return {left, top, left + kIconWidth, top + kCardIconHeight};
}

// The caption's area on screen, from the container's origin plus the caption's layout position;
// empty when the caption is missing.
Korrin::Rect MapShopGui::TitleRect(std::size_t index) const
{
    const auto* caption = mContainer != nullptr ? dynamic_cast<const Korrin::GuiText*>(mContainer->GetByName(
                                                      "CAPTION_" + std::to_string(index + 1)))
                                                : nullptr;
    if (caption == nullptr)
    {
        return {};
    }
    const Korrin::Vector2 at = ScreenPosition(*caption);
    const Korrin::Rect& area = caption->GetRelativeArea();
    return {at.x + area.left, at.y + area.top, at.x + area.right, at.y + area.bottom};
}

Korrin::Vector2 MapShopGui::ScreenPosition(const Korrin::GuiElement& element) const
{
    // An element's own position is written only when its window lays it out; its place in the layout is
    // there from the start.
    const Korrin::Vector2 origin = mContainer != nullptr ? mContainer->GetPosition() : Korrin::Vector2{};
    return {origin.x + element.GetLocalPosition().x, origin.y + element.GetLocalPosition().y};
}

// Cards sit six to a row, and from index 20 the targets shift to the right end of the last row.
// Index 8 targets (403, 272), index 20 targets (709, 580) and index 21 targets (862, 580).
Korrin::Vector2 MapShopGui::ArrowTarget(int index)
{
    if (index < 0 || index >= static_cast<int>(kGoodsCount))
    {
        if (Korrin::LogManager* log = Korrin::LogManager::Peek())
        {
            log->Write("!!! Ошибка index>=22");
        }
        return {};
    }
    const auto row = static_cast<float>(index / 6);
    const auto column = static_cast<float>(index % 6);
    const float left = index < kFirstGoodOfRowEnd ? kTargetLeft : kTargetLeftOfLastGoods;
    return {kTargetColumnStep * column + left, kTargetRowStep * row + kTargetTop};
}

// Draws one arrow per good the highest level still misses, each at its card; nothing is drawn for
// a level past the settings.
void MapShopGui::DrawArrowToRequiredGoods()
{
    const Map* map = FindMap();
    const TableCost* table = TableCost::Peek();
    const std::uint16_t highest = GameInfo::HighestLevelReached();
    if (map == nullptr || table == nullptr || highest >= map->GetSettings().GetLevelCount())
    {
        return;
    }
    for (const MapSettings::MapShopUpgrade& required : map->GetSettings().GetLevel(highest).shopItems)
    {
        if (!required.IsMissing(table))
        {
            continue;
        }
        mArrow->Draw(ArrowTarget(GetIndexById(required.CostId())));
    }
}

// Paints back to front: background, cards, widgets, arrows, then a 1024 by 768 shade over
// everything while the tutorial holds the window.
void MapShopGui::Draw()
{
    if (mBackground != nullptr)
    {
        mBackground->Draw(0, 0);
    }
    for (std::size_t index = 0; index < mItems.size(); ++index)
    {
        DrawItem(index, *mItems[index]);
    }
    if (mContainer != nullptr)
    {
        mContainer->Draw();
    }
    DrawArrowToRequiredGoods();
    if (IsTutorialLocked() && mShade != nullptr)
    {
        mShade->DrawScale(0, 0, 1024, 768);
    }
}

// Brings the card's widgets in line with its state before painting: its caption shows unless the
// card is locked. Its button, found at the container child of the same index, takes clicks only
// when affordable or partly bought, and hides when locked or complete.
void MapShopGui::DrawItem(std::size_t index, const MapShopItem& item)
{
    Korrin::GuiElement* caption =
        mContainer != nullptr ? mContainer->GetByName("CAPTION_" + std::to_string(index + 1)) : nullptr;
    auto* button =
        mContainer != nullptr && index < mContainer->GetCount()
            ? dynamic_cast<Korrin::GuiButton*>(mContainer->GetByIndex(static_cast<std::uint16_t>(index)))
            : nullptr;
    const bool locked = item.state == MapShopItem::kLocked;
    if (caption != nullptr)
    {
        caption->SetVisible(!locked);
    }
    if (button != nullptr)
    {
        button->SetDisabled(item.state != MapShopItem::kAffordable &&
                            item.state != MapShopItem::kPartlyBought);
        button->SetVisible(!locked && item.state != MapShopItem::kComplete);
    }
    if (locked)
    {
        return;
    }
    const float x = std::trunc(item.position.x);
    const float y = std::trunc(item.position.y);
    const bool dear = item.state == MapShopItem::kTooDear;
    // Mount frame 0 for too dear, 2 for complete, 1 otherwise.
    const std::size_t mount = dear ? 0 : item.state == MapShopItem::kComplete ? 2 : 1;
    DrawSheetFrame(mMounts, mount, x, y);
    DrawItemIcon(item, x, y);
    DrawItemMarks(item, x, y);
}

// The good's icon at its bought level; before any purchase its first icon, faded.
void MapShopGui::DrawItemIcon(const MapShopItem& item, float x, float y)
{
    if (mIcons != nullptr)
    {
        const float iconX = x + static_cast<float>(mMountWidth) / 2.0f - kIconWidth / 2.0f;
        const float iconY = y + static_cast<float>(mMountHeight) / 2.0f - kCardIconHeight / 2.0f;
        if (item.points > 0)
        {
            mIcons->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
            // Points 1 draws firstIconFrame, and points 2 draws the frame after it.
            DrawSheetFrame(mIcons, static_cast<std::size_t>(item.firstIconFrame) + item.points - 1, iconX,
                           iconY);
        }
        else
        {
            mIcons->SetColour(1.0f, 1.0f, 1.0f, 0.5f);
            DrawSheetFrame(mIcons, item.firstIconFrame, iconX, iconY);
            // Alpha is restored so the sheet's other draws stay opaque.
            mIcons->SetColour(1.0f, 1.0f, 1.0f, 1.0f);
        }
    }
}

// The dots of the levels bought out of the levels there are, and the star or the check below.
void MapShopGui::DrawItemMarks(const MapShopItem& item, float x, float y)
{
    const bool dear = item.state == MapShopItem::kTooDear;
    const float n = item.maxPoints;
    const std::size_t dotFrame = dear ? 0 : 2;
    for (std::uint16_t k = 0; k < item.maxPoints; ++k)
    {
        // The dots stack upward 13 apart around a midpoint at y + 71.5, whatever the count: with 4
        // levels they run from y + 91 to y + 52.
        DrawSheetFrame(mDots, dotFrame, x + 125.0f, y + 65.0f + 6.5f * n - 13.0f * k);
    }
    for (std::uint16_t k = 0; k < item.points; ++k)
    {
        // The bought levels redraw their dots with the next frame, over the first ones.
        DrawSheetFrame(mDots, dotFrame + 1, x + 125.0f, y + 65.0f + 6.5f * n - 13.0f * k);
    }
    if (item.state == MapShopItem::kComplete)
    {
        if (mCheck != nullptr)
        {
            mCheck->DrawEx(x + static_cast<float>(mMountWidth / 2), y + 132.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f);
        }
    }
    else
    {
        DrawSheetFrame(mStars, dear ? 0 : 1, x + 10.0f, y + 113.0f);
    }
}

// The widgets follow the window's state, so a closed shop's buttons take no click; opening or
// closing also starts or ends the shop tutorial.
void MapShopGui::SetActive(bool active)
{
    Blank::SetActive(active);
    if (mContainer != nullptr)
    {
        mContainer->SetDisabled(!active);
    }
    StartOrEndTutorial(active);
}

// Opening on highest level 2 without the rope bought starts kTutorialScript; any other open or
// close stops a running tutorial.
void MapShopGui::StartOrEndTutorial(bool opening)
{
    EducationSlot* slot = Tutorial();
    if (slot == nullptr)
    {
        return;
    }
    const TableCost* table = TableCost::Peek();
    CostRecord rope;
    const bool ropeBought = table != nullptr && table->GetCost(kRopeId, rope) && rope.owned != 0;
    if (opening && GameInfo::HighestLevelReached() == 2 && !ropeBought)
    {
        slot->Start(kTutorialScript, kMapScreen, true);
        return;
    }
    if (slot->Get() != nullptr && slot->Get()->IsRunning())
    {
        slot->Clear();
    }
}
