/*
 * Presents the journal's tickets that pass the filter as table rows, each with the result of
 * checking it against the history. FIds and FChecks run parallel to the journal's tickets, while
 * FRows holds copies for the filtered ones in journal order. An edit changes the journal first,
 * then builds the id list that matches it, lets Follow turn the difference into single row
 * removals and insertions, and last records an undo step. Because a ticket keeps its id when its
 * index shifts, views can keep their selection and position through an edit. A new filter or a
 * reloaded journal resets the whole model instead.
 */
#include "ui/ticketmodel.h"

#include "ui/text.h"

#include <QBrush>
#include <QFont>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// Indexed by section in headerData, so the order has to be that of the column constants.
const char* const ColumnTitles[TTicketModel::ColumnCount] = {"回号", "ゲーム", "種類", "番号",
                                                             "口数", "購入額", "結果", "当選金"};
const char* const UnknownMoney = "***";

// The captions of the prize classes, as the data-entry window's columns name them.
const char* PrizeCaption(int prize) {
    switch (prize) {
    case mStraight:
        return "ｽﾄﾚｰﾄ";
    case mBox:
        return "ﾎﾞｯｸｽ";
    case mSetS:
        return "ｾｯﾄ(S)";
    case mSetB:
        return "ｾｯﾄ(B)";
    case mMini:
        return "ﾐﾆ";
    default:
        return "";
    }
}

} // namespace

// The journal and the history are kept by reference and must outlive the model. Recheck comes
// before FilteredRows, which copies ids and checks out of the lists it fills.
TTicketModel::TTicketModel(TTicketJournal& journal, const THistory& history, QObject* parent)
    : QAbstractTableModel(parent), FJournal(journal), FHistory(history), FHitColor(255, 236, 170),
      FHitText(Qt::black) {
    Recheck();
    FRows = FilteredRows();
}

QString TTicketModel::ResultText(TTicketStatus status) {
    switch (status) {
    case TTicketStatus::Hit:
        return U("当選");
    case TTicketStatus::HitUnknown:
        return U("当選（金額不明）");
    case TTicketStatus::Miss:
        return U("はずれ");
    case TTicketStatus::Pending:
        break;
    }
    return U("未抽選");
}

QString TTicketModel::GameText(int Kind) {
    return U(Kind == 3 ? "ﾅﾝﾊﾞｰｽﾞ３" : "ﾅﾝﾊﾞｰｽﾞ４");
}

QString TTicketModel::OrderText(int32_t order) {
    return U("第%1回").arg(order);
}

int TTicketModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell, so a valid parent gives 0.
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TTicketModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

const TTicket& TTicketModel::Ticket(int row) const {
    // The row is not checked here: callers pass 0 to rowCount() - 1. The reference holds until the
    // rows next change.
    return FRows[static_cast<size_t>(row)].Ticket;
}

const TTicketCheck& TTicketModel::Check(int row) const {
    return FRows[static_cast<size_t>(row)].Check;
}

int TTicketModel::RowOfJournalIndex(int index) const {
    // The binary search relies on FRows ascending by Index. With rows of Index 0, 3 and 7, index 3
    // gives row 1, while 4 stops at the row of 7, does not match and gives -1: that ticket is
    // filtered out.
    const auto it =
        std::lower_bound(FRows.begin(), FRows.end(), index, [](const TRow& r, int i) { return r.Index < i; });
    return it != FRows.end() && it->Index == index ? static_cast<int>(it - FRows.begin()) : -1;
}

