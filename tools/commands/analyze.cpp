// analyze: the rows of one analysis table, as the analysis window's chart shows them.

#include "analysis/analyze_table.h"
#include "analysis/chance_tables.h"
#include "tools/cli.h"

#include <algorithm>

// A const object at namespace scope is local to its file unless it is declared extern first. This
// declaration lets the command table link to it, and lets RunAnalyze name it before its
// definition.
extern const TCliCommand AnalyzeCommand;

namespace {

// The rows of a kind read against chance: after each bar its chance mean and band, after each row the
// chi-square and its p-value.
void ChanceLines(const THistory& history, int kind, int game, const TIndexPair& start, const TIndexPair& end,
                 const std::vector<int>& rows, bool byKey, bool ascending, std::vector<std::string>& lines) {
    // All rows of the kind are built, then those not asked for are dropped, so --row narrows the
    // output without changing the figures of the row that remains.
    for (TChanceRow& row : BuildChanceRows(history, kind, game, start, end)) {
        if (std::find(rows.begin(), rows.end(), row.Row) == rows.end())
            continue;
        SortChanceBars(row, byKey, ascending);
        lines.push_back(row.Title);
        for (const TChanceBar& bar : row.Bars) {
            // A bar with only an upper limit prints an empty lower side: a High of 5 gives
            // "-5.00", while limits of 1.2 and 5 give "1.20-5.00".
            const std::string band =
                bar.UpperOnly ? Printed("-%.2f", bar.High) : Printed("%.2f-%.2f", bar.Low, bar.High);
            lines.push_back(bar.Label + "\t" + std::to_string(bar.Value) + "\t" +
                            Printed("%.2f", bar.Expected) + "\t" + band);
        }
        lines.push_back(Printed("chi2\t%.3f\tp\t%.4g", row.Chi.Chi2, row.Chi.P));
    }
}

// Checks the whole command line before the first history file is read, so a usage error does not
// depend on the stored data. The lines are gathered and printed at the end, after every step that
// can return ExitFailed.
int RunAnalyze(TCliContext& context, const std::vector<std::string>& args) {
    const TOptions options(
        args, {"game", "kind", "range", "recent", "earlier", "later", "interval", "order", "row"}, {});
    if (options.HelpAsked())
        return PrintUsage(AnalyzeCommand);
    // The index is 0 for Numbers 3, 1 for Numbers 4 and 2 for both; the checks and the loading
    // loop below rely on these numbers.
    const int game = ChoiceValue("game", options.Required("game"), {"3", "4", "both"});
    const int kind = IntValueIn("kind", options.Required("kind"), 0, AnalyzeKindTotal - 1);
    const bool chance = IsChanceKind(kind);
    if (chance && game == 2)
        throw TUsageError("--game both: kinds 5-8 read one game at a time");
    // Equal answers mean that both options or neither were given, so one comparison rejects both
    // cases.
    if (options.Has("range") == options.Has("recent"))
        throw TUsageError("give one of --range and --recent");
    // Kind 1 selects by from and to, kind 2 by recent. The values of the form not chosen stay 0.
    int rangeKind = 1;
    int32_t from = 0, to = 0, recent = 0;
    if (auto range = options.Value("range")) {
        RangeValue("range", *range, from, to);
    } else {
        rangeKind = 2;
        recent = IntValue("recent", *options.Value("recent"));
    }
    // Defaults are written as text and pass through the same parsing and range check as given
    // values.
    const int earlier = IntValueIn("earlier", options.Value("earlier").value_or("0"), 0, 4);
    const int later = IntValueIn("later", options.Value("later").value_or("0"), 0, 5);
    const int interval = IntValueIn("interval", options.Value("interval").value_or("1"), 1, 10);
    const int order = ChoiceValue("order", options.Value("order").value_or("key"), {"key", "up", "down"});
    // The rows on offer depend on kind and game. --row must name one of them, and the list then
    // shrinks to that single row; without it every offered row is printed.
    std::vector<int> rows = chance ? ChanceRowNumbers(kind, game) : PresentedRows(kind, game);
    if (auto row = options.Value("row")) {
        const int r = IntValue("row", *row);
        if (std::find(rows.begin(), rows.end(), r) == rows.end()) {
            std::string list;
            for (int x : rows)
                list += (list.empty() ? "" : ",") + std::to_string(x);
            throw TUsageError("--row: this analysis shows the rows " + list + ": " + *row);
        }
        rows = {r};
    }

    // Loads only what the choice needs: game 0 reads Kind 3, game 1 reads Kind 4, and game 2 reads
    // both in that order, stopping at the first failure.
    for (int g = 0; g <= 1; ++g)
        if ((game == 2 || game == g) && !context.LoadGame(g == 0 ? 3 : 4))
            return ExitFailed;
    TIndexPair start{}, end{};
    if (!SelectRange(context.History, game, rangeKind, from, to, recent, 0, start, end))
        return ExitFailed;

    // "key" gives byKey and ascending both true, "up" gives false and true, and "down" gives false
    // and false.
    const bool byKey = order == 0;
    const bool ascending = order != 2;
    std::vector<std::string> lines;
    // The chance kinds return from this branch, so --earlier, --later and --interval are checked
    // for them but have no effect on their rows.
    if (chance) {
        ChanceLines(context.History, kind, game, start, end, rows, byKey, ascending, lines);
        TCliContext::PrintLines(lines);
        return ExitSuccess;
    }
    TAnalyzeTable table{};
    BuildAnalyzeTable(table, context.History, kind, game, start, end, earlier, later, interval);
    for (int r : rows) {
        const TChartRow row = PresentRow(table, kind, game, r, byKey, ascending, earlier, later);
        lines.push_back(row.Title);
        for (const TChartBar& bar : row.Bars)
            lines.push_back(bar.Label + "\t" + std::to_string(bar.Value));
    }
    TCliContext::PrintLines(lines);
    return ExitSuccess;
}

} // namespace

// The values follow the member order of TCliCommand: Name, Synopsis, Summary, Run. The kinds 0-8
// are written out in the text, while RunAnalyze takes its limit from AnalyzeKindTotal, so a change
// to that total needs a change here too.
const TCliCommand AnalyzeCommand = {
    "analyze",
    "--game 3|4|both --kind 0-8 (--range FROM-TO | --recent N) [--earlier 0-4] [--later 0-5] "
    "[--interval 1-10] [--order key|up|down] [--row R]",
    "Builds an analysis table (kind 0 digits per position, 1 positions per digit, 2 digits of one draw,\n"
    "3 and 4 digits linked to a later draw, absolute and relative) and prints each row the chart shows:\n"
    "its title, then one line \"label<TAB>count\" per bar, top to bottom. --earlier and --later are\n"
    "position codes (1 千 .. 4 一; --later 1 the same position, 2-5 千 .. 一), --recent ends at the\n"
    "newest draw.\n"
    "Kinds 5-8 read one game (not both) against chance: 5 draws since each digit was last seen (rows\n"
    "as kind 0; \"≧\" marks a digit not seen in the range), 6 digit sums, 7 number types, 8 digits\n"
    "shared with the draw before. Each bar line is \"label<TAB>value<TAB>expected<TAB>band\": expected\n"
    "as \"%.2f\", band \"%.2f-%.2f\" (the 95 % range of chance; for kind 5 the 5 % line \"-%.2f\"),\n"
    "and each row ends with \"chi2<TAB>%.3f<TAB>p<TAB>%.4g\": its chi-square against chance and the\n"
    "p-value (for kind 5 over the intervals between the appearances of the row's digits).",
    RunAnalyze,
};
