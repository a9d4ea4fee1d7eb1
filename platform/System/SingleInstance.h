#pragma once

#include <string>

namespace Platform
{

// One running game per save folder: a lock file held for the life of the process. A second start
// finds the lock taken and asks the first to restore and raise its window, when the holder is this game
// on this folder; anything else holding the lock is told of and left alone.
class SingleInstance
{
public:
    enum class Result
    {
        Acquired,       // this process is the one
        AlreadyRunning, // another game holds the lock; it has been asked to come to the front
        HeldByOther, // something that is not this game on this folder holds the lock; nothing was signalled
        NotAFile,    // the lock file's name holds a link, a folder or a pipe: the folder is not used
        Unavailable, // the lock file could not be opened or locked (UnavailableReason says why)
    };

    explicit SingleInstance(const std::string& folder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Result GetResult() const { return mResult; }
    // Why the lock could not be taken, in words (the system's), when the result is Unavailable.
    const std::string& UnavailableReason() const { return mUnavailableReason; }

    // The first instance's window should be brought to the front: set from a signal, read by the loop.
    static bool TakeRaiseRequest();
    // When the lock file this process holds is gone (its folder was deleted and made again), a new one is
    // made and taken. False when there is no lock held or the new one cannot be taken.
    static bool RenewHeldLock();

private:
    void WriteOwnProcessId();
    // True when the process named in the lock file is this program holding this very lock file open.
    bool OwnerIsThisGame(long owner) const;
    bool Renew();

    int mFd = -1;
    std::string mPath;
    Result mResult = Result::Unavailable;
    std::string mUnavailableReason;
};

} // namespace Platform
