// Shows the prediction window after a Numbers 3 prediction and writes its picture:
//   predict_screenshot <file.png>
// (run under xvfb-run to see the window as a desktop draws it).

#include "history/history.h"
#include "storage/settings_store.h"
#include "support/fake_mainlink.h"
#include "support/history_fixture.h"
#include "support/scratch_settings.h"
#include "tests/support/change_settings.h"
#include "ui/platform.h"
#include "ui/predictform.h"

#include <QApplication>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: predict_screenshot <file.png>\n");
        return 2;
    }
    ApplyJapaneseFont(12);
    TScratchSettings settings;
    TFakeMainLink link;
    link.flat = true;
    for (int order = 1; order <= 200; ++order)
        StoreDraw(link.history, 3, order, (order * 379 + 17) % 1000);
    TPredictForm form(link);
    ChangeSettings(form, [&](auto& s) { s.DispExpectVal = argc > 2; });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.PredictBtn->click();
    QApplication::processEvents();
    return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
