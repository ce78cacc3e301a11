// evaluate: the proposals of a span of past draws, each made from the draws before it, against the
// real winning numbers and payouts, and against random tickets of the same kind.

#include "analysis/evaluate.h"
#include "tools/cli.h"

#include <cmath>
#include <cstdio>
#include <limits>

// Gives the constant external linkage, which the command table needs, and makes it known to
// RunEvaluate for --help.
extern const TCliCommand EvaluateCommand;

namespace {

// Fills a request from the options, loads the one game it concerns and hands both to Evaluate.
// Results go to stdout and remarks to stderr, so the tab-separated output can be read by another
// program.
int RunEvaluate(TCliContext& context, const std::vector<std::string>& args) {
    const TOptions options(args, {"game", "type", "from", "to", "recent", "price"}, {"draws"});
    if (options.HelpAsked())
        return PrintUsage(EvaluateCommand);
    TEvaluateRequest request;
    GameAndType(options, request.Game, request.PredictType);
    // Passing true makes both ends required, so the two optionals hold values when they are
    // dereferenced below.
    const TDrawSpan draws = DrawSpanOf(options, true);
    request.FromOrder = *draws.From;
    request.ToOrder = *draws.To;
    // Without --recent the request keeps its own default range kind; RangeKind and RecentOrder
    // have to change together.
    if (auto recent = options.Value("recent")) {
        request.RangeKind = prRecent;
        request.RecentOrder = IntValue("recent", *recent);
    }
    if (auto price = options.Value("price"))
        request.Price = IntValueIn("price", *price, 1, std::numeric_limits<int32_t>::max());

    if (!context.LoadGame(request.Game == 0 ? 3 : 4))
        return ExitFailed;
    TEvaluation result;
    if (Evaluate(context.History, request, result) != TEvaluateEnd::Complete)
        return ExitFailed;
    // Written before the test for an empty result, so the reasons for skipped draws appear even
    // when no draw could be evaluated. Each text appears once with its count, as in "warning in 3
    // draws (first draw 120): ...".
    for (const TWarningCount& w : result.Warnings)
        Note("warning in " + std::to_string(w.Draws) + (w.Draws == 1 ? " draw" : " draws") + " (first draw " +
             std::to_string(w.FirstOrder) + "): " + w.Text);
    const std::string span = std::to_string(request.FromOrder) + " to " + std::to_string(request.ToOrder);
    // Tells draws that were stored but all skipped from a span with nothing stored. Both end as
    // failures without a summary.
    if (result.Draws.empty()) {
        Note(result.Skipped > 0 ? "no draw from " + span + " could be evaluated"
                                : "no draw from " + span + " is stored");
        return ExitFailed;
    }

    std::vector<std::string> lines;
    if (options.Flag("draws")) {
        const int digits = request.Game == 0 ? 3 : 4;
        for (const TEvaluatedDraw& d : result.Draws) {
            char fig[16];
            // Pads with zeros to the digits of the game: 7 becomes "007" for Numbers 3 and "0007"
            // for Numbers 4. Sixteen bytes hold any 32-bit number with its sign and the ending
            // null.
            std::snprintf(fig, sizeof fig, "%0*d", digits, static_cast<int>(d.Fig));
            lines.push_back(std::to_string(d.Order) + "\t" + fig + "\t" + std::to_string(d.Tickets) + "\t" +
                            (d.Hit() ? "1" : "0") + "\t" + std::to_string(d.Won) + "\t" +
                            std::to_string(d.Balance));
        }
    }
    // The per-draw lines have six columns and no key, and come before the summary, so a reader of
    // --draws output can tell the two parts apart by their form.
    lines.push_back(KeyLine("draws", static_cast<int64_t>(result.Draws.size())));
    lines.push_back(KeyLine("skipped", result.Skipped));
    lines.push_back(KeyLine("tickets", result.Tickets));
    lines.push_back(KeyLine("cost", result.Cost));
    lines.push_back(KeyLine("hits", result.Hits));
    // Fractions are formatted first and use the text form of KeyLine; passed as numbers they would
    // be converted to int64_t and lose their decimals.
    lines.push_back(KeyLine("expected_hits", Printed("%.4f", result.ExpectedHits)));
    lines.push_back(KeyLine("p_value", Printed("%.4g", result.PValue)));
    lines.push_back(KeyLine("p_lower", Printed("%.4g", result.PLower)));
    lines.push_back(KeyLine("won", result.Won));
    lines.push_back(KeyLine("unknown_payouts", result.UnknownPayouts));
    // Rounded to a whole number, with halves away from zero, so 1234.5 prints as 1235; a plain
    // cast would cut the fraction off.
    lines.push_back(KeyLine("expected_won", static_cast<int64_t>(std::llround(result.ExpectedWon))));
    lines.push_back(KeyLine("return", Printed("%.4f", result.Return())));
    lines.push_back(KeyLine("expected_return", Printed("%.4f", result.ExpectedReturn())));
    TCliContext::PrintLines(lines);
    return ExitSuccess;
}

} // namespace

// The Summary lists the keys in the order RunEvaluate adds them, so a new or moved key has to be
// changed in both places.
const TCliCommand EvaluateCommand = {
    "evaluate",
    "--game 3|4 --type straight|box|mini --from N --to M [--recent K] [--price P] [--draws]",
    "Makes the prediction for every stored draw from N to M from the draws before it (the latest 80\n"
    "(Numbers 3) or 60 (Numbers 4) draws, or the latest K with --recent), buys the distinct tickets of\n"
    "its board at P yen each (default 200) and compares the hits and winnings with the draw's real\n"
    "winning number and payout and with random tickets of the same kind. --draws first prints one line\n"
    "per evaluated draw: draw, winning number, tickets, hit (0/1), won (-1 unknown payout), balance.\n"
    "Then the summary, one \"key<TAB>value\" line each: draws, skipped, tickets, cost, hits,\n"
    "expected_hits, p_value (chance of at least that many hits), p_lower (chance of at most that\n"
    "many hits), won, unknown_payouts, expected_won, return, expected_return. Draws whose prediction\n"
    "fails are skipped; their warnings are counted on stderr.",
    RunEvaluate,
};
