#include "storage/appfolders.h"

#include "history/messages.h"
#include "storage/fileio.h"

#include <string>
#include <system_error>
#include <vector>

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
