// The settings dialog on the offscreen platform with the pages of the windows: the sample labels of the
// colour lists, the colour choices, the analysis page's marks and gradient, the evaluation page, help by
// page, and the copies in and out of the pages.

#include "history/history.h"
#include "storage/settings_store.h"
#include "support/fake_mainlink.h"
#include "support/find_child.h"
#include "support/lark_pages.h"
#include "support/recording_messages.h"
#include "support/ui_test_env.h"
#include "ui/analyzepage.h"
#include "ui/evaluatepage.h"
#include "ui/helpers.h"
#include "ui/inputpage.h"
#include "ui/larkdlg.h"
#include "ui/mainform.h"
#include "ui/mainpage.h"
#include "ui/predictpage.h"
#include "ui/ticketspage.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

namespace {
// No working window can be opened from here.
class TFakeLink : public TFakeMainLink {
public:
    // The base class has filled canOpen by the time this body runs, so the loop has entries to
    // switch off. The binding has to be a reference: with a copy the map would keep its values.
    TFakeLink() {
        for (auto& [window, can] : canOpen)
            can = false;
    }
};

// Every page shown, as when every window exists.
const std::vector<int> AllPages = EveryPage();
} // namespace

// Each test, and each row of a data-driven test, gets a fresh dialog from init(). The usual path
// is to write to a page's Value, call Prepare() to load the controls from it, act on the controls,
// then call StoreToWindows() and read Value again. Colour choices are answered by a script instead
// of a user: FAnswers holds what the colour dialog returns and FPresets records what it was opened
// with.
class TLarkDlgTest : public QObject {
    Q_OBJECT

private:
    // The dialog is built on the link, so the link is declared before it: members are destroyed in
    // reverse order, and the dialog must go first.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TFakeLink> FLink;
    std::unique_ptr<TLarkDlg> FDlg;
    // The colours the colour dialog answers with, in turn; an empty slot cancels it.
    std::vector<std::optional<int>> FAnswers;
    // An entry is added before the answer is looked at, so cancelled openings are recorded too.
    std::vector<int> FPresets; // the colour each opening was preset to

    // The control is looked up anew on each call, so the result belongs to the dialog FDlg holds
    // at that moment. A pointer kept from before FDlg is replaced would dangle.
    template <class T> T* W(const char* name) { return Child<T>(FDlg.get(), name); }
    // The numbers in these accessors are the page numbers Prepare() takes: Prepare(5, ...) opens
    // the evaluation page. Number 4 has no accessor here. The references go into the current
    // dialog and end with it.
    TMainPage& mainPage() { return PageOf<TMainPage>(*FDlg, 0); }
    TInputPage& inputPage() { return PageOf<TInputPage>(*FDlg, 1); }
    TAnalyzePage& analyzePage() { return PageOf<TAnalyzePage>(*FDlg, 2); }
    TPredictPage& predictPage() { return PageOf<TPredictPage>(*FDlg, 3); }
    TEvaluatePage& evaluatePage() { return PageOf<TEvaluatePage>(*FDlg, 5); }
    TTicketsPage& ticketsPage() { return PageOf<TTicketsPage>(*FDlg, 6); }

    // Working colours of the pages' copies (an empty list leaves that page's colours alone), then every
    // page loaded as the dialog loads them when it opens.
    void loadColours(std::vector<int> input, std::vector<int> analyze, std::vector<int> predict,
                     std::vector<int> gradient = {}) {
        // The colours go through the member pointers of the page's table, in table order: with {1,
        // 2, 3, 4, 5} the second row, the edit box background, gets 2. A list may be shorter than
        // the table but never longer, as the index is not checked.
        for (size_t i = 0; i < input.size(); ++i)
            inputPage().Value.*InputColors[i].Member = input[i];
        for (size_t i = 0; i < analyze.size(); ++i)
            analyzePage().Value.*AnalyzeColors[i].Member = analyze[i];
        // A gradient is given as two colours, start then end; a list with just one would be read
        // past its end.
        if (!gradient.empty()) {
            analyzePage().Value.GradStartColor = gradient[0];
            analyzePage().Value.GradEndColor = gradient[1];
        }
        for (size_t i = 0; i < predict.size(); ++i)
            predictPage().Value.*PredictColors[i].Member = predict[i];
        // Loading comes last because the samples and swatches take their colours from the values
        // written above.
        FDlg->Prepare(0, AllPages);
    }

    // The user picks each entry of a colour list in turn and chooses the colour for it.
    void chooseColours(const char* list, const char* sample, std::vector<int> colours) {
        // The colours match the list's rows from the top, so {1, 2} gives 1 to row 0 and 2 to row
        // 1. The script hook has to be in place, and the sample must be able to take a click.
        for (size_t entry = 0; entry < colours.size(); ++entry) {
            W<QListWidget>(list)->setCurrentRow(static_cast<int>(entry));
            // The answer is set before the click because the colour dialog runs inside the click.
            // Assigning, not appending, also drops answers left from an earlier step.
            FAnswers = {colours[entry]};
            QTest::mouseClick(W<TClickLabel>(sample), Qt::LeftButton);
        }
    }

