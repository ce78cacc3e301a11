#pragma once
// A main window standing in for TMainForm where a working window or the settings dialog runs alone (the
// window tests, the screenshot programs, the benchmarks). It holds a fresh history, answers the display
// settings and the window checks from its fields, gives the tool bars the actions of the real window
// table, and records every call that would switch windows, open the settings dialog or the help, in
// the order made. With createWindows, OpenWindow makes and shows the real window as the main window does
// (the fake keeps it until it goes).

#include "history/history.h"
#include "storage/paths.h"
#include "ui/mainlink.h"
#include "ui/platform.h"
#include "ui/windowtable.h"
#include "ui/workingform.h"

#include <QString>
#include <QTemporaryDir>

#include <filesystem>

#include <map>
#include <memory>
#include <vector>

class TFakeMainLink : public TMainLink {
public:
    THistory history;
    bool flat = false;
    bool tips = true;
    // Which working windows can be opened, and the settings dialog; UpdateActions makes a change show.
    std::map<TWindow, bool> canOpen = {{TWindow::Input, true},
                                       {TWindow::Analyze, true},
                                       {TWindow::Predict, true},
                                       {TWindow::Evaluate, true},
                                       {TWindow::Tickets, true}};
    bool canEnv = true;
    bool readOnly = false;
    bool createWindows = false;
    int dataChanged = 0;
    std::vector<QString> calls;
    std::vector<int> helpTopics;

    // The windows go before the actions and the history they use.
    ~TFakeMainLink() override { windows.clear(); }

    THistory& History() override { return history; }
    bool FlatToolBar() const override { return flat; }
    bool DispToolTips() const override { return tips; }
    bool ReadOnly() const override { return readOnly; }
    void SetDataChanged() override {
        ++dataChanged;
        calls.push_back("SetDataChanged");
        for (const auto& [window, form] : windows)
            form->HistoryChanged();
    }
    // A temporary folder of its own unless a test sets one.
    std::filesystem::path DataFolder() const override {
        return dataFolder.empty() ? PathFromUtf8(FData.path().toStdString()) : dataFolder;
    }
    std::filesystem::path dataFolder;
    void ShowMainWindow() override { calls.push_back("ShowMainWindow"); }
    TWorkingForm* OpenWindow(TWindow window) override {
        calls.push_back(QString("OpenWindow %1").arg(WindowName(window)));
        if (!createWindows || !CanOpenWindow(window))
            return nullptr;
        auto& form = windows[window];
        if (!form)
            form = WindowRow(window).Class.Create(*this);
        ShowAndRaise(form.get());
        return form.get();
    }
    TWorkingForm* WorkingForm(TWindow window) const override {
        const auto form = windows.find(window);
        return form != windows.end() ? form->second.get() : nullptr;
    }
    bool CanOpenWindow(TWindow window) const override {
        const auto can = canOpen.find(window);
        return can != canOpen.end() && can->second;
    }
    bool CanShowLarkDlg() const override { return canEnv; }
    void ShowLarkDlg(int page) override { calls.push_back(QString("ShowLarkDlg %1").arg(page)); }
    void ShowHelp(int topic) override {
        helpTopics.push_back(topic);
        calls.push_back(QString("ShowHelp %1").arg(topic));
    }
    QAction* WindowAction(TWindow window) override { return Actions().Window(window); }
    QAction* SettingsAction(TWindow own) override { return Actions().Settings(own); }
    QAction* HelpAction(TWindow own) override { return Actions().Help(own); }
    void UpdateActions() { Actions().Update(); }

    std::map<TWindow, std::unique_ptr<TWorkingForm>> windows;

private:
    TWindowActions& Actions() {
        if (!FActions)
            FActions = std::make_unique<TWindowActions>(*this);
        return *FActions;
    }
    std::unique_ptr<TWindowActions> FActions;
    QTemporaryDir FData;
};
