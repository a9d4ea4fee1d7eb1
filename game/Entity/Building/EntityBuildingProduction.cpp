// The production side of EntityBuilding: runs, the worker's planning step, the per-frame update, the
// sale of the worker, buying and upgrading.
#include "engine/Gui/GuiContainer.h"
#include "engine/Gui/GuiElement.h"
#include "engine/Gui/GuiImage.h"
#include "engine/Log/LogLine.h"
#include "engine/Log/LogManager.h"
#include "engine/Particle/BaseParticleSystem.h"
#include "engine/Particle/ParticleSystem.h"
#include "engine/Render/AnimatedMesh.h"
#include "engine/Render/AnimatedSprite.h"
#include "engine/Sound/PlaySoundOnce.h"
#include "engine/Util/Rect.h"
#include "engine/Util/Vector2.h"
#include "game/Entity/Building/BuildingKind.h"
#include "game/Entity/Building/BuildingWorker.h"
#include "game/Entity/Building/EntityBuilding.h"
#include "game/Entity/Entity.h"
#include "game/Entity/EntityManager.h"
#include "game/Entity/EntityTask.h"
#include "game/Entity/EntityWorker.h"
#include "game/Entity/LevelLookup.h"
#include "game/Entity/Storehouse/EntityStorehouse.h"
#include "game/Entity/Storehouse/StoreCellManager.h"
#include "game/Game/Field/FieldObject.h"
#include "game/Game/GamePanel.h"
#include "game/Game/GameParticleManager.h"
#include "game/Game/Level.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/Tables/GameTables.h"
#include "game/Util/AniMeshContainer.h"
#include "game/Util/HintArrow.h"
#include "game/Util/RotateMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace
{

// Work drained per second of a run at each upgrade level: UpdateWork subtracts this times dt from
// mRemainingWork, indexing with the level capped at kLevels - 1.
constexpr std::array<float, EntityBuilding::kLevels> kRunSpeed{4.0f, 8.0f, 16.0f};
// Playback speed of the level mesh at each upgrade level; UpdateMeshes multiplies dt by it, with
// the level capped at 2.
constexpr std::array<float, EntityBuilding::kLevels> kMeshSpeed{0.8f, 1.0f, 1.2f};
// The first goods of each block of three that an order can name.
constexpr std::array<std::uint8_t, 11> kProductBlocks{89, 92, 95, 98, 101, 104, 107, 110, 115, 119, 122};
// The sale timer is raised to at least this while the worker page shows the sale bar, so the bar
// never starts from nothing.
constexpr float kSalePageStart = 0.13f;
// The sale bar's source rect runs from left = kSaleBarRight - trunc(kSaleBarWidth * timer) to
// kSaleBarRight. For example, a timer of 0.5 gives 310 - trunc(147.5) = 163.
constexpr Korrin::Vector2 kSaleBarPosition{470.0f, 53.0f};
constexpr float kSaleBarRight = 310.0f;
constexpr float kSaleBarWidth = 295.0f;
constexpr float kSaleBarTop = 465.0f;
constexpr float kSaleBarBottom = 504.0f;
// V offset per second added to the four corner vertices of part 4 of kind 30 while a run's work
// remains.
constexpr float kJuicerScroll = 0.5f;
// Rotation speed handed to RotateMesh for the wheel part of kind 26.
constexpr float kPartWheelSpeed = 1.5f;
// Working sprite frames per second: mWorkingFrameTime grows by dt times this.
constexpr float kWorkingFrames = 7.0f;
// Particle kind, cast to NameParticles, shown where a sold worker stood.
constexpr std::uint8_t kSaleEffect = 3;

// Null when there is no entity manager or when the entity registered as kStorehouse is not an
// EntityStorehouse.
EntityStorehouse* FindStorehouse()
{
    EntityManager* entities = LevelLookup::Entities();
    return entities != nullptr ? dynamic_cast<EntityStorehouse*>(entities->GetEntity(Entity::kStorehouse))
                               : nullptr;
}

// The block of three that holds an order's goods; 0 for goods no order starts a run of.
std::uint8_t BlockStart(std::uint8_t goods)
{
    // Blocks are not contiguous. Goods 93 lies in 92..94 and returns 92, while goods 113 lies
    // between 110..112 and 115..117 and returns 0.
    for (const std::uint8_t first : kProductBlocks)
    {
        if (goods >= first && goods < first + 3)
        {
            return first;
        }
    }
    return 0;
}

// The part of the level mesh whose texture shows the working sprite, by kind and level; -1 for none.
int WorkingPart(std::uint8_t type, std::uint16_t level)
{
    // Only three kinds have a working part. For kind 46 the part moves from 2 to 0 at level 2, and
    // for kind 50 level 1 uses part 6 while the others use 7.
    switch (type)
    {
    case 38:
        return 3;
    case 46:
        return level < 2 ? 2 : 0;
    case 50:
        return level == 1 ? 6 : 7;
    default:
        return -1;
    }
}

} // namespace

