#include "ui/analyzechart.h"
#include "ui/platform.h"
#include "ui/text.h"

#include <QBrush>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPen>
#include <QResizeEvent>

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
// The panel lies this far inside the view; the plot area keeps this much room inside the panel above
// the box (the depth of the box), at its right (the depth and the last value's half) and below the
// value axis.
constexpr double PanelInset = 9;
constexpr double TopRoom = MaxDepth + 4;
constexpr double RightRoom = MaxDepth + 8;
constexpr double BottomRoom = 2;
// The value axis: its ticks' length below the axis line; its values hang from the ticks' ends.
constexpr double TickLength = 4;
// The caption and the key above the box: their distance from the panel's edges, the room between the
// key's entries, and the size of a key's sample.
constexpr double HeadingInset = 5;
constexpr double KeyGap = 10;
constexpr double KeySampleWidth = 14;
constexpr double KeySampleHeight = 11;
// Stacking order: the panel at the bottom, the walls above it, the axis above them, the bars above the
// axis, the marks above all.
constexpr double PanelZ = -1;
constexpr double BackWallZ = 0.5;
constexpr double SideWallZ = 0.6;
constexpr double WallGridZ = 0.7;
constexpr double BandZ = 1;
constexpr double AxisZ = 3;
constexpr double BarZ = 4;
constexpr double ChanceMarkZ = 15;
constexpr double MarkZ = 20;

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

// "%.0f": the value axis' round values.
QString AxisNumber(double value) {
    return QString::number(std::llround(value));
}

// The room a value axis label takes: its text and a pixel on every side.
double ValueLabelWidth(const QFontMetricsF& metrics, const QString& text) {
    return metrics.horizontalAdvance(text) + 2;
}
double ValueLabelHeight(const QFontMetricsF& metrics) {
    return std::ceil(metrics.height() + 2);
}

// Whether two full-width digits stand side by side in a label.
bool HasFullWidthNumber(const QString& label) {
    auto fullWidthDigit = [](QChar c) { return c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19; };
    for (qsizetype i = 1; i < label.size(); ++i)
        if (fullWidthDigit(label[i - 1]) && fullWidthDigit(label[i]))
            return true;
    return false;
}

const QColor MarkFill(255, 255, 225);
const QColor OutsideRed(220, 0, 0);
const QColor BandFill(255, 255, 255, 120);
const QColor BandEdge(60, 60, 60);
} // namespace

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

TAnalyzeChart::TAnalyzeChart(QWidget* parent) : QGraphicsView(parent) {
    FScene = new QGraphicsScene(this);
    setScene(FScene);
    // The scene is the view: one scene unit a pixel, from the view's top left corner.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Round the panel the window's own background shows.
    viewport()->setBackgroundRole(QPalette::Window);
    setRenderHint(QPainter::Antialiasing, false);
    setInteractive(false);
    setDragMode(QGraphicsView::NoDrag);
    FLabelFont = JapaneseFont(13, true);
    FValueFont = JapaneseFont(11, false);
    FPanelBrush = QBrush(Qt::white);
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
        FPanelBrush = QBrush(back);
    } else {
        QLinearGradient fill(0, 0, vertical ? 0 : 1, vertical ? 1 : 0);
        fill.setCoordinateMode(QGradient::ObjectBoundingMode);
        fill.setColorAt(0, start);
        fill.setColorAt(1, end);
        FPanelBrush = QBrush(fill);
    }
    LayoutDecorations();
}

void TAnalyzeChart::SetAxisFonts(const QFont& labels, const QFont& values) {
    FLabelFont = labels;
    FValueFont = values;
    Sync();
}

