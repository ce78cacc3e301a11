#include "ui/larkdlg.h"

#include "history/messages.h"
#include "numlark_build.h"
#include "resources/artwork.h"
#include "ui/analyzesettings.h"
#include "ui/inputsettings.h"
#include "ui/mainlink.h"
#include "ui/mainsettings.h"
#include "ui/predictsettings.h"
#include "ui/text.h"
#include "ui/workingform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
const char* const Caption = "ﾅﾝﾊﾞｰｽﾞﾗｰｸの設定";
const char* const NoEntrySelected = "リストボックスの項目が選択されていません。";
const char* const SampleText = "サンプルテキスト";
const char* const ColorsLabel = "ﾌｫｰﾑのｺﾝﾄﾛｰﾙの色(&C):";
const char* const VersionText = "ﾅﾝﾊﾞｰｽﾞﾗｰｸ Ver" NUMLARK_VERSION;
// Help topics: the page control, then the pages by their Tag.
const int SheetTopic = 2000;
const int Silver = TLarkDlg::Silver;

QStringList PosItems() {
    return {U("ﾃﾞﾌｫﾙﾄ(&D)"), U("最後の位置を保存(&L)")};
}

QWidget* NewPage(int tag) {
    auto* page = new QWidget;
    page->setProperty("Tag", tag);
    return page;
}

// The colour dialog offers the basic colours and the colour picker only: the custom colours (their
// label, their wells and the button that adds one) are hidden. Qt's own dialog is used everywhere, so
// its parts are found by the texts Qt gives them.
void HideCustomColors(QColorDialog* dialog) {
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    const QString customCaption = QCoreApplication::translate("QColorDialog", "&Custom colors");
    const QString addCaption = QCoreApplication::translate("QColorDialog", "&Add to Custom Colors");
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() != customCaption)
            continue;
        label->hide();
        if (label->buddy())
            label->buddy()->hide();
    }
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == addCaption)
            button->hide();
}

QListWidget* ColorList(QWidget* parent, const char* name, std::initializer_list<const char*> entries) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    for (const char* entry : entries)
        list->addItem(U(entry));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tall enough for every entry: no list needs scrolling.
    const int rows = list->count() * list->sizeHintForRow(0) + 2 * list->frameWidth();
    list->setFixedSize(170, std::max(100, rows + 2));
    return list;
}

