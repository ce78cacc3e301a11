/*
 * Runs the window where the draw records of a 3-digit and a 4-digit game are entered, corrected,
 * sorted, deleted, imported and exported. A tab page per game holds a table over a list model of
 * the shared history, and one row of edit boxes serves the page in front. Selecting a single row
 * loads the boxes; updating parses them into a record, stores it through the model, sorts and
 * reselects. Storing, deleting and importing take a snapshot first, which becomes the one undo
 * step. Menu, toolbar and column headers write the game's sort key and direction before the view
 * is sorted by them.
 */
#include "ui/inputform.h"

#include "history/history.h"
#include "history/messages.h"
#include "resources/artwork.h"
#include "storage/importexport.h"
#include "storage/settings_store.h"
#include "ui/filedialog.h"
#include "ui/mainlink.h"
#include "ui/numlistmodel.h"
#include "ui/platform.h"
#include "ui/screenfit.h"
#include "ui/text.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>

namespace {
// BadFig is used for a number of the wrong length when the payouts are estimated; the other input
// failures in this window report BadItem.
const char* const BadItem = "項目が正しく認識できませんでした";
const char* const BadFig = "当選番号が正しく認識できませんでした";
const char* const Caption3 = "ﾅﾝﾊﾞｰｽﾞ３ のﾃﾞｰﾀ入力・修正";
const char* const Caption4 = "ﾅﾝﾊﾞｰｽﾞ４ のﾃﾞｰﾀ入力・修正";
// The list views' cells keep a narrow text margin, so a caption such as "第1234回" fits its 65-pixel column.
class TCompactCellStyle : public QProxyStyle {
public:
    // Other code asks the view's style for this same metric: the star delegate below and
    // FitOrderColumn both add 1 to it, which gives a margin of 2 pixels on each side. A change
    // here therefore moves the drawn stars and the computed column width along with the normal
    // cell text.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin)
            return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Draws the "***" of an unknown payout so that it reads as three stars of the digits' size, centred on
// the line: in the list's Mincho face an asterisk is a tiny mark near the top of the line. The cell's
// text stays "***" (copying and sorting read the record, not the picture).
class TUnknownMoneyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A cell with "***" is painted in two passes. The style first draws the item with its text
    // removed, which gives the background, selection and focus as in the neighbouring cells; the
    // stars are then filled on top as a path. Any other text takes the ordinary route.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text != QLatin1String("***")) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        // Without this the style would draw its own small asterisks beneath the large stars.
        item.text.clear();
        const QWidget* widget = item.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        // The application's Gothic face at 1.4 times the list's size: stars about as tall as a digit's
        // upper half, so "***" is plainly seen next to the amounts.
        QFont font = QApplication::font();
        // A list font of 13 pixels gives 18.2, rounded to 18. pixelSize() is -1 for a font sized
        // in points, and the lower bound of 1 keeps setPixelSize from getting a value that is not
        // positive.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(item.font.pixelSize() * 1.4))));
        font.setBold(false);
        QPainterPath stars;
        stars.addText(0, 0, font, text);
        // The path is laid out from a baseline at 0,0, so its rectangle tells where the ink really
        // lies. Placing by these edges, not by font metrics, is what centres a glyph that sits
        // high above its baseline.
        const QRectF ink = stars.boundingRect();
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        // Right alignment is the default case. QRect::right() is the last pixel inside, so 1 is
        // added to get the edge: an area from 0 with width 72 has right() 71, and with a margin of
        // 2 the ink ends at 70.
        qreal x = area.right() + 1 - margin - ink.right();
        if (item.displayAlignment & Qt::AlignLeft)
            x = area.left() + margin - ink.left();
        else if (item.displayAlignment & Qt::AlignHCenter)
            x = area.center().x() + 0.5 - ink.center().x();
        const qreal y = area.top() + area.height() / 2.0 - ink.center().y();
        // Disabled is tested before active, so a disabled view is grey even in the active window.
        // Together with the selected test below this picks the palette entry for the stars from
        // the same states as the item itself.
        const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (item.state & QStyle::State_Active) ? QPalette::Active
                                                                                 : QPalette::Inactive;
        const QColor colour = item.palette.color(
            group, item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
        // The view uses one painter for many cells. Without save and restore the clip rectangle
        // and the antialiasing would carry over into the cells painted after this one.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipRect(item.rect);
        painter->fillPath(stars.translated(x, y), colour);
        painter->restore();
    }
};

// The text of a payout box: empty for an unknown payout.
QString MoneyBoxText(int32_t value) {
    // Only -1 means unknown; a payout of 0 is shown as "0". ReadMoneyBox turns the empty text back
    // into -1, so loading a record and storing it unchanged keeps its unknown payouts.
    return value == -1 ? QString() : QString::number(value);
}

// A payout box read for storing: empty gives -1.
bool ReadMoneyBox(const QLineEdit* edit, int32_t& value) {
    // Empty text is a valid answer here, not an error. The result is false only when ParseInt32
    // refuses the text, and UpdateBtnClick then gives up the whole record.
    const std::string text = edit->text().toStdString();
    if (text.empty()) {
        value = -1;
        return true;
    }
    return ParseInt32(text, value);
}
} // namespace

