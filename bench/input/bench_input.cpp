// The data-entry window with 10,000 draws in each history: creating (and showing) the window, and one
// Update, both of a new newest draw and of a correction of a stored draw. Runs on the offscreen platform
// with a temporary settings file.

#include "history/history.h"
#include "storage/settings_store.h"
#include "support/fake_mainlink.h"
#include "support/history_fixture.h"
#include "support/scratch_settings.h"
#include "ui/inputform.h"
#include "ui/numlistmodel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {
// No other window and no settings dialog can be opened.
class TBenchLink : public TFakeMainLink {
public:
    TBenchLink() { canInput = canAnalyze = canPredict = canEnv = false; }
    // Nothing recorded while measuring.
    void SetDataChanged() override {}
};

void Fill(THistory& h, int count) {
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % 1000000);
    };
    for (int kind : {3, 4}) {
        for (int order = 1; order <= count; ++order) {
            const int32_t fig = next() % (kind == 3 ? 1000 : 10000);
            StoreDraw(h, kind, order, fig, 10000 + next());
        }
    }
}

void BM_CreateWindow(benchmark::State& state) {
    TBenchLink link;
    Fill(link.history, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto form = std::make_unique<TInputForm>(link);
        form->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateWindow)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_UpdateNewest(benchmark::State& state) {
    TBenchLink link;
    Fill(link.history, 10000);
    TInputForm form(link);
    form.show();
    QCoreApplication::processEvents();
    int32_t order = 10001;
    for (auto _ : state) {
        form.Order->setText(QString::number(order++));
        form.Fig->setText(QStringLiteral("012"));
        form.Straight->setText(QStringLiteral("95000"));
        form.UpdateBtnClick();
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = form.Num3Model->rowCount();
}
BENCHMARK(BM_UpdateNewest)->Unit(benchmark::kMillisecond);

void BM_UpdateCorrection(benchmark::State& state) {
    TBenchLink link;
    Fill(link.history, 10000);
    TInputForm form(link);
    form.show();
    QCoreApplication::processEvents();
    int32_t straight = 50000;
    for (auto _ : state) {
        form.Order->setText(QStringLiteral("5000"));
        form.Fig->setText(QStringLiteral("468"));
        form.Straight->setText(QString::number(straight++));
        form.UpdateBtnClick();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_UpdateCorrection)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TScratchSettings settings;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
