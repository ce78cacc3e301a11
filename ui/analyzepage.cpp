/*
 * Builds the settings page's controls and moves values between them and Value. CreateWidget makes
 * the controls and must run before Load, Store or a handler, which use the pointers it sets. Load
 * fills the controls from Value, and Store reads back the position, the check boxes and the
 * direction. The two gradient colours take another path: the swatch handlers write them into Value
 * at once, so a swatch is only a display of its field.
 */
#include "ui/analyzepage.h"

#include "ui/text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace {
TClickLabel* Swatch(QWidget* parent, const char* name) {
    auto* swatch = new TClickLabel(parent);
    swatch->setObjectName(QString::fromLatin1(name));
    swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    swatch->setLineWidth(1);
    swatch->setFixedSize(48, 20);
    swatch->setCursor(Qt::PointingHandCursor);
    return swatch;
}
} // namespace

QWidget* TAnalyzePage::CreateWidget() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("AnalyzePage"));
    AnalyzePosGroup = NewPositionGroup(page, "AnalyzePosGroup");
    FColors = new TColorList(*this, page, "Label3", "AnalyzeColorBox", "AnalyzeColorLabel",
                             TColorList::Entries<TAnalyzeSettings>(Value, AnalyzeColors));
    FChecks = std::make_unique<TCheckBoxes<TAnalyzeSettings>>(page, AnalyzeChecks);
    QLayout* gradient = CreateGradient(page);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(AnalyzePosGroup);
    layout->addSpacing(4);
    layout->addLayout(FColors->Layout());
    layout->addSpacing(4);
    // The callback sees each check row and acts on the gradient's alone, which puts the indented
    // controls at that point of the column.
    FChecks->AddTo(layout, [&](const TCheckRow<TAnalyzeSettings>& row) {
        if (row.Member == &TAnalyzeSettings::PanelGradation)
            layout->addLayout(gradient);
    });
    layout->addStretch(1);

    QObject::connect(FChecks->Box(&TAnalyzeSettings::PanelGradation), &QCheckBox::toggled, page,
                     [this] { PanelGradationChanged(); });
    for (TClickLabel* swatch : {StartColor, EndColor}) {
        QObject::connect(swatch, &TClickLabel::Clicked, page,
                         [this, swatch] { AnalyzeChangeGradColor(swatch); });
        QObject::connect(swatch, &TClickLabel::Pressed, page,
                         [this](Qt::MouseButton button) { ExchangeGrakColor(button); });
    }
    return page;
}

// The direction group and the start and end swatches, indented under the gradient check box.
QLayout* TAnalyzePage::CreateGradient(QWidget* page) {
    // The item order is the stored GradDirection: 0 runs left to right, 1 (the default) top to
    // bottom.
    GradDirGroup = new TRadioGroup(U("方向/向き"), {U("左側 －＞ 右側(&H)"), U("上側 －＞ 下側(&V)")}, page);
    GradDirGroup->setObjectName(QStringLiteral("GradDirGroup"));
    StartLabel = new QLabel(U("開始色："), page);
    StartLabel->setObjectName(QStringLiteral("StartLabel"));
    StartColor = Swatch(page, "StartColor");
    EndLabel = new QLabel(U("終了色："), page);
    EndLabel->setObjectName(QStringLiteral("EndLabel"));
    EndColor = Swatch(page, "EndColor");
    auto* swatches = new QGridLayout;
    swatches->setContentsMargins(12, 0, 0, 0);
    swatches->addWidget(StartLabel, 0, 0);
    swatches->addWidget(StartColor, 0, 1);
    swatches->addWidget(EndLabel, 1, 0);
    swatches->addWidget(EndColor, 1, 1);
    // The empty third row takes the spare height, keeping both swatches together at the top beside
    // the taller group.
    swatches->setRowStretch(2, 1);
    auto* gradient = new QHBoxLayout;
    gradient->setContentsMargins(18, 0, 0, 0);
    gradient->addWidget(GradDirGroup);
    gradient->addLayout(swatches);
    gradient->addStretch(1);
    return gradient;
}

void TAnalyzePage::Load() {
    LoadPositionGroup(AnalyzePosGroup, Value.DefPos);
    FColors->Reset();
    FChecks->Load(Value);
    GradDirGroup->SetItemIndex(Value.GradDirection);
    // Needed even though the check box is connected: toggled fires only on a change, so loading
    // the state the box already has would leave the swatches unpainted.
    EnableGradation(Value.PanelGradation);
}

// The swatches are not read, since while greyed they show silver instead of the stored colours.
void TAnalyzePage::Store() {
    Value.DefPos = StoredDefPos(AnalyzePosGroup);
    FChecks->Store(Value);
    // An out-of-range direction loaded from the store leaves no item checked: it is kept as it was.
    if (GradDirGroup->ItemIndex() >= 0)
        Value.GradDirection = GradDirGroup->ItemIndex();
}

TRadioGroup* TAnalyzePage::FocusGroup() const {
    return AnalyzePosGroup;
}

void TAnalyzePage::PanelGradationChanged() {
    EnableGradation(FChecks->Box(&TAnalyzeSettings::PanelGradation)->isChecked());
}

// Repaints from Value each time, so with a start colour of 65535, switching off shows Silver and
// switching on brings 65535 back.
void TAnalyzePage::EnableGradation(bool on) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{GradDirGroup, StartLabel, EndLabel, StartColor, EndColor})
        widget->setEnabled(on);
    StartColor->SetColors(0, on ? Value.GradStartColor : Silver);
    EndColor->SetColors(0, on ? Value.GradEndColor : Silver);
}

void TAnalyzePage::AnalyzeChangeGradColor(TClickLabel* swatch) {
    if (!swatch || !swatch->isEnabled())
        return;
    // A reference to the field itself, so the choice goes into Value without waiting for Store.
    int& colour = swatch == StartColor ? Value.GradStartColor : Value.GradEndColor;
    if (ChooseColor && ChooseColor(colour))
        swatch->SetColors(0, colour);
}

// StartColor's state answers for both swatches, because EnableGradation switches them together.
void TAnalyzePage::ExchangeGrakColor(Qt::MouseButton button) {
    if (button != Qt::RightButton || !StartColor->isEnabled())
        return;
    std::swap(Value.GradStartColor, Value.GradEndColor);
    // Kept because the next line overwrites it; 65535 and 65280 end up as 65280 and 65535, on
    // screen as in Value.
    const int startShown = StartColor->BackColor();
    StartColor->SetColors(0, EndColor->BackColor());
    EndColor->SetColors(0, startShown);
}
