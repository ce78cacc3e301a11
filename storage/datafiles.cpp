#include "storage/datafiles.h"

#include "history/messages.h"
#include "storage/recordtext.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <new>
#include <system_error>

namespace {

using FileIO::ErrorText;

// ---------------------------------------------------------------------------------------------------
// Messages

std::string Quoted(const std::filesystem::path& path) {
    return "「" + path.string() + "」";
}

void ReportReadError(const std::filesystem::path& path, int err) {
    Messages().Error(Quoted(path) + "を読み込めませんでした（" + ErrorText(err) + "）");
}

std::string WriteErrorText(const std::filesystem::path& path, int err) {
    return Quoted(path) + "に書き込めませんでした（" + ErrorText(err) + "）";
}

std::string BackupErrorText(const std::filesystem::path& path, const std::filesystem::path& backup, int err) {
    return Quoted(path) + "のバックアップ" + Quoted(backup) + "を作れませんでした（" + ErrorText(err) + "）";
}

std::string RemoveErrorText(const std::filesystem::path& path, int err) {
    return Quoted(path) + "を削除できませんでした（" + ErrorText(err) + "）";
}

std::string ChangedText(const std::filesystem::path& path, const FileIO::TFileStamp& loaded,
                        const FileIO::TFileStamp& now) {
    if (!loaded.Exists)
        return Quoted(path) + "は起動した後にほかのプログラムが作ったため、そのままにしました。";
    if (!now.Exists)
        return Quoted(path) + "は読み込んだ後にほかのプログラムが削除したため、作り直しませんでした。";
    return Quoted(path) + "は読み込んだ後にほかのプログラムが書き換えたため、そのままにしました。";
}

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

inline bool IsSpace(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// A control character the program never writes: anything below 32 but the tab and the line ends, and DEL.
// The reader skips it like a blank, so where one stands the values read may not be the ones meant.
inline bool IsStrayControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 32 && c != '\t' && c != '\n' && c != '\r') || u == 127;
}

