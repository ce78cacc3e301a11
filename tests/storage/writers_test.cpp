// Two processes on one data folder: a save interrupted between writing and renaming, or killed in the
// middle, never publishes another process's half-written file; the folder lock keeps a second writer out
// and ends with its holder, however that ends.

#include "storage/datafiles.h"
#include "support/file_bytes.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A save_helper process with its standard input and output connected to pipes of the test.
class THelper {
public:
    explicit THelper(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0)
            throw std::runtime_error("pipe failed");
        FPid = ::fork();
        if (FPid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[0]);
            ::close(in[1]);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(SAVE_HELPER));
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(SAVE_HELPER, argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        FIn = in[1];
        FOut = out[0];
    }
    ~THelper() {
        if (FPid > 0 && !FDone) {
            ::kill(FPid, SIGKILL);
            Wait();
        }
        ::close(FIn);
        ::close(FOut);
    }
    // The next line the helper prints (empty when it ended without one).
    std::string ReadLine() {
        std::string line;
        char c;
        while (::read(FOut, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }
    void Continue() { EXPECT_EQ(::write(FIn, "\n", 1), 1); }
    void Kill() { ::kill(FPid, SIGKILL); }
    // The exit status, or -1 when it was killed by a signal.
    int Wait() {
        int status = 0;
        ::waitpid(FPid, &status, 0);
        FDone = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t FPid = -1;
    int FIn = -1, FOut = -1;
    bool FDone = false;
};

class WritersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 1,000 draws to begin with.
        THistory history;
        for (int i = 1; i <= 1000; ++i) {
            auto item = std::make_unique<TNumItem>();
            ASSERT_TRUE(item->SetData(history, 3, i, i % 1000, {90000, -1, -1, -1, -1}));
            history.NumList3.Add(std::move(item));
        }
        FormatDataFile(history.NumList3, 3, Original);
        WriteBytes(Folder / "Data3.lkd", Original);
    }

    std::string Data3() const { return ReadBytes(Folder / "Data3.lkd"); }
    // What a save of the original plus count draws from first writes (as save_helper makes them).
    std::string Expected(int first, int count) const {
        THistory history;
        TRecordingMessages quiet;
        EXPECT_EQ(ParseDataFile(history, 3, Original), TParseResult::Complete);
        for (int i = 0; i < count; ++i) {
            auto item = std::make_unique<TNumItem>();
            EXPECT_TRUE(
                item->SetData(history, 3, first + i, (first + i) % 1000, {90000 + i % 1000, -1, -1, -1, -1}));
            AddToList(std::move(item));
        }
        std::string text;
        FormatDataFile(history.NumList3, 3, text);
        return text;
    }
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(Folder))
            if (e.path().extension() == ".tmp")
                out.push_back(e.path().filename().string());
        return out;
    }

    TTempFolder Temp{"numlark-writers-"};
    const fs::path Folder = Temp.Path();
    std::string Original;
};

// 20,000 new draws make a file of several write blocks, so "write2" stops in the middle of it.
constexpr int Many = 20000;

TEST_F(WritersTest, RenameOfOneWriterNeverPublishesTheOthersHalfFile) {
    THelper a({Folder.string(), "save", "1001", std::to_string(Many), "rename"});
    ASSERT_EQ(a.ReadLine(), "paused"); // A's new file is complete; its rename comes next
    THelper b({Folder.string(), "save", "50001", std::to_string(Many), "write2"});
    ASSERT_EQ(b.ReadLine(), "paused"); // B has written the first block of its new file

    a.Continue();
    EXPECT_EQ(a.Wait(), 0);
    b.Kill();
    EXPECT_EQ(b.Wait(), -1);

    // A's own file, whole (compared without printing a megabyte on failure).
    const std::string data3 = Data3(), expected = Expected(1001, Many);
    EXPECT_EQ(data3.size(), expected.size());
    EXPECT_TRUE(data3 == expected);
    EXPECT_EQ(Leftovers().size(), 1u); // B's half file stays under its own name
}

TEST_F(WritersTest, BothKilledAtTheRenameLeaveTheOldFile) {
    THelper a({Folder.string(), "save", "1001", std::to_string(Many), "rename"});
    ASSERT_EQ(a.ReadLine(), "paused");
    THelper b({Folder.string(), "save", "50001", std::to_string(Many), "rename"});
    ASSERT_EQ(b.ReadLine(), "paused");
    a.Kill();
    b.Kill();
    a.Wait();
    b.Wait();
    EXPECT_TRUE(Data3() == Original);
    EXPECT_EQ(Leftovers().size(), 2u);

    // The next save under the lock clears what the killed ones left.
    TRecordingMessages msgs;
    THistory history;
    THistoryFiles files(Folder);
    ASSERT_EQ(files.Lock(), 0);
    ASSERT_TRUE(files.LoadDataFile(history, 3));
    int32_t cap3 = 0, cap4 = 0;
    EXPECT_TRUE(files.SaveDataFiles(history, cap3, cap4));
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    EXPECT_TRUE(Data3() == Original);
}

TEST_F(WritersTest, LockHeldByAnotherProcessUntilItIsKilled) {
    THelper holder({Folder.string(), "lock"});
    ASSERT_EQ(holder.ReadLine(), "locked");
    THistoryFiles files(Folder);
    EXPECT_EQ(files.Lock(), FileIO::LockedByOther);

    THelper second({Folder.string(), "lock"});
    EXPECT_EQ(second.ReadLine(), ""); // it could not take the lock and ended
    EXPECT_EQ(second.Wait(), 1);

    holder.Kill();
    holder.Wait();
    EXPECT_EQ(files.Lock(), 0);
    EXPECT_TRUE(files.Locked());
}

} // namespace
