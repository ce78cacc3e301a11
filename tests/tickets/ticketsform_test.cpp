// The purchase journal window on the offscreen platform: its model under QAbstractItemModelTester through
// every change, the entry row, the Delete key and undo, the filter and the totals with 偶然なら, the checks
// following the histories, a board of the prediction window recorded, the CSV list, a journal with a
// line that does not read, a save that fails, the read-only journal and the settings section.

#include "history/history.h"
#include "storage/settings_store.h"
#include "support/fake_mainlink.h"
#include "support/file_bytes.h"
#include "support/find_child.h"
#include "support/history_fixture.h"
#include "support/recording_messages.h"
#include "support/ui_test_env.h"
#include "ui/ticketmodel.h"
#include "ui/ticketsform.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

const std::string Header = "draw,game,type,number,units\r\n";

void Store(THistory& h, int kind, int32_t order, int32_t fig, const std::array<int32_t, 5>& money) {
    QVERIFY(StoreDraw(h, kind, order, fig, money));
}

// The texts of a column, top to bottom.
QStringList Column(const QAbstractItemModel& model, int column) {
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.index(r, column).data().toString();
    return texts;
}

// The journal fixture: Numbers 3 draw 10 is 123 with every payout, 11 is 777, 12 is 456 with no payout
// known; Numbers 4 draw 10 is 1123.
const std::string Fixture = Header + "10,3,box,321,2\r\n"       // hit: 30,000
                                     "10,3,set,132,1\r\n"       // Set-Box: 7,500
                                     "10,4,straight,1123,1\r\n" // hit: 900,000
                                     "12,3,straight,456,1\r\n"  // hit of unknown amount
                                     "11,3,straight,123,3\r\n"  // miss
                                     "13,3,box,123,1\r\n";      // pending

} // namespace

class TTicketsFormTest : public QObject, TWindowTestEnv<TFakeMainLink> {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FData;

    fs::path Folder() const { return fs::path(FData->path().toStdString()); }
    fs::path Journal() const { return Folder() / "Tickets.csv"; }

    std::unique_ptr<TTicketsForm> MakeForm(bool show = true) {
        FLink->dataFolder = Folder();
        return MakeWindow<TTicketsForm>(show);
    }

    // Selects the rows of the table (and makes the first one current).
    static void SelectRows(TTicketsForm& f, std::initializer_list<int> rows) {
        auto* table = Child<QTableView>(&f, "TicketTable");
        table->clearSelection();
        bool first = true;
        for (int row : rows) {
            const QModelIndex index = table->model()->index(row, 0);
            if (first)
                table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                    QItemSelectionModel::Rows);
            else
                table->selectionModel()->select(index,
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            first = false;
        }
    }

private slots:
    void initTestCase() { StartSuite(); }
    void init() {
        StartTest();
        FData = std::make_unique<QTemporaryDir>();
        QVERIFY(FData->isValid());
        THistory& h = FLink->history;
        Store(h, 3, 10, 123, {90000, 15000, 52500, 7500, 9000});
        Store(h, 3, 11, 777, {600000, 0, 0, 0, 60000});
        Store(h, 3, 12, 456, {-1, -1, -1, -1, -1});
        Store(h, 4, 10, 1123, {900000, 75000, 487500, 37500, -1});
    }
    void cleanup() {
        FData.reset();
        EndTest();
    }
    void cleanupTestCase() { EndSuite(); }

