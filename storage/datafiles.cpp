#include "storage/datafiles.h"

#include "history/messages.h"
#include "storage/recordtext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using SavedFileText::Quoted;
using SavedFileText::WriteError;

// ---------------------------------------------------------------------------------------------------
// Messages

std::string FlawText(TReadFlaw flaw) {
    switch (flaw) {
    case TReadFlaw::DataAfterEndMark:
        return "ファイルの終わりを示す文字（コード26）の後にもデータがあります";
    case TReadFlaw::RecordOverLines:
        return "1件のデータが複数の行にまたがっています";
    case TReadFlaw::ControlInLine:
        return "行の中に制御文字があります";
    case TReadFlaw::NoLastLineEnd:
        return "最後の行に行末がありません";
    case TReadFlaw::None:
        break;
    }
    return std::string();
}

// ---------------------------------------------------------------------------------------------------
// Reading

// What the reader makes of a byte. Every byte of code 32 or below separates values; among them the line
// ends, and the control characters the program never writes (anything below 32 but the tab and the
// line ends): the reader skips those like a blank, so where one stands the values read may not be the
// ones meant.
enum TByteKind : uint8_t { bkValue, bkBlank, bkLf, bkCr, bkStray };

constexpr std::array<uint8_t, 256> MakeByteKinds() {
    std::array<uint8_t, 256> kinds{};
    for (int c = 0; c <= 32; ++c)
        kinds[static_cast<size_t>(c)] = bkStray;
    kinds[' '] = kinds['\t'] = bkBlank;
    kinds['\n'] = bkLf;
    kinds['\r'] = bkCr;
    return kinds;
}
constexpr std::array<uint8_t, 256> ByteKinds = MakeByteKinds();

inline uint8_t KindOf(char c) {
    return ByteKinds[static_cast<unsigned char>(c)];
}

// A control character in the ignored rest of a record's line: a stray one, or DEL.
inline bool IsStrayInLine(char c) {
    return KindOf(c) == bkStray || c == 127;
}

