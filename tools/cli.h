#pragma once
// Shared pieces of numlark-cli: the subcommand table entry, the usage error, the option reader and the
// loading of the history files.
//
// A subcommand is one file in tools/commands/ that defines a `const TCliCommand` and one line in
// tools/subcommands.def that names it.

#include "history/history.h"
#include "storage/datafiles.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Exit statuses.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailed = 1; // an operation failed; its warning is on stderr
inline constexpr int ExitUsage = 2;  // the command line is wrong; a usage text is on stderr

struct TCliContext;

struct TCliCommand {
    const char* Name;     // the word on the command line
    const char* Synopsis; // its options, as in the usage text (may span lines)
    const char* Summary;  // one or two lines on what it does
    // Runs the command on its own arguments (those after its name). Returns the exit status; throws
    // TUsageError for a wrong command line.
    int (*Run)(TCliContext& context, const std::vector<std::string>& args);
};

class TUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The parsed options of one subcommand: "--name value" or "--name=value" for valued options, "--name"
// for flags; up to maxWords plain words (such as a file name), also after "--". Unknown options, repeats,
// missing values and further words are usage errors.
class TOptions {
public:
    TOptions(const std::vector<std::string>& args, const std::set<std::string>& valued,
             const std::set<std::string>& flags, size_t maxWords = 0);

    bool Has(const std::string& name) const { return FValues.count(name) != 0 || FFlags.count(name) != 0; }
    bool Flag(const std::string& name) const { return FFlags.count(name) != 0; }
    std::optional<std::string> Value(const std::string& name) const;
    // The value of a required option.
    std::string Required(const std::string& name) const;
    bool HelpAsked() const { return FHelp; }
    const std::vector<std::string>& Words() const { return FWords; }

private:
    std::vector<std::string> FWords;
    std::map<std::string, std::string> FValues;
    std::set<std::string> FFlags;
    bool FHelp = false;
};

// Option values.
int32_t IntValue(const std::string& option, const std::string& text);
int32_t IntValueIn(const std::string& option, const std::string& text, int32_t min, int32_t max);
// "FROM-TO": two draw numbers.
void RangeValue(const std::string& option, const std::string& text, int32_t& from, int32_t& to);
// The index of text among choices.
int ChoiceValue(const std::string& option, const std::string& text, const std::vector<std::string>& choices);
// The required --game 3|4 and --type straight|box|mini of a prediction (Game 0 or 1, a ptStraight,
// ptBox or ptMini type); Mini with Numbers 4 is a usage error.
void GameAndType(const TOptions& options, int& Game, int& PredictType);
// The value of --game 3|4 as the Kind 3 or 4.
int KindValue(const std::string& text);
// --from N and --to M, the draws of a span (each optional unless required); --from after --to is a usage
// error.
struct TDrawSpan {
    std::optional<int32_t> From, To;
};
TDrawSpan DrawSpanOf(const TOptions& options, bool required);

// Output. One line "key<TAB>value" of a summary.
std::string KeyLine(const char* key, const std::string& value);
std::string KeyLine(const char* key, int64_t value);
// The text printf makes of format and its values (up to 127 bytes).
std::string Printed(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// A line on stderr.
void Note(const std::string& text);
// A command's --help: its usage text on stdout; ExitSuccess.
int PrintUsage(const TCliCommand& command);

struct TCliContext {
    // The folder given with --data-dir; without it the program's own data folder, found when the first
    // file is read.
    std::optional<std::filesystem::path> DataDir;
    THistory History;

    // Reads the history file of Kind (3 or 4) into History. A missing file leaves the list empty. False
    // when reading stopped early with a warning or an error (already on stderr).
    bool LoadGame(int Kind);
    // Takes the lock of the data folder for a command that writes the history files, held to the end of
    // the process. False after a message on stderr when another program (NumLark or another numlark-cli)
    // holds it, or when the lock file cannot be made or locked (the message gives the reason): without
    // the lock nothing keeps another writer out.
    bool LockForWriting();
    // Writes both history files as the program does at shutdown (atomic replace, backups of files
    // that were not read completely; a game not loaded in this run is left alone). False after the
    // error message when a write failed.
    bool SaveGames();
    // The data folder: --data-dir, else the program's own.
    const std::filesystem::path& Folder() { return Files().Folder(); }
    // Whether LockForWriting took the lock.
    bool Locked() { return Files().Locked(); }

private:
    THistoryFiles& Files();
    std::unique_ptr<THistoryFiles> FFiles;

public:
    // Writes lines to stdout, each ending with LF.
    static void PrintLines(const std::vector<std::string>& lines);
};

// Every subcommand, in the order of tools/subcommands.def.
const std::vector<const TCliCommand*>& CliCommands();
const TCliCommand* FindCliCommand(const std::string& name);

// The usage text of one command, or of the whole tool when command is null.
std::string UsageText(const TCliCommand* command);