float EntityBuilding::MeshTime(AniMeshContainer& mesh)
{
    // A still part rests at 0 whatever the time, so the part with the longest animation stands for the
    // mesh: it is the last to stop, and its stop opens the door after a run.
    const Korrin::AnimatedMesh* longest = nullptr;
    float length = 0.0f;
    for (std::size_t index = 0; index < mesh.GetEntityCount(); ++index)
    {
        const AniMeshContainer::Entity* part = mesh.GetEntity(static_cast<int>(index));
        if (part == nullptr || part->mesh == nullptr || part->mesh->GetFrames().empty())
        {
            continue;
        }
        // A part's animation length is the time of its last keyframe.
        const float partLength = part->mesh->GetFrames().back().time;
        if (partLength > length)
        {
            longest = part->mesh;
            length = partLength;
        }
    }
    // With no part that has keyframes, the container's own animation time is used.
    return longest != nullptr ? longest->GetTime() : mesh.GetAnimationTime();
}

bool EntityBuilding::RemoveTask(std::uint8_t index, bool refund)
{
    // An index past the orders reads as goods 0, which fails the range check below and leaves the
    // runs unchanged.
    const std::uint8_t goods = index < mTasks.size() ? mTasks[index] : 0;
    // Idle means no work has progressed and the worker's hands are empty.
    const bool idle = mWorkProgress == 0.0f && BuildingWorker::GetCarriedGoods(mWorker) == 0;
    // Only when no run is set: the removed order's place in its block becomes the runs left. For
    // example, goods 100 in block 98 sets 2, and FinishRun then counts it down.
    if (mRunsLeft == kNoRun && idle && goods >= 89 && goods <= 124)
    {
        if (const std::uint8_t first = BlockStart(goods); first != 0)
        {
            mRunsLeft = goods - first;
        }
    }
    // A refunding removal while idle drops any run, including one set just above.
    if (refund && idle)
    {
        mRunsLeft = kNoRun;
    }
    if (Korrin::LogManager* log = Korrin::LogManager::Peek())
    {
        log->Write(" GGG %i", mRunsLeft);
    }
    // The order itself is removed by the base class; this method only adjusts mRunsLeft first.
    return EntityTask::RemoveTask(index, refund);
}

bool EntityBuilding::GetWalkTarget(WalkTarget* out, std::uint8_t mode)
{
    if (mode == 0)
    {
        if (out != nullptr)
        {
            *out = {mSide == 0 ? mWalkI : mWalkI - 3, mWalkJ, this};
        }
        return true;
    }
    // Mode 1 is the storehouse errand, and it needs a worker.
    if (mode != 1 || mWorker == nullptr)
    {
        return false;
    }
    const bool emptyHanded = BuildingWorker::GetCarriedGoods(mWorker) == 0;
    // A trip is offered only for a waiting order, an open door, no run under way and empty hands.
    if (!mTasks.empty() && IsDoorOpen() && mRunsLeft == kNoRun && emptyHanded)
    {
        EntityStorehouse* store = FindStorehouse();
        if (store == nullptr)
        {
            return false;
        }
        if (StorehouseHasInputs())
        {
            // Out is filled by the storehouse's own mode 0 target; its result is not looked at,
            // and true follows whenever the inputs are in stock.
            store->GetWalkTarget(out, 0);
            BuildingWorker::SetDream(mWorker, -1);
            return true;
        }
        // The worker shows the bubble of the missing input and stays put.
        BuildingWorker::SetDream(mWorker, GetMissingInputBubble());
        return false;
    }
    // With no orders and empty hands, any bubble is cleared.
    if (mTasks.empty() && emptyHanded)
    {
        BuildingWorker::SetDream(mWorker, -1);
    }
    return false;
}

