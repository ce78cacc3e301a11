#include "ui/evaluatechart.h"
#include "ui/evaluatemodel.h"
#include "ui/text.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {
const QColor BalanceColour(32, 96, 200);
const QColor ExpectedColour(96, 96, 96);
const QColor BandColour(150, 160, 176, 90);
const QColor CursorColour(200, 60, 40);
const QColor PanelColour(Qt::white);
const QColor TextColour(0x40, 0x40, 0x44);
const QColor AxisColour(0xd6, 0xd6, 0xd6);
const QColor GridColour(0xe2, 0xe2, 0xe2);

// The panel lies this far inside the widget, its contents this far inside the panel.
constexpr double PanelInset = 9;
constexpr double ContentLeft = 4, ContentTop = 4, ContentRight = 8, ContentBottom = 4;
// Ticks reach this far out of the plot; the labels start where they end.
constexpr double TickLength = 4;
// Room between the axis titles and what they name, and around the key.
constexpr double TitleGap = 4;
constexpr double XTitleGap = 3;
constexpr double KeyGap = 2;
// Room above the key's entries (below them the panel's own margin is enough).
constexpr double KeyPadding = 8;
// A key entry: its marker, the room before and after its text.
constexpr double MarkerSize = 7;
constexpr double MarkerLead = 2;
constexpr double MarkerGap = 4;
constexpr double EntryTrail = 6;
// At most this many values on an axis, whatever the range.
constexpr int MaxTicks = 64;

// A round step (1, 2 or 5 times a power of ten, at least 1) that cuts span into about eight parts.
double NiceStep(double span) {
    const double raw = std::max(span / 8.0, 1.0);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * magnitude >= raw)
            return m * magnitude;
    return 10.0 * magnitude;
}

// 1, 2 or 5 (or 10) times a power of ten near x: the nearest when rounding, else the one at or above.
double NiceNumber(double x, bool round) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(x)));
    const double f = x / magnitude;
    double nice;
    if (round)
        nice = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    else
        nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return nice * magnitude;
}

// The yen axis: low and high widened to round values about four steps apart, a tick at each.
void YenTicks(double low, double high, TChartAxis& axis) {
    if (!(high - low >= 1))
        high = low + 1;
    const double step = NiceNumber(NiceNumber(high - low, false) / 4.0, true);
    axis.Min = std::floor(low / step) * step;
    axis.Max = std::ceil(high / step) * step;
    axis.Ticks.clear();
    for (int i = 0; i < MaxTicks; ++i) {
        const double v = axis.Min + i * step;
        if (v > axis.Max + step / 2)
            break;
        axis.Ticks << v;
    }
}

// The draw axis: from the first draw to the last, a tick at every round draw number between.
void DrawTicks(double first, double last, TChartAxis& axis) {
    axis.Min = first;
    axis.Max = last;
    const double step = NiceStep(last - first);
    axis.Ticks.clear();
    for (double v = std::ceil(first / step) * step; v <= last && axis.Ticks.size() < MaxTicks; v += step)
        axis.Ticks << v;
}

// A line through many points as it shows on the screen: of the points that fall into one pixel column,
// the first, the lowest, the highest and the last, in their order; fewer when they coincide. Keeps the
// drawing's cost to the plot's width however long the span.
QPolygonF ScreenLine(const QPolygonF& points) {
    if (points.size() < 4)
        return points;
    QPolygonF line;
    qsizetype start = 0;
    while (start < points.size()) {
        const double column = std::floor(points[start].x());
        qsizetype end = start, low = start, high = start;
        while (end < points.size() && std::floor(points[end].x()) == column) {
            if (points[end].y() < points[low].y())
                low = end;
            if (points[end].y() > points[high].y())
                high = end;
            ++end;
        }
        qsizetype keep[] = {start, std::min(low, high), std::max(low, high), end - 1};
        for (int i = 0; i < 4; ++i)
            if (i == 0 || keep[i] != keep[i - 1])
                line << points[keep[i]];
        start = end;
    }
    return line;
}

