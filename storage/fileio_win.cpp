// The file layer on Windows: the wide-character API with UTF-16 paths (std::filesystem::path holds them
// natively there), FlushFileBuffers, MoveFileExW with write-through, LockFileEx, CreateHardLinkW.

#include "storage/fileio.h"

#include <cerrno>
#include <new>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <aclapi.h>

#ifndef ERROR_DISK_QUOTA_EXCEEDED // missing from some SDKs' headers
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

namespace FileIO {

namespace {

HANDLE Win(const TFile& file) {
    return reinterpret_cast<HANDLE>(file.Handle());
}

intptr_t ToHandleValue(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<intptr_t>(handle);
}

// A system error code as the errno value the rest of the program knows.
int MapError(DWORD code) {
    switch (code) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: // a missing folder on the way, ENOENT on POSIX too
        return ENOENT;
    case ERROR_INVALID_DRIVE:
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
    case ERROR_USER_MAPPED_FILE:
        return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_DISK_QUOTA_EXCEEDED:
        return QuotaExceeded;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return ENOTSUP;
    case ERROR_TOO_MANY_LINKS:
        return EMLINK;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return EINVAL;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    default:
        return EIO;
    }
}

int LastError() {
    return MapError(::GetLastError());
}

TFileStamp StampFromInfo(const BY_HANDLE_FILE_INFORMATION& info, bool regular) {
    TFileStamp stamp;
    stamp.Exists = true;
    stamp.Regular = regular;
    stamp.Volume = info.dwVolumeSerialNumber;
    stamp.Index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.Size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.Modified = static_cast<int64_t>((static_cast<uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                                          info.ftLastWriteTime.dwLowDateTime);
    return stamp;
}

// The stamp of an open handle: a regular file is a disk file that is no folder.
int StampOfHandle(HANDLE handle, TFileStamp& stamp) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info))
        return LastError();
    const bool regular =
        ::GetFileType(handle) == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    stamp = StampFromInfo(info, regular);
    return 0;
}

// Opens a name only to ask about the file it leads to (links followed; folders too).
HANDLE OpenForQuery(const std::filesystem::path& path) {
    return ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

} // namespace

int TFile::Write(const char* data, size_t size) {
    while (size > 0) {
        const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!::WriteFile(Win(*this), data, chunk, &written, nullptr))
            return LastError();
        if (written == 0)
            return EIO;
        data += written;
        size -= written;
    }
    return 0;
}

int TFile::Read(char* data, size_t size, size_t& got) {
    const DWORD chunk = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    DWORD n = 0;
    got = 0;
    if (!::ReadFile(Win(*this), data, chunk, &n, nullptr)) {
        if (::GetLastError() == ERROR_HANDLE_EOF || ::GetLastError() == ERROR_BROKEN_PIPE)
            return 0;
        return LastError();
    }
    got = n;
    return 0;
}

int TFile::Sync() {
    return ::FlushFileBuffers(Win(*this)) ? 0 : LastError();
}

int TFile::Stamp(TFileStamp& stamp) const {
    return StampOfHandle(Win(*this), stamp);
}

int TFile::Close() {
    if (FHandle == -1)
        return 0;
    const HANDLE h = Win(*this);
    FHandle = -1;
    return ::CloseHandle(h) ? 0 : LastError();
}

int OpenRegularForRead(const std::filesystem::path& path, TFile& file) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return LastError();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return EISDIR;
    // Others may read, write, rename and delete the file meanwhile: the history save replaces files by
    // renaming, which must not fail because a reader has one open.
    const HANDLE h =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return LastError();
    file.Adopt(ToHandleValue(h));
    TFileStamp stamp;
    if (int err = StampOfHandle(h, stamp)) {
        file.Close();
        return err;
    }
    if (!stamp.Regular) {
        file.Close();
        return NotRegularFile;
    }
    return 0;
}

size_t ExpectedReadSize(TFile& file) {
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(Win(file), &size) && size.QuadPart > 0)
        return static_cast<size_t>(size.QuadPart) + 1; // +1 so the end shows without another resize
    return 64 * 1024;
}

int CreateNew(const std::filesystem::path& path, TFile& file) {
    // CREATE_NEW fails on any existing name, a link included, so nothing is ever followed.
    const HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return LastError();
    file.Adopt(ToHandleValue(h));
    return 0;
}

void CopyAccess(const std::filesystem::path& model, TFile& file, const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(model.c_str());
    if (!file.IsOpen() || attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return;
    // The access list: its own entries, and whether it inherits from the folder (the inherited entries
    // come from the folder of path again). Then the owner and group, which only a process with the
    // privilege to restore files may give away; without it the file stays this user's.
    PSID owner = nullptr, group = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetNamedSecurityInfoW(model.c_str(), SE_FILE_OBJECT,
                                OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION |
                                    DACL_SECURITY_INFORMATION,
                                &owner, &group, &dacl, nullptr, &descriptor) == ERROR_SUCCESS) {
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        ::GetSecurityDescriptorControl(descriptor, &control, &revision);
        const SECURITY_INFORMATION inheritance = (control & SE_DACL_PROTECTED) != 0
                                                     ? PROTECTED_DACL_SECURITY_INFORMATION
                                                     : UNPROTECTED_DACL_SECURITY_INFORMATION;
        std::wstring name = path.native();
        if (dacl != nullptr)
            ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance,
                                    nullptr, nullptr, dacl, nullptr);
        ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                                OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION, owner, group,
                                nullptr, nullptr);
        ::LocalFree(descriptor);
    }
    // The attributes that say how the file is shown and indexed (read-only is never carried: such a
    // file is not replaced).
    constexpr DWORD carried =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO info{};
    if ((attributes & carried) != 0 &&
        ::GetFileInformationByHandleEx(Win(file), FileBasicInfo, &info, sizeof info)) {
        info.FileAttributes = (info.FileAttributes & ~carried) | (attributes & carried);
        ::SetFileInformationByHandle(Win(file), FileBasicInfo, &info, sizeof info);
    }
}

