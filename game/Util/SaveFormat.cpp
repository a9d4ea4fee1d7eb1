/*
 * Keeps, in one process-wide State reached through Shared(), what this run learned about each save
 * file, and decides whether a save may be written. Reading records a verdict per path and may move
 * a damaged file aside or mark it kept. WriteSave refuses to write over unread files, writes kept
 * files only once their bytes change, makes a vanished folder again, and records each failure in a
 * per-path map. A streak of failures brings one message box, and EndClosing shows a last one for
 * untold failures. Log lines wait in a bounded buffer until a log manager exists.
 */
#include "game/Util/SaveFormat.h"

#include "engine/File/BinaryReader.h"
#include "engine/File/DiskFile.h"
#include "engine/Log/LogManager.h"
#include "game/Util/DamagedSaveNotice.h"
#include "platform/System/Folders.h"
#include "platform/Window/MessageBox.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

namespace
{

struct KeptFile
{
    // Set only through SetUnchangedBytes; while it is empty, WriteSave treats every save of the
    // path as unchanged and writes nothing.
    std::optional<std::vector<std::uint8_t>> unchangedBytes;
};

// A file whose last save failed: why; withheld when the run did not write it to keep an unread file; told
// once the player has heard of it (a window of the streak, or of the unread file).
struct Failure
{
    std::string reason;
    bool withheld = false;
    bool told = false;
};

struct State
{
    bool checkOnly = false;
    std::map<std::string, SaveFormat::Verdict> verdicts;
    std::map<std::string, KeptFile> kept;
    std::vector<std::string> pendingLines;
    // Counts lines lost because the buffer was full; the next flush reports the count.
    std::size_t droppedLines = 0;
    // Counts every failed write of the run, not only distinct files.
    std::uint64_t failedWrites = 0;
    // Unread files and why they could not be read.
    std::map<std::string, std::string> unreadable;
    std::map<std::string, Failure> failing;
    // The player was shown the failure of this streak (or it was all withheld writes, told when read).
    bool toldStreak = false;
    // True between BeginClosing and EndClosing; failures in that span wait for EndClosing's
    // window.
    bool closing = false;
    // Called when MakeFolderAgain has made the save folder again.
    std::function<void()> folderRemade;
};

constexpr std::uint32_t kSaveFailedBoxFlags = 0x2010; // task-modal, error icon, OK only: a notice
constexpr const char* kSaveFailedTitle = "Wrenfold cannot save";

State& Shared()
{
    static State state;
    return state;
}

__attribute__((format(printf, 1, 0))) std::string Format(const char* format, va_list arguments)
{
    char line[Korrin::LogManager::kLineLimit + 1];
    // vsnprintf cuts a longer result to kLineLimit characters plus a terminator.
    std::vsnprintf(line, sizeof(line), format, arguments);
    return line;
}

// A verdict only grows worse: a clamp after a refusal leaves the refusal.
void Judge(const std::string& path, SaveFormat::Outcome outcome, const std::string& note)
{
    SaveFormat::Verdict& verdict = Shared().verdicts[path];
    // The outcomes are compared as integers, so the enumerator with the greater value wins; notes
    // pile up whichever outcome wins.
    if (static_cast<int>(outcome) > static_cast<int>(verdict.outcome))
    {
        verdict.outcome = outcome;
    }
    verdict.notes.push_back(note);
}

void WriteLine(const std::string& line)
{
    Korrin::LogManager* log = Korrin::LogManager::Peek();
    State& state = Shared();
    if (log == nullptr)
    {
        // Before the log exists, at most kMaxPendingLines lines wait; later ones are only counted.
        if (state.pendingLines.size() < SaveFormat::kMaxPendingLines)
        {
            state.pendingLines.push_back(line);
        }
        else
        {
            ++state.droppedLines;
        }
        return;
    }
    // The waiting lines are flushed first, so they reach the log before this one, in order.
    SaveFormat::FlushPendingLog();
    log->Write("%s", line.c_str());
}

} // namespace

// Returns true only for a full read within kMaxFileBytes; every other result returns false and is
// recorded in its own way.
bool SaveFormat::ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes)
{
    switch (Korrin::DiskFile::ReadAll(path, kMaxFileBytes, bytes))
    {
    case Korrin::DiskFile::ReadResult::Ok:
        // A path that reads again loses its unreadable mark, so later saves may write it.
        Shared().unreadable.erase(path);
        return true;
    case Korrin::DiskFile::ReadResult::Missing:
        // A missing file records no verdict and no notice.
        return false;
    case Korrin::DiskFile::ReadResult::TooLarge:
        Refused(path, "a file far too large");
        return false;
    case Korrin::DiskFile::ReadResult::Failed:
        // Unreadable now is not damaged: written over later it would be lost.
        Unreadable(path, std::strerror(errno));
        return false;
    }
    // Reached only for a result outside the four handled above.
    return false;
}

