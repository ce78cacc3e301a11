/*
 * Builds the settings page once in CreateWidget; Load then fills its controls from Value and Store
 * copies them back, so both need CreateWidget to have run.
 */
#include "ui/predictpage.h"

#include <QVBoxLayout>

QWidget* TPredictPage::CreateWidget() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("PredictPage"));
    PredictPosGroup = NewPositionGroup(page, "PredictPosGroup");
    FColors = new TColorList(*this, page, "Label6", "PredictColorBox", "PredictColorLabel",
                             TColorList::Entries<TPredictSettings>(Value, PredictColors));
    FChecks = std::make_unique<TCheckBoxes<TPredictSettings>>(page, PredictChecks);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(PredictPosGroup);
    layout->addSpacing(4);
    layout->addLayout(FColors->Layout());
    // PredictChecks is an empty array at present, so no gap is added here; the first row put into
    // it brings the gap with it.
    if (!PredictChecks.empty())
        layout->addSpacing(4);
    FChecks->AddTo(layout);
    layout->addStretch(1);
    return page;
}

void TPredictPage::Load() {
    LoadPositionGroup(PredictPosGroup, Value.DefPos);
    FChecks->Load(Value);
    FColors->Reset();
}

// Colours are not copied here: the colour list got its entries from Value in CreateWidget.
void TPredictPage::Store() {
    Value.DefPos = StoredDefPos(PredictPosGroup);
    FChecks->Store(Value);
}

TRadioGroup* TPredictPage::FocusGroup() const {
    return PredictPosGroup;
}
