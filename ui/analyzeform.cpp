/*
 * Lets the user pick a lottery game, a way of analysing it and a range of past draws, and draws
 * the result as a bar chart a row at a time. The Chart button copies the controls into FSettings,
 * checks them and builds either the count table FTable or the chance rows FChanceRows, and the
 * drawing methods then turn one row into chart points. The step and order buttons redraw from that
 * kept result without counting again, so they first check that the controls still match FSettings.
 * FRow, FSortByKey and FSortAscending hold what is on the chart, with FRow below 0 until the first
 * one is drawn. Stored choices reach the controls at the first showing, while the position lists
 * are still complete.
 */
#include "ui/analyzeform.h"

#include "analysis/pvalue.h"
#include "history/history.h"
#include "history/messages.h"
#include "resources/artwork.h"
#include "storage/settings_store.h"
#include "ui/analyzechart.h"
#include "ui/mainlink.h"
#include "ui/platform.h"
#include "ui/rangegroup.h"
#include "ui/screenfit.h"
#include "ui/text.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {
const char* const BadItem = "項目が正しく認識できませんでした";
const char* const NotImplemented = "まだインプリメントされていませ～ん。";
const char* const BadGame = "「ﾅﾝﾊﾞｰｽﾞの種類」が正しく認識できませんでした";
const char* const BadKind = "「分析方法」が正しく認識できませんでした";
const char* const BadRank = "「ﾗﾝｸ」が正しく認識できませんでした";
const char* const BadInterval = "「ｲﾝﾀｰﾊﾞﾙ」が正しく認識できませんでした";
// Shown when a step or order button is pressed while FRow is still below 0, so there is no row to
// move from or to sort.
const char* const NoTable = "データ分析テーブルが初期化されていません。\n"
                            "チャートを描画するには、[チャート]ボタンを押して下さい。";
// Shown when a control no longer agrees with FSettings. The kept table would then be stepped or
// sorted under choices it was not built from.
const char* const PatternChanged =
    "分析パターンを変更する場合には、[チャート]ボタンを押してデータ分析テーブルを更新して下さい。";
const char* const NoTitle = "ｸﾞﾗﾌのﾀｲﾄﾙ";
// Used twice: by UpdateKindControls on coming into the conflict, and by CheckChoices when the
// Chart button is pressed with the conflict still standing.
const char* const NoBothGames =
    "「ナンバーズ３，４」では、この分析方法は使えません。ナンバーズ３かナンバーズ４を選んで下さい。";
const char* const BothGamesHint = "この分析方法では選べません";
// Bars of a row read against chance on one page; a longer row is shown a page at a time.
constexpr int ChancePageBars = 10;

QFont GothicFont(int pixelSize) {
    return JapaneseFont(pixelSize, false);
}

// The chart panel's buttons: raised, and an order button that is down plainly sunk, darker and with its
// picture moved down to the right, as a pressed speed button looks.
const char* const SpeedButtonStyle =
    "QToolButton { border: 2px outset #c8c8c8; background: #ececec; }"
    "QToolButton:hover { background: #f6f6f6; }"
    "QToolButton:pressed, QToolButton:checked { border: 2px inset #a0a0a0; background: #a4acb8;"
    " padding-left: 2px; padding-top: 2px; }";

// Pictures of the chart panel's step buttons: to the first row, back, on, to the last row.
QIcon StepPicture(int tag) {
    QPixmap pixmap(18, 18);
    // A new pixmap starts with undefined contents, so it is cleared before the shapes are drawn on
    // it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    // Tags 2 and 3 point to the right, 0 and 1 to the left.
    const bool forward = tag >= 2;
    // x is the left edge of the triangle, whichever way it points. It is 7 wide and runs from y 4
    // to 14, so its tip at y 9 lies on the middle line of the 18 pixel picture.
    auto triangle = [&](double x) {
        QPainterPath path;
        if (forward) {
            path.moveTo(x, 4);
            path.lineTo(x + 7, 9);
            path.lineTo(x, 14);
        } else {
            path.moveTo(x + 7, 4);
            path.lineTo(x, 9);
            path.lineTo(x + 7, 14);
        }
        path.closeSubpath();
        painter.drawPath(path);
    };
    // The pictures mirror each other about x 9. The first has its bar at 3 to 5 and its triangle
    // at 6 to 13, the last its triangle at 5 to 12 and its bar at 13 to 15. A lone triangle at 5.5
    // ends at 12.5 and is centred.
    switch (tag) {
    case 0:
        painter.drawRect(QRectF(3, 4, 2, 10));
        triangle(6);
        break;
    case 1:
        triangle(5.5);
        break;
    case 2:
        triangle(5.5);
        break;
    default:
        triangle(5);
        painter.drawRect(QRectF(13, 4, 2, 10));
        break;
    }
    // Painting is finished before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}
} // namespace

// The widgets have to exist before AnalyzeFormCreate runs, because applying the settings colours
// the title and sets up the chart. The choices themselves are not put into the lists here but at
// the first showing.
TAnalyzeForm::TAnalyzeForm(TMainLink& link, QWidget* parent) : TWorkingForm(TWindow::Analyze, link, parent) {
    SetWorkingWindowFlags();
    CreateComponents();
    AnalyzeFormCreate();
}

TAnalyzeForm::~TAnalyzeForm() = default;

