#include "storage/appfolders.h"

#include <system_error>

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
