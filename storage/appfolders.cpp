#include "storage/appfolders.h"

#include "history/messages.h"
#include "storage/fileio.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const OrganizationName = "Fernhill Works";
const char* const ApplicationName = "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ";

// True when a file can be created in folder: the saves write a temporary file beside the history files.
// Asking access() is not enough, since it says yes to root for any folder that is not on a read-only mount.
bool CanCreateFilesIn(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return false;
    const std::filesystem::path probe = folder / (".numlark-probe-" + std::to_string(::getpid()));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST; // a leftover probe of a process with the same id: the folder is writable
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::filesystem::path ToPath(const QString& text) {
    return std::filesystem::path(QFile::encodeName(text).toStdString());
}

} // namespace

std::filesystem::path ExecutableFolder() {
    if (QCoreApplication::instance() != nullptr)
        return ToPath(QCoreApplication::applicationDirPath());
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec);
    return exe.parent_path();
}

std::filesystem::path PerUserDataFolder() {
    const QString org = QString::fromUtf8(OrganizationName);
    const QString app = QString::fromUtf8(ApplicationName);
    // With the program's own names set on the application object, AppDataLocation is the answer; without
    // an application object (the command-line tool, tests) the same folder is built from the generic data
    // location, so every part of the program agrees on it.
    if (QCoreApplication::instance() != nullptr && QCoreApplication::organizationName() == org &&
        QCoreApplication::applicationName() == app) {
        QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!location.isEmpty())
            return ToPath(location);
    }
    return ToPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) / OrganizationName /
           ApplicationName;
}

std::filesystem::path DataFolder() {
    return ChooseDataFolder(ExecutableFolder());
}

std::filesystem::path ChooseDataFolder(const std::filesystem::path& executableFolder) {
    if (CanCreateFilesIn(executableFolder))
        return executableFolder;
    std::filesystem::path user = PerUserDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(user, ec); // a failure shows later, as a read or write error
    return user;
}

namespace {
const char* const HistoryFileNames[] = {"Data3.lkd", "Data4.lkd"};

bool HasHistoryFile(const std::filesystem::path& folder, const char* name) {
    FileIO::TFileStamp stamp;
    return FileIO::StampOf(folder / name, stamp) == 0 && stamp.Exists && stamp.Regular;
}
} // namespace

bool OfferProgramFolderFiles(const std::filesystem::path& programFolder,
                             const std::filesystem::path& userFolder) {
    std::vector<const char*> present;
    for (const char* name : HistoryFileNames) {
        if (HasHistoryFile(userFolder, name))
            return false; // the user works in the per-user folder already
        if (HasHistoryFile(programFolder, name))
            present.push_back(name);
    }
    if (present.empty())
        return false;

    std::string names;
    for (const char* name : present)
        names += (names.empty() ? "" : "、") + std::string(name);
    const std::string question =
        "プログラムのフォルダー「" + programFolder.string() +
        "」には書き込めないため、履歴はユーザーごとのフォルダー「" + userFolder.string() +
        "」に保存します。\nプログラムのフォルダーにある " + names +
        " をこのフォルダーにコピーしますか？\n（「いいえ」では空の履歴で始まります）";
    if (!Messages().AskYesNo(question))
        return false;
    bool copied = false;
    for (const char* name : present) {
        if (int err = FileIO::CopyNew(programFolder / name, userFolder / name)) {
            Messages().Error("「" + (programFolder / name).string() + "」を「" + userFolder.string() +
                             "」にコピーできませんでした（" + FileIO::ErrorText(err) + "）");
            continue;
        }
        copied = true;
    }
    return copied;
}

std::filesystem::path OpenDataFolder() {
    const std::filesystem::path program = ExecutableFolder();
    const std::filesystem::path folder = ChooseDataFolder(program);
    if (folder != program)
        OfferProgramFolderFiles(program, folder);
    return folder;
}
