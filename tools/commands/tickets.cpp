// tickets: the purchase journal Tickets.csv of the data folder: record and remove tickets, list them
// checked against the stored draws, and their balance beside what random tickets would have won.

#include "analysis/ticket_totals.h"
#include "storage/ticketfile.h"
#include "tools/cli.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

extern const TCliCommand TicketsCommand;

namespace {

// --game, --from and --to of list and summary.
TTicketFilter FilterOf(const TOptions& options) {
    // Options that are not given leave their fields as TTicketFilter sets them up.
    TTicketFilter filter;
    if (auto game = options.Value("game"))
        filter.Kind = KindValue(*game);
    const TDrawSpan span = DrawSpanOf(options, false);
    // Each bound has its own flag, so a span may be open at one end: --from 6500 alone sets
    // HasFrom and FromOrder and leaves the upper end untouched.
    if (span.From) {
        filter.HasFrom = true;
        filter.FromOrder = *span.From;
    }
    if (span.To) {
        filter.HasTo = true;
        filter.ToOrder = *span.To;
    }
    return filter;
}

// The journal of the data folder, locked for a change.
int Change(TCliContext& context, const std::function<bool(TTicketJournal&)>& change) {
    // The lock comes before Load, so the journal that is read is still the one on disk when the
    // change is made. Locking after reading would let another writer's ticket slip in between and
    // be lost.
    if (!context.LockForWriting())
        return ExitFailed;
    TTicketJournal journal(context.Folder());
    // The journal's file object does not take the lock itself; it is told here what the context
    // holds, before the first access to the file.
    journal.File().SetFolderLocked(context.Locked());
    // A journal that did not read completely is not changed (its message names the line), so nothing
    // of it is lost.
    if (!journal.Load())
        return ExitFailed;
    // The callback runs at most once, on a fully loaded journal, and its false becomes ExitFailed.
    // It is called before Change returns, so callers may capture their locals by reference.
    return change(journal) ? ExitSuccess : ExitFailed;
}

// Builds the ticket completely from the options before Change is called. A missing or malformed
// option therefore throws while the folder is still unlocked and the journal unread.
int RunAdd(TCliContext& context, const TOptions& options) {
    TTicket ticket;
    ticket.Order = IntValue("draw", options.Required("draw"));
    ticket.Kind = KindValue(options.Required("game"));
    // ChoiceValue gives a position in this list, which is turned back into the word for
    // TicketTypeOfName: "box" gives 1, and types[1] is "box" again. The order here thus need not
    // match the order of the ticket type's own values.
    const std::vector<std::string> types = {"straight", "box", "set", "mini"};
    TicketTypeOfName(types[static_cast<size_t>(ChoiceValue("type", options.Required("type"), types))],
                     ticket.Type);
    // Kept as text, not as a number, so that leading zeros survive: "012" does not become 12.
    ticket.Number = options.Required("number");
    if (auto units = options.Value("units"))
        ticket.Units = IntValue("units", *units);
    return Change(context, [&ticket](TTicketJournal& journal) { return journal.Add(ticket); });
}

// The value is read as a number before the lock is taken, but its range can only be checked inside
// the callback, once the journal is loaded and its count is known.
int RunRemove(TCliContext& context, const TOptions& options) {
    const int32_t line = IntValue("line", options.Required("line"));
    return Change(context, [line](TTicketJournal& journal) {
        // Lines count from 1 for the user and from 0 in Remove. With 3 tickets, 0 and 4 are
        // refused here, and 3 removes index 2. An empty journal refuses every line.
        if (line < 1 || line > journal.Count()) {
            std::fprintf(stderr, "numlark-cli: there is no ticket %d; the journal holds %d\n",
                         static_cast<int>(line), journal.Count());
            return false;
        }
        return journal.Remove(line - 1);
    });
}

// The journal and both histories, read for list and summary.
bool LoadAll(TCliContext& context, TTicketJournal& journal) {
    // Stops at the first part that fails to load. Both histories are needed whatever --game says,
    // since the journal may mix tickets of both games and each is checked against its own game's
    // draws.
    return journal.Load() && context.LoadGame(3) && context.LoadGame(4);
}

// Reads without taking the folder lock, as it changes nothing; RunSummary does the same.
int RunList(TCliContext& context, const TOptions& options) {
    const TTicketFilter filter = FilterOf(options);
    TTicketJournal journal(context.Folder());
    if (!LoadAll(context, journal))
        return ExitFailed;
    // The lines are gathered first and printed together after the last ticket has been checked.
    std::vector<std::string> lines;
    for (const TTicket& ticket : journal.Tickets()) {
        // Skipped tickets still count for remove, whose K is the place in the whole journal. With
        // --game 4 the first line printed may be ticket 5 of the file, so K cannot be counted off
        // a filtered list.
        if (!TicketInFilter(ticket, filter))
            continue;
        lines.push_back(TicketListLine(ticket, CheckTicket(context.History, ticket), '\t'));
    }
    TCliContext::PrintLines(lines);
    return ExitSuccess;
}

int RunSummary(TCliContext& context, const TOptions& options) {
    const TTicketFilter filter = FilterOf(options);
    TTicketJournal journal(context.Folder());
    if (!LoadAll(context, journal))
        return ExitFailed;
    // The filter is handed on with all tickets, so the selection happens within the summing and
    // not in a loop here as in RunList.
    const TTicketTotals t = SumTickets(context.History, journal.Tickets(), filter);
    // The keys and their order are the output format described in the command's help, so a change
    // here needs one there. ExpectedWon is a fraction and is rounded to whole yen, halves away
    // from zero: 1234.5 prints as 1235.
    TCliContext::PrintLines({
        KeyLine("tickets", t.Tickets),
        KeyLine("units", t.Units),
        KeyLine("pending", t.Pending),
        KeyLine("cost", t.Cost),
        KeyLine("hits", t.Hits),
        KeyLine("won", t.Won),
        KeyLine("unknown_payouts", t.UnknownPayouts),
        KeyLine("balance", t.Balance()),
        KeyLine("return", Printed("%.4f", t.Return())),
        KeyLine("expected_won", static_cast<int64_t>(std::llround(t.ExpectedWon))),
        KeyLine("expected_return", Printed("%.4f", t.ExpectedReturn())),
    });
    return ExitSuccess;
}

// Picks the action by its first word and parses the remaining words with that action's own
// options. The usage errors thrown here and in the actions are caught in Run of main.cpp, which
// prints the message with this command's usage.
int RunTickets(TCliContext& context, const std::vector<std::string>& args) {
    if (args.empty())
        throw TUsageError("tickets needs add, remove, list or summary");
    const std::string& action = args.front();
    // The check for empty args above must stay first: without it, begin() + 1 would lie past the
    // end.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Handled apart because the first word is taken as an action and would otherwise end as an
    // unknown command. A --help after an action is found by HelpAsked below.
    if (action == "--help")
        return PrintUsage(TicketsCommand);
    // Valued names the options that take a value; Run gets them already parsed.
    struct TAction {
        const char* Name;
        std::set<std::string> Valued;
        int (*Run)(TCliContext&, const TOptions&);
    };
    // Static, so the sets are built once, on the first call. A new action needs a row here and its
    // name in the two error messages and the help text.
    static const TAction actions[] = {
        {"add", {"draw", "game", "type", "number", "units"}, RunAdd},
        {"remove", {"line"}, RunRemove},
        {"list", {"game", "from", "to"}, RunList},
        {"summary", {"game", "from", "to"}, RunSummary},
    };
    for (const TAction& a : actions) {
        if (action != a.Name)
            continue;
        const TOptions options(rest, a.Valued, {});
        if (options.HelpAsked())
            return PrintUsage(TicketsCommand);
        return a.Run(context, options);
    }
    throw TUsageError("unknown tickets command: " + action + " (add, remove, list or summary)");
}

} // namespace

