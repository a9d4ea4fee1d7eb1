/*
 * Runs a garden entity: its beds, the gardener who tends them, an order queue, a for-sale sign,
 * and staged meshes picked by its upgrade level. The constructor creates the beds and the hint
 * arrow and registers the queue; Init loads meshes, sprites, effects and the font; Reset lays out
 * the queue row, the rectangle and the beds on the field. Whether a gardener is active sets the
 * unattended state, which SetUnattended pushes into the mesh texture frames, the table animation
 * and the tiles under the beds. Update advances the queue, any pending dismissal, the construction
 * or stage animation and the beds, while Draw splits its work over two draw passes. Save and Load
 * handle the garden's fields after the entity's part and before each bed's, in one fixed order.
 */
#include "game/Entity/Garden/EntityGarden.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Gui/Font.h"
#include "engine/Gui/FontManager.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleManager.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Render/RenderData.h"
#include "engine/Render/SpriteManager.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Colour.h"
#include "engine/Util/Rect.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityTaskManager.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/Garden/BedGardener.h"
#include "game/Entity/LevelLookup.h"
#include "game/Game/Field/FieldGeometry.h"
#include "game/Game/Field/FieldObject.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/TableCost.h"
#include "game/Util/Hint.h"
#include "game/Util/HintArrow.h"
#include "game/Util/HintManager.h"
#include "game/Util/InputLocks.h"
#include "game/Util/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace
{

// The bed tiles: unattended and tended, on the bed's row and the row below.
constexpr std::uint16_t kUnattendedTile = 97;
constexpr std::uint16_t kTendedTile = 98;
constexpr std::uint16_t kUnattendedFootTile = 113;
constexpr std::uint16_t kTendedFootTile = 114;

// The stage visuals wait at their end until a bed grows.
constexpr float kStageRestTime = 1200.0f;
constexpr float kStageSpeed = 1.4f;
constexpr float kDismissalRate = 0.33f;
// The horizontal random offset given to the build sparkles.
constexpr float kBuildSpread = 128.0f;

// The frames of the stage sprites for the visuals' first three parts: tended, then unattended.
constexpr std::array<std::uint16_t, 3> kTendedFrames = {1, 0, 2};
constexpr std::array<std::uint16_t, 3> kUnattendedFrames = {4, 3, 5};

// Where the arrow points while the garden waits for its gardener: the gardener's tab, its hire button.
constexpr Korrin::Vector2 kArrowAtTab{239.0f, 624.0f};
constexpr Korrin::Vector2 kArrowAtHire{580.0f, 662.0f};

} // namespace

// Returns a default CostRecord when there is no cost table.
CostRecord EntityGarden::GardenerCost()
{
    CostRecord record;
    if (const TableCost* table = TableCost::Peek())
    {
        table->GetCost(EntityWorker::kGardener, record);
    }
    return record;
}

EntityGarden::EntityGarden()
{
    mType = kGarden;
    TakeCostRecord();
    // The garden itself is the order queue that the task manager draws and clicks.
    if (EntityTaskManager* tasks = EntityTaskManager::Peek())
    {
        tasks->Register(this);
    }
    // The beds register their records right after the garden's.
    for (std::unique_ptr<Plant>& bed : mBeds)
    {
        bed = std::make_unique<Plant>();
    }
    mArrow = std::make_unique<HintArrow>();
    mArrow->Create();
}

EntityGarden::~EntityGarden()
{
    if (Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek())
    {
        for (Korrin::AnimatedSprite* sprite : mStageSprites)
        {
            sprites->DeleteSprite(sprite);
        }
        sprites->DeleteSprite(mSign);
    }
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek())
    {
        for (Korrin::ParticleSystem* effect : {mBuildEffect, mUpgradeEffect})
        {
            if (effect != nullptr)
            {
                particles->DeleteParticleSystem(effect);
            }
        }
    }
    mArrow->Release();
}

bool EntityGarden::IsGardenerHired() const
{
    // A gardener that exists but is inactive counts as not hired, as after a dismissal.
    return mWorker != nullptr && mWorker->IsActive();
}

AniMeshContainer* EntityGarden::CurrentStage() const
{
    // Levels at or above kStages show the last stage instead of reading past the array.
    return mStages[std::min<std::uint16_t>(mUpgradeLevel, kStages - 1)].get();
}

