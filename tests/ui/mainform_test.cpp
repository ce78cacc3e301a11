/*
 * Drives the real main window through start, loading, saving, closing, window switching, help and
 * the settings dialog, and checks what ends up on screen, in the data files and in the settings
 * file. Before each test, init creates a fresh temporary folder and points the settings there, so
 * tests share no files. A test usually writes data or settings first, then starts message
 * recording, then constructs the window, because loading and its warnings happen during
 * construction. Small fake working windows report into vectors of the test object, which makes the
 * order of storing and applying across several windows visible. Tests that simulate a restart
 * destroy the first main window before building the next, since a second one on the same folder
 * opens read-only.
 */
#include "resources/artwork.h"
#include "storage/settings_store.h"
#include "support/find_child.h"
#include "support/lark_pages.h"
#include "support/recording_messages.h"
#include "support/ui_test_env.h"
#include "ui/analyzeform.h"
#include "ui/helpviewer.h"
#include "ui/inputform.h"
#include "ui/inputpage.h"
#include "ui/larkdlg.h"
#include "ui/mainform.h"
#include "ui/platform.h"
#include "ui/predictform.h"
#include "ui/predictpage.h"
#include "ui/settingspage.h"
#include "ui/ticketmodel.h"
#include "ui/ticketsform.h"
#include "ui/windowtable.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <filesystem>
#include <map>
#include <vector>

namespace {
// The first column is the draw and the second the drawn number; the amounts follow. A line for the
// three-digit game has five amounts, a line for the four-digit game has four. The strings carry
// their own line ends, so a file's content is made by simply appending them.
const char* const Line3a = "1001  123  95000  15800  55400  7900  9500\r\n";
const char* const Line3b = "1002  45  90000  15000  52000  7500  9000\r\n";
// 1000 is a well-formed number but one above the largest three-digit value, so it exercises the
// range check, which reports a warning.
const char* const Line3Bad = "1003  1000  90000  15000  52000  7500  9000\r\n";
const char* const Line4a = "2001  1234  900000  37500  450000  18700\r\n";
const char* const Line4b = "2002  9876  800000  33000  400000  16500\r\n";
// 98x6 is not a number at all, so it exercises the parser, which reports an error where the
// out-of-range line gives a warning.
const char* const Line4Bad = "2003  98x6  800000  33000  400000  16500\r\n";

// A working window standing in for the real ones: it records when its settings are stored and applied.
class TFakeForm : public TWorkingForm {
public:
    // The form keeps a reference to the saved list and a bare pointer to the applied list, so both
    // must outlive it; here they are members of the test object. A null applied list is allowed
    // and switches the order log off, while the Applied counter still works.
    TFakeForm(TWindow window, TMainLink& link, std::vector<TWindow>& saved, const QString& ini,
              std::vector<TWindow>* applied = nullptr)
        : TWorkingForm(window, link), FSaved(saved), FIni(ini), FAppliedOrder(applied) {
        resize(200, 150);
    }
    // Logs this window, then looks whether the main section is already on disk. If it is, an extra
    // Main entry lands in the list behind this window, so an exact comparison of the list fails
    // when the main window stores too early. This works only in a test whose settings file had no
    // MainForm/Left before the close.
    void SaveSettings() override {
        FSaved.push_back(Window());
        // The main window stores its own section only after every working window stored its own.
        QSettings raw(FIni, QSettings::IniFormat);
        if (raw.contains("MainForm/Left"))
            FSaved.push_back(TWindow::Main);
    }
    // Counts the calls for this one window and also adds the window to a list shared by all fakes,
    // so a test can check either how often or in which order settings were applied.
    void ApplySettings() override {
        ++Applied;
        if (FAppliedOrder)
            FAppliedOrder->push_back(Window());
    }
    int Applied = 0;

private:
    // A reference and not a copy: the fakes write into one common list, which is what makes their
    // relative order comparable.
    std::vector<TWindow>& FSaved;
    QString FIni;
    std::vector<TWindow>* FAppliedOrder;
};
} // namespace

// Registers the enum with Qt's type system, on which the QList<TWindow> column of envDialogTabs
// relies. It specialises a Qt template and therefore stands at global scope, before the test
// class.
Q_DECLARE_METATYPE(TWindow)

class TMainFormTest : public QObject {
    Q_OBJECT

private:
    // Folder of the current test, holding the data files and the settings file. Assigning a new
    // one in init deletes the previous folder with its contents.
    std::unique_ptr<QTemporaryDir> FDir;
    QString FIni;
    std::vector<TWindow> FSaved;
    std::vector<TWindow> FApplied;
    // Counts how often the fake factory ran for each window. A count that stays at 1 after
    // reopening proves that the existing window was reused.
    std::map<TWindow, int> FCreated;

    std::filesystem::path folder() const { return std::filesystem::path(FDir->path().toStdString()); }
    // Only 3 selects Data3.lkd; any other value gives Data4.lkd.
    QString dataFile(int kind) const { return FDir->filePath(kind == 3 ? "Data3.lkd" : "Data4.lkd"); }
    // Replaces the whole content of the file. QVERIFY returns only from this helper: after a
    // failed open the test is marked as failed, but the calling function still runs on. QVERIFY
    // also needs a function returning void, which is why the checking helpers return nothing.
    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened and an empty file both give an empty array, so a test that must
    // tell them apart asks QFile::exists.
    QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Stores the value as text, the way a hand-edited settings file would hold it, and adds the
    // MainForm section itself. The local QSettings object writes its changes out when it is
    // destroyed at the end, so a main window built afterwards reads the new value.
    void writeIni(const QString& name, const QString& text) {
        QSettings raw(FIni, QSettings::IniFormat);
        raw.setValue("MainForm/" + name, text);
    }
    // Takes the full key with its section, unlike writeIni. A key that is not there gives an empty
    // string, which several tests use to show that nothing has been stored yet.
    QString iniValue(const QString& key) {
        QSettings raw(FIni, QSettings::IniFormat);
        return raw.value(key).toString();
    }
    // Replaces the factories of the given windows; the tests call it before those windows are
    // first opened. Each lambda copies its window but holds a pointer to the test object, whose
    // lists the fakes write to, so the main window must not outlive the test object.
    void addFakeWindows(TMainForm& form, std::initializer_list<TWindow> windows) {
        for (TWindow w : windows)
            form.SetWindowFactory(w, [this, w](TMainLink& link) -> std::unique_ptr<TWorkingForm> {
                ++FCreated[w];
                return std::make_unique<TFakeForm>(w, link, FSaved, FIni, &FApplied);
            });
    }
    // Opens the windows in the given order, which may differ from the order in which the main
    // window later stores or applies them. The check after each one stops the loop at the first
    // window that was not created.
    void openWindows(TMainForm& form, QList<TWindow> windows) {
        for (TWindow w : windows) {
            form.OpenWindow(w);
            QVERIFY(form.WorkingForm(w));
        }
    }
    // Lists the object names of the shown tabs from left to right. Hidden tabs stay in the tab
    // widget and count in its total, so visibility is asked for each index. Object names are used
    // because they do not depend on the displayed titles.
    static QStringList visibleTabs(const TLarkDlg& dlg) {
        QStringList tabs;
        for (int i = 0; i < Child<QTabWidget>(&dlg, "Sheet")->count(); ++i)
            if (Child<QTabWidget>(&dlg, "Sheet")->isTabVisible(i))
                tabs << Child<QTabWidget>(&dlg, "Sheet")->widget(i)->objectName();
        return tabs;
    }
    // Adds one Numbers 3 record and tells the main window, as the data-entry window does.
    void changeData(TMainForm& form) {
        auto item = std::make_unique<TNumItem>();
        // Draw 1010 lies after the draws 1001 and 1002 of the sample lines, so the new record is
        // the last of the list, where expectedData3 looks for it. The number 777 and the amount
        // 120000 are also what the ticket in purchaseJournalFollowsTheHistories is checked
        // against.
        QVERIFY(item->SetData(form.History(), 3, 1010, 777, {120000, -1, -1, -1, -1}));
        item->Owner = &form.History().NumList3;
        // A negative result means that the record was not accepted. Ownership moves into the call,
        // so item must not be used after it.
        QVERIFY(AddToList(std::move(item)) >= 0);
        form.SetDataChanged();
    }

    // Data3.lkd after saving the record of changeData.
    QByteArray expectedData3(TMainForm& form) {
        // Valid only if the file held just Line3a when it was loaded and changeData ran once. The
        // list then has two records: index 0 is the loaded line, expected back byte for byte, and
        // index 2 - 1 = 1 is the added one, formatted by the program's own formatter.
        const TNumList& list = form.History().NumList3;
        return QByteArray(Line3a)
            .append(THistoryFiles::FormatLine(*list[list.Count() - 1], 3).c_str())
            .append("\r\n");
    }

private slots:
    // Qt's test mode sends standard locations to separate test folders, so a run does not touch
    // the settings or data of the user who starts it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Qt Test calls this before each test function and again before each data row. The folder must
    // exist before the settings file is placed in it. The modifier override fixes the keyboard
    // state, because a Shift key really held during the run would change how windows are opened.
    void init() {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        FIni = UseSettingsFileIn(*FDir);
        SetModifierOverride(Qt::NoModifier);
        FSaved.clear();
        FApplied.clear();
        FCreated.clear();
    }
    // Qt Test also calls this after a failed test, so neither the settings path nor the modifier
    // state of one test leaks into the next.
    void cleanup() {
        SetSettingsFileOverride(QString());
        SetModifierOverride(std::nullopt);
    }

