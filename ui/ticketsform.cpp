/*
 * Builds and drives the window of the purchase journal: an entry row for one ticket, a filter row,
 * the ticket table with its totals, and a tool bar. The form owns the journal and the model over
 * it; tickets are added, replaced, deleted and undone through the model, whose signals bring the
 * totals and the enabled state of the buttons up to date. Choosing a table row copies its ticket
 * into the entry row, from where it can be written back. A refused change leads to OfferReload,
 * which reads the journal again if its file was changed by others and the user agrees. History
 * changes are gathered and rechecked once from the event loop.
 */
#include "ui/ticketsform.h"

#include "analysis/evaluate.h"
#include "history/messages.h"
#include "storage/paths.h"
#include "storage/settings_store.h"
#include "ui/filedialog.h"
#include "ui/flowrow.h"
#include "ui/mainlink.h"
#include "ui/platform.h"
#include "ui/screenfit.h"
#include "ui/text.h"
#include "ui/ticketmodel.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The upper end of the entry and filter draw boxes. NextDraw stops at it too, so that a suggested
// draw fits OrderBox.
const int MaxDraw = 99999999;

// The entry row's types in the order of its list; Mini last, offered for Numbers 3 only.
const TTicketType EntryTypes[] = {TTicketType::Straight, TTicketType::Box, TTicketType::Set,
                                  TTicketType::Mini};

QString Yen(int64_t yen) {
    return GroupedYen(static_cast<double>(yen)) + U("円");
}

// Takes a ratio, not a percentage: 0.4567 gives "45.7%".
QString Percent(double ratio) {
    return QString::number(ratio * 100.0, 'f', 1) + QLatin1Char('%');
}

// Set has no case of its own and falls to ptStraight with Straight. The result serves only to make
// the numbers; RecordBoard puts the original type into the tickets.
int PredictTypeOf(TTicketType type) {
    return type == TTicketType::Box ? ptBox : type == TTicketType::Mini ? ptMini : ptStraight;
}

} // namespace