// Each part is built on the central widget, which owns it through Qt's parent link, so nothing is
// deleted by hand. The tab order comes after all four parts, as it needs the widgets of the lists
// and of the range group to exist.
void TAnalyzeForm::CreateComponents() {
    setWindowTitle(U("ﾃﾞｰﾀ分析"));
    setWindowIcon(WindowIcon());
    setObjectName(QStringLiteral("AnalyzeForm"));
    setFont(GothicFont(12));
    setContextMenuPolicy(Qt::NoContextMenu);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    CreateToolBar(central);
    CreateChoiceLists(central);
    CreateRangeGroup(central);
    CreateChartPanel(central);

    // Tab order: the lists, the range, the two buttons.
    QList<QWidget*> chain = {NumChoiceBox, AnalyzeChoiceBox, RankBox1, RankBox2, IntervalBox};
    chain << GroupBox1->TabOrder() << GraphBtn << CloseBtn;
    // setTabOrder links two widgets at a time, so the chain is walked in overlapping pairs, the
    // last one being the Chart and Close buttons.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);

    // A single border: the window keeps its designed size, where the screen has room for it (else it
    // scrolls).
    setFixedSize(592, 428);
    InstallScreenFit(this, central);
}

// A bold Mincho label at its designed place, as wide as its text.
QLabel* TAnalyzeForm::NewLabel(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* l = new QLabel(U(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(MinchoFont(12, true));
    l->move(x, y);
    // Sized after the font is set, as the width depends on it; no layout would do it later.
    l->adjustSize();
    return l;
}

// Tool bar over the left column.
void TAnalyzeForm::CreateToolBar(QWidget* central) {
    AnalyzeBar = new QToolBar(QStringLiteral("AnalyzeBar"), central);
    SetupToolBar(AnalyzeBar, QStringLiteral("AnalyzeBar"));
    AnalyzeBar->setGeometry(2, 0, 204, 28);
    MainBtn = AddWindowButton(AnalyzeBar, TWindow::Main, "MainBtn");
    InputBtn = AddWindowButton(AnalyzeBar, TWindow::Input, "InputBtn");
    ThinkBtn = AddWindowButton(AnalyzeBar, TWindow::Predict, "ThinkBtn");
    AnalyzeBar->addSeparator();
    EnvBtn = AddSettingsButton(AnalyzeBar);
    AnalyzeBar->addSeparator();
    HelpBtn = AddHelpButton(AnalyzeBar);
}

// The choice lists.
void TAnalyzeForm::CreateChoiceLists(QWidget* central) {
    const QFont listFont = MinchoFont(13, false);
    // Builds one list of the left column. The index of an entry is what the settings store and
    // what the rest of the window tests, so the order of the items passed in carries meaning.
    auto list = [&](const char* name, const QStringList& items, int x, int y, int width) {
        auto* box = new QComboBox(central);
        box->setObjectName(QString::fromLatin1(name));
        box->setFont(listFont);
        box->addItems(items);
        box->setMaxVisibleItems(10);
        box->setGeometry(x, y, width, 22);
        return box;
    };
    // The letter after the ampersand becomes an Alt shortcut that moves the focus to the label's
    // buddy, set further down once the lists exist.
    Label1 = NewLabel(central, "Label1", "ﾅﾝﾊﾞｰｽﾞの種類(&N)：", 8, 32);
    NumChoiceBox =
        list("NumChoiceBox", {U("ナンバーズ３"), U("ナンバーズ４"), U("ナンバーズ３，４")}, 8, 48, 196);
    Label2 = NewLabel(central, "Label2", "分析方法(&A)：", 8, 76);
    // The five kinds of the count table, then the four read against chance.
    QStringList kinds;
    // Captions go in by ascending kind, so that an index in the list is the kind itself and can be
    // compared with akPosition and the others directly.
    for (int kind = 0; kind < AnalyzeKindTotal; ++kind)
        kinds << U(AnalyzeKindCaption(kind));
    AnalyzeChoiceBox = list("AnalyzeChoiceBox", kinds, 8, 92, 196);
    Label5 = NewLabel(central, "Label5", "位(桁)・前(&F)：", 8, 120);
    // In this full list index 0 is all positions, 1 the thousands and 4 the ones. The second list
    // has "同じ位" as an extra entry at index 1, which puts its thousands at 2. Code that converts
    // indexes therefore tests for more than 0 in the first list and more than 1 in the second.
    RankBox1 =
        list("RankBox1", {U("すべて"), U("千の位"), U("百の位"), U("十の位"), U("一の位")}, 8, 136, 95);
    Label8 = NewLabel(central, "Label8", "位(桁)・後(&T)：", 109, 120);
    RankBox2 =
        list("RankBox2", {U("すべて"), U("同じ位"), U("千の位"), U("百の位"), U("十の位"), U("一の位")}, 109,
             136, 95);
    Label3 = NewLabel(central, "Label3", "ｲﾝﾀｰﾊﾞﾙ(&V)：", 8, 164);
    // Index 0 means the next draw, so the distance in draws is the index plus 1, which
    // GraphBtnClick adds.
    IntervalBox = list("IntervalBox",
                       {U("次回"), U("２回後"), U("３回後"), U("４回後"), U("５回後"), U("６回後"),
                        U("７回後"), U("８回後"), U("９回後"), U("１０回後")},
                       8, 180, 95);
    Label1->setBuddy(NumChoiceBox);
    Label2->setBuddy(AnalyzeChoiceBox);
    Label5->setBuddy(RankBox1);
    Label8->setBuddy(RankBox2);
    Label3->setBuddy(IntervalBox);
    // activated is sent for a choice made by the user and not for setCurrentIndex, so code that
    // sets these lists itself has to call the update methods too, as InitControls does.
    connect(NumChoiceBox, &QComboBox::activated, this, &TAnalyzeForm::NumChoiceChange);
    connect(AnalyzeChoiceBox, &QComboBox::activated, this, &TAnalyzeForm::AnalyzeChoiceChange);
}

// The range of draws and the two buttons under it.
void TAnalyzeForm::CreateRangeGroup(QWidget* central) {
    const QFont labelFont = MinchoFont(12, true);
    TRangePolicy policy;
    policy.Orders = true;
    policy.RecentBelowToMin = true;
    policy.WideLimits = true;
    policy.Layout = TRangeLayout::Designed;
    GroupBox1 = new TRangeGroup(policy, "GroupBox1", central);
    GroupBox1->setGeometry(4, 210, 202, 122);
    connect(GroupBox1, &TRangeGroup::KindClicked, this, &TAnalyzeForm::RangeKindClick);

    GraphBtn = new QPushButton(ToolPicture(TToolPicture::Analyze), U("ﾁｬｰﾄ(&G)"), central);
    GraphBtn->setObjectName(QStringLiteral("GraphBtn"));
    GraphBtn->setGeometry(8, 346, 196, 32);
    CloseBtn = new QPushButton(ToolPicture(TToolPicture::Close), U("閉じる(&C)"), central);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setGeometry(8, 386, 196, 32);
    // A focused button takes Enter as well as Space, so that Enter in the end box and Enter again
    // draws the chart.
    for (QPushButton* button : {GraphBtn, CloseBtn}) {
        button->setFont(labelFont);
        button->setAutoDefault(true);
    }
    GroupBox1->SetEnterTarget(GraphBtn);
    connect(GraphBtn, &QPushButton::clicked, this, &TAnalyzeForm::GraphBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TAnalyzeForm::close);
}

// The chart panel on the right: title, step and order buttons, chart.
void TAnalyzeForm::CreateChartPanel(QWidget* central) {
    GraphPanel = new QFrame(central);
    GraphPanel->setObjectName(QStringLiteral("GraphPanel"));
    GraphPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    GraphPanel->setGeometry(210, 4, 378, 420);
    GraphTitle = new QLabel(U(NoTitle), GraphPanel);
    GraphTitle->setObjectName(QStringLiteral("GraphTitle"));
    GraphTitle->setAlignment(Qt::AlignCenter);
    GraphTitle->setFont(MinchoFont(14, true));
    // Makes the label paint the palette's window colour, through which ApplySettings gives the
    // title its background.
    GraphTitle->setAutoFillBackground(true);
    GraphTitle->setFrameStyle(QFrame::Panel | QFrame::Raised);
    GraphTitle->setGeometry(4, 4, 370, 24);
    // Makes one button of the row above the chart. The tag is kept as a property and read back
    // when the clicks are connected. Buttons stand 26 pixels apart; the last starts at 348 and
    // ends at 374, in line with the right edge of the title.
    auto speed = [this](const char* name, const QIcon& icon, const char* hint, int tag, int x) {
        QToolButton* button = NewToolButton(GraphPanel, name, icon, hint);
        button->setStyleSheet(QString::fromLatin1(SpeedButtonStyle));
        button->setIconSize(QSize(18, 18));
        button->setProperty("tag", tag);
        button->setGeometry(x, 32, 26, 26);
        return button;
    };
    TopSpBtn = speed("TopSpBtn", StepPicture(0), "先頭へ", 0, 4);
    PrevSpBtn = speed("PrevSpBtn", StepPicture(1), "前へ", 1, 30);
    NextSpBtn = speed("NextSpBtn", StepPicture(2), "次へ", 2, 56);
    LastSpBtn = speed("LastSpBtn", StepPicture(3), "最後へ", 3, 82);
    OrderSpBtn = speed("OrderSpBtn", ToolPicture(TToolPicture::NumOrder), "番号順", 0, 296);
    UpSpBtn = speed("UpSpBtn", ToolPicture(TToolPicture::SortUp), "値・昇順", 1, 322);
    DownSpBtn = speed("DownSpBtn", ToolPicture(TToolPicture::SortDown), "値・降順", 2, 348);
    // The tag is captured by value, because the loop variable is gone by the time a click comes.
    for (QToolButton* button : {TopSpBtn, PrevSpBtn, NextSpBtn, LastSpBtn}) {
        const int tag = button->property("tag").toInt();
        connect(button, &QToolButton::clicked, this, [this, tag] { GraphShiftBtnClick(tag); });
    }
    // Holds the three order buttons so that exactly one is down. Qt has already moved the check
    // mark when clicked arrives, which is why a refused click has to put the buttons back.
    FOrderGroup = new QButtonGroup(this);
    FOrderGroup->setExclusive(true);
    for (QToolButton* button : {OrderSpBtn, UpSpBtn, DownSpBtn}) {
        const int tag = button->property("tag").toInt();
        button->setCheckable(true);
        FOrderGroup->addButton(button, tag);
        connect(button, &QToolButton::clicked, this, [this, tag] { GraphDirBtnClick(tag); });
    }
    // Agrees with the order AnalyzeFormCreate starts with, by key and ascending.
    OrderSpBtn->setChecked(true);
    NumChart = new TAnalyzeChart(GraphPanel);
    NumChart->setObjectName(QStringLiteral("NumChart"));
    NumChart->setFont(GothicFont(12));
    NumChart->SetAxisFonts(JapaneseFont(13, true), GothicFont(11));
    NumChart->setGeometry(2, 62, 374, 356);
    // The step and order buttons show their hints by the tool bars' setting.
    AddButtonPanel(GraphPanel);
}

// Loading comes first, since applying reads FSettings. There are no chance rows yet, so the
// recolouring inside ApplySettings finds nothing to redraw and FRow can be set after it.
void TAnalyzeForm::AnalyzeFormCreate() {
    LoadSettings();
    ApplySettings();
    FRow = -1;
    FSortByKey = true;
    FSortAscending = true;
}

// ---- Settings ----

void TAnalyzeForm::LoadSettings() {
    // Fills FSettings and places the window. The position indexes read here count in the full
    // lists, the form in which InitControls needs them.
    TRegIniFile store;
    ReadSettings(store, QString::fromLatin1(AnalyzeSettingsSection), AnalyzeSettingsTable, FSettings);
    PlaceWindow(this, FSettings.DefPos, FSettings.Left, FSettings.Top);
}

void TAnalyzeForm::SaveSettings() {
    // Before the first showing the controls do not hold the stored choices yet; the fields do.
    if (FShown)
        ReadControls(false);
    // The position is taken from the window itself, whether or not it has been shown.
    FSettings.Left = x();
    FSettings.Top = y();
    // The stored position indexes always refer to the full lists, in which "千の位" is present.
    TAnalyzeSettings stored = FSettings;
    // Four entries in the first list mean that both lists lack "千の位". The hundreds then stand at
    // index 1 and 2 and are stored as 2 and 3. Before the first showing the lists are full and the
    // loaded indexes go back unchanged. The shift is made on a copy, so that FSettings keeps
    // matching the lists on the screen.
    const bool shortened = RankBox1->count() < 5;
    stored.Rank1 = FSettings.Rank1 + (shortened && FSettings.Rank1 > 0 ? 1 : 0);
    stored.Rank2 = FSettings.Rank2 + (shortened && FSettings.Rank2 > 1 ? 1 : 0);
    TRegIniFile store;
    WriteSettings(store, QString::fromLatin1(AnalyzeSettingsSection), AnalyzeSettingsTable, stored);
}

// Carries the look of the window from FSettings to the tool bar, the title and the chart. The
// choices in the lists are left alone. Any gradient direction other than 0 runs from top to
// bottom.
void TAnalyzeForm::ApplySettings() {
    ApplyToolBarLook();

    SetPaletteColor(GraphTitle, QPalette::Window, ColorOf(FSettings.ColTitle));
    SetPaletteColor(GraphTitle, QPalette::WindowText, ColorOf(FSettings.ColTitleText));
    NumChart->SetWallColors(ColorOf(FSettings.ColWallBack), ColorOf(FSettings.ColWallLeft),
                            ColorOf(FSettings.ColWallBottom));
    NumChart->SetMarks(FSettings.DispMarker, FSettings.MarkerPercent);
    NumChart->SetPanel(ColorOf(FSettings.ColChartBack), FSettings.PanelGradation,
                       FSettings.GradDirection != 0, ColorOf(FSettings.GradStartColor),
                       ColorOf(FSettings.GradEndColor));
    // Runs last, so that a chart it draws again already has the new walls, marks and panel.
    RecolourChanceBars();
}

// The chance rows keep the colour they were built with, so a new setting has to be written into
// them. Doing it in place saves reading the draws again.
void TAnalyzeForm::RecolourChanceBars() {
    // The bars read against chance that are not digits take the bar colour of the settings, and a row
    // of them on the chart is drawn again on the page shown.
    const auto colour = static_cast<TColor>(FSettings.ColChanceBar);
    bool changed = false;
    for (TChanceRow& row : FChanceRows)
        for (TChanceBar& bar : row.Bars)
            if (!bar.DigitColor && bar.Color != colour) {
                // Noted so that a call with the colour unchanged costs no redraw.
                bar.Color = colour;
                changed = true;
            }
    // Rows of an earlier chance chart may still be held while a count chart is on display. They
    // are recoloured, but the chart is drawn again only when the kind in FSettings is itself read
    // against chance.
    if (changed && FRow >= 0 && IsChanceKind(FSettings.AnalyzeChoice))
        DrawChanceChart(FSettings.AnalyzeChoice, FRow, FSortByKey, FSortAscending, NumChart->Page());
}

// ---- Window events ----

void TAnalyzeForm::showEvent(QShowEvent* event) {
    // Done once: a later showing keeps whatever the user has chosen since. FShown also tells
    // SaveSettings that the controls can be read.
    if (!FShown) {
        FShown = true;
        InitControls();
    }
    TWorkingForm::showEvent(event);
}

// The tests are ordered so that TakeActivation is asked only about an activation change that
// leaves this window active.
void TAnalyzeForm::changeEvent(QEvent* event) {
    // Coming back from a modal box (a warning of this window, the settings dialog) is no new activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && TakeActivation())
        FormActivate();
    TWorkingForm::changeEvent(event);
}

// Brings the controls to the stored choices. The indexes have to be set before UpdatePositionLists
// shortens the lists, since they count in the full ones: a stored 2, the hundreds, becomes index 1
// when the entry above it goes, and the same text stays selected.
void TAnalyzeForm::InitControls() {
    // The position lists are still full here, matching the stored indexes.
    NumChoiceBox->setCurrentIndex(FSettings.NumChoice);
    AnalyzeChoiceBox->setCurrentIndex(FSettings.AnalyzeChoice);
    RankBox1->setCurrentIndex(FSettings.Rank1);
    RankBox2->setCurrentIndex(FSettings.Rank2);
    IntervalBox->setCurrentIndex(FSettings.Interval);
    UpdatePositionLists(FSettings.NumChoice);
    // Called by hand, because setting the list above sends no activated signal.
    UpdateKindControls(FSettings.AnalyzeChoice);
    GroupBox1->SetKind(FSettings.RangeKind);
    GroupBox1->UpdateControls(FSettings.RangeKind);
    GroupBox1->SetValues(FSettings.StartOrder, FSettings.EndOrder, FSettings.RecentOrder);
    UpdateRangeLimits(FSettings.NumChoice);
    NumChoiceBox->setFocus();
}

// Works with the game now in the list, not the one in FSettings, which may belong to an older
// chart.
void TAnalyzeForm::FormActivate() {
    GroupBox1->ActivationLimits(FLink.History(), NumChoiceBox->currentIndex());
}

// ---- How the controls follow each other ----

void TAnalyzeForm::NumChoiceChange() {
    // The kind is not looked at here: while a chance kind is chosen, the entry for both games
    // cannot be picked, and CheckChoices tests the pair again.
    const int game = NumChoiceBox->currentIndex();
    UpdatePositionLists(game);
    UpdateRangeLimits(game);
}

void TAnalyzeForm::AnalyzeChoiceChange() {
    UpdateKindControls(AnalyzeChoiceBox->currentIndex());
}

// Takes "千の位" out of both lists for Numbers 3 and for both games, and puts it back for Numbers 4.
// The length of the first list stands for the state of both, so the two must change together. A
// repeated call for the same game does nothing, nor does a game of -1.
void TAnalyzeForm::UpdatePositionLists(int Game) {
    if ((Game == 0 || Game == 2) && RankBox1->count() == 5) {
        // Looked up before the removal, after which the selected entry would be gone and the index
        // would no longer tell.
        const bool thousand1 = RankBox1->currentIndex() == 1;
        const bool thousand2 = RankBox2->currentIndex() == 2;
        RankBox1->removeItem(1);
        RankBox2->removeItem(2);
        // A selected thousands place gives way to the hundreds, which have moved up into the freed
        // index: 1 in the first list, 2 in the second.
        if (thousand1)
            RankBox1->setCurrentIndex(1);
        if (thousand2)
            RankBox2->setCurrentIndex(2);
    } else if (Game == 1 && RankBox1->count() == 4) {
        // The combo box keeps its selected entry when a row is inserted above it, so the hundreds
        // go from index 1 to 2 here without being set again.
        RankBox1->insertItem(1, U("千の位"));
        RankBox2->insertItem(2, U("千の位"));
    }
}

// Fits the other controls to the kind of analysis. Position and interval lists matter to the two
// linkage kinds alone, and the entry for both games is closed to the kinds read against chance.
void TAnalyzeForm::UpdateKindControls(int Kind) {
    const bool known = Kind >= 0 && Kind < AnalyzeKindTotal;
    if (!known)
        Messages().Warning(NotImplemented);
    // Disabled lists keep showing their choice, readable on silver; an unknown kind leaves them as
    // they are.
    const bool linkage = Kind == akLinkAbsolute || Kind == akLinkRelative;
    // The casts give the braces a single element type, as RankBox1 and IntervalBox would otherwise
    // not have to agree with the QWidget pointer of the loop.
    for (QWidget* list : {static_cast<QWidget*>(RankBox1), static_cast<QWidget*>(RankBox2),
                          static_cast<QWidget*>(IntervalBox)})
        SetControlEnabled(list, known ? linkage : list->isEnabled());
    // The kinds read against chance take one game at a time: "both games" is greyed out in the list
    // and, when it is the game chosen, the window says so.
    const bool chance = IsChanceKind(Kind);
    // A combo box has a QStandardItemModel unless it is given another, and only that model lets a
    // single entry be disabled. Entry 2 is both games; disabling it stops a new choice but does
    // not undo one already made.
    if (auto* model = qobject_cast<QStandardItemModel*>(NumChoiceBox->model())) {
        if (QStandardItem* both = model->item(2)) {
            both->setEnabled(!chance);
            both->setToolTip(chance ? U(BothGamesHint) : QString());
        }
    }
    // Said once on coming into that state, not again while the user moves on through these kinds.
    const bool conflict = chance && NumChoiceBox->currentIndex() == 2;
    if (conflict && !FBothGamesSaid)
        Messages().Warning(NoBothGames);
    // Stored on each call, so leaving the state arms the warning again. With both games chosen,
    // going from positions to sums warns, going on to another chance kind does not, and a return
    // by way of positions does.
    FBothGamesSaid = conflict;
}

void TAnalyzeForm::RangeKindClick(int Tag) {
    GroupBox1->UpdateControls(Tag);
}

bool TAnalyzeForm::UpdateRangeLimits(int Game) {
    return GroupBox1->UpdateLimits(FLink.History(), Game);
}

// Copies the controls into FSettings, where an index of -1 means that nothing is chosen. The
// fields are overwritten even when the range is then refused and false comes back, so a caller
// that must keep the old choices saves them first.
bool TAnalyzeForm::ReadControls(bool Strict) {
    FSettings.NumChoice = NumChoiceBox->currentIndex();
    FSettings.AnalyzeChoice = AnalyzeChoiceBox->currentIndex();
    FSettings.Interval = IntervalBox->currentIndex();
    FSettings.Rank1 = RankBox1->currentIndex();
    FSettings.Rank2 = RankBox2->currentIndex();
    // Brings the kind down to 0 or 1; GraphBtnClick passes it on to SelectRange as 1 or 2.
    FSettings.RangeKind = GroupBox1->Kind() == 0 ? 0 : 1;
    return GroupBox1->Read(Strict, FSettings.StartOrder, FSettings.EndOrder, FSettings.RecentOrder);
}

// ---- The chart ----

bool TAnalyzeForm::CheckChoices() {
    // Comes first because the tests below look at FSettings, not at the controls. Each of them
    // warns, moves the focus to the list concerned and returns false, so one press reports one
    // problem.
    if (!ReadControls(true))
        return false;
    if (FSettings.NumChoice < 0) {
        Messages().Warning(BadGame);
        NumChoiceBox->setFocus();
        return false;
    }
    if (FSettings.AnalyzeChoice < 0) {
        Messages().Warning(BadKind);
        AnalyzeChoiceBox->setFocus();
        return false;
    }
    // Greying out the entry is not enough: with both games already chosen, a change of kind leaves
    // that choice standing.
    if (IsChanceKind(FSettings.AnalyzeChoice) && FSettings.NumChoice == 2) {
        Messages().Warning(NoBothGames);
        NumChoiceBox->setFocus();
        return false;
    }
    // Other kinds do not use the positions or the interval, so an empty choice there is let
    // through.
    if (FSettings.AnalyzeChoice == akLinkAbsolute || FSettings.AnalyzeChoice == akLinkRelative) {
        if (FSettings.Rank1 < 0 || FSettings.Rank2 < 0) {
            Messages().Warning(BadRank);
            (FSettings.Rank1 < 0 ? RankBox1 : RankBox2)->setFocus();
            return false;
        }
        if (FSettings.Interval < 0) {
            Messages().Warning(BadInterval);
            IntervalBox->setFocus();
            return false;
        }
    }
    return true;
}

// Checks the choices, finds the range of draws, builds the data of the chosen kind and draws its
// first row in the sort order now in use.
void TAnalyzeForm::GraphBtnClick() {
    // A refused press leaves the choices describing the table that is still shown.
    const TAnalyzeSettings before = FSettings;
    TIndexPair startIdx{}, endIdx{};
    // The order matters: CheckChoices fills FSettings, from which the arguments of SelectRange are
    // then taken. If either refuses, the copy is put back, so ControlsUnchanged goes on comparing
    // with the choices of the chart on display.
    if (!CheckChoices() ||
        !SelectRange(FLink.History(), FSettings.NumChoice, FSettings.RangeKind + 1, FSettings.StartOrder,
                     FSettings.EndOrder, FSettings.RecentOrder, 0, startIdx, endIdx)) {
        FSettings = before;
        return;
    }
    // Made after the checks, so that it lives through the building and the drawing and ends at
    // either return below.
    THourGlass hourGlass;
    const THistory& history = FLink.History();
    if (IsChanceKind(FSettings.AnalyzeChoice)) {
        FChanceRows = BuildChanceRows(history, FSettings.AnalyzeChoice, FSettings.NumChoice, startIdx, endIdx,
                                      static_cast<TColor>(FSettings.ColChanceBar));
        // The first row's own number is used, as it need not be 0. With no rows at all, 0 finds
        // none and DrawChanceChart leaves an empty chart and an empty title.
        DrawChanceChart(FSettings.AnalyzeChoice, FChanceRows.empty() ? 0 : FChanceRows.front().Row,
                        FSortByKey, FSortAscending);
        return;
    }
    if (FSettings.AnalyzeChoice == akLinkAbsolute || FSettings.AnalyzeChoice == akLinkRelative) {
        // The shortened lists (without "千の位") of Numbers 3 and of both games index one place lower.
        const bool shortened = FSettings.NumChoice == 0 || FSettings.NumChoice == 2;
        // Both positions are put on the scale of the full lists. For Numbers 3 the hundreds at
        // index 1 become 2 in the first list, and at index 2 become 3 in the second; the entries
        // above "千の位" stay as they are. The results are kept in fields because titles and later
        // redraws need them.
        FEarlierPos = FSettings.Rank1 + (shortened && FSettings.Rank1 > 0 ? 1 : 0);
        FLaterPos = FSettings.Rank2 + (shortened && FSettings.Rank2 > 1 ? 1 : 0);
    }
    // The interval index counts from 0, the table from 1: "次回" gives 1 and "１０回後" gives 10.
    BuildAnalyzeTable(FTable, history, FSettings.AnalyzeChoice, FSettings.NumChoice, startIdx, endIdx,
                      FEarlierPos, FLaterPos, FSettings.Interval + 1);
    DrawChart(FSettings.AnalyzeChoice, 0, FSortByKey, FSortAscending);
}

void TAnalyzeForm::DrawPositionChart(int Row, bool ByKey, bool Ascending) {
    DrawChart(akPosition, Row, ByKey, Ascending);
}

void TAnalyzeForm::DrawDigitPositionChart(int Row, bool ByKey, bool Ascending) {
    DrawChart(akDigitPosition, Row, ByKey, Ascending);
}

void TAnalyzeForm::DrawTogetherChart(int Row, bool ByKey, bool Ascending) {
    DrawChart(akTogether, Row, ByKey, Ascending);
}

// A kind other than the relative one is drawn as absolute linkage.
void TAnalyzeForm::DrawLinkChart(int Kind, int Row, bool ByKey, bool Ascending) {
    DrawChart(Kind == akLinkRelative ? akLinkRelative : akLinkAbsolute, Row, ByKey, Ascending);
}

// Searches by the number a row carries, not by its place in the vector, since the numbers may have
// gaps. The pointer leads into FChanceRows and holds until the rows are built again; null means
// there is no such row.
const TChanceRow* TAnalyzeForm::ChanceRow(int Row) const {
    for (const TChanceRow& row : FChanceRows)
        if (row.Row == Row)
            return &row;
    return nullptr;
}

// Draws one page of a row read against chance. The row and order are recorded first, even if no
// such row was built; the chart and title are then empty, and the step buttons carry on from that
// number.
void TAnalyzeForm::DrawChanceChart(int Kind, int Row, bool ByKey, bool Ascending, int Page) {
    FRow = Row;
    FSortByKey = ByKey;
    FSortAscending = Ascending;
    SetGraphTitle(Kind, Row);
    // Holds back drawing until EndUpdate, so that clearing, adding the points and choosing the
    // page show as a single change.
    NumChart->BeginUpdate();
    NumChart->Clear();
    if (const TChanceRow* built = ChanceRow(Row)) {
        // A copy is sorted, so the kept row stays in the order it was built in.
        TChanceRow row = *built;
        SortChanceBars(row, ByKey, Ascending);
        const int count = static_cast<int>(row.Bars.size());
        // A row of 23 bars gives pages of 10, 10 and 3: the loop adds bars 9 down to 0, then 19 to
        // 10, then 22 to 20. An empty row gives 0, but then the loop does not run, so its step of
        // 0 does no harm.
        const int perPage = std::min(count, ChancePageBars);
        NumChart->SetPointsPerPage(perPage);
        // Draws since last seen are waiting times, not shares of the row: their marks show the value.
        NumChart->SetValueMarksOnly(Kind == akInterval);
        // The chart puts the first point of a page at its bottom: each page's bars go in from its last
        // down to its first, so that every page reads from the top in the order of the row.
        for (int first = 0; first < count; first += perPage)
            for (int i = std::min(count, first + perPage) - 1; i >= first; --i) {
                const TChanceBar& bar = row.Bars[static_cast<size_t>(i)];
                TChartPoint point;
                point.Value = bar.Value;
                point.Label = QString::fromStdString(bar.Label);
                point.Color = ColorOf(static_cast<int>(bar.Color));
                point.Chance = true;
                point.Expected = bar.Expected;
                point.Low = bar.Low;
                point.High = bar.High;
                point.UpperOnly = bar.UpperOnly;
                point.Outside = bar.Outside;
                NumChart->AddPoint(point);
            }
        // Set after the points are in, because the number of pages follows from them, and Clear
        // went back to the first page.
        NumChart->SetPage(Page);
    }
    const int pages = NumChart->PageCount();
    // Pages count from 0 inside and from 1 on the screen. A chart with one page gets an empty
    // caption, which also removes that of the chart before.
    NumChart->SetCaption(pages > 1 ? U("ﾍﾟｰｼﾞ %1/%2").arg(NumChart->Page() + 1).arg(pages) : QString());
    NumChart->EndUpdate();
    SetSortButtons(ByKey, Ascending);
}

// Draws one row of the count table. Like DrawChanceChart it records the row and order for the step
// and order buttons.
void TAnalyzeForm::DrawChart(int Kind, int Row, bool ByKey, bool Ascending) {
    FRow = Row;
    FSortByKey = ByKey;
    FSortAscending = Ascending;
    SetGraphTitle(Kind, Row);
    const TChartRow row =
        PresentRow(FTable, Kind, FSettings.NumChoice, Row, ByKey, Ascending, FEarlierPos, FLaterPos);
    int first = 0, last = 0;
    PresentedColumns(Kind, FSettings.NumChoice, first, last);
    // Both ends are included, so columns 0 to 9 make 10.
    const int columns = last - first + 1;
    auto colour = [](TColor c) { return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)); };
    NumChart->BeginUpdate();
    NumChart->Clear();
    // Caption and value marks may be left over from a chance chart, so both are reset here.
    NumChart->SetCaption(QString());
    NumChart->SetValueMarksOnly(false);
    // The page is as long as the columns, not as the bars. A bar beyond the columns thus falls on
    // a second page and is not drawn, yet it still counts in the sum that percent marks are shares
    // of.
    NumChart->SetPointsPerPage(columns);
    // The chart puts its first point at the bottom: the first column of the sorted row goes on top.
    for (int i = std::min(columns, static_cast<int>(row.Bars.size())) - 1; i >= 0; --i) {
        const TChartBar& bar = row.Bars[static_cast<size_t>(i)];
        NumChart->AddPoint(bar.Value, QString::fromStdString(bar.Label), colour(bar.Color));
    }
    // A row of zeros gets one further point, beyond the page that is drawn.
    for (size_t i = static_cast<size_t>(columns); i < row.Bars.size(); ++i)
        NumChart->AddPoint(row.Bars[i].Value, QString::fromStdString(row.Bars[i].Label),
                           colour(row.Bars[i].Color));
    NumChart->EndUpdate();
    SetSortButtons(ByKey, Ascending);
}

