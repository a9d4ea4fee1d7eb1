/*
 * Loads a tutorial's tips from a Lua script into numbered groups, each a list of tips with a
 * cursor and a finished flag, and each frame counts down and shows the current group's current tip
 * through the hint manager. Update first lets the level routines in AppointTips pick the group and
 * move its cursor; while the level is held it shows only the tips the state allows. NextTip
 * advances the cursor and ends a group after its last tip. Save and Load walk the groups the
 * script made in map order, so Init must run before Load.
 */
#include "game/Game/Education.h"

#include "engine/App/TimerManager.h"
#include "engine/File/BinaryReader.h"
#include "engine/File/BinaryWriter.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "engine/Log/ReportFileScope.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/CheckedInteger.h"
#include "game/GUI/GameGuiManager.h"
#include "game/Game/LevelTaskInfo.h"
#include "game/Game/SaveLoadManager.h"
#include "game/Shell/RunningGame.h"
#include "game/Util/Hint.h"
#include "game/Util/HintManager.h"
#include "game/Util/InputLocks.h"

#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

void Education::ReportMissing(const char* text, int line)
{
    // Reports under the engine module, tagged with kSource and the given line number.
    Korrin::ReportAndBreak(text, Korrin::kEngineModule, kSource, line);
}

std::uint8_t Education::OpenWindow()
{
    const RunningGame* main = RunningGame::Peek();
    const GameGuiManager* windows = main != nullptr ? main->GetGameGuiManager() : nullptr;
    return windows != nullptr ? windows->GetRequested() : GameGuiManager::kNoWindow;
}

std::uint16_t Education::LevelNumber()
{
    const LevelTaskInfo* task = LevelTaskInfo::Peek();
    return task != nullptr ? task->level : 0;
}

Education::Education(const std::string& scriptFile) : mScriptFile(scriptFile)
{
    if (SaveLoadManager* manager = SaveLoadManager::Peek())
    {
        manager->Register(this);
    }
}

Education::~Education()
{
    if (SaveLoadManager* manager = SaveLoadManager::Peek())
    {
        manager->Unregister(this);
    }
}

