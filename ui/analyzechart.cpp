#include "ui/analyzechart.h"

#include <QBrush>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLinearGradient>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {
// Thickness of a bar within its band, and the marks' arrow length in pixels.
constexpr double BarWidth = 0.7;
constexpr double ArrowLength = 20;
// Depth of the bars in pixels at most and at least, and of the part of the box in front of them at
// least; the box is as deep as both together.
constexpr double MaxBarDepth = 12;
constexpr double MinBarDepth = 4;
constexpr double MinWallFront = 8;
constexpr double MaxDepth = MaxBarDepth + MaxBarDepth;
// Room between a label and the front edge of the left wall.
constexpr double LabelGap = 5;
// Stacking order of what is painted onto the chart. Qt Charts puts the plot area at 0, its grid at 2,
// its axes at 3: the walls lie above the plot area, the bars above the axes, the marks above all.
constexpr double BackWallZ = 0.5;
constexpr double SideWallZ = 0.6;
constexpr double WallGridZ = 0.7;
constexpr double BandZ = 1;
constexpr double BarZ = 4;
constexpr double ChanceMarkZ = 15;
constexpr double MarkZ = 20;

// "#,##0": digits grouped by three.
QString GroupedNumber(double value) {
    const long long n = std::llround(value);
    QString digits = QString::number(n < 0 ? -n : n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

// "##0.#": at most one decimal, rounded half away from zero, no trailing ".0".
QString OneDecimal(double value) {
    const double tenths = std::round(value * 10.0);
    if (std::fmod(tenths, 10.0) == 0.0)
        return QString::number(static_cast<long long>(tenths / 10.0));
    return QString::number(tenths / 10.0, 'f', 1);
}

// A round upper end for the value axis that leaves room for the marks, and its tick interval.
void NiceAxis(double largest, double& top, double& interval) {
    const double wanted = std::max(1.0, largest * 1.2);
    const double raw = wanted / 5.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * magnitude;
        if (step >= raw)
            break;
    }
    interval = std::max(1.0, step);
    top = std::ceil(wanted / interval) * interval;
}

// Black on a light colour, white on a dark one.
QColor Contrast(const QColor& c) {
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue() > 140 ? Qt::black : Qt::white;
}

const QColor MarkFill(255, 255, 225);
const QColor OutsideRed(220, 0, 0);
} // namespace

QFont InstalledGothicFont(int pixelSize, bool bold) {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : {"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "Noto Sans CJK JP",
                                 "IPAGothic", "Noto Sans JP", "VL PGothic", "TakaoPGothic"}) {
            const QString wanted = QString::fromUtf8(name);
            if (installed.contains(wanted))
                return wanted;
        }
        // Any face that writes Japanese, else the application's own.
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        return japanese.isEmpty() ? QString() : japanese.first();
    }();
    QFont font;
    if (!family.isEmpty())
        font.setFamilies({family});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The box and the bands of the page being drawn.
struct TAnalyzeChart::TGeometry {
    QRectF Front;         // the front plane: the plot area
    int Slots = 1;        // bands on a page
    int Visible = 0;      // points drawn
    int First = 0;        // index of the first point drawn (the bottom one)
    double Band = 0;      // height of a band
    double BarDepth = 0;  // depth of a bar
    double WallFront = 0; // depth of the box in front of the bars
    double Depth = 0;     // depth of the whole box
    double Top = 1;       // value at the right edge
    QPointF Back() const { return QPointF(Depth, -Depth); }
    // Front-plane x of a value.
    double X(double value) const { return Front.left() + std::clamp(value / Top, 0.0, 1.0) * Front.width(); }
    // The band of a drawn point (index among the drawn ones, 0 at the bottom) on the front plane; a
    // short page fills the bands from the top.
    QRectF BandRect(int j) const {
        const int slot = Slots - Visible + j;
        return QRectF(Front.left(), Front.bottom() - (slot + 1) * Band, Front.width(), Band);
    }
    // The front face of the bar of a value in that band: set back by the front part of the box.
    QRectF Face(int j, double value) const {
        const QRectF band = BandRect(j);
        const double inset = band.height() * (1 - BarWidth) / 2;
        return QRectF(QPointF(Front.left(), band.top() + inset), QPointF(X(value), band.bottom() - inset))
            .translated(WallFront, -WallFront);
    }
};

