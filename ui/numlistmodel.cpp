/*
 * Shows one history list as table rows and routes storing, removing, restoring and sorting through
 * them. Each row pairs a record's address with its own copy of the draw number, and FindRow and
 * the caption counts read the copy, since the record may already have been replaced. StoreRecord
 * puts a record into the list, then AddListItem hands it to a matching row or appends one. FRows,
 * the index FRowOfOrder and the counts FCaptionDigits change in step: removing or reordering rows
 * drops the index, which FindRow rebuilds, while adding and removing rows adjust the counts.
 */
#include "ui/numlistmodel.h"

#include "history/history.h"
#include "history/messages.h"

#include <algorithm>
#include <new>
#include <numeric>

namespace {
const char* const Titles[7] = {"回数", "当選番号", "ｽﾄﾚｰﾄ", "ﾎﾞｯｸｽ", "ｾｯﾄ(S)", "ｾｯﾄ(B)", "ﾐﾆ"};
const int Widths3[7] = {65, 80, 75, 75, 75, 75, 70};
const int Widths4[6] = {65, 80, 80, 80, 80, 80};

// Characters of a draw number in decimal, its sign included: 1 to 11.
size_t DecimalLength(int32_t value) {
    // Widened to 64 bits because the lowest int32_t has no positive counterpart in 32 bits. For
    // -45 the count starts at 2, for the sign and one digit, and dividing 45 once makes it 3.
    int64_t v = value;
    size_t n = v < 0 ? 2 : 1;
    for (v = v < 0 ? -v : v; v >= 10; v /= 10)
        ++n;
    return n;
}
} // namespace

TNumListModel::TNumListModel(TNumList& List, QObject* parent)
    : QAbstractTableModel(parent), FList(List), FKind(List.Kind()) {}

int TNumListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TNumListModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return FKind == 3 ? 7 : 6;
}

QString TNumListModel::ColumnTitle(int column) {
    return column >= 0 && column < 7 ? QString::fromUtf8(Titles[column]) : QString();
}

int TNumListModel::ColumnWidth(int Kind, int column) {
    if (Kind == 3)
        return column >= 0 && column < 7 ? Widths3[column] : 0;
    return column >= 0 && column < 6 ? Widths4[column] : 0;
}

Qt::Alignment TNumListModel::ColumnAlignment(int column) {
    if (column == 0)
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (column == 1)
        return Qt::AlignCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
}

QVariant TNumListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ColumnAlignment(index.column()));
    if (role != Qt::DisplayRole)
        return {};
    const TNumItem* item = Item(index.row());
    switch (index.column()) {
    case 0:
        return QString::fromStdString(item->OrderText());
    case 1:
        return QString::fromStdString(item->FigText(FKind));
    default:
        // Money columns start at 2: that column asks MoneyText for 0, and the last one for 4 with
        // seven columns or 3 with six.
        return QString::fromStdString(item->MoneyText(index.column() - 2));
    }
}

QVariant TNumListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return ColumnTitle(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ColumnAlignment(section));
    return {};
}

Qt::ItemFlags TNumListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

int TNumListModel::FindRow(int32_t order) const {
    if (!FRowOfOrderValid) {
        FRowOfOrder.clear();
        FRowOfOrder.reserve(FRows.size());
        for (size_t i = 0; i < FRows.size(); ++i)
            FRowOfOrder.emplace(FRows[i].Order, static_cast<int>(i)); // keeps the first row of a number
        // Set only once the index is complete: if memory runs out while it is filled, the next
        // call clears it and starts again.
        FRowOfOrderValid = true;
    }
    const auto it = FRowOfOrder.find(order);
    return it == FRowOfOrder.end() ? -1 : it->second;
}

int TNumListModel::RowOfItem(const TNumItem* item) const {
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].Item == item)
            return static_cast<int>(i);
    return -1;
}

int TNumListModel::CaptionDigits() const {
    // Counts per length, not just a maximum, let the result shrink again: with draws 9, 10 and 123
    // it is 3, and once 123 is removed it is 2.
    for (size_t n = FCaptionDigits.size() - 1; n > 0; --n)
        if (FCaptionDigits[n] > 0)
            return static_cast<int>(n);
    return 0;
}

void TNumListModel::CountCaption(int32_t order, int change) {
    FCaptionDigits[DecimalLength(order)] += change;
}

bool TNumListModel::FillListView() {
    beginResetModel();
    const bool ok = MakeRows();
    endResetModel();
    return ok;
}

bool TNumListModel::MakeRows() {
    FRows.clear();
    FRowOfOrderValid = false;
    // CountCaption adds to these below, so they start from zero along with the emptied rows. The
    // caller brackets the whole rebuild in a model reset.
    FCaptionDigits.fill(0);
    bool ok = true;
    try {
        FRows.reserve(static_cast<size_t>(FList.Count()));
    } catch (const std::bad_alloc&) {
        // The rows are then allocated as they come; running out shows there.
    }
    try {
        for (int i = 0; i < FList.Count(); ++i) {
            TNumItem* item = FList[i];
            FRows.push_back({item, item->Order});
            CountCaption(item->Order, 1);
        }
    } catch (const std::bad_alloc&) {
        Messages().Warning(HistoryText::OutOfMemory);
        ok = false;
    }
    return ok;
}

TNumListModel::TSnapshot TNumListModel::Snapshot() const {
    TSnapshot records;
    records.reserve(static_cast<size_t>(FList.Count()));
    for (int i = 0; i < FList.Count(); ++i)
        records.push_back(*FList[i]);
    return records;
}