// The room of a label: its text and a pixel on every side.
double LabelWidth(const QFontMetricsF& metrics, const QString& text) {
    return metrics.horizontalAdvance(text) + 2;
}
double LabelHeight(const QFontMetricsF& metrics) {
    return std::ceil(metrics.height() + 2);
}
} // namespace

// Where the parts of the chart lie for the widget's size and the axes' labels.
struct TEvaluateChart::TLayout {
    QRectF Panel;
    QRectF Plot;
    QRectF Key;
    double XTitleTop = 0;
    double YTitleLeft = 0;
    double LabelHeight = 0;
    double TitleHeight = 0;
};

TEvaluateChart::TEvaluateChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BalanceChart"));
    setMouseTracking(true);
    FAxisX.Title = U("回数");
    FAxisY.Title = U("収支（円）");
    SetEvaluation(nullptr);
}

TEvaluateChart::~TEvaluateChart() = default;

void TEvaluateChart::SetEvaluation(std::shared_ptr<const TEvaluation> evaluation) {
    FEvaluation = std::move(evaluation);
    SetHovered(-1);
    FBalance.clear();
    FExpected.clear();
    FUpper.clear();
    FLower.clear();
    double low = 0, high = 0;
    int32_t first = 0, last = 1;
    if (FEvaluation && !FEvaluation->Draws.empty()) {
        const auto& draws = FEvaluation->Draws;
        const auto size = static_cast<qsizetype>(draws.size());
        FBalance.reserve(size);
        FExpected.reserve(size);
        FUpper.reserve(size);
        FLower.reserve(size);
        for (const TEvaluatedDraw& d : draws) {
            const double x = d.Order;
            const double b = static_cast<double>(d.Balance);
            FBalance << QPointF(x, b);
            FExpected << QPointF(x, d.ExpectedBalance);
            FUpper << QPointF(x, d.ExpectedBalance + 2 * d.BalanceSigma);
            FLower << QPointF(x, d.ExpectedBalance - 2 * d.BalanceSigma);
            low = std::min({low, b, d.ExpectedBalance - 2 * d.BalanceSigma});
            high = std::max({high, b, d.ExpectedBalance + 2 * d.BalanceSigma});
        }
        first = draws.front().Order;
        last = std::max(draws.back().Order, first + 1);
    }
    DrawTicks(first, last, FAxisX);
    YenTicks(low, high, FAxisY);
    // Without draws the axes carry no values.
    FAxisX.Labels.clear();
    FAxisY.Labels.clear();
    if (!FBalance.isEmpty()) {
        for (double v : FAxisX.Ticks)
            FAxisX.Labels << QString::number(std::llround(v));
        for (double v : FAxisY.Ticks)
            FAxisY.Labels << GroupedYen(v);
    }
    updateGeometry();
    update();
}

QStringList TEvaluateChart::KeyTexts() const {
    return {U("偶然の±2σ"), U("偶然の期待収支"), U("予想の収支")};
}

TEvaluateChart::TLayout TEvaluateChart::Layout() const {
    TLayout l;
    const QFontMetricsF metrics(font());
    QFont titleFont = font();
    titleFont.setBold(true);
    const QFontMetricsF titleMetrics(titleFont);
    l.LabelHeight = LabelHeight(metrics);
    l.TitleHeight = LabelHeight(titleMetrics);
    l.Panel = QRectF(rect()).adjusted(PanelInset, PanelInset, -PanelInset, -PanelInset);
    const QRectF content = l.Panel.adjusted(ContentLeft, ContentTop, -ContentRight, -ContentBottom);
    const double keyHeight = l.LabelHeight + KeyPadding;
    l.Key = QRectF(content.left(), content.bottom() - keyHeight, content.width(), keyHeight);
    double yLabels = 0, xOverhang = 0;
    for (const QString& text : FAxisY.Labels)
        yLabels = std::max(yLabels, LabelWidth(metrics, text));
    for (const QString& text : FAxisX.Labels)
        xOverhang = std::max(xOverhang, LabelWidth(metrics, text) / 2);
    const double xLabels = FAxisX.Labels.isEmpty() ? 0.0 : l.LabelHeight;
    const double bottom = l.Key.top() - KeyGap - l.TitleHeight - XTitleGap - xLabels - TickLength;
    const double left = content.left() + 2 + l.TitleHeight + TitleGap + yLabels + TickLength;
    const double top = content.top() + l.LabelHeight / 2;
    const double right = content.right() - xOverhang;
    l.Plot = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    l.XTitleTop = l.Key.top() - KeyGap - l.TitleHeight;
    l.YTitleLeft = content.left() + 2;
    return l;
}

