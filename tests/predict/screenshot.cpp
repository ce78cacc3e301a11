// Shows the prediction window after a prediction and writes its picture:
//   predict_screenshot <file.png> [ranking] [--game 3|4] [--type straight|box|mini] [--draws N]
//                      [--range auto|orders|recent] [--hold SECONDS]
// "ranking" turns the expected-value lines on. The histories hold N draws of each game (200 unless
// told). With --hold the window stays open that long after the picture is written, so that a picture
// of the whole screen can be taken as the desktop draws it (run under Xvfb with a window manager).

#include "history/history.h"
#include "storage/settings_store.h"
#include "support/change_settings.h"
#include "support/fake_mainlink.h"
#include "support/find_child.h"
#include "support/history_fixture.h"
#include "support/scratch_settings.h"
#include "ui/platform.h"
#include "ui/predictform.h"

#include <QApplication>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
int Usage() {
    std::fprintf(stderr, "usage: predict_screenshot <file.png> [ranking] [--game 3|4] "
                         "[--type straight|box|mini] [--draws N] [--range auto|orders|recent] "
                         "[--hold SECONDS]\n");
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2)
        return Usage();
    bool ranking = false;
    int game = 0, type = 0, rangeKind = 0, draws = 200, hold = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "ranking") {
            ranking = true;
            continue;
        }
        ++i;
        if (arg == "--game")
            game = std::strcmp(value, "4") == 0 ? 1 : 0;
        else if (arg == "--type")
            type = std::strcmp(value, "box") == 0 ? 1 : std::strcmp(value, "mini") == 0 ? 2 : 0;
        else if (arg == "--range")
            rangeKind = std::strcmp(value, "orders") == 0 ? 1 : std::strcmp(value, "recent") == 0 ? 2 : 0;
        else if (arg == "--draws")
            draws = std::atoi(value);
        else if (arg == "--hold")
            hold = std::atoi(value);
        else
            return Usage();
    }
    ApplyJapaneseFont(12);
    TScratchSettings settings;
    TFakeMainLink link;
    link.flat = true;
    for (int order = 1; order <= draws; ++order) {
        StoreDraw(link.history, 3, order, (order * 379 + 17) % 1000);
        StoreDraw(link.history, 4, order, (order * 7919 + 123) % 10000);
    }
    TPredictForm form(link);
    ChangeSettings(form, [&](auto& s) {
        s.DispExpectVal = ranking;
        s.NumChoice = game;
        s.PredictType = type;
        s.RangeKind = rangeKind;
    });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    Child<QPushButton>(&form, "PredictBtn")->click();
    QApplication::processEvents();
    if (!form.grab().save(QString::fromLocal8Bit(argv[1])))
        return 1;
    if (hold <= 0)
        return 0;
    QTimer::singleShot(hold * 1000, &app, &QApplication::quit);
    return app.exec();
}
