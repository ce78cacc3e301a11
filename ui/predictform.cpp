#include "ui/predictform.h"

#include "analysis/predict.h"
#include "history/history.h"
#include "history/messages.h"
#include "resources/artwork.h"
#include "storage/settings_store.h"
#include "ui/evaluateform.h"
#include "ui/mainlink.h"
#include "ui/platform.h"
#include "ui/text.h"
#include "ui/ticketsform.h"
#include "ui/updown.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <new>

namespace {
const char* const BadItem = "項目が正しく認識できませんでした";
const char* const BadNumChoice = "「ﾅﾝﾊﾞｰｽﾞの種類」が正しく認識できませんでした";
const char* const BadPredictType = "「予想するﾀｲﾌﾟ」が正しく認識できませんでした";
const char* const BadInitialValue = "不正な初期値が設定されました";
// The board's designed font size, and the smallest it is fitted down to.
const int BoardPixelSize = 17;
const int MinBoardPixelSize = 6;

bool EditInteger(const QLineEdit* edit, int32_t& value) {
    return ParseInt32(edit->text().toStdString(), value);
}

TPredictRequest RequestOf(const TPredictSettings& s) {
    TPredictRequest request;
    request.Game = s.NumChoice;
    request.PredictType = s.PredictType;
    request.PredictNum = s.PredictNum;
    request.RangeKind = s.RangeKind;
    request.StartOrder = s.StartOrder;
    request.EndOrder = s.EndOrder;
    request.RecentOrder = s.RecentOrder;
    return request;
}
} // namespace

TPredictForm::TPredictForm(TMainLink& link, QWidget* parent) : TWorkingForm(TWindow::Predict, link, parent) {
    SetWorkingWindowFlags();
    CreateComponents();
    LoadSettings();
    ApplySettings();
}

TPredictForm::~TPredictForm() = default;

void TPredictForm::CreateComponents() {
    setWindowTitle(U("結果予想"));
    setWindowIcon(WindowIcon());
    setObjectName(QStringLiteral("PredictForm"));
    CreateToolBar();

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(6);
    CreateChoiceControls(central, column);
    CreateRangeGroup(central, column);
    CreateBoard(central, column);
    CreateButtons(central, column);

    QWidget* chain[] = {NumChoiceBox, PredictBox, PredictTypeBox, AutoBtn,    RangeBtn,  StartOrderBox,
                        EndOrderBox,  RecentBtn,  RecentOrderBox, PredictBtn, RecordBtn, CloseBtn};
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        setTabOrder(chain[i], chain[i + 1]);

    // A single border: the window keeps its designed size.
    setFixedSize(400, 560);
}

void TPredictForm::CreateToolBar() {
    PredictBar = addToolBar(QStringLiteral("PredictBar"));
    SetupToolBar(PredictBar, QStringLiteral("PredictBar"));
    PredictBar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The window buttons always show their hints.
    MainBtn = AddWindowButton(PredictBar, TWindow::Main, "MainBtn", true);
    InputBtn = AddWindowButton(PredictBar, TWindow::Input, "InputBtn", true);
    ChartBtn = AddWindowButton(PredictBar, TWindow::Analyze, "ChartBtn", true);
    PredictBar->addSeparator();
    EvaluateBtn = AddWindowButton(PredictBar, TWindow::Evaluate, "EvaluateBtn", true);
    EvaluateBtn->setText(U("検証"));
    EvaluateBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button's action has opened the evaluation window by the time the button reports the click.
    connect(EvaluateBtn, &QToolButton::clicked, this, &TPredictForm::EvaluateBtnClick);
    PredictBar->addSeparator();
    EnvBtn = AddSettingsButton(PredictBar);
    PredictBar->addSeparator();
    HelpBtn = AddHelpButton(PredictBar);
}