Korrin::AnimatedSprite* EntityGarden::StageSprite(std::uint16_t level) const
{
    return mStageSprites[std::min<std::uint16_t>(level, kStages - 1)];
}

void EntityGarden::Init()
{
    mArrow->Load();
    if (Korrin::ParticleManager* particles = Korrin::ParticleManager::Peek())
    {
        mBuildEffect = particles->CreateParticleSystem("BuildingUp.particle", "BuildingUp");
        mUpgradeEffect = particles->CreateParticleSystem("GardenUpgrade.particle", "GardenUpgrade");
    }
    Korrin::SpriteManager* sprites = Korrin::SpriteManager::Peek();
    for (std::uint16_t i = 0; i < kStages; ++i)
    {
        mStages[i] = std::make_unique<AniMeshContainer>();
        mStages[i]->Load("garden" + std::to_string(i + 1) + ".mesh", true);
        // Each stage is set to kStageRestTime and updated once with zero time, so it shows its
        // resting pose before any growth.
        mStages[i]->SetAnimationTime(kStageRestTime);
        mStages[i]->Update(0.0f);
        if (sprites != nullptr)
        {
            // Any sprite from an earlier Init is deleted before the reload.
            sprites->DeleteSprite(mStageSprites[i]);
            mStageSprites[i] = sprites->LoadAnimatedSprite("garden0" + std::to_string(i + 1), "garden.lua");
        }
    }
    mConstruction = std::make_unique<AniMeshContainer>();
    mConstruction->Load("garden1_up.mesh", true);
    mConstruction->SetAnimationTime(0.0f);
    for (std::unique_ptr<Plant>& bed : mBeds)
    {
        bed->Init();
    }
    mTable.Load("s_table03.mesh", true);
    if (sprites != nullptr)
    {
        sprites->DeleteSprite(mSign);
        mSign = sprites->LoadAnimatedSprite("BuyGarden", "garden.lua");
        if (mSign != nullptr)
        {
            // DrawSign places the sign at this offset from the garden's position.
            mSignOffset = mSign->GetPosition();
        }
    }
    if (Korrin::FontManager* fonts = Korrin::FontManager::Peek())
    {
        mFont = fonts->GetFont("font01.fnt");
    }
    if (EntityManager* entities = LevelLookup::Entities())
    {
        // Registered so that DrawOverlay draws the hint arrow above the field.
        entities->AddOverlayEntity(this);
    }
}

void EntityGarden::Reset()
{
    // The limit is the level plus one: level 0 gets one place and level 2 gets three, and
    // SetTaskLimit caps it at kMaxTasks.
    SetTaskLimit(static_cast<std::uint8_t>(mUpgradeLevel == 0 ? 1 : mUpgradeLevel + 1));
    SetTaskPosition(mX - 56.0f, mY + 18.0f);
    SetRect({mX - 74.0f, mY - 90.0f, mX + 74.0f, mY + 45.0f});
    for (std::size_t b = 0; b < kBeds; ++b)
    {
        // Bed b stands at column mWalkI - 1 + b on the garden's row, so the first bed is one
        // column left of the walk cell.
        mBeds[b]->Place(mWalkI - 1 + static_cast<std::int32_t>(b), mWalkJ);
    }
    // Objects on the bed cells are cleared here; SetUnattended below then sets the tiles again.
    MarkBedCells(false, true);
    if (IsGardenerHired())
    {
        // A hired gardener is put back on the garden's walk cell.
        mWorker->SetIJ(mWalkI, mWalkJ);
        SetUnattended(false);
    }
    else
    {
        SetUnattended(true);
    }
    if (mBuildEffect != nullptr)
    {
        mBuildEffect->SetPosition({mX - 64.0f, mY + 20.0f});
        // The sparkles spread over the width of both beds.
        if (BaseParticleSystem* sparkles = mBuildEffect->GetBaseParticleSystem(0))
        {
            sparkles->GetSettings().randomPosition = Korrin::Vector2{kBuildSpread, 0.0f};
        }
    }
}

