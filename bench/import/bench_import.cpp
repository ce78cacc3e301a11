// Import of a ".csv" of 10,000 and 100,000 lines (both games, payouts partly left to the estimate) through
// the call numlark-cli import makes: in draw order and newest first into empty histories, and in draw
// order into histories that hold every draw of the file already (each line replaces a stored record).
// Also the import of a UTF-8 file from memory and the export of 10,000 draws. The views are measured by
// the data-entry window's benchmark.

#include "history/messages.h"
#include "storage/importexport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class TSilentMessages : public TMessages {
public:
    void Warning(std::string_view) override {}
    void Information(std::string_view) override {}
    void Error(std::string_view) override {}
    TSaveAnswer AskSave(std::string_view) override { return TSaveAnswer::Cancel; }
    void Beep() override {}
};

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
    std::ofstream(path, std::ios::binary) << text;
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

} // namespace

BENCHMARK(BM_ImportCsvInDrawOrder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsvNewestFirst)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsvAllStored)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsvUtf8FromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTxt)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
