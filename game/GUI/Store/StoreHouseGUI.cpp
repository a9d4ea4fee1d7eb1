/*
 * Runs the storehouse and shop window on top of StoreTrade, which works on copies of the shop's
 * and the storehouse's cells taken when the window opens. Init creates the three containers
 * disabled and loads the art and the two highlight prototypes. SetActive copies the level's cells
 * through FindPlaces and lays out the shop page. Each Update refreshes the buttons, ends the wait
 * for the opening click's release, then handles tab presses, hovering and taking back goods placed
 * in this visit, and the highlights. Last, it handles the clicked widget. mPage selects which
 * copy, cell layout and buttons every step uses.
 */
#include "game/GUI/Store/StoreHouseGUI.h"

#include "engine/App/InputManager.h"
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Gui/GuiManager.h"
#include "engine/Gui/GuiText.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Colour.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/Shop/EntityShop.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/Game/GamePanel.h"
#include "game/Util/InputLocks.h"
#include "game/Util/VirtualMouse.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace
{
// The title strip and the window's frame are cut from the layout's picture, one look per page.
constexpr Korrin::Rect kShopTitleSource{0.0f, 681.0f, 1024.0f, 769.0f};
constexpr Korrin::Rect kStoreTitleSource{0.0f, 770.0f, 1024.0f, 858.0f};
constexpr Korrin::Rect kShopFrameSource{739.0f, 926.0f, 881.0f, 1024.0f};
constexpr Korrin::Rect kStoreFrameSource{881.0f, 926.0f, 1024.0f, 1024.0f};
// New goods answer the mouse inside these squares of their cell's place.
constexpr float kShopHitInset = 10.0f;
constexpr float kShopHitSize = 40.0f;
constexpr float kStoreHitSize = 65.0f;
// A highlight's effect stands at the middle of its cell.
constexpr float kHighlightCentre = 30.0f;

// Shifts all four edges by the same vector. RefreshPage uses it to lower the title of the page not
// shown by mTitleShift, which is (0, 5).
Korrin::Rect Moved(const Korrin::Rect& rect, const Korrin::Vector2& by)
{
    return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

// A null container is returned as it is. All three windows stay disabled until SetActive enables
// the main one or ShowConfirm enables a confirmation.
Korrin::GuiContainer* CreateDisabled(Korrin::GuiManager* widgets, const char* table)
{
    Korrin::GuiContainer* container = widgets->CreateContainer(table, StoreWindowArt::kLayoutFile);
    if (container != nullptr)
    {
        container->SetDisabled(true);
    }
    return container;
}

Korrin::GuiText* TextOf(Korrin::GuiContainer* window, const char* name)
{
    // Null when the window is missing or the named element is not a text widget.
    return window != nullptr ? dynamic_cast<Korrin::GuiText*>(window->GetByName(name)) : nullptr;
}

Korrin::Rect RelativeAreaOf(Korrin::GuiContainer* window, const char* name)
{
    const Korrin::GuiText* text = TextOf(window, name);
    // A missing title gives an empty rectangle, which later placements then use as their base.
    return text != nullptr ? text->GetRelativeArea() : Korrin::Rect{};
}

void PlaceTitle(Korrin::GuiContainer* window, const char* name, const Korrin::Rect& area)
{
    if (Korrin::GuiText* text = TextOf(window, name))
    {
        text->SetRelativeArea(area);
        // The text is updated right after its area changes. A missing title is skipped without
        // notice.
        text->Update();
    }
}

// Enables or disables a container the way its mouse needs: the children's mouse states go too.
void SetEnabled(Korrin::GuiContainer* container, bool enabled)
{
    if (container != nullptr)
    {
        container->SetDisabled(!enabled);
    }
}
} // namespace

// Starts inactive. Nothing shows until SetActive(true).
StoreHouseGUI::StoreHouseGUI()
{
    mActive = false;
}

StoreHouseGUI::~StoreHouseGUI() = default;

void StoreHouseGUI::Init()
{
    if (Korrin::GuiManager* widgets = Korrin::GuiManager::Peek())
    {
        mMainWindow = CreateDisabled(widgets, "StoreShop");
        mSaleConfirm = CreateDisabled(widgets, "SaleWin");
        mBuyConfirm = CreateDisabled(widgets, "BuyWin");
    }
    mArt.Load();
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek())
    {
        mShopHighlight = particles->CreateParticleSystem("selected01.particle", "selected01");
        mStoreHighlight = particles->CreateParticleSystem("selected02.particle", "selected02");
    }
    // The unshifted title areas are recorded once, after the main window exists. RefreshPage
    // always shifts a copy of them, so switching pages over and over never moves a title further
    // than one shift.
    mShopTitleArea = RelativeAreaOf(mMainWindow, "TitleShop");
    mStoreTitleArea = RelativeAreaOf(mMainWindow, "TitleStorehouse");
    RefreshRows();
}

