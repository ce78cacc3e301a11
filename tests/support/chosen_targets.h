#pragma once
// What may lie at a name the user chose for a whole-file write (an export, a save under another name),
// and what the write must do with it: replace a regular file it may write (through a link), create a new
// one, and refuse a read-only file, a folder or a FIFO with the reason and leave them as they are. Each
// suite runs the table against its own writer.

#include "storage/fileio.h"
#include "support/file_bytes.h"
#include "support/recording_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace ChosenTargets {

struct TCase {
    std::string Name;
    // Puts what the case is about at chosen (in an empty folder).
    std::function<void(const std::filesystem::path& chosen)> Make;
    int Error; // 0 when the write succeeds, else the code whose text the message gives
};

inline void PrintTo(const TCase& c, std::ostream* os) {
    *os << c.Name;
}

inline std::vector<TCase> Cases() {
    namespace fs = std::filesystem;
    std::vector<TCase> cases = {
        {"NewFile", [](const fs::path&) {}, 0},
        {"ReadOnlyFile",
         [](const fs::path& p) {
             WriteBytes(p, "old");
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         EACCES},
        {"Folder", [](const fs::path& p) { fs::create_directory(p); }, EISDIR},
    };
#ifndef _WIN32 // no FIFOs on Windows, and symbolic links only for privileged users
    cases.push_back(
        {"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, FileIO::NotRegularFile});
    cases.push_back({"LinkToFile",
                     [](const fs::path& p) {
                         WriteBytes(p.parent_path() / "real", "old");
                         fs::create_symlink("real", p);
                     },
                     0});
#endif
    return cases;
}

// What lies at a name, without following a link: its type, and the bytes and permissions of a file.
struct TState {
    std::filesystem::file_type Type = std::filesystem::file_type::none;
    std::filesystem::perms Perms = std::filesystem::perms::none;
    std::string Bytes;
    bool operator==(const TState&) const = default;
};

inline TState StateOf(const std::filesystem::path& p) {
    const std::filesystem::file_status st = std::filesystem::symlink_status(p);
    TState state;
    state.Type = st.type();
    if (st.type() == std::filesystem::file_type::regular) {
        state.Perms = st.permissions();
        state.Bytes = ReadBytes(p);
    }
    return state;
}

// Runs write(chosen) against the case in the empty folder and checks the outcome: on success the bytes
// are at chosen (a link stays a link, its target gets them) without a message; on a refusal exactly one
// error names the file and gives the reason, and what was there is as it was. No temporary file stays.
inline void Run(const TCase& c, const std::filesystem::path& folder,
                const std::function<bool(const std::filesystem::path&)>& write, const std::string& bytes,
                TRecordingMessages& messages) {
    namespace fs = std::filesystem;
    const fs::path chosen = folder / "chosen file";
    ASSERT_NO_FATAL_FAILURE(c.Make(chosen));
    const TState before = StateOf(chosen);
    const bool written = write(chosen);
    if (c.Error == 0) {
        EXPECT_TRUE(written);
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_EQ(ReadBytes(chosen), bytes);
        if (before.Type != fs::file_type::not_found) {
            EXPECT_EQ(StateOf(chosen).Type, before.Type);
        }
    } else {
        EXPECT_FALSE(written);
        EXPECT_TRUE(StateOf(chosen) == before);
        const std::vector<std::string> errors = messages.errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(errors[0].find("chosen file"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(FileIO::ErrorText(c.Error)), std::string::npos) << errors[0];
    }
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

} // namespace ChosenTargets
