// The folder rule of the history files: the executable's folder when it can be written, else the per-user
// application data folder.

#include "storage/appfolders.h"
#include "storage/paths.h"
#include "support/file_bytes.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Points the per-user folder of this process into Temp.
void SetUserBase(const fs::path& base) {
#ifdef _WIN32
    ::_wputenv_s(L"LOCALAPPDATA", base.c_str());
#else
    ::setenv("XDG_DATA_HOME", base.c_str(), 1);
#endif
}

// Each test gets its own temporary folder, and the environment variable behind the per-user rule
// is pointed into it, so the expected paths don't depend on the account running the tests. The
// variable belongs to the whole process and is not put back afterwards; the next SetUp simply
// overwrites it.
class AppFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUserBase(Temp.Path() / "share");
        // Only the path is built here, the folder is not created. The tests rely on that: if
        // UserFolder exists later, the code under test made it.
        UserFolder = Temp.Path() / "share" / PathFromUtf8("Fernhill Works") / PathFromUtf8("ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ");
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
    // Choosing the program's folder must not create the per-user one as a side effect.
    EXPECT_FALSE(fs::exists(UserFolder));
    // Counts the entries of Temp. SetUp leaves it empty, so 0 means that the write check removed
    // its own file; creating "share" in SetUp would break this count.
    EXPECT_EQ(std::distance(fs::directory_iterator(Temp.Path()), fs::directory_iterator()), 0)
        << "the probe file was left behind";
}

TEST_F(AppFoldersTest, FolderWithJapaneseNameIsUsed) {
    const fs::path folder = Temp.Path() / PathFromUtf8("ﾃﾞｰﾀ 日本語");
    fs::create_directory(folder);
    EXPECT_TRUE(CanCreateFilesIn(folder));
    EXPECT_EQ(ChooseDataFolder(folder), folder);
}

TEST_F(AppFoldersTest, UnusableExecutableFolderFallsBackToTheUserFolder) {
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // loop uses it as a folder.
    std::ofstream(Temp.Path() / "plainfile") << "x";
    // Three kinds of unusable folder: one that doesn't exist, a path that is a file, and an empty
    // path.
    for (const fs::path& bad : {Temp.Path() / "missing", Temp.Path() / "plainfile", fs::path()}) {
        EXPECT_EQ(ChooseDataFolder(bad), UserFolder) << bad;
        // The first pass proves that the fallback creates the folder, the later ones that an
        // existing folder is accepted.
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
    // Copied because setenv may invalidate the text getenv returned. After this, home is only
    // compared with null, which tells an unset HOME from an empty one.
    const std::string savedHome = home ? home : "";
    ::setenv("XDG_DATA_HOME", "relative/share", 1);
    ::setenv("HOME", Temp.Path().c_str(), 1);
    // Must be read while HOME still points into Temp, so before the restore below.
    const fs::path folder = PerUserDataFolder();
    if (home)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
    EXPECT_EQ(folder, Temp.Path() / ".local" / "share" / "Fernhill Works" / "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ");
}
#endif

// The program's folder holds history files but cannot be written: the user is told at the start and
// may have them copied to the per-user folder.
class ProgramFolderFilesTest : public AppFoldersTest {
protected:
    void SetUp() override {
        // Has to run first, since it fills in the UserFolder that is created below.
        AppFoldersTest::SetUp();
        Program = Temp.Path() / "program";
        fs::create_directories(Program);
        fs::create_directories(UserFolder);
    }
    fs::path Program;
    // Supplies the answers to yes/no questions from yesNoAnswers and keeps the messages shown, so
    // no test waits for a user.
    TRecordingMessages Msgs;
};

TEST_F(ProgramFolderFilesTest, YesCopiesTheFiles) {
    WriteBytes(Program / "Data3.lkd", "1  12  95000  15800  55400  7900  9500\r\n");
    WriteBytes(Program / "Data4.lkd", "2001  1122  900000  150000  525000  75000\r\n");
    // A read-only original shows whether the copy takes over its permissions, which the last check
    // rules out.
    fs::permissions(Program / "Data3.lkd",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Msgs.yesNoAnswers = {true};
    EXPECT_TRUE(OfferProgramFolderFiles(Program, UserFolder));
    // ASSERT stops the test here, as messages[0] below would be out of range on an empty list.
    ASSERT_EQ(Msgs.messages.size(), 1u);
    EXPECT_EQ(Msgs.messages[0].kind, TRecordedMessage::AskYesNo);
    const std::string& text = Msgs.messages[0].text;
    EXPECT_NE(text.find(Program.string()), std::string::npos) << text;
    EXPECT_NE(text.find(UserFolder.string()), std::string::npos) << text;
    EXPECT_NE(text.find("Data3.lkd、Data4.lkd"), std::string::npos) << text;
    EXPECT_EQ(ReadBytes(UserFolder / "Data3.lkd"), ReadBytes(Program / "Data3.lkd"));
    EXPECT_EQ(ReadBytes(UserFolder / "Data4.lkd"), ReadBytes(Program / "Data4.lkd"));
    // The copy is the user's to write, whatever the original's permissions.
    EXPECT_NE(fs::status(UserFolder / "Data3.lkd").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(ProgramFolderFilesTest, NoCopiesNothing) {
    WriteBytes(Program / "Data4.lkd", "2001  1122  900000  150000  525000  75000\r\n");
    Msgs.yesNoAnswers = {false};
    EXPECT_FALSE(OfferProgramFolderFiles(Program, UserFolder));
    ASSERT_EQ(Msgs.messages.size(), 1u);
    // With a single file the name stands alone between spaces, without the "、" that joins two.
    EXPECT_NE(Msgs.messages[0].text.find(" Data4.lkd "), std::string::npos) << Msgs.messages[0].text;
    EXPECT_FALSE(fs::exists(UserFolder / "Data4.lkd"));
}

TEST_F(ProgramFolderFilesTest, NothingToAskWithoutFilesOrWhenTheUserFolderIsInUse) {
    EXPECT_FALSE(OfferProgramFolderFiles(Program, UserFolder)); // no history files in the program folder
    fs::create_directory(Program / "Data3.lkd");                // nor is a folder of that name one
    EXPECT_FALSE(OfferProgramFolderFiles(Program, UserFolder));
    // Frees the name, so that a real file can be written at the same path.
    fs::remove(Program / "Data3.lkd");
    WriteBytes(Program / "Data3.lkd", "1  12  95000  15800  55400  7900  9500\r\n");
    // Data4 here is enough to suppress the offer, although the program folder holds only Data3:
    // the names need not match.
    WriteBytes(UserFolder / "Data4.lkd", "mine");
    EXPECT_FALSE(OfferProgramFolderFiles(Program, UserFolder)); // the user works here already
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_FALSE(fs::exists(UserFolder / "Data3.lkd"));
}

TEST_F(ProgramFolderFilesTest, FailedCopyIsAnErrorNamingTheFile) {
    WriteBytes(Program / "Data3.lkd", "x\r\n");
    Msgs.yesNoAnswers = {true};
    // The folder "gone" is never created, so the copy fails after the user has said yes; the
    // result is false, just as for a refusal.
    EXPECT_FALSE(OfferProgramFolderFiles(Program, UserFolder / "gone"));
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find((Program / "Data3.lkd").string()), std::string::npos) << Msgs.errors()[0];
}

} // namespace