bool SaveFormat::ReadVersion(Korrin::BinaryReader& in, const std::string& path, const char* wrongVersionLine)
{
    // The version word comes first; a file too short to hold it fails the reader's Ok check.
    const std::uint32_t version = in.ReadU32();
    if (!in.Ok())
    {
        Refused(path, "no version word");
        return false;
    }
    if (version != kVersion)
    {
        Log("%s", wrongVersionLine);
        Refused(path, "another program version");
        return false;
    }
    return true;
}

void SaveFormat::Refused(const std::string& path, const char* what)
{
    Judge(path, Outcome::Refused, what);
    // In check-only mode the verdict is all that happens: nothing is renamed, marked kept or
    // noticed.
    if (Shared().checkOnly)
    {
        return;
    }
    if (const std::optional<std::string> aside = Korrin::DiskFile::KeepAside(path))
    {
        Log("Damaged save '%s' (%s) is not read; it is kept as '%s'", path.c_str(), what, aside->c_str());
        DamagedSaveNotice::Add(path, DamagedSaveNotice::Fate::KeptAside, what, *aside);
        return;
    }
    Log("Damaged save '%s' (%s) is not read; no name is free to keep it aside, so it stays in place and is "
        "not written over",
        path.c_str(), what);
    // The file is marked kept with no bytes, so WriteSave skips every save of this path until
    // SetUnchangedBytes records bytes to compare.
    Shared().kept[path] = KeptFile{};
    DamagedSaveNotice::Add(path, DamagedSaveNotice::Fate::NoFreeName, what);
}

void SaveFormat::KeepAsItIs(const std::string& path, const char* what)
{
    Judge(path, Outcome::KeptAsItIs, what);
    if (Shared().checkOnly)
    {
        return;
    }
    Log("Save '%s' (%s) is not taken as it stands; it is kept as it is", path.c_str(), what);
    Shared().kept[path] = KeptFile{};
    DamagedSaveNotice::Add(path, DamagedSaveNotice::Fate::KeptAsItIs, what);
}

void SaveFormat::Unreadable(const std::string& path, const std::string& reason)
{
    // The verdict is KeptAsItIs, but the path also goes into the unreadable map, which WriteSave
    // checks first; only a later successful ReadFile or Forget clears it.
    Judge(path, Outcome::KeptAsItIs, "cannot be read (" + reason + ")");
    if (Shared().checkOnly)
    {
        return;
    }
    Log("Cannot read '%s' (%s); it is not read, and it is kept as it is: not written over, renamed or "
        "removed in this run",
        path.c_str(), reason.c_str());
    Shared().unreadable[path] = reason;
    DamagedSaveNotice::Add(path, DamagedSaveNotice::Fate::Unreadable, reason);
}

bool SaveFormat::IsUnreadable(const std::string& path)
{
    return Shared().unreadable.contains(path);
}

std::string SaveFormat::UnreadReason(const std::string& path)
{
    const auto found = Shared().unreadable.find(path);
    return found != Shared().unreadable.end() ? found->second : std::string();
}

void SaveFormat::WriteWithheld(const std::string& path)
{
    State& state = Shared();
    const std::string reason = UnreadReason(path);
    if (const auto failed = state.failing.find(path);
        failed != state.failing.end() && failed->second.withheld)
    {
        return; // said at the first save it withheld
    }
    Log("Not saved: '%s' could not be read in this run (%s) and is kept as it is", path.c_str(),
        reason.c_str());
    std::fprintf(stderr, "wrenfold: not saved over '%s', which could not be read in this run (%s)\n",
                 path.c_str(), reason.c_str());
    Failure& failure = state.failing[path];
    // Marked both withheld and told: the next WriteSave of this path returns at the check above,
    // and WriteSucceeded's streak test ignores it.
    failure = Failure{"it could not be read (" + reason + "), so it was not saved over", true, true};
    if (state.closing)
    {
        // Unread only now: the closing window names it among what is not on disk, not a window of its own.
        failure.told = DamagedSaveNotice::TakeWhereKept(path).empty();
        return;
    }
    // Unread after the start (a check before the write): the player learns it now, once.
    DamagedSaveNotice::TellUntold();
}

