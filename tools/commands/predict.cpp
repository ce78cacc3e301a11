// predict: the numbers for one coming draw, printed as the prediction window's result board.

#include "analysis/predict.h"
#include "tools/cli.h"

// Declared here because RunPredict, which stands above the definition, prints this command's
// usage.
extern const TCliCommand PredictCommand;

namespace {

int RunPredict(TCliContext& context, const std::vector<std::string>& args) {
    const TOptions options(args, {"game", "type", "draw", "range", "recent"}, {"ranking"});
    if (options.HelpAsked())
        return PrintUsage(PredictCommand);
    // Nothing is loaded until the whole command line has been read, so a wrong option throws
    // before any history file is opened.
    TPredictRequest request;
    GameAndType(options, request.Game, request.PredictType);
    request.PredictNum = IntValue("draw", options.Required("draw"));
    if (options.Has("range") && options.Has("recent"))
        throw TUsageError("--range and --recent exclude each other");
    // Stays in force when neither range option is given. With --range the two bounds go into
    // StartOrder and EndOrder; with --recent only the count goes into RecentOrder.
    request.RangeKind = prAutomatic;
    if (auto range = options.Value("range")) {
        request.RangeKind = prOrders;
        RangeValue("range", *range, request.StartOrder, request.EndOrder);
    } else if (auto recent = options.Value("recent")) {
        request.RangeKind = prRecent;
        request.RecentOrder = IntValue("recent", *recent);
    }

    // request.Game is an index, 0 for Numbers 3 and otherwise Numbers 4, while LoadGame wants the
    // game's own digit. Only the history of the game asked for is read.
    if (!context.LoadGame(request.Game == 0 ? 3 : 4))
        return ExitFailed;
    TPredictResult result;
    if (!RunPrediction(context.History, request, result))
        return ExitFailed;
    TCliContext::PrintLines(ShowPrediction(request.Game, request.PredictNum, result.Candidates,
                                           result.Ranking, options.Flag("ranking")));
    return ExitSuccess;
}

} // namespace

const TCliCommand PredictCommand = {
    "predict",
    "--game 3|4 --type straight|box|mini --draw N [--range FROM-TO | --recent N] [--ranking]",
    "Proposes numbers for draw N and prints the result board; without --range or --recent the range is\n"
    "the latest 80 (Numbers 3) or 60 (Numbers 4) draws before draw N. --ranking adds the digit ranking.",
    RunPredict,
};
