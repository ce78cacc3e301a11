#pragma once
// The data-entry window's page "ﾃﾞｰﾀ入力" of the settings dialog: where the window opens, the colours of
// its controls and the grid of its data lists.

#include "ui/inputsettings.h"
#include "ui/settingspage.h"

#include <memory>

class TInputPage : public TWindowPage<TInputSettings> {
public:
    TInputPage() : TWindowPage(InputSettingsTable) {}
    QWidget* CreateWidget() override;
    void Load() override;
    void Store() override;
    TRadioGroup* FocusGroup() const override;

private:
    TRadioGroup* InputPosGroup = nullptr;
    TColorList* FColors = nullptr;
    std::unique_ptr<TCheckBoxes<TInputSettings>> FChecks;
};