    // The rows as the issue names the columns, the hits marked with the window's colour.
    void rowsShowTheChecks() {
        WriteBytes(Journal(), Fixture);
        auto f = MakeForm();
        const TTicketModel& m = f->Model();
        QCOMPARE(m.rowCount(), 6);
        QStringList titles;
        for (int c = 0; c < m.columnCount(); ++c)
            titles << m.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, QStringList({"回号", "ゲーム", "種類", "番号", "口数", "購入額", "結果", "当選金"}));
        QCOMPARE(Column(m, TTicketModel::cOrder).first(), QString("第10回"));
        QCOMPARE(Column(m, TTicketModel::cGame),
                 QStringList({"ﾅﾝﾊﾞｰｽﾞ３", "ﾅﾝﾊﾞｰｽﾞ３", "ﾅﾝﾊﾞｰｽﾞ４", "ﾅﾝﾊﾞｰｽﾞ３", "ﾅﾝﾊﾞｰｽﾞ３", "ﾅﾝﾊﾞｰｽﾞ３"}));
        QCOMPARE(Column(m, TTicketModel::cType),
                 QStringList({"ﾎﾞｯｸｽ", "ｾｯﾄ", "ｽﾄﾚｰﾄ", "ｽﾄﾚｰﾄ", "ｽﾄﾚｰﾄ", "ﾎﾞｯｸｽ"}));
        QCOMPARE(Column(m, TTicketModel::cCost), QStringList({"400", "200", "200", "200", "600", "200"}));
        QCOMPARE(Column(m, TTicketModel::cResult),
                 QStringList({"当選", "当選", "当選", "当選（金額不明）", "はずれ", "未抽選"}));
        QCOMPARE(Column(m, TTicketModel::cWon), QStringList({"30,000", "7,500", "900,000", "***", "", ""}));
        const QColor hit = m.index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color();
        QCOMPARE(hit, QColor(0xFF, 0xEC, 0xAA));
        QCOMPARE(m.index(3, 0).data(Qt::BackgroundRole).value<QBrush>().color(), hit);
        QVERIFY(!m.index(4, 0).data(Qt::BackgroundRole).isValid());
        QVERIFY(m.index(1, TTicketModel::cResult).data(Qt::ToolTipRole).toString().contains("ｾｯﾄ(B)"));
        QVERIFY(FRec->messages.empty());
    }

    // The model stays consistent through every kind of change, and the rows follow the journal.
    void modelThroughEveryChange() {
        WriteBytes(Journal(), Fixture);
        auto f = MakeForm();
        TTicketModel& m = f->Model();
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        TTicketFilter numbers3;
        numbers3.Kind = 3;
        m.SetFilter(numbers3);
        QCOMPARE(Column(m, TTicketModel::cNumber), QStringList({"321", "132", "456", "123", "123"}));
        // A Numbers 4 ticket added is not shown; a Numbers 3 one is.
        QVERIFY(m.AddTickets({{20, 4, TTicketType::Box, "1234", 1}, {20, 3, TTicketType::Mini, "07", 1}}));
        QCOMPARE(Column(m, TTicketModel::cNumber), QStringList({"321", "132", "456", "123", "123", "07"}));
        // Rows 1 and 3 go (not next to each other), then come back in their places.
        QVERIFY(m.RemoveRows({3, 1}));
        QCOMPARE(Column(m, TTicketModel::cNumber), QStringList({"321", "456", "123", "07"}));
        QCOMPARE(ReadBytes(Journal()), Header +
                                           "10,3,box,321,2\r\n10,4,straight,1123,1\r\n12,3,straight,456,1\r\n"
                                           "13,3,box,123,1\r\n20,4,box,1234,1\r\n20,3,mini,07,1\r\n");
        QVERIFY(m.Undo());
        QCOMPARE(Column(m, TTicketModel::cNumber), QStringList({"321", "132", "456", "123", "123", "07"}));
        // An edit that takes a ticket out of the filter takes its row away.
        QVERIFY(m.ReplaceTicket(0, {10, 4, TTicketType::Box, "3211", 2}));
        QCOMPARE(Column(m, TTicketModel::cNumber), QStringList({"132", "456", "123", "123", "07"}));
        m.SetFilter({});
        QCOMPARE(m.rowCount(), 8);
        QCOMPARE(m.index(0, TTicketModel::cWon).data().toString(), QString("150,000"));
        // Undo, change by change, back to the file as it was.
        QCOMPARE(m.UndoName(), QString("変更"));
        QVERIFY(m.Undo());
        QCOMPARE(m.UndoName(), QString("追加"));
        QVERIFY(m.Undo());
        QVERIFY(!m.CanUndo());
        QVERIFY(!m.Undo());
        QCOMPARE(ReadBytes(Journal()), Fixture);
        QCOMPARE(m.rowCount(), 6);
        // A draw stored later changes the pending ticket's check.
        Store(FLink->history, 3, 13, 312, {80000, -1, -1, -1, -1});
        m.HistoryChanged();
        QCOMPARE(m.index(5, TTicketModel::cResult).data().toString(), QString("当選"));
        QCOMPARE(m.index(5, TTicketModel::cWon).data().toString(), QString("13,300"));
        m.JournalReloaded();
        QCOMPARE(m.rowCount(), 6);
        QVERIFY(FRec->messages.empty());
    }

    // The entry row: a ticket added with the draw after the newest; refusals change nothing.
    void entryRow_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("line");    // the journal line added, empty for a refusal
        QTest::addColumn<QString>("warning"); // the refusal
        QTest::newRow("n3 box") << 0 << 1 << "123" << 2 << "13,3,box,123,2"
                                << "";
        QTest::newRow("n3 mini") << 0 << 3 << "07" << 1 << "13,3,mini,07,1"
                                 << "";
        QTest::newRow("n4 set") << 1 << 2 << "0012" << 5 << "11,4,set,0012,5"
                                << "";
        QTest::newRow("box of one digit") << 0 << 1 << "777" << 1 << ""
                                          << "数字がすべて同じ番号（777）のﾎﾞｯｸｽは販売されていません";
        QTest::newRow("leading zero missing") << 0 << 0 << "12" << 1 << ""
                                              << "ﾅﾝﾊﾞｰｽﾞ３の番号は3桁で指定してください";
        QTest::newRow("n4 with three digits") << 1 << 0 << "123" << 1 << ""
                                              << "ﾅﾝﾊﾞｰｽﾞ４の番号は4桁で指定してください";
    }
    void entryRow() {
        QFETCH(int, game);
        QFETCH(int, type);
        QFETCH(QString, number);
        QFETCH(int, units);
        QFETCH(QString, line);
        QFETCH(QString, warning);
        auto f = MakeForm();
        auto* gameBox = Child<QComboBox>(f.get(), "GameBox");
        gameBox->setCurrentIndex(game);
        emit gameBox->activated(game);
        auto* typeBox = Child<QComboBox>(f.get(), "TypeBox");
        // Mini is offered for Numbers 3 only.
        QCOMPARE(typeBox->count(), game == 0 ? 4 : 3);
        typeBox->setCurrentIndex(type);
        QCOMPARE(Child<QSpinBox>(f.get(), "OrderBox")->value(), game == 0 ? 13 : 11);
        QTest::keyClicks(Child<QLineEdit>(f.get(), "NumberBox"), number);
        Child<QSpinBox>(f.get(), "UnitsBox")->setValue(units);
        Child<QPushButton>(f.get(), "AddBtn")->click();
        if (line.isEmpty()) {
            QCOMPARE(FRec->warnings(), std::vector<std::string>{warning.toStdString()});
            QVERIFY(!fs::exists(Journal()));
            QCOMPARE(f->Model().rowCount(), 0);
        } else {
            QVERIFY(FRec->messages.empty());
            QCOMPARE(ReadBytes(Journal()), Header + line.toStdString() + "\r\n");
            QCOMPARE(f->Model().rowCount(), 1);
            QVERIFY(Child<QLineEdit>(f.get(), "NumberBox")->text().isEmpty());
        }
    }

    // Delete removes the selected rows at once; 元に戻す puts them back where they were.
    void deleteKeyAndUndo() {
        WriteBytes(Journal(), Fixture);
        auto f = MakeForm();
        auto* table = Child<QTableView>(f.get(), "TicketTable");
        auto* undo = Child<QToolButton>(f.get(), "UndoBtn");
        QVERIFY(!undo->isEnabled());
        SelectRows(*f, {0, 2});
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(ReadBytes(Journal()), Header + "10,3,set,132,1\r\n12,3,straight,456,1\r\n"
                                                "11,3,straight,123,3\r\n13,3,box,123,1\r\n");
        QCOMPARE(f->Model().rowCount(), 4);
        QVERIFY(undo->isEnabled());
        QTest::keyClick(f.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ReadBytes(Journal()), Fixture);
        QCOMPARE(f->Model().rowCount(), 6);
        QVERIFY(!undo->isEnabled());
        // Nothing selected: Delete does nothing.
        table->clearSelection();
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(ReadBytes(Journal()), Fixture);
        QVERIFY(FRec->messages.empty());
    }

    // Choosing a row fills the entry row; 変更 replaces that ticket.
    void editTheSelectedTicket() {
        WriteBytes(Journal(), Fixture);
        auto f = MakeForm();
        QVERIFY(!Child<QPushButton>(f.get(), "ReplaceBtn")->isEnabled());
        SelectRows(*f, {2});
        QCOMPARE(Child<QComboBox>(f.get(), "GameBox")->currentIndex(), 1);
        QCOMPARE(Child<QLineEdit>(f.get(), "NumberBox")->text(), QString("1123"));
        QCOMPARE(Child<QSpinBox>(f.get(), "OrderBox")->value(), 10);
        Child<QSpinBox>(f.get(), "UnitsBox")->setValue(4);
        Child<QPushButton>(f.get(), "ReplaceBtn")->click();
        QVERIFY(ReadBytes(Journal()).find("10,4,straight,1123,4\r\n") != std::string::npos);
        QCOMPARE(f->Model().index(2, TTicketModel::cWon).data().toString(), QString("3,600,000"));
        QVERIFY(f->Undo());
        QCOMPARE(ReadBytes(Journal()), Fixture);
        QVERIFY(FRec->messages.empty());
    }

    // The filter narrows the rows and the totals; 偶然なら stands beside them.
    void filterAndTotals_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("totals");
        QTest::addColumn<QString>("chance");
        // Expected: box 2 x 90, set 90, Numbers 4 straight 90, straight on 777 3 x 600, nothing for the
        // unknown payout.
        QTest::newRow("all")
            << 0 << 0 << 0 << 6
            << "購入額 1,600円　当選金 937,500円　収支 +935,900円　回収率 58593.8%　未抽選 1枚"
               "　金額不明の当選 1枚"
            << "偶然なら 当選金 2,160円　回収率 135.0%";
        QTest::newRow("numbers 4")
            << 2 << 0 << 0 << 1
            << "購入額 200円　当選金 900,000円　収支 +899,800円　回収率 450000.0%　未抽選 0枚"
            << "偶然なら 当選金 90円　回収率 45.0%";
        QTest::newRow("draws 11-12") << 0 << 11 << 12 << 2
                                     << "購入額 800円　当選金 0円　収支 -800円　回収率 0.0%　未抽選 0枚"
                                        "　金額不明の当選 1枚"
                                     << "偶然なら 当選金 1,800円　回収率 225.0%";
        QTest::newRow("pending only")
            << 1 << 13 << 0 << 1 << "購入額 0円　当選金 0円　収支 0円　回収率 －　未抽選 1枚"
            << "偶然なら 当選金 0円　回収率 －";
    }
    void filterAndTotals() {
        QFETCH(int, game);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, rows);
        QFETCH(QString, totals);
        QFETCH(QString, chance);
        WriteBytes(Journal(), Fixture);
        auto f = MakeForm();
        Child<QComboBox>(f.get(), "FilterGameBox")->setCurrentIndex(game);
        Child<QSpinBox>(f.get(), "FromBox")->setValue(from);
        Child<QSpinBox>(f.get(), "ToBox")->setValue(to);
        QCOMPARE(f->Model().rowCount(), rows);
        QCOMPARE(Child<QLabel>(f.get(), "TotalsLabel")->text(), totals);
        QCOMPARE(Child<QLabel>(f.get(), "ChanceLabel")->text(), chance);
    }

    // Units are a count and amounts are yen: both with their digits grouped, in the rows and the totals.
    void countsAndAmountsGrouped() {
        WriteBytes(Journal(), Header + "11,3,straight,123,1500\r\n");
        auto f = MakeForm();
        QCOMPARE(f->Model().index(0, TTicketModel::cUnits).data().toString(), QString("1,500"));
        QCOMPARE(f->Model().index(0, TTicketModel::cCost).data().toString(), QString("300,000"));
        QCOMPARE(Child<QLabel>(f.get(), "TotalsLabel")->text(),
                 QString("購入額 300,000円　当選金 0円　収支 -300,000円　回収率 0.0%　未抽選 0枚"));
    }

    // A draw stored, replaced or deleted in the histories reaches the checks and totals.
    void followsTheHistories() {
        WriteBytes(Journal(), Fixture);
        auto f = MakeForm();
        auto* totals = Child<QLabel>(f.get(), "TotalsLabel");
        QVERIFY(totals->text().endsWith("未抽選 1枚　金額不明の当選 1枚"));
        // Draw 13 stored: the pending Box 123 hits 312.
        Store(FLink->history, 3, 13, 312, {80000, -1, -1, -1, -1});
        // Draw 12 replaced with its payouts known.
        Store(FLink->history, 3, 12, 456, {95000, -1, -1, -1, -1});
        f->HistoryChanged();
        f->HistoryChanged(); // several changes in one turn are taken together
        QTRY_COMPARE(f->Model().index(5, TTicketModel::cResult).data().toString(), QString("当選"));
        QCOMPARE(f->Model().index(3, TTicketModel::cWon).data().toString(), QString("95,000"));
        QVERIFY(totals->text().endsWith("未抽選 0枚"));
        // The entry row's draw moves on to the draw after the new newest.
        QCOMPARE(Child<QSpinBox>(f.get(), "OrderBox")->value(), 14);
        // Draw 10 of Numbers 4 deleted: its ticket is pending again.
        FLink->history.NumList4.Clear();
        f->HistoryChanged();
        QTRY_COMPARE(f->Model().index(2, TTicketModel::cResult).data().toString(), QString("未抽選"));
    }

    // The prediction board: after the question, one unit of each ticket the board buys.
    void recordBoard_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("board");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("lines");
        QTest::newRow("box, one digit repeated and a repeat left out")
            << 3 << int(TTicketType::Box) << QStringList({"123", "777", "321", "456"}) << true
            << "第20回 ﾅﾝﾊﾞｰｽﾞ３ ﾎﾞｯｸｽの予想 2枚（各1口、計400円）を購入記録に加えますか？\n\n123 456"
            << "20,3,box,123,1\r\n20,3,box,456,1\r\n";
        QTest::newRow("mini, the last two digits")
            << 3 << int(TTicketType::Mini) << QStringList({"*17", "*21"}) << true
            << "第20回 ﾅﾝﾊﾞｰｽﾞ３ ﾐﾆの予想 2枚（各1口、計400円）を購入記録に加えますか？\n\n17 21"
            << "20,3,mini,17,1\r\n20,3,mini,21,1\r\n";
        QTest::newRow("numbers 4 straight, answered no")
            << 4 << int(TTicketType::Straight) << QStringList({"0123", "4567"}) << false
            << "第20回 ﾅﾝﾊﾞｰｽﾞ４ ｽﾄﾚｰﾄの予想 2枚（各1口、計400円）を購入記録に加えますか？\n\n0123 4567"
            << "";
    }
    void recordBoard() {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(QStringList, board);
        QFETCH(bool, answer);
        QFETCH(QString, question);
        QFETCH(QString, lines);
        auto f = MakeForm();
        FRec->yesNoAnswers.push_back(answer);
        std::vector<std::string> numbers;
        for (const QString& n : board)
            numbers.push_back(n.toStdString());
        QCOMPARE(f->RecordBoard(kind, static_cast<TTicketType>(type), 20, numbers), answer);
        QCOMPARE(FRec->texts(TRecordedMessage::AskYesNo), std::vector<std::string>{question.toStdString()});
        if (answer) {
            QCOMPARE(ReadBytes(Journal()), Header + lines.toStdString());
            // The rows recorded are selected.
            QCOMPARE(Child<QTableView>(f.get(), "TicketTable")->selectionModel()->selectedRows().size(),
                     int(lines.count("\r\n")));
        } else
            QVERIFY(!fs::exists(Journal()));
    }

    void exportCsv() {
        WriteBytes(Journal(), Fixture);
        auto f = MakeForm();
        Child<QComboBox>(f.get(), "FilterGameBox")->setCurrentIndex(1);
        Child<QSpinBox>(f.get(), "ToBox")->setValue(11);
        const QString file = FDir.filePath("list.csv");
        f->SetFileChooser([&file](QFileDialog&) { return file; });
        Child<QPushButton>(f.get(), "CsvBtn")->click();
        QCOMPARE(ReadBytes(fs::path(file.toStdString())),
                 std::string("draw,game,type,number,units,cost,status,won\r\n"
                             "10,3,box,321,2,400,hit,30000\r\n"
                             "10,3,set,132,1,200,hit,7500\r\n"
                             "11,3,straight,123,3,600,miss,0\r\n"));
    }

    // A line that does not read is named when the window opens; the rest is shown, and the first save
    // keeps the original.
    void journalWithALineThatDoesNotRead() {
        const std::string original = Header + "10,3,box,321,2\r\n10,3,box,777,1\r\n";
        WriteBytes(Journal(), original);
        auto f = MakeForm();
        QCOMPARE(FRec->warnings().size(), size_t(1));
        QVERIFY(FRec->warnings()[0].find("（Tickets.csv の 3 行目）") != std::string::npos);
        QCOMPARE(f->Model().rowCount(), 1);
        FRec->clear();
        QVERIFY(f->Model().AddTickets({{14, 3, TTicketType::Straight, "999", 1}}));
        QCOMPARE(ReadBytes(Folder() / "Tickets.csv.bak2"), original);
        QCOMPARE(FRec->informations().size(), size_t(1));
    }

    // A journal another program rewrote is not overwritten: the change is refused with its message and
    // the rows stay as the file was read.
    void failedSaveChangesNothing() {
        WriteBytes(Journal(), Fixture);
        auto f = MakeForm();
        const std::string edited = Fixture + "30,3,box,123,1\r\n";
        WriteBytes(Journal(), edited);
        SelectRows(*f, {0});
        auto* table = Child<QTableView>(f.get(), "TicketTable");
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(FRec->errors().size(), size_t(1));
        QCOMPARE(f->Model().rowCount(), 6);
        QVERIFY(!Child<QToolButton>(f.get(), "UndoBtn")->isEnabled());
        QCOMPARE(ReadBytes(Journal()), edited);
        // Asked whether to read the other program's version: No keeps the window as it was, Yes reads it,
        // and the change can then be made on it.
        QCOMPARE(FRec->texts(TRecordedMessage::AskYesNo).size(), size_t(1));
        FRec->yesNoAnswers.push_back(true);
        QVERIFY(!f->DeleteSelected());
        QCOMPARE(f->Model().rowCount(), 7);
        SelectRows(*f, {6});
        QVERIFY(f->DeleteSelected());
        QCOMPARE(ReadBytes(Journal()), Fixture);
    }

    void readOnlyWithTheHistories() {
        WriteBytes(Journal(), Fixture);
        FLink->readOnly = true;
        auto f = MakeForm();
        QCOMPARE(f->windowTitle(), QString("購入記録（読み取り専用）"));
        for (const char* name : {"AddBtn", "ReplaceBtn"})
            QVERIFY(!Child<QPushButton>(f.get(), name)->isEnabled());
        QVERIFY(!Child<QToolButton>(f.get(), "DeleteBtn")->isEnabled());
        SelectRows(*f, {0});
        QVERIFY(!Child<QToolButton>(f.get(), "DeleteBtn")->isEnabled());
        QTest::keyClick(Child<QTableView>(f.get(), "TicketTable"), Qt::Key_Delete);
        QVERIFY(!f->RecordBoard(3, TTicketType::Box, 20, {"123"}));
        QCOMPARE(FRec->warnings(),
                 std::vector<std::string>{"読み取り専用で開いているため、購入記録は変更できません"});
        QCOMPARE(ReadBytes(Journal()), Fixture);
        // Reading and the CSV list still work.
        QCOMPARE(f->Model().rowCount(), 6);
        QVERIFY(f->ExportCsv(FDir.filePath("list.csv")));
    }

    // The settings section: read at creation, the hit colour and 偶然なら applied, written back.
    void settingsSection() {
        {
            TRegIniFile store;
            store.WriteInteger("TicketsForm", "ColHit", 0x00FF00);
            store.WriteInteger("TicketsForm", "DispChance", 0);
            store.WriteInteger("TicketsForm", "FilterGame", 4);
            store.WriteInteger("TicketsForm", "ColHitText", 0x0000FF);
            store.WriteInteger("TicketsForm", "Width", 1500);
            store.WriteInteger("TicketsForm", "DefSize", 1);
        }
        WriteBytes(Journal(), Fixture);
        auto f = MakeForm();
        QCOMPARE(f->Model().rowCount(), 1); // Numbers 4 only
        QCOMPARE(f->Model().index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 0xFF, 0));
        QCOMPARE(f->Model().index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0xFF, 0, 0));
        // The designed size, not the stored one.
        QVERIFY(f->width() < 1500);
        QVERIFY(!Child<QLabel>(f.get(), "ChanceLabel")->isVisible());
        Child<QComboBox>(f.get(), "FilterGameBox")->setCurrentIndex(1);
        f->SaveSettings();
        TRegIniFile store;
        QCOMPARE(store.ReadInteger("TicketsForm", "FilterGame", -1), 3);
        QCOMPARE(store.ReadInteger("TicketsForm", "ColHit", -1), 0x00FF00);
        QCOMPARE(store.ReadInteger("TicketsForm", "Width", -1), f->width());
    }
};

QTEST_MAIN(TTicketsFormTest)
#include "ticketsform_test.moc"