double TEvaluateChart::KeyWidth(const QFontMetricsF& metrics) const {
    double width = 0;
    for (const QString& text : KeyTexts())
        width += MarkerLead + MarkerSize + MarkerGap + metrics.horizontalAdvance(text) + EntryTrail;
    return width;
}

// The smallest chart that is still read at a glance: a plot as high as the yen axis' title is long and
// as four rows of values, as wide as four draw numbers (or the key, if wider), with the values and
// titles around it. The yen values taken are those shown, or a wide amount before the first run, so
// that the chart does not grow at the first evaluation.
QSize TEvaluateChart::minimumSizeHint() const {
    const QFontMetricsF metrics(font());
    QFont titleFont = font();
    titleFont.setBold(true);
    const QFontMetricsF titleMetrics(titleFont);
    const double labelHeight = LabelHeight(metrics);
    const double titleHeight = LabelHeight(titleMetrics);
    double yLabels = LabelWidth(metrics, QStringLiteral("-000,000"));
    for (const QString& text : FAxisY.Labels)
        yLabels = std::max(yLabels, LabelWidth(metrics, text));
    const double xLabel = LabelWidth(metrics, QStringLiteral("00000"));
    const double plotHeight =
        std::max(titleMetrics.horizontalAdvance(FAxisY.Title) + 2 * TitleGap, 4 * labelHeight);
    const double plotWidth = 4 * (xLabel + 4);
    const double frameWidth = 2 * PanelInset + ContentLeft + ContentRight;
    const double width =
        frameWidth + std::max(2 + titleHeight + TitleGap + yLabels + TickLength + plotWidth + xLabel / 2,
                              KeyWidth(metrics));
    const double height = 2 * PanelInset + ContentTop + ContentBottom + labelHeight / 2 + plotHeight +
                          TickLength + labelHeight + XTitleGap + titleHeight + KeyGap + labelHeight +
                          KeyPadding;
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

QRectF TEvaluateChart::PlotArea() const {
    return Layout().Plot;
}

QRectF TEvaluateChart::TitleArea(Qt::Orientation axis) const {
    const TLayout l = Layout();
    if (axis == Qt::Horizontal)
        return QRectF(l.Plot.left(), l.XTitleTop, l.Plot.width(), l.TitleHeight);
    return QRectF(l.YTitleLeft, l.Plot.top(), l.TitleHeight, l.Plot.height());
}

QPointF TEvaluateChart::ToWidget(const QRectF& plot, const QPointF& value) const {
    const double xSpan = FAxisX.Max - FAxisX.Min;
    const double ySpan = FAxisY.Max - FAxisY.Min;
    return QPointF(plot.left() + (value.x() - FAxisX.Min) / xSpan * plot.width(),
                   plot.bottom() - (value.y() - FAxisY.Min) / ySpan * plot.height());
}

void TEvaluateChart::paintEvent(QPaintEvent*) {
    const TLayout l = Layout();
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.fillRect(l.Panel, PanelColour);
    const QRectF& plot = l.Plot;
    QFont titleFont = font();
    titleFont.setBold(true);

    // The grid and the axis lines with their ticks, crisp on whole pixels.
    auto vertical = [&](double x, double from, double to) { p.drawLine(QLineF(x, from, x, to)); };
    auto horizontal = [&](double y, double from, double to) { p.drawLine(QLineF(from, y, to, y)); };
    p.setPen(QPen(GridColour, 1));
    for (double v : FAxisX.Ticks)
        vertical(ToWidget(plot, QPointF(v, 0)).x(), plot.top(), plot.bottom());
    for (double v : FAxisY.Ticks)
        horizontal(ToWidget(plot, QPointF(0, v)).y(), plot.left(), plot.right());
    p.setPen(QPen(AxisColour, 1));
    vertical(plot.left(), plot.top(), plot.bottom());
    horizontal(plot.bottom(), plot.left(), plot.right());
    for (double v : FAxisX.Ticks)
        vertical(ToWidget(plot, QPointF(v, 0)).x(), plot.bottom(), plot.bottom() + TickLength);
    for (double v : FAxisY.Ticks)
        horizontal(ToWidget(plot, QPointF(0, v)).y(), plot.left() - TickLength, plot.left());

    // The values at the ticks and the axes' titles.
    p.setPen(TextColour);
    const QFontMetricsF metrics(font());
    // On a narrow plot only every second (third, ...) draw number, so that no two of them run together.
    qsizetype everyX = 1;
    if (FAxisX.Ticks.size() > 1) {
        double widest = 0;
        for (const QString& text : FAxisX.Labels)
            widest = std::max(widest, LabelWidth(metrics, text));
        const double spacing = std::abs(ToWidget(plot, QPointF(FAxisX.Ticks[1], 0)).x() -
                                        ToWidget(plot, QPointF(FAxisX.Ticks[0], 0)).x());
        if (spacing > 0)
            everyX = std::max<qsizetype>(1, static_cast<qsizetype>(std::ceil((widest + 4) / spacing)));
    }
    for (qsizetype i = 0; i < FAxisX.Labels.size(); i += everyX) {
        const double x = ToWidget(plot, QPointF(FAxisX.Ticks[i], 0)).x();
        const double width = LabelWidth(metrics, FAxisX.Labels[i]);
        p.drawText(QRectF(x - width / 2, plot.bottom() + TickLength, width, l.LabelHeight), Qt::AlignCenter,
                   FAxisX.Labels[i]);
    }
    // On a low plot only every second (third, ...) value, so that no two of them overlap.
    qsizetype every = 1;
    if (FAxisY.Ticks.size() > 1) {
        const double spacing = std::abs(ToWidget(plot, QPointF(0, FAxisY.Ticks[1])).y() -
                                        ToWidget(plot, QPointF(0, FAxisY.Ticks[0])).y());
        if (spacing > 0)
            every = std::max<qsizetype>(1, static_cast<qsizetype>(std::ceil(l.LabelHeight / spacing)));
    }
    for (qsizetype i = 0; i < FAxisY.Labels.size(); i += every) {
        const double y = ToWidget(plot, QPointF(0, FAxisY.Ticks[i])).y();
        const double width = LabelWidth(metrics, FAxisY.Labels[i]);
        p.drawText(QRectF(plot.left() - TickLength - width, y - l.LabelHeight / 2, width, l.LabelHeight),
                   Qt::AlignCenter, FAxisY.Labels[i]);
    }
    p.setFont(titleFont);
    p.drawText(TitleArea(Qt::Horizontal), Qt::AlignCenter, FAxisX.Title);
    // The yen axis' title along the plot's height, shortened with an ellipsis where the plot is lower
    // than it (only below the chart's smallest size): never cut off at its ends.
    p.save();
    p.translate(l.YTitleLeft, plot.center().y());
    p.rotate(-90);
    const QFontMetricsF titleMetrics(titleFont);
    p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), l.TitleHeight),
               Qt::AlignCenter | Qt::TextDontClip,
               titleMetrics.elidedText(FAxisY.Title, Qt::ElideRight, plot.height()));
    p.restore();
    p.setFont(font());

    // The band, the chance line and the balance, inside the plot.
    p.save();
    p.setClipRect(plot.adjusted(-1, -1, 1, 1));
    p.setRenderHint(QPainter::Antialiasing);
    if (!FBalance.isEmpty()) {
        auto onScreen = [&](const QList<QPointF>& values) {
            QPolygonF line;
            line.reserve(values.size());
            for (const QPointF& v : values)
                line << ToWidget(plot, v);
            return ScreenLine(line);
        };
        QPolygonF band = onScreen(FUpper);
        const QPolygonF lower = onScreen(FLower);
        for (auto it = lower.crbegin(); it != lower.crend(); ++it)
            band << *it;
        p.setPen(Qt::NoPen);
        p.setBrush(BandColour);
        p.drawPolygon(band);
        p.setBrush(Qt::NoBrush);
        auto polyline = [&](const QList<QPointF>& values, const QPen& pen) {
            p.setPen(pen);
            p.drawPolyline(onScreen(values));
        };
        polyline(FExpected, QPen(ExpectedColour, 1.5, Qt::DashLine));
        polyline(FBalance, QPen(BalanceColour, 2.0));
    }
    p.restore();

    // The line at the draw under the mouse.
    if (FHovered >= 0 && FHovered < FBalance.size()) {
        const double x = ToWidget(plot, FBalance[FHovered]).x();
        p.setPen(QPen(CursorColour, 1.0, Qt::DotLine));
        p.drawLine(QLineF(x, plot.top(), x, plot.bottom()));
    }

    // The key, centred under the axes: a marker in each line's colour, then its name.
    const QStringList texts = KeyTexts();
    const QColor markers[] = {BandColour, ExpectedColour, BalanceColour};
    double x = l.Key.center().x() - KeyWidth(metrics) / 2;
    const double middle = l.Key.bottom() - l.LabelHeight / 2;
    p.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(markers[i]);
        p.drawRect(QRectF(x + MarkerLead, middle - MarkerSize / 2, MarkerSize, MarkerSize));
        const double textLeft = x + MarkerLead + MarkerSize + MarkerGap;
        const double textWidth = metrics.horizontalAdvance(texts[i]);
        p.setPen(TextColour);
        p.drawText(QRectF(textLeft, middle - l.LabelHeight / 2, textWidth + 1, l.LabelHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
        x = textLeft + textWidth + EntryTrail;
    }
}