// Every call, opening or closing, disables both confirmations.
void StoreHouseGUI::SetActive(bool active)
{
    Blank::SetActive(active);
    SetEnabled(mMainWindow, active);
    SetEnabled(mBuyConfirm, false);
    SetEnabled(mSaleConfirm, false);
    if (!active)
    {
        // A hovered cell's glow ends with the window rather than waiting for the next opening's first frame.
        StopHighlights();
        if (GamePanel* panel = GamePanel::Peek())
        {
            // Closing also resets the game panel's current selection to type 0.
            panel->SetCurrentByType(0);
        }
        return;
    }
    // Each opening starts on the shop page. FindPlaces must run before RefreshRows, because the
    // rows read the fresh copies in mTrade.
    mPage = kShopPage;
    RefreshPage();
    FindPlaces();
    mHoveredCell = -1;
    // An empty buy list shows the lock over the storehouse tab and dims its title to alpha 0.2.
    // SwitchPages also ignores that tab while the list is empty.
    const bool nothingToBuy = mTrade.GetBuyList().empty();
    if (Korrin::GuiElement* lock = mMainWindow != nullptr ? mMainWindow->GetByName("LockBuyPage") : nullptr)
    {
        lock->SetVisible(nothingToBuy);
    }
    if (Korrin::GuiText* title = TextOf(mMainWindow, "TitleStorehouse"))
    {
        title->SetColour(Korrin::Colour{1.0f, 1.0f, 1.0f, nothingToBuy ? 0.2f : 1.0f});
    }
    // The window shows its state at once, but takes no click before the opening click is released.
    // Opened by a released button (the panel's), nothing is held: waiting would swallow the next click.
    SetEnabled(mMainWindow, true);
    RefreshRows();
    if (mMainWindow != nullptr)
    {
        mMainWindow->Update();
    }
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    // When set, Update clears this on the button's release and enables the window then.
    mWaitForRelease = input != nullptr && input->IsButtonDown(Korrin::InputManager::kLeftButton) ? 1 : 0;
    SetEnabled(mMainWindow, mWaitForRelease == 0);
}

void StoreHouseGUI::FindPlaces()
{
    // A missing manager or entity leaves its pointer null. StoreTrade is then opened with a null
    // cell set for that side.
    EntityManager* entities = LevelLookup::Entities();
    mStorehouse = entities != nullptr
                      ? dynamic_cast<EntityStorehouse*>(entities->GetEntity(Entity::kStorehouse))
                      : nullptr;
    mShop = entities != nullptr ? dynamic_cast<EntityShop*>(entities->GetEntity(Entity::kShop)) : nullptr;
    // 1 only when a shop exists and has its right half.
    mSecondShelf = mShop != nullptr && mShop->HasRightHalf() ? 1 : 0;
    mTrade.Open(mShop != nullptr ? &mShop->GetCells() : nullptr,
                mStorehouse != nullptr ? &mStorehouse->GetCells() : nullptr);
}

void StoreHouseGUI::RefreshPage()
{
    const bool shopPage = mPage == kShopPage;
    if (auto* title = mMainWindow != nullptr
                          ? dynamic_cast<Korrin::GuiImage*>(mMainWindow->GetByName("title"))
                          : nullptr)
    {
        title->SetSrcRect(shopPage ? kShopTitleSource : kStoreTitleSource);
    }
    if (mMainWindow != nullptr)
    {
        mMainWindow->SetFrameSource(shopPage ? kShopFrameSource : kStoreFrameSource);
        // The current size and corner size are set again after the frame source changes, so the
        // frame is laid out with the new page's look.
        mMainWindow->SetWinSize(mMainWindow->GetWinSize(), mMainWindow->GetCornerSize());
    }
    // The title of the page not shown sits a little lower, like a tab behind the other.
    PlaceTitle(mMainWindow, "TitleStorehouse",
               shopPage ? Moved(mStoreTitleArea, mTitleShift) : mStoreTitleArea);
    PlaceTitle(mMainWindow, "TitleShop", shopPage ? mShopTitleArea : Moved(mShopTitleArea, mTitleShift));
}

