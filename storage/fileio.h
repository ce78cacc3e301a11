#pragma once
// The file operations of the history files, the export and the folder lock, behind one small layer:
// fileio_posix.cpp implements them on POSIX systems, fileio_win.cpp on Windows (UTF-16 paths through the
// wide-character API). fileio.cpp holds what both share. Plain C++, no Qt.
//
// Every operation returns 0 on success or an error code: an errno value (the Windows side maps its
// system error codes onto the same values), or one of the codes below. ErrorText gives the Japanese
// text shown to the user.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace FileIO {

// Error codes beyond errno.
inline constexpr int NotRegularFile = 10001; // a FIFO, a device or another special file
inline constexpr int LockedByOther = 10002;  // another process holds the folder lock
inline constexpr int IsSymbolicLink = 10003; // a symbolic link where none is followed (the lock file)
// A disk quota that is used up: EDQUOT where the system has it (not on Windows).
#ifdef EDQUOT
inline constexpr int QuotaExceeded = EDQUOT;
#else
inline constexpr int QuotaExceeded = 10004;
#endif

// The text of an error code for messages: Japanese for the common failures (no space, quota, access
// denied, read-only file system, file too large, not found, a folder, name too long, input/output error
// and a few more), the system's own text for the rest.
std::string ErrorText(int err);

// Which file a name leads to, with its size and modification time: what a save compares to make sure it
// replaces the file it loaded.
struct TFileStamp {
    bool Exists = false;
    bool Regular = false;
    uint64_t Volume = 0;  // device (POSIX) or volume serial number (Windows)
    uint64_t Index = 0;   // inode (POSIX) or file index (Windows)
    uint64_t Size = 0;    // bytes
    int64_t Modified = 0; // modification time in nanoseconds (Windows: in 100 ns units)
    bool operator==(const TFileStamp&) const = default;
};

// An open file. Closed when destroyed; Close reports the error of the close itself.
class TFile {
public:
    TFile() = default;
    ~TFile();
    TFile(TFile&& other) noexcept;
    TFile& operator=(TFile&& other) noexcept;
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    bool IsOpen() const { return FHandle != -1; }
    // Writes all of data.
    int Write(const char* data, size_t size);
    // Reads up to size bytes; got is 0 at the end of the file.
    int Read(char* data, size_t size, size_t& got);
    // Flushes the file's data to the disk.
    int Sync();
    // The stamp of the open file.
    int Stamp(TFileStamp& stamp) const;
    int Close();

    // Used by the implementations: a file descriptor (POSIX) or a HANDLE (Windows).
    intptr_t Handle() const { return FHandle; }
    void Adopt(intptr_t handle);

private:
    intptr_t FHandle = -1;
};

// Opens an existing file for reading. Only a regular file is opened: a folder gives EISDIR, a FIFO or a
// device NotRegularFile, and neither ever blocks or is read from.
int OpenRegularForRead(const std::filesystem::path& path, TFile& file);
// Reads the rest of an open file into out (replacing its contents).
int ReadAll(TFile& file, std::string& out);
// How many bytes ReadAll reserves first: the file's size and one, or a block when the size is unknown.
size_t ExpectedReadSize(TFile& file);
// Reads a whole regular file (OpenRegularForRead, then ReadAll).
int ReadRegularFile(const std::filesystem::path& path, std::string& out);

// A digest of a file's contents, given its bytes in order in pieces of any size: what tells whether a
// file holds the bytes it held before without keeping those bytes in memory. Two contents with equal
// digests have the same size and, but for a chance of the order of 2^-64, the same bytes.
class TContentDigest {
public:
    void Add(const char* data, size_t size);
    uint64_t Size() const { return FSize; }
    uint64_t Value() const;
    bool operator==(const TContentDigest& other) const {
        return FSize == other.FSize && Value() == other.Value();
    }

private:
    void Stripe(const char* data);
    uint64_t FLane[4] = {0x60EA27EEADC0B5D6u, 0xC2B2AE3D27D4EB4Fu, 0, 0x61C8864E7A143579u};
    char FStash[32]{}; // the bytes of a stripe begun
    size_t FStashed = 0;
    uint64_t FSize = 0;
};

// The digest of the rest of an open file, read a block at a time.
int DigestRest(TFile& file, TContentDigest& digest);

// Creates a new empty file for writing. Fails with EEXIST when the name is taken, whatever by; a link at
// the name is never followed.
int CreateNew(const std::filesystem::path& path, TFile& file);
// Creates a new file beside target (in the same folder) under a name of this process's own,
// "<target name>.<process id>-<n>.tmp", taking the next n while a name is taken.
int CreateTemporaryBeside(const std::filesystem::path& target, TFile& file, std::filesystem::path& tempPath);
// True when name is a temporary name that CreateTemporaryBeside makes for a file called targetName.
bool IsTemporaryNameOf(const std::string& name, const std::string& targetName);
// Gives the open file at path the access of the file at model, when that is a regular file, so that a
// file written in its place lets in no one else and keeps no one out. POSIX: the permission bits and,
// where this process may (the administrator; a user for the groups it belongs to), the owner and group.
// Windows: the access list (its own entries, and whether it inherits from the folder), the hidden,
// system and not-indexed attributes, and, where this process may, the owner and group.
void CopyAccess(const std::filesystem::path& model, TFile& file, const std::filesystem::path& path);

