// analyze: the rows of one analysis table, as the analysis window's chart shows them.

#include "analysis/analyze_table.h"
#include "tools/cli.h"

#include <algorithm>
#include <cstdio>

extern const TCliCommand AnalyzeCommand;

namespace {

int RunAnalyze(TCliContext& context, const std::vector<std::string>& args) {
    const TOptions options(
        args, {"game", "kind", "range", "recent", "earlier", "later", "interval", "order", "row"}, {});
    if (options.HelpAsked()) {
        std::fputs(UsageText(&AnalyzeCommand).c_str(), stdout);
        return ExitSuccess;
    }
    const int game = ChoiceValue("game", options.Required("game"), {"3", "4", "both"});
    const int kind = IntValueIn("kind", options.Required("kind"), 0, AnalyzeKindCount - 1);
    if (options.Has("range") == options.Has("recent"))
        throw TUsageError("give one of --range and --recent");
    int rangeKind = 1;
    int32_t from = 0, to = 0, recent = 0;
    if (auto range = options.Value("range")) {
        RangeValue("range", *range, from, to);
    } else {
        rangeKind = 2;
        recent = IntValue("recent", *options.Value("recent"));
    }
    const int earlier = IntValueIn("earlier", options.Value("earlier").value_or("0"), 0, 4);
    const int later = IntValueIn("later", options.Value("later").value_or("0"), 0, 5);
    const int interval = IntValueIn("interval", options.Value("interval").value_or("1"), 1, 10);
    const int order = ChoiceValue("order", options.Value("order").value_or("key"), {"key", "up", "down"});
    std::vector<int> rows = PresentedRows(kind, game);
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

    for (int g = 0; g <= 1; ++g)
        if ((game == 2 || game == g) && !context.LoadGame(g == 0 ? 3 : 4))
            return ExitFailed;
    TIndexPair start{}, end{};
    if (!SelectRange(context.History, game, rangeKind, from, to, recent, 0, start, end))
        return ExitFailed;

    TAnalyzeTable table{};
    BuildAnalyzeTable(table, context.History, kind, game, start, end, earlier, later, interval);
    const bool byKey = order == 0;
    const bool ascending = order != 2;
    std::vector<std::string> lines;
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

const TCliCommand AnalyzeCommand = {
    "analyze",
    "--game 3|4|both --kind 0-4 (--range FROM-TO | --recent N) [--earlier 0-4] [--later 0-5] "
    "[--interval 1-10] [--order key|up|down] [--row R]",
    "Builds an analysis table (kind 0 digits per position, 1 positions per digit, 2 digits of one draw,\n"
    "3 and 4 digits linked to a later draw, absolute and relative) and prints each row the chart shows:\n"
    "its title, then one line \"label<TAB>count\" per bar, top to bottom. --earlier and --later are\n"
    "position codes (1 千 .. 4 一; --later 1 the same position, 2-5 千 .. 一), --recent ends at the\n"
    "newest draw.",
    RunAnalyze,
};
