// The settings dialog on the offscreen platform: the sample labels of the colour lists, the colour
// choices, the analysis page's marks and gradient, help by page, and the copies in and out of the
// windows.

#include "history/history.h"
#include "storage/settings_store.h"
#include "support/fake_mainlink.h"
#include "support/recording_messages.h"
#include "support/ui_test_env.h"
#include "ui/analyzesettings.h"
#include "ui/inputsettings.h"
#include "ui/larkdlg.h"
#include "ui/mainlink.h"
#include "ui/mainsettings.h"
#include "ui/predictsettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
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
    // The three flags belong to the base class, so they are cleared in the constructor body; a
    // derived class cannot name them in its initialiser list.
    TFakeLink() { canInput = canAnalyze = canPredict = false; }
};

// Typed as int so that it can be streamed into the int columns of the data tables, which take only
// the exact column type.
const int Silver = TLarkDlg::Silver;
} // namespace

// Qt Test runs the private slots in order and wraps every test, and every row of a _data table, in
// init() and cleanup(), so no test sees the dialog of another. Tests put values straight into the
// dialog's working fields or load them with SetSettings() and Prepare(), act on the controls, and
// then read back the fields, the sample labels or the settings structures.
class TLarkDlgTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> FDir;
    // The dialog is built on a reference to this link, so the link has to outlive it.
    std::unique_ptr<TFakeLink> FLink;
    std::unique_ptr<TLarkDlg> FDlg;
    // The dialog gets the address of this member through SetSettings(), and StoreToWindows()
    // writes through it, so tests read the stored result here.
    TMainSettings FMain = DefaultSettings(MainSettingsTable);
    // The colours the colour dialog answers with, in turn; an empty slot cancels it.
    std::vector<std::optional<int>> FAnswers;
    std::vector<int> FPresets; // the colour each opening was preset to

    // Replaces the dialog's colour chooser with a scripted one, so no modal window waits for a
    // user. True stands for OK, with the answer left as the chooser's current colour, and false
    // stands for Cancel. The hook sits on one dialog object, so a test that builds its own dialog
    // and clicks swatches must call this again.
    void scriptColorDialog() {
        FDlg->RunColorDialog = [this](QColorDialog& dialog) {
            // Recorded before the answer is looked up, so cancelled openings are counted too, and
            // an empty FPresets proves that the chooser was not opened.
            FPresets.push_back(ValueOfColor(dialog.currentColor()));
            if (FAnswers.empty())
                return false;
            // Copied, not referenced: the erase on the next line would leave a reference to the
            // front element pointing at a different or destroyed slot.
            const std::optional<int> answer = FAnswers.front();
            FAnswers.erase(FAnswers.begin());
            if (!answer)
                return false;
            dialog.setCurrentColor(ColorOfValue(*answer));
            return true;
        };
    }