bool TNumListModel::Restore(const TSnapshot& Snapshot) {
    beginResetModel();
    // The rows refer to the records about to go: they go first.
    FRows.clear();
    FRowOfOrderValid = false;
    FCaptionDigits.fill(0);
    FList.Clear();
    bool ok = true;
    try {
        FList.SetCapacity(static_cast<int64_t>(Snapshot.size()));
        for (const TNumItem& record : Snapshot) {
            auto item = std::make_unique<TNumItem>(record);
            item->Owner = &FList;
            FList.Add(std::move(item));
        }
    } catch (const std::bad_alloc&) {
        Messages().Warning(HistoryText::OutOfMemory);
        ok = false;
    }
    // MakeRows stands first so that it runs even after a failed refill: the rows then show the
    // records that did get in.
    ok = MakeRows() && ok;
    endResetModel();
    return ok;
}

int TNumListModel::AddListItem(TNumItem* Record, bool Reuse) {
    try {
        if (Reuse) {
            const int row = FindRow(Record->Order);
            if (row >= 0) {
                SetRowItem(row, Record);
                return row;
            }
        }
        return AppendRow(Record);
    } catch (const std::bad_alloc&) {
        Messages().Warning(HistoryText::OutOfMemory);
        return -1;
    }
}

TNumListModel::TStored TNumListModel::StoreRecord(std::unique_ptr<TNumItem> Record) {
    // The address is taken first, because the move leaves Record empty and the row still needs it.
    TNumItem* record = Record.get();
    if (AddToList(std::move(Record)) < 0)
        return {};
    return {true, AddListItem(record, true)};
}

void TNumListModel::RemoveListItem(int Row) {
    // Read before RemoveRow erases the row that holds it. The record is destroyed last, so no row
    // refers to it by then.
    TNumItem* item = FRows[static_cast<size_t>(Row)].Item;
    RemoveRow(Row);
    FList.Remove(item); // the returned owner destroys the record
}

void TNumListModel::SortView(uint8_t SortKind, uint8_t SortDirection) {
    // CompareNumItems is handed only the two records, so key and direction are passed through the
    // list, and its own values are put back afterwards.
    const uint8_t savedKind = FList.SortKind;
    const uint8_t savedDirection = FList.SortDirection;
    FList.SortKind = SortKind;
    FList.SortDirection = SortDirection;
    // Rows with equal keys keep draw-number order, so a sort does not depend on the previous one.
    SortRows([](const TNumItem* a, const TNumItem* b) {
        const int c = CompareNumItems(a, b);
        if (c != 0)
            return c;
        return a->Order < b->Order ? -1 : a->Order > b->Order ? 1 : 0;
    });
    FList.SortKind = savedKind;
    FList.SortDirection = savedDirection;
}

int TNumListModel::AppendRow(TNumItem* item) {
    const int row = static_cast<int>(FRows.size());
    // Make room first, so that running out of memory leaves the model unchanged.
    if (FRows.size() == FRows.capacity())
        FRows.reserve(FRows.size() * 2 + 16);
    if (FRowOfOrderValid)
        FRowOfOrder.emplace(item->Order, row); // an earlier row of the same number stays the first
    beginInsertRows(QModelIndex(), row, row);
    FRows.push_back({item, item->Order});
    CountCaption(item->Order, 1);
    endInsertRows();
    return row;
}

void TNumListModel::SetRowItem(int row, TNumItem* item) {
    TRow& r = FRows[static_cast<size_t>(row)];
    if (r.Order != item->Order) {
        FRowOfOrderValid = false;
        CountCaption(r.Order, -1);
        CountCaption(item->Order, 1);
    }
    r = {item, item->Order};
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TNumListModel::RemoveRow(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    CountCaption(FRows[static_cast<size_t>(row)].Order, -1);
    FRows.erase(FRows.begin() + row);
    // The rows behind the erased one have moved up by one and its own entry is stale, so the index
    // no longer fits.
    FRowOfOrderValid = false;
    endRemoveRows();
}

void TNumListModel::SortRows(const std::function<int(const TNumItem*, const TNumItem*)>& compare) {
    const int n = rowCount();
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Sorts row numbers rather than rows: order[i] is the old row that comes to stand at i, which
    // the persistent indexes below need.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return compare(FRows[static_cast<size_t>(a)].Item, FRows[static_cast<size_t>(b)].Item) < 0;
    });
    bool moved = false;
    for (int i = 0; i < n && !moved; ++i)
        moved = order[static_cast<size_t>(i)] != i;
    if (!moved)
        return;

    // Announced before FRows changes, so that views can save what they hold by the old positions.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(static_cast<size_t>(n));
    std::vector<TRow> rows;
    rows.reserve(static_cast<size_t>(n));
    // An order of {2, 0, 1} puts old row 2 on top and gives newRowOf {1, 2, 0}: old row 0 goes to
    // row 1.
    for (int i = 0; i < n; ++i) {
        const int old = order[static_cast<size_t>(i)];
        newRowOf[static_cast<size_t>(old)] = i;
        rows.push_back(FRows[static_cast<size_t>(old)]);
    }
    FRows.swap(rows);
    FRowOfOrderValid = false;
    // Persistent indexes, such as those of a selection, follow their records to the new rows; from
    // and to are paired by position, so both keep the same order.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& idx : from)
        to.append(index(newRowOf[static_cast<size_t>(idx.row())], idx.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
