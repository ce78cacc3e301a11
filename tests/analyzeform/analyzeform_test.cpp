// The analysis window on the offscreen platform: its controls and settings, the range boxes, the chart
// button with its checks, the bars of each kind, row stepping and re-sorting.

#include "analysis/analyze_table.h"
#include "analysis/chance_tables.h"
#include "analysis/pvalue.h"
#include "history/history.h"
#include "storage/settings_store.h"
#include "support/change_settings.h"
#include "support/fake_mainlink.h"
#include "support/find_child.h"
#include "support/recording_messages.h"
#include "support/ui_test_env.h"
#include "ui/analyzechart.h"
#include "ui/analyzeform.h"
#include "ui/mainlink.h"
#include "ui/platform.h"
#include "ui/updown.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
// The warning for a range box whose text is not an integer; an empty box counts as such when the
// chart button or Enter reads it.
const char* const BadItem = "項目が正しく認識できませんでした";
const char* const NoBothGames =
    "「ナンバーズ３，４」では、この分析方法は使えません。ナンバーズ３かナンバーズ４を選んで下さい。";
// Comes with a beep when a step or order button is pressed before the first chart.
const char* const NoTable = "データ分析テーブルが初期化されていません。\n"
                            "チャートを描画するには、[チャート]ボタンを押して下さい。";
// Comes with a beep when the controls no longer match the choices the shown table was built from;
// the old chart then stays as it is.
const char* const PatternChanged =
    "分析パターンを変更する場合には、[チャート]ボタンを押してデータ分析テーブルを更新して下さい。";

// No prediction window and no settings dialog, unless a test says so.
class TFakeLink : public TFakeMainLink {
public:
    // Both flags are cleared by one chained assignment. toolButtons sets them again to see the two
    // buttons come alive.
    TFakeLink() { canOpen[TWindow::Predict] = canEnv = false; }
};

// QVERIFY returns from this helper only. The test is marked as failed but its body runs on, so
// later checks may fail as a consequence. The list takes over the item.
void AddDraw(THistory& h, int kind, int order, int fig) {
    auto item = std::make_unique<TNumItem>();
    QVERIFY(item->SetData(h, kind, order, fig, {100000, -1, -1, -1, -1}));
    QVERIFY(AddToList(std::move(item)) >= 0);
}

// Numbers 3: draws 201-205; Numbers 4: draws 201-206 (one more record than Numbers 3).
void AddSampleDraws(THistory& h) {
    // Most expected numbers below are counted from these lists. Draw 201 is 112 in Numbers 3 and
    // 1123 in Numbers 4, and the numbers follow in order. Draw 206 exists in Numbers 4 alone,
    // which lets a test tell the limits of the two games apart. Changing a number here means
    // recounting the tables of the chart tests.
    const int figs3[] = {112, 345, 901, 112, 777};
    for (int i = 0; i < 5; ++i)
        AddDraw(h, 3, 201 + i, figs3[i]);
    const int figs4[] = {1123, 4567, 8901, 2345, 6789, 1010};
    for (int i = 0; i < 6; ++i)
        AddDraw(h, 4, 201 + i, figs4[i]);
}

// A choice made as the user makes it: the selection changes and the list reports it.
void Choose(QComboBox* box, int index) {
    // setCurrentIndex does not send activated, the signal that stands for a choice by the user, so
    // it is sent by hand. It is sent even if the index stays the same, which some tests use to
    // make the window check its range boxes again.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The ground colour a control is drawn with in its present state.
QColor Base(const QWidget* w) {
    // Names the Active group for an enabled control instead of using the current group, so the
    // answer does not depend on whether the window happens to be in front.
    return w->palette().color(w->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base);
}

// A TColor holds red in its lowest byte: 0x0000FF is red and 0x336699 becomes QColor(0x99, 0x66,
// 0x33). Comparing the number with Qt's own RGB order would swap red and blue.
QColor ColorOf(TColor c) {
    return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c));
}

// The items the chart draws in a role ("bar", "label", ...), in the order of their points.
QList<QGraphicsItem*> Drawn(const TAnalyzeChart* chart, const char* role) {
    // The chart marks its items with the role in data(0) and the index of their point in data(1).
    // The scene lists items by stacking, not by point, so they are sorted here. Hidden items are
    // left out, which lets a count of the result mean what is really seen.
    QList<QGraphicsItem*> items;
    for (QGraphicsItem* item : chart->scene()->items())
        if (item->isVisible() && item->data(0).toString() == QLatin1String(role))
            items << item;
    std::sort(items.begin(), items.end(),
              [](QGraphicsItem* a, QGraphicsItem* b) { return a->data(1).toInt() < b->data(1).toInt(); });
    return items;
}

// The texts of the bars' labels as drawn, from the top down.
QStringList DrawnLabels(const TAnalyzeChart* chart) {
    // Sorted by the place on screen and not by point index, so a chart that drew its bars in the
    // wrong order would be noticed. The cast needs the items of the role "label" to be simple text
    // items.
    QList<QGraphicsItem*> items = Drawn(chart, "label");
    std::sort(items.begin(), items.end(), [](QGraphicsItem* a, QGraphicsItem* b) {
        return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
    });
    QStringList texts;
    for (QGraphicsItem* item : items)
        texts << static_cast<QGraphicsSimpleTextItem*>(item)->text();
    return texts;
}

// Every text the chart's scene shows, the value axis' labels included.
QStringList SceneTexts(const TAnalyzeChart* chart) {
    // Goes by item class instead of role, so texts without a role are found too. Rich and simple
    // text items share no base class with a text, hence the two casts.
    QStringList texts;
    for (QGraphicsItem* item : chart->scene()->items()) {
        if (!item->isVisible())
            continue;
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
            texts << text->toPlainText();
        else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            texts << simple->text();
    }
    return texts;
}

// The labels of the drawn bars show their whole texts, laid out at full width, inside the chart and
// left of the plot area; no text of the chart is cut short.
void CheckLabelsWhole(const TAnalyzeChart* chart) {
    // Point 0 is at the bottom, so the wanted list runs from the last visible index down to match
    // labels read from the top.
    QStringList want;
    for (int i = chart->FirstVisible() + chart->VisibleCount() - 1; i >= chart->FirstVisible(); --i)
        want << chart->Point(i).Label;
    QCOMPARE(DrawnLabels(chart), want);
    // The viewport mapped to the scene is the part really on screen; a label may lie within the
    // scene and still be cut off by the view's edge.
    const QRectF shown = chart->mapToScene(chart->viewport()->rect()).boundingRect();
    for (QGraphicsItem* item : Drawn(chart, "label")) {
        const auto* label = static_cast<QGraphicsSimpleTextItem*>(item);
        const QRectF at = label->sceneBoundingRect();
        QVERIFY2(shown.contains(at), qPrintable(QString("%1 %2,%3 %4x%5 in %6,%7 %8x%9")
                                                    .arg(label->text())
                                                    .arg(at.x())
                                                    .arg(at.y())
                                                    .arg(at.width())
                                                    .arg(at.height())
                                                    .arg(shown.x())
                                                    .arg(shown.y())
                                                    .arg(shown.width())
                                                    .arg(shown.height())));
        QVERIFY2(at.right() <= chart->FrontPlane().left(), qPrintable(label->text()));
        // A label narrower than the natural advance of its text would be squeezed or shortened.
        // Half a pixel is allowed for rounding.
        QVERIFY(at.width() >= QFontMetricsF(label->font()).horizontalAdvance(label->text()) - 0.5);
    }
    // Looks for an ellipsis in either form, one character or three dots, in the axis texts as well
    // as the labels.
    for (const QString& text : SceneTexts(chart))
        QVERIFY2(!text.contains(QChar(0x2026)) && !text.contains(QLatin1String("...")), qPrintable(text));
}

// The chart's pixels as the screen shows them, and the pixel at a point of the chart.
QImage Picture(TAnalyzeChart* chart) {
    // grab() renders the widget into a pixmap, so nothing that lies over it on a screen gets in.
    // RGB32 has no transparency, and a pixel can be compared directly with an opaque QColor.
    return chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
// Takes viewport coordinates as image pixels, so it expects a device pixel ratio of 1. A point
// beyond the picture is moved to the nearest edge pixel, which keeps pixelColor within its valid
// range.
QColor PixelAt(const TAnalyzeChart* chart, const QImage& image, QPointF at) {
    const QPoint p = chart->mapFromScene(at);
    return image.pixelColor(std::clamp(p.x(), 0, image.width() - 1),
                            std::clamp(p.y(), 0, image.height() - 1));
}

// A chart like the window's, shown, with points of the values and labels.
std::unique_ptr<TAnalyzeChart> ShownChart(const QList<double>& values, const QStringList& labels,
                                          int perPage) {
    // The points are added between BeginUpdate and EndUpdate, with the page size set first.
    // Missing labels become empty strings, and the colours repeat after ten points. The tests pass
    // 0 as the page size to put the points on one page.
    auto chart = std::make_unique<TAnalyzeChart>();
    chart->resize(374, 356);
    chart->SetWallColors(QColor(0, 128, 128), QColor(128, 128, 0), QColor(192, 192, 192));
    chart->BeginUpdate();
    chart->SetPointsPerPage(perPage);
    for (int i = 0; i < values.size(); ++i)
        chart->AddPoint(values[i], labels.value(i), ColorOf(DigitColors[static_cast<size_t>(i % 10)]));
    chart->EndUpdate();
    chart->show();
    return chart;
}

// The texts of the items of a role, in the order of their points.
QStringList DrawnTexts(const TAnalyzeChart* chart, const char* role) {
    // Used for items such as the key and the caption, whose texts have no order from top to bottom
    // worth checking.
    QStringList texts;
    for (QGraphicsItem* item : Drawn(chart, role))
        texts << static_cast<QGraphicsSimpleTextItem*>(item)->text();
    return texts;
}

// The widest run of blank columns between the first and the last inked column of a text as drawn in a
// font.
int WidestInnerGap(const QString& text, const QFont& font) {
    // Draws the text black on white and scans it column by column. The text starts 10 pixels in
    // and the image is 20 wider than the text, so strokes that reach beyond the advance are still
    // caught.
    const QFontMetricsF metrics(font);
    QImage image(static_cast<int>(metrics.horizontalAdvance(text) + 20),
                 static_cast<int>(metrics.height() + 4), QImage::Format_RGB32);
    // The painter lives in its own block because it has to be finished before the image is read.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(10, 2 + metrics.ascent()), text);
    }
    int widest = 0, run = 0;
    bool inked = false;
    // A blank run counts once ink closes it on the right and has been seen on the left, so the
    // margins drop out. With 3 blank columns, ink, 4 blank, ink and 5 blank the result is 4. Gaps
    // inside a single character count as well.
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 128;
        if (ink) {
            if (inked)
                widest = std::max(widest, run);
            inked = true;
            run = 0;
        } else {
            ++run;
        }
    }
    return widest;
}

// The drawn page of the chart from top to bottom (the chart's first point is at the bottom).
QStringList LabelsTopDown(const TAnalyzeChart* chart) {
    // Reads the chart's data, not what is painted; DrawnLabels is the counterpart for the picture.
    // Comparing both finds a chart that holds the right points but draws others.
    QStringList labels;
    for (int i = chart->FirstVisible() + chart->VisibleCount() - 1; i >= chart->FirstVisible(); --i)
        labels << chart->Point(i).Label;
    return labels;
}

// The values are cut to whole numbers, which loses nothing for the counts and draw gaps compared
// with it.
QList<int> ValuesTopDown(const TAnalyzeChart* chart) {
    QList<int> values;
    for (int i = chart->FirstVisible() + chart->VisibleCount() - 1; i >= chart->FirstVisible(); --i)
        values << static_cast<int>(chart->Point(i).Value);
    return values;
}

// The window's controls, found by their names.
struct TWidgets {
    // Finds the controls by object name, so renaming one in the window breaks the lookup here. The
    // pointers belong to the form: build this after the form and do not use it once the form is
    // gone.
    explicit TWidgets(const TAnalyzeForm& f)
        : NumChoiceBox(Child<QComboBox>(&f, "NumChoiceBox")),
          AnalyzeChoiceBox(Child<QComboBox>(&f, "AnalyzeChoiceBox")),
          RankBox1(Child<QComboBox>(&f, "RankBox1")), RankBox2(Child<QComboBox>(&f, "RankBox2")),
          IntervalBox(Child<QComboBox>(&f, "IntervalBox")), RangeBtn(Child<QRadioButton>(&f, "RangeBtn")),
          RecentBtn(Child<QRadioButton>(&f, "RecentBtn")),
          StartOrderBox(Child<QLineEdit>(&f, "StartOrderBox")),
          EndOrderBox(Child<QLineEdit>(&f, "EndOrderBox")),
          RecentOrderBox(Child<QLineEdit>(&f, "RecentOrderBox")),
          StartUpDown(Child<TUpDown>(&f, "StartUpDown")), EndUpDown(Child<TUpDown>(&f, "EndUpDown")),
          RecentUpDown(Child<TUpDown>(&f, "RecentUpDown")), GraphBtn(Child<QPushButton>(&f, "GraphBtn")),
          CloseBtn(Child<QPushButton>(&f, "CloseBtn")), GraphTitle(Child<QLabel>(&f, "GraphTitle")),
          TopSpBtn(Child<QToolButton>(&f, "TopSpBtn")), PrevSpBtn(Child<QToolButton>(&f, "PrevSpBtn")),
          NextSpBtn(Child<QToolButton>(&f, "NextSpBtn")), LastSpBtn(Child<QToolButton>(&f, "LastSpBtn")),
          OrderSpBtn(Child<QToolButton>(&f, "OrderSpBtn")), UpSpBtn(Child<QToolButton>(&f, "UpSpBtn")),
          DownSpBtn(Child<QToolButton>(&f, "DownSpBtn")), MainBtn(Child<QToolButton>(&f, "MainBtn")),
          InputBtn(Child<QToolButton>(&f, "InputBtn")), ThinkBtn(Child<QToolButton>(&f, "ThinkBtn")),
          EnvBtn(Child<QToolButton>(&f, "EnvBtn")), HelpBtn(Child<QToolButton>(&f, "HelpBtn")),
          NumChart(Child<TAnalyzeChart>(&f, "NumChart")) {}
    QComboBox* NumChoiceBox;
    QComboBox* AnalyzeChoiceBox;
    QComboBox* RankBox1;
    QComboBox* RankBox2;
    QComboBox* IntervalBox;
    QRadioButton* RangeBtn;
    QRadioButton* RecentBtn;
    QLineEdit* StartOrderBox;
    QLineEdit* EndOrderBox;
    QLineEdit* RecentOrderBox;
    TUpDown* StartUpDown;
    TUpDown* EndUpDown;
    TUpDown* RecentUpDown;
    QPushButton* GraphBtn;
    QPushButton* CloseBtn;
    QLabel* GraphTitle;
    QToolButton* TopSpBtn;
    QToolButton* PrevSpBtn;
    QToolButton* NextSpBtn;
    QToolButton* LastSpBtn;
    QToolButton* OrderSpBtn;
    QToolButton* UpSpBtn;
    QToolButton* DownSpBtn;
    QToolButton* MainBtn;
    QToolButton* InputBtn;
    QToolButton* ThinkBtn;
    QToolButton* EnvBtn;
    QToolButton* HelpBtn;
    TAnalyzeChart* NumChart;
};

