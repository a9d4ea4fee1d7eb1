/*
 * Ends the process at once and gives a debugger a place to stop. Break runs an installed handler
 * in place of the trap, and otherwise traps only when DebuggerAttached finds a tracer in /proc.
 */
#include "platform/System/Process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace Platform
{

namespace
{
Process::BreakHandler gBreakHandler = nullptr;
} // namespace

void Process::EndNow(int exitCode)
{
    // _exit skips the stdio flush that exit performs, so buffered output is written by hand first.
    std::fflush(stdout);
    std::fflush(stderr);
    // Masking keeps the low eight bits the system reports: -1 gives 255.
    _exit(exitCode & 0xFF);
}

void Process::Break()
{
    // An installed handler takes the place of the trap entirely.
    if (gBreakHandler != nullptr)
    {
        gBreakHandler();
        return;
    }
    // The trap with no debugger to catch it would end the program in the crash handler.
    if (DebuggerAttached())
    {
        std::raise(SIGTRAP);
    }
}

bool Process::DebuggerAttached()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
    {
        return false;
    }
    constexpr const char* kTracer = "TracerPid:";
    char line[256];
    long tracer = 0;
    while (std::fgets(line, sizeof(line), status) != nullptr)
    {
        // A TracerPid of 0 means no tracer; a missing line leaves tracer at 0, which also counts
        // as none.
        if (std::strncmp(line, kTracer, std::strlen(kTracer)) == 0)
        {
            tracer = std::strtol(line + std::strlen(kTracer), nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return tracer != 0;
}

void Process::SetBreakHandler(BreakHandler handler)
{
    gBreakHandler = handler;
}

} // namespace Platform
