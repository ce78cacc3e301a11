// The data-entry window with 10,000 draws in each history: creating (and showing) the window, and one
// Update, both of a new newest draw and of a correction of a stored draw. Runs on the offscreen platform
// with a temporary settings file.

#include "history/history.h"
#include "history/messages.h"
#include "input/input_widgets.h"
#include "storage/importexport.h"
#include "storage/settings_store.h"
#include "support/fake_mainlink.h"
#include "support/history_fixture.h"
#include "support/scratch_settings.h"
#include "support/silent_messages.h"
#include "ui/inputform.h"
#include "ui/numlistmodel.h"

#include <QApplication>
#include <QFile>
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
    TBenchLink() {
        for (auto& [window, can] : canOpen)
            can = false;
        canEnv = false;
    }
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

// The data-entry window shown on a history of 10,000 draws of each game, and the draws typed into it.
struct TShownForm {
    TShownForm() : Form((Fill(Link.history, 10000), Link)) {
        Form.show();
        QCoreApplication::processEvents();
        W = std::make_unique<TInputWidgets>(Form);
    }
    // Types a draw and presses Update, as the user does.
    void Update(const QString& order, const QString& fig, const QString& straight) {
        W->Order->setText(order);
        W->Fig->setText(fig);
        W->Straight->setText(straight);
        Form.UpdateBtnClick();
        QCoreApplication::processEvents();
    }

    TBenchLink Link;
    TInputForm Form;
    std::unique_ptr<TInputWidgets> W;
};

void BM_UpdateNewest(benchmark::State& state) {
    TShownForm shown;
    int32_t order = 10001;
    for (auto _ : state)
        shown.Update(QString::number(order++), QStringLiteral("012"), QStringLiteral("95000"));
    state.counters["rows"] = shown.W->Num3Model->rowCount();
}
BENCHMARK(BM_UpdateNewest)->Unit(benchmark::kMillisecond);

void BM_UpdateCorrection(benchmark::State& state) {
    TShownForm shown;
    int32_t straight = 50000;
    for (auto _ : state)
        shown.Update(QStringLiteral("5000"), QStringLiteral("468"), QString::number(straight++));
}
BENCHMARK(BM_UpdateCorrection)->Unit(benchmark::kMillisecond);

// The lines of a ".csv" holding draws 1..lines/2 of each game, the games alternating line by line, in draw
// order or newest first.
QByteArray CsvText(int lines, bool newestFirst) {
    QByteArray text;
    const int draws = lines / 2;
    for (int i = 0; i < draws; ++i) {
        const int order = newestFirst ? draws - i : 1 + i;
        text += QStringLiteral("%1,  %2,  %3\r\n%1,  %4,  %5\r\n")
                    .arg(order)
                    .arg(order * 7 % 1000, 3, 10, QLatin1Char('0'))
                    .arg(90000 + order)
                    .arg(order * 13 % 10000, 4, 10, QLatin1Char('0'))
                    .arg(900000 + order)
                    .toLatin1();
    }
    return text;
}

// Importing a ".csv" through the window: rows, page switching, scrolling, progress, the final re-sort
// and selection included. Arguments: 0 lines in draw order into empty histories, 1 newest first into
// empty histories, 2 in draw order into histories (and views) that hold every draw of the file already;
// then the number of lines.
void BM_ImportCsv(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const int lines = static_cast<int>(state.range(1));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("draws.csv"));
    const QByteArray text = CsvText(lines, which == 1);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            state.SkipWithError("cannot write the import file");
    }
    TSilentMessages silent; // the summary box and the beep of a finished import
    TScopedMessages scope(silent);
    for (auto _ : state) {
        state.PauseTiming();
        TBenchLink link;
        if (which == 2)
            ImportBytes(link.history, std::string_view(text.constData(), static_cast<size_t>(text.size())),
                        ifCsv);
        auto form = std::make_unique<TInputForm>(link);
        form->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!form->ImportFile(path, ifCsv))
            state.SkipWithError("the import stopped");
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (link.history.NumList3.Count() != lines / 2 || link.history.NumList4.Count() != lines / 2)
            state.SkipWithError("not every draw was stored");
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ImportCsv)
    ->ArgsProduct({{0, 1, 2}, {10000, 100000}})
    ->ArgNames({"case", "lines"})
    ->Unit(benchmark::kMillisecond);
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
