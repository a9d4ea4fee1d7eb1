/*
 * Holds the per-level tutorial routines that Education::Update runs through AppointTips before it
 * shows a tip. Each routine is chosen by the window asked for and the level number. It makes a
 * group current with EnterGroup, then reads one field object's watched state, the money in play
 * and the selection. From these it moves the group's cursor forward with NextTip or back with
 * BackTo, or arms, locks or hides the current tip. As each routine acts within one call, a step
 * whose condition already holds can advance several tips in one frame.
 */
#include "engine/Util/Vector2.h"
#include "game/GUI/GameGuiManager.h"
#include "game/Game/Education.h"
#include "game/Game/Field/EntityType.h"
#include "game/Game/Field/FieldObject.h"
#include "game/Game/Field/GameField.h"
#include "game/Game/Level.h"
#include "game/Game/LevelContent.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/WatchedEntity.h"
#include "game/Pers/PersManager.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/InputLocks.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace
{

// The entity type watched by the level-4 routine.
constexpr std::uint8_t kJuicer = 30;
constexpr std::int32_t kWellMoney = 15;
constexpr std::int32_t kGardenerMoney = 5;
constexpr std::int32_t kRopeMoney = 120;
constexpr std::int32_t kJuicerMoney = 70;
constexpr float kFirstMoneyDelay = 3.0f;
constexpr float kIdleBuyerTipRise = 50.0f;
constexpr std::int32_t kRopeTileI = 4;
constexpr std::int32_t kRopeTileJ = 11;

// Without a running level, a default WatchedEntity.
WatchedEntity Watch(std::uint8_t type)
{
    const Level* level = Level::Peek();
    return level != nullptr ? level->GetContent().Watch(*level, type) : WatchedEntity{};
}

bool OwnPage(const FieldObject& entity)
{
    // Selected with panel mode 0; WorkerPage below asks for mode 1.
    return entity.IsSelected() && entity.GetPanelMode() == 0;
}

bool WorkerPage(const FieldObject& entity)
{
    return entity.IsSelected() && entity.GetPanelMode() == 1;
}

// A storehouse or shop holding goods that show.
bool HasGoods(std::uint8_t type)
{
    return Watch(type).holdsGoods;
}

} // namespace

void Education::AppointTips()
{
    // Tutorials with level routines switched off leave the group as Update finds it.
    if (!mLevelRoutines)
    {
        return;
    }
    const std::uint8_t window = OpenWindow();
    const std::uint16_t level = LevelNumber();
    if (window == GameGuiManager::kNoWindow)
    {
        switch (level)
        {
        case 1:
            AppointTipsLevel1();
            break;
        case 2:
            AppointmentTipsIndexLevel2();
            break;
        // Level 3 runs the thief routine while group 1 is unfinished and the character manager
        // reports a hiding thief; otherwise it runs the rope routine.
        case 3:
        {
            PersManager* characters = PersManager::Peek();
            const auto thieves = mGroups.find(kSecondGroup);
            if (characters != nullptr && thieves != mGroups.end() && !IsGroupDone(thieves->second) &&
                characters->IsThiefHiding())
            {
                AppointTipsThief();
            }
            else
            {
                AppointmentTipsIndexLevel3();
            }
            break;
        }
        case 4:
            AppointmentTipsIndexLevel4();
            break;
        case 8:
            AppointTipsLevel8();
            break;
        case 21:
            AppointTipsLevel21();
            break;
        default:
            break;
        }
    }
    else if (window == GameGuiManager::kStoreHouse)
    {
        if (level == 1)
        {
            AppointTipsLevel1Store();
        }
        else if (level == 21)
        {
            AppointTipsLevel21Store();
        }
    }
    else
    {
        // Any other window makes group 0 current and runs no routine; the storehouse window on
        // other levels changes nothing.
        mCurrentGroup = kTipGroup;
    }
}