void EntityGarden::MarkBedCells(bool unattended, bool clearObjects)
{
    GameField* field = LevelLookup::Field();
    if (field == nullptr)
    {
        return;
    }
    for (const std::unique_ptr<Plant>& bed : mBeds)
    {
        const std::int32_t i = bed->GetWalkI();
        const std::int32_t j = bed->GetWalkJ();
        // Each cell is bounds-checked on its own, so a bed on the last row still gets its tile
        // while the row below is skipped.
        if (FieldGeometry::IsInside(i, j))
        {
            if (clearObjects)
            {
                field->SetObjectCode(i, j, 0);
            }
            field->SetTile(i, j, unattended ? kUnattendedTile : kTendedTile);
        }
        if (FieldGeometry::IsInside(i, j + 1))
        {
            field->SetTile(i, j + 1, unattended ? kUnattendedFootTile : kTendedFootTile);
        }
    }
}

void EntityGarden::SetPartFrames(AniMeshContainer* visual, Korrin::AnimatedSprite* sprite, bool unattended)
{
    if (visual == nullptr || sprite == nullptr)
    {
        return;
    }
    const std::array<std::uint16_t, 3>& frames = unattended ? kUnattendedFrames : kTendedFrames;
    // Only the first three parts get frames, or fewer if the mesh has fewer. A frame index the
    // sprite lacks leaves that part's texture rectangle as it was.
    for (std::size_t part = 0; part < frames.size() && part < visual->GetEntityCount(); ++part)
    {
        if (frames[part] >= sprite->GetFrameCount())
        {
            continue;
        }
        const Korrin::Rect& rect = sprite->GetFrameRect(frames[part]);
        visual->SetEntityTextureRect(static_cast<int>(part), rect.left, rect.top, rect.right, rect.bottom);
    }
}

void EntityGarden::SetUnattended(bool unattended)
{
    // Kept as 0 or 1 because Save writes it as a byte.
    mUnattended = unattended ? 1 : 0;
    SetPartFrames(CurrentStage(), StageSprite(mUpgradeLevel), unattended);
    // The construction mesh always takes its frames from the level-0 sprite.
    SetPartFrames(mConstruction.get(), StageSprite(0), unattended);
    if (!unattended)
    {
        // Becoming tended rewinds the table animation to its start.
        mTable.SetAnimationTime(0.0f);
    }
    // Only the tiles change here; objects on the cells are left alone.
    MarkBedCells(unattended, false);
}

bool EntityGarden::Update(float dt)
{
    // The hint arrow animates only while an owned garden without a gardener is selected, the same
    // condition under which DrawOverlay draws it.
    if (!IsForSale() && !IsGardenerHired() && mPressed > FieldObject::kNone)
    {
        mArrow->Update(dt);
    }
    UpdateTask(dt);
    UpdateDismissal(dt);
    UpdateGardenerPage();
    if (!IsGardenerHired())
    {
        mTable.Update(dt);
    }
    // During construction the construction mesh plays until its Update returns false, and then the
    // stage meshes take over; a missing construction mesh ends construction at once.
    if (mConstructing != 0)
    {
        if (mConstruction == nullptr || !mConstruction->Update(dt))
        {
            mConstructing = 0;
        }
    }
    else
    {
        AnimateStage(dt);
    }
    for (std::unique_ptr<Plant>& bed : mBeds)
    {
        bed->Update(dt);
    }
    return true;
}

void EntityGarden::UpdateDismissal(float dt)
{
    // A value of kNoDismissal or less means no dismissal is running; anything above it is a
    // running countdown.
    if (mSaleCountdown <= kNoDismissal)
    {
        return;
    }
    // At kDismissalRate, a countdown started at 0 passes 1 once dt has added up to about 3.03.
    mSaleCountdown += dt * kDismissalRate;
    if (mSaleCountdown > 1.0f)
    {
        FinishDismissal();
    }
}

