// Shows the analysis window with a few real draws and writes a picture of a chart of each kind:
//   analyze_screenshot <folder>
// (run under xvfb-run to see the window as a desktop draws it).

#include "history/history.h"
#include "storage/settings_store.h"
#include "ui/analyzeform.h"
#include "ui/mainlink.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {
class TShotLink : public TMainLink {
public:
    THistory history;
    THistory& History() override { return history; }
    bool FlatToolBar() const override { return true; }
    bool DispToolTips() const override { return true; }
    void SetDataChanged() override {}
    void ShowMainWindow() override {}
    void InputBtnClick() override {}
    void AnalyzeBtnClick() override {}
    void PredictBtnClick() override {}
    bool CanOpenWindow(int) const override { return true; }
    bool CanShowEnvDialog() const override { return true; }
    void ShowEnvDialog(int) override {}
    void ShowHelp(int) override {}
};

void Add(THistory& h, int kind, int order, int fig) {
    auto item = std::make_unique<TNumItem>();
    if (item->SetData(h, kind, order, fig, {100000, -1, -1, -1, -1}))
        AddToList(std::move(item));
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: analyze_screenshot <folder>\n");
        return 2;
    }
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    SetSettingsFileOverride(settings.filePath(QStringLiteral("settings.ini")));
    TShotLink link;
    for (int i = 0; i < 60; ++i) {
        Add(link.history, 3, 3001 + i, (i * 7919 + 131) % 1000);
        Add(link.history, 4, 3001 + i, (i * 104729 + 4021) % 10000);
    }

    TAnalyzeForm form(link);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    form.grab().save(out.filePath(QStringLiteral("analyze_empty.png")));
    for (int kind = 0; kind < 5; ++kind) {
        form.AnalyzeChoiceBox->setCurrentIndex(kind);
        form.AnalyzeChoiceChange();
        form.GraphBtnClick();
        QTest::qWait(200);
        form.grab().save(out.filePath(QStringLiteral("analyze_kind%1.png").arg(kind)));
    }
    form.GraphDirBtnClick(2);
    form.FMarkerPercent = false;
    form.FPanelGradation = false;
    form.ApplySettings();
    QTest::qWait(200);
    form.grab().save(out.filePath(QStringLiteral("analyze_values.png")));
    return 0;
}
