#include "ui/analyzechart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QLinearGradient>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {
// Width of a bar within its band, and the marks' arrow length in pixels.
constexpr double BarWidth = 0.7;
constexpr double ArrowLength = 20;
// Stacking order of what is painted onto the chart: walls over the plot area's back wall, the bars'
// depth just below the bars, the marks above everything.
constexpr double WallZ = 0.5;
constexpr double DepthZ = 3.5;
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
} // namespace

TAnalyzeChart::TAnalyzeChart(QWidget* parent) : QChartView(parent) {
    FChart = new QChart;
    FChart->setObjectName(QStringLiteral("NumChart"));
    FChart->legend()->hide();
    FChart->setTitle(QString());
    FChart->setAnimationOptions(QChart::NoAnimation);
    FChart->setBackgroundRoundness(0);
    FChart->setDropShadowEnabled(false);
    FChart->setMargins(QMargins(2, 14, 12, 2));
    FChart->setPlotAreaBackgroundVisible(true);

    FSeries = new QHorizontalStackedBarSeries;
    FSeries->setName(QString::fromUtf8("棒ｸﾞﾗﾌ"));
    FSeries->setBarWidth(BarWidth);
    FSeries->setLabelsVisible(false); // the marks are painted by this chart
    FChart->addSeries(FSeries);

    FCategories = new QBarCategoryAxis;
    QFont labelFont = font();
    labelFont.setBold(true);
    FCategories->setLabelsFont(labelFont);
    FCategories->setLabelsColor(Qt::black);
    FCategories->setMinorGridLineVisible(false);
    FCategories->setGridLineVisible(false);
    FChart->addAxis(FCategories, Qt::AlignLeft);
    FSeries->attachAxis(FCategories);

    FValues = new QValueAxis;
    FValues->setLabelFormat(QStringLiteral("%.0f"));
    FValues->setLabelsColor(Qt::black);
    FValues->setMinorTickCount(0);
    FValues->setRange(0, 1);
    FValues->setTickType(QValueAxis::TicksDynamic);
    FValues->setTickInterval(1);
    FChart->addAxis(FValues, Qt::AlignBottom);
    FSeries->attachAxis(FValues);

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
    if (!FUpdating)
        Sync();
}

void TAnalyzeChart::SetPointsPerPage(int count) {
    FPointsPerPage = std::max(0, count);
    if (!FUpdating)
        Sync();
}

