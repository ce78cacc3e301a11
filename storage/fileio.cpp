// The parts of the file layer that are the same on every system.

#include "storage/fileio.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace FileIO {

std::string ErrorText(int err) {
    // The common failures in Japanese, for POSIX errno values and the Windows error codes mapped onto
    // them alike; the system's own text for the rest.
    switch (err) {
    case NotRegularFile:
        return "通常のファイルではありません";
    case LockedByOther:
        return "ほかのプログラムが使用中です";
    case IsSymbolicLink:
        return "シンボリックリンクです";
    case ENOSPC:
        return "ディスクの空き容量が足りません";
    case QuotaExceeded:
        return "ディスクの使用量の制限を超えました";
    case EACCES:
    case EPERM:
        return "アクセスが拒否されました";
    case EROFS:
        return "読み取り専用のファイルシステムです";
    case EFBIG:
        return "ファイルが大きすぎます";
    case ENOENT:
        return "ファイルが見つかりません";
    case EISDIR:
        return "フォルダーです";
    case ENAMETOOLONG:
        return "名前が長すぎます";
    case EIO:
        return "入出力エラーです";
    case ENOTDIR:
        return "フォルダーが見つかりません";
    case EEXIST:
        return "同じ名前のファイルかフォルダーがあります";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    case ENOMEM:
        return "メモリーが足りません";
    case EBUSY:
        return "ほかのプログラムが使用中です";
    case ENOLCK:
        return "このファイルシステムではファイルをロックできません";
    default:
        return std::generic_category().message(err);
    }
}

TFile::TFile(TFile&& other) noexcept : FHandle(std::exchange(other.FHandle, -1)) {}

TFile& TFile::operator=(TFile&& other) noexcept {
    if (this != &other) {
        Close();
        FHandle = std::exchange(other.FHandle, -1);
    }
    return *this;
}

TFile::~TFile() {
    Close();
}

void TFile::Adopt(intptr_t handle) {
    Close();
    FHandle = handle;
}

int ReadAll(TFile& file, std::string& out) {
    const size_t capacity = ExpectedReadSize(file);
    out.clear();
    size_t used = 0;
    try {
        out.resize(capacity);
        for (;;) {
            if (used == out.size())
                out.resize(out.size() * 2);
            size_t got = 0;
            if (int err = file.Read(out.data() + used, out.size() - used, got))
                return err;
            if (got == 0)
                break;
            used += got;
        }
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    out.resize(used);
    return 0;
}

int ReadRegularFile(const std::filesystem::path& path, std::string& out) {
    TFile file;
    if (int err = OpenRegularForRead(path, file))
        return err;
    if (int err = ReadAll(file, out))
        return err;
    return file.Close();
}

namespace {
std::string TemporarySuffix(unsigned long pid, unsigned n) {
    return "." + std::to_string(pid) + "-" + std::to_string(n) + ".tmp";
}
} // namespace

int CreateTemporaryBeside(const std::filesystem::path& target, TFile& file, std::filesystem::path& tempPath) {
    // A name is taken only by a leftover of an earlier process with the same id, or by something that
    // is not ours; either way the next number is tried.
    const unsigned long pid = ProcessId();
    int err = EEXIST;
    for (unsigned n = 1; n <= 100 && err == EEXIST; ++n) {
        tempPath = target;
        tempPath += TemporarySuffix(pid, n);
        err = CreateNew(tempPath, file);
    }
    if (err != 0)
        tempPath.clear();
    return err;
}

bool IsTemporaryNameOf(const std::string& name, const std::string& targetName) {
    // "<target>.<digits>-<digits>.tmp"
    if (name.size() <= targetName.size() + 1 || name.compare(0, targetName.size(), targetName) != 0 ||
        name[targetName.size()] != '.')
        return false;
    const std::string rest = name.substr(targetName.size() + 1);
    const size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || rest.size() < dash + 6 ||
        rest.compare(rest.size() - 4, 4, ".tmp") != 0)
        return false;
    auto digits = [](const std::string& s) {
        if (s.empty())
            return false;
        for (char c : s)
            if (c < '0' || c > '9')
                return false;
        return true;
    };
    return digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1, rest.size() - 4 - dash - 1));
}

int TReplacement::Begin(const std::filesystem::path& path) {
    Abandon();
    FTarget = ResolveLinks(path);
    if (int err = CreateTemporaryBeside(FTarget, FFile, FTemp))
        return err;
    CopyAccess(FTarget, FFile, FTemp);
    return 0;
}

int TReplacement::Write(const char* data, size_t size) {
    return FFile.IsOpen() ? FFile.Write(data, size) : EBADF;
}

int TReplacement::Finish() {
    if (!FFile.IsOpen())
        return EBADF;
    if (int err = FFile.Sync())
        return err;
    if (int err = FFile.Stamp(FNewStamp))
        return err;
    return FFile.Close();
}

int TReplacement::Commit() {
    if (FTemp.empty() || FFile.IsOpen())
        return EBADF;
    if (int err = Replace(FTemp, FTarget))
        return err;
    FTemp.clear();
    return 0;
}

void TReplacement::Abandon() {
    FFile.Close();
    if (!FTemp.empty()) {
        Remove(FTemp);
        FTemp.clear();
    }
}

} // namespace FileIO
