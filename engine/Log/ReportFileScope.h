#pragma once

#include <string>
#include <string_view>

namespace Korrin
{

class LogManager;

// The data file being read or used on this thread while the scope lives: a report raised meanwhile is
// caused by that file. Only the first report caused by a file asks; later ones go to the log only, so
// that one damaged file does not hold the player in a row of boxes, and only the first hundred of those
// are written, so that a file damaged in each of its entries does not fill the disk. The lines about a file
// read logged only (a picture, a sound) that a data file named count against the data file that named it,
// so that a list naming many such files does not fill it either. Scopes nest; the newest
// one alive with a name names the file. Without a log open every report asks, as there is nowhere else to say
// it. The name must outlive the scope. Reports raised outside every named scope ask as always.
class ReportFileScope
{
public:
    // What a report caused by the file does: ask once (the default), or go to the log only, for the
    // kinds of data that the game does without when they are damaged (a picture draws without its image, a
    // sound stays silent). A logged-only scope holds for every file read inside it.
    enum class Reports
    {
        AskOnce,
        LogOnly,
        // Asks once even inside a logged-only read: the fault is the naming file's own (a name it gives
        // that is refused), not the fault of the file it names.
        AskOnceWherever,
    };

    explicit ReportFileScope(std::string_view file, Reports reports = Reports::AskOnce);
    ~ReportFileScope();
    ReportFileScope(const ReportFileScope&) = delete;
    ReportFileScope& operator=(const ReportFileScope&) = delete;

    // The same for an owner whose reading is not one block (a script, from its load to its end): entering
    // again names its new file.
    static void Enter(const void* owner, std::string_view file, Reports reports = Reports::AskOnce);
    static void Leave(const void* owner);

    // True when the report is one more of a file that has already asked, or one of a file whose reports
    // are logged only: it is then written to the log.
    static bool LoggedOnly(const std::string& description);

    // One log line "<file>: <what>" about the data of the file the newest named scope names ("a data
    // script" outside every named scope), within the lines the log keeps of one file.
    static void LogFault(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // One log line about the file, a picture or a sound say, that counts against the data file that
    // named it (NamerOf), within the lines the log keeps of that file: a list naming thousands of missing
    // files leaves some lines, not thousands. Written as any line when no data file named it.
    static void LogAbout(std::string_view file, const char* format, ...)
        __attribute__((format(printf, 2, 3)));
    // The same, counted against the data file given (written as any line when it is empty).
    static void LogAgainst(std::string_view file, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

    // The log ends: one line for each file whose reports went past the lines the log keeps of them says
    // how many more there were.
    static void WriteLeftOut(LogManager& log);

    // The data file that named this one: the newest named scope alive on this thread of another file;
    // empty when there is none (the game's own code names it).
    static std::string NamerOf(std::string_view file);
    // Later reports of the file go to the log only, as if it had asked: a file refused unread, whose
    // naming file has asked for it.
    static void MarkAsked(std::string_view file);

    // The file that the newest named scope alive on this thread names; empty outside every named scope.
    static std::string_view CurrentFile();
};

} // namespace Korrin
