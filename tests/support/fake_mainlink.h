#pragma once
// A main window standing in for TMainForm where a working window or the settings dialog runs alone (the
// window tests, the screenshot programs, the benchmarks). It holds a fresh history, answers the display
// settings and the window checks from its fields, and records every call that would switch windows, open
// the settings dialog or the help, in the order made.

#include "history/history.h"
#include "ui/mainlink.h"

#include <QString>

#include <vector>

class TFakeMainLink : public TMainLink {
public:
    THistory history;
    bool flat = false;
    bool tips = true;
    // Whether window 1 (data entry), 2 (analysis) or 3 (prediction) can be opened; any other number is
    // answered false.
    bool canInput = true;
    bool canAnalyze = true;
    bool canPredict = true;
    bool canEnv = true;
    bool readOnly = false;
    int dataChanged = 0;
    std::vector<QString> calls;
    std::vector<int> helpTopics;

    THistory& History() override { return history; }
    bool FlatToolBar() const override { return flat; }
    bool DispToolTips() const override { return tips; }
    bool ReadOnly() const override { return readOnly; }
    void SetDataChanged() override {
        ++dataChanged;
        calls.push_back("SetDataChanged");
    }
    void ShowMainWindow() override { calls.push_back("ShowMainWindow"); }
    void InputBtnClick() override { calls.push_back("InputBtnClick"); }
    void AnalyzeBtnClick() override { calls.push_back("AnalyzeBtnClick"); }
    void PredictBtnClick() override { calls.push_back("PredictBtnClick"); }
    bool CanOpenWindow(int window) const override {
        return window == 1 ? canInput : window == 2 ? canAnalyze : window == 3 && canPredict;
    }
    bool CanShowEnvDialog() const override { return canEnv; }
    void ShowEnvDialog(int page) override { calls.push_back(QString("ShowEnvDialog %1").arg(page)); }
    void ShowHelp(int topic) override {
        helpTopics.push_back(topic);
        calls.push_back(QString("ShowHelp %1").arg(topic));
    }
};
