/*
 * Checks predictions against past draws on a worker thread and shows the outcome as a summary, a
 * chart and a table that can be saved as CSV or PNG. Run turns the controls into a request, copies
 * the game's history and starts the worker. Progress and the end come back through FWatcher, and
 * RunFinished passes a usable result to ShowEvaluation, which shares one evaluation among the
 * window, the model and the chart. FRunning keeps a second run from starting, and FCancel is the
 * stop flag shared with the worker. Limits have to be set before spans, since the boxes cut values
 * to their range.
 */
#include "ui/evaluateform.h"

#include "analysis/pvalue.h"
#include "history/history.h"
#include "history/messages.h"
#include "resources/artwork.h"
#include "storage/fileio.h"
#include "storage/paths.h"
#include "storage/settings_store.h"
#include "ui/evaluatechart.h"
#include "ui/evaluatemodel.h"
#include "ui/filedialog.h"
#include "ui/mainlink.h"
#include "ui/platform.h"
#include "ui/rangegroup.h"
#include "ui/screenfit.h"
#include "ui/text.h"

#include <QAction>
#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPromise>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>
#include <filesystem>
#include <new>

namespace {
const char* const Caption = "予想の検証";
const char* const BadPredictType = "「予想するﾀｲﾌﾟ」が正しく認識できませんでした";
const char* const BadSpan = "「検証する回」の範囲が不正です";
const char* const WriteFailed = "ファイル「%1」に書き込めませんでした: %2";

// Records what an evaluation on a worker thread reports; the window shows it afterwards.
class TWorkerMessages : public TMessages {
public:
    // The three severities go into one list in the order they arrive, so the kind of a message is
    // lost; RunFinished shows them as warnings.
    void Warning(std::string_view text) override { Texts.emplace_back(text); }
    void Information(std::string_view text) override { Texts.emplace_back(text); }
    void Error(std::string_view text) override { Texts.emplace_back(text); }
    // Nobody can be asked from the worker, so the answer is fixed.
    TSaveAnswer AskSave(std::string_view) override { return TSaveAnswer::Cancel; }
    void Beep() override {}
    std::vector<std::string> Texts;
};

// Turns a ratio into a percentage with one decimal: 0.4567 gives "45.7%".
QString Percent(double ratio) {
    return QString::number(ratio * 100.0, 'f', 1) + QLatin1Char('%');
}

// Writes a whole file as the history files are written (FileIO::WriteWholeFile): a new file that takes
// the old one's place only once it is complete on disk, so that a failure leaves the old file as it was.
// False after the error message, which gives the failure in the program's own words.
bool WriteWholeFile(const QString& FileName, const QByteArray& bytes) {
    // The length is passed along with the data, because PNG bytes contain zeros that would end a
    // plain C string early.
    const int err =
        FileIO::WriteWholeFile(PathFromUtf8(FileName.toStdString()),
                               std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (err != 0) {
        // Both texts go into one arg call, which fills %1 and %2 in a single pass. Chained calls
        // would also replace a "%2" that happens to be part of the file name.
        Messages().Error(
            U(WriteFailed).arg(FileName, QString::fromStdString(FileIO::ErrorText(err))).toStdString());
        return false;
    }
    return true;
}

} // namespace

// Builds the heading from the request stored in the evaluation, not from the controls, so it still
// names the run shown after the user has picked something else. A type outside the list gives an
// empty name, and without draws the span is left out.
QString TEvaluateForm::EvaluationTitle(const TEvaluation& e) {
    const TEvaluateRequest& r = e.Request;
    const QStringList types = PredictTypeItems();
    QString title = U("予想の検証  ") + (r.Game == 1 ? U("ナンバーズ４") : U("ナンバーズ３")) + U("  ") +
                    types.value(r.PredictType);
    if (!e.Draws.empty())
        title += U("  第%1回～第%2回").arg(e.Draws.front().Order).arg(e.Draws.back().Order);
    return title + U("  1口 %1円").arg(GroupedYen(r.Price));
}

// Builds the suggested name in the same way as the title, from the stored request. Draws 100 to
// 199 add "_100-199" before the dot and the suffix, and an evaluation without draws gets no span.
QString TEvaluateForm::EvaluationFileName(const TEvaluation& e, const QString& Suffix) {
    const TEvaluateRequest& r = e.Request;
    QString name =
        U("検証_ナンバーズ%1_%2").arg(r.Game == 1 ? 4 : 3).arg(PredictTypeItems().value(r.PredictType));
    if (!e.Draws.empty())
        name += U("_%1-%2").arg(e.Draws.front().Order).arg(e.Draws.back().Order);
    return name + QLatin1Char('.') + Suffix;
}

// Composes the summary line by line: the stop notice, then the figures and a verdict on the hits,
// or a notice that nothing could be checked, and last the skipped draws. A cancelled run with some
// draws done still gets its figures, for the part that was evaluated. The verdict takes the first
// branch that fits, so a PValue of 0.03 passes the 0.01 test by and gives the milder text.
QString EvaluationSummary(const TEvaluation& e, bool Cancelled) {
    QStringList lines;
    if (Cancelled)
        lines << (e.Draws.empty() ? U("中止しました。")
                                  : U("中止しました (第%1回まで)。").arg(e.Draws.back().Order));
    if (e.Draws.empty()) {
        if (!Cancelled)
            lines << U("検証できる回がありませんでした。");
    } else {
        // Chance is measured against the same cost as the proposals: expected winnings of 45,000
        // yen on tickets for 100,000 yen give an expected balance of -55,000 yen.
        const double expectedBalance = e.ExpectedWon - static_cast<double>(e.Cost);
        lines << U("%1回で 的中 %2回 (偶然なら %3回、%4)、収支 %5円 (偶然なら %6円)")
                     .arg(GroupedNumber(static_cast<double>(e.Draws.size())), GroupedNumber(e.Hits),
                          GroupedNumber(e.ExpectedHits, 1), QString::fromStdString(PValueText(e.PValue)),
                          GroupedYen(static_cast<double>(e.Won - e.Cost)), GroupedYen(expectedBalance));
        lines << U("回収率 %1 (偶然なら %2)、購入 %3口 %4円、払戻 %5円")
                     .arg(Percent(e.Return()), Percent(e.ExpectedReturn()),
                          GroupedNumber(static_cast<double>(e.Tickets)),
                          GroupedYen(static_cast<double>(e.Cost)), GroupedYen(static_cast<double>(e.Won)));
        // Both tails of the hits with random tickets of the same kind: p is the chance of at least this
        // many, PLower of at most this many. Only a tail below 5 % says more or fewer than chance (the
        // two cannot both be: they add up to more than 1).
        if (e.PValue < 0.01)
            lines << U("偶然ではまず起こらないほど多く的中しています。");
        else if (e.PValue < 0.05)
            lines << U("偶然より多めに的中しています。");
        else if (e.PLower < 0.01)
            lines << U("偶然ではまず起こらないほど的中が少なくなっています。");
        else if (e.PLower < 0.05)
            lines << U("的中は偶然の期待より少なめです。");
        else
            lines << U("的中の数は偶然の範囲内です。");
        if (e.UnknownPayouts > 0)
            lines << U("配当の分からない的中 %1回 (0円として計算)").arg(GroupedNumber(e.UnknownPayouts));
    }
    // Outside the branch above on purpose: when no draw could be evaluated, the skipped ones with
    // their reasons are what explains the empty result.
    if (e.Skipped > 0) {
        QStringList kinds;
        for (const TWarningCount& w : e.Warnings)
            kinds << U("%1 %2回 (第%3回から)")
                         .arg(QString::fromStdString(w.Text), GroupedNumber(w.Draws))
                         .arg(w.FirstOrder);
        // The list of reasons is added after arg has run, so a percent sign in one of them is not
        // taken for a placeholder.
        lines << U("予想できなかった回 %1回: ").arg(GroupedNumber(e.Skipped)) + kinds.join(U("、"));
    }
    return lines.join(QLatin1Char('\n'));
}

TEvaluateForm::TEvaluateForm(TMainLink& link, QWidget* parent)
    : TWorkingForm(TWindow::Evaluate, link, parent) {
    // Shows the prepared dialog and returns the chosen path, or an empty string when it is
    // dismissed. ChooseFile goes through this member, so another function can be put in its place
    // to supply a name without a dialog.
    FChooseFile = [](QFileDialog& dialog) {
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    SetWorkingWindowFlags();
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The order matters: LoadSettings writes to PriceBox and reads the minimum size, and both come
    // from CreateComponents.
    CreateComponents();
    LoadSettings();
    ApplySettings();
    // Connected once, before the first setFuture, so that no early report is missed. The watcher
    // is reused for each run and lives in the window's thread, so these slots may touch widgets
    // although the reports start in the worker.
    connect(&FWatcher, &QFutureWatcher<TRunOutcome>::progressRangeChanged, Progress, &QProgressBar::setRange);
    connect(&FWatcher, &QFutureWatcher<TRunOutcome>::progressValueChanged, Progress, &QProgressBar::setValue);
    connect(&FWatcher, &QFutureWatcher<TRunOutcome>::finished, this, &TEvaluateForm::RunFinished);
}

TEvaluateForm::~TEvaluateForm() {
    // The worker only reads its own copy of the history; it is stopped and waited for before the window
    // it reports to goes.
    if (FCancel)
        FCancel->store(true);
    // Cut off first, so that RunFinished is not called on a window that is being destroyed. The
    // wait then lasts until the worker reaches its next progress call and finds the flag set.
    FWatcher.disconnect(this);
    FWatcher.waitForFinished();
    // The latest-draws edit reports its last editingFinished when it loses the focus as the window's
    // children go, after this class has gone: that report must not reach it.
    RangeGroup->RecentEdit()->disconnect(this);
}

// Presets the controls without starting a run. During a run the call does nothing, because the
// controls are locked and the running request has already been taken from them.
void TEvaluateForm::Start(const TEvaluateRequest& start) {
    if (!Running())
        SetStart(start);
}

// Builds the window from its three parts, then wires them together. The connections and the tab
// chain have to come after the parts, because those create the widgets the member pointers refer
// to.
void TEvaluateForm::CreateComponents() {
    setWindowTitle(U(Caption));
    setWindowIcon(WindowIcon());
    setObjectName(QStringLiteral("EvaluateForm"));
    setContextMenuPolicy(Qt::NoContextMenu);

    // The summary across the top, where it is read first and never scrolls away; below it the choices
    // on the left and the chart above the table on the right.
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(8);
    CreateSummary(central);
    rows->addWidget(SummaryLabel);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(10);
    QWidget* choices = CreateChoicePanel(central);
    columns->addWidget(choices);
    columns->addWidget(CreateResultPane(central), 1);
    rows->addLayout(columns, 1);

    // The activated signal comes from a choice by the user and not from setCurrentIndex. SetStart
    // can therefore set the box without GameChange running in between, and updates what depends on
    // it by itself.
    connect(NumChoiceBox, &QComboBox::activated, this, &TEvaluateForm::GameChange);
    RangeGroup->SetEnterTarget(RunBtn);
    connect(RangeGroup, &TRangeGroup::KindClicked, this, &TEvaluateForm::RangeKindChange);
    // The number of latest draws is part of the request from which the default span is worked out,
    // so finishing an edit there replaces the span, including one typed by hand.
    connect(RangeGroup->RecentEdit(), &QLineEdit::editingFinished, this, &TEvaluateForm::UpdateDefaultSpan);
    // The settings value follows the price shown, so that the settings dialog starts from it.
    connect(PriceBox, &QSpinBox::valueChanged, this, [this](int price) { FSettings.Price = price; });
    connect(RunBtn, &QPushButton::clicked, this, [this] { Run(); });
    connect(CancelBtn, &QPushButton::clicked, this, &TEvaluateForm::Cancel);
    connect(CsvBtn, &QPushButton::clicked, this, &TEvaluateForm::SaveCsvClick);
    connect(PngBtn, &QPushButton::clicked, this, &TEvaluateForm::SavePngClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TEvaluateForm::close);
    connect(Chart, &TEvaluateChart::DrawHovered, this, &TEvaluateForm::ShowHovered);
    // The chart's index serves directly as the table row, which holds as long as the chart and the
    // model show the same evaluation in the same order; ShowEvaluation sets both together.
    connect(Chart, &TEvaluateChart::DrawClicked, this, [this](int index) {
        DrawTable->selectRow(index);
        DrawTable->scrollTo(Model->index(index, 0), QAbstractItemView::PositionAtCenter);
    });

    QList<QWidget*> chain = {NumChoiceBox, PredictTypeBox};
    chain << RangeGroup->TabOrder() << FromOrderBox << ToOrderBox << PriceBox << RunBtn << CancelBtn << CsvBtn
          << PngBtn << EnvBtn << HelpBtn << CloseBtn << DrawTable;
    // Each call places one widget after its predecessor, so the pairs have to be linked from front
    // to back. The list order above is the tab order; a new control needs its place there.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    // Set before the settings are loaded, because LoadSettings raises a stored size to this
    // minimum.
    setMinimumSize(860, 600);
    // On a screen too small for that the summary keeps the height its text needs, the table gets
    // shorter, then the chart, down to their smallest (the chart's keeps its plot readable), and below
    // that the chart and the table scroll; the choices scroll on their own.
    FChoiceArea = InstallScreenFit(this, choices);
    // No horizontal bar is needed because FitChoiceArea widens the area when the vertical bar
    // appears. The filter below reports that bar's showing and hiding to eventFilter.
    FChoiceArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FChoiceArea->verticalScrollBar()->installEventFilter(this);
    FitChoiceArea();
}

void TEvaluateForm::FitChoiceArea() {
    // As wide as the choices, and by the scroll bar wider while it shows.
    const QScrollBar* bar = FChoiceArea->verticalScrollBar();
    // With choices 220 pixels wide and a bar of 16 the area becomes 236 wide, and 220 again once
    // the bar goes. Without the extra width the bar would cover part of the controls. isVisibleTo
    // asks about the bar within the area, so the answer also holds while the window itself is
    // hidden.
    FChoiceArea->setFixedWidth(FChoiceArea->widget()->width() +
                               (bar->isVisibleTo(FChoiceArea) ? bar->sizeHint().width() : 0));
}

// The choices on the left: game, type, range rule, span, price and the buttons.
QWidget* TEvaluateForm::CreateChoicePanel(QWidget* central) {
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    // Makes a caption whose & letter moves the focus to the control given as its buddy.
    auto label = [central](const char* name, const char* text, QWidget* buddy) {
        auto* l = new QLabel(U(text), central);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    // Makes a number box. The minimum width keeps a box created with the range 0 to 0 from being
    // as narrow as its single digit, before UpdateLimits gives it real draw numbers.
    auto spin = [](QWidget* parent, const char* name, int min, int max) {
        auto* box = new QSpinBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(min, max);
        box->setAccelerated(true);
        box->setMinimumWidth(84);
        return box;
    };
    NumChoiceBox = new QComboBox(central);
    NumChoiceBox->setObjectName(QStringLiteral("NumChoiceBox"));
    // The position in this list is the game number used in requests: 0 for the first entry and 1
    // for the second. Request, SetStart and UpdateLimits rely on this order.
    NumChoiceBox->addItems({U("ナンバーズ３"), U("ナンバーズ４")});
    PredictTypeBox = new QComboBox(central);
    PredictTypeBox->setObjectName(QStringLiteral("PredictTypeBox"));
    PredictTypeBox->addItems(PredictTypeItems());
    left->addWidget(label("NumChoiceLabel", "ﾅﾝﾊﾞｰｽﾞの種類(&N)：", NumChoiceBox));
    left->addWidget(NumChoiceBox);
    left->addWidget(label("PredictTypeLabel", "予想するﾀｲﾌﾟ(&T)：", PredictTypeBox));
    left->addWidget(PredictTypeBox);

    // Only the rules that end before each draw: the automatic range and the latest draws.
    TRangePolicy policy;
    policy.Automatic = true;
    // With the choice by draw numbers switched off, two kinds remain. That is why Request treats
    // whatever is not RecentKind as the automatic range.
    policy.Orders = false;
    policy.RecentBelowToMin = true;
    policy.WideLimits = true;
    policy.SilverUpDowns = true;
    policy.Layout = TRangeLayout::Below;
    RangeGroup = new TRangeGroup(policy, "RangeGroup", central);
    left->addWidget(RangeGroup);

    auto* spanGroup = new QGroupBox(U("検証する回："), central);
    spanGroup->setObjectName(QStringLiteral("SpanGroup"));
    auto* spanRow = new QHBoxLayout(spanGroup);
    // Both boxes start at 0 to 0 and get their real range from UpdateLimits once a game is set.
    FromOrderBox = spin(spanGroup, "FromOrderBox", 0, 0);
    ToOrderBox = spin(spanGroup, "ToOrderBox", 0, 0);
    auto* tilde = new QLabel(U("～"), spanGroup);
    tilde->setObjectName(QStringLiteral("SpanTilde"));
    spanRow->addWidget(FromOrderBox);
    spanRow->addWidget(tilde);
    spanRow->addWidget(ToOrderBox);
    spanRow->addStretch(1);
    left->addWidget(spanGroup);

    PriceBox = spin(central, "PriceBox", 1, MaxTicketPrice);
    PriceBox->setSuffix(U(" 円"));
    // The arrows move by 100 yen, but any amount from 1 up to the maximum can still be typed.
    PriceBox->setSingleStep(100);
    left->addWidget(label("PriceLabel", "1口の金額(&M)：", PriceBox));
    left->addWidget(PriceBox);

    auto* runRow = new QHBoxLayout;
    RunBtn = new QPushButton(ToolPicture(TToolPicture::Evaluate), U("検証(&R)"), central);
    RunBtn->setObjectName(QStringLiteral("RunBtn"));
    CancelBtn = new QPushButton(ToolPicture(TToolPicture::Delete), U("中止(&S)"), central);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setEnabled(false);
    for (QPushButton* b : {RunBtn, CancelBtn}) {
        // Lets Enter press the button that has the focus; outside a dialog a push button does not
        // do so by default.
        b->setAutoDefault(true);
        runRow->addWidget(b);
    }
    left->addSpacing(6);
    left->addLayout(runRow);
    Progress = new QProgressBar(central);
    Progress->setObjectName(QStringLiteral("Progress"));
    // An idle range of 0 to 1, because 0 to 0 would make the bar show a busy animation. SetRunning
    // uses that on purpose.
    Progress->setRange(0, 1);
    Progress->setValue(0);
    Progress->setVisible(false);
    left->addWidget(Progress);
    left->addStretch(1);
    CsvBtn = new QPushButton(ToolPicture(TToolPicture::Export), U("表をCSVで保存(&V)..."), central);
    CsvBtn->setObjectName(QStringLiteral("CsvBtn"));
    PngBtn = new QPushButton(ToolPicture(TToolPicture::Export), U("ｸﾞﾗﾌをPNGで保存(&G)..."), central);
    PngBtn->setObjectName(QStringLiteral("PngBtn"));
    // The window's settings page and its help, through the main window's actions (F1 as well).
    EnvBtn = new QPushButton(ToolPicture(TToolPicture::Settings), U("設定(&E)"), central);
    EnvBtn->setObjectName(QStringLiteral("EnvBtn"));
    HelpBtn = new QPushButton(ToolPicture(TToolPicture::Help), U("ﾍﾙﾌﾟ(&H)"), central);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    CloseBtn = new QPushButton(ToolPicture(TToolPicture::Close), U("閉じる(&C)"), central);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    for (QPushButton* b : {CsvBtn, PngBtn})
        left->addWidget(b);
    auto* windowRow = new QHBoxLayout;
    windowRow->addWidget(EnvBtn);
    windowRow->addWidget(HelpBtn);
    left->addLayout(windowRow);
    left->addWidget(CloseBtn);
    for (QPushButton* b : {CsvBtn, PngBtn, EnvBtn, HelpBtn, CloseBtn})
        b->setAutoDefault(true);
    QAction* settings = FLink.SettingsAction(TWindow::Evaluate);
    QAction* help = FLink.HelpAction(TWindow::Evaluate);
    // Adding the action to this window makes its shortcut work while this window is the active
    // one.
    addAction(help);
    connect(EnvBtn, &QPushButton::clicked, settings, &QAction::trigger);
    connect(HelpBtn, &QPushButton::clicked, help, &QAction::trigger);
    // The present state is copied once by hand, because the changed signal below reports later
    // changes and not the state at the time of connecting.
    EnvBtn->setEnabled(settings->isEnabled());
    connect(settings, &QAction::changed, EnvBtn,
            [this, settings] { EnvBtn->setEnabled(settings->isEnabled()); });
    // There is nothing to save yet; SetRunning enables both buttons after a run, provided an
    // evaluation exists.
    CsvBtn->setEnabled(false);
    PngBtn->setEnabled(false);
    auto* leftPanel = new QWidget(central);
    leftPanel->setObjectName(QStringLiteral("ChoicePanel"));
    // The controls were created as children of the central widget. Setting the layout here moves
    // them under this panel, so that they scroll and hide together with it.
    leftPanel->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    // A fixed width, from which FitChoiceArea derives the width of the scroll area around the
    // panel.
    leftPanel->setFixedWidth(220);
    return leftPanel;
}

// The summary of the evaluation in plain words, as high as its text needs at the window's width.
void TEvaluateForm::CreateSummary(QWidget* central) {
    SummaryLabel = new QLabel(central);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    // Plain text, so that characters such as < in a reported reason are shown as they are and not
    // read as markup.
    SummaryLabel->setTextFormat(Qt::PlainText);
    SummaryLabel->setWordWrap(true);
    SummaryLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SummaryLabel->setMargin(6);
    // Room for three lines, as many as most summaries have: the chart below moves only for a longer one.
    SummaryLabel->setMinimumHeight(3 * SummaryLabel->fontMetrics().lineSpacing() +
                                   2 * SummaryLabel->margin() + 2 * SummaryLabel->frameWidth());
    SummaryLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SummaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SummaryLabel->setText(U("［検証］ボタンを押すと、検証する回のそれぞれをその前の回までのデータで予想し、"
                            "実際の当選番号と配当、偶然に買った場合と比べます。"));
}

// The chart with the values under the cursor above the table of the draws, in a scroll area of their
// own that scrolls only where the pane is lower than the chart and the table at their smallest.
QWidget* TEvaluateForm::CreateResultPane(QWidget* central) {
    auto* area = new QScrollArea(central);
    area->setObjectName(QStringLiteral("ResultArea"));
    area->setFrameShape(QFrame::NoFrame);
    // The splitter fills the area as long as there is room. Below the splitter's minimum size it
    // stops shrinking and the area scrolls instead.
    area->setWidgetResizable(true);
    // The scroll area itself takes no focus, so tabbing goes from the buttons straight to the
    // table.
    area->setFocusPolicy(Qt::NoFocus);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("Splitter"));
    auto* chartPane = new QWidget(splitter);
    auto* chartBox = new QVBoxLayout(chartPane);
    chartBox->setContentsMargins(0, 0, 0, 0);
    chartBox->setSpacing(2);
    // At its smallest (its minimum size hint) the chart keeps a readable plot and its titles whole.
    Chart = new TEvaluateChart(chartPane);
    CursorLabel = new QLabel(chartPane);
    CursorLabel->setObjectName(QStringLiteral("CursorLabel"));
    CursorLabel->setTextFormat(Qt::PlainText);
    // Two lines: the values of the draw first, its board after them where the width runs out.
    CursorLabel->setWordWrap(true);
    CursorLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The height is fixed so that the chart does not jump while the mouse moves over it and the
    // text changes between empty, one line and two.
    CursorLabel->setFixedHeight(2 * CursorLabel->fontMetrics().lineSpacing() + 4);
    chartBox->addWidget(Chart, 1);
    chartBox->addWidget(CursorLabel);
    DrawTable = new QTableView(splitter);
    DrawTable->setObjectName(QStringLiteral("DrawTable"));
    Model = new TEvaluationModel(this);
    DrawTable->setModel(Model);
    DrawTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    DrawTable->setSelectionMode(QAbstractItemView::SingleSelection);
    DrawTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DrawTable->verticalHeader()->hide();
    DrawTable->verticalHeader()->setDefaultSectionSize(DrawTable->fontMetrics().height() + 6);
    // At its smallest the titles and two rows.
    DrawTable->setMinimumHeight(DrawTable->horizontalHeader()->sizeHint().height() +
                                2 * DrawTable->verticalHeader()->defaultSectionSize() +
                                DrawTable->horizontalScrollBar()->sizeHint().height() +
                                2 * DrawTable->frameWidth());
    DrawTable->horizontalHeader()->setStretchLastSection(false);
    DrawTable->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // FitColumns has to follow the width of the viewport, which changes with the window and also
    // when the vertical scroll bar comes or goes.
    DrawTable->viewport()->installEventFilter(this);
    // A reset means new contents, so the widths are measured again. The direct call below covers
    // the empty table, for which no reset has been reported yet.
    connect(Model, &QAbstractItemModel::modelReset, this, &TEvaluateForm::MeasureColumns);
    MeasureColumns();
    splitter->addWidget(chartPane);
    splitter->addWidget(DrawTable);
    // Of 100 extra pixels in height the chart gets 60 and the table 40. The factors go by
    // position, so the chart pane has to be added first.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);
    area->setWidget(splitter);
    return area;
}

// Works out the narrowest width at which each column shows its title and its longest value whole,
// and keeps it in FColumnWidths. FitColumns then applies the widths. Running through the draws
// once here spares a measurement of every cell on each resize.
void TEvaluateForm::MeasureColumns() {
    const QFontMetrics cells(DrawTable->font());
    const QFontMetrics titles(DrawTable->horizontalHeader()->font());
    const int margin =
        2 * (DrawTable->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DrawTable) + 1);
    // The widest text of each column: the titles, and the longest values the draws can show. Digits
    // have one width in the fonts used, so the longest text with its digits made "0" measures it.
    QString widest[TEvaluationModel::ColumnCount] = {QStringLiteral("00000"),
                                                     QStringLiteral("0000"),
                                                     QString(),
                                                     QStringLiteral("00"),
                                                     U("○"),
                                                     QString(),
                                                     QString(),
                                                     QString()};
    qsizetype board = 0;
    // Compares the number of characters, not pixels, which is cheap enough to do for each draw;
    // the pixel width is taken once per column at the end.
    auto longer = [](QString& current, const QString& text) {
        if (text.size() > current.size())
            current = text;
    };
    if (const TEvaluation* e = Model->Evaluation()) {
        for (const TEvaluatedDraw& d : e->Draws) {
            qsizetype length = 0;
            for (const std::string& number : d.Board)
                length += static_cast<qsizetype>(number.size());
            // Boards are compared by their total number of digits, and the text is put together
            // just for a new longest one. An equally long board changes nothing, so the first of
            // them is the one measured.
            if (length > board) {
                // The longest board as the table writes it, one number in the brackets of a hit.
                board = length;
                QStringList numbers;
                for (const std::string& number : d.Board)
                    numbers << QString::fromStdString(number);
                if (!numbers.isEmpty())
                    numbers.front() = QLatin1Char('[') + numbers.front() + QLatin1Char(']');
                widest[TEvaluationModel::cBoard] = numbers.join(QLatin1Char(' '));
            }
            longer(widest[TEvaluationModel::cOrder], QString::number(d.Order));
            longer(widest[TEvaluationModel::cTickets], GroupedNumber(d.Tickets));
            longer(widest[TEvaluationModel::cWon], GroupedYen(static_cast<double>(d.Won)));
            longer(widest[TEvaluationModel::cBalance], GroupedYen(static_cast<double>(d.Balance)));
            longer(widest[TEvaluationModel::cExpected], GroupedYen(d.ExpectedBalance));
        }
    }
    // Keeps the column wide enough for this marker even when the amounts are shorter, such as "0".
    longer(widest[TEvaluationModel::cWon], QStringLiteral("***"));
    std::array<int, TEvaluationModel::ColumnCount>& widths = FColumnWidths;
    for (int c = 0; c < TEvaluationModel::ColumnCount; ++c) {
        QString text = widest[c];
        // Digits become zeros and signs and commas stay, so "-1,234" is measured as "-0,000". The
        // result then does not depend on which digits the longest value happens to have.
        for (QChar& ch : text)
            if (ch.isDigit())
                ch = QLatin1Char('0');
        const int content = cells.horizontalAdvance(text) + margin + 2;
        const int title =
            titles.horizontalAdvance(Model->headerData(c, Qt::Horizontal).toString()) + margin + 8;
        // The wider of content and title counts; the title gets a little more room than the cells.
        widths[static_cast<size_t>(c)] = std::max(content, title);
    }
    FitColumns();
}

// Applies the measured widths and gives what is left of the viewport to the board column. It works
// on a copy, so that FColumnWidths keeps the measured minimum and the board can shrink again when
// the window does.
void TEvaluateForm::FitColumns() {
    std::array<int, TEvaluationModel::ColumnCount> widths = FColumnWidths;
    int others = 0;
    for (int c = 0; c < TEvaluationModel::ColumnCount; ++c)
        if (c != TEvaluationModel::cBoard)
            others += widths[static_cast<size_t>(c)];
    int& board = widths[TEvaluationModel::cBoard];
    // With a viewport of 800 and other columns of 500 together, a board measured at 200 becomes
    // 300. In a viewport of 600 it stays at 200, and the table scrolls sideways.
    board = std::max(board, DrawTable->viewport()->width() - others);
    QHeaderView* header = DrawTable->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Columns that already have their width are left alone, so a resize that changes nothing
    // causes no new layout.
    for (int c = 0; c < TEvaluationModel::ColumnCount; ++c)
        if (header->sectionSize(c) != widths[static_cast<size_t>(c)])
            header->resizeSection(c, widths[static_cast<size_t>(c)]);
}

// Watches the table's viewport and the choices' scroll bar, and adjusts widths without consuming
// the event. The null test is needed because the viewport is watched before CreateComponents has
// set FChoiceArea.
bool TEvaluateForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DrawTable->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    if (FChoiceArea && watched == FChoiceArea->verticalScrollBar() &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        FitChoiceArea();
    return TWorkingForm::eventFilter(watched, event);
}

// ---- Settings ----

void TEvaluateForm::LoadSettings() {
    TRegIniFile store;
    ReadSettings(store, QString::fromLatin1(EvaluateSettingsSection), EvaluateSettingsTable, FSettings);
    // A stored price can be out of range: 0 becomes 1, and a value that is too large becomes
    // MaxTicketPrice.
    FSettings.Price = std::clamp(FSettings.Price, 1, MaxTicketPrice);
    // With DefSize set, the size comes from the table of defaults and the stored one is ignored,
    // though it stays in FSettings.
    const TEvaluateSettings designed = DefaultSettings(EvaluateSettingsTable);
    const int width = FSettings.DefSize ? designed.Width : FSettings.Width;
    const int height = FSettings.DefSize ? designed.Height : FSettings.Height;
    // A stored size below the minimum is raised to it. The size is set first, so the window
    // already has it when PlaceWindow is called.
    resize(std::max(width, minimumWidth()), std::max(height, minimumHeight()));
    PlaceWindow(this, FSettings.DefPos, FSettings.Left, FSettings.Top);
    PriceBox->setValue(FSettings.Price);
}

// Takes the price, size and position from the live window. The remaining fields, such as the
// export folder that ChooseFile updates, are written as they stand in FSettings.
void TEvaluateForm::SaveSettings() {
    FSettings.Price = PriceBox->value();
    FSettings.Width = width();
    FSettings.Height = height();
    FSettings.Left = x();
    FSettings.Top = y();
    TRegIniFile store;
    WriteSettings(store, QString::fromLatin1(EvaluateSettingsSection), EvaluateSettingsTable, FSettings);
}

void TEvaluateForm::ApplySettings() {
    // Clamped again here, because FSettings can have been changed since it was loaded. The box
    // then writes the clamped price back through its valueChanged connection.
    PriceBox->setValue(std::clamp(FSettings.Price, 1, MaxTicketPrice));
}

// ---- Controls ----

void TEvaluateForm::SetStart(const TEvaluateRequest& start) {
    // Each step builds on the one before: the type list depends on the game, the type is chosen
    // from that list, and the default span is worked out from all the choices made here.
    NumChoiceBox->setCurrentIndex(start.Game == 1 ? 1 : 0);
    UpdateTypeList(NumChoiceBox->currentIndex());
    const int type = start.PredictType;
    // A type the list does not have, including -1, falls back to the first entry.
    PredictTypeBox->setCurrentIndex(type >= 0 && type < PredictTypeBox->count() ? type : 0);
    const int kind = start.RangeKind == prRecent ? RecentKind : AutomaticKind;
    RangeGroup->SetKind(kind);
    RangeGroup->UpdateControls(kind);
    // The two zeros stand for the first and last draw of a range, which this window does not
    // offer.
    RangeGroup->SetValues(0, 0, start.RecentOrder);
    UpdateLimits();
    UpdateDefaultSpan();
}

// Reads the controls as they are, without checking them; Run does the checks. UpdateDefaultSpan
// calls it as well, at a moment when the two span boxes may still hold old values.
TEvaluateRequest TEvaluateForm::Request() const {
    TEvaluateRequest r;
    r.Game = NumChoiceBox->currentIndex() == 1 ? 1 : 0;
    r.PredictType = PredictTypeBox->currentIndex();
    r.RangeKind = RangeGroup->Kind() == RecentKind ? prRecent : prAutomatic;
    int start = 0, end = 0;
    // Start and end are read because the call asks for them, and are then dropped; the number of
    // latest draws is what goes into the request.
    RangeGroup->Read(false, start, end, r.RecentOrder);
    r.FromOrder = FromOrderBox->value();
    r.ToOrder = ToOrderBox->value();
    r.Price = PriceBox->value();
    return r;
}

// A new game brings its own types and its own draws, so the list, the limits and the span are
// renewed in that order.
void TEvaluateForm::GameChange() {
    UpdateTypeList(NumChoiceBox->currentIndex());
    UpdateLimits();
    UpdateDefaultSpan();
}

// The limits depend on the game and not on the kind of range, so just the span is worked out anew.
void TEvaluateForm::RangeKindChange(int kind) {
    RangeGroup->UpdateControls(kind);
    UpdateDefaultSpan();
}

void TEvaluateForm::UpdateTypeList(int Game) {
    UpdateTypeItems(PredictTypeBox, Game);
}

// Fits the span boxes and the range group to the draws the game has now. The flag selects the
// variant of the range group's update meant for a window that is becoming active.
void TEvaluateForm::UpdateLimits(bool activation) {
    const int game = NumChoiceBox->currentIndex() == 1 ? 1 : 0;
    const TNumList& list = FLink.History().ListOfGame(game);
    const int oldest = list.Empty() ? 0 : list[0]->Order;
    const int newest = list.Empty() ? 0 : list.Last()->Order;
    // Narrowing the range also cuts the values: with a newest draw of 950, a box showing 1000
    // changes to 950. An empty list gives 0 to 0.
    FromOrderBox->setRange(oldest, newest);
    ToOrderBox->setRange(oldest, newest);
    if (activation)
        RangeGroup->ActivationLimits(FLink.History(), game);
    else
        RangeGroup->UpdateLimits(FLink.History(), game);
}

void TEvaluateForm::UpdateDefaultSpan() {
    const TNumList& list = FLink.History().ListOfGame(NumChoiceBox->currentIndex() == 1 ? 1 : 0);
    int32_t from = 0, to = 0;
    // When no default span can be found, the newest draw alone is proposed, or 0 when the game has
    // no draws.
    if (!DefaultEvaluateSpan(FLink.History(), Request(), DefaultEvaluateDraws, from, to))
        from = to = list.Empty() ? 0 : list.Last()->Order;
    // setValue cuts to the box's current range, so UpdateLimits must have run for this game
    // before.
    FromOrderBox->setValue(from);
    ToOrderBox->setValue(to);
}

// ---- Running ----

bool TEvaluateForm::Run() {
    // The checks below go from the controls to the copy of the history, and nothing is locked
    // until they have passed. A false result therefore leaves the window as it was, apart from the
    // focus and a corrected count. True means that the run has started; its outcome comes later
    // through RunFinished.
    if (FRunning)
        return false;
    // The number of latest draws within its limits, or a warning when it is no number.
    if (!RangeGroup->Clamp()) {
        RangeGroup->RecentEdit()->setFocus();
        return false;
    }
    // Read after Clamp, which may have changed the number of latest draws.
    const TEvaluateRequest request = Request();
    // A combo box without a current entry reports -1.
    if (request.PredictType < 0) {
        Messages().Warning(BadPredictType);
        PredictTypeBox->setFocus();
        return false;
    }
    // Equal numbers are allowed and check a single draw.
    if (request.FromOrder > request.ToOrder) {
        Messages().Warning(BadSpan);
        FromOrderBox->setFocus();
        return false;
    }
    // The worker evaluates a copy of the game's history: the data-entry window may change the real one
    // meanwhile.
    auto history = std::make_shared<THistory>();
    try {
        CopyGameHistory(FLink.History(), request.Game, *history);
    } catch (const std::bad_alloc&) {
        Messages().Warning(HistoryText::OutOfMemory);
        return false;
    }
    // Each run gets a new flag, since one left set by an earlier stop would end this run at its
    // first report. The worker holds its own share, so the flag outlives the reset in RunFinished.
    FCancel = std::make_shared<std::atomic<bool>>(false);
    SetRunning(true);
    // The worker captures the history, the request and the flag by value and nothing of the
    // window, so it never touches a widget. The reports travel through the promise.
    FWatcher.setFuture(
        QtConcurrent::run([history, request, cancel = FCancel](QPromise<TRunOutcome>& promise) {
            TRunOutcome outcome;
            TWorkerMessages messages;
            // Has to be in place before Evaluate and last beyond the handlers, so that messages
            // raised there are collected in the list as well.
            TScopedMessages scope(messages);
            try {
                outcome.Result = std::make_shared<TEvaluation>();
                bool ranged = false;
                outcome.End = Evaluate(*history, request, *outcome.Result, [&](int done, int total) {
                    // The total becomes known with the first report, so the range is set then,
                    // once. Until that moment the bar shows the busy state set by SetRunning.
                    if (!ranged) {
                        promise.setProgressRange(0, total);
                        ranged = true;
                    }
                    promise.setProgressValue(done);
                    // False asks Evaluate to stop, so a stop request takes effect at the next
                    // report and not in the middle of a step.
                    return !cancel->load();
                });
            } catch (const std::bad_alloc&) {
                Messages().Warning(HistoryText::OutOfMemory);
                outcome.End = TEvaluateEnd::Failed;
            } catch (const std::exception& e) {
                // Reported on the window's thread like every other message, instead of ending the program.
                Messages().Error(e.what());
                outcome.End = TEvaluateEnd::Failed;
            }
            // Moved after the handlers, so that a message about a failure is part of the outcome
            // too.
            outcome.Messages = std::move(messages.Texts);
            // A result is added after a failure as well, because RunFinished reads one without
            // asking whether it exists.
            promise.addResult(std::move(outcome));
        }));
    return true;
}

// Sets the flag and returns at once. The window stays in its running state until the worker has
// ended and RunFinished resets it, so a second press does no harm.
void TEvaluateForm::Cancel() {
    if (FRunning && FCancel)
        FCancel->store(true);
}

// Switches the window between running and idle. Run calls it before the worker starts, and
// RunFinished after the new evaluation is in place.
void TEvaluateForm::SetRunning(bool running) {
    FRunning = running;
    // The button that stays usable gets the focus before the others are disabled: a disabled control
    // would hand the focus on along the tab chain, and the scroll area would scroll to where it lands.
    QPushButton* next = running ? CancelBtn : RunBtn;
    next->setEnabled(true);
    // At the start the focus always moves to the stop button. At the end it moves to the run
    // button if the stop button, about to be disabled, still has it.
    if (running || CancelBtn->hasFocus())
        next->setFocus();
    for (QWidget* w : {static_cast<QWidget*>(NumChoiceBox), static_cast<QWidget*>(PredictTypeBox),
                       static_cast<QWidget*>(FromOrderBox), static_cast<QWidget*>(ToOrderBox),
                       static_cast<QWidget*>(PriceBox), static_cast<QWidget*>(RunBtn)})
        w->setEnabled(!running);
    RangeGroup->SetLocked(running);
    CancelBtn->setEnabled(running);
    // Depends on the evaluation held and not on how the last run ended: after a failed run the
    // earlier result is still shown and can be saved again.
    CsvBtn->setEnabled(!running && FEvaluation != nullptr);
    PngBtn->setEnabled(!running && FEvaluation != nullptr);
    if (running) {
        // A range of 0 to 0 shows the busy animation, until the worker's first report brings the
        // real total.
        Progress->setRange(0, 0);
        Progress->setValue(0);
    }
    Progress->setVisible(running);
}

void TEvaluateForm::RunFinished() {
    TRunOutcome outcome = FWatcher.result();
    // A stop requested after the last report leaves End as it was but still counts as cancelled,
    // so the flag is read here, before it is released in the next statement.
    const bool cancelled = outcome.End == TEvaluateEnd::Cancelled || (FCancel && FCancel->load());
    FCancel.reset();
    for (const std::string& text : outcome.Messages)
        Messages().Warning(text);
    // A failed run shows nothing new and leaves the earlier evaluation in the window.
    if (outcome.End != TEvaluateEnd::Failed && outcome.Result)
        ShowEvaluation(std::move(outcome.Result), cancelled);
    // Comes after ShowEvaluation, because the save buttons are enabled according to FEvaluation.
    SetRunning(false);
    RunBtn->setFocus();
    // Sent last, so that receivers find the window idle and the new result already shown.
    emit Finished();
}

// Hands one shared, constant evaluation to the summary, the table and the chart, so nothing is
// copied and their indexes agree. FEvaluation is set first, because the chart can send DrawHovered
// with -1 while it takes the new data, and ShowHovered looks at this member.
void TEvaluateForm::ShowEvaluation(std::shared_ptr<const TEvaluation> evaluation, bool cancelled) {
    FEvaluation = std::move(evaluation);
    SummaryLabel->setText(EvaluationSummary(*FEvaluation, cancelled));
    Model->SetEvaluation(FEvaluation);
    Chart->SetEvaluation(FEvaluation);
    CursorLabel->clear();
}

// Writes the values of the draw under the mouse below the chart. An index of -1, sent when the
// mouse is off the plot, clears the line.
void TEvaluateForm::ShowHovered(int index) {
    if (index < 0 || !FEvaluation) {
        CursorLabel->clear();
        return;
    }
    const TEvaluatedDraw& d = FEvaluation->Draws[static_cast<size_t>(index)];
    QStringList board;
    for (const std::string& number : d.Board)
        board << QString::fromStdString(number);
    // Stays empty for a miss, so that part of the line disappears. A negative amount marks a hit
    // whose payout is unknown, and is put into words instead of being shown as a number.
    QString won;
    if (d.Hit())
        won =
            d.Won < 0 ? U("的中 (配当不明)  ") : U("的中 %1円  ").arg(GroupedYen(static_cast<double>(d.Won)));
    // The draw number fills %1 and the following call fills %2 to %7 in one pass. The deviation is
    // doubled to match the edges of the band in the chart: a sigma of 1,500 is shown as 3,000.
    CursorLabel->setText(U("第%1回  当選 %2  %3収支 %4円  偶然なら %5円 (±2σ %6円)  予想 %7")
                             .arg(d.Order)
                             .arg(Model->FigText(d.Fig), won, GroupedYen(static_cast<double>(d.Balance)),
                                  GroupedYen(d.ExpectedBalance), GroupedYen(2 * d.BalanceSigma),
                                  board.join(QLatin1Char(' '))));
}

// ---- Window ----

void TEvaluateForm::closeEvent(QCloseEvent* event) {
    // Closing stops a run; the window only hides and keeps what it shows.
    Cancel();
    // By now the stop has merely been requested; the worker may still be running while the window
    // closes, and RunFinished then follows as usual.
    TWorkingForm::closeEvent(event);
}

// Refreshes the limits when the window becomes active, but not during a run, whose span is fixed.
// The span is cut to the new limits and not proposed anew, so a choice typed by the user survives
// a switch between windows.
void TEvaluateForm::changeEvent(QEvent* event) {
    TWorkingForm::changeEvent(event);
    // The limits follow what the data-entry window changed meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !FRunning)
        UpdateLimits(true);
}

// ---- Export ----

QString TEvaluateForm::ChooseFile(const QString& title, const QString& filter, const QString& suffix) {
    // Asks for a target file and returns its path, or an empty string when the user gives up. The
    // suggested name describes the evaluation shown, and the suffix is added to a name typed
    // without one.
    QFileDialog dialog(this);
    dialog.setWindowTitle(title);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    PrepareFileDialog(dialog, FSettings.Folder,
                      FEvaluation ? EvaluationFileName(*FEvaluation, suffix) : QString());
    const QString name = FChooseFile(dialog);
    // The folder is remembered when a file was chosen; a dismissed dialog leaves the old one.
    // SaveSettings stores it with the other settings.
    if (!name.isEmpty())
        FSettings.Folder = FolderOf(name);
    return name;
}

void TEvaluateForm::SaveCsvClick() {
    const QString name = ChooseFile(U("表の保存"), U("ｶﾝﾏ区切りﾌｧｲﾙ(*.csv)"), QStringLiteral("csv"));
    if (!name.isEmpty())
        ExportCsv(name);
}

void TEvaluateForm::SavePngClick() {
    const QString name = ChooseFile(U("ｸﾞﾗﾌの保存"), U("PNG画像(*.png)"), QStringLiteral("png"));
    if (!name.isEmpty())
        ExportPng(name);
}

bool TEvaluateForm::ExportCsv(const QString& FileName) {
    QByteArray bytes("\xEF\xBB\xBF"); // UTF-8 with its mark, so that spreadsheets read the titles right
    // The whole table is gathered in memory first, because WriteWholeFile takes the complete
    // contents at once. Lines end in CR LF, including the last one.
    for (const QString& line : Model->CsvLines())
        bytes += line.toUtf8() + "\r\n";
    return WriteWholeFile(FileName, bytes);
}

bool TEvaluateForm::ExportPng(const QString& FileName) {
    // The chart is taken as it looks in the window, so the picture follows its present size and
    // screen scaling.
    const QPixmap chart = Chart->grab();
    // The title in a strip above the chart, in the chart's colours.
    QFont font = Chart->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int strip = metrics.height() + 12;
    const QSize size(Chart->width(), Chart->height() + strip);
    // The picture is made in device pixels. A chart of 600 by 300 with a strip of 28 gives 600 by
    // 328, and on a screen with a ratio of 2 the image has 1200 by 656.
    QImage picture(size * chart.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter below works in the same units as the widgets, and font and
    // chart keep their sizes.
    picture.setDevicePixelRatio(chart.devicePixelRatio());
    // A new image holds undefined pixels, so it is filled before anything is drawn.
    picture.fill(Chart->palette().color(QPalette::Window));
    {
        // The block ends the painter before the image is saved; the drawing has to be finished by
        // then.
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Chart->palette().color(QPalette::WindowText));
        const QRect titleArea(8, 0, size.width() - 16, strip);
        painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(FEvaluation ? EvaluationTitle(*FEvaluation) : QString(),
                                            Qt::ElideRight, titleArea.width()));
        painter.drawPixmap(0, strip, chart);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoded into memory and not straight into the file, so a failure here leaves an existing
    // file untouched. The encoder supplies no system error code, so the message uses the one for
    // lack of memory.
    if (!picture.save(&buffer, "PNG")) {
        Messages().Error(
            U(WriteFailed).arg(FileName, QString::fromStdString(FileIO::ErrorText(ENOMEM))).toStdString());
        return false;
    }
    return WriteWholeFile(FileName, bytes);
}