void Education::AppointTipsLevel1()
{
    if (!EnterGroup(kTipGroup))
    {
        return;
    }
    Group& group = *CurrentGroup();
    const WatchedEntity garden = Watch(EntityType::kGarden);
    // Step 1 waits for the garden to be selected, then advances and falls into step 2's check in
    // the same frame; NextTip returning false means the group has just ended.
    if (group.local == 1)
    {
        if (garden.object == nullptr || !garden.object->IsSelected())
        {
            return;
        }
        if (!NextTip())
        {
            return;
        }
    }
    switch (group.local)
    {
    // Step 2 advances once the garden's own page is open and it has a task; leaving that page
    // sends it back to step 1.
    case 2:
        if (garden.object != nullptr && OwnPage(*garden.object))
        {
            if (garden.tasks > 0)
            {
                NextTip();
            }
        }
        else
        {
            BackTo(1);
        }
        break;
    // Goods in the storehouse arm this tip; failing that, goods in the shop skip it.
    case 3:
        if (HasGoods(EntityType::kStorehouse))
        {
            ArmCurrentTip();
        }
        else if (HasGoods(EntityType::kShop))
        {
            NextTip();
        }
        break;
    // Step 4 arms and locks as soon as a buyer is on the field and the level is not already held.
    case 4:
    {
        const PersManager* characters = PersManager::Peek();
        if (characters != nullptr && characters->GetBuyersOnField() > 0 && !InputLocks::levelFrozen)
        {
            ArmCurrentTipLocked();
        }
        break;
    }
    case 5:
    {
        TipEvent& event = group.events[group.local];
        // Step 5 first sets a 3-second delay on the first frame with money in play; Update counts
        // it down and shows the tip. Once the timer is at 0 and money remains, the routine arms it
        // again and holds the level.
        if (event.timer == kUnarmed && LevelTaskInfo::MoneyInPlay() > 0)
        {
            event.timer = kFirstMoneyDelay;
        }
        else if (event.timer <= 0.0f && LevelTaskInfo::MoneyInPlay() > 0 && !InputLocks::levelFrozen)
        {
            ArmCurrentTipLocked();
        }
        break;
    }
    default:
        break;
    }
}

void Education::AppointTipsLevel1Store()
{
    if (!EnterGroup(kSecondGroup))
    {
        return;
    }
    // Group 1's storehouse-window tip is armed only while the storehouse holds goods.
    if (HasGoods(EntityType::kStorehouse))
    {
        ArmCurrentTip();
    }
}

void Education::AppointmentTipsIndexLevel2()
{
    if (!EnterGroup(kTipGroup))
    {
        return;
    }
    const WatchedEntity garden = Watch(EntityType::kGarden);
    // The garden must be found and known, and the well found; otherwise the routine reports and
    // stops.
    if (garden.object == nullptr || !garden.known)
    {
        ReportMissing("Education::AppointmentTipsIndexLevel2() Error with entGarden", 306);
        return;
    }
    const WatchedEntity well = Watch(EntityType::kWaterWell);
    if (well.object == nullptr)
    {
        ReportMissing("Education::AppointmentTipsIndexLevel2() Error with entWaterwell", 311);
        return;
    }
    const std::uint32_t step = CurrentGroup()->local;
    const std::int32_t money = LevelTaskInfo::MoneyInPlay();
    const std::size_t wellTasks = well.tasks;
    // Steps 0 to 6 follow the garden and later steps the well; step 5 can jump straight to 8.
    if (step <= 6)
    {
        StepLevel2GardenerTips(step, garden, money);
    }
    else
    {
        StepLevel2WellTips(step, *well.object, money, wellTasks);
    }
    // Stored after the step runs, so step 10 compares this frame's task count with the one seen
    // last frame; the cast keeps only the low byte.
    sRememberedWellCount = static_cast<std::uint8_t>(wellTasks);
}

