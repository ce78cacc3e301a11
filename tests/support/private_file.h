#pragma once
// A file that only its owner may read and write (mode 0600) and, when the tests run as the administrator,
// another user's (the unprivileged 65534, to whom only the administrator may give a file): the access
// that a file written in its place, or kept as its copy, must take over. POSIX only.

#ifndef _WIN32
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFile {

inline constexpr uid_t OtherUser = 65534;
inline constexpr gid_t OtherGroup = 65534;

// Whether this process may give a file to another user (the administrator).
inline bool GivenAway() {
    return ::geteuid() == 0;
}

// Makes the file at path private (0600) and, where this process may, another user's. Wrap the call in
// ASSERT_NO_FATAL_FAILURE: a test of a file that did not get that access means nothing.
inline void Make(const std::filesystem::path& path) {
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0) << path;
    if (GivenAway()) {
        ASSERT_EQ(::chown(path.c_str(), OtherUser, OtherGroup), 0) << path;
    }
}

// Expects the file at path to have the access Make gives.
inline void Expect(const std::filesystem::path& path) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
    EXPECT_EQ(st.st_mode & 07777, 0600u) << path;
    if (GivenAway()) {
        EXPECT_EQ(st.st_uid, OtherUser) << path;
        EXPECT_EQ(st.st_gid, OtherGroup) << path;
    }
}

} // namespace PrivateFile
#endif
