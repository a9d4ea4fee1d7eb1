#pragma once

#include "platform/System/ThreadCpuTimer.h"

#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <string>

namespace Korrin
{

// What one data file may spend as it is compiled and runs, counted as work and memory. A file over a limit
// is damaged (a loop without end, a table nested or grown without end, work on strings of megabytes that
// no instruction count sees) and stops at once, however it catches errors. The verdict is a function of
// the file alone: the work is counted, not timed, so that the same file gets the same verdict on any
// machine at any load. The thread's processor time is a far backstop only, for work no count sees.
// The budget is the interpreter's allocator, so it is made first and outlives the state; it is armed for
// each run and disarmed after, so that reading the tables a file left costs nothing.
class LuaBudget
{
public:
    // The work of a file, as instructions: each instruction, the work of library functions charged as
    // instructions, and bytes of strings worked on, kBytesPerInstruction to an instruction (the text
    // compiled, the strings compared as the string table places its names and constants, the long
    // strings the running function holds at each look of the count). The largest file of the game's
    // data comes to some 17 500 and holds some 765 KiB at its peak (the gardener's animation list): the
    // limits leave it more than twenty times that. A table nested 200 000 deep takes a million
    // instructions and 16 MiB.
    static constexpr std::uint64_t kMostInstructions = 500'000;
    static constexpr std::uint64_t kBytesPerInstruction = 16;
    static constexpr std::size_t kMostBytes = 16u * 1024u * 1024u;
    // A string of this many bytes or more held by the running function is counted at each look, as the
    // instructions between two looks may compare or join it: shorter ones cost little more than an
    // instruction.
    static constexpr std::size_t kLongStringBytes = 256;
    // The heaviest work within the limits (a text of 120 000 strings, near the memory limit) takes some
    // 0.1 s on a loaded machine; the backstop is twenty times that, so that a slower or busier machine
    // does not meet it with a file the count lets through. The thread's processor time, not the wall's,
    // looked at every hundred instructions or so and every kilobyte compiled.
    static constexpr std::uint64_t kMostCpuNanoseconds = 2'000'000'000;

    enum class Limit
    {
        None,
        Instructions,
        // Instructions and bytes of strings worked on, together.
        Work,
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
    // Bytes of strings the interpreter works on outside every instruction (compiling a chunk): raises
    // the state's error when the file goes over its limit.
    static void ChargeBytes(lua_State* state, std::uint64_t bytes);
    // Raises the state's error when the file has used up its time: looked at as a chunk is compiled.
    static void ChargeTime(lua_State* state);

    // Whether the file running in the state has gone over a limit: an error caught then is passed on.
    static bool IsSpent(lua_State* state);

    // The memory the state holds now, every file's.
    static std::size_t BytesInUse(lua_State* state);

    Limit Reached() const { return mReached; }
    // The limit reached, in words for the damaged file's report; empty when none was.
    std::string Describe() const;

    // What the run since the last Arm spent: instructions (to the hook's step), bytes of strings worked
    // on, both as instructions, and its most memory.
    std::uint64_t GetInstructions() const { return mInstructions; }
    std::uint64_t GetWork() const { return mInstructions + mStringBytes / kBytesPerInstruction; }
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
    // Marks the limit reached when the work has gone over its limit.
    void CheckWork();
    // The bytes of the long strings (kLongStringBytes) the function running holds in its registers.
    static std::uint64_t LongStringBytes(lua_State* state, lua_Debug* debug);
    // Sets the count hook to the next of its steps.
    void NextStep(lua_State* state);

    // The state while armed, else nullptr.
    lua_State* mArmed = nullptr;
    Limit mReached = Limit::None;
    std::uint64_t mInstructions = 0;
    std::uint64_t mStringBytes = 0;
    // The hook's step now, and which of its steps comes next.
    int mStep = 0;
    std::size_t mNextStep = 0;
    std::size_t mBytesInUse = 0;
    // The memory in use when the run began; the run may add kMostBytes to it.
    std::size_t mBytesAtArm = 0;
    std::size_t mPeakBytes = 0;
    Platform::ThreadCpuTimer mTimer;
    // The processor time of the last run that ended.
    std::uint64_t mCpuNanoseconds = 0;
};

} // namespace Korrin