// The order counts: the model is made from a loaded journal, CreateComponents hands that model to
// the table, and the settings and updates that follow need the widgets to exist.
TTicketsForm::TTicketsForm(TMainLink& link, QWidget* parent)
    : TWorkingForm(TWindow::Tickets, link, parent), FJournal(link.DataFolder()) {
    // The file dialog is run through this member, so that the choice can be replaced without
    // touching ExportClick. An empty string means that the user cancelled.
    FChooseFile = [](QFileDialog& dialog) {
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    // A journal that did not read completely still shows what did; its first save keeps the original.
    FJournal.Load();
    // Read-only is set on the journal itself, not just shown by disabled buttons. The form's
    // methods ask FJournal.ReadOnly() for it later.
    FJournal.SetReadOnly(FLink.ReadOnly());
    FJournal.File().SetFolderLocked(!FLink.ReadOnly());
    FModel = std::make_unique<TTicketModel>(FJournal, FLink.History());
    SetWorkingWindowFlags();
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setObjectName(QStringLiteral("TicketsForm"));
    setWindowTitle(U(FLink.ReadOnly() ? TicketsFormText::ReadOnlyCaption : TicketsFormText::Caption));
    setWindowIcon(WindowIcon());
    CreateComponents();
    LoadSettings();
    ApplySettings();
    UpdateTotals();
    UpdateActions();
}

// Left to the QWidget destructor, the table would be deleted as a child only after FModel, a
// member, was already gone. Hence the explicit delete here.
TTicketsForm::~TTicketsForm() {
    // The view goes before the model it shows, and tells this window nothing while it goes.
    TicketTable->removeEventFilter(this);
    // The viewport belongs to the table, so its filter has to be removed before the table is
    // deleted.
    FTableViewport->removeEventFilter(this);
    delete TicketTable;
    TicketTable = nullptr;
}

// The tool bar and both rows come first, because the connections and the tab order at the end use
// their buttons and boxes. The model must exist already.
void TTicketsForm::CreateComponents() {
    CreateToolBar();
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    column->addWidget(CreateEntryRow(central));
    column->addWidget(CreateFilterRow(central));

    TicketTable = new QTableView(central);
    TicketTable->setObjectName(QStringLiteral("TicketTable"));
    // setModel gives the view a new selection model, so the connection to selectionModel() further
    // down has to be made after this line.
    TicketTable->setModel(FModel.get());
    TicketTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    TicketTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TicketTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TicketTable->verticalHeader()->hide();
    TicketTable->verticalHeader()->setDefaultSectionSize(TicketTable->fontMetrics().height() + 6);
    TicketTable->horizontalHeader()->setStretchLastSection(false);
    TicketTable->horizontalHeader()->setHighlightSections(false);
    const QFontMetrics metrics = TicketTable->fontMetrics();
    // The width of a wide sample text for each column, in the order of TColumn. A column added to
    // the enum needs its sample at the same place here.
    const int widths[TTicketModel::ColumnCount] = {
        metrics.horizontalAdvance(U("第00000回")),
        metrics.horizontalAdvance(U("ﾅﾝﾊﾞｰｽﾞ３")),
        metrics.horizontalAdvance(U("ｽﾄﾚｰﾄ")),
        metrics.horizontalAdvance(U("00000")),
        std::max(metrics.horizontalAdvance(U("口数 ")), metrics.horizontalAdvance(U("9,999"))),
        metrics.horizontalAdvance(U("2,000,000")),
        metrics.horizontalAdvance(U("当選（金額不明）")),
        metrics.horizontalAdvance(U("10,000,000"))};
    for (int c = 0; c < TTicketModel::ColumnCount; ++c) {
        // The width with its padding is kept as the least width of the column. FitColumns starts
        // from these values at every resize, so that shares given earlier do not add up.
        FColumnWidths[static_cast<size_t>(c)] = widths[c] + 24;
        TicketTable->setColumnWidth(c, FColumnWidths[static_cast<size_t>(c)]);
    }
    TicketTable->installEventFilter(this);
    // The viewport is watched besides the table: its size is the room the columns really have,
    // without frame, header and scroll bars, while key presses are taken from the table.
    FTableViewport = TicketTable->viewport();
    FTableViewport->installEventFilter(this);
    // The context menu is made of the table's own actions, so the two addAction calls on
    // TicketTable below fill it.
    TicketTable->setContextMenuPolicy(Qt::ActionsContextMenu);
    column->addWidget(TicketTable, 1);
    connect(TicketTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TTicketsForm::SelectionChanged);

    TotalsLabel = new QLabel(central);
    TotalsLabel->setObjectName(QStringLiteral("TotalsLabel"));
    TotalsLabel->setTextFormat(Qt::PlainText);
    ChanceLabel = new QLabel(central);
    ChanceLabel->setObjectName(QStringLiteral("ChanceLabel"));
    ChanceLabel->setTextFormat(Qt::PlainText);
    // The tooltip explains the figure: the average that tickets of the same types in the same
    // draws would have won with random numbers.
    ChanceLabel->setToolTip(
        U("同じ種類の券を、同じ回に、でたらめな番号で買っていたら当たったはずの金額の平均"));
    QPalette chancePalette = ChanceLabel->palette();
    chancePalette.setColor(QPalette::WindowText, QColor(60, 90, 150));
    ChanceLabel->setPalette(chancePalette);
    auto* totals = new TFlowRow(nullptr, 24, 2);
    totals->setContentsMargins(0, 0, 0, 0);
    totals->addWidget(TotalsLabel);
    totals->addWidget(ChanceLabel);
    column->addLayout(totals);

    CsvBtn = new QPushButton(ToolPicture(TToolPicture::Export), U("CSVに書き出す(&E)..."), central);
    CsvBtn->setObjectName(QStringLiteral("CsvBtn"));
    CloseBtn = new QPushButton(ToolPicture(TToolPicture::Close), U("閉じる(&C)"), central);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CsvBtn);
    buttons->addWidget(CloseBtn);
    column->addLayout(buttons);
    connect(CsvBtn, &QPushButton::clicked, this, &TTicketsForm::ExportClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TTicketsForm::close);
    setCentralWidget(central);
    InstallScreenFit(this, central);

    DeleteAction = new QAction(ToolPicture(TToolPicture::Delete), U("削除(&D)"), this);
    DeleteAction->setObjectName(QStringLiteral("DeleteAction"));
    UndoAction = new QAction(ToolPicture(TToolPicture::Undo), U("元に戻す(&U)"), this);
    UndoAction->setObjectName(QStringLiteral("UndoAction"));
    UndoAction->setShortcut(QKeySequence::Undo);
    UndoAction->setShortcutContext(Qt::WindowShortcut);
    TicketTable->addAction(DeleteAction);
    TicketTable->addAction(UndoAction);
    // The action belongs to the window as well as to the table, so that Ctrl+Z does not depend on
    // the table, where it is there for the context menu.
    addAction(UndoAction);
    connect(DeleteAction, &QAction::triggered, this, &TTicketsForm::DeleteSelected);
    connect(UndoAction, &QAction::triggered, this, &TTicketsForm::Undo);
    connect(DeleteBtn, &QToolButton::clicked, this, &TTicketsForm::DeleteSelected);
    connect(UndoBtn, &QToolButton::clicked, this, &TTicketsForm::Undo);

    connect(FModel.get(), &TTicketModel::TotalsChanged, this, &TTicketsForm::UpdateTotals);
    connect(FModel.get(), &TTicketModel::UndoChanged, this, &TTicketsForm::UpdateActions);
    // A reset clears the selection without selectionChanged being emitted, so the buttons that
    // need a selection are refreshed from the model's own signal.
    connect(FModel.get(), &QAbstractItemModel::modelReset, this, &TTicketsForm::UpdateActions);
    connect(FModel.get(), &QAbstractItemModel::rowsRemoved, this, &TTicketsForm::UpdateActions);

    // The widgets were not created in the order they are read in, so the chain is set link by
    // link: entry row, filter row, table, then the bottom buttons.
    QWidget::setTabOrder(OrderBox, GameBox);
    QWidget::setTabOrder(GameBox, TypeBox);
    QWidget::setTabOrder(TypeBox, NumberBox);
    QWidget::setTabOrder(NumberBox, UnitsBox);
    QWidget::setTabOrder(UnitsBox, AddBtn);
    QWidget::setTabOrder(AddBtn, ReplaceBtn);
    QWidget::setTabOrder(ReplaceBtn, FilterGameBox);
    QWidget::setTabOrder(FilterGameBox, FromBox);
    QWidget::setTabOrder(FromBox, ToBox);
    QWidget::setTabOrder(ToBox, TicketTable);
    QWidget::setTabOrder(TicketTable, CsvBtn);
    QWidget::setTabOrder(CsvBtn, CloseBtn);
}

