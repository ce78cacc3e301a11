#include "storage/datafiles.h"

#include "history/messages.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <new>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------------------------------
// Messages

std::string ErrnoText(int err) {
    switch (err) {
    case ENOSPC:
        return "ディスクの空き容量が足りません";
    case EDQUOT:
        return "ディスクの使用量の制限を超えました";
    case EACCES:
    case EPERM:
        return "アクセスが拒否されました";
    case EROFS:
        return "読み取り専用の場所です";
    case EISDIR:
        return "フォルダーです";
    case ENOENT:
        return "ファイルが見つかりません";
    case ENOTDIR:
        return "フォルダーが見つかりません";
    case EEXIST:
        return "同じ名前のファイルかフォルダーがあります";
    case ENAMETOOLONG:
        return "パスが長すぎます";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    case ENOMEM:
        return "メモリーが足りません";
    case EIO:
        return "入出力エラーです";
    default:
        return "エラー番号 " + std::to_string(err);
    }
}

std::string Quoted(const std::filesystem::path& path) {
    return "「" + path.string() + "」";
}

void ReportReadError(const std::filesystem::path& path, int err) {
    Messages().Error(Quoted(path) + "を読み込めませんでした（" + ErrnoText(err) + "）");
}

void ReportWriteError(const std::filesystem::path& path, int err) {
    Messages().Error(Quoted(path) + "に書き込めませんでした（" + ErrnoText(err) + "）");
}

void ReportBackupError(const std::filesystem::path& path, const std::filesystem::path& backup, int err) {
    Messages().Error(Quoted(path) + "のバックアップ" + Quoted(backup) + "を作れませんでした（" +
                     ErrnoText(err) + "）");
}

void ReportRemoveError(const std::filesystem::path& path, int err) {
    Messages().Error(Quoted(path) + "を削除できませんでした（" + ErrnoText(err) + "）");
}

// ---------------------------------------------------------------------------------------------------
// Small POSIX helpers

class TFd {
public:
    explicit TFd(int fd = -1) : FFd(fd) {}
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    ~TFd() {
        if (FFd >= 0)
            ::close(FFd);
    }
    int Get() const { return FFd; }
    bool Valid() const { return FFd >= 0; }
    // Closes the descriptor; returns 0 or the errno of close.
    int Close() {
        int fd = FFd;
        FFd = -1;
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int FFd;
};

// Writes all of data; returns 0 or an errno.
int WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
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

// Reads the whole file into out; returns 0 or an errno.
int ReadAll(int fd, std::string& out) {
    struct stat st {};
    size_t capacity = 64 * 1024;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        capacity = static_cast<size_t>(st.st_size) + 1; // +1 so the end shows without another resize
    out.clear();
    size_t used = 0;
    try {
        out.resize(capacity);
        for (;;) {
            if (used == out.size())
                out.resize(out.size() * 2);
            ssize_t n = ::read(fd, out.data() + used, out.size() - used);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (n == 0)
                break;
            used += static_cast<size_t>(n);
        }
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    out.resize(used);
    return 0;
}

// Flushes the folder entry of a rename or unlink to disk (best effort: not every file system allows it).
void SyncFolder(const std::filesystem::path& folder) {
    TFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid())
        ::fsync(dir.Get());
}

bool Exists(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// ---------------------------------------------------------------------------------------------------
// Reading

inline bool IsSpace(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// One value at p: an optionally signed decimal integer that fits 32 bits and runs up to a byte of code 32
// or below (or the end). Advances p past it.
inline bool ReadValue(const char*& p, const char* end, int32_t& value) {
    const char* q = p;
    if (*q == '+') {
        ++q;
        if (q == end || *q == '-') // "+" alone or "+-5"
            return false;
    }
    auto [ptr, ec] = std::from_chars(q, end, value);
    if (ec != std::errc() || (ptr != end && !IsSpace(*ptr)))
        return false;
    p = ptr;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Writing

// Longest line: seven values of at most 11 characters, six separators of two spaces, CR LF.
constexpr size_t MaxLineLength = 7 * 11 + 6 * 2 + 2;

inline char* PutLine(char* p, const TNumItem& item, int Kind, bool lineEnd) {
    const int32_t values[7] = {item.Order,    item.Fig,      item.Money[0], item.Money[1],
                               item.Money[2], item.Money[3], item.Money[4]};
    const int n = Kind == 3 ? 7 : 6;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            *p++ = ' ';
            *p++ = ' ';
        }
        p = std::to_chars(p, p + 11, values[i]).ptr;
    }
    if (lineEnd) {
        *p++ = '\r';
        *p++ = '\n';
    }
    return p;
}

} // namespace

// ---------------------------------------------------------------------------------------------------

TParseResult ParseDataFile(THistory& history, int Kind, std::string_view bytes) {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    if (const void* eof = std::memchr(p, 26, bytes.size()))
        end = static_cast<const char*>(eof);

    const int count = Kind == 3 ? 7 : 6;
    TNumList& list = history.ListOfKind(Kind);
    for (;;) {
        while (p != end && IsSpace(*p))
            ++p;
        if (p == end)
            return TParseResult::Complete; // white space and blank lines after the last record are fine

        int32_t v[7] = {0, 0, 0, 0, 0, 0, -1};
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                while (p != end && IsSpace(*p))
                    ++p;
                if (p == end)
                    return TParseResult::NotANumber; // the file ends inside a record
            }
            if (!ReadValue(p, end, v[i]))
                return TParseResult::NotANumber;
        }
        // Whatever else stands on the line of the last value is ignored.
        while (p != end && *p != '\n' && *p != '\r')
            ++p;
        if (p != end && *p++ == '\r' && p != end && *p == '\n')
            ++p;

