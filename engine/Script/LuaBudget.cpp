/*
 * Meters one Lua state while it runs. It is the allocator's user data, so any callback can reach
 * it from the state through Of. Arm resets the counters and installs a count hook with a changing
 * step. Count adds the step and the bytes of long strings in the running function's locals, and
 * Charge, ChargeBytes and ChargeTime let native library code add instructions, string bytes or a
 * time check. The allocator tracks bytes in use and refuses growth beyond kMostBytes above the
 * figure at arm time. Once a limit is reached, Raise raises a Lua error naming it, and the hook
 * runs every instruction so that a caught error is raised again. Disarm removes the hook and
 * records the processor time.
 */
#include "engine/Script/LuaBudget.h"

#include "engine/Log/EscapedText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace Korrin
{

namespace
{

// The hook runs once per some hundred instructions: often enough to stop a loop at once and to see the
// long strings a loop works on, seldom enough to cost little. The steps differ, so that no loop's length
// keeps its long strings out of every look: the looks fall on each of its instructions in turn.
constexpr int kHookSteps[] = {97, 101, 89, 103, 109, 83, 113, 107};

// As the auxiliary library's own state says an error raised outside every protected call, before the
// interpreter ends the program.
int Panic(lua_State* state)
{
    // lua_tostring gives null when the top value is neither a string nor a number, which is why
    // "error" is the fallback.
    const char* message = lua_tostring(state, -1);
    std::fprintf(stderr, "PANIC: unprotected error in call to Lua API (%s)\n",
                 EscapedText(message != nullptr ? message : "error").c_str());
    return 0;
}

} // namespace

lua_State* LuaBudget::NewState()
{
    // Passing this object as the allocator's user data is what lets Of find the budget, so it has
    // to outlive the state.
    lua_State* state = lua_newstate(&LuaBudget::Allocate, this);
    if (state != nullptr)
    {
        lua_atpanic(state, &Panic);
    }
    return state;
}

void LuaBudget::Arm(lua_State* state)
{
    mArmed = state;
    mReached = Limit::None;
    mInstructions = 0;
    mStringBytes = 0;
    // The memory limit counts only growth while armed: with 5 MiB in use at Arm, allocations fail
    // once use would pass 5 MiB plus kMostBytes.
    mBytesAtArm = mBytesInUse;
    mPeakBytes = 0;
    mCpuNanoseconds = 0;
    // Restarting the step sequence gives every run the same hook points.
    mNextStep = 0;
    mTimer.Start();
    NextStep(state);
}

void LuaBudget::NextStep(lua_State* state)
{
    // The steps cycle, so after 113 and 107 comes 97 again. mStep is kept because Count adds
    // exactly this many instructions each time it runs.
    mStep = kHookSteps[mNextStep];
    mNextStep = (mNextStep + 1) % std::size(kHookSteps);
    lua_sethook(state, &LuaBudget::Count, LUA_MASKCOUNT, mStep);
}

void LuaBudget::Disarm(lua_State* state)
{
    lua_sethook(state, nullptr, 0, 0);
    // Checking mArmed keeps a second Disarm from overwriting the recorded time.
    if (mArmed != nullptr)
    {
        mCpuNanoseconds = mTimer.Elapsed();
    }
    mArmed = nullptr;
}

std::uint64_t LuaBudget::GetCpuNanoseconds() const
{
    return mArmed != nullptr ? mTimer.Elapsed() : mCpuNanoseconds;
}

std::string LuaBudget::Describe() const
{
    switch (mReached)
    {
    case Limit::Instructions:
        return "it runs more than " + std::to_string(kMostInstructions) +
               " instructions (a loop without end?)";
    case Limit::Work:
        return "its work on strings as it compiles and runs comes to more than " +
               std::to_string(kMostInstructions) +
               " instructions (long strings compared or joined over and over, or many strings that hash "
               "alike?)";
    case Limit::Memory:
        return "it takes more than " + std::to_string(kMostBytes / (1024u * 1024u)) +
               " MiB of memory (a table without end?)";
    case Limit::Time:
        return "it takes more than " + std::to_string(kMostCpuNanoseconds / 1'000'000u) +
               " ms of processor time to compile and run (work on long strings, or too many of them?)";
    case Limit::None:
        break;
    }
    return {};
}

LuaBudget& LuaBudget::Of(lua_State* state)
{
    void* budget = nullptr;
    // lua_getallocf stores the allocator's user data in budget, which is a LuaBudget only for
    // states made by NewState.
    lua_getallocf(state, &budget);
    return *static_cast<LuaBudget*>(budget);
}

bool LuaBudget::IsSpent(lua_State* state)
{
    const LuaBudget& budget = Of(state);
    return budget.mArmed != nullptr && budget.mReached != Limit::None;
}

std::size_t LuaBudget::BytesInUse(lua_State* state)
{
    return Of(state).mBytesInUse;
}

void LuaBudget::Charge(lua_State* state, std::uint64_t instructions)
{
    LuaBudget& budget = Of(state);
    if (budget.mArmed == nullptr)
    {
        return;
    }
    // Clamping one charge to just past the limit keeps an enormous count from overflowing the sum
    // while still tripping the limit.
    budget.mInstructions += std::min(instructions, kMostInstructions + 1);
    budget.CheckWork();
    if (budget.mReached != Limit::None || budget.OverTime())
    {
        Raise(state, 1); // the function that called the library's
    }
}

void LuaBudget::ChargeBytes(lua_State* state, std::uint64_t bytes)
{
    LuaBudget& budget = Of(state);
    if (budget.mArmed == nullptr)
    {
        return;
    }
    budget.mStringBytes += std::min(bytes, (kMostInstructions + 1) * kBytesPerInstruction);
    budget.CheckWork();
    if (budget.mReached != Limit::None || budget.OverTime())
    {
        Raise(state, 0);
    }
}

void LuaBudget::CheckWork()
{
    if (mReached == Limit::None && GetWork() > kMostInstructions)
    {
        // The limit is blamed on instructions if they alone exceed it, and otherwise on string
        // work. It is set only once.
        mReached = mInstructions > kMostInstructions ? Limit::Instructions : Limit::Work;
    }
}

void LuaBudget::ChargeTime(lua_State* state)
{
    LuaBudget& budget = Of(state);
    if (budget.mArmed != nullptr && (budget.mReached != Limit::None || budget.OverTime()))
    {
        Raise(state, 0);
    }
}

void LuaBudget::Count(lua_State* state, lua_Debug* debug)
{
    LuaBudget& budget = Of(state);
    // Counting stops once a limit is reached, but the check below still raises on every call.
    if (budget.mReached == Limit::None)
    {
        budget.mInstructions += static_cast<std::uint64_t>(budget.mStep);
        budget.mStringBytes += LongStringBytes(state, debug);
        budget.CheckWork();
    }
    if (budget.mReached != Limit::None || budget.OverTime())
    {
        Raise(state, 0); // the function running
    }
    // This is reached only when nothing was raised, because lua_error does not return. After a
    // Raise the hook therefore keeps the step of 1 that StopEveryInstruction set.
    budget.NextStep(state);
}

std::uint64_t LuaBudget::LongStringBytes(lua_State* state, lua_Debug* debug)
{
    std::uint64_t bytes = 0;
    // Its locals and temporaries, each pushed in turn; none is made, so nothing is allocated.
    for (int slot = 1; lua_getlocal(state, debug, slot) != nullptr; ++slot)
    {
        if (lua_type(state, -1) == LUA_TSTRING)
        {
            const std::size_t length = lua_objlen(state, -1);
            // A string counts with its whole length only if it is at least kLongStringBytes long;
            // shorter strings add nothing.
            bytes += length >= kLongStringBytes ? length : 0u;
        }
        lua_pop(state, 1);
    }
    return bytes;
}

bool LuaBudget::OverTime()
{
    // The timer is checked only until some limit is reached. After that this returns false for any
    // other limit, which callers test through mReached.
    if (mReached == Limit::None && mTimer.Exceeded(kMostCpuNanoseconds))
    {
        mReached = Limit::Time;
    }
    return mReached == Limit::Time;
}

void LuaBudget::Raise(lua_State* state, int level)
{
    LuaBudget& budget = Of(state);
    budget.StopEveryInstruction();
    // luaL_where pushes the chunk and line of that call level, which the concatenation puts before
    // the description.
    luaL_where(state, level);
    lua_pushstring(state, budget.Describe().c_str());
    lua_concat(state, 2);
    lua_error(state);
}

void LuaBudget::StopEveryInstruction()
{
    // Only an armed state gets the every-instruction hook.
    if (mArmed != nullptr)
    {
        mStep = 1;
        lua_sethook(mArmed, &LuaBudget::Count, LUA_MASKCOUNT, 1);
    }
}

void* LuaBudget::Allocate(void* budgetPointer, void* block, std::size_t oldSize, std::size_t newSize)
{
    LuaBudget& budget = *static_cast<LuaBudget*>(budgetPointer);
    if (newSize == 0)
    {
        std::free(block);
        budget.mBytesInUse -= oldSize;
        return nullptr;
    }
    const std::size_t inUse = budget.mBytesInUse - oldSize + newSize;
    // Only growth is refused, so freeing and shrinking always go through even past the limit.
    if (budget.mArmed != nullptr && newSize > oldSize && inUse > budget.mBytesAtArm + kMostBytes)
    {
        // The interpreter raises its memory error; the hook stops a file that catches it.
        budget.mReached = Limit::Memory;
        budget.StopEveryInstruction();
        return nullptr;
    }
    void* moved = std::realloc(block, newSize);
    if (moved == nullptr)
    {
        return nullptr;
    }
    // The count is updated only after realloc succeeds, so a failed allocation leaves it as it
    // was.
    budget.mBytesInUse = inUse;
    if (budget.mArmed != nullptr)
    {
        // This is the peak growth above the arm-time figure; the min keeps the subtraction from
        // wrapping when use has fallen below that figure.
        budget.mPeakBytes = std::max(budget.mPeakBytes, inUse - std::min(inUse, budget.mBytesAtArm));
    }
    return moved;
}

} // namespace Korrin