// The line (from 1) that the byte at offset stands on; CR LF, LF and a lone CR each end a line.
int64_t LineAt(std::string_view bytes, size_t offset) {
    int64_t line = 1;
    for (size_t i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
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

using RecordText::MaxLineLength;

inline char* PutLine(char* p, const TNumItem& item, int Kind, bool lineEnd) {
    return RecordText::PutLine(p, item, Kind, RecordText::TLayout::DataFile, lineEnd);
}

} // namespace

// ---------------------------------------------------------------------------------------------------

TParseResult ParseDataFile(THistory& history, int Kind, std::string_view bytes, TReadFlaw* flaw,
                           int64_t* stopLine) {
    const char* p = bytes.data();
    const char* const fileEnd = p + bytes.size();
    const char* end = fileEnd;
    if (const void* eof = std::memchr(p, 26, bytes.size()))
        end = static_cast<const char*>(eof);
    // The first thing that makes the file unlike one this program writes; reading goes on as it would
    // without it.
    TReadFlaw found = TReadFlaw::None;
    auto note = [&found](TReadFlaw f) {
        if (found == TReadFlaw::None)
            found = f;
    };
    auto complete = [&]() {
        if (end != fileEnd) {
            for (const char* q = end; q != fileEnd; ++q)
                if (!IsSpace(*q) && *q != 26) {
                    note(TReadFlaw::DataAfterEndMark);
                    break;
                }
        }
        if (flaw)
            *flaw = found;
        if (stopLine)
            *stopLine = 0;
        return TParseResult::Complete;
    };
    // Reading stops at the line of at.
    auto stop = [&](TParseResult result, const char* at) {
        if (flaw)
            *flaw = found;
        if (stopLine)
            *stopLine = LineAt(bytes, static_cast<size_t>(at - bytes.data()));
        return result;
    };

    const int count = Kind == 3 ? 7 : 6;
    TNumList& list = history.ListOfKind(Kind);
    for (;;) {
        while (p != end && IsSpace(*p)) {
            if (IsStrayControl(*p))
                note(TReadFlaw::ControlInLine);
            ++p;
        }
        if (p == end)
            return complete(); // white space and blank lines after the last record are fine

        const char* const recordStart = p;
        int32_t v[7] = {0, 0, 0, 0, 0, 0, -1};
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                bool lineEnd = false;
                while (p != end && IsSpace(*p)) {
                    lineEnd = lineEnd || *p == '\n' || *p == '\r';
                    if (IsStrayControl(*p))
                        note(TReadFlaw::ControlInLine);
                    ++p;
                }
                if (p == end)
                    return stop(TParseResult::NotANumber, recordStart); // the file ends inside a record
                if (lineEnd)
                    note(TReadFlaw::RecordOverLines);
            }
            if (!ReadValue(p, end, v[i]))
                return stop(TParseResult::NotANumber, p);
        }
        // Whatever else stands on the line of the last value is ignored.
        while (p != end && *p != '\n' && *p != '\r') {
            if (IsStrayControl(*p))
                note(TReadFlaw::ControlInLine);
            ++p;
        }
        if (p == fileEnd)
            note(TReadFlaw::NoLastLineEnd); // the end mark right after a record is a proper end
        if (p != end && *p++ == '\r' && p != end && *p == '\n')
            ++p;

        try {
            auto item = std::make_unique<TNumItem>();
            if (!item->SetData(history, Kind, v[0], v[1], {v[2], v[3], v[4], v[5], v[6]}))
                return stop(TParseResult::OutOfRange, recordStart);
            list.Add(std::move(item));
        } catch (const std::bad_alloc&) {
            return stop(TParseResult::OutOfMemory, recordStart);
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

std::filesystem::path THistoryFiles::PreviousPath(int Kind) const {
    std::filesystem::path path = DataPath(Kind);
    path += ".bak";
    return path;
}

std::filesystem::path THistoryFiles::LockPath() const {
    return FFolder / "NumLark.lock";
}

int THistoryFiles::Lock() {
    return FLock.Held() ? 0 : FLock.Acquire(LockPath());
}

void THistoryFiles::MarkNotRead(int Kind) {
    FState[Slot(Kind)] = TReadState::NotRead;
    FChanged[Slot(Kind)] = false;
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

int THistoryFiles::Step(TStep step) const {
    return FHook ? FHook(step) : 0;
}

bool THistoryFiles::LoadDataFile(THistory& history, int Kind) {
    const int slot = Slot(Kind);
    const std::filesystem::path path = DataPath(Kind);
    TReadState& state = FState[slot];
    FFlaw[slot] = TReadFlaw::None;
    FChanged[slot] = false;
    FLoaded[slot] = FileIO::TFileStamp{};
    FLoadedBytes[slot].clear();
    FBytesKnown[slot] = false;
    FRevision[slot] = history.ListOfKind(Kind).Revision();

    // Only a regular file is opened and read, so a FIFO or a device at the name never blocks the start.
    FileIO::TFile file;
    if (int err = FileIO::OpenRegularForRead(path, file)) {
        if (err == ENOENT) {
            state = TReadState::Missing;
            return false;
        }
        FileIO::StampOf(path, FLoaded[slot]);
        state = TReadState::Partial; // it exists but could not be read: keep it safe at the next save
        ReportReadError(path, err);
        return false;
    }
    // The file read is the one whose stamp a save compares with the file it is about to replace.
    std::string bytes;
    int err = file.Stamp(FLoaded[slot]);
    if (err == 0)
        err = FileIO::ReadAll(file, bytes);
    if (err != 0) {
        state = TReadState::Partial;
        ReportReadError(path, err);
        return false;
    }
    file.Close();

    TReadFlaw flaw = TReadFlaw::None;
    int64_t stopLine = 0;
    // Where a damaged file stopped the reading, so that the user can find the line.
    auto at = [&]() {
        return "（" + path.filename().string() + " の " + std::to_string(stopLine) + " 行目）";
    };
    const TParseResult parsed = ParseDataFile(history, Kind, bytes, &flaw, &stopLine);
    // The list as it stands now is what the file gave this run: a save leaves the file alone unless the
    // list changes. The bytes read stay for a save to compare a touched file with (its time or identity
    // changed): only a change of the contents keeps it from being replaced.
    FRevision[slot] = history.ListOfKind(Kind).Revision();
    FLoadedBytes[slot] = std::move(bytes);
    FBytesKnown[slot] = true;
    switch (parsed) {
    case TParseResult::Complete:
        if (flaw != TReadFlaw::None) {
            // Read as the format says, but a save would drop what the reader could not see.
            state = TReadState::Partial;
            FFlaw[slot] = flaw;
            return false;
        }
        state = TReadState::Complete;
        return true;
    case TParseResult::OutOfRange:
        state = TReadState::Partial;
        Messages().Warning(DataFileText::ReadFailed + at());
        return false;
    case TParseResult::NotANumber:
        state = TReadState::Partial;
        Messages().Error(DataFileText::NotANumber + at());
        return false;
    case TParseResult::OutOfMemory:
        state = TReadState::Partial;
        Messages().Warning(HistoryText::OutOfMemory);
        return false;
    }
    return false;
}

bool THistoryFiles::CheckUnchanged(int Kind, const std::filesystem::path& target) {
    const int slot = Slot(Kind);
    FileIO::TFileStamp now;
    if (int err = FileIO::StampOf(target, now))
        return Fail(WriteErrorText(DataPath(Kind), err));
    if (now == FLoaded[slot])
        return true;
    // A backup or synchronising program may touch the file, or put an identical copy in its place: only
    // a change of its contents counts as another program's change.
    if (FLoaded[slot].Exists && now.Exists && now.Regular && FBytesKnown[slot] &&
        now.Size == FLoadedBytes[slot].size()) {
        FileIO::TFile file;
        FileIO::TFileStamp read;
        std::string bytes;
        if (FileIO::OpenRegularForRead(target, file) == 0 && file.Stamp(read) == 0 &&
            FileIO::ReadAll(file, bytes) == 0 && bytes == FLoadedBytes[slot]) {
            FLoaded[slot] = read;
            return true;
        }
    }
    FChanged[slot] = true;
    return Fail(ChangedText(DataPath(Kind), FLoaded[slot], now));
}

bool THistoryFiles::KeepBackup(int Kind, const std::filesystem::path& target) {
    const int slot = Slot(Kind);
    if (!FBackup[slot].empty())
        return true; // kept earlier in this run (a save that failed after the copy was made)
    if (!FileIO::Exists(target))
        return true; // nothing left to lose
    const std::filesystem::path path = DataPath(Kind);

    // ".bak" is the previous file of every save; a kept original takes a name no save replaces.
    std::filesystem::path backup;
    int err = EEXIST;
    for (int n = 2; err == EEXIST; ++n) {
        backup = path;
        backup += ".bak" + std::to_string(n);
        if (FileIO::Exists(backup))
            continue;
        err = Step(TStep::Backup);
        if (err == 0)
            err = FileIO::LinkOrCopy(target, backup);
    }
    if (err != 0)
        return Fail(BackupErrorText(path, backup, err));

    FBackup[slot] = backup;
    const std::string name = Quoted(path.filename());
    if (FFlaw[slot] != TReadFlaw::None)
        Messages().Information("起動時に読み込んだ" + name +
                               "は最後まで正しく読み込めていない可能性があるため（" + FlawText(FFlaw[slot]) +
                               "）、元のファイルを次の場所に残しました。\n" + backup.string());
    else
        Messages().Information("起動時に" + name +
                               "を最後まで読み込めなかったため、元のファイルを次の場所に残しました。\n" +
                               backup.string());
    return true;
}

bool THistoryFiles::KeepPrevious(int Kind, const std::filesystem::path& target) {
    if (!FileIO::Exists(target))
        return true;
    // The previous file gets a second name beside the ".bak" first, which then takes the place of the
    // older ".bak" in one step: there is always one complete ".bak" once the first save is done.
    const std::filesystem::path previous = PreviousPath(Kind);
    FileIO::TFileStamp current, kept;
    if (FileIO::StampOf(target, current) == 0 && FileIO::StampOf(previous, kept) == 0 && kept.Exists &&
        kept.Volume == current.Volume && kept.Index == current.Index)
        return true; // already its ".bak" (a save that failed after this step, tried again)
    std::filesystem::path link;
    int err = EEXIST;
    for (unsigned n = 1; n <= 100 && err == EEXIST; ++n) {
        link = previous;
        link += "." + std::to_string(FileIO::ProcessId()) + "-" + std::to_string(n) + ".tmp";
        err = FileIO::LinkOrCopy(target, link);
    }
    if (err == 0)
        err = Step(TStep::Previous);
    // The rename or removal of the target that follows flushes the folder (and with it this rename and
    // the kept copies) when the target lies in it; a link's target elsewhere leaves that to this one.
    if (err == 0)
        err = FileIO::Replace(link, previous, target.parent_path() != previous.parent_path());
    // A rename between two names of one file does nothing and keeps both (another process made the same
    // ".bak" meanwhile): the second name goes in any case.
    if (FileIO::Exists(link))
        FileIO::Remove(link);
    if (err != 0)
        return Fail(BackupErrorText(DataPath(Kind), previous, err));
    return true;
}

void THistoryFiles::RemoveLeftovers(int Kind, const std::filesystem::path& target) const {
    // With the folder locked no other saving process runs: temporary files of the target or of the
    // ".bak" are leftovers of a process that was killed while saving.
    const std::string names[2] = {target.filename().string(), PreviousPath(Kind).filename().string()};
    std::filesystem::path folders[2] = {target.parent_path(), FFolder};
    for (int f = 0; f < (folders[0] == folders[1] ? 1 : 2); ++f) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folders[f], ec), done; !ec && it != done;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code typeEc;
            if ((FileIO::IsTemporaryNameOf(name, names[0]) || FileIO::IsTemporaryNameOf(name, names[1])) &&
                !it->is_directory(typeEc))
                FileIO::Remove(it->path());
        }
    }
}

