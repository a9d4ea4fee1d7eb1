#include "engine/Log/ReportFileScope.h"

#include "engine/Log/LogManager.h"
#include "engine/Log/ReportBudget.h"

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

bool FirstReportAbout(const LogManager* log, const std::string& key)
{
    Asked& asked = AskedFiles();
    const std::lock_guard<std::mutex> hold(asked.lock);
    if (asked.log != log->Serial())
    {
        asked.log = log->Serial();
        asked.files.clear();
    }
    return asked.files.insert(key).second;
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
    const bool logOnly = std::any_of(tScopes.begin(), tScopes.end(),
                                     [](const Scope& scope) { return scope.reports == Reports::LogOnly; });
    if (logOnly)
    {
        log->Write("Report (logged only, its file %s is damaged): %s", file.c_str(), description.c_str());
        return true;
    }
    if (FirstReportAbout(log, FileKey(file)))
    {
        return !ReportBudget::Admit(*log, file, description);
    }
    log->Write("Report (not asked again, its file %s is damaged): %s", file.c_str(), description.c_str());
    return true;
}

} // namespace Korrin