        try {
            auto item = std::make_unique<TNumItem>();
            if (!item->SetData(history, Kind, v[0], v[1], {v[2], v[3], v[4], v[5], v[6]}))
                return TParseResult::OutOfRange;
            list.Add(std::move(item));
        } catch (const std::bad_alloc&) {
            return TParseResult::OutOfMemory;
        }
    }
}

std::string THistoryFiles::FormatLine(const TNumItem& item, int Kind) {
    char buffer[MaxLineLength];
    char* end = PutLine(buffer, item, Kind, false);
    return std::string(buffer, end);
}

void FormatDataFile(const TNumList& list, int Kind, std::string& out) {
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(list.Count()) * MaxLineLength);
    char* p = out.data() + start;
    for (int i = 0; i < list.Count(); ++i)
        p = PutLine(p, *list.Items(i), Kind, true);
    out.resize(static_cast<size_t>(p - out.data()));
}

// ---------------------------------------------------------------------------------------------------

THistoryFiles::THistoryFiles(std::filesystem::path folder) : FFolder(std::move(folder)) {}

std::filesystem::path THistoryFiles::DataPath(int Kind) const {
    return FFolder / (Kind == 3 ? "Data3.lkd" : "Data4.lkd");
}

void THistoryFiles::MarkNotRead(int Kind) {
    FState[Slot(Kind)] = TReadState::NotRead;
}

bool THistoryFiles::PresetCapacity(THistory& history, int64_t ListCap3, int64_t ListCap4) {
    bool ok3 = history.NumList3.SetCapacity(ListCap3);
    bool ok4 = history.NumList4.SetCapacity(ListCap4);
    return ok3 && ok4;
}

bool THistoryFiles::Fails(TStep step) const {
    if (FFailStep != step)
        return false;
    errno = FFailErrno;
    return true;
}

bool THistoryFiles::LoadDataFile(THistory& history, int Kind) {
    const std::filesystem::path path = DataPath(Kind);
    TReadState& state = FState[Slot(Kind)];

    TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) {
        if (errno == ENOENT) {
            state = TReadState::Missing;
            return false;
        }
        state = TReadState::Partial; // it exists but could not be read: keep it safe at the next save
        ReportReadError(path, errno);
        return false;
    }
    std::string bytes;
    if (int err = ReadAll(fd.Get(), bytes)) {
        state = TReadState::Partial;
        ReportReadError(path, err);
        return false;
    }
    fd.Close();

    switch (ParseDataFile(history, Kind, bytes)) {
    case TParseResult::Complete:
        state = TReadState::Complete;
        return true;
    case TParseResult::OutOfRange:
        state = TReadState::Partial;
        Messages().Warning(DataFileText::ReadFailed);
        return false;
    case TParseResult::NotANumber:
        state = TReadState::Partial;
        Messages().Error(DataFileText::NotANumber);
        return false;
    case TParseResult::OutOfMemory:
        state = TReadState::Partial;
        Messages().Warning(HistoryText::OutOfMemory);
        return false;
    }
    return false;
}

