// The goods a level requires before it opens, and how the level hints name and show them.
#include "engine/Script/LocaleManager.h"
#include "engine/Util/Rect.h"
#include "engine/Util/SafeVector.h"
#include "engine/Util/Vector2.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Map/Map.h"
#include "game/Map/MapSettings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

// slot indexes mStuffTitles; frameBase is the good's first entry in mStuffIconRects and
// mStuffHintDeltas, with one entry per upgrade level after it.
struct GoodsKind
{
    std::uint8_t costId;
    std::int32_t slot;
    std::int32_t frameBase;
};

// The goods a level may require, with their title entry and first icon frame.
constexpr std::array<GoodsKind, 22> kGoodsKinds{{
    {132, 0, 0},  {133, 1, 3},  {134, 2, 6},  {130, 3, 9},   {131, 4, 9},  {10, 5, 12},
    {26, 6, 16},  {50, 7, 19},  {62, 8, 22},  {30, 9, 25},   {42, 10, 28}, {34, 11, 31},
    {46, 12, 34}, {38, 13, 37}, {54, 14, 40}, {66, 15, 43},  {58, 16, 46}, {5, 17, 49},
    {17, 18, 54}, {14, 19, 59}, {1, 20, 62},  {138, 24, 66},
}};
constexpr std::uint8_t kRopeId = 1;

// A linear search; nullptr for a cost id not in the table.
const GoodsKind* FindKind(std::uint8_t costId)
{
    for (const GoodsKind& kind : kGoodsKinds)
    {
        if (kind.costId == costId)
        {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace

// True when the level requires any good that is still missing; levels past the settings and levels
// with no goods lack nothing.
bool Map::LacksRequiredGoods(std::uint32_t level) const
{
    if (level >= mSettings.GetLevelCount())
    {
        return false;
    }
    const TableCost* table = TableCost::Peek();
    const std::vector<MapSettings::MapShopUpgrade>& goods = mSettings.GetLevel(level).shopItems;
    return std::any_of(goods.begin(), goods.end(),
                       [table](const MapSettings::MapShopUpgrade& required)
                       { return required.IsMissing(table); });
}

// The title slot of a good: -1 for an unknown good, else its table slot, with the rope's own rule.
std::int32_t Map::GoodsSlot(std::uint8_t costId, std::uint32_t level, std::int32_t requiredLevel)
{
    const GoodsKind* kind = FindKind(costId);
    if (kind == nullptr)
    {
        return -1;
    }
    if (costId != kRopeId)
    {
        return kind->slot;
    }
    // The rope's four titles belong to the levels that bring its four upgrades; elsewhere the title of
    // the upgrade required.
    switch (level)
    {
    case 2:
        return 20;
    case 8:
        return 21;
    case 13:
        return 22;
    case 23:
        return 23;
    default:
        // Elsewhere the required upgrade picks the title, held to 0..3: upgrade 1 gives slot 21,
        // and upgrade 7 gives 23.
        return 20 + std::clamp(requiredLevel, 0, 3);
    }
}

std::int32_t Map::GoodsFrameBase(std::uint8_t costId)
{
    const GoodsKind* kind = FindKind(costId);
    return kind != nullptr ? kind->frameBase : 0;
}

std::u16string Map::GetStuffTitle(std::uint8_t costId, std::uint32_t level, std::int32_t requiredLevel) const
{
    const std::int32_t slot = GoodsSlot(costId, level, requiredLevel);
    const Korrin::LocaleManager* locale = Korrin::LocaleManager::Peek();
    // Without a locale, every title is empty.
    if (locale == nullptr)
    {
        return {};
    }
    // An unknown good is titled with the locale's "ops" string; a slot past mStuffTitles gives an
    // empty title.
    if (slot < 0)
    {
        return std::u16string(locale->getStringByNameAsUtf16("ops"));
    }
    if (static_cast<std::size_t>(slot) >= mStuffTitles.size())
    {
        return {};
    }
    return std::u16string(locale->getStringByNameAsUtf16(mStuffTitles[static_cast<std::size_t>(slot)]));
}

// The entry is the good's frameBase plus its upgrade level (frameBase 3 and level 2 give entry 5);
// an unknown good uses entry 0, and an entry below 0 or past the list gives an empty rect.
Korrin::Rect Map::GetStuffIconRect(std::uint8_t costId, std::int32_t level) const
{
    const std::int32_t entry = FindKind(costId) != nullptr ? GoodsFrameBase(costId) + level : 0;
    return entry >= 0 && static_cast<std::size_t>(entry) < mStuffIconRects.size()
               ? mStuffIconRects[static_cast<std::size_t>(entry)]
               : Korrin::Rect{};
}

// Indexed exactly like GetStuffIconRect, so a good's icon and its offset in the hint stay paired.
Korrin::Vector2 Map::GetStuffHintDelta(std::uint8_t costId, std::int32_t level) const
{
    const std::int32_t entry = FindKind(costId) != nullptr ? GoodsFrameBase(costId) + level : 0;
    return entry >= 0 && static_cast<std::size_t>(entry) < mStuffHintDeltas.size()
               ? mStuffHintDeltas[static_cast<std::size_t>(entry)]
               : Korrin::Vector2{};
}