void TTicketsForm::CreateToolBar() {
    TicketsBar = addToolBar(QStringLiteral("TicketsBar"));
    SetupToolBar(TicketsBar, QStringLiteral("TicketsBar"));
    // Without this the main window would offer its standard context menu, with which the tool bar
    // can be hidden.
    setContextMenuPolicy(Qt::NoContextMenu);
    auto tool = [this](const char* name, TToolPicture picture, const char* hint) {
        return AddToolButton(TicketsBar, name, picture, hint);
    };
    MainBtn = AddWindowButton(TicketsBar, TWindow::Main, "MainBtn");
    InputBtn = AddWindowButton(TicketsBar, TWindow::Input, "InputBtn");
    ChartBtn = AddWindowButton(TicketsBar, TWindow::Analyze, "ChartBtn");
    PredictBtn = AddWindowButton(TicketsBar, TWindow::Predict, "PredictBtn");
    EvaluateBtn = AddWindowButton(TicketsBar, TWindow::Evaluate, "EvaluateBtn");
    TicketsBar->addSeparator();
    DeleteBtn = tool("DeleteBtn", TToolPicture::Delete, "選んだ購入記録を削除 (Delete)");
    UndoBtn = tool("UndoBtn", TToolPicture::Undo, "元に戻す (Ctrl+Z)");
    ExportBtn = tool("ExportBtn", TToolPicture::Export, "CSVに書き出す");
    TicketsBar->addSeparator();
    EnvBtn = AddSettingsButton(TicketsBar);
    TicketsBar->addSeparator();
    HelpBtn = AddHelpButton(TicketsBar);
    connect(ExportBtn, &QToolButton::clicked, this, &TTicketsForm::ExportClick);
}

