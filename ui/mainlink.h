#pragma once
// What a working window (data entry, analysis, prediction, evaluation) needs of the main window.
// TMainForm implements it; window tests use a small fake.

#include "ui/windows.h"

#include <filesystem>

class QAction;
class THistory;
class TWorkingForm;

class TMainLink {
public:
    virtual ~TMainLink() = default;
    virtual THistory& History() = 0;
    // The shared display settings of the MainForm section.
    virtual bool FlatToolBar() const = 0;
    virtual bool DispToolTips() const = 0;
    // The data-entry window calls this whenever it stores, replaces, deletes or imports records; every
    // working window that exists is told (TWorkingForm::HistoryChanged).
    virtual void SetDataChanged() = 0;
    // The folder of the history files (and of the purchase journal beside them).
    virtual std::filesystem::path DataFolder() const = 0;
    // The histories were opened read-only (another program holds the data folder): nothing may change
    // them, so the data-entry window disables storing, deleting and importing.
    virtual bool ReadOnly() const { return false; }
    // Window switching: all openings go through the main window. OpenWindow returns the working window
    // shown, or nullptr when it could not be opened.
    virtual void ShowMainWindow() = 0;
    virtual TWorkingForm* OpenWindow(TWindow window) = 0;
    // The working window, or nullptr while it does not exist.
    virtual TWorkingForm* WorkingForm(TWindow window) const = 0;
    // Whether the working window can be opened in this build; the tool buttons that lead to a window
    // that cannot be opened are disabled.
    virtual bool CanOpenWindow(TWindow window) const = 0;
    // The settings dialog at a page (0 main, 1 data entry, 2 analysis, 3 prediction, the other windows'
    // pages as the window table gives them); false when the dialog is not available in this build (its
    // buttons are disabled then).
    virtual bool CanShowLarkDlg() const = 0;
    virtual void ShowLarkDlg(int page) = 0;
    // Help at a topic number (0 = contents).
    virtual void ShowHelp(int topic) = 0;
    // The actions of the tool bars (see TWindowActions): to a window, and a window's own settings page
    // and help topic.
    virtual QAction* WindowAction(TWindow window) = 0;
    virtual QAction* SettingsAction(TWindow own) = 0;
    virtual QAction* HelpAction(TWindow own) = 0;
};
