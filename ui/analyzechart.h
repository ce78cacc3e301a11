#pragma once
// The bar chart of the analysis window: one horizontal bar per point, each in its own colour, the first
// point at the bottom. Points are kept in the order added and drawn a page (PointsPerPage points) at a
// time; percent marks share out the sum of every point.
//
// Drawn in three dimensions on a graphics scene of its own, every part an item of the scene:
// - the panel (a plain colour or a gradient) and, along the bottom of the plot area, the value axis
//   with its ticks and round values;
// - the box of a 3-D chart: the back wall behind the plot area, and the left wall and the floor (bottom
//   wall) joining the front edges of the plot area to the back wall;
// - the bars, as blocks standing against the back wall, 30 % of a bar's band deep, so that the front
//   part of the left wall and of the floor shows in front of them whatever their lengths;
// - the bars' labels at the left, in an installed font, with the room the widest one needs;
// - the value marks, each a framed text at the end of a short arrow beyond its bar;
// - for points read against chance, the band as a shaded range behind the bar (an upper line alone as a
//   dashed line) and the chance mean as a mark across it; a bar outside its band is hatched and its
//   label and mark turn red. A key above the box names the mean and the band (or the line).
// - a caption (the page being shown) in the top left corner of the panel, above the box.
// Each item carries its role ("bar", "label", "value", ...) as data 0 and its point's index as data 1.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGraphicsView>
#include <QList>
#include <QString>

#include <vector>

class QGraphicsItem;
class QGraphicsScene;

struct TChartPoint {
    double Value = 0;
    QString Label;
    QColor Color;
    // Read against chance: the mean that chance gives the bar, and the band that chance stays inside
    // (with UpperOnly only the upper line High, the band then being 0 to High).
    bool Chance = false;
    double Expected = 0;
    double Low = 0;
    double High = 0;
    bool UpperOnly = false;
    bool Outside = false; // the value lies outside the band
};

class TAnalyzeChart : public QGraphicsView {
    Q_OBJECT
public:
    explicit TAnalyzeChart(QWidget* parent = nullptr);
    ~TAnalyzeChart() override;

    // Removes every point and returns to the first page.
    void Clear();
    void SetPointsPerPage(int count); // 0: every point on one page
    int PointsPerPage() const { return FPointsPerPage; }
    void AddPoint(double value, const QString& label, const QColor& colour);
    void AddPoint(const TChartPoint& point);
    // Between these two, additions only collect the points; EndUpdate redraws once.
    void BeginUpdate();
    void EndUpdate();

    int PointCount() const { return static_cast<int>(FPoints.size()); }
    const TChartPoint& Point(int index) const { return FPoints[static_cast<size_t>(index)]; }
    // Pages: page k holds the points k * PointsPerPage onwards; one page is drawn (the first at first).
    int PageCount() const;
    int Page() const { return FPage; }
    void SetPage(int page);
    // The points drawn: VisibleCount points from FirstVisible on.
    int FirstVisible() const;
    int VisibleCount() const;
    // A short text in the panel's top left corner (the page being shown), or none.
    void SetCaption(const QString& caption);
    QString Caption() const { return FCaption; }

    // Marks: shown or not; the bar's share of the sum of all points ("##0.#%") or its value.
    void SetMarks(bool visible, bool percent);
    bool MarksVisible() const { return FMarksVisible; }
    bool MarksPercent() const { return FMarksPercent; }
    // Marks that show the value even when percent marks are set (for values that are no share of the
    // row, such as waiting times).
    void SetValueMarksOnly(bool valuesOnly);
    // The text of the mark of a point.
    QString MarkText(int index) const;

    void SetWallColors(const QColor& back, const QColor& left, const QColor& bottom);
    // The panel: a plain colour, or a gradient from start to end (left to right, or top to bottom).
    void SetPanel(const QColor& back, bool gradient, bool vertical, const QColor& start, const QColor& end);
    QColor WallBackColor() const { return FWallBack; }
    QColor WallLeftColor() const { return FWallLeft; }
    QColor WallBottomColor() const { return FWallBottom; }
    QBrush PanelBrush() const { return FPanelBrush; }
    // Fonts of the bars' labels at the left and of the values at the bottom.
    void SetAxisFonts(const QFont& labels, const QFont& values);

    // Where things are drawn, in the view's coordinates: the panel, the front plane of the box (the
    // plot area, whose left and bottom edges carry the axes), the depth of the box, and the front face
    // of the bar of a visible point.
    QRectF PanelRect() const;
    QRectF FrontPlane() const;
    double Depth() const;
    QRectF BarFace(int index) const;

    // The round values the value axis is marked with, from 0 to its upper end.
    QList<double> AxisValues() const;

    // The font a bar's label is drawn in: the label font, its full-width digits drawn closer together
    // where two or more stand side by side, so that "１５" reads as one number.
    QFont LabelFont(const QString& label) const;

    // Depth of the bars as a share of a bar's band.
    static constexpr double DepthPercent = 30;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TGeometry;
    TGeometry Geometry() const;
    void Sync();
    void UpdateMargins();
    void LayoutDecorations();
    void ClearDecorations();
    bool HasKey() const;
    double KeyRowHeight() const;
    void DrawPanel();
    void DrawAxis(const TGeometry& g);
    void DrawHeading();
    void DrawWalls(const TGeometry& g);
    void DrawBar(const TGeometry& g, int index);
    void DrawChance(const TGeometry& g, int index);
    void DrawMark(const TGeometry& g, int index);
    void DrawLabel(const TGeometry& g, int index);
    QGraphicsItem* Keep(QGraphicsItem* item, double z, const char* role, int index = -1);

    QGraphicsScene* FScene = nullptr;
    std::vector<TChartPoint> FPoints;
    int FPointsPerPage = 0;
    int FPage = 0;
    int FUpdating = 0;
    bool FMarksVisible = true;
    bool FMarksPercent = true;
    bool FValueMarksOnly = false;
    double FTop = 1;       // the upper end of the value axis
    double FInterval = 1;  // its step between marked values
    double FLabelRoom = 0; // room of the widest bar label at the left
    QColor FWallBack;
    QColor FWallLeft;
    QColor FWallBottom;
    QFont FLabelFont;
    QFont FValueFont;
    QBrush FPanelBrush;
    QString FCaption;
    QList<QGraphicsItem*> FDecorations;
};
