#pragma once
// Import of foreign history files (".wtd", ".csv", ".txt") into a THistory and export of one game's
// history to ".csv" or ".txt". Plain C++, no windowing code: the data-entry window and the command-line
// tool ask for a file name and drive these functions; the window follows the import through a
// TImportObserver to show the rows as they arrive.
//
// Lines are processed as Shift-JIS (code page 932) bytes. A UTF-8 file (with or without a byte-order
// mark) is recognised and converted to code page 932 first, then read by the same rules. Line ends may
// be CR LF, LF or a lone CR; the last line needs no line end.
//
// Messages go through Messages() (history/messages.h); every text handed to it is UTF-8.

#include "history/history.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Format codes of ImportFile and ExportFile.
enum TImportFormat : int {
    ifWtd =
        0, // ".wtd": "(draw)", optional single-byte text, full-width winning number, payouts (import only)
    ifCsv = 1, // ".csv": comma-separated
    ifTxt = 2, // ".txt": blank-separated, thousands commas allowed
};

// The format code of a file name by its extension, compared without regard to case: ".wtd" 0,
// ".csv" 1, ".txt" 2; -1 for any other extension (the caller then only beeps).
int FormatOfFileName(const std::filesystem::path& FileName);

// Follows an import while it runs. All calls come from inside ImportFile, on the caller's thread.
class TImportObserver {
public:
    virtual ~TImportObserver() = default;

    // The file exists and has been read into memory; records are about to be stored. TotalLines is the
    // number of lines of the file (for a progress bar). The window sets the hourglass here.
    virtual void ImportStarted(int64_t TotalLines) { (void)TotalLines; }

    // A record has just been stored by AddToList: Item is owned by its list (Item->Owner), Index is its
    // list index, Replaced is true when it took the place of a stored record with the same draw number
    // (that old record no longer exists). Return false to stop reading (for example when no view row
    // could be made; the observer has shown its own warning then). The record stays stored either way.
    virtual bool RecordStored(TNumItem* Item, int Index, bool Replaced) {
        (void)Item;
        (void)Index;
        (void)Replaced;
        return true;
    }

    // Called every ImportProgressLines lines and once after the last line. The observer throttles its
    // own repaints.
    virtual void ImportProgress(int64_t LinesRead, int64_t TotalLines, int Counter) {
        (void)LinesRead;
        (void)TotalLines;
        (void)Counter;
    }

    // The whole file has been read (not called when reading stopped early). Called before the beep and
    // the summary message, so the window re-sorts and selects its rows here.
    virtual void ImportFinished(int Counter) { (void)Counter; }
};

inline constexpr int ImportProgressLines = 256;

struct TImportResult {
    bool Completed = false; // the whole file was read (the summary has been shown)
    bool FileFound = false; // false: the "not found" warning was shown, nothing was read
    int Counter = 0;        // records counted (replaced draws included)
    // Lines that fit no layout and were passed over (empty, blank and comment lines are not counted),
    // and the number of the first of them (1 for the first line of the file; 0 when none was skipped).
    int64_t Skipped = 0;
    int64_t FirstSkippedLine = 0;
    int Stored3 = 0; // records stored by AddToList into NumList3 / NumList4 (replacements
    int Stored4 = 0; //   included; also counts a record stored before the observer said stop)
    std::string Summary; // the summary text when Completed ("%d個のデータを読み込みました。", then the
                         //   skipped lines when there were any)
};

// Options of ImportFile.
struct TImportOptions {
    // Show the beep and the summary (information) message at the end of a complete import. The
    // command-line tool turns this off and prints TImportResult::Summary itself.
    bool ShowSummary = true;
};

// Reads FileName in layout Format (0..2) into history. Missing file: the warning
// "データファイル「%s」が見つかりませんでした" (file name in UTF-8), FileFound false. A bad field: the
// warning "第%s回のデータの読み込みに失敗しました。" and reading stops; the records before stay stored.
// Out of memory while storing: AddToList's warning, reading stops. An input error: an error message.
// A complete read ends with ImportFinished, then (ShowSummary) the beep and the summary information.
TImportResult ImportFile(THistory& history, const std::filesystem::path& FileName, int Format,
                         TImportObserver* observer = nullptr, const TImportOptions& options = {});

// The import of a file's contents already in memory (Bytes: the whole file, Shift-JIS or UTF-8), by the
// same rules as ImportFile after the file was found and read; FileFound is true. Used by ImportFile, the
// fuzz targets and the benchmarks.
TImportResult ImportBytes(THistory& history, std::string_view Bytes, int Format,
                          TImportObserver* observer = nullptr, const TImportOptions& options = {});

