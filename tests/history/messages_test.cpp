// The message sink in force belongs to the thread that installed it.

#include "history/messages.h"
#include "support/recording_messages.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Messages, SinkIsPerThread) {
    TRecordingMessages main;
    TMessages* seenByWorker = nullptr;
    std::thread worker([&] {
        // A new thread starts with the stderr sink, not the one installed on the main thread.
        seenByWorker = &Messages();
        TRecordingMessages own;
        Messages().Warning("worker");
        EXPECT_EQ(own.warnings(), std::vector<std::string>{"worker"});
    });
    worker.join();
    EXPECT_NE(seenByWorker, &main);
    EXPECT_NE(dynamic_cast<TStderrMessages*>(seenByWorker), nullptr);
    EXPECT_TRUE(main.messages.empty());
    // The main thread's sink stayed in force while the worker had its own.
    EXPECT_EQ(&Messages(), &main);
    Messages().Warning("main");
    EXPECT_EQ(main.warnings(), std::vector<std::string>{"main"});
}

} // namespace
