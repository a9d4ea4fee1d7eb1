#pragma once

#include <string>

namespace Korrin
{

// Module names that reports carry.
inline constexpr const char* kEngineModule = "Korrin.dll";
inline constexpr const char* kGameModule = "Game.exe";

// The report of a broken expectation: writes it to "Assert.txt" (replacing the file) and asks the user
// in a message box. Cancel ends the process at once with exit code 255; otherwise returns the button
// (1 for OK).
int ReportAssert(const std::string& description, const std::string& module, const char* file, int line);

// Whether reports are written to "Assert.txt" (at first they are). A program that only reads (wf_savedump)
// turns it off: its reports reach the user through the box alone (headless, on the standard error).
void SetReportFileWritten(bool written);

// The text of a report, as written to "Assert.txt" and shown in the box. A source file's name is given from
// the source tree down ("engine/Log/ReportAssert.cpp"), not from where the build machine kept it.
std::string FormatAssertReport(const std::string& description, const std::string& module, const char* file,
                               int line);

// What every check does: report, and on OK stop at a breakpoint in the failing code when a debugger is
// attached. Without one, and when a debugger goes on past it, the caller goes on with a safe value.
void ReportAndBreak(const std::string& description, const std::string& module, const char* file, int line);

// When damaged files went to the log only because enough had asked already, one box says how many and
// that the log names each of them (Cancel ends the process, as for any report); nothing otherwise. Called
// once a frame, so that a start meeting many damaged files asks about the rest once.
void AskAboutUnaskedFiles();

} // namespace Korrin
