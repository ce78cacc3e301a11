// Opens the evaluation window from the prediction window's tool bar on a long synthetic history (6,000
// random Numbers 3 and Numbers 4 draws with payouts around the usual amounts), evaluates the latest
// draws and writes a picture of the window with the cursor on one draw:
//   evaluate_screenshot <file.png> [draws to evaluate] [--stay]
// --stay keeps both windows open afterwards (to look at them under a window manager).

#include "history/history.h"
#include "support/fake_mainlink.h"
#include "support/history_fixture.h"
#include "support/scratch_settings.h"
#include "ui/evaluatechart.h"
#include "ui/evaluateform.h"
#include "ui/platform.h"
#include "ui/predictform.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <cstring>
#include <random>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: evaluate_screenshot <file.png> [draws to evaluate] [--stay]\n");
        return 2;
    }
    const int span = argc > 2 && std::strcmp(argv[2], "--stay") != 0 ? std::atoi(argv[2]) : 1000;
    const bool stay = std::strcmp(argv[argc - 1], "--stay") == 0;
    ApplyJapaneseFont(12);
    TScratchSettings settings;
    TFakeMainLink link;
    link.createWindows = true;
    std::mt19937 rng(6000);
    for (int kind : {3, 4}) {
        std::uniform_int_distribution<int> fig(0, kind == 3 ? 999 : 9999);
        std::uniform_int_distribution<int> straight(kind == 3 ? 600 : 5000, kind == 3 ? 1300 : 13000);
        for (int order = 1; order <= 6000; ++order)
            StoreDraw(link.history, kind, order, fig(rng), straight(rng) * 100);
    }
    TPredictForm predict(link);
    predict.show();
    if (!QTest::qWaitForWindowExposed(&predict))
        return 1;
    auto* button = predict.findChild<QToolButton*>(QStringLiteral("EvaluateBtn"));
    if (!button)
        return 1;
    button->click();
    auto* form = qobject_cast<TEvaluateForm*>(link.WorkingForm(TWindow::Evaluate));
    if (!form || !QTest::qWaitForWindowExposed(form))
        return 1;
    auto* from = form->findChild<QSpinBox*>(QStringLiteral("FromOrderBox"));
    auto* to = form->findChild<QSpinBox*>(QStringLiteral("ToOrderBox"));
    from->setValue(to->value() - span + 1);
    QSignalSpy finished(form, &TEvaluateForm::Finished);
    if (!form->Run() || !finished.wait(120000))
        return 1;
    QApplication::processEvents();
    // The cursor on the draw two thirds along.
    auto* chart = form->findChild<TEvaluateChart*>();
    const int index = static_cast<int>(form->Evaluation()->Draws.size() * 2 / 3);
    const QPointF at = chart->PointOfDraw(index);
    QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    QApplication::processEvents();
    const bool saved = form->grab().save(QString::fromLocal8Bit(argv[1]));
    if (stay)
        return QApplication::exec();
    return saved ? 0 : 1;
}
