// The folders of appfolders.h on Windows (UTF-16 paths throughout).

#include "storage/appfolders.h"

#include <string>
#include <system_error>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace {

std::filesystem::path Utf8Path(const char* text) {
    const std::string s(text);
    return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

std::filesystem::path LocalAppData() {
    // The variable first, as the user's session sets it; the known folder when it is missing.
    if (const wchar_t* value = ::_wgetenv(L"LOCALAPPDATA"); value != nullptr && *value != L'\0') {
        std::filesystem::path path(value);
        if (path.is_absolute())
            return path;
    }
    PWSTR known = nullptr;
    std::filesystem::path path;
    if (::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known) == S_OK)
        path = known;
    ::CoTaskMemFree(known);
    return path;
}

} // namespace

std::filesystem::path ExecutableFolder() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) {
            std::error_code ec;
            return std::filesystem::current_path(ec);
        }
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        name.resize(name.size() * 2); // the name was cut off
    }
    return std::filesystem::path(name).parent_path();
}

std::filesystem::path PerUserDataFolder() {
    return LocalAppData() / Utf8Path(AppFolderNames::Organization) / Utf8Path(AppFolderNames::Application);
}

bool CanCreateFilesIn(const std::filesystem::path& folder) {
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return false;
    const std::filesystem::path probe =
        folder / (L".numlark-probe-" + std::to_wstring(::GetCurrentProcessId()));
    // The probe disappears when its handle closes, also when the process dies first.
    HANDLE h = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_EXISTS; // a leftover probe: the folder is writable
    ::CloseHandle(h);
    return true;
}
