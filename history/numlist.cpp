#include "history/history.h"
#include "history/messages.h"

#include <algorithm>
#include <cstdio>
#include <new>

int TNumList::IndexOf(const TNumItem* item) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

void TNumList::Add(std::unique_ptr<TNumItem> item) {
    FItems.push_back(std::move(item));
}

void TNumList::Insert(int index, std::unique_ptr<TNumItem> item) {
    FItems.insert(FItems.begin() + index, std::move(item));
}

void TNumList::Replace(int index, std::unique_ptr<TNumItem> item) {
    FItems[static_cast<size_t>(index)] = std::move(item);
}

std::unique_ptr<TNumItem> TNumList::Remove(const TNumItem* item) {
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    std::unique_ptr<TNumItem> out = std::move(FItems[static_cast<size_t>(index)]);
    FItems.erase(FItems.begin() + index);
    return out;
}

void TNumList::Clear() {
    FItems.clear();
}

bool TNumList::SetCapacity(int64_t capacity) {
    if (capacity <= 0)
        return true;
    // A preset only sizes the list in advance; one beyond any real history is not worth honouring.
    constexpr int64_t maxPreset = 10'000'000;
    const size_t wanted = static_cast<size_t>(std::min(capacity, maxPreset));
    try {
        FItems.reserve(wanted);
    } catch (const std::bad_alloc&) {
        try {
            FItems.reserve(200);
        } catch (const std::bad_alloc&) {
            return false;
        }
    } catch (const std::length_error&) {
    }
    return true;
}

namespace {
int32_t SortKey(const TNumItem* item, int kind) {
    switch (kind) {
    case 0:
        return item->Order;
    case 1:
        return item->Fig;
    case 3:
        return item->Money[mBox];
    case 4:
        return item->Money[mSetS];
    case 5:
        return item->Money[mSetB];
    case 6:
        return item->Money[mMini];
    default:
        return item->Money[mStraight];
    }
}
} // namespace

int CompareNumItems(const TNumItem* Item1, const TNumItem* Item2) {
    const TNumList* owner = Item1->Owner;
    const int kind = owner ? owner->SortKind : 0;
    const int direction = owner ? owner->SortDirection : 0;
    const int32_t k1 = SortKey(Item1, kind);
    const int32_t k2 = SortKey(Item2, kind);
    if (k1 == k2)
        return 0;
    if (direction == 0)
        return k1 < k2 ? -1 : 1;
    return k1 < k2 ? 1 : -1;
}

bool SelectRange(const THistory& history, int Game, int RangeKind, int32_t FromOrder, int32_t ToOrder,
                 int32_t DrawCount, int32_t LastOrder, std::array<int, 2>& StartIdx,
                 std::array<int, 2>& EndIdx) {
    StartIdx = {-1, -1};
    EndIdx = {-1, -1};
    for (int g = 0; g <= 1; ++g) {
        if (Game != 2 && Game != g)
            continue;
        const TNumList& list = history.ListOfGame(g);
        if (list.Empty()) {
            Messages().Warning(HistoryText::NoData);
            return false;
        }
        int& start = StartIdx[static_cast<size_t>(g)];
        int& end = EndIdx[static_cast<size_t>(g)];
        if (RangeKind == 1) {
            for (int i = 0; i < list.Count(); ++i) {
                const int32_t order = list[i]->Order;
                if (order == FromOrder)
                    start = i;
                if (order == ToOrder)
                    end = i;
                if (start >= 0 && end >= 0)
                    break;
            }
        } else if (RangeKind == 2) {
            int32_t n = 1;
            for (int i = list.Count() - 1; i >= 0; --i) {
                if (end < 0) {
                    if (LastOrder != 0 && list[i]->Order != LastOrder)
                        continue;
                    end = i;
                }
                if (n == DrawCount) {
                    start = i;
                    break;
                }
                ++n;
            }
        } else {
            Messages().Warning(HistoryText::Bug);
            return false;
        }
        if (start < 0 || end < 0 || start > end) {
            Messages().Warning(HistoryText::BadRange);
            return false;
        }
    }
    return true;
}

bool FindDigits(const THistory& history, int Game, int32_t Order, int32_t Back,
                std::array<int32_t, 4>& Digits) {
    const TNumList& list = history.ListOfGame(Game == 0 ? 0 : 1);
    const int k = Game == 0 ? 3 : 4;
    const int64_t wanted = static_cast<int64_t>(Order) - Back;
    for (int i = list.Count() - 1; i >= 0; --i) {
        const TNumItem* item = list[i];
        if (item->Order != wanted)
            continue;
        for (int d = 0; d < k; ++d)
            Digits[static_cast<size_t>(d)] = item->Digit[static_cast<size_t>(d + 1)];
        return true;
    }
    char text[96];
    std::snprintf(text, sizeof text, "第%lld回の当選データが見つかりません", static_cast<long long>(wanted));
    Messages().Warning(text);
    return false;
}