// The order of the calls matters: InputFormCreate colours, fills and sorts the views, so
// CreateComponents must have made them and their models.
TInputForm::TInputForm(TMainLink& link, QWidget* parent) : TWorkingForm(TWindow::Input, link, parent) {
    // Both file dialogs are run through this callable, so another one can be put in its place. Its
    // contract is to return the chosen path, or an empty string when the dialog was cancelled,
    // which the callers take as "do nothing".
    RunFileDialog = [](QFileDialog& dialog) {
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    SetWorkingWindowFlags();
    CreateComponents();
    InputFormCreate();
}

TInputForm::~TInputForm() = default;

// Builds the widgets from the top down. The edit boxes and buttons must exist before the tab order
// is chained, and PageControl before CreatePage, which adds its page to it.
void TInputForm::CreateComponents() {
    setWindowTitle(U("ﾃﾞｰﾀ入力"));
    setWindowIcon(WindowIcon());
    setObjectName(QStringLiteral("InputForm"));
    // Labels, buttons, the group box and the page tabs: bold Mincho; edits and views: larger, regular.
    setFont(MinchoFont(12, true));
    CreateMenus();
    CreateToolBar();

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* vbox = new QVBoxLayout(central);
    vbox->setContentsMargins(6, 4, 6, 6);
    vbox->setSpacing(4);
    CreateEditGroup(vbox);
    CreateButtons(vbox);

    // The pages and their views.
    PageControl = new QTabWidget(central);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* cellStyle = new TCompactCellStyle;
    // QWidget::setStyle does not take ownership. The one style object serves both views, so the
    // form becomes its parent and deletes it.
    cellStyle->setParent(this);
    CreatePage(3, cellStyle, Num3List, Num3Model);
    CreatePage(4, cellStyle, Num4List, Num4Model);
    PageControl->setCurrentIndex(0);
    vbox->addWidget(PageControl, 1);
    // Connected only after both pages are in place. Adding the first tab already makes it current,
    // which would run PageChange before the second page and the settings are there.
    connect(PageControl, &QTabWidget::currentChanged, this, &TInputForm::PageChange);

    // Tab order: the edit boxes, New, Update, Close, the pages.
    QWidget* chain[] = {Order, Fig,    Straight,  Box,      SetS,       SetB,
                        Mini,  NewBtn, UpdateBtn, CloseBtn, PageControl};
    // setTabOrder links two widgets at a time, so the 11 entries of the chain need 10 calls; the
    // loop stops one before the end because it reads the next entry too.
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        setTabOrder(chain[i], chain[i + 1]);

    // A single border: the window keeps its designed size, where the screen has room for it (else the
    // list gets shorter, and below its smallest the window scrolls).
    setFixedSize(576, 540);
    InstallScreenFit(this, central);
}

void TInputForm::CreateMenus() {
    QMenuBar* menu = menuBar();
    menu->setObjectName(QStringLiteral("InputMenu"));
    menu->setFont(QApplication::font());
    DataMenu = menu->addMenu(U("ﾃﾞｰﾀ(&D)"));
    DataMenu->setObjectName(QStringLiteral("DataMenu"));
    auto item = [this](const char* name, const char* text, void (TInputForm::*handler)()) {
        QAction* action = DataMenu->addAction(U(text), this, handler);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    DataNew = item("DataNew", "新規ﾃﾞｰﾀの入力(&N)", &TInputForm::NewBtnClick);
    DataNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    DataMenu->addSeparator();
    DataCopy = item("DataCopy", "ﾃﾞｰﾀのｺﾋﾟｰ(&C)", &TInputForm::CopyItems);
    DataDel = item("DataDel", "ﾃﾞｰﾀの削除(&D)", &TInputForm::DeleteItems);
    DataUndo = item("DataUndo", "元に戻す(&U)", &TInputForm::DataUndoClick);
    DataUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Starts disabled because there is no undo step yet, and a disabled action ignores its
    // shortcut as well, so Ctrl+Z does nothing then. UpdateUndoItem switches it whenever the step
    // changes, not just when the menu opens.
    DataUndo->setEnabled(false);
    DataMenu->addSeparator();
    DataImport = item("DataImport", "ｲﾝﾎﾟｰﾄ(&M)...", &TInputForm::OpenBtnClick);
    DataExport = item("DataExport", "ｴｸｽﾎﾟｰﾄ(&E)...", &TInputForm::DataExportClick);
    DataMenu->addSeparator();
    DataTickets = item("DataTickets", "購入記録(&K)...", &TInputForm::DataTicketsClick);
    DataMenu->addSeparator();
    DataClose = item("DataClose", "[ﾃﾞｰﾀ入力] ﾌｫｰﾑを閉じる(&X)", &TInputForm::DataCloseClick);
    DataClose->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    // Focus and selection change without telling the menu, so the state of its items is worked out
    // at the moment it opens.
    connect(DataMenu, &QMenu::aboutToShow, this, &TInputForm::DataMenuClick);

    SortMenu = menu->addMenu(U("ｿｰﾄ(&S)"));
    SortMenu->setObjectName(QStringLiteral("SortMenu"));
    const char* const keyItems[7] = {"日付(&N)",          "当選番号(&F)",           "配当金[ｽﾄﾚｰﾄ](&S)",
                                     "配当金[ﾎﾞｯｸｽ](&B)", "配当金[ｾｯﾄ・ｽﾄﾚｰﾄ](&X)", "配当金[ｾｯﾄ･ﾎﾞｯｸｽ](&Y)",
                                     "配当金[ﾐﾆ](&M)"};
    const char* const keyNames[7] = {"SortDate", "SortFig",  "SortStraight", "SortBox",
                                     "SortSetS", "SortSetB", "SortMini"};
    auto* keyGroup = new QActionGroup(this);
    // The tag is the sort key itself: SortKindMenu stores it, SortMenuClick uses it as the index
    // into SortKeyItems, and ColumnClick stores a column number in the same place. The order of
    // these captions must therefore stay that of the keys and the list's columns.
    for (int tag = 0; tag < 7; ++tag) {
        QAction* key = SortMenu->addAction(U(keyItems[tag]));
        key->setObjectName(QString::fromLatin1(keyNames[tag]));
        key->setCheckable(true);
        key->setData(tag);
        keyGroup->addAction(key);
        // The triggered signal comes from the user's choice, not from setChecked. SortMenuClick
        // can thus move the check mark without starting another sort.
        connect(key, &QAction::triggered, this, [this, tag] { SortKindMenu(tag); });
        SortKeyItems[static_cast<size_t>(tag)] = key;
    }
    SortKeyItems[0]->setChecked(true);
    SortMenu->addSeparator();
    auto* directionGroup = new QActionGroup(this);
    SortUp = SortMenu->addAction(U("昇順(&U)"));
    SortDown = SortMenu->addAction(U("降順(&D)"));
    SortUp->setObjectName(QStringLiteral("SortUp"));
    SortDown->setObjectName(QStringLiteral("SortDown"));
    for (QAction* direction : {SortUp, SortDown}) {
        direction->setCheckable(true);
        directionGroup->addAction(direction);
    }
    SortUp->setChecked(true);
    connect(SortUp, &QAction::triggered, this, [this] { SortDirectionMenu(0); });
    connect(SortDown, &QAction::triggered, this, [this] { SortDirectionMenu(1); });
    connect(SortMenu, &QMenu::aboutToShow, this, &TInputForm::SortMenuClick);
}

void TInputForm::CreateToolBar() {
    InputBar = addToolBar(QStringLiteral("InputBar"));
    SetupToolBar(InputBar, QStringLiteral("InputBar"));
    // A main window offers its toolbars for hiding in a context menu. Disabling the toggle action
    // and turning the form's context menu off keeps the bar visible.
    InputBar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    auto tool = [this](const char* name, TToolPicture picture, const char* hint) {
        return AddToolButton(InputBar, name, picture, hint);
    };
    MainBtn = AddWindowButton(InputBar, TWindow::Main, "MainBtn");
    ChartBtn = AddWindowButton(InputBar, TWindow::Analyze, "ChartBtn");
    PredictBtn = AddWindowButton(InputBar, TWindow::Predict, "PredictBtn");
    TicketsBtn = AddWindowButton(InputBar, TWindow::Tickets, "TicketsBtn");
    InputBar->addSeparator();
    OpenBtn = tool("OpenBtn", TToolPicture::Import, "ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ");
    InputBar->addSeparator();
    OrderBtn = tool("OrderBtn", TToolPicture::SortOrder, "日付順");
    FigBtn = tool("FigBtn", TToolPicture::SortFig, "当選番号順");
    MoneyBtn = tool("MoneyBtn", TToolPicture::SortMoney, "配当金（ｽﾄﾚｰﾄ）順");
    InputBar->addSeparator();
    UpBtn = tool("UpBtn", TToolPicture::SortUp, "昇順");
    DownBtn = tool("DownBtn", TToolPicture::SortDown, "降順");
    InputBar->addSeparator();
    EnvBtn = AddSettingsButton(InputBar);
    InputBar->addSeparator();
    HelpBtn = AddHelpButton(InputBar);
    connect(OpenBtn, &QToolButton::clicked, this, &TInputForm::OpenBtnClick);
    FKeyGroup = new QButtonGroup(this);
    FDirectionGroup = new QButtonGroup(this);
    // The button groups are exclusive, so one key button and one direction button stay pressed.
    // The handlers hang on clicked, which setChecked does not emit; UpdateSortButtons can
    // therefore press buttons without coming back here.
    for (QToolButton* button : {OrderBtn, FigBtn, MoneyBtn}) {
        button->setCheckable(true);
        FKeyGroup->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, button] { SortKindClick(button); });
    }
    for (QToolButton* button : {UpBtn, DownBtn}) {
        button->setCheckable(true);
        FDirectionGroup->addButton(button);
        connect(button, &QToolButton::clicked, this, [this, button] { SortDirectionClick(button); });
    }
    // A provisional state: InputFormCreate replaces it with the key and direction of the game
    // shown once the lists are filled.
    OrderBtn->setChecked(true);
    UpBtn->setChecked(true);
}