QLineEdit* TPredictForm::NewNumberEdit(QWidget* parent, const char* name, const char* upDownName,
                                       bool rangeEdit, TUpDown*& upDown) {
    auto* edit = new QLineEdit(QStringLiteral("1"), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(64);
    edit->setAlignment(Qt::AlignLeft);
    if (rangeEdit)
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The number filter first, then the up-down's and this window's, which therefore see keys first.
    TNumberKeyFilter::Install(edit);
    upDown = new TUpDown(parent);
    upDown->setObjectName(QString::fromLatin1(upDownName));
    upDown->setFixedHeight(edit->sizeHint().height());
    upDown->SetAssociate(edit);
    edit->installEventFilter(this);
    return edit;
}

void TPredictForm::CreateChoiceControls(QWidget* central, QVBoxLayout* column) {
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(6);
    top->setVerticalSpacing(6);
    Label1 = new QLabel(U("ﾅﾝﾊﾞｰｽﾞの種類(&N)："), central);
    Label1->setObjectName(QStringLiteral("Label1"));
    NumChoiceBox = new QComboBox(central);
    NumChoiceBox->setObjectName(QStringLiteral("NumChoiceBox"));
    NumChoiceBox->addItems({U("ナンバーズ３"), U("ナンバーズ４")});
    NumChoiceBox->setFixedWidth(130);
    Label1->setBuddy(NumChoiceBox);
    Label2 = new QLabel(U("予想する回数(&P)："), central);
    Label2->setObjectName(QStringLiteral("Label2"));
    PredictBox = NewNumberEdit(central, "PredictBox", "PredictUpDown", false, PredictUpDown);
    Label2->setBuddy(PredictBox);
    Label3 = new QLabel(U("予想するﾀｲﾌﾟ(&T)："), central);
    Label3->setObjectName(QStringLiteral("Label3"));
    PredictTypeBox = new QComboBox(central);
    PredictTypeBox->setObjectName(QStringLiteral("PredictTypeBox"));
    PredictTypeBox->addItems(PredictTypeItems());
    PredictTypeBox->setFixedWidth(130);
    Label3->setBuddy(PredictTypeBox);
    auto* predictRow = new QHBoxLayout;
    predictRow->setSpacing(0);
    predictRow->addWidget(PredictBox);
    predictRow->addWidget(PredictUpDown);
    predictRow->addStretch(1);
    top->addWidget(Label1, 0, 0);
    top->addWidget(NumChoiceBox, 0, 1, Qt::AlignLeft);
    top->addWidget(Label2, 1, 0);
    top->addLayout(predictRow, 1, 1);
    top->addWidget(Label3, 2, 0);
    top->addWidget(PredictTypeBox, 2, 1, Qt::AlignLeft);
    top->setColumnStretch(1, 1);
    column->addLayout(top);
    connect(NumChoiceBox, &QComboBox::activated, this, &TPredictForm::NumChoiceChange);
}

void TPredictForm::CreateRangeGroup(QWidget* central, QVBoxLayout* column) {
    GroupBox1 = new QGroupBox(U("分析対象："), central);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    AutoBtn = new QRadioButton(U("自動設定(&A)"), GroupBox1);
    AutoBtn->setObjectName(QStringLiteral("AutoBtn"));
    AutoBtn->setChecked(true);
    RangeBtn = new QRadioButton(U("範囲指定(&X)"), GroupBox1);
    RangeBtn->setObjectName(QStringLiteral("RangeBtn"));
    RecentBtn = new QRadioButton(U("最近のﾃﾞｰﾀ(&Y)"), GroupBox1);
    RecentBtn->setObjectName(QStringLiteral("RecentBtn"));
    StartOrderBox = NewNumberEdit(GroupBox1, "StartOrderBox", "StartUpDown", true, StartUpDown);
    EndOrderBox = NewNumberEdit(GroupBox1, "EndOrderBox", "EndUpDown", true, EndUpDown);
    RecentOrderBox = NewNumberEdit(GroupBox1, "RecentOrderBox", "RecentUpDown", true, RecentUpDown);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->setSpacing(0);
    rangeRow->addWidget(StartOrderBox);
    rangeRow->addWidget(StartUpDown);
    auto* tilde = new QLabel(U("～"), GroupBox1);
    tilde->setObjectName(QStringLiteral("Label4"));
    rangeRow->addSpacing(6);
    rangeRow->addWidget(tilde);
    rangeRow->addSpacing(6);
    rangeRow->addWidget(EndOrderBox);
    rangeRow->addWidget(EndUpDown);
    rangeRow->addStretch(1);
    auto* recentRow = new QHBoxLayout;
    recentRow->setSpacing(0);
    recentRow->addWidget(RecentOrderBox);
    recentRow->addWidget(RecentUpDown);
    recentRow->addSpacing(6);
    auto* draws = new QLabel(U("回分のﾃﾞｰﾀ"), GroupBox1);
    draws->setObjectName(QStringLiteral("Label6"));
    recentRow->addWidget(draws);
    recentRow->addStretch(1);
    grid->addWidget(AutoBtn, 0, 0, 1, 2);
    grid->addWidget(RangeBtn, 1, 0);
    grid->addLayout(rangeRow, 1, 1);
    grid->addWidget(RecentBtn, 2, 0);
    grid->addLayout(recentRow, 2, 1);
    grid->setColumnStretch(1, 1);
    AutoBtn->setProperty("tag", 0);
    RangeBtn->setProperty("tag", 1);
    RecentBtn->setProperty("tag", 2);
    connect(AutoBtn, &QRadioButton::clicked, this, [this] { RangeKindClick(0); });
    connect(RangeBtn, &QRadioButton::clicked, this, [this] { RangeKindClick(1); });
    connect(RecentBtn, &QRadioButton::clicked, this, [this] { RangeKindClick(2); });
    column->addWidget(GroupBox1);
}

void TPredictForm::CreateBoard(QWidget* central, QVBoxLayout* column) {
    Label5 = new QLabel(U("予想結果は、以下のようになりました、、、"), central);
    Label5->setObjectName(QStringLiteral("Label5"));
    column->addWidget(Label5);

    Panel1 = new QFrame(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    Panel1->setAutoFillBackground(true);
    auto* panelBox = new QVBoxLayout(Panel1);
    panelBox->setContentsMargins(2, 2, 2, 2);
    PredictBoard = new QLabel(Panel1);
    PredictBoard->setObjectName(QStringLiteral("PredictBoard"));
    PredictBoard->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PredictBoard->setTextFormat(Qt::PlainText);
    PredictBoard->setAutoFillBackground(true);
    PredictBoard->setMargin(6);
    // The board takes the space the panel has; its text never asks for more (the font is fitted).
    PredictBoard->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Selectable with the mouse; the board takes no focus (a click leaves it where it was), so Ctrl+C
    // always reaches the window's copy action, which copies the whole board.
    PredictBoard->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PredictBoard->setFocusPolicy(Qt::NoFocus);
    QFont boardFont = font();
    const QString family = JapaneseFontFamily();
    if (!family.isEmpty())
        boardFont.setFamilies({family});
    boardFont.setPixelSize(BoardPixelSize);
    boardFont.setBold(true);
    boardFont.setItalic(true);
    PredictBoard->setFont(boardFont);
    PredictBoard->installEventFilter(this);
    panelBox->addWidget(PredictBoard);
    column->addWidget(Panel1, 1);

    CopyBoardAction = new QAction(U("ｺﾋﾟｰ(&C)"), this);
    CopyBoardAction->setObjectName(QStringLiteral("CopyBoardAction"));
    CopyBoardAction->setShortcuts(QKeySequence::Copy);
    CopyBoardAction->setShortcutContext(Qt::WindowShortcut);
    CopyBoardAction->setEnabled(false);
    addAction(CopyBoardAction);
    connect(CopyBoardAction, &QAction::triggered, this, &TPredictForm::CopyBoard);
    BoardMenu = new QMenu(this);
    BoardMenu->setObjectName(QStringLiteral("BoardMenu"));
    BoardMenu->addAction(CopyBoardAction);
    PredictBoard->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PredictBoard, &QLabel::customContextMenuRequested, this, &TPredictForm::BoardMenuRequested);
}

void TPredictForm::CreateButtons(QWidget* central, QVBoxLayout* column) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    PredictBtn = new QPushButton(ToolPicture(TToolPicture::Predict), U("予想(&D)"), central);
    PredictBtn->setObjectName(QStringLiteral("PredictBtn"));
    RecordBtn = new QPushButton(ToolPicture(TToolPicture::Tickets), U("この予想を記録(&R)"), central);
    RecordBtn->setObjectName(QStringLiteral("RecordBtn"));
    RecordBtn->setToolTip(U("予想した番号を各1口の購入記録にする"));
    RecordBtn->setEnabled(false);
    CloseBtn = new QPushButton(ToolPicture(TToolPicture::Close), U("閉じる(&C)"), central);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    // A focused button takes Enter as well as Space, so that Enter in the last range edit and Enter
    // again predicts.
    for (QPushButton* button : {PredictBtn, RecordBtn, CloseBtn}) {
        button->setAutoDefault(true);
        button->setMinimumWidth(96);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    connect(PredictBtn, &QPushButton::clicked, this, &TPredictForm::PredictBtnClick);
    connect(RecordBtn, &QPushButton::clicked, this, &TPredictForm::RecordBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TPredictForm::close);
}

// ---- Settings ----

void TPredictForm::LoadSettings() {
    TRegIniFile store;
    ReadSettings(store, QString::fromLatin1(PredictSettingsSection), PredictSettingsTable, FSettings);
    PlaceWindow(this, FSettings.DefPos, FSettings.Left, FSettings.Top);
}

void TPredictForm::SaveSettings() {
    // Before the first showing the controls hold only their designed texts; the fields are current.
    if (FInitialized)
        ReadControls(false);
    FSettings.Left = x();
    FSettings.Top = y();
    TRegIniFile store;
    WriteSettings(store, QString::fromLatin1(PredictSettingsSection), PredictSettingsTable, FSettings);
}

void TPredictForm::ApplySettings() {
    ApplyToolBarLook();
    for (QWidget* board : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(PredictBoard)}) {
        SetPaletteColor(board, QPalette::Window, ColorOf(FSettings.ColPredict));
        SetPaletteColor(board, QPalette::WindowText, ColorOf(FSettings.ColPredictText));
    }
}

