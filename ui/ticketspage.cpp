/*
 * Builds the journal's tab of the settings dialog and moves the settings between Value, the page's
 * own copy, and the controls. CreateWidget makes the controls that Load and Store use, so it has
 * to run before either. Fields without a control here, such as Left or FilterGame, pass through
 * Store unchanged.
 */
#include "ui/ticketspage.h"

#include "ui/text.h"

#include <QVBoxLayout>

QWidget* TTicketsPage::CreateWidget() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TicketsPage"));
    TicketsPosGroup = NewPositionGroup(page, "TicketsPosGroup");
    TicketsSizeGroup =
        new TRadioGroup(U("ｳｨﾝﾄﾞｳの大きさ"), {U("ﾃﾞﾌｫﾙﾄの大きさ(&Z)"), U("最後の大きさを保存(&E)")}, page);
    TicketsSizeGroup->setObjectName(QStringLiteral("TicketsSizeGroup"));
    FColors = new TColorList(*this, page, "TicketsColorCaption", "TicketsColorBox", "TicketsColorLabel",
                             TColorList::Entries<TTicketsSettings>(Value, TicketsColors));
    FChecks = std::make_unique<TCheckBoxes<TTicketsSettings>>(page, TicketsChecks);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(TicketsPosGroup);
    layout->addSpacing(4);
    layout->addWidget(TicketsSizeGroup);
    layout->addSpacing(4);
    layout->addLayout(FColors->Layout());
    layout->addSpacing(4);
    FChecks->AddTo(layout);
    layout->addStretch(1);
    return page;
}

void TTicketsPage::Load() {
    LoadPositionGroup(TicketsPosGroup, Value.DefPos);
    // Item 0 is the designed size and item 1 the saved one, in the order of the texts given in
    // CreateWidget.
    TicketsSizeGroup->SetItemIndex(Value.DefSize ? 0 : 1);
    FColors->Reset();
    FChecks->Load(Value);
}

void TTicketsPage::Store() {
    Value.DefPos = StoredDefPos(TicketsPosGroup);
    // Any index other than 0 stores false.
    Value.DefSize = TicketsSizeGroup->ItemIndex() == 0;
    FChecks->Store(Value);
}

TRadioGroup* TTicketsPage::FocusGroup() const {
    return TicketsPosGroup;
}
