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

// DataFolder() for the program at its start: when the executable's folder cannot be written but holds
// history files, the user is told so and offered to copy them (OfferProgramFolderFiles).
std::filesystem::path OpenDataFolder();
// The program's folder holds history files the program cannot write there, and it works in userFolder
// instead. When userFolder has no history file of its own yet, tells the user and asks whether to copy
// the program folder's Data3.lkd / Data4.lkd there; copies them on Yes (a copy never replaces a file).
// True when files were copied.
bool OfferProgramFolderFiles(const std::filesystem::path& programFolder,
                             const std::filesystem::path& userFolder);
