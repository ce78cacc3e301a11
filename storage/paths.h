#pragma once
// File names as UTF-8 text. Every text of the program is UTF-8, but a std::filesystem::path made from a
// plain char string takes it in the system's narrow encoding, which on Windows is not UTF-8. These two
// make the conversion explicit, so the same text names the same file on every platform.

#include <filesystem>
#include <string>
#include <string_view>

inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