// The ground the tests expect behind a disabled box or list.
const QColor SilverGround(192, 192, 192);

// Whether the game list lets the user choose "both games".
bool BothGamesOffered(const TWidgets& w) {
    // Entry 2 of the game list stands for both games. It stays in the list and is greyed by
    // disabling its model item, so the count and the indexes of the list do not change. The result
    // is false too if the list has another kind of model.
    const auto* model = qobject_cast<const QStandardItemModel*>(w.NumChoiceBox->model());
    return model && model->item(2) && model->item(2)->isEnabled();
}
} // namespace

// The contrast of a text as drawn inside area of image: the ground is the commonest grey there, the
// text the darker half of its ink (the pixels well darker than the ground); thin antialiased strokes
// count as light as they look.
double DrawnContrast(const QImage& image, const QRect& area, qreal ratio) {
    // Works on grey values alone. The steps are: collect the pixels of the area, take the
    // commonest grey as ground, gather the clearly darker ones as ink, average their darker half
    // and compare the two brightnesses.
    std::map<int, int> greys;
    std::vector<int> all;
    // The area is in widget units and the image in device pixels; at a ratio of 2 a left edge of
    // 10 becomes pixel column 20.
    const QRect pixels(QPoint(int(area.left() * ratio), int(area.top() * ratio)),
                       QPoint(int(area.right() * ratio), int(area.bottom() * ratio)));
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (image.rect().contains(x, y))
                all.push_back(qGray(image.pixel(x, y)));
    for (int g : all)
        ++greys[g];
    // The map runs from dark to light and a later grey must be strictly commoner to win, so a tie
    // goes to the darker one.
    int ground = 0, most = 0;
    for (const auto& [g, n] : greys)
        if (n > most) {
            most = n;
            ground = g;
        }
    // A pixel counts as ink when it is more than 24 steps darker than the ground: on silver, 192,
    // that means below 168. Fainter smoothing pixels are ignored.
    std::vector<int> ink;
    for (int g : all)
        if (g < ground - 24)
            ink.push_back(g);
    // Without ink there is no text to see, and 1.0 is the contrast of a colour with itself, so the
    // caller's limit fails.
    if (ink.empty())
        return 1.0;
    std::sort(ink.begin(), ink.end());
    double text = 0;
    // Rounded up, so at least one pixel is averaged: of 5 ink pixels the darkest 3 count.
    const size_t half = (ink.size() + 1) / 2;
    for (size_t i = 0; i < half; ++i)
        text += ink[i];
    text /= double(half);
    // The sRGB luminance of one channel. For a grey the three channels are equal and their weights
    // add up to 1, so one channel gives the whole luminance.
    auto luminance = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The contrast ratio of the web accessibility guidelines. Silver, 192, has a luminance of
    // about 0.527, so black on it gives 0.577 / 0.05, about 11.5, and a limit of 4.5 allows text
    // up to a luminance of about 0.078.
    return (luminance(ground) + 0.05) / (luminance(text) + 0.05);
}

class TAnalyzeFormTest : public QObject, TWindowTestEnv<TFakeLink> {
    Q_OBJECT

    std::unique_ptr<TAnalyzeForm> MakeForm(bool show = true) { return MakeWindow<TAnalyzeForm>(show); }

    // Sets the choices and an explicit range, then presses the chart button.
    void Chart(TAnalyzeForm& f, int game, int kind, int rank1, int rank2, int interval, const QString& start,
               const QString& end) {
        // The game and the kind come first because choosing them refills or switches the position
        // lists, and rank1 and rank2 are indexes in the lists as then shown. FormActivate brings
        // the range boxes within the limits before the button is pressed, so a caller that wants a
        // refused range has to press the button itself, as chartButtonRefusals does.
        const TWidgets w(f);
        Choose(w.NumChoiceBox, game);
        Choose(w.AnalyzeChoiceBox, kind);
        w.RankBox1->setCurrentIndex(rank1);
        w.RankBox2->setCurrentIndex(rank2);
        w.IntervalBox->setCurrentIndex(interval);
        w.RangeBtn->click();
        w.StartOrderBox->setText(start);
        w.EndOrderBox->setText(end);
        f.FormActivate();
        w.GraphBtn->click();
    }

private slots:
    // QTest treats these four names specially: the two with TestCase run once around the suite,
    // init and cleanup around each test function and again for each row of its data.
    void initTestCase() { StartSuite(); }
    void init() { StartTest(); }
    void cleanup() { EndTest(); }
    void cleanupTestCase() { EndSuite(); }

