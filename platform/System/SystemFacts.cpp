/*
 * Gathers machine facts for the start-up report. Gather counts the online processors and then
 * fills the struct from three helpers: the processor's identity and measured clock (x86 only),
 * memory from /proc/meminfo, and the system's name and version from uname. Any helper that cannot
 * read its source leaves its fields at their defaults.
 */
#include "platform/System/SystemFacts.h"

#include "platform/System/ThreadControl.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/utsname.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define WF_HAS_X86_IDENTIFICATION 1
#else
#define WF_HAS_X86_IDENTIFICATION 0
#endif

namespace Platform
{

namespace
{

#if WF_HAS_X86_IDENTIFICATION
// The processor's clock: the counter's increase over a sleep of 100 ms, after 10 ms that let the thread
// settle at its raised priority.
constexpr std::uint32_t kClockSettleMs = 10;
constexpr std::uint32_t kClockSampleMs = 100;
// Dividing the tick count by this unit turns 100 ms of ticks into the reported figure.
constexpr std::uint32_t kTicksPerClockUnit = 100000;
#endif

// Values of /proc/meminfo in bytes by their names (given there in kB).
std::uint64_t MemInfoBytes(const std::string& text, const char* name)
{
    std::istringstream lines(text);
    std::string line;
    const std::size_t length = std::strlen(name);
    while (std::getline(lines, line))
    {
        // The name must be followed directly by a colon, so "MemTotal" does not match a longer
        // name that starts the same way.
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
        {
            unsigned long long kilobytes = 0;
            if (std::sscanf(line.c_str() + length + 1, "%llu", &kilobytes) == 1)
            {
                // "MemTotal:  16384 kB" gives 16384 * 1024 = 16777216 bytes; a missing name or a
                // value that cannot be read gives 0.
                return static_cast<std::uint64_t>(kilobytes) * 1024u;
            }
        }
    }
    return 0;
}

void GatherMemory(SystemFacts& facts)
{
    std::ifstream file("/proc/meminfo");
    std::stringstream text;
    text << file.rdbuf();
    const std::string meminfo = text.str();
    facts.totalPhysicalBytes = MemInfoBytes(meminfo, "MemTotal");
    facts.availablePhysicalBytes = MemInfoBytes(meminfo, "MemAvailable");
    // Virtual memory is physical memory plus swap, totals and free amounts alike.
    facts.totalVirtualBytes = facts.totalPhysicalBytes + MemInfoBytes(meminfo, "SwapTotal");
    facts.availableVirtualBytes = facts.availablePhysicalBytes + MemInfoBytes(meminfo, "SwapFree");
}

void GatherProcessor(SystemFacts& facts)
{
#if WF_HAS_X86_IDENTIFICATION
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
    if (__get_cpuid(0, &eax, &ebx, &ecx, &edx) != 0)
    {
        // Leaf 0 returns the twelve-byte vendor text in EBX, EDX, ECX order; the thirteenth byte
        // stays zero as the terminator.
        char vendor[13] = {};
        std::memcpy(vendor, &ebx, 4);
        std::memcpy(vendor + 4, &edx, 4);
        std::memcpy(vendor + 8, &ecx, 4);
        facts.vendor = vendor;
    }
    const unsigned int highest = __get_cpuid_max(0x80000000u, nullptr);
    // The brand text needs three extended leaves, 16 bytes each, 48 in all; the 49th byte stays
    // zero.
    if (highest > 0x80000003u)
    {
        char brand[49] = {};
        for (unsigned int leaf = 0; leaf < 3; ++leaf)
        {
            unsigned int registers[4] = {};
            __get_cpuid(0x80000002u + leaf, &registers[0], &registers[1], &registers[2], &registers[3]);
            std::memcpy(brand + leaf * 16, registers, 16);
        }
        facts.brand = SystemFacts::TrimLeadingBlanks(brand);
    }
    // The counter's increase over 100 ms in units of 100,000 ticks: 3000 for a 3 GHz processor. The
    // thread runs at real-time priority meanwhile where the system allows it, so nothing delays its
    // readings; where it refuses, the measure is taken at the usual priority and the report says so.
    const ThreadControl::Scheduling scheduling = ThreadControl::RaiseToTimeCritical();
    // The short settle sleep comes before the first reading, so the switch to the raised priority
    // does not fall inside the sample.
    ThreadControl::SleepMilliseconds(kClockSettleMs);
    const unsigned long long first = __rdtsc();
    ThreadControl::SleepMilliseconds(kClockSampleMs);
    const unsigned long long second = __rdtsc();
    // Priority is restored as soon as the second reading is taken, before any arithmetic.
    ThreadControl::RestoreScheduling(scheduling);
    facts.clockAtRealTimePriority = scheduling.raised;
    facts.processorClock =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(second - first) / kTicksPerClockUnit);
#else
    (void)facts;
#endif
}

void GatherSystem(SystemFacts& facts)
{
    utsname names{};
    if (uname(&names) == 0)
    {
        facts.systemName = names.sysname;
        SystemFacts::ParseRelease(names.release, facts.versionMajor, facts.versionMinor, facts.versionBuild);
        facts.versionText = names.version;
    }
}

} // namespace

SystemFacts SystemFacts::Gather()
{
    SystemFacts facts;
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    // Falls back to 1 when sysconf fails or reports no processors.
    facts.processorCount = processors > 0 ? static_cast<std::uint32_t>(processors) : 1u;
    GatherProcessor(facts);
    GatherMemory(facts);
    GatherSystem(facts);
    return facts;
}

std::string SystemFacts::TrimLeadingBlanks(const std::string& text)
{
    // An all-blank text gives an empty string.
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

void SystemFacts::ParseRelease(const std::string& release, int& major, int& minor, int& build)
{
    major = 0;
    minor = 0;
    build = 0;
    // Each number found fills the next of the three parts in turn; parsing stops at the first part
    // with no digits or after a number not followed by '.'.
    int* parts[3] = {&major, &minor, &build};
    std::size_t position = 0;
    for (int* part : parts)
    {
        int value = 0;
        bool any = false;
        // The cap limits a number to six digits so it cannot overflow an int; an extra digit then
        // is not '.', so parsing ends there.
        while (position < release.size() && release[position] >= '0' && release[position] <= '9' &&
               value < 100000)
        {
            value = value * 10 + (release[position] - '0');
            ++position;
            any = true;
        }
        if (!any)
        {
            return;
        }
        *part = value;
        // "6.5.0-14-generic" gives 6, 5, 0: after the third number the '-' ends the loop, and
        // "6.5" leaves build at 0.
        if (position >= release.size() || release[position] != '.')
        {
            return;
        }
        ++position;
    }
}

} // namespace Platform