QVariant TTicketModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount() || index.column() < 0 ||
        index.column() >= ColumnCount)
        return QVariant();
    const TTicket& t = Ticket(index.row());
    const TTicketCheck& c = Check(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case cOrder:
            return OrderText(t.Order);
        case cGame:
            return GameText(t.Kind);
        case cType:
            return U(TicketTypeCaption(t.Type));
        case cNumber:
            return QString::fromStdString(t.Number);
        case cUnits:
            return GroupedNumber(t.Units);
        case cCost:
            return GroupedYen(static_cast<double>(TicketCost(t)));
        case cResult:
            return ResultText(c.Status);
        case cWon:
            if (c.Status == TTicketStatus::Hit)
                return GroupedYen(static_cast<double>(c.Won));
            // A hit of unknown amount shows the placeholder; a miss or a pending ticket leaves the
            // cell empty.
            return c.Status == TTicketStatus::HitUnknown ? U(UnknownMoney) : QString();
        }
        break;
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case cOrder:
        case cUnits:
        case cCost:
        case cWon:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
        }
    case Qt::BackgroundRole:
        if (c.Hit())
            return QBrush(FHitColor);
        break;
    case Qt::ForegroundRole:
        if (c.Hit())
            return QBrush(FHitText);
        // Reached only by rows that are no hit, so the grey of a pending ticket does not compete
        // with the hit colours.
        if (c.Status == TTicketStatus::Pending)
            return QBrush(QColor(110, 110, 110));
        break;
    case Qt::FontRole:
        if (c.Hit() && (index.column() == cResult || index.column() == cWon)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        break;
    case Qt::ToolTipRole:
        if (c.Status == TTicketStatus::Pending)
            return U("%1のﾅﾝﾊﾞｰｽﾞ%2の当選番号はまだ入力されていません")
                .arg(OrderText(t.Order), QString::number(t.Kind));
        // The drawn number is padded with zeros to as many digits as the game has: 7 becomes 007
        // for Kind 3 and 0007 for Kind 4.
        if (c.Hit())
            return U("当選番号 %1（%2）")
                .arg(QStringLiteral("%1").arg(c.Fig, t.Kind, 10, QLatin1Char('0')), U(PrizeCaption(c.Prize)));
        return U("当選番号 %1").arg(QStringLiteral("%1").arg(c.Fig, t.Kind, 10, QLatin1Char('0')));
    default:
        break;
    }
    return QVariant();
}

QVariant TTicketModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return U(ColumnTitles[section]);
    return QVariant();
}

TTicketModel::TRow TTicketModel::RowOf(int index) const {
    const auto i = static_cast<size_t>(index);
    // Needs FIds and FChecks to be as long as the journal's ticket list, so Recheck must have run
    // since the journal last changed.
    return TRow{FIds[i], index, FJournal.Tickets()[i], FChecks[i]};
}

std::vector<TTicketModel::TRow> TTicketModel::FilteredRows() const {
    std::vector<TRow> rows;
    const std::vector<TTicket>& tickets = FJournal.Tickets();
    for (size_t i = 0; i < tickets.size(); ++i)
        if (TicketInFilter(tickets[i], FFilter))
            rows.push_back(RowOf(static_cast<int>(i)));
    return rows;
}

void TTicketModel::Recheck() {
    const std::vector<TTicket>& tickets = FJournal.Tickets();
    // Tickets without an id get fresh ones at the end of the list. This suits a first filling or a
    // reload; after an edit in the middle the ids must already be in place, or they would belong
    // to the wrong tickets.
    while (FIds.size() < tickets.size())
        FIds.push_back(FNextId++);
    FIds.resize(tickets.size());
    FChecks.resize(tickets.size());
    for (size_t i = 0; i < tickets.size(); ++i)
        FChecks[i] = CheckTicket(FHistory, tickets[i]);
}

