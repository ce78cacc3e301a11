// Import of a ".csv" of 10,000 and 100,000 lines (both games, payouts partly left to the estimate) through
// the call numlark-cli import makes: in draw order and newest first into empty histories, and in draw
// order into histories that hold every draw of the file already (each line replaces a stored record).
// Also the import of a UTF-8 file from memory and the export of 10,000 draws. The views are measured by
// the data-entry window's benchmark.
//
// The same records three ways, at 10,000, 100,000 and 1,000,000 draws of Numbers 3: the history file
// loaded (the reference: the program's fastest reader of the same numbers), and the ".csv" and ".txt"
// exports of that history imported into an empty history. Read the import's time per record as a ratio
// to the load's. Likewise the export of that history against the save of the same list to another file
// (both written atomically: temporary file, flush, rename), and the export's text (whole, and line by
// line through ExportLine) against the save's.
// Run with TMPDIR on a memory file system to keep the disk's flushes out of the figures.

#include "history/messages.h"
#include "storage/datafiles.h"
#include "storage/importexport.h"
#include "support/file_bytes.h"
#include "support/history_fixture.h"
#include "support/silent_messages.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int Lines = 10000;

// Half Numbers 3, half Numbers 4, every other line with only the Straight given.
std::string CsvText(bool newestFirst, bool utf8 = false, int lines = Lines) {
    std::string text = utf8 ? "\xEF\xBB\xBF" : "";
    char line[128];
    for (int k = 0; k < lines; ++k) {
        const int i = newestFirst ? lines - 1 - k : k;
        const int order = i / 2 + 1;
        if (i % 2 == 0) {
            if (i % 4 == 0)
                std::snprintf(line, sizeof line, "%d,  %.3d,  %d\r\n", order, (order * 37) % 1000,
                              90000 + order);
            else
                std::snprintf(line, sizeof line, "%d,  %.3d,  %d,  15800,  55400,  7900,  9500\r\n", order,
                              (order * 37) % 1000, 95000);
        } else {
            std::snprintf(line, sizeof line, "%d,  %.4d,  %d,,,\r\n", order, (order * 373) % 10000,
                          900000 + order);
        }
        text += line;
    }
    return text;
}

std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
    WriteBytes(path, text);
    return path;
}

// The options of numlark-cli import: the summary is printed by the tool, not shown.
TImportOptions CliOptions() {
    TImportOptions options;
    options.ShowSummary = false;
    return options;
}

enum class TCase { DrawOrder, NewestFirst, AllStored };

// Argument: the number of lines of the file.
void ImportFromFile(benchmark::State& state, TCase which) {
    TSilentMessages silent;
    TScopedMessages scope(silent);
    const int lines = static_cast<int>(state.range(0));
    const std::string text = CsvText(which == TCase::NewestFirst, false, lines);
    const auto path = WriteTemp("import-" + std::to_string(static_cast<int>(which)) + ".csv", text);
    for (auto _ : state) {
        state.PauseTiming();
        auto history = std::make_unique<THistory>();
        if (which == TCase::AllStored &&
            ImportBytes(*history, text, ifCsv, nullptr, CliOptions()).Counter != lines)
            state.SkipWithError("the histories could not be filled");
        state.ResumeTiming();
        const TImportResult r = ImportFile(*history, path, ifCsv, nullptr, CliOptions());
        if (!r.Completed || r.Counter != lines)
            state.SkipWithError("import did not read every line");
        benchmark::DoNotOptimize(history->NumList4.Count());
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * lines);
}

void BM_ImportCsvInDrawOrder(benchmark::State& state) {
    ImportFromFile(state, TCase::DrawOrder);
}
void BM_ImportCsvNewestFirst(benchmark::State& state) {
    ImportFromFile(state, TCase::NewestFirst);
}
void BM_ImportCsvAllStored(benchmark::State& state) {
    ImportFromFile(state, TCase::AllStored);
}

void BM_ImportCsvUtf8FromMemory(benchmark::State& state) {
    TSilentMessages silent;
    TScopedMessages scope(silent);
    const std::string text = CsvText(false, true);
    for (auto _ : state) {
        THistory history;
        benchmark::DoNotOptimize(ImportBytes(history, text, ifCsv).Counter);
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}

void BM_ExportTxt(benchmark::State& state) {
    TSilentMessages silent;
    TScopedMessages scope(silent);
    THistory history;
    ImportBytes(history, CsvText(false), ifCsv);
    const auto path = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-export.txt");
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportFile(history, 3, path, ifTxt));
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * history.NumList3.Count());
}

// ---- The same records loaded, imported and exported ----

// A folder per record count with the history as Data3.lkd, Data3.csv and Data3.txt.
class TSameRecords {
public:
    explicit TSameRecords(int count) : History(RandomNumbers3History(count)), Count(count) {
        std::string text;
        FormatDataFile(History->NumList3, 3, text);
        WriteBytes(Folder / "Data3.lkd", text);
        TSilentMessages silent;
        TScopedMessages scope(silent);
        ExportFile(*History, 3, Folder / "Data3.csv", ifCsv);
        ExportFile(*History, 3, Folder / "Data3.txt", ifTxt);
    }
    TTempFolder Temp{"numlark-bench-"};
    const std::filesystem::path Folder = Temp.Path();
    std::unique_ptr<THistory> History;
    int Count;
};

