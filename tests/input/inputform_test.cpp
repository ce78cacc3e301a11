// The data-entry window on the offscreen platform: views, record editing, sorting and its settings.

#include "history/history.h"
#include "storage/importexport.h"
#include "storage/settings_store.h"
#include "support/change_settings.h"
#include "support/fake_mainlink.h"
#include "support/find_child.h"
#include "support/history_fixture.h"
#include "support/recording_messages.h"
#include "support/ui_test_env.h"
#include "tests/input/input_widgets.h"
#include "ui/filedialog.h"
#include "ui/inputform.h"
#include "ui/mainlink.h"
#include "ui/numlistmodel.h"
#include "ui/platform.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {
// No analysis or prediction window and no settings dialog, unless a test says so.
class TFakeLink : public TFakeMainLink {
public:
    // Tickets keeps the value of the base class. A test that wants other values sets them before
    // it makes the window, or calls UpdateActions afterwards as purchaseJournalOpens does.
    TFakeLink() { canOpen[TWindow::Analyze] = canOpen[TWindow::Predict] = canEnv = false; }
};

// Stores a draw (payouts -1 are estimated from the Straight).
void AddDraw(THistory& h, int kind, int order, int fig, int straight,
             std::array<int32_t, 5> money = {-1, -1, -1, -1, -1}) {
    // The Straight replaces the first entry of money, whatever the caller put there. With a
    // Straight of -1 and the default money every payout is unknown.
    money[0] = straight;
    // A failed QVERIFY returns from this helper, not from the test that called it: the test is
    // marked as failed but runs on.
    QVERIFY(StoreDraw(h, kind, order, fig, money));
}

// Five Numbers 3 draws 1230..1234 and three Numbers 4 draws 600..602 with payouts that sort differently
// from the draw numbers.
void AddSampleDraws(THistory& h) {
    // Plain integers, so 45 and 12 stand for the winning numbers 045 and 012. 777 has equal
    // digits, which gives it a Box payout of 0.
    const int figs3[5] = {123, 777, 45, 901, 12};
    // Chosen so that the sort keys give different orders: by Straight 1234, 1231, 1230, 1233,
    // 1232, by winning number 1234, 1232, 1230, 1231, 1233. A view sorted by the wrong key is
    // therefore noticed.
    const int straight3[5] = {80000, 60000, 120000, 95000, 30000};
    for (int i = 0; i < 5; ++i)
        AddDraw(h, 3, 1230 + i, figs3[i], straight3[i]);
    // 1234 has four different digits, 5555 equal ones, and 987 stands for 0987. The Box payouts
    // come to 37500, 0 and 45800.
    AddDraw(h, 4, 600, 1234, 900000);
    AddDraw(h, 4, 601, 5555, 700000);
    AddDraw(h, 4, 602, 987, 1100000);
}

// Every record of a list with all its values, in list order.
QStringList Records(const TNumList& list) {
    // The values are copied into text, so a snapshot stays comparable after the records have been
    // replaced or freed. Draw 1230 gives "1230,123,80000,13300,46600,6600,8000".
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) {
        const TNumItem* r = list[i];
        QStringList values = {QString::number(r->Order), QString::number(r->Fig)};
        for (int32_t m : r->Money)
            values << QString::number(m);
        out << values.join(',');
    }
    return out;
}

// The texts as the view shows them, so with leading zeros, thousands commas and "***" for an
// unknown payout. Numbers 3 rows give seven texts, Numbers 4 rows six.
QStringList RowTexts(const TNumListModel* model, int row) {
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c)
        texts << model->index(row, c).data().toString();
    return texts;
}

// Draw numbers of a view from top to bottom.
QList<int> ViewOrders(const TNumListModel* model) {
    // Goes through the model's rows, not through the history's list, whose order stays the same
    // when a view is sorted.
    QList<int> orders;
    for (int r = 0; r < model->rowCount(); ++r)
        orders << model->Item(r)->Order;
    return orders;
}

// Names the Active colour group, so the answer does not depend on whether the window is active at
// the moment.
QColor Base(const QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::Base);
}

// Every caption of the view's 回数 column fits the column: the width the view's own delegate and style
// ask for it, plus the grid line, is not more than the column's.
bool CaptionsFit(QTableView* view) {
    // The option carries the view's font, style and widget, which the delegate needs to ask for
    // the same width as when the view paints.
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.widget = view;
    // The grid line takes one pixel of the column's width away from the caption.
    const int grid = view->showGrid() ? 1 : 0;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        const int wanted = view->itemDelegate()->sizeHint(option, index).width() + grid;
        if (wanted > view->columnWidth(0)) {
            // Prints the caption and both widths, since the caller only gets a false. A view
            // without rows gives true.
            qWarning() << index.data().toString() << "needs" << wanted << "of" << view->columnWidth(0);
            return false;
        }
    }
    return true;
}

// The box around the dark pixels of a cell as the view paints it (in the cell's own coordinates).
QRect InkOf(QTableView* view, int row, int column) {
    // visualRect answers in the coordinates of the viewport, and grab takes the same ones. The
    // cell must be scrolled into view, or the rectangle holds nothing painted.
    const QRect cell = view->visualRect(view->model()->index(row, column));
    const QImage image = view->viewport()->grab(cell).toImage();
    // On a scaled screen the image has more pixels than the cell has units. Dividing brings them
    // back: at a ratio of 2 the pixel (31, 9) counts as (15, 4).
    const qreal ratio = image.devicePixelRatio();
    // Starts as a null rectangle, and uniting with one gives the other rectangle unchanged. A cell
    // without dark pixels therefore returns an empty rectangle, which the caller has to check for.
    QRect ink;
    // A pixel counts as ink when its grey value is below 128, so pale edges of smoothed letters
    // are left out.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(static_cast<int>(x / ratio), static_cast<int>(y / ratio), 1, 1);
    return ink;
}

