// ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ: the program. Creates the main window on the history files of the data folder and runs
// the message loop until the main window has closed.

#include "resources/artwork.h"
#include "storage/appfolders.h"
#include "ui/mainform.h"
#include "ui/platform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Fernhill Works"));
    QApplication::setApplicationName(QString::fromUtf8(MainFormText::Caption));
    QApplication::setWindowIcon(WindowIcon());
    // The main window's Closed signal ends the program; hidden working windows and the help do not
    // keep it running, nor does closing one of them end it.
    QApplication::setQuitOnLastWindowClosed(false);
    ApplyJapaneseFont(12);
    InstallStandardTranslations();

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
