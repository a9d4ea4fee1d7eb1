/*
 * Runs the rope entity: the rope tables the player can buy, standing at cells of the level, and
 * the links, which are vertical runs of link-coded field cells that carry a rope of some kind.
 * IsPointInside finds a hovered table or link. TryClick turns that into a pressed table or into
 * the field's selection highlight. ChangeGui then fills the panel with a buy or an upgrade button.
 * OnGuiEvent pays through LevelTaskInfo, and LayRope or RaiseLink rewrites the field tiles down
 * the link. Save writes the tables still standing and every link's kind; Load checks both against
 * the level's own tables and field, then lays and raises the ropes again without effects.
 */
#include "game/Entity/EntityRope.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Gui/GuiButton.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiText.h"
#include "engine/Log/LogLine.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Particle/ParticleSystemList.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/PanelControls.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/FieldObject.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/GamePanel.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/CostRecord.h"
#include "game/Util/HintArrow.h"
#include "game/Util/HintManager.h"
#include "game/Util/InputLocks.h"
#include "game/Util/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace
{

// Tiles LayRope writes down a link: the top cell, the cell below it, then every further cell.
constexpr std::uint16_t kTopTile = 72;
constexpr std::uint16_t kSecondTile = 88;
constexpr std::uint16_t kRunTile = 40;
// A kind-1 cell showing one of these counts as 104 when the link rises.
constexpr std::uint16_t kRisingRopeTile = 104;
// Written by LayRope after the run: the last link cell, the cell below the link, and the cell two
// above that one.
constexpr std::uint16_t kTableTile = 66;
constexpr std::uint16_t kFootTile = 82;
constexpr std::uint16_t kAboveFootTile = 56;
// The panel picture is this base plus the selected level, and the panel is told there are
// kRopeLevelCount levels.
constexpr std::int32_t kPanelPictureBase = 62;
constexpr std::uint32_t kRopeLevelCount = 4;
constexpr const char* kPanelLayout = "Panel.gui";

// Whole cells relative to the field's origin; a point left of or above it has no cell.
bool CellAt(const Korrin::Vector2& point, IJ& cell)
{
    // Cell coordinates in fractional cells; the negated comparisons also reject NaN.
    const float x = (point.x - FieldGeometry::kOriginX) / FieldGeometry::kCellWidth;
    const float y = (point.y - FieldGeometry::kOriginY) / FieldGeometry::kCellHeight;
    if (!(x >= 0.0f) || !(y >= 0.0f))
    {
        return false;
    }
    // Negatives are already out, so the cast truncates like a floor; the cell must still lie
    // inside the field.
    cell = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    return FieldGeometry::IsInside(cell.I, cell.J);
}

} // namespace

// mField comes from LevelLookup and may be null, so the entry points test it before touching the
// field.
EntityRope::EntityRope() : mField(LevelLookup::Field()), mEffects(std::make_unique<ParticleSystemList>())
{
    // Init sets it again; a record may be read before, by a set of records without a level.
    mType = kRope;
    // The arrow is created here, loaded in Init and released in the destructor.
    mArrow = std::make_unique<HintArrow>();
    mArrow->Create();
}

EntityRope::~EntityRope()
{
    // The sprite and the build effect are returned only while their managers still exist.
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek(); sprites != nullptr && mTable)
    {
        sprites->DeleteSprite(mTable);
    }
    mEffects.reset();
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek(); particles && mBuildEffect)
    {
        particles->DeleteParticleSystem(mBuildEffect);
    }
    mArrow->Release();
}

// Init may run more than once: the old table sprite is deleted before a new one loads, and the
// build effect is created only the first time.
void EntityRope::Init()
{
    mArrow->Load();
    SetType(kRope);
    TakeCostRecord();
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        sprites->DeleteSprite(mTable);
        mTable = sprites->LoadSprite("RopeTable", "Rope.lua");
    }
    if (Korrin::FontManager* fonts = Korrin::FontManager::Peek())
    {
        mFont = fonts->GetFont("font01.fnt");
    }
    LoadNames();
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek(); particles && !mBuildEffect)
    {
        mBuildEffect = particles->CreateParticleSystem("RopeUp.particle", "RopeUp");
    }
}