void TInputForm::CreateEditGroup(QVBoxLayout* layout) {
    GroupBox = new QGroupBox(U("当選ﾃﾞｰﾀの入力・修正"), layout->parentWidget());
    GroupBox->setObjectName(QStringLiteral("GroupBox"));
    auto* grid = new QGridLayout(GroupBox);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    // Alt+S opens the menu "ｿｰﾄ(&S)", so the Straight label takes T: every Alt key does one thing.
    const char* const labelTexts[7] = {"回数(&O)：", "番号(&F)：", "ｽﾄﾚｰﾄ(&T)：", "ﾎﾞｯｸｽ(&B)：",
                                       "ｾｯﾄS(&X)：", "ｾｯﾄB(&Y)：", "ﾐﾆ(&M)："};
    const char* const editNames[7] = {"Order", "Fig", "Straight", "Box", "SetS", "SetB", "Mini"};
    const QFont editFont = MinchoFont(14, false);
    // The tag identifies a box throughout the form: TagOf returns it, Labels shares it, and tag 0
    // is the draw number, 1 the winning number, 2 onwards the payouts. Payout i of the first four
    // is in Edits[i + 2], so Money[0] belongs to Edits[2], the Straight box. Reordering the arrays
    // would store payouts under the wrong kind.
    for (int tag = 0; tag < 7; ++tag) {
        auto* label = new QLabel(U(labelTexts[tag]), GroupBox);
        label->setObjectName(QStringLiteral("Label%1").arg(tag + 1));
        auto* edit = new QLineEdit(GroupBox);
        edit->setObjectName(QString::fromLatin1(editNames[tag]));
        edit->setFont(editFont);
        // With the input method off, digits arrive as plain key presses that the key filters can
        // see, instead of as text under composition in a Japanese input mode.
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->setFixedWidth(tag == 0 ? 66 : tag == 1 ? 56 : 72);
        label->setBuddy(edit);
        grid->addWidget(label, 0, tag);
        grid->addWidget(edit, 1, tag);
        Labels[static_cast<size_t>(tag)] = label;
        Edits[static_cast<size_t>(tag)] = edit;
        // The number filter first, then this window's filter, which therefore sees every key first.
        TNumberKeyFilter::Install(edit);
        edit->installEventFilter(this);
    }
    Order = Edits[0];
    Fig = Edits[1];
    Straight = Edits[2];
    Box = Edits[3];
    SetS = Edits[4];
    SetB = Edits[5];
    Mini = Edits[6];
    layout->addWidget(GroupBox);
}