QWidget* TTicketsForm::CreateEntryRow(QWidget* central) {
    auto* group = new QGroupBox(U("記録する券"), central);
    group->setObjectName(QStringLiteral("EntryGroup"));
    // One line while the window is wide enough, else as many as it takes: a box stays beside its label
    // and the two buttons together.
    auto* row = new TFlowRow(group, 18, 6);
    // Puts two widgets into a panel of their own, which the flow row moves as one item. Both get
    // the panel as parent, whatever parent they were created with.
    auto piece = [group, row](QWidget* first, QWidget* second) {
        auto* panel = new QWidget(group);
        auto* pair = new QHBoxLayout(panel);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(6);
        first->setParent(panel);
        second->setParent(panel);
        pair->addWidget(first);
        pair->addWidget(second);
        row->addWidget(panel);
    };
    auto label = [group, piece](const char* text, QWidget* buddy) {
        auto* l = new QLabel(U(text), group);
        l->setBuddy(buddy);
        piece(l, buddy);
    };
    OrderBox = new QSpinBox(group);
    OrderBox->setObjectName(QStringLiteral("OrderBox"));
    OrderBox->setRange(1, MaxDraw);
    OrderBox->setPrefix(U("第"));
    OrderBox->setSuffix(U("回"));
    GameBox = new QComboBox(group);
    GameBox->setObjectName(QStringLiteral("GameBox"));
    GameBox->addItems({TTicketModel::GameText(3), TTicketModel::GameText(4)});
    TypeBox = new QComboBox(group);
    TypeBox->setObjectName(QStringLiteral("TypeBox"));
    // Each item carries its TTicketType as data. Mini comes and goes with the game, so the type is
    // looked up by this data and not by position.
    for (TTicketType type : EntryTypes)
        TypeBox->addItem(U(TicketTypeCaption(type)), static_cast<int>(type));
    NumberBox = new QLineEdit(group);
    NumberBox->setObjectName(QStringLiteral("NumberBox"));
    NumberBox->setMaxLength(4);
    // Only digits, at most four, and also none at all. Whether the length suits the game is not
    // checked here: "123" can be typed for either game, and the journal decides when the ticket is
    // added.
    NumberBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), NumberBox));
    // With the input method off, digits arrive directly instead of going through a Japanese
    // conversion first.
    NumberBox->setAttribute(Qt::WA_InputMethodEnabled, false);
    NumberBox->setFixedWidth(NumberBox->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    NumberBox->setPlaceholderText(U("番号"));
    UnitsBox = new QSpinBox(group);
    UnitsBox->setObjectName(QStringLiteral("UnitsBox"));
    UnitsBox->setRange(1, MaxTicketUnits);
    label("回号(&O)：", OrderBox);
    label("ゲーム(&G)：", GameBox);
    label("種類(&T)：", TypeBox);
    label("番号(&N)：", NumberBox);
    label("口数(&K)：", UnitsBox);
    AddBtn = new QPushButton(ToolPicture(TToolPicture::New), U("追加(&A)"), group);
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    ReplaceBtn = new QPushButton(ToolPicture(TToolPicture::Update), U("変更(&M)"), group);
    ReplaceBtn->setObjectName(QStringLiteral("ReplaceBtn"));
    ReplaceBtn->setToolTip(U("選んだ購入記録をこの内容に変える"));
    piece(AddBtn, ReplaceBtn);
    // activated is emitted for a choice of the user only. With currentIndexChanged,
    // SelectionChanged setting the game of a chosen ticket would run EntryGameChange too, which
    // puts the suggested draw into OrderBox.
    connect(GameBox, &QComboBox::activated, this, &TTicketsForm::EntryGameChange);
    connect(AddBtn, &QPushButton::clicked, this, &TTicketsForm::AddEntry);
    connect(ReplaceBtn, &QPushButton::clicked, this, &TTicketsForm::ReplaceEntry);
    connect(NumberBox, &QLineEdit::returnPressed, this, &TTicketsForm::AddEntry);
    return group;
}