// ---- Showing and activation ----

void TPredictForm::showEvent(QShowEvent* event) {
    TWorkingForm::showEvent(event);
    FormShow();
}

void TPredictForm::changeEvent(QEvent* event) {
    TWorkingForm::changeEvent(event);
    // Coming back from a modal box is no new activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && TakeActivation())
        FormActivate();
}

void TPredictForm::FormShow() {
    if (FShown)
        return;
    FShown = true;
    InitControls();
}

void TPredictForm::FormActivate() {
    if (FInitialized)
        UpdateRangeLimits(NumChoiceBox->currentIndex());
}

void TPredictForm::InitControls() {
    FInitialized = true;
    // The type is selected before the list is fitted to the game: a stored Mini for Numbers 4 ends
    // with no type selected.
    NumChoiceBox->setCurrentIndex(
        FSettings.NumChoice >= 0 && FSettings.NumChoice < NumChoiceBox->count() ? FSettings.NumChoice : -1);
    PredictTypeBox->setCurrentIndex(
        FSettings.PredictType >= 0 && FSettings.PredictType < PredictTypeBox->count() ? FSettings.PredictType
                                                                                      : -1);
    switch (FSettings.RangeKind) {
    case 0:
        AutoBtn->setChecked(true);
        break;
    case 1:
        RangeBtn->setChecked(true);
        break;
    case 2:
        RecentBtn->setChecked(true);
        break;
    default:
        // A kind no button stands for: the stored value cannot be shown.
        Messages().Warning(BadInitialValue);
        break;
    }
    UpdateTypeList(FSettings.NumChoice);
    UpdateRangeControls(FSettings.RangeKind);
    PredictBox->setText(QString::number(FSettings.PredictNum));
    StartOrderBox->setText(QString::number(FSettings.StartOrder));
    EndOrderBox->setText(QString::number(FSettings.EndOrder));
    RecentOrderBox->setText(QString::number(FSettings.RecentOrder));
    UpdateRangeLimits(FSettings.NumChoice);
}

