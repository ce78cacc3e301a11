// AddToList when the list cannot grow: the warning, the result -1, the list as it was and the refused
// record destroyed. This file replaces the global operator new, so it is a program of its own.
#include "history/history.h"
#include "support/recording_messages.h"
#include "support/refusing_allocator.h"

#include <gtest/gtest.h>

#include <new>

namespace {

constexpr int Slots = 16;

struct TGrowCase {
    const char* name;
    int32_t order; // the draw number of the record that does not fit
};

class AddToListOutOfMemory : public ::testing::TestWithParam<TGrowCase> {};

TEST_P(AddToListOutOfMemory, WarnsAndLeavesTheListAsItWas) {
    THistory h;
    ASSERT_TRUE(h.NumList3.SetCapacity(Slots));
    ASSERT_EQ(h.NumList3.Capacity(), static_cast<size_t>(Slots));
    // Draws 10, 20, ..., 160: the list is full, so one more record needs a larger block of slots.
    for (int32_t i = 1; i <= Slots; ++i) {
        auto item = std::make_unique<TNumItem>();
        ASSERT_TRUE(item->SetData(h, 3, i * 10, 123, {1000, -1, -1, -1, -1}));
        ASSERT_EQ(AddToList(std::move(item)), i - 1);
    }
    ASSERT_EQ(h.NumList3.Capacity(), static_cast<size_t>(Slots));
    std::vector<const TNumItem*> before;
    for (int i = 0; i < h.NumList3.Count(); ++i)
        before.push_back(h.NumList3[i]);

    auto item = std::make_unique<TNumItem>();
    ASSERT_TRUE(item->SetData(h, 3, GetParam().order, 456, {2000, -1, -1, -1, -1}));
    TRecordingMessages messages;
    messages.messages.reserve(4);
    RefusingAllocator::Watched = item.get();
    RefusingAllocator::WatchedFreed = false;
    RefusingAllocator::RefuseFrom =
        sizeof(TNumItem*) * Slots + 1; // records still fit, a larger slot block does not
    const int index = AddToList(std::move(item));
    RefusingAllocator::RefuseFrom = 0;
    RefusingAllocator::Watched = nullptr;

    EXPECT_EQ(index, -1);
    EXPECT_EQ(messages.warnings(), std::vector<std::string>{"メモリーが足りなくなりました"});
    EXPECT_TRUE(RefusingAllocator::WatchedFreed);
    ASSERT_EQ(h.NumList3.Count(), Slots);
    for (int i = 0; i < Slots; ++i)
        EXPECT_EQ(h.NumList3[i], before[static_cast<size_t>(i)]) << i;

    // With memory to be had the same kind of record is stored.
    messages.clear();
    auto again = std::make_unique<TNumItem>();
    ASSERT_TRUE(again->SetData(h, 3, GetParam().order, 456, {2000, -1, -1, -1, -1}));
    EXPECT_GE(AddToList(std::move(again)), 0);
    EXPECT_EQ(h.NumList3.Count(), Slots + 1);
    EXPECT_TRUE(messages.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Growth, AddToListOutOfMemory,
                         ::testing::Values(TGrowCase{"append_newest", 500}, TGrowCase{"insert_oldest", 5},
                                           TGrowCase{"insert_between", 55}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
