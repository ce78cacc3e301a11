#pragma once
// What a working window (data entry, analysis, prediction) needs of the main window. TMainForm
// implements it; window tests use a small fake.

class THistory;

class TMainLink {
public:
    virtual ~TMainLink() = default;
    virtual THistory& History() = 0;
    // The shared display settings of the MainForm section.
    virtual bool FlatToolBar() const = 0;
    virtual bool DispToolTips() const = 0;
    // The data-entry window calls this whenever it stores, replaces, deletes or imports records.
    virtual void SetDataChanged() = 0;
    // The histories were opened read-only (another program holds the data folder): nothing may change
    // them, so the data-entry window disables storing, deleting and importing.
    virtual bool ReadOnly() const { return false; }
    // Window switching: all openings go through the main window.
    virtual void ShowMainWindow() = 0;
    virtual void InputBtnClick() = 0;
    virtual void AnalyzeBtnClick() = 0;
    virtual void PredictBtnClick() = 0;
    // Whether the working window (2 analysis, 3 prediction) can be opened in this build; a tool button
    // that leads to a window that cannot be opened is disabled.
    virtual bool CanOpenWindow(int window) const = 0;
    // The settings dialog at a page (0 main, 1 data entry, 2 analysis, 3 prediction); false when the
    // dialog is not available in this build (its buttons are disabled then).
    virtual bool CanShowEnvDialog() const = 0;
    virtual void ShowEnvDialog(int page) = 0;
    // Help at a topic number (0 = contents).
    virtual void ShowHelp(int topic) = 0;
};
