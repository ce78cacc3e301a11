#pragma once
// The two history files Data3.lkd (Numbers 3) and Data4.lkd (Numbers 4) of one data folder.
//
// Format: plain text, one draw per line, "%d  %d  %d  %d  %d  %d  %d" for Numbers 3 (draw number, winning
// number, Straight, Box, Set-Straight, Set-Box, Mini) and the first six of these for Numbers 4, every line
// ending with CR LF. Reading is stream-wise: any run of bytes of code 32 or below separates values, so a
// record may span lines; what follows the last value of a record on its line is ignored; a byte of code
// 26 ends the file. LF-only and CR-only line ends read like CR LF.
//
// THistoryFiles remembers, per file, how far it was read in this run, which file it was, a digest of its
// bytes (FileIO::TContentDigest: the bytes themselves are not kept), and whether its list changed since.
// Saving uses that:
// - a file whose list nothing in this run changed (no store, replacement, deletion or import reached it)
//   is left byte for byte as it is, without a new ".bak";
// - a file read completely (or missing at start-up) is replaced atomically: the new contents go to a
//   temporary file of this process beside it, which is flushed to disk and then renamed over the old
//   file, so a failed or interrupted save leaves the previous file exactly as it was. When both files
//   are saved, both new versions are written and flushed before either is renamed, so a failed write
//   leaves both old files (a crash between the two renames can still leave one new and one old; the
//   error message names the files that were saved). A symbolic link at the name is written through to
//   its target;
// - the file as it was before the save is kept as "Data3.lkd.bak" (one generation, replaced by every
//   save; a hard link, so it costs no copy), so even a fault nobody noticed can be undone;
// - a file whose reading stopped early (bad line, input error, memory), or that only looked complete
//   (data after the end mark, a record spread over lines, a control character in or between records, a last
//   line without its line end), may hold records the lists do not; before it is replaced or deleted,
//   the original is kept under a name that no later save replaces ("Data3.lkd.bak2", or ".bak3", ...
//   when that is taken) and an information message names the copy;
// - a file that was never read in this run (LoadDataFile not called, or MarkNotRead) is left alone;
// - a file that changed since it was loaded (another program wrote it; a file merely touched, or put back
//   with the same bytes, has not changed), a file whose permissions forbid writing, and anything that is
//   not a regular file are not replaced: the save fails with a message.
// An empty list deletes its file (keeping the ".bak" all the same).
//
// Two programs never write one folder at once: the program and the command-line tool hold the lock
// "NumLark.lock" of the data folder (Lock) while they may write it.

#include "history/history.h"
#include "storage/fileio.h"
#include "storage/savedfile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace DataFileText {
inline constexpr const char* ReadFailed = "ファイルの読み込みに失敗しました"; // winning number out of range
inline constexpr const char* NotANumber = "入力値が数値ではありません";       // malformed or cut-off value
} // namespace DataFileText

// What makes a file that the reader took in whole look unlike a file this program writes, so that a
// save could drop something the reader never saw.
enum class TReadFlaw {
    None,
    DataAfterEndMark, // something other than white space after the end mark (code 26)
    RecordOverLines,  // the values of one record stand on more than one line
    ControlInLine,    // a control character (other than a tab or a line end) in or between records
    NoLastLineEnd,    // the last record's line has no line end: the file may have been cut there
};

class THistoryFiles {
public:
    explicit THistoryFiles(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return FFolder; }
    // folder / "Data3.lkd" for Kind 3, else folder / "Data4.lkd".
    std::filesystem::path DataPath(int Kind) const;
    // folder / "NumLark.lock".
    std::filesystem::path LockPath() const;

    // Takes the lock of the data folder for as long as this object lives: 0, FileIO::LockedByOther when
    // another program (or another THistoryFiles) holds it, or the error that kept the lock file from
    // being made or locked (FileIO::TFolderLock::Acquire). Any result but 0 means the folder must not be
    // written.
    int Lock();
    bool Locked() const { return FLock.Held(); }

