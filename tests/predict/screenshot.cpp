// Shows the prediction window after a Numbers 3 prediction and writes its picture:
//   predict_screenshot <file.png>
// (run under xvfb-run to see the window as a desktop draws it).

#include "history/history.h"
#include "storage/settings_store.h"
#include "ui/mainlink.h"
#include "ui/platform.h"
#include "ui/predictform.h"

#include <QApplication>
#include <QPushButton>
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
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: predict_screenshot <file.png>\n");
        return 2;
    }
    ApplyJapaneseFont(12);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir settings;
    SetSettingsFileOverride(settings.filePath(QStringLiteral("settings.ini")));
    TShotLink link;
    for (int order = 1; order <= 200; ++order) {
        auto item = std::make_unique<TNumItem>();
        if (item->SetData(link.history, 3, order, (order * 379 + 17) % 1000, {100000, -1, -1, -1, -1}))
            AddToList(std::move(item));
    }
    TPredictForm form(link);
    form.FDispExpectVal = argc > 2;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.PredictBtn->click();
    QApplication::processEvents();
    return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
