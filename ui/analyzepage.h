#pragma once
// The analysis window's page "ﾃﾞｰﾀ分析" of the settings dialog: where the window opens, the colours of its
// chart, the chart's marks and the gradient of its panel.

#include "ui/analyzesettings.h"
#include "ui/settingspage.h"

#include <memory>

class TAnalyzePage : public TWindowPage<TAnalyzeSettings> {
public:
    TAnalyzePage() : TWindowPage(AnalyzeSettingsTable) {}
    QWidget* CreateWidget() override;
    void Load() override;
    void Store() override;
    TRadioGroup* FocusGroup() const override;

    // The direction group and the two swatches follow the gradient check box; greyed, the swatches show
    // silver while the colours stay.
    void EnableGradation(bool on);
    // Handlers: the gradient check box changed, a left click on a swatch (its colour chosen), a mouse
    // button pressed on either swatch (the right one swaps the two colours).
    void PanelGradationChanged();
    void AnalyzeChangeGradColor(TClickLabel* swatch);
    void ExchangeGrakColor(Qt::MouseButton button);

private:
    QLayout* CreateGradient(QWidget* page);

    TRadioGroup* AnalyzePosGroup = nullptr;
    TColorList* FColors = nullptr;
    std::unique_ptr<TCheckBoxes<TAnalyzeSettings>> FChecks;
    TRadioGroup* GradDirGroup = nullptr;
    QLabel* StartLabel = nullptr;
    TClickLabel* StartColor = nullptr;
    QLabel* EndLabel = nullptr;
    TClickLabel* EndColor = nullptr;
};