bool EntityBuilding::StorehouseHasInputs() const
{
    EntityStorehouse* store = FindStorehouse();
    if (store == nullptr || mKind == nullptr)
    {
        return false;
    }
    const StoreCellManager& cells = store->GetCells();
    if (!cells.HasGoods(mKind->firstInput))
    {
        return false;
    }
    // The second input counts only for a worker of kFairyType. mWorker is dereferenced here, and
    // GetWalkTarget checks it before calling.
    return mWorker->GetType() != kFairyType || cells.HasGoods(mKind->secondInput);
}

void EntityBuilding::FinishRun()
{
    // Each worker entry through the door counts off one run; going past zero ends the order.
    --mRunsLeft;
    if (mRunsLeft < 0)
    {
        // A negative rate lets UpdateWork run the progress back to 0 and then zero the rate, which
        // makes the building idle again.
        mWorkRate = -1.0f;
        if (mCompletion != nullptr)
        {
            for (std::size_t i = 0; i < mCompletion->GetEmitterCount(); ++i)
            {
                // Completion emitters stop looping and so fade out after their current cycle.
                mCompletion->GetBaseParticleSystem(i)->GetSettings().loop = false;
            }
        }
        mRunsLeft = kNoRun;
    }
}

void EntityBuilding::WorkerStep(float dt)
{
    // The planning step runs once per kWorkerStep seconds. The timer resets to 0, so the time over
    // the step is dropped.
    mWorkerStepTimer += dt;
    if (mWorkerStepTimer <= kWorkerStep)
    {
        return;
    }
    mWorkerStepTimer = 0.0f;
    // An inactive or busy worker is left to finish what it is doing.
    if (!BuildingWorker::IsActive(mWorker) || BuildingWorker::IsBusy(mWorker))
    {
        return;
    }
    WalkTarget door;
    GetWalkTarget(&door, 0);
    // The order of checks matters: a pending first visit comes before anything else, then entering
    // the building, then errands.
    if (BuildingWorker::IsFirstVisitPending(mWorker))
    {
        SendWorkerOnFirstVisit(door, dt);
        return;
    }
    const std::uint8_t carried = BuildingWorker::GetCarriedGoods(mWorker);
    if (TakeWorkerIn(door, carried))
    {
        return;
    }
    SendWorkerOnErrand(door, carried, dt);
}

void EntityBuilding::SendWorkerOnFirstVisit(const WalkTarget& door, float dt)
{
    Korrin::LogLine("EntityBuilding:: GetFirstBuy (бежим к зданию)");
    Korrin::LogLine("EntityBuilding:: Нечего  GetFirstBuy");
    if (BuildingWorker::GoTo(mWorker, door, 0))
    {
        Korrin::LogLine("EntityBuilding:: GOOO");
        BuildingWorker::SetDream(mWorker, -1);
        BuildingWorker::SetBusy(mWorker, true);
        return;
    }
    Korrin::LogLine("EntityBuilding:: DREAM");
    BuildingWorker::SetDream(mWorker, kNothingToDo);
    BuildingWorker::PlayIdle(mWorker, dt);
}

bool EntityBuilding::TakeWorkerIn(const WalkTarget& door, std::uint8_t carried)
{
    // Entry needs finished work (progress exactly 1), an open door and empty hands.
    if (mWorkProgress != 1.0f || !IsDoorOpen() || carried != 0)
    {
        return false;
    }
    std::int32_t i = 0;
    std::int32_t j = 0;
    mWorker->GetIJ(i, j);
    // The worker must already stand on the door cell.
    if (i != door.I || j != door.J)
    {
        return false;
    }
    Korrin::LogLine("EntityBuilding:: бежим в дом");
    BuildingWorker::StartAction(mWorker, 0);
    // StartAction comes before FinishRun, so the worker starts its action before the run is
    // counted off.
    FinishRun();
    return true;
}