    // The hook belongs to the dialog object, so a test that replaces FDlg loses it and must call
    // this again before it clicks a colour sample.
    void scriptColorDialog() {
        FDlg->RunColorDialog = [this](QColorDialog& dialog) {
            // The preset is read before setCurrentColor() below changes it.
            FPresets.push_back(ValueOf(dialog.currentColor()));
            // An empty script counts as a cancel, and front() on an empty vector would be
            // undefined. A test that expects no opening checks FPresets instead.
            if (FAnswers.empty())
                return false;
            const std::optional<int> answer = FAnswers.front();
            FAnswers.erase(FAnswers.begin());
            // An empty slot has already been taken off the list here, so the next opening gets the
            // answer after it.
            if (!answer)
                return false;
            // The chosen colour travels back in the dialog itself; the return value says just
            // whether it was accepted.
            dialog.setCurrentColor(ColorOf(*answer));
            return true;
        };
    }

private slots:
    // Test mode moves Qt's standard locations away from the user's own folders. It is set once,
    // before the first init() builds a dialog.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        // The order matters: the folder must exist before the settings are pointed into it, and
        // that happens before the link and the dialog are made.
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        UseSettingsFileIn(*FDir);
        FLink = std::make_unique<TFakeLink>();
        FDlg = std::make_unique<TLarkDlg>(*FLink, TMainForm::SettingsPages());
        // Qt Test runs all the tests on one object, so answers and presets of the test before
        // would otherwise still be here.
        FAnswers.clear();
        FPresets.clear();
        scriptColorDialog();
    }
    void cleanup() {
        // The dialog goes before the link it was built on, and the settings override is changed
        // once both are gone. The folder stays until the next init() replaces it.
        FDlg.reset();
        FLink.reset();
        SetSettingsFileOverride(QString());
    }

    void colourValues() {
        // Colours are ints with red in the lowest byte: 0x563412 is red 0x12, green 0x34, blue
        // 0x56. Three different bytes show up a swap of red and blue, which white, the same in
        // either order, could not.
        QCOMPARE(ColorOf(0x563412), QColor(0x12, 0x34, 0x56));
        QCOMPARE(ValueOf(QColor(0x12, 0x34, 0x56)), 0x563412);
        QCOMPARE(ValueOf(ColorOf(0xFFFFFF)), 0xFFFFFF);
    }

    void captions() {
        QCOMPARE(FDlg->windowTitle(), QString("ﾅﾝﾊﾞｰｽﾞﾗｰｸの設定"));
        QCOMPARE(W<TRadioGroup>("MainPosGroup")->title(), QString("ｳｨﾝﾄﾞｳの位置"));
        QCOMPARE(W<TRadioGroup>("MainPosGroup")->Item(0)->text(), QString("ﾃﾞﾌｫﾙﾄ(&D)"));
        QCOMPARE(W<TRadioGroup>("MainPosGroup")->Item(1)->text(), QString("最後の位置を保存(&L)"));
        QCOMPARE(W<QCheckBox>("FlatToolBar")->text(), QString("ﾌﾗｯﾄなﾂｰﾙﾊﾞｰ(&F)"));
        QCOMPARE(W<QCheckBox>("DispToolTips")->text(), QString("ﾂｰﾙﾁｯﾌﾟを表示する(&T)"));
        QCOMPARE(W<QLabel>("Label1")->text(), QString("ﾌｫｰﾑのｺﾝﾄﾛｰﾙの色(&C):"));
        // The row counts are compared with the colour tables, not with fixed numbers, because the
        // tests use a row's number as the index into its table. A table that grows without its
        // list fails here.
        QCOMPARE(W<QListWidget>("InputColorBox")->count(), int(std::size(InputColors)));
        QCOMPARE(W<QListWidget>("InputColorBox")->item(4)->text(), QString("ﾃﾞｰﾀﾘｽﾄのﾃｷｽﾄ"));
        QCOMPARE(W<TClickLabel>("InputColorLabel")->text(), QString("サンプルテキスト"));
        QCOMPARE(W<QCheckBox>("GridLines")->text(), QString("ﾃﾞｰﾀﾘｽﾄのｸﾞﾘｯﾄﾞを表示する(&G)"));
        QCOMPARE(W<QListWidget>("AnalyzeColorBox")->count(), int(std::size(AnalyzeColors)));
        QCOMPARE(W<QListWidget>("AnalyzeColorBox")->item(6)->text(), QString("偶然と比べる分析の棒"));
        QCOMPARE(W<QListWidget>("AnalyzeColorBox")->item(3)->text(), QString("ﾁｬｰﾄの壁(左面)"));
        QCOMPARE(W<QCheckBox>("AnPanelGradation")->text(), QString("ﾁｬｰﾄﾊﾟﾈﾙをｸﾞﾗﾃﾞｰｼｮﾝ表示する(&R)"));
        QCOMPARE(W<TRadioGroup>("GradDirGroup")->title(), QString("方向/向き"));
        QCOMPARE(W<TRadioGroup>("GradDirGroup")->Item(1)->text(), QString("上側 －＞ 下側(&V)"));
        QCOMPARE(W<QLabel>("StartLabel")->text(), QString("開始色："));
        QCOMPARE(W<QLabel>("EndLabel")->text(), QString("終了色："));
        QCOMPARE(W<QListWidget>("PredictColorBox")->count(), int(std::size(PredictColors)));
        QCOMPARE(W<QListWidget>("PredictColorBox")->item(1)->text(), QString("予想結果ﾊﾟﾈﾙのﾃｷｽﾄ"));
    }

    void colourListsShowEveryEntry_data() {
        // The Japanese faces the program may choose; Noto's line height is the tallest.
        QTest::addColumn<QString>("family");
        QTest::newRow("IPA Gothic") << "IPAGothic";
        QTest::newRow("Noto Sans CJK") << "Noto Sans CJK JP";
    }
    // A dialog is built under the given font, and then each colour list must show its last row
    // whole without scrolling.
    void colourListsShowEveryEntry() {
        QFETCH(QString, family);
        // With a missing family Qt would quietly substitute another font, and the test would
        // measure the wrong one.
        if (!QFontDatabase::families().contains(family))
            QSKIP("font not installed");
        const QFont before = QApplication::font();
        QFont font(family);
        font.setPixelSize(12);
        QApplication::setFont(font);
        // The dialog is built while the font is in force, and the old font is put back before the
        // first check: a failing check leaves the function at once and would otherwise hand the
        // font on to later tests. The new dialog has no scripted colour answers, which this test
        // does not need.
        FDlg = std::make_unique<TLarkDlg>(*FLink, TMainForm::SettingsPages());
        QApplication::setFont(before);
        for (QListWidget* list : {W<QListWidget>("InputColorBox"), W<QListWidget>("AnalyzeColorBox"),
                                  W<QListWidget>("PredictColorBox")}) {
            // QRect::bottom() is the last pixel row inside the rectangle, so a row ending exactly
            // at the viewport's edge still passes: bottom 99 fits a height of 100.
            const QRect last = list->visualItemRect(list->item(list->count() - 1));
            QVERIFY2(last.bottom() < list->viewport()->height(), qPrintable(list->objectName()));
            QCOMPARE(list->verticalScrollBar()->maximum(), 0);
        }
    }

    void colourDialogOffersNoCustomColours() {
        QColorDialog* dialog = W<QColorDialog>("ColorDlg");
        QVERIFY(dialog->testOption(QColorDialog::DontUseNativeDialog));
        int hidden = 0;
        // The widgets inside Qt's colour dialog are found by their captions. The captions are run
        // through the same translation context the dialog uses, so the search also works with a
        // translated Qt.
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<QLabel*>(child);
            const auto* button = qobject_cast<QPushButton*>(child);
            const QString text = label ? label->text() : button ? button->text() : QString();
            if (text == QCoreApplication::translate("QColorDialog", "&Custom colors") ||
                text == QCoreApplication::translate("QColorDialog", "&Add to Custom Colors")) {
                // isHidden() tells whether the widget itself was hidden. Asking isVisible() would
                // prove nothing, as the dialog is not shown and its children are all invisible.
                QVERIFY(child->isHidden());
                // The wells carry no text of their own and are reached as the buddy of their
                // caption.
                if (label)
                    QVERIFY(label->buddy() && label->buddy()->isHidden());
                ++hidden;
            }
        }
        // Without this count the test would pass when neither caption is found, for instance after
        // Qt rewords them.
        QCOMPARE(hidden, 2); // the caption with its wells, and the button
    }

    void mainPageRoundTrip_data() {
        QTest::addColumn<bool>("defPos");
        QTest::addColumn<bool>("flat");
        QTest::addColumn<bool>("tips");
        QTest::newRow("defaults") << true << false << true;
        QTest::newRow("everything changed") << false << true << false;
    }
    void mainPageRoundTrip() {
        QFETCH(bool, defPos);
        QFETCH(bool, flat);
        QFETCH(bool, tips);
        // A reference to the page's own copy, so the checks after StoreToWindows() read what was
        // written there.
        TMainSettings& main = mainPage().Value;
        main.DefPos = defPos;
        main.FlatToolBar = flat;
        main.DispToolTips = tips;
        FDlg->Prepare(0, {0});
        // In the position groups item 0 is the default position and item 1 the last one, so DefPos
        // true shows as index 0.
        QCOMPARE(W<TRadioGroup>("MainPosGroup")->ItemIndex(), defPos ? 0 : 1);
        QCOMPARE(W<QCheckBox>("FlatToolBar")->isChecked(), flat);
        QCOMPARE(W<QCheckBox>("DispToolTips")->isChecked(), tips);
        // Store what the controls show, then the opposite.
        main = DefaultSettings(MainSettingsTable);
        // The defaults may equal what the controls show, as in the first row. Turning DefPos round
        // makes sure the check below passes only if StoreToWindows() really wrote.
        main.DefPos = !defPos;
        FDlg->StoreToWindows();
        QCOMPARE(main.DefPos, defPos);
        QCOMPARE(main.FlatToolBar, flat);
        QCOMPARE(main.DispToolTips, tips);
        // The item not yet chosen is clicked: with defPos true that is item 1, and the next store
        // must give false.
        W<TRadioGroup>("MainPosGroup")->Item(defPos ? 1 : 0)->click();
        FDlg->StoreToWindows();
        QCOMPARE(main.DefPos, !defPos);
    }

    void inputSamples_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("back");
        // Working colours: focus label 1, edit 2, edit text 3, list 4, list text 5.
        QTest::newRow("label with focus on silver") << 0 << 1 << Silver;
        QTest::newRow("edit box background") << 1 << 3 << 2;
        QTest::newRow("edit box text") << 2 << 3 << 2;
        QTest::newRow("data list background") << 3 << 5 << 4;
        QTest::newRow("data list text") << 4 << 5 << 4;
        // The entry -1 stands for no selected row; the sample then shows Silver for both text and
        // ground.
        QTest::newRow("no entry") << -1 << Silver << Silver;
    }
    void inputSamples() {
        QFETCH(int, entry);
        QFETCH(int, text);
        QFETCH(int, back);
        loadColours({1, 2, 3, 4, 5}, {}, {});
        // Loading leaves row 0 selected, and choosing the current row again would signal nothing.
        // Starting from row 2 makes the choice of row 0 a real change and gives clearSelection()
        // something to clear.
        W<QListWidget>("InputColorBox")->setCurrentRow(2);
        if (entry < 0)
            W<QListWidget>("InputColorBox")->clearSelection();
        else
            W<QListWidget>("InputColorBox")->setCurrentRow(entry);
        // clearSelection() takes away the selection but keeps the current row, so currentRow()
        // would still say 2 here. SelectedRow() is what gives -1.
        QCOMPARE(SelectedRow(W<QListWidget>("InputColorBox")), entry);
        QCOMPARE(W<TClickLabel>("InputColorLabel")->TextColor(), text);
        QCOMPARE(W<TClickLabel>("InputColorLabel")->BackColor(), back);
    }

    void analyzeSamples_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("back");
        // Working colours: title 11, title text 12, walls 13 14 15, panel 16.
        QTest::newRow("title background") << 0 << 12 << 11;
        QTest::newRow("title text") << 1 << 12 << 11;
        // Both colours are the same from here down to the bars, so the sample's text cannot be
        // seen and the label reads as a patch of colour. The two title rows above share one
        // sample, 12 on 11.
        QTest::newRow("back wall, a plain swatch") << 2 << 13 << 13;
        QTest::newRow("left wall, a plain swatch") << 3 << 14 << 14;
        QTest::newRow("bottom wall") << 4 << 15 << 15;
        QTest::newRow("panel") << 5 << 16 << 16;
        // The seventh working colour, 17, belongs to the bars.
        QTest::newRow("bars read against chance") << 6 << 17 << 17;
        QTest::newRow("no entry") << -1 << Silver << Silver;
    }
    void analyzeSamples() {
        QFETCH(int, entry);
        QFETCH(int, text);
        QFETCH(int, back);
        loadColours({}, {11, 12, 13, 14, 15, 16, 17}, {});
        W<QListWidget>("AnalyzeColorBox")->setCurrentRow(0);
        if (entry < 0)
            W<QListWidget>("AnalyzeColorBox")->clearSelection();
        else
            W<QListWidget>("AnalyzeColorBox")->setCurrentRow(entry);
        QCOMPARE(W<TClickLabel>("AnalyzeColorLabel")->TextColor(), text);
        QCOMPARE(W<TClickLabel>("AnalyzeColorLabel")->BackColor(), back);
    }

    void predictSamples() {
        loadColours({}, {}, {21, 22});
        // Row 1 comes first so that going to row 0 is a change too. Both rows must show the same
        // pair, text 22 on ground 21.
        for (int entry : {1, 0}) {
            W<QListWidget>("PredictColorBox")->setCurrentRow(entry);
            QCOMPARE(W<TClickLabel>("PredictColorLabel")->TextColor(), 22);
            QCOMPARE(W<TClickLabel>("PredictColorLabel")->BackColor(), 21);
        }
        W<QListWidget>("PredictColorBox")->clearSelection();
        QCOMPARE(W<TClickLabel>("PredictColorLabel")->BackColor(), Silver);
    }

    void changeColour_data() {
        QTest::addColumn<int>("list"); // 1 data entry, 2 analysis, 3 prediction
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("back");
        // The answer is 0x777777; the working colours as in the sample tests.
        const int c = 0x777777;
        // The expected pair is the sample after the choice: the chosen entry turns to c and its
        // partner keeps its working colour. For the edit box background, 2 becomes c while the
        // text stays 3.
        QTest::newRow("focus label: text") << 1 << 0 << c << Silver;
        QTest::newRow("edit box background") << 1 << 1 << 3 << c;
        QTest::newRow("edit box text") << 1 << 2 << c << 2;
        QTest::newRow("data list background") << 1 << 3 << 5 << c;
        QTest::newRow("data list text") << 1 << 4 << c << 4;
        QTest::newRow("chart title background") << 2 << 0 << 12 << c;
        QTest::newRow("chart title text") << 2 << 1 << c << 11;
        QTest::newRow("left wall: both") << 2 << 3 << c << c;
        QTest::newRow("panel: both") << 2 << 5 << c << c;
        QTest::newRow("bars read against chance: both") << 2 << 6 << c << c;
        QTest::newRow("result panel") << 3 << 0 << 22 << c;
        QTest::newRow("result text") << 3 << 1 << c << 21;
    }
    // One test covers the three pages. The sample is clicked twice, with the first colour dialog
    // cancelled and the second accepted, and both the stored value and the sample are checked.
    void changeColour() {
        QFETCH(int, list);
        QFETCH(int, entry);
        QFETCH(int, text);
        QFETCH(int, back);
        loadColours({1, 2, 3, 4, 5}, {11, 12, 13, 14, 15, 16, 17}, {21, 22});
        QListWidget* box = list == 1   ? W<QListWidget>("InputColorBox")
                           : list == 2 ? W<QListWidget>("AnalyzeColorBox")
                                       : W<QListWidget>("PredictColorBox");
        TClickLabel* sample = list == 1   ? W<TClickLabel>("InputColorLabel")
                              : list == 2 ? W<TClickLabel>("AnalyzeColorLabel")
                                          : W<TClickLabel>("PredictColorLabel");
        // The working colour of the entry, in the page's copy of the settings value.
        auto colour = [&] {
            const auto e = static_cast<size_t>(entry);
            return list == 1   ? inputPage().Value.*InputColors[e].Member
                   : list == 2 ? analyzePage().Value.*AnalyzeColors[e].Member
                               : predictPage().Value.*PredictColors[e].Member;
        };
        box->setCurrentRow(entry);
        const int before = colour();
        // A cancelled colour dialog keeps the colour.
        FAnswers = {std::nullopt, 0x777777};
        // Messages are recorded from before the first click, so the check at the end covers the
        // cancelled try as well.
        TRecordingMessages rec;
        QTest::mouseClick(sample, Qt::LeftButton);
        // One opening so far, preset to the entry's own colour: 14 for the left wall.
        QCOMPARE(FPresets, std::vector<int>{before});
        QCOMPARE(colour(), before);
        QTest::mouseClick(sample, Qt::LeftButton);
        QCOMPARE(colour(), 0x777777);
        QCOMPARE(sample->TextColor(), text);
        QCOMPARE(sample->BackColor(), back);
        QVERIFY(rec.messages.empty());
    }

    void changeColourWithoutEntryWarns() {
        FDlg->Prepare(0, AllPages);
        for (QListWidget* box : {W<QListWidget>("InputColorBox"), W<QListWidget>("AnalyzeColorBox"),
                                 W<QListWidget>("PredictColorBox")})
            box->clearSelection();
        // A copy, not a reference: compared with a reference, the value would match itself
        // whatever the clicks did.
        const TInputSettings inputBefore = inputPage().Value;
        TRecordingMessages rec;
        for (TClickLabel* sample : {W<TClickLabel>("InputColorLabel"), W<TClickLabel>("AnalyzeColorLabel"),
                                    W<TClickLabel>("PredictColorLabel")})
            QTest::mouseClick(sample, Qt::LeftButton);
        // One warning for each of the three samples, all with the same text.
        QCOMPARE(rec.warnings(), std::vector<std::string>(3, "リストボックスの項目が選択されていません。"));
        QVERIFY(FPresets.empty()); // the colour dialog was not opened
        for (const TColorRow<TInputSettings>& row : InputColors)
            QCOMPARE(inputPage().Value.*row.Member, inputBefore.*row.Member);
    }

    void markerPercentFollowsDispMarker() {
        // Both boxes are set outright first, so the clicks below start from a known state whatever
        // the dialog began with.
        W<QCheckBox>("AnDispMarker")->setChecked(true);
        W<QCheckBox>("AnMarkerPercent")->setChecked(true);
        QVERIFY(W<QCheckBox>("AnMarkerPercent")->isEnabled());
        // Turning the marks off greys the percent box but leaves its check mark, so the choice is
        // still there when the marks come back.
        W<QCheckBox>("AnDispMarker")->click();
        QVERIFY(!W<QCheckBox>("AnMarkerPercent")->isEnabled());
        QVERIFY(W<QCheckBox>("AnMarkerPercent")->isChecked()); // its own check mark stays
        W<QCheckBox>("AnDispMarker")->click();
        QVERIFY(W<QCheckBox>("AnMarkerPercent")->isEnabled());
    }

    void gradationOnAndOff() {
        loadColours({}, {}, {}, {0x00FFFF, 0x00FF00});
        W<QCheckBox>("AnPanelGradation")->setChecked(true);
        // setChecked() signals only on a change, so with the box already checked nothing would
        // follow from it. The direct call puts the group and the swatches in the switched-on state
        // in either case.
        analyzePage().EnableGradation(true);
        QCOMPARE(W<TClickLabel>("StartColor")->BackColor(), 0x00FFFF);
        QCOMPARE(W<TClickLabel>("EndColor")->BackColor(), 0x00FF00);
        W<QCheckBox>("AnPanelGradation")->click();
        // The list's type is written out because the controls have different classes, from which
        // no common element type could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 W<TRadioGroup>("GradDirGroup"), W<QLabel>("StartLabel"), W<QLabel>("EndLabel"),
                 W<TClickLabel>("StartColor"), W<TClickLabel>("EndColor")})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        // Off, the swatches are painted Silver, but that is display only: the gradient's colours
        // stay in the page's value, from where they are shown again when the box is checked.
        QCOMPARE(W<TClickLabel>("StartColor")->BackColor(), Silver);
        QCOMPARE(W<TClickLabel>("EndColor")->BackColor(), Silver);
        QCOMPARE(analyzePage().Value.GradStartColor, 0x00FFFF); // the working colours stay
        // Greyed swatches take no clicks.
        QTest::mouseClick(W<TClickLabel>("StartColor"), Qt::LeftButton);
        // The right button is tried as well because on a live swatch it swaps the two colours; the
        // start colour below would then be 0x00FF00.
        QTest::mousePress(W<TClickLabel>("StartColor"), Qt::RightButton);
        QVERIFY(FPresets.empty());
        QCOMPARE(analyzePage().Value.GradStartColor, 0x00FFFF);
        W<QCheckBox>("AnPanelGradation")->click();
        QVERIFY(W<TRadioGroup>("GradDirGroup")->isEnabled());
        QVERIFY(W<TClickLabel>("EndColor")->isEnabled());
        QCOMPARE(W<TClickLabel>("StartColor")->BackColor(), 0x00FFFF);
        QCOMPARE(W<TClickLabel>("EndColor")->BackColor(), 0x00FF00);
    }

    void gradientSwatches() {
        loadColours({}, {}, {}, {0x00FFFF, 0x00FF00});
        analyzePage().EnableGradation(true);
        // A reference to the live value, so each comparison below sees the result of the latest
        // click.
        const TAnalyzeSettings& analyze = analyzePage().Value;
        // A right press swaps start and end, on either swatch; no colour dialog.
        QTest::mousePress(W<TClickLabel>("EndColor"), Qt::RightButton);
        // The release completes the press, so the next click starts with no button held.
        QTest::mouseRelease(W<TClickLabel>("EndColor"), Qt::RightButton);
        QCOMPARE(analyze.GradStartColor, 0x00FF00);
        QCOMPARE(analyze.GradEndColor, 0x00FFFF);
        QCOMPARE(W<TClickLabel>("StartColor")->BackColor(), 0x00FF00);
        QCOMPARE(W<TClickLabel>("EndColor")->BackColor(), 0x00FFFF);
        // A second swap, this time on the other swatch, brings back the order from the start:
        // 0x00FFFF to 0x00FF00.
        QTest::mouseClick(W<TClickLabel>("StartColor"), Qt::RightButton);
        QCOMPARE(analyze.GradStartColor, 0x00FFFF);
        QVERIFY(FPresets.empty());
        // A left click opens the colour dialog preset to that swatch's colour.
        FAnswers = {std::nullopt, 0x123456};
        QTest::mouseClick(W<TClickLabel>("EndColor"), Qt::LeftButton);
        QCOMPARE(analyze.GradEndColor, 0x00FF00);
        QTest::mouseClick(W<TClickLabel>("EndColor"), Qt::LeftButton);
        // Both openings were preset to the same colour because the first was cancelled and left
        // the end colour as it was.
        QCOMPARE(FPresets, (std::vector<int>{0x00FF00, 0x00FF00}));
        QCOMPARE(analyze.GradEndColor, 0x123456);
        QCOMPARE(W<TClickLabel>("EndColor")->BackColor(), 0x123456);
        QCOMPARE(analyze.GradStartColor, 0x00FFFF);
    }

    void helpByPage() {
        FDlg->Prepare(0, {0});
        // The pages stand in the order of their numbers, from 0 for MainPage to 6 for TicketsPage,
        // and the help topic is 2001 plus that number: VersionPage, number 4, gives 2005.
        const std::vector<QWidget*> pages = {W<QWidget>("MainPage"),    W<QWidget>("InputPage"),
                                             W<QWidget>("AnalyzePage"), W<QWidget>("PredictPage"),
                                             W<QWidget>("VersionPage"), W<QWidget>("EvaluatePage"),
                                             W<QWidget>("TicketsPage")};
        for (QWidget* page : pages) {
            W<QTabWidget>("Sheet")->setCurrentWidget(page);
            W<QPushButton>("HelpBtn")->click();
        }
        QCOMPARE(FLink->helpTopics, (std::vector<int>{2001, 2002, 2003, 2004, 2005, 2006, 2007}));
    }

    void f1OpensTheHelpOfThePage() {
        // Page 2 is opened, so F1 must ask for topic 2003.
        FDlg->Prepare(2, AllPages);
        FDlg->show();
        // The key is sent after the dialog is on screen and made the active window, as it would be
        // for a user.
        QVERIFY(QTest::qWaitForWindowExposed(FDlg.get()));
        QApplication::setActiveWindow(FDlg.get());
        QTest::keyClick(FDlg.get(), Qt::Key_F1);
        QCOMPARE(FLink->helpTopics, std::vector<int>{2003});
        QCOMPARE(W<QPushButton>("HelpBtn")->text(), QString("ﾍﾙﾌﾟ"));
    }

    void tabsInTheOrderOfTheWindows() {
        // Hidden at one opening, shown at the next.
        FDlg->Prepare(0, {0});
        FDlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(FDlg.get()));
        // The dialog is hidden and prepared again as the same object, so the tab bar has to make
        // room for tabs it left out the first time.
        FDlg->hide();
        FDlg->Prepare(0, AllPages);
        FDlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(FDlg.get()));
        auto* bar = W<QTabWidget>("Sheet")->tabBar();
        // Each tab must have a size and lie wholly inside the bar. QRect::right() is the last
        // pixel column inside, hence the plain less-than.
        for (int i = 0; i < bar->count(); ++i)
            QVERIFY2(bar->tabRect(i).right() < bar->width() && !bar->tabRect(i).isEmpty(),
                     qPrintable(bar->tabText(i)));
        QStringList tabs;
        for (int i = 0; i < W<QTabWidget>("Sheet")->count(); ++i)
            tabs << W<QTabWidget>("Sheet")->tabText(i);
        QCOMPARE(tabs, TableTabs());
        // The tabs do not follow the page numbers to the end: the version page has number 4 but
        // comes last, after pages 5 and 6.
        QCOMPARE(tabs.mid(0, 4), (QStringList{"全般", "ﾃﾞｰﾀ入力", "ﾃﾞｰﾀ分析", "結果予想"}));
        QCOMPARE(tabs.last(), QString("ﾊﾞｰｼﾞｮﾝ情報"));
        for (int i = 0; i < W<QTabWidget>("Sheet")->count(); ++i)
            QVERIFY(W<QTabWidget>("Sheet")->isTabVisible(i));
    }

    // Ctrl+Tab and Ctrl+Shift+Tab go from shown tab to shown tab, never to the page of a window that
    // does not exist.
    void ctrlTabStepsOverHiddenPages() {
        FDlg->Prepare(0, {0, 3});
        FDlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(FDlg.get()));
        auto* sheet = W<QTabWidget>("Sheet");
        QStringList seen;
        // Three steps go once round: from MainPage to PredictPage, on to VersionPage, and back to
        // the start.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(sheet, Qt::Key_Tab, Qt::ControlModifier);
            seen << FDlg->ActivePage()->objectName();
        }
        QCOMPARE(seen, (QStringList{"PredictPage", "VersionPage", "MainPage"}));
        // Qt reports Tab with Shift as Key_Backtab. Going back from the first tab wraps to the
        // last one shown.
        QTest::keyClick(sheet, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(FDlg->ActivePage(), W<QWidget>("VersionPage"));
    }

    void noWindowIsNeitherLoadedNorStored() {
        loadColours({1, 2, 3, 4, 5}, {}, {});
        QVERIFY(W<QCheckBox>("GridLines")->isChecked());
        // The value is changed behind the controls' back: the box still shows a check mark while
        // the value says false. Loading the page would clear the mark, and storing it would set
        // the value to true, so either one would be noticed.
        inputPage().Value.GridLines = false;
        inputPage().Value.ColEdit = 0x123456;
        // Page 1 is asked for but is not among the pages given, so the dialog opens on the main
        // page instead.
        FDlg->Prepare(1, {0});
        QVERIFY(W<QCheckBox>("GridLines")->isChecked()); // not loaded
        QVERIFY(!FDlg->IsPageVisible(W<QWidget>("InputPage")));
        QCOMPARE(FDlg->ActivePage(), W<QWidget>("MainPage"));
        FDlg->StoreToWindows(); // nothing to write but the main settings
        QCOMPARE(inputPage().Value.GridLines, false);
        QCOMPARE(inputPage().Value.ColEdit, 0x123456);
        QCOMPARE(mainPage().Value.DefPos, true);
    }

    void inputPageRoundTrip() {
        TRecordingMessages rec;
        TInputSettings& input = inputPage().Value;
        input.DefPos = false;
        // The five colours differ from each other, so a row tied to the wrong member would show.
        input.ColFocusLabel = 0x010101;
        input.ColEdit = 0x020202;
        input.ColEditText = 0x030303;
        input.ColList = 0x040404;
        input.ColListText = 0x050505;
        input.GridLines = false;
        FDlg->Prepare(1, {0, 1});
        QCOMPARE(W<TRadioGroup>("InputPosGroup")->ItemIndex(), 1);
        QCOMPARE(SelectedRow(W<QListWidget>("InputColorBox")), 0);
        QCOMPARE(W<TClickLabel>("InputColorLabel")->TextColor(), 0x010101);
        QCOMPARE(W<TClickLabel>("InputColorLabel")->BackColor(), Silver);
        QVERIFY(!W<QCheckBox>("GridLines")->isChecked());
        W<TRadioGroup>("InputPosGroup")->Item(0)->click();
        W<QCheckBox>("GridLines")->setChecked(true);
        // The colours go in table order, so 11 has to end up in ColFocusLabel and 15 in
        // ColListText.
        chooseColours("InputColorBox", "InputColorLabel", {11, 12, 13, 14, 15});
        FDlg->StoreToWindows();
        QCOMPARE(input.DefPos, true);
        QCOMPARE(input.GridLines, true);
        QCOMPARE(input.ColFocusLabel, 11);
        QCOMPARE(input.ColEdit, 12);
        QCOMPARE(input.ColEditText, 13);
        QCOMPARE(input.ColList, 14);
        QCOMPARE(input.ColListText, 15);
    }

    void analyzePageRoundTrip_data() {
        QTest::addColumn<bool>("marker");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<bool>("gradation");
        QTest::addColumn<int>("direction");
        // Direction is the index in GradDirGroup: 1 is top to bottom, 0 the horizontal one.
        QTest::newRow("defaults") << true << true << true << 1;
        QTest::newRow("no marks, no gradient, horizontal") << false << true << false << 0;
        QTest::newRow("marks as counts") << true << false << true << 0;
    }
    void analyzePageRoundTrip() {
        QFETCH(bool, marker);
        QFETCH(bool, percent);
        QFETCH(bool, gradation);
        QFETCH(int, direction);
        TRecordingMessages rec;
        TAnalyzeSettings& analyze = analyzePage().Value;
        analyze.DefPos = true;
        // The nine colours are all different, so two members mixed up in loading or storing cannot
        // pass unnoticed.
        analyze.ColTitle = 1;
        analyze.ColTitleText = 2;
        analyze.ColWallBack = 3;
        analyze.ColWallLeft = 4;
        analyze.ColWallBottom = 5;
        analyze.ColChartBack = 6;
        analyze.ColChanceBar = 9;
        analyze.DispMarker = marker;
        analyze.MarkerPercent = percent;
        analyze.PanelGradation = gradation;
        analyze.GradDirection = direction;
        analyze.GradStartColor = 7;
        analyze.GradEndColor = 8;
        FDlg->Prepare(2, {0, 2});
        QCOMPARE(FDlg->ActivePage(), W<QWidget>("AnalyzePage"));
        QCOMPARE(W<TRadioGroup>("AnalyzePosGroup")->ItemIndex(), 0);
        QCOMPARE(W<TClickLabel>("AnalyzeColorLabel")->TextColor(), 2);
        QCOMPARE(W<TClickLabel>("AnalyzeColorLabel")->BackColor(), 1);
        QCOMPARE(W<QCheckBox>("AnDispMarker")->isChecked(), marker);
        QCOMPARE(W<QCheckBox>("AnMarkerPercent")->isChecked(), percent);
        // The percent box shows its stored mark even when it is greyed: the second row has percent
        // true with the marks off.
        QCOMPARE(W<QCheckBox>("AnMarkerPercent")->isEnabled(), marker);
        QCOMPARE(W<QCheckBox>("AnPanelGradation")->isChecked(), gradation);
        QCOMPARE(W<TRadioGroup>("GradDirGroup")->ItemIndex(), direction);
        QCOMPARE(W<TRadioGroup>("GradDirGroup")->isEnabled(), gradation);
        QCOMPARE(W<TClickLabel>("StartColor")->BackColor(), gradation ? 7 : Silver);
        QCOMPARE(W<TClickLabel>("EndColor")->BackColor(), gradation ? 8 : Silver);
        // Every option changed, then OK's copy back.
        W<TRadioGroup>("AnalyzePosGroup")->Item(1)->click();
        W<QCheckBox>("AnDispMarker")->setChecked(!marker);
        W<QCheckBox>("AnMarkerPercent")->setChecked(!percent);
        // The gradient is switched on whatever the row says, because greyed swatches take no
        // clicks and the answers 17 and 18 would go unused. It gets its final state after the
        // swatches are done.
        W<QCheckBox>("AnPanelGradation")->setChecked(true);
        // 1 - direction gives the other of the two items: 0 for 1 and 1 for 0.
        W<TRadioGroup>("GradDirGroup")->Item(1 - direction)->click();
        FAnswers = {17, 18};
        QTest::mouseClick(W<TClickLabel>("StartColor"), Qt::LeftButton);
        QTest::mouseClick(W<TClickLabel>("EndColor"), Qt::LeftButton);
        W<QCheckBox>("AnPanelGradation")->setChecked(!gradation);
        chooseColours("AnalyzeColorBox", "AnalyzeColorLabel", {11, 12, 13, 14, 15, 16, 19});
        FDlg->StoreToWindows();
        QCOMPARE(analyze.DefPos, false);
        QCOMPARE(analyze.ColTitle, 11);
        QCOMPARE(analyze.ColTitleText, 12);
        QCOMPARE(analyze.ColWallBack, 13);
        QCOMPARE(analyze.ColWallLeft, 14);
        QCOMPARE(analyze.ColWallBottom, 15);
        QCOMPARE(analyze.ColChartBack, 16);
        QCOMPARE(analyze.ColChanceBar, 19);
        QCOMPARE(analyze.DispMarker, !marker);
        QCOMPARE(analyze.MarkerPercent, !percent);
        QCOMPARE(analyze.PanelGradation, !gradation);
        QCOMPARE(analyze.GradDirection, 1 - direction);
        // The colours must be stored even where the gradient ends up switched off, as in the rows
        // that began with it on.
        QCOMPARE(analyze.GradStartColor, 17);
        QCOMPARE(analyze.GradEndColor, 18);
    }

    void predictPageRoundTrip() {
        TRecordingMessages rec;
        TPredictSettings& predict = predictPage().Value;
        predict.DefPos = false;
        predict.ColPredict = 0x808000;
        predict.ColPredictText = 0x00FFFF;
        FDlg->Prepare(3, {0, 3});
        QCOMPARE(FDlg->ActivePage(), W<QWidget>("PredictPage"));
        QCOMPARE(W<TRadioGroup>("PredictPosGroup")->ItemIndex(), 1);
        QCOMPARE(W<TClickLabel>("PredictColorLabel")->TextColor(), 0x00FFFF);
        QCOMPARE(W<TClickLabel>("PredictColorLabel")->BackColor(), 0x808000);
        W<TRadioGroup>("PredictPosGroup")->Item(0)->click();
        chooseColours("PredictColorBox", "PredictColorLabel", {1, 2});
        FDlg->StoreToWindows();
        QCOMPARE(predict.DefPos, true);
        QCOMPARE(predict.ColPredict, 1);
        QCOMPARE(predict.ColPredictText, 2);
        // Unrelated settings of the window are not touched.
        QCOMPARE(predict.RecentOrder, 30);
    }

    void evaluatePageRoundTrip_data() {
        QTest::addColumn<bool>("defPos");
        QTest::addColumn<bool>("defSize");
        QTest::addColumn<int>("price");
        QTest::addColumn<int>("shownPrice");
        QTest::newRow("defaults") << true << false << 200 << 200;
        QTest::newRow("last position, designed size") << false << true << 300 << 300;
        // The spin box limits what it is given, so a stored 0 is shown as 1, its lowest value.
        QTest::newRow("a stored price beyond the limits") << true << false << 0 << 1;
    }
    void evaluatePageRoundTrip() {
        QFETCH(bool, defPos);
        QFETCH(bool, defSize);
        QFETCH(int, price);
        QFETCH(int, shownPrice);
        TEvaluateSettings& evaluate = evaluatePage().Value;
        evaluate.DefPos = defPos;
        evaluate.DefSize = defSize;
        evaluate.Price = price;
        // Width is not set through the controls used here; it must come through the load and the
        // store unchanged.
        evaluate.Width = 1234;
        FDlg->Prepare(5, {0, 5});
        QCOMPARE(FDlg->ActivePage(), W<QWidget>("EvaluatePage"));
        QVERIFY(!FDlg->IsPageVisible(W<QWidget>("VersionPage")));
        // The dialog is not shown, but focusWidget() still names the child that will get the
        // focus: a button of the page's first group, whose parent is that group.
        QCOMPARE(FDlg->focusWidget()->parentWidget(), W<QWidget>("EvaluatePosGroup"));
        QCOMPARE(W<TRadioGroup>("EvaluatePosGroup")->ItemIndex(), defPos ? 0 : 1);
        QCOMPARE(W<TRadioGroup>("EvaluateSizeGroup")->ItemIndex(), defSize ? 0 : 1);
        QCOMPARE(W<QSpinBox>("EvaluatePriceBox")->value(), shownPrice);
        W<TRadioGroup>("EvaluatePosGroup")->Item(defPos ? 1 : 0)->click();
        W<TRadioGroup>("EvaluateSizeGroup")->Item(defSize ? 1 : 0)->click();
        // 700 differs from the price shown in each row, so the check below proves the store.
        W<QSpinBox>("EvaluatePriceBox")->setValue(700);
        FDlg->StoreToWindows();
        QCOMPARE(evaluate.DefPos, !defPos);
        QCOMPARE(evaluate.DefSize, !defSize);
        QCOMPARE(evaluate.Price, 700);
        QCOMPARE(evaluate.Width, 1234);
    }

    // The purchase journal's page: placement, size, the two colours of a hit's rows and 偶然なら.
    void ticketsPageRoundTrip() {
        TTicketsSettings& tickets = ticketsPage().Value;
        tickets.DefPos = false;
        tickets.DefSize = true;
        tickets.DispChance = true;
        tickets.ColHit = 0x00FFFF;
        tickets.ColHitText = 0x000080;
        // FilterGame is set to see that it survives the store; the page's controls in this test do
        // not change it.
        tickets.FilterGame = 4;
        FDlg->Prepare(6, {0, 6});
        QCOMPARE(FDlg->ActivePage(), W<QWidget>("TicketsPage"));
        QCOMPARE(FDlg->focusWidget()->parentWidget(), W<QWidget>("TicketsPosGroup"));
        QCOMPARE(W<TRadioGroup>("TicketsPosGroup")->ItemIndex(), 1);
        QCOMPARE(W<TRadioGroup>("TicketsSizeGroup")->ItemIndex(), 0);
        QVERIFY(W<QCheckBox>("DispChanceBox")->isChecked());
        QCOMPARE(W<QListWidget>("TicketsColorBox")->count(), 2);
        // The sample shows a hit's row: its text on its ground.
        QCOMPARE(W<TClickLabel>("TicketsColorLabel")->BackColor(), 0x00FFFF);
        QCOMPARE(W<TClickLabel>("TicketsColorLabel")->TextColor(), 0x000080);
        chooseColours("TicketsColorBox", "TicketsColorLabel", {0x123456, 0x654321});
        // Each choice opened with the colour of its own row, the ground first and then the text.
        QCOMPARE(FPresets, (std::vector<int>{0x00FFFF, 0x000080}));
        W<TRadioGroup>("TicketsPosGroup")->Item(0)->click();
        W<TRadioGroup>("TicketsSizeGroup")->Item(1)->click();
        W<QCheckBox>("DispChanceBox")->click();
        FDlg->StoreToWindows();
        QVERIFY(tickets.DefPos);
        QVERIFY(!tickets.DefSize);
        QVERIFY(!tickets.DispChance);
        QCOMPARE(tickets.ColHit, 0x123456);
        QCOMPARE(tickets.ColHitText, 0x654321);
        QCOMPARE(tickets.FilterGame, 4);
    }
};

// QTEST_MAIN supplies main(), which makes the application object before the test object and so
// before the first widget. The .moc file is included below because the Q_OBJECT class is declared
// in a source file, not in a header.
QTEST_MAIN(TLarkDlgTest)
#include "larkdlg_test.moc"
