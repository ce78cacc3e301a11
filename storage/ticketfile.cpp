#include "storage/ticketfile.h"

#include "history/messages.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>

namespace {

using FileIO::ErrorText;

std::string Quoted(const std::filesystem::path& path) {
    return "「" + path.string() + "」";
}

void ReportReadError(const std::filesystem::path& path, int err) {
    Messages().Error(Quoted(path) + "を読み込めませんでした（" + ErrorText(err) + "）");
}

void ReportWriteError(const std::filesystem::path& path, int err) {
    Messages().Error(Quoted(path) + "に書き込めませんでした（" + ErrorText(err) + "）");
}

void ReportBackupError(const std::filesystem::path& path, const std::filesystem::path& backup, int err) {
    Messages().Error(Quoted(path) + "のバックアップ" + Quoted(backup) + "を作れませんでした（" +
                     ErrorText(err) + "）");
}

void ReportChanged(const std::filesystem::path& path, const FileIO::TFileStamp& loaded,
                   const FileIO::TFileStamp& now) {
    if (!loaded.Exists)
        Messages().Error(Quoted(path) + "は読み込んだ後にほかのプログラムが作ったため、そのままにしました。");
    else if (!now.Exists)
        Messages().Error(Quoted(path) +
                         "は読み込んだ後にほかのプログラムが削除したため、作り直しませんでした。");
    else
        Messages().Error(Quoted(path) +
                         "は読み込んだ後にほかのプログラムが書き換えたため、そのままにしました。");
}

// A field of a ticket line: digits only, so that "+5", " 5" and "5 " do not read as 5.
bool PlainInteger(std::string_view text, int32_t& value) {
    if (text.empty() || text.size() > 10 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return ParseInt32(text, value);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The format

std::string FormatTicketLine(const TTicket& ticket) {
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
    TTicket t;
    if (!PlainInteger(fields[0], t.Order)) {
        problem = "回号が数値ではありません";
        return false;
    }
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
    if (const TTicketProblem p = TicketProblem(t); p != TTicketProblem::None) {
        problem = TicketProblemText(p, t);
        return false;
    }
    ticket = std::move(t);
    return true;
}

TTicketFileRead ParseTicketFile(std::string_view bytes) {
    TTicketFileRead read;
    auto bad = [&read](int number, std::string problem) {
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
        if (ended && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (std::any_of(line.begin(), line.end(), [](char c) {
                const auto u = static_cast<unsigned char>(c);
                return u < 32 || u > 126;
            })) {
            bad(number, "ASCII の文字でないものか制御文字があります");
            continue;
        }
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
    : FFolder(std::move(folder)), FPath(FFolder / TicketFileName) {}

std::filesystem::path TTicketFile::PreviousPath() const {
    std::filesystem::path path = FPath;
    path += ".bak";
    return path;
}

bool TTicketFile::Load(std::vector<TTicket>& tickets) {
    tickets.clear();
    FChanged = false;
    FBadLine = 0;
    FLoaded = FileIO::TFileStamp{};
    FLoadedBytes.clear();
    FBytesKnown = false;
    FileIO::TFile file;
    if (int err = FileIO::OpenRegularForRead(FPath, file)) {
        if (err == ENOENT) {
            FState = TReadState::Missing;
            return true;
        }
        FileIO::StampOf(FPath, FLoaded);
        FState = TReadState::Partial;
        ReportReadError(FPath, err);
        return false;
    }
    std::string bytes;
    int err = file.Stamp(FLoaded);
    if (err == 0)
        err = FileIO::ReadAll(file, bytes);
    if (err != 0) {
        FState = TReadState::Partial;
        ReportReadError(FPath, err);
        return false;
    }
    file.Close();

    TTicketFileRead read;
    try {
        read = ParseTicketFile(bytes);
    } catch (const std::bad_alloc&) {
        FState = TReadState::Partial;
        Messages().Warning(HistoryText::OutOfMemory);
        return false;
    }
    tickets = std::move(read.Tickets);
    FLoadedBytes = std::move(bytes);
    FBytesKnown = true;
    if (read.Complete()) {
        FState = TReadState::Complete;
        return true;
    }
    FState = TReadState::Partial;
    FBadLine = read.FirstBadLine;
    std::string text = "購入記録の読み込みに失敗しました（" + FPath.filename().string() + " の " +
                       std::to_string(read.FirstBadLine) + " 行目）：" + read.Problem + "。";
    if (read.BadLines > 1)
        text += "ほかに " + std::to_string(read.BadLines - 1) + " 行、読み込めない行があります。";
    text += "\n読み込めた購入記録は使えます。次に保存するとき、元のファイルを残します。";
    Messages().Warning(text);
    return false;
}

bool TTicketFile::CheckUnchanged(const std::filesystem::path& target) {
    FileIO::TFileStamp now;
    if (int err = FileIO::StampOf(target, now)) {
        ReportWriteError(FPath, err);
        return false;
    }
    if (now == FLoaded)
        return true;
    // A backup or synchronising program may touch the file, or put an identical copy in its place: only
    // a change of its contents counts as another program's change.
    if (FLoaded.Exists && now.Exists && now.Regular && FBytesKnown && now.Size == FLoadedBytes.size()) {
        FileIO::TFile file;
        FileIO::TFileStamp read;
        std::string bytes;
        if (FileIO::OpenRegularForRead(target, file) == 0 && file.Stamp(read) == 0 &&
            FileIO::ReadAll(file, bytes) == 0 && bytes == FLoadedBytes) {
            FLoaded = read;
            return true;
        }
    }
    FChanged = true;
    ReportChanged(FPath, FLoaded, now);
    return false;
}

bool TTicketFile::KeepBackup(const std::filesystem::path& target) {
    if (!FBackup.empty())
        return true; // kept by an earlier save of this run that failed after the copy
    if (!FileIO::Exists(target))
        return true;
    std::filesystem::path backup;
    int err = EEXIST;
    for (int n = 2; err == EEXIST; ++n) {
        backup = FPath;
        backup += ".bak" + std::to_string(n);
        if (FileIO::Exists(backup))
            continue;
        err = Step(TStep::Backup);
        if (err == 0)
            err = FileIO::LinkOrCopy(target, backup);
    }
    if (err != 0) {
        ReportBackupError(FPath, backup, err);
        return false;
    }
    FBackup = backup;
    Messages().Information("読み込んだ" + Quoted(FPath.filename()) +
                           "は最後まで正しく読み込めなかったため、元のファイルを次の場所に残しました。\n" +
                           backup.string());
    return true;
}

bool TTicketFile::KeepPrevious(const std::filesystem::path& target) {
    if (!FileIO::Exists(target))
        return true;
    // A second name of the previous file beside the ".bak" first, which then takes the place of the
    // older ".bak" in one step: there is always one complete ".bak" once the first save is done.
    const std::filesystem::path previous = PreviousPath();
    FileIO::TFileStamp current, kept;
    if (FileIO::StampOf(target, current) == 0 && FileIO::StampOf(previous, kept) == 0 && kept.Exists &&
        kept.Volume == current.Volume && kept.Index == current.Index)
        return true; // already its ".bak" (a failed save tried again)
    std::filesystem::path link;
    int err = EEXIST;
    for (unsigned n = 1; n <= 100 && err == EEXIST; ++n) {
        link = previous;
        link += "." + std::to_string(FileIO::ProcessId()) + "-" + std::to_string(n) + ".tmp";
        err = FileIO::LinkOrCopy(target, link);
    }
    if (err == 0)
        err = Step(TStep::Previous);
    // The rename of the new file over the target flushes the folder when the target lies in it.
    if (err == 0)
        err = FileIO::Replace(link, previous, target.parent_path() != previous.parent_path());
    if (FileIO::Exists(link))
        FileIO::Remove(link);
    if (err != 0) {
        ReportBackupError(FPath, previous, err);
        return false;
    }
    return true;
}

void TTicketFile::RemoveLeftovers(const std::filesystem::path& target) const {
    // With the folder locked no other saving process runs: temporary files of the journal or of its
    // ".bak" are leftovers of a process that was killed while saving.
    const std::string names[2] = {target.filename().string(), PreviousPath().filename().string()};
    const std::filesystem::path folders[2] = {target.parent_path(), FFolder};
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

bool TTicketFile::Save(const std::vector<TTicket>& tickets) {
    FChanged = false;
    const std::filesystem::path target = FileIO::ResolveLinks(FPath);
    FileIO::TFileStamp now;
    if (int err = FileIO::StampOf(target, now)) {
        ReportWriteError(FPath, err);
        return false;
    }
    if (now.Exists && !now.Regular) {
        std::error_code ec;
        ReportWriteError(FPath, std::filesystem::is_directory(target, ec) ? EISDIR : FileIO::NotRegularFile);
        return false;
    }
    if (!CheckUnchanged(target))
        return false;
    if (now.Exists) {
        if (int err = FileIO::CheckReplaceable(target)) {
            ReportWriteError(FPath, err);
            return false;
        }
    }
    if (FFolderLocked)
        RemoveLeftovers(target);

    std::string text;
    try {
        text = FormatTicketFile(tickets);
    } catch (const std::bad_alloc&) {
        ReportWriteError(FPath, ENOMEM);
        return false;
    }
    FileIO::TReplacement replacement; // abandoned (its temporary file removed) on every early return
    auto fail = [&](int err) {
        replacement.Abandon();
        ReportWriteError(FPath, err);
        return false;
    };
    if (int err = replacement.Begin(FPath))
        return fail(err);
    int err = Step(TStep::Write);
    if (err == 0)
        err = replacement.Write(text.data(), text.size());
    if (err == 0)
        err = Step(TStep::Sync);
    if (err == 0)
        err = replacement.Finish();
    if (err != 0)
        return fail(err);
    if (FState == TReadState::Partial && !KeepBackup(target))
        return false;
    if (!CheckUnchanged(target))
        return false;
    if (!KeepPrevious(target))
        return false;
    err = Step(TStep::Rename);
    if (err == 0)
        err = replacement.Commit();
    if (err != 0)
        return fail(err);
    FState = TReadState::Complete;
    FBadLine = 0;
    FLoaded = replacement.NewStamp();
    FLoadedBytes = std::move(text);
    FBytesKnown = true;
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
    if (sorted.empty() || sorted.front() < 0 || sorted.back() >= Count() ||
        std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        Messages().Warning(TicketFileText::NoSuchTicket);
        return false;
    }
    std::vector<TTicket> next;
    next.reserve(FTickets.size() - sorted.size());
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
    FileIO::TReplacement replacement;
    int err = replacement.Begin(file);
    if (err == 0)
        err = replacement.Write(text.data(), text.size());
    if (err == 0)
        err = replacement.Finish();
    if (err == 0)
        err = replacement.Commit();
    if (err != 0) {
        replacement.Abandon();
        ReportWriteError(file, err);
        return false;
    }
    return true;
}
