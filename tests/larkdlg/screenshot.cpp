// Writes a picture of each page of the settings dialog, every page loaded from the default settings of
// its window:
//   larkdlg_screenshot <folder>

#include "history/history.h"
#include "storage/settings_store.h"
#include "support/fake_mainlink.h"
#include "support/find_child.h"
#include "support/lark_pages.h"
#include "support/scratch_settings.h"
#include "ui/larkdlg.h"
#include "ui/mainform.h"
#include "ui/platform.h"
#include "ui/settingspage.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ApplyJapaneseFont(12);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    TScratchSettings settings;

    TFakeMainLink link;
    // Every page from the default settings of its window, as a first run shows them.
    TLarkDlg dlg(link, TMainForm::SettingsPages());
    dlg.Prepare(0, EveryPage());
    dlg.show();
    auto* sheet = Child<QTabWidget>(&dlg, "Sheet");
    for (int i = 0; i < sheet->count(); ++i) {
        if (!sheet->isTabVisible(i))
            continue;
        sheet->setCurrentIndex(i);
        if (sheet->widget(i)->objectName() == QStringLiteral("AnalyzePage"))
            Child<QListWidget>(&dlg, "AnalyzeColorBox")->setCurrentRow(3); // the left wall: a plain swatch
        QApplication::processEvents();
        const QString name = sheet->widget(i)->objectName().chopped(4).toLower(); // "main", "input", ...
        const QString file = QDir(folder).filePath(QStringLiteral("larkdlg_%1.png").arg(name));
        if (!dlg.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