void TAnalyzeChart::AddPoint(double value, const QString& label, const QColor& colour) {
    FPoints.push_back({value, label, colour});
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

int TAnalyzeChart::VisibleCount() const {
    const int count = PointCount();
    return FPointsPerPage > 0 ? std::min(count, FPointsPerPage) : count;
}

void TAnalyzeChart::SetMarks(bool visible, bool percent) {
    FMarksVisible = visible;
    FMarksPercent = percent;
    LayoutDecorations();
}

QString TAnalyzeChart::MarkText(int index) const {
    const double value = Point(index).Value;
    if (!FMarksPercent)
        return GroupedNumber(value);
    double sum = 0;
    for (const TChartPoint& p : FPoints)
        sum += p.Value;
    return OneDecimal(sum != 0 ? value / sum * 100.0 : 0.0) + QLatin1Char('%');
}

void TAnalyzeChart::SetAxisFonts(const QFont& labels, const QFont& values) {
    FCategories->setLabelsFont(labels);
    FValues->setLabelsFont(values);
}

void TAnalyzeChart::SetWallColors(const QColor& back, const QColor& left, const QColor& bottom) {
    FChart->setPlotAreaBackgroundBrush(back);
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

void TAnalyzeChart::Sync() {
    FSeries->clear();
    FCategories->clear();
    const int count = VisibleCount();
    QStringList categories;
    QList<QBarSet*> sets;
    double largest = 0;
    for (int i = 0; i < count; ++i) {
        const TChartPoint& point = Point(i);
        // Category names must be distinct; a repeated label gets an invisible suffix.
        QString name = point.Label;
        while (categories.contains(name))
            name += QChar(0x200B);
        categories << name;
        auto* set = new QBarSet(point.Label);
        for (int j = 0; j < count; ++j)
            set->append(j == i ? point.Value : 0.0);
        set->setColor(point.Color);
        set->setBorderColor(Qt::black);
        sets << set;
        largest = std::max(largest, point.Value);
    }
    if (!categories.isEmpty())
        FCategories->append(categories);
    FSeries->append(sets);
    double top = 1, interval = 1;
    NiceAxis(largest, top, interval);
    // Range and interval change in the order that never asks the axis for more ticks than either the
    // old or the new scale has.
    FValues->setTickType(QValueAxis::TicksDynamic);
    FValues->setTickAnchor(0);
    if (interval > FValues->tickInterval()) {
        FValues->setTickInterval(interval);
        FValues->setRange(0, top);
    } else {
        FValues->setRange(0, top);
        FValues->setTickInterval(interval);
    }
    LayoutDecorations();
}

void TAnalyzeChart::ClearDecorations() {
    for (QGraphicsItem* item : FDecorations)
        delete item;
    FDecorations.clear();
}

void TAnalyzeChart::LayoutDecorations() {
    ClearDecorations();
    const QRectF area = FChart->plotArea();
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const int count = VisibleCount();
    const double band = area.height() / std::max(1, count);
    const double depth = std::clamp(band * DepthPercent / 100.0, 3.0, 12.0);
    const QPointF back(depth, -depth);

    auto polygon = [this](const QPolygonF& shape, const QColor& colour, double z) {
        auto* item = new QGraphicsPolygonItem(shape, FChart);
        item->setBrush(colour);
        item->setPen(QPen(Qt::black, 0));
        item->setZValue(z);
        FDecorations << item;
    };
    // The left and bottom walls recede from the front edges of the plot area towards its back wall.
    polygon(QPolygonF({QPointF(area.left(), area.top() + depth), area.topLeft() + QPointF(depth, 0),
                       area.bottomLeft() + back, area.bottomLeft()}),
            FWallLeft, WallZ);
    polygon(QPolygonF({area.bottomLeft(), area.bottomLeft() + back,
                       QPointF(area.right(), area.bottom() - depth), area.bottomRight()}),
            FWallBottom, WallZ);

    QFont markFont = font();
    markFont.setPixelSize(10);
    const QFontMetricsF metrics(markFont);
    for (int i = 0; i < count; ++i) {
        const TChartPoint& point = Point(i);
        const QPointF topLeft = FChart->mapToPosition(QPointF(0, i + BarWidth / 2), FSeries);
        const QPointF bottomRight = FChart->mapToPosition(QPointF(point.Value, i - BarWidth / 2), FSeries);
        const QRectF bar = QRectF(topLeft, bottomRight).normalized();
        // Depth: the top face a little darker, the end face darker still.
        polygon(QPolygonF({bar.topLeft(), bar.topLeft() + back, bar.topRight() + back, bar.topRight()}),
                point.Color.darker(120), DepthZ);
        polygon(
            QPolygonF({bar.topRight(), bar.topRight() + back, bar.bottomRight() + back, bar.bottomRight()}),
            point.Color.darker(160), DepthZ);
        if (!FMarksVisible)
            continue;
        const QPointF anchor(bar.right() + depth / 2, bar.center().y() - depth / 2);
        auto* arrow = new QGraphicsLineItem(QLineF(anchor, anchor + QPointF(ArrowLength, 0)), FChart);
        arrow->setPen(QPen(Qt::black, 0));
        arrow->setZValue(MarkZ);
        FDecorations << arrow;
        const QString text = MarkText(i);
        const QSizeF size(metrics.horizontalAdvance(text) + 6, metrics.height() + 2);
        const QRectF box(QPointF(anchor.x() + ArrowLength, anchor.y() - size.height() / 2), size);
        auto* frame = new QGraphicsRectItem(box, FChart);
        frame->setBrush(QColor(255, 255, 225));
        frame->setPen(QPen(Qt::black, 0));
        frame->setZValue(MarkZ);
        FDecorations << frame;
        auto* label = new QGraphicsSimpleTextItem(text, FChart);
        label->setFont(markFont);
        label->setBrush(Qt::black);
        label->setPos(box.left() + 3, box.top() + 1);
        label->setZValue(MarkZ + 1);
        FDecorations << label;
    }
}
