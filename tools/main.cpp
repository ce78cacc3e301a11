// numlark-cli: the analysis and the prediction of NumLark from the command line, on the same history
// files and the same core as the program.

#include "numlark_build.h"
#include "tools/cli.h"

#include "storage/fileio.h"
#include "storage/paths.h"
#include "tools/console.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Writes the bytes as they are. The text can hold words the user typed, so it must not serve as a
// printf format, where a % would be interpreted.
void PrintTo(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Returns the exit status so that callers can report and leave in one statement. A null command
// prints the general usage, otherwise that command's.
int UsageFailure(const std::string& message, const TCliCommand* command) {
    PrintTo(stderr, "numlark-cli: " + message + "\n" + UsageText(command));
    return ExitUsage;
}

int Run(const std::vector<std::string>& args) {
    std::optional<std::filesystem::path> dataDir;
    size_t i = 0;
    // Options of the tool, before the command.
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            PrintTo(stdout, UsageText(nullptr));
            return ExitSuccess;
        }
        if (arg == "--version") {
            PrintTo(stdout, "numlark-cli " NUMLARK_VERSION "\n");
            return ExitSuccess;
        }
        // Both spellings end here: "--data-dir X" takes the next word and moves i past it, so X is
        // not mistaken for the command; "--data-dir=X" drops the 11 characters up to and including
        // the equals sign.
        std::string value;
        if (arg == "--data-dir") {
            if (i + 1 >= args.size())
                return UsageFailure("--data-dir needs a value", nullptr);
            value = args[++i];
        } else if (arg.rfind("--data-dir=", 0) == 0) {
            value = arg.substr(11);
        } else {
            return UsageFailure("unknown option: " + arg, nullptr);
        }
        if (dataDir)
            return UsageFailure("--data-dir given twice", nullptr);
        // With an error code, is_directory returns false for a path it cannot examine instead of
        // throwing.
        std::error_code ec;
        if (value.empty() || !std::filesystem::is_directory(PathFromUtf8(value), ec))
            return UsageFailure("--data-dir: not a folder: " + value, nullptr);
        dataDir = PathFromUtf8(value);
    }
    if (i >= args.size())
        return UsageFailure("no command given", nullptr);
    const TCliCommand* command = FindCliCommand(args[i]);
    if (command == nullptr)
        return UsageFailure("unknown command: " + args[i], nullptr);
    // i is below args.size() here, so the range starts at the end at worst and a command without
    // arguments gets an empty list.
    const std::vector<std::string> commandArgs(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());

    TCliContext context;
    context.DataDir = dataDir;
    // Only usage errors are turned into a message with the command's usage; other exceptions pass
    // through.
    try {
        return command->Run(context, commandArgs);
    } catch (const TUsageError& e) {
        return UsageFailure(e.what(), command);
    }
}

} // namespace

// The streams are prepared before Run, which may print at once, for example for --help.
int main(int argc, char** argv) {
    FileIO::PrepareProcess();
    PrepareStandardStreams();
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    const int status = Run(args);
    std::fflush(stdout);
    return status;
}
