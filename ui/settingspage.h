#pragma once
// A window's page of the settings dialog and the parts pages are made of. Every window contributes its
// page through TSettingsPage: the dialog makes the page's widget once, loads the page from a copy of the
// window's settings value when it opens and stores the page into that copy after OK; the main window
// hands the copy to the window. The dialog itself only collects the pages.

#include "storage/settings_table.h"
#include "ui/helpers.h"
#include "ui/settingsrows.h"

#include <QGroupBox>
#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QListWidget;
class QRadioButton;
class QVBoxLayout;
class TRadioGroup;

class TSettingsPage {
public:
    virtual ~TSettingsPage() = default;
    // The page's widget with its controls, made once; the dialog takes it into its page control.
    virtual QWidget* CreateWidget() = 0;
    // The controls from the copy of the settings value, and the controls back into the copy.
    virtual void Load() = 0;
    virtual void Store() = 0;
    // The group that has the focus when the dialog opens at this page (its position group).
    virtual TRadioGroup* FocusGroup() const = 0;

    // Runs the dialog's colour dialog preset to colour; true, with colour changed, when the user confirmed
    // a colour. The dialog sets it before the page's widget is made.
    std::function<bool(int& colour)> ChooseColor;
};

// A page editing a copy of a settings value of type TValue; until the dialog first loads it, the copy
// holds the defaults of the value's table.
template <class TValue> class TWindowPage : public TSettingsPage {
public:
    explicit TWindowPage(const TSettingTable<TValue>& table) : Value(DefaultSettings(table)) {}
    TValue Value;
};

// A group box with a column of radio buttons, one of which is checked; ItemIndex is the checked one.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;
    int Count() const;
    // Gives the focus to the checked item (the first when none is checked).
    void FocusItem();

private:
    QButtonGroup* FButtons = nullptr;
};

// A label that reports mouse presses (any button) and left clicks: the colour samples and swatches.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Shows text on back (0x00BBGGRR values), in every state of the widget.
    void SetColors(int text, int back);
    int TextColor() const;
    int BackColor() const;

signals:
    void Pressed(Qt::MouseButton button);
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A window's position group "ｳｨﾝﾄﾞｳの位置": item 0 "ﾃﾞﾌｫﾙﾄ(&D)" for a window centred on the screen
// (DefPos true), item 1 "最後の位置を保存(&L)" for one opened where it was last.
TRadioGroup* NewPositionGroup(QWidget* page, const char* name);
void LoadPositionGroup(TRadioGroup* group, bool defPos);
bool StoredDefPos(const TRadioGroup* group);

QCheckBox* NewCheckBox(QWidget* page, const char* name, const char* caption);

// The check boxes of a page's rows: made in row order, loaded from and stored into the settings value.
template <class T> class TCheckBoxes {
public:
    TCheckBoxes(QWidget* page, std::span<const TCheckRow<T>> rows);
    // Adds the boxes to the page's layout in row order, one that depends on another indented under it;
    // after(row) adds what belongs right after the row's box.
    void AddTo(QVBoxLayout* layout, const std::function<void(const TCheckRow<T>&)>& after = {}) const;
    void Load(const T& value) const;
    void Store(T& value) const;
    QCheckBox* Box(bool T::*member) const;

private:
    void FollowEnabling() const;
    std::span<const TCheckRow<T>> FRows;
    std::vector<QCheckBox*> FBoxes;
};

// A page's colour list: the caption "ﾌｫｰﾑのｺﾝﾄﾛｰﾙの色(&C):", the list of the entries and the sample
// label in a lowered panel beside it. A click in the list shows the entry's sample; a click on the
// sample lets the user choose the entry's colour ("リストボックスの項目が選択されていません。" when no
// entry is selected). The colours are those of the page's settings value.
class TColorList : public QObject {
    Q_OBJECT
public:
    struct TEntry {
        QString Caption;
        int* Colour;
        const int* SampleText; // nullptr: silver
        const int* SampleBack;
    };
    // The entries of rows, on the colours of value.
    template <class T> static std::vector<TEntry> Entries(T& value, std::span<const TColorRow<T>> rows);

    TColorList(TSettingsPage& page, QWidget* parent, const char* captionName, const char* listName,
               const char* sampleName, std::vector<TEntry> entries);
    // The caption, the list and the sample side by side, as every page with colours has them.
    QGridLayout* Layout() const { return FLayout; }
    QListWidget* List() const { return FList; }
    TClickLabel* Sample() const { return FSample; }

    // Selects the first entry and shows its sample (when the page is loaded).
    void Reset();
    // The entry selected, -1 for none.
    int SelectedEntry() const;
    // Handlers: the list's selection changed, the sample was clicked.
    void ColorBoxChanged();
    void ChangeColor();

private:
    TSettingsPage& FPage;
    std::vector<TEntry> FEntries;
    QLabel* FCaption = nullptr;
    QListWidget* FList = nullptr;
    TClickLabel* FSample = nullptr;
    QGridLayout* FLayout = nullptr;
};

// ---------------------------------------------------------------------------------------------------------

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

template <class T>
TCheckBoxes<T>::TCheckBoxes(QWidget* page, std::span<const TCheckRow<T>> rows) : FRows(rows) {
    for (const TCheckRow<T>& row : FRows)
        FBoxes.push_back(NewCheckBox(page, row.Name, row.Caption));
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].EnabledBy)
            QObject::connect(Box(FRows[i].EnabledBy), &QCheckBox::toggled, FBoxes[i],
                             [box = FBoxes[i]](bool on) { box->setEnabled(on); });
}

template <class T>
void TCheckBoxes<T>::AddTo(QVBoxLayout* layout, const std::function<void(const TCheckRow<T>&)>& after) const {
    for (size_t i = 0; i < FRows.size(); ++i) {
        if (FRows[i].EnabledBy) {
            auto* indented = new QHBoxLayout;
            indented->setContentsMargins(18, 0, 0, 0);
            indented->addWidget(FBoxes[i]);
            layout->addLayout(indented);
        } else {
            layout->addWidget(FBoxes[i]);
        }
        if (after)
            after(FRows[i]);
    }
}

template <class T> void TCheckBoxes<T>::Load(const T& value) const {
    for (size_t i = 0; i < FRows.size(); ++i)
        FBoxes[i]->setChecked(value.*FRows[i].Member);
    // Followed once more, whether or not a check state changed.
    FollowEnabling();
}

template <class T> void TCheckBoxes<T>::Store(T& value) const {
    for (size_t i = 0; i < FRows.size(); ++i)
        value.*FRows[i].Member = FBoxes[i]->isChecked();
}

template <class T> QCheckBox* TCheckBoxes<T>::Box(bool T::*member) const {
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].Member == member)
            return FBoxes[i];
    return nullptr;
}

template <class T> void TCheckBoxes<T>::FollowEnabling() const {
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].EnabledBy)
            FBoxes[i]->setEnabled(Box(FRows[i].EnabledBy)->isChecked());
}

template <class T>
std::vector<TColorList::TEntry> TColorList::Entries(T& value, std::span<const TColorRow<T>> rows) {
    std::vector<TEntry> entries;
    for (const TColorRow<T>& row : rows)
        entries.push_back({QString::fromUtf8(row.Caption), &(value.*row.Member),
                           row.SampleText ? &(value.*row.SampleText) : nullptr,
                           row.SampleBack ? &(value.*row.SampleBack) : nullptr});
    return entries;
}
