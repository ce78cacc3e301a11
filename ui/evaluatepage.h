#pragma once
// The evaluation window's page "予想の検証" of the settings dialog: where the window opens, whether it
// opens at its designed size or at the size it had, and the price of a ticket.

#include "ui/evaluatesettings.h"
#include "ui/settingspage.h"

#include <memory>

class QSpinBox;

class TEvaluatePage : public TWindowPage<TEvaluateSettings> {
public:
    TEvaluatePage() : TWindowPage(EvaluateSettingsTable) {}
    QWidget* CreateWidget() override;
    void Load() override;
    void Store() override;
    TRadioGroup* FocusGroup() const override;

private:
    TRadioGroup* EvaluatePosGroup = nullptr;
    TRadioGroup* EvaluateSizeGroup = nullptr;
    QLabel* PriceLabel = nullptr;
    QSpinBox* EvaluatePriceBox = nullptr;
    std::unique_ptr<TCheckBoxes<TEvaluateSettings>> FChecks;
};