TSameRecords& SameRecords(int count) {
    static std::map<int, std::unique_ptr<TSameRecords>> folders;
    auto& folder = folders[count];
    if (!folder)
        folder = std::make_unique<TSameRecords>(count);
    return *folder;
}

// Measures read, which fills an empty history with the same records (true when it read them all), on a
// new history each time; making the history and releasing it are not measured.
template <class TRead>
void IntoEmptyHistory(benchmark::State& state, const TSameRecords& same, const char* failure, TRead read) {
    for (auto _ : state) {
        state.PauseTiming();
        auto history = std::make_unique<THistory>();
        state.ResumeTiming();
        if (!read(*history) || history->NumList3.Count() != same.Count)
            state.SkipWithError(failure);
        benchmark::DoNotOptimize(history->NumList3.Last());
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * same.Count);
}

// The reference: Data3.lkd read by the history-file reader into an empty history.
void BM_LoadSameRecords(benchmark::State& state) {
    TSilentMessages silent;
    TScopedMessages scope(silent);
    const TSameRecords& same = SameRecords(static_cast<int>(state.range(0)));
    IntoEmptyHistory(state, same, "load failed", [&](THistory& history) {
        THistoryFiles files(same.Folder);
        return files.LoadDataFile(history, 3);
    });
}

// The ".csv" (format 1) or ".txt" (format 2) export of the same history imported into an empty one.
void BM_ImportSameRecords(benchmark::State& state) {
    TSilentMessages silent;
    TScopedMessages scope(silent);
    const TSameRecords& same = SameRecords(static_cast<int>(state.range(0)));
    const int format = static_cast<int>(state.range(1));
    const auto path = same.Folder / (format == ifCsv ? "Data3.csv" : "Data3.txt");
    IntoEmptyHistory(state, same, "import did not read every line", [&](THistory& history) {
        return ImportFile(history, path, format, nullptr, CliOptions()).Completed;
    });
}

// The reference of the export: the save's writer putting the same list into another file.
void BM_SaveAsSameRecords(benchmark::State& state) {
    TSilentMessages silent;
    TScopedMessages scope(silent);
    const TSameRecords& same = SameRecords(static_cast<int>(state.range(0)));
    THistoryFiles files(same.Folder);
    for (auto _ : state)
        if (!files.SaveDataFileAs(*same.History, 3, same.Folder / "saved.lkd"))
            state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * same.Count);
}

void BM_ExportSameRecords(benchmark::State& state) {
    TSilentMessages silent;
    TScopedMessages scope(silent);
    const TSameRecords& same = SameRecords(static_cast<int>(state.range(0)));
    const int format = static_cast<int>(state.range(1));
    const auto path = same.Folder / (format == ifCsv ? "exported.csv" : "exported.txt");
    for (auto _ : state)
        if (!ExportFile(*same.History, 3, path, format))
            state.SkipWithError("export failed");
    state.SetItemsProcessed(state.iterations() * same.Count);
}

// The texts alone: the save's lines, and the export's lines one by one as ExportLine gives them.
void BM_FormatDataFileSameRecords(benchmark::State& state) {
    const TSameRecords& same = SameRecords(static_cast<int>(state.range(0)));
    std::string text;
    for (auto _ : state) {
        text.clear();
        FormatDataFile(same.History->NumList3, 3, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * same.Count);
}

// The export's text as ExportFile writes it.
void BM_FormatExportSameRecords(benchmark::State& state) {
    const TSameRecords& same = SameRecords(static_cast<int>(state.range(0)));
    const int format = static_cast<int>(state.range(1));
    std::string text;
    for (auto _ : state) {
        text.clear();
        FormatExportFile(same.History->NumList3, 3, format, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * same.Count);
}

void BM_ExportLineSameRecords(benchmark::State& state) {
    const TSameRecords& same = SameRecords(static_cast<int>(state.range(0)));
    const int format = static_cast<int>(state.range(1));
    const TNumList& list = same.History->NumList3;
    std::string text;
    for (auto _ : state) {
        text.clear();
        for (int i = 0; i < list.Count(); ++i) {
            text += ExportLine(*list[i], 3, format);
            text += "\r\n";
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * same.Count);
}

} // namespace

BENCHMARK(BM_LoadSameRecords)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSameRecords)
    ->ArgNames({"draws", "format"})
    ->ArgsProduct({{10000, 100000, 1000000}, {ifCsv, ifTxt}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAsSameRecords)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSameRecords)
    ->ArgNames({"draws", "format"})
    ->ArgsProduct({{10000, 100000, 1000000}, {ifCsv, ifTxt}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatDataFileSameRecords)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatExportSameRecords)
    ->ArgNames({"draws", "format"})
    ->ArgsProduct({{10000, 100000, 1000000}, {ifCsv, ifTxt}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportLineSameRecords)
    ->ArgNames({"draws", "format"})
    ->ArgsProduct({{10000, 100000, 1000000}, {ifCsv, ifTxt}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ImportCsvInDrawOrder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsvNewestFirst)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsvAllStored)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsvUtf8FromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTxt)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
