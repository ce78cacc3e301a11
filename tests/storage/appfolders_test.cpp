// The folder rule of the history files: the executable's folder when it can be written, else the per-user
// application data folder.

#include "storage/appfolders.h"
#include "support/recording_messages.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class AppFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "numlark-folders-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        Temp = templ;
        ::setenv("XDG_DATA_HOME", (Temp / "share").c_str(), 1);
        UserFolder = Temp / "share" / "Fernhill Works" / "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Temp, ec);
    }
    fs::path Temp;
    fs::path UserFolder;
};

TEST_F(AppFoldersTest, WithoutApplicationObject) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_TRUE(fs::exists(ExecutableFolder() / "test_storage_folders")) << ExecutableFolder();
    EXPECT_EQ(PerUserDataFolder(), UserFolder);
    EXPECT_EQ(DataFolder(), ExecutableFolder()); // the build folder is writable
}

TEST_F(AppFoldersTest, WithApplicationObjectTheFoldersAreTheSame) {
    const fs::path exe = ExecutableFolder();
    int argc = 1;
    char name[] = "test_storage_folders";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    EXPECT_EQ(ExecutableFolder(), exe);
    EXPECT_EQ(PerUserDataFolder(), UserFolder); // names not set yet
    QCoreApplication::setOrganizationName(QString::fromUtf8("Fernhill Works"));
    QCoreApplication::setApplicationName(QString::fromUtf8("ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ"));
    EXPECT_EQ(PerUserDataFolder(), UserFolder);
    EXPECT_EQ(fs::path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()),
              UserFolder);
}

TEST_F(AppFoldersTest, WritableExecutableFolderIsUsed) {
    EXPECT_EQ(ChooseDataFolder(Temp), Temp);
    EXPECT_FALSE(fs::exists(UserFolder));
}

TEST_F(AppFoldersTest, UnusableExecutableFolderFallsBackToTheUserFolder) {
    std::ofstream(Temp / "plainfile") << "x";
    for (const fs::path& bad : {Temp / "missing", Temp / "plainfile", fs::path()}) {
        EXPECT_EQ(ChooseDataFolder(bad), UserFolder) << bad;
        EXPECT_TRUE(fs::is_directory(UserFolder)) << bad;
    }
}

TEST_F(AppFoldersTest, ReadOnlyExecutableFolderFallsBackToTheUserFolder) {
    // /proc is not writable even for root.
    EXPECT_EQ(ChooseDataFolder("/proc"), UserFolder);
    EXPECT_TRUE(fs::is_directory(UserFolder));
}

// The program's folder holds history files but cannot be written: the user is told at the start and
// may have them copied to the per-user folder.
class ProgramFolderFilesTest : public AppFoldersTest {
protected:
    void SetUp() override {
        AppFoldersTest::SetUp();
        Program = Temp / "program";
        fs::create_directories(Program);
        fs::create_directories(UserFolder);
    }
    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path Program;
    TRecordingMessages Msgs;
};

TEST_F(ProgramFolderFilesTest, YesCopiesTheFiles) {
    Write(Program / "Data3.lkd", "1  12  95000  15800  55400  7900  9500\r\n");
    Write(Program / "Data4.lkd", "2001  1122  900000  150000  525000  75000\r\n");
    fs::permissions(Program / "Data3.lkd",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Msgs.yesNoAnswers = {true};
    EXPECT_TRUE(OfferProgramFolderFiles(Program, UserFolder));
    ASSERT_EQ(Msgs.messages.size(), 1u);
    EXPECT_EQ(Msgs.messages[0].kind, TRecordedMessage::AskYesNo);
    const std::string& text = Msgs.messages[0].text;
    EXPECT_NE(text.find(Program.string()), std::string::npos) << text;
    EXPECT_NE(text.find(UserFolder.string()), std::string::npos) << text;
    EXPECT_NE(text.find("Data3.lkd、Data4.lkd"), std::string::npos) << text;
    EXPECT_EQ(Read(UserFolder / "Data3.lkd"), Read(Program / "Data3.lkd"));
    EXPECT_EQ(Read(UserFolder / "Data4.lkd"), Read(Program / "Data4.lkd"));
    // The copy is the user's to write, whatever the original's permissions.
    EXPECT_NE(fs::status(UserFolder / "Data3.lkd").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(ProgramFolderFilesTest, NoCopiesNothing) {
    Write(Program / "Data4.lkd", "2001  1122  900000  150000  525000  75000\r\n");
    Msgs.yesNoAnswers = {false};
    EXPECT_FALSE(OfferProgramFolderFiles(Program, UserFolder));
    ASSERT_EQ(Msgs.messages.size(), 1u);
    EXPECT_NE(Msgs.messages[0].text.find(" Data4.lkd "), std::string::npos) << Msgs.messages[0].text;
    EXPECT_FALSE(fs::exists(UserFolder / "Data4.lkd"));
}

TEST_F(ProgramFolderFilesTest, NothingToAskWithoutFilesOrWhenTheUserFolderIsInUse) {
    EXPECT_FALSE(OfferProgramFolderFiles(Program, UserFolder)); // no history files in the program folder
    fs::create_directory(Program / "Data3.lkd");                // nor is a folder of that name one
    EXPECT_FALSE(OfferProgramFolderFiles(Program, UserFolder));
    fs::remove(Program / "Data3.lkd");
    Write(Program / "Data3.lkd", "1  12  95000  15800  55400  7900  9500\r\n");
    Write(UserFolder / "Data4.lkd", "mine");
    EXPECT_FALSE(OfferProgramFolderFiles(Program, UserFolder)); // the user works here already
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_FALSE(fs::exists(UserFolder / "Data3.lkd"));
}

TEST_F(ProgramFolderFilesTest, FailedCopyIsAnErrorNamingTheFile) {
    Write(Program / "Data3.lkd", "x\r\n");
    Msgs.yesNoAnswers = {true};
    EXPECT_FALSE(OfferProgramFolderFiles(Program, UserFolder / "gone"));
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find((Program / "Data3.lkd").string()), std::string::npos) << Msgs.errors()[0];
}

} // namespace
