/*
 * Builds the settings page from a position group and a column of check boxes, and carries their
 * values from and to Value; CreateWidget must run first, since Load and Store work on the controls
 * it makes.
 */
#include "ui/mainpage.h"

#include <QVBoxLayout>

QWidget* TMainPage::CreateWidget() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("MainPage"));
    MainPosGroup = NewPositionGroup(page, "MainPosGroup");
    FChecks = std::make_unique<TCheckBoxes<TMainSettings>>(page, MainChecks);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(MainPosGroup);
    layout->addSpacing(6);
    FChecks->AddTo(layout);
    layout->addStretch(1);
    return page;
}

void TMainPage::Load() {
    LoadPositionGroup(MainPosGroup, Value.DefPos);
    FChecks->Load(Value);
}

void TMainPage::Store() {
    Value.DefPos = StoredDefPos(MainPosGroup);
    FChecks->Store(Value);
}

TRadioGroup* TMainPage::FocusGroup() const {
    return MainPosGroup;
}
