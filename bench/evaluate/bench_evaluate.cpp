// Showing an evaluation in the evaluation window's chart: the result of a real evaluation of Numbers 3
// Straight over a long span (made once, before measuring) handed to the chart and painted once into an
// offscreen picture of the chart's usual size; and a repaint alone, as a move of the mouse over the plot
// costs. Runs on the offscreen platform.

#include "analysis/evaluate.h"
#include "history/history.h"
#include "support/history_fixture.h"
#include "ui/evaluatechart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>

namespace {
constexpr int StoredDraws = 10300;

// Numbers 3 draws 1..StoredDraws with random numbers and Straight payouts around the usual amounts, and
// the evaluation of the latest `span` of them (the latest-30-draws rule).
std::shared_ptr<const TEvaluation> Evaluation(int span) {
    static THistory history;
    if (history.NumList3.Count() == 0) {
        std::mt19937 rng(10300);
        std::uniform_int_distribution<int> fig(0, 999), straight(600, 1300);
        for (int order = 1; order <= StoredDraws; ++order)
            StoreDraw(history, 3, order, fig(rng), straight(rng) * 100);
    }
    TEvaluateRequest request;
    request.PredictType = ptStraight;
    request.RangeKind = prRecent;
    request.RecentOrder = 30;
    request.FromOrder = StoredDraws - span + 1;
    request.ToOrder = StoredDraws;
    auto result = std::make_shared<TEvaluation>();
    if (Evaluate(history, request, *result) != TEvaluateEnd::Complete)
        std::fprintf(stderr, "the evaluation did not complete\n");
    return result;
}

// The chart at the size the evaluation window gives it on a 1600 x 1000 screen.
std::unique_ptr<TEvaluateChart> MakeChart() {
    auto chart = std::make_unique<TEvaluateChart>();
    chart->resize(800, 370);
    return chart;
}

void Paint(TEvaluateChart& chart, QImage& picture) {
    QPainter painter(&picture);
    chart.render(&painter);
}

// Arguments: the draws of the span.
void BM_ShowEvaluation(benchmark::State& state) {
    const auto result = Evaluation(static_cast<int>(state.range(0)));
    const auto small = Evaluation(1);
    auto chart = MakeChart();
    QImage picture(chart->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // From a chart that showed a one-draw span, as the window's first long evaluation does.
        state.PauseTiming();
        chart->SetEvaluation(small);
        state.ResumeTiming();
        chart->SetEvaluation(result);
        Paint(*chart, picture);
    }
    state.counters["draws"] = static_cast<double>(result->Draws.size());
}
BENCHMARK(BM_ShowEvaluation)->Arg(300)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RepaintEvaluation(benchmark::State& state) {
    const auto result = Evaluation(static_cast<int>(state.range(0)));
    auto chart = MakeChart();
    chart->SetEvaluation(result);
    QImage picture(chart->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        Paint(*chart, picture);
}
BENCHMARK(BM_RepaintEvaluation)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
