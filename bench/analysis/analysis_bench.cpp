// Speed of the analysis builders over 10,000 draws, of whole predictions and of the walk-forward
// evaluation.

#include "analysis/analyze_table.h"
#include "analysis/chance_tables.h"
#include "analysis/evaluate.h"
#include "analysis/predict.h"
#include "history/history.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

constexpr int Draws = 10000;

// Both games with draws 1..Draws of random winning numbers (fixed seed).
const THistory& BigHistory() {
    static const std::unique_ptr<THistory> history = [] {
        auto h = std::make_unique<THistory>();
        std::mt19937 rng(20240601);
        for (int kind : {3, 4}) {
            std::uniform_int_distribution<int32_t> fig(0, kind == 3 ? 999 : 9999);
            for (int32_t order = 1; order <= Draws; ++order) {
                auto item = std::make_unique<TNumItem>();
                item->SetData(*h, kind, order, fig(rng), {200000, -1, -1, -1, -1});
                AddToList(std::move(item));
            }
        }
        return h;
    }();
    return *history;
}

const TIndexPair Start = {0, 0};
const TIndexPair End = {Draws - 1, Draws - 1};

// Game 0 / 1 / 2 as the benchmark argument.
void BM_PositionTable(benchmark::State& state) {
    const THistory& h = BigHistory();
    TAnalyzeTable t{};
    for (auto _ : state) {
        BuildPositionTable(t, h, static_cast<int>(state.range(0)), Start, End);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_PositionTable)->Arg(0)->Arg(1)->Arg(2);

void BM_DigitPositionTable(benchmark::State& state) {
    const THistory& h = BigHistory();
    TAnalyzeTable t{};
    for (auto _ : state) {
        BuildDigitPositionTable(t, h, static_cast<int>(state.range(0)), Start, End);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_DigitPositionTable)->Arg(0)->Arg(1)->Arg(2);

void BM_TogetherTable(benchmark::State& state) {
    const THistory& h = BigHistory();
    TAnalyzeTable t{};
    for (auto _ : state) {
        BuildTogetherTable(t, h, static_cast<int>(state.range(0)), Start, End);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_TogetherTable)->Arg(0)->Arg(1)->Arg(2);

// Kinds 3 and 4 with all positions against all (the most work per pair).
void BM_LinkTable(benchmark::State& state) {
    const THistory& h = BigHistory();
    TAnalyzeTable t{};
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BuildLinkTable(t, h, static_cast<int>(state.range(1)), kind, Start, End, 0, 0, 1);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_LinkTable)->Args({3, 0})->Args({3, 1})->Args({3, 2})->Args({4, 0})->Args({4, 1})->Args({4, 2});

// The kinds read against chance (5-8, first argument) over all 10,000 draws of one game (second
// argument): every row with its expectations, bands and chi-square, as the window and numlark-cli get
// them. The exact chance laws are computed once, before the timing.
void BM_ChanceRows(benchmark::State& state) {
    const THistory& h = BigHistory();
    const int kind = static_cast<int>(state.range(0));
    const int game = static_cast<int>(state.range(1));
    for (int digits : {3, 4}) {
        benchmark::DoNotOptimize(SumLaw(digits));
        benchmark::DoNotOptimize(TypeLaw(digits));
        benchmark::DoNotOptimize(CarryLaw(digits));
    }
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<TChanceRow> built = BuildChanceRows(h, kind, game, Start, End);
        rows = built.size();
        benchmark::DoNotOptimize(built);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ChanceRows)
    ->ArgNames({"kind", "game"})
    ->ArgsProduct({{akInterval, akSum, akType, akCarry}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// One whole prediction (range, scoring, candidates, arrangement) for the newest draw + 1.
void BM_Prediction(benchmark::State& state) {
    const THistory& h = BigHistory();
    TPredictRequest req;
    req.Game = static_cast<int>(state.range(0));
    req.PredictType = ptStraight;
    req.PredictNum = Draws + 1;
    if (state.range(1) == 0) {
        req.RangeKind = prAutomatic;
    } else {
        req.RangeKind = prOrders;
        req.StartOrder = 1;
        req.EndOrder = Draws;
    }
    for (auto _ : state) {
        TPredictResult result;
        if (!RunPrediction(h, req, result))
            state.SkipWithError("prediction failed");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_Prediction)
    ->ArgNames({"game", "explicit10000"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// The evaluation of the latest 1,000 draws (one whole prediction each, the tickets and payouts, the
// p-value) over the 10,000-draw history; the target is below 50 ms. Arguments: game and type.
void BM_Evaluate(benchmark::State& state) {
    const THistory& h = BigHistory();
    TEvaluateRequest req;
    req.Game = static_cast<int>(state.range(0));
    req.PredictType = static_cast<int>(state.range(1));
    req.RangeKind = prAutomatic;
    req.FromOrder = Draws - 999;
    req.ToOrder = Draws;
    for (auto _ : state) {
        TEvaluation result;
        if (Evaluate(h, req, result) != TEvaluateEnd::Complete || result.Draws.size() != 1000)
            state.SkipWithError("evaluation failed");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_Evaluate)
    ->ArgNames({"game", "type"})
    ->Args({0, ptStraight})
    ->Args({0, ptBox})
    ->Args({0, ptMini})
    ->Args({1, ptStraight})
    ->Unit(benchmark::kMillisecond);

// The p-value alone at its worst for 10,000 draws: Box chances (0.051 per draw, mean 510 hits) with
// the observed count at the mean and far above it.
void BM_PoissonBinomialTail(benchmark::State& state) {
    const std::vector<double> chances(Draws, 0.051);
    for (auto _ : state)
        benchmark::DoNotOptimize(PoissonBinomialTail(chances, state.range(0)));
}
BENCHMARK(BM_PoissonBinomialTail)->Arg(510)->Arg(2000)->Arg(Draws)->Unit(benchmark::kMicrosecond);

} // namespace
