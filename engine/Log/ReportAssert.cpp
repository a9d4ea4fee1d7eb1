#include "engine/Log/ReportAssert.h"

#include "engine/Log/EscapedText.h"
#include "engine/Log/LogFileStream.h"
#include "engine/Log/LogManager.h"
#include "engine/Log/ReportBudget.h"
#include "engine/Log/ReportFileScope.h"
#include "platform/System/Process.h"
#include "platform/Window/Message.h"
#include "platform/Window/MessageBox.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace Korrin
{

namespace
{

constexpr std::uint32_t kErrorBoxFlags = 0x2011; // task-modal, error icon, OK and Cancel
constexpr const char* kReportFile = "Assert.txt";
constexpr const char* kReportTitle = "ERROR NOTIFICATION...";
// This file's place below the source tree: what comes before it in its compiled name is the tree's folder
// on the machine that built it.
constexpr std::string_view kThisSource = "engine/Log/ReportAssert.cpp";

// Set once at the start, read by reports on any thread.
std::atomic<bool> gWritesReportFile{true};

// The source file's name from the source tree down ("engine/Log/ReportAssert.cpp"), whether the build
// named it by an absolute path or from its build folder ("../../engine/..."); other names as they are.
std::string_view WithinSourceTree(std::string_view file)
{
    const std::string_view compiled = __FILE__;
    if (compiled.size() < kThisSource.size() || !compiled.ends_with(kThisSource))
    {
        return file;
    }
    const std::string_view tree = compiled.substr(0, compiled.size() - kThisSource.size());
    return file.starts_with(tree) ? file.substr(tree.size()) : file;
}

void WriteReportFile(const std::string& text)
{
    if (!gWritesReportFile)
    {
        return;
    }
    std::FILE* file = LogFileStream::OpenFile(kReportFile);
    if (file == nullptr)
    {
        return; // a report that cannot be written still reaches the user through the box
    }
    std::fputs(text.c_str(), file);
    std::fputc('\n', file);
    std::fflush(file);
    std::fclose(file);
}

int AskUser(const std::string& description, const std::string& module, const char* file, int line)
{
    const std::string text = FormatAssertReport(description, module, file, line);
    WriteReportFile(text);
    // In the log too, before the box: a Cancel ends the game at once, and the log must still say why.
    if (LogManager* log = LogManager::Peek())
    {
        // The box's text may not name the file that caused it; the log line does.
        const std::string cause(ReportFileScope::CurrentFile());
        if (cause.empty())
        {
            log->Write("Report: %s", description.c_str());
        }
        else
        {
            log->Write("Report (of the damaged file %s): %s", cause.c_str(), description.c_str());
        }
    }
    const int button = Platform::MessageBox::Show(text, kReportTitle, kErrorBoxFlags);
    if (button == Platform::DialogButton::Cancel)
    {
        Platform::Process::EndNow(-1);
    }
    return button;
}

} // namespace

std::string FormatAssertReport(const std::string& description, const std::string& module, const char* file,
                               int line)
{
    // The description may carry a data file's text: it stays within its own line of the report.
    return "DLL Name:\n  " + module + "\n\nDeSrciption:\n  " + EscapedText(description) + "\n\nFile:\n  " +
           std::string(file != nullptr ? WithinSourceTree(file) : "") + "\n\nLine:\n  " +
           std::to_string(line);
}

void SetReportFileWritten(bool written)
{
    gWritesReportFile = written;
}

int ReportAssert(const std::string& description, const std::string& module, const char* file, int line)
{
    if (ReportFileScope::LoggedOnly(description))
    {
        return Platform::DialogButton::Ok;
    }
    return AskUser(description, module, file, line);
}

void ReportAndBreak(const std::string& description, const std::string& module, const char* file, int line)
{
    if (ReportFileScope::LoggedOnly(description))
    {
        return;
    }
    if (AskUser(description, module, file, line) == Platform::DialogButton::Ok)
    {
        Platform::Process::Break();
    }
}

void AskAboutUnaskedFiles()
{
    const LogManager* log = LogManager::Peek();
    const std::size_t unasked = log != nullptr ? ReportBudget::TakeUnasked(*log) : 0;
    if (unasked == 0)
    {
        return;
    }
    const std::string description =
        std::to_string(unasked) +
        (unasked == 1 ? " more data file is damaged" : " more data files are damaged") +
        "; they are not asked one by one: the log (" + LogManager::kDefaultLog + ") names each of them";
    AskUser(description, kEngineModule, __FILE__, __LINE__);
}

} // namespace Korrin