void Education::Init()
{
    // The script lives only for this call; what the tips need is copied into mGroups.
    Korrin::LuaScript script;
    script.LoadFile(mScriptFile, Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue list = script.GetGlobal("Education");
    if (!list.Expect(LuaValue::Kind::Table))
    {
        script.ReportMissingTable("Education", "no tips are shown");
        return;
    }
    // The entries in their order in the script: a group keeps its tips in that order.
    list.ForEachElement(
        [this](int /*position*/, const LuaValue& entry)
        {
            // Entries that are not tables are skipped quietly; a table without a numeric iGroup is
            // reported and skipped.
            if (!entry.IsTable())
            {
                return;
            }
            Korrin::LuaStackGuard entryGuard(entry.GetState());
            const LuaValue group = entry.GetField("iGroup");
            if (!group.Expect(LuaValue::Kind::Number))
            {
                Korrin::ReportAndBreak("Cannot Load iGroup (not found)", Korrin::kGameModule, kSource, 74);
                return;
            }
            TipEvent event;
            entry.GetField("hintPos").GetFloat2(event.hintPos.x, event.hintPos.y);
            // Only startTime is checked, so a tip without one stays kUnarmed until a routine arms
            // it; the other fields take whatever ToFloat and ToString give.
            event.eventType = Korrin::CheckedInteger<std::int32_t>(entry.GetField("eventType").ToFloat());
            event.hintName = entry.GetField("hintName").ToString();
            if (const LuaValue start = entry.GetField("startTime"); start.Expect(LuaValue::Kind::Number))
            {
                event.timer = start.ToFloat();
            }
            event.lock = Korrin::CheckedInteger<std::int32_t>(entry.GetField("lock").ToFloat());
            // Any whole number names a group, truncated toward zero; one past 32 bits takes the nearest
            // bound, logged, since no cast can hold it.
            const auto number = static_cast<std::int32_t>(group.ToNumberIn(
                std::numeric_limits<std::int32_t>::lowest(), std::numeric_limits<std::int32_t>::max()));
            // Groups are keyed by number, so entries that share an iGroup append to one group in
            // script order.
            mGroups[number].events.push_back(std::move(event));
        });
}

Education::Group* Education::CurrentGroup()
{
    const auto found = mGroups.find(mCurrentGroup);
    return found != mGroups.end() ? &found->second : nullptr;
}

Education::TipEvent* Education::GetCurrentEvent()
{
    Group* group = CurrentGroup();
    // A missing group, or a cursor at or past the end, yields null.
    if (group != nullptr && group->local < group->events.size())
    {
        return &group->events[group->local];
    }
    // Asked every frame: a damaged tutorial file says so once, as its file, and its tips stay away.
    if (!mBadEventReported)
    {
        // The flag is never cleared, so only the first bad lookup of this tutorial is reported.
        mBadEventReported = true;
        const Korrin::ReportFileScope scope(mScriptFile);
        // The scope names the file in the log line.
        Korrin::ReportAndBreak(group == nullptr ? "incorrect mIGroup in GetCurrentEvent()"
                                                : "incorrect mILocal in GetCurrentEvent()",
                               Korrin::kGameModule, kSource, group == nullptr ? 1009 : 1012);
    }
    return nullptr;
}

bool Education::IsGroupDone(const Group& group)
{
    // A group with no tips counts as done, as well as one flagged finished.
    return group.finished != 0 || group.events.empty();
}

void Education::HideCurrentHint()
{
    if (HintManager* hints = HintManager::Peek())
    {
        hints->DropCurrent();
    }
}

void Education::ArmCurrentTip()
{
    if (TipEvent* event = GetCurrentEvent())
    {
        // A timer of 0 means the countdown is over, so the next Update with a positive frame delta
        // shows the tip.
        event->timer = 0.0f;
    }
}

void Education::ArmCurrentTipLocked()
{
    ArmCurrentTip();
    // Sets all input locks as well, as a tip with lock above 0 does when it is shown.
    InputLocks::SetAll(true);
}

bool Education::NextTip()
{
    Korrin::LogManager::GetInstance()->Write("Education::NextTip()");
    Group* group = CurrentGroup();
    if (group == nullptr)
    {
        return false;
    }
    // Example: 3 tips with the cursor at 2 step to 3, which equals the count, so the group is
    // flagged finished and its cursor is put back on tip 2.
    const std::size_t count = group->events.size();
    if (group->local < count)
    {
        ++group->local;
    }
    else
    {
        // A cursor already at or past the end is only reported; if it equals the count the group
        // still ends below.
        ReportMissing("Education::DestroyCurrentEvent() Error with index", 982);
    }
    if (group->local != count)
    {
        return true;
    }
    group->finished = 1;
    // Leaving the cursor on the last tip keeps GetCurrentEvent valid after the end, with that tip
    // unarmed so it does not count down again; an empty group keeps cursor 0.
    group->local = count > 0 ? static_cast<std::uint32_t>(count - 1) : 0;
    InputLocks::SetAll(false);
    if (count > 0)
    {
        group->events[group->local].timer = kUnarmed;
    }
    HideCurrentHint();
    return false;
}

void Education::BackTo(std::uint32_t step)
{
    if (Group* group = CurrentGroup())
    {
        // Sets the cursor as given, with no range check; the routines use it to step back when the
        // player undoes an action.
        group->local = step;
    }
}

bool Education::EnterGroup(std::int32_t number)
{
    mCurrentGroup = number;
    const Group* group = CurrentGroup();
    // The group stays current even when false is returned, so Update still looks at its tip.
    if (group == nullptr || IsGroupDone(*group) || group->local >= group->events.size())
    {
        return false;
    }
    // While the level is held, a group whose current tip locks stops the routine here.
    if (InputLocks::levelFrozen && group->events[group->local].lock > 0)
    {
        return false;
    }
    return true;
}

bool Education::Update(float /*dt*/)
{
    // False only when the tutorial is not running; every other path returns true.
    if (!IsRunning())
    {
        return false;
    }
    AppointTips();
    TipEvent* event = GetCurrentEvent();
    if (event == nullptr)
    {
        return true;
    }
    // While the level is held only two tips stay: group 1's tip on levels 1 and 21 with the
    // storehouse window asked for, or a locking tip with no window open. Any other tip has its
    // hint hidden and waits.
    if (InputLocks::levelFrozen)
    {
        const std::uint8_t window = OpenWindow();
        const std::uint16_t level = LevelNumber();
        const bool storehouseTip = window == GameGuiManager::kStoreHouse && (level == 1 || level == 21) &&
                                   mCurrentGroup == kSecondGroup;
        const bool lockingTip = event->lock > 0 && window == GameGuiManager::kNoWindow;
        if (!storehouseTip && !lockingTip)
        {
            HideCurrentHint();
            return true;
        }
    }
    // An unarmed tip waits for a routine to arm it.
    if (event->timer == kUnarmed)
    {
        return true;
    }
    const Korrin::TimerManager* timer = Korrin::TimerManager::Peek();
    // The countdown uses the timer manager's frame delta, not dt; without a timer manager the
    // timer does not move.
    event->timer -= timer != nullptr ? timer->GetDelta() : 0.0f;
    if (event->timer >= 0.0f)
    {
        return true;
    }
    // Held at 0 while shown, so each later frame drops below 0 again and shows the hint again.
    event->timer = 0.0f;
    HintManager* hints = HintManager::Peek();
    if (hints == nullptr)
    {
        return true;
    }
    // The tip's hint is named by this file: a name that no hint has is its fault.
    const Korrin::ReportFileScope scope(mScriptFile);
    hints->Show(event->hintName, HintManager::kUrgent, event->hintPos);
    if (event->lock > 0)
    {
        InputLocks::SetAll(true);
    }
    const HintManager::HintRecord* record = hints->GetByName(event->hintName);
    // Type 0 tips end once the mouse is over their hint; the lock set just above is lifted before
    // moving on.
    if (event->eventType == 0 && record != nullptr && record->hint->IsMouseOver())
    {
        if (event->lock > 0)
        {
            InputLocks::SetAll(false);
        }
        NextTip();
    }
    return true;
}

void Education::Save(Korrin::BinaryWriter& out)
{
    // Written in map order by group number, then tip by tip; the hint name is not written, as it
    // comes from the script on Init. Per tip: type, x, y, timer and lock; per group: then its
    // cursor and finished byte; at the end the current group and the three flags.
    for (const auto& [number, group] : mGroups)
    {
        for (const TipEvent& event : group.events)
        {
            out.WriteU32(static_cast<std::uint32_t>(event.eventType));
            out.WriteF32(event.hintPos.x);
            out.WriteF32(event.hintPos.y);
            out.WriteF32(event.timer);
            out.WriteU32(static_cast<std::uint32_t>(event.lock));
        }
        out.WriteU32(group.local);
        out.WriteU8(group.finished);
    }
    out.WriteU32(static_cast<std::uint32_t>(mCurrentGroup));
    for (const std::uint8_t flag : mFlags)
    {
        out.WriteU8(flag);
    }
}

void Education::Load(Korrin::BinaryReader& in)
{
    // Read whole into a copy first: a short record changes nothing.
    std::map<std::int32_t, Group> groups = mGroups;
    // How many groups and tips are read comes from the groups already loaded, not from the stream.
    for (auto& [number, group] : groups)
    {
        for (TipEvent& event : group.events)
        {
            event.eventType = static_cast<std::int32_t>(in.ReadU32());
            event.hintPos.x = in.ReadF32();
            event.hintPos.y = in.ReadF32();
            event.timer = in.ReadF32();
            event.lock = static_cast<std::int32_t>(in.ReadU32());
        }
        group.local = in.ReadU32();
        group.finished = in.ReadU8();
    }
    const auto current = static_cast<std::int32_t>(in.ReadU32());
    std::array<std::uint8_t, 3> flags{};
    for (std::uint8_t& flag : flags)
    {
        flag = in.ReadU8();
    }
    // Ok is checked once, after every read.
    if (!in.Ok())
    {
        return;
    }
    for (auto& [number, group] : groups)
    {
        // Example: a group of 4 tips with a saved cursor of 7 gets cursor 3; an empty group keeps
        // whatever cursor was saved.
        if (!group.events.empty() && group.local >= group.events.size())
        {
            Korrin::LogManager::GetInstance()->Write(
                "Education: tip %u of group %d is past its %u tips; taken as the last", group.local, number,
                static_cast<unsigned>(group.events.size()));
            group.local = static_cast<std::uint32_t>(group.events.size() - 1);
        }
    }
    mGroups = std::move(groups);
    // A group the script does not hold has no tip to show: the first group stands in for it.
    mCurrentGroup = mGroups.count(current) != 0 ? current : kTipGroup;
    // The running flag and the other two bytes come back as saved.
    mFlags = flags;
}