// Draws a row of the kind in FSettings, the one the kept data was built for. The callers have made
// sure with ControlsUnchanged that this still holds. The kinds read against chance all go through
// the default case.
void TAnalyzeForm::DrawRow(int Row, bool ByKey, bool Ascending) {
    switch (FSettings.AnalyzeChoice) {
    case akPosition:
        DrawPositionChart(Row, ByKey, Ascending);
        break;
    case akDigitPosition:
        DrawDigitPositionChart(Row, ByKey, Ascending);
        break;
    case akTogether:
        DrawTogetherChart(Row, ByKey, Ascending);
        break;
    case akLinkAbsolute:
    case akLinkRelative:
        DrawLinkChart(FSettings.AnalyzeChoice, Row, ByKey, Ascending);
        break;
    default:
        DrawChanceChart(FSettings.AnalyzeChoice, Row, ByKey, Ascending);
        break;
    }
}

// For a kind read against chance the title comes from the built row, so FChanceRows must be up to
// date before this is called. A row that was not built leaves the title empty.
void TAnalyzeForm::SetGraphTitle(int Kind, int Row) {
    if (!IsChanceKind(Kind)) {
        GraphTitle->setText(QString::fromStdString(RowTitle(Kind, Row, FEarlierPos, FLaterPos)));
        return;
    }
    // A row read against chance: its title and the p-value of its chi-square test.
    const TChanceRow* row = ChanceRow(Row);
    GraphTitle->setText(row ? QString::fromStdString(row->Title) + U("  χ² ") +
                                  QString::fromStdString(PValueText(row->Chi.P))
                            : QString());
}

