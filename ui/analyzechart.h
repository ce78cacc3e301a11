#pragma once
// The bar chart of the analysis window: one horizontal bar per point, each in its own colour, the first
// point at the bottom. Points are kept in the order added; only the first page (PointsPerPage points) is
// drawn, but percent marks share out the sum of every point.
//
// Drawn with Qt Charts: a horizontal stacked bar series with one bar set per bar (its value at its own
// category, 0 elsewhere), the labels on a category axis at the left and the counts on a value axis at the
// bottom. What Qt Charts has no property for is painted onto the chart as graphics items: the left and
// bottom walls and the depth of the bars (a simple oblique projection), and the value marks, each a
// framed text at the end of a short arrow beyond its bar.

#include <QChartView>
#include <QColor>
#include <QList>
#include <QString>

#include <vector>

class QBarCategoryAxis;
class QGraphicsItem;
class QHorizontalStackedBarSeries;
class QValueAxis;

struct TChartPoint {
    double Value = 0;
    QString Label;
    QColor Color;
};

class TAnalyzeChart : public QChartView {
    Q_OBJECT
public:
    explicit TAnalyzeChart(QWidget* parent = nullptr);
    ~TAnalyzeChart() override;

    // Removes every point.
    void Clear();
    void SetPointsPerPage(int count); // 0: every point on one page
    int PointsPerPage() const { return FPointsPerPage; }
    void AddPoint(double value, const QString& label, const QColor& colour);
    // Between these two, additions only collect the points; EndUpdate redraws once.
    void BeginUpdate();
    void EndUpdate();

    int PointCount() const { return static_cast<int>(FPoints.size()); }
    const TChartPoint& Point(int index) const { return FPoints[static_cast<size_t>(index)]; }
    // Points drawn: the first page.
    int VisibleCount() const;

    // Marks: shown or not; the bar's share of the sum of all points ("##0.#%") or its value.
    void SetMarks(bool visible, bool percent);
    bool MarksVisible() const { return FMarksVisible; }
    bool MarksPercent() const { return FMarksPercent; }
    // The text of the mark of a point.
    QString MarkText(int index) const;

    void SetWallColors(const QColor& back, const QColor& left, const QColor& bottom);
    // The panel: a plain colour, or a gradient from start to end (left to right, or top to bottom).
    void SetPanel(const QColor& back, bool gradient, bool vertical, const QColor& start, const QColor& end);
    QColor WallLeftColor() const { return FWallLeft; }
    QColor WallBottomColor() const { return FWallBottom; }

    // Fonts of the labels on the left (the bars' labels) and at the bottom (the values).
    void SetAxisFonts(const QFont& labels, const QFont& values);
    // Depth of the bars as a share of a bar's band.
    static constexpr double DepthPercent = 30;

private:
    void Sync();
    void LayoutDecorations();
    void ClearDecorations();

    QChart* FChart = nullptr;
    QHorizontalStackedBarSeries* FSeries = nullptr;
    QBarCategoryAxis* FCategories = nullptr;
    QValueAxis* FValues = nullptr;
    std::vector<TChartPoint> FPoints;
    int FPointsPerPage = 0;
    int FUpdating = 0;
    bool FMarksVisible = true;
    bool FMarksPercent = true;
    QColor FWallLeft;
    QColor FWallBottom;
    QList<QGraphicsItem*> FDecorations;
};