void EntityGarden::FinishDismissal()
{
    // The first bed whose crop is not yet marked as sown is marked before the gardener goes.
    MarkFirstUnmarkedBed();
    Korrin::Vector2 place{mX, mY};
    if (mWorker != nullptr)
    {
        // The sale particles appear where the gardener stands, or at the garden when there is no
        // gardener.
        place = mWorker->GetPosition();
        // What the gardener holds is not lost with him: the crop is stored, a pail being drawn is let go.
        if (auto* gardener = dynamic_cast<BedGardener*>(mWorker))
        {
            gardener->HandBack();
        }
        mWorker->SetActive(false);
    }
    mTable.SetAnimationTime(0.0f);
    // Half the level-0 gardener price comes back, rounded down: a price of 301 returns 150.
    const std::int32_t refund = CostRecord::GetLevelValue(0, GardenerCost()) / 2;
    if (LevelTaskInfo* task = LevelTaskInfo::Peek())
    {
        task->AddMoney(refund);
    }
    SetUnattended(true);
    // Reset so that UpdateDismissal stops calling this.
    mSaleCountdown = kNoDismissal;
    if (GameParticleManager* particles = GameParticleManager::Peek())
    {
        particles->AddParticleToDQ(kParticleSalePersSecond, place);
    }
    Korrin::PlaySoundOnce("sale_character");
}

bool EntityGarden::HasGrowingBed() const
{
    // A bed is growing when it has a crop with fruits that are not yet ripe; an empty bed, a bed
    // without fruits or a ripe bed does not count.
    return std::any_of(mBeds.begin(), mBeds.end(),
                       [](const std::unique_ptr<Plant>& bed)
                       { return bed->HasCrop() && bed->GetFruitCount() > 0 && !bed->IsRipe(); });
}

void EntityGarden::AnimateStage(float dt)
{
    AniMeshContainer* stage = CurrentStage();
    if (stage == nullptr)
    {
        return;
    }
    const bool growing = HasGrowingBed();
    // When growth stops, looping is switched off so the stage plays to its end and rests; when
    // growth starts, the stage restarts from time 0 and loops. Checking the loop flag makes each
    // switch happen only once.
    if (!growing && stage->GetLoop() != 0)
    {
        stage->SetLoop(0);
    }
    else if (growing && stage->GetLoop() == 0)
    {
        stage->SetAnimationTime(0.0f);
        stage->SetLoop(1);
    }
    // The stage plays 1.4 times faster than dt.
    stage->Update(dt * kStageSpeed);
}

void EntityGarden::Draw()
{
    const int x = static_cast<int>(mX);
    const int y = static_cast<int>(mY);
    // Pass 0 draws the garden mesh and the beds, and pass 1 draws the table, sign and seeds on
    // top; any other pass draws nothing.
    if (GetDrawCount() == 0)
    {
        if (IsForSale())
        {
            return;
        }
        // During construction the construction mesh replaces the stage and the beds are hidden.
        AniMeshContainer* visual = mConstructing != 0 ? mConstruction.get() : CurrentStage();
        if (visual != nullptr)
        {
            visual->Draw(0, x - 185, y - 175, IsHighlighted());
        }
        if (mConstructing == 0)
        {
            for (std::unique_ptr<Plant>& bed : mBeds)
            {
                bed->Draw();
            }
        }
        return;
    }
    if (GetDrawCount() != 1)
    {
        return;
    }
    // The table stands only while no gardener is hired.
    if (!IsForSale() && !IsGardenerHired())
    {
        mTable.Draw(0, x - 35, y - 70, false);
    }
    if (IsForSale())
    {
        DrawSign();
    }
    for (std::unique_ptr<Plant>& bed : mBeds)
    {
        bed->DrawSeeds();
    }
}

void EntityGarden::DrawSign()
{
    if (mSign == nullptr)
    {
        return;
    }
    const float sx = mX + mSignOffset.x;
    const float sy = mY + mSignOffset.y;
    // Frame 0 is drawn with alpha, drawn once more additively to brighten it when highlighted, and
    // then the blend mode is set back for later draws.
    mSign->SetBlendMode(Korrin::RenderData::kBlendAlpha);
    mSign->DrawFrame(0, static_cast<int>(sx), static_cast<int>(sy));
    if (IsHighlighted())
    {
        mSign->SetBlendMode(Korrin::RenderData::kBlendAdd);
        mSign->DrawFrame(0, static_cast<int>(sx), static_cast<int>(sy));
        mSign->SetBlendMode(Korrin::RenderData::kBlendAlpha);
    }
    mSign->DrawFrame(1, static_cast<int>(sx + 57.0f), static_cast<int>(sy + 25.0f));
    if (mFont == nullptr)
    {
        return;
    }
    // When highlighted, the price text is drawn at half shade in all four channels, so it is also
    // half transparent.
    const float shade = IsHighlighted() ? 0.5f : 1.0f;
    const Korrin::Rect box{sx + 66.0f, sy - 1.0f + 61.0f, sx + 122.0f, sy - 1.0f + 83.0f};
    mFont->DrawWrapped(box, TextFormat::Decimal(CostRecord::GetLevelValue(0, mCost)), 0.7f, 0.7f, 12,
                       Korrin::Colour{shade, shade, shade, shade}, 1.0f, 1.0f);
}

