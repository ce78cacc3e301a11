#pragma once
// The main window's page "全般" of the settings dialog: where the main window opens, and the tool-bar
// style and hints of the working windows.

#include "ui/mainsettings.h"
#include "ui/settingspage.h"

#include <memory>

class TMainPage : public TWindowPage<TMainSettings> {
public:
    TMainPage() : TWindowPage(MainSettingsTable) {}
    QWidget* CreateWidget() override;
    void Load() override;
    void Store() override;
    TRadioGroup* FocusGroup() const override;

private:
    TRadioGroup* MainPosGroup = nullptr;
    std::unique_ptr<TCheckBoxes<TMainSettings>> FChecks;
};
