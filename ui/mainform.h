#pragma once
// The main window "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ": the program's hub. Its creation reads the settings and both history
// files; it opens the working windows (data entry, analysis, prediction) and the help; it holds the
// settings shared by every window; closing it asks whether to save a changed history, stores every
// window's settings and releases the windows and the lists.

#include "storage/datafiles.h"
#include "ui/analyzesettings.h"
#include "ui/inputsettings.h"
#include "ui/mainlink.h"
#include "ui/mainsettings.h"
#include "ui/predictsettings.h"
#include "ui/workingform.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QToolButton;
class QPushButton;
class THelpViewer;
class TLarkDlg;
class TInputForm;
class TAnalyzeForm;
class TPredictForm;

namespace MainFormText {
inline constexpr const char* Caption = "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ";
inline constexpr const char* AskSave = "データが変更されています。保存しますか？";
inline constexpr const char* ReadOnlyCaption = "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ（読み取り専用）";
} // namespace MainFormText

class TMainForm : public QWidget, public TMainLink {
    Q_OBJECT
public:
    // Creates a working window (1 data entry, 2 analysis, 3 prediction) for this main window.
    using TWindowFactory = std::function<std::unique_ptr<TWorkingForm>(TMainLink&)>;

    // Runs MainFormCreate: reads the settings, places the window, loads the history files of dataFolder.
    explicit TMainForm(std::filesystem::path dataFolder, QWidget* parent = nullptr);
    // MainFormDestroy: releases the working windows still there, the records and the lists.
    ~TMainForm() override;

    // The designed position, used when no position is stored.
    static constexpr int DesignedLeft = MainSettingsFields[1].Default;
    static constexpr int DesignedTop = MainSettingsFields[2].Default;

    TMainSettings Settings = DefaultSettings(MainSettingsTable);

    // TMainLink
    THistory& History() override { return *FHistory; }
    bool FlatToolBar() const override { return Settings.FlatToolBar; }
    bool DispToolTips() const override { return Settings.DispToolTips; }
    void SetDataChanged() override { FDataChanged = true; }
    // Another program held the data folder at the start: the histories are shown but never written.
    bool ReadOnly() const override { return FReadOnly; }
    void ShowMainWindow() override;
    void InputBtnClick() override { OpenWorkingWindow(1); }
    void AnalyzeBtnClick() override { OpenWorkingWindow(2); }
    void PredictBtnClick() override { OpenWorkingWindow(3); }
    bool CanOpenWindow(int window) const override;
    bool CanShowEnvDialog() const override { return LarkDlg != nullptr; }
    // Loads the settings dialog from the main window and the working windows that exist, shows the
    // tabs of those windows (the version page only for page 0) and opens it modally at the page. The
    // call returns at once; OK writes the values back and then each existing working window applies
    // them, in the order data entry, analysis, prediction. Cancel changes nothing.
    void ShowEnvDialog(int page) override;
    void ShowHelp(int topic) override;

    bool DataChanged() const { return FDataChanged; }
    THistoryFiles& Files() { return FFiles; }
    // The working window 1..3, or nullptr while it does not exist.
    TWorkingForm* WorkingForm(int window) const;
    THelpViewer* HelpViewer() const { return FHelp.get(); }
    // The settings dialog, created with the window and kept for the whole run.
    TLarkDlg* EnvDialog() const { return LarkDlg.get(); }

    // Asks for the file a history is saved to instead of a history file another program changed (Kind 3
    // or 4); an empty text when the user cancelled. Tests replace it to answer without a modal dialog.
    std::function<QString(int Kind)> AskSaveName;

    // Replaces the creation of a working window not created yet (tests give windows of their own;
    // nullptr makes the window unavailable). By default each window is created by its class.
    void SetWindowFactory(int window, TWindowFactory factory);

    void LoadSettings();
    void SaveSettings();
    void LoadHistory();
    // Minimises every other working window in the normal state, unless Shift is held.
    void MinimizeOthers(int window);
    // The save question when the history changed; false keeps the window open.
    bool CloseQuery();
    // Stores the working windows' settings (data entry, analysis, prediction), releases them, then
    // stores the main window's own settings.
    void MainFormClose();
    // Each existing working window applies the current settings (after the settings dialog's OK).
    void ApplySettingsToWindows();

signals:
    // The window has closed for good (after MainFormClose): the program ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OpenWorkingWindow(int window);
    void UpdateButtons();
    void EnvBtnClick() { ShowEnvDialog(0); }
    void HelpClick() { ShowHelp(0); }
    void EnvDialogAccepted();
    std::unique_ptr<TWorkingForm> CreateWorkingWindow(int window);
    // SaveDataFiles, and for a file another program changed since it was loaded the offer to save that
    // history to another file instead. False keeps the window open.
    bool SaveHistory();

    std::unique_ptr<THistory> FHistory;
    THistoryFiles FFiles;
    bool FDataChanged = false;
    bool FReadOnly = false;
    bool FClosed = false;
    std::array<TWindowFactory, 3> FFactories;
    std::array<std::unique_ptr<TWorkingForm>, 3> FForms;
    // The same windows by class, for handing their settings values to the dialog and back.
    TInputForm* FInputForm = nullptr;
    TAnalyzeForm* FAnalyzeForm = nullptr;
    TPredictForm* FPredictForm = nullptr;
    // The copies the settings dialog edits while it is open.
    TMainSettings FDialogMain = Settings;
    std::optional<TInputSettings> FDialogInput;
    std::optional<TAnalyzeSettings> FDialogAnalyze;
    std::optional<TPredictSettings> FDialogPredict;
    std::unique_ptr<TLarkDlg> LarkDlg; // before FHelp: the help may be a child of the dialog
    std::unique_ptr<THelpViewer> FHelp;

    QFrame* FramePanel = nullptr;
    QLabel* TitleImage = nullptr;
    QFrame* ActionPanel = nullptr;
    QToolButton* InputBtn = nullptr;
    QToolButton* AnalyzeBtn = nullptr;
    QToolButton* PredictBtn = nullptr;
    QPushButton* EnvBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
};
