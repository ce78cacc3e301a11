// The evaluation window on the offscreen platform: opening from the prediction window with its start
// values, a run with its summary, chart and table, the exports, a long run with its progress bar and
// cancel, refused requests, the cursor over the chart and the settings section.

#include "analysis/evaluate.h"
#include "evaluation_history.h"
#include "history/history.h"
#include "storage/settings_store.h"
#include "support/fake_mainlink.h"
#include "support/find_child.h"
#include "support/history_fixture.h"
#include "support/recording_messages.h"
#include "support/ui_test_env.h"
#include "ui/evaluatechart.h"
#include "ui/evaluateform.h"
#include "ui/evaluatemodel.h"
#include "ui/predictform.h"
#include "ui/screenfit.h"
#include "ui/text.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {
// Draws 1..count of a game with varying winning numbers and a Straight payout.
void AddVaryingDraws(THistory& h, int kind, int count) {
    for (int order = 1; order <= count; ++order)
        QVERIFY(StoreDraw(h, kind, order,
                          kind == 3 ? (order * 379 + 17) % 1000 : (order * 7919 + 123) % 10000, 90000));
}

const char* const FixtureSummary =
    "5回で 的中 2回 (偶然なら 0.3回、p = 0.023)、収支 5,100円 (偶然なら -7,918円)\n"
    "回収率 151.0% (偶然なら 20.8%)、購入 50口 10,000円、払戻 15,100円\n"
    "偶然より多めに的中しています。\n"
    "配当の分からない的中 1回 (0円として計算)";
// An evaluation of the draws from..to with a balance that falls by the cost of ten tickets a draw.
std::shared_ptr<TEvaluation> LineEvaluation(int from, int to) {
    auto e = std::make_shared<TEvaluation>();
    for (int order = from; order <= to; ++order) {
        TEvaluatedDraw d;
        d.Order = order;
        d.Balance = -2000LL * (order - from + 1);
        d.ExpectedBalance = -1120.0 * (order - from + 1);
        d.BalanceSigma = 1100.0 * std::sqrt(order - from + 1.0);
        e->Draws.push_back(d);
    }
    return e;
}

// Whether a step is 1, 2 or 5 times a power of ten.
bool RoundStep(double step) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double m = step / magnitude;
    return std::abs(m - 1) < 1e-9 || std::abs(m - 2) < 1e-9 || std::abs(m - 5) < 1e-9;
}