// A click on a column header of the view (the modifiers as the platform layer reports them).
void ClickHeader(QTableView* view, int column) {
    QHeaderView* header = view->horizontalHeader();
    // Ten pixels inside the section, clear of the handle at its edge that would resize the column
    // instead of clicking it.
    const QPoint at(header->sectionViewportPosition(column) + 10, header->height() / 2);
    // The click itself carries no modifier. The sort direction follows what SetModifierOverride
    // was given, so the tests set that first.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Rows are the view's rows, not positions in the history's list. A negative current leaves the
// current index where it was.
void SelectRows(QTableView* view, const QList<int>& rows, int current) {
    QItemSelectionModel* sel = view->selectionModel();
    // Without this the new rows would be added to those already selected. The rows are then
    // selected one by one, so the window sees a change of the selection for each of them.
    sel->clearSelection();
    for (int r : rows)
        sel->select(view->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the focused row without touching the selection, so the current row can be one
    // that is not selected, as deleteSeveralRows needs.
    if (current >= 0)
        sel->setCurrentIndex(view->model()->index(current, 0), QItemSelectionModel::NoUpdate);
}
} // namespace

class TInputFormTest : public QObject, TWindowTestEnv<TFakeLink> {
    Q_OBJECT

    std::unique_ptr<TInputForm> MakeForm(bool show = true) { return MakeWindow<TInputForm>(show); }

    // setText sends no key presses, so the texts do not pass the boxes' key filter and a test can
    // enter what typing might refuse. The boxes not given here are left empty by ClearEdits.
    void TypeEntry(TInputForm& f, const QString& order, const QString& fig, const QString& straight) {
        const TInputWidgets w(f);
        f.ClearEdits();
        w.Order->setText(order);
        w.Fig->setText(fig);
        w.Straight->setText(straight);
    }

private slots:
    void initTestCase() { StartSuite(); }
    // Qt Test calls init and cleanup around every test function, and around every row of those
    // with a _data function, so rows do not see each other's draws.
    void init() { StartTest(); }
    void cleanup() { EndTest(); }
    void cleanupTestCase() { EndSuite(); }

    void firstRunDefaults() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        QCOMPARE(f->windowTitle(), QString("ﾃﾞｰﾀ入力"));
        QVERIFY(w.OrderBtn->isChecked());
        QVERIFY(w.UpBtn->isChecked());
        QVERIFY(!w.FigBtn->isChecked() && !w.MoneyBtn->isChecked() && !w.DownBtn->isChecked());
        QCOMPARE(w.GroupBox->title(), QString("ﾅﾝﾊﾞｰｽﾞ３ のﾃﾞｰﾀ入力・修正"));
        // The sample draws were added in draw order, which is also the order of the first run:
        // kind 0, ascending.
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1230, 1231, 1232, 1233, 1234}));
        QCOMPARE(ViewOrders(w.Num4Model), QList<int>({600, 601, 602}));
        QVERIFY(w.Num3List->showGrid() && w.Num4List->showGrid());
        // All seven boxes start black on white, including Mini, because the first page is the
        // Numbers 3 page.
        for (QLineEdit* e : w.Edits) {
            QCOMPARE(Base(e), QColor(Qt::white));
            QCOMPARE(e->palette().color(QPalette::Text), QColor(Qt::black));
        }
        QCOMPARE(Base(w.Num3List), QColor(Qt::white));
        QCOMPARE(QApplication::focusWidget(), w.Order);
        // Order has the focus, so its label is the coloured one; the others keep the application's
        // text colour.
        QCOMPARE(w.Labels[0]->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(w.Labels[1]->palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::WindowText));
        // Moving the focus has to colour the new label and also give the old one its plain colour
        // back.
        w.Fig->setFocus();
        QCOMPARE(w.Labels[1]->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(w.Labels[0]->palette().color(QPalette::WindowText),
                 QApplication::palette().color(QPalette::WindowText));
        // Columns of both views.
        const QStringList titles3 = {"回数", "当選番号", "ｽﾄﾚｰﾄ", "ﾎﾞｯｸｽ", "ｾｯﾄ(S)", "ｾｯﾄ(B)", "ﾐﾆ"};
        const QList<int> widths3 = {65, 80, 75, 75, 75, 75, 70};
        // Numbers 4 has no Mini payout, so its view ends one column earlier.
        QCOMPARE(w.Num3Model->columnCount(), 7);
        QCOMPARE(w.Num4Model->columnCount(), 6);
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(w.Num3Model->headerData(c, Qt::Horizontal).toString(), titles3[c]);
            QCOMPARE(w.Num3List->columnWidth(c), widths3[c]);
        }
        // The draw number column has the same width in both views; the others are 80 wide in the
        // Numbers 4 view.
        for (int c = 0; c < 6; ++c)
            QCOMPARE(w.Num4List->columnWidth(c), c == 0 ? 65 : 80);
        // The role may also hold a vertical alignment, so the mask keeps just the horizontal part
        // for the comparison.
        QCOMPARE(w.Num3Model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
        QCOMPARE(w.Num3Model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignHCenter);
        QCOMPARE(w.Num3Model->index(0, 6).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                     Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        QCOMPARE(w.Num3List->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(w.Num3List->selectionBehavior(), QAbstractItemView::SelectRows);
        // Buttons to windows this build lacks are disabled; hints are shown.
        QVERIFY(!w.ChartBtn->isEnabled() && !w.PredictBtn->isEnabled() && !w.EnvBtn->isEnabled());
        QCOMPARE(w.MoneyBtn->toolTip(), QString("配当金（ｽﾄﾚｰﾄ）順"));
        QVERIFY(w.DataNew->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_N));
        QVERIFY(w.DataClose->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4));
    }

    void toolButtonsReachTheMainWindow() {
        // Set before the window is made, which reads these values while it sets up its buttons.
        FLink->canOpen[TWindow::Analyze] = FLink->canOpen[TWindow::Predict] = FLink->canEnv = true;
        // flat turns into the buttons' autoRaise, and without tips the tool tips are empty texts.
        FLink->flat = true;
        FLink->tips = false;
        auto f = MakeForm();
        const TInputWidgets w(*f);
        QVERIFY(w.ChartBtn->isEnabled() && w.PredictBtn->isEnabled() && w.EnvBtn->isEnabled());
        QVERIFY(w.MainBtn->autoRaise());
        QCOMPARE(w.MainBtn->toolTip(), QString());
        // The order of the clicks is the order of the expected calls below, since calls records
        // them as they come in.
        for (QToolButton* b : {w.MainBtn, w.ChartBtn, w.PredictBtn, w.EnvBtn, w.HelpBtn})
            b->click();
        QCOMPARE(FLink->calls,
                 std::vector<QString>({"ShowMainWindow", "OpenWindow Analyze", "OpenWindow Predict",
                                       "ShowLarkDlg 1", "ShowHelp 1001"}));
        // F1 opens the window's help topic too.
        w.Order->setFocus();
        QTest::keyClick(w.Order, Qt::Key_F1);
        QCOMPARE(FLink->calls.back(), QString("ShowHelp 1001"));
        // Five calls from the clicks and one from F1, so the key press opened the help once.
        QCOMPARE(FLink->calls.size(), size_t(6));
        // Closing leaves the window object alive, so it can be shown again and closed a second
        // way.
        w.DataClose->trigger();
        QVERIFY(!f->isVisible());
        f->show();
        w.CloseBtn->click();
        QVERIFY(!f->isVisible());
    }

    // The purchase journal opens from the tool bar and from the Data menu, through the main window.
    void purchaseJournalOpens() {
        auto f = MakeForm();
        // TInputWidgets has no members for the journal's button and menu item, so they are looked
        // up by name here.
        Child<QToolButton>(f.get(), "TicketsBtn")->click();
        auto* item = Child<QAction>(f.get(), "DataTickets");
        // Emitting the signal by hand runs what is connected to the opening of the menu, without a
        // popup that would take over the keyboard and mouse.
        emit Child<QMenu>(f.get(), "DataMenu")->aboutToShow();
        QVERIFY(item->isEnabled());
        item->trigger();
        QCOMPARE(FLink->calls, std::vector<QString>({"OpenWindow Tickets", "OpenWindow Tickets"}));
        // Changing the value tells the window nothing; UpdateActions makes it look again. Both
        // ways to the journal have to end up disabled.
        FLink->canOpen[TWindow::Tickets] = false;
        FLink->UpdateActions();
        emit Child<QMenu>(f.get(), "DataMenu")->aboutToShow();
        QVERIFY(!item->isEnabled());
        QVERIFY(!Child<QToolButton>(f.get(), "TicketsBtn")->isEnabled());
    }

    void updateNewestDraw() {
        // One draw before the new one, so that 1234 is the newest and gets the second row.
        AddDraw(FLink->history, 3, 1233, 901, 95000);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        TypeEntry(*f, "1234", "012", "95000");
        w.UpdateBtn->click();
        QVERIFY(FRec->warnings().empty());
        QCOMPARE(FLink->history.NumList3.Count(), 2);
        QCOMPARE(w.Num3Model->rowCount(), 2);
        // Only the Straight was typed; the other four amounts are estimated from it while storing.
        // The winning number keeps its leading zero.
        QCOMPARE(RowTexts(w.Num3Model, 1),
                 QStringList({"第1234回", "012", "95,000", "15,800", "55,400", "7,900", "9,500"}));
        // After the newest draw the window prepares the next entry: the draw number goes up by
        // one, the other boxes are emptied and the focus waits in the winning number.
        QCOMPARE(w.Order->text(), QString("1235"));
        for (int i = 1; i < 7; ++i)
            QCOMPARE(w.Edits[i]->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w.Fig);
        // One stored draw tells the main window once that the data changed.
        QCOMPARE(FLink->dataChanged, 1);
        // The newest row is the selected one.
        QCOMPARE(w.Num3List->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(w.Num3List->selectionModel()->selectedRows().first().row(), 1);
    }

    void updateOlderDraw() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // A draw number below all stored ones, with no Straight.
        TypeEntry(*f, "1000", "555", "");
        w.UpdateBtn->click();
        QCOMPARE(FLink->history.NumList3.Count(), 6);
        // The views sort by draw number, so the added draw goes to the top instead of staying at
        // the end.
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1000, 1230, 1231, 1232, 1233, 1234}));
        // An unknown Straight leaves every payout unknown.
        QCOMPARE(RowTexts(w.Num3Model, 0),
                 QStringList({"第1000回", "555", "***", "***", "***", "***", "***"}));
        // Unlike after the newest draw, no next number is proposed: the focus goes to the view and
        // the boxes stay empty, although the stored row is selected.
        QCOMPARE(QApplication::focusWidget(), w.Num3List);
        for (QLineEdit* e : w.Edits)
            QCOMPARE(e->text(), QString());
        QCOMPARE(w.Num3List->selectionModel()->selectedRows().first().row(), 0);
        QCOMPARE(FLink->dataChanged, 1);
    }

    void updateOlderDrawFollowsTheViewsSort() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        w.MoneyBtn->click(); // Straight ascending: 30000 50000? 60000 80000 95000 120000
        TypeEntry(*f, "1000", "321", "50000");
        w.UpdateBtn->click();
        // 50000 falls between the 30000 of draw 1234 and the 60000 of draw 1231, so draw 1000 gets
        // the second row.
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1234, 1000, 1231, 1230, 1233, 1232}));
        QVERIFY(w.MoneyBtn->isChecked()); // an older draw keeps the sort
        QCOMPARE(w.Order->text(), QString());
    }

    void newestWhileSortedByPayoutReturnsToDrawOrder() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // Leaves the view in descending Straight order, so that both the sort key and the
        // direction have something to return from.
        w.MoneyBtn->click();
        w.DownBtn->click();
        TypeEntry(*f, "1235", "468", "70000");
        w.UpdateBtn->click();
        // The choice itself is reset, not just the order of the rows; the buttons checked below
        // follow it.
        QCOMPARE(f->Settings().SortKind3, uint8_t(0));
        QCOMPARE(f->Settings().SortDirection3, uint8_t(0));
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1230, 1231, 1232, 1233, 1234, 1235}));
        QVERIFY(w.OrderBtn->isChecked() && w.UpBtn->isChecked());
        QVERIFY(!w.MoneyBtn->isChecked() && !w.DownBtn->isChecked());
        QCOMPARE(w.Order->text(), QString("1236"));
    }

    void correctionReplacesTheRecord() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        w.FigBtn->click(); // winning number order: 012 045 123 777 901 -> 1234 1232 1230 1231 1233
        const QList<int> before = ViewOrders(w.Num3Model);
        QCOMPARE(before, QList<int>({1234, 1232, 1230, 1231, 1233}));
        // 046 stays between 012 and 123, just as 045 did, so the corrected draw keeps its row
        // under this sort and the order can be compared with the one before.
        TypeEntry(*f, "1232", "046", "125000");
        w.UpdateBtn->click();
        QVERIFY(FRec->warnings().empty());
        // The draw number exists already, so its record is replaced and neither the list nor the
        // view grows.
        QCOMPARE(FLink->history.NumList3.Count(), 5);
        QCOMPARE(w.Num3Model->rowCount(), 5);
        QCOMPARE(ViewOrders(w.Num3Model), before);
        const int row = w.Num3Model->FindRow(1232);
        QCOMPARE(RowTexts(w.Num3Model, row).mid(0, 3), QStringList({"第1232回", "046", "125,000"}));
        // Compares pointers: the row has to show the very record that the list now holds. In draw
        // order 1232 is the third draw, so index 2.
        QCOMPARE(w.Num3Model->Item(row), FLink->history.NumList3[2]);
        QCOMPARE(QApplication::focusWidget(), w.Num3List); // not the newest draw
        QCOMPARE(FLink->dataChanged, 1);
    }

    void updateRejected_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("fig");
        QTest::addColumn<QString>("straight");
        // Tells where the focus must be afterwards: true for the winning number box, false for the
        // draw number box, where the test put it before.
        QTest::addColumn<bool>("focusFig");
        QTest::newRow("winning number too short") << 0 << "1234"
                                                  << "12"
                                                  << "95000" << false;
        // Four digits would do on the Numbers 4 page; the length that counts belongs to the active
        // page. The row with 012 on page 1 is the opposite case.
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
        // 2147483648 is one more than the largest signed 32-bit number, 2147483647.
        QTest::newRow("draw number beyond 32 bits") << 0 << "2147483648"
                                                    << "012"
                                                    << "" << false;
        // "-12" has the three characters that Numbers 3 asks for and reads as a number, so it gets
        // past the check that refuses "12". It is refused for its sign, and this case moves the
        // focus.
        QTest::newRow("negative winning number") << 0 << "1234"
                                                 << "-12"
                                                 << "95000" << true;
        QTest::newRow("Numbers 4, three digits") << 1 << "1234"
                                                 << "012"
                                                 << "95000" << false;
        // The same for four characters: "-123" is as long as a Numbers 4 winning number.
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
        const TInputWidgets w(*f);
        // The page is changed before the entry is typed, because changing it loads the boxes
        // again.
        w.PageControl->setCurrentIndex(page);
        // A known starting place for the focus, so that staying can be told from moving to the
        // winning number.
        w.Order->setFocus();
        TypeEntry(*f, order, fig, straight);
        w.UpdateBtn->click();
        // Every refused row gives this same single message, whichever box was at fault.
        QCOMPARE(FRec->warnings(), std::vector<std::string>({"項目が正しく認識できませんでした"}));
        // Both lists and both views are counted, so a record that went to the other game would be
        // noticed as well.
        QCOMPARE(FLink->history.NumList3.Count(), 5);
        QCOMPARE(FLink->history.NumList4.Count(), 3);
        QCOMPARE(w.Num3Model->rowCount(), 5);
        QCOMPARE(w.Num4Model->rowCount(), 3);
        QCOMPARE(FLink->dataChanged, 0);
        QCOMPARE(w.Fig->text(), fig); // the boxes keep what was typed
        QCOMPARE(QApplication::focusWidget(), focusFig ? w.Fig : w.Order);
    }

    void numbers4PageMini() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // Something has to stand in the box, or the page change could not be seen to empty it.
        w.Mini->setText("123");
        w.PageControl->setCurrentIndex(1);
        QCOMPARE(w.GroupBox->title(), QString("ﾅﾝﾊﾞｰｽﾞ４ のﾃﾞｰﾀ入力・修正"));
        QVERIFY(!w.Mini->isEnabled());
        QCOMPARE(w.Mini->text(), QString());
        QCOMPARE(Base(w.Mini), QColor(0xC0, 0xC0, 0xC0));
        // Storing on this page ignores Mini; the record gets the Numbers 4 columns.
        TypeEntry(*f, "603", "0120", "900000");
        w.UpdateBtn->click();
        QVERIFY(FRec->warnings().empty());
        // -1 is the unknown payout, here for one that Numbers 4 does not have.
        QCOMPARE(FLink->history.NumList4.Last()->Money[mMini], -1);
        QCOMPARE(RowTexts(w.Num4Model, 3).size(), 6);
        QCOMPARE(RowTexts(w.Num4Model, 3).mid(0, 3), QStringList({"第603回", "0120", "900,000"}));
        QCOMPARE(w.Order->text(), QString("604"));
        // Enter in SetB skips the disabled Mini.
        w.SetB->setFocus();
        // On the Numbers 3 page Enter would go on to Mini. A disabled box cannot take the focus,
        // so it must be passed over and not end the walk.
        QTest::keyClick(w.SetB, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.NewBtn);
        // New colours applied on this page reach the disabled Mini, until the next change to the page.
        ChangeSettings(*f, [&](auto& s) { s.ColEdit = 0x00FFFF; }); // yellow
        // The colours reach the widgets when the settings are applied, not when the value is
        // changed.
        f->ApplySettings();
        QCOMPARE(Base(w.Mini), QColor(Qt::yellow));
        w.PageControl->setCurrentIndex(0);
        QVERIFY(w.Mini->isEnabled());
        // The applied colour must still be there once the box is enabled, not the grey from
        // before.
        QCOMPARE(Base(w.Mini), QColor(Qt::yellow));
        QCOMPARE(w.GroupBox->title(), QString("ﾅﾝﾊﾞｰｽﾞ３ のﾃﾞｰﾀ入力・修正"));
        w.PageControl->setCurrentIndex(1);
        // The page change paints the disabled box grey again, over the colour from the settings.
        QCOMPARE(Base(w.Mini), QColor(0xC0, 0xC0, 0xC0));
    }

    void selectionFillsTheBoxes() {
        AddSampleDraws(FLink->history);
        // A sixth draw whose payouts are all unknown, in row 5.
        AddDraw(FLink->history, 3, 1235, 468, -1);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        QCOMPARE(RowTexts(w.Num3Model, 5),
                 QStringList({"第1235回", "468", "***", "***", "***", "***", "***"}));
        SelectRows(w.Num3List, {5}, 5);
        QCOMPARE(w.Order->text(), QString("1235"));
        QCOMPARE(w.Fig->text(), QString("468"));
        // The view shows "***" for these payouts, but the boxes stay empty, ready to be filled in.
        for (int i = 2; i < 7; ++i)
            QCOMPARE(w.Edits[i]->text(), QString());
        SelectRows(w.Num3List, {3}, 3);
        QCOMPARE(w.Order->text(), QString("1233"));
        // The boxes hold plain digits without the view's thousands comma.
        QCOMPARE(w.Straight->text(), QString("95000"));
        QCOMPARE(w.Mini->text(), QString("9500"));
        // Adds draw 1230 to the selected 1233. With two rows selected there is no single record to
        // show, so all boxes are emptied.
        w.Num3List->selectionModel()->select(w.Num3Model->index(0, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        for (QLineEdit* e : w.Edits)
            QCOMPARE(e->text(), QString());
        // Losing a row alone changes nothing.
        w.Order->setText("x");
        w.Num3List->selectionModel()->select(w.Num3Model->index(0, 0),
                                             QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        QCOMPARE(w.Order->text(), QString("x"));

        // The other page's selection decides what a page change shows.
        SelectRows(w.Num4List, {0, 1, 2}, 0);
        w.PageControl->setCurrentIndex(1);
        QCOMPARE(w.Order->text(), QString());
        w.PageControl->setCurrentIndex(0);
        // The first page is shown again before this, so that the next line is a real change of the
        // page, now with a single row to load.
        SelectRows(w.Num4List, {1}, 1);
        w.PageControl->setCurrentIndex(1);
        QCOMPARE(w.Order->text(), QString("601"));
        QCOMPARE(w.Fig->text(), QString("5555"));
    }

    void deleteSeveralRows() {
        AddSampleDraws(FLink->history);
        // Gives the view a row 5 for the focus to stand on.
        AddDraw(FLink->history, 3, 1235, 468, 50000);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        SelectRows(w.Num3List, {1, 3, 4}, 5); // the focused row (1235) is not selected
        w.Num3List->setFocus();
        // Rows 1, 3 and 4 are draws 1231, 1233 and 1234. Row numbers shift while rows are removed,
        // so a wrong order of removal would take other draws.
        QTest::keyClick(w.Num3List, Qt::Key_Delete);
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1230, 1232, 1235}));
        QCOMPARE(FLink->history.NumList3.Count(), 3);
        // The history's list has lost the same draws as the view: 1232 has moved up from index 2
        // to 1.
        QCOMPARE(FLink->history.NumList3[1]->Order, 1232);
        // The focused draw 1235 outlives the deletion, moves from row 5 to row 2 and becomes the
        // selected one, so the boxes show it.
        const QModelIndexList selected = w.Num3List->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), 2);
        QCOMPARE(w.Num3List->selectionModel()->currentIndex().row(), 2);
        QCOMPARE(w.Order->text(), QString("1235"));
        // Three rows deleted together count as one change of the data.
        QCOMPARE(FLink->dataChanged, 1);
        // Deleting the rest empties the boxes; nothing selected still counts as a change.
        w.Num3List->selectAll();
        f->DeleteItems();
        QCOMPARE(w.Num3Model->rowCount(), 0);
        QVERIFY(FLink->history.NumList3.Empty());
        for (QLineEdit* e : w.Edits)
            QCOMPARE(e->text(), QString());
        f->DeleteItems();
        // One for the three rows, one for the rest and one for the call with nothing selected.
        QCOMPARE(FLink->dataChanged, 3);
        QCOMPARE(FLink->history.NumList4.Count(), 3);
    }

    void copySelection_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("text");
        // The rows are selected in the order 4, 0, 1, but the copy lists them from top to bottom.
        // Each ends with a carriage return and a line feed; the amounts have no thousands commas,
        // and the winning number keeps its leading zero.
        QTest::newRow("three rows of Numbers 3") << 0 << QList<int>({4, 0, 1})
                                                 << "1230,  123,  80000,  13300,  46600,  6600,  8000\r\n"
                                                    "1231,  777,  60000,  0,  0,  0,  6000\r\n"
                                                    "1234,  012,  30000,  5000,  17500,  2500,  3000\r\n";
        // A Numbers 4 line has six fields, since there is no Mini.
        QTest::newRow("top row of Numbers 4")
            << 1 << QList<int>({0}) << "600,  1234,  900000,  37500,  468700,  18700\r\n";
        // Copying nothing still replaces the clipboard's text with an empty one.
        QTest::newRow("no selection") << 0 << QList<int>() << "";
    }
    void copySelection() {
        QFETCH(int, page);
        QFETCH(QList<int>, rows);
        QFETCH(QString, text);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        w.PageControl->setCurrentIndex(page);
        // No current row is set: what is copied depends on the selection alone.
        SelectRows(page == 0 ? w.Num3List : w.Num4List, rows, -1);
        // Makes a copy that did nothing visible, above all in the row without a selection, where
        // an untouched clipboard would keep this text.
        QGuiApplication::clipboard()->setText("old");
        w.DataCopy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    void enterInStraight_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("fig");
        QTest::addColumn<QString>("straight");
        QTest::addColumn<QStringList>("boxes"); // Box, SetS, SetB, Mini afterwards
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("focus");
        // The texts the test puts into the payout boxes beforehand. The rows with a warning expect
        // them back, so a refused estimate must not change the boxes.
        const QStringList typed = {"1", "2", "3", "4"};
        // Equal digits can be ordered in one way only, so the middle three payouts are 0 and Mini
        // is a tenth of the Straight: 60000 / 10 = 6000.
        QTest::newRow("equal digits") << 0 << "777"
                                      << "60000" << QStringList({"0", "0", "0", "6000"}) << ""
                                      << "UpdateBtn";
        QTest::newRow("three different digits")
            << 0 << "012"
            << "95000" << QStringList({"15800", "55400", "7900", "9500"}) << ""
            << "UpdateBtn";
        // An empty Straight is accepted as unknown: it empties the estimates and goes on without a
        // warning.
        QTest::newRow("empty Straight empties") << 0 << "012"
                                                << "" << QStringList({"", "", "", ""}) << ""
                                                << "UpdateBtn";
        // Four different digits have 24 orders: 900000 / 24 = 37500; half of 900000 + 37500 is
        // 468750, rounded down to 468700; half of 37500 is 18750, rounded down to 18700.
        QTest::newRow("Numbers 4 leaves Mini")
            << 1 << "1234"
            << "900000" << QStringList({"37500", "468700", "18700", ""}) << ""
            << "UpdateBtn";
        // A wrong length has a message of its own and sends the focus to the winning number.
        QTest::newRow("short winning number") << 0 << "12"
                                              << "95000" << typed << "当選番号が正しく認識できませんでした"
                                              << "Fig";
        // "1.2" has the right length, so it fails later, as something that is not a number: the
        // general message, and the focus stays in the Straight.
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
        const TInputWidgets w(*f);
        w.PageControl->setCurrentIndex(page);
        w.Fig->setText(fig);
        w.Straight->setText(straight);
        // The order of the boxes column: Box, SetS, SetB, Mini.
        QLineEdit* payout[4] = {w.Box, w.SetS, w.SetB, w.Mini};
        // Fills the boxes with 1 to 4, leaving out a disabled Mini, which has to stay empty.
        for (int i = 0; i < 4; ++i)
            if (payout[i]->isEnabled())
                payout[i]->setText(QString::number(i + 1));
        if (page == 1)
            boxes[3] = QString(); // the disabled Mini stays empty
        w.Straight->setFocus();
        QTest::keyClick(w.Straight, Qt::Key_Return);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(payout[i]->text(), page == 1 && i == 3 ? QString() : boxes[i]);
        QCOMPARE(FRec->warnings(), warning.isEmpty() ? std::vector<std::string>()
                                                     : std::vector<std::string>({warning.toStdString()}));
        // Enter is a key the filter must let through, also when the entry is then refused with a
        // message.
        QCOMPARE(FRec->beeps(), 0);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // Enter here only estimates; storing takes the Update button.
        QVERIFY(FLink->history.NumList3.Empty() && FLink->history.NumList4.Empty()); // nothing stored
    }

    void enterMovesOn_data() {
        QTest::addColumn<int>("page");
        // An index into the boxes. The Straight (2) is missing because Enter does more there;
        // enterInStraight covers it.
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("Order to Fig") << 0 << 0 << "Fig";
        QTest::newRow("Fig to Straight") << 0 << 1 << "Straight";
        QTest::newRow("Box to SetS") << 0 << 3 << "SetS";
        QTest::newRow("Mini to NewBtn") << 0 << 6 << "NewBtn";
        // Mini is disabled on this page, so Enter in SetB leads past it to the button.
        QTest::newRow("SetB to NewBtn on Numbers 4") << 1 << 5 << "NewBtn";
    }
    void enterMovesOn() {
        QFETCH(int, page);
        QFETCH(int, from);
        QFETCH(QString, to);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        w.PageControl->setCurrentIndex(page);
        w.Edits[from]->setFocus();
        QTest::keyClick(w.Edits[from], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        QCOMPARE(FRec->beeps(), 0);
    }

    void enterOnAFocusedButtonClicksIt() {
        // Type, Enter in Straight (estimates, focus on Update), Enter again stores the draw.
        auto f = MakeForm();
        const TInputWidgets w(*f);
        TypeEntry(*f, "1234", "012", "95000");
        w.Straight->setFocus();
        // The first Enter fills in the payouts and moves on to the Update button, without storing.
        QTest::keyClick(w.Straight, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.UpdateBtn);
        // The focused button takes Enter as a click, so the whole entry can be made from the
        // keyboard.
        QTest::keyClick(w.UpdateBtn, Qt::Key_Return);
        QCOMPARE(FLink->history.NumList3.Count(), 1);
        QCOMPARE(w.Order->text(), QString("1235"));
        // Enter from Mini reaches New, and Enter there prepares the next draw.
        w.Order->setText("7");
        w.Mini->setFocus();
        QTest::keyClick(w.Mini, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.NewBtn);
        // Enter on the number pad has a key code different from that of the main Return key, and
        // both must click.
        QTest::keyClick(w.NewBtn, Qt::Key_Enter);
        QCOMPARE(w.Order->text(), QString("1235"));
        QCOMPARE(QApplication::focusWidget(), w.Fig);
        QCOMPARE(FRec->beeps(), 0);
    }

    void shortCutsAndAccelerators_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("Alt+O") << int(Qt::Key_O) << "Order";
        QTest::newRow("Alt+F") << int(Qt::Key_F) << "Fig";
        QTest::newRow("Alt+T") << int(Qt::Key_T) << "Straight";
        QTest::newRow("Alt+B") << int(Qt::Key_B) << "Box";
        QTest::newRow("Alt+X") << int(Qt::Key_X) << "SetS";
        QTest::newRow("Alt+Y") << int(Qt::Key_Y) << "SetB";
        QTest::newRow("Alt+M") << int(Qt::Key_M) << "Mini";
    }
    void shortCutsAndAccelerators() {
        // The columns hold plain integers, so the key is cast back when it is pressed.
        QFETCH(int, key);
        QFETCH(QString, to);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // Starts from the view, so that a focus on one of the boxes can only come from the key.
        w.Num3List->setFocus();
        QTest::keyClick(w.Num3List, Qt::Key(key), Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        // Ctrl+N from an edit box prepares the next draw.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w.Order->text(), QString("1235"));
        QCOMPARE(QApplication::focusWidget(), w.Fig);
        QCOMPARE(FRec->beeps(), 0);
        // Ctrl+F4 closes (hides) the window.
        QTest::keyClick(w.Fig, Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(!f->isVisible());
    }

    void everyAltKeyDoesOneThing() {
        // Each Alt key of the window does one thing, the same at every press: a label's key focuses its
        // box, a menu's key opens the menu, a button's key clicks it, and the other keys do nothing.
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // A QSignalSpy can be neither copied nor moved, so the vector holds pointers to the spies.
        std::vector<std::pair<QPushButton*, std::unique_ptr<QSignalSpy>>> clicks;
        for (QPushButton* button : {w.NewBtn, w.UpdateBtn, w.CloseBtn})
            clicks.emplace_back(button, std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
        // Presses one Alt key from the same starting state and returns what happened as text,
        // empty when nothing did.
        auto press = [&](int key) {
            // Shown and activated at each press, because Alt+C closes the window, and focused on
            // the view so that a moved focus can be recognized.
            f->show();
            QApplication::setActiveWindow(f.get());
            w.Num3List->setFocus();
            // Forgets the clicks of the press before.
            for (auto& [button, spy] : clicks)
                spy->clear();
            QTest::keyClick(w.Num3List, Qt::Key(key), Qt::AltModifier);
            QString done;
            // A button's key presses it at once and releases it, clicked, a moment later.
            for (auto& [button, spy] : clicks) {
                // The button may still be held down or already have clicked by now, depending on
                // the timing; either one means that the key reached it.
                if (button->isDown() || !spy->isEmpty()) {
                    done += "click " + button->objectName();
                    // Waits for the release, so that it does not fall into the next press and get
                    // counted there. A button that stays down adds words that no expected text
                    // has.
                    if (spy->isEmpty() && !spy->wait(2000))
                        done += " never released";
                }
            }
            if (QWidget* popup = QApplication::activePopupWidget()) {
                done += "menu " + popup->objectName();
                // An open menu would take the keys of the next press.
                popup->close();
            } else if (done.isEmpty() && QApplication::focusWidget() != w.Num3List) {
                // Looked at last: the focus alone tells nothing while a menu is open or a button
                // has been clicked.
                done = "focus " + QApplication::focusWidget()->objectName();
            }
            return done;
        };
        // Keys that are missing here must do nothing, so a new accelerator in the window needs an
        // entry.
        const std::map<QChar, QString> expected = {
            {'O', "focus Order"},   {'F', "focus Fig"},    {'T', "focus Straight"},  {'B', "focus Box"},
            {'X', "focus SetS"},    {'Y', "focus SetB"},   {'M', "focus Mini"},      {'D', "menu DataMenu"},
            {'S', "menu SortMenu"}, {'N', "click NewBtn"}, {'U', "click UpdateBtn"}, {'C', "click CloseBtn"},
        };
        // A QByteArray is walked without its closing zero, which a loop over the bare literal
        // would press as well.
        for (char c : QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
            // Qt numbers its letter and digit keys in sequence, so the distance from 'A' or '0'
            // gives the key.
            const int key = c >= 'A' ? Qt::Key_A + (c - 'A') : Qt::Key_0 + (c - '0');
            const QString first = press(key);
            // If two widgets shared a key, the first press could reach one of them and the second
            // press the other.
            const QString second = press(key);
            const auto it = expected.find(QChar(c));
            QCOMPARE(first, it == expected.end() ? QString() : it->second);
            QCOMPARE(second, first);
        }
    }

    void orderColumnFitsTheWidestDrawNumber_data() {
        QTest::addColumn<QList<int>>("orders");
        QTest::addColumn<bool>("designed"); // the column keeps its designed width of 65
        // 9999 is the widest positive draw number that the designed width still has to hold.
        QTest::newRow("four digits") << QList<int>({2104, 9999}) << true;
        QTest::newRow("five digits") << QList<int>({9999, 10234}) << false;
        QTest::newRow("the largest draw number") << QList<int>({1, 2147483647}) << false;
        // Written as a subtraction because 2147483648 alone does not fit an int. This is the
        // smallest 32-bit number, and with its sign it has the most characters.
        QTest::newRow("a negative draw number") << QList<int>({-2147483647 - 1, 5}) << false;
        QTest::newRow("no draws") << QList<int>() << true;
    }
    void orderColumnFitsTheWidestDrawNumber() {
        QFETCH(QList<int>, orders);
        QFETCH(bool, designed);
        // Every draw number goes into both games, since each view sizes its own column.
        for (int order : orders) {
            AddDraw(FLink->history, 3, order, 123, 95000);
            AddDraw(FLink->history, 4, order, 1234, 950000);
        }
        auto f = MakeForm();
        const TInputWidgets w(*f);
        for (QTableView* view : {w.Num3List, w.Num4List}) {
            QVERIFY(CaptionsFit(view));
            // The width must be exactly the designed one where that is enough, so a column that is
            // always widened fails too.
            if (designed)
                QCOMPARE(view->columnWidth(0), 65);
            else
                QVERIFY(view->columnWidth(0) > 65);
            QCOMPARE(view->columnWidth(1), 80); // the other columns keep theirs
        }
    }

    void orderColumnFollowsTheRows() {
        // Storing, deleting and importing a draw of five digits widen the column and give it its
        // designed width back; a width the user set by hand stays while the captions fit it.
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        TypeEntry(*f, "10234", "468", "70000");
        w.UpdateBtn->click();
        QVERIFY(w.Num3List->columnWidth(0) > 65);
        QVERIFY(CaptionsFit(w.Num3List));
        // The long number went into the Numbers 3 view; the other one must not follow it.
        QCOMPARE(w.Num4List->columnWidth(0), 65);
        SelectRows(w.Num3List, {w.Num3Model->FindRow(10234)}, -1);
        f->DeleteItems();
        // The width comes back down once the long caption is gone, so it follows the rows both
        // ways.
        QCOMPARE(w.Num3List->columnWidth(0), 65);
        const QString path = FDir.filePath("five.csv");
        {
            // The block closes the file, which writes it out before the import reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Four digits in the winning number make it a Numbers 4 draw, so now the other view
            // has to widen.
            file.write("10234, 0120, 900000\r\n");
        }
        QVERIFY(f->ImportFile(path, 1));
        QVERIFY(w.Num4List->columnWidth(0) > 65);
        QVERIFY(CaptionsFit(w.Num4List));
        // Stands for a column dragged wider by the user.
        w.Num4List->setColumnWidth(0, 150);
        TypeEntry(*f, "10235", "0121", "900000");
        w.PageControl->setCurrentIndex(1);
        w.UpdateBtn->click();
        // The new caption fits into 150, so there is no reason to change the width, not even down
        // to what the captions need.
        QCOMPARE(w.Num4List->columnWidth(0), 150);
    }

    void tabOrder() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        QWidget* expected[] = {w.Order, w.Fig,  w.Straight, w.Box,       w.SetS,
                               w.SetB,  w.Mini, w.NewBtn,   w.UpdateBtn, w.CloseBtn};
        w.Order->setFocus();
        // Starts at 1, since the first box has the focus already.
        for (size_t i = 1; i < std::size(expected); ++i) {
            // Sent to whichever widget has the focus now, as a real key press would be.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected[i]);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // After the last button comes something inside the page control; which of its children is
        // left open.
        QVERIFY(w.PageControl->isAncestorOf(QApplication::focusWidget()));
    }

    void focusLabelFollowsTheWindowsFocusedBox() {
        // The label marks the box that has the window's focus, also while another window is active, and
        // only one label is marked at a time.
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // Any label whose text colour differs from this one counts as marked, whatever the marking
        // colour is.
        const QColor plain = QApplication::palette().color(QPalette::WindowText);
        auto marked = [&] {
            QStringList names;
            for (QLabel* label : w.Labels)
                if (label->palette().color(QPalette::WindowText) != plain)
                    names << label->objectName();
            return names;
        };
        w.Straight->setFocus();
        QCOMPARE(marked(), QStringList({"Label3"}));
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        // Activation arrives as an event, so the test waits for it. Without the wait the labels
        // could be checked before the first window has lost its active state.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(marked(), QStringList({"Label3"}));
        // In an inactive window this only settles which box will have the focus; the box receives
        // it when the window becomes active again. The mark must not be left on the old label.
        w.Box->setFocus(); // while the window is inactive
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QCOMPARE(QApplication::focusWidget(), w.Box);
        QCOMPARE(marked(), QStringList({"Label4"}));
        // A new colour from the settings reaches the marked label.
        ChangeSettings(*f, [&](auto& s) { s.ColFocusLabel = 0x0000FF; });
        f->ApplySettings();
        QCOMPARE(w.Labels[3]->palette().color(QPalette::WindowText), QColor(Qt::red));
        w.Num3List->setFocus();
        // The view has no label of its own, so nothing is marked.
        QCOMPARE(marked(), QStringList());
    }

    void keyFilterBeeps() {
        auto f = MakeForm();
        const TInputWidgets w(*f);
        w.Order->setFocus();
        // A letter is no part of a draw number: it is kept out of the box and answered with one
        // beep.
        QTest::keyClick(w.Order, Qt::Key_A);
        QCOMPARE(w.Order->text(), QString());
        QCOMPARE(FRec->beeps(), 1);
        QTest::keyClicks(w.Order, "12");
        QCOMPARE(w.Order->text(), QString("12"));
        QTest::keyClick(w.Order, Qt::Key_Return);
        // Still the one beep for the letter: neither the digits nor Enter added another.
        QCOMPARE(FRec->beeps(), 1);
    }

    void newOnEmptyView() {
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // Left over from an earlier entry; New has to clear it.
        w.Straight->setText("5");
        w.DataNew->trigger();
        // Without any draw there is no newest number to add one to, so the numbering starts at 1.
        QCOMPARE(w.Order->text(), QString("1"));
        QCOMPARE(w.Straight->text(), QString());
        QCOMPARE(QApplication::focusWidget(), w.Fig);
    }

    void dataMenuFollowsTheFocus() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        SelectRows(w.Num3List, {1}, 1);
        // A row stays selected but the focus is in a box, so Copy and Delete would not mean the
        // row.
        w.Order->setFocus();
        // Called directly to bring the items up to date without opening the menu.
        f->DataMenuClick();
        QVERIFY(!w.DataCopy->isEnabled() && !w.DataDel->isEnabled());
        w.Num3List->setFocus();
        f->DataMenuClick();
        QVERIFY(w.DataCopy->isEnabled() && w.DataDel->isEnabled());
        // The other half of the condition: the focus is in the view, but nothing is selected.
        w.Num3List->clearSelection();
        f->DataMenuClick();
        QVERIFY(!w.DataCopy->isEnabled());
    }

    void sortRoutes() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // Straight: 1230 80000, 1231 60000, 1232 120000, 1233 95000, 1234 30000.
        w.MoneyBtn->click();
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1234, 1231, 1230, 1233, 1232}));
        QVERIFY(w.MoneyBtn->isChecked() && !w.OrderBtn->isChecked());
        // Box (menu): 1231 has 0 (equal digits).
        w.SortKeyItems[3]->trigger();
        QCOMPARE(f->Settings().SortKind3, uint8_t(3));
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1231, 1234, 1230, 1233, 1232}));
        // The money button stands for every payout column, so it stays checked when the key is
        // Box.
        QVERIFY(w.MoneyBtn->isChecked());
        // It is already checked, but by Box. The click must go back to the Straight, so it cannot
        // be ignored as a choice made before.
        w.MoneyBtn->click();
        QCOMPARE(f->Settings().SortKind3, uint8_t(2));
        QVERIFY(w.MoneyBtn->isChecked());
        // Descending by the tool button and by the menu.
        w.DownBtn->click();
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1232, 1233, 1230, 1231, 1234}));
        QVERIFY(w.DownBtn->isChecked() && !w.UpBtn->isChecked());
        w.SortUp->trigger();
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1234, 1231, 1230, 1233, 1232}));
        QVERIFY(w.UpBtn->isChecked());
        // A header click with Shift: winning number descending.
        SetModifierOverride(Qt::ShiftModifier);
        QHeaderView* header = w.Num3List->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(1) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ShiftModifier, at);
        // Winning numbers downwards: 901, 777, 123, 045, 012.
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1233, 1231, 1230, 1232, 1234}));
        QVERIFY(w.FigBtn->isChecked() && w.DownBtn->isChecked());
        QVERIFY(!w.MoneyBtn->isChecked() && !w.UpBtn->isChecked());
        // Without Shift: ascending; the Mini column sorts by key 6.
        SetModifierOverride(Qt::NoModifier);
        ClickHeader(w.Num3List, 6);
        QCOMPARE(f->Settings().SortKind3, uint8_t(6));
        // A header click sets the direction as well as the key: without Shift it returns from
        // descending to ascending.
        QCOMPARE(f->Settings().SortDirection3, uint8_t(0));
        QVERIFY(w.MoneyBtn->isChecked() && w.UpBtn->isChecked());
        // The menu shows the active page's choice.
        f->SortMenuClick();
        QVERIFY(w.SortKeyItems[6]->isChecked() && w.SortUp->isChecked());

        // The Numbers 4 page has its own choice.
        w.PageControl->setCurrentIndex(1);
        // Nothing has been chosen on this page, so the buttons go back to draw order although the
        // other page sorts by Mini.
        QVERIFY(w.OrderBtn->isChecked() && w.UpBtn->isChecked());
        f->SortMenuClick();
        QVERIFY(w.SortKeyItems[0]->isChecked() && !w.SortKeyItems[6]->isChecked());
        w.SortKeyItems[3]->trigger(); // Box: 600 37500, 601 -> 0 (equal digits), 602 45800
        QCOMPARE(ViewOrders(w.Num4Model), QList<int>({601, 600, 602}));
        // The choice made here must not reach the other page's setting.
        QCOMPARE(f->Settings().SortKind3, uint8_t(6));
        w.PageControl->setCurrentIndex(0);
        QVERIFY(w.MoneyBtn->isChecked());
        QCOMPARE(ViewOrders(w.Num3Model).first(), 1234); // Mini ascending: 3000 first
        // The lists themselves keep draw order.
        QCOMPARE(FLink->history.NumList4[0]->Order, 600);
        QCOMPARE(FLink->history.NumList4.SortKind, uint8_t(0));
    }

    void sameChoiceDoesNotResort() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // A sort announces itself with this signal, so a count of 0 shows that the rows were left
        // alone.
        QSignalSpy layouts(w.Num3Model, &QAbstractItemModel::layoutChanged);
        w.OrderBtn->click();
        QCOMPARE(layouts.count(), 0);
        w.SortKeyItems[0]->trigger();
        QCOMPARE(layouts.count(), 0);
        // The fourth way, the header click below, names key and direction together; the buttons
        // and the menu name one of them. All repeat what is already in force.
        w.UpBtn->click();
        QCOMPARE(layouts.count(), 0);
        SetModifierOverride(Qt::NoModifier);
        ClickHeader(w.Num3List, 0);
        QCOMPARE(layouts.count(), 0);
        QVERIFY(w.OrderBtn->isChecked() && w.UpBtn->isChecked());
    }

    void sortChoicesPersist() {
        AddSampleDraws(FLink->history);
        {
            auto f = MakeForm();
            const TInputWidgets w(*f);
            w.FigBtn->click();
            w.DownBtn->click();
            w.PageControl->setCurrentIndex(1);
            w.SortKeyItems[4]->trigger();
            // Saved while the window still exists; the block then destroys it, so the second
            // window can only know the choices from the stored settings.
            f->SaveSettings();
        }
        auto f = MakeForm();
        const TInputWidgets w(*f);
        QCOMPARE(f->Settings().SortKind3, uint8_t(1));
        QCOMPARE(f->Settings().SortDirection3, uint8_t(1));
        QCOMPARE(f->Settings().SortKind4, uint8_t(4));
        // Only the key was changed on the Numbers 4 page, so its direction is stored as ascending.
        QCOMPARE(f->Settings().SortDirection4, uint8_t(0));
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1233, 1231, 1230, 1232, 1234}));
        QVERIFY(w.FigBtn->isChecked() && w.DownBtn->isChecked());
        // SetS of Numbers 4: 600 468700, 601 0, 602 584300? ordered ascending.
        QCOMPARE(ViewOrders(w.Num4Model).first(), 601);
    }

    void storedValuesOutOfRange() {
        AddSampleDraws(FLink->history);
        {
            // The block ends the QSettings object, which writes the values to the file before the
            // window reads them.
            QSettings ini(FIni, QSettings::IniFormat);
            // The sort items cover the keys 0 to 6, so 7 is one past the last.
            ini.setValue("InputForm/SortKind3", "7");
            ini.setValue("InputForm/SortDirection3", "2");
            ini.setValue("InputForm/SortKind4", "0x103"); // low 8 bits: 3
        }
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // 0x103 is 259, and 259 - 256 = 3, a valid key: Box.
        QCOMPARE(f->Settings().SortKind4, uint8_t(3));
        // A key above the known ones sorts by a payout, and a direction other than 0 sorts
        // downwards. The stored values are taken as they are, not put back to the first-run
        // choice.
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1232, 1233, 1230, 1231, 1234})); // Straight descending
        QVERIFY(w.MoneyBtn->isChecked());
        // The direction 2 belongs to neither button.
        QVERIFY(!w.UpBtn->isChecked() && !w.DownBtn->isChecked());
        // Checks set by hand, so that it can be seen whether the menu's update changes them.
        w.SortUp->setChecked(true);
        w.SortKeyItems[1]->setChecked(true);
        f->SortMenuClick(); // nothing in range: the previous checks stay
        QVERIFY(w.SortUp->isChecked() && w.SortKeyItems[1]->isChecked());
    }

    // A stored position far off the screen opens the window where the user can reach it.
    void positionOffTheScreenIsPulledBack() {
        {
            QSettings ini(FIni, QSettings::IniFormat);
            // Makes the window use the stored position; with the default position the values below
            // would not be tried.
            ini.setValue("InputForm/DefPos", "0");
            ini.setValue("InputForm/Left", "-99999");
            ini.setValue("InputForm/Top", "40");
        }
        auto f = MakeForm();
        // The area without task bars and the like. The window's corner has to lie within it,
        // however far off the stored one was.
        const QRect area = f->screen()->availableGeometry();
        QVERIFY2(area.contains(f->pos()), qPrintable(QString("%1,%2").arg(f->x()).arg(f->y())));
        // Only as far as needed: not moved up (the window's frame, once shown, may stand above its top).
        QVERIFY2(qAbs(f->y() - 40) <= FrameMargins(f.get()).top(), qPrintable(QString::number(f->y())));
    }

    // Histories opened read-only: they are shown, copied and exported, but nothing stores, deletes or
    // imports records.
    void readOnlyHistoriesCannotChange() {
        AddSampleDraws(FLink->history);
        // Set before the window is made, since the title and the buttons depend on it.
        FLink->readOnly = true;
        auto f = MakeForm();
        QVERIFY(f->windowTitle().contains("読み取り専用"));
        QVERIFY(!f->findChild<QPushButton*>("UpdateBtn")->isEnabled());
        QVERIFY(!f->findChild<QToolButton*>("OpenBtn")->isEnabled());
        QVERIFY(!f->findChild<QAction*>("DataImport")->isEnabled());
        // New only fills the boxes and stores nothing, so it stays available.
        QVERIFY(f->findChild<QPushButton*>("NewBtn")->isEnabled());

        auto* view = f->findChild<QTableView*>("Num3List");
        SelectRows(view, {1}, 1);
        view->setFocus();
        f->DataMenuClick();
        QVERIFY(!f->findChild<QAction*>("DataDel")->isEnabled());
        // The Delete key goes to the view and not through the menu, so a greyed menu item alone
        // does not show that it is blocked.
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(FLink->history.NumList3.Count(), 5);

        const QString path = FDir.filePath("in.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1240,  123,  95000\r\n");
        // Closed so that the data is in the file. The refusal below must come from the read-only
        // state and not from an empty file.
        file.close();
        // Calling the import directly gets round the disabled button and menu item; it must refuse
        // by itself, and without a message.
        QVERIFY(!f->ImportFile(path, ifCsv));
        QCOMPARE(FLink->history.NumList3.Count(), 5);
        QCOMPARE(FLink->dataChanged, 0);
        QVERIFY(FRec->messages.empty());

        // Writing to another file does not change the histories, so it is allowed.
        QVERIFY(f->ExportFile(FDir.filePath("out.csv"), ifCsv));
        QVERIFY(QFile::exists(FDir.filePath("out.csv")));
        // The export has a menu item of its own, since the import button is greyed; nothing to undo.
        auto* exportItem = f->findChild<QAction*>("DataExport");
        QVERIFY(exportItem->isEnabled());
        const QString menuPath = FDir.filePath("menu.txt");
        // Takes the place of the dialog and returns the file a user would have chosen.
        f->RunFileDialog = [&](QFileDialog&) { return menuPath; };
        exportItem->trigger();
        QVERIFY(QFile::exists(menuPath));
        QVERIFY(!f->findChild<QAction*>("DataUndo")->isEnabled());
        QCOMPARE(FLink->dataChanged, 0);
    }

    void settingsPersist() {
        {
            // Not shown, so no window system moves it or adds a frame before the position is saved
            // and compared.
            auto f = MakeForm(false);
            const TInputWidgets w(*f);
            // DefPos off makes the next window use the saved position instead of the default one.
            ChangeSettings(*f, [&](auto& s) { s.DefPos = false; });
            ChangeSettings(*f, [&](auto& s) { s.ColFocusLabel = 0x0000FF; });
            // The colours have red in the lowest byte: 0x00FF00 is green, 0xFF0000 blue, 0x00FFFF
            // yellow and 0x800000 a dark blue. Each setting gets a different one, so two that were
            // mixed up would show.
            ChangeSettings(*f, [&](auto& s) { s.ColEdit = 0x00FF00; });
            ChangeSettings(*f, [&](auto& s) { s.ColEditText = 0xFF0000; });
            ChangeSettings(*f, [&](auto& s) { s.ColList = 0x00FFFF; });
            ChangeSettings(*f, [&](auto& s) { s.ColListText = 0x800000; });
            ChangeSettings(*f, [&](auto& s) { s.GridLines = false; });
            f->ApplySettings();
            QVERIFY(!w.Num3List->showGrid());
            // Moved after the settings are applied, so that this is the position that gets saved.
            f->move(140, 70);
            f->SaveSettings();
        }
        {
            QSettings ini(FIni, QSettings::IniFormat);
            // Colours are stored as decimal numbers, here 65280, and switches as 0 or 1. Files
            // already written depend on these keys and forms; the grid lines' key is not named
            // like the field.
            QCOMPARE(ini.value("InputForm/ColEdit").toString(), QString::number(0x00FF00));
            QCOMPARE(ini.value("InputForm/DispGridLines").toString(), QString("0"));
            QCOMPARE(ini.value("InputForm/DefPos").toString(), QString("0"));
        }
        auto f = MakeForm(false);
        const TInputWidgets w(*f);
        QVERIFY(!f->Settings().DefPos);
        // A move and its stored copy have to give the same position back, with no shift from one
        // run to the next.
        QCOMPARE(f->pos(), QPoint(140, 70));
        QVERIFY(!w.Num3List->showGrid() && !w.Num4List->showGrid());
        QCOMPARE(Base(w.Order), QColor(Qt::green));
        QCOMPARE(w.Order->palette().color(QPalette::Text), QColor(Qt::blue));
        QCOMPARE(Base(w.Num4List), QColor(Qt::yellow));
        QCOMPARE(w.Num4List->palette().color(QPalette::Text), QColor(0, 0, 0x80));
        QCOMPARE(f->Settings().ColFocusLabel, 0x0000FF);
    }

    // The import and export dialogs, reached by the button (Ctrl+Alt for the export) and by the menu:
    // the supported files first, the start in the folder used last (the documents before), and a
    // proposed name for the export.
    void fileDialogs_data() {
        QTest::addColumn<bool>("exporting");
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("proposed");
        const QStringList importFilters = {"ｻﾎﾟｰﾄされているﾌｧｲﾙ (*.wtd *.csv *.txt)",
                                           "ﾅﾝﾊﾞｰｽﾞ快走ﾃﾞｰﾀ形式ﾌｧｲﾙ(*.wtd)", "ｶﾝﾏ区切りﾌｧｲﾙ(*.csv)",
                                           "ｽﾍﾟｰｽ区切りﾌｧｲﾙ(*.txt)"};
        // The export offers two of the three formats; ".wtd" can only be read.
        const QStringList exportFilters = {"ｶﾝﾏ区切りﾌｧｲﾙ(*.csv)", "ｽﾍﾟｰｽ区切りﾌｧｲﾙ(*.txt)"};
        QTest::newRow("import") << false << false << 0 << "ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ" << importFilters << "";
        QTest::newRow("import by the menu") << false << true << 0 << "ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ" << importFilters << "";
        // The proposed name holds the game of the active page, so the rows use different pages.
        QTest::newRow("export with Ctrl+Alt")
            << true << false << 0 << "ﾃﾞｰﾀのｴｸｽﾎﾟｰﾄ" << exportFilters << "ナンバーズ3.csv";
        QTest::newRow("export by the menu, Numbers 4")
            << true << true << 1 << "ﾃﾞｰﾀのｴｸｽﾎﾟｰﾄ" << exportFilters << "ナンバーズ4.csv";
    }
    void fileDialogs() {
        QFETCH(bool, exporting);
        QFETCH(bool, byMenu);
        QFETCH(int, page);
        QFETCH(QString, title);
        QFETCH(QStringList, filters);
        QFETCH(QString, proposed);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        w.PageControl->setCurrentIndex(page);
        // Ctrl alone stays set for the other rows: the button must still open the import, and the
        // menu items must not depend on the keys.
        SetModifierOverride(exporting && !byMenu ? Qt::ControlModifier | Qt::AltModifier
                                                 : Qt::ControlModifier);
        auto open = [&] {
            if (byMenu)
                (exporting ? w.DataExport : w.DataImport)->trigger();
            else
                w.OpenBtn->click();
        };
        int runs = 0;
        QString folder;
        // Runs instead of showing the dialog and gets it fully set up, so its settings can be
        // read.
        f->RunFileDialog = [&](QFileDialog& d) {
            ++runs;
            // A failed QCOMPARE returns without a value, which a function returning QString cannot
            // do. The inner function without a result takes that return.
            [&] {
                QCOMPARE(d.windowTitle(), title);
                QCOMPARE(d.nameFilters(), filters);
                QCOMPARE(d.acceptMode(), exporting ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
                QCOMPARE(d.fileMode(), exporting ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
                // Added to a name typed without an extension. It is ".txt" although the proposed
                // name ends in ".csv".
                QCOMPARE(d.defaultSuffix(), exporting ? QString("txt") : QString());
                QVERIFY(!d.testOption(QFileDialog::DontConfirmOverwrite));
                if (!proposed.isEmpty())
                    QCOMPARE(QFileInfo(d.selectedFiles().value(0)).fileName(), proposed);
            }();
            folder = d.directory().absolutePath();
            // An empty path means that the dialog was cancelled; nothing may be written or
            // reported then.
            return QString(); // cancelled
        };
        open();
        QCOMPARE(runs, 1);
        // Nothing has been used yet, so the start is what StartFolder gives for an empty path.
        QCOMPARE(folder, QDir(StartFolder(QString())).absolutePath());
        QVERIFY(FRec->messages.empty());
        QCOMPARE(FLink->dataChanged, 0);
        // An unknown extension only beeps; the dialog then starts in that file's folder, also in the
        // next run.
        QDir(FDir.path()).mkdir("sub");
        // Neither the import nor the export knows ".dat", so this path must lead to no file and no
        // change.
        f->RunFileDialog = [this](QFileDialog&) { return FDir.filePath("sub/draws.dat"); };
        open();
        QCOMPARE(FRec->beeps(), 1);
        // The beep is the only thing recorded, so no message came with it.
        QCOMPARE(FRec->messages.size(), size_t(1));
        QVERIFY(!QFile::exists(FDir.filePath("sub/draws.dat")));
        f->SaveSettings();
        // A second window reads what the first one has just saved, so it stands for the next run
        // of the program.
        auto again = MakeForm();
        again->RunFileDialog = [&](QFileDialog& d) {
            folder = d.directory().absolutePath();
            return QString();
        };
        again->OpenBtnClick();
        // The folder is remembered even though the file in it was refused.
        QCOMPARE(folder, QDir(FDir.filePath("sub")).absolutePath());
    }

    void importIntoBothViews() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // Gives the two views different sort choices, so that a shared one would show after the
        // import.
        w.FigBtn->click(); // the Numbers 3 view sorted by winning number
        const QString path = FDir.filePath("mixed.csv");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Four records and one comment: 1240 and 1241 are new Numbers 3 draws, 603 is a new
            // Numbers 4 draw and 1232 exists already. That makes 5 + 2 = 7 and 3 + 1 = 4 records.
            file.write("// draws\r\n"
                       "1240, 500, 70000\r\n"
                       "603, 0120, 900000\r\n"
                       "1232, 046, 125000\r\n" // replaces draw 1232, keeps its row
                       "1241, 333, 60000\r\n");
        }
        f->RunFileDialog = [&](QFileDialog&) { return path; };
        w.OpenBtn->click();
        QCOMPARE(FRec->informations(), std::vector<std::string>({"4個のデータを読み込みました。"}));
        QCOMPARE(FRec->beeps(), 1);
        QVERIFY(FRec->warnings().empty());
        QCOMPARE(FLink->history.NumList3.Count(), 7);
        QCOMPARE(FLink->history.NumList4.Count(), 4);
        QCOMPARE(w.Num3Model->rowCount(), 7);
        QCOMPARE(w.Num4Model->rowCount(), 4);
        // Each view re-sorted by its own choice, its last imported row selected.
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1234, 1232, 1230, 1241, 1240, 1231, 1233}));
        QCOMPARE(ViewOrders(w.Num4Model), QList<int>({600, 601, 602, 603}));
        QCOMPARE(w.Num3List->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(w.Num3List->selectionModel()->selectedRows().first().row(), 3);
        QCOMPARE(w.Num4List->selectionModel()->selectedRows().first().row(), 3);
        // The last record was of Numbers 3, so its page is active with the focus in its view; the boxes show
        // that page's selected record, and the other page's when it is shown (its Mini box empty).
        QCOMPARE(w.PageControl->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), w.Num3List);
        QCOMPARE(w.Order->text(), QString("1241"));
        QCOMPARE(w.Fig->text(), QString("333"));
        // 333 has equal digits, and Mini is a tenth of the 60000 from the file.
        QCOMPARE(w.Mini->text(), QString("6000"));
        w.PageControl->setCurrentIndex(1);
        QCOMPARE(w.Order->text(), QString("603"));
        QCOMPARE(w.Fig->text(), QString("0120"));
        QCOMPARE(w.Mini->text(), QString());
        w.PageControl->setCurrentIndex(0);
        QCOMPARE(w.Order->text(), QString("1241"));
        QCOMPARE(RowTexts(w.Num3Model, w.Num3Model->FindRow(1232)).mid(0, 3),
                 QStringList({"第1232回", "046", "125,000"}));
        // The same number as the records stored, the replaced one included.
        QCOMPARE(FLink->dataChanged, 4);
    }

    void importOfTheSelectedDrawShowsTheNewRecord() {
        // The row selected at the end of an import is loaded into the boxes also when it was already the
        // only selected row (its record has just been replaced).
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        w.PageControl->setCurrentIndex(1);
        SelectRows(w.Num4List, {1}, 1);
        QCOMPARE(w.Order->text(), QString("601"));
        // Overwrites the loaded amount, so the box can only be right at the end if the record is
        // loaded again. The selection does not change here, so no change of it would do that.
        w.Straight->setText("1");
        const QString path = FDir.filePath("again.csv");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The Numbers 4 draw comes last, so its page is the active one after the import.
            file.write("1233, 901, 95000\r\n601, 5555, 800000\r\n");
        }
        f->RunFileDialog = [&](QFileDialog&) { return path; };
        f->OpenBtnClick();
        QCOMPARE(FRec->informations(), std::vector<std::string>({"2個のデータを読み込みました。"}));
        QCOMPARE(w.Num4List->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(w.Num4List->selectionModel()->selectedRows().first().row(), 1);
        QCOMPARE(w.Order->text(), QString("601"));
        QCOMPARE(w.Straight->text(), QString("800000"));
    }

    void importShowsItsProgress() {
        // Refreshing after every record: the progress bar appears and is full under the summary message,
        // and is gone when the import is over.
        struct TRestore {
            int saved = TInputForm::ImportRefreshMs;
            ~TRestore() { TInputForm::ImportRefreshMs = saved; }
        } restore;
        // With no interval to wait for, even an import of three lines reaches the point where the
        // bar is shown.
        TInputForm::ImportRefreshMs = 0;
        auto f = MakeForm();
        const TInputWidgets w(*f);
        const QString path = FDir.filePath("progress.csv");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("1, 123, 1000\r\n2, 0456, 2000\r\n3, 789, 3000\r\n");
        }
        // Runs a check at the moment the summary is given, while the bar still exists; after the
        // import there would be nothing left to look at.
        struct TSpy : TRecordingMessages {
            std::function<void()> onInformation;
            void Information(std::string_view text) override {
                onInformation();
                TRecordingMessages::Information(text);
            }
        } spy;
        bool checked = false;
        // A failed check returns from this function alone, so checked is set at the very end and
        // tested outside. It also shows that the function was called at all.
        spy.onInformation = [&] {
            auto* bar = f->findChild<QProgressBar*>("ImportProgress");
            QVERIFY(bar);
            QVERIFY(bar->isVisible());
            // Value and maximum are equal, so the bar is full; for this file both are 3.
            QCOMPARE(bar->maximum(), 3);
            QCOMPARE(bar->value(), 3);
            checked = true;
        };
        f->RunFileDialog = [&](QFileDialog&) { return path; };
        f->OpenBtnClick();
        QVERIFY(checked);
        // Read from spy and not from FRec, because the recorder made last receives the messages.
        QCOMPARE(spy.informations(), std::vector<std::string>({"3個のデータを読み込みました。"}));
        QVERIFY(!f->findChild<QProgressBar*>("ImportProgress"));
        // The last record, with 789, is a Numbers 3 draw.
        QCOMPARE(w.PageControl->currentIndex(), 0);
        QCOMPARE(w.Num3Model->rowCount(), 2);
        QCOMPARE(w.Num4Model->rowCount(), 1);
    }

    void importStoppedByABadField() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        const QString path = FDir.filePath("bad.txt");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The second line has a Straight that is no whole number and stops the import; the
            // third is never stored. In the first, the comma in 60,000 is a thousands comma, as
            // this is a ".txt" file.
            file.write("1000  555  60,000\r\n1001  556  1.5\r\n1002  557  1\r\n");
        }
        f->RunFileDialog = [&](QFileDialog&) { return path; };
        f->OpenBtnClick();
        QCOMPARE(FRec->warnings(), std::vector<std::string>({"第1001回のデータの読み込みに失敗しました。"}));
        // A stopped import gives its warning in place of the summary, not both.
        QVERIFY(FRec->informations().empty());
        // The draw read before stays stored and shown, at the end of the view until the next sort.
        QCOMPARE(ViewOrders(w.Num3Model), QList<int>({1230, 1231, 1232, 1233, 1234, 1000}));
        QCOMPARE(FLink->history.NumList3.Count(), 6);
        QCOMPARE(FLink->dataChanged, 1);
    }

    void exportTheActivePage() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // With these keys held, the open button exports instead of importing.
        SetModifierOverride(Qt::ControlModifier | Qt::AltModifier);
        const QString path = FDir.filePath("n4.csv");
        // Makes sure that the file read below was written by this export.
        QFile::remove(path);
        f->RunFileDialog = [&](QFileDialog&) { return path; };
        w.PageControl->setCurrentIndex(1);
        f->OpenBtnClick();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("600,  1234,  900000,  37500,  468700,  18700\r\n"));
        // One line for each of the three Numbers 4 draws, and no heading.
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

    // 元に戻す (Ctrl+Z) puts the histories back as they were before the last change, through each
    // view's model (rows and list change together), counts as a change, and selects the draws the
    // change replaced or removed. There is one step: a second undo does nothing.
    void undoTheLastChange_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("selected"); // draw numbers selected after the undo
        QTest::addColumn<QString>("shown");       // the 回数 box after the undo
        QTest::addColumn<QList<int>>("order");    // the view's rows after the undo
        // The view's order by winning number: 012, 045, 123, 777, 901.
        const QList<int> byFig = {1234, 1232, 1230, 1231, 1233};
        // Storing the newest draw has turned the view back to draw order.
        QTest::newRow("a new draw, Ctrl+Z in 番号")
            << "store new" << QList<int>() << "" << QList<int>({1230, 1231, 1232, 1233, 1234});
        // The undone draw has its old record back and is the single selected row, so its values
        // are in the boxes.
        QTest::newRow("a correction") << "store replace" << QList<int>({1232}) << "1232" << byFig;
        // Three rows come back selected together, so the boxes stay empty.
        QTest::newRow("a deletion of three rows")
            << "delete" << QList<int>({1231, 1232, 1233}) << "" << byFig;
        // Of the two Numbers 3 draws in the file, 1240 was new and disappears again; 1232 was
        // replaced and is the one selected.
        QTest::newRow("an import into both games") << "import" << QList<int>({1232}) << "1232" << byFig;
    }
    void undoTheLastChange() {
        QFETCH(QString, change);
        QFETCH(QList<int>, selected);
        QFETCH(QString, shown);
        QFETCH(QList<int>, order);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        QApplication::setActiveWindow(f.get());
        // Taken as text before the change, so that every value of every record can be compared
        // afterwards.
        const QStringList before3 = Records(FLink->history.NumList3);
        const QStringList before4 = Records(FLink->history.NumList4);
        w.FigBtn->click(); // the view sorted by winning number, kept through the undo
        // Filling and sorting the views is no change of the data, so there is nothing to undo yet.
        QVERIFY(!w.DataUndo->isEnabled());
        if (change == "store new") {
            TypeEntry(*f, "1235", "468", "50000");
            w.UpdateBtn->click();
            QCOMPARE(QApplication::focusWidget(), w.Fig);
        } else if (change == "store replace") {
            TypeEntry(*f, "1232", "046", "125000");
            w.UpdateBtn->click();
        } else if (change == "delete") {
            // In winning number order rows 1, 3 and 4 are draws 1232, 1231 and 1233.
            SelectRows(w.Num3List, {1, 3, 4}, 4);
            w.Num3List->setFocus();
            QTest::keyClick(w.Num3List, Qt::Key_Delete);
        } else {
            const QString path = FDir.filePath("both.csv");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A new draw and a replaced one for each game, so the undo has to remove records and
            // bring others back in both lists.
            file.write("603, 0120, 900000\r\n600, 1234, 1\r\n1240, 500, 70000\r\n1232, 046, 125000\r\n");
            file.close();
            QVERIFY(f->ImportFile(path, ifCsv));
        }
        // Makes sure that the change took place, or the comparison after the undo would prove
        // nothing.
        QVERIFY(Records(FLink->history.NumList3) != before3);
        // The kinds of change need not be counted alike, so the undo is measured from here.
        const int changes = FLink->dataChanged;
        QVERIFY(changes > 0);
        QVERIFY(w.DataUndo->isEnabled());

        // The focus is in an edit box, and a QLineEdit has an undo of its own on Ctrl+Z. The key
        // must still undo the stored draw.
        if (change == "store new")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        else
            w.DataUndo->trigger();
        QCOMPARE(Records(FLink->history.NumList3), before3);
        // Compared for every kind of change, so an undo that disturbed the other game would fail
        // as well.
        QCOMPARE(Records(FLink->history.NumList4), before4);
        QCOMPARE(FLink->dataChanged, changes + 1);
        QCOMPARE(w.Num3Model->rowCount(), 5);
        QCOMPARE(w.Num4Model->rowCount(), 3);
        QCOMPARE(ViewOrders(w.Num3Model), order);
        // The original values of the draw that two of the changes replace: 045 and 120,000.
        QCOMPARE(RowTexts(w.Num3Model, w.Num3Model->FindRow(1232)).mid(0, 3),
                 QStringList({"第1232回", "045", "120,000"}));
        QList<int> rows;
        // Turned into draw numbers, because the rows depend on the sort.
        for (const QModelIndex& index : w.Num3List->selectionModel()->selectedRows())
            rows << w.Num3Model->RowOrder(index.row());
        // selectedRows promises no order, so the numbers are sorted before the comparison.
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, selected);
        QCOMPARE(w.Order->text(), shown);
        if (!shown.isEmpty())
            QCOMPARE(w.Straight->text(), QString("120000"));
        // The import has also replaced draw 600 with a Straight of 1; the undo brings its 900000
        // back.
        if (change == "import") {
            // The other game's draw that the import replaced is selected there, shown with its page.
            const QModelIndexList rows4 = w.Num4List->selectionModel()->selectedRows();
            QCOMPARE(rows4.size(), 1);
            QCOMPARE(w.Num4Model->RowOrder(rows4.first().row()), 600);
            w.PageControl->setCurrentIndex(1);
            QCOMPARE(w.Order->text(), QString("600"));
            QCOMPARE(w.Straight->text(), QString("900000"));
        }

        // One step only.
        QVERIFY(!w.DataUndo->isEnabled());
        // Called directly, since the disabled item could not be triggered: the handler itself must
        // do nothing without a stored step.
        f->DataUndoClick();
        QCOMPARE(Records(FLink->history.NumList3), before3);
        QCOMPARE(FLink->dataChanged, changes + 1);
    }

    void undoIsNotOfferedWithoutAChange() {
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // A refused entry, a deletion with nothing selected and an import that stores nothing change
        // nothing to undo.
        TypeEntry(*f, "1235", "12", "1");
        w.UpdateBtn->click();
        w.Num3List->clearSelection();
        f->DeleteItems();
        const QString path = FDir.filePath("none.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("// nothing\r\n");
        file.close();
        // An import that finds no record still succeeds; it just leaves nothing to undo.
        QVERIFY(f->ImportFile(path, ifCsv));
        f->DataMenuClick();
        QVERIFY(!w.DataUndo->isEnabled());
        // After a real change, a later refused one leaves it undoable.
        TypeEntry(*f, "1235", "468", "50000");
        w.UpdateBtn->click();
        // Refused for its one-digit winning number. It must not replace or discard the step kept
        // for draw 1235.
        TypeEntry(*f, "1236", "1", "1");
        w.UpdateBtn->click();
        QVERIFY(w.DataUndo->isEnabled());
        w.DataUndo->trigger();
        // Draw 1235 is gone again, so the step undone was the one that stored it.
        QCOMPARE(FLink->history.NumList3.Count(), 5);
    }

    // Home / End, with or without Ctrl, select the view's first / last row and show it in the boxes;
    // with Shift the selection runs to it from the current row.
    void homeAndEndSelectTheEndRows_data() {
        QTest::addColumn<int>("key");
        // Held as an integer in the table and turned back into keyboard modifiers for the key
        // press.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Home") << int(Qt::Key_Home) << int(Qt::NoModifier) << QList<int>({0}) << 0 << "1230";
        QTest::newRow("End") << int(Qt::Key_End) << int(Qt::NoModifier) << QList<int>({4}) << 4 << "1234";
        QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << QList<int>({0}) << 0
                                   << "1230";
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << QList<int>({4}) << 4
                                  << "1234";
        // Runs from the current row 2 to the last, 4. More than one row is selected, so the boxes
        // are empty.
        QTest::newRow("Shift+End") << int(Qt::Key_End) << int(Qt::ShiftModifier) << QList<int>({2, 3, 4}) << 4
                                   << "";
        // The same upwards, from row 2 to row 0, with Ctrl making no difference.
        QTest::newRow("Shift+Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ShiftModifier | Qt::ControlModifier)
                                         << QList<int>({0, 1, 2}) << 0 << "";
    }
    void homeAndEndSelectTheEndRows() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QList<int>, selected);
        QFETCH(int, current);
        QFETCH(QString, shown);
        AddSampleDraws(FLink->history);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        // Starts in the middle row, so that both ends are a move away and the selection with Shift
        // has a known start.
        SelectRows(w.Num3List, {2}, 2);
        QCOMPARE(w.Order->text(), QString("1232"));
        w.Num3List->setFocus();
        QTest::keyClick(w.Num3List, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QList<int> rows;
        for (const QModelIndex& index : w.Num3List->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        QCOMPARE(rows, selected);
        // The current row has to move along with the selection, or the next key would start from
        // the old place.
        QCOMPARE(w.Num3List->selectionModel()->currentIndex().row(), current);
        QCOMPARE(w.Order->text(), shown);
    }

    // "***" of an unknown payout is drawn as plainly as the amounts beside it: its stars about as tall
    // as the upper half of a digit and centred on the line like the digits, not a small raised mark.
    void unknownPayoutIsReadable() {
        // One row with all amounts known above one with none, so each column has digits to compare
        // the stars with.
        AddDraw(FLink->history, 3, 1230, 468, 50000);
        AddDraw(FLink->history, 3, 1231, 350, -1);
        auto f = MakeForm();
        const TInputWidgets w(*f);
        QCOMPARE(w.Num3Model->index(1, 2).data().toString(), QString("***"));
        // The background of a selected row could be dark enough to be taken for ink.
        w.Num3List->clearSelection();
        // The payout columns, from the Straight to Mini.
        for (int column = 2; column < 7; ++column) {
            const QRect digits = InkOf(w.Num3List, 0, column); // "50,000", "8,300", ...
            const QRect stars = InkOf(w.Num3List, 1, column);
            QVERIFY2(!stars.isEmpty(), qPrintable(QString::number(column)));
            // Doubled instead of halving the other side, which keeps to whole numbers: for digits
            // 9 high the stars need at least 5.
            QVERIFY2(
                stars.height() * 2 >= digits.height(),
                qPrintable(QString("stars %1 high, digits %2").arg(stars.height()).arg(digits.height())));
            // A pixel of difference is allowed, since the centre of a box of even height is
            // rounded.
            QVERIFY2(std::abs(stars.center().y() - digits.center().y()) <= 1,
                     qPrintable(QString("stars centred at %1, digits at %2")
                                    .arg(stars.center().y())
                                    .arg(digits.center().y())));
            // Right-aligned like the amounts.
            QVERIFY(std::abs(stars.right() - digits.right()) <= 2);
        }
    }

    void modelPassesTheTester() {
        THistory h;
        AddSampleDraws(h);
        // The model works on the history's own list: what it stores or removes is stored in or
        // removed from h.
        TNumListModel model(h.NumList3);
        // Watches the model's signals from here on and reports a test failure when rows change
        // without the right announcement.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(model.FillListView());
        QCOMPARE(model.rowCount(), 5);
        // A persistent index follows its record through a sort only if the model moves it along,
        // which a view needs to keep its selection.
        QPersistentModelIndex kept = model.index(0, 2); // draw 1230
        model.SortView(1, 0);
        // By winning number 123 comes after 012 and 045, so draw 1230 has moved from row 0 to row
        // 2.
        QCOMPARE(kept.row(), 2);
        QCOMPARE(model.Item(kept.row())->Order, 1230);
        QCOMPARE(h.NumList3.SortKind, uint8_t(0)); // the list's own fields are put back
        // A new draw gets a row at the end; a correction is shown in the row of its draw.
        auto item = std::make_unique<TNumItem>();
        QVERIFY(item->SetData(h, 3, 1240, 999, {1000, -1, -1, -1, -1}));
        // Goes to the end, row 5, and is not sorted in; 999 would be last in this order anyway.
        QCOMPARE(model.StoreRecord(std::move(item)).Row, 5);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        auto correction = std::make_unique<TNumItem>();
        QVERIFY(correction->SetData(h, 3, 1230, 124, {2000, -1, -1, -1, -1}));
        // The pointer is taken before the record is moved away, to check below that the row shows
        // this very object.
        const TNumItem* corrected = correction.get();
        const TNumListModel::TStored stored = model.StoreRecord(std::move(correction));
        QVERIFY(stored.Stored);
        // The correction keeps the row in which the draw stood, even though the winning number is
        // now 124.
        QCOMPARE(stored.Row, kept.row());
        QCOMPARE(model.Item(stored.Row), corrected);
        // One signal for the changed row and, with the count of 6 below, no added record.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(h.NumList3.Count(), 6);
        // Deleting a row removes its record from the list.
        // (The record itself is freed with its row: only its draw number is looked for afterwards.)
        const int32_t removedOrder = model.Item(1)->Order;
        // Row 1 in this order is draw 1232.
        model.RemoveListItem(1);
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(h.NumList3.Count(), 5);
        for (int i = 0; i < h.NumList3.Count(); ++i)
            QVERIFY(h.NumList3.Items(i)->Order != removedOrder);
        QCOMPARE(model.FindRow(removedOrder), -1);
        // The rows below the removed one have moved up, so draw 1240 goes from row 5 to row 4 and
        // must be found there.
        QCOMPARE(model.FindRow(1240), 4);
        QCOMPARE(model.FindRow(9999), -1);
        QCOMPARE(model.headerData(6, Qt::Horizontal).toString(), QString("ﾐﾆ"));
        TNumListModel model4(h.NumList4);
        // Numbers 4 has the columns 0 to 5; beyond them there is no title, not an empty text.
        QCOMPARE(model4.headerData(6, Qt::Horizontal), QVariant());
    }

    void findRowFollowsEveryChangeOfTheRows() {
        // FindRow must give the first row showing a draw number after appends, sorts, removals and
        // replacements alike (a history file may hold a draw number twice, and out of order).
        THistory h;
        // Makes a Numbers 3 record that differs from the others in nothing but its draw number,
        // since that is all this test looks at.
        auto item = [&](int32_t order) {
            auto record = std::make_unique<TNumItem>();
            record->SetData(h, 3, order, 123, {1000, -1, -1, -1, -1});
            return record;
        };
        // Added to the list directly, without replacing or sorting, so that 5 stands in it twice
        // and 3 comes after it.
        for (int32_t order : {5, 3, 5, 7})
            h.NumList3.Add(item(order)); // as the history file is read
        TNumListModel model(h.NumList3);
        QVERIFY(model.FillListView());
        // The first of the two rows with 5, not the last. This lookup also comes before the append
        // below.
        QCOMPARE(model.FindRow(5), 0);
        // 8 is not in the list yet, so it gets the fifth row, which must be found although the
        // rows have been searched before.
        QCOMPARE(model.StoreRecord(item(8)).Row, 4); // appended after the index was built
        QCOMPARE(model.FindRow(8), 4);
        model.SortView(0, 1); // 8, 7, 5, 5, 3
        QCOMPARE(model.FindRow(8), 0);
        // The two 5s are now in rows 2 and 3, and the upper one counts.
        QCOMPARE(model.FindRow(5), 2);
        model.RemoveListItem(0);
        QCOMPARE(model.FindRow(8), -1);
        // Everything below the removed row moved up by one: 3 from row 4 to row 3.
        QCOMPARE(model.FindRow(3), 3);
        auto seven = item(7);
        const TNumItem* replacement = seven.get();
        // 7 exists, so its record is replaced in row 0, and the rows stay four.
        QCOMPARE(model.StoreRecord(std::move(seven)).Row, 0); // 7, 5, 5, 3
        QCOMPARE(model.Item(0), replacement);
        QCOMPARE(model.FindRow(7), 0);
        // Still the first of the two, now in row 1 after the removal.
        QCOMPARE(model.FindRow(5), 1);
        // After all these changes the view and the list must hold the same number of records.
        QCOMPARE(model.rowCount(), h.NumList3.Count());
    }
};

// Supplies main with a QApplication. The class is defined in this source file, so the code that
// moc generates for it has to be included at the end.
QTEST_MAIN(TInputFormTest)
#include "inputform_test.moc"
