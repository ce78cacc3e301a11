// The prediction window on the offscreen platform: controls from settings, limits and snapping, the
// prediction and its board, the settings section, keys and tool bar.

#include "analysis/evaluate.h"
#include "analysis/predict.h"
#include "history/history.h"
#include "storage/settings_store.h"
#include "support/change_settings.h"
#include "support/fake_mainlink.h"
#include "support/find_child.h"
#include "support/history_fixture.h"
#include "support/recording_messages.h"
#include "support/ui_test_env.h"
#include "ui/mainlink.h"
#include "ui/platform.h"
#include "ui/predictform.h"
#include "ui/ticketmodel.h"
#include "ui/ticketsform.h"
#include "ui/updown.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
using TFakeLink = TFakeMainLink;

// Draws first..last of a game with winning numbers that vary from draw to draw.
void AddDraws(THistory& h, int kind, int first, int last) {
    // Both ends are included, so AddDraws(h, 3, 101, 300) stores 200 draws. Tests that start above
    // 1 use this to tell the oldest draw number from the first one and the newest number from the
    // count.
    for (int order = first; order <= last; ++order) {
        // The number is derived from the draw number alone, so each run sees the same history. For
        // Numbers 3, draw 1 gives 379 + 17 = 396 and draw 2 gives 775; for Numbers 4, draw 1 gives
        // 7919 + 123 = 8042 and draw 2 wraps from 15961 to 5961. Neither factor shares a divisor
        // with its modulus, so a number comes back after 1000 or 10000 draws and not before.
        const int fig = kind == 3 ? (order * 379 + 17) % 1000 : (order * 7919 + 123) % 10000;
        // QVERIFY leaves just the function it stands in. A draw that cannot be stored marks the
        // test as failed and ends this loop, but the calling test still goes on with a shorter
        // history.
        QVERIFY(StoreDraw(h, kind, order, fig));
    }
}

// Reads the active colour group whatever state the widget is in. For a disabled edit this is
// therefore the colour set for the active group, not the one it is drawn with;
// disabledRangeEditsStayReadable checks the disabled group.
QColor Base(const QWidget* w) {
    return w->palette().color(QPalette::Active, QPalette::Base);
}

// Builds the expected board text from the candidates and ranking of a prediction run by the test
// itself, with the lines joined by a line feed and none after the last. Comparing it with the
// label shows that the window passed on the right game, draw, candidates and ranking option.
QString BoardOf(int game, int32_t predictNum, const TPredictResult& r, bool disp) {
    QStringList lines;
    for (const std::string& line : ShowPrediction(game, predictNum, r.Candidates, r.Ranking, disp))
        lines << QString::fromStdString(line);
    return lines.join('\n');
}

// The warning expected wherever the text of an edit cannot be read as a whole number, such as "x",
// "1." or "1.5".
const std::string BadItem = "項目が正しく認識できませんでした";

// The contrast ratio of two colours as the WCAG defines it (1 to 21).
double Contrast(const QColor& a, const QColor& b) {
    // Each channel is taken from its stored value to linear light before the weights are applied.
    // For the silver ground 0xC0 the channel is 0.753, which gives about 0.527 for all three and
    // so a luminance of 0.527.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // The brighter colour goes into the numerator, so the order of the arguments does not matter.
    // Black on silver gives (0.527 + 0.05) / 0.05, about 11.5; for 4.5 on silver the text may have
    // a luminance of at most about 0.078. Two equal colours give 1.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The window under test with its controls, found by name: f->... is the window, f.X its control X.
struct TPredictWindow {
    // Takes over the window. The control pointers below are filled by their default initializers,
    // which run after Form has been set because Form is declared before them.
    explicit TPredictWindow(std::unique_ptr<TPredictForm> form) : Form(std::move(form)) {}
    TPredictForm* operator->() const { return Form.get(); }
    TPredictForm& operator*() const { return *Form; }
    TPredictForm* get() const { return Form.get(); }

    // Must stay the first member: members are initialized in the order of declaration, and each
    // lookup below reads Form. It owns the window, and the pointers below are plain references
    // into it that die with it. Moving the struct keeps them valid, since the window object itself
    // stays where it is.
    std::unique_ptr<TPredictForm> Form;
    QComboBox* NumChoiceBox = Child<QComboBox>(Form.get(), "NumChoiceBox");
    QComboBox* PredictTypeBox = Child<QComboBox>(Form.get(), "PredictTypeBox");
    QRadioButton* AutoBtn = Child<QRadioButton>(Form.get(), "AutoBtn");
    QRadioButton* RangeBtn = Child<QRadioButton>(Form.get(), "RangeBtn");
    QRadioButton* RecentBtn = Child<QRadioButton>(Form.get(), "RecentBtn");
    QLineEdit* PredictBox = Child<QLineEdit>(Form.get(), "PredictBox");
    QLineEdit* StartOrderBox = Child<QLineEdit>(Form.get(), "StartOrderBox");
    QLineEdit* EndOrderBox = Child<QLineEdit>(Form.get(), "EndOrderBox");
    QLineEdit* RecentOrderBox = Child<QLineEdit>(Form.get(), "RecentOrderBox");
    TUpDown* PredictUpDown = Child<TUpDown>(Form.get(), "PredictUpDown");
    TUpDown* StartUpDown = Child<TUpDown>(Form.get(), "StartUpDown");
    TUpDown* EndUpDown = Child<TUpDown>(Form.get(), "EndUpDown");
    TUpDown* RecentUpDown = Child<TUpDown>(Form.get(), "RecentUpDown");
    QLabel* PredictBoard = Child<QLabel>(Form.get(), "PredictBoard");
    QPushButton* PredictBtn = Child<QPushButton>(Form.get(), "PredictBtn");
    QPushButton* CloseBtn = Child<QPushButton>(Form.get(), "CloseBtn");
    QToolButton* MainBtn = Child<QToolButton>(Form.get(), "MainBtn");
    QToolButton* InputBtn = Child<QToolButton>(Form.get(), "InputBtn");
    QToolButton* ChartBtn = Child<QToolButton>(Form.get(), "ChartBtn");
    QToolButton* EnvBtn = Child<QToolButton>(Form.get(), "EnvBtn");
    QToolButton* HelpBtn = Child<QToolButton>(Form.get(), "HelpBtn");
};
} // namespace

// One window per test, opened against a fake link to the main window and a recorder of messages.
// The order inside a test matters: the settings are read while the window is made, and the
// controls are filled at its first showing, so draws and stored settings have to be in place
// before MakeForm. The base supplies the window factory and the FLink and FRec members that the
// tests share with the window.
class TPredictFormTest : public QObject, TWindowTestEnv<TFakeLink> {
    Q_OBJECT

    TPredictWindow MakeForm(bool show = true) { return TPredictWindow(MakeWindow<TPredictForm>(show)); }

    // Writes straight into the section the window reads, bypassing the window. Each value goes in
    // as text: 0xFFFFFF is stored as "16777215", while a colour given as the string "0x000080"
    // stays in that spelling, so both ways of writing a number can be tried.
    void WriteSettings(const QList<std::pair<QString, QVariant>>& values) {
        TRegIniFile store;
        for (const auto& [name, value] : values)
            store.WriteString("PredictForm", name, value.toString());
    }

    // Returns the marker "<missing>" for an absent key, so a test can tell a key that was not
    // written from one holding an empty text or 0.
    QString Stored(const QString& name) {
        TRegIniFile store;
        return store.ValueExists("PredictForm", name) ? store.ReadString("PredictForm", name, QString())
                                                      : QStringLiteral("<missing>");
    }

    // Chooses a game in the drop-down the way the user does (the change handler runs).
    void ChooseGame(TPredictWindow& f, int game) {
        // Key presses make the drop-down report a choice by the user, which setting the index from
        // code does not do for Qt's activated signal. At most one of the two loops runs; from no
        // selection (-1) the Down key leads to the first game. The game must be an index the list
        // has, otherwise the loop does not end.
        f.NumChoiceBox->setFocus();
        while (f.NumChoiceBox->currentIndex() < game)
            QTest::keyClick(f.NumChoiceBox, Qt::Key_Down);
        while (f.NumChoiceBox->currentIndex() > game)
            QTest::keyClick(f.NumChoiceBox, Qt::Key_Up);
    }

private slots:
    // Qt Test calls this once before the first test and cleanupTestCase once after the last. init
    // and cleanup run around each test, and for a test with data around each of its rows, so a row
    // starts from its own history, settings and recorder.
    void initTestCase() { StartSuite(); }
    void init() { StartTest(); }
    void cleanup() { EndTest(); }
    void cleanupTestCase() { EndSuite(); }