void TInputForm::CreateButtons(QVBoxLayout* layout) {
    QWidget* parent = layout->parentWidget();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    NewBtn = new QPushButton(ToolPicture(TToolPicture::New), U("新規(&N)"), parent);
    NewBtn->setObjectName(QStringLiteral("NewBtn"));
    UpdateBtn = new QPushButton(ToolPicture(TToolPicture::Update), U("更新(&U)"), parent);
    UpdateBtn->setObjectName(QStringLiteral("UpdateBtn"));
    CloseBtn = new QPushButton(ToolPicture(TToolPicture::Close), U("閉じる(&C)"), parent);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    for (QPushButton* button : {NewBtn, UpdateBtn, CloseBtn}) {
        // Enter on a focused button clicks it, as Space does (Enter in Straight leads to Update).
        button->setAutoDefault(true);
        button->setMinimumWidth(96);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(NewBtn, &QPushButton::clicked, this, &TInputForm::NewBtnClick);
    connect(UpdateBtn, &QPushButton::clicked, this, &TInputForm::UpdateBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TInputForm::close);
}

// Builds the page of one game and hands its view and model back through the reference parameters.
// They are assigned before any signal is connected, because the slots look the view up again
// through GetGameView. The model is a child of its view and goes with it.
void TInputForm::CreatePage(int Kind, QStyle* CellStyle, QTableView*& View, TNumListModel*& Model) {
    auto* page = new QWidget;
    page->setObjectName(Kind == 3 ? QStringLiteral("Num3Page") : QStringLiteral("Num4Page"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    QTableView* view = View = new QTableView(page);
    view->setObjectName(Kind == 3 ? QStringLiteral("Num3List") : QStringLiteral("Num4List"));
    TNumListModel* model = Model = new TNumListModel(FLink.History().ListOfKind(Kind), view);
    view->setModel(model);
    const QFont listFont = MinchoFont(13, false);
    view->setFont(listFont);
    view->setStyle(CellStyle);
    view->setItemDelegate(new TUnknownMoneyDelegate(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One height for all rows, from the list font: a font height of 17 gives rows of 21 pixels.
    // With fixed sections the view need not measure rows, which matters for a long history.
    view->verticalHeader()->setDefaultSectionSize(QFontMetrics(listFont).height() + 4);
    QHeaderView* header = view->horizontalHeader();
    header->setFont(font());
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    for (int c = 0; c < model->columnCount(); ++c)
        view->setColumnWidth(c, TNumListModel::ColumnWidth(Kind, c));
    connect(header, &QHeaderView::sectionClicked, this,
            [this, view](int column) { ColumnClick(view, column); });
    // The selection model comes into being with setModel, so this connection has to follow it.
    // Giving the view another model later would replace the selection model and leave ListChange
    // unconnected.
    connect(
        view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this, view](const QItemSelection& selected, const QItemSelection&) { ListChange(view, selected); });
    // The 回数 column follows every change of the rows.
    auto fit = [this, view] { FitOrderColumn(view); };
    connect(model, &QAbstractItemModel::modelReset, this, fit);
    connect(model, &QAbstractItemModel::rowsInserted, this, fit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, fit);
    connect(model, &QAbstractItemModel::dataChanged, this, fit);
    // Brings the Delete, Home and End keys of the list to this form's eventFilter.
    view->installEventFilter(this);
    layout->addWidget(view);
    PageControl->addTab(page, Kind == 3 ? U("ﾅﾝﾊﾞｰｽﾞ３") : U("ﾅﾝﾊﾞｰｽﾞ４"));
}

// Settings are read before ApplySettings uses them, and the lists are filled before they are
// sorted. When filling either list fails, the rest is left out: the second list is not tried after
// a failure of the first, and title, sorting and focus stay as they were.
void TInputForm::InputFormCreate() {
    LoadSettings();
    ApplySettings();
    if (FLink.ReadOnly()) {
        // The histories belong to another program for now: they can be looked at, copied and exported
        // (the export has its menu item for this).
        setWindowTitle(U("ﾃﾞｰﾀ入力（読み取り専用）"));
        // Disabling the controls is only the visible half. The Delete key reaches DeleteItems
        // without the menu, so that handler tests ReadOnly() itself, as do the handlers for
        // updating, importing and undoing.
        UpdateBtn->setEnabled(false);
        OpenBtn->setEnabled(false);
        DataImport->setEnabled(false);
        DataDel->setEnabled(false);
    }
    if (!FillListView(3) || !FillListView(4))
        return;
    GroupBox->setTitle(U(ActiveKind() == 3 ? Caption3 : Caption4));
    SortView(3);
    SortView(4);
    UpdateSortButtons(true, true);
    Order->setFocus();
}

// ---- Settings ----

void TInputForm::LoadSettings() {
    TRegIniFile store;
    ReadSettings(store, QString::fromLatin1(InputSettingsSection), InputSettingsTable, FSettings);
    PlaceWindow(this, FSettings.DefPos, FSettings.Left, FSettings.Top);
}

void TInputForm::SaveSettings() {
    // The position is copied from the window just before writing, since moving the window does not
    // update FSettings. Other fields, such as the last folder, are already current because they
    // are set when they change.
    FSettings.Left = x();
    FSettings.Top = y();
    TRegIniFile store;
    WriteSettings(store, QString::fromLatin1(InputSettingsSection), InputSettingsTable, FSettings);
}

void TInputForm::ApplySettings() {
    ApplyToolBarLook();

    SetFocusLabelColor(FSettings.ColFocusLabel);
    SetEditColors(FSettings.ColEdit, FSettings.ColEditText);
    SetListColors(FSettings.ColList, FSettings.ColListText);
    Num3List->setShowGrid(FSettings.GridLines);
    Num4List->setShowGrid(FSettings.GridLines);
}

void TInputForm::SetFocusLabelColor(int Colour) {
    // The tag is -1 when the focus is on a button or a list, and then no label is coloured. The
    // new colour still takes effect later, because FocusIn reads it from FSettings each time.
    const int tag = TagOf(focusWidget()); // the window's focused control, also while it is inactive
    if (tag >= 0)
        SetPaletteColor(Labels[static_cast<size_t>(tag)], QPalette::WindowText, ColorOf(Colour));
}

void TInputForm::SetEditColors(int Back, int Text) {
    for (QLineEdit* edit : Edits) {
        SetPaletteColor(edit, QPalette::Base, ColorOf(Back));
        SetPaletteColor(edit, QPalette::Text, ColorOf(Text));
    }
}

void TInputForm::SetListColors(int Back, int Text) {
    for (QTableView* view : {Num3List, Num4List}) {
        SetPaletteColor(view, QPalette::Base, ColorOf(Back));
        SetPaletteColor(view, QPalette::Text, ColorOf(Text));
    }
}

// ---- Views ----

TInputForm::TGameView TInputForm::GetGameView(int Kind) const {
    // Pairs a game's view with its model so that the handlers can be written once for both games.
    // Kinds are 3 and 4; a value other than 3 gets the second pair.
    if (Kind == 3)
        return {Num3List, Num3Model};
    return {Num4List, Num4Model};
}

int TInputForm::ActiveKind() const {
    // Relies on the order in which CreateComponents adds the pages: index 0 is the 3-digit game.
    // Inserting a page before it would direct the handlers to the wrong history.
    return PageControl->currentIndex() == 0 ? 3 : 4;
}

bool TInputForm::FillListView(int Kind) {
    TGameView game = GetGameView(Kind);
    // Painting is held back while the rows are built, and switched on again whether or not filling
    // succeeded, so a failure does not leave a frozen view.
    game.View->setUpdatesEnabled(false);
    const bool ok = game.Model->FillListView();
    game.View->setUpdatesEnabled(true);
    return ok;
}

// Loads the boxes from a record, or empties them for null, which callers pass when no row or
// several rows are selected. The Mini box belongs to the 3-digit game: it is left alone while
// disabled and is filled only from a record of kind 3.
void TInputForm::ShowRecord(const TNumItem* Record) {
    if (!Record) {
        for (int tag = 0; tag < 6; ++tag)
            Edits[static_cast<size_t>(tag)]->clear();
        if (Mini->isEnabled())
            Mini->clear();
        return;
    }
    const int kind = Record->Kind();
    Order->setText(QString::number(Record->Order));
    Fig->setText(QString::fromStdString(Record->FigText(kind)));
    for (int i = 0; i < 4; ++i)
        Edits[static_cast<size_t>(i + 2)]->setText(MoneyBoxText(Record->Money[static_cast<size_t>(i)]));
    if (kind == 3)
        Mini->setText(MoneyBoxText(Record->Money[mMini]));
}

void TInputForm::ClearEdits() {
    for (QLineEdit* edit : Edits)
        edit->clear();
}

void TInputForm::SortView(int Kind) {
    // The model is sorted by the stored key and direction, so callers change those first. Row
    // numbers taken before this call no longer hold and must be looked up again.
    GetGameView(Kind).Model->SortView(SortKindOf(Kind), SortDirectionOf(Kind));
}

// Called after every reset, insertion, removal and change of the model, so it has to be cheap in
// the usual case: it compares the digit count with the one fitted last for this game and measures
// text only when that differs.
void TInputForm::FitOrderColumn(QTableView* View) {
    // Only a change of the longest draw number changes the width.
    const auto* model = static_cast<const TNumListModel*>(View->model());
    TOrderColumn& fitted = FOrderColumn[model->Kind() == 3 ? 0 : 1];
    const int digits = model->CaptionDigits();
    if (digits == fitted.Digits)
        return;
    fitted.Digits = digits;
    // A caption of that many of the widest character a draw number can have, inside the cell's text
    // margins and its grid line, as the style lays out a cell before it elides a text.
    const QFontMetricsF metrics(View->font());
    // Digits need not be equally wide in every font, so the widest is measured, with the minus
    // sign among the candidates. A caption made of that character is at least as wide as a real
    // number of the same length.
    QChar widest = QLatin1Char('0');
    for (QChar c : QStringLiteral("0123456789-"))
        if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest))
            widest = c;
    const QString caption = U("第") + QString(digits, widest) + U("回");
    const int margin = View->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, View) + 1;
    // A caption 61.4 pixels wide is rounded up to 62; two margins of 2 and the grid line bring it
    // to 67. The designed width from ColumnWidth wins when it is larger.
    const int needed = static_cast<int>(std::ceil(metrics.horizontalAdvance(caption))) + 2 * margin + 1;
    const int width = std::max(TNumListModel::ColumnWidth(model->Kind(), 0), needed);
    // A width the user has set by hand is kept while the captions fit it.
    const int current = View->columnWidth(0);
    // Example: the last fitted width was 67. A column still at 67 follows the new width, whether
    // larger or smaller. One dragged to 90 stays at 90 until a caption needs more than 90.
    if (current < needed || current == fitted.Width)
        View->setColumnWidth(0, width);
    fitted.Width = width;
}

void TInputForm::ReleaseSortButtons(bool Keys, bool Directions) {
    auto release = [](QButtonGroup* group) {
        // An exclusive group refuses to let its pressed button go up without another going down.
        // The exclusiveness is lifted for the moment in which all of them are released.
        group->setExclusive(false);
        for (QAbstractButton* button : group->buttons())
            button->setChecked(false);
        group->setExclusive(true);
    };
    if (Keys)
        release(FKeyGroup);
    if (Directions)
        release(FDirectionGroup);
}

// Brings the toolbar into line with the game on the page in front. The buttons are released first,
// so a direction that is neither 0 nor 1 ends with both of them up.
void TInputForm::UpdateSortButtons(bool Keys, bool Directions) {
    ReleaseSortButtons(Keys, Directions);
    const int kind = ActiveKind();
    if (Keys) {
        // There are three buttons for seven keys. Keys 2 to 6 all light MoneyBtn, so it is also
        // pressed while the list is sorted by, say, key 5 from the menu.
        const uint8_t key = SortKindOf(kind);
        (key == 0 ? OrderBtn : key == 1 ? FigBtn : MoneyBtn)->setChecked(true);
    }
    if (Directions) {
        const uint8_t direction = SortDirectionOf(kind);
        if (direction == 0)
            UpBtn->setChecked(true);
        else if (direction == 1)
            DownBtn->setChecked(true);
    }
}

// Home and End for a list. Without Shift, or with no current row to start from, just the end row
// is selected; with Shift the range from the current row to that end is. An empty list is left as
// it is.
void TInputForm::SelectEndRow(QTableView* View, bool Last, bool Extend) {
    const int count = View->model()->rowCount();
    if (count == 0)
        return;
    const int row = Last ? count - 1 : 0;
    QItemSelectionModel* selection = View->selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (!Extend || !current.isValid()) {
        SelectRow(View, row);
        return;
    }
    const QModelIndex target = View->model()->index(row, 0);
    View->scrollTo(target, QAbstractItemView::EnsureVisible);
    const QItemSelection range(View->model()->index(std::min(current.row(), row), 0),
                               View->model()->index(std::max(current.row(), row), 0));
    // The current row moves without touching the selection, then the range is selected in a single
    // step. With 10 rows and row 4 current, Shift+End selects 4 to 9 and makes 9 current, so a
    // following Shift+Home selects 0 to 9.
    selection->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    selection->select(range, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TInputForm::SelectRow(QTableView* View, int Row) {
    const QModelIndex index = View->model()->index(Row, 0);
    View->scrollTo(index, QAbstractItemView::EnsureVisible);
    // Cleared first, so that selecting always counts as a change and loads the row, also when it was
    // already the only selected row (its record may just have been replaced).
    View->selectionModel()->clearSelection();
    // Sets the current row and selects it in one call. The resulting selection signal runs
    // ListChange, which loads the boxes when the view is on the page in front; callers that want
    // empty boxes clear them afterwards.
    View->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// ---- Handlers ----

void TInputForm::PageChange() {
    if (ActiveKind() == 4) {
        // Emptied here because ShowRecord passes over a disabled Mini box; otherwise a payout of
        // the other game would remain visible in it.
        Mini->clear();
        Mini->setEnabled(false);
        SetPaletteColor(Mini, QPalette::Base, ColorOf(Silver));
        GroupBox->setTitle(U(Caption4));
    } else {
        Mini->setEnabled(true);
        SetPaletteColor(Mini, QPalette::Base, ColorOf(FSettings.ColEdit));
        GroupBox->setTitle(U(Caption3));
    }
    // The boxes are reloaded from the selection of the page now shown, which replaces anything
    // typed but not yet stored. Selections made while the page was hidden are picked up here as
    // well.
    TGameView game = GetGameView(ActiveKind());
    const QModelIndexList rows = game.View->selectionModel()->selectedRows();
    ShowRecord(rows.size() == 1 ? game.Model->Item(rows.first().row()) : nullptr);
    UpdateSortButtons(true, true);
}

void TInputForm::DataTicketsClick() {
    FLink.OpenWindow(TWindow::Tickets);
}

void TInputForm::DataCloseClick() {
    close();
}

void TInputForm::ListChange(QTableView* View, const QItemSelection& Selected) {
    if (Selected.isEmpty())
        return; // a row only losing its selection changes nothing
    // The boxes belong to the page shown: a selection made in the other page's view (by an import)
    // is loaded when that page is shown.
    if (View != GetGameView(ActiveKind()).View)
        return;
    auto* model = static_cast<TNumListModel*>(View->model());
    // The whole selection is asked for, because Selected holds just the newly added part. Adding a
    // second row with Ctrl reports one row there although two are selected, and then the boxes
    // must be emptied.
    const QModelIndexList rows = View->selectionModel()->selectedRows();
    ShowRecord(rows.size() == 1 ? model->Item(rows.first().row()) : nullptr);
}

void TInputForm::NewBtnClick() {
    const int kind = ActiveKind();
    TGameView game = GetGameView(kind);
    // The next number is derived from the last row, so the list first has to be sorted by draw
    // number, ascending. A different sort the user had chosen is given up, and the buttons are
    // updated to show that.
    if (SortKindOf(kind) != 0 || SortDirectionOf(kind) != 0) {
        SortKindOf(kind) = 0;
        SortDirectionOf(kind) = 0;
        SortView(kind);
        UpdateSortButtons(true, true);
    }
    if (game.Model->rowCount() == 0) {
        ClearEdits();
        Order->setText(QStringLiteral("1"));
    } else {
        const int last = game.Model->rowCount() - 1;
        // Selecting the row loads its record into the boxes, so ClearEdits has to come after it.
        // With 6500 as the last draw, the boxes end up empty except for the draw number 6501.
        SelectRow(game.View, last);
        ClearEdits();
        // In 64 bits, so the largest draw number does not wrap (the next Update then rejects the text).
        Order->setText(QString::number(static_cast<int64_t>(game.Model->Item(last)->Order) + 1));
    }
    Fig->setFocus();
}

// Parses the boxes, lets the record check itself, stores it and prepares the next step. Each
// failure before storing leaves the history, the boxes and the existing undo step untouched.
void TInputForm::UpdateBtnClick() {
    if (FLink.ReadOnly())
        return;
    const int kind = ActiveKind();
    TGameView game = GetGameView(kind);
    int32_t order = 0, fig = 0;
    std::array<int32_t, 5> money{-1, -1, -1, -1, -1};
    // The length is tested on the text because a number loses its leading zeros: in the 3-digit
    // game "012" has the right length, while "12" is refused.
    bool ok = ParseInt32(Order->text().toStdString(), order) && ParseInt32(Fig->text().toStdString(), fig) &&
              Fig->text().size() == kind;
    // Stops at the first box that cannot be read. Payouts that are not read keep their initial -1,
    // which is how the Mini payout of a 4-digit record stays unknown.
    for (int i = 0; ok && i < 4; ++i)
        ok = ReadMoneyBox(Edits[static_cast<size_t>(i + 2)], money[static_cast<size_t>(i)]);
    if (ok && kind == 3)
        ok = ReadMoneyBox(Mini, money[mMini]);
    if (!ok) {
        Messages().Warning(BadItem);
        return;
    }

    auto item = std::make_unique<TNumItem>();
    if (!item->SetData(FLink.History(), kind, order, fig, money)) {
        Messages().Warning(BadItem);
        Fig->setFocus();
        return;
    }
    // The record is about to be moved into the model, so its address is kept for finding its row
    // and comparing it with the last one. It is used only after stored.Stored has confirmed that
    // the record was taken.
    const TNumItem* record = item.get();
    // The snapshot has to precede StoreRecord to hold the state before the change. It replaces the
    // former undo step only in EndChange, so a record that was not stored does not cost the user
    // that step.
    TUndoStep step = BeginChange(kind == 3, kind != 3);
    const TNumListModel::TStored stored = game.Model->StoreRecord(std::move(item));
    if (!stored.Stored)
        return;
    step.Orders[kind == 3 ? 0 : 1] = {order};
    EndChange(std::move(step));
    if (stored.Row < 0) {
        FLink.SetDataChanged(); // the record is stored, only its row is missing
        return;
    }
    SortView(kind);
    // The row is looked up again by record because the sort may have moved it away from
    // stored.Row. Selecting it loads the boxes, hence the ClearEdits that follows.
    SelectRow(game.View, game.Model->RowOfItem(record));
    ClearEdits();
    // A record that is last in the list suggests entry of new draws, so the form goes straight on
    // to the next number. After a correction further up, the focus returns to the list instead.
    if (game.Model->List().Last() == record)
        NewBtnClick();
    else
        game.View->setFocus();
    FLink.SetDataChanged();
}

void TInputForm::DeleteItems() {
    if (FLink.ReadOnly())
        return;
    const int kind = ActiveKind();
    TGameView game = GetGameView(kind);
    QItemSelectionModel* selection = game.View->selectionModel();
    QModelIndexList rows = selection->selectedRows();
    // Remove from the bottom up, so the remaining row numbers stay valid.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() > b.row(); });
    if (!rows.isEmpty()) {
        // The snapshot and the draw numbers are taken before the first removal, while the row
        // numbers still point at the selected records. Rows 2, 5 and 7 are then removed as 7, 5,
        // 2.
        TUndoStep step = BeginChange(kind == 3, kind != 3);
        std::vector<int32_t>& orders = step.Orders[kind == 3 ? 0 : 1];
        for (const QModelIndex& index : rows)
            orders.push_back(game.Model->RowOrder(index.row()));
        EndChange(std::move(step));
    }
    for (const QModelIndex& index : rows)
        game.Model->RemoveListItem(index.row());
    // When rows go, the selection model moves the current index to one that remains. Selecting
    // that row loads its record and lets the user carry on deleting from there.
    const QModelIndex current = selection->currentIndex();
    if (current.isValid())
        SelectRow(game.View, current.row());
    // With no row left there is no selection signal to empty the boxes, so it is done here.
    if (game.Model->List().Empty())
        ClearEdits();
    FLink.SetDataChanged();
}

void TInputForm::CopyItems() {
    const int kind = ActiveKind();
    TGameView game = GetGameView(kind);
    QModelIndexList rows = game.View->selectionModel()->selectedRows();
    // The selection lists rows in the order they were selected; sorting makes the copied lines
    // follow the order on the screen.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::string text;
    for (const QModelIndex& index : rows) {
        // The clipboard gets the same comma-separated lines as an exported file, each closed with
        // CR LF, the last one included.
        text += ExportLine(*game.Model->Item(index.row()), kind, ifCsv);
        text += "\r\n";
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromStdString(text));
}

void TInputForm::DataMenuClick() {
    TGameView game = GetGameView(ActiveKind());
    // Copy and delete refer to rows, so they are offered only while the list itself has the focus.
    // The state may be out of date between two openings of the menu without harm, as neither item
    // has a shortcut.
    const bool enable = focusWidget() == game.View && game.View->selectionModel()->hasSelection();
    DataCopy->setEnabled(enable);
    DataDel->setEnabled(enable && !FLink.ReadOnly());
    DataTickets->setEnabled(FLink.CanOpenWindow(TWindow::Tickets));
    UpdateUndoItem();
}

// ---- Undo ----

TInputForm::TUndoStep TInputForm::BeginChange(bool Game3, bool Game4) const {
    // Slot 0 is the 3-digit game and slot 1 the other. A slot without a snapshot means the change
    // does not touch that game, and undoing passes over it. The step takes effect only when
    // EndChange receives it.
    TUndoStep step;
    if (Game3)
        step.Before[0] = Num3Model->Snapshot();
    if (Game4)
        step.Before[1] = Num4Model->Snapshot();
    return step;
}

void TInputForm::EndChange(TUndoStep Step) {
    // There is one level of undo: a new change overwrites the step before it.
    FUndo = std::move(Step);
    UpdateUndoItem();
}

void TInputForm::UpdateUndoItem() {
    DataUndo->setEnabled(FUndo.has_value() && !FLink.ReadOnly());
}

void TInputForm::DataUndoClick() {
    if (FLink.ReadOnly() || !FUndo)
        return;
    // The step is taken out and cleared before anything is restored, so it can be used once and
    // there is no redo.
    const TUndoStep step = std::move(*FUndo);
    FUndo.reset();
    UpdateUndoItem();
    for (int k = 0; k < 2; ++k) {
        if (!step.Before[k])
            continue;
        const int kind = k == 0 ? 3 : 4;
        TGameView game = GetGameView(kind);
        const bool restored = game.Model->Restore(*step.Before[k]);
        // Sorted before the rows are looked up, since FindRow returns positions in the present
        // order of the view.
        SortView(kind);
        // The draws the change stored or removed that are there again (a removed or replaced one) are
        // selected; a draw that the change added is gone.
        std::vector<int> rows;
        for (int32_t order : step.Orders[k]) {
            const int row = game.Model->FindRow(order);
            if (row >= 0)
                rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        // An import can store the same draw more than once, which puts its row into the list
        // repeatedly.
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        QItemSelection selected;
        // Neighbouring rows are joined into ranges: rows 2, 3, 4 and 8 become 2 to 4 and 8.
        // Undoing the deletion of a long block thus gives the selection model one range instead of
        // one for each row.
        for (size_t i = 0; i < rows.size();) {
            size_t j = i;
            while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
                ++j;
            selected.select(game.Model->index(rows[i], 0), game.Model->index(rows[j], 0));
            i = j + 1;
        }
        QItemSelectionModel* selection = game.View->selectionModel();
        selection->clearSelection();
        if (!rows.empty()) {
            const QModelIndex first = game.Model->index(rows.front(), 0);
            game.View->scrollTo(first, QAbstractItemView::EnsureVisible);
            // The current row is set without selecting, and everything is selected in one call, so
            // ListChange runs once with the complete selection and not first for a single row.
            selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
            selection->select(selected, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Without a selected row no signal updates the boxes, which could still show a draw that
        // is gone. The other game's page is left to PageChange.
        if (kind == ActiveKind() && rows.empty())
            ShowRecord(nullptr);
        // When a model could not be restored, the second game is not attempted, but the rows that
        // did come back are already sorted and selected.
        if (!restored)
            break;
    }
    FLink.SetDataChanged();
}

void TInputForm::SortMenuClick() {
    const int kind = ActiveKind();
    const uint8_t key = SortKindOf(kind);
    const uint8_t direction = SortDirectionOf(kind);
    // Toolbar and column headers change the key too, so the check mark is set when the menu opens.
    // A key outside the array leaves the former mark.
    if (key < SortKeyItems.size())
        SortKeyItems[key]->setChecked(true);
    if (direction == 0)
        SortUp->setChecked(true);
    else if (direction == 1)
        SortDown->setChecked(true);
}

void TInputForm::SortKindMenu(int Tag) {
    const int kind = ActiveKind();
    // Shared by the menu and the toolbar. Choosing the key already in use returns before sorting,
    // and the direction is kept when the key changes.
    if (SortKindOf(kind) == Tag)
        return;
    SortKindOf(kind) = static_cast<uint8_t>(Tag);
    SortView(kind);
    UpdateSortButtons(true, false);
}

void TInputForm::SortKindClick(QToolButton* Button) {
    // MoneyBtn stands for key 2. Clicking it while it is lit for another payout, for example key
    // 4, switches the list to the straight payout.
    SortKindMenu(Button == OrderBtn ? 0 : Button == FigBtn ? 1 : 2);
}

void TInputForm::SortDirectionMenu(int Direction) {
    const int kind = ActiveKind();
    if (SortDirectionOf(kind) == Direction)
        return;
    SortDirectionOf(kind) = static_cast<uint8_t>(Direction);
    SortView(kind);
    UpdateSortButtons(false, true);
}

void TInputForm::SortDirectionClick(QToolButton* Button) {
    SortDirectionMenu(Button == UpBtn ? 0 : 1);
}

// The game comes from the header's view and the column number is the sort key. The direction
// depends on Shift alone and does not alternate: Shift with a click on column 1 stores key 1 and
// direction 1, and a plain click there goes back to ascending.
void TInputForm::ColumnClick(QTableView* View, int Column) {
    const int kind = View == Num3List ? 3 : 4;
    const uint8_t direction = ShiftDown() ? 1 : 0;
    if (SortKindOf(kind) == Column && SortDirectionOf(kind) == direction)
        return;
    SortKindOf(kind) = static_cast<uint8_t>(Column);
    SortDirectionOf(kind) = direction;
    SortView(kind);
    UpdateSortButtons(true, true);
}

// ---- Keys and focus ----

int TInputForm::TagOf(const QObject* edit) const {
    for (size_t i = 0; i < Edits.size(); ++i)
        if (Edits[i] == edit)
            return static_cast<int>(i);
    // Callers use -1 to tell the boxes from everything else; a null pointer, as when nothing has
    // the focus, gives it too.
    return -1;
}

// Sees the events of the seven boxes and the two lists before they do. Returning true ends an
// event here; whatever is not handled goes on to the base class.
bool TInputForm::eventFilter(QObject* watched, QEvent* event) {
    const int tag = TagOf(watched);
    if (tag >= 0) {
        switch (event->type()) {
        case QEvent::FocusIn: {
            // Only one box has the window's focus; a box that got it while the window was inactive had no
            // focus-out for the box before it.
            const QColor plain = QApplication::palette().color(QPalette::WindowText);
            for (size_t i = 0; i < Labels.size(); ++i)
                SetPaletteColor(Labels[i], QPalette::WindowText,
                                static_cast<int>(i) == tag ? ColorOf(FSettings.ColFocusLabel) : plain);
            break;
        }
        case QEvent::FocusOut: {
            // Another window becoming active, or a menu opening, leaves the box the window's focused one.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                SetPaletteColor(Labels[static_cast<size_t>(tag)], QPalette::WindowText,
                                QApplication::palette().color(QPalette::WindowText));
            break;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter acts as a step to the next field, and the key is swallowed so that nothing
                // else in the window reacts to it as well.
                EditEnterKey(Edits[static_cast<size_t>(tag)]);
                return true;
            }
            break;
        }
        // A widget claims a key from the shortcuts by accepting this event. Ended here, it stays
        // unaccepted, and Qt goes on to trigger the DataUndo shortcut.
        case QEvent::ShortcutOverride:
            // Ctrl+Z is the window's 元に戻す, also while a box has the focus (after 更新 the focus is in
            // 番号): the box does not take it for undoing its own typing.
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo))
                return true;
            break;
        default:
            break;
        }
    } else if ((watched == Num3List || watched == Num4List) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The menu item for deleting has no shortcut, so this is its key. It works only in a list;
        // in a box Delete still removes a character.
        if (key->key() == Qt::Key_Delete) {
            DeleteItems();
            return true;
        }
        // A table view by itself takes Home and End as the first and last column of the row. Here
        // they go to the first and last row.
        if (key->key() == Qt::Key_Home || key->key() == Qt::Key_End) {
            SelectEndRow(static_cast<QTableView*>(watched), key->key() == Qt::Key_End,
                         key->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    return TWorkingForm::eventFilter(watched, event);
}

void TInputForm::EditEnterKey(QLineEdit* Edit) {
    // Enter walks through the boxes as Tab does, except in Straight. There it fills the other
    // payouts and puts the focus on Update, so typing a payout and pressing Enter twice stores the
    // record.
    if (Edit == Straight)
        FillEstimates();
    else
        focusNextChild();
}

// Derives the other payouts from the winning number and the straight payout. All checks come
// before the first setText, so a refused input leaves the boxes as typed. An empty Straight box is
// passed on as -1, not rejected.
void TInputForm::FillEstimates() {
    const int kind = ActiveKind();
    int32_t straight = -1;
    const std::string straightText = Straight->text().toStdString();
    if (!straightText.empty() && !ParseInt32(straightText, straight)) {
        Messages().Warning(BadItem);
        Straight->setFocus();
        return;
    }
    const QString figText = Fig->text();
    if (figText.size() != kind) {
        Messages().Warning(BadFig);
        Fig->setFocus();
        return;
    }
    // The length alone would let letters through, and full-width digits as well, whose codes lie
    // above '9'. The number is passed on as text, so no parsing would stop them.
    for (QChar c : figText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            Messages().Warning(BadItem);
            return;
        }
    }
    int32_t box = -1, setS = -1, setB = -1, mini = -1;
    if (!EstimateMoney(kind, figText.toStdString(), straight, box, setS, setB, mini)) {
        Messages().Warning(BadItem);
        return;
    }
    // Values already in these boxes are overwritten, and a result of -1 leaves its box empty.
    // Nothing is stored until Update is pressed, so the user can still correct the amounts.
    Box->setText(MoneyBoxText(box));
    SetS->setText(MoneyBoxText(setS));
    SetB->setText(MoneyBoxText(setB));
    if (kind == 3)
        Mini->setText(MoneyBoxText(mini));
    UpdateBtn->setFocus();
}

// ---- Import and export ----

// Follows an import: every stored record gets its row at once (a row of the same draw number is
// reused), and at the end each view that received records is re-sorted and selects its last imported
// row. What the user sees -- the page of the record's game, the record's row scrolled into view, the
// repainted view and the progress -- is brought up to date a few times a second: switching pages and
// repainting for every line would make a large import take many times longer, and nothing of it could
// be seen in between anyway.
int TInputForm::ImportRefreshMs = 150;

// Lives for one import and works directly on the form it refers to, so the form has to outlive it.
// ImportStarted must come first, because it starts the clock that the other callbacks read.
class TInputForm::TImportView : public TImportObserver {
public:
    explicit TImportView(TInputForm& form) : FForm(form) {}
    // Removes the progress bar and the hourglass on every way out, an exception included. After an
    // explicit Done() the second call finds nothing left to show or delete.
    ~TImportView() override { Done(); }

    void ImportStarted(int64_t TotalLines) override {
        FHourGlass = std::make_unique<THourGlass>();
        FTotalLines = TotalLines;
        FClock.start();
    }

    bool RecordStored(TNumItem* Item, int, bool) override {
        const int kind = Item->Kind();
        TGameView game = FForm.GetGameView(kind);
        // The history has changed even when no row can be made for the record, so it is saved at the end.
        FForm.FLink.SetDataChanged();
        FStoredOrders[kind == 3 ? 0 : 1].push_back(Item->Order);
        // A failure to make a row is reported back as false. The draw is in FStoredOrders by then,
        // so undoing knows about it even without a row.
        const int row = game.Model->AddListItem(Item, true);
        if (row < 0)
            return false;
        // The draw number, not the record: a later line of the same draw replaces the record.
        FLastOrder[kind == 3 ? 0 : 1] = Item->Order;
        FLastRow[kind == 3 ? 0 : 1] = row;
        FCurrentKind = kind;
        // Limits the screen work by time, not by lines: 10000 records stored in 3 seconds cause
        // about 20 refreshes at 150 ms.
        if (FClock.elapsed() >= ImportRefreshMs)
            Refresh();
        return true;
    }

    void ImportProgress(int64_t LinesRead, int64_t TotalLines, int) override {
        FLinesRead = LinesRead;
        FTotalLines = TotalLines;
        if (FClock.elapsed() >= ImportRefreshMs)
            Refresh();
    }

    void ImportFinished(int) override {
        // Must precede the sorting, because FLastRow refers to the rows as they are now. It also
        // resets FCurrentKind, so the later Refresh does not scroll to a row number that sorting
        // has made stale.
        ShowCurrent();
        for (int k = 0; k < 2; ++k)
            if (FLastOrder[k])
                FForm.SortView(k == 0 ? 3 : 4);
        for (int k = 0; k < 2; ++k) {
            if (!FLastOrder[k])
                continue;
            TGameView game = FForm.GetGameView(k == 0 ? 3 : 4);
            // Found again by draw number, since sorting moved the rows. Both games are handled, so
            // the hidden page already has its selection when the user turns to it.
            const int row = game.Model->FindRow(*FLastOrder[k]);
            if (row >= 0)
                FForm.SelectRow(game.View, row);
        }
        FForm.GetGameView(FForm.ActiveKind()).View->setFocus();
        // A progress bar that was shown stays, full, under the summary message until the import is over.
        if (FProgress)
            Refresh();
    }

    // The draw numbers of the records stored into a game's history (Kind 3 or 4), in file order.
    const std::vector<int32_t>& StoredOrders(int Kind) const { return FStoredOrders[Kind == 3 ? 0 : 1]; }

    // The import is over (also when it stopped early): the last record is shown, the progress and the
    // hourglass go.
    void Done() {
        ShowCurrent();
        HideProgress();
        FHourGlass.reset();
    }

private:
    // The page of the last stored record's game, with that record's row scrolled into view.
    void ShowCurrent() {
        if (FCurrentKind == 0)
            return;
        // Changing the page runs PageChange, which also switches the boxes, the group title and
        // the sort buttons to this game.
        if (FForm.ActiveKind() != FCurrentKind)
            FForm.PageControl->setCurrentIndex(FCurrentKind == 3 ? 0 : 1);
        TGameView game = FForm.GetGameView(FCurrentKind);
        const int row = FLastRow[FCurrentKind == 3 ? 0 : 1];
        // The row was noted when the record was stored, so it is checked against the present row
        // count before an index is made from it.
        if (row >= 0 && row < game.Model->rowCount())
            game.View->scrollTo(game.Model->index(row, 0), QAbstractItemView::EnsureVisible);
        // Marks the record as shown; until another one is stored, further calls return at once and
        // leave the scroll position alone.
        FCurrentKind = 0;
    }

    void Refresh() {
        ShowCurrent();
        if (!FProgress) {
            // Shown over the bottom of the window only for an import long enough to need it.
            FProgress = new QProgressBar(&FForm);
            FProgress->setObjectName(QStringLiteral("ImportProgress"));
            FProgress->setFormat(QStringLiteral("%v / %m"));
            // The bar lies over the form outside any layout. In a window of 576 by 540 it starts
            // at 8, 510 and is 560 wide and 22 high.
            FProgress->setGeometry(8, FForm.height() - 30, FForm.width() - 16, 22);
        }
        // Line counts have 64 bits but a progress bar takes int. Both numbers are cut at INT_MAX,
        // so a huge file shows a full bar instead of a negative value.
        FProgress->setRange(0, static_cast<int>(std::min<int64_t>(FTotalLines, INT_MAX)));
        FProgress->setValue(static_cast<int>(std::min<int64_t>(FLinesRead, INT_MAX)));
        FProgress->show();
        FProgress->raise();
        // The import runs without returning to the event loop, where an ordinary update() would
        // wait. repaint() draws at once.
        FForm.GetGameView(FForm.ActiveKind()).View->viewport()->repaint();
        FProgress->repaint();
        // Restarted after painting, so the time spent on drawing does not count towards the next
        // interval.
        FClock.restart();
    }

    void HideProgress() {
        delete FProgress;
        // Cleared so that a second call deletes nothing and a later Refresh would make a new bar.
        FProgress = nullptr;
    }

    TInputForm& FForm;
    std::unique_ptr<THourGlass> FHourGlass;
    // Empty while a game has received no row; ImportFinished sorts and selects only in games that
    // have a value here.
    std::optional<int32_t> FLastOrder[2];
    // Becomes the undo step's list of draws, and may name a draw twice when the file does.
    std::vector<int32_t> FStoredOrders[2];
    int FLastRow[2] = {-1, -1};
    int FCurrentKind = 0; // game of a stored record not shown yet, 0 when none
    QElapsedTimer FClock;
    int64_t FLinesRead = 0;
    int64_t FTotalLines = 0;
    QProgressBar* FProgress = nullptr;
};

bool TInputForm::ImportFile(const QString& FileName, int Format) {
    if (FLink.ReadOnly())
        return false;
    // Either game may receive records.
    TUndoStep step = BeginChange(true, true);
    TImportView view(*this);
    // The leading :: selects the free function; without it the name would mean this member.
    const TImportResult result = ::ImportFile(
        FLink.History(), std::filesystem::path(QFile::encodeName(FileName).toStdString()), Format, &view);
    view.Done();
    // An import that stored nothing leaves the former undo step in force. One that stopped early
    // after storing something still becomes a step, so the part that went in can be taken back.
    if (result.Stored3 + result.Stored4 > 0) {
        for (int k = 0; k < 2; ++k) {
            // A game that received nothing loses its snapshot, so undoing leaves its list and
            // selection alone.
            if ((k == 0 ? result.Stored3 : result.Stored4) == 0)
                step.Before[k].reset();
            step.Orders[k] = view.StoredOrders(k == 0 ? 3 : 4);
        }
        EndChange(std::move(step));
    }
    return result.Completed;
}

bool TInputForm::ExportFile(const QString& FileName, int Format) {
    // Writes the history of the game in front, whatever rows are selected. It changes no record,
    // so it has no test for read-only use.
    return ::ExportFile(FLink.History(), ActiveKind(),
                        std::filesystem::path(QFile::encodeName(FileName).toStdString()), Format);
}

void TInputForm::OpenBtnClick() {
    // Ctrl and Alt held together turn the import command into an export, for the toolbar button
    // and the menu item alike, as both lead here.
    if (CtrlDown() && AltDown())
        DataExportClick();
    else
        DataImportClick();
}

void TInputForm::DataImportClick() {
    repaint();
    QFileDialog dialog(this);
    dialog.setWindowTitle(U("ﾃﾞｰﾀのｲﾝﾎﾟｰﾄ"));
    dialog.setNameFilters({U("ｻﾎﾟｰﾄされているﾌｧｲﾙ (*.wtd *.csv *.txt)"), U("ﾅﾝﾊﾞｰｽﾞ快走ﾃﾞｰﾀ形式ﾌｧｲﾙ(*.wtd)"),
                           U("ｶﾝﾏ区切りﾌｧｲﾙ(*.csv)"), U("ｽﾍﾟｰｽ区切りﾌｧｲﾙ(*.txt)")});
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    PrepareFileDialog(dialog, FSettings.Folder);
    const QString name = RunFileDialog(dialog);
    if (name.isEmpty())
        return;
    // Remembered before the format is checked, so the next dialog opens in this folder even when
    // the file is refused.
    FSettings.Folder = FolderOf(name);
    // The import that follows keeps the event loop waiting, so the area the dialog covered is
    // painted now.
    repaint();
    // The format comes from the file's name, not from the filter picked in the dialog. A negative
    // result means the name is not recognised, and the form just beeps.
    const int format = FormatOfFileName(std::filesystem::path(QFile::encodeName(name).toStdString()));
    if (format >= 0)
        ImportFile(name, format);
    else
        Messages().Beep();
}

void TInputForm::DataExportClick() {
    repaint();
    QFileDialog dialog(this);
    dialog.setWindowTitle(U("ﾃﾞｰﾀのｴｸｽﾎﾟｰﾄ"));
    dialog.setNameFilters({U("ｶﾝﾏ区切りﾌｧｲﾙ(*.csv)"), U("ｽﾍﾟｰｽ区切りﾌｧｲﾙ(*.txt)")});
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The format is taken from the name, so a name typed without an extension needs one: "draws"
    // becomes "draws.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The game's name, in the layout of the first filter.
    PrepareFileDialog(dialog, FSettings.Folder,
                      ActiveKind() == 3 ? U("ナンバーズ3.csv") : U("ナンバーズ4.csv"));
    const QString name = RunFileDialog(dialog);
    if (name.isEmpty())
        return;
    FSettings.Folder = FolderOf(name);
    repaint();
    const int format = FormatOfFileName(std::filesystem::path(QFile::encodeName(name).toStdString()));
    // Export accepts fewer formats than import: a name ending in .wtd can be read but not written,
    // so it gets a beep and no file is made.
    if (format == ifCsv || format == ifTxt)
        ExportFile(name, format);
    else
        Messages().Beep();
}