bool TPredictForm::ReadControls(bool Strict) {
    return ReadControlsInto(FSettings, Strict);
}

bool TPredictForm::ReadControlsInto(TPredictSettings& Into, bool Strict) const {
    Into.NumChoice = NumChoiceBox->currentIndex();
    Into.PredictType = PredictTypeBox->currentIndex();
    Into.RangeKind = AutoBtn->isChecked() ? 0 : RangeBtn->isChecked() ? 1 : 2;
    struct TEditField {
        QLineEdit* Edit;
        int32_t& Field;
        int32_t Fallback;
    };
    const TEditField fields[] = {{PredictBox, Into.PredictNum, -1},
                                 {StartOrderBox, Into.StartOrder, -1},
                                 {EndOrderBox, Into.EndOrder, -1},
                                 {RecentOrderBox, Into.RecentOrder, 30}};
    for (const TEditField& f : fields) {
        int32_t value = 0;
        if (EditInteger(f.Edit, value)) {
            f.Field = value;
        } else if (Strict) {
            Messages().Warning(BadItem);
            return false;
        } else {
            f.Field = f.Fallback;
        }
    }
    return true;
}

TPredictRequest TPredictForm::CurrentRequest() const {
    TPredictSettings current = FSettings;
    // Before the first showing the controls hold only their designed texts; the settings are current.
    if (FInitialized)
        ReadControlsInto(current, false);
    return RequestOf(current);
}

