#pragma once
// The line chart of the evaluation window: over the draw numbers, the balance of the proposals, the
// expected balance of random tickets of the same kind and its band of two standard deviations either
// side (a shaded area). A vertical line follows the mouse over the plot; the draw under it is reported
// by DrawHovered, a click by DrawClicked.

#include "analysis/evaluate.h"

#include <QChartView>

#include <memory>

class QAreaSeries;
class QGraphicsLineItem;
class QLineSeries;
class QValueAxis;

class TEvaluateChart : public QChartView {
    Q_OBJECT
public:
    explicit TEvaluateChart(QWidget* parent = nullptr);
    ~TEvaluateChart() override;

    // Draws an evaluation (nothing for null).
    void SetEvaluation(std::shared_ptr<const TEvaluation> evaluation);

    // The index in the evaluation's draws nearest to the draw number at a point of the view, -1 outside
    // the plot or without draws.
    int DrawAt(const QPointF& viewPoint) const;
    // The view point of the balance of the draw at an index (for pointing at it).
    QPointF PointOfDraw(int index) const;
    int HoveredDraw() const { return FHovered; }

    QLineSeries* BalanceSeries() const { return FBalance; }
    QLineSeries* ExpectedSeries() const { return FExpected; }
    QAreaSeries* BandSeries() const { return FBand; }
    QValueAxis* DrawAxis() const { return FAxisX; }
    QValueAxis* YenAxis() const { return FAxisY; }

signals:
    void DrawHovered(int index);
    void DrawClicked(int index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetHovered(int index);

    std::shared_ptr<const TEvaluation> FEvaluation;
    QLineSeries* FBalance = nullptr;
    QLineSeries* FExpected = nullptr;
    QLineSeries* FUpper = nullptr;
    QLineSeries* FLower = nullptr;
    QAreaSeries* FBand = nullptr;
    QValueAxis* FAxisX = nullptr;
    QValueAxis* FAxisY = nullptr;
    QGraphicsLineItem* FCursor = nullptr;
    int FHovered = -1;
};