QWidget* TTicketsForm::CreateFilterRow(QWidget* central) {
    auto* panel = new QWidget(central);
    panel->setObjectName(QStringLiteral("FilterRow"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* show = new QLabel(U("表示(&V)："), panel);
    FilterGameBox = new QComboBox(panel);
    FilterGameBox->setObjectName(QStringLiteral("FilterGameBox"));
    FilterGameBox->addItems({U("すべてのゲーム"), TTicketModel::GameText(3), TTicketModel::GameText(4)});
    show->setBuddy(FilterGameBox);
    // Makes one end of the draw range. Its lowest value 0 is no draw but stands for an open end
    // and is shown as the text in none; UpdateFilter reads it the same way.
    auto bound = [panel](const char* name, const char* none) {
        auto* box = new QSpinBox(panel);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(0, MaxDraw);
        box->setSpecialValueText(U(none));
        box->setPrefix(U("第"));
        box->setSuffix(U("回"));
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(U("第00000回")) + 36);
        return box;
    };
    FromBox = bound("FromBox", "最初から");
    ToBox = bound("ToBox", "最後まで");
    auto* draws = new QLabel(U("回号(&R)："), panel);
    draws->setBuddy(FromBox);
    row->addWidget(show);
    row->addWidget(FilterGameBox);
    row->addSpacing(12);
    row->addWidget(draws);
    row->addWidget(FromBox);
    row->addWidget(new QLabel(U("～"), panel));
    row->addWidget(ToBox);
    row->addStretch(1);
    // Unlike GameBox this one listens to currentIndexChanged, so that the game LoadSettings puts
    // back also reaches the model. When the saved game is "all", the index stays 0 and no signal
    // is needed, as the range is still open then.
    connect(FilterGameBox, &QComboBox::currentIndexChanged, this, &TTicketsForm::UpdateFilter);
    connect(FromBox, &QSpinBox::valueChanged, this, &TTicketsForm::UpdateFilter);
    connect(ToBox, &QSpinBox::valueChanged, this, &TTicketsForm::UpdateFilter);
    return panel;
}

// Needs the finished widgets, because the size hints measure them and the saved filter is set in
// FilterGameBox.
void TTicketsForm::LoadSettings() {
    TRegIniFile store;
    ReadSettings(store, QString::fromLatin1(TicketsSettingsSection), TicketsSettingsTable, FSettings);
    int width = FSettings.DefSize ? DesignedTicketsWidth : FSettings.Width;
    const int height = FSettings.DefSize ? DesignedTicketsHeight : FSettings.Height;
    // The designed width grows to hold the entry row on one line in the fonts of this system; the
    // fitting to the screen narrows it again on a small screen, where the row takes two lines.
    if (width == DesignedTicketsWidth)
        width = std::max(width, sizeHint().width());
    // A stored size may be too small for the present fonts, so it is raised to the minimum the
    // contents ask for.
    resize(std::max(width, minimumSizeHint().width()), std::max(height, minimumSizeHint().height()));
    PlaceWindow(this, FSettings.DefPos, FSettings.Left, FSettings.Top);
    // The setting holds the game as 3 or 4 and the list holds it as index 1 or 2. Any other stored
    // value shows all games.
    FilterGameBox->setCurrentIndex(FSettings.FilterGame == 3 ? 1 : FSettings.FilterGame == 4 ? 2 : 0);
}

// Of the filter only the game is stored; the draw range starts open again in the next window. The
// mapping is the reverse of the one in LoadSettings.
void TTicketsForm::SaveSettings() {
    FSettings.Width = width();
    FSettings.Height = height();
    FSettings.Left = x();
    FSettings.Top = y();
    const int filter = FilterGameBox->currentIndex();
    FSettings.FilterGame = filter == 1 ? 3 : filter == 2 ? 4 : 0;
    TRegIniFile store;
    WriteSettings(store, QString::fromLatin1(TicketsSettingsSection), TicketsSettingsTable, FSettings);
}

void TTicketsForm::ApplySettings() {
    FModel->SetHitColors(ColorOf(FSettings.ColHit), ColorOf(FSettings.ColHitText));
    ChanceLabel->setVisible(FSettings.DispChance);
    ApplyToolBarLook();
}

void TTicketsForm::showEvent(QShowEvent* event) {
    TWorkingForm::showEvent(event);
    // The part below is for the first showing only. When the window is hidden and shown again, the
    // entry row and the scroll position stay as the user left them. HistoryChanged also uses
    // FShown to leave OrderBox alone until then.
    if (FShown)
        return;
    FShown = true;
    EntryGameChange();
    // The newest tickets are those at the end of the journal.
    TicketTable->scrollToBottom();
}

// Example: with 800 needed and 1000 of room, 200 are left over, and a column of 90 gets 200 * 90 /
// 800 = 22 more, so 112.
void TTicketsForm::FitColumns() {
    // The room beyond what the columns need is shared out in proportion to their widths, so that the
    // rows fill the table and no column grows out of all proportion.
    const int room = TicketTable->viewport()->width();
    int needed = 0;
    for (int w : FColumnWidths)
        needed += w;
    // In a table narrower than its columns the extra is 0 and each column keeps its least width.
    const int extra = std::max(0, room - needed);
    int given = 0;
    for (int c = 0; c < TTicketModel::ColumnCount; ++c) {
        const int w = FColumnWidths[static_cast<size_t>(c)];
        // The division rounds down, so the last column takes whatever has not been given yet, and
        // the widths add up to the room exactly. needed cannot be 0, as each stored width includes
        // its padding.
        const int share = c + 1 < TTicketModel::ColumnCount ? extra * w / needed : extra - given;
        given += share;
        TicketTable->setColumnWidth(c, w + share);
    }
}

// The resize is only observed and still goes on to the table. The keys handled here return true,
// so that the table does not act on them as well.
bool TTicketsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FTableViewport && event->type() == QEvent::Resize)
        FitColumns();
    if (watched == TicketTable && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            DeleteSelected();
            return true;
        }
        // Enter leads from the table to the number, which is selected whole so that typing
        // replaces it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            NumberBox->setFocus();
            NumberBox->selectAll();
            return true;
        }
    }
    return TWorkingForm::eventFilter(watched, event);
}