void SaveFormat::Clamped(const std::string& path, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string what = Format(format, arguments);
    va_end(arguments);
    // Clamped is not gated by check-only mode: the verdict and the log line are written either
    // way.
    Judge(path, Outcome::Clamped, what);
    Log("Save '%s': %s", path.c_str(), what.c_str());
}

bool SaveFormat::IsKeptAsItIs(const std::string& path)
{
    return Shared().kept.contains(path);
}

void SaveFormat::SetUnchangedBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    const auto found = Shared().kept.find(path);
    if (found != Shared().kept.end())
    {
        found->second.unchangedBytes = bytes;
    }
}

bool SaveFormat::WriteSave(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    if (path.empty())
    {
        return false;
    }
    // An unread file is never written over in this run; WriteWithheld logs this once per path.
    if (IsUnreadable(path))
    {
        WriteWithheld(path);
        return false;
    }
    const auto kept = Shared().kept.find(path);
    if (kept != Shared().kept.end())
    {
        // A save counts as changed only when bytes were recorded and differ; an equal or
        // unrecorded save writes nothing and returns false without a failure.
        const bool changed = kept->second.unchangedBytes.has_value() && *kept->second.unchangedBytes != bytes;
        if (!changed)
        {
            return false;
        }
        const std::optional<std::string> aside = Korrin::DiskFile::KeepAside(path);
        // Having no free name for the old file matters only when there is a file to lose; a path
        // with no file on disk goes on to the write.
        if (!aside && Korrin::DiskFile::Exists(path))
        {
            Log("'%s' changed but no name is free to keep the old file aside; it is not written over",
                path.c_str());
            WriteFailed(path, "no name is free to keep the old file aside");
            return false;
        }
        if (aside)
        {
            Log("'%s' changed in this run; the file kept as it was is now kept as '%s'", path.c_str(),
                aside->c_str());
        }
        // Once erased from kept, later saves of this path write straight through.
        Shared().kept.erase(kept);
    }
    if (!MakeFolderAgain(path))
    {
        return false;
    }
    // The failure is reported with the errno text of that moment.
    if (!Korrin::DiskFile::WriteReplacing(path, bytes))
    {
        WriteFailed(path, std::strerror(errno));
        return false;
    }
    WriteSucceeded(path);
    return true;
}

// The save folder removed or renamed while the game runs is made again, and the profile writes every other
// file it keeps there; one that cannot be made is a failed save.
bool SaveFormat::MakeFolderAgain(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    std::error_code error;
    // A bare file name has no folder to make; an error from is_directory counts as no folder, and
    // the folder is made.
    if (folder.empty() || std::filesystem::is_directory(folder, error))
    {
        return true;
    }
    if (!Platform::Folders::MakeFolders(folder))
    {
        WriteFailed(path, "the save folder is gone and cannot be made again");
        return false;
    }
    Log("The save folder '%s' was gone; it is made again with every file the game keeps in it",
        folder.c_str());
    // Moved out first: the profile's writes come back here, and one folder made again is told once.
    if (std::function<void()> remade = Shared().folderRemade)
    {
        Shared().folderRemade = nullptr;
        remade();
        Shared().folderRemade = std::move(remade);
    }
    return true;
}

void SaveFormat::WriteFailed(const std::string& path, const std::string& reason)
{
    State& state = Shared();
    ++state.failedWrites;
    // Outside closing, the failure counts as told, since a box goes up now or already did for this
    // streak. While closing, a failure in an untold streak stays untold for EndClosing's window.
    state.failing[path] = Failure{reason, false, state.toldStreak || !state.closing};
    Log("Cannot write '%s' (%s); the previous file is kept", path.c_str(), reason.c_str());
    std::fprintf(stderr, "wrenfold: cannot save '%s' (%s); the previous file is kept\n", path.c_str(),
                 reason.c_str());
    if (state.toldStreak || state.closing)
    {
        return; // told at the first failure of this streak, or once the closing save is over
    }
    // One box per streak: three saves failing in a row show it at the first failure only, until
    // WriteSucceeded ends the streak.
    state.toldStreak = true;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const std::string text = "The game could not save your progress in the save folder\n  " + folder +
                             "\nReason: " + reason +
                             ".\n\nPlease free some space on its disk or fix the folder (it must exist and\n"
                             "be writable). The game saves again at its next save and when it closes;\n"
                             "nothing saved before is lost.";
    Log("Told the player: %s", text.c_str());
    Platform::MessageBox::Show(text, kSaveFailedTitle, kSaveFailedBoxFlags);
}