void EntityBuilding::SendWorkerOnErrand(const WalkTarget& door, std::uint8_t carried, float dt)
{
    WalkTarget store;
    // The storehouse trip is tried first; fairies walk there with mode 1 and other workers with
    // mode 0.
    if (GetWalkTarget(&store, 1))
    {
        Korrin::LogLine("EntityBuilding:: проверяем ест ли задание и че нить на склад");
        if (BuildingWorker::GoTo(mWorker, store, BuildingWorker::IsFairy(mWorker) ? 1 : 0))
        {
            BuildingWorker::SetBusy(mWorker, true);
            return;
        }
        BuildingWorker::SetDream(mWorker, kNothingToDo);
        BuildingWorker::PlayIdle(mWorker, dt);
        return;
    }
    // A worker holding goods walks them to the door in mode 2. It stays busy unless it holds the
    // building's first product.
    if (carried != 0)
    {
        Korrin::LogLine("EntityBuilding:: со склада бежим к зданию");
        if (BuildingWorker::GoTo(mWorker, door, 2))
        {
            BuildingWorker::SetBusy(mWorker, carried != GetProductGoods(0));
            return;
        }
    }
    // Said only when the worker is sent: an idle building writes no line every 0.3 seconds.
    if (BuildingWorker::GoTo(mWorker, door, 0))
    {
        Korrin::LogLine("EntityBuilding:: Нечего не далаем (бежим к зданию)");
        BuildingWorker::SetBusy(mWorker, false);
    }
    // The idle animation plays whether or not a walk was started.
    BuildingWorker::PlayIdle(mWorker, dt);
}

bool EntityBuilding::Update(float dt)
{
    // The hint arrow animates only over a selected building that is not for sale and has no active
    // worker.
    if (!IsForSale() && !BuildingWorker::IsActive(mWorker) && IsSelected() && mHintArrow &&
        mHintArrow->GetContainer() != nullptr)
    {
        mHintArrow->GetContainer()->Animate(dt);
    }
    if (mSaleTimer > kNoSale)
    {
        UpdateSale(dt);
    }
    // The door frame moves at mDoorRate and is held between 0 and kDoorOpen; UpdateMeshes later
    // forces it to 0 while construction plays.
    mDoorFrame = std::clamp(mDoorFrame + dt * mDoorRate, 0.0f, kDoorOpen);
    // Work is updated before the meshes, so the mesh sees this frame's loop change and remaining
    // work.
    UpdateWork(dt);
    if (mCompletion != nullptr)
    {
        mCompletion->Update(dt);
    }
    UpdateMeshes(dt);
    if (!BuildingWorker::IsActive(mWorker))
    {
        mIdleSign.Update(dt);
    }
    WorkerStep(dt);
    UpdateWorkingLook(dt);
    // The building always reports true.
    return true;
}

void EntityBuilding::UpdateSale(float dt)
{
    // The sale ends once the timer passes 1. The page is updated in the same frame, after EndSale
    // has already reset the timer to kNoSale.
    mSaleTimer += dt * kSaleRate;
    const bool ended = mSaleTimer > 1.0f;
    if (ended)
    {
        EndSale();
    }
    UpdateSalePage(ended);
}

