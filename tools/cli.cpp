/*
 * Turns command-line words into checked values and gives the subcommands their history files,
 * messages and output. A subcommand builds a TOptions from its arguments and reads values through
 * helpers that throw TUsageError, so a wrong command line ends before data is touched when the
 * command does this first. It then loads games into the History of its TCliContext. The context
 * creates one THistoryFiles on first use and shares it between loading, locking and saving, so
 * DataDir has to be set before the first of those calls.
 */
#include "tools/cli.h"

#include "analysis/predict.h"
#include "history/messages.h"
#include "storage/appfolders.h"
#include "storage/datafiles.h"

#include <cstdarg>
#include <cstdio>

// The list is included twice: here each entry becomes an extern declaration, and in CliCommands
// the address of that same object. One entry in the list therefore serves both places.
#define NUMLARK_SUBCOMMAND(name) extern const TCliCommand name;
#include "tools/subcommands.def"
#undef NUMLARK_SUBCOMMAND

const std::vector<const TCliCommand*>& CliCommands() {
    // Filled on the first call and kept for the life of the process. It holds addresses only, so
    // the command objects themselves are never copied.
    static const std::vector<const TCliCommand*> commands = {
#define NUMLARK_SUBCOMMAND(name) &name,
#include "tools/subcommands.def"
#undef NUMLARK_SUBCOMMAND
    };
    return commands;
}

// Compares the whole name, case included, and takes the first match; an unknown name gives null,
// which the caller has to test.
const TCliCommand* FindCliCommand(const std::string& name) {
    for (const TCliCommand* command : CliCommands())
        if (name == command->Name)
            return command;
    return nullptr;
}

namespace {
// Every line of text with prefix before it, each ending with a line feed.
std::string Indented(const std::string& text, const std::string& prefix) {
    std::string out;
    size_t start = 0;
    // The test is <= so that the piece after the last line feed is written too, even when it is
    // empty: "a" gives one line, "a\n" gives two, and an empty text gives one line holding just
    // the prefix. The last piece sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        out += prefix + text.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return out;
}
} // namespace

std::string UsageText(const TCliCommand* command) {
    std::string text;
    if (command != nullptr) {
        text += std::string("usage: numlark-cli [--data-dir DIR] ") + command->Name + " " +
                command->Synopsis + "\n";
        text += "\n" + Indented(command->Summary, "");
        return text;
    }
    text += "usage: numlark-cli [--data-dir DIR] COMMAND [OPTIONS]\n"
            "       numlark-cli --help | --version\n"
            "       numlark-cli COMMAND --help\n"
            "\n"
            "Commands:\n";
    for (const TCliCommand* c : CliCommands()) {
        text += std::string("  ") + c->Name + " " + c->Synopsis + "\n";
        text += Indented(c->Summary, "      ");
    }
    text += "\n"
            "Options:\n"
            "  --data-dir DIR  the folder of the history files and Tickets.csv (default: the data folder)\n"
            "  --help          show this text\n"
            "  --version       print the version\n"
            "\n"
            "Exit status: 0 success, 1 the operation failed (its warning is on stderr), 2 usage error.\n";
    return text;
}

// Reads the arguments once from left to right and throws at the first wrong one. --help only sets
// a flag and reading goes on, so an unknown option beside it is still a usage error.
TOptions::TOptions(const std::vector<std::string>& args, const std::set<std::string>& valued,
                   const std::set<std::string>& flags, size_t maxWords) {
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.rfind("--", 0) != 0) {
            // Only a leading "--" makes an option, so "-5" arrives here as a word. With the
            // default maxWords of 0 the first word already throws.
            if (FWords.size() >= maxWords)
                throw TUsageError("unexpected argument: " + arg);
            FWords.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true; // what follows are words, even when they begin with "--"
            continue;
        }
        if (arg == "--help") {
            FHelp = true;
            continue;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        // Splits at the first '=', so "--name=a=b" gives the value "a=b". "--name=" gives an empty
        // value that still counts as given, and the next argument is then not consumed.
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (Has(name))
            throw TUsageError("--" + name + " given twice");
        if (valued.count(name)) {
            if (!value) {
                if (i + 1 >= args.size())
                    throw TUsageError("--" + name + " needs a value");
                // The next argument is taken as it stands, even when it begins with '-', so
                // "--from -5" works. Advancing i keeps it from being read again as an option or
                // word.
                value = args[++i];
            }
            FValues[name] = *value;
        } else if (flags.count(name)) {
            if (value)
                throw TUsageError("--" + name + " takes no value");
            FFlags.insert(name);
        } else {
            throw TUsageError("unknown option: --" + name);
        }
    }
}

std::optional<std::string> TOptions::Value(const std::string& name) const {
    auto it = FValues.find(name);
    if (it == FValues.end())
        return std::nullopt;
    return it->second;
}

// Only absence throws; an empty value from "--name=" is returned as an empty string.
std::string TOptions::Required(const std::string& name) const {
    auto value = Value(name);
    if (!value)
        throw TUsageError("--" + name + " is required");
    return *value;
}

int32_t IntValue(const std::string& option, const std::string& text) {
    int32_t value = 0;
    if (!ParseInt32(text, value))
        throw TUsageError("--" + option + ": not an integer: " + text);
    return value;
}

// Both bounds are allowed values. With 0 and 8, the text "9" gives the message "--kind: must be
// 0-8: 9" for the option kind.
int32_t IntValueIn(const std::string& option, const std::string& text, int32_t min, int32_t max) {
    const int32_t value = IntValue(option, text);
    if (value < min || value > max)
        throw TUsageError("--" + option + ": must be " + std::to_string(min) + "-" + std::to_string(max) +
                          ": " + text);
    return value;
}

