/*
 * Creates a randomly named directory on construction and deletes the whole tree on destruction.
 * Copying is disabled because two owners would remove the same folder.
 */
#pragma once
// A new, empty folder under the system's temporary folder (or under base), removed with everything in it
// at the end.

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

class TTempFolder {
public:
    explicit TTempFolder(const std::string& prefix = "numlark-", const std::filesystem::path& base = {}) {
        std::random_device rd;
        const std::filesystem::path parent = base.empty() ? std::filesystem::temp_directory_path() : base;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path path =
                parent / (prefix + std::to_string(rd()) + std::to_string(rd()));
            std::error_code ec;
            // False also for a name that already exists, so an existing folder is never adopted;
            // another name is tried, up to 100 times.
            if (std::filesystem::create_directory(path, ec)) {
                FPath = path;
                return;
            }
        }
        throw std::runtime_error("no temporary folder could be created");
    }
    ~TTempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor; what
        // could not be removed stays behind.
        std::filesystem::remove_all(FPath, ec);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};
