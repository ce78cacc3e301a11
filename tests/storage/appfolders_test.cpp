// The folder rule of the history files: the executable's folder when it can be written, else the per-user
// application data folder.

#include "storage/appfolders.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path Utf8Path(const std::string& s) {
    return fs::path(std::u8string(s.begin(), s.end()));
}

// Points the per-user folder of this process into Temp.
void SetUserBase(const fs::path& base) {
#ifdef _WIN32
    ::_wputenv_s(L"LOCALAPPDATA", base.c_str());
#else
    ::setenv("XDG_DATA_HOME", base.c_str(), 1);
#endif
}

class AppFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUserBase(Temp.Path() / "share");
        UserFolder = Temp.Path() / "share" / Utf8Path("Fernhill Works") / Utf8Path("ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ");
    }
    TTempFolder Temp{"numlark-folders-"};
    fs::path UserFolder;
};

TEST_F(AppFoldersTest, FoldersOfTheRunningProgram) {
#ifdef _WIN32
    const char* const exe = "test_storage_folders.exe";
#else
    const char* const exe = "test_storage_folders";
#endif
    EXPECT_TRUE(fs::exists(ExecutableFolder() / exe)) << ExecutableFolder();
    EXPECT_EQ(PerUserDataFolder(), UserFolder);
    EXPECT_EQ(DataFolder(), ExecutableFolder()); // the build folder is writable
}

TEST_F(AppFoldersTest, WritableExecutableFolderIsUsed) {
    EXPECT_EQ(ChooseDataFolder(Temp.Path()), Temp.Path());
    EXPECT_FALSE(fs::exists(UserFolder));
    EXPECT_EQ(std::distance(fs::directory_iterator(Temp.Path()), fs::directory_iterator()), 0)
        << "the probe file was left behind";
}

TEST_F(AppFoldersTest, FolderWithJapaneseNameIsUsed) {
    const fs::path folder = Temp.Path() / Utf8Path("ﾃﾞｰﾀ 日本語");
    fs::create_directory(folder);
    EXPECT_TRUE(CanCreateFilesIn(folder));
    EXPECT_EQ(ChooseDataFolder(folder), folder);
}

TEST_F(AppFoldersTest, UnusableExecutableFolderFallsBackToTheUserFolder) {
    std::ofstream(Temp.Path() / "plainfile") << "x";
    for (const fs::path& bad : {Temp.Path() / "missing", Temp.Path() / "plainfile", fs::path()}) {
        EXPECT_EQ(ChooseDataFolder(bad), UserFolder) << bad;
        EXPECT_TRUE(fs::is_directory(UserFolder)) << bad;
    }
}

#ifndef _WIN32
TEST_F(AppFoldersTest, ReadOnlyExecutableFolderFallsBackToTheUserFolder) {
    // /proc is not writable even for root.
    EXPECT_EQ(ChooseDataFolder("/proc"), UserFolder);
    EXPECT_TRUE(fs::is_directory(UserFolder));
}

TEST_F(AppFoldersTest, RelativeXdgDataHomeIsIgnored) {
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::setenv("XDG_DATA_HOME", "relative/share", 1);
    ::setenv("HOME", Temp.Path().c_str(), 1);
    const fs::path folder = PerUserDataFolder();
    if (home)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
    EXPECT_EQ(folder, Temp.Path() / ".local" / "share" / "Fernhill Works" / "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ");
}
#endif

} // namespace
