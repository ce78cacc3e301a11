#include "ui/mainform.h"

#include "history/messages.h"
#include "resources/artwork.h"
#include "storage/settings_store.h"
#include "ui/analyzeform.h"
#include "ui/helpviewer.h"
#include "ui/inputform.h"
#include "ui/larkdlg.h"
#include "ui/platform.h"
#include "ui/predictform.h"
#include "ui/text.h"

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

QToolButton* largeButton(QWidget* parent, const char* name, const char* caption, TToolPicture picture) {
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
    for (int window = 1; window <= 3; ++window)
        FFactories[window - 1] = [this, window](TMainLink&) { return CreateWorkingWindow(window); };
    AskSaveName = [this](int Kind) {
        QFileDialog dialog(this, U("別の名前で保存"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters({U("履歴ﾌｧｲﾙ(*.lkd)")});
        dialog.setDefaultSuffix(QStringLiteral("lkd"));
        const QString stem = Kind == 3 ? QStringLiteral("Data3") : QStringLiteral("Data4");
        dialog.setDirectory(QFile::decodeName(FFiles.Folder().string().c_str()));
        dialog.selectFile(stem + QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-HHmmss")) +
                          QStringLiteral(".lkd"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };

    // FramePanel with the title picture above, ActionPanel with the six buttons below.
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
    InputBtn = largeButton(ActionPanel, "InputBtn", "ﾃﾞｰﾀ入力", TToolPicture::Input);
    AnalyzeBtn = largeButton(ActionPanel, "AnalyzeBtn", "ﾃﾞｰﾀ分析", TToolPicture::Analyze);
    PredictBtn = largeButton(ActionPanel, "PredictBtn", "結果予想", TToolPicture::Predict);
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
    actions->addWidget(InputBtn);
    actions->addWidget(AnalyzeBtn);
    actions->addWidget(PredictBtn);
    actions->addStretch(1);
    actions->addLayout(small);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(FramePanel);
    layout->addWidget(ActionPanel);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed single border: the user cannot resize

    connect(InputBtn, &QToolButton::clicked, this, [this] { InputBtnClick(); });
    connect(AnalyzeBtn, &QToolButton::clicked, this, [this] { AnalyzeBtnClick(); });
    connect(PredictBtn, &QToolButton::clicked, this, [this] { PredictBtnClick(); });
    connect(EnvBtn, &QPushButton::clicked, this, [this] { EnvBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(InputBtn, AnalyzeBtn);
    setTabOrder(AnalyzeBtn, PredictBtn);
    setTabOrder(PredictBtn, EnvBtn);
    setTabOrder(EnvBtn, HelpBtn);
    setTabOrder(HelpBtn, CloseBtn);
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
    InputBtn->setFocus();

    // The settings dialog lives from here to the end of the program, hidden until asked for.
    LarkDlg = std::make_unique<TLarkDlg>(*this);
    connect(LarkDlg.get(), &QDialog::accepted, this, &TMainForm::EnvDialogAccepted);
    UpdateButtons();
}

TMainForm::~TMainForm() {
    // MainFormDestroy. Working windows still here (the window was never closed) are released without
    // storing their settings; then the records and the lists.
    for (auto& form : FForms)
        form.reset();
    FHelp.reset();
    LarkDlg.reset();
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

bool TMainForm::CanOpenWindow(int window) const {
    return window >= 1 && window <= 3 && (FForms[window - 1] || FFactories[window - 1]);
}

void TMainForm::SetWindowFactory(int window, TWindowFactory factory) {
    if (window < 1 || window > 3)
        return;
    FFactories[window - 1] = std::move(factory);
    UpdateButtons();
}

TWorkingForm* TMainForm::WorkingForm(int window) const {
    return window >= 1 && window <= 3 ? FForms[window - 1].get() : nullptr;
}

void TMainForm::UpdateButtons() {
    InputBtn->setEnabled(CanOpenWindow(1));
    AnalyzeBtn->setEnabled(CanOpenWindow(2));
    PredictBtn->setEnabled(CanOpenWindow(3));
    EnvBtn->setEnabled(CanShowEnvDialog());
}

void TMainForm::ShowMainWindow() {
    ShowAndRaise(this);
}

void TMainForm::MinimizeOthers(int window) {
    if (ShiftDown())
        return;
    for (int w = 1; w <= 3; ++w) {
        TWorkingForm* form = WorkingForm(w);
        if (w != window && form && IsNormalState(form))
            MinimizeWindow(form);
    }
    update();
}

void TMainForm::OpenWorkingWindow(int window) {
    if (!CanOpenWindow(window))
        return;
    MoveToOrigin(this);
    MinimizeOthers(window);
    auto& form = FForms[window - 1];
    if (!form) {
        try {
            THourGlass wait;
            form = FFactories[window - 1](*this);
        } catch (const std::bad_alloc&) {
            Messages().Warning(HistoryText::OutOfMemory);
            return;
        } catch (const std::exception& e) {
            reportError(e);
            return;
        }
        if (!form)
            return;
    }
    ShowAndRaise(form.get());
}

void TMainForm::ShowEnvDialog(int page) {
    // Modal: while it is open no other window of the program takes input, so no second opening comes.
    if (!LarkDlg || LarkDlg->isVisible())
        return;
    // The dialog edits copies; OK hands them back to the windows (EnvDialogAccepted).
    FDialogMain = Settings;
    FDialogInput = FInputForm ? std::optional(FInputForm->Settings()) : std::nullopt;
    FDialogAnalyze = FAnalyzeForm ? std::optional(FAnalyzeForm->Settings()) : std::nullopt;
    FDialogPredict = FPredictForm ? std::optional(FPredictForm->Settings()) : std::nullopt;
    LarkDlg->SetSettings(&FDialogMain, FDialogInput ? &*FDialogInput : nullptr,
                         FDialogAnalyze ? &*FDialogAnalyze : nullptr,
                         FDialogPredict ? &*FDialogPredict : nullptr);
    LarkDlg->Prepare(page);
    LarkDlg->setWindowModality(Qt::ApplicationModal);
    LarkDlg->show();
    LarkDlg->raise();
    LarkDlg->activateWindow();
}

void TMainForm::EnvDialogAccepted() {
    LarkDlg->StoreToWindows();
    Settings = FDialogMain;
    if (FInputForm && FDialogInput)
        FInputForm->SetSettings(*FDialogInput);
    if (FAnalyzeForm && FDialogAnalyze)
        FAnalyzeForm->SetSettings(*FDialogAnalyze);
    if (FPredictForm && FDialogPredict)
        FPredictForm->SetSettings(*FDialogPredict);
    ApplySettingsToWindows();
}

std::unique_ptr<TWorkingForm> TMainForm::CreateWorkingWindow(int window) {
    switch (window) {
    case 1: {
        auto form = std::make_unique<TInputForm>(*this);
        FInputForm = form.get();
        return form;
    }
    case 2: {
        auto form = std::make_unique<TAnalyzeForm>(*this);
        FAnalyzeForm = form.get();
        return form;
    }
    default: {
        auto form = std::make_unique<TPredictForm>(*this);
        FPredictForm = form.get();
        return form;
    }
    }
}

void TMainForm::ApplySettingsToWindows() {
    for (auto& form : FForms)
        if (form)
            form->ApplySettings();
}

void TMainForm::ShowHelp(int topic) {
    if (!FHelp)
        FHelp = std::make_unique<THelpViewer>();
    // While the modal settings dialog is open, only its own windows take input: the help opened from it
    // becomes one of them, and an independent window again afterwards.
    QWidget* owner = LarkDlg && LarkDlg->isVisible() ? LarkDlg.get() : nullptr;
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
    for (auto& form : FForms) {
        if (!form)
            continue;
        try {
            form->SaveSettings();
        } catch (const std::exception& e) {
            reportError(e);
        }
        form.reset();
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
