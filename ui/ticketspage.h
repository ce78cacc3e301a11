#pragma once
// The purchase journal window's page "購入記録" of the settings dialog: where the window opens, whether it
// opens at its designed size or at the size it had, the colours of the rows of a hit, and whether
// 偶然なら stands beside the totals.

#include "ui/settingspage.h"
#include "ui/ticketssettings.h"

#include <memory>

class TTicketsPage : public TWindowPage<TTicketsSettings> {
public:
    TTicketsPage() : TWindowPage(TicketsSettingsTable) {}
    QWidget* CreateWidget() override;
    void Load() override;
    void Store() override;
    TRadioGroup* FocusGroup() const override;

private:
    TRadioGroup* TicketsPosGroup = nullptr;
    TRadioGroup* TicketsSizeGroup = nullptr;
    TColorList* FColors = nullptr;
    std::unique_ptr<TCheckBoxes<TTicketsSettings>> FChecks;
};
