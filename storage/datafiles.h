#pragma once
// The two history files Data3.lkd (Numbers 3) and Data4.lkd (Numbers 4) of one data folder.
//
// Format: plain text, one draw per line, "%d  %d  %d  %d  %d  %d  %d" for Numbers 3 (draw number, winning
// number, Straight, Box, Set-Straight, Set-Box, Mini) and the first six of these for Numbers 4, every line
// ending with CR LF. Reading is stream-wise: any run of bytes of code 32 or below separates values, so a
// record may span lines; what follows the last value of a record on its line is ignored; a byte of code
// 26 ends the file. LF-only and CR-only line ends read like CR LF.
//
// THistoryFiles remembers, per file, how far it was read in this run. Saving uses that:
// - a file read completely (or missing at start-up) is replaced atomically: the new contents go to a
//   temporary file in the same folder, which is flushed to disk and then renamed over the old file, so a
//   failed save leaves the previous file exactly as it was;
// - a file whose reading stopped early (bad line, input error, memory) still holds records the lists do
//   not; before it is replaced or deleted, the original is kept beside it as a backup copy
//   ("Data3.lkd.bak", or "Data3.lkd.bak2", ... when that name is taken) and an information message names
//   the copy;
// - a file that was never read in this run (LoadDataFile not called, or MarkNotRead) is left alone.
// An empty list deletes its file.

#include "history/history.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace DataFileText {
inline constexpr const char* ReadFailed = "ファイルの読み込みに失敗しました"; // winning number out of range
inline constexpr const char* NotANumber = "入力値が数値ではありません";       // malformed or cut-off value
} // namespace DataFileText

class THistoryFiles {
public:
    explicit THistoryFiles(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return FFolder; }
    // folder / "Data3.lkd" for Kind 3, else folder / "Data4.lkd".
    std::filesystem::path DataPath(int Kind) const;

    // Reads the file of Kind and appends its records, in file order, to the list of Kind. True when the
    // whole file was read. False, without a message, when the file is missing; false after a warning or an
    // error when reading stopped early (the records read before stay in the list).
    bool LoadDataFile(THistory& history, int Kind);

    // Writes both files (Numbers 3 first). ListCap3 / ListCap4 := the record counts of the lists, each set
    // as its file is reached. False after an error message when a write failed: that file is left as it
    // was and the file after it is not written.
    bool SaveDataFiles(const THistory& history, int32_t& ListCap3, int32_t& ListCap4);

    // The lists could not be created: the file of Kind was not read in this run and must not be touched.
    void MarkNotRead(int Kind);

    // How far a file was read in this run.
    enum class TReadState {
        NotRead,  // not read in this run: saving leaves the file alone
        Missing,  // there was no file
        Complete, // read to its end (or written by a save of this run)
        Partial,  // reading stopped early: the next save keeps a backup copy first
    };
    TReadState ReadState(int Kind) const { return FState[Slot(Kind)]; }

    // The backup copy made by a save of this run for the file of Kind (empty when none was made).
    const std::filesystem::path& BackupPath(int Kind) const { return FBackup[Slot(Kind)]; }

    // Presets the capacities of both lists. Negative, zero and impossible presets are ignored, so they
    // never keep the history from loading; false only when memory is so short that even a modest
    // reservation failed (the lists should then be treated as not created).
    static bool PresetCapacity(THistory& history, int64_t ListCap3, int64_t ListCap4);

    // Test hook: makes the given step of the next file writes fail with errno err, through the same error
    // path a real failure takes. TStep::None switches it off.
    enum class TStep { None, Write, Sync, Rename, Backup, Remove };
    void InjectFailure(TStep step, int err) {
        FFailStep = step;
        FFailErrno = err;
    }

    // The text of one record line, without its line end (exposed for the benchmarks and tests).
    static std::string FormatLine(const TNumItem& item, int Kind);

private:
    static int Slot(int Kind) { return Kind == 3 ? 0 : 1; }
    bool SaveOne(const TNumList& list, int Kind);
    bool KeepBackup(int Kind);
    bool Fails(TStep step) const;

    std::filesystem::path FFolder;
    TReadState FState[2] = {TReadState::NotRead, TReadState::NotRead};
    std::filesystem::path FBackup[2];
    TStep FFailStep = TStep::None;
    int FFailErrno = 0;
};

// Parses the bytes of a history file into list. Exposed so that tests and benchmarks can run the reader on
// memory; LoadDataFile reads the file and calls it. TParseResult tells why reading stopped.
enum class TParseResult { Complete, OutOfRange, NotANumber, OutOfMemory };
TParseResult ParseDataFile(THistory& history, int Kind, std::string_view bytes);

// Appends the file text of list (CR LF line ends) to out.
void FormatDataFile(const TNumList& list, int Kind, std::string& out);
