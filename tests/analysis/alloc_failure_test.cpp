// Runs the prediction with an allocator that refuses the working tables, to see the real allocation
// failure path. This file replaces the global operator new, so it is a program of its own.
#include "analysis/predict.h"
#include "history_fixture.h"
#include "support/recording_messages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
// While set, every request of at least this many bytes fails.
size_t gRefuseFrom = 0;
} // namespace

void* operator new(size_t size) {
    if (gRefuseFrom != 0 && size >= gRefuseFrom)
        throw std::bad_alloc();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
namespace {
// Out of line, so that the compiler does not take the free() of a block from operator new for a mismatch.
[[gnu::noinline]] void ReleaseBlock(void* p) noexcept {
    std::free(p);
}
} // namespace
void operator delete(void* p) noexcept {
    ReleaseBlock(p);
}
void operator delete(void* p, size_t) noexcept {
    ReleaseBlock(p);
}

namespace {

TEST(PredictAllocation, WorkingTablesThatCannotBeHadGiveTheMessage) {
    THistory h;
    AddDraws(h, 3, 1, {123, 456, 789, 12});
    TRecordingMessages messages;
    messages.messages.reserve(4);
    TRanking r;
    gRefuseFrom = sizeof(TFollowPercent); // the working tables are larger than this
    const bool ok = PredictDigits(h, 0, {0, 0}, {3, -1}, 5, r);
    gRefuseFrom = 0;
    EXPECT_FALSE(ok);
    EXPECT_EQ(messages.warnings(), (std::vector<std::string>{"メモリーのアロケーションに失敗しました"}));

    // With memory to be had the same call works.
    messages.clear();
    EXPECT_TRUE(PredictDigits(h, 0, {0, 0}, {3, -1}, 5, r));
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