int Replace(const std::filesystem::path& from, const std::filesystem::path& to, bool flush) {
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (flush ? MOVEFILE_WRITE_THROUGH : 0);
    if (!::MoveFileExW(from.c_str(), to.c_str(), flags))
        return LastError();
    return 0;
}

int Remove(const std::filesystem::path& path) {
    return ::DeleteFileW(path.c_str()) ? 0 : LastError();
}

int CopyNew(const std::filesystem::path& from, const std::filesystem::path& to, bool keepAccess) {
    if (!::CopyFileW(from.c_str(), to.c_str(), TRUE))
        return LastError();
    // CopyFileW carries the attributes; the access list and the owner come from the folder unless asked
    // for.
    // The copy is the user's own file: it does not take over a read-only attribute.
    const DWORD attributes = ::GetFileAttributesW(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        ::SetFileAttributesW(to.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    const HANDLE h =
        ::CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const int err = LastError();
        ::DeleteFileW(to.c_str());
        return err;
    }
    if (keepAccess) {
        TFile copy;
        copy.Adopt(ToHandleValue(h));
        CopyAccess(from, copy, to);
        const bool flushed = ::FlushFileBuffers(h) != 0;
        const int err = flushed ? 0 : LastError();
        copy.Close();
        if (!flushed)
            ::DeleteFileW(to.c_str());
        return err;
    }
    const bool flushed = ::FlushFileBuffers(h) != 0;
    const int err = flushed ? 0 : LastError();
    ::CloseHandle(h);
    if (!flushed)
        ::DeleteFileW(to.c_str());
    return err;
}

int LinkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::CreateHardLinkW(to.c_str(), from.c_str(), nullptr))
        return 0;
    const int err = LastError();
    // FAT and many network shares have no hard links: a copy takes its place.
    if (err != ENOTSUP && err != EXDEV && err != EMLINK && err != EACCES)
        return err;
    return CopyNew(from, to, true);
}

bool Exists(const std::filesystem::path& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int StampOf(const std::filesystem::path& path, TFileStamp& stamp) {
    stamp = TFileStamp{};
    const HANDLE h = OpenForQuery(path);
    if (h == INVALID_HANDLE_VALUE) {
        const int err = LastError();
        return err == ENOENT || err == ENOTDIR ? 0 : err;
    }
    const int err = StampOfHandle(h, stamp);
    ::CloseHandle(h);
    return err;
}

std::filesystem::path ResolveLinks(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return path;
    const HANDLE h = OpenForQuery(path);
    if (h == INVALID_HANDLE_VALUE)
        return path; // a link whose target is missing: writing through it reports the error
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    DWORD n = ::GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()),
                                          FILE_NAME_NORMALIZED);
    if (n >= buffer.size()) {
        buffer.resize(n + 1);
        n = ::GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()),
                                        FILE_NAME_NORMALIZED);
    }
    ::CloseHandle(h);
    if (n == 0 || n >= buffer.size())
        return path;
    return std::filesystem::path(std::wstring(buffer.data(), n));
}

int CheckReplaceable(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return 0;
    return (attributes & FILE_ATTRIBUTE_READONLY) != 0 && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0
               ? EACCES
               : 0;
}

unsigned long ProcessId() {
    return static_cast<unsigned long>(::GetCurrentProcessId());
}

void PrepareProcess() {}

int TFolderLock::Acquire(const std::filesystem::path& lockPath) {
    Release();
    // Only a regular file is opened: a folder or a link (a reparse point, never followed) at the name is
    // an error that says what stands there.
    const DWORD attributes = ::GetFileAttributesW(lockPath.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return IsSymbolicLink;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return EISDIR;
    }
    constexpr DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    HANDLE h = ::CreateFileW(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED) {
        // A lock needs no write access: a lock file this user may only read (the read-only attribute,
        // or the rights of a shared folder) is locked all the same.
        h = ::CreateFileW(lockPath.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (h == INVALID_HANDLE_VALUE && MapError(::GetLastError()) == ENOENT)
            return EACCES; // no lock file, and none can be made
    }
    if (h == INVALID_HANDLE_VALUE) {
        const int err = LastError();
        return err == EBUSY ? LockedByOther : err;
    }
    TFile file;
    file.Adopt(ToHandleValue(h));
    if (::GetFileType(h) != FILE_TYPE_DISK)
        return NotRegularFile;
    OVERLAPPED overlapped{};
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &overlapped)) {
        const DWORD code = ::GetLastError();
        return code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING ? LockedByOther : MapError(code);
    }
    FFile = std::move(file);
    return 0;
}

void TFolderLock::Release() {
    // Closing the handle releases the lock.
    FFile.Close();
}

} // namespace FileIO
