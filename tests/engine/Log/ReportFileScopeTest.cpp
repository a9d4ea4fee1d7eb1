#include "engine/Log/ReportFileScope.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportAssert.h"
#include "tests/engine/LogCapture.h"
#include "tests/support/ReportRecorder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using TestSupport::ReportRecorder;

void Report(const std::string& description)
{
    Korrin::ReportAndBreak(description, Korrin::kEngineModule, "test", 1);
}

// One damaged file asks once, whatever spelling its name takes; other files and reports of no file ask
// as always; the reports not asked are in the log.
TEST(ReportFileScope, OnlyTheFirstReportCausedByAFileAsks)
{
    TestSupport::LogCapture log;
    ReportRecorder::Clear();
    {
        const Korrin::ReportFileScope panel("media/Panel.gui");
        Report("first of the panel");
        Report("second of the panel");
        {
            const Korrin::ReportFileScope picture("gui_widgets.png");
            Report("first of the picture");
        }
        Report("third of the panel");
    }
    {
        const Korrin::ReportFileScope again("panel.gui");
        Report("the panel read again");
    }
    Report("of no file");
    Report("of no file, again");
    {
        const Korrin::ReportFileScope unnamed("");
        Report("of an unnamed file");
    }
    {
        // A file named by a damaged list is unnamed: its reports are the list's.
        const Korrin::ReportFileScope list("gardenerlist.lua");
        Report("first of the list");
        const Korrin::ReportFileScope unnamed("");
        Report("of the file the list lacks");
    }

    std::vector<std::string> asked;
    for (const ReportRecorder::Box& box : ReportRecorder::Boxes())
    {
        asked.push_back(box.text.substr(box.text.find("DeSrciption:\n  ") + 15,
                                        box.text.find("\n\nFile:") - box.text.find("DeSrciption:\n  ") - 15));
    }
    EXPECT_EQ(asked,
              (std::vector<std::string>{"first of the panel", "first of the picture", "of no file",
                                        "of no file, again", "of an unnamed file", "first of the list"}));
    EXPECT_EQ(ReportRecorder::Breaks(), 6) << "a report only logged stops at no breakpoint";
    const std::string text = log.Text();
    for (const char* logged :
         {"second of the panel", "third of the panel", "the panel read again", "of the file the list lacks"})
    {
        EXPECT_NE(text.find(std::string("Report (not asked again, its file ")), std::string::npos);
        EXPECT_NE(text.find(logged), std::string::npos) << logged;
    }
}

// Scopes that end out of order leave the others standing: two scripts of one function end in either
// order.
TEST(ReportFileScope, AnOwnerLeavesFromWhereverItStands)
{
    TestSupport::LogCapture log;
    ReportRecorder::Clear();
    int first = 0;
    int second = 0;
    Korrin::ReportFileScope::Enter(&first, "a.lua");
    Korrin::ReportFileScope::Enter(&second, "b.lua");
    Korrin::ReportFileScope::Leave(&first);
    Report("of b");
    Report("of b again");
    Korrin::ReportFileScope::Leave(&second);
    Report("of none");
    EXPECT_EQ(ReportRecorder::Boxes().size(), 2u);
    EXPECT_NE(log.Text().find("its file b.lua is damaged): of b again"), std::string::npos) << log.Text();
}

// A file damaged in each of its 300 000 entries (a layout of one widget written over and over) asks once
// and leaves a log of some lines, not of hundreds of thousands: the repeated reports of one file stop after
// a bound, and the log's last line says how many more there were. Another file's reports are its own.
TEST(ReportFileScope, TheRepeatedReportsOfOneFileStopAfterABoundAndTheLogSaysHowManyMore)
{
    ReportRecorder::Clear();
    const std::string path = "flood-" + std::to_string(::getpid()) + ".log";
    {
        Korrin::LogManager log;
        ASSERT_TRUE(log.Open(Korrin::LogManager::kDefaultLog, path));
        {
            const Korrin::ReportFileScope layout("media/Flood.gui");
            for (int widget = 0; widget < 300000; ++widget)
            {
                Report("Gui Element with the name Same already exists.");
            }
        }
        const Korrin::ReportFileScope other("other.gui");
        Report("first of the other");
        Report("second of the other");
    }
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
    {
        lines.push_back(line);
    }
    std::remove(path.c_str());
    EXPECT_EQ(ReportRecorder::Boxes().size(), 2u);
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines.size(), 200u) << lines.back();
    const auto about = [&lines](const char* text)
    {
        return std::count_if(lines.begin(), lines.end(),
                             [text](const std::string& line)
                             { return line.find(text) != std::string::npos; });
    };
    EXPECT_EQ(about("its file media/Flood.gui is damaged): Gui Element"), 100);
    EXPECT_EQ(about("not asked again, its file other.gui is damaged): second of the other"), 1);
    EXPECT_NE(lines.back().find("Lines about the damaged file media/Flood.gui: 299899 more, not logged"),
              std::string::npos)
        << lines.back();
}

// Without a log there is nowhere else to say it: every report asks.
TEST(ReportFileScope, WithoutALogEveryReportAsks)
{
    ReportRecorder::Clear();
    const Korrin::ReportFileScope file("a.lua");
    Report("one");
    Report("two");
    EXPECT_EQ(ReportRecorder::Boxes().size(), 2u);
}

// A broken data folder meets many damaged files: the first five ask, each file after them is logged, and
// one box says how many more there were and that the log names them; a new log (a new run) asks afresh.
TEST(ReportFileScope, PastTheFifthDamagedFileOneBoxTellsTheRest)
{
    const char* const files[] = {"a.lua", "b.lua", "c.lua", "d.lua", "e.lua", "f.lua", "g.lua", "h.lua"};
    for (int run = 0; run < 2; ++run)
    {
        TestSupport::LogCapture log;
        ReportRecorder::Clear();
        Korrin::AskAboutUnaskedFiles();
        EXPECT_TRUE(ReportRecorder::Boxes().empty()) << "nothing to tell yet";
        for (const char* file : files)
        {
            const Korrin::ReportFileScope scope(file);
            Report(std::string("File not load: ") + file);
            Report(std::string("again: ") + file);
        }
        Report("of no file");
        ASSERT_EQ(ReportRecorder::Boxes().size(), 6u) << "five files and a report of no file";
        EXPECT_NE(ReportRecorder::Boxes()[4].text.find("File not load: e.lua"), std::string::npos);
        Korrin::AskAboutUnaskedFiles();
        Korrin::AskAboutUnaskedFiles();
        ASSERT_EQ(ReportRecorder::Boxes().size(), 7u) << "one box for the rest, once";
        EXPECT_NE(ReportRecorder::Boxes()[6].text.find(
                      "3 more data files are damaged; they are not asked one by one: the log (log.log) names "
                      "each of them"),
                  std::string::npos)
            << ReportRecorder::Boxes()[6].text;
        const std::string text = log.Text();
        for (const char* file : {"f.lua", "g.lua", "h.lua"})
        {
            EXPECT_NE(
                text.find(std::string("Report (not asked: 5 damaged files have asked already; its file ") +
                          file + " is damaged): File not load: " + file),
                std::string::npos)
                << text;
        }
        // A later damaged file is told by a box of its own kind, once more.
        {
            const Korrin::ReportFileScope scope("i.lua");
            Report("File not load: i.lua");
        }
        Korrin::AskAboutUnaskedFiles();
        ASSERT_EQ(ReportRecorder::Boxes().size(), 8u);
        EXPECT_NE(ReportRecorder::Boxes()[7].text.find("1 more data file is damaged"), std::string::npos);
    }
}

} // namespace
