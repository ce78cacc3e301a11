/*
 * Builds the evaluation window's settings page and moves its values between the controls and
 * Value. CreateWidget has to run before Load or Store, which use the controls it creates without
 * checking them. Load fills the controls from Value, and Store writes their state back, so edits
 * stay in the controls until Store runs.
 */
#include "ui/evaluatepage.h"

#include "ui/text.h"

#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

QWidget* TEvaluatePage::CreateWidget() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("EvaluatePage"));
    EvaluatePosGroup = NewPositionGroup(page, "EvaluatePosGroup");
    EvaluateSizeGroup =
        new TRadioGroup(U("ｳｨﾝﾄﾞｳの大きさ"), {U("ﾃﾞﾌｫﾙﾄの大きさ(&Z)"), U("最後の大きさを保存(&E)")}, page);
    EvaluateSizeGroup->setObjectName(QStringLiteral("EvaluateSizeGroup"));
    EvaluatePriceBox = new QSpinBox(page);
    EvaluatePriceBox->setObjectName(QStringLiteral("EvaluatePriceBox"));
    EvaluatePriceBox->setRange(1, MaxTicketPrice);
    EvaluatePriceBox->setSingleStep(100);
    EvaluatePriceBox->setSuffix(U(" 円"));
    EvaluatePriceBox->setMinimumWidth(110);
    PriceLabel = new QLabel(U("1口の金額(&M)："), page);
    PriceLabel->setObjectName(QStringLiteral("PriceLabel"));
    // The buddy makes the label's mnemonic, Alt+M, move the focus to the price box.
    PriceLabel->setBuddy(EvaluatePriceBox);

    FChecks = std::make_unique<TCheckBoxes<TEvaluateSettings>>(page, EvaluateChecks);

    auto* price = new QHBoxLayout;
    price->addWidget(PriceLabel);
    price->addWidget(EvaluatePriceBox);
    price->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(EvaluatePosGroup);
    layout->addSpacing(4);
    layout->addWidget(EvaluateSizeGroup);
    layout->addSpacing(6);
    layout->addLayout(price);
    // With an empty EvaluateChecks the gap is left out, so no blank strip appears above the
    // stretch.
    if (!EvaluateChecks.empty())
        layout->addSpacing(4);
    FChecks->AddTo(layout);
    layout->addStretch(1);
    return page;
}

void TEvaluatePage::Load() {
    LoadPositionGroup(EvaluatePosGroup, Value.DefPos);
    // Item 0 is the default size and item 1 the last size; Store relies on the same order when it
    // tests for index 0.
    EvaluateSizeGroup->SetItemIndex(Value.DefSize ? 0 : 1);
    // A price outside the range is pulled to its nearest end: 0 shows as 1, and the next Store
    // writes that 1 to Value.
    EvaluatePriceBox->setValue(std::clamp(Value.Price, 1, MaxTicketPrice));
    FChecks->Load(Value);
}

void TEvaluatePage::Store() {
    Value.DefPos = StoredDefPos(EvaluatePosGroup);
    Value.DefSize = EvaluateSizeGroup->ItemIndex() == 0;
    Value.Price = EvaluatePriceBox->value();
    FChecks->Store(Value);
}

TRadioGroup* TEvaluatePage::FocusGroup() const {
    return EvaluatePosGroup;
}