// The draw after the newest stored one of the game in the entry row, or 1 when none is stored.
// With 6500 as the newest it gives 6501.
int32_t TTicketsForm::NextDraw() const {
    const TNumList& list = FLink.History().ListOfKind(GameBox->currentIndex() == 1 ? 4 : 3);
    if (list.Empty())
        return 1;
    // The last entry is the newest only while the list is in draw order; otherwise the whole list
    // is searched for the highest number.
    int32_t newest = list.Last()->Order;
    if (!list.InDrawOrder())
        for (int i = 0; i < list.Count(); ++i)
            newest = std::max(newest, list[i]->Order);
    return newest < MaxDraw ? newest + 1 : MaxDraw;
}

// The suggestion is remembered as well as shown. HistoryChanged compares the two to find out
// whether the draw is still the suggested one.
void TTicketsForm::EntryGameChange() {
    UpdateTypeList();
    FSuggestedDraw = NextDraw();
    OrderBox->setValue(FSuggestedDraw);
}

// Can be called at any time: Mini is added only when it is missing and removed only when it is
// there, so a repeated call changes nothing.
void TTicketsForm::UpdateTypeList() {
    const bool numbers3 = GameBox->currentIndex() == 0;
    const int mini = TypeBox->findData(static_cast<int>(TTicketType::Mini));
    if (numbers3 && mini < 0) {
        TypeBox->addItem(U(TicketTypeCaption(TTicketType::Mini)), static_cast<int>(TTicketType::Mini));
    } else if (!numbers3 && mini >= 0) {
        // Has to be read before removeItem, which moves the current index by itself when the
        // current item goes.
        const bool chosen = TypeBox->currentIndex() == mini;
        TypeBox->removeItem(mini);
        if (chosen)
            TypeBox->setCurrentIndex(0);
    }
}

// Collects the boxes as they stand, without checking them; a bad ticket is refused when it is
// handed to the model. The number stays text, so that leading zeros as in "007" are kept.
TTicket TTicketsForm::EntryTicket() const {
    TTicket ticket;
    ticket.Order = OrderBox->value();
    ticket.Kind = GameBox->currentIndex() == 1 ? 4 : 3;
    ticket.Type = static_cast<TTicketType>(TypeBox->currentData().toInt());
    ticket.Number = NumberBox->text().toStdString();
    ticket.Units = UnitsBox->value();
    return ticket;
}

void TTicketsForm::ShowAdded(int first) {
    // The rows of the tickets from journal index first on (those the filter shows) become the
    // selection, the last one scrolled into view; the entry row keeps what it holds.
    QItemSelection added;
    int last = -1;
    for (int index = first; index < FJournal.Count(); ++index)
        if (const int row = FModel->RowOfJournalIndex(index); row >= 0) {
            added.select(FModel->index(row, 0), FModel->index(row, TTicketModel::ColumnCount - 1));
            last = row;
        }
    // The filter may hide all the new tickets. The selection and the scroll position are then left
    // as they were.
    if (last < 0)
        return;
    // With its signals on, the selection model would call SelectionChanged, which would overwrite
    // the entry row with the added ticket. Because it is silent here, UpdateActions is called by
    // hand at the end.
    TicketTable->selectionModel()->blockSignals(true);
    TicketTable->selectionModel()->setCurrentIndex(FModel->index(last, 0), QItemSelectionModel::NoUpdate);
    TicketTable->selectionModel()->select(added, QItemSelectionModel::ClearAndSelect);
    TicketTable->selectionModel()->blockSignals(false);
    TicketTable->scrollTo(FModel->index(last, 0));
    // The view lays out rows just inserted later; the row is scrolled to once more after that.
    QTimer::singleShot(0, this, [this] {
        // The current index is asked for again when the timer fires, since the rows may have
        // changed since it was set.
        const QModelIndex current = TicketTable->currentIndex();
        if (current.isValid())
            TicketTable->scrollTo(current);
    });
    UpdateActions();
}

// The result is false even after a reload: the change that was refused has still not been made,
// and callers pass this on as their own result.
bool TTicketsForm::OfferReload() {
    // A change refused because another program rewrote the journal: its version can be read instead,
    // and the change made again on it.
    if (!FJournal.File().ChangedSinceLoad())
        return false;
    if (Messages().AskYesNo(TicketsFormText::AskReload)) {
        // The two calls belong together. The model keeps its own copies of tickets and checks, and
        // these would no longer match the journal after Load alone.
        FJournal.Load();
        FModel->JournalReloaded();
    }
    return false;
}

