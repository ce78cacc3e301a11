/*
 * Turns the ticket journal into text and back, keeps it in a file, and applies changes to the list
 * in memory. A load reads the whole file, splits it into lines and hands over the tickets that
 * parse, together with the first problem found. A change takes the opposite path: it is checked,
 * applied to a copy of the list, formatted, written to a temporary file and put in place, after
 * which the copy becomes the current list. The read state left by a load decides whether the next
 * save first keeps a copy of the old file. The export at the end is separate and writes a checked,
 * filtered list to a file of its own.
 */
#include "storage/ticketfile.h"

#include "history/messages.h"

#include <algorithm>
#include <cerrno>
#include <new>

namespace {

using SavedFileText::Quoted;

void ReportWriteError(const std::filesystem::path& path, int err) {
    Messages().Error(SavedFileText::WriteError(path, err));
}

// A field of a ticket line: digits only, so that "+5", " 5" and "5 " do not read as 5.
bool PlainInteger(std::string_view text, int32_t& value) {
    // Ten digits are enough for the largest int32_t, 2147483647. A ten-digit text can still be
    // above it, so the result of ParseInt32 decides.
    if (text.empty() || text.size() > 10 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return ParseInt32(text, value);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The format

std::string FormatTicketLine(const TTicket& ticket) {
    // The number goes out as text, so leading zeros survive: draw 6543, game 3, box, "012", 2
    // units gives "6543,3,box,012,2".
    return std::to_string(ticket.Order) + "," + std::to_string(ticket.Kind) + "," +
           TicketTypeName(ticket.Type) + "," + ticket.Number + "," + std::to_string(ticket.Units);
}

std::string FormatTicketFile(const std::vector<TTicket>& tickets) {
    std::string text = std::string(TicketFileHeader) + "\r\n";
    for (const TTicket& ticket : tickets)
        text += FormatTicketLine(ticket) + "\r\n";
    return text;
}

bool ParseTicketLine(std::string_view line, TTicket& ticket, std::string& problem) {
    std::string_view fields[5];
    size_t count = 0;
    for (size_t start = 0;;) {
        const size_t comma = line.find(',', start);
        // Tested before storing, so a sixth field cannot run past the array. In "6543,3,box,123,2"
        // the fifth field finds no comma and ends the loop; with one more comma, even a trailing
        // one, the loop comes back here with count 5 and refuses the line.
        if (count == 5) {
            problem = "項目が5つより多くあります";
            return false;
        }
        fields[count++] =
            line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (count != 5) {
        problem = "項目が5つありません";
        return false;
    }
    // Filled locally and moved out at the end, so the caller's ticket is unchanged when the line
    // is refused.
    TTicket t;
    if (!PlainInteger(fields[0], t.Order)) {
        problem = "回号が数値ではありません";
        return false;
    }
    // Compared as text, so "03" is refused although its value is 3.
    if (fields[1] != "3" && fields[1] != "4") {
        problem = "ゲームが3でも4でもありません";
        return false;
    }
    t.Kind = fields[1] == "3" ? 3 : 4;
    if (!TicketTypeOfName(fields[2], t.Type)) {
        problem = "種類が straight, box, set, mini のどれでもありません";
        return false;
    }
    t.Number = std::string(fields[3]);
    if (!PlainInteger(fields[4], t.Units)) {
        problem = "口数が数値ではありません";
        return false;
    }
    // The fields are well formed by now; this applies the same rule as TTicketJournal::Check, so a
    // line edited by hand cannot bring in a ticket that the journal itself would refuse.
    if (const TTicketProblem p = TicketProblem(t); p != TTicketProblem::None) {
        problem = TicketProblemText(p, t);
        return false;
    }
    ticket = std::move(t);
    return true;
}

// Goes on after a bad line, so one damaged line costs one ticket and not the rest. Blank lines
// count in the numbering, which keeps FirstBadLine equal to the line an editor shows.
TTicketFileRead ParseTicketFile(std::string_view bytes) {
    TTicketFileRead read;
    auto bad = [&read](int number, std::string problem) {
        // Every bad line is counted, but only the first sets the line number and the reason.
        if (read.BadLines++ == 0) {
            read.FirstBadLine = number;
            read.Problem = std::move(problem);
        }
    };
    int number = 0;
    for (size_t start = 0; start < bytes.size();) {
        ++number;
        const size_t lf = bytes.find('\n', start);
        const bool ended = lf != std::string_view::npos;
        std::string_view line = bytes.substr(start, ended ? lf - start : std::string_view::npos);
        start = ended ? lf + 1 : bytes.size();
        // The CR is dropped only as part of a CR LF. A file cut between the two keeps its CR, and
        // the test below then refuses that last line as holding a control character.
        if (ended && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (std::any_of(line.begin(), line.end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                return u < 32 || u > 126;
            })) {
            bad(number, "ASCII の文字でないものか制御文字があります");
            continue;
        }
        // A wrong header marks the file as incomplete, but the lines after it are still read as
        // tickets.
        if (number == 1) {
            if (line != TicketFileHeader)
                bad(number, std::string("見出しの行が ") + TicketFileHeader + " ではありません");
            continue;
        }
        if (line.empty())
            continue;
        TTicket ticket;
        std::string problem;
        if (!ParseTicketLine(line, ticket, problem)) {
            bad(number, problem);
            continue;
        }
        read.Tickets.push_back(std::move(ticket));
        // A last line without its line end may have been cut off: its ticket is taken, but the file is
        // not what this program writes, so the original is kept at the next save.
        if (!ended)
            bad(number, "行末がありません（途中で切れている可能性があります）");
    }
    return read;
}

// ---------------------------------------------------------------------------------------------------
// The file

TTicketFile::TTicketFile(std::filesystem::path folder)
    : FFile(std::move(folder) / TicketFileName, TSavedFile::TReadWhen::OnLoad) {}

bool TTicketFile::Load(std::vector<TTicket>& tickets) {
    tickets.clear();
    FBadLine = 0;
    FileIO::TFile file;
    // A missing file is a normal start with an empty journal and shows no message; other errors
    // are reported.
    if (int err = FFile.OpenToRead(file)) {
        if (err == ENOENT)
            return true;
        Messages().Error(SavedFileText::ReadError(Path(), err));
        return false;
    }
    std::string bytes;
    if (int err = FileIO::ReadAll(file, bytes)) {
        // Partial makes the next save keep the original, since its contents are not in memory.
        FFile.SetReadState(TReadState::Partial);
        Messages().Error(SavedFileText::ReadError(Path(), err));
        return false;
    }
    file.Close();

    TTicketFileRead read;
    try {
        read = ParseTicketFile(bytes);
    } catch (const std::bad_alloc&) {
        FFile.SetReadState(TReadState::Partial);
        Messages().Warning(HistoryText::OutOfMemory);
        return false;
    }
    // Moved before the completeness test, so the caller gets the readable tickets even when the
    // result is false.
    tickets = std::move(read.Tickets);
    FileIO::TContentDigest digest;
    // Taken from the bytes as read, not from the parsed tickets, because a later save compares it
    // with the file's own bytes to notice a change by another program.
    digest.Add(bytes.data(), bytes.size());
    if (read.Complete()) {
        FFile.Read(TReadState::Complete, digest);
        return true;
    }
    FFile.Read(TReadState::Partial, digest);
    FBadLine = read.FirstBadLine;
    std::string text = "購入記録の読み込みに失敗しました（" + Path().filename().string() + " の " +
                       std::to_string(read.FirstBadLine) + " 行目）：" + read.Problem + "。";
    if (read.BadLines > 1)
        text += "ほかに " + std::to_string(read.BadLines - 1) + " 行、読み込めない行があります。";
    text += "\n読み込めた購入記録は使えます。次に保存するとき、元のファイルを残します。";
    Messages().Warning(text);
    return false;
}

bool TTicketFile::Save(const std::vector<TTicket>& tickets) {
    // The messages of the save's failures, each shown as it happens.
    auto failed = [this]() {
        Messages().Error(FFile.Failure());
        return false;
    };
    FFile.BeginSave();
    const std::filesystem::path target = FFile.Target();
    bool exists = false;
    if (!FFile.CheckTarget(target, false, exists))
        return failed();
    if (FFolderLocked)
        FFile.RemoveLeftovers(target);

    std::string text;
    // Formatted before the temporary file is begun, so running out of memory here leaves nothing
    // to undo.
    try {
        text = FormatTicketFile(tickets);
    } catch (const std::bad_alloc&) {
        ReportWriteError(Path(), ENOMEM);
        return false;
    }
    FileIO::TReplacement replacement; // abandoned (its temporary file removed) on every early return
    auto fail = [&](int err) {
        replacement.Abandon();
        ReportWriteError(Path(), err);
        return false;
    };
    if (int err = replacement.Begin(Path()))
        return fail(err);
    // Each step runs only while err is 0, so the first failure skips the rest and its code is the
    // one reported.
    int err = Step(TStep::Write);
    if (err == 0)
        err = replacement.Write(text.data(), text.size());
    if (err == 0)
        err = Step(TStep::Sync);
    if (err == 0)
        err = replacement.Finish();
    if (err != 0)
        return fail(err);
    // Done once the new contents are completely written, so a failed write makes no extra copy,
    // and before PutInPlace, which replaces the original.
    if (ReadState() == TReadState::Partial) {
        bool kept = false;
        if (!FFile.KeepOriginal(target, FHook, kept))
            return failed();
        if (kept)
            Messages().Information(
                "読み込んだ" + Quoted(Path().filename()) +
                "は最後まで正しく読み込めなかったため、元のファイルを次の場所に残しました。\n" +
                BackupPath().string());
    }
    FileIO::TContentDigest written;
    written.Add(text.data(), text.size());
    if (!FFile.PutInPlace(target, replacement, written, FHook)) {
        replacement.Abandon();
        return failed();
    }
    FBadLine = 0;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// The journal

bool TTicketJournal::Check(const TTicket& ticket) const {
    const TTicketProblem problem = TicketProblem(ticket);
    if (problem == TTicketProblem::None)
        return true;
    Messages().Warning(TicketProblemText(problem, ticket));
    return false;
}

// The shared end of every change. FTickets is assigned only after the save succeeds, so memory and
// file keep matching when it fails.
bool TTicketJournal::Commit(std::vector<TTicket> next) {
    if (FReadOnly) {
        Messages().Warning(TicketFileText::ReadOnly);
        return false;
    }
    if (!FFile.Save(next))
        return false;
    FTickets = std::move(next);
    return true;
}

bool TTicketJournal::Add(const std::vector<TTicket>& tickets) {
    // All tickets are checked before anything is copied, so one refused ticket refuses the whole
    // call.
    for (const TTicket& ticket : tickets)
        if (!Check(ticket))
            return false;
    std::vector<TTicket> next = FTickets;
    next.insert(next.end(), tickets.begin(), tickets.end());
    return Commit(std::move(next));
}

bool TTicketJournal::Insert(int index, const TTicket& ticket) {
    return InsertAt({index}, {ticket});
}

bool TTicketJournal::InsertAt(const std::vector<int>& indexes, const std::vector<TTicket>& tickets) {
    // Strictly ascending indexes with the last below the final count mean that the i-th is at most
    // Count() + i, so each insertion below is within the list as it has grown by then.
    if (indexes.size() != tickets.size() || !std::is_sorted(indexes.begin(), indexes.end()) ||
        std::adjacent_find(indexes.begin(), indexes.end()) != indexes.end() ||
        (!indexes.empty() &&
         (indexes.front() < 0 || indexes.back() >= Count() + static_cast<int>(indexes.size())))) {
        Messages().Warning(TicketFileText::NoSuchTicket);
        return false;
    }
    for (const TTicket& ticket : tickets)
        if (!Check(ticket))
            return false;
    // Going from left to right, each ticket lands at its final index: A B with X at 0 and Y at 2
    // becomes X A B, then X A Y B.
    std::vector<TTicket> next = FTickets;
    for (size_t i = 0; i < indexes.size(); ++i)
        next.insert(next.begin() + indexes[i], tickets[i]);
    return Commit(std::move(next));
}

bool TTicketJournal::Replace(int index, const TTicket& ticket) {
    if (index < 0 || index >= Count()) {
        Messages().Warning(TicketFileText::NoSuchTicket);
        return false;
    }
    if (!Check(ticket))
        return false;
    std::vector<TTicket> next = FTickets;
    next[static_cast<size_t>(index)] = ticket;
    return Commit(std::move(next));
}

bool TTicketJournal::Remove(const std::vector<int>& indexes) {
    std::vector<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    // Duplicates must be refused: with 1, 1, 3 the walk below would wait at the second 1 and leave
    // ticket 3 in. Distinct indexes in range also keep the subtraction in reserve from wrapping.
    if (sorted.empty() || sorted.front() < 0 || sorted.back() >= Count() ||
        std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        Messages().Warning(TicketFileText::NoSuchTicket);
        return false;
    }
    std::vector<TTicket> next;
    next.reserve(FTickets.size() - sorted.size());
    // k points at the next index to leave out. Removing 1 and 3 from four tickets moves k on at i
    // = 1 and i = 3 and copies tickets 0 and 2 in order.
    size_t k = 0;
    for (int i = 0; i < Count(); ++i) {
        if (k < sorted.size() && sorted[k] == i)
            ++k;
        else
            next.push_back(FTickets[static_cast<size_t>(i)]);
    }
    return Commit(std::move(next));
}

// ---------------------------------------------------------------------------------------------------
// The list of the window's CSV button

bool ExportTicketList(const THistory& history, const std::vector<TTicket>& tickets,
                      const TTicketFilter& filter, const std::filesystem::path& file) {
    // The whole list is built in memory first, so a failure while building it leaves the target
    // file untouched.
    std::string text;
    try {
        text = std::string(TicketListHeader) + "\r\n";
        for (const TTicket& ticket : tickets)
            if (TicketInFilter(ticket, filter))
                text += TicketListLine(ticket, CheckTicket(history, ticket), ',') + "\r\n";
    } catch (const std::bad_alloc&) {
        ReportWriteError(file, ENOMEM);
        return false;
    }
    if (int err = FileIO::WriteWholeFile(file, text)) {
        ReportWriteError(file, err);
        return false;
    }
    return true;
}
