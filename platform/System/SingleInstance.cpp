#include "platform/System/SingleInstance.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{

namespace
{

std::atomic<bool> gRaiseRequested{false};
SingleInstance* gHolder = nullptr;

void OnRaiseSignal(int /*signal*/)
{
    gRaiseRequested.store(true);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool StatOf(const std::string& path, struct stat& status)
{
    return ::stat(path.c_str(), &status) == 0;
}

// Whether any descriptor the process has open is on this file.
bool HoldsOpen(const std::string& processFolder, const struct stat& file)
{
    const std::string folder = processFolder + "/fd";
    DIR* descriptors = ::opendir(folder.c_str());
    if (descriptors == nullptr)
    {
        return false;
    }
    bool holds = false;
    while (const dirent* entry = ::readdir(descriptors))
    {
        struct stat status
        {
        };
        if (entry->d_name[0] != '.' && StatOf(folder + "/" + entry->d_name, status) && SameFile(status, file))
        {
            holds = true;
            break;
        }
    }
    ::closedir(descriptors);
    return holds;
}

// The lock file opened for reading and writing, never through a link (its process id would be written over
// whatever the link names) and never blocking on a pipe; -1 with notAFile set when the name holds something
// other than a plain file.
int OpenLockFile(const std::string& path, bool& notAFile)
{
    notAFile = false;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        notAFile = errno == ELOOP || errno == EISDIR || errno == ENXIO;
        return -1;
    }
    struct stat status
    {
    };
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        notAFile = true;
        close(fd);
        return -1;
    }
    return fd;
}

long ReadOwner(int fd)
{
    char text[32] = {};
    const ssize_t length = pread(fd, text, sizeof(text) - 1, 0);
    if (length <= 0)
    {
        return 0;
    }
    char* end = nullptr;
    const long owner = std::strtol(text, &end, 10);
    return end != text ? owner : 0;
}

} // namespace

SingleInstance::SingleInstance(const std::string& folder) : mPath(folder + "/wrenfold.lock")
{
    bool notAFile = false;
    mFd = OpenLockFile(mPath, notAFile);
    if (mFd < 0)
    {
        mResult = notAFile ? Result::NotAFile : Result::Unavailable;
        mUnavailableReason = std::strerror(errno);
        return;
    }
    const int locked = flock(mFd, LOCK_EX | LOCK_NB);
    if (locked != 0 && errno != EWOULDBLOCK)
    {
        // Not held by anyone: the file system cannot lock (ENOLCK), and nothing would keep a second game out.
        mResult = Result::Unavailable;
        mUnavailableReason = std::strerror(errno);
        close(mFd);
        mFd = -1;
        return;
    }
    if (locked != 0)
    {
        const long owner = ReadOwner(mFd);
        if (OwnerIsThisGame(owner))
        {
            mResult = Result::AlreadyRunning;
            if (owner != getpid())
            {
                kill(static_cast<pid_t>(owner), SIGUSR1);
            }
        }
        else
        {
            mResult = Result::HeldByOther;
        }
        close(mFd);
        mFd = -1;
        return;
    }
    mResult = Result::Acquired;
    gHolder = this;
    std::signal(SIGUSR1, OnRaiseSignal);
    WriteOwnProcessId();
}

SingleInstance::~SingleInstance()
{
    if (gHolder == this)
    {
        gHolder = nullptr;
    }
    if (mFd >= 0)
    {
        std::signal(SIGUSR1, SIG_DFL);
        flock(mFd, LOCK_UN);
        close(mFd);
    }
}

bool SingleInstance::TakeRaiseRequest()
{
    return gRaiseRequested.exchange(false);
}

bool SingleInstance::RenewHeldLock()
{
    return gHolder != nullptr && gHolder->Renew();
}

bool SingleInstance::Renew()
{
    struct stat held
    {
    };
    struct stat named
    {
    };
    if (mFd < 0 || fstat(mFd, &held) != 0)
    {
        return false;
    }
    if (StatOf(mPath, named) && SameFile(named, held))
    {
        return true;
    }
    bool notAFile = false;
    const int fd = OpenLockFile(mPath, notAFile);
    if (fd < 0)
    {
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        close(fd);
        return false;
    }
    flock(mFd, LOCK_UN);
    close(mFd);
    mFd = fd;
    WriteOwnProcessId();
    return true;
}

void SingleInstance::WriteOwnProcessId()
{
    const std::string text = std::to_string(getpid()) + "\n";
    if (ftruncate(mFd, 0) == 0)
    {
        [[maybe_unused]] const ssize_t written = pwrite(mFd, text.data(), text.size(), 0);
    }
}

// A process id alone names any process once its game has ended: the holder is signalled only when it
// runs this program and has this lock file open, which no other process on this folder does.
bool SingleInstance::OwnerIsThisGame(long owner) const
{
    if (owner <= 1)
    {
        return false;
    }
    const std::string process = "/proc/" + std::to_string(owner);
    struct stat ourProgram
    {
    };
    struct stat theirProgram
    {
    };
    struct stat lock
    {
    };
    return StatOf("/proc/self/exe", ourProgram) && StatOf(process + "/exe", theirProgram) &&
           SameFile(ourProgram, theirProgram) && fstat(mFd, &lock) == 0 && HoldsOpen(process, lock);
}

} // namespace Platform
