#include "ui/mainform.h"

#include "history/messages.h"
#include "resources/artwork.h"
#include "storage/settings_store.h"
#include "ui/filedialog.h"
#include "ui/helpviewer.h"
#include "ui/larkdlg.h"
#include "ui/mainpage.h"
#include "ui/platform.h"
#include "ui/text.h"
#include "ui/windowtable.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <new>

namespace {
void reportError(const std::exception& e) {
    Messages().Error(e.what());
}

QToolButton* largeButton(QWidget* parent, const char* name, const char* caption, TPicture picture) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(U(caption));
    b->setIcon(ToolIcon(picture, 32));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFixedSize(80, 80);
    b->setFocusPolicy(Qt::StrongFocus);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

QPushButton* smallButton(QWidget* parent, const char* name, const char* caption, TToolPicture picture) {
    auto* b = new QPushButton(ToolPicture(picture), U(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIconSize(QSize(18, 18));
    b->setMinimumWidth(96);
    b->setAutoDefault(false);
    return b;
}
} // namespace

TMainForm::TMainForm(std::filesystem::path dataFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      FHistory(std::make_unique<THistory>()), FFiles(std::move(dataFolder)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(U(MainFormText::Caption));
    setWindowIcon(WindowIcon());
    for (const TWindowRow& row : WindowTable())
        if (row.Class.Create)
            FWindows[row.Window].Factory = row.Class.Create;
    FActions = new TWindowActions(*this, this);
    AskSaveName = [this](int Kind) {
        QFileDialog dialog(this, U("別の名前で保存"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters({U("履歴ﾌｧｲﾙ(*.lkd)")});
        dialog.setDefaultSuffix(QStringLiteral("lkd"));
        FitFileDialog(dialog);
        const QString stem = Kind == 3 ? QStringLiteral("Data3") : QStringLiteral("Data4");
        dialog.setDirectory(QFile::decodeName(FFiles.Folder().string().c_str()));
        dialog.selectFile(stem + QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-HHmmss")) +
                          QStringLiteral(".lkd"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };

    // FramePanel with the title picture above, ActionPanel with the window buttons and the three small
    // buttons below.
    FramePanel = new QFrame(this);
    FramePanel->setObjectName(QStringLiteral("FramePanel"));
    FramePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FramePanel->setLineWidth(1);
    TitleImage = new QLabel(FramePanel);
    TitleImage->setObjectName(QStringLiteral("TitleImage"));
    TitleImage->setPixmap(TitlePicture(devicePixelRatioF()));
    TitleImage->setFixedSize(TitleImage->pixmap().deviceIndependentSize().toSize());
    auto* frameLayout = new QVBoxLayout(FramePanel);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(TitleImage);

    ActionPanel = new QFrame(this);
    ActionPanel->setObjectName(QStringLiteral("ActionPanel"));
    ActionPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    std::vector<QWidget*> tabOrder;
    for (const TWindowRow& row : WindowTable()) {
        if (!row.MainButton)
            continue;
        QToolButton* button = largeButton(ActionPanel, row.MainButton, row.Caption, row.Picture);
        const TWindow window = row.Window;
        connect(button, &QToolButton::clicked, this, [this, window] { OpenWindow(window); });
        FWindowButtons[window] = button;
        tabOrder.push_back(button);
    }
    EnvBtn = smallButton(ActionPanel, "EnvBtn", "設定(&S)", TToolPicture::Settings);
    HelpBtn = smallButton(ActionPanel, "HelpBtn", "ﾍﾙﾌﾟ(&H)", TToolPicture::Help);
    CloseBtn = smallButton(ActionPanel, "CloseBtn", "閉じる(&C)", TToolPicture::Close);
    auto* small = new QVBoxLayout;
    small->setSpacing(4);
    small->addWidget(EnvBtn);
    small->addWidget(HelpBtn);
    small->addWidget(CloseBtn);
    auto* actions = new QHBoxLayout(ActionPanel);
    actions->setContentsMargins(8, 8, 8, 8);
    actions->setSpacing(6);
    for (QWidget* button : tabOrder)
        actions->addWidget(button);
    actions->addStretch(1);
    actions->addLayout(small);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(FramePanel);
    layout->addWidget(ActionPanel);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed single border: the user cannot resize

    connect(EnvBtn, &QPushButton::clicked, this, [this] { EnvBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    tabOrder.insert(tabOrder.end(), {EnvBtn, HelpBtn, CloseBtn});
    for (size_t i = 0; i + 1 < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);
    UpdateButtons();
    adjustSize();

    // MainFormCreate: the settings, then the history. An error that escapes is reported and the window
    // opens all the same.
    try {
        LoadSettings();
    } catch (const std::exception& e) {
        reportError(e);
    }
    try {
        LoadHistory();
    } catch (const std::exception& e) {
        reportError(e);
    }
    tabOrder.front()->setFocus();

    // The settings dialog lives from here to the end of the program, hidden until asked for.
    FLarkDlg = std::make_unique<TLarkDlg>(*this, SettingsPages());
    FMainPage = static_cast<TMainPage*>(FLarkDlg->Page(WindowRow(TWindow::Main).Page));
    connect(FLarkDlg.get(), &QDialog::accepted, this, &TMainForm::LarkDlgAccepted);
    UpdateButtons();
}

TMainForm::~TMainForm() {
    // MainFormDestroy. Working windows still here (the window was never closed) are released without
    // storing their settings; then the records and the lists.
    for (const TWindowRow& row : WindowTable())
        if (auto slot = FWindows.find(row.Window); slot != FWindows.end())
            slot->second.Form.reset();
    FHelp.reset();
    FLarkDlg.reset();
    if (FHistory) {
        FHistory->NumList3.Clear();
        FHistory->NumList4.Clear();
        FHistory.reset();
    }
}

void TMainForm::LoadSettings() {
    RegRoot = DefaultRegRoot();
    {
        TRegIniFile ini(RegRoot);
        ReadSettings(ini, QString::fromLatin1(MainSettingsSection), MainSettingsTable, Settings);
    }
    PlaceWindow(this, Settings.DefPos, Settings.Left, Settings.Top);
}

void TMainForm::SaveSettings() {
    Settings.Left = x();
    Settings.Top = y();
    TRegIniFile ini(RegRoot.isEmpty() ? DefaultRegRoot() : RegRoot);
    WriteSettings(ini, QString::fromLatin1(MainSettingsSection), MainSettingsTable, Settings);
    ini.Close();
}

void TMainForm::LoadHistory() {
    // The folder stays locked from here to the end of the program, so no other program writes the files
    // this one has read. When another one holds it, the histories are only shown.
    // A lock file that cannot be used at all (a folder or a link at its name, a file system without
    // locks) guards nothing either: the histories are only shown then too, and the warning says why.
    if (const int err = FFiles.Lock()) {
        FReadOnly = true;
        setWindowTitle(U(MainFormText::ReadOnlyCaption));
        const std::string why = err == FileIO::LockedByOther
                                    ? "ほかのﾅﾝﾊﾞｰｽﾞ ﾗｰｸか numlark-cli がフォルダー「" +
                                          FFiles.Folder().string() + "」の履歴を使っています。"
                                    : "ロックファイル「" + FFiles.LockPath().string() + "」を使えません（" +
                                          FileIO::ErrorText(err) + "）。";
        Messages().Warning(why + "\n履歴は読み取り専用で開きます（データの更新、削除、インポートと保存は"
                                 "できません）。");
    }
    bool created = false;
    try {
        // A preset that is negative or too large is ignored; only a failure of even a modest
        // reservation means the lists could not be created.
        created = THistoryFiles::PresetCapacity(*FHistory, Settings.ListCap3, Settings.ListCap4);
    } catch (const std::bad_alloc&) {
        created = false;
    }
    if (!created) {
        Messages().Warning(HistoryText::OutOfMemory);
        // Neither file was read: a later save must leave both alone.
        FFiles.MarkNotRead(3);
        FFiles.MarkNotRead(4);
        return;
    }
    for (int kind : {3, 4}) {
        try {
            FFiles.LoadDataFile(*FHistory, kind);
        } catch (const std::bad_alloc&) {
            Messages().Warning(HistoryText::OutOfMemory);
        } catch (const std::exception& e) {
            reportError(e);
        }
    }
}

bool TMainForm::CanOpenWindow(TWindow window) const {
    const auto slot = FWindows.find(window);
    return slot != FWindows.end() && (slot->second.Form || slot->second.Factory);
}

void TMainForm::SetWindowFactory(TWindow window, TWindowFactory factory) {
    const auto slot = FWindows.find(window);
    if (slot == FWindows.end())
        return;
    slot->second.Factory = std::move(factory);
    UpdateButtons();
}

TWorkingForm* TMainForm::WorkingForm(TWindow window) const {
    const auto slot = FWindows.find(window);
    return slot != FWindows.end() ? slot->second.Form.get() : nullptr;
}

QAction* TMainForm::WindowAction(TWindow window) {
    return FActions->Window(window);
}

QAction* TMainForm::SettingsAction(TWindow own) {
    return FActions->Settings(own);
}

QAction* TMainForm::HelpAction(TWindow own) {
    return FActions->Help(own);
}

void TMainForm::UpdateButtons() {
    for (const auto& [window, button] : FWindowButtons)
        button->setEnabled(CanOpenWindow(window));
    EnvBtn->setEnabled(CanShowLarkDlg());
    FActions->Update();
}

void TMainForm::SetDataChanged() {
    FDataChanged = true;
    for (const TWindowRow& row : WindowTable())
        if (TWorkingForm* form = WorkingForm(row.Window))
            form->HistoryChanged();
}

void TMainForm::ShowMainWindow() {
    ShowAndRaise(this);
}

void TMainForm::MinimizeOthers(TWindow window) {
    if (ShiftDown())
        return;
    for (const TWindowRow& row : WindowTable()) {
        TWorkingForm* form = WorkingForm(row.Window);
        if (row.Window != window && form && IsNormalState(form))
            MinimizeWindow(form);
    }
    update();
}

TWorkingForm* TMainForm::OpenWindow(TWindow window) {
    if (!CanOpenWindow(window))
        return nullptr;
    MoveToOrigin(this);
    MinimizeOthers(window);
    TWindowSlot& slot = FWindows[window];
    if (!slot.Form) {
        try {
            THourGlass wait;
            slot.Form = slot.Factory(*this);
        } catch (const std::bad_alloc&) {
            Messages().Warning(HistoryText::OutOfMemory);
            return nullptr;
        } catch (const std::exception& e) {
            reportError(e);
            return nullptr;
        }
        if (!slot.Form)
            return nullptr;
    }
    ShowAndRaise(slot.Form.get());
    return slot.Form.get();
}

std::vector<TLarkDlg::TPageEntry> TMainForm::SettingsPages() {
    std::vector<TLarkDlg::TPageEntry> pages;
    const TWindowRow& main = WindowRow(TWindow::Main);
    pages.push_back({main.Page, U(main.Caption), std::make_unique<TMainPage>()});
    for (const TWindowRow& row : WindowTable())
        if (row.Class.CreatePage)
            pages.push_back({row.Page, U(row.Caption), row.Class.CreatePage()});
    return pages;
}

void TMainForm::ShowLarkDlg(int page) {
    // Modal: while it is open no other window of the program takes input, so no second opening comes.
    if (!FLarkDlg || FLarkDlg->isVisible())
        return;
    // The pages edit copies of the settings values; OK hands them back to the windows
    // (LarkDlgAccepted).
    FMainPage->Value = Settings;
    std::vector<int> shown = {WindowRow(TWindow::Main).Page};
    for (const TWindowRow& row : WindowTable()) {
        TWorkingForm* form = WorkingForm(row.Window);
        TSettingsPage* windowPage = FLarkDlg->Page(row.Page);
        if (form && windowPage && row.Class.LoadPage && row.Class.LoadPage(*form, *windowPage))
            shown.push_back(row.Page);
    }
    FLarkDlg->Prepare(page, shown);
    FLarkDlg->setWindowModality(Qt::ApplicationModal);
    FLarkDlg->show();
    FLarkDlg->raise();
    FLarkDlg->activateWindow();
}

void TMainForm::LarkDlgAccepted() {
    FLarkDlg->StoreToWindows();
    Settings = FMainPage->Value;
    for (const TWindowRow& row : WindowTable()) {
        TWorkingForm* form = WorkingForm(row.Window);
        if (form && row.Class.StorePage && FLarkDlg->IsPageShown(row.Page))
            row.Class.StorePage(*FLarkDlg->Page(row.Page), *form);
    }
    ApplySettingsToWindows();
}

void TMainForm::ApplySettingsToWindows() {
    for (const TWindowRow& row : WindowTable())
        if (TWorkingForm* form = WorkingForm(row.Window))
            form->ApplySettings();
}

void TMainForm::ShowHelp(int topic) {
    if (!FHelp)
        FHelp = std::make_unique<THelpViewer>();
    // While the modal settings dialog is open, only its own windows take input: the help opened from it
    // becomes one of them, and an independent window again afterwards.
    QWidget* owner = FLarkDlg && FLarkDlg->isVisible() ? FLarkDlg.get() : nullptr;
    if (FHelp->parentWidget() != owner) {
        const bool shown = FHelp->isVisible();
        FHelp->setParent(owner, Qt::Window);
        if (shown)
            FHelp->show();
    }
    FHelp->ShowTopic(topic);
}

bool TMainForm::CloseQuery() {
    // Read-only histories are never written, so there is nothing to ask.
    if (!FDataChanged || FReadOnly)
        return true;
    switch (Messages().AskSave(MainFormText::AskSave)) {
    case TSaveAnswer::Yes:
        return SaveHistory();
    case TSaveAnswer::No:
        return true;
    case TSaveAnswer::Cancel:
        break;
    }
    return false;
}

bool TMainForm::SaveHistory() {
    for (;;) {
        {
            THourGlass wait;
            if (FFiles.SaveDataFiles(*FHistory, Settings.ListCap3, Settings.ListCap4))
                return true;
        }
        // A failed write has shown its error; the window stays open and the user may try again. A file
        // another program changed is left as it is (its message has been shown); this history may go to
        // another file instead, and the other history is saved after it.
        const int kind = FFiles.ChangedSinceLoad(3) ? 3 : FFiles.ChangedSinceLoad(4) ? 4 : 0;
        if (kind == 0)
            return false;
        const std::string question =
            std::string(kind == 3 ? "ﾅﾝﾊﾞｰｽﾞ３" : "ﾅﾝﾊﾞｰｽﾞ４") +
            "のデータを別の名前で保存しますか？\n「いいえ」では、このデータを保存せずに閉じます。";
        switch (Messages().AskSave(question)) {
        case TSaveAnswer::Yes: {
            const QString name = AskSaveName(kind);
            if (name.isEmpty() ||
                !FFiles.SaveDataFileAs(*FHistory, kind,
                                       std::filesystem::path(QFile::encodeName(name).toStdString())))
                return false;
            break;
        }
        case TSaveAnswer::No:
            break;
        case TSaveAnswer::Cancel:
            return false;
        }
        FFiles.MarkNotRead(kind);
    }
}

void TMainForm::MainFormClose() {
    for (const TWindowRow& row : WindowTable()) {
        auto slot = FWindows.find(row.Window);
        if (slot == FWindows.end() || !slot->second.Form)
            continue;
        try {
            slot->second.Form->SaveSettings();
        } catch (const std::exception& e) {
            reportError(e);
        }
        slot->second.Form.reset();
    }
    if (FHelp) {
        FHelp->close();
        FHelp.reset();
    }
    SaveSettings();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (FClosed) {
        event->accept();
        return;
    }
    bool mayClose = false;
    try {
        mayClose = CloseQuery();
    } catch (const std::exception& e) {
        reportError(e);
    }
    if (!mayClose) {
        event->ignore();
        return;
    }
    MainFormClose();
    FClosed = true;
    event->accept();
    emit Closed();
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    // Keys the buttons do not use reach the window; F1 opens the help contents, also with Shift, Ctrl
    // or Alt held.
    if (event->key() == Qt::Key_F1) {
        HelpClick();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