void EntityBuilding::EndSale()
{
    // The goods in the worker's hands go back to the storehouse; inputs that never reached the building
    // cancel their run, so that the next worker can take the next order.
    std::vector<std::uint8_t> goods;
    if (const std::uint8_t carried = BuildingWorker::GetCarriedGoods(mWorker); carried != 0)
    {
        goods.push_back(carried);
        if (BuildingWorker::CarriesBothInputs(mWorker) && mKind != nullptr)
        {
            goods.push_back(mKind->secondInput);
        }
    }
    else if (BuildingWorker::IsBringingOutAUnit(mWorker))
    {
        // FinishRun has already taken this unit off the run: it is the worker's, as if in hand.
        goods.push_back(GetBuildingProduct(mType));
    }
    if (!goods.empty())
    {
        EntityStorehouse* store = FindStorehouse();
        for (const std::uint8_t item : goods)
        {
            if (store == nullptr || !store->GetCells().PutGoodsInstant(item))
            {
                if (Korrin::LogManager* log = Korrin::LogManager::Peek())
                {
                    log->Write("EntityBuilding: no room in the storehouse for goods %u of a sold worker",
                               static_cast<unsigned>(item));
                }
            }
        }
        BuildingWorker::SetCarriedGoods(mWorker, 0);
    }
    // A run is refunded only when it was set but no work has started and nothing is running.
    if (mRunsLeft != kNoRun && mWorkProgress == 0.0f && mWorkRate == 0.0f)
    {
        RefundCancelledRun();
        mRunsLeft = kNoRun;
    }
    if (mWorker != nullptr)
    {
        mWorker->SetActive(false);
    }
    SetWorkerInside(false);
    mIdleSign.SetAnimationTime(0.0f);
    // The door starts closing.
    mDoorRate = -kDoorRate;
    if (LevelTaskInfo* task = LevelTaskInfo::Peek())
    {
        // Half the hire price comes back, with integer division: a price of 75 returns 37.
        task->AddMoney(WorkerHirePrice() / 2);
    }
    // Resetting the timer keeps Update from calling UpdateSale again.
    mSaleTimer = kNoSale;
    if (GameParticleManager* effects = GameParticleManager::Peek(); effects && mWorker)
    {
        effects->AddParticleToDQ(static_cast<NameParticles>(kSaleEffect), mWorker->GetPosition());
    }
    Korrin::PlaySoundOnce("sale_character");
}

// A run whose inputs never reached the building is its whole order: its runs left still name the order
// of its block, whose price goes back to the level's money.
void EntityBuilding::RefundCancelledRun()
{
    // Only 0..2 name a place in a block of three; any other value, kNoRun included, refunds
    // nothing.
    if (mRunsLeft < 0 || mRunsLeft > 2)
    {
        return;
    }
    // A zero price or the lack of level task info refunds nothing.
    const std::uint16_t price = OrderPrice(GetProductGoods(static_cast<std::uint8_t>(mRunsLeft)));
    LevelTaskInfo* task = LevelTaskInfo::Peek();
    if (price != 0 && task != nullptr)
    {
        task->AddMoney(price);
    }
}

void EntityBuilding::UpdateSalePage(bool ended)
{
    GamePanel* panel = GamePanel::Peek();
    // Only the building whose worker the page shows moves its bar: another building's sale would refill
    // the page the player is looking at with its own worker.
    if (panel == nullptr || panel->GetCurrent() != GamePanel::kWorkerPage || panel->GetTabOwner() != this)
    {
        return;
    }
    Korrin::GuiContainer* page = panel->GetPanel(GamePanel::kWorkerPage);
    Korrin::GuiElement* bar = page != nullptr ? page->GetByName("CHAR_CANCEL_PROGRESS") : nullptr;
    if (bar != nullptr && bar->IsVisible())
    {
        if (ended)
        {
            ChangeGui();
        }
        else
        {
            // For example, a timer of 0.05 is raised to 0.13, giving a left edge of 310 -
            // trunc(38.35) = 272.
            mSaleTimer = std::max(mSaleTimer, kSalePageStart);
            bar->SetLocalPosition(kSaleBarPosition);
            if (auto* image = dynamic_cast<Korrin::GuiImage*>(bar))
            {
                const float left = kSaleBarRight - std::trunc(kSaleBarWidth * mSaleTimer);
                image->SetSrcRect({left, kSaleBarTop, kSaleBarRight, kSaleBarBottom});
            }
        }
    }
    // When the sale ends, a building that is the level's pending object also closes the panel page
    // and clears the pending selection, even if the bar was hidden.
    Level* level = Level::Peek();
    if (ended && level != nullptr && level->GetPendingObject() == this)
    {
        panel->SetPanelParam(nullptr, -1, 0, 0, 0);
        panel->SetCurrent(0);
        level->SetPendingObject(nullptr);
        mPressed = kNone;
    }
}

