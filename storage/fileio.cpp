// The parts of the file layer that are the same on every system.

#include "storage/fileio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

namespace FileIO {

// Shared half of the file layer: error texts, ownership of the file handle, whole-file reads,
// temporary names, atomic replacement and the content digest. Functions pass on 0 or an error
// code, and the first error ends the operation. A replacement runs in a fixed order, Begin, Write,
// Finish, Commit, with the state held in the temporary path and its open handle; whatever is not
// committed is removed by Abandon. The digest keeps four lanes and a stash of under 32 bytes
// between calls, so the sizes of the pieces given do not affect its value.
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

// The source is left at -1, so two objects never close the same handle.
TFile::TFile(TFile&& other) noexcept : FHandle(std::exchange(other.FHandle, -1)) {}

TFile& TFile::operator=(TFile&& other) noexcept {
    // Without this test a self-assignment would close the handle it is meant to keep.
    if (this != &other) {
        Close();
        FHandle = std::exchange(other.FHandle, -1);
    }
    return *this;
}

TFile::~TFile() {
    Close();
}

// Takes ownership of handle; one held before is closed first, and the error of that close is
// dropped.
void TFile::Adopt(intptr_t handle) {
    Close();
    FHandle = handle;
}

// Contents of out are meaningful only when the result is 0: a failed read returns with the buffer
// still at its working size.
int ReadAll(TFile& file, std::string& out) {
    // The size plus one leaves room for the read that finds the end: a 100-byte file gets 101
    // bytes, the first read can fill 100, and the next returns 0 without the buffer being doubled.
    const size_t capacity = ExpectedReadSize(file);
    out.clear();
    size_t used = 0;
    try {
        out.resize(capacity);
        for (;;) {
            // A full buffer must grow before the read, since a request for 0 bytes would give got
            // 0 and pass for the end of the file.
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
    // Starting at EEXIST lets the loop begin; any other error ends it at once, and EEXIST is
    // returned when all 100 names are taken.
    int err = EEXIST;
    for (unsigned n = 1; n <= 100 && err == EEXIST; ++n) {
        tempPath = target;
        tempPath += TemporarySuffix(pid, n);
        err = CreateNew(tempPath, file);
    }
    // An empty path tells the caller it owns no temporary file. Otherwise Abandon would remove a
    // file of that name belonging to something else.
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
    // The shortest valid rest has one digit and ".tmp" after the dash, hence dash + 6. For
    // "Data3.lkd.412-1.tmp" the rest is "412-1.tmp": dash is 3 and the size is 9, just enough.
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
    // Lets one object be used again: a version begun earlier and not committed is dropped first.
    Abandon();
    FTarget = ResolveLinks(path);
    if (int err = CreateTemporaryBeside(FTarget, FFile, FTemp))
        return err;
    // Done while the temporary file is still empty, so the contents are never there under wider
    // access than the old file had.
    CopyAccess(FTarget, FFile, FTemp);
    return 0;
}

int TReplacement::Write(const char* data, size_t size) {
    return FFile.IsOpen() ? FFile.Write(data, size) : EBADF;
}

int TReplacement::Finish() {
    if (!FFile.IsOpen())
        return EBADF;
    // Sync and Stamp both need the open handle, so Close comes last. An early return leaves the
    // file open, which makes Commit refuse it.
    if (int err = FFile.Sync())
        return err;
    if (int err = FFile.Stamp(FNewStamp))
        return err;
    return FFile.Close();
}

int TReplacement::Commit() {
    // An empty path means nothing was begun or it is already committed; an open file means Finish
    // did not get through.
    if (FTemp.empty() || FFile.IsOpen())
        return EBADF;
    if (int err = Replace(FTemp, FTarget))
        return err;
    // Forgetting the path keeps Abandon from removing anything later. After a failed Replace it is
    // kept, so the temporary file is still cleaned up.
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

int CheckChosenFile(const std::filesystem::path& path) {
    const std::filesystem::path target = ResolveLinks(path);
    TFileStamp stamp;
    if (int err = StampOf(target, stamp))
        return err;
    if (stamp.Exists && !stamp.Regular) {
        // With an error code is_directory does not throw; a failed query counts as not a folder.
        std::error_code ec;
        return std::filesystem::is_directory(target, ec) ? EISDIR : NotRegularFile;
    }
    return stamp.Exists ? CheckReplaceable(target) : 0;
}

int WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    if (int err = CheckChosenFile(path))
        return err;
    TReplacement replacement; // abandoned (its temporary file removed) on every failure
    int err = replacement.Begin(path);
    if (err == 0)
        err = replacement.Write(bytes.data(), bytes.size());
    if (err == 0)
        err = replacement.Finish();
    if (err == 0)
        err = replacement.Commit();
    return err;
}

namespace {
constexpr uint64_t Prime1 = 0x9E3779B185EBCA87u, Prime2 = 0xC2B2AE3D27D4EB4Fu, Prime3 = 0x165667B19E3779F9u,
                   Prime4 = 0x85EBCA77C2B2AE63u, Prime5 = 0x27D4EB2F165667C5u;

// r must lie between 1 and 63: a shift by 64 would be undefined.
inline uint64_t Rotl(uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}
inline uint64_t Word64(const char* p) {
    uint64_t w;
    // memcpy allows any alignment. The word has the machine's byte order, so digest values are not
    // portable between machines of different order.
    std::memcpy(&w, p, 8);
    return w;
}
inline uint64_t Round(uint64_t lane, uint64_t input) {
    return Rotl(lane + input * Prime2, 31) * Prime1;
}
} // namespace

// Four lanes of multiply-rotate rounds over stripes of 32 bytes, the rest and the length mixed in at the
// end, then an avalanche: fast enough to follow a load that reads the file at memory speed.
void TContentDigest::Stripe(const char* data) {
    for (int i = 0; i < 4; ++i)
        FLane[i] = Round(FLane[i], Word64(data + 8 * i));
}

// Pieces join up across calls: 20 bytes then 50 stash 20, take 12 to fill a stripe, run one more
// stripe and stash 6, as a single call with 70 would.
void TContentDigest::Add(const char* data, size_t size) {
    FSize += size;
    if (FStashed > 0) {
        const size_t take = std::min(size, sizeof FStash - FStashed);
        std::memcpy(FStash + FStashed, data, take);
        FStashed += take;
        data += take;
        size -= take;
        if (FStashed < sizeof FStash)
            return;
        Stripe(FStash);
        FStashed = 0;
    }
    // The lanes in locals while the stripes go by: data may alias them as far as the compiler knows, so
    // the members would be stored and loaded again for every stripe.
    uint64_t lane0 = FLane[0], lane1 = FLane[1], lane2 = FLane[2], lane3 = FLane[3];
    for (; size >= 32; data += 32, size -= 32) {
        lane0 = Round(lane0, Word64(data));
        lane1 = Round(lane1, Word64(data + 8));
        lane2 = Round(lane2, Word64(data + 16));
        lane3 = Round(lane3, Word64(data + 24));
    }
    FLane[0] = lane0;
    FLane[1] = lane1;
    FLane[2] = lane2;
    FLane[3] = lane3;
    // Fewer than 32 bytes remain and the stash is empty here, so they always fit.
    std::memcpy(FStash, data, size);
    FStashed = size;
}

// Works on a copy of the state, so more bytes may be added afterwards.
uint64_t TContentDigest::Value() const {
    uint64_t h = Rotl(FLane[0], 1) + Rotl(FLane[1], 7) + Rotl(FLane[2], 12) + Rotl(FLane[3], 18);
    for (uint64_t lane : FLane)
        h = (h ^ Round(0, lane)) * Prime1 + Prime4;
    h += FSize;
    size_t i = 0;
    for (; i + 8 <= FStashed; i += 8)
        h = Rotl(h ^ Round(0, Word64(FStash + i)), 27) * Prime1 + Prime4;
    // Goes on from where the words stopped: 13 stashed bytes give one word and five single bytes.
    // The cast keeps bytes above 127 from being sign-extended where char is signed.
    for (; i < FStashed; ++i)
        h = Rotl(h ^ (static_cast<unsigned char>(FStash[i]) * Prime5), 11) * Prime1;
    h ^= h >> 33;
    h *= Prime2;
    h ^= h >> 29;
    h *= Prime3;
    h ^= h >> 32;
    return h;
}

// Adds to what digest already holds, without resetting it; after a read error it covers only the
// bytes read until then.
int DigestRest(TFile& file, TContentDigest& digest) {
    constexpr size_t BlockSize = 256 * 1024;
    std::unique_ptr<char[]> block(new (std::nothrow) char[BlockSize]);
    if (!block)
        return ENOMEM;
    for (;;) {
        size_t got = 0;
        if (int err = file.Read(block.get(), BlockSize, got))
            return err;
        if (got == 0)
            return 0;
        digest.Add(block.get(), got);
    }
}

} // namespace FileIO