void RangeValue(const std::string& option, const std::string& text, int32_t& from, int32_t& to) {
    // The separator is the first '-' after the first character, so that FROM may carry a sign.
    const size_t dash = text.size() > 1 ? text.find('-', 1) : std::string::npos;
    // For "-5-10" the search starts at index 1 and finds the dash at index 2, giving -5 and 10.
    // The order of the two numbers is not checked here, so "10-5" passes. The outputs mean nothing
    // after a throw, since from may be set before the second part fails.
    if (dash == std::string::npos || !ParseInt32(std::string_view(text).substr(0, dash), from) ||
        !ParseInt32(std::string_view(text).substr(dash + 1), to))
        throw TUsageError("--" + option + ": expected FROM-TO: " + text);
}

// The result is a position, so callers depend on the order of choices; reordering a list changes
// what its indexes mean.
int ChoiceValue(const std::string& option, const std::string& text, const std::vector<std::string>& choices) {
    for (size_t i = 0; i < choices.size(); ++i)
        if (text == choices[i])
            return static_cast<int>(i);
    std::string list;
    for (const std::string& c : choices)
        list += (list.empty() ? "" : "|") + c;
    throw TUsageError("--" + option + ": must be " + list + ": " + text);
}

void GameAndType(const TOptions& options, int& Game, int& PredictType) {
    Game = ChoiceValue("game", options.Required("game"), {"3", "4"});
    // The index is used directly as the prediction type, so these words must stay in the order of
    // the ptStraight, ptBox and ptMini values.
    PredictType = ChoiceValue("type", options.Required("type"), {"straight", "box", "mini"});
    if (PredictType == ptMini && Game != 0)
        throw TUsageError("--type mini is for Numbers 3 only");
}

int KindValue(const std::string& text) {
    return ChoiceValue("game", text, {"3", "4"}) == 0 ? 3 : 4;
}

// With required set, a missing option throws inside the lambda; otherwise its end of the span
// stays unset. The order is compared only when both ends exist, and equal ends are accepted as a
// span of one draw.
TDrawSpan DrawSpanOf(const TOptions& options, bool required) {
    auto value = [&](const std::string& name) {
        return required ? std::optional<std::string>(options.Required(name)) : options.Value(name);
    };
    TDrawSpan span;
    if (auto from = value("from"))
        span.From = IntValue("from", *from);
    if (auto to = value("to"))
        span.To = IntValue("to", *to);
    if (span.From && span.To && *span.From > *span.To)
        throw TUsageError("--from must not be after --to");
    return span;
}

std::string KeyLine(const char* key, const std::string& value) {
    return std::string(key) + "\t" + value;
}

std::string KeyLine(const char* key, int64_t value) {
    return KeyLine(key, std::to_string(value));
}

std::string Printed(const char* format, ...) {
    char buffer[128];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts longer text to 127 bytes and ends it with a null, so the conversion to a
    // string below stays within the buffer.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

void Note(const std::string& text) {
    std::fputs((text + "\n").c_str(), stderr);
}

int PrintUsage(const TCliCommand& command) {
    std::fputs(UsageText(&command).c_str(), stdout);
    return ExitSuccess;
}

namespace {

// Passes every message on to the sink that was in force and counts the warnings and errors.
class TCountingMessages : public TMessages {
public:
    explicit TCountingMessages(TMessages& next) : FNext(next) {}
    void Warning(std::string_view text) override {
        ++Failures;
        FNext.Warning(text);
    }
    void Information(std::string_view text) override { FNext.Information(text); }
    void Error(std::string_view text) override {
        ++Failures;
        FNext.Error(text);
    }
    TSaveAnswer AskSave(std::string_view text) override { return FNext.AskSave(text); }
    bool AskYesNo(std::string_view text) override { return FNext.AskYesNo(text); }
    void Beep() override { FNext.Beep(); }
    int Failures = 0;

private:
    TMessages& FNext;
};

} // namespace

bool TCliContext::LoadGame(int Kind) {
    // The current sink is fetched before the scope installs the counting one. In the other order,
    // the counter would forward messages to itself.
    TCountingMessages counting(Messages());
    TScopedMessages scope(counting);
    const bool complete = Files().LoadDataFile(History, Kind);
    // An incomplete read counts as a failure only if a warning or error was reported during it,
    // which lets a missing file pass quietly. A complete read succeeds even when it gave warnings.
    return complete || counting.Failures == 0;
}

THistoryFiles& TCliContext::Files() {
    // Later changes to DataDir have no effect once this object exists. DataFolder() is asked only
    // when no folder was given.
    if (!FFiles)
        FFiles = std::make_unique<THistoryFiles>(DataDir ? *DataDir : DataFolder());
    return *FFiles;
}

bool TCliContext::LockForWriting() {
    const int err = Files().Lock();
    if (err == 0)
        return true;
    if (err == FileIO::LockedByOther)
        std::fprintf(stderr,
                     "numlark-cli: the history files in %s are in use by another NumLark or numlark-cli; "
                     "nothing was changed, try again when it has ended\n",
                     Files().Folder().string().c_str());
    else // without the lock another program could write the same files at the same time
        std::fprintf(stderr, "numlark-cli: the lock file %s cannot be used (%s); nothing was changed\n",
                     Files().LockPath().string().c_str(), FileIO::ErrorText(err).c_str());
    return false;
}

bool TCliContext::SaveGames() {
    // The capacity presets belong to the program's settings; the tool does not keep them.
    int32_t cap3 = 0, cap4 = 0;
    return Files().SaveDataFiles(History, cap3, cap4);
}

void TCliContext::PrintLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // Writes by length, so a null byte inside a line does not cut it short.
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
}