// Fills mNames[0..2] in the order of the globals, which is the order ChangeGui's level-to-name
// table indexes; a global that is missing or not a string leaves its name as it was.
void EntityRope::LoadNames()
{
    Korrin::LuaScript script;
    script.LoadFile(kPanelLayout, Korrin::LuaScript::IfMissing::Log);
    Korrin::LuaStackGuard guard(script.GetState());
    const char* globals[] = {"RopeNameText", "StairsNameText", "TeleportNameText"};
    for (std::size_t n = 0; n < std::size(globals); ++n)
    {
        const LuaValue name = script.GetGlobal(globals[n]);
        if (name.Expect(LuaValue::Kind::String))
        {
            mNames[n] = name.ToString();
        }
    }
}

bool EntityRope::Update(float dt)
{
    mArrow->Update(dt);
    // The list reads the frame time from the timer: nothing to ask while no rope is being built.
    if (mEffects->GetCount() > 0)
    {
        mEffects->Update();
    }
    return true;
}

// The row is taken kTableRise below the table's corner, so a table maps onto the cell under the
// spot where it is drawn; unlike CellAt, nothing checks the range.
IJ EntityRope::CellOf(const RopeTablePoint& point)
{
    return {static_cast<std::int32_t>((point.x - FieldGeometry::kOriginX) / FieldGeometry::kCellWidth),
            static_cast<std::int32_t>((point.y + kTableRise - FieldGeometry::kOriginY) /
                                      FieldGeometry::kCellHeight)};
}

bool EntityRope::IsInTable(const RopeTablePoint& point, const Korrin::Vector2& at)
{
    return Korrin::Rect{point.x, point.y, point.x + kTableWidth, point.y + kTableHeight}.Contains(at);
}

// Every table the level places goes into both lists. mPoints loses a table when it is bought,
// while mLevelPoints keeps the full set with flag 0, which Load checks saved tables against.
void EntityRope::AddPoint(float x, float y, std::uint8_t flagged)
{
    mPoints.push_back({x, y, flagged});
    mLevelPoints.push_back({x, y, 0});
}

// Tables are matched by cell, not by exact coordinates.
bool EntityRope::HasPointAtCell(std::int32_t I, std::int32_t J) const
{
    for (const RopeTablePoint& point : mPoints)
    {
        if (CellOf(point) == IJ{I, J})
        {
            return true;
        }
    }
    return false;
}

void EntityRope::MarkPointAtCell(std::int32_t I, std::int32_t J)
{
    // Every table on the cell is flagged, so Draw puts a hint arrow over it; ClearPressed drops
    // all flags.
    for (RopeTablePoint& point : mPoints)
    {
        if (CellOf(point) == IJ{I, J})
        {
            point.flagged = 1;
        }
    }
}

void EntityRope::ClearHover()
{
    mHover = kNone;
    if (mField != nullptr)
    {
        // Highlight slot 0 is the hovered link and slot 1 the selected one; {-1, -1} means none,
        // which TryClick tests through I < 0.
        mField->SetRopeHighlight(0, {-1, -1});
    }
}

void EntityRope::ClearPressed()
{
    mPressed = kNone;
    if (mField != nullptr)
    {
        mField->SetRopeHighlight(1, {-1, -1});
    }
    for (RopeTablePoint& point : mPoints)
    {
        point.flagged = 0;
    }
}

bool EntityRope::IsPointInside(const Korrin::Vector2& point)
{
    if (mField == nullptr)
    {
        return false;
    }
    // mHover holds a 1-based table index, so the first table containing the point wins. Tables are
    // tested before links, and the hint is centred on the table with a fixed offset.
    for (std::size_t n = 0; n < mPoints.size(); ++n)
    {
        const RopeTablePoint& table = mPoints[n];
        if (IsInTable(table, point))
        {
            mHover = static_cast<std::int32_t>(n) + 1;
            if (HintManager* hints = HintManager::Peek())
            {
                hints->Show("BuyTableRopeHint", 1,
                            {(table.x + table.x + kTableWidth) / 2.0f + 15.0f,
                             (table.y + table.y + kTableHeight) / 2.0f + 10.0f});
            }
            return true;
        }
    }
    return HoverLink(point);
}