bool StoreHouseGUI::IsPress() const
{
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    // A lock on field clicks turns every press here into no press, tabs and take-backs included.
    return input != nullptr && input->IsButtonPressed(Korrin::InputManager::kLeftButton) &&
           !InputLocks::fieldClicksLocked;
}

void StoreHouseGUI::ShowConfirm(Korrin::GuiContainer* confirm)
{
    SetEnabled(confirm, true);
    // The main window is disabled while a confirmation is open, so only the confirmation's buttons
    // take clicks.
    SetEnabled(mMainWindow, false);
}

// Only the view changes. The moves of the page being left are neither committed nor dropped.
void StoreHouseGUI::SwitchTo(std::uint8_t page)
{
    Korrin::PlaySoundOnce("click_button");
    mPage = page;
    RefreshPage();
    RefreshRows();
}

// Both tabs are checked in the same frame, each with its own mouse read. Pressing the tab of the
// page already shown still goes through SwitchTo and plays its click again.
void StoreHouseGUI::SwitchPages()
{
    // The tabs answer under an open question too: a page that still holds new goods only asks again.
    Korrin::Vector2 mouse;
    if (VirtualMousePosition(mouse) && kShopTab.Contains(mouse) && IsPress())
    {
        // The buy confirmation closes onto the shop page, and the sale confirmation closes onto
        // the storehouse page (see CloseConfirm).
        if (mPage == kStorehousePage && HasNewStoreGoods())
        {
            ShowConfirm(mBuyConfirm);
        }
        else
        {
            SwitchTo(kShopPage);
        }
    }
    if (!mTrade.GetBuyList().empty() && VirtualMousePosition(mouse) && kStorehouseTab.Contains(mouse) &&
        IsPress())
    {
        if (mPage == kShopPage && HasNewShopGoods())
        {
            ShowConfirm(mSaleConfirm);
        }
        else
        {
            SwitchTo(kStorehousePage);
        }
    }
}

std::uint32_t StoreHouseGUI::PageColumns() const
{
    if (mPage == kShopPage)
    {
        // Zero columns when the page's entity is missing.
        return mShop != nullptr ? mShop->GetCells().GetWidth() : 0;
    }
    return mStorehouse != nullptr ? mStorehouse->GetCells().GetWidth() : 0;
}

std::uint16_t StoreHouseGUI::ShopLevel() const
{
    // Level 0 without a shop, which is also the level used for hit tests.
    return mShop != nullptr ? mShop->GetUpgradeLevel() : 0;
}

std::optional<StoreHouseGUI::CellView> StoreHouseGUI::ViewOfCell(std::size_t index, bool forDrawing) const
{
    const std::uint32_t columns = PageColumns();
    if (mPage == kShopPage)
    {
        // The cells answer the mouse where the lowest level's shelves put them.
        const std::optional<Korrin::Vector2> place =
            mArt.ShopCellPlace(index, columns, forDrawing ? ShopLevel() : 0);
        // A shop cell with no place on the shelves has no view, so it neither answers the mouse
        // nor gets a highlight.
        if (!place)
        {
            return std::nullopt;
        }
        // A shop cell placed at (100, 200) answers inside (110, 210) to (150, 250). Only a 40-unit
        // square inset by 10 reacts.
        return CellView{index,
                        *place,
                        {place->x + kShopHitInset, place->y + kShopHitInset,
                         place->x + kShopHitInset + kShopHitSize, place->y + kShopHitInset + kShopHitSize}};
    }
    const Korrin::Vector2 place = mArt.StoreCellPlace(index, columns);
    // A storehouse cell always has a view. Placed at (300, 400), it answers inside (300, 400) to
    // (365, 465).
    return CellView{index, place, {place.x, place.y, place.x + kStoreHitSize, place.y + kStoreHitSize}};
}

