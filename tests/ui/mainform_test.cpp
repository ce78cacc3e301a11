#include "storage/settings_store.h"
#include "support/recording_messages.h"
#include "ui/helpviewer.h"
#include "ui/mainform.h"
#include "ui/platform.h"

#ifdef NUMLARK_HAVE_INPUTFORM
#include "ui/inputform.h"
#endif

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace {
const char* const Line3a = "1001  123  95000  15800  55400  7900  9500\r\n";
const char* const Line3b = "1002  45  90000  15000  52000  7500  9000\r\n";
const char* const Line3Bad = "1003  1000  90000  15000  52000  7500  9000\r\n";
const char* const Line4a = "2001  1234  900000  37500  450000  18700\r\n";
const char* const Line4b = "2002  9876  800000  33000  400000  16500\r\n";
const char* const Line4Bad = "2003  98x6  800000  33000  400000  16500\r\n";

// A working window standing in for the analysis and prediction windows, which this program does not
// build yet: it records when its settings are stored and applied.
class TFakeForm : public TWorkingForm {
public:
    TFakeForm(int number, std::vector<int>& saved, const QString& ini)
        : FNumber(number), FSaved(saved), FIni(ini) {
        resize(200, 150);
    }
    void SaveSettings() override {
        FSaved.push_back(FNumber);
        // The main window stores its own section only after every working window stored its own.
        QSettings raw(FIni, QSettings::IniFormat);
        if (raw.contains("MainForm/Left"))
            FSaved.push_back(-1);
    }
    void ApplySettings() override { ++Applied; }
    int Applied = 0;

private:
    int FNumber;
    std::vector<int>& FSaved;
    QString FIni;
};
} // namespace

class TMainFormTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString FIni;
    std::vector<int> FSaved;
    int FCreated[4] = {};

    std::filesystem::path folder() const { return std::filesystem::path(FDir->path().toStdString()); }
    QString dataFile(int kind) const { return FDir->filePath(kind == 3 ? "Data3.lkd" : "Data4.lkd"); }
    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeIni(const QString& name, const QString& text) {
        QSettings raw(FIni, QSettings::IniFormat);
        raw.setValue("MainForm/" + name, text);
    }
    QString iniValue(const QString& key) {
        QSettings raw(FIni, QSettings::IniFormat);
        return raw.value(key).toString();
    }
    void addFakeWindows(TMainForm& form, std::initializer_list<int> windows) {
        for (int w : windows)
            form.SetWindowFactory(w, [this, w](TMainLink&) -> std::unique_ptr<TWorkingForm> {
                ++FCreated[w];
                return std::make_unique<TFakeForm>(w, FSaved, FIni);
            });
    }
    // Adds one Numbers 3 record and tells the main window, as the data-entry window does.
    void changeData(TMainForm& form) {
        auto item = std::make_unique<TNumItem>();
        QVERIFY(item->SetData(form.History(), 3, 1010, 777, {120000, -1, -1, -1, -1}));
        item->Owner = &form.History().NumList3;
        QVERIFY(AddToList(std::move(item)) >= 0);
        form.SetDataChanged();
    }

    // Data3.lkd after saving the record of changeData.
    QByteArray expectedData3(TMainForm& form) {
        const TNumList& list = form.History().NumList3;
        return QByteArray(Line3a)
            .append(THistoryFiles::FormatLine(*list[list.Count() - 1], 3).c_str())
            .append("\r\n");
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        FIni = FDir->filePath("settings.ini");
        SetSettingsFileOverride(FIni);
        SetModifierOverride(Qt::NoModifier);
        FSaved.clear();
        std::fill(std::begin(FCreated), std::end(FCreated), 0);
    }
    void cleanup() {
        SetSettingsFileOverride(QString());
        SetModifierOverride(std::nullopt);
    }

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
        // Centred on the screen.
        const QRect area = form.screen()->availableGeometry();
        QVERIFY(qAbs(form.geometry().center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(form.geometry().center().y() - area.center().y()) <= 1);
    }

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
#ifdef NUMLARK_HAVE_INPUTFORM
        QVERIFY(input->isEnabled());
        QVERIFY(form.CanOpenWindow(1));
#else
        QVERIFY(!input->isEnabled());
