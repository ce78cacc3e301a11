// History files in a data folder whose name holds Japanese characters and blanks: loaded, saved (with the
// temporary file, the .bak and the lock beside them) and loaded again like anywhere else. On Windows the
// names go to the system as UTF-16.

#include "storage/datafiles.h"
#include "storage/paths.h"
#include "support/file_bytes.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(HistoryFileNames, JapaneseFolderName) {
    TTempFolder temp("numlark-names-");
    const fs::path folder = temp.Path() / PathFromUtf8("ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ のデータ");
    fs::create_directory(folder);
    const std::string line3 = "1234  12  95000  15800  55400  7900  9500\r\n";
    WriteBytes(folder / "Data3.lkd", line3);

    TRecordingMessages messages;
    THistory history;
    THistoryFiles files(folder);
    ASSERT_EQ(files.Lock(), 0);
    ASSERT_TRUE(files.LoadDataFile(history, 3));
    ASSERT_EQ(history.NumList3.Count(), 1);
    EXPECT_FALSE(files.LoadDataFile(history, 4)); // no Numbers 4 file yet
    auto item = std::make_unique<TNumItem>();
    ASSERT_TRUE(item->SetData(history, 4, 2001, 1122, {900000, 150000, 525000, 75000, -1}));
    ASSERT_GE(AddToList(std::move(item)), 0);
    int32_t cap3 = 0, cap4 = 0;
    ASSERT_TRUE(files.SaveDataFiles(history, cap3, cap4));
    EXPECT_TRUE(messages.messages.empty());

    EXPECT_EQ(ReadBytes(folder / "Data3.lkd"), line3);
    EXPECT_EQ(ReadBytes(folder / "Data4.lkd"), "2001  1122  900000  150000  525000  75000\r\n");
    THistory again;
    THistoryFiles reader(folder);
    EXPECT_TRUE(reader.LoadDataFile(again, 3));
    EXPECT_TRUE(reader.LoadDataFile(again, 4));
    EXPECT_EQ(again.NumList3.Count(), 1);
    EXPECT_EQ(again.NumList4.Count(), 1);
}

} // namespace
