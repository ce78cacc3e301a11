#pragma once
// Draw records and the history list of each game.
//
// A TNumItem is one draw of Numbers 3 or Numbers 4; a TNumList is the history of one game, kept in
// ascending draw number, owning its records. THistory holds the two lists NumList3 and NumList4; every
// operation that has to pick a game's list takes the THistory it works on, so each part of the program
// (and each test) can use lists of its own.

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

class TNumList;
class THistory;

// Payout indexes of TNumItem::Money.
enum TMoneyIndex { mStraight = 0, mBox = 1, mSetS = 2, mSetB = 3, mMini = 4 };

class TNumItem {
public:
    TNumList* Owner = nullptr;      // the list of the record's game (not owned)
    int32_t Order = 0;              // draw number
    int32_t Fig = 0;                // winning number: 0..999 (Numbers 3) or 0..9999 (Numbers 4)
    std::array<int32_t, 5> Digit{}; // Digit[1..4], leftmost first; Digit[4] = -1 for Numbers 3; [0] unused
    std::array<int32_t, 5> Money{}; // payouts by TMoneyIndex, -1 = unknown; Money[4] = -1 for Numbers 4

    // Fills the record from integers. Kind 3 is Numbers 3, any other value Numbers 4. Fails (record
    // unchanged) when Fig is out of range for the game. Missing payouts are estimated from the Straight.
    bool SetData(THistory& history, int Kind, int32_t order, int32_t fig,
                 const std::array<int32_t, 5>& money);

    // Fills the record from texts (optionally signed decimal integers; the winning number exactly Kind
    // digits). Owner is set before any check. Fails on a wrong winning-number length or a text that does
    // not convert (including one that does not fit 32 bits); fields set before the failure keep their values.
    bool SetDataText(THistory& history, int Kind, std::string_view OrderStr, std::string_view NumStr,
                     std::string_view StraightStr, std::string_view BoxStr, std::string_view SetSStr,
                     std::string_view SetBStr, std::string_view MiniStr);

    std::string OrderText() const;       // "第%d回"
    std::string FigText(int Kind) const; // "%.3d" or "%.4d"
    std::string MoneyText(int i) const;  // "***" when unknown, else digits grouped by ","

    // 3 or 4, from the owner (4 when there is none).
    int Kind() const;
};

// Number of distinct arrangements of the first Kind digits of NumText: 6, 3 or -1 (all equal) for
// Numbers 3; 24, 12, 6, 4 or -1 for Numbers 4; 0 for a pattern that cannot occur.
int CalcBoxCount(int Kind, std::string_view NumText);

// Estimates Box, Set-Straight, Set-Box and Mini from the Straight payout (all -1 when it is unknown).
// Writes all four outputs; false only when CalcBoxCount gives 0 (nothing changed then).
bool EstimateMoney(int Kind, std::string_view NumText, int32_t Straight, int32_t& Box, int32_t& SetS,
                   int32_t& SetB, int32_t& Mini);

// Parses an optionally signed decimal integer that fits 32 bits; the whole text must convert.
bool ParseInt32(std::string_view text, int32_t& value);

// Stores a filled record in its Owner: appended when it is the newest, inserted in draw order, or put in
// place of the record with the same draw number (which is destroyed). Returns the record's index, or -1
// after the warning "メモリーが足りなくなりました" when memory ran out (the record is destroyed then).
int AddToList(std::unique_ptr<TNumItem> item);

class TNumList {
public:
    explicit TNumList(int Kind) : FKind(Kind == 3 ? 3 : 4) {}
    ~TNumList();
    TNumList(const TNumList&) = delete;
    TNumList& operator=(const TNumList&) = delete;

    uint8_t SortKind = 0;      // key of CompareNumItems (0 Order, 1 Fig, 2..6 Money[0..4])
    uint8_t SortDirection = 0; // 0 ascending, 1 descending

