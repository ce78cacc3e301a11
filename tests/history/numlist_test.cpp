#include "history/history.h"
#include "support/recording_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

namespace {
std::unique_ptr<TNumItem> Draw(THistory& h, int kind, int32_t order, int32_t fig = 123,
                               int32_t straight = -1) {
    auto item = std::make_unique<TNumItem>();
    EXPECT_TRUE(item->SetData(h, kind, order, fig, {straight, -1, -1, -1, -1}));
    return item;
}

std::vector<int32_t> Orders(const TNumList& list) {
    std::vector<int32_t> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]->Order);
    return out;
}

// A history whose Numbers 3 and Numbers 4 lists both hold draws from..to.
void Fill(THistory& h, int32_t from, int32_t to) {
    for (int32_t order = from; order <= to; ++order) {
        AddToList(Draw(h, 3, order, order % 1000));
        AddToList(Draw(h, 4, order, order % 10000));
    }
}

TEST(AddToList, KeepsDrawOrderAndReplaces) {
    THistory h;
    EXPECT_EQ(AddToList(Draw(h, 3, 10)), 0);
    EXPECT_EQ(AddToList(Draw(h, 3, 12)), 1);
    EXPECT_EQ(AddToList(Draw(h, 3, 11)), 1);
    EXPECT_EQ(Orders(h.NumList3), (std::vector<int32_t>{10, 11, 12}));
    EXPECT_TRUE(h.NumList4.Empty());

    // A second record for draw 11 takes the place of the first.
    auto replacement = Draw(h, 3, 11, 999);
    TNumItem* raw = replacement.get();
    EXPECT_EQ(AddToList(std::move(replacement)), 1);
    EXPECT_EQ(h.NumList3.Count(), 3);
    EXPECT_EQ(h.NumList3[1], raw);
    EXPECT_EQ(h.NumList3[1]->Fig, 999);

    EXPECT_EQ(AddToList(Draw(h, 3, 5)), 0);
    EXPECT_EQ(AddToList(Draw(h, 3, 12, 1)), 3);
    EXPECT_EQ(Orders(h.NumList3), (std::vector<int32_t>{5, 10, 11, 12}));
}

TEST(NumList, RemoveAndCapacity) {
    THistory h;
    Fill(h, 1, 3);
    TNumItem* middle = h.NumList3[1];
    auto removed = h.NumList3.Remove(middle);
    EXPECT_EQ(removed.get(), middle);
    EXPECT_EQ(Orders(h.NumList3), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(h.NumList3.Remove(middle), nullptr);

    // Presets that make no sense never fail the list.
    for (int64_t preset : {int64_t{-5}, int64_t{0}, int64_t{200}, int64_t{1} << 40})
        EXPECT_TRUE(h.NumList4.SetCapacity(preset)) << preset;
    EXPECT_GE(h.NumList4.Capacity(), 200u);
}

// The list against a plain vector that stores by the scan from index 0: every AddToList gives the index
// the scan gives, the records stand in the same order, the draw-order flag tells the truth, and every
// record is found where it stands. Patterns that move the free slots of the list around: appending,
// inserting in front, inserting near one place, random places, removals, and lists that a history file
// loaded out of order or with a draw number twice.
struct TListPattern {
    const char* name;
    std::vector<int32_t> loaded; // appended as a history file is read, before any AddToList
    int count;                   // records then stored by AddToList
    int32_t (*order)(int i, uint32_t& seed);
    int removeEvery;       // after every n-th store the record at the middle is removed (0: never)
    bool appended = false; // the loaded records are copies in the list's blocks (Append), as a file is read
};

// step, 2 step, ... up to last.
std::vector<int32_t> Multiples(int32_t step, int32_t last) {
    std::vector<int32_t> out;
    for (int32_t v = step; v <= last; v += step)
        out.push_back(v);
    return out;
}

void PrintTo(const TListPattern& p, std::ostream* os) {
    *os << p.name;
}

int32_t Ascending(int i, uint32_t&) {
    return i + 1;
}
int32_t NewestFirst(int i, uint32_t&) {
    return 100000 - i;
}
int32_t AroundTheMiddle(int i, uint32_t&) {
    return i % 2 == 0 ? 50000 + i : 50000 - i;
}
int32_t Random(int, uint32_t& seed) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>((seed >> 8) % 400); // many draw numbers come again: replacements
}