#endif
        // The analysis and prediction windows and the settings dialog are not built.
        QVERIFY(!analyze->isEnabled());
        QVERIFY(!predict->isEnabled());
        QVERIFY(!env->isEnabled());
        QVERIFY(!form.CanOpenWindow(2));
        QVERIFY(!form.CanOpenWindow(3));
        QVERIFY(!form.CanShowEnvDialog());
        // A window that cannot be opened is not opened, and the main window stays where it is.
        form.move(120, 80);
        form.AnalyzeBtnClick();
        QVERIFY(!form.WorkingForm(2));
        QCOMPARE(form.pos(), QPoint(120, 80));
    }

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
            << 2 << QStringList{"ファイルの読み込みに失敗しました"} << QStringList();
        QTest::newRow("malformed value in Data4")
            << QByteArray(Line3a) << QByteArray(Line4a).append(Line4Bad).append(Line4b) << 1 << 1
            << QStringList() << QStringList{"入力値が数値ではありません"};
    }
    void startWithFiles() {
        QFETCH(QByteArray, data3);
        QFETCH(QByteArray, data4);
        QFETCH(int, count3);
        QFETCH(int, count4);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, errors);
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
        QCOMPARE(gotErrors.size(), errors.size());
        for (int i = 0; i < errors.size(); ++i)
            QVERIFY2(gotErrors[i].contains(errors[i]), qPrintable(gotErrors[i]));
        if (count3 > 0)
            QCOMPARE(form.History().NumList3[0]->Fig, 123);
        QVERIFY(!form.DataChanged());
    }

    void closeWithoutChangeAsksNothing() {
        const QByteArray d3 = QByteArray(Line3a), d4 = QByteArray(Line4a);
        writeFile(dataFile(3), d3);
        writeFile(dataFile(4), d4);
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
        QCOMPARE(raw.childKeys().size(), 7);
        for (const char* key :
             {"DefPos", "Left", "Top", "ListCap3", "ListCap4", "FlatToolBar", "DispToolTips"})
            QVERIFY2(raw.contains(key), key);
        QCOMPARE(raw.value("DefPos").toString(), QString("1"));
        QCOMPARE(raw.value("ListCap3").toString(), QString("200"));
        QCOMPARE(raw.value("FlatToolBar").toString(), QString("0"));
        QCOMPARE(raw.value("DispToolTips").toString(), QString("1"));
        QCOMPARE(raw.value("Left").toString(), QString::number(form.x()));
        QCOMPARE(raw.value("Top").toString(), QString::number(form.y()));
    }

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
        if (writeFails)
            form.Files().InjectFailure(THistoryFiles::TStep::Write, ENOSPC);
        rec.answers = {TSaveAnswer(answer)};
        QCOMPARE(form.close(), closes);
        QCOMPARE(rec.texts(TRecordedMessage::AskSave),
                 std::vector<std::string>{"データが変更されています。保存しますか？"});
        QCOMPARE(rec.errors().size(), size_t(writeFails ? 1 : 0));
        if (written) {
            QCOMPARE(readFile(dataFile(3)), expectedData3(form));
            QCOMPARE(readFile(dataFile(4)), d4);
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
        QCOMPARE(second.Settings.ListCap4, 200);
        QCOMPARE(second.FlatToolBar(), flatToolBar);
        QCOMPARE(second.DispToolTips(), false);
        QVERIFY(rec.messages.empty()); // an odd capacity preset does not keep the history from loading
    }

    void positionAfterOpeningAWindowIsKept() {
        TRecordingMessages rec;
        {
            TMainForm first(folder());
            addFakeWindows(first, {2});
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

    void openingWindowsMovesAndMinimises() {
        TRecordingMessages rec;
        TMainForm form(folder());
        addFakeWindows(form, {1, 2, 3});
        form.show();
        form.move(300, 200);

        form.AnalyzeBtnClick();
        QCOMPARE(form.pos(), QPoint(0, 0));
        TWorkingForm* analyze = form.WorkingForm(2);
        QVERIFY(analyze);
        QVERIFY(IsNormalState(analyze));

        // Opening the data-entry window minimises the analysis window in the normal state.
        form.move(300, 200);
        form.InputBtnClick();
        QCOMPARE(form.pos(), QPoint(0, 0));
        TWorkingForm* input = form.WorkingForm(1);
        QVERIFY(input && IsNormalState(input));
        QVERIFY(analyze->isMinimized());

        // Opening a minimised window restores it without creating it again; the others go down.
        form.AnalyzeBtnClick();
        QCOMPARE(form.WorkingForm(2), analyze);
        QVERIFY(IsNormalState(analyze));
        QVERIFY(input->isMinimized());
        QCOMPARE(FCreated[2], 1);

        // A maximised window stays maximised.
        analyze->showMaximized();
        form.PredictBtnClick();
        QVERIFY(analyze->isMaximized());
        QVERIFY(IsNormalState(form.WorkingForm(3)));

        // Opening a visible window again only brings it to the front.
        form.PredictBtnClick();
        QCOMPARE(FCreated[3], 1);
        QVERIFY(IsNormalState(form.WorkingForm(3)));

        // Closing a working window only hides it.
        TWorkingForm* predict = form.WorkingForm(3);
        QVERIFY(predict->close() == false || !predict->isVisible());
        QVERIFY(!predict->isVisible());
        QCOMPARE(form.WorkingForm(3), predict);
        form.PredictBtnClick();
        QVERIFY(predict->isVisible());
        QCOMPARE(FCreated[3], 1);
    }

    void shiftKeepsOthersOpen() {
        TRecordingMessages rec;
        TMainForm form(folder());
        addFakeWindows(form, {1, 2});
        form.show();
        form.AnalyzeBtnClick();
        SetModifierOverride(Qt::ShiftModifier);
        form.move(50, 60);
        form.InputBtnClick();
        QCOMPARE(form.pos(), QPoint(0, 0)); // the move happens all the same
        QVERIFY(IsNormalState(form.WorkingForm(2)));
        QVERIFY(IsNormalState(form.WorkingForm(1)));
    }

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

    void closeStoresWindowsInOrderAndReleasesThem() {
        TRecordingMessages rec;
        TMainForm form(folder());
        addFakeWindows(form, {1, 2, 3});
        form.show();
        form.PredictBtnClick();
        form.InputBtnClick();
        QPointer<TWorkingForm> input = form.WorkingForm(1);
        QPointer<TWorkingForm> predict = form.WorkingForm(3);
        form.ApplySettingsToWindows();
        QCOMPARE(static_cast<TFakeForm*>(input.data())->Applied, 1);
        QVERIFY(form.close());
        // Data entry before prediction, both before the main window's own section; the analysis window
        // was never opened.
        QCOMPARE(FSaved, (std::vector<int>{1, 3}));
        QVERIFY(input.isNull());
        QVERIFY(predict.isNull());
        QVERIFY(!form.WorkingForm(1));
        QVERIFY(!iniValue("MainForm/Left").isEmpty());
    }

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

    void helpTopics_data() {
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("heading");
        QTest::newRow("contents") << 0 << "目次";
        QTest::newRow("1001") << 1001 << "データ入力";
        QTest::newRow("1002") << 1002 << "データ分析";
        QTest::newRow("1003") << 1003 << "結果予想";
        QTest::newRow("2000") << 2000 << "設定ダイアログ";
        QTest::newRow("2001") << 2001 << "メイン";
        QTest::newRow("2002") << 2002 << "データ入力";
        QTest::newRow("2003") << 2003 << "データ分析";
        QTest::newRow("2004") << 2004 << "結果予想";
        QTest::newRow("2005") << 2005 << "バージョン情報";
        QTest::newRow("unknown topic shows the contents") << 4711 << "目次";
    }
    void helpTopics() {
        QFETCH(int, topic);
        QFETCH(QString, heading);
        THelpViewer viewer;
        viewer.ShowTopic(topic);
        QVERIFY2(viewer.CurrentTitle().contains(heading), qPrintable(viewer.CurrentTitle()));
        QVERIFY(viewer.CurrentText().size() > 60);
    }

#ifdef NUMLARK_HAVE_INPUTFORM
    void opensTheDataEntryWindow() {
        writeFile(dataFile(3), QByteArray(Line3a).append(Line3b));
        TRecordingMessages rec;
        TMainForm form(folder());
        form.show();
        form.move(200, 100);
        form.findChild<QToolButton*>("InputBtn")->click();
        QCOMPARE(form.pos(), QPoint(0, 0));
        auto* input = qobject_cast<TInputForm*>(form.WorkingForm(1));
        QVERIFY(input);
        QVERIFY(input->isVisible());
        QVERIFY(form.close());
        QVERIFY(!form.WorkingForm(1));
        QSettings raw(FIni, QSettings::IniFormat);
        QVERIFY(raw.childGroups().contains("InputForm"));
    }
#endif
};

QTEST_MAIN(TMainFormTest)
#include "mainform_test.moc"
