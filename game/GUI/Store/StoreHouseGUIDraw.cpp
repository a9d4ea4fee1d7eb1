// The storehouse window's drawing: the shop page with its shelves, the storehouse page with its boxes,
// the goods list, the totals and the dimming of confirmations and tutorial tips.
#include "engine/Gui/Font.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Particle/ParticleSystemList.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/RenderSystem.h"
#include "engine/Render/Sprite.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/GUI/Store/StoreHouseGUI.h"
#include "game/GUI/Store/StoreTrade.h"
#include "game/GUI/Store/StoreWindowArt.h"
#include "game/Game/Education.h"
#include "game/Game/EducationSlot.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/CostRecord.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/TextFormat.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The goods list: a row every 44 pixels from the top, icon, count, coin and price.
constexpr float kListRowStep = 44.0f;
// These are row 0's boxes; each later row is the same box moved down by its offset, so the third
// row (offset 88) puts the count area at 263 to 294.
constexpr float kListTop = 168.0f;
constexpr float kIconX = 69.0f;
constexpr float kMoneyIconX = 180.0f;
constexpr Korrin::Rect kCountArea{90.0f, 175.0f, 200.0f, 206.0f};
constexpr Korrin::Rect kPriceArea{221.0f, 174.0f, 321.0f, 205.0f};
constexpr Korrin::Rect kTotalArea{714.0f, 530.0f, 842.0f, 587.0f};
// Texts are a little narrower than the font, centred both ways.
constexpr float kTextSpacing = 0.85f;
// Opaque white is the colour of the texts and of the frames around new goods, and the colour a
// goods sprite is reset to after its hover glow.
const Korrin::Colour kTextColour{1.0f, 1.0f, 1.0f, 1.0f};
// A hovered good is drawn again, added half over itself.
const Korrin::Colour kHoverGlow{1.0f, 1.0f, 1.0f, 0.5f};
// A shop shelf's cells are two columns; its places go two to a row.
constexpr std::uint32_t kPlacesPerShelfRow = 2;
// New goods sit a little apart from the place of goods already there.
constexpr float kNewShopGoodsShift = 5.0f;
// Shop slots sit this far below their cell's place.
constexpr float kSlotDrop = 5.0f;
// Storehouse slots and new storehouse goods sit this far to the left of their cell's place.
constexpr float kStoreShift = 5.0f;
// The storehouse's doors close the rows above its level.
constexpr float kDoorLeft = 2.0f;
// Door row r is drawn at the storehouse picture's corner plus (2, 13 + 72 r), so row 2 lands 157
// pixels down.
constexpr float kDoorTop = 13.0f;
constexpr float kDoorStep = 72.0f;
// On this level the tutorial dim shows only while the education slot reports an event active; on
// level 1 it needs no event.
constexpr std::uint16_t kLevel21 = 21;
// The tutorial group whose tips dim the whole window.
constexpr std::int32_t kStoreTipGroup = 1;

// Moves a rectangle down by dy and keeps its size; each list row uses it to shift row 0's boxes.
Korrin::Rect Down(const Korrin::Rect& rect, float dy)
{
    return {rect.left, rect.top + dy, rect.right, rect.bottom + dy};
}

// Without a font nothing is drawn, so a missing font leaves only the numbers blank.
void DrawNumber(Korrin::Font* font, const Korrin::Rect& area, const std::u16string& text)
{
    if (font != nullptr)
    {
        font->DrawAlignedScaled(area, text, kTextSpacing, 1.0f, 1.0f, 1.0f, kTextColour,
                                Korrin::Font::kAlignCentre);
    }
}

// Open places of a shop shelf and the most it can have, from its row level and its price record.
std::uint32_t OpenPlaces(std::uint16_t rowLevel)
{
    // Two places per row level, counted from 0: row level 0 opens 2, and row level 2 opens 6.
    return (static_cast<std::uint32_t>(rowLevel) + 1) * kPlacesPerShelfRow;
}

// Caps the record's top level at the shop's last row level before converting, so a record above
// that level gives no more places than the shelf's last row.
std::uint32_t MostPlaces(const CostRecord& cost)
{
    return OpenPlaces(std::min<std::uint16_t>(cost.maxLevel, EntityShop::kLastRowLevel));
}
} // namespace

