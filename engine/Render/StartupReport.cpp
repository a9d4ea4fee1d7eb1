/*
 * Writes facts about the machine to the log in two parts, each with its own call: system memory,
 * the CPU and the operating system first, then the adapter's driver, its identifiers and its
 * limits. Both parts write nothing when no log manager runs. They format numbers themselves from
 * the raw counts they are given.
 */
#include "engine/Render/StartupReport.h"

#include "engine/Log/LogLine.h"
#include "engine/Log/LogManager.h"
#include "platform/Device/GraphicsTypes.h"
#include "platform/System/SystemFacts.h"

#include <cmath>
#include <string>

namespace Korrin
{

namespace
{

constexpr const char* kEngineVersion = "Engine Version 0.1";

} // namespace

void StartupReport::WriteSystemPart(const Platform::SystemFacts& facts)
{
    // Peek gives null when no log manager runs, and then the part is skipped.
    LogManager* log = LogManager::Peek();
    if (log == nullptr)
    {
        return;
    }
    LogLine(kEngineVersion);
    LogLine("");
    LogLine("Global memory status...");
    // Bytes become binary megabytes with two decimals, so 8589934592 bytes is logged as 8192.00
    // MB.
    const double toMegabytes = 1.0 / 1048576.0;
    log->Write("  Total Physical Memory: %.02f MB",
               static_cast<double>(facts.totalPhysicalBytes) * toMegabytes);
    log->Write("  Available Physical Memory:  %.02f MB",
               static_cast<double>(facts.availablePhysicalBytes) * toMegabytes);
    // Shifting by 20 gives whole megabytes rounded down, so one byte short of 3 GB is logged as
    // 3071.
    log->Write("  Total Virtual Memory: %u MB", static_cast<unsigned>(facts.totalVirtualBytes >> 20));
    log->Write("  Available Virtual Memory:  %u MB",
               static_cast<unsigned>(facts.availableVirtualBytes >> 20));
    LogLine("");
    LogLine("Detecting CPU...");
    // The cast to int drops any fraction of the clock.
    log->Write("  Clock: %iGHz", static_cast<int>(facts.processorClock));
    if (!facts.clockAtRealTimePriority)
    {
        LogLine("  (measured at normal priority: the system refused real-time priority)");
    }
    log->Write("  Vendor: %s", facts.vendor.c_str());
    log->Write("  Brand: %s", facts.brand.c_str());
    LogLine("");
    LogLine("Operating System...");
    // An empty name is logged as "Unknown".
    log->Write("  Type: %s", facts.systemName.empty() ? "Unknown" : facts.systemName.c_str());
    log->Write("  Version: %i.%i, build %i", facts.versionMajor, facts.versionMinor, facts.versionBuild);
    log->Write("  Misc: %s", facts.versionText.c_str());
    LogLine("");
}

void StartupReport::WriteAdapterPart(const Platform::AdapterFacts& facts, bool identified)
{
    LogManager* log = LogManager::Peek();
    if (log == nullptr)
    {
        return;
    }
    LogLine("");
    if (!identified)
    {
        // The adapter lines below are written even when the adapter could not be identified.
        LogLine("Error GetAdapterIdentifier");
    }
    LogLine("Adapter...");
    log->Write("  Driver: %s", facts.driver.c_str());
    log->Write("  Description: %s", facts.description.c_str());
    LogLine("  Driver version info:");
    // The driver version holds four 16-bit fields, highest first: 0x0001000200030004 gives 1, 2, 3
    // and 4.
    log->Write("     Product: %i", static_cast<int>((facts.driverVersion >> 48) & 0xFFFF));
    log->Write("     Version: %i", static_cast<int>((facts.driverVersion >> 32) & 0xFFFF));
    log->Write("     SubVersion: %i", static_cast<int>((facts.driverVersion >> 16) & 0xFFFF));
    log->Write("     Build: %i", static_cast<int>(facts.driverVersion & 0xFFFF));
    log->Write("     Vendor Id: %i", static_cast<int>(facts.vendorId));
    log->Write("     Device Id: %i", static_cast<int>(facts.deviceId));
    log->Write("     SubSys Id: %i", static_cast<int>(facts.subSysId));
    log->Write("     Revision: %i", static_cast<int>(facts.revision));
    LogLine("");
    LogLine("Device Capabilities...");
    log->Write("  MaxTextureWidth: %i", facts.maxTextureWidth);
    log->Write("  MaxTextureHeight: %i", facts.maxTextureHeight);
    // Video memory is logged in decimal megabytes, rounded up with no decimals: 2147483648 bytes
    // gives 2148Mb.
    log->Write("  Mem: %.fMb", std::ceil(static_cast<double>(facts.videoMemoryBytes) / 1000000.0));
}

} // namespace Korrin
