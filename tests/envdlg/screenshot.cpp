// Writes a picture of each page of the settings dialog, loaded from the working windows of this build
// with their default settings:
//   larkdlg_screenshot <folder>

#include "history/history.h"
#include "storage/settings_store.h"
#include "support/fake_mainlink.h"
#include "support/find_child.h"
#include "support/scratch_settings.h"
#include "ui/analyzesettings.h"
#include "ui/inputsettings.h"
#include "ui/larkdlg.h"
#include "ui/mainsettings.h"
#include "ui/platform.h"
#include "ui/predictsettings.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

// Fills the dialog with default settings, shows it, then selects each visible tab in turn, grabs
// the whole dialog and saves it as a PNG, printing the path; the first failed save ends the run
// with 1.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ApplyJapaneseFont(12);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    TScratchSettings settings;

    TFakeMainLink link;
    // The dialog is given the addresses of these four, so they are declared before it and
    // destroyed after it.
    TMainSettings main = DefaultSettings(MainSettingsTable);
    TInputSettings input = DefaultSettings(InputSettingsTable);
    TAnalyzeSettings analyze = DefaultSettings(AnalyzeSettingsTable);
    TPredictSettings predict = DefaultSettings(PredictSettingsTable);
    TLarkDlg dlg(link);
    dlg.SetSettings(&main, &input, &analyze, &predict);
    dlg.Prepare(0);
    dlg.show();
    // Indexed by tab position, hidden tabs included: with tab 1 hidden, tab 2 is still saved as
    // larkdlg_analyze.png. A new tab needs its name here.
    const char* names[] = {"main", "input", "analyze", "predict", "version"};
    for (int i = 0; i < Child<QTabWidget>(&dlg, "Sheet")->count(); ++i) {
        if (!Child<QTabWidget>(&dlg, "Sheet")->isTabVisible(i))
            continue;
        Child<QTabWidget>(&dlg, "Sheet")->setCurrentIndex(i);
        if (i == 2)
            Child<QListWidget>(&dlg, "AnalyzeColorBox")->setCurrentRow(3); // the left wall: a plain swatch
        // Handles the events queued by the page change before the grab.
        QApplication::processEvents();
        const QString file = QDir(folder).filePath(QStringLiteral("larkdlg_%1.png").arg(names[i]));
        // The folder must already exist, since nothing here creates it.
        if (!dlg.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