bool EntityRope::HoverLink(const Korrin::Vector2& point)
{
    IJ cell;
    if (!CellAt(point, cell) || mField->GetObjectCode(cell.I, cell.J) != kLinkCode)
    {
        return false;
    }
    // The rope kind is read at the top of the link, so the walk climbs while the cell above is
    // still a link cell. For example, link cells at rows 4 to 7 give top 4 from any of them.
    std::int32_t top = cell.J;
    while (mField->GetObjectCode(cell.I, top - 1) == kLinkCode)
    {
        --top;
    }
    const int kind = mField->GetRopeKind(cell.I, top);
    if (kind == 0)
    {
        // Kind 0 means no rope on this link, and it shows no hover.
        return false;
    }
    mField->SetRopeHighlight(0, {cell.I, top});
    if (HintManager* hints = HintManager::Peek())
    {
        // The hint name carries the kind: kind 2 shows "RopeHint2".
        hints->Show("RopeHint" + std::to_string(kind), 1,
                    {FieldGeometry::CellX(cell.I) + 32.0f, FieldGeometry::CellY(top) + 52.0f});
    }
    return true;
}

bool EntityRope::TryClick()
{
    if (mField == nullptr)
    {
        return false;
    }
    const IJ hovered = mField->GetRopeHighlight(0);
    // Needs a fresh left press, an unfrozen level and something hovered; a hovered table takes
    // precedence over a hovered link.
    if (!LeftButtonWentDown() || InputLocks::levelFrozen || (hovered.I < 0 && mHover <= 0))
    {
        return false;
    }
    if (mHover > 0)
    {
        Korrin::PlaySoundOnce("Board");
        mPressed = mHover;
        ChangeGui();
        return true;
    }
    Korrin::PlaySoundOnce("Rope");
    // A link click copies the hovered link into the selection slot, which SelectedLevel and
    // UpgradeSelected read.
    mField->SetRopeHighlight(1, hovered);
    ChangeGui();
    return true;
}

std::int32_t EntityRope::SelectedLevel() const
{
    if (mField == nullptr)
    {
        return 0;
    }
    const IJ selected = mField->GetRopeHighlight(1);
    const int kind = mField->GetRopeKind(selected.I, selected.J);
    // Rope kinds 1 to 4 give levels 0 to 3; a selection without a rope counts as level 0.
    return kind > 0 ? kind - 1 : 0;
}

std::int32_t EntityRope::Money() const
{
    return LevelTaskInfo::MoneyInPlay();
}

void EntityRope::ChangeGui()
{
    GamePanel* panel = GamePanel::Peek();
    if (panel == nullptr)
    {
        return;
    }
    const std::int32_t level = SelectedLevel();
    panel->SetCurrentByType(kRope);
    // Level 2 shows picture 64.
    panel->SetPanelParam(nullptr, level + kPanelPictureBase, static_cast<std::uint32_t>(level),
                         kRopeLevelCount, 0);
    if (panel->GetPanel(panel->GetCurrent()) == nullptr)
    {
        return;
    }
    if (auto* text = dynamic_cast<Korrin::GuiText*>(PanelControls::Find("ROPE_GARDEN_TEXT")))
    {
        // Levels 1 and 2 share the second name.
        static constexpr std::size_t kNameOfLevel[] = {0, 1, 1, 2};
        if (level >= 0 && static_cast<std::size_t>(level) < std::size(kNameOfLevel))
        {
            text->mCaption.clear();
            text->SetCaptionName(mNames[kNameOfLevel[level]]);
        }
        else
        {
            Korrin::LogLine("! Ошибка индекса апгрейда EntityRope::ChangeGui()");
        }
    }
    // A pressed table means a purchase; otherwise the selected link's upgrade is offered.
    if (!mPoints.empty() && mPressed >= 1)
    {
        FillBuyButton();
    }
    else
    {
        FillUpgradeButton(level);
    }
}

void EntityRope::FillBuyButton()
{
    PanelControls::Show("ROPE_UPGRADE", false);
    Korrin::GuiButton* buy = PanelControls::FindButton("TABROPE_BUY");
    if (buy == nullptr)
    {
        return;
    }
    buy->SetVisible(true);
    // A new rope costs the level-0 price of the record: at price 150 with 120 in play the button
    // is disabled.
    const std::uint16_t price = CostRecord::GetLevelValue(0, mCost);
    PanelControls::SetCaption(*buy, TextFormat::Decimal(price));
    buy->SetDisabled(price > Money());
}