bool TTicketsForm::AddEntry() {
    // Added tickets go to the end, so the count before the change is the journal index of the
    // first new one. RecordBoard relies on the same.
    const int first = FJournal.Count();
    if (!FModel->AddTickets({EntryTicket()}))
        return OfferReload();
    ShowAdded(first);
    // The next ticket is often for the same draw: only the number is cleared.
    NumberBox->clear();
    // Number, Enter, number, Enter adds one ticket after another, since returnPressed of this box
    // calls AddEntry.
    NumberBox->setFocus();
    return true;
}

bool TTicketsForm::ReplaceEntry() {
    const QModelIndex current = TicketTable->currentIndex();
    // The current row need not be selected: a Ctrl+click can deselect it and leave it current.
    // Replacing it then would change a ticket that is not marked.
    if (!current.isValid() || !TicketTable->selectionModel()->isRowSelected(current.row(), QModelIndex())) {
        Messages().Warning(TicketFileText::NoSuchTicket);
        return false;
    }
    return FModel->ReplaceTicket(current.row(), EntryTicket()) || OfferReload();
}

bool TTicketsForm::DeleteSelected() {
    // The disabled button and action do not cover the Delete key, which eventFilter sends here
    // directly, so the read-only journal is checked again.
    if (FJournal.ReadOnly()) {
        Messages().Beep();
        return false;
    }
    std::vector<int> rows;
    for (const QModelIndex& index : TicketTable->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty())
        return false;
    // Taken before the removal, as selectedRows is not sorted. Example: of rows 0 to 4, rows 2 and
    // 3 are deleted; first is 2, three rows remain, and min(2, 2) selects row 2, which was row 4.
    const int first = *std::min_element(rows.begin(), rows.end());
    if (!FModel->RemoveRows(rows))
        return OfferReload();
    // The row after the deleted ones becomes the current one, so that Delete can go on down the table.
    if (FModel->rowCount() > 0)
        TicketTable->selectRow(std::min(first, FModel->rowCount() - 1));
    return true;
}

bool TTicketsForm::Undo() {
    // After a failed save the change can still be undone, so CanUndo tells this case from an empty
    // undo list, for which no reload is offered.
    return FModel->Undo() || (FModel->CanUndo() && OfferReload());
}

// Makes tickets of one unit each from a predicted board and adds them in one call after the user
// has agreed, so that a single Undo takes them all back. It is false when the journal is
// read-only, the board gives no numbers, the user declines or the change is refused.
bool TTicketsForm::RecordBoard(int Kind, TTicketType type, int32_t order,
                               const std::vector<std::string>& board) {
    if (FJournal.ReadOnly()) {
        Messages().Warning(TicketFileText::ReadOnly);
        return false;
    }
    // MakeTickets takes the game as 0 or 1, while a ticket holds it as 3 or 4.
    const int game = Kind == 3 ? 0 : 1;
    const std::vector<std::string> numbers = MakeTickets(game, PredictTypeOf(type), board);
    if (numbers.empty()) {
        Messages().Warning(TicketsFormText::NoNumbers);
        return false;
    }
    std::vector<TTicket> tickets;
    QStringList shown;
    for (const std::string& number : numbers) {
        tickets.push_back(TTicket{order, Kind == 3 ? 3 : 4, type, number, 1});
        shown << QString::fromStdString(number);
    }
    const int64_t cost = static_cast<int64_t>(tickets.size()) * TicketUnitPrice;
    // Each call of arg fills the lowest markers still open: the first takes %1 to %3, the second
    // %4 to %6.
    const QString question =
        U("%1 %2 %3の予想 %4枚（各1口、計%5）を購入記録に加えますか？\n\n%6")
            .arg(TTicketModel::OrderText(order), TTicketModel::GameText(tickets[0].Kind),
                 U(TicketTypeCaption(type)))
            .arg(GroupedNumber(static_cast<double>(tickets.size())), Yen(cost), shown.join(QLatin1Char(' ')));
    if (!Messages().AskYesNo(question.toStdString()))
        return false;
    const int first = FJournal.Count();
    if (!FModel->AddTickets(tickets))
        return OfferReload();
    ShowAdded(first);
    return true;
}

// Several changes in a row, as in an import, cost one check of all tickets: the first call posts
// it, and further calls return until it has run.
void TTicketsForm::HistoryChanged() {
    if (std::exchange(FRecheckPosted, true))
        return;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the check, so that a change reported while it runs posts another one and
        // is not lost.
        FRecheckPosted = false;
        FModel->HistoryChanged();
        // The entry row's draw follows the newest draw while the user has not chosen another.
        if (FShown && OrderBox->value() == FSuggestedDraw) {
            // Example: 6501 was suggested and is now stored, so the box moves on to 6502. A draw
            // that was typed in or came from a selected ticket differs from the suggestion and
            // stays.
            FSuggestedDraw = NextDraw();
            OrderBox->setValue(FSuggestedDraw);
        }
    });
}

