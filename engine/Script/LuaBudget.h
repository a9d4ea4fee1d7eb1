#pragma once

#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <string>

namespace Korrin
{

// What one data file may spend while it runs: instructions and memory. A file over either limit is
// damaged (a loop without end, a table nested or grown without end) and stops at once, however it
// catches errors. The budget is the interpreter's allocator, so it is made first and outlives the state;
// it is armed for each run and disarmed after, so that reading the tables a file left costs nothing.
class LuaBudget
{
public:
    // The largest file of the game's data runs some 17 500 instructions and holds some 765 KiB at its
    // peak (the gardener's animation list): the limits leave it more than twenty times that. A loop stops
    // within a few milliseconds; a table nested 200 000 deep takes a million instructions and 16 MiB.
    static constexpr std::uint64_t kMostInstructions = 500'000;
    static constexpr std::size_t kMostBytes = 16u * 1024u * 1024u;

    enum class Limit
    {
        None,
        Instructions,
        Memory,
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

    // The memory the state holds now, every file's.
    static std::size_t BytesInUse(lua_State* state);

    Limit Reached() const { return mReached; }
    // The limit reached, in words for the damaged file's report; empty when none was.
    std::string Describe() const;

    // What the run since the last Arm spent: instructions (to the hook's step) and its most memory.
    std::uint64_t GetInstructions() const { return mInstructions; }
    std::size_t GetPeakBytes() const { return mPeakBytes; }

private:
    static void* Allocate(void* budget, void* block, std::size_t oldSize, std::size_t newSize);
    static void Count(lua_State* state, lua_Debug* debug);
    static LuaBudget& Of(lua_State* state);
    // Raises the error of the limit reached, placed at the function running at that level of the stack.
    static void Raise(lua_State* state, int level);
    // From the next instruction on, every one raises the error: a file that catches it goes no further.
    void StopEveryInstruction();

    // The state while armed, else nullptr.
    lua_State* mArmed = nullptr;
    Limit mReached = Limit::None;
    std::uint64_t mInstructions = 0;
    std::size_t mBytesInUse = 0;
    // The memory in use when the run began; the run may add kMostBytes to it.
    std::size_t mBytesAtArm = 0;
    std::size_t mPeakBytes = 0;
};

} // namespace Korrin
