#include "engine/Log/ReportFileScope.h"

#include "engine/Log/LogManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <set>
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

// The files that have asked, for the log they were asked under: a new log (a new run of the engine)
// asks again.
struct Asked
{
    std::mutex lock;
    // The log the files were asked under, by serial: a new log (a new run of a test) asks again.
    std::uint64_t log = 0;
    std::set<std::string> files;
    // The reports logged without asking, by file and text: one raised again each frame is logged once.
    std::set<std::pair<std::string, std::string>> logged;
};

// Bounds the memory of reports logged: past it, a repeat is logged again rather than remembered.
constexpr std::size_t kMostRemembered = 4096;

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

// The record of this log, emptied for a new one.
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
    Asked& asked = AskedFiles();
    const std::lock_guard<std::mutex> hold(asked.lock);
    return AskedUnder(log).files.insert(key).second;
}

// False for a report of that file already logged word for word.
bool FirstTimeLogged(const LogManager* log, const std::string& key, const std::string& description)
{
    Asked& asked = AskedFiles();
    const std::lock_guard<std::mutex> hold(asked.lock);
    std::set<std::pair<std::string, std::string>>& logged = AskedUnder(log).logged;
    if (logged.size() >= kMostRemembered)
    {
        return logged.find({key, description}) == logged.end();
    }
    return logged.emplace(key, description).second;
}

const Scope* NewestNamedScope()
{
    // A scope without a name (a script read from no file, a skeleton whose file a damaged list lacks)
    // leaves the report to the file around it.
    const auto named = std::find_if(tScopes.rbegin(), tScopes.rend(),
                                    [](const Scope& scope) { return !scope.file.empty(); });
    return named == tScopes.rend() ? nullptr : &*named;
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
    const std::string key = FileKey(file);
    const bool logOnly = std::any_of(tScopes.begin(), tScopes.end(),
                                     [](const Scope& scope) { return scope.reports == Reports::LogOnly; });
    if (!logOnly && FirstReportAbout(log, key))
    {
        return false;
    }
    if (FirstTimeLogged(log, key, description))
    {
        log->Write(logOnly ? "Report (logged only, its file %s is damaged): %s"
                           : "Report (not asked again, its file %s is damaged): %s",
                   file.c_str(), description.c_str());
    }
    return true;
}

} // namespace Korrin