// The number of decimal digits at the start of the eight bytes at p (8 when all are digits), and their
// value in value: the digits converted together, without a branch per digit. Bytes after the first
// that is not a digit do not matter.
inline unsigned LeadingDigits8(const char* p, uint64_t& value) {
    uint64_t word;
    std::memcpy(&word, p, 8); // the first byte is the lowest (checked below)
    // Each byte minus '0': a digit gives 0..9; any other byte has a high half that is not zero after
    // subtracting '0' or after adding 6 too. A byte below '0' borrows from the byte after it, but that
    // byte is after the first non-digit already.
    const uint64_t t = word - 0x3030303030303030u;
    const uint64_t notDigit = (t | (t + 0x0606060606060606u)) & 0xF0F0F0F0F0F0F0F0u;
    const unsigned n = notDigit ? static_cast<unsigned>(std::countr_zero(notDigit)) / 8 : 8;
    if (n == 0) {
        value = 0;
        return 0;
    }
    // The n digits moved to the top bytes (zeros before them), then pairs, quads and the eight combined.
    uint64_t v = t << (8 * (8 - n));
    v = ((v & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
    value = ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
    return n;
}

// One value at p: an optionally signed decimal integer that fits 32 bits and runs up to a byte of code 32
// or below (or the end). Advances p past it when it converts. reachedEnd tells whether the value ran up to
// end, so that bytes after end could still belong to it.
inline bool ReadValue(const char*& p, const char* end, int32_t& value, bool& reachedEnd) {
    const char* q = p;
    bool negative = false;
    if (*q == '+') {
        ++q;
        if (q != end && *q == '-') { // "+-5"
            reachedEnd = false;
            return false;
        }
    } else if (*q == '-') {
        negative = true;
        ++q;
    }
    const char* const digits = q;
    uint64_t magnitude = 0;
    bool more = true;
    if constexpr (std::endian::native == std::endian::little) {
        if (end - q >= 8) {
            const unsigned n = LeadingDigits8(q, magnitude);
            q += n;
            more = n == 8;
        }
    }
    if (more) {
        for (; q != end; ++q) {
            const unsigned d = static_cast<unsigned char>(*q) - static_cast<unsigned>('0');
            if (d > 9)
                break;
            if (magnitude <= 0xFFFFFFFFu) // beyond that it only has to stay too large
                magnitude = magnitude * 10 + d;
        }
    }
    reachedEnd = q == end;
    if (q == digits || (q != end && KindOf(*q) == bkValue))
        return false;
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return false;
    value =
        negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
    p = q;
    return true;
}

// The record at p when it has the plain shape of the lines this program writes, read in one go: count
// values of an optional minus sign and one to eight digits, separated by blanks, then perhaps more on the
// line (no tab, control character or DEL), then a CR or LF, all within the next 64 bytes (and 16 more
// before end). Leaves p at the line end and true; false (nothing read, p unchanged) for any other shape,
// which the byte-by-byte reading takes then, with the same result for a plain record.
inline bool ReadPlainRecord(const char*& p, const char* end, int count, int32_t* values) {
#if defined(__SSE2__)
    if (end - p < 80)
        return false;
    // Masks of the 64 bytes: the bytes of code 32 or below, the blanks and the digits.
    uint64_t low = 0, blank = 0, digit = 0;
    for (unsigned k = 0; k < 64; k += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
        const __m128i d = _mm_sub_epi8(x, _mm_set1_epi8('0'));
        low |= static_cast<uint64_t>(static_cast<uint32_t>(
                   _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(32)), x))))
               << k;
        blank |= static_cast<uint64_t>(
                     static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')))))
                 << k;
        digit |= static_cast<uint64_t>(static_cast<uint32_t>(
                     _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d))))
                 << k;
    }
    // The line ends at the first byte of code 32 or below that is not a blank: it must be a CR or LF.
    const uint64_t other = low & ~blank;
    if (other == 0)
        return false;
    const unsigned lineLength = static_cast<unsigned>(std::countr_zero(other));
    if (p[lineLength] != '\n' && p[lineLength] != '\r')
        return false;
    const uint64_t line = (uint64_t{1} << lineLength) - 1;
    // The values are the runs of bytes above 32 on the line: where each starts and where it ends.
    const uint64_t inValue = ~low & line;
    uint64_t starts = inValue & ~(inValue << 1);
    uint64_t lasts = inValue & ~(inValue >> 1);
    unsigned next = 0; // where the rest of the line begins
    for (int i = 0; i < count; ++i) {
        if (starts == 0)
            return false;
        unsigned first = static_cast<unsigned>(std::countr_zero(starts));
        const unsigned last = static_cast<unsigned>(std::countr_zero(lasts));
        starts &= starts - 1;
        lasts &= lasts - 1;
        const bool negative = p[first] == '-';
        first += negative ? 1 : 0;
        const unsigned length = last + 1 - first;
        // One to eight digits, nothing else.
        const uint64_t wanted = ((uint64_t{1} << length) - 1) << first;
        if (length == 0 || length > 8 || (digit & wanted) != wanted)
            return false;
        uint64_t v;
        std::memcpy(&v, p + first, 8);
        // The digits' values moved to the top bytes (zeros before them), then pairs, quads, all eight.
        v = (v - 0x3030303030303030u) << (8 * (8 - length));
        v = ((v & 0x0F0F0F0F0F0F0F0Fu) * 2561) >> 8;
        v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
        v = ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
        // At most eight digits: always within 32 bits.
        values[i] = negative ? -static_cast<int32_t>(v) : static_cast<int32_t>(v);
        next = last + 1;
    }
    // What else stands on the line is ignored, but a DEL there makes the line unlike the program's.
    for (unsigned i = next; i < lineLength; ++i)
        if (p[i] == 127)
            return false;
    p += lineLength;
    return true;
#else
    (void)p;
    (void)end;
    (void)count;
    (void)values;
    return false;
#endif
}

// ---------------------------------------------------------------------------------------------------
// Writing

using RecordText::MaxLineLength;

inline char* PutLine(char* p, const TNumItem& item, int Kind, bool lineEnd) {
    return RecordText::PutLine(p, item, Kind, RecordText::TLayout::DataFile, lineEnd);
}

} // namespace

// ---------------------------------------------------------------------------------------------------

TDataFileReader::TDataFileReader(THistory& history, int Kind)
    : FHistory(history), FKind(Kind == 3 ? 3 : 4), FList(history.ListOfKind(Kind)) {}

void TDataFileReader::Note(TReadFlaw flaw) {
    if (FFlaw == TReadFlaw::None)
        FFlaw = flaw;
}

size_t TDataFileReader::Stop(TParseResult result, int64_t line, size_t size) {
    FResult = result;
    FStopLine = line;
    FDone = true;
    return size;
}