bool THistoryFiles::Fail(std::string text) {
    if (FFailure.empty())
        FFailure = std::move(text);
    return false;
}

bool THistoryFiles::WriteList(const TNumList& list, int Kind, FileIO::TReplacement& replacement,
                              const std::filesystem::path& shown, std::string* written) {
    if (int err = replacement.Begin(shown))
        return Fail(WriteErrorText(shown, err));
    auto fail = [&](int err) {
        replacement.Abandon();
        return Fail(WriteErrorText(shown, err));
    };
    // The text goes out in wide blocks of whole lines.
    constexpr size_t BlockSize = 256 * 1024;
    std::string buffer;
    try {
        buffer.resize(BlockSize);
    } catch (const std::bad_alloc&) {
        return fail(ENOMEM);
    }
    // What is written is kept (as the loaded bytes once the file is in place) when memory allows.
    bool keep = written != nullptr;
    if (keep) {
        written->clear();
        try {
            written->reserve(static_cast<size_t>(list.Count()) * 45);
        } catch (const std::bad_alloc&) {
            keep = false;
        }
    }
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
            if (keep) {
                try {
                    written->append(block, static_cast<size_t>(p - block));
                } catch (const std::bad_alloc&) {
                    keep = false;
                    std::string().swap(*written);
                }
            }
            p = block;
        }
    }
    int err = Step(TStep::Sync);
    if (err == 0)
        err = replacement.Finish();
    if (err != 0)
        return fail(err);
    if (written && !keep)
        written->clear();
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
    std::string Written;              // the bytes written, when they could be kept
    bool WrittenKnown = false;
    bool Done = false; // put in place
};

