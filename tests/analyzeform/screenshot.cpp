// Shows the analysis window with sample draws and writes pictures of it, each as the desktop shows it
// (the screen around the window, frame included) and as the window paints itself:
//   analyze_screenshot <folder> [draws]
// (run under an X server with a window manager to see the window as a desktop draws it). With draws
// (default 60), that many draws of each game are made up.

#include "history/history.h"
#include "storage/settings_store.h"
#include "support/change_settings.h"
#include "support/fake_mainlink.h"
#include "support/find_child.h"
#include "support/history_fixture.h"
#include "support/scratch_settings.h"
#include "ui/analyzeform.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The picture of the window as painted by itself, and the part of the screen it covers.
void Shoot(QWidget& form, const QDir& out, const QString& name) {
    QTest::qWait(300);
    form.grab().save(out.filePath(name + QStringLiteral(".png")));
    const QRect frame = form.frameGeometry();
    QScreen* screen = form.screen();
    screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(out.filePath(name + QStringLiteral("_screen.png")));
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: analyze_screenshot <folder> [draws]\n");
        return 2;
    }
    const int draws = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    TScratchSettings settings;
    TFakeMainLink link;
    link.flat = true;
    for (int i = 0; i < draws; ++i) {
        StoreDraw(link.history, 3, 3001 + i, static_cast<int>((i * 7919LL + 131) % 1000));
        StoreDraw(link.history, 4, 3001 + i, static_cast<int>((i * 104729LL + 4021) % 10000));
    }

    TAnalyzeForm form(link);
    form.move(40, 40);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    auto* kinds = Child<QComboBox>(&form, "AnalyzeChoiceBox");
    auto* games = Child<QComboBox>(&form, "NumChoiceBox");
    auto* graph = Child<QPushButton>(&form, "GraphBtn");
    Shoot(form, out, QStringLiteral("analyze_empty"));
    for (int game = 0; game < 2; ++game) {
        Choose(games, game);
        for (int kind = 0; kind < kinds->count(); ++kind) {
            Choose(kinds, kind);
            graph->click();
            Shoot(form, out, QStringLiteral("analyze_n%1_kind%2").arg(game + 3).arg(kind));
        }
    }
    Child<QToolButton>(&form, "DownSpBtn")->click();
    ChangeSettings(form, [&](auto& s) { s.MarkerPercent = false; });
    ChangeSettings(form, [&](auto& s) { s.PanelGradation = false; });
    form.ApplySettings();
    Shoot(form, out, QStringLiteral("analyze_values"));
    return 0;
}