bool THistoryFiles::KeepBackup(int Kind) {
    const int slot = Slot(Kind);
    if (!FBackup[slot].empty())
        return true; // kept earlier in this run (a save that failed after the copy was made)
    const std::filesystem::path path = DataPath(Kind);
    if (!Exists(path))
        return true; // nothing left to lose

    std::filesystem::path backup;
    for (int n = 1;; ++n) {
        backup = path;
        backup += n == 1 ? std::string(".bak") : ".bak" + std::to_string(n);
        if (!Exists(backup))
            break;
    }

    auto fail = [&](int err, bool created) {
        if (created)
            ::unlink(backup.c_str());
        ReportBackupError(path, backup, err);
        return false;
    };
    TFd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.Valid())
        return fail(errno, false);
    TFd out(::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!out.Valid())
        return fail(errno, false);
    if (Fails(TStep::Backup))
        return fail(errno, true);
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(in.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno, true);
        }
        if (n == 0)
            break;
        if (int err = WriteAll(out.Get(), buffer, static_cast<size_t>(n)))
            return fail(err, true);
    }
    if (::fsync(out.Get()) != 0)
        return fail(errno, true);
    if (int err = out.Close())
        return fail(err, true);
    SyncFolder(FFolder);

    FBackup[slot] = backup;
    Messages().Information("起動時に" + Quoted(path.filename()) +
                           "を最後まで読み込めなかったため、元のファイルを次の場所に残しました。\n" +
                           backup.string());
    return true;
}

bool THistoryFiles::SaveOne(const TNumList& list, int Kind) {
    TReadState& state = FState[Slot(Kind)];
    if (state == TReadState::NotRead)
        return true;
    const std::filesystem::path path = DataPath(Kind);

    if (list.Empty()) {
        if (state == TReadState::Partial && !KeepBackup(Kind))
            return false;
        if (Fails(TStep::Remove) || (::unlink(path.c_str()) != 0 && errno != ENOENT)) {
            ReportRemoveError(path, errno);
            return false;
        }
        SyncFolder(FFolder);
        state = TReadState::Complete;
        return true;
    }

    // The temporary file is always a new regular file of our own: a leftover of an interrupted save is
    // removed first, and the name is never followed through a link into some other file.
    std::filesystem::path temp = path;
    temp += ".tmp";
    ::unlink(temp.c_str());
    TFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.Valid()) {
        ReportWriteError(path, errno);
        return false;
    }
    auto fail = [&](int err) {
        fd.Close();
        ::unlink(temp.c_str());
        ReportWriteError(path, err);
        return false;
    };
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd.Get(), old.st_mode & 07777); // the new file keeps the permissions of the old one

    // The text goes out in wide blocks of whole lines.
    constexpr size_t BlockSize = 256 * 1024;
    std::string buffer;
    try {
        buffer.resize(BlockSize);
    } catch (const std::bad_alloc&) {
        return fail(ENOMEM);
    }
    char* const block = buffer.data();
    char* p = block;
    for (int i = 0; i < list.Count(); ++i) {
        p = PutLine(p, *list.Items(i), Kind, true);
        if (static_cast<size_t>(block + BlockSize - p) < MaxLineLength || i + 1 == list.Count()) {
            if (Fails(TStep::Write))
                return fail(errno);
            if (int err = WriteAll(fd.Get(), block, static_cast<size_t>(p - block)))
                return fail(err);
            p = block;
        }
    }
    if (Fails(TStep::Sync) || ::fsync(fd.Get()) != 0)
        return fail(errno);
    if (int err = fd.Close())
        return fail(err);

    if (state == TReadState::Partial && !KeepBackup(Kind)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (Fails(TStep::Rename) || ::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        ReportWriteError(path, err);
        return false;
    }
    SyncFolder(FFolder);
    state = TReadState::Complete;
    return true;
}

bool THistoryFiles::SaveDataFiles(const THistory& history, int32_t& ListCap3, int32_t& ListCap4) {
    ListCap3 = history.NumList3.Count();
    if (!SaveOne(history.NumList3, 3))
        return false;
    ListCap4 = history.NumList4.Count();
    return SaveOne(history.NumList4, 4);
}
