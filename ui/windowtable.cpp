/*
 * Ties each window to its class, settings page, picture, hint and help topic in one table, and
 * makes the shared tool bar actions from it. ClassOf turns a form type and a page type into four
 * plain functions, so a caller can make windows and copy settings without knowing the concrete
 * classes. TWindowActions walks the rows once; its actions call the link when triggered. Their
 * enabled state is only as fresh as the last Update, which has to be called again when the link's
 * answers change.
 */
#include "ui/windowtable.h"

#include "ui/analyzeform.h"
#include "ui/analyzepage.h"
#include "ui/evaluateform.h"
#include "ui/evaluatepage.h"
#include "ui/inputform.h"
#include "ui/inputpage.h"
#include "ui/mainlink.h"
#include "ui/predictform.h"
#include "ui/predictpage.h"
#include "ui/text.h"
#include "ui/ticketsform.h"
#include "ui/ticketspage.h"

#include <QAction>
#include <QKeySequence>

#include <stdexcept>

namespace {
// The window class TForm with its page class TPage: the page edits a copy of the value the window's
// Settings() gives and SetSettings takes.
template <class TForm, class TPage>
constexpr TWindowClass ClassOf = {
    [](TMainLink& link) -> std::unique_ptr<TWorkingForm> { return std::make_unique<TForm>(link); },
    []() -> std::unique_ptr<TSettingsPage> { return std::make_unique<TPage>(); },
    [](const TWorkingForm& form, TSettingsPage& page) {
        // The form's class is checked at run time, but the page is cast unchecked: it has to come
        // from CreatePage of the same row.
        const auto* window = dynamic_cast<const TForm*>(&form);
        if (window)
            static_cast<TPage&>(page).Value = window->Settings();
        return window != nullptr;
    },
    [](const TSettingsPage& page, TWorkingForm& form) {
        // A form of another class is left as it is, and the caller is not told.
        if (auto* window = dynamic_cast<TForm*>(&form))
            window->SetSettings(static_cast<const TPage&>(page).Value);
    },
};

// The empty braces of the main window leave its four functions null, so a caller must not call
// them for that row. Page numbers are stated, not derived from the position: Evaluate stands at
// index 4 but opens page 5.
const TWindowRow Rows[] = {
    {TWindow::Main, "Main", {}, TToolPicture::Main, "ﾒｲﾝﾌｫｰﾑへ", nullptr, 0, 0, "全般"},
    {TWindow::Input, "Input", ClassOf<TInputForm, TInputPage>, TToolPicture::Input, "ﾃﾞｰﾀ入力ﾌｫｰﾑへ",
     "InputBtn", 1001, 1, "ﾃﾞｰﾀ入力"},
    {TWindow::Analyze, "Analyze", ClassOf<TAnalyzeForm, TAnalyzePage>, TToolPicture::Analyze,
     "ﾃﾞｰﾀ分析ﾌｫｰﾑへ", "AnalyzeBtn", 1002, 2, "ﾃﾞｰﾀ分析"},
    {TWindow::Predict, "Predict", ClassOf<TPredictForm, TPredictPage>, TToolPicture::Predict,
     "結果予想ﾌｫｰﾑへ", "PredictBtn", 1003, 3, "結果予想"},
    {TWindow::Evaluate, "Evaluate", ClassOf<TEvaluateForm, TEvaluatePage>, TToolPicture::Evaluate,
     "予想の検証ﾌｫｰﾑへ", nullptr, 1004, 5, "予想の検証"},
    {TWindow::Tickets, "Tickets", ClassOf<TTicketsForm, TTicketsPage>, TToolPicture::Tickets,
     "購入記録ﾌｫｰﾑへ", nullptr, 1005, 6, "購入記録"},
};

const char* const SettingsHint = "設定ﾀﾞｲｱﾛｸﾞ";
const char* const HelpHint = "ﾍﾙﾌﾟ";
} // namespace

std::span<const TWindowRow> WindowTable() {
    return Rows;
}

// Throws for a window without a row, while WindowName falls back to a text, so it can be used in a
// message without failing.
const TWindowRow& WindowRow(TWindow window) {
    for (const TWindowRow& row : Rows)
        if (row.Window == window)
            return row;
    throw std::logic_error("a window without a row in the window table");
}

const char* WindowName(TWindow window) {
    for (const TWindowRow& row : Rows)
        if (row.Window == window)
            return row.Name;
    return "?";
}

// The link is kept by reference and has to outlive the actions. The constructor ends with Update,
// so the link must already be able to answer CanOpenWindow and CanShowLarkDlg.
TWindowActions::TWindowActions(TMainLink& link, QObject* parent) : QObject(parent), FLink(link) {
    for (const TWindowRow& row : Rows) {
        const TWindow window = row.Window;
        auto* open = new QAction(ToolPicture(row.Picture), U(row.Hint), this);
        open->setObjectName(QStringLiteral("Open%1").arg(QString::fromLatin1(WindowName(window))));
        connect(open, &QAction::triggered, this, [this, window] {
            if (window == TWindow::Main)
                FLink.ShowMainWindow();
            else
                FLink.OpenWindow(window);
        });
        FWindow[window] = open;

        auto* settings = new QAction(ToolPicture(TToolPicture::Settings), U(SettingsHint), this);
        const int page = row.Page;
        connect(settings, &QAction::triggered, this, [this, page] {
            // Asked again at the click, since the answer may have changed after the last Update.
            if (FLink.CanShowLarkDlg())
                FLink.ShowLarkDlg(page);
        });
        FSettings[window] = settings;

        auto* help = new QAction(ToolPicture(TToolPicture::Help), U(HelpHint), this);
        // Every help action has the same key. Qt's default shortcut context is the window, so the
        // key triggers the action whose tool bar stands in the active window; two of them in one
        // window would make it ambiguous.
        help->setShortcuts(QKeySequence::HelpContents);
        const int topic = row.HelpTopic;
        connect(help, &QAction::triggered, this, [this, topic] { FLink.ShowHelp(topic); });
        FHelp[window] = help;
    }
    Update();
}

QAction* TWindowActions::Window(TWindow window) const {
    // A window without a row makes at() throw std::out_of_range.
    return FWindow.at(window);
}

QAction* TWindowActions::Settings(TWindow own) const {
    return FSettings.at(own);
}

QAction* TWindowActions::Help(TWindow own) const {
    return FHelp.at(own);
}

void TWindowActions::Update() {
    // The main window's action stays enabled without the link being asked. Help actions are not
    // touched here.
    for (const auto& [window, action] : FWindow)
        action->setEnabled(window == TWindow::Main || FLink.CanOpenWindow(window));
    for (const auto& [window, action] : FSettings)
        action->setEnabled(FLink.CanShowLarkDlg());
}