    // The state without stored settings. Row -1 and a chart without points mean that nothing has
    // been drawn yet, and the title label shows its placeholder text.
    void firstRunDefaults() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        QCOMPARE(f->windowTitle(), QString("ﾃﾞｰﾀ分析"));
        QCOMPARE(f->size(), QSize(592, 428));
        QCOMPARE(Items(w.NumChoiceBox), QStringList({"ナンバーズ３", "ナンバーズ４", "ナンバーズ３，４"}));
        // The five kinds, then the four read against chance.
        QCOMPARE(
            Items(w.AnalyzeChoiceBox),
            QStringList({"各位(桁)で出た数字", "各数字が出た位(桁)", "同じ回に出た数字", "数字の連動性(絶対)",
                         "数字の連動性(相対)", "出現間隔", "合計", "ﾀｲﾌﾟ", "引っ張り"}));
        QCOMPARE(w.NumChoiceBox->currentIndex(), 0);
        QCOMPARE(w.AnalyzeChoiceBox->currentIndex(), 0);
        // Numbers 3: the position lists lack "千の位".
        QCOMPARE(Items(w.RankBox1), QStringList({"すべて", "百の位", "十の位", "一の位"}));
        QCOMPARE(Items(w.RankBox2), QStringList({"すべて", "同じ位", "百の位", "十の位", "一の位"}));
        QCOMPARE(w.RankBox1->currentText(), QString("すべて"));
        QCOMPARE(w.RankBox2->currentText(), QString("すべて"));
        QCOMPARE(w.IntervalBox->count(), 10);
        QCOMPARE(w.IntervalBox->currentText(), QString("次回"));
        QCOMPARE(w.IntervalBox->itemText(9), QString("１０回後"));
        QVERIFY(w.RangeBtn->isChecked() && !w.RecentBtn->isChecked());
        // The range of the Numbers 3 history; 30 recent draws are more than it holds.
        QCOMPARE(w.StartOrderBox->text(), QString("201"));
        QCOMPARE(w.EndOrderBox->text(), QString("205"));
        QCOMPARE(w.RecentOrderBox->text(), QString("5"));
        QVERIFY(w.StartOrderBox->isEnabled() && w.EndOrderBox->isEnabled());
        QVERIFY(!w.RecentOrderBox->isEnabled() && !w.RecentUpDown->isEnabled());
        QCOMPARE(Base(w.RecentOrderBox), SilverGround);
        QCOMPARE(Base(w.StartOrderBox), QApplication::palette().color(QPalette::Base));
        // Kind 0: positions and interval greyed out.
        for (QComboBox* box : {w.RankBox1, w.RankBox2, w.IntervalBox}) {
            QVERIFY(!box->isEnabled());
            QCOMPARE(Base(box), SilverGround);
        }
        QCOMPARE(w.GraphTitle->text(), QString("ｸﾞﾗﾌのﾀｲﾄﾙ"));
        QVERIFY(w.OrderSpBtn->isChecked() && !w.UpSpBtn->isChecked() && !w.DownSpBtn->isChecked());
        QCOMPARE(f->Row(), -1);
        QCOMPARE(w.NumChart->PointCount(), 0);
        QVERIFY(w.NumChoiceBox->hasFocus());
        QVERIFY(FRec->messages.empty());
        // Closing only hides the window.
        w.CloseBtn->click();
        QVERIFY(!f->isVisible());
    }

    // With 40 draws, 1000 to 1039, the default of 30 recent draws fits and stays, while the
    // counter may go up to 40. The two draw number boxes are limited by the first and the last
    // draw number and not by the count.
    void recentDefaultWithManyDraws() {
        for (int i = 0; i < 40; ++i)
            AddDraw(FLink->history, 3, 1000 + i, i * 7);
        auto f = MakeForm();
        const TWidgets w(*f);
        QCOMPARE(w.RecentOrderBox->text(), QString("30"));
        QCOMPARE(w.RecentUpDown->Max(), 40);
        QCOMPARE(w.StartUpDown->Min(), 1000);
        QCOMPARE(w.EndUpDown->Max(), 1039);
    }

    void settingsRoundTrip() {
        AddSampleDraws(FLink->history);
        {
            // The first form lives in its own block, so it is destroyed before the store is read
            // and before a second form loads the settings.
            auto f = MakeForm();
            const TWidgets w(*f);
            Choose(w.AnalyzeChoiceBox, 3);
            // Numbers 3 has no thousands position, so its lists are one entry shorter than the
            // full ones. Entry 1 here is entry 2 of the full list, and entry 3 of the second list
            // is entry 4 there; the store keeps the full index.
            w.RankBox1->setCurrentIndex(1); // "百の位" in the Numbers 3 list
            w.RankBox2->setCurrentIndex(3); // "十の位"
            w.IntervalBox->setCurrentIndex(4);
            w.RecentBtn->click();
            w.StartOrderBox->setText("202");
            w.EndOrderBox->setText("204");
            w.RecentOrderBox->setText("3");
            ChangeSettings(*f, [&](auto& s) { s.DefPos = false; });
            f->move(150, 120);
            ChangeSettings(*f, [&](auto& s) { s.ColTitle = 0x123456; });
            ChangeSettings(*f, [&](auto& s) { s.ColTitleText = 0x00FF00; });
            ChangeSettings(*f, [&](auto& s) { s.ColWallBack = 1; });
            ChangeSettings(*f, [&](auto& s) { s.ColWallLeft = 2; });
            ChangeSettings(*f, [&](auto& s) { s.ColWallBottom = 3; });
            ChangeSettings(*f, [&](auto& s) { s.ColChartBack = 4; });
            ChangeSettings(*f, [&](auto& s) { s.DispMarker = false; });
            ChangeSettings(*f, [&](auto& s) { s.MarkerPercent = false; });
            ChangeSettings(*f, [&](auto& s) { s.PanelGradation = false; });
            ChangeSettings(*f, [&](auto& s) { s.GradDirection = 0; });
            ChangeSettings(*f, [&](auto& s) { s.GradStartColor = 5; });
            ChangeSettings(*f, [&](auto& s) { s.GradEndColor = 6; });
            f->SaveSettings();
        }
        {
            TRegIniFile store;
            // The default of -99 is no valid setting, so a key that was not written cannot pass
            // for a stored value.
            auto value = [&](const char* name) { return store.ReadInteger("AnalyzeForm", name, -99); };
            QCOMPARE(value("DefPos"), 0);
            QCOMPARE(value("NumChoice"), 0);
            QCOMPARE(value("AnalyzeChoice"), 3);
            QCOMPARE(value("AnalyzeRank1"), 2); // index in the full list
            QCOMPARE(value("AnalyzeRank2"), 4);
            QCOMPARE(value("AnalyzeInterval"), 4);
            QCOMPARE(value("RangeKind"), 1);
            QCOMPARE(value("StartOrder"), 202);
            QCOMPARE(value("EndOrder"), 204);
            QCOMPARE(value("RecentOrder"), 3);
            QCOMPARE(value("ColTitle"), 0x123456);
            QCOMPARE(value("ColChartBack"), 4);
            QCOMPARE(value("DispMarker"), 0);
            QCOMPARE(value("GradDirection"), 0);
            QCOMPARE(value("GradEndColor"), 6);
        }
        // Made without being shown: the settings and the chart's marks are checked as loaded, and
        // the lists and range boxes after show().
        auto f = MakeForm(false);
        const TWidgets w(*f);
        QCOMPARE(f->Settings().DefPos, false);
        QCOMPARE(f->Settings().Rank1, 2);
        QCOMPARE(f->Settings().Rank2, 4);
        QCOMPARE(f->Settings().ColTitleText, 0x00FF00);
        QCOMPARE(f->Settings().ColWallBack, 1);
        QCOMPARE(f->Settings().ColWallLeft, 2);
        QCOMPARE(f->Settings().ColWallBottom, 3);
        QCOMPARE(f->Settings().DispMarker, false);
        QCOMPARE(f->Settings().MarkerPercent, false);
        QCOMPARE(f->Settings().PanelGradation, false);
        QCOMPARE(f->Settings().GradStartColor, 5);
        QCOMPARE(w.NumChart->MarksVisible(), false);
        f->show();
        QCOMPARE(w.RankBox1->currentText(), QString("百の位"));
        QCOMPARE(w.RankBox2->currentText(), QString("十の位"));
        QCOMPARE(w.IntervalBox->currentIndex(), 4);
        QVERIFY(w.RankBox1->isEnabled());
        QVERIFY(w.RecentBtn->isChecked());
        QVERIFY(!w.StartOrderBox->isEnabled() && w.RecentOrderBox->isEnabled());
        QCOMPARE(w.StartOrderBox->text(), QString("202"));
        QCOMPARE(w.EndOrderBox->text(), QString("204"));
        QCOMPARE(w.RecentOrderBox->text(), QString("3"));
        // Saved again unchanged, the stored indexes stay those of the full lists.
        f->SaveSettings();
        TRegIniFile store;
        QCOMPARE(store.ReadInteger("AnalyzeForm", "AnalyzeRank1", -99), 2);
        QCOMPARE(store.ReadInteger("AnalyzeForm", "AnalyzeRank2", -99), 4);
    }

    // Saving reports nothing about boxes it cannot read and writes the unset values instead: -1
    // for a draw number, which the next start replaces by the limit of the history, and 30 for the
    // number of recent draws.
    void savingUnreadableBoxes() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        w.StartOrderBox->setText("1.5");
        w.EndOrderBox->clear();
        w.RecentOrderBox->setText("x");
        f->SaveSettings();
        QVERIFY(FRec->warnings().empty());
        TRegIniFile store;
        QCOMPARE(store.ReadInteger("AnalyzeForm", "StartOrder", -99), -1);
        QCOMPARE(store.ReadInteger("AnalyzeForm", "EndOrder", -99), -1);
        QCOMPARE(store.ReadInteger("AnalyzeForm", "RecentOrder", -99), 30);
    }

    // Switching games must keep the position by its meaning and not by its index. The thousands
    // position has no counterpart in Numbers 3 and moves to the hundreds; going back to Numbers 4
    // does not restore it, so the hundreds stay selected at an index one higher.
    void positionListsFollowTheGame() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        Choose(w.AnalyzeChoiceBox, 3);
        Choose(w.NumChoiceBox, 1);
        QCOMPARE(w.RankBox1->count(), 5);
        QCOMPARE(w.RankBox2->count(), 6);
        w.RankBox1->setCurrentIndex(1);
        w.RankBox2->setCurrentIndex(2);
        QCOMPARE(w.RankBox1->currentText(), QString("千の位"));
        QCOMPARE(w.RankBox2->currentText(), QString("千の位"));
        Choose(w.NumChoiceBox, 0);
        QCOMPARE(w.RankBox1->currentText(), QString("百の位"));
        QCOMPARE(w.RankBox2->currentText(), QString("百の位"));
        Choose(w.NumChoiceBox, 1);
        QCOMPARE(w.RankBox1->currentText(), QString("百の位"));
        QCOMPARE(w.RankBox2->currentText(), QString("百の位"));
        QCOMPARE(w.RankBox1->itemText(1), QString("千の位"));
        QCOMPARE(w.RankBox2->itemText(2), QString("千の位"));
        // Other selections stay on their entries both ways.
        w.RankBox1->setCurrentIndex(4);
        w.RankBox2->setCurrentIndex(1);
        // Both games together use the short lists of Numbers 3 but the draw limits of Numbers 4,
        // which has 206 as its last draw and six records.
        Choose(w.NumChoiceBox, 2);
        QCOMPARE(w.RankBox1->currentText(), QString("一の位"));
        QCOMPARE(w.RankBox2->currentText(), QString("同じ位"));
        QCOMPARE(w.RankBox1->count(), 4);
        // Both games: the limits come from Numbers 4.
        QCOMPARE(w.EndUpDown->Max(), 206);
        QCOMPARE(w.RecentUpDown->Max(), 6);
        Choose(w.NumChoiceBox, 1);
        QCOMPARE(w.RankBox1->currentText(), QString("一の位"));
        QCOMPARE(w.RankBox2->currentText(), QString("同じ位"));
    }

    void rangeBoxesClamped_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("recent");
        QTest::addColumn<QString>("wantStart");
        QTest::addColumn<QString>("wantEnd");
        QTest::addColumn<QString>("wantRecent");
        // The value -1 stands for unset. All three boxes then open up to the whole history: first
        // draw, last draw and number of draws.
        QTest::newRow("unset") << 0 << "-1"
                               << "-1"
                               << "-1"
                               << "201"
                               << "205"
                               << "5";
        // A draw number outside the limits goes to the box's own end of the range and not to the
        // nearer limit: the end box turns 200 into 205. The count goes to the nearest valid value,
        // so 0 becomes 1.
        QTest::newRow("below the limits") << 0 << "199"
                                          << "200"
                                          << "0"
                                          << "201"
                                          << "205"
                                          << "1";
        // The start box turns 206 into 201, its own end, though 205 would be nearer. The count 9
        // becomes 5.
        QTest::newRow("above the limits") << 0 << "206"
                                          << "300"
                                          << "9"
                                          << "201"
                                          << "205"
                                          << "5";
        QTest::newRow("inside") << 0 << "202"
                                << "204"
                                << "2"
                                << "202"
                                << "204"
                                << "2";
        // An empty box is passed over without a warning here, while Enter and the chart button
        // refuse it.
        QTest::newRow("empty boxes stay empty") << 0 << ""
                                                << ""
                                                << ""
                                                << ""
                                                << ""
                                                << "";
        QTest::newRow("Numbers 4") << 1 << "-1"
                                   << "-1"
                                   << "30"
                                   << "201"
                                   << "206"
                                   << "6";
        // Draw 206 and a count of 6 are beyond Numbers 3, yet they stay, because the limits come
        // from Numbers 4. The chart button is what refuses such a range.
        QTest::newRow("both games use Numbers 4") << 2 << "201"
                                                  << "206"
                                                  << "6"
                                                  << "201"
                                                  << "206"
                                                  << "6";
    }
    void rangeBoxesClamped() {
        QFETCH(int, game);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, recent);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        w.StartOrderBox->setText(start);
        w.EndOrderBox->setText(end);
        w.RecentOrderBox->setText(recent);
        // Choosing the game makes the window check the boxes, in game 0 as well, where the index
        // does not change but the signal is still sent.
        Choose(w.NumChoiceBox, game);
        QTEST(w.StartOrderBox->text(), "wantStart");
        QTEST(w.EndOrderBox->text(), "wantEnd");
        QTEST(w.RecentOrderBox->text(), "wantRecent");
        QVERIFY(FRec->warnings().empty());
    }

    // The boxes are checked in the order start, end, recent, and the first unreadable one ends the
    // pass. So 99 in the start box is already corrected to 201 while 99 in the recent box is left
    // alone.
    void clampingStopsAtUnreadableBox() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        w.StartOrderBox->setText("99");
        w.EndOrderBox->setText("1.5");
        w.RecentOrderBox->setText("99");
        f->FormActivate();
        QCOMPARE(FRec->warnings(), std::vector<std::string>({BadItem}));
        QCOMPARE(w.StartOrderBox->text(), QString("201"));
        QCOMPARE(w.EndOrderBox->text(), QString("1.5"));
        QCOMPARE(w.RecentOrderBox->text(), QString("99")); // not reached
        // Coming back to the front after that warning does not repeat it; a changed text is checked.
        f->FormActivate();
        QCOMPARE(FRec->warnings().size(), size_t(1));
        w.EndOrderBox->setText("2.5");
        f->FormActivate();
        QCOMPARE(FRec->warnings().size(), size_t(2));
        // With a readable text the pass goes through to the last box, which now turns 99 into 5.
        w.EndOrderBox->setText("203");
        f->FormActivate();
        QCOMPARE(FRec->warnings().size(), size_t(2));
        QCOMPARE(w.RecentOrderBox->text(), QString("5"));
    }

    // Draw 206 is added while the window is open. With the old limit the box would fall back to
    // 205, so the text 206 shows that the limits are read again before the boxes are checked.
    void limitsFollowTheHistoryOnActivation() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        AddDraw(FLink->history, 3, 206, 555);
        w.EndOrderBox->setText("206");
        f->FormActivate();
        QCOMPARE(w.EndUpDown->Max(), 206);
        QCOMPARE(w.EndOrderBox->text(), QString("206"));
    }

    // Activation refreshes the limits when the user comes back from another window, not when a modal
    // box of this window (a warning, the settings dialog) closes: the histories cannot have changed
    // meanwhile, and a box that was just reported would be reported again.
    void activationAfterAModalBox() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        QVERIFY(f->isActiveWindow());
        // Opens another window in front, waits until the form has lost the focus, and brings the
        // form back. Activation arrives through the event loop, so QTRY_VERIFY keeps processing
        // events until it happens or the time runs out.
        auto goAwayAndBack = [&](bool modal) {
            QWidget other;
            other.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
            other.show();
            other.activateWindow();
            QTRY_VERIFY(!f->isActiveWindow());
            other.hide();
            f->activateWindow();
            QTRY_VERIFY(f->isActiveWindow());
        };
        w.StartOrderBox->setText("150");
        w.EndOrderBox->setText("x");
        // After a modal box neither the limit check nor the warning may run: 150 stays below the
        // first draw and the x is not reported.
        goAwayAndBack(true);
        QVERIFY(FRec->warnings().empty());
        QCOMPARE(w.StartOrderBox->text(), QString("150"));
        // After an ordinary window the same two texts are treated: 150 becomes 201 and the x is
        // reported once.
        goAwayAndBack(false);
        QCOMPARE(FRec->warnings(), std::vector<std::string>({BadItem}));
        QCOMPARE(w.StartOrderBox->text(), QString("201"));
    }

    // The focused chart button takes Enter, so Enter twice from the end box draws the chart.
    void enterOnTheChartButton() {
        // The first Enter checks the end box and hands the focus to the button, the second presses
        // it. Row 0 and the title show that the chart was really drawn with the default settings.
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        w.EndOrderBox->setFocus();
        QTRY_VERIFY(w.EndOrderBox->hasFocus());
        QTest::keyClick(w.EndOrderBox, Qt::Key_Return);
        QVERIFY(w.GraphBtn->hasFocus());
        QTest::keyClick(w.GraphBtn, Qt::Key_Return);
        QVERIFY(FRec->messages.empty());
        QCOMPARE(f->Row(), 0);
        QCOMPARE(w.GraphTitle->text(), QString("すべての位の統計"));
    }

    // Draw numbers beyond 16 bits keep their limits as they are.
    void largeDrawNumbers() {
        // 40000 does not fit a signed 16-bit number and 70001 not even an unsigned one, where it
        // would wrap to 4465. The range also spans a wide gap in the numbering, and both its ends
        // are stored draws, so the chart is drawn.
        AddDraw(FLink->history, 3, 40000, 123);
        AddDraw(FLink->history, 3, 70001, 456);
        auto f = MakeForm();
        const TWidgets w(*f);
        QCOMPARE(w.StartUpDown->Min(), 40000);
        QCOMPARE(w.EndUpDown->Max(), 70001);
        QCOMPARE(w.StartOrderBox->text(), QString("40000"));
        QCOMPARE(w.EndOrderBox->text(), QString("70001"));
        w.GraphBtn->click();
        QVERIFY(FRec->messages.empty());
        QCOMPARE(f->Row(), 0);
    }

    // Without draws the limits and the boxes are 0, opening the window raises no warning, and the
    // chart button reports the lack of data and leaves row -1.
    void emptyHistory() {
        auto f = MakeForm();
        const TWidgets w(*f);
        QCOMPARE(w.StartOrderBox->text(), QString("0"));
        QCOMPARE(w.EndOrderBox->text(), QString("0"));
        QCOMPARE(w.RecentOrderBox->text(), QString("0"));
        QCOMPARE(w.RecentUpDown->Max(), 0);
        w.GraphBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>({HistoryText::NoData}));
        QCOMPARE(f->Row(), -1);
    }

    // Letters are refused with a beep while typing, but a period gets through. Whether the text is
    // an integer is checked on Enter, which moves the focus on from start to end to the chart
    // button and keeps it in place after a warning.
    void rangeBoxKeys() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        w.StartOrderBox->setFocus();
        QTRY_VERIFY(w.StartOrderBox->hasFocus());
        w.StartOrderBox->setText("10");
        // Puts the cursor behind the text, so that accepted keys are appended: 10, a period and 5
        // give 10.5.
        w.StartOrderBox->end(false);
        QTest::keyClick(w.StartOrderBox, Qt::Key_A);
        QCOMPARE(w.StartOrderBox->text(), QString("10"));
        QCOMPARE(FRec->beeps(), 1);
        QTest::keyClick(w.StartOrderBox, Qt::Key_Period);
        QTest::keyClick(w.StartOrderBox, Qt::Key_5);
        QCOMPARE(w.StartOrderBox->text(), QString("10.5"));
        // Enter with a text that is not an integer: the message, the focus stays.
        QTest::keyClick(w.StartOrderBox, Qt::Key_Return);
        QCOMPARE(FRec->warnings(), std::vector<std::string>({BadItem}));
        QVERIFY(w.StartOrderBox->hasFocus());
        // 102 is below the first draw, yet Enter accepts it: the key asks only for an integer, and
        // the limits are applied elsewhere.
        w.StartOrderBox->setText("102");
        QTest::keyClick(w.StartOrderBox, Qt::Key_Return);
        QVERIFY(w.EndOrderBox->hasFocus());
        QTest::keyClick(w.EndOrderBox, Qt::Key_Enter);
        QVERIFY(w.GraphBtn->hasFocus());
        w.RecentBtn->click();
        w.RecentOrderBox->setFocus();
        w.RecentOrderBox->setText("");
        QTest::keyClick(w.RecentOrderBox, Qt::Key_Return);
        QCOMPARE(FRec->warnings().size(), size_t(2));
        QVERIFY(w.RecentOrderBox->hasFocus());
        // Still the one beep of the refused letter: the warnings for unreadable boxes come without
        // a sound.
        QCOMPARE(FRec->beeps(), 1);
    }

    // A step begins from the value brought within the limits. At the last draw, 205, up does
    // nothing; 50 counts as 201, so up gives 202. The up key in the box does the same as the
    // button and goes on to 203.
    void upDownSteps() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        w.EndOrderBox->setText("205");
        w.EndUpDown->UpButton->click();
        QCOMPARE(w.EndOrderBox->text(), QString("205"));
        w.EndUpDown->DownButton->click();
        QCOMPARE(w.EndOrderBox->text(), QString("204"));
        w.StartOrderBox->setText("50");
        w.StartUpDown->UpButton->click();
        QCOMPARE(w.StartOrderBox->text(), QString("202")); // from the lower limit
        w.StartOrderBox->setFocus();
        QTest::keyClick(w.StartOrderBox, Qt::Key_Up);
        QCOMPARE(w.StartOrderBox->text(), QString("203"));
    }

    // The positions and the interval matter to the two linkage kinds, 3 and 4, and are greyed out
    // for the other seven.
    void kindControls_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("position") << 0 << false;
        QTest::newRow("digit position") << 1 << false;
        QTest::newRow("together") << 2 << false;
        QTest::newRow("absolute linkage") << 3 << true;
        QTest::newRow("relative linkage") << 4 << true;
        QTest::newRow("draws since last seen") << 5 << false;
        QTest::newRow("digit sum") << 6 << false;
        QTest::newRow("number type") << 7 << false;
        QTest::newRow("carried digits") << 8 << false;
    }
    void kindControls() {
        QFETCH(int, kind);
        QFETCH(bool, enabled);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        // Starts from a kind with the opposite state, so the test sees a change and not a state
        // that was there already.
        Choose(w.AnalyzeChoiceBox, enabled ? 0 : 3); // from the other state
        Choose(w.AnalyzeChoiceBox, kind);
        for (QComboBox* box : {w.RankBox1, w.RankBox2, w.IntervalBox}) {
            QCOMPARE(box->isEnabled(), enabled);
            QCOMPARE(Base(box), enabled ? QApplication::palette().color(QPalette::Base) : SilverGround);
        }
        // The kinds read against chance take one game at a time.
        QCOMPARE(BothGamesOffered(w), kind < 5);
        QVERIFY(FRec->warnings().empty());
    }

    // "Both games" is greyed out for the kinds read against chance; chosen anyway, the window says so
    // and the chart button refuses it.
    void bothGamesRefusedForChanceKinds() {
        // The order matters: both games are chosen first, while that is still allowed, and the
        // kind afterwards. The choice is not changed by the window, so the conflict lasts until
        // the user picks a single game.
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        Choose(w.NumChoiceBox, 2);
        Choose(w.AnalyzeChoiceBox, 5);
        QCOMPARE(FRec->warnings(), std::vector<std::string>({NoBothGames}));
        QVERIFY(!BothGamesOffered(w));
        // Said once, not again while moving on through these kinds (as the arrow keys do).
        Choose(w.AnalyzeChoiceBox, 6);
        QCOMPARE(FRec->warnings().size(), size_t(1));
        FRec->clear();
        // Moves the focus to an unrelated button first. Otherwise the later check could pass
        // because the list had the focus all along.
        w.CloseBtn->setFocus();
        w.GraphBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>({NoBothGames}));
        QVERIFY(w.NumChoiceBox->hasFocus());
        QCOMPARE(f->Row(), -1);
        QCOMPARE(w.GraphTitle->text(), QString("ｸﾞﾗﾌのﾀｲﾄﾙ"));
        FRec->clear();
        // Picking Numbers 4 ends the conflict, and the chart is drawn without further messages.
        Choose(w.NumChoiceBox, 1);
        w.GraphBtn->click();
        QVERIFY(FRec->messages.empty());
        QCOMPARE(f->Row(), 0);
        // Back to a kind of the count table: both games are offered again.
        Choose(w.AnalyzeChoiceBox, 0);
        QVERIFY(BothGamesOffered(w));
        QVERIFY(FRec->messages.empty());
    }

    // Exactly one half of the range controls is enabled at a time, and the colour of the ground
    // follows. The texts in the greyed boxes stay.
    void rangeKindControls() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        w.RecentBtn->click();
        QVERIFY(!w.StartOrderBox->isEnabled() && !w.StartUpDown->isEnabled());
        QVERIFY(!w.EndOrderBox->isEnabled() && !w.EndUpDown->isEnabled());
        QVERIFY(w.RecentOrderBox->isEnabled() && w.RecentUpDown->isEnabled());
        QCOMPARE(Base(w.StartOrderBox), SilverGround);
        QCOMPARE(Base(w.EndOrderBox), SilverGround);
        QCOMPARE(Base(w.RecentOrderBox), QApplication::palette().color(QPalette::Base));
        w.RangeBtn->click();
        QVERIFY(w.StartOrderBox->isEnabled() && !w.RecentOrderBox->isEnabled());
        QCOMPARE(Base(w.RecentOrderBox), SilverGround);
    }

    // The kinds have the codes 0 to 8. An unknown code is reported once on opening and leaves the
    // list without a selection; the chart button then refuses with its own message and puts the
    // focus on the list to be filled in.
    void storedChoicesOutOfRange() {
        AddSampleDraws(FLink->history);
        {
            TRegIniFile store;
            store.WriteInteger("AnalyzeForm", "AnalyzeChoice", 9); // beyond the nine kinds
        }
        auto f = MakeForm();
        const TWidgets w(*f);
        QCOMPARE(FRec->warnings(), std::vector<std::string>({"まだインプリメントされていませ～ん。"}));
        QCOMPARE(w.AnalyzeChoiceBox->currentIndex(), -1);
        FRec->clear();
        w.GraphBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>({"「分析方法」が正しく認識できませんでした"}));
        QVERIFY(w.AnalyzeChoiceBox->hasFocus());
        QCOMPARE(f->Row(), -1);
    }

    // An unknown game is treated more quietly than an unknown kind: opening the window says
    // nothing, and the chart button is the first to report it.
    void storedGameOutOfRange() {
        AddSampleDraws(FLink->history);
        {
            TRegIniFile store;
            store.WriteInteger("AnalyzeForm", "NumChoice", 5);
        }
        auto f = MakeForm();
        const TWidgets w(*f);
        QCOMPARE(w.NumChoiceBox->currentIndex(), -1);
        QVERIFY(FRec->warnings().empty());
        w.AnalyzeChoiceBox->setFocus();
        w.GraphBtn->click();
        QCOMPARE(FRec->warnings(),
                 std::vector<std::string>({"「ﾅﾝﾊﾞｰｽﾞの種類」が正しく認識できませんでした"}));
        QVERIFY(w.NumChoiceBox->hasFocus());
    }

    // The first row of a chart of each kind over a short explicit range.
    void chartOfEachKind_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rank1");
        QTest::addColumn<int>("rank2");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("points"); // all points, beyond the page too
        const QStringList digits = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
        QStringList plus;
        for (const QString& d : digits)
            plus << "＋" + d;
        // Draw 1123 has 1 twice and 2 and 3 once each. The values are listed from digit 0 at the
        // top to 9.
        QTest::newRow("position, Numbers 4 draw 1123")
            << 1 << 0 << 0 << 0 << "201"
            << "201"
            << "すべての位の統計" << digits << QList<int>({0, 2, 1, 1, 0, 0, 0, 0, 0, 0}) << 10;
        // Seven different digits in nine places: 1 comes twice in 112 and once in 901, which makes
        // 3.
        QTest::newRow("position, Numbers 3 draws 112 345 901")
            << 0 << 0 << 0 << 0 << "201"
            << "203"
            << "すべての位の統計" << digits << QList<int>({1, 3, 1, 1, 1, 1, 0, 0, 0, 1}) << 10;
        // Draw 112 has no 0, so the row is all zeros and gets its extra point: three bars on the
        // page, four points in total. Numbers 4 would show four positions.
        QTest::newRow("digit position, Numbers 3 (three bars, all zero)")
            << 0 << 1 << 0 << 0 << "201"
            << "201"
            << "[０]が出た位" << QStringList({"百の位", "十の位", "一の位"}) << QList<int>({0, 0, 0}) << 4;
        QTest::newRow("digit position, Numbers 4 draw 8901")
            << 1 << 1 << 0 << 0 << "203"
            << "203"
            << "[０]が出た位" << QStringList({"千の位", "百の位", "十の位", "一の位"})
            << QList<int>({0, 0, 1, 0}) << 4;
        // Draws 201 to 205 of both games hold two zeros, in 901 and in 8901, both in the tens. The
        // zeros of 1010 are in draw 206 and stay out.
        QTest::newRow("digit position, both games")
            << 2 << 1 << 0 << 0 << "201"
            << "205"
            << "[０]が出た位" << QStringList({"千の位", "百の位", "十の位", "一の位"})
            << QList<int>({0, 0, 2, 0}) << 4;
        // The bars count what was drawn next to the 0: in 901 that is one 9 and one 1. The 0
        // itself is not counted.
        QTest::newRow("together, Numbers 3 draw 901")
            << 0 << 2 << 0 << 0 << "203"
            << "203"
            << "[０]と一緒に出た数字" << digits << QList<int>({0, 1, 0, 0, 0, 0, 0, 0, 0, 1}) << 10;
        // After a draw with a 0 came 112, so the row of 0 counts two ones and one two.
        QTest::newRow("absolute linkage, 901 then 112")
            << 0 << 3 << 0 << 0 << "203"
            << "204"
            << "[０]から連動した数字" << digits << QList<int>({0, 2, 1, 0, 0, 0, 0, 0, 0, 0}) << 10;
        // Each digit of 901 is paired with each digit of 112, and the bar is the difference modulo
        // 10. From 9 that gives 2, 2, 3, from 0 it gives 1, 1, 2 and from 1 it gives 0, 0, 1:
        // together 2, 3, 3 and 1.
        QTest::newRow("relative linkage, 901 then 112")
            << 0 << 4 << 0 << 0 << "203"
            << "204"
            << "[すべて]→[すべて]の推移" << plus << QList<int>({2, 3, 3, 1, 0, 0, 0, 0, 0, 0}) << 10;
        // The hundreds go from 9 to 1, a step of 2 modulo 10. Entry 1 of the second list means the
        // same position as the first.
        QTest::newRow("relative linkage, 百 to the same position")
            << 0 << 4 << 1 << 1 << "203"
            << "204"
            << "[百]→[百]の推移" << plus << QList<int>({0, 0, 1, 0, 0, 0, 0, 0, 0, 0}) << 10;
        // The thousands digit 1 is followed by the units digit 7 of the next draw, a step of 6.
        QTest::newRow("relative linkage, Numbers 4 千 to 一, 1123 then 4567")
            << 1 << 4 << 1 << 5 << "201"
            << "202"
            << "[千]→[一]の推移" << plus << QList<int>({0, 0, 0, 0, 0, 0, 1, 0, 0, 0}) << 10;
        // Empty values mean that this row checks the title, the labels and the number of points
        // but not the counts. Index 2 is the tens in the first list and the hundreds in the
        // second, because the second has an entry more at its start.
        QTest::newRow("relative linkage, both games 十 to 百")
            << 2 << 4 << 2 << 2 << "201"
            << "205"
            << "[十]→[百]の推移" << plus << QList<int>() << 10;
        // A single draw has no follower, so there is nothing to count; the ten zeros and the extra
        // point make 11.
        QTest::newRow("linkage over a single draw: all zero")
            << 0 << 3 << 0 << 0 << "205"
            << "205"
            << "[０]から連動した数字" << digits << QList<int>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}) << 11;
    }
    void chartOfEachKind() {
        QFETCH(int, game);
        QFETCH(int, kind);
        QFETCH(int, rank1);
        QFETCH(int, rank2);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, labels);
        QFETCH(QList<int>, values);
        QFETCH(int, points);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        Chart(*f, game, kind, rank1, rank2, 0, start, end);
        // Puts the text of the first message into the failure, so that a refused chart explains
        // itself. QVERIFY2 evaluates the text only when needed, but the empty case is covered
        // anyway.
        QVERIFY2(FRec->messages.empty(), FRec->messages.empty() ? "" : FRec->messages.front().text.c_str());
        QCOMPARE(f->Row(), 0);
        QTEST(w.GraphTitle->text(), "title");
        QCOMPARE(w.NumChart->PointsPerPage(), static_cast<int>(labels.size()));
        QCOMPARE(w.NumChart->PointCount(), points);
        QCOMPARE(LabelsTopDown(w.NumChart), labels);
        if (!values.isEmpty())
            QCOMPARE(ValuesTopDown(w.NumChart), values);
        // Each bar in the colour of its key; a row of zeros gets a red "０" of value 1 beyond the page.
        if (kind != 1)
            for (int k = 0; k < 10; ++k)
                QCOMPARE(w.NumChart->Point(9 - k).Color, ColorOf(DigitColors[k]));
        // The extra point of value 1 comes last and lies beyond the page, so it is not seen. It
        // keeps the total of the row above zero, and the marks can read 0% instead of dividing by
        // nothing.
        if (points > w.NumChart->PointsPerPage()) {
            const TChartPoint& extra = w.NumChart->Point(points - 1);
            QCOMPARE(extra.Value, 1.0);
            QCOMPARE(extra.Label, QString("０"));
            QCOMPARE(extra.Color, QColor(255, 0, 0));
        }
        // What is drawn: a front face per bar of the page in its point's colour, outlined in black, and
        // its label, top to bottom.
        const QList<QGraphicsItem*> faces = Drawn(w.NumChart, "bar");
        // Counts the bars of the page, which proves that the extra point is not drawn.
        QCOMPARE(faces.size(), static_cast<qsizetype>(labels.size()));
        for (QGraphicsItem* item : faces) {
            const auto* face = static_cast<QGraphicsRectItem*>(item);
            const int index = face->data(1).toInt();
            QCOMPARE(face->brush().color(), w.NumChart->Point(index).Color);
            QCOMPARE(face->pen().color(), QColor(Qt::black));
            QCOMPARE(face->rect(), w.NumChart->BarFace(index));
        }
        QCOMPARE(DrawnLabels(w.NumChart), labels);
    }

    // The first row of each kind read against chance: its title with the p-value, the bars of its first
    // page top to bottom with their chance means and bands as the core builds them, each bar in its
    // colour, and what is drawn for each.
    void chanceChartOfEachKind_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<int>("pages");
        const QStringList digits = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
        // Numbers 3 draws 112 345 901 112 777 (201-205).
        QTest::newRow("draws since last seen, Numbers 3")
            << 0 << 5 << "すべての位の出現間隔"
            << QStringList({"０", "１", "２", "３", "４", "５", "６≧", "７", "８≧", "９"})
            << QList<int>({2, 1, 1, 3, 3, 3, 5, 0, 5, 2}) << 1;
        // The sums are 4, 12, 10, 4 and 21, and the first page covers 0 to 9, where just the two
        // fours fall. Sums from 0 to 27 make 28 bars, or three pages of ten.
        QTest::newRow("digit sum, Numbers 3")
            << 0 << 6 << "数字の合計" << digits << QList<int>({0, 0, 0, 0, 2, 0, 0, 0, 0, 0}) << 3;
        // The sums are 7, 22, 18, 14, 30 and 2; on the first page stand the 2 and the 7. Sums from
        // 0 to 36 make 37 bars, or four pages.
        QTest::newRow("digit sum, Numbers 4")
            << 1 << 6 << "数字の合計" << digits << QList<int>({0, 0, 1, 0, 0, 0, 0, 1, 0, 0}) << 4;
        // 345 and 901 have three different digits, 112 occurs twice as a double, and 777 is the
        // triple.
        QTest::newRow("number type, Numbers 3")
            << 0 << 7 << "当選番号のﾀｲﾌﾟ" << QStringList({"ｼﾝｸﾞﾙ", "ﾀﾞﾌﾞﾙ", "ﾄﾘﾌﾟﾙ"}) << QList<int>({2, 2, 1})
            << 1;
        // 1123 has one pair and 1010 two pairs, which is a type of its own; the other four numbers
        // have no repeated digit.
        QTest::newRow("number type, Numbers 4")
            << 1 << 7 << "当選番号のﾀｲﾌﾟ" << QStringList({"ｼﾝｸﾞﾙ", "ﾀﾞﾌﾞﾙ", "ﾀﾞﾌﾞﾙﾀﾞﾌﾞﾙ", "ﾄﾘﾌﾟﾙ", "ｸﾜｯﾄﾞ"})
            << QList<int>({4, 1, 1, 0, 0}) << 1;
        // Five draws make four steps. Just the one from 901 to 112 carries a digit over, the 1,
        // which counts once although 112 has it twice.
        QTest::newRow("carried digits, Numbers 3")
            << 0 << 8 << "前回から引っ張った数字の個数" << QStringList({"０個", "１個", "２個", "３個"})
            << QList<int>({3, 1, 0, 0}) << 1;
    }
    void chanceChartOfEachKind() {
        QFETCH(int, game);
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, labels);
        QFETCH(QList<int>, values);
        QFETCH(int, pages);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        ChangeSettings(*f, [&](auto& s) { s.ColChanceBar = 0x336699; });
        const QString last = game == 0 ? "205" : "206";
        Chart(*f, game, kind, 0, 0, 0, "201", last);
        QVERIFY2(FRec->messages.empty(), FRec->messages.empty() ? "" : FRec->messages.front().text.c_str());
        QCOMPARE(f->Row(), 0);
        // The core's row over the same range.
        TIndexPair start{}, end{};
        // Resolves the same draws as the window does, so that the rows built here directly can
        // serve as the expected values for the means and the bands.
        QVERIFY(SelectRange(FLink->history, game, 1, 201, last.toInt(), 0, 0, start, end));
        const std::vector<TChanceRow> rows =
            BuildChanceRows(FLink->history, kind, game, start, end, 0x336699);
        QVERIFY(!rows.empty());
        const TChanceRow& row = rows.front();
        QCOMPARE(QString::fromStdString(row.Title), title);
        // "Title  χ² p = 0.42", or "p < 0.001": the p-value as the evaluation writes it too.
        const QString text = w.GraphTitle->text();
        // Formats the p-value with the shared function rather than fixed digits. What this checks
        // is the layout of the title and that the window uses that function.
        QCOMPARE(text, title + "  χ² " + QString::fromStdString(PValueText(row.Chi.P)));
        TAnalyzeChart* chart = w.NumChart;
        QCOMPARE(chart->PageCount(), pages);
        QCOMPARE(chart->Page(), 0);
        QCOMPARE(LabelsTopDown(chart), labels);
        QCOMPARE(ValuesTopDown(chart), values);
        QCOMPARE(chart->PointCount(), static_cast<int>(row.Bars.size()));
        // Bars are listed from the top and points from the bottom, so on page 0 point i belongs to
        // bar VisibleCount() - 1 - i: with ten on the page point 0 is bar 9.
        for (int i = chart->FirstVisible(); i < chart->VisibleCount(); ++i) {
            const TChartPoint& p = chart->Point(i);
            const TChanceBar& bar = row.Bars[static_cast<size_t>(chart->VisibleCount() - 1 - i)];
            QCOMPARE(p.Label, QString::fromStdString(bar.Label));
            QVERIFY(p.Chance);
            QCOMPARE(p.Expected, bar.Expected);
            QCOMPARE(p.Low, bar.Low);
            QCOMPARE(p.High, bar.High);
            // Draws since last seen are judged by an upper line alone; the other chance kinds have
            // a band with two ends.
            QCOMPARE(p.UpperOnly, kind == 5);
            QCOMPARE(p.Outside, bar.Outside);
            // Digits in the digit colours; the bars of the other kinds in the colour of the settings.
            QCOMPARE(p.Color, kind == 5 ? ColorOf(DigitColors[static_cast<size_t>(bar.Key)])
                                        : QColor(0x99, 0x66, 0x33));
        }
        // Drawn for each bar: its front, its chance mean, its band (for draws since last seen the upper
        // line); hatching for a bar outside its band.
        QTRY_COMPARE(Drawn(chart, "bar").size(), labels.size());
        QCOMPARE(Drawn(chart, "expected").size(), labels.size());
        QCOMPARE(Drawn(chart, kind == 5 ? "upper" : "band").size(), labels.size());
        int outside = 0;
        for (int i = chart->FirstVisible(); i < chart->VisibleCount(); ++i)
            outside += chart->Point(i).Outside;
        QCOMPARE(Drawn(chart, "outside").size(), outside);
        // Kind 5 marks show the draws, not shares of the row.
        if (kind == 5)
            QCOMPARE(chart->MarkText(chart->VisibleCount() - 1 - 6), QString("5"));
        // A key above the box names the mark of the chance mean and the band (for draws since last seen
        // the line), each beside a sample of it, inside the panel and clear of the caption.
        QCOMPARE(DrawnTexts(chart, "key"),
                 QStringList({"偶然の平均", kind == 5 ? "偶然なら5%しか超えない線" : "偶然なら95%の範囲"}));
        QCOMPARE(Drawn(chart, "keyexpected").size(), 1);
        QCOMPARE(Drawn(chart, "keyupper").size(), kind == 5 ? 1 : 0);
        QCOMPARE(Drawn(chart, "keyband").size(), kind == 5 ? 0 : 1);
        // The box has depth: its back is drawn higher than its front by Depth(), so the front's
        // top less the depth is the highest line of the box. The key and the caption have to stay
        // above it.
        const double boxTop = chart->FrontPlane().top() - chart->Depth();
        for (const char* role : {"key", "keyexpected", "keyupper", "keyband", "caption"})
            for (QGraphicsItem* item : Drawn(chart, role)) {
                const QRectF at = item->sceneBoundingRect();
                QVERIFY2(chart->PanelRect().contains(at) && at.bottom() <= boxTop, role);
                // The caption itself is among the items examined, so it is skipped when compared
                // with itself.
                for (QGraphicsItem* caption : Drawn(chart, "caption"))
                    QVERIFY(caption == item || !caption->sceneBoundingRect().intersects(at));
            }
        CheckLabelsWhole(chart);
    }

    // A bar outside its band stands out: hatched, outlined, its label and mark red.
    void barOutsideItsBandStandsOut() {
        // Starts as an empty chart with two points to a page. Both points share the band from 6 to
        // 16; the value 30 lies beyond it. The chart goes by the Outside flag it is given, so the
        // flag is set by hand.
        auto chart = ShownChart({}, {}, 2);
        TChartPoint inside;
        inside.Value = 10;
        inside.Label = "in";
        inside.Color = QColor(0, 0, 128);
        inside.Chance = true;
        inside.Expected = 11;
        inside.Low = 6;
        inside.High = 16;
        TChartPoint outside = inside;
        outside.Label = "out";
        outside.Value = 30;
        outside.Outside = true;
        chart->AddPoint(inside);
        chart->AddPoint(outside);
        QTRY_COMPARE(Drawn(chart.get(), "bar").size(), 2);
        const QList<QGraphicsItem*> hatch = Drawn(chart.get(), "outside");
        QCOMPARE(hatch.size(), 1);
        QCOMPARE(hatch.first()->data(1).toInt(), 1);
        const QImage image = Picture(chart.get());
        // Counts strongly red pixels, sampled one pixel apart. The bars are dark blue, so any red
        // in them comes from the marking of an outside bar.
        auto reds = [&](const QRectF& area) {
            int n = 0;
            for (double y = area.top(); y < area.bottom(); y += 1)
                for (double x = area.left(); x < area.right(); x += 1) {
                    const QColor c = PixelAt(chart.get(), image, QPointF(x, y));
                    n += c.red() > 180 && c.green() < 60 && c.blue() < 60;
                }
            return n;
        };
        // Gives an empty rectangle if the label is not drawn. That contains no pixels, so the
        // check for a red label then fails as it should.
        auto labelArea = [&](int index) {
            for (QGraphicsItem* item : Drawn(chart.get(), "label"))
                if (item->data(1).toInt() == index)
                    return item->sceneBoundingRect();
            return QRectF();
        };
        QVERIFY(reds(labelArea(1)) > 5);
        QCOMPARE(reds(labelArea(0)), 0);
        // The red is required on the bar's front as well as on its label, and the bar inside its
        // band must show none in either place.
        QVERIFY(reds(chart->BarFace(1)) > 20);
        QCOMPARE(reds(chart->BarFace(0)), 0);
    }

    // Row steps and orders of the kinds read against chance: draws since last seen steps through the
    // positions as kind 0 does; the digit sum turns its pages; type and carried digits only beep.
    // The bar colour of the kinds read against chance reaches the chart shown when the settings dialog's
    // OK applies the settings, on the page shown; the digit bars of kind 5 keep their digits' colours.
    void chanceBarColourAppliesAtOnce_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("nextPage");
        QTest::newRow("digit sum, first page") << 6 << false;
        QTest::newRow("digit sum, second page") << 6 << true;
        QTest::newRow("number type") << 7 << false;
        QTest::newRow("digits carried") << 8 << false;
        QTest::newRow("draws since last seen: digit colours") << 5 << false;
    }
    // Applying the settings has to recolour the chart already on screen without drawing it anew
    // from the start: page and number of points stay the same. Kind 5 has a colour per digit and
    // must ignore the setting.
    void chanceBarColourAppliesAtOnce() {
        QFETCH(int, kind);
        QFETCH(bool, nextPage);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        Chart(*f, 1, kind, 0, 0, 0, "201", "206");
        // A redraw that went back to the first page would be caught by this row of the data.
        if (nextPage)
            w.NextSpBtn->click();
        const int page = w.NumChart->Page();
        QList<QColor> before;
        for (int i = 0; i < w.NumChart->PointCount(); ++i)
            before << w.NumChart->Point(i).Color;
        const int green = 0x00FF00;
        ChangeSettings(*f, [&](auto& s) { s.ColChanceBar = green; });
        f->ApplySettings();
        QCOMPARE(w.NumChart->Page(), page);
        QCOMPARE(w.NumChart->PointCount(), before.size());
        for (int i = 0; i < w.NumChart->PointCount(); ++i)
            QCOMPARE(w.NumChart->Point(i).Color, kind == 5 ? before[i] : QColor(0, 255, 0));
        // The next chart of the kind takes it too.
        w.GraphBtn->click();
        QCOMPARE(w.NumChart->Point(0).Color, kind == 5 ? before[0] : QColor(0, 255, 0));
    }

    void chanceNavigation_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("kind");
        // The index in the array of step buttons: 0 first, 1 back, 2 on, 3 last.
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("first"); // the top label afterwards
        // No 0 stands at 百 or 一 in Numbers 3, nor at 千 in Numbers 4.
        QTest::newRow("since last seen, Numbers 3: next skips 千")
            << 0 << 5 << 2 << false << 1 << 2 << 0 << "０≧";
        QTest::newRow("since last seen, Numbers 4: next is 千")
            << 1 << 5 << 2 << false << 1 << 1 << 0 << "０≧";
        QTest::newRow("since last seen: last") << 0 << 5 << 3 << false << 1 << 4 << 0 << "０≧";
        QTest::newRow("sum: next page") << 1 << 6 << 2 << false << 1 << 0 << 1 << "１０";
        // Shift doubles the step: from page 0 to page 2, whose top bar is the sum 20.
        QTest::newRow("sum: two pages on with Shift") << 1 << 6 << 2 << true << 1 << 0 << 2 << "２０";
        QTest::newRow("sum: last page") << 1 << 6 << 3 << false << 1 << 0 << 3 << "３０";
        // Five steps in three pages: the chart stops at page 2, without a beep or a return to the
        // start.
        QTest::newRow("sum: on beyond the last") << 0 << 6 << 2 << false << 5 << 0 << 2 << "２０";
        QTest::newRow("sum: back from the first") << 1 << 6 << 1 << false << 1 << 0 << 0 << "０";
        QTest::newRow("type: one page") << 1 << 7 << 2 << false << 1 << 0 << 0 << "ｼﾝｸﾞﾙ";
        QTest::newRow("carried: one page") << 0 << 8 << 3 << false << 1 << 0 << 0 << "０個";
    }
    void chanceNavigation() {
        QFETCH(int, game);
        QFETCH(int, kind);
        QFETCH(int, tag);
        QFETCH(bool, shift);
        QFETCH(int, times);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        Chart(*f, game, kind, 0, 0, 0, "201", game == 0 ? "205" : "206");
        QCOMPARE(f->Row(), 0);
        // A chart with several pages turns them with the step buttons. With a single row and a
        // single page there is nowhere to go, and each press beeps. Kind 5 steps through its rows
        // instead.
        const bool pages = w.NumChart->PageCount() > 1;
        const bool beeps = kind != 5 && !pages;
        // Takes the place of a Shift key held down, since a click made by the test carries no
        // keyboard state.
        SetModifierOverride(shift ? Qt::ShiftModifier : Qt::NoModifier);
        QToolButton* buttons[] = {w.TopSpBtn, w.PrevSpBtn, w.NextSpBtn, w.LastSpBtn};
        for (int i = 0; i < times; ++i)
            buttons[tag]->click();
        QCOMPARE(FRec->beeps(), beeps ? times : 0);
        QVERIFY(FRec->warnings().empty());
        QTEST(f->Row(), "row");
        QTEST(w.NumChart->Page(), "page");
        QTEST(LabelsTopDown(w.NumChart).first(), "first");
        // The page shown is named in the chart.
        const QList<QGraphicsItem*> caption = Drawn(w.NumChart, "caption");
        QCOMPARE(caption.size(), pages ? 1 : 0);
        if (pages) {
            QCOMPARE(static_cast<QGraphicsSimpleTextItem*>(caption.first())->text(),
                     QString("ﾍﾟｰｼﾞ %1/%2").arg(w.NumChart->Page() + 1).arg(w.NumChart->PageCount()));
            // Readable, inside the panel, above the box.
            const QRectF at = caption.first()->sceneBoundingRect();
            QVERIFY(at.height() >= 13);
            QVERIFY(w.NumChart->PanelRect().contains(at));
            QVERIFY(at.bottom() <= w.NumChart->FrontPlane().top() - w.NumChart->Depth());
        }
        if (kind == 5)
            QVERIFY(w.GraphTitle->text().startsWith(
                f->Row() == 0 ? QString("すべての位") : QString("[%1]").arg(PositionLabels[f->Row() - 1])));
        // An order button redraws the row from its first page in the new order.
        SetModifierOverride(std::nullopt);
        w.DownSpBtn->click();
        QVERIFY(w.DownSpBtn->isChecked());
        QTEST(f->Row(), "row");
        QCOMPARE(w.NumChart->Page(), 0);
        // Descending order is checked between neighbours on the page shown; equal values are
        // allowed.
        const QList<int> values = ValuesTopDown(w.NumChart);
        for (int i = 1; i < values.size(); ++i)
            QVERIFY(values[i - 1] >= values[i]);
    }

    // The kinds read against chance are stored as the others; codes 0-4 read as before.
    void chanceKindStored() {
        // Numbers 4 is chosen before the kind and stored along with it, so that opening the window
        // again meets no conflict with both games and no warning. The chart button then draws from
        // the loaded settings without another choice.
        AddSampleDraws(FLink->history);
        {
            auto f = MakeForm();
            const TWidgets w(*f);
            Choose(w.NumChoiceBox, 1);
            Choose(w.AnalyzeChoiceBox, 8);
            f->SaveSettings();
        }
        TRegIniFile store;
        QCOMPARE(store.ReadInteger("AnalyzeForm", "AnalyzeChoice", -99), 8);
        auto f = MakeForm();
        const TWidgets w(*f);
        QCOMPARE(w.AnalyzeChoiceBox->currentText(), QString("引っ張り"));
        QCOMPARE(w.NumChoiceBox->currentIndex(), 1);
        QVERIFY(!w.RankBox1->isEnabled() && !w.IntervalBox->isEnabled());
        QVERIFY(!BothGamesOffered(w));
        QVERIFY(FRec->warnings().empty());
        w.GraphBtn->click();
        QVERIFY(FRec->messages.empty());
        QVERIFY(w.GraphTitle->text().startsWith("前回から引っ張った数字の個数  χ² p"));
    }

    void chartButtonRefusals_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rank1");
        QTest::addColumn<int>("rank2");
        // An index of -1 leaves a list without a selection, which is how the tests make an
        // unreadable position or interval.
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("recent");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString rank = "「ﾗﾝｸ」が正しく認識できませんでした";
        const QString bad = HistoryText::BadRange;
        QTest::newRow("earlier position empty") << 0 << 3 << -1 << 0 << 0 << false << "201"
                                                << "205"
                                                << "5" << rank << "RankBox1";
        QTest::newRow("later position empty") << 0 << 4 << 0 << -1 << 0 << false << "201"
                                              << "205"
                                              << "5" << rank << "RankBox2";
        QTest::newRow("interval empty") << 1 << 3 << 0 << 0 << -1 << false << "201"
                                        << "206"
                                        << "5"
                                        << "「ｲﾝﾀｰﾊﾞﾙ」が正しく認識できませんでした"
                                        << "IntervalBox";
        QTest::newRow("start box not an integer") << 0 << 0 << 0 << 0 << 0 << false << "20.5"
                                                  << "205"
                                                  << "5" << BadItem << "";
        QTest::newRow("empty end box") << 0 << 0 << 0 << 0 << 0 << false << "201"
                                       << ""
                                       << "5" << BadItem << "";
        QTest::newRow("recent box not an integer") << 0 << 0 << 0 << 0 << 0 << true << "201"
                                                   << "205"
                                                   << "." << BadItem << "";
        // The button does not bring the boxes within the limits; that happens on activation and on
        // a choice of game. So 250 reaches the range check and is refused as a draw that is not
        // stored.
        QTest::newRow("draw missing") << 0 << 0 << 0 << 0 << 0 << false << "201"
                                      << "250"
                                      << "5" << bad << "";
        QTest::newRow("reversed range") << 0 << 0 << 0 << 0 << 0 << false << "204"
                                        << "202"
                                        << "5" << bad << "";
        // Draw 206 exists in Numbers 4 alone. With both games chosen, both ends must be found in
        // both lists.
        QTest::newRow("both games need both draw numbers") << 2 << 0 << 0 << 0 << 0 << false << "201"
                                                           << "206"
                                                           << "5" << bad << "";
        // The boxes would allow 6, the number of Numbers 4 draws, but Numbers 3 has just five.
        QTest::newRow("both games: more recent draws than Numbers 3 holds")
            << 2 << 1 << 0 << 0 << 0 << true << "201"
            << "205"
            << "6" << bad << "";
        QTest::newRow("no recent draws") << 0 << 0 << 0 << 0 << 0 << true << "201"
                                         << "205"
                                         << "0" << bad << "";
    }
    void chartButtonRefusals() {
        QFETCH(int, game);
        QFETCH(int, kind);
        QFETCH(bool, recent);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        Choose(w.NumChoiceBox, game);
        Choose(w.AnalyzeChoiceBox, kind);
        QFETCH(int, rank1);
        QFETCH(int, rank2);
        QFETCH(int, interval);
        w.RankBox1->setCurrentIndex(rank1);
        w.RankBox2->setCurrentIndex(rank2);
        w.IntervalBox->setCurrentIndex(interval);
        (recent ? w.RecentBtn : w.RangeBtn)->click();
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, count);
        w.StartOrderBox->setText(start);
        w.EndOrderBox->setText(end);
        w.RecentOrderBox->setText(count);
        // Parks the focus on the close button, so that a focus found later on a list was put there
        // by the refusal. Rows with an empty focus column do not check it.
        w.CloseBtn->setFocus();
        FRec->clear();
        w.GraphBtn->click();
        // Compares the whole list of warnings: a refusal says one thing and stops, even if more
        // than one control would be wrong. Row, title and chart stay as before the first chart.
        QCOMPARE(FRec->warnings(), std::vector<std::string>({message.toStdString()}));
        QCOMPARE(f->Row(), -1);
        QCOMPARE(w.GraphTitle->text(), QString("ｸﾞﾗﾌのﾀｲﾄﾙ"));
        QCOMPARE(w.NumChart->PointCount(), 0);
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    // The two latest Numbers 3 draws hold 1 twice, 2 once and 7 three times. The start box is
    // disabled with the recent range but is still read, so an unreadable text in it stops the
    // chart.
    void recentRange() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        w.RecentBtn->click();
        w.RecentOrderBox->setText("2");  // draws 204 and 205: 112, 777
        w.StartOrderBox->setText("1.5"); // read with the recent range too, and refused
        w.GraphBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>({BadItem}));
        FRec->clear();
        w.StartOrderBox->setText("201");
        w.GraphBtn->click();
        QVERIFY(FRec->messages.empty());
        QCOMPARE(ValuesTopDown(w.NumChart), QList<int>({0, 2, 1, 0, 0, 0, 0, 3, 0, 0}));
    }

    void navigation_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("title");
        // Titles name the row reached, so both the number and the wording are checked.
        QTest::newRow("N3 next skips 千") << 0 << 0 << 0 << 2 << false << 2 << "[百の位]の統計";
        QTest::newRow("N3 shift next") << 0 << 0 << 0 << 2 << true << 2 << "[百の位]の統計";
        QTest::newRow("N3 last") << 0 << 0 << 0 << 3 << false << 4 << "[一の位]の統計";
        QTest::newRow("N3 prev from 百") << 0 << 0 << 2 << 1 << false << 0 << "すべての位の統計";
        // Two back from row 3 would be row 1, the thousands, which Numbers 3 lacks, so the step
        // goes on to row 0.
        QTest::newRow("N3 shift prev from 十") << 0 << 0 << 3 << 1 << true << 0 << "すべての位の統計";
        QTest::newRow("N3 shift next from 十") << 0 << 0 << 3 << 2 << true << 4 << "[一の位]の統計";
        QTest::newRow("N3 next at the end") << 0 << 0 << 4 << 2 << false << 4 << "[一の位]の統計";
        // With both games the row of the thousands is shown, since Numbers 4 has that position.
        QTest::newRow("both next shows 千") << 2 << 0 << 0 << 2 << false << 1 << "[千の位]の統計";
        QTest::newRow("N4 prev to 千") << 1 << 0 << 2 << 1 << false << 1 << "[千の位]の統計";
        QTest::newRow("N4 top") << 1 << 0 << 4 << 0 << false << 0 << "すべての位の統計";
        // Two on from 8 would be 10; the step stops at the last digit, 9, without a beep.
        QTest::newRow("digits: shift next on 8") << 0 << 1 << 8 << 2 << true << 9 << "[９]が出た位";
        QTest::newRow("digits: prev on 0") << 0 << 2 << 0 << 1 << false << 0 << "[０]と一緒に出た数字";
        QTest::newRow("digits: next on 9") << 1 << 3 << 9 << 2 << false << 9 << "[９]から連動した数字";
        QTest::newRow("digits: shift prev on 1") << 1 << 3 << 1 << 1 << true << 0 << "[０]から連動した数字";
        QTest::newRow("digits: shift prev on 5") << 0 << 2 << 5 << 1 << true << 3 << "[３]と一緒に出た数字";
        QTest::newRow("digits: last") << 0 << 1 << 2 << 3 << false << 9 << "[９]が出た位";
        QTest::newRow("digits: top") << 0 << 3 << 7 << 0 << true << 0 << "[０]から連動した数字";
    }
    void navigation() {
        QFETCH(int, game);
        QFETCH(int, kind);
        QFETCH(int, from);
        QFETCH(int, tag);
        QFETCH(bool, shift);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        // Draws 201 to 205 exist in both games, so the same range serves each row of the data.
        Chart(*f, game, kind, 0, 0, 0, "201", "205");
        QCOMPARE(f->Row(), 0);
        // Jumps straight to the starting row with the draw method of the kind, so that the test
        // examines one single step. Row 0 is already on screen after the chart button.
        if (from > 0) {
            if (kind == 0)
                f->DrawPositionChart(from, true, true);
            else if (kind == 1)
                f->DrawDigitPositionChart(from, true, true);
            else if (kind == 2)
                f->DrawTogetherChart(from, true, true);
            else
                f->DrawLinkChart(kind, from, true, true);
        }
        QCOMPARE(f->Row(), from);
        // Set after the chart is built, so that the modifier affects nothing but the step
        // examined.
        SetModifierOverride(shift ? Qt::ShiftModifier : Qt::NoModifier);
        QToolButton* buttons[] = {w.TopSpBtn, w.PrevSpBtn, w.NextSpBtn, w.LastSpBtn};
        buttons[tag]->click();
        QVERIFY(FRec->messages.empty());
        QTEST(f->Row(), "row");
        QTEST(w.GraphTitle->text(), "title");
    }

    // The relative linkage has one row and one page. Each of the four buttons beeps, no warning
    // follows, and the bars stay the same.
    void navigationOfOneRowTable() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        Chart(*f, 0, 4, 0, 0, 0, "201", "205");
        const QList<int> before = ValuesTopDown(w.NumChart);
        for (QToolButton* b : {w.TopSpBtn, w.PrevSpBtn, w.NextSpBtn, w.LastSpBtn})
            b->click();
        QCOMPARE(FRec->beeps(), 4);
        QVERIFY(FRec->warnings().empty());
        QCOMPARE(f->Row(), 0);
        QCOMPARE(ValuesTopDown(w.NumChart), before);
    }

    // Neither stepping nor sorting has a table to work on. A click on a checkable button changes
    // its state by itself, so the window has to set the order buttons back to the order in force.
    void buttonsBeforeTheFirstChart() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        w.NextSpBtn->click();
        QCOMPARE(FRec->beeps(), 1);
        QCOMPARE(FRec->warnings(), std::vector<std::string>({NoTable}));
        FRec->clear();
        w.DownSpBtn->click();
        QCOMPARE(FRec->beeps(), 1);
        QCOMPARE(FRec->warnings(), std::vector<std::string>({NoTable}));
        QVERIFY(w.OrderSpBtn->isChecked() && !w.DownSpBtn->isChecked());
        QVERIFY(f->SortByKey() && f->SortAscending());
        QCOMPARE(f->Row(), -1);
    }

    void patternChanged_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("game") << 0;
        QTest::newRow("kind") << 1;
        QTest::newRow("earlier position") << 2;
        QTest::newRow("later position") << 3;
        QTest::newRow("interval") << 4;
        QTest::newRow("range kind") << 5;
        QTest::newRow("start number") << 6;
        QTest::newRow("end number") << 7;
        QTest::newRow("recent count") << 8;
        QTest::newRow("box not an integer") << 9;
        QTest::newRow("clamped on activation") << 10;
    }
    void patternChanged() {
        QFETCH(int, change);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        // The first chart fixes the range 201 to 205; the count is then set to 3 and the button
        // pressed again, so the table is recorded with known texts in all three range boxes.
        Chart(*f, 1, 3, 0, 0, 0, "201", "205");
        w.RecentOrderBox->setText("3");
        w.GraphBtn->click();
        QCOMPARE(f->Row(), 0);
        const QString title = w.GraphTitle->text();
        const QList<int> values = ValuesTopDown(w.NumChart);
        // Each case changes one control. The recent count matters too, although the range is given
        // by draw numbers: the whole set of controls is compared and not just the part in use.
        switch (change) {
        case 0:
            Choose(w.NumChoiceBox, 2);
            break;
        case 1:
            Choose(w.AnalyzeChoiceBox, 4);
            break;
        case 2:
            w.RankBox1->setCurrentIndex(2);
            break;
        case 3:
            w.RankBox2->setCurrentIndex(1);
            break;
        case 4:
            w.IntervalBox->setCurrentIndex(1);
            break;
        case 5:
            w.RecentBtn->click();
            break;
        case 6:
            w.StartOrderBox->setText("202");
            break;
        case 7:
            w.EndOrderBox->setText("206");
            break;
        case 8:
            w.RecentOrderBox->setText("4");
            break;
        case 9:
            w.EndOrderBox->setText("20.5");
            break;
        // The change need not come from the user: activation turns -1 into 6, the number of
        // Numbers 4 draws, and 6 differs from the 3 the table was built with.
        default:
            w.RecentOrderBox->setText("-1");
            f->FormActivate(); // becomes 6, the table has 3
            QCOMPARE(w.RecentOrderBox->text(), QString("6"));
            break;
        }
        FRec->clear();
        w.NextSpBtn->click();
        QCOMPARE(FRec->beeps(), 1);
        QCOMPARE(FRec->warnings(), std::vector<std::string>({PatternChanged}));
        FRec->clear();
        // The order buttons check the pattern just as the step buttons do, and the button that was
        // pressed must come up again.
        w.UpSpBtn->click();
        QCOMPARE(FRec->beeps(), 1);
        QCOMPARE(FRec->warnings(), std::vector<std::string>({PatternChanged}));
        QVERIFY(w.OrderSpBtn->isChecked() && !w.UpSpBtn->isChecked());
        QCOMPARE(f->Row(), 0);
        QCOMPARE(w.GraphTitle->text(), title);
        QCOMPARE(ValuesTopDown(w.NumChart), values);
    }

    // A refused press must not record the new choices as those of the table. Otherwise the step
    // button would find nothing changed and walk through the old table under the title of another
    // kind.
    void refusedChartPressKeepsTheTable() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        Chart(*f, 0, 0, 0, 0, 0, "201", "205");
        // A new kind with an unreadable box is refused; putting the box back leaves the kind changed.
        Choose(w.AnalyzeChoiceBox, 2);
        w.EndOrderBox->setText("x");
        w.GraphBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>({BadItem}));
        // The box is readable again and equal to the table's range, so the kind is the one
        // difference left to be found.
        w.EndOrderBox->setText("205");
        FRec->clear();
        w.NextSpBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>({PatternChanged}));
        // The same with a range that does not resolve.
        Choose(w.AnalyzeChoiceBox, 0);
        // Draw 206 is missing in Numbers 3, so the range is refused after the texts have been
        // read, a later point of refusal than an unreadable box.
        Choose(w.NumChoiceBox, 2);
        w.StartOrderBox->setText("201");
        w.EndOrderBox->setText("206");
        FRec->clear();
        w.GraphBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>({HistoryText::BadRange}));
        FRec->clear();
        w.NextSpBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>({PatternChanged}));
        // The stored choice is still Numbers 3, the game of the last chart that was drawn.
        QCOMPARE(f->Settings().NumChoice, 0);
    }

    void resortingAndStepping() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        // Numbers 4, all six draws: 1123 4567 8901 2345 6789 1010.
        Chart(*f, 1, 0, 0, 0, 0, "201", "206");
        // The six numbers hold 0 three times, once in 8901 and twice in 1010, and 1 five times;
        // each other digit occurs twice.
        const QList<int> byDigit = {3, 5, 2, 2, 2, 2, 2, 2, 2, 2};
        QCOMPARE(ValuesTopDown(w.NumChart), byDigit);
        w.DownSpBtn->click();
        QVERIFY(FRec->messages.empty());
        QVERIFY(w.DownSpBtn->isChecked() && !w.OrderSpBtn->isChecked());
        QVERIFY(!f->SortByKey() && !f->SortAscending());
        QCOMPARE(f->Row(), 0);
        // Equal counts stand in ascending digit order from the top.
        QCOMPARE(LabelsTopDown(w.NumChart),
                 QStringList({"１", "０", "２", "３", "４", "５", "６", "７", "８", "９"}));
        QCOMPARE(ValuesTopDown(w.NumChart), QList<int>({5, 3, 2, 2, 2, 2, 2, 2, 2, 2}));
        // Ascending order is not the descending one turned round: the eight digits with two hits
        // stand from 2 to 9 in both, and just 0 and 1 change places and go to the end.
        w.UpSpBtn->click();
        QCOMPARE(LabelsTopDown(w.NumChart),
                 QStringList({"２", "３", "４", "５", "６", "７", "８", "９", "０", "１"}));
        // Stepping keeps the order: row 1 (千: 1 4 8 2 6 1) ascending by count.
        w.NextSpBtn->click();
        QCOMPARE(f->Row(), 1);
        QCOMPARE(w.GraphTitle->text(), QString("[千の位]の統計"));
        QCOMPARE(ValuesTopDown(w.NumChart), QList<int>({0, 0, 0, 0, 0, 1, 1, 1, 1, 2}));
        QCOMPARE(LabelsTopDown(w.NumChart).last(), QString("１"));
        // A new chart press returns to row 0 in the current order.
        w.GraphBtn->click();
        QCOMPARE(f->Row(), 0);
        QVERIFY(w.UpSpBtn->isChecked());
        QCOMPARE(ValuesTopDown(w.NumChart), QList<int>({2, 2, 2, 2, 2, 2, 2, 2, 3, 5}));
        // Number order restores the built order.
        w.OrderSpBtn->click();
        QCOMPARE(ValuesTopDown(w.NumChart), byDigit);
        QCOMPARE(LabelsTopDown(w.NumChart).first(), QString("０"));
    }

    void marks() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        // Digit d is at point 9 - d. Of four digits drawn the 1 has two, so point 8 reads 50%, and
        // the 2 has one, so point 7 reads 25%.
        Chart(*f, 1, 0, 0, 0, 0, "201", "201"); // 1123: 0 2 1 1 0...
        TAnalyzeChart* c = w.NumChart;
        QVERIFY(c->MarksVisible() && c->MarksPercent());
        QCOMPARE(c->MarkText(8), QString("50%")); // digit 1
        QCOMPARE(c->MarkText(7), QString("25%"));
        QCOMPARE(c->MarkText(9), QString("0%"));
        ChangeSettings(*f, [&](auto& s) { s.MarkerPercent = false; });
        f->ApplySettings();
        QCOMPARE(c->MarkText(8), QString("2"));
        // A row of zeros: the extra point takes the whole share.
        Chart(*f, 1, 1, 0, 0, 0, "201", "201");
        ChangeSettings(*f, [&](auto& s) { s.MarkerPercent = true; });
        f->ApplySettings();
        QCOMPARE(c->PointCount(), 5);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(c->MarkText(i), QString("0%"));
        ChangeSettings(*f, [&](auto& s) { s.DispMarker = false; });
        f->ApplySettings();
        QVERIFY(!c->MarksVisible());
    }

    // The marks are computed from the points, so the chart need not be shown for them. Shares get
    // one decimal unless they are whole: 1 of 3 reads 33.3% and 1 of 1 reads 100%. Plain values
    // get commas between the thousands.
    void markFormats() {
        TAnalyzeChart chart;
        chart.AddPoint(1, "a", Qt::red);
        chart.AddPoint(2, "b", Qt::red);
        chart.AddPoint(0, "c", Qt::red);
        QCOMPARE(chart.MarkText(0), QString("33.3%"));
        QCOMPARE(chart.MarkText(1), QString("66.7%"));
        chart.AddPoint(1234567, "d", Qt::red);
        chart.SetMarks(true, false);
        QCOMPARE(chart.MarkText(3), QString("1,234,567"));
        QCOMPARE(chart.MarkText(2), QString("0"));
        chart.Clear();
        chart.SetMarks(true, true);
        for (int i = 0; i < 8; ++i)
            chart.AddPoint(i == 0 ? 1 : 0, QString::number(i), Qt::blue);
        QCOMPARE(chart.MarkText(0), QString("100%"));
        // Limits the page to three of the eight points; the drawn bars must follow, which needs
        // the chart to have a size and to be shown.
        chart.SetPointsPerPage(3);
        QCOMPARE(chart.VisibleCount(), 3);
        chart.resize(374, 356);
        chart.show();
        QTRY_COMPARE(Drawn(&chart, "bar").size(), 3);
    }

    // The form is not shown: colours and panel have to be in place before that. The first half
    // checks the defaults, the second the changes after ApplySettings.
    void displaySettings() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm(false);
        const TWidgets w(*f);
        QCOMPARE(w.GraphTitle->palette().color(QPalette::Window), QColor(0, 255, 255));
        QCOMPARE(w.GraphTitle->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        TAnalyzeChart* chart = w.NumChart;
        QCOMPARE(w.NumChart->WallBackColor(), QColor(0, 128, 128));
        QCOMPARE(w.NumChart->WallLeftColor(), QColor(128, 128, 0));
        QCOMPARE(w.NumChart->WallBottomColor(), QColor(192, 192, 192));
        const QGradient* g = chart->PanelBrush().gradient();
        QVERIFY(g && g->type() == QGradient::LinearGradient);
        // The gradient's direction is read from its end point: x at 0 means it runs from top to
        // bottom, y at 0 means from side to side.
        const auto* linear = static_cast<const QLinearGradient*>(g);
        QCOMPARE(linear->finalStop().x(), 0.0); // vertical
        QCOMPARE(g->stops().first().second, QColor(255, 255, 0));
        QCOMPARE(g->stops().last().second, QColor(0, 255, 0));
        ChangeSettings(*f, [&](auto& s) { s.GradDirection = 0; });
        f->ApplySettings();
        QCOMPARE(static_cast<const QLinearGradient*>(chart->PanelBrush().gradient())->finalStop().y(), 0.0);
        // Without the gradient the brush must be a plain colour, so its gradient pointer is null
        // and the chart's own ground colour shows.
        ChangeSettings(*f, [&](auto& s) { s.PanelGradation = false; });
        ChangeSettings(*f, [&](auto& s) { s.ColChartBack = 0x0000FF; }); // red
        ChangeSettings(*f, [&](auto& s) { s.ColTitle = 0xFF0000; });     // blue
        ChangeSettings(*f, [&](auto& s) { s.ColWallBack = 0x00FF00; });
        f->ApplySettings();
        QCOMPARE(chart->PanelBrush().gradient(), nullptr);
        QCOMPARE(chart->PanelBrush().color(), QColor(255, 0, 0));
        QCOMPARE(w.GraphTitle->palette().color(QPalette::Window), QColor(0, 0, 255));
        QCOMPARE(w.NumChart->WallBackColor(), QColor(0, 255, 0));
        // The panel shows the colour, and the chart has no title, no key and nothing to drag.
        QCOMPARE(Drawn(chart, "panel").size(), 1);
        QCOMPARE(static_cast<QGraphicsRectItem*>(Drawn(chart, "panel").first())->brush().color(),
                 QColor(255, 0, 0));
        QVERIFY(Drawn(chart, "key").isEmpty());
        QVERIFY(Drawn(chart, "caption").isEmpty());
        QCOMPARE(chart->dragMode(), QGraphicsView::NoDrag);
        QVERIFY(!chart->isInteractive());
    }

    // The bars' labels of every kind draw whole, whatever Japanese face the machine offers.
    void labelsDrawnWhole_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("family"); // empty: the face the window chooses
        QStringList families;
        // Takes up to four Japanese families found on the machine, so the number of rows differs
        // from one system to another. Private families are the system's own and not meant to be
        // chosen by name.
        for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese))
            if (!QFontDatabase::isPrivateFamily(family) && families.size() < 4)
                families << family;
        for (int kind = 0; kind < 5; ++kind)
            QTest::addRow("Numbers 3, kind %d", kind) << 0 << kind << QString();
        QTest::newRow("Numbers 4, positions") << 1 << 1 << QString();
        QTest::newRow("both games, relative linkage") << 2 << 4 << QString();
        for (const QString& family : families) {
            QTest::addRow("kind 0 in %s", qPrintable(family)) << 1 << 0 << family;
            QTest::addRow("kind 1 in %s", qPrintable(family)) << 1 << 1 << family;
        }
    }
    void labelsDrawnWhole() {
        QFETCH(int, game);
        QFETCH(int, kind);
        QFETCH(QString, family);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        // The font is set before the chart is drawn, at 13 pixels and bold, so the space for the
        // labels has to be measured with the font in use and not with the default.
        if (!family.isEmpty()) {
            QFont labels(family);
            labels.setPixelSize(13);
            labels.setBold(true);
            w.NumChart->SetAxisFonts(labels, QFont(family));
        }
        Chart(*f, game, kind, 0, 0, 0, "201", "205");
        QCOMPARE(f->Row(), 0);
        // CheckLabelsWhole compares the drawn labels at once, so it must wait until the scene has
        // been filled.
        QTRY_VERIFY(!Drawn(w.NumChart, "label").isEmpty());
        CheckLabelsWhole(w.NumChart);
        // Counts are not read against chance: no key.
        QVERIFY(Drawn(w.NumChart, "key").isEmpty());
    }

    // A label of two or more full-width digits keeps its text and reads as one number: its digits stand
    // hardly further apart than those of the same number in half-width digits, in faces whose
    // full-width digits are wide as well as in narrow ones.
    void fullWidthNumbersReadAsOne_data() {
        QTest::addColumn<QString>("family");
        QTest::newRow("the face the window chooses") << QString();
        int wide = 0;
        for (const QString& family : QFontDatabase::families(QFontDatabase::Japanese)) {
            QFont font(family);
            font.setPixelSize(13);
            const QFontMetricsF metrics(font);
            // Picks up to three families whose full-width zero is at least 1.4 times as wide as
            // the half-width one; in those the digits would stand visibly apart without a
            // correction.
            if (!QFontDatabase::isPrivateFamily(family) && wide < 3 &&
                metrics.horizontalAdvance(QChar(0xFF10)) >=
                    1.4 * metrics.horizontalAdvance(QLatin1Char('0'))) {
                QTest::addRow("%s", qPrintable(family)) << family;
                ++wide;
            }
        }
    }
    // Measures each label as drawn, in the label's own font with whatever spacing the chart has
    // given it, against the same number in half-width digits.
    void fullWidthNumbersReadAsOne() {
        QFETCH(QString, family);
        const QStringList labels = {"９", "１０", "１５", "２７", "＋３"};
        auto chart = ShownChart({1, 2, 3, 4, 5}, labels, 5);
        if (!family.isEmpty()) {
            QFont font(family);
            font.setPixelSize(13);
            font.setBold(true);
            chart->SetAxisFonts(font, QFont(family));
        }
        QTRY_COMPARE(Drawn(chart.get(), "label").size(), labels.size());
        // A copy of the label's font with the letter spacing taken out, so the half-width digits
        // are measured at their natural distance.
        QFont plain = static_cast<QGraphicsSimpleTextItem*>(Drawn(chart.get(), "label").first())->font();
        plain.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        for (QGraphicsItem* item : Drawn(chart.get(), "label")) {
            const auto* label = static_cast<QGraphicsSimpleTextItem*>(item);
            // The text must still be the full-width one: pulling the digits together by replacing
            // characters is not accepted.
            QVERIFY(labels.contains(label->text()));
            // A single digit has no neighbour, and the labels beginning with a full-width plus
            // sign are not plain numbers.
            if (label->text().size() < 2 || label->text().startsWith(QChar(0xFF0B)))
                continue;
            QString halfWidth;
            // Full-width digits are in the same order as the ASCII ones, so the distance from
            // 0xFF10 gives the digit: 0xFF15 becomes 5.
            for (QChar c : label->text())
                halfWidth += QChar(c.unicode() - 0xFF10 + '0');
            const int gap = WidestInnerGap(label->text(), label->font());
            const int usual = WidestInnerGap(halfWidth, plain);
            // Untouched, a wide face leaves 8 px or more between "１" and "５" at this size.
            QVERIFY2(gap <= usual + 3,
                     qPrintable(QString("%1: %2 px against %3").arg(label->text()).arg(gap).arg(usual)));
        }
        CheckLabelsWhole(chart.get());
    }

    // Pages of more bars than ten, long labels: still whole.
    void manyAndLongLabelsDrawnWhole_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("family");
        QTest::newRow("twelve on a page") << 12 << 12 << 0 << QString();
        // A page size of 0 puts the fifteen points on one page.
        QTest::newRow("fifteen on a page") << 15 << 0 << 0 << QString();
        // Pages count from 0, so page 3 is the fourth one and holds what is left of 37 points
        // after three pages of ten.
        QTest::newRow("37 in pages of ten, the last") << 37 << 10 << 3 << QString();
        if (QFontDatabase::families().contains("Noto Sans CJK JP"))
            QTest::newRow("twelve on a page, tall face") << 12 << 12 << 0 << QString("Noto Sans CJK JP");
    }
    void manyAndLongLabelsDrawnWhole() {
        QFETCH(int, points);
        QFETCH(int, perPage);
        QFETCH(int, page);
        QFETCH(QString, family);
        QList<double> values;
        QStringList labels;
        const QStringList types = {"ｼﾝｸﾞﾙ", "ﾀﾞﾌﾞﾙ", "ﾀﾞﾌﾞﾙﾀﾞﾌﾞﾙ", "ﾄﾘﾌﾟﾙ", "ｸﾜｯﾄﾞ"};
        for (int i = 0; i < points; ++i) {
            // Gives bars of varied length without chance: 0, 4, 8, 1 and so on, so the labels are
            // tested next to long and short bars alike.
            values << (i * 37) % 11;
            // The first five labels are the names of the number types, among them the longest one
            // the window uses; the others mix a full-width and half-width digits.
            labels << (i < types.size() ? types[i] : QString("３%1").arg(i));
        }
        auto chart = ShownChart(values, labels, perPage);
        if (!family.isEmpty()) {
            QFont font(family);
            font.setPixelSize(13);
            font.setBold(true);
            chart->SetAxisFonts(font, QFont(family));
        }
        chart->SetPage(page);
        QCOMPARE(chart->Page(), page);
        QTRY_VERIFY(!Drawn(chart.get(), "label").isEmpty());
        CheckLabelsWhole(chart.get());
    }

    // The left wall and the floor of the chart's box show in front of the bars, however long the bars
    // are; the back wall shows behind them. Each bar's front is outlined in black.
    void wallsShowWithAnyData_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("ten bars as long as can be") << QList<double>(10, 100.0);
        QTest::newRow("ten empty bars") << QList<double>(10, 0.0);
        QTest::newRow("three bars") << QList<double>({5, 50, 20});
        QTest::newRow("four bars of one length") << QList<double>(4, 7.0);
    }
    void wallsShowWithAnyData() {
        QFETCH(QList<double>, values);
        // Three colours that no bar uses and that differ from the defaults, so an exact match of a
        // pixel can come from nothing but the wall in question.
        const QColor back(1, 90, 120), left(130, 120, 10), bottom(200, 200, 190);
        QStringList labels;
        for (int i = 0; i < values.size(); ++i)
            labels << QString::number(i);
        auto chart = ShownChart(values, labels, static_cast<int>(values.size()));
        chart->SetWallColors(back, left, bottom);
        // Marks could lie over the walls and the bars where the pixels are taken, so they are
        // switched off.
        chart->SetMarks(false, false);
        QTRY_COMPARE(Drawn(chart.get(), "bar").size(), values.size());
        const QImage image = Picture(chart.get());
        const QRectF front = chart->FrontPlane();
        const double depth = chart->Depth();
        QVERIFY(depth >= 8);
        for (int i = 0; i < chart->VisibleCount(); ++i) {
            const QRectF face = chart->BarFace(i);
            // Beside the bar, between the front edge of the left wall and the bar: the left wall.
            bool leftWall = false;
            for (double x = front.left() + 1; x < face.left(); x += 1)
                leftWall = leftWall || PixelAt(chart.get(), image, QPointF(x, face.center().y())) == left;
            QVERIFY2(leftWall, qPrintable(QString("bar %1").arg(i)));
            // The front outlined in black, filled with the bar's colour.
            // Crossing the top edge of the front: black, never white (unless the bar is white).
            QList<QColor> edge;
            for (int dy = -1; dy <= 1; ++dy)
                edge << PixelAt(chart.get(), image, QPointF(face.center().x(), face.top() + dy));
            QVERIFY2(edge.contains(QColor(Qt::black)), qPrintable(QString("bar %1").arg(i)));
            if (chart->Point(i).Color != QColor(Qt::white))
                QVERIFY(!edge.contains(QColor(Qt::white)));
            // An empty bar has no room for a filled middle, so its colour is not asked for.
            if (face.width() > 4)
                QCOMPARE(PixelAt(chart.get(), image, face.center()), chart->Point(i).Color);
        }
        // Below the lowest bar, along the whole width: the floor.
        int floor = 0, samples = 0;
        const QRectF lowest = chart->BarFace(0);
        for (double x = front.left() + depth; x < front.right(); x += 7, ++samples)
            floor +=
                PixelAt(chart.get(), image, QPointF(x, (lowest.bottom() + front.bottom()) / 2 + 1)) == bottom;
        QVERIFY2(floor * 10 >= samples * 8, qPrintable(QString("%1 of %2").arg(floor).arg(samples)));
        // Above the box's front plane, towards its back: the back wall.
        QCOMPARE(PixelAt(chart.get(), image, front.topRight() + QPointF(depth / 2, -depth / 2 + 3)), back);
    }

    // The order button that is down looks plainly pressed: its ground is clearly darker than that of
    // the buttons up.
    void pressedOrderButtonStandsOut() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        // Reads one pixel in the middle of the width, 4 pixels down. The comparison between
        // buttons relies on this spot being free of the picture in each of them.
        auto ground = [](QToolButton* button) {
            const QImage image = button->grab().toImage();
            return image.pixelColor(image.width() / 2, 4); // above the picture, inside the frame
        };
        QVERIFY(w.OrderSpBtn->isChecked());
        const QColor down = ground(w.OrderSpBtn), up = ground(w.UpSpBtn);
        QVERIFY2(up.lightness() - down.lightness() >= 40,
                 qPrintable(QString("%1 against %2").arg(down.name(), up.name())));
        QCOMPARE(ground(w.DownSpBtn), up);
        // A chart must exist before an order button can be used; without one the press is refused
        // and the old button goes down again.
        Chart(*f, 0, 0, 0, 0, 0, "201", "205");
        w.DownSpBtn->click();
        QCOMPARE(ground(w.DownSpBtn), down);
        QCOMPARE(ground(w.OrderSpBtn), up);
    }

    // A disabled range box or list keeps its value readable: dark text on silver, and drawn so (the
    // strokes as painted, not only the colours, stand at 4.5:1 against the ground).
    void disabledControlsReadable_data() {
        QTest::addColumn<QString>("control");
        // The range kind chosen decides which boxes are disabled. The three lists are greyed by
        // the default kind, so the flag does not matter to them.
        QTest::addColumn<bool>("recent"); // the recent range chosen
        QTest::newRow("start box") << "StartOrderBox" << true;
        QTest::newRow("end box") << "EndOrderBox" << true;
        QTest::newRow("recent box") << "RecentOrderBox" << false;
        QTest::newRow("earlier position") << "RankBox1" << false;
        QTest::newRow("later position") << "RankBox2" << false;
        QTest::newRow("interval") << "IntervalBox" << false;
    }
    void disabledControlsReadable() {
        QFETCH(QString, control);
        QFETCH(bool, recent);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TWidgets w(*f);
        (recent ? w.RecentBtn : w.RangeBtn)->click();
        auto* widget = f->findChild<QWidget*>(control);
        QVERIFY(widget);
        QVERIFY(!widget->isEnabled());
        // A line edit paints its value with Text on Base, a list with ButtonText on Button, so the
        // pair of colours to compare depends on the control.
        const bool edit = qobject_cast<QLineEdit*>(widget) != nullptr;
        const QPalette palette = widget->palette();
        const QColor text = palette.color(QPalette::Disabled, edit ? QPalette::Text : QPalette::ButtonText);
        const QColor ground = palette.color(QPalette::Disabled, edit ? QPalette::Base : QPalette::Button);
        QCOMPARE(ground, SilverGround);
        auto luminance = [](const QColor& c) {
            auto channel = [](double v) {
                v /= 255.0;
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            // Green weighs most and blue least, as the eye sees them. The limit of 4.5 is the one
            // the accessibility guidelines set for normal text.
            return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
        };
        const double contrast = (luminance(ground) + 0.05) / (luminance(text) + 0.05);
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        // The value is drawn in that colour: dark pixels on the control.
        const QImage image = widget->grab().toImage();
        // Good colours in the palette do not prove that the value is painted with them, so dark
        // pixels are counted in the picture: at least 10 must be there.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += image.pixelColor(x, y).lightness() < 128;
        QVERIFY2(dark >= 10, qPrintable(QString::number(dark)));
        // As drawn: the strokes of the value against the ground around them inside the text field.
        QRect field = widget->rect().adjusted(3, 3, -3, -3);
        // Asks the style where the list keeps its text, so that the arrow, which is dark too, is
        // not taken for part of the value.
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                                   combo);
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
            QStyleOptionSpinBox option;
            option.initFrom(spin);
            field =
                spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin);
        }
        // One pixel is cut from each side to keep the edge of the field out of the measurement.
        const double drawn = DrawnContrast(image, field.adjusted(1, 1, -1, -1), image.devicePixelRatio());
        QVERIFY2(drawn >= 4.5, qPrintable(QString("%1 drawn %2").arg(control).arg(drawn)));
    }

    // Flat look and tips are read when the form is made, so both are set before. Thereafter the
    // flags that enable buttons reach the form through UpdateActions and the tips through
    // ApplySettings.
    void toolButtons() {
        AddSampleDraws(FLink->history);
        FLink->flat = true;
        FLink->tips = false;
        auto f = MakeForm();
        const TWidgets w(*f);
        QVERIFY(w.MainBtn->autoRaise());
        QVERIFY(w.MainBtn->toolTip().isEmpty() && w.NextSpBtn->toolTip().isEmpty());
        // The input button is enabled from the start, since TFakeLink closes off just the
        // prediction window and the settings dialog.
        QVERIFY(w.InputBtn->isEnabled());
        QVERIFY(!w.ThinkBtn->isEnabled());
        QVERIFY(!w.EnvBtn->isEnabled());
        FLink->tips = true;
        FLink->canOpen[TWindow::Predict] = true;
        FLink->canEnv = true;
        FLink->UpdateActions();
        f->ApplySettings();
        QCOMPARE(w.NextSpBtn->toolTip(), QString("次へ"));
        QCOMPARE(w.DownSpBtn->toolTip(), QString("値・降順"));
        QCOMPARE(w.MainBtn->toolTip(), QString("ﾒｲﾝﾌｫｰﾑへ"));
        QVERIFY(w.ThinkBtn->isEnabled() && w.EnvBtn->isEnabled());
        w.MainBtn->click();
        w.InputBtn->click();
        w.ThinkBtn->click();
        w.EnvBtn->click();
        w.HelpBtn->click();
        // The window opens nothing by itself: each button passes its request to the main link. The
        // list checks order and arguments, and that no button asks twice.
        QCOMPARE(FLink->calls,
                 std::vector<QString>({"ShowMainWindow", "OpenWindow Input", "OpenWindow Predict",
                                       "ShowLarkDlg 2", "ShowHelp 1002"}));
    }
};

// Supplies main() with a QApplication. The class with Q_OBJECT stands in a .cpp file, so the code
// moc generates for it has to be included after it.
QTEST_MAIN(TAnalyzeFormTest)
#include "analyzeform_test.moc"