void Education::StepLevel2GardenerTips(std::uint32_t step, const WatchedEntity& garden, std::int32_t money)
{
    switch (step)
    {
    // Each step moves forward when its action is seen and back when the player undoes it, for
    // example closing the own page at step 1 returns to step 0.
    case 0:
        if (OwnPage(*garden.object))
        {
            NextTip();
        }
        break;
    case 1:
        // Step 1 advances once forSale is false.
        if (!garden.forSale)
        {
            NextTip();
        }
        else if (!OwnPage(*garden.object))
        {
            BackTo(0);
        }
        break;
    case 2:
        if (garden.object->IsSelected())
        {
            NextTip();
        }
        break;
    case 3:
        if (!garden.object->IsSelected())
        {
            BackTo(2);
        }
        else if (WorkerPage(*garden.object))
        {
            NextTip();
        }
        break;
    case 4:
    {
        // Step 4 advances once workerActive is set, and returns to 3 if the worker page closes
        // first.
        if (garden.workerActive)
        {
            NextTip();
        }
        else if (!WorkerPage(*garden.object))
        {
            BackTo(3);
        }
        break;
    }
    case 5:
        if (money >= kGardenerMoney)
        {
            // With at least 5 money, step 5 tries to skip three tips, stopping early if the group
            // ends. The arm below then acts on whatever tip is current: for example, money 7 at
            // step 5 moves the cursor to 8, and tip 8 is armed if the own page is open.
            for (int skipped = 0; skipped < 3 && NextTip(); ++skipped)
            {
            }
        }
        if (OwnPage(*garden.object))
        {
            ArmCurrentTip();
        }
        break;
    case 6:
        if (money >= kGardenerMoney)
        {
            NextTip();
        }
        break;
    default:
        break;
    }
}

void Education::StepLevel2WellTips(std::uint32_t step, const FieldObject& well, std::int32_t money,
                                   std::size_t wellTasks)
{
    switch (step)
    {
    // Step 8 hides the hint while the well already has tasks or money is under 15; otherwise
    // selecting the well advances, and until then the tip stays armed.
    case 8:
        if (wellTasks > 0 || money < kWellMoney)
        {
            HideCurrentHint();
        }
        else if (well.IsSelected())
        {
            NextTip();
        }
        else
        {
            ArmCurrentTip();
        }
        break;
    case 9:
        // Step 9 goes back to 8 if money drops below 15, or if the well is deselected while it has
        // no tasks.
        if (money < kWellMoney)
        {
            BackTo(8);
        }
        else if (well.IsSelected())
        {
            NextTip();
        }
        else if (wellTasks == 0)
        {
            BackTo(8);
        }
        else
        {
            ArmCurrentTip();
        }
        break;
    case 10:
        // Step 10 advances when the well's task count rose since the last frame, for example from
        // 0 to 1. Before the routine has ever run, the remembered 255 blocks this unless the count
        // is above 255.
        if (wellTasks > sRememberedWellCount)
        {
            NextTip();
        }
        else if (money < kWellMoney)
        {
            BackTo(8);
        }
        else if (!well.IsSelected())
        {
            BackTo(9);
        }
        break;
    default:
        break;
    }
}

void Education::AppointmentTipsIndexLevel3()
{
    if (!EnterGroup(kTipGroup))
    {
        return;
    }
    const WatchedEntity rope = Watch(EntityType::kRope);
    if (rope.object == nullptr || !rope.known)
    {
        ReportMissing("Education::AppointmentTipsIndexLevel3() Error with ent", 488);
        return;
    }
    // With under 120 money the hint is hidden and no step runs.
    if (LevelTaskInfo::MoneyInPlay() < kRopeMoney)
    {
        HideCurrentHint();
        return;
    }
    const Level* level = Level::Peek();
    const GameField* field = level != nullptr ? level->GetGameField() : nullptr;
    // The rope counts as built when the field holds a rope kind other than 0 at tile (4, 11).
    const bool ropeBuilt = field != nullptr && field->GetRopeKind(kRopeTileI, kRopeTileJ) != 0;
    const std::int32_t lastPoint = rope.ropePoints;
    Group& group = *CurrentGroup();
    switch (group.local)
    {
    case 0:
        // A built rope at step 0 skips two tips, to step 2, if the first NextTip leaves the group
        // open. The pressed check below still runs afterwards and advances from wherever the
        // cursor is.
        if (ropeBuilt && NextTip())
        {
            NextTip();
        }
        if (rope.object->GetPressed() == lastPoint)
        {
            NextTip();
        }
        break;
    case 1:
        // Step 1 advances on a built rope, and returns to 0 when the pressed value no longer
        // equals ropePoints.
        if (ropeBuilt)
        {
            NextTip();
        }
        else if (rope.object->GetPressed() != lastPoint)
        {
            BackTo(0);
        }
        break;
    default:
        break;
    }
}

