#pragma once
// A fresh history and a temporary folder per test, for the import and export tests.

#include "storage/importexport.h"
#include "support/recording_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TImportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() /
                 ("numlark-import-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // Writes bytes to folder/name and returns the path.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto path = folder / name;
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        return path;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder;
    THistory history;
};