void SaveFormat::WriteSucceeded(const std::string& path)
{
    State& state = Shared();
    state.failing.erase(path);
    // Withheld saves stay for the run; the streak of failed ones ends with the last of them.
    if (std::none_of(state.failing.begin(), state.failing.end(),
                     [](const auto& entry) { return !entry.second.withheld; }))
    {
        // For example, if files A and B fail and A then saves, the streak goes on until B saves
        // too; the next failure after that shows a box again.
        state.toldStreak = false;
    }
}

std::uint64_t SaveFormat::FailedWrites()
{
    return Shared().failedWrites;
}

bool SaveFormat::IsFailing()
{
    return !Shared().failing.empty();
}

void SaveFormat::BeginClosing()
{
    Shared().closing = true;
}

// The game is closing: no later save comes, so the window says what is not on disk, file by file.
void SaveFormat::EndClosing()
{
    State& state = Shared();
    state.closing = false;
    // When nothing is untold, the player has heard of every failure, so no window is shown.
    const bool untold = std::any_of(state.failing.begin(), state.failing.end(),
                                    [](const auto& entry) { return !entry.second.told; });
    if (!untold)
    {
        return;
    }
    // With closing over and the streak marked told, a failure after this window shows no further
    // box until a save succeeds.
    state.toldStreak = true;
    for (auto& entry : state.failing)
    {
        entry.second.told = true;
    }
    std::string text = "The game is closing, and it could not save all your progress. Not on disk:\n";
    std::string folder;
    // Every failing file is listed, told or not; the folder shown is the parent of the last path
    // in the map's order.
    for (const auto& [path, failure] : state.failing)
    {
        folder = std::filesystem::path(path).parent_path().string();
        text += "\n- " + DamagedSaveNotice::WhatItHolds(path) + ", " +
                std::filesystem::path(path).filename().string() + ": " + failure.reason;
    }
    text += "\n\nEach of these files keeps what was saved in it before; what changed since is lost.\n"
            "The save folder is\n  " +
            folder +
            "\nPlease free some space on its disk or fix the folder (it must exist and be writable)\n"
            "before you play again.";
    Log("Told the player: %s", text.c_str());
    Platform::MessageBox::Show(text, kSaveFailedTitle, kSaveFailedBoxFlags);
}

void SaveFormat::SetCheckOnly(bool checkOnly)
{
    Shared().checkOnly = checkOnly;
}

bool SaveFormat::IsCheckOnly()
{
    return Shared().checkOnly;
}

SaveFormat::Verdict SaveFormat::GetVerdict(const std::string& path)
{
    const auto found = Shared().verdicts.find(path);
    return found != Shared().verdicts.end() ? found->second : Verdict{};
}

void SaveFormat::Forget()
{
    // Clears the run's verdicts and failures, but keeps the pending lines, check-only mode and the
    // folder handler.
    Shared().verdicts.clear();
    Shared().kept.clear();
    Shared().unreadable.clear();
    Shared().failing.clear();
    Shared().toldStreak = false;
    Shared().closing = false;
    Shared().failedWrites = 0;
    DamagedSaveNotice::Forget();
}

void SaveFormat::SetFolderRemadeHandler(std::function<void()> handler)
{
    Shared().folderRemade = std::move(handler);
}

void SaveFormat::Log(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string line = Format(format, arguments);
    va_end(arguments);
    WriteLine(line);
}

void SaveFormat::FlushPendingLog()
{
    Korrin::LogManager* log = Korrin::LogManager::Peek();
    State& state = Shared();
    if (log == nullptr)
    {
        return;
    }
    for (const std::string& line : state.pendingLines)
    {
        log->Write("%s", line.c_str());
    }
    if (state.droppedLines > 0)
    {
        log->Write("%zu more lines about the save files were not kept", state.droppedLines);
    }
    state.pendingLines.clear();
    state.droppedLines = 0;
}

std::vector<std::string> SaveFormat::TakePendingLog()
{
    std::vector<std::string> lines;
    // The lines are swapped out, leaving the buffer empty; the dropped count is cleared without
    // being reported.
    lines.swap(Shared().pendingLines);
    Shared().droppedLines = 0;
    return lines;
}
