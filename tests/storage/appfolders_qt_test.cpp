// The program sets its names on the application object; Qt's data folders then name the same per-user
// folder that the plain C++ rule gives numlark-cli.

#include "storage/appfolders.h"
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {
fs::path PathOf(const QString& text) {
    return fs::path(text.toStdU16String());
}
} // namespace

TEST(AppFoldersQt, QtNamesThePerUserFolder) {
#ifndef _WIN32
    TTempFolder temp("numlark-folders-qt-");
    ::setenv("XDG_DATA_HOME", (temp.Path() / "share").c_str(), 1);
#endif
    const fs::path exe = ExecutableFolder();
    int argc = 1;
    char name[] = "test_storage_folders";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromUtf8(AppFolderNames::Organization));
    QCoreApplication::setApplicationName(QString::fromUtf8(AppFolderNames::Application));
    EXPECT_EQ(PathOf(QCoreApplication::applicationDirPath()), exe);
#ifdef _WIN32
    // Qt's application data folder is the roaming one on Windows; the history files stay on the machine,
    // in the local one.
    const fs::path qtFolder = PathOf(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) /
                              fs::path(u8"Fernhill Works") / fs::path(u8"ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ");
#else
    const fs::path qtFolder = PathOf(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_EQ(PerUserDataFolder(), temp.Path() / "share" / "Fernhill Works" / "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ");
#endif
    EXPECT_EQ(qtFolder.lexically_normal(), PerUserDataFolder().lexically_normal());
}