// ---- Controls ----

void TPredictForm::NumChoiceChange() {
    UpdateRangeLimits(NumChoiceBox->currentIndex());
    UpdateTypeList(NumChoiceBox->currentIndex());
}

void TPredictForm::UpdateTypeList(int Game) {
    TWorkingForm::UpdateTypeList(PredictTypeBox, Game);
}

void TPredictForm::RangeKindClick(int Tag) {
    UpdateRangeControls(Tag);
}

void TPredictForm::SetRangeEditState(QLineEdit* Edit, TUpDown* UpDown, bool Enabled) {
    SetControlEnabled(Edit, Enabled);
    SetControlEnabled(UpDown, Enabled);
    // An edit that is off is painted silver, as the window paints it; on, it has the window colour.
    if (!Enabled)
        SetPaletteColor(Edit, QPalette::Base, ColorOf(Silver));
}

void TPredictForm::UpdateRangeControls(int Kind) {
    const bool range = Kind == 1;
    const bool recent = Kind != 0 && Kind != 1;
    SetRangeEditState(StartOrderBox, StartUpDown, range);
    SetRangeEditState(EndOrderBox, EndUpDown, range);
    SetRangeEditState(RecentOrderBox, RecentUpDown, recent);
}

void TPredictForm::UpdateRangeLimits(int Game) {
    const TNumList& list = FLink.History().ListOfGame(Game);
    if (list.Count() > 0) {
        const int oldest = list[0]->Order;
        const int newest = list[list.Count() - 1]->Order;
        PredictUpDown->SetMin(oldest);
        PredictUpDown->SetMax(newest + 1);
        for (TUpDown* upDown : {StartUpDown, EndUpDown}) {
            upDown->SetMin(oldest);
            upDown->SetMax(newest);
        }
        RecentUpDown->SetMin(1);
        RecentUpDown->SetMax(list.Count());
    } else {
        for (TUpDown* upDown : {PredictUpDown, StartUpDown, EndUpDown, RecentUpDown}) {
            upDown->SetMin(0);
            upDown->SetMax(0);
        }
    }
    ClampPredictEdit();
    ClampRangeEdits();
}

void TPredictForm::ClampPredictEdit() {
    if (PredictBox->text().isEmpty())
        return;
    int32_t value = 0;
    if (!EditInteger(PredictBox, value)) {
        Messages().Warning(BadItem);
        return;
    }
    if (value == -1)
        PredictBox->setText(QString::number(EndUpDown->Max() + 1));
    else if (value < PredictUpDown->Min() || value > PredictUpDown->Max())
        PredictBox->setText(QString::number(PredictUpDown->Max()));
}

void TPredictForm::ClampRangeEdits() {
    struct TClamp {
        QLineEdit* Edit;
        TUpDown* UpDown;
        bool ToMin;
    };
    const TClamp edits[] = {{StartOrderBox, StartUpDown, true},
                            {EndOrderBox, EndUpDown, false},
                            {RecentOrderBox, RecentUpDown, false}};
    for (const TClamp& c : edits) {
        if (c.Edit->text().isEmpty())
            continue;
        int32_t value = 0;
        if (!EditInteger(c.Edit, value)) {
            Messages().Warning(BadItem);
            return;
        }
        if (value == -1 || value < c.UpDown->Min() || value > c.UpDown->Max())
            c.Edit->setText(QString::number(c.ToMin ? c.UpDown->Min() : c.UpDown->Max()));
    }
}

// ---- Prediction ----

void TPredictForm::PredictBtnClick() {
    if (!ReadControls(true))
        return;
    if (FSettings.NumChoice < 0) {
        Messages().Warning(BadNumChoice);
        NumChoiceBox->setFocus();
        return;
    }
    if (FSettings.PredictType < 0) {
        Messages().Warning(BadPredictType);
        PredictTypeBox->setFocus();
        return;
    }
    TPredictResult result;
    const bool predicted = RunPrediction(FLink.History(), RequestOf(FSettings), result);
    // A range that cannot be resolved predicts nothing and the board keeps the last prediction; from
    // the scoring on, a failure leaves the board empty.
    if (!predicted && result.FailedStep == TPredictStep::Range)
        return;
    SetBoardText(QString());
    if (!predicted)
        return;
    try {
        ShowPrediction(result.Candidates, result.Ranking);
        FShownBoard = {true, FSettings.NumChoice, FSettings.PredictType, FSettings.PredictNum,
                       result.Candidates};
        RecordBtn->setEnabled(FLink.CanOpenWindow(TWindow::Tickets));
    } catch (const std::bad_alloc&) {
        Messages().Warning(PredictText::AllocFailed);
    }
}