    int Kind() const { return FKind; }
    int Count() const { return static_cast<int>(FEnd - FBegin); }
    bool Empty() const { return FEnd == FBegin; }
    TNumItem* Items(int index) const { return FBegin[index]; }
    TNumItem* operator[](int index) const { return Items(index); }
    TNumItem* Last() const { return Items(Count() - 1); }
    // The index of the record, or -1 when it is not in the list.
    int IndexOf(const TNumItem* item) const;

    // True when the records stand in strictly ascending draw order, as AddToList keeps them. A history
    // file is read by appending in file order, so a list loaded from a file written by hand may not.
    bool InDrawOrder() const { return FDisorder == 0; }
    // The index of the first record whose draw number is not smaller than order, or Count() when there
    // is none: where a scan from index 0 would stop. A binary search when the list is in draw order, the
    // scan otherwise.
    int SearchOrder(int32_t order) const;
    // The index of the newest record (the highest index) whose draw number is order, or -1 when there is
    // none: what a scan from the last index downward finds. A binary search when the list is in draw
    // order, the scan otherwise.
    int FindOrder(int64_t order) const;

    // Plain list operations; they take ownership. They throw std::bad_alloc when memory runs out, and
    // the list is unchanged then.
    void Add(std::unique_ptr<TNumItem> item);
    void Insert(int index, std::unique_ptr<TNumItem> item);
    void Replace(int index, std::unique_ptr<TNumItem> item); // the old record is destroyed
    // Appends a copy of a filled record, with this list as its Owner, made in the list's own blocks of
    // records instead of an allocation of its own: how a whole history comes in (a history file, a copy
    // of a list), so that reading it allocates a block per many records and the list frees them by the
    // block. Such a record is a record like any other: replacing it destroys it, Remove hands back a copy
    // of it. Throws std::bad_alloc, and the list is unchanged then.
    inline void Append(const TNumItem& record);
    // Appends the record that TNumItem::SetData makes of the values, made in place in the list's blocks
    // (the history file's reader: no copy of a record for every draw). False, and the list unchanged,
    // when SetData refuses the values; std::bad_alloc as Append.
    bool AppendData(THistory& history, int32_t order, int32_t fig, const std::array<int32_t, 5>& money);
    // Removes the record from the list and hands it back (empty when it is not in the list). The record
    // handed back is the one given, or an equal copy of it when it stood in the list's blocks (the
    // original is destroyed then); std::bad_alloc when that copy cannot be made (the list unchanged).
    std::unique_ptr<TNumItem> Remove(const TNumItem* item);
    void Clear();

    // Counts the changes of the list's records: every Add, Insert, Append, Replace, removal and the Clear of
    // a list that held records. A history file whose list did not change since it was read is left as it is
    // at the save.
    uint64_t Revision() const { return FRevision; }

    // Presets the number of slots. A negative or zero preset does nothing; a preset larger than memory
    // allows is ignored. Returns false only when even a modest reservation failed.
    bool SetCapacity(int64_t capacity);
    size_t Capacity() const { return FCapacity; }

private:
    // Frees the slot at index, moving the records before it one slot down or those from it one slot up,
    // whichever are fewer and have room; makes room first when needed. Throws std::bad_alloc before
    // changing anything. Returns the free slot.
    TNumItem** OpenSlot(size_t index);
    // Moves the records into a block of the given size (the same block when it is large enough), with
    // the free slots split before and after them as given.
    void Relocate(size_t capacity, size_t freeBefore);
    // Put a record into the list at its end or at index, without taking ownership; they throw
    // std::bad_alloc before changing anything.
    void PutLast(TNumItem* item);
    void PutAt(int index, TNumItem* item);
    // Append once the last block of records or the block of slots is full: makes room, then appends.
    void AppendToFull(const TNumItem& record);
    // Starts a new block of records when the last one is full (FFill at free storage then).
    void MakeRecordRoom();
    // Whether a record stands in one of the list's blocks of records.
    bool InRecordBlock(const TNumItem* item) const;
    // Destroys a record that has left the list.
    void Destroy(TNumItem* item);

