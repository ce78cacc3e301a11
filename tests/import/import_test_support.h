#pragma once
// A fresh history and a temporary folder per test, for the import and export tests.

#include "storage/importexport.h"
#include "support/file_bytes.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class TImportFixture : public ::testing::Test {
protected:
    // Writes bytes to folder/name and returns the path.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto path = folder / name;
        WriteBytes(path, bytes);
        return path;
    }
    static std::string Read(const std::filesystem::path& path) { return ReadBytes(path); }

    TTempFolder temp{"numlark-import-"};
    const std::filesystem::path folder = temp.Path();
    THistory history;
};
