#include "ui/evaluatechart.h"
#include "ui/text.h"

#include <QAreaSeries>
#include <QGraphicsLineItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {
const QColor BalanceColour(32, 96, 200);
const QColor ExpectedColour(96, 96, 96);
const QColor BandColour(150, 160, 176, 90);

// A round step (1, 2 or 5 times a power of ten, at least 1) that cuts span into about eight parts.
double NiceStep(double span) {
    const double raw = std::max(span / 8.0, 1.0);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * magnitude >= raw)
            return m * magnitude;
    return 10.0 * magnitude;
}
} // namespace

TEvaluateChart::TEvaluateChart(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("BalanceChart"));
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 8, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);

    FUpper = new QLineSeries(this);
    FLower = new QLineSeries(this);
    FBand = new QAreaSeries(FUpper, FLower);
    FBand->setName(U("偶然の±2σ"));
    FBand->setBrush(BandColour);
    FBand->setPen(Qt::NoPen);
    FExpected = new QLineSeries;
    FExpected->setName(U("偶然の期待収支"));
    FExpected->setPen(QPen(ExpectedColour, 1.5, Qt::DashLine));
    FBalance = new QLineSeries;
    FBalance->setName(U("予想の収支"));
    FBalance->setPen(QPen(BalanceColour, 2.0));
    chart->addSeries(FBand);
    chart->addSeries(FExpected);
    chart->addSeries(FBalance);

    FAxisX = new QValueAxis;
    FAxisX->setTitleText(U("回数"));
    FAxisX->setLabelFormat(QStringLiteral("%d"));
    FAxisY = new QValueAxis;
    FAxisY->setTitleText(U("収支（円）"));
    FAxisY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(FAxisX, Qt::AlignBottom);
    chart->addAxis(FAxisY, Qt::AlignLeft);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(FBand), static_cast<QAbstractSeries*>(FExpected),
          static_cast<QAbstractSeries*>(FBalance)}) {
        series->attachAxis(FAxisX);
        series->attachAxis(FAxisY);
    }
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);

    FCursor = new QGraphicsLineItem(chart);
    FCursor->setPen(QPen(QColor(200, 60, 40), 1.0, Qt::DotLine));
    FCursor->setZValue(20);
    FCursor->hide();
    SetEvaluation(nullptr);
}

TEvaluateChart::~TEvaluateChart() = default;

void TEvaluateChart::SetEvaluation(std::shared_ptr<const TEvaluation> evaluation) {
    FEvaluation = std::move(evaluation);
    SetHovered(-1);
    QList<QPointF> balance, expected, upper, lower;
    double low = 0, high = 0;
    int32_t first = 0, last = 1;
    if (FEvaluation && !FEvaluation->Draws.empty()) {
        const auto& draws = FEvaluation->Draws;
        balance.reserve(static_cast<qsizetype>(draws.size()));
        expected.reserve(static_cast<qsizetype>(draws.size()));
        upper.reserve(static_cast<qsizetype>(draws.size()));
        lower.reserve(static_cast<qsizetype>(draws.size()));
        for (const TEvaluatedDraw& d : draws) {
            const double x = d.Order;
            const double b = static_cast<double>(d.Balance);
            balance << QPointF(x, b);
            expected << QPointF(x, d.ExpectedBalance);
            upper << QPointF(x, d.ExpectedBalance + 2 * d.BalanceSigma);
            lower << QPointF(x, d.ExpectedBalance - 2 * d.BalanceSigma);
            low = std::min({low, b, d.ExpectedBalance - 2 * d.BalanceSigma});
            high = std::max({high, b, d.ExpectedBalance + 2 * d.BalanceSigma});
        }
        first = draws.front().Order;
        last = std::max(draws.back().Order, first + 1);
    }
    FBalance->replace(balance);
    FExpected->replace(expected);
    FUpper->replace(upper);
    FLower->replace(lower);
    // Draw numbers at round steps; without draws no numbers at all.
    const bool empty = balance.isEmpty();
    FAxisX->setLabelsVisible(!empty);
    FAxisY->setLabelsVisible(!empty);
    FAxisX->setRange(first, last);
    const double step = NiceStep(last - first);
    FAxisX->setTickType(QValueAxis::TicksDynamic);
    FAxisX->setTickInterval(step);
    FAxisX->setTickAnchor(std::ceil(first / step) * step);
    if (high - low < 1)
        high = low + 1;
    FAxisY->setRange(low, high);
    FAxisY->applyNiceNumbers();
}

int TEvaluateChart::DrawAt(const QPointF& viewPoint) const {
    if (!FEvaluation || FEvaluation->Draws.empty())
        return -1;
    const QPointF scenePoint = mapToScene(viewPoint.toPoint());
    const QPointF chartPoint = chart()->mapFromScene(scenePoint);
    if (!chart()->plotArea().contains(chartPoint))
        return -1;
    const double order = chart()->mapToValue(chartPoint, FBalance).x();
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
    const TEvaluatedDraw& d = FEvaluation->Draws[static_cast<size_t>(index)];
    const QPointF chartPoint =
        chart()->mapToPosition(QPointF(d.Order, static_cast<double>(d.Balance)), FBalance);
    return mapFromScene(chart()->mapToScene(chartPoint));
}

void TEvaluateChart::SetHovered(int index) {
    if (index >= 0 && FEvaluation) {
        const TEvaluatedDraw& d = FEvaluation->Draws[static_cast<size_t>(index)];
        const QRectF plot = chart()->plotArea();
        const double x = chart()->mapToPosition(QPointF(d.Order, 0), FBalance).x();
        FCursor->setLine(x, plot.top(), x, plot.bottom());
        FCursor->show();
    } else {
        FCursor->hide();
    }
    if (index == FHovered)
        return;
    FHovered = index;
    emit DrawHovered(index);
}

void TEvaluateChart::mouseMoveEvent(QMouseEvent* event) {
    QChartView::mouseMoveEvent(event);
    SetHovered(DrawAt(event->position()));
}

void TEvaluateChart::mousePressEvent(QMouseEvent* event) {
    QChartView::mousePressEvent(event);
    const int index = DrawAt(event->position());
    if (event->button() == Qt::LeftButton && index >= 0)
        emit DrawClicked(index);
}

void TEvaluateChart::leaveEvent(QEvent* event) {
    QChartView::leaveEvent(event);
    SetHovered(-1);
}
