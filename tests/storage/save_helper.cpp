// A second writer for the tests of concurrent saves: another process that saves Data3.lkd of a folder
// (or holds its lock) and can stop at a chosen step of the save until the test lets it go on or kills it.
//
//   save_helper FOLDER save FIRST COUNT PAUSE   loads Data3.lkd (without the lock), adds COUNT draws
//                                               numbered from FIRST and saves; PAUSE is "none",
//                                               "write2" (before the second block is written) or
//                                               "rename" (the new file is complete, the rename is next)
//   save_helper FOLDER lock                     takes the folder lock and holds it
//
// At a pause, and once the lock is held, it prints "paused" or "locked" on a line of its own and waits
// for a line on its standard input. Exit status 0 when the save (or the lock) succeeded, 1 otherwise.

#include "history/messages.h"
#include "storage/datafiles.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

void WaitForTheTest(const char* word) {
    std::cout << word << std::endl;
    std::string line;
    std::getline(std::cin, line);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3)
        return 2;
    const std::filesystem::path folder = argv[1];
    const std::string mode = argv[2];
    THistoryFiles files(folder);
    if (mode == "lock") {
        if (files.Lock() != 0)
            return 1;
        WaitForTheTest("locked");
        return 0;
    }
    if (mode != "save" || argc != 6)
        return 2;
    const int first = std::atoi(argv[3]);
    const int count = std::atoi(argv[4]);
    const std::string pause = argv[5];

    THistory history;
    files.LoadDataFile(history, 3);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<TNumItem>();
        if (!item->SetData(history, 3, first + i, (first + i) % 1000, {90000 + i % 1000, -1, -1, -1, -1}) ||
            AddToList(std::move(item)) < 0)
            return 1;
    }
    int writes = 0;
    files.SetStepHook([&](THistoryFiles::TStep step) {
        if ((pause == "write2" && step == THistoryFiles::TStep::Write && ++writes == 2) ||
            (pause == "rename" && step == THistoryFiles::TStep::Rename))
            WaitForTheTest("paused");
        return 0;
    });
    int32_t cap3 = 0, cap4 = 0;
    return files.SaveDataFiles(history, cap3, cap4) ? 0 : 1;
}