TAnalyzeChart::TAnalyzeChart(QWidget* parent) : QChartView(parent) {
    FChart = new QChart;
    FChart->setObjectName(QStringLiteral("NumChart"));
    FChart->legend()->hide();
    FChart->setTitle(QString());
    FChart->setAnimationOptions(QChart::NoAnimation);
    FChart->setBackgroundRoundness(0);
    FChart->setDropShadowEnabled(false);
    // The back wall is painted by this chart, a little behind the plot area.
    FChart->setPlotAreaBackgroundVisible(false);

    FValues = new QValueAxis;
    FValues->setLabelFormat(QStringLiteral("%.0f"));
    FValues->setLabelsColor(Qt::black);
    FValues->setLinePenColor(Qt::black);
    FValues->setGridLineVisible(false); // drawn on the back wall and the floor instead
    FValues->setMinorTickCount(0);
    FValues->setRange(0, 1);
    FValues->setTickType(QValueAxis::TicksDynamic);
    FValues->setTickInterval(1);
    FChart->addAxis(FValues, Qt::AlignBottom);

    FLabelFont = InstalledGothicFont(13, true);
    setChart(FChart);
    setRenderHint(QPainter::Antialiasing, false);
    setRubberBand(QChartView::NoRubberBand);
    setInteractive(false);
    setDragMode(QGraphicsView::NoDrag);
    setFrameShape(QFrame::NoFrame);
    connect(FChart, &QChart::plotAreaChanged, this, [this] { LayoutDecorations(); });
    Sync();
}

TAnalyzeChart::~TAnalyzeChart() = default;

void TAnalyzeChart::Clear() {
    FPoints.clear();
    FPage = 0;
    if (!FUpdating)
        Sync();
}

void TAnalyzeChart::SetPointsPerPage(int count) {
    FPointsPerPage = std::max(0, count);
    if (!FUpdating)
        Sync();
}

void TAnalyzeChart::AddPoint(double value, const QString& label, const QColor& colour) {
    TChartPoint point;
    point.Value = value;
    point.Label = label;
    point.Color = colour;
    AddPoint(point);
}

void TAnalyzeChart::AddPoint(const TChartPoint& point) {
    FPoints.push_back(point);
    if (!FUpdating)
        Sync();
}

void TAnalyzeChart::BeginUpdate() {
    ++FUpdating;
}

void TAnalyzeChart::EndUpdate() {
    if (FUpdating > 0 && --FUpdating == 0)
        Sync();
}

int TAnalyzeChart::PageCount() const {
    if (FPointsPerPage <= 0 || FPoints.empty())
        return 1;
    return (PointCount() + FPointsPerPage - 1) / FPointsPerPage;
}

void TAnalyzeChart::SetPage(int page) {
    FPage = std::clamp(page, 0, PageCount() - 1);
    if (!FUpdating)
        Sync();
}

int TAnalyzeChart::FirstVisible() const {
    return FPointsPerPage > 0 ? std::min(PointCount(), FPage * FPointsPerPage) : 0;
}

int TAnalyzeChart::VisibleCount() const {
    const int rest = PointCount() - FirstVisible();
    return FPointsPerPage > 0 ? std::min(rest, FPointsPerPage) : rest;
}

void TAnalyzeChart::SetCaption(const QString& caption) {
    FCaption = caption;
    if (!FUpdating)
        LayoutDecorations();
}

void TAnalyzeChart::SetMarks(bool visible, bool percent) {
    FMarksVisible = visible;
    FMarksPercent = percent;
    LayoutDecorations();
}

void TAnalyzeChart::SetValueMarksOnly(bool valuesOnly) {
    FValueMarksOnly = valuesOnly;
    if (!FUpdating)
        LayoutDecorations();
}

