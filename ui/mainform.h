#pragma once
// The main window "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ": the program's hub. Its creation reads the settings and both history
// files; it opens the working windows of the window table (data entry, analysis, prediction,
// evaluation) and the help; it holds the settings shared by every window; closing it asks whether to
// save a changed history, stores every window's settings and releases the windows and the lists.

#include "storage/datafiles.h"
#include "ui/larkdlg.h"
#include "ui/mainlink.h"
#include "ui/mainsettings.h"
#include "ui/workingform.h"

#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QToolButton;
class QPushButton;
class THelpViewer;
class TMainPage;
class TWindowActions;

namespace MainFormText {
inline constexpr const char* Caption = "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ";
inline constexpr const char* AskSave = "データが変更されています。保存しますか？";
inline constexpr const char* ReadOnlyCaption = "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ（読み取り専用）";
} // namespace MainFormText

class TMainForm : public QWidget, public TMainLink {
    Q_OBJECT
public:
    // Creates a working window for this main window.
    using TWindowFactory = std::function<std::unique_ptr<TWorkingForm>(TMainLink&)>;

    // MainFormCreate: reads the settings, places the window, loads the history files of dataFolder.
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
    void SetDataChanged() override;
    std::filesystem::path DataFolder() const override { return FFiles.Folder(); }
    // Another program held the data folder at the start: the histories are shown but never written.
    bool ReadOnly() const override { return FReadOnly; }
    void ShowMainWindow() override;
    // Opening a working window: the main window to the top-left corner of the screen, the other
    // working windows minimised (MinimizeOthers), the window made when it does not exist yet, then
    // shown, restored and brought to the front.
    TWorkingForm* OpenWindow(TWindow window) override;
    void InputBtnClick() { OpenWindow(TWindow::Input); }
    void AnalyzeBtnClick() { OpenWindow(TWindow::Analyze); }
    void PredictBtnClick() { OpenWindow(TWindow::Predict); }
    bool CanOpenWindow(TWindow window) const override;
    TWorkingForm* WorkingForm(TWindow window) const override;
    bool CanShowLarkDlg() const override { return FLarkDlg != nullptr; }
    // Loads the settings dialog from the main window and the working windows that exist, shows the
    // tabs of those windows (the version page only for page 0) and opens it modally at the page. The
    // call returns at once; OK writes the values back and then each existing working window applies
    // them, in the order of the window table. Cancel changes nothing.
    void ShowLarkDlg(int page) override;
    void ShowHelp(int topic) override;
    QAction* WindowAction(TWindow window) override;
    QAction* SettingsAction(TWindow own) override;
    QAction* HelpAction(TWindow own) override;

    bool DataChanged() const { return FDataChanged; }
    THistoryFiles& Files() { return FFiles; }
    THelpViewer* HelpViewer() const { return FHelp.get(); }
    // The settings dialog, created with the window and kept for the whole run.
    TLarkDlg* LarkDlg() const { return FLarkDlg.get(); }
    // The pages of the settings dialog: the main window's own, then the page of every window of the
    // window table.
    static std::vector<TLarkDlg::TPageEntry> SettingsPages();

    // Asks for the file a history is saved to instead of a history file another program changed (Kind 3
    // or 4); an empty text when the user cancelled. Tests replace it to answer without a modal dialog.
    std::function<QString(int Kind)> AskSaveName;

    // Replaces the creation of a working window not created yet (tests give windows of their own;
    // nullptr makes the window unavailable). By default each window is created as its row of the
    // window table says.
    void SetWindowFactory(TWindow window, TWindowFactory factory);

    void LoadSettings();
    void SaveSettings();
    void LoadHistory();
    // Minimises every other working window in the normal state, in the order of the window table,
    // unless Shift is held.
    void MinimizeOthers(TWindow window);
    // The save question when the history changed; false keeps the window open.
    bool CloseQuery();
    // Stores the working windows' settings in the order of the window table, releases them, then stores
    // the main window's own settings.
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
    void UpdateButtons();
    void EnvBtnClick() { ShowLarkDlg(0); }
    void HelpClick() { ShowHelp(0); }
    void LarkDlgAccepted();
    // SaveDataFiles, and for a file another program changed since it was loaded the offer to save that
    // history to another file instead. False keeps the window open.
    bool SaveHistory();

    std::unique_ptr<THistory> FHistory;
    THistoryFiles FFiles;
    bool FDataChanged = false;
    bool FReadOnly = false;
    bool FClosed = false;
    // The working windows of the window table: how each is made, and the window once it is.
    struct TWindowSlot {
        TWindowFactory Factory;
        std::unique_ptr<TWorkingForm> Form;
    };
    std::map<TWindow, TWindowSlot> FWindows;
    TWindowActions* FActions = nullptr;
    TMainPage* FMainPage = nullptr;     // the main window's page of the settings dialog
    std::unique_ptr<TLarkDlg> FLarkDlg; // before FHelp: the help may be a child of the dialog
    std::unique_ptr<THelpViewer> FHelp;

    QFrame* FramePanel = nullptr;
    QLabel* TitleImage = nullptr;
    QFrame* ActionPanel = nullptr;
    // The large buttons of the windows the table gives one (InputBtn, AnalyzeBtn, PredictBtn).
    std::map<TWindow, QToolButton*> FWindowButtons;
    QPushButton* EnvBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
};
