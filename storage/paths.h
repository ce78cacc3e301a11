#pragma once
// File names from UTF-8 text. Every text of the program is UTF-8, but a std::filesystem::path made from
// a plain char string takes it in the system's narrow encoding, which on Windows is not UTF-8. This makes
// the conversion explicit, so the same text names the same file on every platform.

#include <filesystem>
#include <string_view>

inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}