// Tells whether the controls still show the choices of the last chart. The position indexes can be
// compared as they stand because the game is compared as well, and it decides which form the lists
// have.
bool TAnalyzeForm::ControlsUnchanged() const {
    if (NumChoiceBox->currentIndex() != FSettings.NumChoice ||
        AnalyzeChoiceBox->currentIndex() != FSettings.AnalyzeChoice ||
        IntervalBox->currentIndex() != FSettings.Interval || RankBox1->currentIndex() != FSettings.Rank1 ||
        RankBox2->currentIndex() != FSettings.Rank2)
        return false;
    if (FSettings.RangeKind != GroupBox1->Kind())
        return false;
    return GroupBox1->Holds(FSettings.StartOrder, FSettings.EndOrder, FSettings.RecentOrder);
}

void TAnalyzeForm::SetSortButtons(bool ByKey, bool Ascending) {
    // The exclusive group lets one button down at a time; pressing one releases the others.
    QToolButton* down = ByKey ? OrderSpBtn : Ascending ? UpSpBtn : DownSpBtn;
    // setChecked sends no clicked signal, so putting a button down from code does not start
    // another drawing.
    down->setChecked(true);
}

// Finds the row to go to among rows 0 to 4. For Numbers 3 row 1 is passed over in the direction of
// travel: one step back from 2 lands on 0, and one step on from 0 lands on 2. A double step back
// from 3 also meets row 1 and goes to 0.
int TAnalyzeForm::StepPositionRow(int Tag, int Step) const {
    int row = FRow;
    switch (Tag) {
    case 0:
        row = 0;
        break;
    case 1:
        row -= Step;
        if (FSettings.NumChoice == 0 && row == 1)
            row = 0;
        break;
    case 2:
        row += Step;
        if (FSettings.NumChoice == 0 && row == 1)
            row = 2;
        break;
    case 3:
        row = 4;
        break;
    default:
        break;
    }
    // Stops at the ends instead of wrapping round: a step on from 4 stays at 4.
    return std::clamp(row, 0, 4);
}