void EntityRope::FillUpgradeButton(std::int32_t level)
{
    PanelControls::Show("TABROPE_BUY", false);
    Korrin::GuiButton* upgrade = PanelControls::FindButton("ROPE_UPGRADE");
    if (upgrade == nullptr)
    {
        return;
    }
    upgrade->SetVisible(true);
    upgrade->SetAlpha(1.0f);
    upgrade->SetDisabled(false);
    // The button offers the next level's price. For example, with maxLevel 3 and upgradeLevel 2,
    // level 1 shows the level-2 price, level 2 is locked and level 3 shows the smile.
    const std::uint16_t price = CostRecord::GetLevelValue(static_cast<std::uint16_t>(level + 1), mCost);
    if (level == mCost.maxLevel)
    {
        PanelControls::SetCaption(*upgrade, u"\u263A");
        upgrade->SetDisabled(true);
    }
    else if (level < mCost.upgradeLevel)
    {
        Korrin::LogLine("EntityRope::ChangeGui() = 1");
        PanelControls::SetCaption(*upgrade, TextFormat::Decimal(price));
        upgrade->SetFrame(0);
        upgrade->SetDisabled(price > Money());
    }
    else
    {
        upgrade->SetDisabled(true);
        Korrin::LogLine("EntityRope::ChangeGui() = 0");
        upgrade->SetFrame(1);
        PanelControls::SetCaption(*upgrade, u"");
    }
}

void EntityRope::OnGuiEvent()
{
    const std::string clicked = PanelControls::Clicked();
    if (clicked == "ROPE_UPGRADE")
    {
        // The panel is refreshed even when the upgrade was refused; a purchase refreshes it only
        // when it succeeds.
        UpgradeSelected();
        ChangeGui();
    }
    else if (clicked == "TABROPE_BUY")
    {
        BuyAtPressedTable();
    }
}

void EntityRope::UpgradeSelected()
{
    if (mField == nullptr)
    {
        return;
    }
    const IJ top = mField->GetRopeHighlight(1);
    const std::int32_t level = SelectedLevel();
    // Paid only for a rope that is there and may rise: money is never taken for nothing.
    if (mField->GetRopeKind(top.I, top.J) == 0 || level >= mCost.upgradeLevel)
    {
        return;
    }
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    const std::uint16_t price = CostRecord::GetLevelValue(static_cast<std::uint16_t>(level + 1), mCost);
    // When AddMoney refuses the payment, nothing is raised.
    if (task == nullptr || !task->AddMoney(-static_cast<std::int32_t>(price)))
    {
        return;
    }
    Korrin::PlaySoundOnce("upgrade");
    RaiseLink(top.I, top.J, true);
}

void EntityRope::BuyAtPressedTable()
{
    // mPressed is 1-based, so it must lie in 1..size before it indexes mPoints.
    if (mPoints.empty() || mPressed < 1 || static_cast<std::size_t>(mPressed) > mPoints.size() ||
        mField == nullptr)
    {
        return;
    }
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    const std::uint16_t price = CostRecord::GetLevelValue(0, mCost);
    if (task == nullptr || !task->AddMoney(-static_cast<std::int32_t>(price)))
    {
        return;
    }
    Korrin::PlaySoundOnce("ConstructionOf");
    const auto index = static_cast<std::size_t>(mPressed - 1);
    const IJ cell = CellOf(mPoints[index]);
    // The new rope's cell becomes the selection before ChangeGui, and mPressed is cleared, so the
    // panel switches to this rope's upgrade button.
    mField->SetRopeHighlight(1, cell);
    mPressed = 0;
    LayRope(cell.I, cell.J, true);
    // The table is erased only after its cell has been read and its rope laid.
    mPoints.erase(mPoints.begin() + static_cast<std::ptrdiff_t>(index));
    // The field's tiles have changed, so its grid is marked stale.
    mField->MarkGridAStale();
    ChangeGui();
}

// For link cells at rows 4 to 7, the loop writes top, second, run, run and stops at J = 8. Row 7
// then becomes the table tile, row 8 the foot and row 6 the above-foot tile. A top that is not a
// link cell writes nothing and returns false. With effects, one build puff is added per link cell.
bool EntityRope::LayRope(std::int32_t I, std::int32_t top, bool withEffects)
{
    std::int32_t J = top;
    for (; J < FieldGeometry::kRows && mField->GetObjectCode(I, J) == kLinkCode; ++J)
    {
        mField->SetTile(I, J, J == top ? kTopTile : (J == top + 1 ? kSecondTile : kRunTile));
        if (withEffects && mBuildEffect != nullptr)
        {
            Korrin::ParticleSystem* effect = mEffects->Add(*mBuildEffect);
            effect->SetPosition({FieldGeometry::CellX(I) + 32.0f, FieldGeometry::CellY(J)});
        }
    }
    if (J == top)
    {
        return false;
    }
    mField->SetTile(I, J - 1, kTableTile);
    mField->SetTile(I, J, kFootTile);
    mField->SetTile(I, J - 2, kAboveFootTile);
    return true;
}

