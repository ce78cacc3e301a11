#pragma once
// The prediction window's page "結果予想" of the settings dialog: where the window opens and the colours of
// its result board.

#include "ui/predictsettings.h"
#include "ui/settingspage.h"

#include <memory>

class TPredictPage : public TWindowPage<TPredictSettings> {
public:
    TPredictPage() : TWindowPage(PredictSettingsTable) {}
    QWidget* CreateWidget() override;
    void Load() override;
    void Store() override;
    TRadioGroup* FocusGroup() const override;

private:
    TRadioGroup* PredictPosGroup = nullptr;
    TColorList* FColors = nullptr;
    std::unique_ptr<TCheckBoxes<TPredictSettings>> FChecks;
};
