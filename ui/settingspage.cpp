/*
 * Makes the controls that settings pages are put together from and carries a colour choice from a
 * click into the page's settings value. In the colour list a selection change repaints the sample
 * through the entry's colour pointers; a click on the sample hands the entry's colour by reference
 * to the page's ChooseColor and, once confirmed, repaints the sample. Nothing is copied back
 * afterwards, so the value the entries point into has to outlive the list. Radio groups use an
 * item's position as its button id, which lets a page keep a choice as a plain index.
 */
#include "ui/settingspage.h"

#include "history/messages.h"
#include "ui/text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const char* const NoEntrySelected = "リストボックスの項目が選択されていません。";
const char* const SampleText = "サンプルテキスト";
const char* const ColorsLabel = "ﾌｫｰﾑのｺﾝﾄﾛｰﾙの色(&C):";
} // namespace

// ---------------------------------------------------------------------------------------------------------
// TRadioGroup

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), FButtons(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // The id is the item's position, so checkedId() is directly the item index, and -1 while
        // no button is checked.
        FButtons->addButton(button, i);
        layout->addWidget(button);
    }
}

int TRadioGroup::ItemIndex() const {
    return FButtons->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    // An index without a button, such as -1, falls through to the clearing below.
    if (QAbstractButton* button = FButtons->button(index)) {
        button->setChecked(true);
        return;
    }
    // No item: every button unchecked.
    FButtons->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked by itself, so exclusiveness
    // is off while this loop runs.
    for (QAbstractButton* button : FButtons->buttons())
        button->setChecked(false);
    FButtons->setExclusive(true);
}

QRadioButton* TRadioGroup::Item(int index) const {
    // The cast holds because the constructor puts nothing but radio buttons in the group; an index
    // out of range gives nullptr.
    return static_cast<QRadioButton*>(FButtons->button(index));
}

int TRadioGroup::Count() const {
    return static_cast<int>(FButtons->buttons().size());
}

void TRadioGroup::FocusItem() {
    QAbstractButton* button = FButtons->checkedButton();
    if (!button)
        button = FButtons->button(0);
    if (button)
        button->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------------------
// TClickLabel

void TClickLabel::SetColors(int text, int back) {
    // A label does not fill its background by default: without this the back colour would be in
    // the palette but not on the screen.
    setAutoFillBackground(true);
    SetPaletteColor(this, QPalette::WindowText, ColorOf(text));
    SetPaletteColor(this, QPalette::Window, ColorOf(back));
}

int TClickLabel::TextColor() const {
    return ValueOf(palette().color(QPalette::Active, QPalette::WindowText));
}

int TClickLabel::BackColor() const {
    return ValueOf(palette().color(QPalette::Active, QPalette::Window));
}

void TClickLabel::mousePressEvent(QMouseEvent* event) {
    emit Pressed(event->button());
    // Accepted here, the press does not go on to the widget the label lies in.
    event->accept();
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A left button let go outside the label does not count as a click, so the user can still back
    // out after pressing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
    event->accept();
}

// ---------------------------------------------------------------------------------------------------------
// Position groups and check boxes

TRadioGroup* NewPositionGroup(QWidget* page, const char* name) {
    auto* group = new TRadioGroup(U("ｳｨﾝﾄﾞｳの位置"), {U("ﾃﾞﾌｫﾙﾄ(&D)"), U("最後の位置を保存(&L)")}, page);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

void LoadPositionGroup(TRadioGroup* group, bool defPos) {
    group->SetItemIndex(defPos ? 0 : 1);
}

bool StoredDefPos(const TRadioGroup* group) {
    // A group with nothing checked has index -1 and so reads as false, the same as item 1.
    return group->ItemIndex() == 0;
}

QCheckBox* NewCheckBox(QWidget* page, const char* name, const char* caption) {
    auto* box = new QCheckBox(U(caption), page);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// ---------------------------------------------------------------------------------------------------------
// TColorList

TColorList::TColorList(TSettingsPage& page, QWidget* parent, const char* captionName, const char* listName,
                       const char* sampleName, std::vector<TEntry> entries)
    : QObject(parent), FPage(page), FEntries(std::move(entries)) {
    FList = new QListWidget(parent);
    FList->setObjectName(QString::fromLatin1(listName));
    for (const TEntry& entry : FEntries)
        FList->addItem(entry.Caption);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tall enough for every entry: no list needs scrolling.
    const int rows = FList->count() * FList->sizeHintForRow(0) + 2 * FList->frameWidth();
    // With 10 entries of 14 pixels and a frame of 1 the rows need 142, and the list is 144 high; a
    // short or empty list keeps 100, the height of the sample panel beside it.
    FList->setFixedSize(170, std::max(100, rows + 2));

    FCaption = new QLabel(U(ColorsLabel), parent);
    FCaption->setObjectName(QString::fromLatin1(captionName));
    FCaption->setBuddy(FList);

    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setFixedSize(130, 100);
    FSample = new TClickLabel(U(SampleText), panel);
    FSample->setObjectName(QString::fromLatin1(sampleName));
    FSample->setAlignment(Qt::AlignCenter);
    FSample->setCursor(Qt::PointingHandCursor);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->addWidget(FSample);

    // Made without a parent: the page adds it to its own layout through Layout().
    FLayout = new QGridLayout;
    FLayout->setHorizontalSpacing(10);
    FLayout->setVerticalSpacing(2);
    FLayout->addWidget(FCaption, 0, 0, 1, 2);
    FLayout->addWidget(FList, 1, 0);
    FLayout->addWidget(panel, 1, 1, Qt::AlignTop);
    // The empty third column takes the spare width, so the list and the sample stay together at
    // the left.
    FLayout->setColumnStretch(2, 1);

    connect(FList, &QListWidget::itemSelectionChanged, this, &TColorList::ColorBoxChanged);
    connect(FSample, &TClickLabel::Clicked, this, &TColorList::ChangeColor);
}

void TColorList::Reset() {
    FList->setCurrentRow(0);
    // Called directly as well, since selecting a row that is already selected emits no signal,
    // while the colours behind the entries may have been loaded anew.
    ColorBoxChanged();
}

int TColorList::SelectedEntry() const {
    const QList<QListWidgetItem*> items = FList->selectedItems();
    return items.isEmpty() ? -1 : FList->row(items.first());
}

void TColorList::ColorBoxChanged() {
    const int entry = SelectedEntry();
    if (entry < 0) {
        FSample->SetColors(Silver, Silver);
        return;
    }
    const TEntry& e = FEntries[static_cast<size_t>(entry)];
    // The colours are read through the pointers at each call, so the sample shows the value as it
    // is now; text and background fall back to silver independently.
    FSample->SetColors(e.SampleText ? *e.SampleText : Silver, e.SampleBack ? *e.SampleBack : Silver);
}

void TColorList::ChangeColor() {
    const int entry = SelectedEntry();
    if (entry < 0) {
        Messages().Warning(NoEntrySelected);
        return;
    }
    // ChooseColor may still be unset, and calling an empty std::function throws. A cancelled
    // choice returns false and leaves the sample as it is.
    if (FPage.ChooseColor && FPage.ChooseColor(*FEntries[static_cast<size_t>(entry)].Colour))
        ColorBoxChanged();
}