void EntityRope::RaiseLink(std::int32_t I, std::int32_t top, bool withEffects)
{
    std::int32_t J = top;
    for (; J < FieldGeometry::kRows && mField->GetObjectCode(I, J) == kLinkCode; ++J)
    {
        std::uint16_t tile = mField->GetTile(I, J);
        if (mField->GetRopeKind(I, J) == 1 && (tile == kRunTile || tile == kAboveFootTile || tile == 120))
        {
            tile = kRisingRopeTile;
        }
        // Every link cell's tile moves one index down; the switch below then reads the kind at the
        // top after this change and sets the foot cell and the cell above it.
        mField->SetTile(I, J, static_cast<std::uint16_t>(tile - 1));
        if (withEffects)
        {
            if (GameParticleManager* particles = GameParticleManager::Peek())
            {
                // With effects, one upgrade sparkle is queued per link cell.
                particles->AddParticleToDQ(kParticleRopeUpgrade,
                                           {FieldGeometry::CellX(I) + 10.0f, FieldGeometry::CellY(J)});
            }
        }
    }
    switch (mField->GetRopeKind(I, top))
    {
    case 2:
        mField->SetTile(I, J, 163);
        mField->SetTile(I, J - 1, 147);
        break;
    case 3:
        mField->SetTile(I, J, 162);
        mField->SetTile(I, J - 1, 146);
        break;
    case kTeleport:
        mField->SetTile(I, J, 161);
        mField->SetTile(I, J - 1, 145);
        break;
    default:
        break;
    }
}

void EntityRope::Draw()
{
    const std::int32_t price = CostRecord::GetLevelValue(0, mCost);
    for (std::size_t n = 0; n < mPoints.size(); ++n)
    {
        const RopeTablePoint& point = mPoints[n];
        const auto number = static_cast<std::int32_t>(n) + 1;
        const bool lit = mHover == number || mPressed == number;
        if (mTable != nullptr)
        {
            // Each table is drawn once with alpha blending. A hovered or pressed one is drawn
            // again additively to brighten it, and its price text is dimmed to half.
            const int x = static_cast<int>(point.x);
            const int y = static_cast<int>(point.y);
            mTable->SetBlendMode(Korrin::RenderData::kBlendAlpha);
            mTable->Draw(x, y);
            if (lit)
            {
                mTable->SetBlendMode(Korrin::RenderData::kBlendAdd);
                mTable->Draw(x, y);
                mTable->SetBlendMode(Korrin::RenderData::kBlendAlpha);
            }
        }
        if (mFont != nullptr)
        {
            const float shade = lit ? 0.5f : 1.0f;
            mFont->DrawWrapped({point.x, point.y + 34.0f, point.x + 70.0f, point.y + 56.0f},
                               TextFormat::Decimal(price), 0.7f, 0.7f, 12,
                               Korrin::Colour{shade, shade, shade, 1.0f}, 1.0f, 1.0f);
        }
    }
    mEffects->Draw();
    // Arrows are drawn last so they sit above the tables and the build effects.
    for (const RopeTablePoint& point : mPoints)
    {
        if (point.flagged != 0)
        {
            mArrow->Draw({point.x + 2.0f, point.y + 3.0f});
        }
    }
}

bool EntityRope::IsLinkTop(std::int32_t I, std::int32_t J) const
{
    // A top is a link cell with no link cell above it and one below it, so a single-cell link
    // never counts.
    return FieldGeometry::IsInside(I, J) && mField->GetObjectCode(I, J) == kLinkCode &&
           mField->GetObjectCode(I, J - 1) != kLinkCode && FieldGeometry::IsInside(I, J + 1) &&
           mField->GetObjectCode(I, J + 1) == kLinkCode;
}

std::vector<EntityRope::Link> EntityRope::FindLinks() const
{
    std::vector<Link> links;
    if (mField == nullptr)
    {
        return links;
    }
    // The scan runs column by column, top to bottom, which fixes the order of links in a save.
    for (std::int32_t I = 0; I < FieldGeometry::kColumns; ++I)
    {
        for (std::int32_t J = 0; J < FieldGeometry::kRows; ++J)
        {
            if (IsLinkTop(I, J))
            {
                links.push_back({I, J, mField->GetRopeKind(I, J)});
            }
        }
    }
    return links;
}