void EntityGarden::DrawOverlay()
{
    // The arrow points at the gardener's tab while the garden page is shown, and at the hire
    // button otherwise.
    if (IsForSale() || IsGardenerHired() || mPressed <= FieldObject::kNone)
    {
        return;
    }
    mArrow->Draw(GetPanelMode() == kGardenPage ? kArrowAtTab : kArrowAtHire);
}

bool EntityGarden::IsEmptyFor(std::uint8_t /*mode*/, std::int32_t i, std::int32_t j)
{
    // A cell counts as occupied only if a bed with a crop stands on it; the mode is not used.
    return std::none_of(mBeds.begin(), mBeds.end(),
                        [i, j](const std::unique_ptr<Plant>& bed)
                        { return bed->HasCrop() && bed->GetWalkI() == i && bed->GetWalkJ() == j; });
}

bool EntityGarden::Interact(std::uint8_t /*mode*/, std::int32_t i, std::int32_t j)
{
    // The first bed with a crop on the cell loses that crop; true is returned even when no bed
    // matched.
    for (std::unique_ptr<Plant>& bed : mBeds)
    {
        if (bed->HasCrop() && bed->GetWalkI() == i && bed->GetWalkJ() == j)
        {
            Korrin::PlaySoundOnce("Stealing");
            bed->SetType(Plant::kEmpty);
            break;
        }
    }
    return true;
}

void EntityGarden::MarkFirstUnmarkedBed()
{
    for (std::unique_ptr<Plant>& bed : mBeds)
    {
        if (bed->HasCrop() && bed->GetSownMark() == 0)
        {
            // The mark takes the crop's id, and each call marks at most one bed.
            bed->SetSownMark(bed->GetCrop());
            return;
        }
    }
}

void EntityGarden::FillFirstEmptyBed(std::uint8_t fruits)
{
    for (std::unique_ptr<Plant>& bed : mBeds)
    {
        if (bed->HasCrop() && bed->GetFruitCount() == 0)
        {
            // A bed grows, draws and saves at most kMostFruits fruits.
            bed->SetFruitCount(std::min(fruits, Plant::kMostFruits));
            return;
        }
    }
}

std::uint8_t EntityGarden::IsCurrentBedRipe(std::uint8_t& count)
{
    // An out-of-range index, such as kNoBed, returns 0 and leaves count unchanged.
    if (mCurrentBed >= kBeds)
    {
        return 0;
    }
    Plant& bed = *mBeds[mCurrentBed];
    // The count is reported even for an unripe bed; the crop id is returned only for a ripe bed
    // that has fruits.
    count = bed.GetFruitCount();
    return bed.HasCrop() && bed.GetFruitCount() > 0 && bed.IsRipe() ? bed.GetCrop() : 0;
}

void EntityGarden::HarvestCurrentBed()
{
    if (mCurrentBed >= kBeds)
    {
        return;
    }
    Plant& bed = *mBeds[mCurrentBed];
    if (bed.HasCrop() && bed.GetFruitCount() > 0 && bed.IsRipe())
    {
        // This uses the same test as IsCurrentBedRipe, so fruit is taken only from a ripe bed that
        // has fruits.
        bed.TakeFruit();
    }
}

