#include "history/history.h"
#include "history/messages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <new>
#include <type_traits>

// Records of a list's blocks are trivially destroyed: leaving them is destroying them.
static_assert(std::is_trivially_destructible_v<TNumItem>);

#if defined(__SANITIZE_ADDRESS__)
#define NUMLARK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUMLARK_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef NUMLARK_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#define NUMLARK_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define NUMLARK_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define NUMLARK_POISON(address, size) ((void)(address), (void)(size))
#define NUMLARK_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace {
// Whether a pair of neighbours breaks the ascending draw order.
size_t Descends(const TNumItem* a, const TNumItem* b) {
    return a->Order >= b->Order ? 1 : 0;
}
} // namespace

TNumList::~TNumList() {
    Clear();
}

int TNumList::IndexOf(const TNumItem* item) const {
    if (!item)
        return -1;
    const int count = Count();
    if (InDrawOrder()) {
        // Each draw number stands once, at the place the search finds.
        const int i = SearchOrder(item->Order);
        return i < count && Items(i) == item ? i : -1;
    }
    for (int i = 0; i < count; ++i)
        if (Items(i) == item)
            return i;
    return -1;
}

int TNumList::SearchOrder(int32_t order) const {
    int low = 0;
    int high = Count();
    if (!InDrawOrder()) {
        while (low < high && Items(low)->Order < order)
            ++low;
        return low;
    }
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (Items(mid)->Order < order)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int TNumList::FindOrder(int64_t order) const {
    if (!InDrawOrder()) {
        for (int i = Count() - 1; i >= 0; --i)
            if (Items(i)->Order == order)
                return i;
        return -1;
    }
    if (order < INT32_MIN || order > INT32_MAX)
        return -1;
    // Each draw number stands once, where the search stops.
    const int i = SearchOrder(static_cast<int32_t>(order));
    return i < Count() && Items(i)->Order == order ? i : -1;
}

void TNumList::Relocate(size_t capacity, size_t freeBefore) {
    const size_t count = static_cast<size_t>(Count());
    if (capacity == FCapacity) {
        TNumItem** to = FBlock.get() + freeBefore;
        if (to < FBegin)
            std::move(FBegin, FEnd, to);
        else
            std::move_backward(FBegin, FEnd, to + count);
        FBegin = to;
    } else {
        std::unique_ptr<TNumItem*[]> block(new TNumItem*[capacity]);
        FBegin = std::move(FBegin, FEnd, block.get() + freeBefore) - count;
        FBlock = std::move(block);
        FCapacity = capacity;
    }
    FEnd = FBegin + count;
}

TNumItem** TNumList::OpenSlot(size_t index) {
    const size_t count = static_cast<size_t>(Count());
    TNumItem** const blockEnd = FBlock.get() + FCapacity;
    bool roomBefore = FBegin != FBlock.get();
    bool roomAfter = FEnd != blockEnd;
    // Room on the cheaper side: a run of insertions in front (or at the end) then moves nothing.
    const bool cheaperBefore = index < count - index;
    if (cheaperBefore ? !roomBefore : !roomAfter) {
        // The other side's free slots: half of them move over when they are at least as many as the
        // records (moving the records once then pays for the insertions the moved slots serve);
        // otherwise the block doubles and the side that ran out gets all the new slots, so that a list
        // that only grows at its end grows as an array does.
        const size_t freeOther =
            cheaperBefore ? static_cast<size_t>(blockEnd - FEnd) : static_cast<size_t>(FBegin - FBlock.get());
        if (freeOther >= std::max<size_t>(count, 2)) {
            Relocate(FCapacity, cheaperBefore ? freeOther / 2 : freeOther - freeOther / 2);
        } else {
            const size_t capacity = std::max<size_t>(16, FCapacity * 2);
            Relocate(capacity, cheaperBefore ? capacity - count - freeOther : freeOther);
        }
        roomBefore = roomAfter = true;
    }
    const bool before = cheaperBefore ? roomBefore : !roomAfter;
    if (before) {
        std::move(FBegin, FBegin + index, FBegin - 1);
        --FBegin;
    } else {
        std::move_backward(FBegin + index, FEnd, FEnd + 1);
        ++FEnd;
    }
    return FBegin + index;
}

void TNumList::PutLast(TNumItem* item) {
    if (FEnd == FBlock.get() + FCapacity) {
        PutAt(Count(), item);
        return;
    }
    if (FEnd != FBegin)
        FDisorder += Descends(FEnd[-1], item);
    *FEnd++ = item;
    ++FRevision;
}

void TNumList::PutAt(int index, TNumItem* item) {
    TNumItem** slot = OpenSlot(static_cast<size_t>(index));
    const bool first = slot == FBegin;
    const bool last = slot + 1 == FEnd;
    if (!first && !last)
        FDisorder -= Descends(slot[-1], slot[1]);
    if (!first)
        FDisorder += Descends(slot[-1], item);
    if (!last)
        FDisorder += Descends(item, slot[1]);
    *slot = item;
    ++FRevision;
}

void TNumList::Add(std::unique_ptr<TNumItem> item) {
    PutLast(item.get());
    item.release();
    ++FOwnAllocations;
}

void TNumList::Insert(int index, std::unique_ptr<TNumItem> item) {
    PutAt(index, item.get());
    item.release();
    ++FOwnAllocations;
}

void TNumList::MakeRecordRoom() {
    if (FFill != FFillEnd)
        return;
    // The blocks grow with the list, up to a size that wastes little of the last one.
    constexpr size_t firstBlock = 256, largestBlock = 65536;
    const size_t size =
        FRecordBlocks.empty() ? firstBlock : std::min(largestBlock, 2 * FRecordBlocks.back().Size);
    FRecordBlocks.reserve(FRecordBlocks.size() + 1);
    // Raw storage: each record is made in it as it is appended, so its pages are touched only then.
    auto* block = static_cast<TNumItem*>(::operator new(size * sizeof(TNumItem)));
    FRecordBlocks.push_back({block, size});
    FFill = block;
    FFillEnd = block + size;
}

void TNumList::AppendToFull(const TNumItem& record) {
    MakeRecordRoom();
    TNumItem* item = new (FFill) TNumItem(record);
    item->Owner = this;
    PutLast(item); // on failure the slot stays free for the next record
    ++FFill;
}

bool TNumList::AppendData(THistory& history, int32_t order, int32_t fig,
                          const std::array<int32_t, 5>& money) {
    MakeRecordRoom();
    TNumItem* item = new (FFill) TNumItem;
    if (!item->SetData(history, FKind, order, fig, money))
        return false; // the slot stays free
    item->Owner = this;
    PutLast(item); // on failure the slot stays free for the next record
    ++FFill;
    return true;
}

bool TNumList::InRecordBlock(const TNumItem* item) const {
    const std::less<const TNumItem*> before;
    for (const TRecordBlock& block : FRecordBlocks)
        if (!before(item, block.Records) && before(item, block.Records + block.Size))
            return true;
    return false;
}

void TNumList::Destroy(TNumItem* item) {
    if (InRecordBlock(item)) {
        // Its slot is not used again; under the address sanitizer a use of the destroyed record is caught
        // as for any freed one.
        NUMLARK_POISON(item, sizeof(TNumItem));
        return;
    }
    --FOwnAllocations;
    delete item;
}

void TNumList::Replace(int index, std::unique_ptr<TNumItem> item) {
    TNumItem*& slot = FBegin[index];
    if (index > 0) {
        FDisorder -= Descends(Items(index - 1), slot);
        FDisorder += Descends(Items(index - 1), item.get());
    }
    if (index + 1 < Count()) {
        FDisorder -= Descends(slot, Items(index + 1));
        FDisorder += Descends(item.get(), Items(index + 1));
    }
    TNumItem* old = slot;
    slot = item.release();
    ++FOwnAllocations;
    ++FRevision;
    Destroy(old);
}

std::unique_ptr<TNumItem> TNumList::Remove(const TNumItem* item) {
    const int index = IndexOf(item);
    if (index < 0)
        return nullptr;
    TNumItem* const record = FBegin[index];
    // A record of the list's blocks is handed back as a copy of its own.
    const bool inBlock = InRecordBlock(record);
    std::unique_ptr<TNumItem> out(inBlock ? new TNumItem(*record) : record);
    const int count = Count();
    if (index > 0)
        FDisorder -= Descends(Items(index - 1), Items(index));
    if (index + 1 < count)
        FDisorder -= Descends(Items(index), Items(index + 1));
    if (index > 0 && index + 1 < count)
        FDisorder += Descends(Items(index - 1), Items(index + 1));
    // The records on the shorter side close the slot.
    if (index < count - 1 - index) {
        std::move_backward(FBegin, FBegin + index, FBegin + index + 1);
        ++FBegin;
    } else {
        std::move(FBegin + index + 1, FEnd, FBegin + index);
        --FEnd;
    }
    if (inBlock)
        Destroy(record);
    else
        --FOwnAllocations;
    ++FRevision;
    return out;
}

void TNumList::Clear() {
    if (FBegin != FEnd)
        ++FRevision;
    // Records of the blocks go with their blocks; only the others are freed one by one. Those are
    // typically the draws stored since the list was read, at its end: the search stops once all are found.
    for (TNumItem** p = FEnd; FOwnAllocations > 0 && p != FBegin;) {
        --p;
        if (!InRecordBlock(*p)) {
            delete *p;
            --FOwnAllocations;
        }
    }
    for (const TRecordBlock& block : FRecordBlocks) {
        NUMLARK_UNPOISON(block.Records, block.Size * sizeof(TNumItem));
        ::operator delete(block.Records);
    }
    FRecordBlocks.clear();
    FFill = FFillEnd = nullptr;
    FBegin = FEnd = FBlock.get();
    FDisorder = 0;
}

bool TNumList::SetCapacity(int64_t capacity) {
    if (capacity <= 0)
        return true;
    // A preset only sizes the list in advance; one beyond any real history is not worth honouring.
    constexpr int64_t maxPreset = 10'000'000;
    const size_t wanted = static_cast<size_t>(std::min(capacity, maxPreset));
    if (wanted <= FCapacity)
        return true;
    try {
        // The records at the front: a preset is made for the history file, which is read by appending.
        Relocate(wanted, 0);
    } catch (const std::bad_alloc&) {
        try {
            if (FCapacity < 200)
                Relocate(200, 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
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
        if (RangeKind == 1 && list.InDrawOrder()) {
            // Each draw number stands at most once: where the scan below would find it.
            start = list.FindOrder(FromOrder);
            end = list.FindOrder(ToOrder);
        } else if (RangeKind == 1) {
            for (int i = 0; i < list.Count(); ++i) {
                const int32_t order = list[i]->Order;
                if (order == FromOrder)
                    start = i;
                if (order == ToOrder)
                    end = i;
                if (start >= 0 && end >= 0)
                    break;
            }
        } else if (RangeKind == 2 && list.InDrawOrder()) {
            // The end record counts as the first of the DrawCount draws, so the start lies DrawCount - 1
            // records before it, when there are that many.
            end = LastOrder == 0 ? list.Count() - 1 : list.FindOrder(LastOrder);
            if (end >= 0 && DrawCount >= 1 && DrawCount <= end + 1)
                start = end - (DrawCount - 1);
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
    if (const int i = list.FindOrder(wanted); i >= 0) {
        const TNumItem* item = list[i];
        for (int d = 0; d < k; ++d)
            Digits[static_cast<size_t>(d)] = item->Digit[static_cast<size_t>(d + 1)];
        return true;
    }
    char text[96];
    std::snprintf(text, sizeof text, "第%lld回の当選データが見つかりません", static_cast<long long>(wanted));
    Messages().Warning(text);
    return false;
}