// The draw order sets the layering: the window, then the page's board (0 for the shop, 1 for the
// storehouse), then the page, then each open confirmation over a full-screen dim, and the tutorial
// dim last, above all of it. When two confirmations are open, each draws its own dim, and the
// second darkens the first.
void StoreHouseGUI::Draw()
{
    if (mMainWindow != nullptr)
    {
        mMainWindow->Draw();
    }
    StoreWindowArt::DrawAtOwnPlace(mArt.mBoards[mPage == kShopPage ? 0 : 1]);
    if (mPage == kShopPage)
    {
        DrawBuy();
    }
    else
    {
        DrawStore();
    }
    for (Korrin::GuiContainer* confirm : {mBuyConfirm, mSaleConfirm})
    {
        if (confirm != nullptr && !confirm->IsDisabled())
        {
            if (mArt.mDim != nullptr)
            {
                mArt.mDim->DrawScale(0, 0, 1024, 768);
            }
            confirm->Draw();
        }
    }
    DrawTutorialDim();
}

// Dims only while the tip group is current and its entry's local value is 0, and only on level 1
// or on level 21 with an event active. A missing task, game, slot, tutorial or dim sprite draws
// nothing.
void StoreHouseGUI::DrawTutorialDim()
{
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    const RunningGame* main = RunningGame::Peek();
    EducationSlot* slot = main != nullptr ? main->GetEducationSlot() : nullptr;
    Education* tutorial = slot != nullptr ? slot->Get() : nullptr;
    if (task == nullptr || tutorial == nullptr || mArt.mDim == nullptr ||
        tutorial->GetCurrentGroup() != kStoreTipGroup)
    {
        return;
    }
    const auto group = tutorial->GetGroups().find(kStoreTipGroup);
    if (group == tutorial->GetGroups().end() || group->second.local != 0)
    {
        return;
    }
    if (task->level == 1 || (task->level == kLevel21 && slot->IsEventActive()))
    {
        mArt.mDim->DrawScale(0, 0, 1024, 768);
    }
}

// The shop page lists the storehouse's stock at sale prices, and the storehouse page lists the buy
// list at storehouse prices. Both are maps ordered by goods id, so row n here is the same goods
// that StoreTrade's row lookups give for n; row 2 is drawn 88 pixels below row 0.
void StoreHouseGUI::DrawGoodsList()
{
    const StoreTrade::GoodsCounts& list = mPage == kShopPage ? mTrade.GetStoreCounts() : mTrade.GetBuyList();
    float d = 0.0f;
    for (const auto& [goods, count] : list)
    {
        StoreWindowArt::DrawFrame(mArt.mListIcons, GetGoodsIndex(goods), kIconX, kListTop + d);
        DrawNumber(mArt.mListFont, Down(kCountArea, d), u"x" + TextFormat::Decimal(count));
        StoreWindowArt::DrawAt(mArt.mMoneyIcon, kMoneyIconX, kListTop + d);
        const std::uint16_t price =
            mPage == kShopPage ? TableCost::GetSalePrice(goods) : TableCost::GetStoreHousePrice(goods);
        DrawNumber(mArt.mListFont, Down(kPriceArea, d), TextFormat::Decimal(price));
        d += kListRowStep;
    }
}

void StoreHouseGUI::DrawTotal(std::uint32_t total)
{
    DrawNumber(mArt.mTotalFont, kTotalArea, TextFormat::Decimal(total));
}

// A goods id with no frame index (negative) or a missing sprite draws nothing.
void StoreHouseGUI::DrawGoods(Korrin::AnimatedSprite* sprite, std::uint8_t goods, float x, float y,
                              bool hovered)
{
    const std::int32_t frame = GetGoodsIndex(goods);
    if (sprite == nullptr || frame < 0)
    {
        return;
    }
    StoreWindowArt::DrawFrame(sprite, frame, x, y);
    if (hovered)
    {
        // The sprite is shared by every cell, so its blend mode and colour go back to alpha and
        // white afterwards; otherwise every later cell would glow too.
        sprite->SetBlendMode(Korrin::RenderData::kBlendAdd);
        sprite->SetColourV(kHoverGlow);
        StoreWindowArt::DrawFrame(sprite, frame, x, y);
        sprite->SetBlendMode(Korrin::RenderData::kBlendAlpha);
        sprite->SetColourV(kTextColour);
    }
}