// The sample label of a colour list, filling a lowered panel.
TClickLabel* SampleLabel(QWidget* parent, const char* name, QFrame** panel) {
    *panel = new QFrame(parent);
    (*panel)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    (*panel)->setLineWidth(1);
    (*panel)->setFixedSize(130, 100);
    auto* label = new TClickLabel(U(SampleText), *panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(*panel);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(label);
    return label;
}

TClickLabel* Swatch(QWidget* parent, const char* name) {
    auto* swatch = new TClickLabel(parent);
    swatch->setObjectName(QString::fromLatin1(name));
    swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    swatch->setLineWidth(1);
    swatch->setFixedSize(48, 20);
    swatch->setCursor(Qt::PointingHandCursor);
    return swatch;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* text) {
    auto* box = new QCheckBox(U(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The colour list, its label and its sample side by side, as every page with colours has them.
QGridLayout* ColorRow(QLabel* label, QListWidget* list, QFrame* samplePanel) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(list, 1, 0);
    grid->addWidget(samplePanel, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(2, 1);
    return grid;
}

QLabel* ColorsCaption(QWidget* parent, const char* name, QWidget* buddy) {
    auto* label = new QLabel(U(ColorsLabel), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

// The members behind each colour list, entry by entry: loading and storing a page both read these.
constexpr int TInputSettings::*InputColorMembers[] = {&TInputSettings::ColFocusLabel,
                                                      &TInputSettings::ColEdit, &TInputSettings::ColEditText,
                                                      &TInputSettings::ColList, &TInputSettings::ColListText};
constexpr int TAnalyzeSettings::*AnalyzeColorMembers[] = {
    &TAnalyzeSettings::ColTitle,    &TAnalyzeSettings::ColTitleText,  &TAnalyzeSettings::ColWallBack,
    &TAnalyzeSettings::ColWallLeft, &TAnalyzeSettings::ColWallBottom, &TAnalyzeSettings::ColChartBack,
    &TAnalyzeSettings::ColChanceBar};
constexpr int TPredictSettings::*PredictColorMembers[] = {&TPredictSettings::ColPredict,
                                                          &TPredictSettings::ColPredictText};

template <class T, size_t N, size_t M>
void LoadColors(std::array<int, N>& colours, const T& settings, int T::*const (&members)[M]) {
    static_assert(N == M, "one member per colour entry");
    for (size_t i = 0; i < N; ++i)
        colours[i] = settings.*members[i];
}

template <class T, size_t N, size_t M>
void StoreColors(const std::array<int, N>& colours, T& settings, int T::*const (&members)[M]) {
    static_assert(N == M, "one member per colour entry");
    for (size_t i = 0; i < N; ++i)
        settings.*members[i] = colours[i];
}
} // namespace

QColor ColorOfValue(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int ValueOfColor(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// ---------------------------------------------------------------------------------------------------------
// TRadioGroup

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), FButtons(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        FButtons->addButton(button, i);
        layout->addWidget(button);
    }
}

int TRadioGroup::ItemIndex() const {
    return FButtons->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = FButtons->button(index)) {
        button->setChecked(true);
        return;
    }
    // No item: every button unchecked.
    FButtons->setExclusive(false);
    for (QAbstractButton* button : FButtons->buttons())
        button->setChecked(false);
    FButtons->setExclusive(true);
}

QRadioButton* TRadioGroup::Item(int index) const {
    return static_cast<QRadioButton*>(FButtons->button(index));
}

int TRadioGroup::Count() const {
    return static_cast<int>(FButtons->buttons().size());
}

void TRadioGroup::FocusItem() {
    QAbstractButton* button = FButtons->checkedButton();
    if (!button)
        button = FButtons->button(0);
    if (button)
        button->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------------------
// TClickLabel

void TClickLabel::SetColors(int text, int back) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText, ColorOfValue(text));
        palette.setColor(group, QPalette::Window, ColorOfValue(back));
    }
    setPalette(palette);
}

int TClickLabel::TextColor() const {
    return ValueOfColor(palette().color(QPalette::Active, QPalette::WindowText));
}

int TClickLabel::BackColor() const {
    return ValueOfColor(palette().color(QPalette::Active, QPalette::Window));
}

void TClickLabel::mousePressEvent(QMouseEvent* event) {
    emit Pressed(event->button());
    event->accept();
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
    event->accept();
}

// ---------------------------------------------------------------------------------------------------------
// TLarkDlg

TLarkDlg::TLarkDlg(TMainLink& link, QWidget* parent) : QDialog(parent), FLink(link) {
    setObjectName(QStringLiteral("LarkDlg"));
    setWindowTitle(U(Caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    CreateComponents();
    RunColorDialog = [](QColorDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
}

TLarkDlg::~TLarkDlg() = default;

void TLarkDlg::CreateComponents() {
    Sheet = new QTabWidget(this);
    Sheet->setObjectName(QStringLiteral("Sheet"));
    Sheet->setProperty("HelpContext", SheetTopic);

    CreateMainPage();
    CreateInputPage();
    CreateAnalyzePage();
    CreatePredictPage();
    CreateVersionPage();
    Sheet->addTab(MainPage, U("全般"));
    Sheet->addTab(InputPage, U("ﾃﾞｰﾀ入力"));
    Sheet->addTab(AnalyzePage, U("ﾃﾞｰﾀ分析"));
    Sheet->addTab(PredictPage, U("結果予想"));
    Sheet->addTab(VersionPage, U("ﾊﾞｰｼﾞｮﾝ情報"));

    OkBtn = new QPushButton(U("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(U("ｷｬﾝｾﾙ"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // No accelerator: Alt+H belongs to the gradient's "左側 －＞ 右側(&H)"; F1 opens the help instead.
    HelpBtn = new QPushButton(U("ﾍﾙﾌﾟ"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setAutoDefault(false);
    for (QPushButton* button : {OkBtn, CancelBtn, HelpBtn})
        button->setMinimumWidth(84);

    ColorDlg = new QColorDialog(this);
    ColorDlg->setObjectName(QStringLiteral("ColorDlg"));
    HideCustomColors(ColorDlg);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Sheet);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Sheet->setMinimumSize(380, 400);

    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TLarkDlg::HelpClick);
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(helpKey, &QShortcut::activated, this, &TLarkDlg::HelpClick);
    connect(InputColorBox, &QListWidget::itemSelectionChanged, this, &TLarkDlg::InputColorBoxChanged);
    connect(AnalyzeColorBox, &QListWidget::itemSelectionChanged, this, &TLarkDlg::AnalyzeColorBoxChanged);
    connect(PredictColorBox, &QListWidget::itemSelectionChanged, this, &TLarkDlg::PredictColorBoxChanged);
    connect(InputColorLabel, &TClickLabel::Clicked, this, &TLarkDlg::InputChangeColor);
    connect(AnalyzeColorLabel, &TClickLabel::Clicked, this, &TLarkDlg::AnalyzeChangeColor);
    connect(PredictColorLabel, &TClickLabel::Clicked, this, &TLarkDlg::PredictChangeColor);
    connect(AnDispMarker, &QCheckBox::toggled, this, &TLarkDlg::DispMarkerChanged);
    connect(AnPanelGradation, &QCheckBox::toggled, this, &TLarkDlg::PanelGradationChanged);
    for (TClickLabel* swatch : {StartColor, EndColor}) {
        connect(swatch, &TClickLabel::Clicked, this, [this, swatch] { AnalyzeChangeGradColor(swatch); });
        connect(swatch, &TClickLabel::Pressed, this, &TLarkDlg::ExchangeGrakColor);
    }
}

void TLarkDlg::CreateMainPage() {
    // MainPage "全般".
    MainPage = NewPage(0);
    MainPage->setObjectName(QStringLiteral("MainPage"));
    MainPosGroup = new TRadioGroup(U("ｳｨﾝﾄﾞｳの位置"), PosItems(), MainPage);
    MainPosGroup->setObjectName(QStringLiteral("MainPosGroup"));
    FlatToolBar = CheckBox(MainPage, "FlatToolBar", "ﾌﾗｯﾄなﾂｰﾙﾊﾞｰ(&F)");
    DispToolTips = CheckBox(MainPage, "DispToolTips", "ﾂｰﾙﾁｯﾌﾟを表示する(&T)");
    {
        auto* layout = new QVBoxLayout(MainPage);
        layout->addWidget(MainPosGroup);
        layout->addSpacing(6);
        layout->addWidget(FlatToolBar);
        layout->addWidget(DispToolTips);
        layout->addStretch(1);
    }
}

void TLarkDlg::CreateInputPage() {
    // InputPage "ﾃﾞｰﾀ入力".
    InputPage = NewPage(1);
    InputPage->setObjectName(QStringLiteral("InputPage"));
    InputPosGroup = new TRadioGroup(U("ｳｨﾝﾄﾞｳの位置"), PosItems(), InputPage);
    InputPosGroup->setObjectName(QStringLiteral("InputPosGroup"));
    InputColorBox = ColorList(
        InputPage, "InputColorBox",
        {"ﾌｫｰｶｽのあるﾗﾍﾞﾙ", "編集ﾎﾞｯｸｽの背景", "編集ﾎﾞｯｸｽのﾃｷｽﾄ", "ﾃﾞｰﾀﾘｽﾄの背景", "ﾃﾞｰﾀﾘｽﾄのﾃｷｽﾄ"});
    Label1 = ColorsCaption(InputPage, "Label1", InputColorBox);
    QFrame* inputPanel = nullptr;
    InputColorLabel = SampleLabel(InputPage, "InputColorLabel", &inputPanel);
    GridLines = CheckBox(InputPage, "GridLines", "ﾃﾞｰﾀﾘｽﾄのｸﾞﾘｯﾄﾞを表示する(&G)");
    {
        auto* layout = new QVBoxLayout(InputPage);
        layout->addWidget(InputPosGroup);
        layout->addSpacing(4);
        layout->addLayout(ColorRow(Label1, InputColorBox, inputPanel));
        layout->addSpacing(4);
        layout->addWidget(GridLines);
        layout->addStretch(1);
    }
}

void TLarkDlg::CreateAnalyzePage() {
    // AnalyzePage "ﾃﾞｰﾀ分析".
    AnalyzePage = NewPage(2);
    AnalyzePage->setObjectName(QStringLiteral("AnalyzePage"));
    AnalyzePosGroup = new TRadioGroup(U("ｳｨﾝﾄﾞｳの位置"), PosItems(), AnalyzePage);
    AnalyzePosGroup->setObjectName(QStringLiteral("AnalyzePosGroup"));
    AnalyzeColorBox = ColorList(AnalyzePage, "AnalyzeColorBox",
                                {"ﾁｬｰﾄﾀｲﾄﾙの背景", "ﾁｬｰﾄﾀｲﾄﾙのﾃｷｽﾄ", "ﾁｬｰﾄの壁(背面)", "ﾁｬｰﾄの壁(左面)",
                                 "ﾁｬｰﾄの壁(下面)", "ﾁｬｰﾄﾊﾟﾈﾙの背景", "偶然と比べる分析の棒"});
    Label3 = ColorsCaption(AnalyzePage, "Label3", AnalyzeColorBox);
    QFrame* analyzePanel = nullptr;
    AnalyzeColorLabel = SampleLabel(AnalyzePage, "AnalyzeColorLabel", &analyzePanel);
    AnDispMarker = CheckBox(AnalyzePage, "AnDispMarker", "ﾏｰｶｰを表示する(&M)");
    AnMarkerPercent = CheckBox(AnalyzePage, "AnMarkerPercent", "ﾏｰｶｰをﾊﾟｰｾﾝﾄ表示する(&P)");
    AnPanelGradation = CheckBox(AnalyzePage, "AnPanelGradation", "ﾁｬｰﾄﾊﾟﾈﾙをｸﾞﾗﾃﾞｰｼｮﾝ表示する(&R)");
    GradDirGroup =
        new TRadioGroup(U("方向/向き"), {U("左側 －＞ 右側(&H)"), U("上側 －＞ 下側(&V)")}, AnalyzePage);
    GradDirGroup->setObjectName(QStringLiteral("GradDirGroup"));
    StartLabel = new QLabel(U("開始色："), AnalyzePage);
    StartLabel->setObjectName(QStringLiteral("StartLabel"));
    StartColor = Swatch(AnalyzePage, "StartColor");
    EndLabel = new QLabel(U("終了色："), AnalyzePage);
    EndLabel->setObjectName(QStringLiteral("EndLabel"));
    EndColor = Swatch(AnalyzePage, "EndColor");
    {
        auto* swatches = new QGridLayout;
        swatches->setContentsMargins(12, 0, 0, 0);
        swatches->addWidget(StartLabel, 0, 0);
        swatches->addWidget(StartColor, 0, 1);
        swatches->addWidget(EndLabel, 1, 0);
        swatches->addWidget(EndColor, 1, 1);
        swatches->setRowStretch(2, 1);
        auto* gradient = new QHBoxLayout;
        gradient->setContentsMargins(18, 0, 0, 0);
        gradient->addWidget(GradDirGroup);
        gradient->addLayout(swatches);
        gradient->addStretch(1);

        auto* layout = new QVBoxLayout(AnalyzePage);
        layout->addWidget(AnalyzePosGroup);
        layout->addSpacing(4);
        layout->addLayout(ColorRow(Label3, AnalyzeColorBox, analyzePanel));
        layout->addSpacing(4);
        layout->addWidget(AnDispMarker);
        auto* percent = new QHBoxLayout;
        percent->setContentsMargins(18, 0, 0, 0);
        percent->addWidget(AnMarkerPercent);
        layout->addLayout(percent);
        layout->addWidget(AnPanelGradation);
        layout->addLayout(gradient);
        layout->addStretch(1);
    }
}

void TLarkDlg::CreatePredictPage() {
    // PredictPage "結果予想".
    PredictPage = NewPage(3);
    PredictPage->setObjectName(QStringLiteral("PredictPage"));
    PredictPosGroup = new TRadioGroup(U("ｳｨﾝﾄﾞｳの位置"), PosItems(), PredictPage);
    PredictPosGroup->setObjectName(QStringLiteral("PredictPosGroup"));
    PredictColorBox = ColorList(PredictPage, "PredictColorBox", {"予想結果ﾊﾟﾈﾙ", "予想結果ﾊﾟﾈﾙのﾃｷｽﾄ"});
    Label6 = ColorsCaption(PredictPage, "Label6", PredictColorBox);
    QFrame* predictPanel = nullptr;
    PredictColorLabel = SampleLabel(PredictPage, "PredictColorLabel", &predictPanel);
    {
        auto* layout = new QVBoxLayout(PredictPage);
        layout->addWidget(PredictPosGroup);
        layout->addSpacing(4);
        layout->addLayout(ColorRow(Label6, PredictColorBox, predictPanel));
        layout->addStretch(1);
    }
}

void TLarkDlg::CreateVersionPage() {
    // VersionPage "ﾊﾞｰｼﾞｮﾝ情報".
    VersionPage = NewPage(4);
    VersionPage->setObjectName(QStringLiteral("VersionPage"));
    ImageIcon = new QLabel(VersionPage);
    ImageIcon->setObjectName(QStringLiteral("ImageIcon"));
    ImageIcon->setPixmap(WindowIcon().pixmap(48, 48));
    Label5 = new QLabel(U(VersionText), VersionPage);
    Label5->setObjectName(QStringLiteral("Label5"));
    {
        QFont font = Label5->font();
        font.setBold(true);
        font.setPixelSize(16);
        Label5->setFont(font);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(ImageIcon);
        row->addSpacing(12);
        row->addWidget(Label5);
        row->addStretch(1);
        auto* layout = new QVBoxLayout(VersionPage);
        layout->addStretch(1);
        layout->addLayout(row);
        layout->addStretch(2);
    }
}

void TLarkDlg::SetSettings(TMainSettings* main, TInputSettings* input, TAnalyzeSettings* analyze,
                           TPredictSettings* predict) {
    FMain = main;
    FInput = input;
    FAnalyze = analyze;
    FPredict = predict;
}

bool TLarkDlg::HasInputWindow() const {
    return FInput != nullptr;
}

bool TLarkDlg::HasAnalyzeWindow() const {
    return FAnalyze != nullptr;
}

bool TLarkDlg::HasPredictWindow() const {
    return FPredict != nullptr;
}

void TLarkDlg::Prepare(int page) {
    LoadFromWindows();
    Sheet->setTabVisible(Sheet->indexOf(MainPage), true);
    Sheet->setTabVisible(Sheet->indexOf(InputPage), HasInputWindow());
    Sheet->setTabVisible(Sheet->indexOf(AnalyzePage), HasAnalyzeWindow());
    Sheet->setTabVisible(Sheet->indexOf(PredictPage), HasPredictWindow());
    Sheet->setTabVisible(Sheet->indexOf(VersionPage), page == 0);

    QWidget* active = MainPage;
    FFocusGroup = MainPosGroup;
    if (page == 1 && HasInputWindow()) {
        active = InputPage;
        FFocusGroup = InputPosGroup;
    } else if (page == 2 && HasAnalyzeWindow()) {
        active = AnalyzePage;
        FFocusGroup = AnalyzePosGroup;
    } else if (page == 3 && HasPredictWindow()) {
        active = PredictPage;
        FFocusGroup = PredictPosGroup;
    }
    Sheet->setCurrentWidget(active);
    FFocusGroup->FocusItem();
}

void TLarkDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog would otherwise start on its default button.
    if (FFocusGroup)
        FFocusGroup->FocusItem();
}

bool TLarkDlg::IsPageVisible(QWidget* page) const {
    return Sheet->isTabVisible(Sheet->indexOf(page));
}

QWidget* TLarkDlg::ActivePage() const {
    return Sheet->currentWidget();
}

int TLarkDlg::SelectedEntry(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

void TLarkDlg::LoadPosGroup(TRadioGroup* group, bool defPos) {
    group->SetItemIndex(defPos ? 0 : 1);
}

bool TLarkDlg::StoredDefPos(const TRadioGroup* group) {
    return group->ItemIndex() == 0;
}

void TLarkDlg::LoadFromWindows() {
    LoadMainPage();
    if (HasInputWindow())
        LoadInputPage();
    if (HasAnalyzeWindow())
        LoadAnalyzePage();
    if (HasPredictWindow())
        LoadPredictPage();
}

void TLarkDlg::StoreToWindows() {
    StoreMainPage();
    if (HasInputWindow())
        StoreInputPage();
    if (HasAnalyzeWindow())
        StoreAnalyzePage();
    if (HasPredictWindow())
        StorePredictPage();
}

void TLarkDlg::LoadMainPage() {
    if (!FMain)
        return;
    LoadPosGroup(MainPosGroup, FMain->DefPos);
    FlatToolBar->setChecked(FMain->FlatToolBar);
    DispToolTips->setChecked(FMain->DispToolTips);
}

void TLarkDlg::StoreMainPage() {
    if (!FMain)
        return;
    FMain->DefPos = StoredDefPos(MainPosGroup);
    FMain->FlatToolBar = FlatToolBar->isChecked();
    FMain->DispToolTips = DispToolTips->isChecked();
}

// ---------------------------------------------------------------------------------------------------------
// The data-entry page.

void TLarkDlg::LoadInputPage() {
    if (!FInput)
        return;
    auto* settings = FInput;
    LoadPosGroup(InputPosGroup, settings->DefPos);
    LoadColors(FInputColors, *settings, InputColorMembers);
    GridLines->setChecked(settings->GridLines);
    InputColorBox->setCurrentRow(0);
    InputColorBoxChanged();
}

void TLarkDlg::StoreInputPage() {
    if (!FInput)
        return;
    auto* settings = FInput;
    settings->DefPos = StoredDefPos(InputPosGroup);
    StoreColors(FInputColors, *settings, InputColorMembers);
    settings->GridLines = GridLines->isChecked();
}

void TLarkDlg::InputColorBoxChanged() {
    switch (SelectedEntry(InputColorBox)) {
    case 0:
        InputColorLabel->SetColors(FInputColors[0], Silver);
        break;
    case 1:
    case 2:
        InputColorLabel->SetColors(FInputColors[2], FInputColors[1]);
        break;
    case 3:
    case 4:
        InputColorLabel->SetColors(FInputColors[4], FInputColors[3]);
        break;
    default:
        InputColorLabel->SetColors(Silver, Silver);
        break;
    }
}

void TLarkDlg::InputChangeColor() {
    const int entry = SelectedEntry(InputColorBox);
    if (entry < 0) {
        Messages().Warning(NoEntrySelected);
        return;
    }
    if (ChooseColor(FInputColors[static_cast<size_t>(entry)]))
        InputColorBoxChanged();
}

// ---------------------------------------------------------------------------------------------------------
// The analysis page.

void TLarkDlg::LoadAnalyzePage() {
    if (!FAnalyze)
        return;
    auto* settings = FAnalyze;
    LoadPosGroup(AnalyzePosGroup, settings->DefPos);
    LoadColors(FAnalyzeColors, *settings, AnalyzeColorMembers);
    AnalyzeColorBox->setCurrentRow(0);
    AnalyzeColorBoxChanged();
    // Set without the handlers first, then follow them once, so the enabling does not depend on whether
    // the check state changed.
    AnDispMarker->setChecked(settings->DispMarker);
    AnMarkerPercent->setChecked(settings->MarkerPercent);
    AnPanelGradation->setChecked(settings->PanelGradation);
    DispMarkerChanged();
    GradDirGroup->SetItemIndex(settings->GradDirection);
    FStartColor = settings->GradStartColor;
    FEndColor = settings->GradEndColor;
    EnableGradation(settings->PanelGradation);
}

void TLarkDlg::StoreAnalyzePage() {
    if (!FAnalyze)
        return;
    auto* settings = FAnalyze;
    settings->DefPos = StoredDefPos(AnalyzePosGroup);
    StoreColors(FAnalyzeColors, *settings, AnalyzeColorMembers);
    settings->DispMarker = AnDispMarker->isChecked();
    settings->MarkerPercent = AnMarkerPercent->isChecked();
    settings->PanelGradation = AnPanelGradation->isChecked();
    // An out-of-range direction loaded from the store leaves no item checked: it is kept as it was.
    if (GradDirGroup->ItemIndex() >= 0)
        settings->GradDirection = GradDirGroup->ItemIndex();
    settings->GradStartColor = FStartColor;
    settings->GradEndColor = FEndColor;
}

void TLarkDlg::AnalyzeColorBoxChanged() {
    const int entry = SelectedEntry(AnalyzeColorBox);
    if (entry == 0 || entry == 1)
        AnalyzeColorLabel->SetColors(FAnalyzeColors[1], FAnalyzeColors[0]);
    else if (entry >= 2 && entry <= 6)
        AnalyzeColorLabel->SetColors(FAnalyzeColors[static_cast<size_t>(entry)],
                                     FAnalyzeColors[static_cast<size_t>(entry)]);
    else
        AnalyzeColorLabel->SetColors(Silver, Silver);
}

void TLarkDlg::AnalyzeChangeColor() {
    const int entry = SelectedEntry(AnalyzeColorBox);
    if (entry < 0) {
        Messages().Warning(NoEntrySelected);
        return;
    }
    if (ChooseColor(FAnalyzeColors[static_cast<size_t>(entry)]))
        AnalyzeColorBoxChanged();
}

void TLarkDlg::DispMarkerChanged() {
    AnMarkerPercent->setEnabled(AnDispMarker->isChecked());
}

void TLarkDlg::PanelGradationChanged() {
    EnableGradation(AnPanelGradation->isChecked());
}

void TLarkDlg::EnableGradation(bool on) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{GradDirGroup, StartLabel, EndLabel, StartColor, EndColor})
        widget->setEnabled(on);
    StartColor->SetColors(0, on ? FStartColor : Silver);
    EndColor->SetColors(0, on ? FEndColor : Silver);
}

void TLarkDlg::AnalyzeChangeGradColor(TClickLabel* swatch) {
    if (!swatch || !swatch->isEnabled())
        return;
    int& colour = swatch == StartColor ? FStartColor : FEndColor;
    if (ChooseColor(colour))
        swatch->SetColors(0, colour);
}

void TLarkDlg::ExchangeGrakColor(Qt::MouseButton button) {
    if (button != Qt::RightButton || !StartColor->isEnabled())
        return;
    std::swap(FStartColor, FEndColor);
    const int startShown = StartColor->BackColor();
    StartColor->SetColors(0, EndColor->BackColor());
    EndColor->SetColors(0, startShown);
}

// ---------------------------------------------------------------------------------------------------------
// The prediction page.

void TLarkDlg::LoadPredictPage() {
    if (!FPredict)
        return;
    auto* settings = FPredict;
    LoadPosGroup(PredictPosGroup, settings->DefPos);
    LoadColors(FPredictColors, *settings, PredictColorMembers);
    PredictColorBox->setCurrentRow(0);
    PredictColorBoxChanged();
}

void TLarkDlg::StorePredictPage() {
    if (!FPredict)
        return;
    auto* settings = FPredict;
    settings->DefPos = StoredDefPos(PredictPosGroup);
    StoreColors(FPredictColors, *settings, PredictColorMembers);
}

void TLarkDlg::PredictColorBoxChanged() {
    const int entry = SelectedEntry(PredictColorBox);
    if (entry == 0 || entry == 1)
        PredictColorLabel->SetColors(FPredictColors[1], FPredictColors[0]);
    else
        PredictColorLabel->SetColors(Silver, Silver);
}

void TLarkDlg::PredictChangeColor() {
    const int entry = SelectedEntry(PredictColorBox);
    if (entry < 0) {
        Messages().Warning(NoEntrySelected);
        return;
    }
    if (ChooseColor(FPredictColors[static_cast<size_t>(entry)]))
        PredictColorBoxChanged();
}

// ---------------------------------------------------------------------------------------------------------

bool TLarkDlg::ChooseColor(int& colour) {
    ColorDlg->setCurrentColor(ColorOfValue(colour));
    if (!RunColorDialog || !RunColorDialog(*ColorDlg))
        return false;
    colour = ValueOfColor(ColorDlg->currentColor());
    return true;
}

void TLarkDlg::HelpClick() {
    const int tag = ActivePage() ? ActivePage()->property("Tag").toInt() : 0;
    FLink.ShowHelp(2001 + tag);
}