QFont TAnalyzeChart::LabelFont(const QString& label) const {
    if (!HasFullWidthNumber(label))
        return FLabelFont;
    // A full-width digit sits in the middle of a wide cell: the digits come as close as the digits of a
    // number usually stand, an eighth of the font's size between the outlines of two of them.
    const QChar zero(0xFF10);
    QPainterPath outline;
    outline.addText(0, 0, FLabelFont, QString(zero));
    const double gap = std::max(1.0, QFontInfo(FLabelFont).pixelSize() / 8.0);
    const double closer =
        QFontMetricsF(FLabelFont).horizontalAdvance(zero) - outline.boundingRect().width() - gap;
    QFont font = FLabelFont;
    if (closer > 0.5)
        font.setLetterSpacing(QFont::AbsoluteSpacing, -closer);
    return font;
}

QRectF TAnalyzeChart::PanelRect() const {
    const QSize size = viewport()->size();
    return QRectF(0, 0, size.width(), size.height())
        .adjusted(PanelInset, PanelInset, -PanelInset, -PanelInset);
}

QRectF TAnalyzeChart::FrontPlane() const {
    const QRectF panel = PanelRect();
    const QFontMetricsF values(FValueFont);
    // The values centred under the axis' ends reach half their width beyond them.
    double overhang = 0;
    for (double v : AxisValues())
        overhang = std::max(overhang, ValueLabelWidth(values, AxisNumber(v)) / 2);
    const double axisHeight = TickLength + ValueLabelHeight(values) + 1;
    const double top = panel.top() + TopRoom + (HasKey() || !FCaption.isEmpty() ? KeyRowHeight() : 0.0);
    return QRectF(QPointF(panel.left() + FLabelRoom + overhang, top),
                  QPointF(panel.right() - RightRoom - overhang, panel.bottom() - BottomRoom - axisHeight));
}

QList<double> TAnalyzeChart::AxisValues() const {
    QList<double> values;
    if (FInterval <= 0)
        return values;
    for (double v = 0; v <= FTop + FInterval / 2; v += FInterval)
        values << v;
    return values;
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
    g.Front = FrontPlane();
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
    NiceAxis(largest, FTop, FInterval);
    UpdateMargins();
    LayoutDecorations();
}

// Room for the widest label at the left.
void TAnalyzeChart::UpdateMargins() {
    double widest = 0;
    for (const TChartPoint& p : FPoints)
        widest = std::max(widest, QFontMetricsF(LabelFont(p.Label)).horizontalAdvance(p.Label));
    FLabelRoom = std::ceil(widest + 2 * LabelGap);
}

void TAnalyzeChart::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    LayoutDecorations();
}

void TAnalyzeChart::ClearDecorations() {
    for (QGraphicsItem* item : FDecorations)
        delete item;
    FDecorations.clear();
}

QGraphicsItem* TAnalyzeChart::Keep(QGraphicsItem* item, double z, const char* role, int index) {
    FScene->addItem(item);
    item->setZValue(z);
    item->setData(0, QString::fromLatin1(role));
    item->setData(1, index);
    FDecorations << item;
    return item;
}

void TAnalyzeChart::LayoutDecorations() {
    ClearDecorations();
    const QSize size = viewport()->size();
    FScene->setSceneRect(0, 0, size.width(), size.height());
    DrawPanel();
    const TGeometry g = Geometry();
    if (g.Front.width() <= 0 || g.Front.height() <= 0)
        return;
    DrawAxis(g);
    DrawWalls(g);
    for (int i = g.First; i < g.First + g.Visible; ++i) {
        DrawBar(g, i);
        if (Point(i).Chance)
            DrawChance(g, i);
        if (FMarksVisible)
            DrawMark(g, i);
        DrawLabel(g, i);
    }
    DrawHeading();
}

void TAnalyzeChart::DrawPanel() {
    auto* panel = new QGraphicsRectItem(PanelRect());
    panel->setBrush(FPanelBrush);
    panel->setPen(Qt::NoPen);
    Keep(panel, PanelZ, "panel");
}