void EntityBuilding::UpdateWork(float dt)
{
    // Progress runs from 0 to 1 at mWorkRate; remaining work drains only while progress is held at
    // 1.
    mWorkProgress += mWorkRate * dt;
    if (mWorkProgress < 0.0f)
    {
        mWorkProgress = 0.0f;
        mWorkRate = 0.0f;
        return;
    }
    if (mWorkProgress <= 1.0f)
    {
        return;
    }
    mWorkProgress = 1.0f;
    BuildingStruct* level = CurrentLevel();
    AniMeshContainer* mesh = level != nullptr ? level->mesh.get() : nullptr;
    // The mesh loop is switched on once, while the run's work is still full.
    if (mesh != nullptr && mesh->GetLoop() == 0 && mRemainingWork == kFullWork)
    {
        Korrin::LogLine("SetLOOP");
        mesh->SetLoop(1);
    }
    // For example, level 1 drains 8 per second, so dt 0.1 removes 0.8.
    mRemainingWork -= kRunSpeed[std::min<std::uint16_t>(mUpgradeLevel, kLevels - 1)] * dt;
    if (mRemainingWork >= 0.0f)
    {
        return;
    }
    // With the work used up, looping stops. The mesh then ends its current cycle, and UpdateMeshes
    // opens the door once it has stopped.
    mRemainingWork = 0.0f;
    if (mesh != nullptr && mesh->GetLoop() != 0)
    {
        Korrin::LogLine("LOOP");
        mesh->SetLoop(0);
        Korrin::PlaySoundOnce("building_finish_work");
        if (mCompletion != nullptr)
        {
            mCompletion->Restart();
            mCompletion->SetLoop(true);
        }
    }
}

void EntityBuilding::UpdateMeshes(float dt)
{
    // While construction plays, it takes the place of the level mesh and keeps the door shut. It
    // stops when its Update returns false or when there is no construction mesh.
    if (mConstructionPlaying != 0)
    {
        mDoorFrame = 0.0f;
        if (mConstruction == nullptr || !mConstruction->Update(dt))
        {
            mConstructionPlaying = 0;
        }
        return;
    }
    BuildingStruct* level = CurrentLevel();
    // Without a current level, running is false.
    const bool running =
        level != nullptr && level->mesh->Update(dt * kMeshSpeed[std::min<std::uint16_t>(mUpgradeLevel, 2)]);
    // The door reopens only after the mesh has stopped with no work left, an active worker, and
    // the door closing.
    if (!running && mRemainingWork == 0.0f && BuildingWorker::IsActive(mWorker) && mDoorRate == -kDoorRate)
    {
        mDoorRate = kDoorRate;
    }
}

std::uint16_t EntityBuilding::WorkingFrame(float frameTime, std::size_t frames)
{
    // A sprite of fewer than two frames has no working frames: it keeps its resting one.
    if (frames < 2 || !(frameTime >= 0.0f))
    {
        return 0;
    }
    // The modulus keeps the value inside 16 bits before the cast.
    const auto clock = static_cast<std::uint16_t>(std::fmod(frameTime, 65536.0f));
    // Working frames cycle through 1..frames-1; frame 0 is the rest. For example, with 5 frames
    // and a time of 9.3: 9 % 4 + 1 = 2.
    return static_cast<std::uint16_t>(clock % (frames - 1) + 1);
}

