#pragma once
// Where the program keeps its history files: the folder of its executable, or, when that folder cannot
// be written (a system-wide install), the per-user application data folder.

#include <filesystem>

// The folder of the running executable.
std::filesystem::path ExecutableFolder();
// The per-user application data folder ("~/.local/share/Fernhill Works/ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ" on Linux).
std::filesystem::path PerUserDataFolder();
// ExecutableFolder() when it is writable, else PerUserDataFolder() (created when missing).
std::filesystem::path DataFolder();
// The rule of DataFolder() for a given executable folder: that folder when it exists and can be written,
// else PerUserDataFolder() (created when missing).
std::filesystem::path ChooseDataFolder(const std::filesystem::path& executableFolder);