bool EntityGarden::IsPointInside(const Korrin::Vector2& point)
{
    const Korrin::Vector2 centre{(mRect.left + mRect.right) / 2.0f, (mRect.top + mRect.bottom) / 2.0f};
    HintManager* hints = HintManager::Peek();
    if (IsForSale())
    {
        // While the garden is for sale, only the buy hint shows, centred on the rectangle.
        if (!Entity::IsPointInside(point))
        {
            return false;
        }
        if (hints != nullptr)
        {
            hints->Show("BuyTableGardenHint", 1, centre);
        }
        return true;
    }
    if (!Entity::IsPointInside(point))
    {
        return false;
    }
    HintManager::HintRecord* record = hints != nullptr ? hints->GetByName("GardenHint") : nullptr;
    if (record != nullptr)
    {
        // The hint stands beside the garden, on the side its own corner opens to.
        const float shift = mRect.Width() / 2.0f - 30.0f;
        const std::uint32_t corner = record->hint->GetCornerType();
        const float x =
            corner == Hint::kLowerRight || corner == Hint::kUpperRight ? centre.x - shift : centre.x + shift;
        hints->Show("GardenHint", 1, {x, centre.y});
    }
    return true;
}

bool EntityGarden::TryClick()
{
    // Nothing happens unless the left button has just gone down, neither the click lock nor the
    // freeze is set, and the pointer is over the garden.
    if (!LeftButtonWentDown() || InputLocks::fieldClicksLocked || InputLocks::levelFrozen ||
        mHover <= FieldObject::kNone)
    {
        return false;
    }
    Korrin::PlaySoundOnce(IsForSale() ? "Board" : "Garden");
    // A click that follows a click on the gardener opens the gardener's page; any other click
    // opens the garden's page.
    SetPanelMode(GetPanelMode() == kGardenerClicked ? kGardenerPage : kGardenPage);
    ChangeGui();
    mPressed = 1;
    if (mWorker != nullptr)
    {
        mWorker->SetPressed(1);
    }
    return true;
}

void EntityGarden::Save(Korrin::BinaryWriter& out)
{
    Entity::Save(out);
    out.WriteF32(mDecisionTimer);
    out.WriteU8(mForSale);
    out.WriteF32(mSaleCountdown);
    out.WriteU8(mConstructing);
    out.WriteU8(mUnattended);
    // The field order must match Load exactly: timer, sale flag, countdown, construction,
    // unattended, bed index and loop, then each bed.
    out.WriteU32(mCurrentBed);
    const AniMeshContainer* stage = CurrentStage();
    // Without a stage mesh, the loop value read at load is written back unchanged.
    out.WriteU8(stage != nullptr ? stage->GetLoop() : mLoadedLoop);
    for (std::unique_ptr<Plant>& bed : mBeds)
    {
        bed->Save(out);
    }
}

void EntityGarden::Load(Korrin::BinaryReader& in)
{
    Entity::Load(in);
    const float timer = in.ReadF32();
    const std::uint8_t forSale = in.ReadU8();
    const float countdown = in.ReadF32();
    const std::uint8_t constructing = in.ReadU8();
    const std::uint8_t unattended = in.ReadU8();
    const std::uint32_t bed = in.ReadU32();
    const std::uint8_t loop = in.ReadU8();
    // Every flag must be 0 or 1, both timers must be finite, and the countdown must not be below
    // kNoDismissal; the bed index may be as high as kNoBed.
    const bool flags = forSale <= 1 && constructing <= 1 && unattended <= 1 && loop <= 1;
    const bool timers = std::isfinite(timer) && std::isfinite(countdown) && countdown >= kNoDismissal;
    // An upgrade level of kStages or more, as left by Entity::Load, is refused rather than shown
    // as the last stage.
    if (!in.Ok() || !flags || !timers || bed > kNoBed || mUpgradeLevel >= kStages)
    {
        in.Fail();
        return;
    }
    // The beds are read before any garden field is assigned, so a failed read leaves the garden's
    // own fields as they were.
    for (std::unique_ptr<Plant>& plant : mBeds)
    {
        plant->Load(in);
    }
    if (!in.Ok())
    {
        return;
    }
    mDecisionTimer = timer;
    mForSale = forSale;
    mSaleCountdown = countdown;
    mConstructing = constructing;
    mCurrentBed = bed;
    mLoadedLoop = loop;
    if (AniMeshContainer* stage = CurrentStage())
    {
        // The stage restarts at time 0 with the saved loop flag.
        stage->SetLoop(loop);
        stage->SetAnimationTime(0.0f);
    }
    // Applied through SetUnattended so that the tiles, mesh frames and table follow the loaded
    // state.
    SetUnattended(unattended != 0);
}