// The axis line along the front plane's bottom edge, a tick under it at every round value, and the
// value centred under its tick.
void TAnalyzeChart::DrawAxis(const TGeometry& g) {
    const QRectF& f = g.Front;
    auto line = [&](QLineF at, const char* role) {
        auto* item = new QGraphicsLineItem(at);
        item->setPen(QPen(Qt::black, 1));
        Keep(item, AxisZ, role);
    };
    line(QLineF(f.bottomLeft(), f.bottomRight()), "axis");
    const QFontMetricsF metrics(FValueFont);
    for (double v : AxisValues()) {
        const double x = g.X(v);
        line(QLineF(x, f.bottom(), x, f.bottom() + TickLength), "tick");
        const QString text = AxisNumber(v);
        auto* label = new QGraphicsSimpleTextItem(text);
        label->setFont(FValueFont);
        label->setBrush(QColor(Qt::black));
        label->setPos(std::round(x - ValueLabelWidth(metrics, text) / 2) + 1, f.bottom() + TickLength + 1);
        Keep(label, AxisZ, "value");
    }
}

bool TAnalyzeChart::HasKey() const {
    const int first = FirstVisible();
    for (int i = first; i < first + VisibleCount(); ++i)
        if (Point(i).Chance)
            return true;
    return false;
}

// The row above the box that holds the caption and the key.
double TAnalyzeChart::KeyRowHeight() const {
    return std::max(QFontMetricsF(FLabelFont).height(), QFontMetricsF(font()).height()) + HeadingInset;
}

// The caption at the left of the row above the box, the key at its right: the chance mean's mark, and
// the band of 95 % (or, for an upper line alone, the line chance passes only one time in twenty).
void TAnalyzeChart::DrawHeading() {
    const QRectF panel = PanelRect();
    const double rowTop = panel.top() + HeadingInset;
    const double rowHeight = KeyRowHeight() - HeadingInset;
    const double middle = rowTop + rowHeight / 2;
    if (!FCaption.isEmpty()) {
        auto* caption = new QGraphicsSimpleTextItem(FCaption);
        caption->setFont(FLabelFont);
        caption->setPos(panel.left() + HeadingInset, middle - caption->boundingRect().height() / 2);
        Keep(caption, MarkZ, "caption");
    }
    if (!HasKey())
        return;
    bool upperOnly = false;
    for (int i = FirstVisible(); i < FirstVisible() + VisibleCount(); ++i)
        upperOnly = upperOnly || Point(i).UpperOnly;
    QFont keyFont = font();
    const QFontMetricsF metrics(keyFont);
    const QString texts[] = {QString::fromUtf8("偶然の平均"),
                             upperOnly ? QString::fromUtf8("偶然なら5%しか超えない線")
                                       : QString::fromUtf8("偶然なら95%の範囲")};
    double width = 0;
    for (const QString& text : texts)
        width += KeySampleWidth + 4 + metrics.horizontalAdvance(text);
    width += KeyGap;
    double x = panel.right() - HeadingInset - width;
    const double sampleTop = middle - KeySampleHeight / 2;
    for (int entry = 0; entry < 2; ++entry) {
        const double centre = x + KeySampleWidth / 2;
        auto mark = [&](const QPen& pen, const char* role) {
            auto* item =
                new QGraphicsLineItem(QLineF(centre, sampleTop, centre, sampleTop + KeySampleHeight));
            item->setPen(pen);
            Keep(item, MarkZ, role, entry);
        };
        if (entry == 0) {
            mark(QPen(Qt::white, 4), "keyexpectedhalo");
            mark(QPen(Qt::black, 2), "keyexpected");
        } else if (upperOnly) {
            mark(QPen(OutsideRed, 2, Qt::DashLine), "keyupper");
        } else {
            auto* shade = new QGraphicsRectItem(QRectF(x, sampleTop, KeySampleWidth, KeySampleHeight));
            shade->setBrush(BandFill);
            shade->setPen(QPen(BandEdge, 0, Qt::DashLine));
            Keep(shade, MarkZ, "keyband", entry);
        }
        auto* text = new QGraphicsSimpleTextItem(texts[entry]);
        text->setFont(keyFont);
        text->setPos(x + KeySampleWidth + 4, middle - text->boundingRect().height() / 2);
        Keep(text, MarkZ, "key", entry);
        x += KeySampleWidth + 4 + metrics.horizontalAdvance(texts[entry]) + KeyGap;
    }
}

