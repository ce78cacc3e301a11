// The folder rule of the history files: the executable's folder when it can be written, else the per-user
// application data folder.

#include "storage/appfolders.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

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

} // namespace
