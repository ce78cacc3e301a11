#pragma once
// A whole file's bytes, read and written as they are (no line-end translation), for the tests that make
// the files a program reads and look at the files it writes.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// The bytes of the file at path ("" when it cannot be read).
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes bytes the whole contents of the file at path. A file that cannot be written throws, which fails
// the test that wanted it.
inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}