void TTicketModel::RefreshRows() {
    // Takes ticket and check anew by journal index, so each row's Index must be right before this
    // is called. The set of rows stays as it is.
    for (TRow& row : FRows)
        row = RowOf(row.Index);
    // Without rows there is no last index to name, so nothing is emitted.
    if (!FRows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

// Takes one id for each ticket of the journal as it is after the edit, in the same order. If ids
// 10, 11, 12 become 10, 12, the row of 11 is removed and the row of 12 moves from Index 2 to 1
// without being touched in the view.
void TTicketModel::Follow(std::vector<uint64_t> ids) {
    FIds = std::move(ids);
    Recheck();
    std::unordered_map<uint64_t, int> indexOf;
    for (size_t i = 0; i < FIds.size(); ++i)
        indexOf[FIds[i]] = static_cast<int>(i);
    std::vector<int> wanted;
    std::unordered_set<uint64_t> wantedIds;
    const std::vector<TTicket>& tickets = FJournal.Tickets();
    for (size_t i = 0; i < tickets.size(); ++i)
        if (TicketInFilter(tickets[i], FFilter)) {
            wanted.push_back(static_cast<int>(i));
            wantedIds.insert(FIds[i]);
        }

    // The journal keeps the order of its tickets, so the rows that stay keep theirs: first the rows that
    // go, from the last, then the rows that come, in place.
    for (int r = rowCount() - 1; r >= 0; --r) {
        // Matched by id, because the Index in these rows still dates from before the edit.
        if (wantedIds.count(FRows[static_cast<size_t>(r)].Id))
            continue;
        beginRemoveRows(QModelIndex(), r, r);
        FRows.erase(FRows.begin() + r);
        endRemoveRows();
    }
    // Done before the insertions, which compare by Index. The lookup succeeds for each remaining
    // row, since its id was among the wanted ones.
    for (TRow& row : FRows)
        row.Index = indexOf.at(row.Id);
    size_t r = 0;
    // Both lists ascend, so one walk finds the gaps: with wanted 0, 1, 4 and rows 0, 4, row 0
    // matches, 1 is inserted at row 1, and 4 then matches at row 2.
    for (int index : wanted) {
        if (r < FRows.size() && FRows[r].Index == index) {
            ++r;
            continue;
        }
        beginInsertRows(QModelIndex(), static_cast<int>(r), static_cast<int>(r));
        FRows.insert(FRows.begin() + static_cast<std::ptrdiff_t>(r), RowOf(index));
        endInsertRows();
        ++r;
    }
    // Rows that stayed still hold their old copies. A replaced ticket keeps its id and its row,
    // and gets its new contents only here.
    RefreshRows();
    emit TotalsChanged();
}

void TTicketModel::SetFilter(const TTicketFilter& filter) {
    // An equal filter is dropped early, since a reset would cost the views their selection and
    // current row.
    if (filter == FFilter)
        return;
    beginResetModel();
    FFilter = filter;
    FRows = FilteredRows();
    endResetModel();
    emit TotalsChanged();
}

TTicketTotals TTicketModel::Totals() const {
    // Summed from the journal with the filter applied, not from the row copies.
    return SumTickets(FHistory, FJournal.Tickets(), FFilter);
}

void TTicketModel::SetHitColors(const QColor& ground, const QColor& text) {
    if (ground == FHitColor && text == FHitText)
        return;
    FHitColor = ground;
    FHitText = text;
    if (!FRows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

void TTicketModel::PushUndo(TUndo undo) {
    FUndo.push_back(std::move(undo));
    emit UndoChanged();
}

QString TTicketModel::UndoName() const {
    if (FUndo.empty())
        return QString();
    switch (FUndo.back().Kind) {
    case TUndo::Added:
        return U("追加");
    case TUndo::Replaced:
        return U("変更");
    case TUndo::Removed:
        break;
    }
    return U("削除");
}

bool TTicketModel::AddTickets(const std::vector<TTicket>& tickets) {
    // Taken before Add raises the count: with 5 tickets in the journal, two new ones are recorded
    // as indexes 5 and 6.
    const int first = FJournal.Count();
    if (tickets.empty() || !FJournal.Add(tickets))
        return false;
    std::vector<uint64_t> ids = FIds;
    TUndo undo{TUndo::Added, {}, {}, {}};
    for (size_t i = 0; i < tickets.size(); ++i) {
        ids.push_back(FNextId++);
        undo.Indexes.push_back(first + static_cast<int>(i));
    }
    Follow(std::move(ids));
    PushUndo(std::move(undo));
    return true;
}

bool TTicketModel::ReplaceTicket(int row, const TTicket& ticket) {
    if (row < 0 || row >= rowCount())
        return false;
    const int index = JournalIndex(row);
    // A copy, since Replace overwrites the ticket and the undo step needs the old one.
    const TTicket before = FJournal.Tickets()[static_cast<size_t>(index)];
    // An unchanged ticket counts as success but writes nothing and leaves no undo step.
    if (before == ticket)
        return true;
    if (!FJournal.Replace(index, ticket))
        return false;
    // The ids stay the same, yet the row can still come or go if the new ticket passes the filter
    // differently.
    Follow(FIds);
    PushUndo({TUndo::Replaced, {index}, {before}, {}});
    return true;
}

bool TTicketModel::RemoveRows(const std::vector<int>& rows) {
    std::vector<int> indexes;
    for (int row : rows)
        if (row >= 0 && row < rowCount())
            indexes.push_back(JournalIndex(row));
    // Rows may come in any order and more than once. Ascending, distinct indexes are what the walk
    // over the ids below and the reinsertion in Undo depend on.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (indexes.empty())
        return false;
    TUndo undo{TUndo::Removed, indexes, {}, {}};
    // Tickets and ids are saved before Remove, while the indexes still point at them.
    for (int index : indexes) {
        undo.Tickets.push_back(FJournal.Tickets()[static_cast<size_t>(index)]);
        undo.Ids.push_back(FIds[static_cast<size_t>(index)]);
    }
    if (!FJournal.Remove(indexes))
        return false;
    std::vector<uint64_t> ids;
    size_t k = 0;
    // Keeps the ids whose position is not in indexes: 10, 11, 12, 13 without positions 1 and 3
    // leaves 10, 12.
    for (size_t i = 0; i < FIds.size(); ++i) {
        if (k < indexes.size() && indexes[k] == static_cast<int>(i))
            ++k;
        else
            ids.push_back(FIds[i]);
    }
    Follow(std::move(ids));
    PushUndo(std::move(undo));
    return true;
}

bool TTicketModel::Undo() {
    if (FUndo.empty())
        return false;
    // Steps are undone newest first, so the indexes in this one fit the journal as its edit left
    // it. If the journal refuses, the step stays on the stack and the model is unchanged.
    const TUndo& undo = FUndo.back();
    std::vector<uint64_t> ids = FIds;
    switch (undo.Kind) {
    case TUndo::Added: {
        if (!FJournal.Remove(undo.Indexes))
            return false;
        // From the last index down, so that an erased id does not shift those still to go.
        for (auto it = undo.Indexes.rbegin(); it != undo.Indexes.rend(); ++it)
            ids.erase(ids.begin() + *it);
        break;
    }
    case TUndo::Replaced:
        if (!FJournal.Replace(undo.Indexes.front(), undo.Tickets.front()))
            return false;
        break;
    case TUndo::Removed:
        if (!FJournal.InsertAt(undo.Indexes, undo.Tickets))
            return false;
        // Ascending, so each id lands at its final place: 10, 12 takes 11 at 1 and then 13 at 3,
        // giving 10, 11, 12, 13. The tickets return under their old ids.
        for (size_t i = 0; i < undo.Indexes.size(); ++i)
            ids.insert(ids.begin() + undo.Indexes[i], undo.Ids[i]);
        break;
    }
    // Ends the life of the step that undo refers to, so it is not used below; ids is a separate
    // copy.
    FUndo.pop_back();
    Follow(std::move(ids));
    emit UndoChanged();
    return true;
}

void TTicketModel::HistoryChanged() {
    // The filter looks at the ticket alone, so a changed history alters results and totals but not
    // which rows are shown.
    Recheck();
    RefreshRows();
    emit TotalsChanged();
}

void TTicketModel::JournalReloaded() {
    beginResetModel();
    // The old ids say nothing about the tickets now loaded; with the list empty, Recheck gives
    // each a new one.
    FIds.clear();
    Recheck();
    FRows = FilteredRows();
    // Undo steps name tickets by journal index, which need not fit the reloaded journal.
    FUndo.clear();
    endResetModel();
    emit UndoChanged();
    emit TotalsChanged();
}