void TDataFileReader::CheckAfterEndMark(std::string_view bytes, bool final) {
    // Only the first flaw is told: once there is one, the rest of the file does not matter.
    for (size_t i = 0; i < bytes.size() && FFlaw == TReadFlaw::None; ++i)
        if (KindOf(bytes[i]) == bkValue && bytes[i] != 26)
            Note(TReadFlaw::DataAfterEndMark);
    FDone = final || FFlaw != TReadFlaw::None;
}

size_t TDataFileReader::Feed(std::string_view bytes, bool final) {
    if (FDone)
        return bytes.size();
    if (FEndMarkSeen) {
        CheckAfterEndMark(bytes, final);
        return bytes.size();
    }
    const char* const begin = bytes.data();
    const char* const blockEnd = begin + bytes.size();
    // The records end at the end mark (code 26), if there is one.
    const char* end = blockEnd;
    if (const void* mark = bytes.empty() ? nullptr : std::memchr(begin, 26, bytes.size()))
        end = static_cast<const char*>(mark);
    // Bytes after end may still belong to a record.
    const bool more = !final && end == blockEnd;
    // A CR that ended the last block counts as a line end of its own unless an LF follows it.
    if (FPendingCr) {
        FPendingCr = false;
        if (bytes.empty() || *begin != '\n')
            ++FLine;
    }
    // Counts the line end at p: an LF, or a CR without an LF after it (the CR of a CR LF counts with its
    // LF).
    auto lineEnd = [&](const char* p) {
        if (*p == '\n')
            ++FLine;
        else if (p + 1 != blockEnd)
            FLine += p[1] != '\n';
        else if (final)
            ++FLine;
        else
            FPendingCr = true;
    };

    const int count = FKind == 3 ? 7 : 6;
    const char* p = begin;
    for (;;) {
        for (; p != end; ++p) {
            const uint8_t kind = KindOf(*p);
            if (kind == bkValue)
                break;
            if (kind == bkStray)
                Note(TReadFlaw::ControlInLine);
            else if (kind != bkBlank)
                lineEnd(p);
        }
        if (p == end) {
            if (more)
                return bytes.size();
            // White space and blank lines after the last record are fine.
            if (end != blockEnd) {
                FEndMarkSeen = true;
                CheckAfterEndMark(std::string_view(end, static_cast<size_t>(blockEnd - end)), final);
            } else {
                FDone = true;
            }
            return bytes.size();
        }

        // A record that runs to the end of the block may go on in the next: it is read again from its
        // start then, with the lines counted from there.
        const char* const recordStart = p;
        const int64_t recordLine = FLine;
        auto readAgain = [&]() {
            FLine = recordLine;
            FPendingCr = false;
            return static_cast<size_t>(recordStart - begin);
        };
        int32_t v[7] = {0, 0, 0, 0, 0, 0, -1};
        for (int i = ReadPlainRecord(p, end, count, v) ? count : 0; i < count; ++i) {
            if (i > 0) {
                // Blanks first: the separator the program writes.
                while (p != end && *p == ' ')
                    ++p;
                bool onNextLine = false;
                for (; p != end; ++p) {
                    const uint8_t kind = KindOf(*p);
                    if (kind == bkValue)
                        break;
                    if (kind == bkStray) {
                        Note(TReadFlaw::ControlInLine);
                    } else if (kind != bkBlank) {
                        onNextLine = true;
                        lineEnd(p);
                    }
                }
                if (p == end) {
                    if (more)
                        return readAgain();
                    return Stop(TParseResult::NotANumber, recordLine,
                                bytes.size()); // the file ends in a record
                }
                if (onNextLine)
                    Note(TReadFlaw::RecordOverLines);
            }
            bool reachedEnd = false;
            if (!ReadValue(p, end, v[i], reachedEnd)) {
                if (reachedEnd && more)
                    return readAgain();
                return Stop(TParseResult::NotANumber, FLine, bytes.size());
            }
            if (reachedEnd && more)
                return readAgain();
        }
        // Whatever else stands on the line of the last value is ignored.
        for (; p != end && *p != '\n' && *p != '\r'; ++p)
            if (IsStrayInLine(*p))
                Note(TReadFlaw::ControlInLine);
        if (p == end) {
            if (more)
                return readAgain();
            if (end == blockEnd)
                Note(TReadFlaw::NoLastLineEnd); // the end mark right after a record is a proper end
        } else {
            lineEnd(p);
            if (*p++ == '\r' && p != end && *p == '\n')
                lineEnd(p++);
        }

        try {
            if (!FList.AppendData(FHistory, v[0], v[1], {v[2], v[3], v[4], v[5], v[6]}))
                return Stop(TParseResult::OutOfRange, recordLine, bytes.size());
        } catch (const std::bad_alloc&) {
            return Stop(TParseResult::OutOfMemory, recordLine, bytes.size());
        }
    }
}

