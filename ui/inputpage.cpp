/*
 * Builds the page's controls around the settings held in Value, fills them from it and reads them
 * back. CreateWidget has to run first, since Load and Store use the controls it makes.
 */
#include "ui/inputpage.h"

#include <QVBoxLayout>

QWidget* TInputPage::CreateWidget() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("InputPage"));
    InputPosGroup = NewPositionGroup(page, "InputPosGroup");
    FColors = new TColorList(*this, page, "Label1", "InputColorBox", "InputColorLabel",
                             TColorList::Entries<TInputSettings>(Value, InputColors));
    FChecks = std::make_unique<TCheckBoxes<TInputSettings>>(page, InputChecks);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(InputPosGroup);
    layout->addSpacing(4);
    layout->addLayout(FColors->Layout());
    layout->addSpacing(4);
    FChecks->AddTo(layout);
    layout->addStretch(1);
    return page;
}

void TInputPage::Load() {
    LoadPositionGroup(InputPosGroup, Value.DefPos);
    FChecks->Load(Value);
    FColors->Reset();
}

// Colours are not copied here: the colour list got its entries from Value itself in CreateWidget.
void TInputPage::Store() {
    Value.DefPos = StoredDefPos(InputPosGroup);
    FChecks->Store(Value);
}

TRadioGroup* TInputPage::FocusGroup() const {
    return InputPosGroup;
}