// The same for the ten rows 0 to 9, with none passed over. A double step on from 8 would give 10
// and is brought back to 9.
int TAnalyzeForm::StepDigitRow(int Tag, int Step) const {
    int row = FRow;
    switch (Tag) {
    case 0:
        row = 0;
        break;
    case 1:
        if (row > 0)
            row -= Step;
        break;
    case 2:
        if (row < 9)
            row += Step;
        break;
    case 3:
        row = 9;
        break;
    default:
        break;
    }
    return std::clamp(row, 0, 9);
}

// Moves to another row or, for kinds with a single row, to another page. It needs a chart on
// display and controls that still match it; otherwise it beeps, warns and changes nothing.
void TAnalyzeForm::GraphShiftBtnClick(int Tag) {
    if (FRow < 0) {
        Messages().Beep();
        Messages().Warning(NoTable);
        return;
    }
    if (!ControlsUnchanged()) {
        Messages().Beep();
        Messages().Warning(PatternChanged);
        return;
    }
    // Holding Shift moves two rows or pages at a time.
    const int step = ShiftDown() ? 2 : 1;
    int row = FRow;
    switch (FSettings.AnalyzeChoice) {
    case akPosition:
        row = StepPositionRow(Tag, step);
        break;
    // These rows are numbered like those of the position table, including the gap at row 1 for
    // Numbers 3.
    case akInterval:
        row = StepPositionRow(Tag, step);
        break;
    case akDigitPosition:
    case akTogether:
    case akLinkAbsolute:
        row = StepDigitRow(Tag, step);
        break;
    case akSum:
    case akType:
    case akCarry:
        // A single row: its pages, when it has more than one.
        if (NumChart->PageCount() > 1) {
            // Row and sort order are passed on unchanged, so only the page moves.
            DrawChanceChart(FSettings.AnalyzeChoice, FRow, FSortByKey, FSortAscending, StepPage(Tag, step));
            return;
        }
        Messages().Beep();
        return;
    default:
        // The relative linkage table has a single row.
        Messages().Beep();
        return;
    }
    DrawRow(row, FSortByKey, FSortAscending);
}

