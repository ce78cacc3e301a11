#pragma once
// The rows of the evaluation window's table: one per evaluated draw, in draw order, with the board's
// numbers (the one that hit in brackets), the winning number, the hit, what it won and the balances of
// the proposals and of random tickets. The model keeps the evaluation it shows; nothing else writes it.

#include "analysis/evaluate.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>

#include <memory>

class TEvaluationModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { cOrder, cFig, cBoard, cTickets, cHit, cWon, cBalance, cExpected, ColumnCount };

    explicit TEvaluationModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows the draws of an evaluation (none for null).
    void SetEvaluation(std::shared_ptr<const TEvaluation> evaluation);
    const TEvaluation* Evaluation() const { return FEvaluation.get(); }
    const TEvaluatedDraw& Draw(int row) const;
    // The row of a draw number, or -1.
    int RowOfOrder(int32_t order) const;

    // The winning number or a board number with the game's digits.
    QString FigText(int32_t fig) const;
    // The table as comma-separated lines: the column titles, then one line per row with plain values
    // (the board's numbers separated by blanks, hit 1 or 0, won -1 for an unknown payout).
    QStringList CsvLines() const;

private:
    std::shared_ptr<const TEvaluation> FEvaluation;
};
