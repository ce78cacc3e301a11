// ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ: the program. Creates the main window on the history files of the data folder and runs
// the message loop until the main window has closed.
//   --help, -h    prints the usage and exits (no display needed)
//   --version     prints the version and exits (no display needed)
//   --smoke-test  exits 0 once the main window has come up and closed again, 1 when it does not come up

#include "numlark_build.h"
#include "resources/artwork.h"
#include "storage/appfolders.h"
#include "storage/fileio.h"
#include "storage/paths.h"
#include "ui/mainform.h"
#include "ui/platform.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>

namespace {

const char* const Usage = "usage: numlark [--version | --smoke-test]\n"
                          "Starts ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ, the draw history, digit analysis and number proposals for\n"
                          "Numbers 3 and Numbers 4.\n"
                          "  --help, -h    print this usage and exit\n"
                          "  --version     print the version and exit\n"
                          "  --smoke-test  exit 0 once the main window has come up and closed again,\n"
                          "                1 when it does not come up within ten seconds\n"
                          "numlark-cli does the same work on the command line (numlark-cli --help).\n";

// Polls until the main window is shown on the screen, then closes it the way its close button does, so
// that the run ends through the normal shutdown. Gives up with exit status 1 after ten seconds.
void RunSmokeTest(TMainForm& form, const std::filesystem::path& dataFolder) {
    auto* poll = new QTimer(&form);
    QObject::connect(
        poll, &QTimer::timeout, &form, [&form, poll, dataFolder, deadline = QDeadlineTimer(10000)] {
            const QWindow* window = form.windowHandle();
            if (form.isVisible() && window != nullptr && window->isExposed()) {
                poll->stop();
                // The folder as UTF-8 text (a path's own characters are wide on Windows).
                std::printf("numlark: main window up; data folder %s\n", Utf8FromPath(dataFolder).c_str());
                std::fflush(stdout);
                if (!form.close())
                    QCoreApplication::exit(1);
            } else if (deadline.hasExpired()) {
                poll->stop();
                std::fputs("numlark: the main window did not come up\n", stderr);
                QCoreApplication::exit(1);
            }
        });
    poll->start(20);
}

} // namespace

int main(int argc, char* argv[]) {
    FileIO::PrepareProcess();
    bool smokeTest = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("numlark " NUMLARK_VERSION);
            return 0;
        }
        smokeTest = smokeTest || std::strcmp(argv[i], "--smoke-test") == 0;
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
    LoadBundledFonts();
    ApplyJapaneseFont(12);
    InstallStandardTranslations();

    TQtMessages messages;
    SetMessages(&messages);
    int result = 0;
    {
        const std::filesystem::path dataFolder = OpenDataFolder();
        TMainForm form(dataFolder);
        QObject::connect(&form, &TMainForm::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
        form.show();
        if (smokeTest)
            RunSmokeTest(form, dataFolder);
        result = QApplication::exec();
    }
    SetMessages(nullptr);
    return result;
}