// The back wall behind the plot area; the left wall and the floor from the front edges of the plot
// area to the back wall; the value grid on the back wall and the floor.
void TAnalyzeChart::DrawWalls(const TGeometry& g) {
    const QRectF& f = g.Front;
    const QPointF back = g.Back();
    auto polygon = [&](const QPolygonF& shape, const QColor& colour, double z, const char* role) {
        auto* item = new QGraphicsPolygonItem(shape);
        item->setBrush(colour);
        item->setPen(QPen(Qt::black, 0));
        Keep(item, z, role);
    };
    polygon(QPolygonF(f.translated(back)), FWallBack, BackWallZ, "backwall");
    polygon(QPolygonF({f.bottomLeft(), f.topLeft(), f.topLeft() + back, f.bottomLeft() + back}), FWallLeft,
            SideWallZ, "leftwall");
    polygon(QPolygonF({f.bottomLeft(), f.bottomLeft() + back, f.bottomRight() + back, f.bottomRight()}),
            FWallBottom, SideWallZ, "bottomwall");
    const double interval = FInterval;
    if (interval <= 0)
        return;
    for (double v = interval; v < g.Top - interval / 2; v += interval) {
        const double x = g.X(v);
        auto line = [&](QPointF a, QPointF b, const QColor& wall) {
            auto* item = new QGraphicsLineItem(QLineF(a, b));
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
        auto* item = new QGraphicsPolygonItem(shape);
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
    auto* front = new QGraphicsRectItem(face);
    front->setBrush(point.Color);
    front->setPen(QPen(Qt::black, 0));
    Keep(front, z + 0.05, "bar", index);
    if (point.Chance && point.Outside) {
        auto* hatch = new QGraphicsRectItem(face);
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
            QRectF(QPointF(g.X(point.Low) + shift, top), QPointF(g.X(point.High) + shift, bottom)));
        shade->setBrush(BandFill);
        shade->setPen(QPen(BandEdge, 0, Qt::DashLine));
        Keep(shade, BandZ, "band", index);
    }
    auto line = [&](double value, const QPen& pen, const char* role) {
        const double x = g.X(value) + shift;
        auto* item = new QGraphicsLineItem(QLineF(x, top, x, bottom));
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
    auto* arrow = new QGraphicsLineItem(QLineF(anchor, anchor + QPointF(ArrowLength, 0)));
    arrow->setPen(QPen(Qt::black, 0));
    Keep(arrow, MarkZ, "markarrow", index);
    const bool outside = point.Chance && point.Outside;
    const QString text = MarkText(index);
    const QSizeF size(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
    const QRectF box(QPointF(anchor.x() + ArrowLength, anchor.y() - size.height() / 2), size);
    auto* frame = new QGraphicsRectItem(box);
    frame->setBrush(outside ? OutsideRed : MarkFill);
    frame->setPen(QPen(Qt::black, 0));
    Keep(frame, MarkZ, "markframe", index);
    auto* label = new QGraphicsSimpleTextItem(text);
    label->setFont(markFont);
    label->setBrush(outside ? QColor(Qt::white) : QColor(Qt::black));
    label->setPos(box.left() + 3, box.top() + 1);
    Keep(label, MarkZ + 1, "mark", index);
}

// The label of a bar left of the left wall, level with the bar's front face.
void TAnalyzeChart::DrawLabel(const TGeometry& g, int index) {
    const TChartPoint& point = Point(index);
    const QRectF face = g.Face(index - g.First, point.Value);
    auto* label = new QGraphicsSimpleTextItem(point.Label);
    label->setFont(LabelFont(point.Label));
    label->setBrush(point.Chance && point.Outside ? OutsideRed : QColor(Qt::black));
    const QRectF bounds = label->boundingRect();
    label->setPos(g.Front.left() - LabelGap - bounds.width(), face.center().y() - bounds.height() / 2);
    Keep(label, MarkZ, "label", index);
}
