// The data-entry window on the offscreen platform: views, record editing, sorting and its settings.

#include "history/history.h"
#include "storage/importexport.h"
#include "storage/settings_store.h"
#include "support/fake_mainlink.h"
#include "support/recording_messages.h"
#include "support/ui_test_env.h"
#include "tests/support/change_settings.h"
#include "ui/inputform.h"
#include "ui/mainlink.h"
#include "ui/numlistmodel.h"
#include "ui/platform.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace {
// No analysis or prediction window and no settings dialog, unless a test says so.
class TFakeLink : public TFakeMainLink {
public:
    TFakeLink() { canAnalyze = canPredict = canEnv = false; }
};

// Stores a draw (payouts -1 are estimated from the Straight).
void AddDraw(THistory& h, int kind, int order, int fig, int straight,
             std::array<int32_t, 5> money = {-1, -1, -1, -1, -1}) {
    auto item = std::make_unique<TNumItem>();
    money[0] = straight;
    QVERIFY(item->SetData(h, kind, order, fig, money));
    QVERIFY(AddToList(std::move(item)) >= 0);
}

// Five Numbers 3 draws 1230..1234 and three Numbers 4 draws 600..602 with payouts that sort differently
// from the draw numbers.
void AddSampleDraws(THistory& h) {
    const int figs3[5] = {123, 777, 45, 901, 12};
    const int straight3[5] = {80000, 60000, 120000, 95000, 30000};
    for (int i = 0; i < 5; ++i)
        AddDraw(h, 3, 1230 + i, figs3[i], straight3[i]);
    AddDraw(h, 4, 600, 1234, 900000);
    AddDraw(h, 4, 601, 5555, 700000);
    AddDraw(h, 4, 602, 987, 1100000);
}

QStringList RowTexts(const TNumListModel* model, int row) {
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c)
        texts << model->index(row, c).data().toString();
    return texts;
}

// Draw numbers of a view from top to bottom.
QList<int> ViewOrders(const TNumListModel* model) {
    QList<int> orders;
    for (int r = 0; r < model->rowCount(); ++r)
        orders << model->Item(r)->Order;
    return orders;
}

QColor Base(const QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::Base);
}

void SelectRows(QTableView* view, const QList<int>& rows, int current) {
    QItemSelectionModel* sel = view->selectionModel();
    sel->clearSelection();
    for (int r : rows)
        sel->select(view->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (current >= 0)
        sel->setCurrentIndex(view->model()->index(current, 0), QItemSelectionModel::NoUpdate);
}
} // namespace

class TInputFormTest : public QObject, TWindowTestEnv<TFakeLink> {
    Q_OBJECT

    std::unique_ptr<TInputForm> MakeForm(bool show = true) { return MakeWindow<TInputForm>(show); }

    void TypeEntry(TInputForm& f, const QString& order, const QString& fig, const QString& straight) {
        f.ClearEdits();
        f.Order->setText(order);
        f.Fig->setText(fig);
        f.Straight->setText(straight);
    }

private slots:
    void initTestCase() { StartSuite(); }
    void init() { StartTest(); }
    void cleanup() { EndTest(); }
    void cleanupTestCase() { EndSuite(); }

