// Shows the analysis window with a few real draws and writes a picture of a chart of each kind:
//   analyze_screenshot <folder>
// (run under xvfb-run to see the window as a desktop draws it).

#include "history/history.h"
#include "storage/settings_store.h"
#include "support/fake_mainlink.h"
#include "support/history_fixture.h"
#include "support/scratch_settings.h"
#include "tests/support/change_settings.h"
#include "ui/analyzeform.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

// Returns 2 without a folder argument, 1 if the window does not appear and 0 after the last
// picture.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: analyze_screenshot <folder>\n");
        return 2;
    }
    TScratchSettings settings;
    TFakeMainLink link;
    link.flat = true;
    // Multiplying by a large step and taking the remainder spreads the numbers over the digits and
    // repeats on each run: Numbers 3 begins with 131, then 50.
    for (int i = 0; i < 60; ++i) {
        StoreDraw(link.history, 3, 3001 + i, (i * 7919 + 131) % 1000);
        StoreDraw(link.history, 4, 3001 + i, (i * 104729 + 4021) % 10000);
    }

    TAnalyzeForm form(link);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    form.grab().save(out.filePath(QStringLiteral("analyze_empty.png")));
    for (int kind = 0; kind < 5; ++kind) {
        // Setting the index from code does not send the combo box's activated signal, so the
        // handler for a new kind is called directly before the chart is drawn.
        form.AnalyzeChoiceBox->setCurrentIndex(kind);
        form.AnalyzeChoiceChange();
        form.GraphBtnClick();
        QTest::qWait(200);
        form.grab().save(out.filePath(QStringLiteral("analyze_kind%1.png").arg(kind)));
    }
    // Direction 2 steps to the next row, so the last picture shows another row, with plain values
    // and a plain panel.
    form.GraphDirBtnClick(2);
    ChangeSettings(form, [&](auto& s) { s.MarkerPercent = false; });
    ChangeSettings(form, [&](auto& s) { s.PanelGradation = false; });
    form.ApplySettings();
    QTest::qWait(200);
    form.grab().save(out.filePath(QStringLiteral("analyze_values.png")));
    return 0;
}