QString TAnalyzeChart::MarkText(int index) const {
    const double value = Point(index).Value;
    if (!FMarksPercent || FValueMarksOnly)
        return GroupedNumber(value);
    double sum = 0;
    for (const TChartPoint& p : FPoints)
        sum += p.Value;
    return OneDecimal(sum != 0 ? value / sum * 100.0 : 0.0) + QLatin1Char('%');
}

void TAnalyzeChart::SetWallColors(const QColor& back, const QColor& left, const QColor& bottom) {
    FWallBack = back;
    FWallLeft = left;
    FWallBottom = bottom;
    LayoutDecorations();
}

void TAnalyzeChart::SetPanel(const QColor& back, bool gradient, bool vertical, const QColor& start,
                             const QColor& end) {
    if (!gradient) {
        FChart->setBackgroundBrush(back);
        return;
    }
    QLinearGradient fill(0, 0, vertical ? 0 : 1, vertical ? 1 : 0);
    fill.setCoordinateMode(QGradient::ObjectBoundingMode);
    fill.setColorAt(0, start);
    fill.setColorAt(1, end);
    FChart->setBackgroundBrush(fill);
}

void TAnalyzeChart::SetAxisFonts(const QFont& labels, const QFont& values) {
    FLabelFont = labels;
    FValues->setLabelsFont(values);
    Sync();
}

QRectF TAnalyzeChart::FrontPlane() const {
    return FChart->plotArea();
}

double TAnalyzeChart::Depth() const {
    return Geometry().Depth;
}

QRectF TAnalyzeChart::BarFace(int index) const {
    const TGeometry g = Geometry();
    return g.Face(index - g.First, Point(index).Value);
}

TAnalyzeChart::TGeometry TAnalyzeChart::Geometry() const {
    TGeometry g;
    g.Front = FChart->plotArea();
    g.First = FirstVisible();
    g.Visible = VisibleCount();
    g.Slots = std::max(1, FPointsPerPage > 0 ? std::min(FPointsPerPage, PointCount()) : PointCount());
    g.Slots = std::max(g.Slots, g.Visible);
    g.Band = g.Front.height() / g.Slots;
    g.BarDepth = std::clamp(g.Band * DepthPercent / 100.0, MinBarDepth, MaxBarDepth);
    g.WallFront = std::max(g.BarDepth, MinWallFront);
    g.Depth = g.BarDepth + g.WallFront;
    g.Top = FTop;
    return g;
}

void TAnalyzeChart::Sync() {
    // The scale holds every point of the row (all pages), with its chance band.
    double largest = 0;
    for (const TChartPoint& p : FPoints) {
        largest = std::max(largest, p.Value);
        if (p.Chance)
            largest = std::max({largest, p.High, p.Expected});
    }
    double top = 1, interval = 1;
    NiceAxis(largest, top, interval);
    FTop = top;
    // Range and interval change in the order that never asks the axis for more ticks than either the
    // old or the new scale has.
    FValues->setTickAnchor(0);
    if (interval > FValues->tickInterval()) {
        FValues->setTickInterval(interval);
        FValues->setRange(0, top);
    } else {
        FValues->setRange(0, top);
        FValues->setTickInterval(interval);
    }
    UpdateMargins();
    LayoutDecorations();
}

// Room for the widest label at the left, and for the depth of the box above and at the right.
void TAnalyzeChart::UpdateMargins() {
    const QFontMetricsF metrics(FLabelFont);
    double widest = 0;
    for (const TChartPoint& p : FPoints)
        widest = std::max(widest, metrics.horizontalAdvance(p.Label));
    const QMargins margins(static_cast<int>(std::ceil(widest + 2 * LabelGap)), static_cast<int>(MaxDepth) + 4,
                           static_cast<int>(MaxDepth) + 8, 2);
    if (FChart->margins() == margins)
        return;
    FChart->setMargins(margins);
    // Lay the chart out now, so that nothing is ever drawn for the old room.
    if (QGraphicsLayout* layout = FChart->layout())
        layout->activate();
}

void TAnalyzeChart::ClearDecorations() {
    for (QGraphicsItem* item : FDecorations)
        delete item;
    FDecorations.clear();
}

