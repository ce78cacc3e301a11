#include "ui/predictform.h"

#include "analysis/predict.h"
#include "history/history.h"
#include "history/messages.h"
#include "resources/artwork.h"
#include "storage/settings_store.h"
#include "ui/evaluateform.h"
#include "ui/mainlink.h"
#include "ui/platform.h"
#include "ui/rangegroup.h"
#include "ui/screenfit.h"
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

    // The choices and the board in one column above the buttons: on a small screen the column scrolls
    // and the buttons stay in view below it.
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(10, 8, 10, 10);
    rows->setSpacing(6);
    auto* choices = new QWidget(central);
    choices->setObjectName(QStringLiteral("ChoicePanel"));
    auto* column = new QVBoxLayout(choices);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    CreateChoiceControls(choices, column);
    CreateRangeGroup(choices, column);
    CreateBoard(choices, column);
    rows->addWidget(choices, 1);
    CreateButtons(central, rows);

    QList<QWidget*> chain = {NumChoiceBox, PredictBox, PredictTypeBox};
    chain << GroupBox1->TabOrder() << PredictBtn << RecordBtn << CloseBtn;
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);

    // A single border: the window keeps its designed size, where the screen has room for it (else the
    // column scrolls).
    setFixedSize(400, 560);
    // The board keeps its designed height: its font is fitted to it, and a smaller one would shrink the
    // numbers below reading.
    layout()->activate();
    rows->activate();
    column->activate();
    Panel1->setMinimumHeight(Panel1->height());
    InstallScreenFit(this, choices);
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

// The edit of the draw to predict, with its up-down.
QLineEdit* TPredictForm::NewPredictEdit(QWidget* parent) {
    auto* edit = new QLineEdit(QStringLiteral("1"), parent);
    edit->setObjectName(QStringLiteral("PredictBox"));
    edit->setFixedWidth(64);
    edit->setAlignment(Qt::AlignLeft);
    TNumberKeyFilter::Install(edit);
    PredictUpDown = new TUpDown(edit, parent);
    PredictUpDown->setObjectName(QStringLiteral("PredictUpDown"));
    PredictUpDown->setFixedHeight(edit->sizeHint().height());
    return edit;
}

void TPredictForm::CreateChoiceControls(QWidget* panel, QVBoxLayout* column) {
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(6);
    top->setVerticalSpacing(6);
    Label1 = new QLabel(U("ﾅﾝﾊﾞｰｽﾞの種類(&N)："), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    NumChoiceBox = new QComboBox(panel);
    NumChoiceBox->setObjectName(QStringLiteral("NumChoiceBox"));
    NumChoiceBox->addItems({U("ナンバーズ３"), U("ナンバーズ４")});
    NumChoiceBox->setFixedWidth(130);
    Label1->setBuddy(NumChoiceBox);
    Label2 = new QLabel(U("予想する回数(&P)："), panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    PredictBox = NewPredictEdit(panel);
    Label2->setBuddy(PredictBox);
    Label3 = new QLabel(U("予想するﾀｲﾌﾟ(&T)："), panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    PredictTypeBox = new QComboBox(panel);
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

void TPredictForm::CreateRangeGroup(QWidget* panel, QVBoxLayout* column) {
    TRangePolicy policy;
    policy.Automatic = true;
    policy.Orders = true;
    policy.RecentBelowToMin = false;
    policy.SilverUpDowns = true;
    policy.UnknownAsRecent = true;
    policy.Layout = TRangeLayout::Beside;
    GroupBox1 = new TRangeGroup(policy, "GroupBox1", panel);
    connect(GroupBox1, &TRangeGroup::KindClicked, this, &TPredictForm::RangeKindClick);
    column->addWidget(GroupBox1);
}

void TPredictForm::CreateBoard(QWidget* panel, QVBoxLayout* column) {
    Label5 = new QLabel(U("予想結果は、以下のようになりました、、、"), panel);
    Label5->setObjectName(QStringLiteral("Label5"));
    column->addWidget(Label5);

    Panel1 = new QFrame(panel);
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
    QFont boardFont = JapaneseFont(BoardPixelSize, true);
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
    GroupBox1->SetEnterTarget(PredictBtn);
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
    // A kind no button stands for cannot be shown.
    if (FSettings.RangeKind < prAutomatic || FSettings.RangeKind > prRecent)
        Messages().Warning(BadInitialValue);
    GroupBox1->SetKind(FSettings.RangeKind);
    UpdateTypeList(FSettings.NumChoice);
    GroupBox1->UpdateControls(FSettings.RangeKind);
    PredictBox->setText(QString::number(FSettings.PredictNum));
    GroupBox1->SetValues(FSettings.StartOrder, FSettings.EndOrder, FSettings.RecentOrder);
    UpdateRangeLimits(FSettings.NumChoice);
}

bool TPredictForm::ReadControls(bool Strict) {
    return ReadControlsInto(FSettings, Strict);
}

bool TPredictForm::ReadControlsInto(TPredictSettings& Into, bool Strict) const {
    Into.NumChoice = NumChoiceBox->currentIndex();
    Into.PredictType = PredictTypeBox->currentIndex();
    Into.RangeKind = GroupBox1->Kind() >= 0 ? GroupBox1->Kind() : prRecent;
    int32_t predictNum = 0;
    if (EditInteger(PredictBox, predictNum)) {
        Into.PredictNum = predictNum;
    } else if (Strict) {
        Messages().Warning(BadItem);
        return false;
    } else {
        Into.PredictNum = -1;
    }
    return GroupBox1->Read(Strict, Into.StartOrder, Into.EndOrder, Into.RecentOrder);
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
    UpdateTypeItems(PredictTypeBox, Game);
}

void TPredictForm::RangeKindClick(int Tag) {
    GroupBox1->UpdateControls(Tag);
}

void TPredictForm::UpdateRangeLimits(int Game) {
    const TNumList& list = FLink.History().ListOfGame(Game);
    if (list.Count() > 0) {
        PredictUpDown->SetMin(list[0]->Order);
        PredictUpDown->SetMax(list[list.Count() - 1]->Order + 1);
    } else {
        PredictUpDown->SetMin(0);
        PredictUpDown->SetMax(0);
    }
    GroupBox1->SetLimits(FLink.History(), Game);
    ClampPredictEdit();
    GroupBox1->Clamp();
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
        PredictBox->setText(QString::number(GroupBox1->NewestOrder() + 1));
    else if (value < PredictUpDown->Min() || value > PredictUpDown->Max())
        PredictBox->setText(QString::number(PredictUpDown->Max()));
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
        // Kept as the board lists them, so the question and the tickets of この予想を記録 follow the board.
        FShownBoard = {true, FSettings.NumChoice, FSettings.PredictType, FSettings.PredictNum,
                       BoardNumbers(result.Candidates)};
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

// ---- The board's size ----

bool TPredictForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PredictBoard && event->type() == QEvent::Resize)
        FitBoardFont();
    return TWorkingForm::eventFilter(watched, event);
}

// ---- Tool bar ----

void TPredictForm::EvaluateBtnClick() {
    if (auto* form = qobject_cast<TEvaluateForm*>(FLink.WorkingForm(TWindow::Evaluate)))
        form->Start(EvaluateStart());
}
