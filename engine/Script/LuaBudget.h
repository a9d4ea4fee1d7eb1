#pragma once

#include "platform/System/ThreadCpuTimer.h"

#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <string>

namespace Korrin
{

// What one data file may spend as it is compiled and runs: instructions, memory and the thread's processor
// time. A file over any limit is damaged (a loop without end, a table nested or grown without end, work
// on strings of megabytes that no instruction count sees) and stops at once, however it catches errors.
// The budget is the interpreter's allocator, so it is made first and outlives the state; it is armed for
// each run and disarmed after, so that reading the tables a file left costs nothing.
class LuaBudget
{
public:
    // The largest file of the game's data runs some 17 500 instructions and holds some 765 KiB at its
    // peak (the gardener's animation list): the limits leave it more than twenty times that. A loop stops
    // within a few milliseconds; a table nested 200 000 deep takes a million instructions and 16 MiB.
    static constexpr std::uint64_t kMostInstructions = 500'000;
    static constexpr std::size_t kMostBytes = 16u * 1024u * 1024u;
    // That file compiles and runs in some 2 ms (with the sanitizers). The thread's processor time, not
    // the wall's: a busy machine slows a file without making it damaged. The time is looked at every
    // hundred instructions and every kilobyte compiled, so a file stops some milliseconds past the limit.
    static constexpr std::uint64_t kMostCpuNanoseconds = 100'000'000;

    enum class Limit
    {
        None,
        Instructions,
        Memory,
        Time,
    };

    LuaBudget() = default;
    LuaBudget(const LuaBudget&) = delete;
    LuaBudget& operator=(const LuaBudget&) = delete;

    // A new interpreter state that allocates through this budget (nullptr when there is no memory).
    lua_State* NewState();

    // From now on the state runs one file: its counts start at zero and the limits hold.
    void Arm(lua_State* state);
    // The file has ended: no limit holds until the next Arm.
    void Disarm(lua_State* state);

    // Work a library function does inside one call, which the interpreter does not count as
    // instructions; raises the state's error when the file goes over its limit.
    static void Charge(lua_State* state, std::uint64_t instructions);
    // Work the interpreter does outside every instruction (compiling a chunk): raises the state's error
    // when the file has used up its time.
    static void ChargeTime(lua_State* state);

    // Whether the file running in the state has gone over a limit: an error caught then is passed on.
    static bool IsSpent(lua_State* state);

    // The memory the state holds now, every file's.
    static std::size_t BytesInUse(lua_State* state);

    Limit Reached() const { return mReached; }
    // The limit reached, in words for the damaged file's report; empty when none was.
    std::string Describe() const;

    // What the run since the last Arm spent: instructions (to the hook's step) and its most memory.
    std::uint64_t GetInstructions() const { return mInstructions; }
    std::size_t GetPeakBytes() const { return mPeakBytes; }
    // The processor time the run since the last Arm took, to its end (Disarm) or to now.
    std::uint64_t GetCpuNanoseconds() const;

private:
    static void* Allocate(void* budget, void* block, std::size_t oldSize, std::size_t newSize);
    static void Count(lua_State* state, lua_Debug* debug);
    static LuaBudget& Of(lua_State* state);
    // Raises the error of the limit reached, placed at the function running at that level of the stack.
    static void Raise(lua_State* state, int level);
    // From the next instruction on, every one raises the error: a file that catches it goes no further.
    void StopEveryInstruction();
    // Whether the run has used up its processor time (marked as the limit reached when it has).
    bool OverTime();

    // The state while armed, else nullptr.
    lua_State* mArmed = nullptr;
    Limit mReached = Limit::None;
    std::uint64_t mInstructions = 0;
    std::size_t mBytesInUse = 0;
    // The memory in use when the run began; the run may add kMostBytes to it.
    std::size_t mBytesAtArm = 0;
    std::size_t mPeakBytes = 0;
    Platform::ThreadCpuTimer mTimer;
    // The processor time of the last run that ended.
    std::uint64_t mCpuNanoseconds = 0;
};

} // namespace Korrin