int ReadDataFile(FileIO::TFile& file, TDataFileReader& reader, size_t blockSize,
                 FileIO::TContentDigest* digest) {
    size_t size = std::max<size_t>(blockSize, 1);
    // Not cleared first: only the bytes read into it are looked at.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[size]);
    if (!buffer)
        return ENOMEM;
    size_t kept = 0; // the start of a record that the last block could not finish
    bool final = false;
    while (!reader.Done()) {
        size_t filled = kept;
        while (filled < size) {
            size_t got = 0;
            if (int err = file.Read(buffer.get() + filled, size - filled, got))
                return err;
            if (got == 0) {
                final = true;
                break;
            }
            if (digest)
                digest->Add(buffer.get() + filled, got);
            filled += got;
        }
        const size_t taken = reader.Feed(std::string_view(buffer.get(), filled), final);
        if (final)
            break;
        kept = filled - taken;
        if (kept == size) {
            // One record fills the block: a larger one.
            std::unique_ptr<char[]> larger(new (std::nothrow) char[2 * size]);
            if (!larger)
                return ENOMEM;
            std::memcpy(larger.get(), buffer.get(), kept);
            buffer = std::move(larger);
            size *= 2;
        } else if (kept > 0) {
            std::memmove(buffer.get(), buffer.get() + taken, kept);
        }
    }
    // Reading may have ended early (a bad value, or nothing after the end mark can matter): the digest
    // still takes the whole file.
    if (digest && !final)
        return FileIO::DigestRest(file, *digest);
    return 0;
}