void EntityRope::Save(Korrin::BinaryWriter& out)
{
    Entity::Save(out);
    // The record is the base entity record, then a u32 table count with 9 bytes per table (flag
    // u8, x f32, y f32), then a u32 link count with 12 bytes per link (I, J, kind as i32).
    out.WriteU32(static_cast<std::uint32_t>(mPoints.size()));
    for (const RopeTablePoint& point : mPoints)
    {
        out.WriteU8(point.flagged);
        out.WriteF32(point.x);
        out.WriteF32(point.y);
    }
    const std::vector<Link> links = FindLinks();
    out.WriteU32(static_cast<std::uint32_t>(links.size()));
    for (const Link& link : links)
    {
        out.WriteI32(link.I);
        out.WriteI32(link.J);
        out.WriteI32(link.kind);
    }
}

void EntityRope::Load(Korrin::BinaryReader& in)
{
    Entity::Load(in);
    // Everything is parsed into locals first, so a rejected record leaves the tables and the field
    // tiles as they were.
    std::vector<RopeTablePoint> tables;
    std::vector<Link> links;
    if (!ReadTables(in, tables) || !ReadLinks(in, links))
    {
        in.Fail();
        return;
    }
    mPoints = std::move(tables);
    LayLinks(links);
    if (mField != nullptr)
    {
        mField->MarkGridAStale();
    }
}

bool EntityRope::ReadTables(Korrin::BinaryReader& in, std::vector<RopeTablePoint>& tables) const
{
    const std::uint32_t tableCount = in.ReadU32();
    // No more tables than the level placed; CheckCount gets the 9-byte record size and the
    // kMaxLinks cap.
    if (!in.Ok() || tableCount > mLevelPoints.size() || !in.CheckCount(tableCount, 9, kMaxLinks))
    {
        return false;
    }
    for (std::uint32_t n = 0; n < tableCount; ++n)
    {
        RopeTablePoint point;
        point.flagged = in.ReadU8();
        point.x = in.ReadF32();
        point.y = in.ReadF32();
        // A table far off the field is no table of this level (and its cell would not fit an int).
        constexpr float kFarOff = 1.0e6f;
        const bool known =
            std::isfinite(point.x) && std::isfinite(point.y) && std::fabs(point.x) < kFarOff &&
            std::fabs(point.y) < kFarOff &&
            std::any_of(mLevelPoints.begin(), mLevelPoints.end(),
                        [&point](const RopeTablePoint& level) { return CellOf(level) == CellOf(point); });
        // The flag must be 0 or 1, and the table must lie on the cell of one of the level's own
        // tables.
        if (!in.Ok() || point.flagged > 1 || !known)
        {
            return false;
        }
        tables.push_back(point);
    }
    return true;
}

bool EntityRope::ReadLinks(Korrin::BinaryReader& in, std::vector<Link>& links) const
{
    const std::uint32_t linkCount = in.ReadU32();
    // A field is needed only when links were saved.
    if (!in.Ok() || !in.CheckCount(linkCount, 12, kMaxLinks) || (linkCount > 0 && mField == nullptr))
    {
        return false;
    }
    for (std::uint32_t n = 0; n < linkCount; ++n)
    {
        // Braced initialisation reads the three values in order, I, J then kind, matching Save.
        const Link link{in.ReadI32(), in.ReadI32(), in.ReadI32()};
        // A link stands only where the level has one, and never lower than the level file builds it.
        if (!in.Ok() || link.kind < 0 || link.kind > kTeleport || !IsLinkTop(link.I, link.J) ||
            mField->GetRopeKind(link.I, link.J) > link.kind)
        {
            return false;
        }
        links.push_back(link);
    }
    return true;
}

void EntityRope::LayLinks(const std::vector<Link>& links)
{
    for (const Link& link : links)
    {
        // A link saved without a rope gets none: only a bought rope is laid again.
        if (link.kind == 0 || HasPointAtCell(link.I, link.J))
        {
            continue;
        }
        // A link with no rope on the field gets one laid first, without effects, before any rise.
        if (mField->GetRopeKind(link.I, link.J) == 0)
        {
            LayRope(link.I, link.J, false);
        }
        // Each rise lifts a rope's tiles one kind; a link of odd tiles from the level file stops there.
        for (std::int32_t step = 0; step < kTeleport && mField->GetRopeKind(link.I, link.J) < link.kind;
             ++step)
        {
            RaiseLink(link.I, link.J, false);
        }
    }
}