    void firstRunDefaults() {
        // The two games get different numbers of draws, so limits taken from the wrong game would
        // show up as 100 or 101 instead of 1234 or 1235.
        AddDraws(FLink->history, 3, 1, 1234);
        AddDraws(FLink->history, 4, 1, 100);
        auto f = MakeForm();
        QCOMPARE(f->windowTitle(), QString("結果予想"));
        QCOMPARE(f.NumChoiceBox->currentText(), QString("ナンバーズ３"));
        QCOMPARE(f.PredictTypeBox->count(), 3);
        QCOMPARE(f.PredictTypeBox->currentText(), QString("ストレート"));
        QVERIFY(f.AutoBtn->isChecked());
        // The draw offered is the one after the newest: 1234 + 1 = 1235. The upper limit of its
        // up-down is the same, while the start of the range stops at 1234 because a draw that has
        // not been held cannot be analysed.
        QCOMPARE(f.PredictBox->text(), QString("1235"));
        QCOMPARE(f.StartOrderBox->text(), QString("1"));
        QCOMPARE(f.EndOrderBox->text(), QString("1234"));
        QCOMPARE(f.RecentOrderBox->text(), QString("30"));
        QCOMPARE(f.PredictUpDown->Min(), 1);
        QCOMPARE(f.PredictUpDown->Max(), 1235);
        QCOMPARE(f.StartUpDown->Max(), 1234);
        QCOMPARE(f.RecentUpDown->Min(), 1);
        // The limit here is the number of draws held, not a draw number. Both are 1234 in this
        // test since the history starts at 1; the snapping test separates them.
        QCOMPARE(f.RecentUpDown->Max(), 1234);
        // Automatic range: every range edit off and silver.
        for (QLineEdit* e : {f.StartOrderBox, f.EndOrderBox, f.RecentOrderBox}) {
            QVERIFY(!e->isEnabled());
            QCOMPARE(Base(e), QColor(0xC0, 0xC0, 0xC0));
            QVERIFY(!e->testAttribute(Qt::WA_InputMethodEnabled));
        }
        QVERIFY(!f.StartUpDown->isEnabled() && !f.EndUpDown->isEnabled() && !f.RecentUpDown->isEnabled());
        // Board colours: teal with yellow text.
        QCOMPARE(f.PredictBoard->palette().color(QPalette::Window), QColor(0, 0x80, 0x80));
        QCOMPARE(f.PredictBoard->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0));
        QVERIFY(f.PredictBoard->text().isEmpty());
        QVERIFY(FRec->messages.empty());
    }

    // The captions of the window's labels, buttons and group box, byte for byte.
    void captions_data() {
        // The name column is what the lookup uses; the row name is just a title. That is why the
        // rows "tilde" and "draws" can stand for Label4 and Label6.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("Label1") << "Label1"
                                << "ﾅﾝﾊﾞｰｽﾞの種類(&N)：";
        QTest::newRow("Label2") << "Label2"
                                << "予想する回数(&P)：";
        QTest::newRow("Label3") << "Label3"
                                << "予想するﾀｲﾌﾟ(&T)：";
        QTest::newRow("GroupBox1") << "GroupBox1"
                                   << "分析対象：";
        QTest::newRow("AutoBtn") << "AutoBtn"
                                 << "自動設定(&A)";
        QTest::newRow("RangeBtn") << "RangeBtn"
                                  << "範囲指定(&X)";
        QTest::newRow("RecentBtn") << "RecentBtn"
                                   << "最近のﾃﾞｰﾀ(&Y)";
        QTest::newRow("tilde") << "Label4"
                               << "～";
        QTest::newRow("draws") << "Label6"
                               << "回分のﾃﾞｰﾀ";
        QTest::newRow("Label5") << "Label5"
                                << "予想結果は、以下のようになりました、、、";
        QTest::newRow("PredictBtn") << "PredictBtn"
                                    << "予想(&D)";
    }
    void captions() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // The window is not shown, so this also pins that the captions and both lists are in place
        // before the controls are filled from the settings.
        auto f = MakeForm(false);
        QWidget* w = f->findChild<QWidget*>(name);
        QVERIFY(w);
        QString actual;
        // Three unrelated Qt classes hold the captions, each with its own getter. A control of
        // another kind would leave the text empty and fail the comparison. The ampersand of the
        // shortcut and the half-width kana are part of the text compared.
        if (auto* label = qobject_cast<QLabel*>(w))
            actual = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            actual = button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            actual = group->title();
        QCOMPARE(actual, text);
        // Here nothing is stored, so the game is Numbers 3 and all three types are offered, in the
        // order that the stored index 0, 1 or 2 refers to.
        QStringList types;
        for (int i = 0; i < f.PredictTypeBox->count(); ++i)
            types << f.PredictTypeBox->itemText(i);
        QCOMPARE(types, QStringList({"ストレート", "ボックス", "ミニ"}));
        QCOMPARE(f.NumChoiceBox->count(), 2);
        QCOMPARE(f.NumChoiceBox->itemText(1), QString("ナンバーズ４"));
    }

    // Alt with the underlined letter moves the focus (the game label to its drop-down) or presses the
    // radio button or the prediction button.
    void shortcuts_data() {
        // The second column names the control that should have the focus afterwards. An empty name
        // marks the prediction button's shortcut, which is recognised by its effect on the board
        // instead.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Alt+N") << int(Qt::Key_N) << "NumChoiceBox";
        QTest::newRow("Alt+X") << int(Qt::Key_X) << "RangeBtn";
        QTest::newRow("Alt+Y") << int(Qt::Key_Y) << "RecentBtn";
        QTest::newRow("Alt+D") << int(Qt::Key_D) << ""; // the focus stays
    }
    void shortcuts() {
        QFETCH(int, key);
        QFETCH(QString, focus);
        // The history has to be long enough for the Alt+D row: that row predicts with the
        // automatic range, which needs 80 draws before the predicted one.
        AddDraws(FLink->history, 3, 1, 200);
        auto f = MakeForm();
        // A shortcut reaches only the active window: the key goes out once the window is active and the
        // focus is where it starts (under load the window manager of a test platform may take long).
        constexpr int Slow = 30000;
        QApplication::setActiveWindow(f.get());
        // None of the rows expects the close button, so a focus found elsewhere afterwards was
        // moved by the shortcut.
        f.CloseBtn->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(f->isActiveWindow() && QApplication::focusWidget() == f.CloseBtn, Slow);
        // The key goes to the widget that has the focus, and the wait above has made sure there is
        // one. Sent earlier, it could reach a window that is not active yet and be lost.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        if (focus.isEmpty()) {
            // Alt+D fills the board without taking the focus from the close button.
            QTRY_VERIFY_WITH_TIMEOUT(!f.PredictBoard->text().isEmpty(), Slow);
            QCOMPARE(QApplication::focusWidget(), f.CloseBtn);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(
            QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus, Slow);
        // Focus alone would not show that the radio button was also chosen, so its effect is
        // checked: the edits of its own range are on and those of the other are off.
        if (focus == "RangeBtn")
            QTRY_VERIFY_WITH_TIMEOUT(f.StartOrderBox->isEnabled() && !f.RecentOrderBox->isEnabled(), Slow);
        if (focus == "RecentBtn")
            QTRY_VERIFY_WITH_TIMEOUT(f.RecentOrderBox->isEnabled() && !f.StartOrderBox->isEnabled(), Slow);
    }

    void emptyHistory() {
        auto f = MakeForm(false);
        // Called directly because the window is not shown, which is when the controls would
        // otherwise be filled.
        f->InitControls();
        for (TUpDown* u : {f.PredictUpDown, f.StartUpDown, f.EndUpDown, f.RecentUpDown}) {
            QCOMPARE(u->Min(), 0);
            QCOMPARE(u->Max(), 0);
        }
        // With no draws the next one is 0 + 1 = 1, although all limits are 0 to 0. The edit keeps
        // the 1, so the text may lie outside the limits of its up-down here.
        QCOMPARE(f.PredictBox->text(), QString("1"));
        QCOMPARE(f.StartOrderBox->text(), QString("0"));
        QCOMPARE(f.EndOrderBox->text(), QString("0"));
        QCOMPARE(f.RecentOrderBox->text(), QString("0"));
        QVERIFY(FRec->messages.empty());
        // Filling the controls from an empty history is silent; the warning about missing data
        // comes with the request for a prediction.
        f.PredictBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>{HistoryText::NoData});
    }

    void storedValuesShown() {
        AddDraws(FLink->history, 3, 1, 300);
        AddDraws(FLink->history, 4, 1, 200);
        // All numbers lie inside the limits of Numbers 4 with its draws 1 to 200, so they must
        // appear unchanged. One colour is stored as hexadecimal text and the other as a decimal
        // number to show that both are read.
        WriteSettings({{"NumChoice", 1},
                       {"PredictNum", 150},
                       {"PredictType", 1},
                       {"RangeKind", 1},
                       {"StartOrder", 20},
                       {"EndOrder", 120},
                       {"RecentOrder", 45},
                       {"ColPredict", "0x000080"},
                       {"ColPredictText", 0xFFFFFF}});
        auto f = MakeForm();
        QCOMPARE(f.NumChoiceBox->currentIndex(), 1);
        // Numbers 4 offers no Mini, so its list has two entries; the stored type 1 is Box in both
        // games.
        QCOMPARE(f.PredictTypeBox->count(), 2);
        QCOMPARE(f.PredictTypeBox->currentIndex(), 1);
        QVERIFY(f.RangeBtn->isChecked());
        QCOMPARE(f.PredictBox->text(), QString("150"));
        QCOMPARE(f.StartOrderBox->text(), QString("20"));
        QCOMPARE(f.EndOrderBox->text(), QString("120"));
        // The number of latest draws is shown although the stored range kind does not use it;
        // being off affects the state and colours of an edit, not its text.
        QCOMPARE(f.RecentOrderBox->text(), QString("45"));
        QVERIFY(f.StartOrderBox->isEnabled() && f.EndOrderBox->isEnabled() && f.StartUpDown->isEnabled());
        QCOMPARE(Base(f.StartOrderBox), QApplication::palette().color(QPalette::Active, QPalette::Base));
        QVERIFY(!f.RecentOrderBox->isEnabled());
        QCOMPARE(Base(f.RecentOrderBox), QColor(0xC0, 0xC0, 0xC0));
        // Stored colours keep red in the lowest byte and blue in the highest, so 0x000080 is a
        // dark red, QColor(0x80, 0, 0), and not the navy that the same digits mean in a web
        // colour.
        QCOMPARE(f.PredictBoard->palette().color(QPalette::Window), QColor(0x80, 0, 0));
        QCOMPARE(f.PredictBoard->palette().color(QPalette::WindowText), QColor(Qt::white));
        // Latest draws.
        f.RecentBtn->click();
        // Choosing another radio button has to switch the up-downs together with their edits and
        // turn the ground of the edits silver; the automatic range then turns off the last one
        // still on.
        QVERIFY(!f.StartOrderBox->isEnabled() && !f.EndUpDown->isEnabled());
        QVERIFY(f.RecentOrderBox->isEnabled() && f.RecentUpDown->isEnabled());
        QCOMPARE(Base(f.EndOrderBox), QColor(0xC0, 0xC0, 0xC0));
        f.AutoBtn->click();
        QVERIFY(!f.RecentOrderBox->isEnabled());
    }

    // A range edit that is off still shows its value, readable: dark text on the silver ground, at a
    // contrast of at least 4.5:1; switched on again it has the normal colours.
    void disabledRangeEditsStayReadable_data() {
        // Each row lists the edits that have to be off for its range kind; those not listed must
        // be on. The automatic range uses none of them.
        QTest::addColumn<int>("rangeKind");
        QTest::addColumn<QStringList>("off");
        QTest::newRow("automatic") << int(prAutomatic)
                                   << QStringList{"StartOrderBox", "EndOrderBox", "RecentOrderBox"};
        QTest::newRow("draw numbers") << int(prOrders) << QStringList{"RecentOrderBox"};
        QTest::newRow("latest draws") << int(prRecent) << QStringList{"StartOrderBox", "EndOrderBox"};
    }
    void disabledRangeEditsStayReadable() {
        QFETCH(int, rangeKind);
        QFETCH(QStringList, off);
        AddDraws(FLink->history, 3, 1, 300);
        WriteSettings({{"RangeKind", rangeKind}});
        auto f = MakeForm();
        for (QLineEdit* edit : {f.StartOrderBox, f.EndOrderBox, f.RecentOrderBox}) {
            const QPalette& palette = edit->palette();
            // An edit in use must have the application's own text colour, so the dark-on-silver
            // colours may not be left behind on it.
            if (!off.contains(edit->objectName())) {
                QVERIFY(edit->isEnabled());
                QCOMPARE(palette.color(QPalette::Active, QPalette::Text),
                         QApplication::palette().color(QPalette::Active, QPalette::Text));
                continue;
            }
            QVERIFY(!edit->isEnabled());
            QVERIFY(!edit->text().isEmpty());
            // Read from the disabled group, which is the one an edit that is off is painted with.
            // A style may draw disabled text in a pale grey, and on silver that would fall below
            // the required contrast.
            const QColor text = palette.color(QPalette::Disabled, QPalette::Text);
            const QColor ground = palette.color(QPalette::Disabled, QPalette::Base);
            QCOMPARE(ground, QColor(0xC0, 0xC0, 0xC0));
            QVERIFY2(Contrast(text, ground) >= 4.5,
                     qPrintable(QString("%1: %2 on %3").arg(edit->objectName(), text.name(), ground.name())));
            // As drawn: the darkest pixel inside the frame (a stem of the digits) against the ground.
            const QImage picture = edit->grab().toImage();
            QColor darkest = ground;
            // Three pixels are cut off on each side because the frame can have dark lines of its
            // own, which would pass for text. The search starts from the ground colour, so if no
            // text were painted the contrast would be 1 and the check below would fail.
            const QRect inside = edit->rect().adjusted(3, 3, -3, -3);
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    if (qGray(picture.pixel(x, y)) < qGray(darkest.rgb()))
                        darkest = picture.pixelColor(x, y);
            QVERIFY2(Contrast(darkest, ground) >= 4.5,
                     qPrintable(edit->objectName() + ": " + darkest.name()));
        }
    }

    void storedMiniForNumbers4() {
        AddDraws(FLink->history, 4, 1, 100);
        // Type 2 is Mini, which the two-entry list of Numbers 4 does not have. The window selects
        // nothing rather than some other type, and the user hears of it when asking for a
        // prediction, with the focus moved to the list that needs a choice.
        WriteSettings({{"NumChoice", 1}, {"PredictType", 2}});
        auto f = MakeForm();
        QCOMPARE(f.PredictTypeBox->count(), 2);
        QCOMPARE(f.PredictTypeBox->currentIndex(), -1);
        f.PredictBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>{"「予想するﾀｲﾌﾟ」が正しく認識できませんでした"});
        QCOMPARE(QApplication::focusWidget(), f.PredictTypeBox);
    }

    void noGameSelected() {
        AddDraws(FLink->history, 3, 1, 100);
        // Valid games are 0 and 1. With 5 the drop-down has no selection, and the type list is the
        // short one because Mini belongs to Numbers 3 alone.
        WriteSettings({{"NumChoice", 5}});
        auto f = MakeForm();
        QCOMPARE(f.NumChoiceBox->currentIndex(), -1);
        QCOMPARE(f.PredictTypeBox->count(), 2); // not Numbers 3: no Mini
        // The focus is put on the button first, so finding it on the game drop-down afterwards
        // proves that the failed prediction moved it.
        f.PredictBtn->setFocus();
        f.PredictBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>{"「ﾅﾝﾊﾞｰｽﾞの種類」が正しく認識できませんでした"});
        QCOMPARE(QApplication::focusWidget(), f.NumChoiceBox);
    }

    void unknownRangeKind() {
        AddDraws(FLink->history, 3, 1, 100);
        WriteSettings({{"RangeKind", 7}});
        auto f = MakeForm();
        // The kinds run from 0 to 2. The unknown 7 is reported as soon as the window is shown, and
        // the controls then behave as for the latest draws, so the window stays usable.
        QCOMPARE(FRec->warnings(), std::vector<std::string>{"不正な初期値が設定されました"});
        QVERIFY(f.RecentOrderBox->isEnabled());
    }

    void miniRemovedForNumbers4() {
        AddDraws(FLink->history, 3, 1, 100);
        AddDraws(FLink->history, 4, 1, 100);
        auto f = MakeForm();
        // Mini is selected as the last of three entries. The switch to Numbers 4 removes that
        // entry, and the selection must become empty instead of sliding to Box, which would
        // quietly predict another type than the one chosen.
        f.PredictTypeBox->setCurrentIndex(2);
        ChooseGame(f, 1);
        QCOMPARE(f.PredictTypeBox->count(), 2);
        QCOMPARE(f.PredictTypeBox->currentIndex(), -1);
        f.PredictBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>{"「予想するﾀｲﾌﾟ」が正しく認識できませんでした"});
        QCOMPARE(QApplication::focusWidget(), f.PredictTypeBox);
        // Back to Numbers 3: Mini is offered again, nothing selected until the user chooses.
        ChooseGame(f, 0);
        QCOMPARE(f.PredictTypeBox->count(), 3);
        QCOMPARE(f.PredictTypeBox->itemText(2), QString("ミニ"));
        QCOMPARE(f.PredictTypeBox->currentIndex(), -1);
        // A selected Box survives the switch.
        f.PredictTypeBox->setCurrentIndex(1);
        // Box is offered in both games, so its selection has to outlive the list being changed.
        ChooseGame(f, 1);
        QCOMPARE(f.PredictTypeBox->currentIndex(), 1);
    }

    // Numbers 3 draws 101..300, Numbers 4 draws 51..250: what a typed value snaps to when the limits are
    // applied again (switching to the other game and back, or activating the window).
    void snapping_data() {
        // The rows show where a value outside the limits goes. The predicted draw goes to the
        // newest plus 1, the start to the oldest, the end to the newest and the number of latest
        // draws to the count, whichever side it was out on. A value inside stays, and an empty
        // edit is left alone without a warning.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("viaActivation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("predict above newest+1, game switch") << "PredictBox"
                                                             << "5000" << false << "251";
        QTest::newRow("predict above newest+1, activation") << "PredictBox"
                                                            << "5000" << true << "301";
        QTest::newRow("predict below oldest goes to next draw") << "PredictBox"
                                                                << "50" << true << "301";
        QTest::newRow("predict -1") << "PredictBox"
                                    << "-1" << true << "301";
        QTest::newRow("predict inside stays") << "PredictBox"
                                              << "200" << true << "200";
        QTest::newRow("start above newest goes to oldest") << "StartOrderBox"
                                                           << "900" << true << "101";
        QTest::newRow("start below oldest") << "StartOrderBox"
                                            << "3" << true << "101";
        QTest::newRow("start -1, other game") << "StartOrderBox"
                                              << "-1" << false << "51";
        QTest::newRow("end below oldest goes to newest") << "EndOrderBox"
                                                         << "3" << true << "300";
        QTest::newRow("end above newest, other game") << "EndOrderBox"
                                                      << "9999" << false << "250";
        QTest::newRow("recent 0 goes to count") << "RecentOrderBox"
                                                << "0" << true << "200";
        QTest::newRow("recent above count") << "RecentOrderBox"
                                            << "201" << true << "200";
        QTest::newRow("recent inside stays") << "RecentOrderBox"
                                             << "80" << true << "80";
        QTest::newRow("empty edit untouched") << "EndOrderBox"
                                              << "" << true << "";
    }
    void snapping() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(bool, viaActivation);
        QFETCH(QString, expected);
        // The ranges are shifted against each other so that each result names its game: 101, 300
        // and 301 belong to Numbers 3, and 51, 250 and 251 to Numbers 4. Both hold 200 draws, a
        // number that is also clear of the oldest and newest draw numbers.
        AddDraws(FLink->history, 3, 101, 300);
        AddDraws(FLink->history, 4, 51, 250);
        auto f = MakeForm();
        auto* box = f->findChild<QLineEdit*>(edit);
        QVERIFY(box);
        // Setting the text does not snap it; the value stays as typed until the limits are applied
        // by one of the two routes below.
        box->setText(typed);
        if (viaActivation) {
            QWidget other;
            other.show();
            // The window is already active, so activating it again would change nothing. Another
            // window has to take the activation first, and each step is awaited because activation
            // arrives through the event loop.
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
            QApplication::setActiveWindow(f.get());
            QVERIFY(QTest::qWaitForWindowActive(f.get()));
        } else {
            // The typed value is judged against the limits of the new game: 5000 becomes 251, one
            // after the newest draw of Numbers 4, and not 301.
            ChooseGame(f, 1);
        }
        QCOMPARE(box->text(), expected);
        QVERIFY(FRec->messages.empty());
    }

    // Coming back from a modal window (a message box closing) is no new activation: a warning shown
    // while activating would otherwise come back every time its box closes.
    void activationAfterModalWindow_data() {
        // The number is the count of warnings after the first return to the window; a return from
        // a modal window is expected to add none.
        QTest::addColumn<bool>("modal");
        QTest::addColumn<int>("warnings");
        QTest::newRow("from a modeless window") << false << 1;
        QTest::newRow("from a modal window") << true << 0;
    }
    void activationAfterModalWindow() {
        QFETCH(bool, modal);
        QFETCH(int, warnings);
        AddDraws(FLink->history, 3, 101, 300);
        auto f = MakeForm();
        // An unreadable text makes each application of the limits warn once, so the number of
        // warnings counts how often they were applied.
        f.PredictBox->setText("x");
        {
            // The inner block ends the other window's life before the form is activated. An
            // application-modal window that was still open would block the form.
            QWidget other;
            other.setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
            other.show();
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QCOMPARE(int(FRec->warnings().size()), warnings);
        // The next activation from a modeless window applies the limits again.
        QWidget plain;
        plain.show();
        QApplication::setActiveWindow(&plain);
        QVERIFY(QTest::qWaitForWindowActive(&plain));
        QApplication::setActiveWindow(f.get());
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        // Exactly one more in both rows: passing over the modal window must not leave the form
        // ignoring later activations.
        QCOMPARE(int(FRec->warnings().size()), warnings + 1);
    }

    void clampStopsAtUnreadableEdit() {
        AddDraws(FLink->history, 3, 101, 300);
        auto f = MakeForm();
        f.StartOrderBox->setText("9999");
        f.EndOrderBox->setText("1.5");
        f.RecentOrderBox->setText("0");
        f.PredictBox->setText("x");
        // The range edits are checked in the order start, end, recent. The start 9999 snaps to
        // 101, the end "1.5" cannot be read and stops the rest, so the 0 in the recent edit stays.
        // The predicted draw is handled on its own, and its "x" gives the second of the two
        // warnings.
        f->UpdateRangeLimits(0);
        QCOMPARE(FRec->warnings(), std::vector<std::string>({BadItem, BadItem}));
        QCOMPARE(f.StartOrderBox->text(), QString("101"));
        QCOMPARE(f.RecentOrderBox->text(), QString("0")); // after the unreadable end edit: unchecked
    }

    void limitsAreSixteenBit() {
        // Draw numbers above the 16-bit range: the limits would be 40000 and 40101, and both are
        // cut to 32767.
        AddDraws(FLink->history, 3, 40000, 40100);
        auto f = MakeForm();
        QCOMPARE(f.PredictUpDown->Min(), 32767);
        QCOMPARE(f.PredictUpDown->Max(), 32767);
        // A control of its own, without a window, shows that the cut is made by the up-down itself
        // and at both ends, -32768 and 32767.
        TUpDown updown;
        updown.SetMin(-100000);
        updown.SetMax(100000);
        QCOMPARE(updown.Min(), -32768);
        QCOMPARE(updown.Max(), 32767);
    }

    void upDownSteps() {
        AddDraws(FLink->history, 3, 101, 300);
        auto f = MakeForm();
        QCOMPARE(f.PredictBox->text(), QString("301"));
        // The edit starts at the newest draw plus 1, which is the maximum, so a step up changes
        // nothing; it neither wraps round nor passes the limit.
        f.PredictUpDown->UpButton->click();
        QCOMPARE(f.PredictBox->text(), QString("301")); // at the maximum
        f.PredictUpDown->DownButton->click();
        QCOMPARE(f.PredictBox->text(), QString("300"));
        f.PredictBox->setFocus();
        // The arrow key in the edit steps like the button of the up-down.
        QTest::keyClick(f.PredictBox, Qt::Key_Down);
        QCOMPARE(f.PredictBox->text(), QString("299"));
        // An unreadable text steps from the last position.
        f.PredictBox->setText("abc");
        // The up-down remembers the position it last had, 299 after the two steps above, so from
        // the unreadable "abc" it goes to 298 rather than starting at a limit.
        f.PredictUpDown->DownButton->click();
        QCOMPARE(f.PredictBox->text(), QString("298"));
        // A disabled up-down does nothing.
        f.StartOrderBox->setText("150");
        // The range is automatic here, so the start's up-down is off and its typed 150 must
        // survive the click.
        f.StartUpDown->UpButton->click();
        QCOMPARE(f.StartOrderBox->text(), QString("150"));
    }

    void unreadableEditWhenPredicting_data() {
        QTest::addColumn<QString>("edit");
        // The second column tells how far reading got. The draw edit is read before the range
        // edits: if it is the bad one, the 250 of the earlier prediction remains; if a range edit
        // is bad, the new 301 has already been taken.
        QTest::addColumn<int>("predictNum"); // FPredictNum after the failed read
        QTest::newRow("PredictBox") << "PredictBox" << 250;
        QTest::newRow("StartOrderBox") << "StartOrderBox" << 301;
        QTest::newRow("EndOrderBox") << "EndOrderBox" << 301;
        QTest::newRow("RecentOrderBox") << "RecentOrderBox" << 301;
    }
    void unreadableEditWhenPredicting() {
        QFETCH(QString, edit);
        QFETCH(int, predictNum);
        AddDraws(FLink->history, 3, 101, 300);
        auto f = MakeForm();
        // The edit under test must belong to the chosen range, since an edit that is off could not
        // be typed into.
        if (edit == "RecentOrderBox")
            f.RecentBtn->click();
        else
            f.RangeBtn->click();
        // A first prediction that succeeds leaves 250 in the settings and a text on the board, so
        // the failure that follows has something it could wrongly change. The later 301 differs
        // from 250 to show whether it was taken.
        f.PredictBox->setText("250");
        f.PredictBtn->click();
        const QString board = f.PredictBoard->text();
        QVERIFY(!board.isEmpty());
        f.PredictBox->setText("301");
        auto* box = f->findChild<QLineEdit*>(edit);
        box->setFocus();
        box->selectAll();
        // Real key presses go through the filter, unlike setText. The filter accepts the point
        // without a beep, so "1.5" gets into the edit and is refused when it is read as a whole
        // number.
        QTest::keyClicks(box, "1.5"); // "." passes the key filter
        QCOMPARE(box->text(), QString("1.5"));
        QCOMPARE(FRec->beeps(), 0);
        f.PredictBtn->click();
        QCOMPARE(FRec->warnings(), std::vector<std::string>{BadItem});
        QCOMPARE(f.PredictBoard->text(), board);
        // Edits converted before the unreadable one keep their new values.
        QCOMPARE(f->Settings().PredictNum, predictNum);
    }

    void keyFilterAndEnter() {
        AddDraws(FLink->history, 3, 101, 300);
        auto f = MakeForm();
        f.RangeBtn->click();
        f.StartOrderBox->setFocus();
        f.StartOrderBox->selectAll();
        // The letter is refused with one beep and the digits around it go in, which leaves "12".
        QTest::keyClicks(f.StartOrderBox, "1a2");
        QCOMPARE(f.StartOrderBox->text(), QString("12"));
        QCOMPARE(FRec->beeps(), 1);
        // Enter leads from the start to the end and on to the button, with both the main and the
        // keypad key. It asks just for a readable number: 12 is below the oldest draw 101, and the
        // focus still moves on without a warning.
        QTest::keyClick(f.StartOrderBox, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.EndOrderBox);
        QTest::keyClick(f.EndOrderBox, Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), f.PredictBtn);
        // An unreadable text: the warning, the focus stays.
        f.EndOrderBox->setFocus();
        f.EndOrderBox->setText("1.");
        // "1." consists of characters the filter lets through but is no whole number, so Enter
        // warns and keeps the user in the edit.
        QTest::keyClick(f.EndOrderBox, Qt::Key_Return);
        QCOMPARE(FRec->warnings(), std::vector<std::string>{BadItem});
        QCOMPARE(QApplication::focusWidget(), f.EndOrderBox);
        f.RecentBtn->click();
        f.RecentOrderBox->setFocus();
        QTest::keyClick(f.RecentOrderBox, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.PredictBtn);
        // Enter in the draw edit is swallowed.
        f.PredictBox->setFocus();
        QTest::keyClick(f.PredictBox, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.PredictBox);
        // The counts still stand at the one warning and the one beep from above, so Enter in the
        // draw edit caused neither.
        QCOMPARE(FRec->warnings().size(), size_t(1));
        QCOMPARE(FRec->beeps(), 1);
    }

    void enterOnTheFocusedPredictButtonPredicts() {
        // Enter in the last range edit moves to the predict button; Enter again predicts.
        AddDraws(FLink->history, 3, 101, 300);
        auto f = MakeForm();
        f.RecentBtn->click();
        f.RecentOrderBox->setFocus();
        QTRY_VERIFY(f.RecentOrderBox->hasFocus());
        QTest::keyClick(f.RecentOrderBox, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.PredictBtn);
        // The first Enter must do no more than move the focus. If it also set off the button, the
        // user would get a prediction without having confirmed it.
        QVERIFY(f.PredictBoard->text().isEmpty());
        QTest::keyClick(f.PredictBtn, Qt::Key_Return);
        QVERIFY(FRec->warnings().empty());
        QVERIFY(!f.PredictBoard->text().isEmpty());
    }

    void predictionBoard_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("rangeKind");
        QTest::addColumn<bool>("disp");
        // The rows cover each type that its game offers and all three range kinds, with and
        // without the expected values.
        QTest::newRow("N3 straight auto") << 0 << int(ptStraight) << int(prAutomatic) << false;
        QTest::newRow("N3 box orders, ranking") << 0 << int(ptBox) << int(prOrders) << true;
        QTest::newRow("N3 mini recent") << 0 << int(ptMini) << int(prRecent) << false;
        QTest::newRow("N4 straight auto, ranking") << 1 << int(ptStraight) << int(prAutomatic) << true;
        QTest::newRow("N4 box recent") << 1 << int(ptBox) << int(prRecent) << false;
    }
    void predictionBoard() {
        QFETCH(int, game);
        QFETCH(int, type);
        QFETCH(int, rangeKind);
        QFETCH(bool, disp);
        AddDraws(FLink->history, 3, 1, 200);
        AddDraws(FLink->history, 4, 1, 200);
        // The fields for all range kinds are stored in each row, with values that differ from the
        // defaults, so a range built from the wrong fields gives another prediction. Draw 181
        // comes right after the stored end 180.
        WriteSettings({{"NumChoice", game},
                       {"PredictType", type},
                       {"RangeKind", rangeKind},
                       {"StartOrder", 20},
                       {"EndOrder", 180},
                       {"RecentOrder", 50},
                       {"PredictNum", 181}});
        // The key is left out when the option is off, so those rows also show that a missing key
        // means off.
        if (disp)
            WriteSettings({{"DispExpectVal", 1}});
        auto f = MakeForm();
        QVERIFY(f->Settings().DispExpectVal == disp);
        f.PredictBtn->click();
        QVERIFY(FRec->messages.empty());

        // The same choices as stored above, written out as a request: game, type, draw, range
        // kind, start, end, latest draws. The prediction is run a second time from it, apart from
        // the window.
        TPredictRequest request{game, type, 181, rangeKind, 20, 180, 50};
        TPredictResult result;
        QVERIFY(RunPrediction(FLink->history, request, result));
        const QString board = f.PredictBoard->text();
        QCOMPARE(board, BoardOf(game, 181, result, disp));
        QVERIFY(!board.contains('\r'));
        const QStringList lines = board.split('\n');
        // Eight lines without the expected values and three more with them. These fixed texts are
        // compared as well because the board and the expected text above come from the same
        // function, so a change in its wording would go unnoticed by that comparison.
        QCOMPARE(lines.size(), disp ? 11 : 8);
        QCOMPARE(lines[0], game == 0 ? QString("ナンバーズ３") : QString("ナンバーズ４"));
        QCOMPARE(lines[1], QString("第１８１回  予想番号："));
        QCOMPARE(lines[7], QString("         当たりますように、、、"));
        if (disp) {
            QCOMPARE(lines[9], QString("期待値："));
            QVERIFY(lines[10].startsWith("   "));
            QCOMPARE(lines[10].count('-'), 9);
        }
    }

    // With the expected values on, every line of the board shows whole, for both games and all types,
    // also in the Japanese faces that set their lines wider apart. Checked on the picture: each line
    // that holds text is a band of ink inside the shown part of the board, none is missing, and no ink
    // touches the edge (a line cut off by the edge would).
    void boardShowsEveryLine_data() {
        QTest::addColumn<QString>("family"); // "" = the window's own choice
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("type");
        // Five pairs, as Mini exists for Numbers 3 alone. With four faces this makes 20 rows;
        // adding 3 to the game index gives the N3 or N4 of the row name.
        const QList<std::pair<int, int>> kinds = {
            {0, ptStraight}, {0, ptBox}, {0, ptMini}, {1, ptStraight}, {1, ptBox}};
        for (const char* family : {"", "IPAPGothic", "IPAGothic", "Noto Sans CJK JP"})
            for (const auto& [game, type] : kinds)
                QTest::addRow("%s, N%d, type %d", *family ? family : "own face", game + 3, type)
                    << QString(family) << game << type;
    }
    void boardShowsEveryLine() {
        QFETCH(QString, family);
        QFETCH(int, game);
        QFETCH(int, type);
        // Qt would quietly put another face in place of one that is not installed, and the row
        // would then test something other than its name says. It is skipped instead.
        if (!family.isEmpty() && !QFontDatabase::families().contains(family))
            QSKIP("face not installed");
        AddDraws(FLink->history, 3, 1, 2000);
        AddDraws(FLink->history, 4, 1, 2000);
        WriteSettings({{"NumChoice", game}, {"PredictType", type}, {"DispExpectVal", 1}});
        auto f = MakeForm();
        if (!family.isEmpty()) {
            // Starting from the board's own font keeps its size and changes just the face, so a
            // difference in height comes from the line spacing of the face.
            QFont font = f.PredictBoard->font();
            font.setFamilies({family});
            f.PredictBoard->setFont(font);
        }
        f.PredictBtn->click();
        QVERIFY(FRec->messages.empty());
        const QStringList lines = f.PredictBoard->text().split('\n');
        QCOMPARE(lines.size(), 11);
        // Blank lines leave no ink, so they are not counted; the number of the others is the
        // number of bands to be found.
        const auto written = std::count_if(lines.begin(), lines.end(),
                                           [](const QString& l) { return !l.trimmed().isEmpty(); });

        // The part of the board inside its panel's frame and the window, in the board's coordinates.
        QLabel* board = f.PredictBoard;
        const QWidget* panel = board->parentWidget();
        // Both rectangles are moved into the board's coordinates before they are intersected. If
        // the board stood at (4, 4) in a panel whose contents began at (1, 1), the contents would
        // begin at (-3, -3) here and cut nothing from the top left corner.
        QRect shown = board->rect() & panel->contentsRect().translated(-board->pos());
        // The same is done with the window, since a board could fit its panel while the panel
        // itself reaches beyond the window.
        shown &= f->rect().translated(-board->mapTo(f.get(), QPoint(0, 0)));
        QVERIFY(!shown.isEmpty());
        const QImage picture = board->grab(shown).toImage();
        const QColor ground = board->palette().color(QPalette::Window);
        // A pixel is ink when its three channel differences from the ground add up to more than
        // 160. Yellow on teal differs by 255 + 127 + 128 = 510, so full strokes and the stronger
        // part of their smoothed edges count, and faint edge pixels do not.
        auto ink = [&](int x, int y) {
            const QColor c = picture.pixelColor(x, y);
            return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                       std::abs(c.blue() - ground.blue()) >
                   160;
        };
        int bands = 0;
        // A band starts where a row with ink follows one without, so rows that touch belong to one
        // band. Two lines drawn into each other would give one band too few, just as a line that
        // is hidden would.
        bool inBand = false;
        for (int y = 0; y < picture.height(); ++y) {
            bool rowInk = false;
            for (int x = 0; x < picture.width(); ++x) {
                if (!ink(x, y))
                    continue;
                rowInk = true;
                // Ink in the outermost row or column suggests a glyph that goes on beyond the
                // shown part. Counting bands would miss this, because a line cut in half is still
                // a band.
                QVERIFY2(x > 0 && y > 0 && x < picture.width() - 1 && y < picture.height() - 1,
                         qPrintable(QString("ink at the edge: %1, %2").arg(x).arg(y)));
            }
            if (rowInk && !inBand)
                ++bands;
            inBand = rowInk;
        }
        QCOMPARE(bands, int(written));
    }

    // The whole board goes to the clipboard as plain text, one line per line: by Ctrl+C wherever the
    // focus is except in an edit (which copies its own text), and by the board's context menu. A
    // selection made with the mouse does not narrow it.
    void copyBoard_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("Ctrl+C, focus on the predict button") << "PredictBtn";
        QTest::newRow("Ctrl+C, focus on the type box") << "PredictTypeBox";
        QTest::newRow("Ctrl+C after selecting part of the board") << "selection";
        QTest::newRow("context menu") << "menu";
    }
    void copyBoard() {
        QFETCH(QString, route);
        AddDraws(FLink->history, 3, 1, 300);
        auto f = MakeForm();
        QClipboard* clipboard = QGuiApplication::clipboard();
        // A known text in the clipboard makes a copy that should not happen visible, and also one
        // that should happen and does not.
        clipboard->setText("before");
        auto* copy = f->findChild<QAction*>("CopyBoardAction");
        QVERIFY(copy);
        QVERIFY(!copy->isEnabled()); // nothing to copy yet
        // With an empty board the action is off, so the shortcut must leave the clipboard as it
        // was instead of emptying it.
        QTest::keyClick(f.PredictBtn, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QString("before"));

        f.PredictBtn->click();
        const QString board = f.PredictBoard->text();
        QVERIFY(!board.isEmpty());
        QVERIFY(copy->isEnabled());
        QVERIFY(f.PredictBoard->textInteractionFlags() & Qt::TextSelectableByMouse);
        // The label allows selection by mouse, but it must not take the focus; the keyboard order
        // stays with the controls, and Ctrl+C works from wherever the focus is.
        QCOMPARE(f.PredictBoard->focusPolicy(), Qt::NoFocus); // not in the tab chain
        if (route == "menu") {
            auto* menu = f->findChild<QMenu*>("BoardMenu");
            QVERIFY(menu);
            const QPoint at = f.PredictBoard->rect().center();
            // The event is sent directly to the board with its centre given in both coordinate
            // systems, the global one being where a menu is placed.
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.PredictBoard->mapToGlobal(at));
            QApplication::sendEvent(f.PredictBoard, &event);
            QTRY_VERIFY(menu->isVisible());
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions()[0]->text(), QString("ｺﾋﾟｰ(&C)"));
            QCOMPARE(menu->actions()[0]->shortcut(), QKeySequence(QKeySequence::Copy));
            // Clicked at the place of its entry, so the route through the menu is tested and not
            // just the action behind it.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
            QTRY_VERIFY(!menu->isVisible());
        } else {
            QWidget* focus = f.PredictBtn;
            if (route == "PredictTypeBox")
                focus = f.PredictTypeBox;
            if (route == "selection") {
                // Drag over the first line.
                const QPoint from(12, 12), to(f.PredictBoard->width() / 2, 14);
                QTest::mousePress(f.PredictBoard, Qt::LeftButton, {}, from);
                // Built by hand so that it carries the left button as held down. Text selection
                // follows the mouse only while that button is held, and a move without it would
                // select nothing.
                QMouseEvent move(QEvent::MouseMove, QPointF(to), f.PredictBoard->mapToGlobal(QPointF(to)),
                                 Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(f.PredictBoard, &move);
                QTest::mouseRelease(f.PredictBoard, Qt::LeftButton, {}, to);
                QVERIFY(f.PredictBoard->hasSelectedText());
                // Makes sure that just a part is selected; otherwise copying the selection and
                // copying the whole board would look alike.
                QVERIFY(f.PredictBoard->selectedText().size() < board.size());
            }
            focus->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), focus);
            QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
        }
        // Each line is ended, the last one too, so the clipboard has one line feed more than the
        // label. Splitting eight ended lines therefore gives nine parts, the last of them empty.
        QCOMPARE(clipboard->text(), board + "\n");
        QCOMPARE(clipboard->text().split('\n').size(), 9); // eight lines, each ended
        QVERIFY(!clipboard->text().contains('\r'));
    }

    void ctrlCInAnEditCopiesTheEdit() {
        AddDraws(FLink->history, 3, 1, 300);
        auto f = MakeForm();
        f.PredictBtn->click();
        QGuiApplication::clipboard()->setText("before");
        f.PredictBox->setFocus();
        f.PredictBox->selectAll();
        QTest::keyClick(f.PredictBox, Qt::Key_C, Qt::ControlModifier);
        // The edit holds the next draw, 300 + 1. The shortcut of the window gives way to the edit
        // here, and the key filter does not take Ctrl+C for a refused letter, hence no beep.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("301"));
        QCOMPARE(FRec->beeps(), 0);
    }

    // After a failure that empties the board there is nothing to copy.
    void nothingToCopyAfterAFailure() {
        AddDraws(FLink->history, 3, 101, 300);
        auto f = MakeForm();
        f.PredictBtn->click();
        auto* copy = f->findChild<QAction*>("CopyBoardAction");
        QVERIFY(copy->isEnabled());
        f.RangeBtn->click();
        // Draw 101 is the oldest held. With a given range the prediction fails only after the
        // range has been resolved, which is the kind of failure that empties the board, and the
        // copy action has to follow the board.
        f.PredictBox->setText("101");
        f.PredictBtn->click();
        QVERIFY(f.PredictBoard->text().isEmpty());
        QVERIFY(!copy->isEnabled());
    }

    void failuresAndTheBoard() {
        AddDraws(FLink->history, 3, 101, 300);
        auto f = MakeForm();
        f.PredictBtn->click();
        const QString board = f.PredictBoard->text();
        QVERIFY(!board.isEmpty());
        // The range fails (the automatic range needs 80 draws before draw 150): the board keeps its text.
        f.PredictBox->setText("150");
        // The history begins at 101, so just the 49 draws 101 to 149 come before draw 150, fewer
        // than the 80 needed.
        f.PredictBtn->click();
        QCOMPARE(FRec->warnings().size(), size_t(1));
        QCOMPARE(f.PredictBoard->text(), board);
        // Draw range with the oldest draw to predict: the range resolves, the draw before is missing and
        // the board stays empty.
        FRec->clear();
        f.RangeBtn->click();
        f.PredictBox->setText("101");
        f.PredictBtn->click();
        // The warning names the draw before the predicted one: 101 - 1 = 100, which is just
        // outside the history.
        QCOMPARE(FRec->warnings(), std::vector<std::string>{"第100回の当選データが見つかりません"});
        QVERIFY(f.PredictBoard->text().isEmpty());
    }

    // What the controls show now, for a window that starts from this one's choices; reading it warns
    // of nothing and leaves the settings value alone.
    void currentRequest() {
        AddDraws(FLink->history, 3, 1, 300);
        AddDraws(FLink->history, 4, 1, 300);
        WriteSettings({{"NumChoice", 1}, {"PredictType", 1}, {"RangeKind", 2}, {"RecentOrder", 45}});
        auto f = MakeForm(false);
        // Before the first showing: the settings value.
        TPredictRequest before = f->CurrentRequest();
        // Nothing has filled the controls yet, so reading them here would give their empty state
        // instead of the stored choices.
        QCOMPARE(before.Game, 1);
        QCOMPARE(before.PredictType, int(ptBox));
        QCOMPARE(before.RangeKind, int(prRecent));
        QCOMPARE(before.RecentOrder, 45);
        f->show();
        ChooseGame(f, 0);
        // Index 2 exists again because the switch to Numbers 3 has put Mini back into the list, so
        // the game must be chosen before the type.
        f.PredictTypeBox->setCurrentIndex(2);
        f.RangeBtn->click();
        f.StartOrderBox->setText("20");
        f.EndOrderBox->setText("x");
        const TPredictRequest now = f->CurrentRequest();
        QCOMPARE(now.Game, 0);
        QCOMPARE(now.PredictType, int(ptMini));
        QCOMPARE(now.RangeKind, int(prOrders));
        QCOMPARE(now.PredictNum, 301);
        // After showing, the controls count: a typed number is taken as it is, and the recent edit
        // still gives its stored 45 although its range is not chosen.
        QCOMPARE(now.StartOrder, 20);
        QCOMPARE(now.EndOrder, -1); // unreadable: as the lenient read gives
        QCOMPARE(now.RecentOrder, 45);
        QVERIFY(FRec->messages.empty());
        // The game on screen is 0 and the range kind 1 by now, yet the settings keep 1 and 2:
        // asking for the current request does not store it.
        QCOMPARE(f->Settings().NumChoice, 1);
        QCOMPARE(f->Settings().RangeKind, 2);
        // No type selected.
        ChooseGame(f, 1);
        // Mini was selected, so the switch to Numbers 4 clears the selection, and the request
        // passes this on as -1 instead of choosing a type.
        QCOMPARE(f->CurrentRequest().PredictType, -1);
    }

    void settingsRoundTrip() {
        AddDraws(FLink->history, 3, 1, 300);
        AddDraws(FLink->history, 4, 1, 300);
        {
            auto f = MakeForm();
            ChooseGame(f, 1);
            f.PredictTypeBox->setCurrentIndex(1);
            f.RecentBtn->click();
            f.PredictBox->setText("250");
            // Saving must cope with edits that cannot be read, and without a question to the user.
            // An unreadable or empty start or end is stored as -1, and an unreadable number of
            // latest draws as 30, the same number a first run shows.
            f.StartOrderBox->setText("1.5");
            f.EndOrderBox->setText("");
            f.RecentOrderBox->setText("x");
            ChangeSettings(*f, [&](auto& s) { s.DefPos = false; });
            // The position is changed after the default placement has been switched off, so that
            // the place to be restored is the one the window was moved to.
            f->move(40, 50);
            ChangeSettings(*f, [&](auto& s) { s.ColPredict = 0x123456; });
            f->SaveSettings();
        }
        QCOMPARE(Stored("NumChoice"), QString("1"));
        QCOMPARE(Stored("PredictNum"), QString("250"));
        QCOMPARE(Stored("PredictType"), QString("1"));
        QCOMPARE(Stored("RangeKind"), QString("2"));
        QCOMPARE(Stored("StartOrder"), QString("-1"));
        QCOMPARE(Stored("EndOrder"), QString("-1"));
        QCOMPARE(Stored("RecentOrder"), QString("30"));
        QCOMPARE(Stored("ColPredict").toInt(), 0x123456);
        // The default text colour was not touched and is stored all the same. With red in the
        // lowest byte 0x00FFFF is yellow, as on the board of the first run.
        QCOMPARE(Stored("ColPredictText").toInt(), 0x00FFFF);
        QCOMPARE(Stored("DefPos"), QString("0"));
        // This option was off and had no key before, so saving must not create one.
        QCOMPARE(Stored("DispExpectVal"), QString("<missing>"));
        // A second window, not shown, proves that what was written can be read back as the same
        // values.
        auto g = MakeForm(false);
        QCOMPARE(g->Settings().NumChoice, 1);
        QCOMPARE(g->Settings().PredictNum, 250);
        QCOMPARE(g->Settings().RangeKind, 2);
        QCOMPARE(g->Settings().ColPredict, 0x123456);
        QVERIFY(!g->Settings().DefPos);
        // Compared with the stored numbers rather than with 40 and 50, so the check holds even if
        // the platform placed the first window slightly differently.
        QCOMPARE(g->pos(), QPoint(Stored("Left").toInt(), Stored("Top").toInt()));
    }

    void dispExpectValWrittenOnlyWhenTrue_data() {
        QTest::addColumn<QString>("storedBefore"); // "" = no key
        QTest::addColumn<bool>("setTo");
        QTest::addColumn<QString>("storedAfter");
        // The key appears when the option is switched on. While it is off, a missing key stays
        // missing and a stored 0 stays as it is.
        QTest::newRow("missing, false") << "" << false << "<missing>";
        QTest::newRow("missing, true") << "" << true << "1";
        QTest::newRow("stored true, kept") << "1" << true << "1";
        QTest::newRow("stored 0, stays 0") << "0" << false << "0";
    }
    void dispExpectValWrittenOnlyWhenTrue() {
        QFETCH(QString, storedBefore);
        QFETCH(bool, setTo);
        QFETCH(QString, storedAfter);
        if (!storedBefore.isEmpty())
            WriteSettings({{"DispExpectVal", storedBefore}});
        auto f = MakeForm(false);
        // A missing key and a stored 0 both read as off; just the stored 1 is on.
        QCOMPARE(f->Settings().DispExpectVal, storedBefore == "1");
        ChangeSettings(*f, [&](auto& s) { s.DispExpectVal = setTo; });
        f->SaveSettings();
        QCOMPARE(Stored("DispExpectVal"), storedAfter);
    }

    void saveBeforeFirstShowingKeepsFields() {
        WriteSettings({{"PredictNum", 77}, {"RecentOrder", 12}});
        auto f = MakeForm(false);
        // The edits have not been filled at this point. Saving from them would overwrite the
        // stored 77 and 12 with whatever empty edits read as, so the values must come from the
        // settings in memory.
        f->SaveSettings();
        QCOMPARE(Stored("PredictNum"), QString("77"));
        QCOMPARE(Stored("RecentOrder"), QString("12"));
    }

    void initControlsOnFirstShowingOnly() {
        AddDraws(FLink->history, 3, 1, 300);
        auto f = MakeForm();
        // Differs from the 301 that filling the controls would put there, just as the chosen range
        // differs from the automatic default. If the second showing filled them again, the user's
        // entries would be lost.
        f.PredictBox->setText("120");
        f.RangeBtn->click();
        f->hide();
        f->show();
        QCOMPARE(f.PredictBox->text(), QString("120"));
        QVERIFY(f.RangeBtn->isChecked());
    }

    // この予想を記録 opens the purchase journal, which asks and then records the board's tickets for the
    // predicted draw, one unit each, listed and recorded in the order the board shows the numbers;
    // without a board, or with the journal unavailable, it is disabled.
    void recordThePrediction() {
        AddDraws(FLink->history, 3, 1, 200);
        WriteSettings({{"NumChoice", 0}, {"PredictType", int(ptBox)}, {"PredictNum", 201}});
        // Makes the fake link create real windows, since the test reads the recorded tickets from
        // the journal itself.
        FLink->createWindows = true;
        auto f = MakeForm();
        auto* record = Child<QPushButton>(f.get(), "RecordBtn");
        QVERIFY(!record->isEnabled());
        f.PredictBtn->click();
        QVERIFY(record->isEnabled());
        // The answer is queued before the click because the question is asked and answered while
        // the click is being handled.
        FRec->yesNoAnswers.push_back(true);
        record->click();
        QVERIFY(FLink->calls.back() == "OpenWindow Tickets");
        auto* journal = qobject_cast<TTicketsForm*>(FLink->WorkingForm(TWindow::Tickets));
        QVERIFY(journal);
        const std::vector<std::string> questions = FRec->texts(TRecordedMessage::AskYesNo);
        QCOMPARE(questions.size(), size_t(1));
        // Finding the text at position 0 means the question begins with it. It ends in a space
        // because further details of the prediction follow.
        QVERIFY2(questions[0].rfind("第201回 ﾅﾝﾊﾞｰｽﾞ３ ﾎﾞｯｸｽの予想 ", 0) == 0, questions[0].c_str());
        // The tickets the evaluation would buy from the board: distinct Box tickets, none of one digit,
        // in the order of the board's numbers (its rows of four below the two heading lines and a gap).
        const QStringList boardLines = Child<QLabel>(f.get(), "PredictBoard")->text().split('\n');
        std::vector<std::string> shown;
        // Indexes 3 to 5 are the three rows of numbers, with up to four in each. Splitting at
        // spaces and dropping empty parts copes with the indentation.
        for (qsizetype line = 3; line < 6; ++line)
            for (const QString& number : boardLines.value(line).split(' ', Qt::SkipEmptyParts))
                shown.push_back(number.toStdString());
        TPredictResult result;
        // The same request the window makes from its settings: Box for draw 201 with the automatic
        // range, which uses neither the start and end of -1 nor the 30.
        QVERIFY(RunPrediction(FLink->history, {0, ptBox, 201, prAutomatic, -1, -1, 30}, result));
        QCOMPARE(shown.size(), result.Candidates.size());
        // The prediction's own order is not the board's here, so the order followed shows.
        QVERIFY(shown != result.Candidates);
        const std::vector<std::string> tickets = MakeTickets(0, ptBox, shown);
        QStringList listed;
        for (const std::string& ticket : tickets)
            listed << QString::fromStdString(ticket);
        const QString question = QString::fromStdString(questions[0]);
        // The question lists the tickets after a blank line, separated by spaces and in the order
        // in which they are recorded below.
        QVERIFY2(question.endsWith("\n\n" + listed.join(' ')), questions[0].c_str());
        const TTicketModel& rows = journal->Model();
        QCOMPARE(rows.rowCount(), int(tickets.size()));
        for (int r = 0; r < rows.rowCount(); ++r) {
            // Draw, game, type, number and units. The game is given as 3 here and not as the index
            // 0 of the drop-down. The status is pending because the history ends at draw 200, so
            // 201 has no result yet.
            QCOMPARE(rows.Ticket(r), (TTicket{201, 3, TTicketType::Box, tickets[size_t(r)], 1}));
            QCOMPARE(rows.Check(r).Status, TTicketStatus::Pending);
        }
        // Without the journal there is nothing to record into.
        FLink->canOpen[TWindow::Tickets] = false;
        // The button follows the journal's availability when a prediction is made, so the window
        // has to predict again before the button is checked.
        f.PredictBtn->click();
        QVERIFY(!record->isEnabled());
    }

    void toolBar() {
        auto f = MakeForm();
        QCOMPARE(f.MainBtn->toolTip(), QString("ﾒｲﾝﾌｫｰﾑへ"));
        QCOMPARE(f.InputBtn->toolTip(), QString("ﾃﾞｰﾀ入力ﾌｫｰﾑへ"));
        QCOMPARE(f.ChartBtn->toolTip(), QString("ﾃﾞｰﾀ分析ﾌｫｰﾑへ"));
        QCOMPARE(f.EnvBtn->toolTip(), QString("設定ﾀﾞｲｱﾛｸﾞ"));
        QCOMPARE(f.HelpBtn->toolTip(), QString("ﾍﾙﾌﾟ"));
        QVERIFY(!f.MainBtn->autoRaise());
        f.MainBtn->click();
        f.InputBtn->click();
        f.ChartBtn->click();
        f.EnvBtn->click();
        f.HelpBtn->click();
        // The fake link keeps its calls in the order of the clicks, so a button wired to the wrong
        // window or page shows up by its position.
        QCOMPARE(FLink->calls,
                 std::vector<QString>({"ShowMainWindow", "OpenWindow Input", "OpenWindow Analyze",
                                       "ShowLarkDlg 3", "ShowHelp 1003"}));
        // F1 anywhere in the window opens its help.
        QTest::keyClick(f.PredictBox, Qt::Key_F1);
        QCOMPARE(FLink->calls.back(), QString("ShowHelp 1003"));
        // Without hints only the window buttons keep theirs; missing targets disable their buttons.
        FLink->tips = false;
        FLink->flat = true;
        FLink->canOpen[TWindow::Analyze] = false;
        FLink->canEnv = false;
        // Changing the fields of the fake link does nothing to the window by itself. UpdateActions
        // brings the buttons' targets up to date, and ApplySettings makes the window take over
        // hints and flat look.
        FLink->UpdateActions();
        f->ApplySettings();
        // The buttons that lead to other windows keep their hints, while those of settings and
        // help lose theirs. The chart button shows that this also holds for a button that is
        // disabled.
        QCOMPARE(f.MainBtn->toolTip(), QString("ﾒｲﾝﾌｫｰﾑへ"));
        QCOMPARE(f.ChartBtn->toolTip(), QString("ﾃﾞｰﾀ分析ﾌｫｰﾑへ"));
        QVERIFY(f.EnvBtn->toolTip().isEmpty());
        QVERIFY(f.HelpBtn->toolTip().isEmpty());
        QVERIFY(f.HelpBtn->autoRaise());
        QVERIFY(!f.ChartBtn->isEnabled());
        QVERIFY(!f.EnvBtn->isEnabled());
        QVERIFY(f.InputBtn->isEnabled());
        // Closing only hides.
        f->close();
        QVERIFY(!f->isVisible());
    }
};

// Supplies main with an application object and runs the private slots as tests. The class stands
// in a source file and not in a header, so the generated meta-object code has to be included below
// it.
QTEST_MAIN(TPredictFormTest)
#include "predictform_test.moc"