TParseResult ParseDataFile(THistory& history, int Kind, std::string_view bytes, TReadFlaw* flaw,
                           int64_t* stopLine) {
    TDataFileReader reader(history, Kind);
    reader.Feed(bytes, true);
    if (flaw)
        *flaw = reader.Flaw();
    if (stopLine)
        *stopLine = reader.StopLine();
    return reader.Result();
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

THistoryFiles::THistoryFiles(std::filesystem::path folder)
    : FFolder(std::move(folder)), FFile{{FFolder / "Data3.lkd", TSavedFile::TReadWhen::AtStartUp},
                                        {FFolder / "Data4.lkd", TSavedFile::TReadWhen::AtStartUp}} {}

std::filesystem::path THistoryFiles::DataPath(int Kind) const {
    return FFile[Slot(Kind)].Path();
}

std::filesystem::path THistoryFiles::PreviousPath(int Kind) const {
    return FFile[Slot(Kind)].PreviousPath();
}

std::filesystem::path THistoryFiles::LockPath() const {
    return FFolder / "NumLark.lock";
}

int THistoryFiles::Lock() {
    return FLock.Held() ? 0 : FLock.Acquire(LockPath());
}

void THistoryFiles::MarkNotRead(int Kind) {
    FFile[Slot(Kind)].MarkNotRead();
}

bool THistoryFiles::PresetCapacity(THistory& history, int64_t ListCap3, int64_t ListCap4) {
    bool ok3 = history.NumList3.SetCapacity(ListCap3);
    bool ok4 = history.NumList4.SetCapacity(ListCap4);
    return ok3 && ok4;
}

void THistoryFiles::InjectFailure(TStep step, int err) {
    if (step == TStep::None)
        FHook = nullptr;
    else
        FHook = [step, err](TStep s) { return s == step ? err : 0; };
}

bool THistoryFiles::LoadDataFile(THistory& history, int Kind) {
    const int slot = Slot(Kind);
    const std::filesystem::path path = DataPath(Kind);
    TSavedFile& saved = FFile[slot];
    FFlaw[slot] = TReadFlaw::None;
    FRevision[slot] = history.ListOfKind(Kind).Revision();

    FileIO::TFile file;
    if (int err = saved.OpenToRead(file)) {
        if (err != ENOENT)
            Messages().Error(SavedFileText::ReadError(path, err));
        return false;
    }
    // The file is read a block at a time, the records stored as they come.
    TDataFileReader reader(history, Kind);
    FileIO::TContentDigest digest;
    if (int err = ReadDataFile(file, reader, FReadBlockSize, &digest)) {
        FRevision[slot] = history.ListOfKind(Kind).Revision();
        saved.SetReadState(TReadState::Partial); // the records read before stay
        Messages().Error(SavedFileText::ReadError(path, err));
        return false;
    }
    file.Close();

    const TReadFlaw flaw = reader.Flaw();
    const int64_t stopLine = reader.StopLine();
    // Where a damaged file stopped the reading, so that the user can find the line.
    auto at = [&]() {
        return "（" + path.filename().string() + " の " + std::to_string(stopLine) + " 行目）";
    };
    // The list as it stands now is what the file gave this run: a save leaves the file alone unless the
    // list changes. The digest of the bytes read stays for a save to compare a touched file with (its
    // time or identity changed): only a change of the contents keeps it from being replaced.
    FRevision[slot] = history.ListOfKind(Kind).Revision();
    switch (reader.Result()) {
    case TParseResult::Complete:
        if (flaw != TReadFlaw::None) {
            // Read as the format says, but a save would drop what the reader could not see.
            saved.Read(TReadState::Partial, digest);
            FFlaw[slot] = flaw;
            return false;
        }
        saved.Read(TReadState::Complete, digest);
        return true;
    case TParseResult::OutOfRange:
        saved.Read(TReadState::Partial, digest);
        Messages().Warning(DataFileText::ReadFailed + at());
        return false;
    case TParseResult::NotANumber:
        saved.Read(TReadState::Partial, digest);
        Messages().Error(DataFileText::NotANumber + at());
        return false;
    case TParseResult::OutOfMemory:
        saved.Read(TReadState::Partial, digest);
        Messages().Warning(HistoryText::OutOfMemory);
        return false;
    }
    return false;
}

bool THistoryFiles::KeepBackup(int Kind, const std::filesystem::path& target) {
    const int slot = Slot(Kind);
    bool kept = false;
    if (!FFile[slot].KeepOriginal(target, FHook, kept))
        return Fail(FFile[slot].Failure());
    if (!kept)
        return true;
    const std::string backup = FFile[slot].BackupPath().string();
    const std::string name = Quoted(DataPath(Kind).filename());
    if (FFlaw[slot] != TReadFlaw::None)
        Messages().Information("起動時に読み込んだ" + name +
                               "は最後まで正しく読み込めていない可能性があるため（" + FlawText(FFlaw[slot]) +
                               "）、元のファイルを次の場所に残しました。\n" + backup);
    else
        Messages().Information("起動時に" + name +
                               "を最後まで読み込めなかったため、元のファイルを次の場所に残しました。\n" +
                               backup);
    return true;
}

bool THistoryFiles::Fail(std::string text) {
    if (FFailure.empty())
        FFailure = std::move(text);
    return false;
}

bool THistoryFiles::WriteList(const TNumList& list, int Kind, FileIO::TReplacement& replacement,
                              const std::filesystem::path& shown, FileIO::TContentDigest* written) {
    if (int err = replacement.Begin(shown))
        return Fail(WriteError(shown, err));
    auto fail = [&](int err) {
        replacement.Abandon();
        return Fail(WriteError(shown, err));
    };
    // The text goes out in wide blocks of whole lines.
    constexpr size_t BlockSize = 256 * 1024;
    std::string buffer;
    try {
        buffer.resize(BlockSize);
    } catch (const std::bad_alloc&) {
        return fail(ENOMEM);
    }
    // The digest of what is written stands for the loaded bytes once the file is in place.
    if (written)
        *written = FileIO::TContentDigest{};
    char* const block = buffer.data();
    char* p = block;
    for (int i = 0; i < list.Count(); ++i) {
        p = PutLine(p, *list.Items(i), Kind, true);
        if (static_cast<size_t>(block + BlockSize - p) < MaxLineLength || i + 1 == list.Count()) {
            int err = Step(TStep::Write);
            if (err == 0)
                err = replacement.Write(block, static_cast<size_t>(p - block));
            if (err != 0)
                return fail(err);
            if (written)
                written->Add(block, static_cast<size_t>(p - block));
            p = block;
        }
    }
    int err = Step(TStep::Sync);
    if (err == 0)
        err = replacement.Finish();
    if (err != 0)
        return fail(err);
    return true;
}

// What one save does with the file of one game: nothing (the file was not read in this run, or its list
// did not change), replace it with the temporary file written, or delete it (an empty list).
struct THistoryFiles::TPending {
    enum class TAction { None, Replace, Remove };
    bool Wanted = false; // read in this run and its list changed: the save is to write it
    TAction Action = TAction::None;
    std::filesystem::path Target;     // the file replaced or deleted (links resolved)
    bool Exists = false;              // a file stands at Target
    FileIO::TReplacement Replacement; // abandoned (the temporary file removed) unless put in place
    FileIO::TContentDigest Written;   // the digest of the bytes written
    bool Done = false;                // put in place
};

bool THistoryFiles::Prepare(const TNumList& list, int Kind, TPending& pending) {
    TSavedFile& saved = FFile[Slot(Kind)];
    saved.BeginSave();
    const TReadState state = saved.ReadState();
    if (state == TReadState::NotRead)
        return true;
    pending.Target = saved.Target();
    const std::filesystem::path& target = pending.Target;
    if (Locked())
        saved.RemoveLeftovers(target);
    if (!pending.Wanted)
        return true;

    // Only a regular file of ours, unchanged since it was loaded and not protected against writing, is
    // replaced or deleted.
    if (!saved.CheckTarget(target, list.Empty(), pending.Exists))
        return Fail(saved.Failure());
    if (list.Empty()) {
        pending.Action = TPending::TAction::Remove;
    } else {
        pending.Action = TPending::TAction::Replace;
        if (!WriteList(list, Kind, pending.Replacement, saved.Path(), &pending.Written))
            return false;
    }
    // The original of a file not read completely is kept before anything of it is replaced.
    if (state == TReadState::Partial && pending.Exists && !KeepBackup(Kind, target))
        return false;
    return true;
}

bool THistoryFiles::Put(const TNumList& list, int Kind, TPending& pending) {
    if (pending.Action == TPending::TAction::None)
        return true;
    TSavedFile& saved = FFile[Slot(Kind)];
    const bool ok = pending.Action == TPending::TAction::Remove
                        ? saved.RemoveTarget(pending.Target, pending.Exists, FHook)
                        : saved.PutInPlace(pending.Target, pending.Replacement, pending.Written, FHook);
    if (!ok)
        return Fail(saved.Failure());
    FRevision[Slot(Kind)] = list.Revision();
    pending.Done = true;
    return true;
}

bool THistoryFiles::SaveDataFiles(const THistory& history, int32_t& ListCap3, int32_t& ListCap4) {
    FFailure.clear();
    // Both new files are written and flushed to disk before either takes the place of its old file, so
    // a write that fails (a full disk) leaves both old files as they were. (Between the two renames a
    // crash can still leave one file new and the other old.)
    TPending pending[2];
    const TNumList* lists[2] = {&history.NumList3, &history.NumList4};
    // A history nothing in this run changed stays byte for byte as it is, without a new ".bak".
    for (int i = 0; i < 2; ++i)
        pending[i].Wanted =
            FFile[i].ReadState() != TReadState::NotRead && lists[i]->Revision() != FRevision[i];
    ListCap3 = history.NumList3.Count();
    bool ok = Prepare(history.NumList3, 3, pending[0]);
    if (ok) {
        ListCap4 = history.NumList4.Count();
        ok = Prepare(history.NumList4, 4, pending[1]);
    }
    for (int i = 0; ok && i < 2; ++i)
        ok = Put(*lists[i], i == 0 ? 3 : 4, pending[i]);
    if (ok)
        return true;

    // The message says which files this save did put in place and which it left as they were.
    std::string saved, kept;
    for (int i = 0; i < 2; ++i) {
        if (!pending[i].Wanted)
            continue;
        std::string& names = pending[i].Done ? saved : kept;
        names += (names.empty() ? "" : "と") + Quoted(DataPath(i == 0 ? 3 : 4).filename());
    }
    std::string text = FFailure;
    if (!saved.empty())
        text += "\n" + saved + "は保存しました。";
    if (!kept.empty())
        text += "\n" + kept + "は保存していません（元のままです）。";
    Messages().Error(text);
    return false;
}

bool THistoryFiles::SaveDataFileAs(const THistory& history, int Kind, const std::filesystem::path& file) {
    FFailure.clear();
    // A file the user chose, checked as an export is (FileIO::WriteWholeFile), then written in blocks
    // like the history files themselves, without a copy of the whole text.
    bool ok = true;
    if (int err = FileIO::CheckChosenFile(file))
        ok = Fail(WriteError(file, err));
    FileIO::TReplacement replacement;
    if (ok)
        ok = WriteList(history.ListOfKind(Kind), Kind, replacement, file);
    if (ok) {
        if (int err = replacement.Commit())
            ok = Fail(WriteError(file, err));
    }
    if (!ok)
        Messages().Error(FFailure);
    return ok;
}