QGraphicsItem* TAnalyzeChart::Keep(QGraphicsItem* item, double z, const char* role, int index) {
    item->setZValue(z);
    item->setData(0, QString::fromLatin1(role));
    item->setData(1, index);
    FDecorations << item;
    return item;
}

void TAnalyzeChart::LayoutDecorations() {
    ClearDecorations();
    const TGeometry g = Geometry();
    if (g.Front.width() <= 0 || g.Front.height() <= 0)
        return;
    DrawWalls(g);
    for (int i = g.First; i < g.First + g.Visible; ++i) {
        DrawBar(g, i);
        if (Point(i).Chance)
            DrawChance(g, i);
        if (FMarksVisible)
            DrawMark(g, i);
        DrawLabel(g, i);
    }
    if (!FCaption.isEmpty()) {
        auto* caption = new QGraphicsSimpleTextItem(FCaption, FChart);
        caption->setFont(InstalledGothicFont(11, false));
        caption->setPos(4, 2);
        Keep(caption, MarkZ, "caption");
    }
}

// The back wall behind the plot area; the left wall and the floor from the front edges of the plot
// area to the back wall; the value grid on the back wall and the floor.
void TAnalyzeChart::DrawWalls(const TGeometry& g) {
    const QRectF& f = g.Front;
    const QPointF back = g.Back();
    auto polygon = [&](const QPolygonF& shape, const QColor& colour, double z, const char* role) {
        auto* item = new QGraphicsPolygonItem(shape, FChart);
        item->setBrush(colour);
        item->setPen(QPen(Qt::black, 0));
        Keep(item, z, role);
    };
    polygon(QPolygonF(f.translated(back)), FWallBack, BackWallZ, "backwall");
    polygon(QPolygonF({f.bottomLeft(), f.topLeft(), f.topLeft() + back, f.bottomLeft() + back}), FWallLeft,
            SideWallZ, "leftwall");
    polygon(QPolygonF({f.bottomLeft(), f.bottomLeft() + back, f.bottomRight() + back, f.bottomRight()}),
            FWallBottom, SideWallZ, "bottomwall");
    const double interval = FValues->tickInterval();
    if (interval <= 0)
        return;
    for (double v = interval; v < g.Top - interval / 2; v += interval) {
        const double x = g.X(v);
        auto line = [&](QPointF a, QPointF b, const QColor& wall) {
            auto* item = new QGraphicsLineItem(QLineF(a, b), FChart);
            item->setPen(QPen(wall.darker(150), 0, Qt::DotLine));
            Keep(item, WallGridZ, "grid");
        };
        line(QPointF(x, f.bottom()) + back, QPointF(x, f.top()) + back, FWallBack);
        line(QPointF(x, f.bottom()), QPointF(x, f.bottom()) + back, FWallBottom);
    }
}

// A block: the front face in the point's colour outlined in black, its top a little darker, its end
// darker still. Lower bars go first, so that a bar's front hides the top of the bar below it.
void TAnalyzeChart::DrawBar(const TGeometry& g, int index) {
    const TChartPoint& point = Point(index);
    const int j = index - g.First;
    const QRectF face = g.Face(j, point.Value);
    const QPointF depth(g.BarDepth, -g.BarDepth);
    const double z = BarZ + j * 0.1;
    auto polygon = [&](const QPolygonF& shape, const QBrush& brush, double at, const char* role) {
        auto* item = new QGraphicsPolygonItem(shape, FChart);
        item->setBrush(brush);
        item->setPen(QPen(Qt::black, 0));
        Keep(item, at, role, index);
        return item;
    };
    polygon(QPolygonF({face.topLeft(), face.topLeft() + depth, face.topRight() + depth, face.topRight()}),
            point.Color.darker(120), z, "bartop");
    polygon(
        QPolygonF({face.topRight(), face.topRight() + depth, face.bottomRight() + depth, face.bottomRight()}),
        point.Color.darker(160), z, "barend");
    auto* front = new QGraphicsRectItem(face, FChart);
    front->setBrush(point.Color);
    front->setPen(QPen(Qt::black, 0));
    Keep(front, z + 0.05, "bar", index);
    if (point.Chance && point.Outside) {
        auto* hatch = new QGraphicsRectItem(face, FChart);
        hatch->setBrush(QBrush(Contrast(point.Color), Qt::BDiagPattern));
        hatch->setPen(QPen(OutsideRed, 2));
        Keep(hatch, z + 0.06, "outside", index);
    }
}

