/*
 * Checks the startup report's text: the system part written from a filled SystemFacts, the note
 * under the clock when real-time priority was refused, and the adapter part written from
 * AdapterFacts. It also checks the helpers that trim the processor brand and parse a release
 * string. Each test makes a LogCapture before writing, then searches the captured text for
 * expected lines, so presence is checked but order is not, except where newline positions are
 * compared.
 */
#include "engine/Render/StartupReport.h"

#include "platform/System/SystemFacts.h"
#include "tests/engine/LogCapture.h"

#include <gtest/gtest.h>

using Korrin::StartupReport;

TEST(StartupReport, SystemHalfShowsMemoryProcessorAndSystem)
{
    TestSupport::LogCapture log;
    Platform::SystemFacts facts;
    // 3 << 30 bytes prints as 3072.00 MB and 1536 << 20 as 1536.00 MB, so physical memory is
    // divided by 1024 twice; the virtual sizes, 5120 and 4096 MB, are printed without decimals.
    facts.totalPhysicalBytes = 3ull << 30;
    facts.availablePhysicalBytes = 1536ull << 20;
    facts.totalVirtualBytes = 5ull << 30;
    facts.availableVirtualBytes = 4ull << 30;
    facts.processorClock = 3000;
    facts.vendor = "SomeVendor";
    // The six leading spaces are trimmed; the expected brand line ends with its newline, so
    // anything left after the name would fail the match.
    facts.brand = Platform::SystemFacts::TrimLeadingBlanks("      Fast Chip 9000");
    facts.systemName = "Linux";
    // The release is read as major.minor.build, here 6, 1 and 76, and the text after the build is
    // dropped, giving "Version: 6.1, build 76".
    Platform::SystemFacts::ParseRelease("6.1.76-1-amd64", facts.versionMajor, facts.versionMinor,
                                        facts.versionBuild);
    StartupReport::WriteSystemPart(facts);
    const std::string text = log.Text();
    for (const char* line :
         {"Engine Version 0.1", "  Total Physical Memory: 3072.00 MB",
          "  Available Physical Memory:  1536.00 MB", "  Total Virtual Memory: 5120 MB",
          "  Available Virtual Memory:  4096 MB", "  Clock: 3000GHz", "  Vendor: SomeVendor",
          "  Brand: Fast Chip 9000\n", "  Type: Linux", "  Version: 6.1, build 76"})
    {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

// A clock measured without the real-time priority the system refused is said to be, under the clock.
TEST(StartupReport, SaysWhenTheClockWasMeasuredAtNormalPriority)
{
    const std::string refused = "  (measured at normal priority: the system refused real-time priority)";
    // Both values run, so the note must appear when priority was refused and must be absent when
    // it was raised.
    for (const bool raised : {false, true})
    {
        // A fresh capture each pass keeps the first pass's note out of the second pass's text.
        TestSupport::LogCapture log;
        Platform::SystemFacts facts;
        facts.processorClock = 2400;
        facts.clockAtRealTimePriority = raised;
        StartupReport::WriteSystemPart(facts);
        const std::string text = log.Text();
        const std::size_t clock = text.find("  Clock: 2400GHz");
        const std::size_t said = text.find(refused);
        ASSERT_NE(clock, std::string::npos) << text;
        EXPECT_EQ(said != std::string::npos, !raised) << text;
        if (!raised)
        {
            // The newline ending the clock line must be the same newline that comes just before
            // the note, so the note starts on the very next line.
            EXPECT_EQ(text.find('\n', clock), text.rfind('\n', said)) << "on the line after the clock";
        }
    }
}

TEST(StartupReport, AdapterHalfRoundsVideoMemoryUpToMegabytes)
{
    TestSupport::LogCapture log;
    Platform::AdapterFacts facts;
    facts.driver = "wf_software";
    // Four 16-bit fields, packed from high to low as 6, 14, 10 and 6868, each printed on its own
    // line as Product, Version, SubVersion and Build.
    facts.driverVersion = (6ull << 48) | (14ull << 32) | (10ull << 16) | 6868ull;
    // 256 << 20 is 268,435,456 bytes; in units of 1,000,000 that is 268.4, and the expected "Mem:
    // 269Mb" shows it rounded up.
    facts.videoMemoryBytes = 256ull << 20;
    facts.maxTextureWidth = 4096;
    facts.maxTextureHeight = 2048;
    // With false passed, the expected text includes "Error GetAdapterIdentifier", and the driver
    // and texture facts are still written after it.
    StartupReport::WriteAdapterPart(facts, false);
    const std::string text = log.Text();
    for (const char* line : {"Error GetAdapterIdentifier", "  Driver: wf_software", "     Product: 6",
                             "     Version: 14", "     SubVersion: 10", "     Build: 6868",
                             "  MaxTextureWidth: 4096", "  MaxTextureHeight: 2048", "  Mem: 269Mb"})
    {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST(StartupReport, BrandTextAndReleaseNumbersAreReadSafely)
{
    EXPECT_EQ(Platform::SystemFacts::TrimLeadingBlanks(""), "");
    EXPECT_EQ(Platform::SystemFacts::TrimLeadingBlanks("    "), "");
    int major = -1;
    int minor = -1;
    int build = -1;
    // The -1 start values show the parser writes its outputs; text without numbers yields a major
    // of 0.
    Platform::SystemFacts::ParseRelease("garbage", major, minor, build);
    EXPECT_EQ(major, 0);
    // A release with only two parts leaves the build at 0.
    Platform::SystemFacts::ParseRelease("5.10", major, minor, build);
    EXPECT_EQ(major, 5);
    EXPECT_EQ(minor, 10);
    EXPECT_EQ(build, 0);
    // Gather reads the running machine, so only facts that must be positive on any machine are
    // checked.
    const Platform::SystemFacts facts = Platform::SystemFacts::Gather();
    EXPECT_GT(facts.processorCount, 0u);
    EXPECT_GT(facts.totalPhysicalBytes, 0u);
}