class ListAgainstScan : public ::testing::TestWithParam<TListPattern> {};

TEST_P(ListAgainstScan, SameIndexesAndOrder) {
    const TListPattern& p = GetParam();
    THistory h;
    std::vector<int32_t> reference;
    for (int32_t order : p.loaded) {
        if (p.appended)
            h.NumList3.Append(*Draw(h, 3, order));
        else
            h.NumList3.Add(Draw(h, 3, order));
        reference.push_back(order);
    }
    auto strictlyAscending = [&] {
        return std::adjacent_find(reference.begin(), reference.end(), std::greater_equal<int32_t>()) ==
               reference.end();
    };
    uint32_t seed = 7;
    for (int i = 0; i < p.count; ++i) {
        const int32_t order = p.order(i, seed);
        // The insertion rule by the scan from the front.
        int expected;
        if (reference.empty() || reference.back() < order) {
            reference.push_back(order);
            expected = static_cast<int>(reference.size()) - 1;
        } else {
            const auto at =
                std::find_if(reference.begin(), reference.end(), [&](int32_t o) { return o >= order; });
            expected = static_cast<int>(at - reference.begin());
            if (*at != order)
                reference.insert(at, order);
        }
        ASSERT_EQ(AddToList(Draw(h, 3, order, i % 1000)), expected) << "store " << i << " of " << order;
        ASSERT_EQ(h.NumList3[expected]->Fig, i % 1000); // the new record, also in place of an old one
        if (p.removeEvery && i % p.removeEvery == p.removeEvery - 1) {
            const int middle = h.NumList3.Count() / 2;
            ASSERT_TRUE(h.NumList3.Remove(h.NumList3[middle]));
            reference.erase(reference.begin() + middle);
        }
        ASSERT_EQ(h.NumList3.InDrawOrder(), strictlyAscending()) << "store " << i;
    }
    ASSERT_EQ(Orders(h.NumList3), reference);
    for (int i = 0; i < h.NumList3.Count(); ++i) {
        // Where the scan from the front stops (in draw order: at the record itself).
        const int scan = static_cast<int>(
            std::find_if(reference.begin(), reference.end(), [&](int32_t o) { return o >= reference[i]; }) -
            reference.begin());
        EXPECT_EQ(h.NumList3.IndexOf(h.NumList3[i]), i);
        EXPECT_EQ(h.NumList3.SearchOrder(reference[i]), scan);
        // Where the scan from the last index downward stops: the newest record of that draw number.
        const int newest = static_cast<int>(
            reference.rend() - std::find(reference.rbegin(), reference.rend(), reference[i]) - 1);
        EXPECT_EQ(h.NumList3.FindOrder(reference[i]), newest);
        if (h.NumList3.InDrawOrder()) {
            EXPECT_EQ(h.NumList3.SearchOrder(reference[i] + 1), i + 1);
        }
    }
    for (int64_t missing : {int64_t{-1}, int64_t{1} << 40, -(int64_t{1} << 40)})
        EXPECT_EQ(h.NumList3.FindOrder(missing), -1) << missing;
    TNumItem stranger;
    EXPECT_EQ(h.NumList3.IndexOf(&stranger), -1);
    EXPECT_EQ(h.NumList3.IndexOf(nullptr), -1);
    EXPECT_GE(h.NumList3.Capacity(), static_cast<size_t>(h.NumList3.Count()));
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ListAgainstScan,
    ::testing::Values(TListPattern{"ascending", {}, 300, Ascending, 0},
                      TListPattern{"newest_first", {}, 300, NewestFirst, 0},
                      TListPattern{"newest_first_after_a_history", {1, 2, 3}, 300, NewestFirst, 0},
                      TListPattern{"around_the_middle", {}, 300, AroundTheMiddle, 0},
                      TListPattern{"random_with_replacements", {}, 1000, Random, 0},
                      TListPattern{"random_with_removals", {}, 1000, Random, 3},
                      TListPattern{"loaded_out_of_order", {500, 300, 700, 100}, 1000, Random, 0},
                      TListPattern{"loaded_with_a_draw_twice", {100, 200, 200, 300}, 1000, Random, 0},
                      TListPattern{"disorder_removed_again", {10, 5, 20}, 3, Ascending, 1},
                      TListPattern{"appended_then_replaced_and_removed", Multiples(3, 1200), 1000, Random, 3,
                                   true},
                      TListPattern{"appended_out_of_order", {500, 300, 700, 100}, 300, Random, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Records appended into the list's blocks are records like any other: their owner is the list, a
// replacement destroys them, Remove hands back an equal record of the caller's own, and the list can be
// cleared and filled again (the sanitizer build checks that nothing leaks or is freed twice).
TEST(NumList, AppendedRecordsAreRecordsLikeAnyOther) {
    THistory h;
    for (int round = 0; round < 2; ++round) {
        for (int32_t order = 1; order <= 1000; ++order) // several blocks
            h.NumList4.Append(*Draw(h, 4, order, order % 10000, 1000 + order));
        ASSERT_EQ(h.NumList4.Count(), 1000);
        EXPECT_TRUE(h.NumList4.InDrawOrder());
        for (int i = 0; i < 1000; i += 111) {
            EXPECT_EQ(h.NumList4[i]->Owner, &h.NumList4);
            EXPECT_EQ(h.NumList4[i]->Money[0], 1001 + i);
            EXPECT_EQ(h.NumList4.IndexOf(h.NumList4[i]), i);
        }
        // A correction of an appended draw, and a newer draw of its own allocation.
        EXPECT_EQ(AddToList(Draw(h, 4, 500, 4321)), 499);
        EXPECT_EQ(h.NumList4[499]->Fig, 4321);
        EXPECT_EQ(AddToList(Draw(h, 4, 1001, 1)), 1000);

        TNumItem* appended = h.NumList4[9];
        const std::unique_ptr<TNumItem> removed = h.NumList4.Remove(appended);
        ASSERT_TRUE(removed);
        EXPECT_EQ(removed->Order, 10);
        EXPECT_EQ(removed->Digit, (std::array<int32_t, 5>{0, 0, 0, 1, 0}));
        EXPECT_EQ(removed->Owner, &h.NumList4);
        TNumItem* own = h.NumList4[h.NumList4.FindOrder(500)]; // the correction, an allocation of its own
        EXPECT_EQ(h.NumList4.Remove(own).get(), own);
        EXPECT_EQ(h.NumList4.Count(), 999);
        EXPECT_EQ(h.NumList4.FindOrder(10), -1);
        EXPECT_EQ(h.NumList4.FindOrder(11), 9);
        if (round == 0)
            h.NumList4.Clear();
    }
}

TEST(NumList, DisorderFollowsReplaceAndClear) {
    THistory h;
    for (int32_t order : {10, 20, 30})
        h.NumList3.Add(Draw(h, 3, order));
    EXPECT_TRUE(h.NumList3.InDrawOrder());
    h.NumList3.Replace(1, Draw(h, 3, 40)); // 10 40 30
    EXPECT_FALSE(h.NumList3.InDrawOrder());
    h.NumList3.Replace(1, Draw(h, 3, 25)); // 10 25 30
    EXPECT_TRUE(h.NumList3.InDrawOrder());
    h.NumList3.Insert(0, Draw(h, 3, 10)); // 10 10 25 30
    EXPECT_FALSE(h.NumList3.InDrawOrder());
    h.NumList3.Clear();
    EXPECT_TRUE(h.NumList3.InDrawOrder());
    EXPECT_TRUE(h.NumList3.Empty());
    h.NumList3.Add(Draw(h, 3, 5));
    EXPECT_EQ(Orders(h.NumList3), (std::vector<int32_t>{5}));
}

TEST(CompareNumItems, KeysAndDirections) {
    THistory h;
    TNumItem a, b;
    ASSERT_TRUE(a.SetData(h, 3, 1, 123, {5000, 1, 1, 1, 1}));
    ASSERT_TRUE(b.SetData(h, 3, 2, 45, {-1, 5, 5, 5, 5}));
    h.NumList3.SortKind = 2;
    h.NumList3.SortDirection = 1;
    EXPECT_EQ(CompareNumItems(&a, &b), -1); // 5000 before unknown when descending
    h.NumList3.SortDirection = 0;
    EXPECT_EQ(CompareNumItems(&a, &b), 1);
    h.NumList3.SortKind = 0;
    EXPECT_EQ(CompareNumItems(&a, &b), -1);
    h.NumList3.SortKind = 1;
    EXPECT_EQ(CompareNumItems(&a, &b), 1);
    h.NumList3.SortKind = 6;
    EXPECT_EQ(CompareNumItems(&a, &b), -1);
    h.NumList3.SortKind = 99; // falls back to the Straight
    EXPECT_EQ(CompareNumItems(&a, &b), 1);

    TNumItem c;
    ASSERT_TRUE(c.SetData(h, 3, 3, 1, {5000, 1, 1, 1, 1}));
    h.NumList3.SortKind = 2;
    for (uint8_t dir : {0, 1}) {
        h.NumList3.SortDirection = dir;
        EXPECT_EQ(CompareNumItems(&a, &c), 0);
    }
}

struct RangeCase {
    const char* name;
    int game;
    int kind;
    int32_t from, to, count, last;
    bool ok;
    int start, end;
    const char* warning; // nullptr: none
};

class SelectRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SelectRangeTest, OnDraws100To120) {
    const auto& c = GetParam();
    THistory h;
    Fill(h, 100, 120);
    TRecordingMessages rec;
    std::array<int, 2> start{}, end{};
    EXPECT_EQ(SelectRange(h, c.game, c.kind, c.from, c.to, c.count, c.last, start, end), c.ok);
    if (c.ok) {
        const size_t g = c.game == 2 ? 1 : static_cast<size_t>(c.game);
        EXPECT_EQ(start[g], c.start);
        EXPECT_EQ(end[g], c.end);
        if (c.game == 0) {
            EXPECT_EQ(start[1], -1);
            EXPECT_EQ(end[1], -1);
        }
        EXPECT_TRUE(rec.messages.empty());
    } else {
        EXPECT_EQ(rec.warnings(), std::vector<std::string>{c.warning});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SelectRangeTest,
    ::testing::Values(RangeCase{"orders", 0, 1, 100, 105, 0, 0, true, 0, 5, nullptr},
                      RangeCase{"one_draw", 1, 1, 107, 107, 0, 0, true, 7, 7, nullptr},
                      RangeCase{"both_games", 2, 1, 100, 120, 0, 0, true, 0, 20, nullptr},
                      RangeCase{"reversed", 0, 1, 105, 100, 0, 0, false, 0, 0, HistoryText::BadRange},
                      RangeCase{"from_missing", 0, 1, 99, 105, 0, 0, false, 0, 0, HistoryText::BadRange},
                      RangeCase{"latest_five", 0, 2, 0, 0, 5, 0, true, 16, 20, nullptr},
                      RangeCase{"five_ending_110", 1, 2, 0, 0, 5, 110, true, 6, 10, nullptr},
                      RangeCase{"latest_one", 0, 2, 0, 0, 1, 0, true, 20, 20, nullptr},
                      RangeCase{"all_21", 0, 2, 0, 0, 21, 0, true, 0, 20, nullptr},
                      RangeCase{"too_many", 0, 2, 0, 0, 30, 0, false, 0, 0, HistoryText::BadRange},
                      RangeCase{"zero_count", 0, 2, 0, 0, 0, 0, false, 0, 0, HistoryText::BadRange},
                      RangeCase{"last_missing", 0, 2, 0, 0, 5, 500, false, 0, 0, HistoryText::BadRange},
                      RangeCase{"wrong_kind", 0, 3, 0, 0, 5, 0, false, 0, 0, HistoryText::Bug}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectRange, BothGamesNeedBothLists) {
    THistory h;
    for (int32_t order = 100; order <= 120; ++order)
        AddToList(Draw(h, 3, order));
    TRecordingMessages rec;
    std::array<int, 2> start{}, end{};
    EXPECT_FALSE(SelectRange(h, 2, 1, 100, 105, 0, 0, start, end));
    EXPECT_EQ(rec.warnings(), std::vector<std::string>{HistoryText::NoData});
    rec.clear();
    EXPECT_TRUE(SelectRange(h, 0, 1, 100, 105, 0, 0, start, end));
    EXPECT_FALSE(SelectRange(h, 1, 2, 0, 0, 1, 0, start, end));
    EXPECT_EQ(rec.warnings(), std::vector<std::string>{HistoryText::NoData});
}

// A Numbers 3 list as a history file written by hand may leave it: draw 105 twice and 103, 104 after it.
// A range ends at the newest record of its draw number and begins where the scan from index 0 meets its
// first draw; FindDigits takes the newest record.
class OutOfOrderRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(OutOfOrderRangeTest, AsTheScansFindThem) {
    const auto& c = GetParam();
    THistory h;
    const int32_t orders[] = {100, 101, 102, 105, 103, 104, 105, 106};
    for (int32_t order : orders)
        h.NumList3.Add(Draw(h, 3, order));
    ASSERT_FALSE(h.NumList3.InDrawOrder());
    TRecordingMessages rec;
    std::array<int, 2> start{}, end{};
    EXPECT_EQ(SelectRange(h, c.game, c.kind, c.from, c.to, c.count, c.last, start, end), c.ok);
    if (c.ok) {
        EXPECT_EQ(start[0], c.start);
        EXPECT_EQ(end[0], c.end);
        EXPECT_TRUE(rec.messages.empty());
    } else {
        EXPECT_EQ(rec.warnings(), std::vector<std::string>{c.warning});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, OutOfOrderRangeTest,
    ::testing::Values(
        RangeCase{"orders_end_at_first_105", 0, 1, 101, 105, 0, 0, true, 1, 3, nullptr},
        RangeCase{"orders_backwards_in_file_order", 0, 1, 105, 103, 0, 0, true, 3, 4, nullptr},
        RangeCase{"orders_from_missing", 0, 1, 99, 105, 0, 0, false, 0, 0, HistoryText::BadRange},
        RangeCase{"three_ending_at_newest_105", 0, 2, 0, 0, 3, 105, true, 4, 6, nullptr},
        RangeCase{"latest_two", 0, 2, 0, 0, 2, 0, true, 6, 7, nullptr},
        RangeCase{"all_ending_at_106", 0, 2, 0, 0, 8, 106, true, 0, 7, nullptr},
        RangeCase{"too_many_ending_at_105", 0, 2, 0, 0, 8, 105, false, 0, 0, HistoryText::BadRange},
        RangeCase{"last_missing", 0, 2, 0, 0, 1, 107, false, 0, 0, HistoryText::BadRange}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindDigits, TakesTheNewestRecordOfADrawNumber) {
    THistory h;
    for (auto [order, fig] : {std::pair{104, 111}, {105, 555}, {103, 333}, {105, 556}, {106, 666}})
        h.NumList3.Add(Draw(h, 3, order, fig));
    ASSERT_FALSE(h.NumList3.InDrawOrder());
    TRecordingMessages rec;
    std::array<int32_t, 4> digits{};
    ASSERT_TRUE(FindDigits(h, 0, 106, 1, digits));
    EXPECT_EQ(digits[2], 6);
    ASSERT_TRUE(FindDigits(h, 0, 106, 3, digits));
    EXPECT_EQ(digits[0], 3);
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_FALSE(FindDigits(h, 0, 106, -1, digits));
    EXPECT_EQ(rec.warnings(), std::vector<std::string>{"第107回の当選データが見つかりません"});
}

TEST(FindDigits, CountsBackByDrawNumber) {
    THistory h;
    TRecordingMessages rec;
    AddToList(Draw(h, 4, 118, 4321));
    AddToList(Draw(h, 4, 119, 1234));
    AddToList(Draw(h, 4, 120, 5678));
    AddToList(Draw(h, 3, 119, 98));
    std::array<int32_t, 4> digits{};
    ASSERT_TRUE(FindDigits(h, 1, 120, 1, digits));
    EXPECT_EQ(digits, (std::array<int32_t, 4>{1, 2, 3, 4}));
    ASSERT_TRUE(FindDigits(h, 0, 120, 1, digits));
    EXPECT_EQ((std::array<int32_t, 3>{digits[0], digits[1], digits[2]}), (std::array<int32_t, 3>{0, 9, 8}));
    EXPECT_TRUE(rec.messages.empty());

    h.NumList4.Remove(h.NumList4[1]);
    EXPECT_FALSE(FindDigits(h, 1, 120, 1, digits));
    EXPECT_EQ(rec.warnings(), std::vector<std::string>{"第119回の当選データが見つかりません"});

    // A wanted draw number beyond 32 bits is never found, and the warning names it in full.
    rec.clear();
    EXPECT_FALSE(FindDigits(h, 1, INT32_MIN, 1, digits));
    EXPECT_EQ(rec.warnings(), std::vector<std::string>{"第-2147483649回の当選データが見つかりません"});
}
} // namespace