    // Reads the file of Kind and appends its records, in file order, to the list of Kind. True when the
    // whole file was read. False, without a message, when the file is missing or only looked complete
    // (ReadFlaw); false after a warning or an error when reading stopped early (the records read before
    // stay in the list).
    bool LoadDataFile(THistory& history, int Kind);

    // Writes the files whose lists changed (Numbers 3 first). ListCap3 / ListCap4 := the record counts of
    // the lists, each set as its file is reached. False after one error message when something failed:
    // a failure before the renames leaves both files as they were; the message says which files were
    // saved and which were left. ChangedSinceLoad(Kind) tells whether it failed because another program
    // had changed the file.
    bool SaveDataFiles(const THistory& history, int32_t& ListCap3, int32_t& ListCap4);

    // Writes the list of Kind in the history-file format to another file, atomically (the history files'
    // rules of temporary file, links and permissions). False after an error message.
    bool SaveDataFileAs(const THistory& history, int Kind, const std::filesystem::path& file);

    // The lists could not be created: the file of Kind was not read in this run and must not be touched.
    // Also used when the user chose to leave a changed file alone.
    void MarkNotRead(int Kind);

    // How far a file was read in this run (NotRead: not read in this run, saving leaves the file alone;
    // Missing: there was no file; Complete: read to its end, or written by a save of this run; Partial:
    // reading stopped early, or the file only looked complete, so the next save keeps a copy).
    using TReadState = TSavedFile::TReadState;
    TReadState ReadState(int Kind) const { return FFile[Slot(Kind)].ReadState(); }
    // Why a file read to its end counts as not read completely (TReadFlaw::None otherwise).
    TReadFlaw ReadFlaw(int Kind) const { return FFlaw[Slot(Kind)]; }
    // The last save of Kind found the file changed since it was loaded (or created, or deleted) and left
    // it alone.
    bool ChangedSinceLoad(int Kind) const { return FFile[Slot(Kind)].ChangedSinceLoad(); }

    // The backup copy made by a save of this run for a file not read completely (empty when none).
    const std::filesystem::path& BackupPath(int Kind) const { return FFile[Slot(Kind)].BackupPath(); }
    // The one-generation copy of the previous file, "Data3.lkd.bak" / "Data4.lkd.bak".
    std::filesystem::path PreviousPath(int Kind) const;

    // Presets the capacities of both lists. Negative, zero and impossible presets are ignored, so they
    // never keep the history from loading; false only when memory is so short that even a modest
    // reservation failed (the lists should then be treated as not created).
    static bool PresetCapacity(THistory& history, int64_t ListCap3, int64_t ListCap4);

    // Test hooks. The hook is called before each step of the file writes (TSavedFile::TStep; Write once
    // per block, Remove for the file of an empty list); a result other than 0 makes the step fail with
    // that error code, through the same error path a real failure takes. InjectFailure(step, err)
    // installs a hook failing that one step; TStep::None (or an empty hook) switches it off.
    using TStep = TSavedFile::TStep;
    void SetStepHook(std::function<int(TStep)> hook) { FHook = std::move(hook); }
    // Test hook: LoadDataFile reads the file this many bytes at a time (256 KiB unless set).
    void SetReadBlockSize(size_t size) { FReadBlockSize = size; }
    void InjectFailure(TStep step, int err);

    // The text of one record line, without its line end (exposed for the benchmarks and tests).
    static std::string FormatLine(const TNumItem& item, int Kind);

private:
    struct TPending;
    static int Slot(int Kind) { return Kind == 3 ? 0 : 1; }
    // The two steps of a save of one file: Prepare checks it and writes the new version to a temporary
    // file flushed to disk (and keeps the original of a file not read completely); Put keeps the ".bak"
    // and puts the new version in place (or deletes the file of an empty list).
    bool Prepare(const TNumList& list, int Kind, TPending& pending);
    bool Put(const TNumList& list, int Kind, TPending& pending);
    // Notes the text of the save's first failure (shown once the save has stopped); false.
    bool Fail(std::string text);
    bool WriteList(const TNumList& list, int Kind, FileIO::TReplacement& replacement,
                   const std::filesystem::path& shown, FileIO::TContentDigest* written = nullptr);
    // Keeps the original of a file not read completely and says where (TSavedFile::KeepOriginal).
    bool KeepBackup(int Kind, const std::filesystem::path& target);
    int Step(TStep step) const { return TSavedFile::Step(FHook, step); }