void Education::AppointTipsThief()
{
    if (!EnterGroup(kSecondGroup))
    {
        return;
    }
    // The routine arms only the first thief tip, and that tip holds the level.
    if (CurrentGroup()->local == 0)
    {
        ArmCurrentTipLocked();
    }
}

void Education::AppointmentTipsIndexLevel4()
{
    if (!EnterGroup(kTipGroup))
    {
        return;
    }
    const WatchedEntity juicer = Watch(kJuicer);
    if (juicer.object == nullptr || !juicer.known)
    {
        ReportMissing("Education::AppointmentTipsIndexLevel4() Error with entJuice", 574);
        return;
    }
    Group& group = *CurrentGroup();
    switch (group.local)
    {
    // The same pattern as the level-2 garden steps 0 and 1, applied to the kJuicer entity.
    case 0:
        if (OwnPage(*juicer.object))
        {
            NextTip();
        }
        break;
    case 1:
        if (!juicer.forSale)
        {
            NextTip();
        }
        else if (!OwnPage(*juicer.object))
        {
            BackTo(0);
        }
        break;
    case 2:
        // Step 2 advances once the juicer has a task. With its own page open and at least 70 money
        // the tip is armed; otherwise the hint is hidden.
        if (juicer.tasks > 0)
        {
            NextTip();
        }
        else if (OwnPage(*juicer.object) && LevelTaskInfo::MoneyInPlay() >= kJuicerMoney)
        {
            ArmCurrentTip();
        }
        else
        {
            HideCurrentHint();
        }
        break;
    default:
        break;
    }
}

void Education::AppointTipsLevel8()
{
    if (!EnterGroup(kTipGroup))
    {
        return;
    }
    const PersManager* characters = PersManager::Peek();
    Korrin::Vector2 buyer;
    // At step 0, when the character manager reports an idle walking buyer, the tip is moved 50
    // units above the position written into buyer, then armed.
    if (CurrentGroup()->local == 0 && characters != nullptr && characters->IsPersWalkIdle(&buyer))
    {
        if (TipEvent* event = GetCurrentEvent())
        {
            event->hintPos = {buyer.x, buyer.y - kIdleBuyerTipRise};
        }
        ArmCurrentTip();
    }
}

void Education::AppointTipsLevel21()
{
    // Only makes group 0 current; its tips run on the timers their script gave them.
    EnterGroup(kTipGroup);
}

void Education::AppointTipsLevel21Store()
{
    // The tips of the field end for good once the storehouse window opens.
    if (const auto first = mGroups.find(kTipGroup); first != mGroups.end() && !first->second.events.empty())
    {
        Group& group = first->second;
        group.finished = 1;
        group.local = static_cast<std::uint32_t>(group.events.size() - 1);
        // The last tip is left unarmed, as at the end of NextTip.
        group.events[group.local].timer = kUnarmed;
    }
    if (!EnterGroup(kSecondGroup))
    {
        return;
    }
    Group& group = *CurrentGroup();
    if (group.local != 0)
    {
        return;
    }
    // At step 0, group 1's first tip is armed every frame, and it advances once the storehouse
    // page is open.
    group.events[0].timer = 0.0f;
    const RunningGame* main = RunningGame::Peek();
    const GameGuiManager* windows = main != nullptr ? main->GetGameGuiManager() : nullptr;
    if (windows != nullptr && windows->IsStorehousePageOpen())
    {
        NextTip();
    }
}