// Only cells holding goods placed in this visit take part. Without a mouse position, nothing is
// hovered. Update clears mHoveredCell before this runs, so it stays -1 unless some cell here is
// under the mouse.
void StoreHouseGUI::HoverNewGoods()
{
    const std::vector<StoreTrade::Cell>& cells =
        mPage == kShopPage ? mTrade.GetShopCells() : mTrade.GetStoreCells();
    Korrin::Vector2 mouse;
    const bool hasMouse = VirtualMousePosition(mouse);
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        if (!cells[i].HoldsNewGoods())
        {
            continue;
        }
        const std::optional<CellView> cell = ViewOfCell(i, false);
        if (!cell || !hasMouse || !cell->hit.Contains(mouse))
        {
            continue;
        }
        // Without a press the loop goes on, so a later overlapping cell can take mHoveredCell. Its
        // highlight does not start while another one runs.
        mHoveredCell = static_cast<std::int32_t>(i);
        StartHighlight(*cell);
        if (IsPress())
        {
            // The press is spent on this cell: the copies it changed are not walked on.
            TakeBack(i);
            return;
        }
    }
}

void StoreHouseGUI::StartHighlight(const CellView& cell)
{
    const bool shopPage = mPage == kShopPage;
    // Only one copy runs per page. While one runs, or when its prototype failed to load, nothing
    // new starts.
    Korrin::ParticleSystem*& running = shopPage ? mShopHighlightRun : mStoreHighlightRun;
    Korrin::ParticleSystem* prototype = shopPage ? mShopHighlight : mStoreHighlight;
    if (running != nullptr || prototype == nullptr)
    {
        return;
    }
    // Storehouse glows go to the storehouse list. Shop glows go to the list of the shelf that
    // holds the cell, so each shelf's effects live in their own list.
    ParticleSystemList& list = !shopPage                                                 ? mStoreParticles
                               : StoreWindowArt::OnFirstShelf(cell.index, PageColumns()) ? mShelf1Particles
                                                                                         : mShelf2Particles;
    // The prototype is moved before being copied into the list. A cell at (100, 200) glows at
    // (130, 230).
    prototype->SetPosition({cell.place.x + kHighlightCentre, cell.place.y + kHighlightCentre});
    running = list.Add(*prototype);
}

// Stops the running copies and forgets them. The copies stay in the lists, which own them, so
// StartHighlight may start a new one.
void StoreHouseGUI::StopHighlights()
{
    for (Korrin::ParticleSystem** running : {&mShopHighlightRun, &mStoreHighlightRun})
    {
        if (*running != nullptr)
        {
            (*running)->Stop();
            *running = nullptr;
        }
    }
}

std::size_t StoreHouseGUI::GetHighlightCount() const
{
    return mShelf1Particles.GetCount() + mShelf2Particles.GetCount() + mStoreParticles.GetCount();
}

void StoreHouseGUI::TakeBack(std::size_t cell)
{
    // Which copy gives the goods back depends on the page shown. The sound and the refresh follow
    // only a successful take-back.
    const bool taken = mPage == kShopPage ? mTrade.TakeBackFromShop(cell) : mTrade.TakeBackFromStore(cell);
    if (taken)
    {
        Korrin::PlaySoundOnce("Product_pick");
        RefreshRows();
    }
}

// The order matters. OK, Cancel and the rows are refreshed first. The hover is found anew. A
// change of hovered cell stops the old glow before the lists update. The clicked widget is handled
// last. The frame time is unused, and the result is always true.
bool StoreHouseGUI::Update(float /*dt*/)
{
    RefreshOkCancel();
    RefreshRows();
    mHoveredCell = -1;
    const Korrin::InputManager* input = Korrin::InputManager::Peek();
    if (mWaitForRelease != 0 && input != nullptr &&
        input->IsButtonReleased(Korrin::InputManager::kLeftButton))
    {
        SetEnabled(mMainWindow, true);
        mWaitForRelease = 0;
    }
    SwitchPages();
    HoverNewGoods();
    // Moving from cell 3 to cell 5, HoverNewGoods could not start 5's glow because 3's was
    // running. The stop here lets it start on the next frame. Leaving all cells (-1) also stops
    // the glow.
    if (mHoveredCell != mPreviousHoveredCell)
    {
        StopHighlights();
    }
    mPreviousHoveredCell = mHoveredCell;
    mShelf2Particles.Update();
    mShelf1Particles.Update();
    mStoreParticles.Update();
    HandleClick();
    return true;
}