bool THistoryFiles::Prepare(const TNumList& list, int Kind, TPending& pending) {
    const int slot = Slot(Kind);
    const TReadState state = FState[slot];
    FChanged[slot] = false;
    if (state == TReadState::NotRead)
        return true;
    const std::filesystem::path path = DataPath(Kind);
    // A symbolic link is written through: its target is the file replaced.
    pending.Target = FileIO::ResolveLinks(path);
    const std::filesystem::path& target = pending.Target;
    if (Locked())
        RemoveLeftovers(Kind, target);
    if (!pending.Wanted)
        return true;

    // Only a regular file of ours, unchanged since it was loaded and not protected against writing, is
    // replaced or deleted.
    FileIO::TFileStamp now;
    if (int err = FileIO::StampOf(target, now))
        return Fail(WriteErrorText(path, err));
    if (now.Exists && !now.Regular) {
        std::error_code ec;
        return Fail(WriteErrorText(path, std::filesystem::is_directory(target, ec) ? EISDIR
                                                                                   : FileIO::NotRegularFile));
    }
    if (!CheckUnchanged(Kind, target))
        return false;
    pending.Exists = now.Exists;
    if (now.Exists) {
        if (int err = FileIO::CheckReplaceable(target))
            return Fail(list.Empty() ? RemoveErrorText(path, err) : WriteErrorText(path, err));
    }
    if (list.Empty()) {
        pending.Action = TPending::TAction::Remove;
    } else {
        pending.Action = TPending::TAction::Replace;
        if (!WriteList(list, Kind, pending.Replacement, path, &pending.Written))
            return false;
        pending.WrittenKnown = !pending.Written.empty();
    }
    // The original of a file not read completely is kept before anything of it is replaced.
    if (state == TReadState::Partial && pending.Exists && !KeepBackup(Kind, target))
        return false;
    return true;
}