int TEvaluateChart::DrawAt(const QPointF& viewPoint) const {
    if (!FEvaluation || FEvaluation->Draws.empty())
        return -1;
    const QRectF plot = PlotArea();
    if (!plot.contains(viewPoint))
        return -1;
    const double order =
        FAxisX.Min + (viewPoint.x() - plot.left()) / plot.width() * (FAxisX.Max - FAxisX.Min);
    const auto& draws = FEvaluation->Draws;
    auto it = std::lower_bound(draws.begin(), draws.end(), order,
                               [](const TEvaluatedDraw& d, double o) { return d.Order < o; });
    if (it == draws.end())
        return static_cast<int>(draws.size()) - 1;
    if (it != draws.begin() && order - std::prev(it)->Order < it->Order - order)
        --it;
    return static_cast<int>(it - draws.begin());
}

QPointF TEvaluateChart::PointOfDraw(int index) const {
    return ToWidget(PlotArea(), FBalance[index]);
}

void TEvaluateChart::SetHovered(int index) {
    if (index == FHovered)
        return;
    FHovered = index;
    update();
    emit DrawHovered(index);
}

void TEvaluateChart::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    SetHovered(DrawAt(event->position()));
}

void TEvaluateChart::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    const int index = DrawAt(event->position());
    if (event->button() == Qt::LeftButton && index >= 0)
        emit DrawClicked(index);
}

void TEvaluateChart::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    SetHovered(-1);
}