// Writes the history of game Kind (3 or 4) to FileName in layout Format (1 or 2), one CR LF line per
// record in list order, replacing an existing file. An empty history writes nothing and creates no
// file (result false, no message). A write failure shows an error message (result false). True when the
// file was written.
bool ExportFile(const THistory& history, int Kind, const std::filesystem::path& FileName, int Format);

// The export line of one record (without the line end), Format 1 or 2.
std::string ExportLine(const TNumItem& item, int Kind, int Format);
// Appends the export text of list (CR LF line ends) to out, Format 1 or 2 (exposed for the benchmarks).
void FormatExportFile(const TNumList& list, int Kind, int Format, std::string& out);

// ---- The line reader, usable on its own (the fuzz targets drive it) ----

// The field texts of one accepted import line: draw number, winning number, Straight, Box,
// Set-Straight, Set-Box, Mini (code page 932 bytes; unknown payouts "-1"); Kind is 3 or 4 by the length
// of the winning number.
struct TImportFields {
    std::array<std::string, 7> Field;
    int Kind = 0;
};

// Runs the line rules on one line of code page 932 bytes (without its line end): the full-width space
// replacement, the comment and double-byte-start tests, NormalizeWtdLine for Format 0, the field
// split, the field-count, draw-number and winning-number-length tests, and the equal-digits rule.
// True when the line yields a record candidate (Fields filled); false when it is skipped silently.
bool SplitImportLine(std::string Line, int Format, TImportFields& Fields);

// True for a line that holds no data by intent: empty, only blanks, control characters and full-width
// spaces, or a comment (first character "{" or "/"). Every other line that SplitImportLine passes over
// counts as skipped in the summary.
bool IsBlankOrCommentLine(std::string_view Line);

// ---- Text helpers (code page 932 bytes; all but IsSameDigits change their argument in place) ----

// The Shift-JIS lead-byte test: 0x81..0x9F and 0xE0..0xFC.
constexpr bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Every full-width space (0x81 0x40) becomes two blanks; the line keeps its length.
void SpacesFromFullWidth(std::string& Line);
// Leading (trailing) blanks and control characters (codes 0..32), then a leading (trailing) run of
// full-width spaces, are removed. TrimWide does both.
void TrimLeftWide(std::string& Text);
void TrimRightWide(std::string& Text);
void TrimWide(std::string& Text);
// The same trims on a view: what TrimLeftWide (TrimRightWide) leaves of Text.
std::string_view TrimLeftWideView(std::string_view Text);
std::string_view TrimRightWideView(std::string_view Text);
// True when the characters of a winning-number text are all equal: the 1st to 3rd for a text of three
// characters, the 1st to 4th otherwise (false for a text shorter than that).
bool IsSameDigits(std::string_view NumText);
// Moves a leading run of full-width digits "０".."９" off Line into Digits as ASCII digits; Digits is
// kept only when the run had 3 or 4 digits, else it is emptied (the digits stay removed from Line).
void ReadFullWidthDigits(std::string& Line, std::string& Digits);
// Rewrites a ".wtd" line into the blank-separated shape "draw number winning number payouts...", or
// empties it when it does not have that layout.
void NormalizeWtdLine(std::string& Line);

// ---- Encoding ----

// True when Bytes is UTF-8: it starts with the byte-order mark, or it is valid UTF-8 holding at least
// one multi-byte sequence.
bool LooksLikeUtf8(std::string_view Bytes);
// UTF-8 to code page 932 (a leading byte-order mark is dropped). A character that code page 932 lacks,
// or an invalid byte, becomes "〓" (0x81 0xAC), a double-byte character, so it never passes for a digit
// or a separator.
std::string Utf8ToCp932(std::string_view Utf8);
// Code page 932 to UTF-8, for texts shown to the user; an invalid byte becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view Cp932);

// ---- Message texts (UTF-8) ----
namespace ImportText {
inline constexpr const char* Summary = "%d個のデータを読み込みました。";
// Added on a line of its own after the summary when lines were skipped: their number and the first one.
inline constexpr const char* SkippedLines = "形式に合わない%d行を読み飛ばしました（最初は%d行目）。";
inline constexpr const char* NotFound = "データファイル「%s」が見つかりませんでした";
inline constexpr const char* BadRecord = "第%s回のデータの読み込みに失敗しました。";
// Input/output failures (error box): the file name and the system's error text.
inline constexpr const char* ReadError = "ファイル「%s」を読み込めませんでした: %s";
inline constexpr const char* WriteError = "ファイル「%s」に書き込めませんでした: %s";
} // namespace ImportText

// The summary: the records read, then, when Skipped > 0, the line of the skipped lines.
std::string ImportSummaryText(int Counter, int64_t Skipped = 0, int64_t FirstSkippedLine = 0);