void TPredictForm::RecordBtnClick() {
    if (!FShownBoard.Valid)
        return;
    // Copied first: opening the journal may show messages, and nothing of this window may change meanwhile.
    const TShownBoard board = FShownBoard;
    auto* journal = qobject_cast<TTicketsForm*>(FLink.OpenWindow(TWindow::Tickets));
    if (!journal)
        return;
    const TTicketType type = board.PredictType == ptBox    ? TTicketType::Box
                             : board.PredictType == ptMini ? TTicketType::Mini
                                                           : TTicketType::Straight;
    journal->RecordBoard(board.Game == 0 ? 3 : 4, type, board.Order, board.Candidates);
}

void TPredictForm::ShowPrediction(const std::vector<std::string>& Candidates, const TRanking& Ranking) {
    const std::vector<std::string> lines = ::ShowPrediction(FSettings.NumChoice, FSettings.PredictNum,
                                                            Candidates, Ranking, FSettings.DispExpectVal);
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    // The board's lines are separated by LF: a label breaks its lines only there, not at a bare CR.
    SetBoardText(text.join(QLatin1Char('\n')));
}

// ---- Result board ----

void TPredictForm::SetBoardText(const QString& text) {
    PredictBoard->setText(text);
    CopyBoardAction->setEnabled(!text.isEmpty());
    if (text.isEmpty()) {
        FShownBoard.Valid = false;
        RecordBtn->setEnabled(false);
    }
    FitBoardFont();
}

void TPredictForm::FitBoardFont() {
    // From the designed size down, the first size at which the whole text fits the board as the label
    // lays it out. The family, weight and slant stay.
    QFont font = PredictBoard->font();
    const QSize room = PredictBoard->size();
    for (int size = BoardPixelSize; size >= MinBoardPixelSize; --size) {
        font.setPixelSize(size);
        PredictBoard->setFont(font);
        if (PredictBoard->text().isEmpty())
            return;
        const QSize needed = PredictBoard->sizeHint();
        if (needed.width() <= room.width() && needed.height() <= room.height())
            return;
    }
}

void TPredictForm::CopyBoard() {
    if (PredictBoard->text().isEmpty())
        return;
    // Plain text, one board line per line (Qt writes CR LF to the clipboard of Windows).
    QGuiApplication::clipboard()->setText(PredictBoard->text() + QLatin1Char('\n'));
}

void TPredictForm::BoardMenuRequested(const QPoint& position) {
    // Shown without a nested event loop; its action does the copying.
    BoardMenu->popup(PredictBoard->mapToGlobal(position));
}

TEvaluateRequest TPredictForm::EvaluateStart() const {
    // The evaluation offers only the rules that end before each draw: an explicit range starts it on
    // the automatic one.
    const TPredictRequest current = CurrentRequest();
    TEvaluateRequest start;
    start.Game = current.Game == 1 ? 1 : 0;
    start.PredictType = current.PredictType >= 0 ? current.PredictType : ptStraight;
    start.RangeKind = current.RangeKind == prRecent ? prRecent : prAutomatic;
    if (current.RecentOrder >= 1)
        start.RecentOrder = current.RecentOrder;
    return start;
}

// ---- Enter in the range edits ----

bool TPredictForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PredictBoard && event->type() == QEvent::Resize)
        FitBoardFont();
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (watched == StartOrderBox || watched == EndOrderBox || watched == RecentOrderBox)) {
            RangeEditEnter(static_cast<QLineEdit*>(watched));
            return true;
        }
    }
    return TWorkingForm::eventFilter(watched, event);
}

void TPredictForm::RangeEditEnter(QLineEdit* Edit) {
    int32_t value = 0;
    if (!EditInteger(Edit, value)) {
        Messages().Warning(BadItem);
        return;
    }
    if (Edit == StartOrderBox)
        focusNextChild();
    else
        PredictBtn->setFocus();
}

// ---- Tool bar ----

void TPredictForm::EvaluateBtnClick() {
    if (auto* form = qobject_cast<TEvaluateForm*>(FLink.WorkingForm(TWindow::Evaluate)))
        form->Start(EvaluateStart());
}
