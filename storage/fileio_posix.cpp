// The file layer on POSIX systems.

#include "storage/fileio.h"

#include <cerrno>
#include <csignal>
#include <new>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileIO {

namespace {

int Fd(const TFile& file) {
    return static_cast<int>(file.Handle());
}

TFileStamp StampFromStat(const struct stat& st) {
    TFileStamp stamp;
    stamp.Exists = true;
    stamp.Regular = S_ISREG(st.st_mode);
    stamp.Volume = static_cast<uint64_t>(st.st_dev);
    stamp.Index = static_cast<uint64_t>(st.st_ino);
    stamp.Size = static_cast<uint64_t>(st.st_size);
    stamp.Modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

int KindError(const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    return S_ISREG(st.st_mode) ? 0 : NotRegularFile;
}

// Flushes a folder's entries (a rename, a new or removed name) to disk. Best effort: not every file
// system lets a folder be flushed.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

int TFile::Write(const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(Fd(*this), data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

int TFile::Read(char* data, size_t size, size_t& got) {
    for (;;) {
        const ssize_t n = ::read(Fd(*this), data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            got = 0;
            return errno;
        }
        got = static_cast<size_t>(n);
        return 0;
    }
}

int TFile::Sync() {
    return ::fsync(Fd(*this)) == 0 ? 0 : errno;
}

int TFile::Stamp(TFileStamp& stamp) const {
    struct stat st {};
    if (::fstat(Fd(*this), &st) != 0)
        return errno;
    stamp = StampFromStat(st);
    return 0;
}

int TFile::Close() {
    if (FHandle == -1)
        return 0;
    const int fd = Fd(*this);
    FHandle = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

int OpenRegularForRead(const std::filesystem::path& path, TFile& file) {
    // Asked before opening, so a device is never opened; asked again of the open file, which is the one
    // read. O_NONBLOCK keeps the open of a FIFO that took the file's place meanwhile from waiting.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno;
    if (int err = KindError(st))
        return err;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno;
    file.Adopt(fd);
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        file.Close();
        return err;
    }
    if (int err = KindError(st)) {
        file.Close();
        return err;
    }
    return 0;
}

size_t ExpectedReadSize(TFile& file) {
    struct stat st {};
    if (::fstat(Fd(file), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        return static_cast<size_t>(st.st_size) + 1; // +1 so the end shows without another resize
    return 64 * 1024;
}

int CreateNew(const std::filesystem::path& path, TFile& file) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    file.Adopt(fd);
    return 0;
}

void CopyAccess(const std::filesystem::path& model, TFile& file, const std::filesystem::path&) {
    struct stat st {
    }, own{};
    if (!file.IsOpen() || ::stat(model.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fstat(Fd(file), &own) != 0)
        return;
    // The owner and group first (a change of owner clears the set-id bits, which the mode then puts
    // back). Only the administrator may give a file away; a user may still give it one of its groups.
    if ((own.st_uid != st.st_uid || own.st_gid != st.st_gid) &&
        ::fchown(Fd(file), st.st_uid, st.st_gid) != 0 && own.st_gid != st.st_gid)
        (void)::fchown(Fd(file), static_cast<uid_t>(-1), st.st_gid);
    ::fchmod(Fd(file), st.st_mode & 07777);
}

int Replace(const std::filesystem::path& from, const std::filesystem::path& to, bool flush) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return errno;
    if (!flush)
        return 0;
    SyncFolder(to.parent_path());
    if (from.parent_path() != to.parent_path())
        SyncFolder(from.parent_path());
    return 0;
}

int Remove(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0)
        return errno;
    SyncFolder(path.parent_path());
    return 0;
}

int CopyNew(const std::filesystem::path& from, const std::filesystem::path& to, bool keepAccess) {
    TFile in, out;
    if (int err = OpenRegularForRead(from, in))
        return err;
    if (int err = CreateNew(to, out))
        return err;
    if (keepAccess)
        CopyAccess(from, out, to);
    auto fail = [&](int err) {
        out.Close();
        ::unlink(to.c_str());
        return err;
    };
    char buffer[64 * 1024];
    for (;;) {
        size_t got = 0;
        if (int err = in.Read(buffer, sizeof buffer, got))
            return fail(err);
        if (got == 0)
            break;
        if (int err = out.Write(buffer, got))
            return fail(err);
    }
    if (int err = out.Sync())
        return fail(err);
    if (int err = out.Close())
        return fail(err);
    SyncFolder(to.parent_path());
    return 0;
}

int LinkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int err = errno;
    // No hard links here: another device, a file system without them, a link count at its limit, or
    // links to files of other users forbidden.
    if (err != EXDEV && err != EPERM && err != EOPNOTSUPP && err != ENOTSUP && err != EMLINK)
        return err;
    return CopyNew(from, to, true);
}

bool Exists(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

int StampOf(const std::filesystem::path& path, TFileStamp& stamp) {
    struct stat st {};
    stamp = TFileStamp{};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? 0 : errno;
    stamp = StampFromStat(st);
    return 0;
}

std::filesystem::path ResolveLinks(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size())
            return current;
        target.resize(static_cast<size_t>(n));
        const std::filesystem::path next(target);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current; // a loop of links: opening it reports the error
}

int CheckReplaceable(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? 0 : errno;
    if (!S_ISREG(st.st_mode))
        return 0;
    if (::geteuid() == 0) {
        // The administrator may write anything; a file without any write permission was still meant to
        // stay as it is.
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 ? 0 : EACCES;
    }
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

unsigned long ProcessId() {
    return static_cast<unsigned long>(::getpid());
}

void PrepareProcess() {
    ::signal(SIGXFSZ, SIG_IGN);
}

int TFolderLock::Acquire(const std::filesystem::path& lockPath) {
    Release();
    // The lock file may be removed or replaced by someone while we wait for it: the lock then sits on a
    // file that no longer has the name, so the name is checked after locking and the lock taken again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Only a regular file is opened: a folder, a link or a special file at the name is an error
        // that says what stands there, and never a lock taken on something else.
        struct stat named {};
        if (::lstat(lockPath.c_str(), &named) == 0) {
            if (S_ISLNK(named.st_mode))
                return IsSymbolicLink;
            if (int err = KindError(named))
                return err;
        }
        const int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | flags, 0666);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            // A lock needs no write access: a lock file this user may only read (made by another user of
            // a shared folder, or on a read-only mount) is locked all the same.
            const int refused = errno;
            fd = ::open(lockPath.c_str(), O_RDONLY | flags);
            if (fd < 0 && errno == ENOENT)
                return refused; // no lock file, and none can be made
        }
        if (fd < 0) {
            const int err = errno;
            return err == ELOOP && ::lstat(lockPath.c_str(), &named) == 0 && S_ISLNK(named.st_mode)
                       ? IsSymbolicLink
                       : err;
        }
        TFile file;
        file.Adopt(fd);
        struct stat held {};
        if (::fstat(fd, &held) != 0)
            return errno;
        if (int err = KindError(held))
            return err;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            return errno == EWOULDBLOCK ? LockedByOther : errno;
        if (::stat(lockPath.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            FFile = std::move(file);
            return 0;
        }
    }
    return LockedByOther;
}

void TFolderLock::Release() {
    FFile.Close(); // closing the only descriptor of the lock releases it
}

} // namespace FileIO