// Called only when there is more than one page, so last is at least 1 and the limits of the clamp
// are in order. With three pages, a double step on from page 1 would give 3 and stops at 2.
int TAnalyzeForm::StepPage(int Tag, int Step) const {
    const int last = NumChart->PageCount() - 1;
    int page = NumChart->Page();
    switch (Tag) {
    case 0:
        page = 0;
        break;
    case 1:
        page -= Step;
        break;
    case 2:
        page += Step;
        break;
    case 3:
        page = last;
        break;
    default:
        break;
    }
    return std::clamp(page, 0, last);
}

// Sorts the row on display anew. The tags are 0 for the order of the keys, 1 for rising and 2 for
// falling values.
void TAnalyzeForm::GraphDirBtnClick(int Tag) {
    if (FRow < 0 || !ControlsUnchanged()) {
        Messages().Beep();
        Messages().Warning(FRow < 0 ? NoTable : PatternChanged);
        // The pressed button is already down by now, so the one belonging to the chart on display
        // is put down again.
        SetSortButtons(FSortByKey, FSortAscending);
        return;
    }
    const bool byKey = Tag == 0;
    // Tag 0 counts as ascending too, so the keys run upwards.
    const bool ascending = Tag != 2;
    DrawRow(FRow, byKey, ascending);
}