// Lock spots for one shelf sit at the shelf picture's position plus each closed place's offset.
// With no shop, or no shelf picture for the shop's level, the list is empty.
StoreHouseGUI::LockPlaces StoreHouseGUI::GetLockPlaces(bool firstShelf) const
{
    LockPlaces locks;
    const Korrin::Sprite* shelf =
        StoreWindowArt::PictureOf(firstShelf ? mArt.mShelf1Pictures : mArt.mShelf2Pictures, ShopLevel());
    if (mShop == nullptr || shelf == nullptr)
    {
        return locks;
    }
    // The closed places of a shelf are those from its first closed one up to the last it can open; counted
    // from 0, the first closed place's index is the number of open ones, and the last stays in the table.
    const std::uint32_t open = OpenPlaces(firstShelf ? mShop->GetLeftRowLevel() : mShop->GetRightRowLevel());
    const std::uint32_t most = MostPlaces(firstShelf ? mShop->GetLeftCost() : mShop->GetRightCost());
    // Stops at the last place the price record allows, at the end of the offset table, or when the
    // fixed array is full. For instance, row level 0 with a record capped at level 2 opens 2 of 6
    // places and locks places 2 to 5.
    for (std::uint32_t place = open;
         place < most && place < mArt.mLockOffsets.size() && locks.count < locks.places.size(); ++place)
    {
        locks.places[locks.count++] = {shelf->GetPosition().x + mArt.mLockOffsets[place].x,
                                       shelf->GetPosition().y + mArt.mLockOffsets[place].y};
    }
    return locks;
}

void StoreHouseGUI::DrawShelfLocks(bool firstShelf)
{
    const LockPlaces locks = GetLockPlaces(firstShelf);
    for (std::size_t i = 0; i < locks.count; ++i)
    {
        StoreWindowArt::DrawAt(mArt.mLockIcon, locks.places[i].x, locks.places[i].y);
    }
}

// Draws one shelf's cells from the shop copy, skipping cells without a view and cells on the other
// shelf. A slot goes under free cells and under cells with new goods, and new goods are drawn 5
// pixels right and down from where old goods sit.
void StoreHouseGUI::DrawShopCells(bool firstShelf)
{
    const std::vector<StoreTrade::Cell>& cells = mTrade.GetShopCells();
    ParticleSystemList& particles = firstShelf ? mShelf1Particles : mShelf2Particles;
    bool particlesDrawn = false;
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const std::optional<CellView> view = ViewOfCell(i, true);
        if (!view || StoreWindowArt::OnFirstShelf(i, PageColumns()) != firstShelf)
        {
            continue;
        }
        const StoreTrade::Cell& cell = cells[i];
        const Korrin::Vector2 at = view->place;
        if (cell.IsFree() || cell.HoldsNewGoods())
        {
            StoreWindowArt::DrawAt(mArt.mShopSlot, at.x, at.y + kSlotDrop);
        }
        // The highlight glows over the slots and under the goods.
        if (!particlesDrawn)
        {
            // The particles are drawn once, at the first cell drawn on this shelf, so a shelf with
            // no drawn cell shows none.
            particles.Draw();
            particlesDrawn = true;
        }
        // mHoveredCell indexes the same shop copy as i, so an index that matches no cell hovers
        // nothing.
        const bool hovered = mHoveredCell == static_cast<std::int32_t>(i);
        if (cell.HoldsOldGoods())
        {
            DrawGoods(mArt.mShopGoods, cell.goods, at.x, at.y, hovered);
        }
        else if (cell.HoldsNewGoods())
        {
            DrawGoods(mArt.mShopNewGoods, cell.goods, at.x + kNewShopGoodsShift, at.y + kNewShopGoodsShift,
                      hovered);
        }
    }
}

// Layers the shop page from back to front: the first shelf, its locks and goods, the shop picture
// over them, then either the second shelf or (when mSecondShelf is 0) the foundation, then the
// new-goods frames and the list.
void StoreHouseGUI::DrawBuy()
{
    const std::size_t level = ShopLevel();
    StoreWindowArt::DrawAtOwnPlace(StoreWindowArt::PictureOf(mArt.mShelf1Pictures, level));
    DrawShelfLocks(true);
    DrawShopCells(true);
    StoreWindowArt::DrawAtOwnPlace(StoreWindowArt::PictureOf(mArt.mShopPictures, level));
    if (mSecondShelf == 0)
    {
        StoreWindowArt::DrawAtOwnPlace(mArt.mFoundation);
    }
    else
    {
        StoreWindowArt::DrawAtOwnPlace(StoreWindowArt::PictureOf(mArt.mShelf2Pictures, level));
        DrawShelfLocks(false);
        DrawShopCells(false);
    }
    DrawNewGoodsFrames();
    DrawGoodsList();
    // A level beyond the art's shop levels is reported, and then neither the flowers nor the sale
    // total are drawn.
    if (level >= StoreWindowArt::kShopLevels)
    {
        Korrin::ReportAndBreak("Level upgrade >=5 (StoreHouseGUI::DrawBuy)", Korrin::kGameModule,
                               "Source\\GUI\\StoreHouseGUI", 1732);
        return;
    }
    for (std::size_t c = 0; c < StoreWindowArt::kFlowersPerLevel; ++c)
    {
        StoreWindowArt::DrawAtOwnPlace(mArt.mFlowers[level * StoreWindowArt::kFlowersPerLevel + c]);
    }
    DrawTotal(mTrade.GetSaleTotal());
}

