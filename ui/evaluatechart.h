#pragma once
// The line chart of the evaluation window: over the draw numbers, the balance of the proposals, the
// expected balance of random tickets of the same kind and its band of two standard deviations either
// side (a shaded area), with a key under the axes. A vertical line follows the mouse over the plot; the
// draw under it is reported by DrawHovered, a click by DrawClicked.
//
// Painted by the widget itself: a white panel, the plot area with a grid at the axes' round values, the
// draw numbers below it and the yen amounts (with thousands commas) at its left, each axis with its
// title. Without an evaluation the axes carry their titles and no values.

#include "analysis/evaluate.h"

#include <QFontMetricsF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>

// One axis as drawn: its title, its range, and the values marked on it (a grid line and a label each).
struct TChartAxis {
    QString Title;
    double Min = 0;
    double Max = 1;
    QList<double> Ticks;
    QStringList Labels; // the texts at the ticks; empty when the values are not shown
};

class TEvaluateChart : public QWidget {
    Q_OBJECT
public:
    explicit TEvaluateChart(QWidget* parent = nullptr);
    ~TEvaluateChart() override;

    // Draws an evaluation (nothing for null).
    void SetEvaluation(std::shared_ptr<const TEvaluation> evaluation);

    // The index in the evaluation's draws nearest to the draw number at a point of the widget, -1
    // outside the plot or without draws.
    int DrawAt(const QPointF& viewPoint) const;
    // The widget point of the balance of the draw at an index (for pointing at it).
    QPointF PointOfDraw(int index) const;
    int HoveredDraw() const { return FHovered; }

    // What is drawn: the lines as (draw number, yen) points, the band's edges, the axes and the key's
    // entries (the band, the chance line, the balance).
    const QList<QPointF>& BalancePoints() const { return FBalance; }
    const QList<QPointF>& ExpectedPoints() const { return FExpected; }
    const QList<QPointF>& UpperPoints() const { return FUpper; }
    const QList<QPointF>& LowerPoints() const { return FLower; }
    const TChartAxis& DrawAxis() const { return FAxisX; }
    const TChartAxis& YenAxis() const { return FAxisY; }
    QStringList KeyTexts() const;
    // Where the plot area lies in the widget, and where an axis' title is written (the yen axis' title
    // reads upwards in its column).
    QRectF PlotArea() const;
    QRectF TitleArea(Qt::Orientation axis) const;

    QSize minimumSizeHint() const override;

signals:
    void DrawHovered(int index);
    void DrawClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct TLayout;
    TLayout Layout() const;
    void SetHovered(int index);
    QPointF ToWidget(const QRectF& plot, const QPointF& value) const;
    // The key's entries side by side.
    double KeyWidth(const QFontMetricsF& metrics) const;

    std::shared_ptr<const TEvaluation> FEvaluation;
    QList<QPointF> FBalance;
    QList<QPointF> FExpected;
    QList<QPointF> FUpper;
    QList<QPointF> FLower;
    TChartAxis FAxisX;
    TChartAxis FAxisY;
    int FHovered = -1;
};