    // An empty folder is a normal start: no message, empty histories, defaults in force and no
    // unsaved change. The recorder is built before the window because messages sent during
    // construction have to be caught too.
    void firstRunWithoutFiles() {
        TRecordingMessages rec;
        TMainForm form(folder());
        QVERIFY(rec.messages.empty());
        QCOMPARE(form.windowTitle(), QString("ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ"));
        QCOMPARE(form.History().NumList3.Count(), 0);
        QCOMPARE(form.History().NumList4.Count(), 0);
        QVERIFY(!form.DataChanged());
        QCOMPARE(RegRoot, DefaultRegRoot());
        // Defaults of an empty store.
        QCOMPARE(form.Settings.DefPos, true);
        QCOMPARE(form.Settings.ListCap3, 200);
        QCOMPARE(form.Settings.ListCap4, 200);
        QCOMPARE(form.FlatToolBar(), false);
        QCOMPARE(form.DispToolTips(), true);
        QVERIFY(QFile::exists(FIni)); // opening the store created it
        // Centred on the screen with its frame.
        const QRect area = form.screen()->availableGeometry();
        // For a top-level window pos() is the corner of the frame while size() leaves the frame
        // out. The margins are therefore added to the size before the centres are compared.
        const QRect framed(form.pos(), form.size().grownBy(FrameMargins(&form)));
        // Integer rectangles round their centre, so an odd difference in size can shift it by one
        // pixel; the tolerance of 1 allows for that.
        QVERIFY(qAbs(framed.center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(framed.center().y() - area.center().y()) <= 1);
    }

    // Checks the labels and that each window can be opened, then takes one factory away. Button
    // state, CanOpenWindow and the click handler must agree afterwards: the button is greyed, and
    // calling the handler directly still creates no window.
    void buttonsOfThisBuild() {
        TRecordingMessages rec;
        TMainForm form(folder());
        auto* input = form.findChild<QToolButton*>("InputBtn");
        auto* analyze = form.findChild<QToolButton*>("AnalyzeBtn");
        auto* predict = form.findChild<QToolButton*>("PredictBtn");
        auto* env = form.findChild<QPushButton*>("EnvBtn");
        QVERIFY(input && analyze && predict && env);
        QCOMPARE(input->text(), QString("ﾃﾞｰﾀ入力"));
        QCOMPARE(analyze->text(), QString("ﾃﾞｰﾀ分析"));
        QCOMPARE(predict->text(), QString("結果予想"));
        QCOMPARE(env->text(), QString("設定(&S)"));
        QCOMPARE(form.findChild<QPushButton*>("HelpBtn")->text(), QString("ﾍﾙﾌﾟ(&H)"));
        QCOMPARE(form.findChild<QPushButton*>("CloseBtn")->text(), QString("閉じる(&C)"));
        QVERIFY(input->isEnabled());
        QVERIFY(form.CanOpenWindow(TWindow::Input));
        QVERIFY(analyze->isEnabled());
        QVERIFY(form.CanOpenWindow(TWindow::Analyze));
        QVERIFY(predict->isEnabled());
        QVERIFY(form.CanOpenWindow(TWindow::Predict));
        // The settings dialog exists from the start, hidden.
        QVERIFY(env->isEnabled());
        QVERIFY(form.CanShowLarkDlg());
        QVERIFY(form.LarkDlg());
        QVERIFY(!form.LarkDlg()->isVisible());
        // A window that cannot be opened is not opened, and the main window stays where it is.
        form.SetWindowFactory(TWindow::Analyze, nullptr);
        QVERIFY(!analyze->isEnabled());
        QVERIFY(!form.CanOpenWindow(TWindow::Analyze));
        // Opening a window moves the main window to (0, 0), so a start position away from there
        // makes an unwanted move visible.
        form.move(120, 80);
        form.AnalyzeBtnClick();
        QVERIFY(!form.WorkingForm(TWindow::Analyze));
        QCOMPARE(form.pos(), QPoint(120, 80));
    }

    void picturesStaySharpOnScaledScreens() {
        TMainForm form(folder());
        // The large buttons' icons and the title picture hold pictures painted at 2x.
        auto* input = form.findChild<QToolButton*>("InputBtn");
        QVERIFY(input);
        // Asks for a 32 by 32 icon at a ratio of 2.0, which must give 64 by 64 real pixels.
        const QImage icon = input->icon().pixmap(QSize(32, 32), 2.0).toImage();
        QCOMPARE(icon.size(), QSize(64, 64));
        // Comparing every pixel with a picture painted directly at 2x shows that the icon was not
        // enlarged from a smaller one. Both sides are converted to the same format first, because
        // QImage treats images of different formats as unequal.
        QCOMPARE(
            icon.convertToFormat(QImage::Format_ARGB32),
            PaintToolPicture(TToolPicture::Input, 32, 2.0).toImage().convertToFormat(QImage::Format_ARGB32));
        auto* title = form.findChild<QLabel*>("TitleImage");
        QVERIFY(title);
        QCOMPARE(title->size(), QSize(380, 86));
        QCOMPARE(title->pixmap().devicePixelRatio(), form.devicePixelRatioF());
    }

    // Each row gives the two file contents, the number of records expected from each and the
    // expected messages. Rows with a bad line put a good line before and after it, so the count
    // tells where reading stopped.
    void startWithFiles_data() {
        QTest::addColumn<QByteArray>("data3");
        QTest::addColumn<QByteArray>("data4");
        QTest::addColumn<int>("count3");
        QTest::addColumn<int>("count4");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("both files") << QByteArray(Line3a).append(Line3b) << QByteArray(Line4a).append(Line4b)
                                    << 2 << 2 << QStringList() << QStringList();
        QTest::newRow("only Data4") << QByteArray() << QByteArray(Line4a) << 0 << 1 << QStringList()
                                    << QStringList();
        QTest::newRow("out-of-range number in Data3")
            << QByteArray(Line3a).append(Line3Bad).append(Line3b) << QByteArray(Line4a).append(Line4b) << 1
            << 2 << QStringList{"ファイルの読み込みに失敗しました（Data3.lkd の 2 行目）"} << QStringList();
        QTest::newRow("malformed value in Data4")
            << QByteArray(Line3a) << QByteArray(Line4a).append(Line4Bad).append(Line4b) << 1 << 1
            << QStringList() << QStringList{"入力値が数値ではありません（Data4.lkd の 2 行目）"};
    }
    // Runs one start per row. Messages are compared by kind, because an out-of-range number must
    // arrive as a warning and a malformed one as an error.
    void startWithFiles() {
        QFETCH(QByteArray, data3);
        QFETCH(QByteArray, data4);
        QFETCH(int, count3);
        QFETCH(int, count4);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, errors);
        // An empty column means that Data3.lkd does not exist at all, not that it is an empty
        // file.
        if (!data3.isEmpty())
            writeFile(dataFile(3), data3);
        writeFile(dataFile(4), data4);
        TRecordingMessages rec;
        TMainForm form(folder());
        QCOMPARE(form.History().NumList3.Count(), count3);
        QCOMPARE(form.History().NumList4.Count(), count4);
        QStringList gotWarnings, gotErrors;
        for (const auto& w : rec.warnings())
            gotWarnings << QString::fromStdString(w);
        for (const auto& e : rec.errors())
            gotErrors << QString::fromStdString(e);
        QCOMPARE(gotWarnings, warnings);
        // The sizes are compared first so that indexing gotErrors by the expected list stays in
        // range. Errors are matched by a contained phrase since their text may hold more, while
        // warnings must match exactly.
        QCOMPARE(gotErrors.size(), errors.size());
        for (int i = 0; i < errors.size(); ++i)
            QVERIFY2(gotErrors[i].contains(errors[i]), qPrintable(gotErrors[i]));
        if (count3 > 0)
            QCOMPARE(form.History().NumList3[0]->Fig, 123);
        // A history cut short by a bad line still counts as unchanged, so closing does not offer
        // to write the shortened list over the file.
        QVERIFY(!form.DataChanged());
    }

    // Closing an unchanged window must not touch the data files, yet must store the settings.
    void closeWithoutChangeAsksNothing() {
        const QByteArray d3 = QByteArray(Line3a), d4 = QByteArray(Line4a);
        writeFile(dataFile(3), d3);
        writeFile(dataFile(4), d4);
        // Taken before the window starts. Writing identical bytes again would pass the content
        // comparison, but it would change the modification time.
        const auto stamp = std::filesystem::last_write_time(folder() / "Data3.lkd");
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        QVERIFY(form.close());
        QVERIFY(rec.messages.empty());
        QCOMPARE(readFile(dataFile(3)), d3);
        QCOMPARE(readFile(dataFile(4)), d4);
        QVERIFY(std::filesystem::last_write_time(folder() / "Data3.lkd") == stamp);
        // The MainForm section with all seven values.
        QSettings raw(FIni, QSettings::IniFormat);
        raw.beginGroup("MainForm");
        // The exact count together with the loop over the names proves that these seven keys are
        // there and no others.
        QCOMPARE(raw.childKeys().size(), 7);
        for (const char* key :
             {"DefPos", "Left", "Top", "ListCap3", "ListCap4", "FlatToolBar", "DispToolTips"})
            QVERIFY2(raw.contains(key), key);
        // Booleans are stored as 1 and 0, not as words.
        QCOMPARE(raw.value("DefPos").toString(), QString("1"));
        QCOMPARE(raw.value("ListCap3").toString(), QString("200"));
        QCOMPARE(raw.value("FlatToolBar").toString(), QString("0"));
        QCOMPARE(raw.value("DispToolTips").toString(), QString("1"));
        QCOMPARE(raw.value("Left").toString(), QString::number(form.x()));
        QCOMPARE(raw.value("Top").toString(), QString::number(form.y()));
    }