// The first and last rows (or columns) of dark pixels of a picture inside a rectangle, from its top (or
// left) edge; -1 without any.
std::pair<int, int> InkSpan(const QImage& picture, const QRect& area, Qt::Orientation along) {
    int first = -1, last = -1;
    const int length = along == Qt::Horizontal ? area.width() : area.height();
    const int across = along == Qt::Horizontal ? area.height() : area.width();
    for (int i = 0; i < length; ++i) {
        bool ink = false;
        for (int j = 0; j < across && !ink; ++j) {
            const QPoint at = along == Qt::Horizontal ? QPoint(area.left() + i, area.top() + j)
                                                      : QPoint(area.left() + j, area.top() + i);
            ink = picture.rect().contains(at) && qGray(picture.pixel(at)) < 140;
        }
        if (ink) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

// The extent of the dark pixels (text) of a picture inside a rectangle, along one direction.
double InkExtent(const QImage& picture, const QRect& area, Qt::Orientation along) {
    const auto [first, last] = InkSpan(picture, area, along);
    return first < 0 ? 0 : last - first + 1;
}
} // namespace

class TEvaluateFormTest : public QObject, TWindowTestEnv<TFakeMainLink> {
    Q_OBJECT

    std::unique_ptr<TEvaluateForm> MakeForm() { return MakeWindow<TEvaluateForm>(true); }

    // Box over draws 3-7 of the hand-checked history with the latest-1-draw rule.
    void StartFixtureRun(TEvaluateForm& f) {
        TEvaluateRequest start;
        start.PredictType = ptBox;
        start.RangeKind = prRecent;
        start.RecentOrder = 1;
        f.SetStart(start);
        Child<QSpinBox>(&f, "FromOrderBox")->setValue(3);
        Child<QSpinBox>(&f, "ToOrderBox")->setValue(7);
        QVERIFY(f.Run());
    }

    void WaitFinished(TEvaluateForm& f) {
        QSignalSpy finished(&f, &TEvaluateForm::Finished);
        if (f.Running())
            QVERIFY(finished.wait(30000));
        QVERIFY(!f.Running());
    }

private slots:
    void initTestCase() { StartSuite(); }
    void init() { StartTest(); }
    void cleanup() { EndTest(); }
    void cleanupTestCase() { EndSuite(); }

    // The prediction window's game, type and range rule become the start values; a draw-number range
    // starts the automatic one. The span is the latest 300 draws that the rule can predict.
    void openedFromPredictionWindow_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("rangeButton");
        QTest::addColumn<QString>("recent");
        QTest::addColumn<int>("rangeKind");
        QTest::addColumn<int>("recentOrder");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Numbers 3 draws 1-500, Numbers 4 draws 1-400. The automatic range needs 80 (60) draws before
        // the predicted one, the latest K draws K.
        QTest::newRow("n3 box automatic") << 0 << 1 << "AutoBtn"
                                          << "30" << int(prAutomatic) << 30 << 201 << 500;
        QTest::newRow("n3 mini recent") << 0 << 2 << "RecentBtn"
                                        << "45" << int(prRecent) << 45 << 201 << 500;
        QTest::newRow("n4 straight range") << 1 << 0 << "RangeBtn"
                                           << "30" << int(prAutomatic) << 30 << 101 << 400;
        // K becomes the whole history, which leaves no draw to predict: the newest draw alone.
        QTest::newRow("recent beyond the history") << 1 << 1 << "RecentBtn"
                                                   << "9999" << int(prRecent) << 400 << 400 << 400;
    }
    void openedFromPredictionWindow() {
        QFETCH(int, game);
        QFETCH(int, type);
        QFETCH(QString, rangeButton);
        QFETCH(QString, recent);
        QFETCH(int, rangeKind);
        QFETCH(int, recentOrder);
        QFETCH(int, from);
        QFETCH(int, to);
        AddVaryingDraws(FLink->history, 3, 500);
        AddVaryingDraws(FLink->history, 4, 400);
        FLink->createWindows = true;
        auto predict = MakeWindow<TPredictForm>(true);
        auto* games = Child<QComboBox>(predict.get(), "NumChoiceBox");
        games->setCurrentIndex(game);
        emit games->activated(game);
        Child<QComboBox>(predict.get(), "PredictTypeBox")->setCurrentIndex(type);
        Child<QRadioButton>(predict.get(), rangeButton.toLatin1().constData())->click();
        Child<QLineEdit>(predict.get(), "RecentOrderBox")->setText(recent);

        auto* button = Child<QToolButton>(predict.get(), "EvaluateBtn");
        QCOMPARE(button->text(), QString("検証"));
        QCOMPARE(button->toolTip(), QString("予想の検証ﾌｫｰﾑへ"));
        QVERIFY(!button->icon().isNull());
        button->click();
        // Opened through the main window, like every working window.
        QCOMPARE(FLink->calls, std::vector<QString>{"OpenWindow Evaluate"});
        auto* f = qobject_cast<TEvaluateForm*>(FLink->WorkingForm(TWindow::Evaluate));
        QVERIFY(f);
        QTRY_VERIFY(f->isVisible());
        QCOMPARE(f->windowTitle(), QString("予想の検証"));
        const TEvaluateRequest r = f->Request();
        QCOMPARE(r.Game, game);
        QCOMPARE(r.PredictType, type);
        QCOMPARE(r.RangeKind, rangeKind);
        QCOMPARE(r.RecentOrder, recentOrder);
        QCOMPARE(r.Price, DefaultTicketPrice);
        QCOMPARE(Child<QLineEdit>(f, "RecentOrderBox")->isEnabled(), rangeKind == prRecent);
        QCOMPARE(r.FromOrder, from);
        QCOMPARE(r.ToOrder, to);
        QVERIFY(FRec->messages.empty());

        // A second press reuses the window and takes the values again.
        f->hide();
        Child<QRadioButton>(predict.get(), "AutoBtn")->click();
        button->click();
        QCOMPARE(FLink->WorkingForm(TWindow::Evaluate), f);
        QVERIFY(f->isVisible());
        QCOMPARE(f->Request().RangeKind, int(prAutomatic));
    }

    void runShowsSummaryChartAndTable() {
        QVERIFY(AddEvaluationHistory(FLink->history));
        auto f = MakeForm();
        auto* table = Child<QTableView>(f.get(), "DrawTable");
        QAbstractItemModelTester tester(table->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(!Child<QPushButton>(f.get(), "CsvBtn")->isEnabled());
        StartFixtureRun(*f);
        WaitFinished(*f);
        QCOMPARE(Child<QLabel>(f.get(), "SummaryLabel")->text(), QString(FixtureSummary));
        QVERIFY(FRec->messages.empty());

        QAbstractItemModel* model = table->model();
        QCOMPARE(model->rowCount(), 5);
        QCOMPARE(model->columnCount(), 8);
        const QStringList titles = {"回数", "当選番号", "予想番号", "口数",
                                    "的中", "払戻金",   "収支",     "偶然の収支"};
        for (int c = 0; c < 8; ++c)
            QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), titles[c]);
        auto row = [model](int r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            return cells;
        };
        QCOMPARE(row(0), QStringList({"3", "012", "001 [012] 013 023 112 123 124 134 220 715", "10", "○",
                                      "15,100", "13,100", "-1,094"}));
        QCOMPARE(row(1), QStringList({"4", "888", "001 012 013 023 112 123 124 134 220 715", "10", "", "0",
                                      "11,100", "-3,094"}));
        QCOMPARE(row(4), QStringList({"7", "715", "001 012 013 023 112 123 124 134 220 [715]", "10", "○",
                                      "***", "5,100", "-7,918"}));
        QVERIFY(model->index(0, 0).data(Qt::BackgroundRole).isValid());
        QVERIFY(!model->index(1, 0).data(Qt::BackgroundRole).isValid());

        auto* chart = f->findChild<TEvaluateChart*>();
        QVERIFY(chart);
        QCOMPARE(chart->DrawAxis().Title, QString("回数"));
        QCOMPARE(chart->YenAxis().Title, QString("収支（円）"));
        const QList<QPointF> balance = chart->BalancePoints();
        QCOMPARE(balance.size(), 5);
        QCOMPARE(balance.front(), QPointF(3, 13100));
        QCOMPARE(balance.back(), QPointF(7, 5100));
        QCOMPARE(chart->ExpectedPoints().back().y(), -7918.0);
        const double sigma = std::sqrt(34683048.0); // see evaluate_test.cpp
        QVERIFY(std::abs(chart->UpperPoints().back().y() - (-7918.0 + 2 * sigma)) < 1e-6);
        QVERIFY(std::abs(chart->LowerPoints().back().y() - (-7918.0 - 2 * sigma)) < 1e-6);
        QVERIFY(chart->YenAxis().Min <= -7918.0 - 2 * sigma);
        QVERIFY(chart->YenAxis().Max >= 13100);
        // The yen amounts with thousands commas, as the summary and the table write them.
        QCOMPARE(chart->YenAxis().Labels, QStringList({"-20,000", "-10,000", "0", "10,000", "20,000"}));
        QCOMPARE(chart->DrawAxis().Labels, QStringList({"3", "4", "5", "6", "7"}));
        QVERIFY(Child<QPushButton>(f.get(), "CsvBtn")->isEnabled());
        QVERIFY(Child<QPushButton>(f.get(), "PngBtn")->isEnabled());
    }

    void summaryInPlainWords_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("summary");
        // Draws 9 and 10 cannot be predicted (draw 8 is missing).
        QTest::newRow("nothing evaluated")
            << int(ptBox) << 9 << 10
            << "検証できる回がありませんでした。\n"
               "予想できなかった回 2回: データ分析の範囲が不正です 1回 (第9回から)、"
               "第8回の当選データが見つかりません 1回 (第10回から)";
        // One miss: p = 1.
        QTest::newRow("a miss")
            << int(ptStraight) << 5 << 5
            << "1回で 的中 0回 (偶然なら 0.0回、p = 1.0)、収支 -2,000円 (偶然なら -1,120円)\n"
               "回収率 0.0% (偶然なら 44.0%)、購入 10口 2,000円、払戻 0円\n"
               "的中の数は偶然の範囲内です。";
    }
    void summaryInPlainWords() {
        QFETCH(int, type);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, summary);
        QVERIFY(AddEvaluationHistory(FLink->history));
        auto f = MakeForm();
        TEvaluateRequest start;
        start.PredictType = type;
        start.RangeKind = prRecent;
        start.RecentOrder = 1;
        f->SetStart(start);
        Child<QSpinBox>(f.get(), "FromOrderBox")->setValue(from);
        Child<QSpinBox>(f.get(), "ToOrderBox")->setValue(to);
        QVERIFY(f->Run());
        WaitFinished(*f);
        QCOMPARE(Child<QLabel>(f.get(), "SummaryLabel")->text(), summary);
        // The warnings of the skipped draws are in the summary, never in a message box.
        QVERIFY(FRec->messages.empty());
    }

    // The sentence reads both tails of the hits: more or fewer than chance only when that tail is
    // below 5 %, in line with chance otherwise (also for fewer hits than expected).
    void summaryReadsBothTails_data() {
        QTest::addColumn<int>("hits");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("lower");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("no hit of 0.3 expected") << 0 << 0.3 << 1.0 << 0.74 << "的中の数は偶然の範囲内です。";
        QTest::newRow("a few more than expected")
            << 12 << 10.0 << 0.3 << 0.79 << "的中の数は偶然の範囲内です。";
        QTest::newRow("81 of 102.2 expected")
            << 81 << 102.2 << 0.99 << 0.018 << "的中は偶然の期待より少なめです。";
        QTest::newRow("far fewer") << 60 << 102.2 << 1.0 << 1.5e-6
                                   << "偶然ではまず起こらないほど的中が少なくなっています。";
        QTest::newRow("more") << 2 << 0.3 << 0.023 << 0.998 << "偶然より多めに的中しています。";
        QTest::newRow("far more") << 150 << 102.2 << 4e-6 << 1.0
                                  << "偶然ではまず起こらないほど多く的中しています。";
        QTest::newRow("just at 5 %") << 3 << 1.0 << 0.05 << 0.98 << "的中の数は偶然の範囲内です。";
    }
    void summaryReadsBothTails() {
        QFETCH(int, hits);
        QFETCH(double, expected);
        QFETCH(double, upper);
        QFETCH(double, lower);
        QFETCH(QString, sentence);
        TEvaluation e;
        e.Draws.resize(300);
        e.Tickets = 3000;
        e.Cost = 600000;
        e.Hits = hits;
        e.ExpectedHits = expected;
        e.PValue = upper;
        e.PLower = lower;
        const QStringList lines = EvaluationSummary(e, false).split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[2], sentence);
    }

    // Counts and amounts of a long span with their digits grouped, an expected count with its decimal.
    void summaryGroupsDigits() {
        TEvaluation e;
        e.Draws.resize(12000);
        e.Tickets = 120000;
        e.Cost = 24000000;
        e.Won = 10500000;
        e.Hits = 1234;
        e.ExpectedHits = 1200.46;
        e.ExpectedWon = 10800000;
        e.UnknownPayouts = 1001;
        e.Skipped = 1500;
        e.Warnings.push_back(TWarningCount{"データ分析の範囲が不正です", 81, 1500});
        const QStringList lines = EvaluationSummary(e, false).split('\n');
        QCOMPARE(lines.size(), 5);
        QVERIFY2(lines[0].startsWith("12,000回で 的中 1,234回 (偶然なら 1,200.5回、"), qPrintable(lines[0]));
        QVERIFY2(lines[0].endsWith("収支 -13,500,000円 (偶然なら -13,200,000円)"), qPrintable(lines[0]));
        QCOMPARE(lines[1],
                 QString("回収率 43.8% (偶然なら 45.0%)、購入 120,000口 24,000,000円、払戻 10,500,000円"));
        QCOMPARE(lines[3], QString("配当の分からない的中 1,001回 (0円として計算)"));
        QCOMPARE(lines[4],
                 QString("予想できなかった回 1,500回: データ分析の範囲が不正です 1,500回 (第81回から)"));
    }

    // At the window's smallest size every text of the table fits its column, the board (where the hit
    // stands in brackets) included; a wider table gives the board the room that is left.
    void tableColumnsFitTheirTexts() {
        QVERIFY(AddEvaluationHistory(FLink->history));
        auto f = MakeForm();
        f->resize(f->minimumSize());
        StartFixtureRun(*f);
        WaitFinished(*f);
        auto* table = Child<QTableView>(f.get(), "DrawTable");
        QStyleOptionViewItem option;
        option.initFrom(table);
        option.font = table->font();
        option.widget = table;
        auto fits = [&] {
            for (int row = 0; row < table->model()->rowCount(); ++row)
                for (int c = 0; c < table->model()->columnCount(); ++c) {
                    const QModelIndex index = table->model()->index(row, c);
                    const int wanted = table->itemDelegate()->sizeHint(option, index).width() + 1;
                    if (wanted > table->columnWidth(c)) {
                        qWarning() << index.data().toString() << "needs" << wanted << "of"
                                   << table->columnWidth(c);
                        return false;
                    }
                }
            return true;
        };
        QVERIFY(table->model()->index(0, TEvaluationModel::cBoard).data().toString().contains('['));
        QVERIFY(fits());
        f->resize(f->minimumWidth() + 400, f->height());
        QTRY_VERIFY(table->viewport()->width() > 600);
        QVERIFY(fits());
        int total = 0;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            total += table->columnWidth(c);
        QCOMPARE(total, table->viewport()->width());
    }

    void exports() {
        QVERIFY(AddEvaluationHistory(FLink->history));
        auto f = MakeForm();
        StartFixtureRun(*f);
        WaitFinished(*f);
        const QString csv = FDir.filePath("draws.csv");
        const QString png = FDir.filePath("chart.png");
        QString chosen;
        QStringList proposed;
        f->SetFileChooser([&](QFileDialog& d) {
            proposed << QFileInfo(d.selectedFiles().value(0)).fileName();
            return chosen;
        });
        // A cancelled dialog writes nothing.
        Child<QPushButton>(f.get(), "CsvBtn")->click();
        QVERIFY(!QFile::exists(csv));

        chosen = csv;
        Child<QPushButton>(f.get(), "CsvBtn")->click();
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString board = "001 012 013 023 112 123 124 134 220 715";
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QString("\uFEFF回数,当選番号,予想番号,口数,的中,払戻金,収支,偶然の収支\r\n"
                         "3,012,%1,10,1,15100,13100,-1094\r\n"
                         "4,888,%1,10,0,0,11100,-3094\r\n"
                         "5,456,%1,10,0,0,9100,-4218\r\n"
                         "6,699,%1,10,0,0,7100,-5918\r\n"
                         "7,715,%1,10,1,-1,5100,-7918\r\n")
                     .arg(board));

        chosen = png;
        Child<QPushButton>(f.get(), "PngBtn")->click();
        QCOMPARE(proposed,
                 QStringList({"検証_ナンバーズ3_ボックス_3-7.csv", "検証_ナンバーズ3_ボックス_3-7.csv",
                              "検証_ナンバーズ3_ボックス_3-7.png"}));
        QCOMPARE(TEvaluateForm::EvaluationTitle(*f->Evaluation()),
                 QString("予想の検証  ナンバーズ３  ボックス  第3回～第7回  1口 200円"));
        // The chart under a strip that holds the title.
        const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!image.isNull());
        const QImage chart =
            f->findChild<TEvaluateChart*>()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.width(), chart.width());
        const int strip = image.height() - chart.height();
        QVERIFY(strip > 10);
        QCOMPARE(image.copy(0, strip, chart.width(), chart.height()), chart);
        int ink = 0;
        for (int y = 0; y < strip; ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        QVERIFY(ink > 50);
        QVERIFY(FRec->messages.empty());
    }

    // A file that cannot be written: false, and the error in the program's own words (those of the
    // history files' saves); a file that was there is left as it was.
    void exportFailures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("png");
        QTest::addColumn<QString>("why");
        QTest::newRow("no such folder") << "none/draws.csv" << false << "ファイルが見つかりません";
        QTest::newRow("a folder") << "folder" << false << "フォルダーです";
        QTest::newRow("a read-only file") << "read-only.csv" << false << "アクセスが拒否されました";
        QTest::newRow("a folder, the chart") << "folder" << true << "フォルダーです";
        QTest::newRow("a read-only file, the chart") << "read-only.csv" << true << "アクセスが拒否されました";
    }
    void exportFailures() {
        QFETCH(QString, name);
        QFETCH(bool, png);
        QFETCH(QString, why);
        QTemporaryDir dir(FDir.filePath("exportXXXXXX"));
        QVERIFY(dir.isValid() && QDir(dir.path()).mkdir("folder"));
        {
            QFile file(dir.filePath("read-only.csv"));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
        }
        QVERIFY(QFile::setPermissions(dir.filePath("read-only.csv"), QFile::ReadOwner | QFile::ReadUser));
        QVERIFY(AddEvaluationHistory(FLink->history));
        auto f = MakeForm();
        StartFixtureRun(*f);
        WaitFinished(*f);
        const QString path = dir.filePath(name);
        QVERIFY(!(png ? f->ExportPng(path) : f->ExportCsv(path)));
        QCOMPARE(FRec->errors(),
                 std::vector<std::string>{
                     ("ファイル「" + path + "」に書き込めませんでした: " + why).toStdString()});
        QFile kept(dir.filePath("read-only.csv"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
        kept.close();
        QVERIFY(kept.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }

    // Explicit spans of 12,000 draws with the latest 10,000 draws: the first 10,000 draws are skipped,
    // the other 2,000 predicted from 10,000 draws each. The window stays responsive, shows the progress
    // and stops on cancel with what was evaluated. Meanwhile the live history changes without touching
    // the run's copy.
    void longRunProgressAndCancel() {
        AddVaryingDraws(FLink->history, 3, 12000);
        auto f = MakeForm();
        TEvaluateRequest start;
        start.RangeKind = prRecent;
        start.RecentOrder = 10000;
        f->SetStart(start);
        Child<QSpinBox>(f.get(), "FromOrderBox")->setValue(1);
        Child<QSpinBox>(f.get(), "ToOrderBox")->setValue(12000);
        QCOMPARE(f->Request().RecentOrder, 10000);
        QVERIFY(f->Run());
        QVERIFY(f->Running());
        QVERIFY(!f->Run());
        auto* progress = Child<QProgressBar>(f.get(), "Progress");
        QVERIFY(progress->isVisible());
        QVERIFY(Child<QPushButton>(f.get(), "CancelBtn")->isEnabled());
        QVERIFY(!Child<QPushButton>(f.get(), "RunBtn")->isEnabled());
        QVERIFY(!Child<QSpinBox>(f.get(), "FromOrderBox")->isEnabled());
        QTRY_VERIFY(progress->maximum() == 12000 && progress->value() > 0);
        QVERIFY(StoreDraw(FLink->history, 3, 12001, 123));
        QSignalSpy finished(f.get(), &TEvaluateForm::Finished);
        Child<QPushButton>(f.get(), "CancelBtn")->click();
        QVERIFY(finished.wait(30000));
        QVERIFY(!f->Running());
        QVERIFY(!progress->isVisible());
        QVERIFY(Child<QPushButton>(f.get(), "RunBtn")->isEnabled());
        QVERIFY(!Child<QPushButton>(f.get(), "CancelBtn")->isEnabled());
        const auto e = f->Evaluation();
        QVERIFY(e);
        QVERIFY(static_cast<int>(e->Draws.size()) + e->Skipped < 12000);
        QVERIFY(Child<QLabel>(f.get(), "SummaryLabel")->text().startsWith("中止しました"));
        QVERIFY(FRec->messages.empty());
    }

    void closingStopsARun() {
        AddVaryingDraws(FLink->history, 3, 12000);
        auto f = MakeForm();
        TEvaluateRequest start;
        start.RangeKind = prRecent;
        start.RecentOrder = 10000;
        f->SetStart(start);
        Child<QSpinBox>(f.get(), "FromOrderBox")->setValue(1);
        QSignalSpy finished(f.get(), &TEvaluateForm::Finished);
        QVERIFY(f->Run());
        f->close();
        QVERIFY(!f->isVisible());
        QVERIFY(finished.wait(30000));
        QVERIFY(Child<QLabel>(f.get(), "SummaryLabel")->text().startsWith("中止しました"));
        // A window destroyed during a run waits for its worker.
        QVERIFY(f->Run());
        f.reset();
        QVERIFY(FRec->messages.empty());
    }

    void refusedRequests() {
        QVERIFY(AddEvaluationHistory(FLink->history));
        AddVaryingDraws(FLink->history, 4, 100);
        auto f = MakeForm();
        TEvaluateRequest start;
        f->SetStart(start);
        Child<QSpinBox>(f.get(), "FromOrderBox")->setValue(7);
        Child<QSpinBox>(f.get(), "ToOrderBox")->setValue(5);
        QVERIFY(!f->Run());
        QCOMPARE(FRec->warnings(), std::vector<std::string>{"「検証する回」の範囲が不正です"});
        FRec->clear();

        // Mini, then Numbers 4: no type is chosen.
        auto* types = Child<QComboBox>(f.get(), "PredictTypeBox");
        types->setCurrentIndex(2);
        auto* games = Child<QComboBox>(f.get(), "NumChoiceBox");
        games->setCurrentIndex(1);
        emit games->activated(1);
        QCOMPARE(types->count(), 2);
        QCOMPARE(types->currentIndex(), -1);
        QVERIFY(!f->Run());
        QCOMPARE(FRec->warnings(), std::vector<std::string>{"「予想するﾀｲﾌﾟ」が正しく認識できませんでした"});
        // Back to Numbers 3: Mini is offered again and the span follows the game.
        games->setCurrentIndex(0);
        emit games->activated(0);
        QCOMPARE(types->count(), 3);
        QCOMPARE(Child<QSpinBox>(f.get(), "ToOrderBox")->maximum(), 15);
    }

    // The number of latest draws is the range group's edit: kept within 1 to the number of draws when
    // the evaluation starts, and an edit that holds no number starts nothing.
    void latestDrawsEdit_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("recentOrder");
        // 13 Numbers 3 draws between 1 and 15.
        QTest::newRow("within the limits") << "2" << true << "2" << 2;
        QTest::newRow("none below the lower limit") << "0" << true << "1" << 1;
        QTest::newRow("beyond the history") << "99" << true << "13" << 13;
        QTest::newRow("not a whole number") << "1.5" << false << "1.5" << 30;
    }
    void latestDrawsEdit() {
        QFETCH(QString, typed);
        QFETCH(bool, runs);
        QFETCH(QString, shown);
        QFETCH(int, recentOrder);
        QVERIFY(AddEvaluationHistory(FLink->history));
        auto f = MakeForm();
        TEvaluateRequest start;
        start.RangeKind = prRecent;
        start.RecentOrder = 3;
        f->SetStart(start);
        auto* recent = Child<QLineEdit>(f.get(), "RecentOrderBox");
        QVERIFY(recent->isEnabled());
        recent->setText(typed);
        QCOMPARE(f->Run(), runs);
        QCOMPARE(recent->text(), shown);
        QCOMPARE(f->Request().RecentOrder, recentOrder);
        if (runs) {
            WaitFinished(*f);
            QCOMPARE(f->Evaluation()->Request.RecentOrder, recentOrder);
            QVERIFY(FRec->warnings().empty());
        } else {
            QCOMPARE(FRec->warnings(), std::vector<std::string>{"項目が正しく認識できませんでした"});
            QCOMPARE(QApplication::focusWidget(), recent);
        }
    }

    // Typing in the latest-draws edit: the digits only, and Enter moves on to the run button.
    void latestDrawsEditKeys() {
        QVERIFY(AddEvaluationHistory(FLink->history));
        auto f = MakeForm();
        TEvaluateRequest start;
        start.RangeKind = prRecent;
        f->SetStart(start);
        auto* recent = Child<QLineEdit>(f.get(), "RecentOrderBox");
        recent->setFocus();
        recent->clear();
        QTest::keyClicks(recent, "1a2");
        QCOMPARE(recent->text(), QString("12"));
        QCOMPARE(FRec->beeps(), 1);
        QTest::keyClick(recent, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(f.get(), "RunBtn"));
        // The automatic range greys the edit out.
        Child<QRadioButton>(f.get(), "AutoBtn")->click();
        QVERIFY(!recent->isEnabled());
        QCOMPARE(f->Request().RangeKind, int(prAutomatic));
    }

    // Whatever the span, and whatever the chart showed before, the axes carry a few round values: a
    // long span must not ask for a value at every draw.
    void axesCarryFewRoundValues_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("one draw") << 5000 << 5000 << 5000;
        QTest::newRow("two draws") << 5000 << 41 << 42;
        QTest::newRow("300 draws") << 5000 << 10001 << 10300;
        QTest::newRow("a long span after one draw") << 5000 << 81 << 10300;
        QTest::newRow("a long span after a long span") << 1 << 1 << 10300;
    }
    void axesCarryFewRoundValues() {
        QFETCH(int, before);
        QFETCH(int, from);
        QFETCH(int, to);
        TEvaluateChart chart;
        chart.resize(800, 370);
        chart.SetEvaluation(LineEvaluation(before, before));
        chart.SetEvaluation(LineEvaluation(from, to));
        for (const TChartAxis* axis : {&chart.DrawAxis(), &chart.YenAxis()}) {
            QVERIFY2(axis->Ticks.size() >= 2 && axis->Ticks.size() <= 12, qPrintable(axis->Title));
            QCOMPARE(axis->Labels.size(), axis->Ticks.size());
            const double step = axis->Ticks[1] - axis->Ticks[0];
            QVERIFY(RoundStep(step));
            for (qsizetype i = 0; i < axis->Ticks.size(); ++i) {
                QVERIFY(axis->Ticks[i] >= axis->Min && axis->Ticks[i] <= axis->Max);
                QVERIFY(std::abs(std::remainder(axis->Ticks[i], step)) < 1e-6);
            }
        }
        // The draw axis runs from the first draw to the last (one more for a single draw), the yen axis
        // holds every line.
        QCOMPARE(chart.DrawAxis().Min, double(from));
        QCOMPARE(chart.DrawAxis().Max, double(std::max(to, from + 1)));
        QVERIFY(chart.YenAxis().Min <= chart.LowerPoints().back().y());
        QVERIFY(chart.YenAxis().Max >= 0);
        QVERIFY(!chart.grab().isNull());
    }

    // At its smallest the chart has a plot as high as the yen axis' title is long and as a few rows of
    // values, with the values and the key beside and below it; the title is drawn whole, as long as on
    // its own. Made lower still (only a picture of it can be), the title is shortened, not cut at its
    // ends.
    void chartsSmallestKeepsItReadable() {
        TEvaluateChart chart;
        chart.SetEvaluation(LineEvaluation(3701, 4000));
        const QSize smallest = chart.minimumSizeHint();
        QVERIFY(smallest.isValid());
        chart.resize(smallest);
        const QFontMetricsF metrics(chart.font());
        QFont bold = chart.font();
        bold.setBold(true);
        const QFontMetricsF titleMetrics(bold);
        const QString title = chart.YenAxis().Title;
        const QRectF plot = chart.PlotArea();
        QVERIFY2(plot.height() >= titleMetrics.horizontalAdvance(title),
                 qPrintable(QString("plot %1 high for a title of %2")
                                .arg(plot.height())
                                .arg(titleMetrics.horizontalAdvance(title))));
        QVERIFY(plot.height() >= 3 * metrics.height());
        QVERIFY(plot.width() >= 3 * metrics.horizontalAdvance("0000"));
        double widest = 0;
        for (const QString& label : chart.YenAxis().Labels)
            widest = std::max(widest, metrics.horizontalAdvance(label));
        QVERIFY(plot.left() >= widest + titleMetrics.height());
        QVERIFY(plot.bottom() + metrics.height() + titleMetrics.height() < smallest.height());
        double key = 0;
        for (const QString& text : chart.KeyTexts())
            key += metrics.horizontalAdvance(text);
        QVERIFY(key < smallest.width());

        // The title written on its own, and as the chart writes it along the plot.
        const qreal ratio = chart.devicePixelRatioF();
        QImage alone(
            (QSizeF(titleMetrics.horizontalAdvance(title) + 20, titleMetrics.height() + 4) * ratio).toSize(),
            QImage::Format_RGB32);
        alone.setDevicePixelRatio(ratio);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.setFont(bold);
            p.setPen(Qt::black);
            p.drawText(QPointF(10, titleMetrics.ascent() + 2), title);
        }
        const double own = InkExtent(alone, alone.rect(), Qt::Horizontal) / ratio;
        // Its column along the plot, a few pixels longer at either end.
        const QRectF column = chart.TitleArea(Qt::Vertical).adjusted(0, -4, 0, 4);
        const QImage picture = chart.grab().toImage();
        const QRect strip = QRectF(column.topLeft() * ratio, column.size() * ratio).toRect();
        QVERIFY2(
            std::abs(InkExtent(picture, strip, Qt::Vertical) / ratio - own) <= 1.5,
            qPrintable(QString("%1 of %2").arg(InkExtent(picture, strip, Qt::Vertical) / ratio).arg(own)));

        chart.resize(smallest.width(), smallest.height() - qRound(titleMetrics.horizontalAdvance(title) / 2));
        const QImage low = chart.grab().toImage();
        const QRectF area = chart.TitleArea(Qt::Vertical);
        const QRect inside = QRectF(area.topLeft() * ratio, area.size() * ratio).toRect();
        const auto [first, last] = InkSpan(low, inside.adjusted(0, -4, 0, 4), Qt::Vertical);
        QVERIFY(first >= 0);
        QVERIFY2(first > 4 && last < inside.height() + 4,
                 qPrintable(QString("ink %1..%2 of %3").arg(first).arg(last).arg(inside.height() + 8)));
    }

    // Before the first run the chart shows its axes with their titles written out and no values.
    void emptyChartNamesItsAxes() {
        auto f = MakeForm();
        auto* chart = f->findChild<TEvaluateChart*>();
        QVERIFY(chart->DrawAxis().Labels.isEmpty());
        QVERIFY(chart->YenAxis().Labels.isEmpty());
        const QImage picture = chart->grab().toImage();
        QFont bold = chart->font();
        bold.setBold(true);
        const QFontMetricsF metrics(bold);
        for (Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
            const QString title = axis == Qt::Horizontal ? QString("回数") : QString("収支（円）");
            QCOMPARE(axis == Qt::Horizontal ? chart->DrawAxis().Title : chart->YenAxis().Title, title);
            const QRect area = chart->TitleArea(axis).toAlignedRect();
            const double ink = InkExtent(picture, area, axis);
            QVERIFY2(ink >= 0.8 * metrics.horizontalAdvance(title),
                     qPrintable(
                         QString("%1: %2 of %3").arg(title).arg(ink).arg(metrics.horizontalAdvance(title))));
        }
    }

    void cursorShowsTheDrawsValues() {
        QVERIFY(AddEvaluationHistory(FLink->history));
        auto f = MakeForm();
        StartFixtureRun(*f);
        WaitFinished(*f);
        auto* chart = f->findChild<TEvaluateChart*>();
        auto* label = Child<QLabel>(f.get(), "CursorLabel");
        QVERIFY(label->text().isEmpty());
        const QPoint at = chart->PointOfDraw(1).toPoint();
        QCOMPARE(chart->DrawAt(at), 1);
        QTest::mouseMove(chart, at);
        QTRY_COMPARE(chart->HoveredDraw(), 1);
        QCOMPARE(label->text(), QString("第4回  当選 888  収支 11,100円  偶然なら -3,094円 (±2σ %1円)  "
                                        "予想 001 012 013 023 112 123 124 134 220 715")
                                    .arg(GroupedYen(2 * std::sqrt(16963944.0))));
        QTest::mouseMove(chart, chart->PointOfDraw(4).toPoint());
        QTRY_VERIFY(label->text().startsWith("第7回  当選 715  的中 (配当不明)  収支 5,100円"));
        // A click selects the draw in the table.
        QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, chart->PointOfDraw(2).toPoint());
        QCOMPARE(Child<QTableView>(f.get(), "DrawTable")->currentIndex().row(), 2);
        // Outside the plot nothing is under the cursor.
        QCOMPARE(chart->DrawAt(QPointF(1, 1)), -1);
    }

    // The window's settings page and its help, by button and by F1.
    void settingsAndHelpButtons() {
        auto f = MakeForm();
        Child<QPushButton>(f.get(), "EnvBtn")->click();
        Child<QPushButton>(f.get(), "HelpBtn")->click();
        QTest::keyClick(Child<QComboBox>(f.get(), "NumChoiceBox"), Qt::Key_F1);
        QCOMPARE(FLink->calls, (std::vector<QString>{"ShowLarkDlg 5", "ShowHelp 1004", "ShowHelp 1004"}));
        FLink->canEnv = false;
        FLink->UpdateActions();
        QVERIFY(!Child<QPushButton>(f.get(), "EnvBtn")->isEnabled());
    }

    void settingsKeepThePriceAndSize() {
        QVERIFY(AddEvaluationHistory(FLink->history));
        {
            auto f = MakeForm();
            QCOMPARE(Child<QSpinBox>(f.get(), "PriceBox")->value(), 200);
            Child<QSpinBox>(f.get(), "PriceBox")->setValue(300);
            f->resize(1000, 700);
            // Closing only hides the window; the main window has it store its settings once, at the end.
            f->close();
            QVERIFY(!TRegIniFile().ValueExists("EvaluateForm", "Price"));
            f->SaveSettings();
        }
        {
            TRegIniFile store;
            QCOMPARE(store.ReadInteger("EvaluateForm", "Price", 0), 300);
            QCOMPARE(store.ReadInteger("EvaluateForm", "Width", 0), 1000);
            QCOMPARE(store.ReadInteger("EvaluateForm", "Height", 0), 700);
            QVERIFY(store.ValueExists("EvaluateForm", "DefPos"));
        }
        auto f = MakeForm();
        QCOMPARE(Child<QSpinBox>(f.get(), "PriceBox")->value(), 300);
        QCOMPARE(f->Request().Price, 300);
        // The stored size, as far as the screen has room for it with the frame.
        QCOMPARE(f->size(), QSize(1000, 700).boundedTo(AvailableClientSize(f.get())));
        // The price makes the cost.
        StartFixtureRun(*f);
        WaitFinished(*f);
        QCOMPARE(f->Evaluation()->Cost, 15000);
    }

    // With the designed size chosen the window opens at 1060 x 740 (as far as the screen has room)
    // whatever size it last had; the size it had is stored all the same.
    void designedSizeChoice() {
        {
            TRegIniFile store;
            store.WriteInteger("EvaluateForm", "Width", 870);
            store.WriteInteger("EvaluateForm", "Height", 610);
            store.WriteBool("EvaluateForm", "DefSize", true);
        }
        auto f = MakeForm();
        QCOMPARE(f->size(), QSize(1060, 740).boundedTo(AvailableClientSize(f.get())));
        QVERIFY(f->Settings().DefSize);
        f->resize(1000, 700);
        f->SaveSettings();
        TRegIniFile store;
        QCOMPARE(store.ReadInteger("EvaluateForm", "Width", 0), 1000);
        QVERIFY(store.ReadBool("EvaluateForm", "DefSize", false));
    }
};

QTEST_MAIN(TEvaluateFormTest)
#include "evaluateform_test.moc"