const TCliCommand TicketsCommand = {
    "tickets",
    "add --draw N --game 3|4 --type straight|box|set|mini --number D [--units U]\n"
    "  | tickets remove --line K\n"
    "  | tickets list|summary [--game 3|4] [--from N] [--to M]",
    "The purchase journal Tickets.csv in the data folder (ASCII, CR LF, the header\n"
    "\"draw,game,type,number,units\", then one ticket per line, e.g. \"6543,3,box,123,2\"), the journal\n"
    "of the program's 購入記録 window.\n"
    "Each ticket is checked against the stored draw of its game: straight the same number, box the\n"
    "same digits in any order, set the same number (Set-Straight payout) or else the same digits\n"
    "(Set-Box payout), mini (Numbers 3 only) the last two digits; the prize is units x the draw's\n"
    "payout. One unit costs 200 yen, a set unit too.\n"
    "add records a ticket (default 1 unit; the number with 3 or 4 digits, 2 for mini, leading zeros\n"
    "kept; 1-9999 units; no box or set of one digit repeated): a bad ticket fails and writes nothing.\n"
    "remove deletes the K-th ticket in file order. add and remove fail while another NumLark or\n"
    "numlark-cli uses the data folder. Every command fails, naming the line, while a line of the\n"
    "journal does not read.\n"
    "list prints one line per ticket in file order,\n"
    "\"draw<TAB>game<TAB>type<TAB>number<TAB>units<TAB>cost<TAB>status<TAB>won\", status hit, miss,\n"
    "pending (the draw is not stored) or unknown (a hit whose payout is unknown); won is 0 unless hit.\n"
    "summary prints \"key<TAB>value\" lines: tickets, units, pending, cost (200 x the units of the\n"
    "tickets whose draw is stored), hits (unknown amounts included), won, unknown_payouts, balance\n"
    "(won - cost), return (won / cost, %.4f), expected_won and expected_return: what random tickets of\n"
    "the same kinds would have won on those draws, by the chance rules of evaluate. A set ticket counts\n"
    "there as a straight ticket at the Set-Straight payout plus a box ticket at the Set-Box payout for\n"
    "the other arrangements of its digits; a ticket whose draw has no known payout for it adds its cost\n"
    "only. --game, --from and --to keep the tickets of one game and of draws N to M.",
    RunTickets,
};