    // The columns give the answer to the save question, whether writing is made to fail, and the
    // two results: does the window close, and are the files written. The last row shows that a Yes
    // alone is not enough to close.
    void saveQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("writeFails");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes writes both files") << int(TSaveAnswer::Yes) << false << true << true;
        QTest::newRow("no closes without saving") << int(TSaveAnswer::No) << false << true << false;
        QTest::newRow("cancel keeps the window") << int(TSaveAnswer::Cancel) << false << false << false;
        QTest::newRow("yes with a failed write stays open")
            << int(TSaveAnswer::Yes) << true << false << false;
    }
    // Loads one three-digit and two four-digit records, adds one record, and closes with the
    // prepared answer. If the window stays open, a second close without the failure must still
    // save everything.
    void saveQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, writeFails);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        const QByteArray d3 = QByteArray(Line3a), d4 = QByteArray(Line4a).append(Line4b);
        writeFile(dataFile(3), d3);
        writeFile(dataFile(4), d4);
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        changeData(form);
        // Makes the write step report a full disk. The injection stays active until it is reset,
        // which the retry at the end does with TStep::None.
        if (writeFails)
            form.Files().InjectFailure(THistoryFiles::TStep::Write, ENOSPC);
        // Queues the reply for the question that close asks. The question would otherwise need a
        // user, so the answer must be in place before close is called.
        rec.answers = {TSaveAnswer(answer)};
        QCOMPARE(form.close(), closes);
        QCOMPARE(rec.texts(TRecordedMessage::AskSave),
                 std::vector<std::string>{"データが変更されています。保存しますか？"});
        QCOMPARE(rec.errors().size(), size_t(writeFails ? 1 : 0));
        if (written) {
            QCOMPARE(readFile(dataFile(3)), expectedData3(form));
            QCOMPARE(readFile(dataFile(4)), d4);
            // Saving also updates the stored capacities to the record counts: one loaded plus one
            // added gives 2 for the first history, and the two loaded lines give 2 for the second.
            // Without a save this test makes no claim about them.
            QCOMPARE(iniValue("MainForm/ListCap3"), QString("2"));
            QCOMPARE(iniValue("MainForm/ListCap4"), QString("2"));
        } else {
            QCOMPARE(readFile(dataFile(3)), d3);
            QCOMPARE(readFile(dataFile(4)), d4);
        }
        QCOMPARE(form.isVisible(), !closes);
        // Settings are stored only when the window really closes.
        QCOMPARE(iniValue("MainForm/DefPos").isEmpty(), !closes);
        if (!closes) {
            // The data is kept, and the user may try again.
            QCOMPARE(form.History().NumList3.Count(), 2);
            QVERIFY(form.DataChanged());
            form.Files().InjectFailure(THistoryFiles::TStep::None, 0);
            rec.answers = {TSaveAnswer::Yes};
            QVERIFY(form.close());
            QCOMPARE(readFile(dataFile(3)), expectedData3(form));
        }
    }

    // Settings are text, and these rows fix how it is read. Hexadecimal is accepted with either
    // case of the prefix: 0x64 is 100, 0X32 is 50 and 0x10 is 16. Text that is not entirely a
    // number, such as 5o, falls back to the default instead of yielding 5. For booleans, 2 counts
    // as true and yes as false.
    void secondRunReadsStoredSettings_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("cap3");
        QTest::addColumn<QString>("flat");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("listCap3");
        QTest::addColumn<bool>("flatToolBar");
        QTest::newRow("decimal") << "100"
                                 << "50"
                                 << "300"
                                 << "0" << QPoint(100, 50) << 300 << false;
        QTest::newRow("hexadecimal") << "0x64"
                                     << "0X32"
                                     << "0x10"
                                     << "1" << QPoint(100, 50) << 16 << true;
        QTest::newRow("non-numeric") << "abc"
                                     << "5o"
                                     << "abc"
                                     << "yes" << QPoint(TMainForm::DesignedLeft, TMainForm::DesignedTop)
                                     << 200 << false;
        QTest::newRow("boolean 2 is true") << "10"
                                           << "20"
                                           << "-5"
                                           << "2" << QPoint(10, 20) << -5 << true;
    }
    // Simulates a restart. The first window lives in its own block, so it has gone and the data
    // folder is free before the second one is built; otherwise the second would open read-only and
    // add a warning to rec.
    void secondRunReadsStoredSettings() {
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QString, cap3);
        QFETCH(QString, flat);
        QFETCH(QPoint, pos);
        QFETCH(int, listCap3);
        QFETCH(bool, flatToolBar);
        TRecordingMessages rec;
        {
            // First run: stores every value.
            TMainForm first(folder());
            first.show();
            QVERIFY(first.close());
        }
        QCOMPARE(iniValue("MainForm/DefPos"), QString("1"));
        // With DefPos at 1 the window would take its default place, so the stored Left and Top
        // matter only after this is set to 0.
        writeIni("DefPos", "0");
        writeIni("Left", left);
        writeIni("Top", top);
        writeIni("ListCap3", cap3);
        writeIni("FlatToolBar", flat);
        writeIni("DispToolTips", "0");
        TMainForm second(folder());
        QCOMPARE(second.Settings.DefPos, false);
        QCOMPARE(second.pos(), pos);
        QCOMPARE(second.Settings.ListCap3, listCap3);
        // Not changed by hand, so this is the value that the first run stored, which shows that
        // the other edits left it alone.
        QCOMPARE(second.Settings.ListCap4, 200);
        QCOMPARE(second.FlatToolBar(), flatToolBar);
        QCOMPARE(second.DispToolTips(), false);
        QVERIFY(rec.messages.empty()); // an odd capacity preset does not keep the history from loading
    }

    // A position far off every screen (a screen that is gone, a hand-edited value) is pulled back onto
    // the screen, and the reachable position is what the next close stores.
    void positionOffTheScreenIsPulledBack_data() {
        // One row leaves the screen horizontally, one vertically and one in both directions, so
        // each axis is corrected on its own as well as together.
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::newRow("far left") << "-99999"
                                  << "50";
        QTest::newRow("far above") << "100"
                                   << "-99999";
        QTest::newRow("far right and below") << "99999"
                                             << "99999";
    }
    void positionOffTheScreenIsPulledBack() {
        QFETCH(QString, left);
        QFETCH(QString, top);
        writeIni("DefPos", "0");
        writeIni("Left", left);
        writeIni("Top", top);
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        const QRect area = form.screen()->availableGeometry();
        // Only the top left corner is required to lie inside the available area; the check does
        // not ask for the whole window to fit.
        QVERIFY2(area.contains(form.pos()), qPrintable(QString("%1,%2").arg(form.x()).arg(form.y())));
        QVERIFY(form.close());
        QVERIFY(area.contains(QPoint(iniValue("MainForm/Left").toInt(), iniValue("MainForm/Top").toInt())));
    }

    // A lock file that cannot be used guards nothing: the histories are shown read-only, and the
    // warning says why.
    void unusableLockFileOpensTheHistoriesReadOnly() {
        writeFile(dataFile(3), QByteArray(Line3a));
        // A folder with the name of the lock file keeps the program from opening it as a file,
        // which works the same on each platform and needs no change of access rights.
        QVERIFY(QDir(FDir->path()).mkdir("NumLark.lock"));
        TRecordingMessages rec;
        TMainForm form(folder());
        QVERIFY(form.ReadOnly());
        QCOMPARE(form.windowTitle(), QString("ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ（読み取り専用）"));
        QCOMPARE(rec.warnings().size(), size_t(1));
        const QString warning = QString::fromStdString(rec.warnings()[0]);
        QVERIFY2(warning.contains("NumLark.lock") && warning.contains("フォルダーです") &&
                     warning.contains("読み取り専用"),
                 qPrintable(warning));
        QCOMPARE(form.History().NumList3.Count(), 1);
        changeData(form);
        // Construction has already recorded its warning, so the list is cleared before the close.
        // Yes is queued on purpose: if the question were asked after all, the data could be
        // written and the file comparison would fail as well.
        rec.clear();
        rec.answers = {TSaveAnswer::Yes};
        form.show();
        QVERIFY(form.close());
        QVERIFY(rec.texts(TRecordedMessage::AskSave).empty());
        QCOMPARE(readFile(dataFile(3)), QByteArray(Line3a));
    }

    // A second program on the same data folder: it says so, shows the histories and never writes them.
    void secondInstanceOpensTheHistoriesReadOnly() {
        writeFile(dataFile(3), QByteArray(Line3a).append(Line3b));
        writeFile(dataFile(4), QByteArray(Line4a));
        TRecordingMessages rec;
        // Held by a pointer so that the first program can be ended in the middle of the test while
        // the second window still exists.
        auto first = std::make_unique<TMainForm>(folder());
        QVERIFY(rec.messages.empty());
        QVERIFY(!first->ReadOnly());

        TMainForm second(folder());
        QVERIFY(second.ReadOnly());
        QCOMPARE(second.windowTitle(), QString("ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ（読み取り専用）"));
        QCOMPARE(first->windowTitle(), QString("ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ"));
        QCOMPARE(rec.warnings().size(), size_t(1));
        const QString warning = QString::fromStdString(rec.warnings()[0]);
        QVERIFY2(warning.contains("読み取り専用") && warning.contains(FDir->path()), qPrintable(warning));
        QCOMPARE(second.History().NumList3.Count(), 2);
        QCOMPARE(second.History().NumList4.Count(), 1);
        second.show();
        second.InputBtnClick();
        QWidget* input = second.WorkingForm(TWindow::Input);
        QVERIFY(input);
        // The read-only state must reach the working window too: its title says so, and the
        // buttons that would update or open data are greyed.
        QVERIFY(input->windowTitle().contains("読み取り専用"));
        QVERIFY(!input->findChild<QPushButton*>("UpdateBtn")->isEnabled());
        QVERIFY(!input->findChild<QToolButton*>("OpenBtn")->isEnabled());
        // Even with a change, closing asks nothing and writes nothing.
        changeData(second);
        rec.clear();
        rec.answers = {TSaveAnswer::Yes};
        second.show();
        QVERIFY(second.close());
        QVERIFY(rec.texts(TRecordedMessage::AskSave).empty());
        QCOMPARE(readFile(dataFile(3)), QByteArray(Line3a).append(Line3b));
        // No backup file either, so the save did not even begin.
        QVERIFY(!QFile::exists(dataFile(3) + ".bak"));

        // Once the first program has ended, the next one may write again.
        first.reset();
        // The second window still exists here, though closed. That the third may write shows that
        // a read-only window does not hold the lock.
        TMainForm third(folder());
        QVERIFY(!third.ReadOnly());
        QCOMPARE(third.windowTitle(), QString("ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ"));
    }

    // Another program wrote Data3.lkd after it was loaded: it is not overwritten; the user may save this
    // history to another file, or close without it, or stay; Data4.lkd is saved as usual.
    void changedFileOffersAnotherName_data() {
        // The second column decides whether the file name dialog returns a name or is cancelled.
        // Cancelling it has the same result as answering Cancel: the window stays open and nothing
        // is saved elsewhere.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("chooseName");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("savedElsewhere");
        QTest::newRow("yes saves to the chosen file") << int(TSaveAnswer::Yes) << true << true << true;
        QTest::newRow("yes, then the dialog cancelled") << int(TSaveAnswer::Yes) << false << false << false;
        QTest::newRow("no closes without this history") << int(TSaveAnswer::No) << false << true << false;
        QTest::newRow("cancel keeps the window") << int(TSaveAnswer::Cancel) << false << false << false;
    }
    void changedFileOffersAnotherName() {
        QFETCH(int, answer);
        QFETCH(bool, chooseName);
        QFETCH(bool, closes);
        QFETCH(bool, savedElsewhere);
        writeFile(dataFile(3), QByteArray(Line3a));
        writeFile(dataFile(4), QByteArray(Line4a));
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        changeData(form);
        // Changes the four-digit history as well, so that there is something to save in the file
        // which nobody else has touched.
        auto item = std::make_unique<TNumItem>();
        QVERIFY(item->SetData(form.History(), 4, 2005, 1234, {900000, -1, -1, -1, -1}));
        QVERIFY(AddToList(std::move(item)) >= 0);
        // The other program's save.
        const QByteArray theirs = QByteArray(Line3a).append(Line3b);
        writeFile(dataFile(3) + ".theirs", theirs);
        // Renaming a finished file over Data3.lkd replaces it in one step, as a separate program
        // would, and leaves the open main window with a history loaded from the older file.
        std::filesystem::rename(folder() / "Data3.lkd.theirs", folder() / "Data3.lkd");
        const QString elsewhere = FDir->filePath("mine.lkd");
        QList<int> asked;
        // Stands in for the file name dialog. It notes for which history a name was requested and
        // returns an empty name for a cancelled dialog.
        form.AskSaveName = [&](int kind) {
            asked << kind;
            return chooseName ? elsewhere : QString();
        };
        // Two questions come in turn: the general one about unsaved changes gets Yes, and the one
        // about saving under another name gets the answer of the row.
        rec.answers = {TSaveAnswer::Yes, TSaveAnswer(answer)};

        QCOMPARE(form.close(), closes);
        const auto questions = rec.texts(TRecordedMessage::AskSave);
        QCOMPARE(questions.size(), size_t(2));
        QVERIFY2(QString::fromStdString(questions[1]).contains("ﾅﾝﾊﾞｰｽﾞ３のデータを別の名前で保存しますか"),
                 questions[1].c_str());
        QCOMPARE(rec.errors().size(), size_t(1));
        QVERIFY2(QString::fromStdString(rec.errors()[0]).contains("ほかのプログラムが書き換えた"),
                 rec.errors()[0].c_str());
        QCOMPARE(readFile(dataFile(3)), theirs); // never overwritten
        // A name is requested once, for history 3, and only after Yes. No and Cancel must not
        // bring up the dialog.
        QCOMPARE(asked, answer == int(TSaveAnswer::Yes) ? QList<int>{3} : QList<int>{});
        QCOMPARE(QFile::exists(elsewhere), savedElsewhere);
        if (savedElsewhere)
            QCOMPARE(readFile(elsewhere), expectedData3(form));
        // Each record ends in one line feed, so the count is the number of records. Line4a plus
        // the added record gives 2 when the window closes; if the close is given up, the file
        // keeps its single old line.
        QCOMPARE(readFile(dataFile(4)).count('\n'), closes ? 2 : 1);
        QCOMPARE(form.isVisible(), !closes);
    }

    // Opening a working window moves the main window to (0, 0), and that place, not the earlier
    // (300, 200), is what the close stores and the next start uses. The inner block ends the first
    // window before the second is built.
    void positionAfterOpeningAWindowIsKept() {
        TRecordingMessages rec;
        {
            TMainForm first(folder());
            addFakeWindows(first, {TWindow::Analyze});
            first.show();
            first.move(300, 200);
            first.AnalyzeBtnClick();
            QCOMPARE(first.pos(), QPoint(0, 0));
            QVERIFY(first.close());
        }
        writeIni("DefPos", "0");
        TMainForm second(folder());
        QCOMPARE(second.pos(), QPoint(0, 0));
    }

    // Follows one main window through a series of openings. The rule checked is that the requested
    // window ends in the normal state, other windows in the normal state are minimised, and a
    // window once created is kept and reused.
    void openingWindowsMovesAndMinimises() {
        TRecordingMessages rec;
        TMainForm form(folder());
        addFakeWindows(form, {TWindow::Input, TWindow::Analyze, TWindow::Predict});
        form.show();
        form.move(300, 200);

        form.AnalyzeBtnClick();
        QCOMPARE(form.pos(), QPoint(0, 0));
        TWorkingForm* analyze = form.WorkingForm(TWindow::Analyze);
        QVERIFY(analyze);
        QVERIFY(IsNormalState(analyze));

        // Opening the data-entry window minimises the analysis window in the normal state.
        form.move(300, 200);
        // The main window was moved away again just before, so the next check proves a new move
        // and not the result of the earlier one.
        form.InputBtnClick();
        QCOMPARE(form.pos(), QPoint(0, 0));
        TWorkingForm* input = form.WorkingForm(TWindow::Input);
        QVERIFY(input && IsNormalState(input));
        QVERIFY(analyze->isMinimized());

        // Opening a minimised window restores it without creating it again; the others go down.
        form.AnalyzeBtnClick();
        QCOMPARE(form.WorkingForm(TWindow::Analyze), analyze);
        QVERIFY(IsNormalState(analyze));
        QVERIFY(input->isMinimized());
        QCOMPARE(FCreated[TWindow::Analyze], 1);

        // A maximised window stays maximised.
        analyze->showMaximized();
        form.PredictBtnClick();
        QVERIFY(analyze->isMaximized());
        QVERIFY(IsNormalState(form.WorkingForm(TWindow::Predict)));

        // Opening a visible window again only brings it to the front.
        form.PredictBtnClick();
        QCOMPARE(FCreated[TWindow::Predict], 1);
        QVERIFY(IsNormalState(form.WorkingForm(TWindow::Predict)));

        // Closing a working window only hides it.
        TWorkingForm* predict = form.WorkingForm(TWindow::Predict);
        // The first check accepts a close that is refused as well as one that hides the window.
        // The two checks after it are the strict ones: the window is hidden, and the main window
        // still holds the same object.
        QVERIFY(predict->close() == false || !predict->isVisible());
        QVERIFY(!predict->isVisible());
        QCOMPARE(form.WorkingForm(TWindow::Predict), predict);
        form.PredictBtnClick();
        QVERIFY(predict->isVisible());
        QCOMPARE(FCreated[TWindow::Predict], 1);
    }

    // With Shift held, opening a window leaves the others as they are. The analysis window is
    // opened before the override is set, so only the second opening runs with Shift.
    void shiftKeepsOthersOpen() {
        TRecordingMessages rec;
        TMainForm form(folder());
        addFakeWindows(form, {TWindow::Input, TWindow::Analyze});
        form.show();
        form.AnalyzeBtnClick();
        SetModifierOverride(Qt::ShiftModifier);
        form.move(50, 60);
        form.InputBtnClick();
        QCOMPARE(form.pos(), QPoint(0, 0)); // the move happens all the same
        QVERIFY(IsNormalState(form.WorkingForm(TWindow::Analyze)));
        QVERIFY(IsNormalState(form.WorkingForm(TWindow::Input)));
    }

    // Unlike opening a working window, this must keep the main window's position. The place (70,
    // 80) is set before minimising to make a move to (0, 0) show up.
    void showMainWindowOnlyRaises() {
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        form.move(70, 80);
        form.showMinimized();
        form.ShowMainWindow();
        QVERIFY(!form.isMinimized());
        QCOMPARE(form.pos(), QPoint(70, 80));
    }

    // The tool bars' window buttons are one action per window, made by the main window: a window that
    // cannot be opened any more is greyed in every bar at once, and a bar without hints stays without.
    void toolBarsShareOneActionPerWindow() {
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        openWindows(form, {TWindow::Input, TWindow::Analyze});
        TWorkingForm* input = form.WorkingForm(TWindow::Input);
        TWorkingForm* analyze = form.WorkingForm(TWindow::Analyze);
        // Comparing the action pointers shows that both bars refer to the very same action, so a
        // change of its state reaches each of them without a loop over the windows.
        QCOMPARE(Child<QToolButton>(input, "MainBtn")->defaultAction(), form.WindowAction(TWindow::Main));
        QCOMPARE(Child<QToolButton>(analyze, "MainBtn")->defaultAction(), form.WindowAction(TWindow::Main));
        QCOMPARE(Child<QToolButton>(input, "PredictBtn")->defaultAction(),
                 form.WindowAction(TWindow::Predict));
        QCOMPARE(Child<QToolButton>(analyze, "ThinkBtn")->defaultAction(),
                 form.WindowAction(TWindow::Predict));
        QCOMPARE(Child<QToolButton>(analyze, "ThinkBtn")->toolTip(), QString("結果予想ﾌｫｰﾑへ"));

        // Hints go off before the action changes. A QToolButton takes over its default action's
        // text again when that action changes, so this order checks that the hints do not come
        // back.
        form.Settings.DispToolTips = false;
        form.ApplySettingsToWindows();
        form.SetWindowFactory(TWindow::Predict, nullptr);
        for (QToolButton* button :
             {Child<QToolButton>(input, "PredictBtn"), Child<QToolButton>(analyze, "ThinkBtn")}) {
            QVERIFY(!button->isEnabled());
            QVERIFY(button->toolTip().isEmpty());
        }
        // The large button of the main window follows the removed factory too, not only the tool
        // bars.
        QVERIFY(!form.findChild<QToolButton*>("PredictBtn")->isEnabled());

        // A window button goes through the main window's opening.
        form.move(150, 100);
        Child<QToolButton>(analyze, "InputBtn")->click();
        QCOMPARE(form.pos(), QPoint(0, 0));
        QVERIFY(analyze->isMinimized());
        QVERIFY(IsNormalState(input));
    }

    // The evaluation window is a working window of its own: opened through the main window from the
    // prediction window's 検証 button, minimised like the others, its settings stored once when the
    // main window closes.
    void evaluationWindowIsAWorkingWindow() {
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        form.PredictBtnClick();
        TWorkingForm* predict = form.WorkingForm(TWindow::Predict);
        form.move(150, 100);
        Child<QToolButton>(predict, "EvaluateBtn")->click();
        // A guarded pointer, because closing the main window deletes the working windows; it then
        // turns null and can be checked without touching freed memory.
        QPointer<TWorkingForm> evaluate = form.WorkingForm(TWindow::Evaluate);
        QVERIFY(evaluate);
        // Without a parent it is a top-level window and can be minimised independently of the
        // prediction window that opened it.
        QVERIFY(!evaluate->parentWidget());
        QCOMPARE(evaluate->windowTitle(), QString("予想の検証"));
        QCOMPARE(form.pos(), QPoint(0, 0));
        QVERIFY(IsNormalState(evaluate));
        QVERIFY(predict->isMinimized());
        form.AnalyzeBtnClick();
        QVERIFY(evaluate->isMinimized());

        evaluate->close();
        // Closing the working window alone only hides it. Its settings are written when the main
        // window closes, which the checks after that close confirm.
        QVERIFY(iniValue("EvaluateForm/Price").isEmpty());
        QVERIFY(form.close());
        QVERIFY(evaluate.isNull());
        QCOMPARE(iniValue("EvaluateForm/Price"), QString("200"));
        QVERIFY(!iniValue("EvaluateForm/Width").isEmpty());
    }

    // The evaluation window's settings button opens its page; OK gives the window the price at once and
    // the placement choices for its next opening.
    void evaluationPageReachesTheWindow() {
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        form.PredictBtnClick();
        Child<QToolButton>(form.WorkingForm(TWindow::Predict), "EvaluateBtn")->click();
        TWorkingForm* evaluate = form.WorkingForm(TWindow::Evaluate);
        QVERIFY(evaluate);
        // The changed price exists only in the window at this point. Seeing 300 in the dialog
        // proves that the page is filled from the window and not from the settings file.
        Child<QSpinBox>(evaluate, "PriceBox")->setValue(300);
        Child<QPushButton>(evaluate, "EnvBtn")->click();
        TLarkDlg* dlg = form.LarkDlg();
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->ActivePage(), Child<QWidget>(dlg, "EvaluatePage"));
        // The prediction window is open as well, so its page is shown. The version page is absent
        // because the dialog was not opened for the main page.
        QCOMPARE(visibleTabs(*dlg), (QStringList{"MainPage", "PredictPage", "EvaluatePage"}));
        QCOMPARE(Child<QSpinBox>(dlg, "EvaluatePriceBox")->value(), 300); // the price the window shows
        Child<QSpinBox>(dlg, "EvaluatePriceBox")->setValue(700);
        Child<TRadioGroup>(dlg, "EvaluatePosGroup")->Item(1)->click();
        Child<TRadioGroup>(dlg, "EvaluateSizeGroup")->Item(0)->click();
        Child<QPushButton>(dlg, "OkBtn")->click();
        QCOMPARE(Child<QSpinBox>(evaluate, "PriceBox")->value(), 700);
        QVERIFY(form.close());
        // Item 1 of the position group is stored as DefPos 0, and item 0 of the size group as
        // DefSize 1: the first choice of a group means the default.
        QCOMPARE(iniValue("EvaluateForm/Price"), QString("700"));
        QCOMPARE(iniValue("EvaluateForm/DefPos"), QString("0"));
        QCOMPARE(iniValue("EvaluateForm/DefSize"), QString("1"));
    }

    // The purchase journal is a working window of the table; every change of the histories reaches its
    // checks.
    void purchaseJournalFollowsTheHistories() {
        TRecordingMessages rec;
        writeFile(dataFile(3), Line3a);
        // The ticket names draw 1010, which is not yet in the history, so its result starts as not
        // drawn. The file must be there before the main window is built and the journal opened.
        writeFile(FDir->filePath("Tickets.csv"), "draw,game,type,number,units\r\n1010,3,straight,777,2\r\n");
        TMainForm form(folder());
        form.show();
        auto* journal = qobject_cast<TTicketsForm*>(form.OpenWindow(TWindow::Tickets));
        QVERIFY(journal);
        QCOMPARE(journal->windowTitle(), QString("購入記録"));
        const TTicketModel& rows = journal->Model();
        QCOMPARE(rows.index(0, TTicketModel::cResult).data().toString(), QString("未抽選"));
        changeData(form);
        // Waits with a running event loop, because the journal may refresh some time after the
        // change and not within the call.
        QTRY_COMPARE(rows.index(0, TTicketModel::cResult).data().toString(), QString("当選"));
        // Two units at 120000 each give 240000, shown with a thousands separator.
        QCOMPARE(rows.index(0, TTicketModel::cWon).data().toString(), QString("240,000"));
        QVERIFY(rec.messages.empty());
    }

    // The windows are opened as prediction, then data entry, but must be stored the other way
    // round, so the result cannot come from the order of opening.
    void closeStoresWindowsInOrderAndReleasesThem() {
        TRecordingMessages rec;
        TMainForm form(folder());
        addFakeWindows(form, {TWindow::Input, TWindow::Analyze, TWindow::Predict});
        form.show();
        form.PredictBtnClick();
        form.InputBtnClick();
        QPointer<TWorkingForm> input = form.WorkingForm(TWindow::Input);
        QPointer<TWorkingForm> predict = form.WorkingForm(TWindow::Predict);
        form.ApplySettingsToWindows();
        // The cast is valid because the factories were replaced above, so the window really is a
        // fake. One call of ApplySettingsToWindows must reach it exactly once.
        QCOMPARE(static_cast<TFakeForm*>(input.data())->Applied, 1);
        QVERIFY(form.close());
        // Data entry before prediction, both before the main window's own section; the analysis window
        // was never opened.
        QCOMPARE(FSaved, (std::vector<TWindow>{TWindow::Input, TWindow::Predict}));
        QVERIFY(input.isNull());
        QVERIFY(predict.isNull());
        QVERIFY(!form.WorkingForm(TWindow::Input));
        QVERIFY(!iniValue("MainForm/Left").isEmpty());
    }

    // The viewer is created on first use, reused for other topics and deleted with the close of
    // the main window.
    void helpOpensContents() {
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        QVERIFY(!form.HelpViewer());
        // F1 pressed on a button reaches the window.
        QTest::keyClick(form.findChild<QToolButton*>("InputBtn"), Qt::Key_F1);
        QVERIFY(form.HelpViewer());
        QVERIFY(form.HelpViewer()->isVisible());
        QCOMPARE(form.HelpViewer()->CurrentPage(), THelpViewer::TopicUrl(0));
        QVERIFY(form.HelpViewer()->CurrentTitle().contains("目次"));
        form.ShowHelp(1002);
        QCOMPARE(form.HelpViewer()->CurrentPage(), THelpViewer::TopicUrl(1002));
        form.findChild<QPushButton*>("HelpBtn")->click();
        QCOMPARE(form.HelpViewer()->CurrentPage(), THelpViewer::TopicUrl(0));
        // Closing the main window closes the help too.
        QVERIFY(form.close());
        QVERIFY(!form.HelpViewer());
    }

    // The window starts with the focus on InputBtn; F1 opens the contents whatever modifier is held
    // with it, and every other key leaves the help closed.
    void keysOfTheWindow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opensHelp");
        QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << int(Qt::ControlModifier) << true;
        QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << false;
        QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
    }
    // Sends the key to the widget that has the focus, as the keyboard would. The window must be
    // active first, otherwise there is no focus widget to receive it.
    void keysOfTheWindow() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opensHelp);
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* input = form.findChild<QToolButton*>("InputBtn");
        QCOMPARE(QApplication::focusWidget(), input);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Both conditions are needed: the viewer does not exist until help is first requested, and
        // a null pointer must not be asked for its visibility.
        QCOMPARE(form.HelpViewer() != nullptr && form.HelpViewer()->isVisible(), opensHelp);
        if (opensHelp)
            QCOMPARE(form.HelpViewer()->CurrentPage(), THelpViewer::TopicUrl(0));
        QVERIFY(rec.messages.empty());
    }

    void helpTopics_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("heading");
        QTest::newRow("contents") << 0 << "目次";
        QTest::newRow("1001") << 1001 << "データ入力";
        QTest::newRow("1002") << 1002 << "データ分析";
        QTest::newRow("1003") << 1003 << "結果予想";
        QTest::newRow("1004") << 1004 << "予想の検証";
        QTest::newRow("1005") << 1005 << "購入記録";
        QTest::newRow("2000") << 2000 << "設定ダイアログ";
        QTest::newRow("2001") << 2001 << "全般";
        QTest::newRow("2002") << 2002 << "データ入力";
        QTest::newRow("2003") << 2003 << "データ分析";
        QTest::newRow("2004") << 2004 << "結果予想";
        QTest::newRow("2005") << 2005 << "バージョン情報";
        QTest::newRow("2006") << 2006 << "予想の検証";
        QTest::newRow("2007") << 2007 << "購入記録";
        QTest::newRow("unknown topic shows the contents") << 4711 << "目次";
    }
    // Uses a viewer of its own without a main window. The size check rejects a page that has the
    // right heading but hardly any text under it.
    void helpTopics() {
        QFETCH(int, topic);
        QFETCH(QString, heading);
        THelpViewer viewer;
        viewer.ShowTopic(topic);
        QVERIFY2(viewer.CurrentTitle().contains(heading), qPrintable(viewer.CurrentTitle()));
        QVERIFY(viewer.CurrentText().size() > 60);
    }

    // Every window of the window table has its help page and a help page for its settings page.
    void everyWindowHasItsHelp() {
        for (const TWindowRow& row : WindowTable()) {
            // Topic 0 is the contents page and is accepted here without a lookup.
            QVERIFY2(row.HelpTopic == 0 || THelpViewer::HasTopic(row.HelpTopic), WindowName(row.Window));
            // Applies only to rows that can create a settings page. Its help topic is 2001 plus
            // the page index: page 3, the prediction page, needs topic 2004.
            QVERIFY2(!row.Class.CreatePage || THelpViewer::HasTopic(2001 + row.Page), WindowName(row.Window));
        }
    }

    // Uses the real data-entry window instead of a fake, from the click on the button to the
    // section that it leaves in the settings file after the close.
    void opensTheDataEntryWindow() {
        writeFile(dataFile(3), QByteArray(Line3a).append(Line3b));
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        form.move(200, 100);
        form.findChild<QToolButton*>("InputBtn")->click();
        QCOMPARE(form.pos(), QPoint(0, 0));
        auto* input = qobject_cast<TInputForm*>(form.WorkingForm(TWindow::Input));
        QVERIFY(input);
        QVERIFY(input->isVisible());
        QVERIFY(form.close());
        QVERIFY(!form.WorkingForm(TWindow::Input));
        QSettings raw(FIni, QSettings::IniFormat);
        QVERIFY(raw.childGroups().contains("InputForm"));
    }

    // ---- The settings dialog ----

    void envDialogTabs_data() {
        // The windows column lists what is open before the dialog is shown, and tabs lists the
        // pages expected in tab order. Only windows that exist get a page, and the version page
        // appears only when the dialog is opened for page 0.
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<TWindow>>("windows");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("focus");
        QTest::newRow("main window, no working window")
            << 0 << QList<TWindow>{} << QStringList{"MainPage", "VersionPage"} << "MainPage"
            << "MainPosGroup";
        QTest::newRow("main window, every window open")
            << 0 << QList<TWindow>{TWindow::Input, TWindow::Analyze, TWindow::Predict}
            << QStringList{"MainPage", "InputPage", "AnalyzePage", "PredictPage", "VersionPage"} << "MainPage"
            << "MainPosGroup";
        QTest::newRow("data entry") << 1 << QList<TWindow>{TWindow::Input}
                                    << QStringList{"MainPage", "InputPage"} << "InputPage"
                                    << "InputPosGroup";
        QTest::newRow("analysis with data entry open")
            << 2 << QList<TWindow>{TWindow::Input, TWindow::Analyze}
            << QStringList{"MainPage", "InputPage", "AnalyzePage"} << "AnalyzePage"
            << "AnalyzePosGroup";
        QTest::newRow("prediction") << 3 << QList<TWindow>{TWindow::Predict}
                                    << QStringList{"MainPage", "PredictPage"} << "PredictPage"
                                    << "PredictPosGroup";
        QTest::newRow("prediction, every window open")
            << 3 << QList<TWindow>{TWindow::Input, TWindow::Analyze, TWindow::Predict}
            << QStringList{"MainPage", "InputPage", "AnalyzePage", "PredictPage"} << "PredictPage"
            << "PredictPosGroup";
    }
    // Each row builds its own main window, opens the listed working windows and then asks for one
    // page. Cancel at the end hides the modal dialog before the main window is destroyed.
    void envDialogTabs() {
        QFETCH(int, page);
        QFETCH(QList<TWindow>, windows);
        QFETCH(QStringList, tabs);
        QFETCH(QString, active);
        QFETCH(QString, focus);
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        openWindows(form, windows);
        form.ShowLarkDlg(page);
        TLarkDlg* dlg = form.LarkDlg();
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->windowModality(), Qt::ApplicationModal);
        QCOMPARE(visibleTabs(*dlg), tabs);
        QCOMPARE(dlg->ActivePage()->objectName(), active);
        // Asks the dialog and not the application, so the answer does not depend on the dialog
        // being the active window.
        QWidget* focused = dlg->focusWidget();
        QVERIFY(focused);
        // The focus sits on a button inside the group, so it is the parent that carries the
        // expected name.
        QCOMPARE(focused->parentWidget()->objectName(), focus);
        Child<QPushButton>(dlg, "CancelBtn")->click();
        QVERIFY(!dlg->isVisible());
    }

    // Each working window's settings button opens the dialog at that window's page.
    void envDialogFromTheWindowsButtons() {
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        TLarkDlg* dlg = form.LarkDlg();
        struct TCase {
            TWindow window;
            QWidget* page;
        };
        // The page pointers are taken once, before any working window exists, and stay usable in
        // each round: pages are hidden and shown, not created anew. The windows of earlier rounds
        // remain open while the next is tested.
        for (const TCase& c : {TCase{TWindow::Input, Child<QWidget>(dlg, "InputPage")},
                               TCase{TWindow::Analyze, Child<QWidget>(dlg, "AnalyzePage")},
                               TCase{TWindow::Predict, Child<QWidget>(dlg, "PredictPage")}}) {
            openWindows(form, {c.window});
            QToolButton* env = Child<QToolButton>(form.WorkingForm(c.window), "EnvBtn");
            QVERIFY(env->isEnabled());
            env->click();
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->ActivePage(), c.page);
            QVERIFY(!dlg->IsPageVisible(Child<QWidget>(dlg, "VersionPage")));
            Child<QPushButton>(dlg, "CancelBtn")->click();
        }
    }

    void envDialogReopensForEachCaller() {
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        TLarkDlg* dlg = form.LarkDlg();
        // EnvBtn opens the main page.
        form.findChild<QPushButton*>("EnvBtn")->click();
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->ActivePage(), Child<QWidget>(dlg, "MainPage"));
        QVERIFY(dlg->IsPageVisible(Child<QWidget>(dlg, "VersionPage")));
        // Escape must close the dialog just as Cancel does.
        QTest::keyClick(dlg, Qt::Key_Escape); // closing the dialog otherwise than with OK
        QVERIFY(!dlg->isVisible());
        // A page whose window does not exist falls back to the main page, without the version page.
        form.ShowLarkDlg(3);
        QCOMPARE(dlg->ActivePage(), Child<QWidget>(dlg, "MainPage"));
        QVERIFY(!dlg->IsPageVisible(Child<QWidget>(dlg, "VersionPage")));
        QVERIFY(!dlg->IsPageVisible(Child<QWidget>(dlg, "PredictPage")));
        // A second call while the dialog is open leaves it as it is.
        form.ShowLarkDlg(0);
        // The ignored call asked for page 0, which would have shown the version page; that it is
        // still hidden proves the call changed nothing.
        QVERIFY(!dlg->IsPageVisible(Child<QWidget>(dlg, "VersionPage")));
        Child<QPushButton>(dlg, "CancelBtn")->click();
        form.ShowLarkDlg(0);
        QVERIFY(dlg->IsPageVisible(Child<QWidget>(dlg, "VersionPage")));
        Child<QPushButton>(dlg, "CancelBtn")->click();
        // Windows of other classes than the pages' have no page.
        addFakeWindows(form, {TWindow::Input, TWindow::Analyze, TWindow::Predict});
        // These are fakes and not the classes for which the pages were written. The dialog
        // therefore shows only the main page, even though windows of all three kinds are open.
        openWindows(form, {TWindow::Input, TWindow::Analyze, TWindow::Predict});
        form.ShowLarkDlg(2);
        QCOMPARE(visibleTabs(*dlg), (QStringList{"MainPage"}));
        Child<QPushButton>(dlg, "CancelBtn")->click();
    }

    // Opens the windows as prediction, input, analysis and expects the settings applied as input,
    // analysis, prediction. The cancelled round comes first, while the list is still empty, to
    // show that neither opening windows nor Cancel applies anything.
    void envDialogOkAppliesInWindowOrder() {
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        addFakeWindows(form, {TWindow::Input, TWindow::Analyze, TWindow::Predict});
        openWindows(form, {TWindow::Predict, TWindow::Input, TWindow::Analyze});
        form.ShowLarkDlg(0);
        Child<QPushButton>(form.LarkDlg(), "CancelBtn")->click();
        QVERIFY(FApplied.empty());
        form.ShowLarkDlg(0);
        Child<QCheckBox>(form.LarkDlg(), "FlatToolBar")->setChecked(true);
        Child<QPushButton>(form.LarkDlg(), "OkBtn")->click();
        QCOMPARE(FApplied, (std::vector<TWindow>{TWindow::Input, TWindow::Analyze, TWindow::Predict}));
        QVERIFY(form.FlatToolBar());
    }

    void envDialogMainPageOnly_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<bool>("tips");
        QTest::newRow("last position, flat, no hints") << 1 << true << false;
        QTest::newRow("default position, raised, hints") << 0 << false << true;
    }
    // Starts from settings opposite to the row, so each control really has to change. For position
    // 1, DefPos starts as true and shows item 0; clicking item 1 then makes it false.
    void envDialogMainPageOnly() {
        QFETCH(int, position);
        QFETCH(bool, flat);
        QFETCH(bool, tips);
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        form.Settings.DefPos = position != 0; // the opposite of the choice made below
        form.Settings.FlatToolBar = !flat;
        form.Settings.DispToolTips = !tips;
        // A copy and not a reference, since OK changes form.Settings and the last checks need the
        // old values.
        const TMainSettings before = form.Settings;
        form.ShowLarkDlg(0);
        TLarkDlg* dlg = form.LarkDlg();
        // The controls show the settings.
        QCOMPARE(Child<TRadioGroup>(dlg, "MainPosGroup")->ItemIndex(), before.DefPos ? 0 : 1);
        QCOMPARE(Child<QCheckBox>(dlg, "FlatToolBar")->isChecked(), before.FlatToolBar);
        QCOMPARE(Child<QCheckBox>(dlg, "DispToolTips")->isChecked(), before.DispToolTips);
        Child<TRadioGroup>(dlg, "MainPosGroup")->Item(position)->click();
        Child<QCheckBox>(dlg, "FlatToolBar")->setChecked(flat);
        Child<QCheckBox>(dlg, "DispToolTips")->setChecked(tips);
        Child<QPushButton>(dlg, "OkBtn")->click();
        QCOMPARE(form.Settings.DefPos, position == 0);
        QCOMPARE(form.Settings.FlatToolBar, flat);
        QCOMPARE(form.Settings.DispToolTips, tips);
        // Nothing else of the main window's settings changes.
        QCOMPARE(form.Settings.ListCap3, before.ListCap3);
        QCOMPARE(form.Settings.Left, before.Left);
    }

    void envDialogVersionPageAndHelp() {
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        form.ShowLarkDlg(0);
        TLarkDlg* dlg = form.LarkDlg();
        QCOMPARE(dlg->windowTitle(), QString("ﾅﾝﾊﾞｰｽﾞﾗｰｸの設定"));
        QStringList titles;
        // Runs over all tabs, hidden ones included, because the titles are compared with the full
        // list from the window table.
        for (int i = 0; i < Child<QTabWidget>(dlg, "Sheet")->count(); ++i)
            titles << Child<QTabWidget>(dlg, "Sheet")->tabText(i);
        QCOMPARE(titles, TableTabs());
        QCOMPARE(Child<QLabel>(dlg, "Label5")->text(), QString("ﾅﾝﾊﾞｰｽﾞﾗｰｸ Ver1.03"));
        QVERIFY(!Child<QLabel>(dlg, "ImageIcon")->pixmap().isNull());
        // Help by the active page; the help window takes input while the modal dialog is open.
        for (QWidget* page : {Child<QWidget>(dlg, "MainPage"), Child<QWidget>(dlg, "VersionPage")}) {
            // Switching the tab decides the help topic: 2001 for the main page and 2005 for the
            // version page.
            Child<QTabWidget>(dlg, "Sheet")->setCurrentWidget(page);
            Child<QPushButton>(dlg, "HelpBtn")->click();
            QVERIFY(form.HelpViewer());
            QCOMPARE(form.HelpViewer()->CurrentPage(),
                     THelpViewer::TopicUrl(page == Child<QWidget>(dlg, "MainPage") ? 2001 : 2005));
            // An application-modal dialog blocks other windows but not its own children, so the
            // viewer has to become a child of the dialog to accept input.
            QCOMPARE(form.HelpViewer()->parentWidget(), dlg);
            QVERIFY(form.HelpViewer()->isVisible());
        }
        Child<QPushButton>(dlg, "CancelBtn")->click();
        QVERIFY(form.HelpViewer()->isVisible()); // the help stays open with the dialog closed
        // Afterwards the help is an independent window again.
        form.ShowHelp(0);
        QCOMPARE(form.HelpViewer()->parentWidget(), nullptr);
        QVERIFY(form.HelpViewer()->isVisible());
        QVERIFY(form.close());
    }

    // Changes something on the main and input pages, cancels, and compares with values saved
    // beforehand. Then it opens the dialog again to show that the abandoned choices do not linger
    // in the controls either.
    void envDialogCancelChangesNothing() {
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        form.InputBtnClick();
        auto* input = qobject_cast<TInputForm*>(form.WorkingForm(TWindow::Input));
        QVERIFY(input);
        const TMainSettings before = form.Settings;
        const bool grid = input->Settings().GridLines;
        const int edit = input->Settings().ColEdit;
        const int focusLabel = input->Settings().ColFocusLabel;

        form.ShowLarkDlg(1);
        TLarkDlg* dlg = form.LarkDlg();
        QCOMPARE(Child<QCheckBox>(dlg, "GridLines")->isChecked(), grid);
        Child<QCheckBox>(dlg, "GridLines")->setChecked(!grid);
        Child<TRadioGroup>(dlg, "InputPosGroup")->Item(1)->click();
        Child<TRadioGroup>(dlg, "MainPosGroup")->Item(1)->click();
        Child<QCheckBox>(dlg, "FlatToolBar")->setChecked(!before.FlatToolBar);
        Child<QCheckBox>(dlg, "DispToolTips")->setChecked(!before.DispToolTips);
        // Takes the place of running the colour dialog: it picks a colour and returns true, as if
        // the user had accepted. Without it the test would wait for input.
        dlg->RunColorDialog = [](QColorDialog& c) {
            c.setCurrentColor(QColor(1, 2, 3));
            return true;
        };
        for (int entry : {0, 1}) {
            Child<QListWidget>(dlg, "InputColorBox")->setCurrentRow(entry);
            QTest::mouseClick(Child<TClickLabel>(dlg, "InputColorLabel"), Qt::LeftButton);
        }
        // The page already holds the new colour before Cancel, so the checks below prove that it
        // was dropped, not that the click had no effect. Red is in the lowest byte: red 1, green 2
        // and blue 3 make 0x030201.
        QCOMPARE(PageOf<TInputPage>(*dlg, 1).Value.ColEdit, 0x030201);
        Child<QPushButton>(dlg, "CancelBtn")->click();

        QCOMPARE(input->Settings().GridLines, grid);
        QCOMPARE(input->Settings().ColEdit, edit);
        QCOMPARE(input->Settings().ColFocusLabel, focusLabel);
        QCOMPARE(input->Settings().DefPos, true);
        QCOMPARE(input->findChild<QTableView*>("Num3List")->showGrid(), grid);
        QCOMPARE(form.Settings.DefPos, before.DefPos);
        QCOMPARE(form.Settings.FlatToolBar, before.FlatToolBar);
        QCOMPARE(form.Settings.DispToolTips, before.DispToolTips);
        // Reopening shows the windows' values again.
        form.ShowLarkDlg(1);
        QCOMPARE(Child<QCheckBox>(dlg, "GridLines")->isChecked(), grid);
        QCOMPARE(Child<TRadioGroup>(dlg, "InputPosGroup")->ItemIndex(), 0);
        QCOMPARE(Child<TRadioGroup>(dlg, "MainPosGroup")->ItemIndex(), 0);
        QCOMPARE(Child<QCheckBox>(dlg, "FlatToolBar")->isChecked(), before.FlatToolBar);
        QCOMPARE(PageOf<TInputPage>(*dlg, 1).Value.ColEdit, edit);
        QCOMPARE(PageOf<TInputPage>(*dlg, 1).Value.ColFocusLabel, focusLabel);
        // Row 1 was selected when the dialog was cancelled; opening it again goes back to the
        // first row.
        QCOMPARE(SelectedRow(Child<QListWidget>(dlg, "InputColorBox")), 0);
        Child<QPushButton>(dlg, "CancelBtn")->click();
    }

    // Changes values on four pages at once and presses OK. Each window's settings must hold its
    // own new values, neighbouring values must stay as they were, and the visible controls must
    // follow without a reopening.
    void envDialogOkWritesBackAndApplies() {
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        openWindows(form, {TWindow::Input, TWindow::Analyze, TWindow::Predict});
        auto* input = qobject_cast<TInputForm*>(form.WorkingForm(TWindow::Input));
        QVERIFY(input);
        form.ShowLarkDlg(1);
        TLarkDlg* dlg = form.LarkDlg();
        dlg->RunColorDialog = [](QColorDialog& c) {
            c.setCurrentColor(QColor(1, 2, 3)); // 0x030201
            return true;
        };
        Child<QCheckBox>(dlg, "FlatToolBar")->setChecked(true);
        Child<QCheckBox>(dlg, "DispToolTips")->setChecked(false);
        Child<TRadioGroup>(dlg, "InputPosGroup")->Item(1)->click();
        Child<QCheckBox>(dlg, "GridLines")->setChecked(false);
        Child<QListWidget>(dlg, "InputColorBox")->setCurrentRow(1); // edit box background
        QTest::mouseClick(Child<TClickLabel>(dlg, "InputColorLabel"), Qt::LeftButton);
        Child<TRadioGroup>(dlg, "PredictPosGroup")->Item(1)->click();
        Child<QListWidget>(dlg, "PredictColorBox")->setCurrentRow(1); // result board text
        QTest::mouseClick(Child<TClickLabel>(dlg, "PredictColorLabel"), Qt::LeftButton);
        Child<TRadioGroup>(dlg, "AnalyzePosGroup")->Item(1)->click();
        Child<QCheckBox>(dlg, "AnDispMarker")->setChecked(false);
        Child<TRadioGroup>(dlg, "GradDirGroup")->Item(0)->click(); // before the group is greyed
        // Switching the gradation off greys the direction group, and click() on a disabled button
        // does nothing. That is why the direction is chosen first.
        Child<QCheckBox>(dlg, "AnPanelGradation")->setChecked(false);
        Child<QListWidget>(dlg, "AnalyzeColorBox")->setCurrentRow(3); // left wall
        QTest::mouseClick(Child<TClickLabel>(dlg, "AnalyzeColorLabel"), Qt::LeftButton);
        Child<QPushButton>(dlg, "OkBtn")->click();
        QVERIFY(!dlg->isVisible());

        QVERIFY(form.Settings.FlatToolBar);
        QVERIFY(!form.Settings.DispToolTips);
        QCOMPARE(input->Settings().DefPos, false);
        QCOMPARE(input->Settings().GridLines, false);
        QCOMPARE(input->Settings().ColEdit, 0x030201);
        // Only the row for the edit box background was recoloured, so its text colour must keep
        // its value.
        QCOMPARE(input->Settings().ColEditText, 0);
        // Applied at once.
        QCOMPARE(input->findChild<QTableView*>("Num3List")->showGrid(), false);
        // Checks the widget itself: the stored number 0x030201 has to come back as red 1, green 2,
        // blue 3 and not in reversed order.
        QCOMPARE(input->findChild<QLineEdit*>("Order")->palette().color(QPalette::Base), QColor(1, 2, 3));
        QVERIFY(input->findChild<QToolButton*>("EnvBtn")->autoRaise());
        QVERIFY(input->findChild<QToolButton*>("EnvBtn")->toolTip().isEmpty());
        auto* predict = qobject_cast<TPredictForm*>(form.WorkingForm(TWindow::Predict));
        QVERIFY(predict);
        QCOMPARE(predict->Settings().DefPos, false);
        QCOMPARE(predict->Settings().ColPredictText, 0x030201);
        // The board's background was not selected in the list, so it stays as it was while the
        // text colour next to it changes.
        QCOMPARE(predict->Settings().ColPredict, 0x808000);
        QCOMPARE(Child<QLabel>(predict, "PredictBoard")->palette().color(QPalette::WindowText),
                 QColor(1, 2, 3));
        QVERIFY(Child<QToolButton>(predict, "EnvBtn")->autoRaise());
        auto* analyze = qobject_cast<TAnalyzeForm*>(form.WorkingForm(TWindow::Analyze));
        QVERIFY(analyze);
        QCOMPARE(analyze->Settings().DefPos, false);
        QCOMPARE(analyze->Settings().DispMarker, false);
        QCOMPARE(analyze->Settings().MarkerPercent, true); // kept as shown, though greyed
        QCOMPARE(analyze->Settings().PanelGradation, false);
        QCOMPARE(analyze->Settings().GradDirection, 0);
        QCOMPARE(analyze->Settings().ColWallLeft, 0x030201);
        // With red in the lowest byte, 65535 is 0x00FFFF, yellow, and 65280 is 0x00FF00, green.
        // Disabling the gradation must not overwrite them.
        QCOMPARE(analyze->Settings().GradStartColor, 65535); // the working colours stay while greyed
        QCOMPARE(analyze->Settings().GradEndColor, 65280);
    }

    // Follows the choices through the whole chain: dialog, window, settings file, a new main
    // window, its working windows and the dialog again. The first main window is destroyed before
    // the second starts, so nothing can survive except through the file.
    void envDialogSettingsSurviveARestart() {
        TRecordingMessages rec;
        {
            TMainForm first(folder());
            first.show();
            first.InputBtnClick();
            first.PredictBtnClick();
            first.ShowLarkDlg(1);
            TLarkDlg* dlg = first.LarkDlg();
            dlg->RunColorDialog = [](QColorDialog& c) {
                // Three different bytes, so that a swap of red and blue anywhere on the way would
                // be noticed: 0x12, 0x34 and 0x56 become 0x563412.
                c.setCurrentColor(QColor(0x12, 0x34, 0x56));
                return true;
            };
            Child<TRadioGroup>(dlg, "MainPosGroup")->Item(1)->click();
            Child<QCheckBox>(dlg, "FlatToolBar")->setChecked(true);
            Child<QCheckBox>(dlg, "DispToolTips")->setChecked(false);
            Child<TRadioGroup>(dlg, "InputPosGroup")->Item(1)->click();
            Child<QCheckBox>(dlg, "GridLines")->setChecked(false);
            Child<QListWidget>(dlg, "InputColorBox")->setCurrentRow(4); // data list text
            QTest::mouseClick(Child<TClickLabel>(dlg, "InputColorLabel"), Qt::LeftButton);
            Child<QListWidget>(dlg, "PredictColorBox")->setCurrentRow(0);
            QTest::mouseClick(Child<TClickLabel>(dlg, "PredictColorLabel"), Qt::LeftButton);
            Child<QPushButton>(dlg, "OkBtn")->click();
            QVERIFY(first.close());
        }
        QCOMPARE(iniValue("MainForm/DefPos"), QString("0"));
        QCOMPARE(iniValue("MainForm/FlatToolBar"), QString("1"));
        QCOMPARE(iniValue("MainForm/DispToolTips"), QString("0"));
        QCOMPARE(iniValue("InputForm/DefPos"), QString("0"));
        QCOMPARE(iniValue("InputForm/DispGridLines"), QString("0"));
        // The file holds the colour as a decimal number, here 5649426.
        QCOMPARE(iniValue("InputForm/ColListText"), QString::number(0x563412));

        TMainForm second(folder());
        QCOMPARE(second.Settings.DefPos, false);
        QVERIFY(second.FlatToolBar());
        QVERIFY(!second.DispToolTips());
        second.show();
        second.InputBtnClick();
        auto* input = qobject_cast<TInputForm*>(second.WorkingForm(TWindow::Input));
        QVERIFY(input);
        QCOMPARE(input->Settings().GridLines, false);
        QCOMPARE(input->Settings().DefPos, false);
        QCOMPARE(input->Settings().ColListText, 0x563412);
        QCOMPARE(input->findChild<QTableView*>("Num3List")->showGrid(), false);
        // The prediction window must be open before the dialog, because its page takes its values
        // from the window and is hidden without one.
        second.PredictBtnClick();
        second.ShowLarkDlg(1);
        TLarkDlg* dlg = second.LarkDlg();
        QCOMPARE(Child<TRadioGroup>(dlg, "MainPosGroup")->ItemIndex(), 1);
        QVERIFY(Child<QCheckBox>(dlg, "FlatToolBar")->isChecked());
        QVERIFY(!Child<QCheckBox>(dlg, "DispToolTips")->isChecked());
        QCOMPARE(Child<TRadioGroup>(dlg, "InputPosGroup")->ItemIndex(), 1);
        QVERIFY(!Child<QCheckBox>(dlg, "GridLines")->isChecked());
        QCOMPARE(PageOf<TInputPage>(*dlg, 1).Value.ColListText, 0x563412);
        QCOMPARE(PageOf<TPredictPage>(*dlg, 3).Value.ColPredict, 0x563412);
        QCOMPARE(Child<TClickLabel>(dlg, "PredictColorLabel")->BackColor(), 0x563412);
        Child<QPushButton>(dlg, "CancelBtn")->click();
    }
};

QTEST_MAIN(TMainFormTest)
#include "mainform_test.moc"