// Puts from in the place of to in one step, replacing a file there, and makes the change durable
// (POSIX: rename and a flush of the folder; Windows: MoveFileExW with write-through). With flush false
// the change is left for the next flushed operation in the same folder to make durable.
int Replace(const std::filesystem::path& from, const std::filesystem::path& to, bool flush = true);
// Removes a file (ENOENT when there is none) and makes the removal durable.
int Remove(const std::filesystem::path& path);
// Makes to, which must not exist yet, a copy of the regular file from, flushed to disk (EEXIST when the
// name is taken; nothing is left at to after a failure). With keepAccess false the copy is a new file
// of this user, without the permissions or the read-only attribute of the original; with keepAccess
// true it gets the original's access (CopyAccess) before any of its contents is written.
int CopyNew(const std::filesystem::path& from, const std::filesystem::path& to, bool keepAccess = false);
// Makes to, which must not exist yet, a second name of the file from (a hard link), or, where the file
// system has no hard links, a copy flushed to disk with the original's access (CopyAccess). The new name
// is made durable by the next flushed Replace or Remove in its folder.
int LinkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to);

// Whether a name exists, without following a link at it.
bool Exists(const std::filesystem::path& path);
// The stamp of the file a name leads to, links followed; a missing file gives Exists false and 0.
int StampOf(const std::filesystem::path& path, TFileStamp& stamp);
// The file a chain of symbolic links at path ends at (path itself when it is no link). A link whose
// target does not exist gives that target, so that writing creates it.
std::filesystem::path ResolveLinks(const std::filesystem::path& path);
// 0 when an existing file may be replaced by this user; EACCES when its permission bits (POSIX, for the
// administrator too) or its read-only attribute (Windows) say it must not be written.
int CheckReplaceable(const std::filesystem::path& path);

// The id of this process (part of the temporary names).
unsigned long ProcessId();

// Called once at the start of the program and the tool: a write beyond the limit on file sizes (ulimit
// -f) then fails with EFBIG through the ordinary error path, which removes the temporary file and says
// so, instead of ending the process with SIGXFSZ. Nothing to do on Windows.
void PrepareProcess();

// An advisory lock on a lock file: held from Acquire until Release or destruction (or the end of the
// process, whatever way it ends). The lock file itself stays.
class TFolderLock {
public:
    TFolderLock() = default;
    ~TFolderLock() { Release(); }
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

    // Takes the lock on lockPath, creating the file when missing; a lock file this user may not write is
    // opened for reading only (a lock needs no write access). 0 when taken, LockedByOther when another
    // process (or another lock object of this one) holds it, another code when the lock file cannot be
    // made or locked: EISDIR for a folder, IsSymbolicLink for a link (never followed), NotRegularFile for
    // a special file, the system's error otherwise (a file system without locks gives ENOLCK).
    int Acquire(const std::filesystem::path& lockPath);
    void Release();
    bool Held() const { return FFile.IsOpen(); }

private:
    TFile FFile;
};

// A new version of a file, written beside it under a temporary name and put in its place in one step,
// so that a failure or a crash at any point leaves either the old file or the new one, never a part.
// A symbolic link at the name is written through: the temporary file lies beside the link's target and
// replaces the target. Abandoned (the temporary file removed) unless committed.
class TReplacement {
public:
    TReplacement() = default;
    ~TReplacement() { Abandon(); }
    TReplacement(const TReplacement&) = delete;
    TReplacement& operator=(const TReplacement&) = delete;

    // Creates the temporary file for the new version of path; it gets the old file's access (CopyAccess).
    int Begin(const std::filesystem::path& path);
    int Write(const char* data, size_t size);
    // Flushes the new version to disk and closes it; its stamp is then NewStamp().
    int Finish();
    // Puts the new version in place of the target.
    int Commit();
    // Removes the temporary file (nothing after Commit).
    void Abandon();

    const TFileStamp& NewStamp() const { return FNewStamp; }

private:
    std::filesystem::path FTarget; // the file being replaced: path with its links resolved
    std::filesystem::path FTemp;
    TFile FFile;
    TFileStamp FNewStamp;
};

// Writes bytes as the whole of a file the user chose (an export, a copy saved under another name), by
// the history files' rules: a symbolic link at path is written through (its target is replaced); a
// folder gives EISDIR and a FIFO, a device or another special file NotRegularFile, neither written to
// nor replaced; a file this user may not write (CheckReplaceable) gives EACCES and stays as it is;
// otherwise a TReplacement puts the new file, with the old one's access, in place in one step, so a
// failure leaves the old file as it was.
int WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);
// The checks of WriteWholeFile before anything is written, for a writer that hands its text to a
// TReplacement in blocks: 0 when path may be replaced so, else the error WriteWholeFile would give.
int CheckChosenFile(const std::filesystem::path& path);

} // namespace FileIO
