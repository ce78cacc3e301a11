#pragma once
// The rows of one data-entry list view. Each row refers to one record of a game's history list (the list
// owns the records) and remembers the draw number of its caption, so that a row whose record has just been
// replaced can still be found by its caption and handed the new record. The rows keep their own order
// (the view's sort); the history list stays in draw order.

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class TNumItem;

class TNumListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Kind 3 gives the seven columns of Numbers 3, any other value the six of Numbers 4.
    explicit TNumListModel(int Kind, QObject* parent = nullptr);

    int Kind() const { return FKind; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Column titles and widths of a game's view.
    static QString ColumnTitle(int column);
    static int ColumnWidth(int Kind, int column);
    static Qt::Alignment ColumnAlignment(int column);

    // The record a row refers to, and the draw number its caption shows.
    TNumItem* Item(int row) const { return FRows[static_cast<size_t>(row)].Item; }
    int32_t RowOrder(int row) const { return FRows[static_cast<size_t>(row)].Order; }
    // The first row whose caption shows this draw number, or -1.
    int FindRow(int32_t order) const;
    // The row that refers to this record, or -1.
    int RowOfItem(const TNumItem* item) const;

    // A rebuild: BeginRebuild drops every row; the rows appended until EndRebuild are announced at once.
    void BeginRebuild(int expectedRows);
    void EndRebuild();
    // Appends a row at the end; throws std::bad_alloc when memory runs out. Returns its index.
    int AppendRow(TNumItem* item);
    // The row now refers to this record (a record that replaced the row's old one); its texts are redrawn.
    void SetRowItem(int row, TNumItem* item);
    // Deletes a row (the record is not touched).
    void RemoveRow(int row);
    // Stable sort of the rows by a comparison of their records (negative when the first comes first).
    void SortRows(const std::function<int(const TNumItem*, const TNumItem*)>& compare);

private:
    struct TRow {
        TNumItem* Item;
        int32_t Order;
    };
    int FKind;
    bool FRebuilding = false;
    std::vector<TRow> FRows;
    // The first row of each draw number, built on the first FindRow after the rows moved and kept up to
    // date by appends, so that an import reusing rows does not search the whole view for every line.
    mutable std::unordered_map<int32_t, int> FRowOfOrder;
    mutable bool FRowOfOrderValid = false;
};
