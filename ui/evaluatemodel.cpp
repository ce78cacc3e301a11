/*
 * Presents one evaluation as a table for Qt views and as comma-separated lines. SetEvaluation
 * swaps the shared evaluation inside a model reset, and the other methods read straight from it,
 * so no cell text is cached. data and CsvLines fetch a draw through the unchecked Draw after
 * bounding the row by rowCount, which is 0 without an evaluation. Cells get grouped amounts,
 * brackets and marks, while the lines carry bare numbers.
 */
#include "ui/evaluatemodel.h"
#include "ui/text.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <cmath>

namespace {
// Indexed by TColumn, so the order here has to follow that enum; CsvLines lists its fields in the
// same order.
const char* const ColumnTitles[TEvaluationModel::ColumnCount] = {
    "回数", "当選番号", "予想番号", "口数", "的中", "払戻金", "収支", "偶然の収支"};
const char* const HitMark = "○";
const char* const UnknownMoney = "***";

// A CSV field, quoted when it holds a comma, a quote or a line break.
QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair goes on, or the outer ones would be doubled
    // too: a"b becomes "a""b".
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
} // namespace

TEvaluationModel::TEvaluationModel(QObject* parent) : QAbstractTableModel(parent) {}

int TEvaluationModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no child rows.
    if (parent.isValid() || !FEvaluation)
        return 0;
    return static_cast<int>(FEvaluation->Draws.size());
}

int TEvaluationModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Unchecked: an evaluation must be set and row must lie in 0 to rowCount() - 1. The reference
// points into that evaluation, so it must not be kept across SetEvaluation, which may release it.
const TEvaluatedDraw& TEvaluationModel::Draw(int row) const {
    return FEvaluation->Draws[static_cast<size_t>(row)];
}

QString TEvaluationModel::FigText(int32_t fig) const {
    // Game 1 pads to four digits, anything else to three, also before an evaluation is set: 7
    // gives 0007 or 007.
    const int digits = FEvaluation && FEvaluation->Request.Game == 1 ? 4 : 3;
    return QStringLiteral("%1").arg(fig, digits, 10, QLatin1Char('0'));
}

QVariant TEvaluationModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !FEvaluation || index.row() < 0 || index.row() >= rowCount() ||
        index.column() < 0 || index.column() >= ColumnCount)
        return QVariant();
    const TEvaluatedDraw& d = Draw(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case cOrder:
            return QString::number(d.Order);
        case cFig:
            return FigText(d.Fig);
        case cBoard: {
            QStringList numbers;
            for (size_t i = 0; i < d.Board.size(); ++i) {
                const QString number = QString::fromStdString(d.Board[i]);
                // With HitIndex 1 the board 123 456 reads "123 [456]"; an index outside the board
                // brackets nothing.
                numbers << (static_cast<int>(i) == d.HitIndex ? QLatin1Char('[') + number + QLatin1Char(']')
                                                              : number);
            }
            return numbers.join(QLatin1Char(' '));
        }
        case cTickets:
            return GroupedNumber(d.Tickets);
        case cHit:
            return d.Hit() ? U(HitMark) : QString();
        case cWon:
            // A miss shows 0 whatever Won holds; a negative Won on a hit stands for an unknown
            // payout.
            if (!d.Hit())
                return QStringLiteral("0");
            return d.Won < 0 ? U(UnknownMoney) : GroupedYen(static_cast<double>(d.Won));
        case cBalance:
            return GroupedYen(static_cast<double>(d.Balance));
        default:
            return GroupedYen(d.ExpectedBalance);
        }
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case cFig:
        case cHit:
            return int(Qt::AlignCenter);
        case cBoard:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        }
    case Qt::BackgroundRole:
        if (d.Hit())
            return QBrush(QColor(255, 244, 190));
        return QVariant();
    case Qt::ForegroundRole:
        if ((index.column() == cBalance && d.Balance < 0) ||
            (index.column() == cExpected && d.ExpectedBalance < 0))
            return QBrush(QColor(176, 32, 32));
        return QVariant();
    case Qt::ToolTipRole:
        // Chance is a fraction, so 0.0123 is shown as 1.23.
        if (index.column() == cBoard || index.column() == cTickets)
            return U("偶然に当たる確率 %1%").arg(d.Chance * 100.0, 0, 'f', 2);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant TEvaluationModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return U(ColumnTitles[section]);
    return QVariant();
}

void TEvaluationModel::SetEvaluation(std::shared_ptr<const TEvaluation> evaluation) {
    // The swap has to stay between the two reset calls: the row count may change, and views must
    // drop the indexes they hold into the old draws.
    beginResetModel();
    FEvaluation = std::move(evaluation);
    endResetModel();
}

int TEvaluationModel::RowOfOrder(int32_t order) const {
    if (!FEvaluation)
        return -1;
    const auto& draws = FEvaluation->Draws;
    // The binary search needs Draws sorted by ascending Order. With orders 10, 12, 15, asking for
    // 12 gives row 1; asking for 13 stops at 15, which differs, so the result is -1.
    const auto it = std::lower_bound(draws.begin(), draws.end(), order,
                                     [](const TEvaluatedDraw& d, int32_t o) { return d.Order < o; });
    return it != draws.end() && it->Order == order ? static_cast<int>(it - draws.begin()) : -1;
}

QStringList TEvaluationModel::CsvLines() const {
    QStringList lines;
    QStringList titles;
    for (const char* title : ColumnTitles)
        titles << CsvField(U(title));
    lines << titles.join(QLatin1Char(','));
    for (int row = 0; row < rowCount(); ++row) {
        const TEvaluatedDraw& d = Draw(row);
        QStringList board;
        for (const std::string& number : d.Board)
            board << QString::fromStdString(number);
        // Amounts stay ungrouped here because a grouping comma would split a field. The expected
        // balance is rounded to a whole number, halves away from zero: -123.5 becomes -124.
        const QStringList fields = {QString::number(d.Order),
                                    FigText(d.Fig),
                                    CsvField(board.join(QLatin1Char(' '))),
                                    QString::number(d.Tickets),
                                    d.Hit() ? QStringLiteral("1") : QStringLiteral("0"),
                                    QString::number(d.Won),
                                    QString::number(d.Balance),
                                    QString::number(std::llround(d.ExpectedBalance))};
        lines << fields.join(QLatin1Char(','));
    }
    return lines;
}
