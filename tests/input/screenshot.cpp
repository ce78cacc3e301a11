// Shows the data-entry window with a few real draws in both views and writes a picture of each page:
//   input_screenshot <folder> [first draw number]
// (run under xvfb-run to see the window as a desktop draws it). The draws start at 2101 unless told,
// e.g. 10230 to see draw numbers of five digits.

#include "history/history.h"
#include "storage/settings_store.h"
#include "support/fake_mainlink.h"
#include "support/history_fixture.h"
#include "support/scratch_settings.h"
#include "tests/input/input_widgets.h"
#include "ui/inputform.h"
#include "ui/numlistmodel.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: input_screenshot <folder> [first draw number]\n");
        return 2;
    }
    const int first = argc > 2 ? std::atoi(argv[2]) : 2101;
    TScratchSettings settings;
    TFakeMainLink link;
    link.flat = true;
    const int figs3[] = {123, 777, 45,  901, 12,  468, 350, 889, 206,
                         531, 674, 118, 990, 243, 305, 412, 576, 0};
    for (int i = 0; i < 18; ++i)
        StoreDraw(link.history, 3, first + i, figs3[i], i == 6 ? -1 : 40000 + (i * 7919) % 90000);
    const int figs4[] = {1234, 5555, 987, 4021, 7788, 3190, 6402, 2718};
    for (int i = 0; i < 8; ++i)
        StoreDraw(link.history, 4, first + i, figs4[i], 500000 + (i * 104729) % 900000);

    TInputForm form(link);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const TInputWidgets w(form);
    w.Num3List->selectionModel()->setCurrentIndex(
        w.Num3Model->index(3, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    w.Order->setFocus();
    QTest::qWait(200);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    form.grab().save(out.filePath(QStringLiteral("input_num3.png")));
    w.PageControl->setCurrentIndex(1);
    w.Num4List->selectionModel()->setCurrentIndex(
        w.Num4Model->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    w.FigBtn->click();
    QTest::qWait(200);
    form.grab().save(out.filePath(QStringLiteral("input_num4.png")));
    return 0;
}