    int FKind;
    // The records, owned, stand in [FBegin, FEnd) inside a block of FCapacity slots, with free slots
    // before and after them: records are read in place as from an array, appending and inserting in
    // front cost the same (a file listed newest first puts every record in front), and an insertion or
    // removal inside moves the records on its shorter side.
    std::unique_ptr<TNumItem*[]> FBlock;
    size_t FCapacity = 0;
    TNumItem** FBegin = nullptr;
    TNumItem** FEnd = nullptr;
    // Adjacent pairs of records whose draw numbers do not ascend; kept by every change.
    size_t FDisorder = 0;
    // The blocks of records made by Append (raw storage, a record made in it as it is appended), the
    // free part of the last one, and the number of records in the list that are allocations of their own.
    struct TRecordBlock {
        TNumItem* Records;
        size_t Size;
    };
    std::vector<TRecordBlock> FRecordBlocks;
    TNumItem* FFill = nullptr;
    TNumItem* FFillEnd = nullptr;
    size_t FOwnAllocations = 0;
    uint64_t FRevision = 0;
};

// In line, as a history file's reader calls it for every record: while there is room in the last block
// of records and after the last slot, appending is a copy and the bookkeeping of PutLast.
inline void TNumList::Append(const TNumItem& record) {
    if (FFill == FFillEnd || FEnd == FBlock.get() + FCapacity) {
        AppendToFull(record);
        return;
    }
    TNumItem* item = new (FFill) TNumItem(record);
    item->Owner = this;
    if (FEnd != FBegin && FEnd[-1]->Order >= item->Order)
        ++FDisorder;
    *FEnd++ = item;
    ++FRevision;
    ++FFill;
}

// The two histories of a run (or of a test).
class THistory {
public:
    TNumList NumList3{3};
    TNumList NumList4{4};

    // NumList3 for Kind 3, NumList4 for any other Kind.
    TNumList& ListOfKind(int Kind) { return Kind == 3 ? NumList3 : NumList4; }
    const TNumList& ListOfKind(int Kind) const { return Kind == 3 ? NumList3 : NumList4; }
    // NumList3 for Game 0, NumList4 for any other Game.
    TNumList& ListOfGame(int Game) { return Game == 0 ? NumList3 : NumList4; }
    const TNumList& ListOfGame(int Game) const { return Game == 0 ? NumList3 : NumList4; }
};

// Sort comparison for the data-entry views: -1, 0 or +1 by the SortKind and SortDirection of Item1's
// owner.
int CompareNumItems(const TNumItem* Item1, const TNumItem* Item2);

// Turns a range of draws into list indexes. Game 0 = NumList3, 1 = NumList4, 2 = both. RangeKind 1: from
// draw FromOrder to draw ToOrder; RangeKind 2: the DrawCount latest draws ending at draw LastOrder (the
// newest draw when LastOrder is 0). False after a warning when a selected list yields no valid range.
bool SelectRange(const THistory& history, int Game, int RangeKind, int32_t FromOrder, int32_t ToOrder,
                 int32_t DrawCount, int32_t LastOrder, std::array<int, 2>& StartIdx,
                 std::array<int, 2>& EndIdx);

// Digits of draw Order - Back of Game (0 Numbers 3, else Numbers 4) into Digits[0..k-1]. False after the
// warning "第%d回の当選データが見つかりません" when that draw is not in the history.
bool FindDigits(const THistory& history, int Game, int32_t Order, int32_t Back,
                std::array<int32_t, 4>& Digits);

// Message texts used by this unit.
namespace HistoryText {
inline constexpr const char* OutOfMemory = "メモリーが足りなくなりました";
inline constexpr const char* NoData = "分析データがないようですが、、、";
inline constexpr const char* Bug = "バグです、、、";
inline constexpr const char* BadRange = "データ分析の範囲が不正です";
} // namespace HistoryText
