#pragma once
// The rows of one data-entry list view over one game's history list, and the only writer of that list
// in the window: storing (a new draw or the correction of a stored one), deleting, undoing and the rows
// of an import go through it, so the list and its rows change in the same step and the model announces every
// change of the rows. Each row refers to one record of the list (the list owns the records) and
// remembers the draw number of its caption, so that a row whose record has just been replaced can still
// be found by its caption and handed the new record. The rows keep their own order (the view's sort);
// the history list stays in draw order.

#include "history/history.h"

#include <QAbstractTableModel>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TNumListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The rows of the list's game: the seven columns of Numbers 3 or the six of Numbers 4. The model
    // starts without rows; FillListView makes them.
    explicit TNumListModel(TNumList& List, QObject* parent = nullptr);

    int Kind() const { return FKind; }
    const TNumList& List() const { return FList; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Column titles, designed widths and alignments of a game's view.
    static QString ColumnTitle(int column);
    static int ColumnWidth(int Kind, int column);
    static Qt::Alignment ColumnAlignment(int column);

    // The record a row refers to, and the draw number its caption shows.
    const TNumItem* Item(int row) const { return FRows[static_cast<size_t>(row)].Item; }
    int32_t RowOrder(int row) const { return FRows[static_cast<size_t>(row)].Order; }
    // The first row whose caption shows this draw number, or -1.
    int FindRow(int32_t order) const;
    // The row that refers to this record, or -1.
    int RowOfItem(const TNumItem* item) const;
    // The number of characters of the longest draw number that a caption shows (its sign included), 0
    // without rows: the 回数 column is made wide enough for it.
    int CaptionDigits() const;

    // Rebuilds the rows from the list, one per record in list order. False after the out-of-memory
    // warning when a row could not be made (the rows made until then stay).
    bool FillListView();
    // Shows a record of the list in a row: with Reuse the first row whose caption shows its draw number
    // is handed the record (the row keeps its place), otherwise, or when there is none, a row is appended.
    // For a record stored in the list by someone else (the import). The row, or -1 after the
    // out-of-memory warning.
    int AddListItem(TNumItem* Record, bool Reuse);
    // Stores a filled record of this list's game by AddToList (a record with a stored draw number
    // replaces that one) and shows it with AddListItem(Reuse). Stored is false when AddToList failed
    // (it has shown its warning); Row is -1 when the record was stored but no row could be made.
    struct TStored {
        bool Stored = false;
        int Row = -1;
    };
    TStored StoreRecord(std::unique_ptr<TNumItem> Record);
    // Removes the row's record from the list, destroys it and deletes the row.
    void RemoveListItem(int Row);
    // Sorts the rows with CompareNumItems by this key and direction (put into the list just for the
    // sort); rows with equal keys stand in draw order. Only the rows move.
    void SortView(uint8_t SortKind, uint8_t SortDirection);

    // The records of the list as they stand, copied, so that a change can be undone.
    using TSnapshot = std::vector<TNumItem>;
    TSnapshot Snapshot() const;
    // Puts the list back to a snapshot (the records in its order) and rebuilds the rows from it in list
    // order. False after the out-of-memory warning (the records and rows made until then stay).
    bool Restore(const TSnapshot& Snapshot);

private:
    // FillListView without announcing the reset (the caller does).
    bool MakeRows();

    struct TRow {
        TNumItem* Item;
        int32_t Order;
    };
    // Appends a row at the end; throws std::bad_alloc (the rows unchanged) when memory runs out.
    int AppendRow(TNumItem* item);
    // The row now refers to this record (a record that replaced the row's old one); its texts are redrawn.
    void SetRowItem(int row, TNumItem* item);
    void RemoveRow(int row);
    // Stable sort of the rows by a comparison of their records (negative when the first comes first).
    void SortRows(const std::function<int(const TNumItem*, const TNumItem*)>& compare);
    void CountCaption(int32_t order, int change);

    TNumList& FList;
    int FKind;
    std::vector<TRow> FRows;
    // The first row of each draw number, built on the first FindRow after the rows moved and kept up to
    // date by appends, so that an import reusing rows does not search the whole view for every line.
    mutable std::unordered_map<int32_t, int> FRowOfOrder;
    mutable bool FRowOfOrderValid = false;
    // Rows by the number of characters of their caption's draw number (1 to 11).
    std::array<int, 12> FCaptionDigits{};
};