// Storehouse cells go on a plain grid from StoreCellPlace, and every cell is drawn; slots and new
// goods sit kStoreShift to the left of old goods.
void StoreHouseGUI::DrawStoreCells()
{
    const std::vector<StoreTrade::Cell>& cells = mTrade.GetStoreCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const StoreTrade::Cell& cell = cells[i];
        const Korrin::Vector2 at = mArt.StoreCellPlace(i, PageColumns());
        if (cell.IsFree() || cell.HoldsNewGoods())
        {
            StoreWindowArt::DrawAt(mArt.mStoreSlot, at.x - kStoreShift, at.y);
        }
        const bool hovered = mHoveredCell == static_cast<std::int32_t>(i);
        if (cell.HoldsOldGoods())
        {
            DrawGoods(mArt.mStorehouseGoods, cell.goods, at.x, at.y, hovered);
        }
        else if (cell.HoldsNewGoods())
        {
            DrawGoods(mArt.mStorehouseNewGoods, cell.goods, at.x - kStoreShift, at.y, hovered);
        }
    }
}

// Without a storehouse, both the level and the top level are 0, so no doors are drawn. The draw
// order is: the inside, the level's lower and upper pictures, the list, the doors, the particles,
// the cells, the frames, the shovel, the stone and the purchase total.
void StoreHouseGUI::DrawStore()
{
    const std::uint16_t level = mStorehouse != nullptr ? mStorehouse->GetUpgradeLevel() : 0;
    const std::uint16_t most = mStorehouse != nullptr ? mStorehouse->GetCost().maxLevel : 0;
    const Korrin::Vector2 origin = mArt.mStorehouseOrigin;
    StoreWindowArt::DrawAt(mArt.mStorehousePicture, origin.x, origin.y);
    StoreWindowArt::DrawAtOwnPlace(StoreWindowArt::PictureOf(mArt.mStorehouseDown, level));
    StoreWindowArt::DrawAtOwnPlace(StoreWindowArt::PictureOf(mArt.mStorehouseUp, level));
    DrawGoodsList();
    // A price table with more levels than the storehouse has rows puts no doors below its picture.
    for (std::uint32_t row = level + 1u; row <= most && row < EntityStorehouse::kRows; ++row)
    {
        StoreWindowArt::DrawFrame(mArt.mDoors, level, origin.x + kDoorLeft,
                                  origin.y + kDoorTop + kDoorStep * static_cast<float>(row));
    }
    mStoreParticles.Draw();
    DrawStoreCells();
    DrawNewGoodsFrames();
    StoreWindowArt::DrawAtOwnPlace(mArt.mShovel);
    StoreWindowArt::DrawAtOwnPlace(mArt.mStone);
    DrawTotal(mTrade.GetBuyTotal());
}

// Outlines the hit rectangle of each cell holding goods placed during this visit, on whichever
// page is open.
void StoreHouseGUI::DrawNewGoodsFrames()
{
    const std::vector<StoreTrade::Cell>& cells =
        mPage == kShopPage ? mTrade.GetShopCells() : mTrade.GetStoreCells();
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        const std::optional<CellView> view = cells[i].HoldsNewGoods() ? ViewOfCell(i, false) : std::nullopt;
        if (view)
        {
            DrawFrame(view->hit.left, view->hit.top, view->hit.right, view->hit.bottom, kTextColour);
        }
    }
}

// Draws four lines in one packed ARGB colour; without a render system nothing is drawn.
void StoreHouseGUI::DrawFrame(float left, float top, float right, float bottom, const Korrin::Colour& colour)
{
    Korrin::RenderSystem* render = Korrin::RenderSystem::Peek();
    if (render == nullptr)
    {
        return;
    }
    const std::uint32_t packed = colour.ToARGB();
    render->DrawLine(left, top, right, top, packed);
    render->DrawLine(left, bottom, right, bottom, packed);
    render->DrawLine(left, bottom, left, top, packed);
    render->DrawLine(right, bottom, right, top, packed);
}