void EntityBuilding::UpdateWorkingLook(float dt)
{
    BuildingStruct* level = CurrentLevel();
    if (level == nullptr)
    {
        return;
    }
    AniMeshContainer& mesh = *level->mesh;
    // "Working" means work remains in the current run.
    const bool working = mRemainingWork > 0.0f;
    if (working && mType == 30 && mesh.GetEntityCount() > 4)
    {
        if (Korrin::AnimatedMesh* part = mesh.GetEntity(4)->mesh)
        {
            for (const auto& [row, column] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}})
            {
                part->OffsetVertexUV(static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(column),
                                     0.0f, dt * kJuicerScroll);
            }
        }
    }
    if (working && mType == 26)
    {
        // At level 0 the wheel is part 8 if the mesh has more than 8 parts, otherwise -1. Higher
        // levels use 8 minus the level: 7, then 6.
        const int wheel = mUpgradeLevel == 0 ? (mesh.GetEntityCount() > 8 ? 8 : -1) : 8 - mUpgradeLevel;
        if (const AniMeshContainer::Entity* part = mesh.GetEntity(wheel); part && part->mesh)
        {
            RotateMesh(*part->mesh, dt, kPartWheelSpeed, 0.5f, 0.5f);
        }
    }
    const int partIndex = WorkingPart(mType, mUpgradeLevel);
    // Kinds without a working part, levels beyond mWorking, and a missing sprite all keep their
    // texture as it is.
    if (partIndex < 0 || mUpgradeLevel >= mWorking.size() || mWorking[mUpgradeLevel] == nullptr)
    {
        return;
    }
    Korrin::AnimatedSprite& sprite = *mWorking[mUpgradeLevel];
    // A building that is not working shows the resting frame 0.
    std::uint16_t frame = 0;
    if (working)
    {
        // The frame before the step is taken only so that the log below can tell a change.
        const std::uint16_t before = WorkingFrame(mWorkingFrameTime, sprite.GetFrameCount());
        mWorkingFrameTime += dt * kWorkingFrames;
        frame = WorkingFrame(mWorkingFrameTime, sprite.GetFrameCount());
        // Written when the frame changes rather than every frame.
        if (mType == 38 && frame != before)
        {
            if (Korrin::LogManager* log = Korrin::LogManager::Peek())
            {
                log->Write("time=%f size=%u current=%u", static_cast<double>(mWorkingFrameTime),
                           static_cast<unsigned>(sprite.GetFrameCount()), static_cast<unsigned>(frame));
            }
        }
    }
    // A sprite with no frames leaves the texture rect alone.
    if (sprite.GetFrameCount() > 0)
    {
        const Korrin::Rect& rect = sprite.GetFrameRect(frame);
        mesh.SetEntityTextureRect(partIndex, rect.left, rect.top, rect.right, rect.bottom);
    }
}

void EntityBuilding::Buy()
{
    Korrin::PlaySoundOnce("ConstructionOf");
    // The building is no longer for sale, and its construction animation restarts from its first
    // frame.
    mForSale = 0;
    mConstructionPlaying = 1;
    if (mConstruction)
    {
        mConstruction->SetAnimationTime(0.0f);
    }
    mIdleSign.SetAnimationTime(0.0f);
    if (EntityManager* entities = LevelLookup::Entities())
    {
        // A particle effect is added at the building's position.
        entities->AddBuildingUpPS(mX, mY);
    }
    if (GamePanel* panel = GamePanel::Peek())
    {
        // The panel switches to this building's kind.
        panel->SetCurrentByType(mType);
    }
}

void EntityBuilding::UpgradeBuilding()
{
    const std::uint16_t previous = mUpgradeLevel;
    // Upgrade refuses at the cost row's limit and leaves the level unchanged.
    if (!Upgrade())
    {
        return;
    }
    // Orders allowed at once: 3 at level 1 and 5 at level 2; level 0 keeps its current limit.
    if (mUpgradeLevel == 1)
    {
        SetTaskLimit(3);
    }
    else if (mUpgradeLevel == 2)
    {
        SetTaskLimit(5);
    }
    if (EntityManager* entities = LevelLookup::Entities())
    {
        const Korrin::Vector2 offset = GetOffseForUpgradePS();
        entities->AddUpgradePS(mX + offset.x, mY + offset.y);
    }
    // A running work animation goes on in the new look.
    if (previous < mLevels.size() && mUpgradeLevel < mLevels.size())
    {
        AniMeshContainer& from = *mLevels[previous].mesh;
        AniMeshContainer& to = *mLevels[mUpgradeLevel].mesh;
        // Loop state and time come from MeshTime, so the new mesh continues from the longest part
        // of the old one.
        to.SetLoop(from.GetLoop());
        to.SetAnimationTime(MeshTime(from));
    }
}
