/*
 * Loads the hints of three script files into a name-ordered map and shows at most one at a time.
 * Show marks a record pending and sets the request flag. Update then advances the wait of every
 * pending record, makes the first one past its delay current, and fades that one in. Draw paints
 * the current hint in FadeColour of its time. Update clears the request flag at its end, so a
 * caller must call Show again between one Update and the next.
 */
#include "game/Util/HintManager.h"

#include "engine/Log/ReportAssert.h"
#include "engine/Script/LuaScript.h"
#include "engine/Script/LuaStackGuard.h"
#include "engine/Script/LuaValue.h"
#include "engine/Util/Vector2.h"
#include "game/Util/Hint.h"

#include <algorithm>
#include <utility>

HintManager::HintManager() = default;

HintManager::~HintManager() = default;

void HintManager::Load()
{
    // A name already loaded keeps its first definition, so GameHint.lua wins over the two later
    // files.
    LoadFile("GameHint.lua", false);
    LoadFile("CharacterHint.lua", true);
    LoadFile("MapHint.lua", false);
}

void HintManager::LoadFile(const std::string& file, bool isCharacterList)
{
    if (isCharacterList)
    {
        mCharacterNames.clear();
    }
    Korrin::LuaScript script;
    script.LoadFile(file, Korrin::LuaScript::IfMissing::Report);
    Korrin::LuaStackGuard guard(script.GetState());
    const LuaValue list = script.GetGlobal("HintList");
    const LuaValue corners = script.GetGlobal("hintCorners");
    // The names are gathered first, so the walk of the list is over before any hint table is read.
    std::vector<std::string> names;
    list.ForEachEntry(
        [&names](const LuaValue& /*key*/, const LuaValue& value)
        {
            if (value.IsString())
            {
                names.push_back(value.ToString());
            }
        });
    for (const std::string& name : names)
    {
        if (mHints.find(name) == mHints.end())
        {
            Korrin::LuaStackGuard tableGuard(script.GetState());
            HintRecord record;
            record.hint = std::make_unique<Hint>(script.GetGlobal(name.c_str()), corners);
            mHints.emplace(name, std::move(record));
        }
        // A character name is listed even when an earlier file already defined that hint.
        if (isCharacterList)
        {
            mCharacterNames.push_back(name);
        }
    }
}

HintManager::HintRecord* HintManager::GetByName(const std::string& name)
{
    const auto found = mHints.find(name);
    if (found == mHints.end())
    {
        // Each missing name is reported once; later lookups of it return null without a report.
        if (!mMissingNames.insert(name).second)
        {
            return nullptr;
        }
        Korrin::ReportAndBreak("Double name: " + name + " (HintManager::GetByName)", Korrin::kGameModule,
                               "Source\\Util\\HintManager", 133);
        return nullptr;
    }
    return &found->second;
}

void HintManager::Show(const std::string& name, std::uint32_t priority, const Korrin::Vector2& anchor)
{
    HintRecord* record = GetByName(name);
    // A request for the hint already shown, or one below the priority in force, changes only the
    // request flag.
    if (record != nullptr && record != mCurrent && priority >= mPriority)
    {
        mPriority = priority;
        if (mCurrent != nullptr)
        {
            mCurrent->pending = 0;
            mCurrent->time = 0.0f;
            if (priority != kUrgent)
            {
                record->time = 0.0f;
            }
            mCurrent = nullptr;
        }
        // An urgent request starts its wait at 1.1, so a hint with the default delay of 2.0 shows
        // after 0.9 s instead of 2 s.
        if (priority == kUrgent)
        {
            record->time = kUrgentTime;
        }
        record->hint->SetPosition(anchor.x, anchor.y);
        record->pending = 1;
    }
    mRequested = 1;
}

void HintManager::DropCurrent()
{
    if (mCurrent != nullptr)
    {
        mCurrent->pending = 0;
        mCurrent->time = 0.0f;
        mPriority = 1;
        mCurrent = nullptr;
    }
}

void HintManager::ResetState()
{
    mCurrent = nullptr;
    mRequested = 0;
    mPriority = 1;
}

void HintManager::Update(float dt)
{
    if (mRequested == 0)
    {
        DropCurrent();
    }
    if (mCurrent == nullptr)
    {
        for (auto& [name, record] : mHints)
        {
            if (record.pending == 0)
            {
                continue;
            }
            // With no request this frame, the first pending record met is cleared and the scan
            // stops.
            if (mRequested == 0)
            {
                record.pending = 0;
                record.time = 0.0f;
                break;
            }
            record.time += dt;
            if (record.time > record.hint->GetDelay())
            {
                // With a delay of 2.0 at 60 fps, the time passes 2.0 on about the 121st frame and
                // is set back to exactly 2.0.
                record.time = record.hint->GetDelay();
                mCurrent = &record;
                break;
            }
        }
    }
    else
    {
        // The fade runs ten times faster than the wait: going from 2.0 to the cap of 3.0 takes 0.1
        // s.
        mCurrent->time = std::min(mCurrent->time + dt * kFadeSpeed, kOpaqueTime);
    }
    mRequested = 0;
}

Korrin::Colour HintManager::FadeColour(float time)
{
    // Alpha is the time minus 2, floored at 0: a time of 2.0 gives 0, 2.5 gives 0.5 and the cap of
    // 3.0 gives 1.
    const float alpha = time > 1.0f ? time - 2.0f : 0.0f;
    return {1.0f, 1.0f, 1.0f, std::max(alpha, 0.0f)};
}

void HintManager::Draw()
{
    if (mCurrent != nullptr)
    {
        mCurrent->hint->Draw(FadeColour(mCurrent->time));
    }
}
