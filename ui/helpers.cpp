/*
 * Gathers the shared colour, palette, font, type list and tool button helpers of the windows. They
 * keep no state of their own: each works on the widget or value it is given, and the palette
 * helpers change a copy that takes effect only when set back on the widget.
 */
#include "ui/helpers.h"

#include "history/history.h"
#include "resources/artwork.h"
#include "ui/platform.h"
#include "ui/text.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

QColor ColorOf(int value) {
    // 0x123456 gives red 0x56, green 0x34 and blue 0x12; bits above the low 24 are ignored.
    // ValueOf reverses this and drops the alpha.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int ValueOf(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QFont MinchoFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(MinchoFamilies());
    // Sized in pixels rather than points, so the height does not follow the screen's DPI setting.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

// The disabled colours are written on every call, whichever state is asked for, so a later plain
// setEnabled(false) also shows them.
void SetControlEnabled(QWidget* widget, bool enabled) {
    widget->setEnabled(enabled);
    const QPalette normal = QApplication::palette();
    const QColor silver(0xC0, 0xC0, 0xC0);
    // Black: the list font's thin antialiased strokes come out lighter than the colour they are drawn
    // in, and a list's ground is drawn lighter than silver; in black they still stand at 5:1 and more
    // as drawn (dark grey gave about 3:1).
    const QColor readable(0x00, 0x00, 0x00);
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
        palette.setColor(QPalette::Disabled, role, silver);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        palette.setColor(QPalette::Disabled, role, readable);
    if (enabled) {
        // The disabled group keeps the look above for the next time; the active colours are the normal ones.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            for (QPalette::ColorRole role :
                 {QPalette::Base, QPalette::Button, QPalette::Text, QPalette::ButtonText})
                palette.setColor(group, role, normal.color(group, role));
    }
    widget->setPalette(palette);
}

QStringList PredictTypeItems() {
    return {U("ストレート"), U("ボックス"), U("ミニ")};
}

void UpdateTypeItems(QComboBox* typeBox, int Game) {
    // The count tells whether the third entry is present, so repeated calls change nothing, and a
    // list with fewer than two or more than three entries is left alone.
    if (Game == 0) {
        if (typeBox->count() == 2)
            typeBox->insertItem(2, PredictTypeItems().back());
    } else if (typeBox->count() == 3) {
        // Read before the removal, because removing the current entry makes the combo box move to
        // another one.
        const bool selected = typeBox->currentIndex() == 2;
        typeBox->removeItem(2);
        if (selected)
            typeBox->setCurrentIndex(-1);
    }
}

bool EditInteger(const QLineEdit* edit, int32_t& value) {
    return ParseInt32(edit->text().toStdString(), value);
}

void SetupToolBar(QToolBar* bar, const QString& name) {
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(18, 18));
}

QToolButton* NewToolButton(QWidget* parent, const char* name, const QIcon& icon, const char* hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(icon);
    button->setProperty("hint", QString::fromUtf8(hint));
    button->setToolTip(QString::fromUtf8(hint));
    // Without focus, a click leaves the keyboard focus in the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The bar is the button's parent, so the button is destroyed with it and the returned pointer must
// not be deleted separately or used after that.
QToolButton* AddToolButton(QToolBar* bar, const char* name, TToolPicture picture, const char* hint) {
    QToolButton* button = NewToolButton(bar, name, ToolPicture(picture), hint);
    bar->addWidget(button);
    return button;
}
