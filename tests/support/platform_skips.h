#pragma once
// Tests of what only POSIX systems have skip themselves on Windows, with the reason.

#include <gtest/gtest.h>

#ifdef _WIN32
// MinGW's std::filesystem cannot make symbolic links, and Windows lets only privileged users (or
// developer mode) make them at all.
#define NUMLARK_SKIP_WITHOUT_SYMLINKS() GTEST_SKIP() << "no symbolic links for the tests on Windows"
// Windows files have no permission bits: access comes from the folder's rights.
#define NUMLARK_SKIP_WITHOUT_PERMISSION_BITS() GTEST_SKIP() << "no permission bits on Windows"
#else
#define NUMLARK_SKIP_WITHOUT_SYMLINKS() (void)0
#define NUMLARK_SKIP_WITHOUT_PERMISSION_BITS() (void)0
#endif