bool THistoryFiles::Put(const TNumList& list, int Kind, TPending& pending) {
    const int slot = Slot(Kind);
    if (pending.Action == TPending::TAction::None)
        return true;
    const std::filesystem::path path = DataPath(Kind);
    const std::filesystem::path& target = pending.Target;
    // Once more right before the old file goes: writing took a while.
    if (!CheckUnchanged(Kind, target))
        return false;
    if (pending.Action == TPending::TAction::Remove) {
        if (pending.Exists) {
            if (!KeepPrevious(Kind, target))
                return false;
            int err = Step(TStep::Remove);
            if (err == 0)
                err = FileIO::Remove(target);
            if (err != 0 && err != ENOENT)
                return Fail(RemoveErrorText(path, err));
        }
        FLoaded[slot] = FileIO::TFileStamp{};
        FLoadedBytes[slot].clear();
        FBytesKnown[slot] = true;
    } else {
        if (!KeepPrevious(Kind, target))
            return false;
        int err = Step(TStep::Rename);
        if (err == 0)
            err = pending.Replacement.Commit();
        if (err != 0)
            return Fail(WriteErrorText(path, err));
        FLoaded[slot] = pending.Replacement.NewStamp();
        FLoadedBytes[slot] = std::move(pending.Written);
        FBytesKnown[slot] = pending.WrittenKnown;
    }
    FState[slot] = TReadState::Complete;
    FRevision[slot] = list.Revision();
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
        pending[i].Wanted = FState[i] != TReadState::NotRead && lists[i]->Revision() != FRevision[i];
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
    FileIO::TReplacement replacement;
    bool ok = WriteList(history.ListOfKind(Kind), Kind, replacement, file);
    if (ok) {
        if (int err = replacement.Commit())
            ok = Fail(WriteErrorText(file, err));
    }
    if (!ok)
        Messages().Error(FFailure);
    return ok;
}
