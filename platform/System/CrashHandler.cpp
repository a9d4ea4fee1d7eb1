/*
 * Installs one handler for the fatal signals, running on a static alternate stack. The handler
 * packs the signal details into a CrashInfo, hands it to the filter given to Install, then ends
 * the process by the same signal. The writer methods format a report using write alone, with no
 * stdio or allocation, so a filter can call them from inside the handler. Install also runs
 * backtrace once beforehand.
 */
#include "platform/System/CrashHandler.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <pthread.h>
#include <ucontext.h>
#include <unistd.h>

namespace Platform
{

namespace
{

// SIGABRT is included, so abort and failed assertions reach the filter too.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};
constexpr std::size_t kAlternateStackSize = 64 * 1024;

CrashHandler::Filter gFilter = nullptr;
// A separate stack lets the handler run even when the fault is a stack overflow that left no room
// on the thread's own stack.
alignas(16) char gAlternateStack[kAlternateStackSize];

const void* InstructionAddress(void* context)
{
#if defined(__x86_64__)
    const auto* user = static_cast<const ucontext_t*>(context);
    // Reads the saved instruction pointer from the interrupted context; other architectures report
    // null.
    return reinterpret_cast<const void*>(user->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
    return nullptr;
#endif
}

void OnFatalSignal(int signal, siginfo_t* details, void* context)
{
    // A second fault inside the filter must end the process, not loop.
    for (int fatal : kFatalSignals)
    {
        // Default actions for every listed signal are restored before the filter runs.
        std::signal(fatal, SIG_DFL);
    }
    CrashInfo info;
    info.signal = signal;
    info.code = details != nullptr ? details->si_code : 0;
    info.faultAddress = details != nullptr ? details->si_addr : nullptr;
    info.instructionAddress = context != nullptr ? InstructionAddress(context) : nullptr;
    if (gFilter != nullptr)
    {
        gFilter(&info);
    }
    // End by the signal itself, so whoever started the process sees how it ended.
    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, signal);
    // Without SA_NODEFER, the signal stays blocked while its handler runs, so raise would only
    // leave it pending; once unblocked, with the default action restored, it ends the process.
    pthread_sigmask(SIG_UNBLOCK, &own, nullptr);
    std::raise(signal);
    // Reached only if raise returns; 128 plus the signal number is the usual shell status for
    // death by signal.
    _exit(128 + signal);
}

const char* SignalName(int signal)
{
    switch (signal)
    {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    case SIGTRAP:
        return "SIGTRAP";
    default:
        return "signal";
    }
}

} // namespace

void CrashHandler::Install(Filter filter)
{
    gFilter = filter;

    // The first backtrace loads what it needs; do it now rather than inside a signal handler.
    void* frames[4];
    backtrace(frames, 4);

    stack_t alternate{};
    alternate.ss_sp = gAlternateStack;
    alternate.ss_size = sizeof(gAlternateStack);
    // The alternate stack is set for the calling thread only.
    sigaltstack(&alternate, nullptr);

    struct sigaction action
    {
    };
    action.sa_sigaction = OnFatalSignal;
    // SA_SIGINFO passes the handler the siginfo and context, and SA_ONSTACK runs it on the
    // alternate stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals)
    {
        sigaction(signal, &action, nullptr);
    }
}

void CrashHandler::WriteText(int fd, const char* text)
{
    std::size_t left = std::strlen(text);
    while (left > 0)
    {
        const ssize_t written = write(fd, text, left);
        // Partial writes continue from where they stopped; an error or a zero-length write drops
        // the rest of the text.
        if (written <= 0)
        {
            return;
        }
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

void CrashHandler::WriteDecimal(int fd, unsigned long value)
{
    // Twenty digits hold any 64-bit value, plus room for the terminator.
    char digits[24];
    char* end = digits + sizeof(digits) - 1;
    *end = '\0';
    char* cursor = end;
    // Digits are written backwards from the end, and the do-while makes 0 print as "0": 305 is
    // stored as 5, 0, 3, then read forwards.
    do
    {
        *--cursor = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    WriteText(fd, cursor);
}

void CrashHandler::WriteHex(int fd, std::uintptr_t value)
{
    // Holds "0x", two hex digits per byte and the terminator: 19 characters for an 8-byte value.
    char digits[2 + 2 * sizeof(value) + 1];
    char* end = digits + sizeof(digits) - 1;
    *end = '\0';
    char* cursor = end;
    // 31 yields 'f' then '1', and "0x" is then prepended, giving 0x1f; null gives 0x0.
    do
    {
        *--cursor = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    *--cursor = 'x';
    *--cursor = '0';
    WriteText(fd, cursor);
}

bool CrashHandler::WriteReport(int fd, const CrashInfo& info)
{
    WriteText(fd, "Wrenfold crash report\nsignal: ");
    WriteDecimal(fd, static_cast<unsigned long>(info.signal));
    WriteText(fd, " (");
    WriteText(fd, SignalName(info.signal));
    WriteText(fd, "), code ");
    if (info.code < 0)
    {
        WriteText(fd, "-");
    }
    // The magnitude is written after the sign, so -6 prints as "-6".
    WriteDecimal(fd, static_cast<unsigned long>(info.code < 0 ? -static_cast<long>(info.code) : info.code));
    WriteText(fd, "\nfault address: ");
    WriteHex(fd, reinterpret_cast<std::uintptr_t>(info.faultAddress));
    WriteText(fd, "\ninstruction address: ");
    WriteHex(fd, reinterpret_cast<std::uintptr_t>(info.instructionAddress));
    WriteText(fd, "\nbacktrace:\n");
    void* frames[64];
    // Taken at this call, so the frames of WriteReport and its callers head the list.
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
    // fsync fails with EINVAL on files that cannot be synced, such as pipes and terminals; that
    // still counts as written.
    return fsync(fd) == 0 || errno == EINVAL;
}

void CrashHandler::TriggerTestCrash()
{
    // Goes through the installed handler like a real fault; _exit covers a raise that returns.
    std::raise(SIGSEGV);
    _exit(128 + SIGSEGV);
}

} // namespace Platform