private slots:
    // Runs once before the first dialog exists and moves the standard paths to Qt's test
    // locations, away from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        // Set before the link and the dialog are built, so that whatever they look up in the
        // settings file while being constructed comes from the new folder.
        UseSettingsFileIn(*FDir);
        FLink = std::make_unique<TFakeLink>();
        FDlg = std::make_unique<TLarkDlg>(*FLink);
        FMain = DefaultSettings(MainSettingsTable);
        FAnswers.clear();
        FPresets.clear();
        // Has to follow the creation of FDlg, because the hook is stored in that object.
        scriptColorDialog();
    }
    void cleanup() {
        // The dialog goes first because it refers to the link.
        FDlg.reset();
        FLink.reset();
        SetSettingsFileOverride(QString());
    }

    // Colour values keep red in the lowest byte and blue in the highest. 0x563412 therefore splits
    // into red 0x12, green 0x34 and blue 0x56, the reverse of the usual RRGGBB reading.
    void colourValues() {
        QCOMPARE(ColorOfValue(0x563412), QColor(0x12, 0x34, 0x56));
        QCOMPARE(ValueOfColor(QColor(0x12, 0x34, 0x56)), 0x563412);
        QCOMPARE(ValueOfColor(ColorOfValue(0xFFFFFF)), 0xFFFFFF);
    }

    // The comparisons are exact: half-width katakana, full-width signs and the & of the shortcut
    // letters all count, so a caption retyped in full-width letters fails here.
    void captions() {
        QCOMPARE(FDlg->windowTitle(), QString("ﾅﾝﾊﾞｰｽﾞﾗｰｸの設定"));
        QCOMPARE(FDlg->MainPosGroup->title(), QString("ｳｨﾝﾄﾞｳの位置"));
        QCOMPARE(FDlg->MainPosGroup->Item(0)->text(), QString("ﾃﾞﾌｫﾙﾄ(&D)"));
        QCOMPARE(FDlg->MainPosGroup->Item(1)->text(), QString("最後の位置を保存(&L)"));
        QCOMPARE(FDlg->FlatToolBar->text(), QString("ﾌﾗｯﾄなﾂｰﾙﾊﾞｰ(&F)"));
        QCOMPARE(FDlg->DispToolTips->text(), QString("ﾂｰﾙﾁｯﾌﾟを表示する(&T)"));
        QCOMPARE(FDlg->Label1->text(), QString("ﾌｫｰﾑのｺﾝﾄﾛｰﾙの色(&C):"));
        // Five entries, one for each element of FInputColors; the row number is used as the index
        // into that array. The six analysis and two prediction entries match their arrays in the
        // same way.
        QCOMPARE(FDlg->InputColorBox->count(), 5);
        QCOMPARE(FDlg->InputColorBox->item(4)->text(), QString("ﾃﾞｰﾀﾘｽﾄのﾃｷｽﾄ"));
        QCOMPARE(FDlg->InputColorLabel->text(), QString("サンプルテキスト"));
        QCOMPARE(FDlg->GridLines->text(), QString("ﾃﾞｰﾀﾘｽﾄのｸﾞﾘｯﾄﾞを表示する(&G)"));
        QCOMPARE(FDlg->AnalyzeColorBox->count(), 6);
        QCOMPARE(FDlg->AnalyzeColorBox->item(3)->text(), QString("ﾁｬｰﾄの壁(左面)"));
        QCOMPARE(FDlg->AnPanelGradation->text(), QString("ﾁｬｰﾄﾊﾟﾈﾙをｸﾞﾗﾃﾞｰｼｮﾝ表示する(&R)"));
        QCOMPARE(FDlg->GradDirGroup->title(), QString("方向/向き"));
        QCOMPARE(FDlg->GradDirGroup->Item(1)->text(), QString("上側 －＞ 下側(&V)"));
        QCOMPARE(FDlg->StartLabel->text(), QString("開始色："));
        QCOMPARE(FDlg->EndLabel->text(), QString("終了色："));
        QCOMPARE(FDlg->PredictColorBox->count(), 2);
        QCOMPARE(FDlg->PredictColorBox->item(1)->text(), QString("予想結果ﾊﾟﾈﾙのﾃｷｽﾄ"));
    }

    void colourListsShowEveryEntry_data() {
        // The Japanese faces the program may choose; Noto's line height is the tallest.
        QTest::addColumn<QString>("family");
        QTest::newRow("IPA Gothic") << "IPAGothic";
        QTest::newRow("Noto Sans CJK") << "Noto Sans CJK JP";
    }
    // Builds the dialog under each font and checks that the last row of the three colour lists
    // fits without scrolling.
    void colourListsShowEveryEntry() {
        QFETCH(QString, family);
        if (!QFontDatabase::families().contains(family))
            QSKIP("font not installed");
        const QFont before = QApplication::font();
        QFont font(family);
        // A size in pixels keeps the row height independent of the resolution the platform
        // reports.
        font.setPixelSize(12);
        QApplication::setFont(font);
        // Replaces the dialog from init(). The new one has no scripted colour chooser, which does
        // not matter here because no swatch is clicked.
        FDlg = std::make_unique<TLarkDlg>(*FLink);
        // Restored before the first check: a failing check returns from the function at once and
        // would otherwise leave the font set for the tests that follow.
        QApplication::setFont(before);
        for (QListWidget* list : {FDlg->InputColorBox, FDlg->AnalyzeColorBox, FDlg->PredictColorBox}) {
            const QRect last = list->visualItemRect(list->item(list->count() - 1));
            // bottom() is the last pixel row inside the item, hence the strict comparison: in a
            // viewport 60 pixels high, a last row ending at 59 fits and one ending at 60 is cut.
            QVERIFY2(last.bottom() < list->viewport()->height(), qPrintable(list->objectName()));
            QCOMPARE(list->verticalScrollBar()->maximum(), 0);
        }
    }

    void colourDialogOffersNoCustomColours() {
        QColorDialog* dialog = FDlg->ColorDlg;
        // Only Qt's own dialog has child widgets to search and hide; a native one would leave
        // nothing for the loop below to inspect.
        QVERIFY(dialog->testOption(QColorDialog::DontUseNativeDialog));
        int hidden = 0;
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<QLabel*>(child);
            const auto* button = qobject_cast<QPushButton*>(child);
            // A child that is neither a label nor a button gets an empty text and matches neither
            // caption.
            const QString text = label ? label->text() : button ? button->text() : QString();
            // The captions are looked up in Qt's own translation context, so the match holds in
            // whatever language is loaded. The literals must equal Qt's source strings, including
            // the &.
            if (text == QCoreApplication::translate("QColorDialog", "&Custom colors") ||
                text == QCoreApplication::translate("QColorDialog", "&Add to Custom Colors")) {
                // isHidden() asks whether the widget itself was hidden. The dialog has not been
                // shown, so isVisible() would be false for every child and prove nothing.
                QVERIFY(child->isHidden());
                if (label)
                    QVERIFY(label->buddy() && label->buddy()->isHidden());
                ++hidden;
            }
        }
        // Without this count the test would also pass if no caption had matched.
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
        FMain.DefPos = defPos;
        FMain.FlatToolBar = flat;
        FMain.DispToolTips = tips;
        FDlg->SetSettings(&FMain, nullptr, nullptr, nullptr);
        FDlg->Prepare(0);
        QCOMPARE(FDlg->MainPosGroup->ItemIndex(), defPos ? 0 : 1);
        QCOMPARE(FDlg->FlatToolBar->isChecked(), flat);
        QCOMPARE(FDlg->DispToolTips->isChecked(), tips);
        // Store what the controls show, then the opposite.
        FMain = DefaultSettings(MainSettingsTable);
        // The opposite of what the radio buttons show, so the comparison after storing can only
        // succeed if StoreToWindows() really wrote the field.
        FMain.DefPos = !defPos;
        FDlg->StoreToWindows();
        QCOMPARE(FMain.DefPos, defPos);
        QCOMPARE(FMain.FlatToolBar, flat);
        QCOMPARE(FMain.DispToolTips, tips);
        // Item 0 stands for DefPos true and item 1 for false, so this clicks the button that is
        // not selected.
        FDlg->MainPosGroup->Item(defPos ? 1 : 0)->click();
        FDlg->StoreToWindows();
        QCOMPARE(FMain.DefPos, !defPos);
    }

    void inputSamples_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("back");
        // Working colours: focus label 1, edit 2, edit text 3, list 4, list text 5.
        QTest::newRow("label with focus on silver") << 0 << 1 << Silver;
        // This row and the next expect the same pair, text 3 on background 2: a background entry
        // and its text entry share one sample showing both colours together.
        QTest::newRow("edit box background") << 1 << 3 << 2;
        QTest::newRow("edit box text") << 2 << 3 << 2;
        QTest::newRow("data list background") << 3 << 5 << 4;
        QTest::newRow("data list text") << 4 << 5 << 4;
        // -1 stands for no selected entry; the sample then falls back to silver on silver.
        QTest::newRow("no entry") << -1 << Silver << Silver;
    }
    void inputSamples() {
        QFETCH(int, entry);
        QFETCH(int, text);
        QFETCH(int, back);
        FDlg->FInputColors = {1, 2, 3, 4, 5};
        // Writing to FInputColors does not change the selection. Going to row 2 first makes the
        // choice of another row a real change, and gives the -1 case a selection to clear.
        FDlg->InputColorBox->setCurrentRow(2);
        if (entry < 0)
            FDlg->InputColorBox->clearSelection();
        else
            FDlg->InputColorBox->setCurrentRow(entry);
        // clearSelection() leaves the current row where it was, here 2, so SelectedEntry() has to
        // go by the selection to give -1.
        QCOMPARE(TLarkDlg::SelectedEntry(FDlg->InputColorBox), entry);
        QCOMPARE(FDlg->InputColorLabel->TextColor(), text);
        QCOMPARE(FDlg->InputColorLabel->BackColor(), back);
    }

    void analyzeSamples_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("back");
        // Working colours: title 11, title text 12, walls 13 14 15, panel 16.
        QTest::newRow("title background") << 0 << 12 << 11;
        QTest::newRow("title text") << 1 << 12 << 11;
        QTest::newRow("back wall, a plain swatch") << 2 << 13 << 13;
        QTest::newRow("left wall, a plain swatch") << 3 << 14 << 14;
        // The walls and the panel have no text colour of their own, so text and background are
        // both expected to be the entry's colour.
        QTest::newRow("bottom wall") << 4 << 15 << 15;
        QTest::newRow("panel") << 5 << 16 << 16;
        QTest::newRow("no entry") << -1 << Silver << Silver;
    }
    void analyzeSamples() {
        QFETCH(int, entry);
        QFETCH(int, text);
        QFETCH(int, back);
        FDlg->FAnalyzeColors = {11, 12, 13, 14, 15, 16};
        // Selects something first, so that the -1 case has a selection to clear.
        FDlg->AnalyzeColorBox->setCurrentRow(0);
        if (entry < 0)
            FDlg->AnalyzeColorBox->clearSelection();
        else
            FDlg->AnalyzeColorBox->setCurrentRow(entry);
        QCOMPARE(FDlg->AnalyzeColorLabel->TextColor(), text);
        QCOMPARE(FDlg->AnalyzeColorLabel->BackColor(), back);
    }

    // Both entries show the same sample, text 22 on background 21, whichever of them is selected.
    void predictSamples() {
        FDlg->FPredictColors = {21, 22};
        for (int entry : {1, 0}) {
            FDlg->PredictColorBox->setCurrentRow(entry);
            QCOMPARE(FDlg->PredictColorLabel->TextColor(), 22);
            QCOMPARE(FDlg->PredictColorLabel->BackColor(), 21);
        }
        FDlg->PredictColorBox->clearSelection();
        QCOMPARE(FDlg->PredictColorLabel->BackColor(), Silver);
    }

    // Each row gives the sample expected after the change: the chosen entry's side becomes c and
    // the other side keeps its working colour. For the edit box text, entry 2, the text becomes c
    // and the background stays 2, the value of entry 1.
    void changeColour_data() {
        QTest::addColumn<int>("list"); // 1 data entry, 2 analysis, 3 prediction
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("text");
        QTest::addColumn<int>("back");
        // The answer is 0x777777; the working colours as in the sample tests.
        const int c = 0x777777;
        // The focus label has no background entry, so its sample stays on silver.
        QTest::newRow("focus label: text") << 1 << 0 << c << Silver;
        QTest::newRow("edit box background") << 1 << 1 << 3 << c;
        QTest::newRow("edit box text") << 1 << 2 << c << 2;
        QTest::newRow("data list background") << 1 << 3 << 5 << c;
        QTest::newRow("data list text") << 1 << 4 << c << 4;
        QTest::newRow("chart title background") << 2 << 0 << 12 << c;
        QTest::newRow("chart title text") << 2 << 1 << c << 11;
        QTest::newRow("left wall: both") << 2 << 3 << c << c;
        QTest::newRow("panel: both") << 2 << 5 << c << c;
        QTest::newRow("result panel") << 3 << 0 << 22 << c;
        QTest::newRow("result text") << 3 << 1 << c << 21;
    }
    // Clicks the sample twice, first cancelling and then choosing, and follows both the working
    // array and the sample's colours. The list number picks the list box, its sample and its
    // array, which must always be taken from the same group.
    void changeColour() {
        QFETCH(int, list);
        QFETCH(int, entry);
        QFETCH(int, text);
        QFETCH(int, back);
        FDlg->FInputColors = {1, 2, 3, 4, 5};
        FDlg->FAnalyzeColors = {11, 12, 13, 14, 15, 16};
        FDlg->FPredictColors = {21, 22};
        QListWidget* box = list == 1   ? FDlg->InputColorBox
                           : list == 2 ? FDlg->AnalyzeColorBox
                                       : FDlg->PredictColorBox;
        TClickLabel* sample = list == 1   ? FDlg->InputColorLabel
                              : list == 2 ? FDlg->AnalyzeColorLabel
                                          : FDlg->PredictColorLabel;
        box->setCurrentRow(entry);
        // Read before any click, since it serves both as the expected preset and as the value that
        // must survive the cancel.
        const int before = list == 1   ? FDlg->FInputColors[entry]
                           : list == 2 ? FDlg->FAnalyzeColors[entry]
                                       : FDlg->FPredictColors[entry];
        // A cancelled colour dialog keeps the colour.
        FAnswers = {std::nullopt, 0x777777};
        TRecordingMessages rec;
        QTest::mouseClick(sample, Qt::LeftButton);
        // The braces make a vector of one element holding the old colour, so this also checks that
        // a single click opened the chooser exactly once.
        QCOMPARE(FPresets, std::vector<int>{before});
        const int afterCancel = list == 1   ? FDlg->FInputColors[entry]
                                : list == 2 ? FDlg->FAnalyzeColors[entry]
                                            : FDlg->FPredictColors[entry];
        QCOMPARE(afterCancel, before);
        // The first click used up the empty slot, so this one is answered with 0x777777.
        QTest::mouseClick(sample, Qt::LeftButton);
        const int after = list == 1   ? FDlg->FInputColors[entry]
                          : list == 2 ? FDlg->FAnalyzeColors[entry]
                                      : FDlg->FPredictColors[entry];
        QCOMPARE(after, 0x777777);
        QCOMPARE(sample->TextColor(), text);
        QCOMPARE(sample->BackColor(), back);
        QVERIFY(rec.messages.empty());
    }

    void changeColourWithoutEntryWarns() {
        for (QListWidget* box : {FDlg->InputColorBox, FDlg->AnalyzeColorBox, FDlg->PredictColorBox})
            box->clearSelection();
        // A copy, so that it still holds the old colours for the comparison at the end.
        const auto inputBefore = FDlg->FInputColors;
        TRecordingMessages rec;
        for (TClickLabel* sample : {FDlg->InputColorLabel, FDlg->AnalyzeColorLabel, FDlg->PredictColorLabel})
            QTest::mouseClick(sample, Qt::LeftButton);
        // The parentheses give three equal strings: one warning for each of the three samples
        // clicked.
        QCOMPARE(rec.warnings(), std::vector<std::string>(3, "リストボックスの項目が選択されていません。"));
        QVERIFY(FPresets.empty()); // the colour dialog was not opened
        QCOMPARE(FDlg->FInputColors, inputBefore);
    }

    // The percent box is usable only while marks are displayed, but turning the marks off must not
    // clear it, so that the choice is back when they are turned on again.
    void markerPercentFollowsDispMarker() {
        // Set explicitly because click() toggles: starting from checked, the first click below
        // switches the marks off and the second switches them on.
        FDlg->AnDispMarker->setChecked(true);
        FDlg->AnMarkerPercent->setChecked(true);
        QVERIFY(FDlg->AnMarkerPercent->isEnabled());
        FDlg->AnDispMarker->click();
        QVERIFY(!FDlg->AnMarkerPercent->isEnabled());
        QVERIFY(FDlg->AnMarkerPercent->isChecked()); // its own check mark stays
        FDlg->AnDispMarker->click();
        QVERIFY(FDlg->AnMarkerPercent->isEnabled());
    }

    void gradationOnAndOff() {
        FDlg->FStartColor = 0x00FFFF;
        FDlg->FEndColor = 0x00FF00;
        FDlg->AnPanelGradation->setChecked(true);
        // Called directly because the two fields were written without refreshing the swatches, and
        // setChecked() emits no signal if the box was already checked.
        FDlg->EnableGradation(true);
        QCOMPARE(FDlg->StartColor->BackColor(), 0x00FFFF);
        QCOMPARE(FDlg->EndColor->BackColor(), 0x00FF00);
        FDlg->AnPanelGradation->click();
        for (QWidget* w : std::initializer_list<QWidget*>{FDlg->GradDirGroup, FDlg->StartLabel,
                                                          FDlg->EndLabel, FDlg->StartColor, FDlg->EndColor})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        // Switching the gradient off changes only what the swatches show; the colours are kept in
        // FStartColor and FEndColor and come back from there when it is switched on again.
        QCOMPARE(FDlg->StartColor->BackColor(), Silver);
        QCOMPARE(FDlg->EndColor->BackColor(), Silver);
        QCOMPARE(FDlg->FStartColor, 0x00FFFF); // the working colours stay
        // Greyed swatches take no clicks.
        QTest::mouseClick(FDlg->StartColor, Qt::LeftButton);
        // Both buttons are tried because they do different things on an enabled swatch: left opens
        // the chooser, right swaps the two colours.
        QTest::mousePress(FDlg->StartColor, Qt::RightButton);
        QVERIFY(FPresets.empty());
        QCOMPARE(FDlg->FStartColor, 0x00FFFF);
        FDlg->AnPanelGradation->click();
        QVERIFY(FDlg->GradDirGroup->isEnabled());
        QVERIFY(FDlg->EndColor->isEnabled());
        QCOMPARE(FDlg->StartColor->BackColor(), 0x00FFFF);
        QCOMPARE(FDlg->EndColor->BackColor(), 0x00FF00);
    }

    void gradientSwatches() {
        FDlg->FStartColor = 0x00FFFF;
        FDlg->FEndColor = 0x00FF00;
        FDlg->EnableGradation(true);
        // A right press swaps start and end, on either swatch; no colour dialog.
        QTest::mousePress(FDlg->EndColor, Qt::RightButton);
        // The release is sent separately and the swap is checked after it, so a handler that also
        // reacted to the release would swap twice and fail.
        QTest::mouseRelease(FDlg->EndColor, Qt::RightButton);
        QCOMPARE(FDlg->FStartColor, 0x00FF00);
        QCOMPARE(FDlg->FEndColor, 0x00FFFF);
        QCOMPARE(FDlg->StartColor->BackColor(), 0x00FF00);
        QCOMPARE(FDlg->EndColor->BackColor(), 0x00FFFF);
        // A press and a release on the other swatch, which must make exactly one swap and so bring
        // back start 0x00FFFF and end 0x00FF00.
        QTest::mouseClick(FDlg->StartColor, Qt::RightButton);
        QCOMPARE(FDlg->FStartColor, 0x00FFFF);
        QVERIFY(FPresets.empty());
        // A left click opens the colour dialog preset to that swatch's colour.
        FAnswers = {std::nullopt, 0x123456};
        QTest::mouseClick(FDlg->EndColor, Qt::LeftButton);
        QCOMPARE(FDlg->FEndColor, 0x00FF00);
        QTest::mouseClick(FDlg->EndColor, Qt::LeftButton);
        // Both openings are preset to 0x00FF00, because the first was cancelled and left the end
        // colour as it was.
        QCOMPARE(FPresets, (std::vector<int>{0x00FF00, 0x00FF00}));
        QCOMPARE(FDlg->FEndColor, 0x123456);
        QCOMPARE(FDlg->EndColor->BackColor(), 0x123456);
        QCOMPARE(FDlg->FStartColor, 0x00FFFF);
    }

    // Each page reports its own help topic: the list position, counted from 0, plus 2001, so the
    // input page at position 1 gives 2002. Comparing the whole vector also fixes the order and
    // rules out a second request from one click.
    void helpByPage() {
        FDlg->SetSettings(&FMain, nullptr, nullptr, nullptr);
        FDlg->Prepare(0);
        const std::vector<QWidget*> pages = {FDlg->MainPage, FDlg->InputPage, FDlg->AnalyzePage,
                                             FDlg->PredictPage, FDlg->VersionPage};
        for (QWidget* page : pages) {
            FDlg->Sheet->setCurrentWidget(page);
            FDlg->HelpBtn->click();
        }
        QCOMPARE(FLink->helpTopics, (std::vector<int>{2001, 2002, 2003, 2004, 2005}));
    }

    // A null settings pointer means that the window is not there: its page is hidden, its working
    // colours are left alone, and nothing is written for it.
    void noWindowIsNeitherLoadedNorStored() {
        FDlg->FInputColors = {1, 2, 3, 4, 5};
        FDlg->SetSettings(&FMain, nullptr, nullptr, nullptr);
        // Asks for page 1, the input page, which has no settings here; the dialog must fall back
        // to the main page.
        FDlg->Prepare(1);
        QCOMPARE(FDlg->FInputColors, (std::array<int, 5>{1, 2, 3, 4, 5}));
        QVERIFY(!FDlg->IsPageVisible(FDlg->InputPage));
        QCOMPARE(FDlg->ActivePage(), FDlg->MainPage);
        FDlg->StoreToWindows(); // nothing to write but the main settings
        QCOMPARE(FMain.DefPos, true);
    }

    void inputPageRoundTrip() {
        TRecordingMessages rec;
        // The dialog is given the address of this local, which Prepare() reads and
        // StoreToWindows() writes, so it has to stay in scope for both calls.
        TInputSettings input = DefaultSettings(InputSettingsTable);
        input.DefPos = false;
        input.ColFocusLabel = 0x010101;
        input.ColEdit = 0x020202;
        input.ColEditText = 0x030303;
        input.ColList = 0x040404;
        input.ColListText = 0x050505;
        input.GridLines = false;
        FDlg->SetSettings(&FMain, &input, nullptr, nullptr);
        FDlg->Prepare(1);
        QCOMPARE(FDlg->InputPosGroup->ItemIndex(), 1);
        // The five values all differ, so two fields loaded in the wrong order would show. The
        // array order is focus label, edit, edit text, list, list text.
        QCOMPARE(FDlg->FInputColors, (std::array<int, 5>{0x010101, 0x020202, 0x030303, 0x040404, 0x050505}));
        // Prepare() leaves the first entry selected, which is why the sample already shows the
        // focus label colour on silver.
        QCOMPARE(TLarkDlg::SelectedEntry(FDlg->InputColorBox), 0);
        QCOMPARE(FDlg->InputColorLabel->TextColor(), 0x010101);
        QCOMPARE(FDlg->InputColorLabel->BackColor(), Silver);
        QVERIFY(!FDlg->GridLines->isChecked());
        FDlg->InputPosGroup->Item(0)->click();
        FDlg->GridLines->setChecked(true);
        // Stands in for five trips through the colour chooser, since storing reads this array and
        // not the samples.
        FDlg->FInputColors = {11, 12, 13, 14, 15};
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
        QTest::newRow("defaults") << true << true << true << 1;
        QTest::newRow("no marks, no gradient, horizontal") << false << true << false << 0;
        QTest::newRow("marks as counts") << true << false << true << 0;
    }
    // Loads a full set of analysis options, checks the controls, inverts or replaces every option,
    // and stores again. All fields end up different from what was loaded, so one that was not
    // written back is noticed.
    void analyzePageRoundTrip() {
        QFETCH(bool, marker);
        QFETCH(bool, percent);
        QFETCH(bool, gradation);
        QFETCH(int, direction);
        TRecordingMessages rec;
        TAnalyzeSettings analyze = DefaultSettings(AnalyzeSettingsTable);
        analyze.DefPos = true;
        analyze.ColTitle = 1;
        analyze.ColTitleText = 2;
        analyze.ColWallBack = 3;
        analyze.ColWallLeft = 4;
        analyze.ColWallBottom = 5;
        analyze.ColChartBack = 6;
        analyze.DispMarker = marker;
        analyze.MarkerPercent = percent;
        analyze.PanelGradation = gradation;
        analyze.GradDirection = direction;
        analyze.GradStartColor = 7;
        analyze.GradEndColor = 8;
        FDlg->SetSettings(&FMain, nullptr, &analyze, nullptr);
        FDlg->Prepare(2);
        QCOMPARE(FDlg->ActivePage(), FDlg->AnalyzePage);
        QCOMPARE(FDlg->AnalyzePosGroup->ItemIndex(), 0);
        QCOMPARE(FDlg->FAnalyzeColors, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(FDlg->AnalyzeColorLabel->TextColor(), 2);
        QCOMPARE(FDlg->AnalyzeColorLabel->BackColor(), 1);
        QCOMPARE(FDlg->AnDispMarker->isChecked(), marker);
        QCOMPARE(FDlg->AnMarkerPercent->isChecked(), percent);
        // The check mark comes from MarkerPercent but the enabled state from DispMarker: in the
        // second row the box is checked and greyed.
        QCOMPARE(FDlg->AnMarkerPercent->isEnabled(), marker);
        QCOMPARE(FDlg->AnPanelGradation->isChecked(), gradation);
        QCOMPARE(FDlg->GradDirGroup->ItemIndex(), direction);
        QCOMPARE(FDlg->GradDirGroup->isEnabled(), gradation);
        QCOMPARE(FDlg->FStartColor, 7);
        QCOMPARE(FDlg->FEndColor, 8);
        // With the gradient off the swatches are silver, although the fields above already hold 7
        // and 8.
        QCOMPARE(FDlg->StartColor->BackColor(), gradation ? 7 : Silver);
        QCOMPARE(FDlg->EndColor->BackColor(), gradation ? 8 : Silver);
        // Every option changed, then OK's copy back.
        FDlg->AnalyzePosGroup->Item(1)->click();
        FDlg->AnDispMarker->setChecked(!marker);
        // setChecked() also works on a disabled box, which matters in the first row, where the
        // line above has just switched the marks off.
        FDlg->AnMarkerPercent->setChecked(!percent);
        // Switched on for a moment because a click on a disabled button does nothing, and the
        // direction buttons are disabled without the gradient. The final state is set only after
        // the click; in the second row the box simply stays on.
        FDlg->AnPanelGradation->setChecked(true);
        FDlg->GradDirGroup->Item(1 - direction)->click();
        FDlg->AnPanelGradation->setChecked(!gradation);
        FDlg->FAnalyzeColors = {11, 12, 13, 14, 15, 16};
        FDlg->FStartColor = 17;
        FDlg->FEndColor = 18;
        FDlg->StoreToWindows();
        QCOMPARE(analyze.DefPos, false);
        QCOMPARE(analyze.ColTitle, 11);
        QCOMPARE(analyze.ColTitleText, 12);
        QCOMPARE(analyze.ColWallBack, 13);
        QCOMPARE(analyze.ColWallLeft, 14);
        QCOMPARE(analyze.ColWallBottom, 15);
        QCOMPARE(analyze.ColChartBack, 16);
        QCOMPARE(analyze.DispMarker, !marker);
        QCOMPARE(analyze.MarkerPercent, !percent);
        QCOMPARE(analyze.PanelGradation, !gradation);
        // The direction and both colours are stored even when the gradient ends up off, as in the
        // first row, where direction 1 becomes 0 and PanelGradation becomes false.
        QCOMPARE(analyze.GradDirection, 1 - direction);
        QCOMPARE(analyze.GradStartColor, 17);
        QCOMPARE(analyze.GradEndColor, 18);
    }

    // The same round trip for page 3. The array holds the panel colour first and its text colour
    // second, while the sample is read as text on background.
    void predictPageRoundTrip() {
        TRecordingMessages rec;
        TPredictSettings predict = DefaultSettings(PredictSettingsTable);
        predict.DefPos = false;
        predict.ColPredict = 0x808000;
        predict.ColPredictText = 0x00FFFF;
        FDlg->SetSettings(&FMain, nullptr, nullptr, &predict);
        FDlg->Prepare(3);
        QCOMPARE(FDlg->ActivePage(), FDlg->PredictPage);
        QCOMPARE(FDlg->PredictPosGroup->ItemIndex(), 1);
        QCOMPARE(FDlg->FPredictColors, (std::array<int, 2>{0x808000, 0x00FFFF}));
        QCOMPARE(FDlg->PredictColorLabel->TextColor(), 0x00FFFF);
        QCOMPARE(FDlg->PredictColorLabel->BackColor(), 0x808000);
        FDlg->PredictPosGroup->Item(0)->click();
        FDlg->FPredictColors = {1, 2};
        FDlg->StoreToWindows();
        QCOMPARE(predict.DefPos, true);
        QCOMPARE(predict.ColPredict, 1);
        QCOMPARE(predict.ColPredictText, 2);
        // Unrelated settings of the window are not touched.
        QCOMPARE(predict.RecentOrder, 30);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TLarkDlgTest)
#include "larkdlg_test.moc"