// Reads all three boxes afresh, so it does not matter which one changed. The orders are copied
// even when they are 0; HasFrom and HasTo say whether they count.
void TTicketsForm::UpdateFilter() {
    TTicketFilter filter;
    const int game = FilterGameBox->currentIndex();
    filter.Kind = game == 1 ? 3 : game == 2 ? 4 : 0;
    filter.HasFrom = FromBox->value() > 0;
    filter.FromOrder = FromBox->value();
    filter.HasTo = ToBox->value() > 0;
    filter.ToOrder = ToBox->value();
    FModel->SetFilter(filter);
}

void TTicketsForm::UpdateTotals() {
    const TTicketTotals t = FModel->Totals();
    // Only a gain gets a plus sign, so a balance of 0 shows none. Without any cost the return has
    // no base, and a dash takes its place.
    QString totals = U("購入額 %1　当選金 %2　収支 %3%4　回収率 %5　未抽選 %6枚")
                         .arg(Yen(t.Cost), Yen(t.Won), t.Balance() > 0 ? U("+") : QString(), Yen(t.Balance()))
                         .arg(t.Cost > 0 ? Percent(t.Return()) : U("－"), GroupedNumber(t.Pending));
    // These wins are counted separately, so that the user sees that their amounts are not known.
    // The part is left out when there are none.
    if (t.UnknownPayouts > 0)
        totals += U("　金額不明の当選 %1枚").arg(GroupedNumber(t.UnknownPayouts));
    TotalsLabel->setText(totals);
    ChanceLabel->setText(
        U("偶然なら 当選金 %1　回収率 %2")
            .arg(Yen(std::llround(t.ExpectedWon)), t.Cost > 0 ? Percent(t.ExpectedReturn()) : U("－")));
}

void TTicketsForm::UpdateActions() {
    const bool writable = !FJournal.ReadOnly();
    // The table is checked for null because the destructor clears the pointer.
    const bool selected = TicketTable && TicketTable->selectionModel()->hasSelection();
    for (QWidget* w :
         std::initializer_list<QWidget*>{OrderBox, GameBox, TypeBox, NumberBox, UnitsBox, AddBtn})
        w->setEnabled(writable);
    ReplaceBtn->setEnabled(writable && selected);
    DeleteAction->setEnabled(writable && selected);
    DeleteBtn->setEnabled(writable && selected);
    const bool undo = writable && FModel->CanUndo();
    UndoAction->setEnabled(undo);
    UndoBtn->setEnabled(undo);
    // The hint names the change that would be undone, so it is set again each time, together with
    // the enabled state.
    UndoBtn->setProperty("hint",
                         undo ? U("元に戻す：%1 (Ctrl+Z)").arg(FModel->UndoName()) : U("元に戻す (Ctrl+Z)"));
    ApplyToolBarLook();
}

// Runs for each change of the selection. With several rows selected, the entry row shows the
// current one, the same that ReplaceEntry would change.
void TTicketsForm::SelectionChanged() {
    UpdateActions();
    const QModelIndex current = TicketTable->currentIndex();
    if (!current.isValid() || !TicketTable->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return;
    // The entry row shows the chosen ticket, ready for 変更.
    const TTicket& t = FModel->Ticket(current.row());
    GameBox->setCurrentIndex(t.Kind == 4 ? 1 : 0);
    // Must come between the game and the type: for a Mini ticket the item may have to be added
    // first, or findData would not find it.
    UpdateTypeList();
    // findData gives -1 for a type that is not in the list; the first type is shown then instead
    // of an empty box.
    TypeBox->setCurrentIndex(std::max(0, TypeBox->findData(static_cast<int>(t.Type))));
    OrderBox->setValue(t.Order);
    NumberBox->setText(QString::fromStdString(t.Number));
    UnitsBox->setValue(t.Units);
}

// The export gets the whole journal and the model's filter rather than the rows of the table, so
// the selection has no influence on it.
bool TTicketsForm::ExportCsv(const QString& fileName) {
    return ExportTicketList(FLink.History(), FJournal.Tickets(), FModel->Filter(),
                            PathFromUtf8(fileName.toStdString()));
}

void TTicketsForm::ExportClick() {
    QFileDialog dialog(this, U("購入記録をCSVに書き出す"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(U("CSV ファイル (*.csv)"));
    // Appended by the dialog when the user types a name without an extension.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("tickets.csv"));
    FitFileDialog(dialog);
    const QString file = FChooseFile(dialog);
    if (!file.isEmpty())
        ExportCsv(file);
}