    void firstRunDefaults() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        QCOMPARE(f->windowTitle(), QString("ﾃﾞｰﾀ入力"));
        QVERIFY(f->OrderBtn->isChecked());
        QVERIFY(f->UpBtn->isChecked());
        QVERIFY(!f->FigBtn->isChecked() && !f->MoneyBtn->isChecked() && !f->DownBtn->isChecked());
        QCOMPARE(f->GroupBox->title(), QString("ﾅﾝﾊﾞｰｽﾞ３ のﾃﾞｰﾀ入力・修正"));
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1230, 1231, 1232, 1233, 1234}));
        QCOMPARE(ViewOrders(f->Num4Model), QList<int>({600, 601, 602}));
        QVERIFY(f->Num3List->showGrid() && f->Num4List->showGrid());
        for (QLineEdit* e : f->Edits) {
            QCOMPARE(Base(e), QColor(Qt::white));
            QCOMPARE(e->palette().color(QPalette::Text), QColor(Qt::black));
        }
        QCOMPARE(Base(f->Num3List), QColor(Qt::white));
        QCOMPARE(QApplication::focusWidget(), f->Order);
        QCOMPARE(f->Labels[0]->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(f->Labels[1]->palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::WindowText));
        f->Fig->setFocus();
        QCOMPARE(f->Labels[1]->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(f->Labels[0]->palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::WindowText));
        // Columns of both views.
        const QStringList titles3 = {"回数", "当選番号", "ｽﾄﾚｰﾄ", "ﾎﾞｯｸｽ", "ｾｯﾄ(S)", "ｾｯﾄ(B)", "ﾐﾆ"};
        const QList<int> widths3 = {65, 80, 75, 75, 75, 75, 70};
        QCOMPARE(f->Num3Model->columnCount(), 7);
        QCOMPARE(f->Num4Model->columnCount(), 6);
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(f->Num3Model->headerData(c, Qt::Horizontal).toString(), titles3[c]);
            QCOMPARE(f->Num3List->columnWidth(c), widths3[c]);
        }
        for (int c = 0; c < 6; ++c)
            QCOMPARE(f->Num4List->columnWidth(c), c == 0 ? 65 : 80);
        QCOMPARE(f->Num3Model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
        QCOMPARE(f->Num3Model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        QCOMPARE(f->Num3Model->index(0, 6).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(f->Num3List->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(f->Num3List->selectionBehavior(), QAbstractItemView::SelectRows);
        // Buttons to windows this build lacks are disabled; hints are shown.
        QVERIFY(!f->ChartBtn->isEnabled() && !f->PredictBtn->isEnabled() && !f->EnvBtn->isEnabled());
        QCOMPARE(f->MoneyBtn->toolTip(), QString("配当金（ｽﾄﾚｰﾄ）順"));
        QVERIFY(f->DataNew->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_N));
        QVERIFY(f->DataClose->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4));
    }

    void toolButtonsReachTheMainWindow() {
        FLink->canAnalyze = FLink->canPredict = FLink->canEnv = true;
        FLink->flat = true;
        FLink->tips = false;
        auto f = MakeForm();
        QVERIFY(f->ChartBtn->isEnabled() && f->PredictBtn->isEnabled() && f->EnvBtn->isEnabled());
        QVERIFY(f->MainBtn->autoRaise());
        QCOMPARE(f->MainBtn->toolTip(), QString());
        for (QToolButton* b : {f->MainBtn, f->ChartBtn, f->PredictBtn, f->EnvBtn, f->HelpBtn})
            b->click();
        QCOMPARE(FLink->calls, std::vector<QString>({"ShowMainWindow", "AnalyzeBtnClick", "PredictBtnClick",
                                                     "ShowEnvDialog 1", "ShowHelp 1001"}));
        // F1 opens the window's help topic too.
        f->Order->setFocus();
        QTest::keyClick(f->Order, Qt::Key_F1);
        QCOMPARE(FLink->calls.back(), QString("ShowHelp 1001"));
        QCOMPARE(FLink->calls.size(), size_t(6));
        f->DataClose->trigger();
        QVERIFY(!f->isVisible());
        f->show();
        f->CloseBtn->click();
        QVERIFY(!f->isVisible());
    }

    void updateNewestDraw() {
        AddDraw(FLink->history, 3, 1233, 901, 95000);
        auto f = MakeForm();
        TypeEntry(*f, "1234", "012", "95000");
        f->UpdateBtn->click();
        QVERIFY(FRec->warnings().empty());
        QCOMPARE(FLink->history.NumList3.Count(), 2);
        QCOMPARE(f->Num3Model->rowCount(), 2);
        QCOMPARE(RowTexts(f->Num3Model, 1),
                 QStringList({"第1234回", "012", "95,000", "15,800", "55,400", "7,900", "9,500"}));
        QCOMPARE(f->Order->text(), QString("1235"));
        for (int i = 1; i < 7; ++i)
            QCOMPARE(f->Edits[i]->text(), QString());
        QCOMPARE(QApplication::focusWidget(), f->Fig);
        QCOMPARE(FLink->dataChanged, 1);
        // The newest row is the selected one.
        QCOMPARE(f->Num3List->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(f->Num3List->selectionModel()->selectedRows().first().row(), 1);
    }

    void updateOlderDraw() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        TypeEntry(*f, "1000", "555", "");
        f->UpdateBtn->click();
        QCOMPARE(FLink->history.NumList3.Count(), 6);
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1000, 1230, 1231, 1232, 1233, 1234}));
        // An unknown Straight leaves every payout unknown.
        QCOMPARE(RowTexts(f->Num3Model, 0),
                 QStringList({"第1000回", "555", "***", "***", "***", "***", "***"}));
        QCOMPARE(QApplication::focusWidget(), f->Num3List);
        for (QLineEdit* e : f->Edits)
            QCOMPARE(e->text(), QString());
        QCOMPARE(f->Num3List->selectionModel()->selectedRows().first().row(), 0);
        QCOMPARE(FLink->dataChanged, 1);
    }

    void updateOlderDrawFollowsTheViewsSort() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        f->MoneyBtn->click(); // Straight ascending: 30000 50000? 60000 80000 95000 120000
        TypeEntry(*f, "1000", "321", "50000");
        f->UpdateBtn->click();
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1234, 1000, 1231, 1230, 1233, 1232}));
        QVERIFY(f->MoneyBtn->isChecked()); // an older draw keeps the sort
        QCOMPARE(f->Order->text(), QString());
    }

    void newestWhileSortedByPayoutReturnsToDrawOrder() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        f->MoneyBtn->click();
        f->DownBtn->click();
        TypeEntry(*f, "1235", "468", "70000");
        f->UpdateBtn->click();
        QCOMPARE(f->Settings().SortKind3, uint8_t(0));
        QCOMPARE(f->Settings().SortDirection3, uint8_t(0));
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1230, 1231, 1232, 1233, 1234, 1235}));
        QVERIFY(f->OrderBtn->isChecked() && f->UpBtn->isChecked());
        QVERIFY(!f->MoneyBtn->isChecked() && !f->DownBtn->isChecked());
        QCOMPARE(f->Order->text(), QString("1236"));
    }

    void correctionReplacesTheRecord() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        f->FigBtn->click(); // winning number order: 012 045 123 777 901 -> 1234 1232 1230 1231 1233
        const QList<int> before = ViewOrders(f->Num3Model);
        QCOMPARE(before, QList<int>({1234, 1232, 1230, 1231, 1233}));
        TypeEntry(*f, "1232", "046", "125000");
        f->UpdateBtn->click();
        QVERIFY(FRec->warnings().empty());
        QCOMPARE(FLink->history.NumList3.Count(), 5);
        QCOMPARE(f->Num3Model->rowCount(), 5);
        QCOMPARE(ViewOrders(f->Num3Model), before);
        const int row = f->Num3Model->FindRow(1232);
        QCOMPARE(RowTexts(f->Num3Model, row).mid(0, 3), QStringList({"第1232回", "046", "125,000"}));
        QCOMPARE(f->Num3Model->Item(row), FLink->history.NumList3[2]);
        QCOMPARE(QApplication::focusWidget(), f->Num3List); // not the newest draw
        QCOMPARE(FLink->dataChanged, 1);
    }

    void updateRejected_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("fig");
        QTest::addColumn<QString>("straight");
        QTest::addColumn<bool>("focusFig");
        QTest::newRow("winning number too short") << 0 << "1234"
                                                  << "12"
                                                  << "95000" << false;
        QTest::newRow("winning number too long") << 0 << "1234"
                                                 << "0123"
                                                 << "95000" << false;
        QTest::newRow("empty winning number") << 0 << "1234"
                                              << ""
                                              << "95000" << false;
        QTest::newRow("empty draw number") << 0 << ""
                                           << "012"
                                           << "95000" << false;
        QTest::newRow("dot in the winning number") << 0 << "1234"
                                                   << "1.2"
                                                   << "95000" << false;
        QTest::newRow("dot in a payout") << 0 << "1234"
                                         << "012"
                                         << "95.5" << false;
        QTest::newRow("draw number beyond 32 bits") << 0 << "2147483648"
                                                    << "012"
                                                    << "" << false;
        QTest::newRow("negative winning number") << 0 << "1234"
                                                 << "-12"
                                                 << "95000" << true;
        QTest::newRow("Numbers 4, three digits") << 1 << "1234"
                                                 << "012"
                                                 << "95000" << false;
        QTest::newRow("Numbers 4, negative") << 1 << "1234"
                                             << "-123"
                                             << "95000" << true;
    }
    void updateRejected() {
        QFETCH(int, page);
        QFETCH(QString, order);
        QFETCH(QString, fig);
        QFETCH(QString, straight);
        QFETCH(bool, focusFig);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        f->PageControl->setCurrentIndex(page);
        f->Order->setFocus();
        TypeEntry(*f, order, fig, straight);
        f->UpdateBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>({"項目が正しく認識できませんでした"}));
        QCOMPARE(FLink->history.NumList3.Count(), 5);
        QCOMPARE(FLink->history.NumList4.Count(), 3);
        QCOMPARE(f->Num3Model->rowCount(), 5);
        QCOMPARE(f->Num4Model->rowCount(), 3);
        QCOMPARE(FLink->dataChanged, 0);
        QCOMPARE(f->Fig->text(), fig); // the boxes keep what was typed
        QCOMPARE(QApplication::focusWidget(), focusFig ? f->Fig : f->Order);
    }

    void numbers4PageMini() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        f->Mini->setText("123");
        f->PageControl->setCurrentIndex(1);
        QCOMPARE(f->GroupBox->title(), QString("ﾅﾝﾊﾞｰｽﾞ４ のﾃﾞｰﾀ入力・修正"));
        QVERIFY(!f->Mini->isEnabled());
        QCOMPARE(f->Mini->text(), QString());
        QCOMPARE(Base(f->Mini), QColor(0xC0, 0xC0, 0xC0));
        // Storing on this page ignores Mini; the record gets the Numbers 4 columns.
        TypeEntry(*f, "603", "0120", "900000");
        f->UpdateBtn->click();
        QVERIFY(FRec->warnings().empty());
        QCOMPARE(FLink->history.NumList4.Last()->Money[mMini], -1);
        QCOMPARE(RowTexts(f->Num4Model, 3).size(), 6);
        QCOMPARE(RowTexts(f->Num4Model, 3).mid(0, 3), QStringList({"第603回", "0120", "900,000"}));
        QCOMPARE(f->Order->text(), QString("604"));
        // Enter in SetB skips the disabled Mini.
        f->SetB->setFocus();
        QTest::keyClick(f->SetB, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->NewBtn);
        // New colours applied on this page reach the disabled Mini, until the next change to the page.
        ChangeSettings(*f, [&](auto& s) { s.ColEdit = 0x00FFFF; }); // yellow
        f->ApplySettings();
        QCOMPARE(Base(f->Mini), QColor(Qt::yellow));
        f->PageControl->setCurrentIndex(0);
        QVERIFY(f->Mini->isEnabled());
        QCOMPARE(Base(f->Mini), QColor(Qt::yellow));
        QCOMPARE(f->GroupBox->title(), QString("ﾅﾝﾊﾞｰｽﾞ３ のﾃﾞｰﾀ入力・修正"));
        f->PageControl->setCurrentIndex(1);
        QCOMPARE(Base(f->Mini), QColor(0xC0, 0xC0, 0xC0));
    }

    void selectionFillsTheBoxes() {
        AddSampleDraws(FLink->history);
        AddDraw(FLink->history, 3, 1235, 468, -1);
        auto f = MakeForm();
        QCOMPARE(RowTexts(f->Num3Model, 5),
                 QStringList({"第1235回", "468", "***", "***", "***", "***", "***"}));
        SelectRows(f->Num3List, {5}, 5);
        QCOMPARE(f->Order->text(), QString("1235"));
        QCOMPARE(f->Fig->text(), QString("468"));
        for (int i = 2; i < 7; ++i)
            QCOMPARE(f->Edits[i]->text(), QString());
        SelectRows(f->Num3List, {3}, 3);
        QCOMPARE(f->Order->text(), QString("1233"));
        QCOMPARE(f->Straight->text(), QString("95000"));
        QCOMPARE(f->Mini->text(), QString("9500"));
        f->Num3List->selectionModel()->select(f->Num3Model->index(0, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        for (QLineEdit* e : f->Edits)
            QCOMPARE(e->text(), QString());
        // Losing a row alone changes nothing.
        f->Order->setText("x");
        f->Num3List->selectionModel()->select(f->Num3Model->index(0, 0),
                                              QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        QCOMPARE(f->Order->text(), QString("x"));

        // The other page's selection decides what a page change shows.
        SelectRows(f->Num4List, {0, 1, 2}, 0);
        f->PageControl->setCurrentIndex(1);
        QCOMPARE(f->Order->text(), QString());
        f->PageControl->setCurrentIndex(0);
        SelectRows(f->Num4List, {1}, 1);
        f->PageControl->setCurrentIndex(1);
        QCOMPARE(f->Order->text(), QString("601"));
        QCOMPARE(f->Fig->text(), QString("5555"));
    }

    void deleteSeveralRows() {
        AddSampleDraws(FLink->history);
        AddDraw(FLink->history, 3, 1235, 468, 50000);
        auto f = MakeForm();
        SelectRows(f->Num3List, {1, 3, 4}, 5); // the focused row (1235) is not selected
        f->Num3List->setFocus();
        QTest::keyClick(f->Num3List, Qt::Key_Delete);
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1230, 1232, 1235}));
        QCOMPARE(FLink->history.NumList3.Count(), 3);
        QCOMPARE(FLink->history.NumList3[1]->Order, 1232);
        const QModelIndexList selected = f->Num3List->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), 2);
        QCOMPARE(f->Num3List->selectionModel()->currentIndex().row(), 2);
        QCOMPARE(f->Order->text(), QString("1235"));
        QCOMPARE(FLink->dataChanged, 1);
        // Deleting the rest empties the boxes; nothing selected still counts as a change.
        f->Num3List->selectAll();
        f->DeleteItems();
        QCOMPARE(f->Num3Model->rowCount(), 0);
        QVERIFY(FLink->history.NumList3.Empty());
        for (QLineEdit* e : f->Edits)
            QCOMPARE(e->text(), QString());
        f->DeleteItems();
        QCOMPARE(FLink->dataChanged, 3);
        QCOMPARE(FLink->history.NumList4.Count(), 3);
    }

    void copySelection_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("three rows of Numbers 3") << 0 << QList<int>({4, 0, 1})
                                                 << "1230,  123,  80000,  13300,  46600,  6600,  8000\r\n"
                                                    "1231,  777,  60000,  0,  0,  0,  6000\r\n"
                                                    "1234,  012,  30000,  5000,  17500,  2500,  3000\r\n";
        QTest::newRow("top row of Numbers 4")
            << 1 << QList<int>({0}) << "600,  1234,  900000,  37500,  468700,  18700\r\n";
        QTest::newRow("no selection") << 0 << QList<int>() << "";
    }
    void copySelection() {
        QFETCH(int, page);
        QFETCH(QList<int>, rows);
        QFETCH(QString, text);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        f->PageControl->setCurrentIndex(page);
        SelectRows(page == 0 ? f->Num3List : f->Num4List, rows, -1);
        QGuiApplication::clipboard()->setText("old");
        f->DataCopy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    void enterInStraight_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("fig");
        QTest::addColumn<QString>("straight");
        QTest::addColumn<QStringList>("boxes"); // Box, SetS, SetB, Mini afterwards
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("focus");
        const QStringList typed = {"1", "2", "3", "4"};
        QTest::newRow("equal digits") << 0 << "777"
                                      << "60000" << QStringList({"0", "0", "0", "6000"}) << ""
                                      << "UpdateBtn";
        QTest::newRow("three different digits")
            << 0 << "012"
            << "95000" << QStringList({"15800", "55400", "7900", "9500"}) << ""
            << "UpdateBtn";
        QTest::newRow("empty Straight empties") << 0 << "012"
                                                << "" << QStringList({"", "", "", ""}) << ""
                                                << "UpdateBtn";
        QTest::newRow("Numbers 4 leaves Mini")
            << 1 << "1234"
            << "900000" << QStringList({"37500", "468700", "18700", ""}) << ""
            << "UpdateBtn";
        QTest::newRow("short winning number") << 0 << "12"
                                              << "95000" << typed << "当選番号が正しく認識できませんでした"
                                              << "Fig";
        QTest::newRow("dot in the winning number") << 0 << "1.2"
                                                   << "95000" << typed << "項目が正しく認識できませんでした"
                                                   << "Straight";
        QTest::newRow("dot in the Straight") << 0 << "012"
                                             << "9.5" << typed << "項目が正しく認識できませんでした"
                                             << "Straight";
    }
    void enterInStraight() {
        QFETCH(int, page);
        QFETCH(QString, fig);
        QFETCH(QString, straight);
        QFETCH(QStringList, boxes);
        QFETCH(QString, warning);
        QFETCH(QString, focus);
        auto f = MakeForm();
        f->PageControl->setCurrentIndex(page);
        f->Fig->setText(fig);
        f->Straight->setText(straight);
        QLineEdit* payout[4] = {f->Box, f->SetS, f->SetB, f->Mini};
        for (int i = 0; i < 4; ++i)
            if (payout[i]->isEnabled())
                payout[i]->setText(QString::number(i + 1));
        if (page == 1)
            boxes[3] = QString(); // the disabled Mini stays empty
        f->Straight->setFocus();
        QTest::keyClick(f->Straight, Qt::Key_Return);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(payout[i]->text(), page == 1 && i == 3 ? QString() : boxes[i]);
        QCOMPARE(FRec->warnings(), warning.isEmpty() ? std::vector<std::string>()
                                                     : std::vector<std::string>({warning.toStdString()}));
        QCOMPARE(FRec->beeps(), 0);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(FLink->history.NumList3.Empty() && FLink->history.NumList4.Empty()); // nothing stored
    }

    void enterMovesOn_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("Order to Fig") << 0 << 0 << "Fig";
        QTest::newRow("Fig to Straight") << 0 << 1 << "Straight";
        QTest::newRow("Box to SetS") << 0 << 3 << "SetS";
        QTest::newRow("Mini to NewBtn") << 0 << 6 << "NewBtn";
        QTest::newRow("SetB to NewBtn on Numbers 4") << 1 << 5 << "NewBtn";
    }
    void enterMovesOn() {
        QFETCH(int, page);
        QFETCH(int, from);
        QFETCH(QString, to);
        auto f = MakeForm();
        f->PageControl->setCurrentIndex(page);
        f->Edits[from]->setFocus();
        QTest::keyClick(f->Edits[from], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QCOMPARE(FRec->beeps(), 0);
    }

    void enterOnAFocusedButtonClicksIt() {
        // Type, Enter in Straight (estimates, focus on Update), Enter again stores the draw.
        auto f = MakeForm();
        TypeEntry(*f, "1234", "012", "95000");
        f->Straight->setFocus();
        QTest::keyClick(f->Straight, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->UpdateBtn);
        QTest::keyClick(f->UpdateBtn, Qt::Key_Return);
        QCOMPARE(FLink->history.NumList3.Count(), 1);
        QCOMPARE(f->Order->text(), QString("1235"));
        // Enter from Mini reaches New, and Enter there prepares the next draw.
        f->Order->setText("7");
        f->Mini->setFocus();
        QTest::keyClick(f->Mini, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->NewBtn);
        QTest::keyClick(f->NewBtn, Qt::Key_Enter);
        QCOMPARE(f->Order->text(), QString("1235"));
        QCOMPARE(QApplication::focusWidget(), f->Fig);
        QCOMPARE(FRec->beeps(), 0);
    }

    void shortCutsAndAccelerators_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("Alt+O") << int(Qt::Key_O) << "Order";
        QTest::newRow("Alt+F") << int(Qt::Key_F) << "Fig";
        QTest::newRow("Alt+S") << int(Qt::Key_S) << "Straight";
        QTest::newRow("Alt+B") << int(Qt::Key_B) << "Box";
        QTest::newRow("Alt+X") << int(Qt::Key_X) << "SetS";
        QTest::newRow("Alt+Y") << int(Qt::Key_Y) << "SetB";
        QTest::newRow("Alt+M") << int(Qt::Key_M) << "Mini";
    }
    void shortCutsAndAccelerators() {
        QFETCH(int, key);
        QFETCH(QString, to);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        f->Num3List->setFocus();
        QTest::keyClick(f->Num3List, Qt::Key(key), Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        // Ctrl+N from an edit box prepares the next draw.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f->Order->text(), QString("1235"));
        QCOMPARE(QApplication::focusWidget(), f->Fig);
        QCOMPARE(FRec->beeps(), 0);
        // Ctrl+F4 closes (hides) the window.
        QTest::keyClick(f->Fig, Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(!f->isVisible());
    }

    void tabOrder() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        QWidget* expected[] = {f->Order, f->Fig,  f->Straight, f->Box,       f->SetS,
                               f->SetB,  f->Mini, f->NewBtn,   f->UpdateBtn, f->CloseBtn};
        f->Order->setFocus();
        for (size_t i = 1; i < std::size(expected); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected[i]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(f->PageControl->isAncestorOf(QApplication::focusWidget()));
    }

    void focusLabelFollowsTheWindowsFocusedBox() {
        // The label marks the box that has the window's focus, also while another window is active, and
        // only one label is marked at a time.
        auto f = MakeForm();
        const QColor plain = QApplication::palette().color(QPalette::WindowText);
        auto marked = [&] {
            QStringList names;
            for (QLabel* label : f->Labels)
                if (label->palette().color(QPalette::WindowText) != plain)
                    names << label->objectName();
            return names;
        };
        f->Straight->setFocus();
        QCOMPARE(marked(), QStringList({"Label3"}));
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(marked(), QStringList({"Label3"}));
        f->Box->setFocus(); // while the window is inactive
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QCOMPARE(QApplication::focusWidget(), f->Box);
        QCOMPARE(marked(), QStringList({"Label4"}));
        // A new colour from the settings reaches the marked label.
        ChangeSettings(*f, [&](auto& s) { s.ColFocusLabel = 0x0000FF; });
        f->ApplySettings();
        QCOMPARE(f->Labels[3]->palette().color(QPalette::WindowText), QColor(Qt::red));
        f->Num3List->setFocus();
        QCOMPARE(marked(), QStringList());
    }

    void keyFilterBeeps() {
        auto f = MakeForm();
        f->Order->setFocus();
        QTest::keyClick(f->Order, Qt::Key_A);
        QCOMPARE(f->Order->text(), QString());
        QCOMPARE(FRec->beeps(), 1);
        QTest::keyClicks(f->Order, "12");
        QCOMPARE(f->Order->text(), QString("12"));
        QTest::keyClick(f->Order, Qt::Key_Return);
        QCOMPARE(FRec->beeps(), 1);
    }

    void newOnEmptyView() {
        auto f = MakeForm();
        f->Straight->setText("5");
        f->DataNew->trigger();
        QCOMPARE(f->Order->text(), QString("1"));
        QCOMPARE(f->Straight->text(), QString());
        QCOMPARE(QApplication::focusWidget(), f->Fig);
    }

    void dataMenuFollowsTheFocus() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        SelectRows(f->Num3List, {1}, 1);
        f->Order->setFocus();
        f->DataMenuClick();
        QVERIFY(!f->DataCopy->isEnabled() && !f->DataDel->isEnabled());
        f->Num3List->setFocus();
        f->DataMenuClick();
        QVERIFY(f->DataCopy->isEnabled() && f->DataDel->isEnabled());
        f->Num3List->clearSelection();
        f->DataMenuClick();
        QVERIFY(!f->DataCopy->isEnabled());
    }

    void sortRoutes() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        // Straight: 1230 80000, 1231 60000, 1232 120000, 1233 95000, 1234 30000.
        f->MoneyBtn->click();
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1234, 1231, 1230, 1233, 1232}));
        QVERIFY(f->MoneyBtn->isChecked() && !f->OrderBtn->isChecked());
        // Box (menu): 1231 has 0 (equal digits).
        f->SortKeyItems[3]->trigger();
        QCOMPARE(f->Settings().SortKind3, uint8_t(3));
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1231, 1234, 1230, 1233, 1232}));
        QVERIFY(f->MoneyBtn->isChecked());
        f->MoneyBtn->click();
        QCOMPARE(f->Settings().SortKind3, uint8_t(2));
        QVERIFY(f->MoneyBtn->isChecked());
        // Descending by the tool button and by the menu.
        f->DownBtn->click();
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1232, 1233, 1230, 1231, 1234}));
        QVERIFY(f->DownBtn->isChecked() && !f->UpBtn->isChecked());
        f->SortUp->trigger();
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1234, 1231, 1230, 1233, 1232}));
        QVERIFY(f->UpBtn->isChecked());
        // A header click with Shift: winning number descending.
        SetModifierOverride(Qt::ShiftModifier);
        QHeaderView* header = f->Num3List->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(1) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1233, 1231, 1230, 1232, 1234}));
        QVERIFY(f->FigBtn->isChecked() && f->DownBtn->isChecked());
        QVERIFY(!f->MoneyBtn->isChecked() && !f->UpBtn->isChecked());
        // Without Shift: ascending; the Mini column sorts by key 6.
        SetModifierOverride(Qt::NoModifier);
        f->ColumnClick(f->Num3List, 6);
        QCOMPARE(f->Settings().SortKind3, uint8_t(6));
        QCOMPARE(f->Settings().SortDirection3, uint8_t(0));
        QVERIFY(f->MoneyBtn->isChecked() && f->UpBtn->isChecked());
        // The menu shows the active page's choice.
        f->SortMenuClick();
        QVERIFY(f->SortKeyItems[6]->isChecked() && f->SortUp->isChecked());

        // The Numbers 4 page has its own choice.
        f->PageControl->setCurrentIndex(1);
        QVERIFY(f->OrderBtn->isChecked() && f->UpBtn->isChecked());
        f->SortMenuClick();
        QVERIFY(f->SortKeyItems[0]->isChecked() && !f->SortKeyItems[6]->isChecked());
        f->SortKeyItems[3]->trigger(); // Box: 600 37500, 601 -> 0 (equal digits), 602 45800
        QCOMPARE(ViewOrders(f->Num4Model), QList<int>({601, 600, 602}));
        QCOMPARE(f->Settings().SortKind3, uint8_t(6));
        f->PageControl->setCurrentIndex(0);
        QVERIFY(f->MoneyBtn->isChecked());
        QCOMPARE(ViewOrders(f->Num3Model).first(), 1234); // Mini ascending: 3000 first
        // The lists themselves keep draw order.
        QCOMPARE(FLink->history.NumList4[0]->Order, 600);
        QCOMPARE(FLink->history.NumList4.SortKind, uint8_t(0));
    }

    void sameChoiceDoesNotResort() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        QSignalSpy layouts(f->Num3Model, &QAbstractItemModel::layoutChanged);
        f->OrderBtn->click();
        QCOMPARE(layouts.count(), 0);
        f->SortKeyItems[0]->trigger();
        QCOMPARE(layouts.count(), 0);
        f->UpBtn->click();
        QCOMPARE(layouts.count(), 0);
        SetModifierOverride(Qt::NoModifier);
        f->ColumnClick(f->Num3List, 0);
        QCOMPARE(layouts.count(), 0);
        QVERIFY(f->OrderBtn->isChecked() && f->UpBtn->isChecked());
    }

    void sortChoicesPersist() {
        AddSampleDraws(FLink->history);
        {
            auto f = MakeForm();
            f->FigBtn->click();
            f->DownBtn->click();
            f->PageControl->setCurrentIndex(1);
            f->SortKeyItems[4]->trigger();
            f->SaveSettings();
        }
        auto f = MakeForm();
        QCOMPARE(f->Settings().SortKind3, uint8_t(1));
        QCOMPARE(f->Settings().SortDirection3, uint8_t(1));
        QCOMPARE(f->Settings().SortKind4, uint8_t(4));
        QCOMPARE(f->Settings().SortDirection4, uint8_t(0));
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1233, 1231, 1230, 1232, 1234}));
        QVERIFY(f->FigBtn->isChecked() && f->DownBtn->isChecked());
        // SetS of Numbers 4: 600 468700, 601 0, 602 584300? ordered ascending.
        QCOMPARE(ViewOrders(f->Num4Model).first(), 601);
    }

    void storedValuesOutOfRange() {
        AddSampleDraws(FLink->history);
        {
            QSettings ini(FIni, QSettings::IniFormat);
            ini.setValue("InputForm/SortKind3", "7");
            ini.setValue("InputForm/SortDirection3", "2");
            ini.setValue("InputForm/SortKind4", "0x103"); // low 8 bits: 3
        }
        auto f = MakeForm();
        QCOMPARE(f->Settings().SortKind4, uint8_t(3));
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1232, 1233, 1230, 1231, 1234})); // Straight descending
        QVERIFY(f->MoneyBtn->isChecked());
        QVERIFY(!f->UpBtn->isChecked() && !f->DownBtn->isChecked());
        f->SortUp->setChecked(true);
        f->SortKeyItems[1]->setChecked(true);
        f->SortMenuClick(); // nothing in range: the previous checks stay
        QVERIFY(f->SortUp->isChecked() && f->SortKeyItems[1]->isChecked());
    }

    // A stored position far off the screen opens the window where the user can reach it.
    void positionOffTheScreenIsPulledBack() {
        {
            QSettings ini(FIni, QSettings::IniFormat);
            ini.setValue("InputForm/DefPos", "0");
            ini.setValue("InputForm/Left", "-99999");
            ini.setValue("InputForm/Top", "40");
        }
        auto f = MakeForm();
        const QRect area = f->screen()->availableGeometry();
        QVERIFY2(area.contains(f->pos()), qPrintable(QString("%1,%2").arg(f->x()).arg(f->y())));
        QCOMPARE(f->y(), 40); // only as far as needed
    }

    // Histories opened read-only: they are shown, copied and exported, but nothing stores, deletes or
    // imports records.
    void readOnlyHistoriesCannotChange() {
        AddSampleDraws(FLink->history);
        FLink->readOnly = true;
        auto f = MakeForm();
        QVERIFY(f->windowTitle().contains("読み取り専用"));
        QVERIFY(!f->findChild<QPushButton*>("UpdateBtn")->isEnabled());
        QVERIFY(!f->findChild<QToolButton*>("OpenBtn")->isEnabled());
        QVERIFY(!f->findChild<QAction*>("DataImport")->isEnabled());
        QVERIFY(f->findChild<QPushButton*>("NewBtn")->isEnabled());

        auto* view = f->findChild<QTableView*>("Num3List");
        SelectRows(view, {1}, 1);
        view->setFocus();
        f->DataMenuClick();
        QVERIFY(!f->findChild<QAction*>("DataDel")->isEnabled());
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(FLink->history.NumList3.Count(), 5);

        const QString path = FDir.filePath("in.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1240,  123,  95000\r\n");
        file.close();
        QVERIFY(!f->ImportFile(path, ifCsv));
        QCOMPARE(FLink->history.NumList3.Count(), 5);
        QCOMPARE(FLink->dataChanged, 0);
        QVERIFY(FRec->messages.empty());

        QVERIFY(f->ExportFile(FDir.filePath("out.csv"), ifCsv));
        QVERIFY(QFile::exists(FDir.filePath("out.csv")));
    }

    void settingsPersist() {
        {
            auto f = MakeForm(false);
            ChangeSettings(*f, [&](auto& s) { s.DefPos = false; });
            ChangeSettings(*f, [&](auto& s) { s.ColFocusLabel = 0x0000FF; });
            ChangeSettings(*f, [&](auto& s) { s.ColEdit = 0x00FF00; });
            ChangeSettings(*f, [&](auto& s) { s.ColEditText = 0xFF0000; });
            ChangeSettings(*f, [&](auto& s) { s.ColList = 0x00FFFF; });
            ChangeSettings(*f, [&](auto& s) { s.ColListText = 0x800000; });
            ChangeSettings(*f, [&](auto& s) { s.GridLines = false; });
            f->ApplySettings();
            QVERIFY(!f->Num3List->showGrid());
            f->move(140, 70);
            f->SaveSettings();
        }
        {
            QSettings ini(FIni, QSettings::IniFormat);
            QCOMPARE(ini.value("InputForm/ColEdit").toString(), QString::number(0x00FF00));
            QCOMPARE(ini.value("InputForm/DispGridLines").toString(), QString("0"));
            QCOMPARE(ini.value("InputForm/DefPos").toString(), QString("0"));
        }
        auto f = MakeForm(false);
        QVERIFY(!f->Settings().DefPos);
        QCOMPARE(f->pos(), QPoint(140, 70));
        QVERIFY(!f->Num3List->showGrid() && !f->Num4List->showGrid());
        QCOMPARE(Base(f->Order), QColor(Qt::green));
        QCOMPARE(f->Order->palette().color(QPalette::Text), QColor(Qt::blue));
        QCOMPARE(Base(f->Num4List), QColor(Qt::yellow));
        QCOMPARE(f->Num4List->palette().color(QPalette::Text), QColor(0, 0, 0x80));
        QCOMPARE(f->Settings().ColFocusLabel, 0x0000FF);
    }

    void fileDialogs_data() {
        QTest::addColumn<bool>("exporting");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("import") << false << "ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ"
                                << QStringList({"ﾅﾝﾊﾞｰｽﾞ快走ﾃﾞｰﾀ形式ﾌｧｲﾙ(*.wtd)", "ｶﾝﾏ区切りﾌｧｲﾙ(*.csv)",
                                                "ｽﾍﾟｰｽ区切りﾌｧｲﾙ(*.txt)"});
        QTest::newRow("export with Ctrl+Alt")
            << true << "ﾃﾞｰﾀのｴｸｽﾎﾟｰﾄ" << QStringList({"ｶﾝﾏ区切りﾌｧｲﾙ(*.csv)", "ｽﾍﾟｰｽ区切りﾌｧｲﾙ(*.txt)"});
    }
    void fileDialogs() {
        QFETCH(bool, exporting);
        QFETCH(QString, title);
        QFETCH(QStringList, filters);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        SetModifierOverride(exporting ? Qt::ControlModifier | Qt::AltModifier : Qt::ControlModifier);
        int runs = 0;
        f->RunFileDialog = [&](QFileDialog& d) {
            ++runs;
            [&] {
                QCOMPARE(d.windowTitle(), title);
                QCOMPARE(d.nameFilters(), filters);
                QCOMPARE(d.acceptMode(), exporting ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
                QCOMPARE(d.fileMode(), exporting ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
                QCOMPARE(d.defaultSuffix(), exporting ? QString("txt") : QString());
                QVERIFY(!d.testOption(QFileDialog::DontConfirmOverwrite));
            }();
            return QString(); // cancelled
        };
        f->OpenBtn->click();
        QCOMPARE(runs, 1);
        QVERIFY(FRec->messages.empty());
        QCOMPARE(FLink->dataChanged, 0);
        // An unknown extension only beeps.
        f->RunFileDialog = [this](QFileDialog&) { return FDir.filePath("draws.dat"); };
        f->DataImport->trigger();
        QCOMPARE(FRec->beeps(), 1);
        QCOMPARE(FRec->messages.size(), size_t(1));
        QVERIFY(!QFile::exists(FDir.filePath("draws.dat")));
    }

    void importIntoBothViews() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        f->FigBtn->click(); // the Numbers 3 view sorted by winning number
        const QString path = FDir.filePath("mixed.csv");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("// draws\r\n"
                       "1240, 500, 70000\r\n"
                       "603, 0120, 900000\r\n"
                       "1232, 046, 125000\r\n" // replaces draw 1232, keeps its row
                       "1241, 333, 60000\r\n");
        }
        f->RunFileDialog = [&](QFileDialog&) { return path; };
        f->OpenBtn->click();
        QCOMPARE(FRec->informations(), std::vector<std::string>({"4個のデータを読み込みました。"}));
        QCOMPARE(FRec->beeps(), 1);
        QVERIFY(FRec->warnings().empty());
        QCOMPARE(FLink->history.NumList3.Count(), 7);
        QCOMPARE(FLink->history.NumList4.Count(), 4);
        QCOMPARE(f->Num3Model->rowCount(), 7);
        QCOMPARE(f->Num4Model->rowCount(), 4);
        // Each view re-sorted by its own choice, its last imported row selected.
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1234, 1232, 1230, 1241, 1240, 1231, 1233}));
        QCOMPARE(ViewOrders(f->Num4Model), QList<int>({600, 601, 602, 603}));
        QCOMPARE(f->Num3List->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(f->Num3List->selectionModel()->selectedRows().first().row(), 3);
        QCOMPARE(f->Num4List->selectionModel()->selectedRows().first().row(), 3);
        // The last record was of Numbers 3, so its page is active with the focus in its view; the boxes show
        // the last Numbers 4 record, selected last.
        QCOMPARE(f->PageControl->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), f->Num3List);
        QCOMPARE(f->Order->text(), QString("603"));
        QCOMPARE(RowTexts(f->Num3Model, f->Num3Model->FindRow(1232)).mid(0, 3),
                 QStringList({"第1232回", "046", "125,000"}));
        QCOMPARE(FLink->dataChanged, 4);
    }

    void importOfTheSelectedDrawShowsTheNewRecord() {
        // The row selected at the end of an import is loaded into the boxes also when it was already the
        // only selected row (its record has just been replaced).
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        f->PageControl->setCurrentIndex(1);
        SelectRows(f->Num4List, {1}, 1);
        QCOMPARE(f->Order->text(), QString("601"));
        f->Straight->setText("1");
        const QString path = FDir.filePath("again.csv");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("1233, 901, 95000\r\n601, 5555, 800000\r\n");
        }
        f->RunFileDialog = [&](QFileDialog&) { return path; };
        f->OpenBtnClick();
        QCOMPARE(FRec->informations(), std::vector<std::string>({"2個のデータを読み込みました。"}));
        QCOMPARE(f->Num4List->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(f->Num4List->selectionModel()->selectedRows().first().row(), 1);
        QCOMPARE(f->Order->text(), QString("601"));
        QCOMPARE(f->Straight->text(), QString("800000"));
    }

    void importShowsItsProgress() {
        // Refreshing after every record: the progress bar appears and is full under the summary message,
        // and is gone when the import is over.
        struct TRestore {
            int saved = TInputForm::ImportRefreshMs;
            ~TRestore() { TInputForm::ImportRefreshMs = saved; }
        } restore;
        TInputForm::ImportRefreshMs = 0;
        auto f = MakeForm();
        const QString path = FDir.filePath("progress.csv");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("1, 123, 1000\r\n2, 0456, 2000\r\n3, 789, 3000\r\n");
        }
        struct TSpy : TRecordingMessages {
            std::function<void()> onInformation;
            void Information(std::string_view text) override {
                onInformation();
                TRecordingMessages::Information(text);
            }
        } spy;
        bool checked = false;
        spy.onInformation = [&] {
            auto* bar = f->findChild<QProgressBar*>("ImportProgress");
            QVERIFY(bar);
            QVERIFY(bar->isVisible());
            QCOMPARE(bar->maximum(), 3);
            QCOMPARE(bar->value(), 3);
            checked = true;
        };
        f->RunFileDialog = [&](QFileDialog&) { return path; };
        f->OpenBtnClick();
        QVERIFY(checked);
        QCOMPARE(spy.informations(), std::vector<std::string>({"3個のデータを読み込みました。"}));
        QVERIFY(!f->findChild<QProgressBar*>("ImportProgress"));
        QCOMPARE(f->PageControl->currentIndex(), 0);
        QCOMPARE(f->Num3Model->rowCount(), 2);
        QCOMPARE(f->Num4Model->rowCount(), 1);
    }

    void importStoppedByABadField() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const QString path = FDir.filePath("bad.txt");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("1000  555  60,000\r\n1001  556  1.5\r\n1002  557  1\r\n");
        }
        f->RunFileDialog = [&](QFileDialog&) { return path; };
        f->OpenBtnClick();
        QCOMPARE(FRec->warnings(), std::vector<std::string>({"第1001回のデータの読み込みに失敗しました。"}));
        QVERIFY(FRec->informations().empty());
        // The draw read before stays stored and shown, at the end of the view until the next sort.
        QCOMPARE(ViewOrders(f->Num3Model), QList<int>({1230, 1231, 1232, 1233, 1234, 1000}));
        QCOMPARE(FLink->history.NumList3.Count(), 6);
        QCOMPARE(FLink->dataChanged, 1);
    }

    void exportTheActivePage() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        SetModifierOverride(Qt::ControlModifier | Qt::AltModifier);
        const QString path = FDir.filePath("n4.csv");
        QFile::remove(path);
        f->RunFileDialog = [&](QFileDialog&) { return path; };
        f->PageControl->setCurrentIndex(1);
        f->OpenBtnClick();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("600,  1234,  900000,  37500,  468700,  18700\r\n"));
        QCOMPARE(text.count("\r\n"), 3);
        QCOMPARE(FLink->dataChanged, 0);
        // An empty history creates no file.
        FLink->history.NumList4.Clear();
        f->FillListView(4);
        const QString none = FDir.filePath("none.txt");
        f->RunFileDialog = [&](QFileDialog&) { return none; };
        f->OpenBtnClick();
        QVERIFY(!QFile::exists(none));
    }

    void modelPassesTheTester() {
        THistory h;
        AddSampleDraws(h);
        TNumListModel model(3);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.BeginRebuild(h.NumList3.Count());
        for (int i = 0; i < h.NumList3.Count(); ++i)
            model.AppendRow(h.NumList3[i]);
        model.EndRebuild();
        QCOMPARE(model.rowCount(), 5);
        QPersistentModelIndex kept = model.index(0, 2); // draw 1230
        h.NumList3.SortKind = 1;
        model.SortRows(CompareNumItems);
        QCOMPARE(kept.row(), 2);
        QCOMPARE(model.Item(kept.row())->Order, 1230);
        AddDraw(h, 3, 1240, 999, 1000);
        model.AppendRow(h.NumList3.Last());
        model.SetRowItem(0, model.Item(0));
        model.RemoveRow(1);
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.FindRow(1240), 4);
        QCOMPARE(model.FindRow(9999), -1);
        QCOMPARE(model.headerData(6, Qt::Horizontal).toString(), QString("ﾐﾆ"));
        TNumListModel model4(4);
        QCOMPARE(model4.headerData(6, Qt::Horizontal), QVariant());
    }

    void findRowFollowsEveryChangeOfTheRows() {
        // FindRow must give the first row showing a draw number after appends, sorts, removals and
        // replacements alike (a history file may hold a draw number twice).
        THistory h;
        std::vector<std::unique_ptr<TNumItem>> items;
        auto item = [&](int32_t order) {
            items.push_back(std::make_unique<TNumItem>());
            items.back()->SetData(h, 3, order, 123, {1000, -1, -1, -1, -1});
            return items.back().get();
        };
        TNumListModel model(3);
        for (int32_t order : {5, 3, 5, 7})
            model.AppendRow(item(order));
        QCOMPARE(model.FindRow(5), 0);
        model.AppendRow(item(8)); // appended after the index was built
        QCOMPARE(model.FindRow(8), 4);
        h.NumList3.SortKind = 0;
        h.NumList3.SortDirection = 1;
        model.SortRows(CompareNumItems); // 8, 7, 5, 5, 3
        QCOMPARE(model.FindRow(8), 0);
        QCOMPARE(model.FindRow(5), 2);
        model.RemoveRow(0);
        QCOMPARE(model.FindRow(8), -1);
        QCOMPARE(model.FindRow(3), 3);
        model.SetRowItem(1, item(9)); // 7, 9, 5, 3
        QCOMPARE(model.FindRow(9), 1);
        QCOMPARE(model.FindRow(5), 2);
        QCOMPARE(model.FindRow(7), 0);
    }
};

QTEST_MAIN(TInputFormTest)
#include "inputform_test.moc"
