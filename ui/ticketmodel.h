#pragma once
// The rows of the purchase journal's window: one per ticket of the journal that passes the window's
// filter, in journal order, each checked against the stored draw of its game. The model is the only
// writer of the journal while the window lives: every change (add, edit, delete and their undo) goes
// through the journal's operations, which check the tickets and save the file at once, and the rows follow
// only a change that was saved.

#include "analysis/ticket_totals.h"
#include "storage/ticketfile.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

class TTicketModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { cOrder, cGame, cType, cNumber, cUnits, cCost, cResult, cWon, ColumnCount };

    // The model of a loaded journal, checked against history (both outlive the model).
    TTicketModel(TTicketJournal& journal, const THistory& history, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const TTicketJournal& Journal() const { return FJournal; }
    // The rows shown: the tickets that pass the filter.
    void SetFilter(const TTicketFilter& filter);
    const TTicketFilter& Filter() const { return FFilter; }
    // The journal index of a row, and the row of a journal index (-1 when it is not shown).
    int JournalIndex(int row) const { return FRows[static_cast<size_t>(row)].Index; }
    int RowOfJournalIndex(int index) const;
    const TTicket& Ticket(int row) const;
    const TTicketCheck& Check(int row) const;
    // The totals of the rows shown (SumTickets of the filter).
    TTicketTotals Totals() const;

    // The ground and the text of the rows of a hit.
    void SetHitColors(const QColor& ground, const QColor& text);

    // Changes. Each is refused or saved by the journal (false after its message, nothing changed) and
    // can be undone. Added tickets go to the end of the journal.
    bool AddTickets(const std::vector<TTicket>& tickets);
    bool ReplaceTicket(int row, const TTicket& ticket);
    bool RemoveRows(const std::vector<int>& rows);
    // Undoes the last change not undone yet; false after the journal's message when it could not be
    // saved (the change stays undoable), or when there is nothing to undo.
    bool Undo();
    bool CanUndo() const { return !FUndo.empty(); }
    // What Undo would undo ("追加", "変更", "削除"), empty when nothing.
    QString UndoName() const;

    // The histories changed (a draw stored, replaced, deleted or imported): every ticket is checked again.
    void HistoryChanged();
    // The journal was read again from its file: rows, checks and undo start afresh.
    void JournalReloaded();

    // Display texts.
    static QString ResultText(TTicketStatus status);
    static QString GameText(int Kind);
    static QString OrderText(int32_t order);

signals:
    // The rows, their checks or the filter changed: the totals are to be shown again.
    void TotalsChanged();
    // What Undo would do changed.
    void UndoChanged();

private:
    struct TUndo {
        enum { Added, Replaced, Removed } Kind;
        std::vector<int> Indexes;     // journal indexes the change left (Added, Replaced) or took (Removed)
        std::vector<TTicket> Tickets; // Replaced: the tickets before; Removed: the tickets removed
        std::vector<uint64_t> Ids;    // the row identities of Removed tickets
    };

    // A row keeps a copy of its ticket and check, so that it answers for what the view was told until
    // the view is told otherwise.
    struct TRow {
        uint64_t Id;
        int Index;
        TTicket Ticket;
        TTicketCheck Check;
    };

    // Gives each journal entry an identity (the given ones, new ones for the rest) and checks it.
    void Recheck();
    // After a change of the journal, whose entries now have the identities ids: the rows follow, those
    // that go removed and those that come inserted one by one, then every row takes its ticket and check.
    void Follow(std::vector<uint64_t> ids);
    TRow RowOf(int index) const;
    std::vector<TRow> FilteredRows() const;
    void RefreshRows();
    void PushUndo(TUndo undo);

    TTicketJournal& FJournal;
    const THistory& FHistory;
    TTicketFilter FFilter;
    QColor FHitColor;
    QColor FHitText;
    // Per journal entry: a stable identity (so rows can follow insertions and removals) and its check.
    std::vector<uint64_t> FIds;
    std::vector<TTicketCheck> FChecks;
    uint64_t FNextId = 1;
    std::vector<TRow> FRows; // in journal order
    std::vector<TUndo> FUndo;
};
