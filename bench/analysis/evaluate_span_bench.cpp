// The walk-forward evaluation of a 1,000-draw span at different places of a long history: the latest
// 1,000 draws (the reference every other span is read against), the middle of the history and the draws
// 1001-2000 near its start, over 10,000, 100,000 and 1,000,000 draws of Numbers 3 (Box). Each span
// predicts every one of its draws from the draws before it, so the spans differ only in where they lie;
// their times should be alike. Read each span's time as a ratio to the latest span of the same history.

#include "analysis/evaluate.h"
#include "history/history.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

namespace {

// Draws 1..count of Numbers 3 with random winning numbers (fixed seed), one history per count.
const THistory& HistoryOf(int count) {
    static std::map<int, std::unique_ptr<THistory>> histories;
    auto& history = histories[count];
    if (!history) {
        history = std::make_unique<THistory>();
        std::mt19937 rng(20240601);
        std::uniform_int_distribution<int32_t> fig(0, 999);
        history->NumList3.SetCapacity(count);
        for (int32_t order = 1; order <= count; ++order) {
            auto item = std::make_unique<TNumItem>();
            item->SetData(*history, 3, order, fig(rng), {200000, -1, -1, -1, -1});
            AddToList(std::move(item));
        }
    }
    return *history;
}

enum TSpan { spLatest = 0, spMiddle = 1, spNearStart = 2 };

// Arguments: the number of draws of the history and the place of the span (TSpan).
void BM_EvaluateSpan(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const THistory& history = HistoryOf(count);
    TEvaluateRequest request;
    request.Game = 0;
    request.PredictType = ptBox;
    request.RangeKind = prAutomatic;
    switch (state.range(1)) {
    case spLatest:
        request.FromOrder = count - 999;
        break;
    case spMiddle:
        request.FromOrder = count / 2 - 499;
        break;
    default:
        request.FromOrder = 1001;
        break;
    }
    request.ToOrder = request.FromOrder + 999;
    for (auto _ : state) {
        TEvaluation result;
        if (Evaluate(history, request, result) != TEvaluateEnd::Complete || result.Draws.size() != 1000)
            state.SkipWithError("evaluation failed");
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EvaluateSpan)
    ->ArgNames({"draws", "span"})
    ->ArgsProduct({{10000, 100000, 1000000}, {spLatest, spMiddle, spNearStart}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
