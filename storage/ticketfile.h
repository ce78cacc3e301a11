#pragma once
// The purchase journal Tickets.csv of a data folder, beside the history files.
//
// Format: ASCII, CR LF line ends; the header line "draw,game,type,number,units", then one ticket per line
// in the order they were recorded, e.g. "6543,3,box,123,2": the draw number, the game 3 or 4, the type
// straight, box, set or mini, the number with its leading zeros (3 or 4 digits, 2 for mini) and the units
// 1-9999. LF-only line ends and blank lines read as well.
//
// The file is rewritten whole after every change, by the rules of the history files (THistoryFiles):
// - the new contents go to a temporary file beside it, flushed to disk and renamed over the old file, so
//   a failed or interrupted save leaves the previous file as it was; a symbolic link is written through;
// - the file it replaces is kept as "Tickets.csv.bak" (one generation, a hard link);
// - a file with a line that did not read (or a last line without its line end) is "not read
//   completely": the lines that read are taken, a warning names the first line that did not, and before
//   the first save replaces it, the original is kept as "Tickets.csv.bak2" (".bak3", ... when taken);
// - a file whose contents another program changed since it was read, a file whose permissions forbid
//   writing and anything that is not a regular file are not replaced: the save fails with a message. A
//   file only touched, or replaced by an identical copy (a backup or synchronising program), is no
//   change: its bytes are compared with those read or written (through their digest, TSavedFile).
// The folder lock of the history files ("NumLark.lock", THistoryFiles::Lock) covers this file too: the
// program and numlark-cli hold it while they may write it.

#include "history/tickets.h"
#include "storage/fileio.h"
#include "storage/savedfile.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* TicketFileName = "Tickets.csv";
inline constexpr const char* TicketFileHeader = "draw,game,type,number,units";

// The text of one ticket line, without its line end.
std::string FormatTicketLine(const TTicket& ticket);
// The whole file: the header and one line per ticket, CR LF line ends.
std::string FormatTicketFile(const std::vector<TTicket>& tickets);
// Reads one ticket line (without its line end). False with the reason, for the user, when it does not
// read or names a ticket that cannot be bought.
bool ParseTicketLine(std::string_view line, TTicket& ticket, std::string& problem);

// What reading the bytes of a journal found.
struct TTicketFileRead {
    std::vector<TTicket> Tickets; // the lines that read, in file order
    int BadLines = 0;             // lines that did not read (the last line without its line end counted)
    int FirstBadLine = 0;         // the number of the first of them (1 = the header line), 0 when none
    std::string Problem;          // why that line did not read
    bool Complete() const { return BadLines == 0; }
};
TTicketFileRead ParseTicketFile(std::string_view bytes);

class TTicketFile {
public:
    explicit TTicketFile(std::filesystem::path folder);

    // folder / "Tickets.csv".
    const std::filesystem::path& Path() const { return FFile.Path(); }
    // "Tickets.csv.bak".
    std::filesystem::path PreviousPath() const { return FFile.PreviousPath(); }

    // NotRead: not read yet; Missing: there was no file, the journal is empty; Complete: read to its end
    // (or written by a save of this object); Partial: a line did not read, or the file could not be
    // read, so the next save keeps a copy.
    using TReadState = TSavedFile::TReadState;

    // Reads the file into tickets (replacing them). True when it read completely or is missing; false
    // after a warning or an error otherwise, with the lines that read in tickets (none when the file
    // could not be read at all).
    bool Load(std::vector<TTicket>& tickets);
    // Replaces the file by the journal tickets. False after an error message, the file left as it was.
    bool Save(const std::vector<TTicket>& tickets);

    TReadState ReadState() const { return FFile.ReadState(); }
    // The line that did not read, when ReadState is Partial for that reason (0 otherwise).
    int FirstBadLine() const { return FBadLine; }
    // The last save found the file changed by another program since it was read, and left it alone.
    bool ChangedSinceLoad() const { return FFile.ChangedSinceLoad(); }
    // The copy kept of a file not read completely (empty when none was needed yet).
    const std::filesystem::path& BackupPath() const { return FFile.BackupPath(); }

    // Whether this process holds the folder lock: only then are temporary files that a killed save
    // left behind removed at the next save.
    void SetFolderLocked(bool locked) { FFolderLocked = locked; }

    // Test hook, as THistoryFiles::SetStepHook: called before each step of a save (Write, Sync, Backup,
    // Previous, Rename); a result other than 0 makes the step fail with that error code.
    using TStep = TSavedFile::TStep;
    void SetStepHook(std::function<int(TStep)> hook) { FHook = std::move(hook); }

private:
    int Step(TStep step) const { return TSavedFile::Step(FHook, step); }

    TSavedFile FFile; // what was read, and the rules of replacing it
    int FBadLine = 0;
    bool FFolderLocked = false;
    std::function<int(TStep)> FHook;
};

// The journal of one data folder: its tickets in file order and its file. Every change checks the
// tickets it brings, writes the file at once and takes effect only when the file was written; after a
// refusal or a failed save (its message shown) nothing has changed. The program and numlark-cli change
// the journal only through these operations.
class TTicketJournal {
public:
    explicit TTicketJournal(std::filesystem::path folder) : FFile(std::move(folder)) {}

    // Reads the file (TTicketFile::Load).
    bool Load() { return FFile.Load(FTickets); }
    const std::vector<TTicket>& Tickets() const { return FTickets; }
    int Count() const { return static_cast<int>(FTickets.size()); }
    TTicketFile& File() { return FFile; }
    const TTicketFile& File() const { return FFile; }

    // A journal opened read-only refuses every change (a second program on the same data folder).
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    bool ReadOnly() const { return FReadOnly; }

    // Appends tickets in the given order.
    bool Add(const std::vector<TTicket>& tickets);
    bool Add(const TTicket& ticket) { return Add(std::vector<TTicket>{ticket}); }
    // Puts a ticket at index (0..Count()), the tickets from there moving one down.
    bool Insert(int index, const TTicket& ticket);
    // Puts tickets back at the indexes they are to have afterwards (ascending), as an undone removal.
    bool InsertAt(const std::vector<int>& indexes, const std::vector<TTicket>& tickets);
    bool Replace(int index, const TTicket& ticket);
    // Removes the tickets at the given indexes (any order, each once).
    bool Remove(const std::vector<int>& indexes);
    bool Remove(int index) { return Remove(std::vector<int>{index}); }

private:
    bool Check(const TTicket& ticket) const;
    bool Commit(std::vector<TTicket> next);

    TTicketFile FFile;
    std::vector<TTicket> FTickets;
    bool FReadOnly = false;
};

inline constexpr const char* TicketListHeader = "draw,game,type,number,units,cost,status,won";

// Writes the tickets that pass the filter, checked against the history, to file: ASCII, CR LF, the header
// TicketListHeader, then one TicketListLine with commas per ticket in journal order. The file is
// replaced atomically (the history files' rules of temporary file, links and permissions). False after
// an error message.
bool ExportTicketList(const THistory& history, const std::vector<TTicket>& tickets,
                      const TTicketFilter& filter, const std::filesystem::path& file);

namespace TicketFileText {
inline constexpr const char* ReadOnly = "読み取り専用で開いているため、購入記録は変更できません";
inline constexpr const char* NoSuchTicket = "その購入記録はありません";
} // namespace TicketFileText
