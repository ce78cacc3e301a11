#include "ui/numlistmodel.h"

#include "history/history.h"

#include <algorithm>
#include <numeric>

namespace {
const char* const Titles[7] = {"回数", "当選番号", "ｽﾄﾚｰﾄ", "ﾎﾞｯｸｽ", "ｾｯﾄ(S)", "ｾｯﾄ(B)", "ﾐﾆ"};
const int Widths3[7] = {65, 80, 75, 75, 75, 75, 70};
const int Widths4[6] = {65, 80, 80, 80, 80, 80};
} // namespace

TNumListModel::TNumListModel(int Kind, QObject* parent)
    : QAbstractTableModel(parent), FKind(Kind == 3 ? 3 : 4) {}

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

void TNumListModel::BeginRebuild(int expectedRows) {
    beginResetModel();
    FRebuilding = true;
    FRows.clear();
    FRowOfOrderValid = false;
    if (expectedRows > 0) {
        try {
            FRows.reserve(static_cast<size_t>(expectedRows));
        } catch (const std::bad_alloc&) {
            // The rows are then allocated one by one; running out shows there.
        } catch (const std::length_error&) {
        }
    }
}

void TNumListModel::EndRebuild() {
    FRebuilding = false;
    endResetModel();
}

int TNumListModel::AppendRow(TNumItem* item) {
    const int row = static_cast<int>(FRows.size());
    if (FRebuilding) {
        FRows.push_back({item, item->Order});
        FRowOfOrderValid = false;
        return row;
    }
    // Make room first, so that running out of memory leaves the model unchanged.
    if (FRows.size() == FRows.capacity())
        FRows.reserve(FRows.size() * 2 + 16);
    if (FRowOfOrderValid)
        FRowOfOrder.emplace(item->Order, row); // an earlier row of the same number stays the first
    beginInsertRows(QModelIndex(), row, row);
    FRows.push_back({item, item->Order});
    endInsertRows();
    return row;
}

void TNumListModel::SetRowItem(int row, TNumItem* item) {
    if (FRows[static_cast<size_t>(row)].Order != item->Order)
        FRowOfOrderValid = false;
    FRows[static_cast<size_t>(row)] = {item, item->Order};
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TNumListModel::RemoveRow(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    FRows.erase(FRows.begin() + row);
    FRowOfOrderValid = false;
    endRemoveRows();
}

void TNumListModel::SortRows(const std::function<int(const TNumItem*, const TNumItem*)>& compare) {
    const int n = rowCount();
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return compare(FRows[static_cast<size_t>(a)].Item, FRows[static_cast<size_t>(b)].Item) < 0;
    });
    bool moved = false;
    for (int i = 0; i < n && !moved; ++i)
        moved = order[static_cast<size_t>(i)] != i;
    if (!moved)
        return;

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(static_cast<size_t>(n));
    std::vector<TRow> rows;
    rows.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int old = order[static_cast<size_t>(i)];
        newRowOf[static_cast<size_t>(old)] = i;
        rows.push_back(FRows[static_cast<size_t>(old)]);
    }
    FRows.swap(rows);
    FRowOfOrderValid = false;
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& idx : from)
        to.append(index(newRowOf[static_cast<size_t>(idx.row())], idx.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