    std::filesystem::path FFolder;
    FileIO::TFolderLock FLock;
    TSavedFile FFile[2]; // Data3.lkd, Data4.lkd: what was read, and the rules of replacing them
    TReadFlaw FFlaw[2] = {TReadFlaw::None, TReadFlaw::None};
    uint64_t FRevision[2] = {0, 0}; // the list's revision when the file was loaded or last written
    std::string FFailure;
    std::function<int(TStep)> FHook;
    size_t FReadBlockSize = 256 * 1024;
};

// Why reading a history file stopped (Complete: it did not).
enum class TParseResult { Complete, OutOfRange, NotANumber, OutOfMemory };

// The reader of a history file, given the file's bytes in order, a block at a time: it stores the records
// as it reads them (in the list's own blocks, TNumList::Append), so the file never needs to be in memory
// whole. LoadDataFile and ParseDataFile use it.
class TDataFileReader {
public:
    TDataFileReader(THistory& history, int Kind);

    // Reads the records in bytes, the next bytes of the file; final: no bytes of the file follow them.
    // Returns how many of the bytes it took. When not final, the bytes it left (the start of a record that
    // may go on after them) must come again, in front of the next bytes.
    size_t Feed(std::string_view bytes, bool final);

    // Reading has ended: the file's end was given, or reading stopped early (Result), or the end mark was
    // met and nothing after it can matter any more.
    bool Done() const { return FDone; }
    // Complete while reading has not stopped early.
    TParseResult Result() const { return FResult; }
    // What made the bytes read so far unlike a file this program writes (the first such thing).
    TReadFlaw Flaw() const { return FFlaw; }
    // The line (from 1) where reading stopped early; 0 otherwise.
    int64_t StopLine() const { return FStopLine; }

private:
    void Note(TReadFlaw flaw);
    size_t Stop(TParseResult result, int64_t line, size_t size);
    void CheckAfterEndMark(std::string_view bytes, bool final);

    THistory& FHistory;
    int FKind;
    TNumList& FList;
    TParseResult FResult = TParseResult::Complete;
    TReadFlaw FFlaw = TReadFlaw::None;
    int64_t FStopLine = 0;
    int64_t FLine = 1;       // the line of the first byte not read yet
    bool FPendingCr = false; // the last block ended with a CR: a line end unless an LF comes next
    bool FEndMarkSeen = false;
    bool FDone = false;
};

// Reads the rest of an open file through reader, blockSize bytes at a time (more while one record does
// not fit in a block); digest (when given) takes every byte of the rest, also those after the place
// where reading ended early. 0, or the error of the read that failed (the records before it stay stored).
int ReadDataFile(FileIO::TFile& file, TDataFileReader& reader, size_t blockSize = 256 * 1024,
                 FileIO::TContentDigest* digest = nullptr);

// Parses the bytes of a history file into list (TDataFileReader given all of them at once). Exposed so that
// tests, benchmarks and the fuzz target can run the reader on memory. TParseResult tells why reading
// stopped; for a
// Complete read, flaw (when given) tells whether the bytes only looked complete. stopLine (when given)
// is the line (from 1) where reading stopped early: the bad value's, or that of the record that is out of
// range or ends with the file; 0 for a Complete read.
TParseResult ParseDataFile(THistory& history, int Kind, std::string_view bytes, TReadFlaw* flaw = nullptr,
                           int64_t* stopLine = nullptr);

// Appends the file text of list (CR LF line ends) to out.
void FormatDataFile(const TNumList& list, int Kind, std::string& out);
