// Speed of the history files and of filling a list: load and save of Data3.lkd with 10,000 and 100,000
// records, AddToList of 10,000 draws in draw order and newest first, and a baseline that reads the same
// file and converts the same integers with std::from_chars and nothing else. The load's cost is meant to be
// read as a ratio to that baseline. The load is also measured at 1,000,000 records against a second
// baseline that keeps the values it converts, seven to a record, in a vector (a history of plain
// records), and the release of a loaded history (what the end of the program costs) on its own.

#include "storage/datafiles.h"

#include "history/messages.h"
#include "support/file_bytes.h"
#include "support/history_fixture.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Warnings would mean the benchmark measures a failure: make them fatal.
class TFatalMessages : public TMessages {
public:
    void Warning(std::string_view text) override { Fail(text); }
    void Information(std::string_view text) override { Fail(text); }
    void Error(std::string_view text) override { Fail(text); }
    TSaveAnswer AskSave(std::string_view) override { return TSaveAnswer::No; }
    void Beep() override {}

private:
    static void Fail(std::string_view text) { throw std::runtime_error(std::string(text)); }
};

// One folder per record count, holding a Data3.lkd written by the program itself.
class TBenchFolder {
public:
    explicit TBenchFolder(int count) {
        std::string text;
        FormatDataFile(RandomNumbers3History(count)->NumList3, 3, text);
        WriteBytes(Path() / "Data3.lkd", text);
    }
    const fs::path& Path() const { return FTemp.Path(); }

private:
    TTempFolder FTemp{"numlark-bench-"};
};

const fs::path& FolderFor(int count) {
    static std::map<int, std::unique_ptr<TBenchFolder>> folders;
    auto& folder = folders[count];
    if (!folder)
        folder = std::make_unique<TBenchFolder>(count);
    return folder->Path();
}

TFatalMessages FatalMessages;
TScopedMessages FatalScope(FatalMessages);

void BM_LoadData3(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const fs::path& folder = FolderFor(count);
    for (auto _ : state) {
        state.PauseTiming();
        auto history = std::make_unique<THistory>();
        state.ResumeTiming();
        THistoryFiles files(folder);
        THistoryFiles::PresetCapacity(*history, count, 200); // as the program does with ListCap3
        if (!files.LoadDataFile(*history, 3) || history->NumList3.Count() != count)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(history->NumList3.Last());
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(folder / "Data3.lkd")));
}

// Reads the same file and converts the same integers, with none of the records' work.
void BM_FromCharsBaseline(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const fs::path path = FolderFor(count) / "Data3.lkd";
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes(static_cast<size_t>(fs::file_size(path)), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const char* p = bytes.data();
        const char* end = p + bytes.size();
        int64_t sum = 0;
        int values = 0;
        for (;;) {
            while (p != end && static_cast<unsigned char>(*p) <= 32)
                ++p;
            if (p == end)
                break;
            int32_t v;
            auto [ptr, ec] = std::from_chars(p, end, v);
            if (ec != std::errc())
                break;
            p = ptr;
            sum += v;
            ++values;
        }
        if (values != 7 * count)
            state.SkipWithError("baseline scan failed");
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(path)));
}

// Reads the file into a buffer that is not cleared first and keeps the converted values, seven to a
// record, in a vector reserved for the records: the least any loader that keeps the numbers must do.
void BM_FromCharsVectorBaseline(benchmark::State& state) {
    struct TPlainRecord {
        int32_t Values[7];
    };
    const int count = static_cast<int>(state.range(0));
    const fs::path path = FolderFor(count) / "Data3.lkd";
    const size_t size = static_cast<size_t>(fs::file_size(path));
    for (auto _ : state) {
        std::unique_ptr<char[]> bytes(new char[size]);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        const size_t got = file ? std::fread(bytes.get(), 1, size, file) : 0;
        if (file)
            std::fclose(file);
        std::vector<TPlainRecord> records;
        records.reserve(static_cast<size_t>(count));
        const char* p = bytes.get();
        const char* end = p + got;
        for (;;) {
            while (p != end && static_cast<unsigned char>(*p) <= 32)
                ++p;
            if (p == end)
                break;
            TPlainRecord& record = records.emplace_back();
            for (int i = 0; i < 7; ++i) {
                while (p != end && static_cast<unsigned char>(*p) <= 32)
                    ++p;
                auto [ptr, ec] = std::from_chars(p, end, record.Values[i]);
                if (ec != std::errc())
                    break;
                p = ptr;
            }
        }
        if (records.size() != static_cast<size_t>(count))
            state.SkipWithError("baseline scan failed");
        benchmark::DoNotOptimize(records.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

// The release of a loaded history, as at the end of the program.
void BM_FreeLoadedHistory(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const fs::path& folder = FolderFor(count);
    for (auto _ : state) {
        state.PauseTiming();
        auto history = std::make_unique<THistory>();
        THistoryFiles files(folder);
        if (!files.LoadDataFile(*history, 3) || history->NumList3.Count() != count)
            state.SkipWithError("load failed");
        state.ResumeTiming();
        history.reset();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// A whole save: format, write the temporary file, flush it to disk, rename it over the old file.
void BM_SaveData3(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TBenchFolder folder(count);
    THistory history;
    THistoryFiles files(folder.Path());
    if (!files.LoadDataFile(history, 3))
        state.SkipWithError("load failed");
    files.LoadDataFile(history, 4); // missing: Data4.lkd is "deleted", which costs one failed unlink
    int32_t cap3 = 0, cap4 = 0;
    for (auto _ : state) {
        // A save writes only a list that changed since it was read or saved: the newest record is put
        // back as an equal copy, so every iteration writes the whole file as a save after an Update does.
        TNumList& list = history.NumList3;
        list.Replace(list.Count() - 1, std::make_unique<TNumItem>(*list.Last()));
        if (!files.SaveDataFiles(history, cap3, cap4))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The text alone, without the file system (the part of a save that is this program's own work).
void BM_FormatData3(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto history = RandomNumbers3History(count);
    std::string text;
    for (auto _ : state) {
        text.clear();
        FormatDataFile(history->NumList3, 3, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void AddDraws(benchmark::State& state, bool newestFirst) {
    constexpr int count = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        auto history = std::make_unique<THistory>();
        std::vector<std::unique_ptr<TNumItem>> items(count);
        for (int i = 0; i < count; ++i) {
            items[static_cast<size_t>(i)] = std::make_unique<TNumItem>();
            const int32_t order = newestFirst ? count - i : i + 1;
            items[static_cast<size_t>(i)]->SetData(*history, 3, order, (order * 7) % 1000,
                                                   {100000, -1, -1, -1, -1});
        }
        state.ResumeTiming();
        for (auto& item : items)
            if (AddToList(std::move(item)) < 0)
                state.SkipWithError("AddToList failed");
        benchmark::DoNotOptimize(history->NumList3.Last());
        state.PauseTiming();
        history.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_AddToListDrawOrder(benchmark::State& state) {
    AddDraws(state, false);
}
void BM_AddToListNewestFirst(benchmark::State& state) {
    AddDraws(state, true);
}

} // namespace

BENCHMARK(BM_LoadData3)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCharsBaseline)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCharsVectorBaseline)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// A fixed number of rounds: each needs a whole load first, outside the timing.
BENCHMARK(BM_FreeLoadedHistory)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveData3)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatData3)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddToListDrawOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddToListNewestFirst)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
