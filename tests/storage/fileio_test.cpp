// The file layer: the texts of its errors, and the access that a file written in place of another (or
// kept as its copy) takes over from it.

#include "storage/fileio.h"
#include "support/file_bytes.h"
#include "support/platform_skips.h"
#include "support/private_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------------
// Error texts

struct TErrorTextCase {
    const char* name;
    int err;
    const char* text;
};

void PrintTo(const TErrorTextCase& c, std::ostream* os) {
    *os << c.name;
}

class ErrorTextTest : public ::testing::TestWithParam<TErrorTextCase> {};

// The failures a user meets are said in Japanese, whatever the system's language.
TEST_P(ErrorTextTest, CommonFailuresAreJapanese) {
    EXPECT_EQ(FileIO::ErrorText(GetParam().err), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Common, ErrorTextTest,
    ::testing::Values(TErrorTextCase{"NoSpace", ENOSPC, "ディスクの空き容量が足りません"},
                      TErrorTextCase{"Quota", FileIO::QuotaExceeded, "ディスクの使用量の制限を超えました"},
                      TErrorTextCase{"AccessDenied", EACCES, "アクセスが拒否されました"},
                      TErrorTextCase{"NotPermitted", EPERM, "アクセスが拒否されました"},
                      TErrorTextCase{"ReadOnlyFileSystem", EROFS, "読み取り専用のファイルシステムです"},
                      TErrorTextCase{"FileTooLarge", EFBIG, "ファイルが大きすぎます"},
                      TErrorTextCase{"NotFound", ENOENT, "ファイルが見つかりません"},
                      TErrorTextCase{"IsAFolder", EISDIR, "フォルダーです"},
                      TErrorTextCase{"NameTooLong", ENAMETOOLONG, "名前が長すぎます"},
                      TErrorTextCase{"InputOutput", EIO, "入出力エラーです"},
                      TErrorTextCase{"NoLocks", ENOLCK, "このファイルシステムではファイルをロックできません"},
                      TErrorTextCase{"SymbolicLink", FileIO::IsSymbolicLink, "シンボリックリンクです"},
                      TErrorTextCase{"SpecialFile", FileIO::NotRegularFile, "通常のファイルではありません"}),
    [](const ::testing::TestParamInfo<TErrorTextCase>& info) { return std::string(info.param.name); });

// Anything else is the system's own text, not a bare number.
TEST(ErrorText, RareFailuresAreTheSystemsText) {
    EXPECT_EQ(FileIO::ErrorText(EXDEV), std::generic_category().message(EXDEV));
    EXPECT_EQ(FileIO::ErrorText(ETXTBSY), std::generic_category().message(ETXTBSY));
}

// ---------------------------------------------------------------------------------------------------
// Access taken over

#ifndef _WIN32
namespace {

using PrivateFile::OtherGroup;
using PrivateFile::OtherUser;

struct stat StatOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// The ways a file comes to stand in place of another, or beside it as its copy.
struct TAccessCase {
    const char* name;
    // Writes the new file at to, in place of from or as a copy of it.
    std::function<int(const fs::path& from, const fs::path& to)> write;
    bool inPlace; // to is from (the file is replaced), else a new name
};

void PrintTo(const TAccessCase& c, std::ostream* os) {
    *os << c.name;
}

class AccessTest : public ::testing::TestWithParam<TAccessCase> {
protected:
    TTempFolder Temp{"numlark-fileio-"};
};

// A 0600 file of another user (when run as the administrator) keeps its mode and its owner.
TEST_P(AccessTest, ModeAndOwnerAreKept) {
    const TAccessCase& c = GetParam();
    const fs::path from = Temp.Path() / "Data3.lkd";
    WriteBytes(from, "old\r\n");
    ASSERT_NO_FATAL_FAILURE(PrivateFile::Make(from));
    const fs::path to = c.inPlace ? from : Temp.Path() / "Data3.lkd.bak";
    ASSERT_EQ(c.write(from, to), 0);
    PrivateFile::Expect(to);
}

INSTANTIATE_TEST_SUITE_P(Ways, AccessTest,
                         ::testing::Values(TAccessCase{"Replacement",
                                                       [](const fs::path& from, const fs::path&) {
                                                           FileIO::TReplacement r;
                                                           int err = r.Begin(from);
                                                           if (err == 0)
                                                               err = r.Write("new\r\n", 5);
                                                           if (err == 0)
                                                               err = r.Finish();
                                                           return err == 0 ? r.Commit() : err;
                                                       },
                                                       true},
                                           TAccessCase{"KeptCopy",
                                                       [](const fs::path& from, const fs::path& to) {
                                                           return FileIO::CopyNew(from, to, true);
                                                       },
                                                       false}),
                         [](const ::testing::TestParamInfo<TAccessCase>& info) {
                             return std::string(info.param.name);
                         });

// Where no hard link can be made (another file system), the copy that takes its place keeps the access.
TEST(Access, CopyAcrossFileSystemsKeepsModeAndOwner) {
    const fs::path shm = "/dev/shm";
    TTempFolder here{"numlark-fileio-"};
    std::error_code ec;
    if (!fs::is_directory(shm, ec) || StatOf(shm).st_dev == StatOf(here.Path()).st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    TTempFolder there{"numlark-fileio-", shm};
    const fs::path from = there.Path() / "numbers3.lkd";
    WriteBytes(from, "old\r\n");
    ASSERT_NO_FATAL_FAILURE(PrivateFile::Make(from));
    const fs::path to = here.Path() / "Data3.lkd.bak";
    ASSERT_EQ(FileIO::LinkOrCopy(from, to), 0);
    EXPECT_EQ(ReadBytes(to), "old\r\n");
    EXPECT_NE(StatOf(to).st_ino, StatOf(from).st_ino); // a copy, not a link
    PrivateFile::Expect(to);
}

// A copy made for this user (the program folder's files copied to the per-user folder) is this user's
// own, whatever the original's mode and owner.
TEST(Access, CopyForThisUserIsItsOwn) {
    TTempFolder temp{"numlark-fileio-"};
    const fs::path from = temp.Path() / "Data3.lkd";
    WriteBytes(from, "old\r\n");
    ASSERT_EQ(::chmod(from.c_str(), 0444), 0);
    if (PrivateFile::GivenAway()) {
        ASSERT_EQ(::chown(from.c_str(), OtherUser, OtherGroup), 0);
    }
    const fs::path to = temp.Path() / "copy.lkd";
    ASSERT_EQ(FileIO::CopyNew(from, to), 0);
    const struct stat st = StatOf(to);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_NE(st.st_mode & 0200, 0u);
}

} // namespace
#else
// Windows files have no permission bits: what a replacement takes over besides the access list (which
// wine does not keep) is how the file is shown.
TEST(Access, ReplacementKeepsTheHiddenAttribute) {
    TTempFolder temp{"numlark-fileio-"};
    const fs::path file = temp.Path() / "Data3.lkd";
    WriteBytes(file, "old\r\n");
    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN));
    FileIO::TReplacement r;
    ASSERT_EQ(r.Begin(file), 0);
    ASSERT_EQ(r.Write("new\r\n", 5), 0);
    ASSERT_EQ(r.Finish(), 0);
    ASSERT_EQ(r.Commit(), 0);
    EXPECT_EQ(ReadBytes(file), "new\r\n");
    EXPECT_NE(::GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}
#endif
