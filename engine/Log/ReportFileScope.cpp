#include "engine/Log/ReportFileScope.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportBudget.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace Korrin
{

namespace
{

struct Scope
{
    const void* owner;
    std::string_view file;
    ReportFileScope::Reports reports;
};

// The scopes alive on this thread, oldest first. A scope leaves from wherever it stands, so scopes that
// end out of order (two scripts of one function) leave the others right.
thread_local std::vector<Scope> tScopes;

// A damaged file may raise the same report for each of its entries, hundreds of thousands of times: the
// log keeps this many lines of the reports not asked of one file, and counts the rest.
constexpr std::size_t kMostLoggedPerFile = 100;

// The reports of one file that went to the log only.
struct Logged
{
    std::string file;
    std::size_t lines = 0;
    std::size_t leftOut = 0;
};

// The files that have asked, for the log they were asked under: a new log (a new run of the engine)
// asks again.
struct Asked
{
    std::mutex lock;
    // The log the files were asked under, by serial: a new log (a new run of a test) asks again.
    std::uint64_t log = 0;
    std::set<std::string> files;
    // By the file's key (FileKey).
    std::map<std::string, Logged> logged;
};

Asked& AskedFiles()
{
    static Asked asked;
    return asked;
}

// The same file under its other spellings (a folder before it, other capitals) is one file.
std::string FileKey(std::string_view file)
{
    const std::size_t slash = file.find_last_of("/\\");
    std::string key(slash == std::string_view::npos ? file : file.substr(slash + 1));
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return key;
}

// The state of the files under this log, cleared when the log is a new one; asked.lock is held.
Asked& AskedUnder(const LogManager* log)
{
    Asked& asked = AskedFiles();
    if (asked.log != log->Serial())
    {
        asked.log = log->Serial();
        asked.files.clear();
        asked.logged.clear();
    }
    return asked;
}

bool FirstReportAbout(const LogManager* log, const std::string& key)
{
    const std::lock_guard<std::mutex> hold(AskedFiles().lock);
    return AskedUnder(log).files.insert(key).second;
}

// Whether one more report of the file that goes to the log only is written; counted when it is not.
bool WithinLoggedLines(const LogManager* log, const std::string& file)
{
    const std::lock_guard<std::mutex> hold(AskedFiles().lock);
    Logged& logged = AskedUnder(log).logged[FileKey(file)];
    if (logged.lines < kMostLoggedPerFile)
    {
        ++logged.lines;
        logged.file = file;
        return true;
    }
    ++logged.leftOut;
    return false;
}

// "Report (<how>, its file <file> is damaged): <description>", within the lines kept of owner.
void WriteLoggedOnly(LogManager* log, const char* how, const std::string& file, const std::string& owner,
                     const std::string& description)
{
    if (WithinLoggedLines(log, owner))
    {
        log->Write("Report (%s, its file %s is damaged): %s", how, file.c_str(), description.c_str());
    }
}

const Scope* NewestNamedScope()
{
    // A scope without a name (a script read from no file, a skeleton whose file a damaged list lacks)
    // leaves the report to the file around it.
    const auto named = std::find_if(tScopes.rbegin(), tScopes.rend(),
                                    [](const Scope& scope) { return !scope.file.empty(); });
    return named == tScopes.rend() ? nullptr : &*named;
}

bool InLoggedOnlyRead()
{
    return std::any_of(tScopes.begin(), tScopes.end(),
                       [](const Scope& scope) { return scope.reports == ReportFileScope::Reports::LogOnly; });
}

// The file whose lines a line about this one counts against: the data file that named it when it is read
// logged only, else the file itself.
std::string LinesOwner(const std::string& file, bool loggedOnly)
{
    const std::string namer = loggedOnly ? ReportFileScope::NamerOf(file) : std::string();
    return namer.empty() ? file : namer;
}

// Writes the line when owner is empty or within the lines kept of owner.
__attribute__((format(printf, 2, 0))) void WriteCounted(std::string_view owner, const char* format,
                                                        va_list arguments)
{
    LogManager* log = LogManager::Peek();
    if (log == nullptr || (!owner.empty() && !WithinLoggedLines(log, std::string(owner))))
    {
        return;
    }
    log->WriteList(format, arguments);
}

} // namespace

ReportFileScope::ReportFileScope(std::string_view file, Reports reports)
{
    Enter(this, file, reports);
}

ReportFileScope::~ReportFileScope()
{
    Leave(this);
}

void ReportFileScope::Enter(const void* owner, std::string_view file, Reports reports)
{
    Leave(owner);
    tScopes.push_back(Scope{owner, file, reports});
}

void ReportFileScope::Leave(const void* owner)
{
    const auto found = std::find_if(tScopes.rbegin(), tScopes.rend(),
                                    [owner](const Scope& scope) { return scope.owner == owner; });
    if (found != tScopes.rend())
    {
        tScopes.erase(std::next(found).base());
    }
}

std::string ReportFileScope::NamerOf(std::string_view file)
{
    const std::string key = FileKey(file);
    const auto namer = std::find_if(tScopes.rbegin(), tScopes.rend(),
                                    [&key](const Scope& scope)
                                    { return !scope.file.empty() && FileKey(scope.file) != key; });
    return namer == tScopes.rend() ? std::string() : std::string(namer->file);
}

void ReportFileScope::MarkAsked(std::string_view file)
{
    if (const LogManager* log = LogManager::Peek())
    {
        FirstReportAbout(log, FileKey(file));
    }
}

std::string_view ReportFileScope::CurrentFile()
{
    const Scope* named = NewestNamedScope();
    return named != nullptr ? named->file : std::string_view();
}

bool ReportFileScope::LoggedOnly(const std::string& description)
{
    LogManager* log = LogManager::Peek();
    const Scope* named = NewestNamedScope();
    if (named == nullptr || log == nullptr)
    {
        return false;
    }
    const std::string file(named->file);
    const bool logOnly = named->reports != Reports::AskOnceWherever && InLoggedOnlyRead();
    if (logOnly)
    {
        WriteLoggedOnly(log, "logged only", file, LinesOwner(file, true), description);
        return true;
    }
    if (FirstReportAbout(log, FileKey(file)))
    {
        return !ReportBudget::Admit(*log, file, description);
    }
    WriteLoggedOnly(log, "not asked again", file, file, description);
    return true;
}

void ReportFileScope::LogFault(const char* format, ...)
{
    LogManager* log = LogManager::Peek();
    if (log == nullptr)
    {
        return;
    }
    const Scope* named = NewestNamedScope();
    const std::string file = named != nullptr ? std::string(named->file) : std::string("a data script");
    if (named != nullptr && !WithinLoggedLines(log, LinesOwner(file, InLoggedOnlyRead())))
    {
        return;
    }
    char what[LogManager::kLineLimit + 1];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(what, sizeof(what), format, arguments);
    va_end(arguments);
    log->Write("%s: %s", file.c_str(), length < 0 ? "" : what);
}

void ReportFileScope::LogAbout(std::string_view file, const char* format, ...)
{
    const std::string namer = NamerOf(file);
    va_list arguments;
    va_start(arguments, format);
    WriteCounted(namer, format, arguments);
    va_end(arguments);
}

void ReportFileScope::LogAgainst(std::string_view file, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteCounted(file, format, arguments);
    va_end(arguments);
}

void ReportFileScope::WriteLeftOut(LogManager& log)
{
    std::vector<Logged> files;
    {
        const std::lock_guard<std::mutex> hold(AskedFiles().lock);
        for (const auto& [key, logged] : AskedUnder(&log).logged)
        {
            if (logged.leftOut > 0)
            {
                files.push_back(logged);
            }
        }
    }
    for (const Logged& logged : files)
    {
        log.Write("Lines about the damaged file %s: %zu more, not logged", logged.file.c_str(),
                  logged.leftOut);
    }
}

} // namespace Korrin
