// import / export: foreign history files into the program's history files, and one game's history out
// to a comma- or space-separated file, by the same reader and writer as the data-entry window.

#include "storage/importexport.h"
#include "storage/paths.h"
#include "tools/cli.h"

#include <cstdio>

extern const TCliCommand ImportCommand;
extern const TCliCommand ExportCommand;

namespace {

int RunImport(TCliContext& context, const std::vector<std::string>& args) {
    const TOptions options(args, {}, {}, 1);
    if (options.HelpAsked())
        return PrintUsage(ImportCommand);
    const std::vector<std::string>& words = options.Words();
    if (words.size() != 1)
        throw TUsageError("import takes one file name");
    const std::filesystem::path file = PathFromUtf8(words.front());
    const int format = FormatOfFileName(file);
    if (format < 0)
        throw TUsageError("the file must end in .wtd, .csv or .txt: " + words.front());

    // The folder stays locked from the reading to the saving, so no other writer comes between.
    if (!context.LockForWriting())
        return ExitFailed;
    // Both histories are read first: the imported draws are merged into them and both files are saved.
    // A history file that does not read completely is not merged into, so nothing of it can be lost.
    if (!context.LoadGame(3) || !context.LoadGame(4))
        return ExitFailed;
    TImportOptions importOptions;
    importOptions.ShowSummary = false;
    const TImportResult result = ImportFile(context.History, file, format, nullptr, importOptions);
    if (!result.FileFound)
        return ExitFailed;
    // Records stored before a bad line stay stored, as in the program; they are saved too.
    if (result.Stored3 + result.Stored4 > 0 && !context.SaveGames())
        return ExitFailed;
    if (!result.Completed)
        return ExitFailed;
    TCliContext::PrintLines({result.Summary});
    return ExitSuccess;
}

int RunExport(TCliContext& context, const std::vector<std::string>& args) {
    const TOptions options(args, {"game"}, {}, 1);
    if (options.HelpAsked())
        return PrintUsage(ExportCommand);
    const int kind = KindValue(options.Required("game"));
    const std::vector<std::string>& words = options.Words();
    if (words.size() != 1)
        throw TUsageError("export takes one file name");
    const std::filesystem::path file = PathFromUtf8(words.front());
    const int format = FormatOfFileName(file);
    if (format != ifCsv && format != ifTxt)
        throw TUsageError("the file must end in .csv or .txt: " + words.front());

    if (!context.LoadGame(kind))
        return ExitFailed;
    if (context.History.ListOfKind(kind).Empty()) {
        std::fprintf(stderr, "numlark-cli: the Numbers %d history is empty; no file was written\n", kind);
        return ExitFailed;
    }
    return ExportFile(context.History, kind, file, format) ? ExitSuccess : ExitFailed;
}

} // namespace

const TCliCommand ImportCommand = {
    "import",
    "FILE",
    "Reads FILE (.wtd, .csv or .txt) into both histories, saves both history files and prints the\n"
    "summary. A bad line stops the import; the draws read before it are kept and saved. Fails while\n"
    "another NumLark or numlark-cli uses the data folder.",
    RunImport,
};

const TCliCommand ExportCommand = {
    "export",
    "--game 3|4 FILE",
    "Writes the history of one game to FILE: comma-separated for .csv, space-separated for .txt.",
    RunExport,
};
