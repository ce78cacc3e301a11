// Import of a 10,000-line ".csv" (both games, payouts partly left to the estimate) in draw order and
// newest first, from a file and from memory, and the export of 10,000 draws. The views are measured by
// the data-entry window's benchmark.

#include "history/messages.h"
#include "storage/importexport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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
std::string CsvText(bool newestFirst, bool utf8 = false) {
    std::string text = utf8 ? "\xEF\xBB\xBF" : "";
    char line[128];
    for (int k = 0; k < Lines; ++k) {
        const int i = newestFirst ? Lines - 1 - k : k;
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

void ImportFromFile(benchmark::State& state, bool newestFirst) {
    TSilentMessages silent;
    TScopedMessages scope(silent);
    const auto path = WriteTemp(newestFirst ? "newest.csv" : "ordered.csv", CsvText(newestFirst));
    for (auto _ : state) {
        THistory history;
        const TImportResult r = ImportFile(history, path, ifCsv);
        if (!r.Completed || r.Counter != Lines)
            state.SkipWithError("import did not read every line");
        benchmark::DoNotOptimize(history.NumList4.Count());
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * Lines);
}

void BM_ImportCsvInDrawOrder(benchmark::State& state) {
    ImportFromFile(state, false);
}
void BM_ImportCsvNewestFirst(benchmark::State& state) {
    ImportFromFile(state, true);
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

BENCHMARK(BM_ImportCsvInDrawOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsvNewestFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCsvUtf8FromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTxt)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
