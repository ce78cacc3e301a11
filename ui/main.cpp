// ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ: the program. Creates the main window on the history files of the data folder and runs
// the message loop until the main window has closed.
//   --version     prints the version and exits (no display needed)

#include "numlark_build.h"
#include "resources/artwork.h"
#include "storage/appfolders.h"
#include "ui/mainform.h"
#include "ui/platform.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("numlark " NUMLARK_VERSION);
            return 0;
        }
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Fernhill Works"));
    QApplication::setApplicationName(QString::fromUtf8(MainFormText::Caption));
    QApplication::setApplicationVersion(QStringLiteral(NUMLARK_VERSION));
    // The installed desktop entry, so that the desktop shows its name and icon for the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(NUMLARK_APP_ID));
    QApplication::setWindowIcon(WindowIcon());
    // The main window's Closed signal ends the program; hidden working windows and the help do not
    // keep it running, nor does closing one of them end it.
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyJapaneseFont(12);

    TQtMessages messages;
    SetMessages(&messages);
    int result = 0;
    {
        TMainForm form(DataFolder());
        QObject::connect(&form, &TMainForm::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        form.show();
        result = QApplication::exec();
    }
    SetMessages(nullptr);
    return result;
}