// The band behind the bar, a little thicker than the bar, or for an upper line alone that line dashed
// across the bar's band; the chance mean as a line across it.
void TAnalyzeChart::DrawChance(const TGeometry& g, int index) {
    const TChartPoint& point = Point(index);
    const int j = index - g.First;
    const QRectF band = g.BandRect(j).translated(g.WallFront, -g.WallFront);
    const double inset = band.height() * 0.06;
    const double top = band.top() + inset, bottom = band.bottom() - inset;
    const double shift = g.WallFront;
    if (!point.UpperOnly) {
        auto* shade = new QGraphicsRectItem(
            QRectF(QPointF(g.X(point.Low) + shift, top), QPointF(g.X(point.High) + shift, bottom)), FChart);
        shade->setBrush(QColor(255, 255, 255, 120));
        shade->setPen(QPen(QColor(60, 60, 60), 0, Qt::DashLine));
        Keep(shade, BandZ, "band", index);
    }
    auto line = [&](double value, const QPen& pen, const char* role) {
        const double x = g.X(value) + shift;
        auto* item = new QGraphicsLineItem(QLineF(x, top, x, bottom), FChart);
        item->setPen(pen);
        Keep(item, ChanceMarkZ, role, index);
    };
    if (point.UpperOnly)
        line(point.High, QPen(OutsideRed, 2, Qt::DashLine), "upper");
    line(point.Expected, QPen(Qt::white, 4), "expectedhalo");
    line(point.Expected, QPen(Qt::black, 2), "expected");
}

void TAnalyzeChart::DrawMark(const TGeometry& g, int index) {
    const TChartPoint& point = Point(index);
    const QRectF face = g.Face(index - g.First, point.Value);
    QFont markFont = font();
    markFont.setPixelSize(10);
    const QFontMetricsF metrics(markFont);
    const QPointF anchor(face.right() + g.BarDepth / 2, face.center().y() - g.BarDepth / 2);
    auto* arrow = new QGraphicsLineItem(QLineF(anchor, anchor + QPointF(ArrowLength, 0)), FChart);
    arrow->setPen(QPen(Qt::black, 0));
    Keep(arrow, MarkZ, "markarrow", index);
    const bool outside = point.Chance && point.Outside;
    const QString text = MarkText(index);
    const QSizeF size(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
    const QRectF box(QPointF(anchor.x() + ArrowLength, anchor.y() - size.height() / 2), size);
    auto* frame = new QGraphicsRectItem(box, FChart);
    frame->setBrush(outside ? OutsideRed : MarkFill);
    frame->setPen(QPen(Qt::black, 0));
    Keep(frame, MarkZ, "markframe", index);
    auto* label = new QGraphicsSimpleTextItem(text, FChart);
    label->setFont(markFont);
    label->setBrush(outside ? QColor(Qt::white) : QColor(Qt::black));
    label->setPos(box.left() + 3, box.top() + 1);
    Keep(label, MarkZ + 1, "mark", index);
}

// The label of a bar left of the left wall, level with the bar's front face.
void TAnalyzeChart::DrawLabel(const TGeometry& g, int index) {
    const TChartPoint& point = Point(index);
    const QRectF face = g.Face(index - g.First, point.Value);
    auto* label = new QGraphicsSimpleTextItem(point.Label, FChart);
    label->setFont(FLabelFont);
    label->setBrush(point.Chance && point.Outside ? OutsideRed : QColor(Qt::black));
    const QRectF bounds = label->boundingRect();
    label->setPos(g.Front.left() - LabelGap - bounds.width(), face.center().y() - bounds.height() / 2);
    Keep(label, MarkZ, "label", index);
}
