#include "ui/workingform.h"

#include "storage/settings_store.h"
#include "ui/mainlink.h"
#include "ui/platform.h"
#include "ui/text.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QString>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <utility>

TWorkingForm::TWorkingForm(TWindow own, TMainLink& link, QWidget* parent)
    : QMainWindow(parent), FLink(link), FOwn(own) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window && window != windowHandle())
            FAfterModal = window->modality() != Qt::NonModal;
    });
}

bool TWorkingForm::TakeActivation() {
    return !std::exchange(FAfterModal, false);
}

void TWorkingForm::SetWorkingWindowFlags() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

void TWorkingForm::SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

void TWorkingForm::SetControlEnabled(QWidget* widget, bool enabled) {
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

QStringList TWorkingForm::PredictTypeItems() {
    return {U("ストレート"), U("ボックス"), U("ミニ")};
}

void TWorkingForm::UpdateTypeList(QComboBox* typeBox, int Game) {
    if (Game == 0) {
        if (typeBox->count() == 2)
            typeBox->insertItem(2, PredictTypeItems().back());
    } else if (typeBox->count() == 3) {
        const bool selected = typeBox->currentIndex() == 2;
        typeBox->removeItem(2);
        if (selected)
            typeBox->setCurrentIndex(-1);
    }
}

QFont TWorkingForm::MinchoFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(MinchoFamilies());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void TWorkingForm::SetupToolBar(QToolBar* bar, const QString& name) {
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(18, 18));
}

QToolButton* TWorkingForm::NewToolButton(QWidget* parent, const char* name, const QIcon& icon,
                                         const char* hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(icon);
    button->setProperty("hint", QString::fromUtf8(hint));
    button->setToolTip(QString::fromUtf8(hint));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QToolButton* TWorkingForm::AddToolButton(QToolBar* bar, const char* name, TToolPicture picture,
                                         const char* hint) {
    QToolButton* button = NewToolButton(bar, name, ToolPicture(picture), hint);
    bar->addWidget(button);
    return button;
}

QToolButton* TWorkingForm::AddActionButton(QToolBar* bar, QAction* action, const char* name,
                                           bool alwaysHint) {
    bar->addAction(action);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("alwaysHint", alwaysHint);
    // A change of the action (its enabling) gives the button the action's tool tip again.
    connect(action, &QAction::changed, button, [this] { ApplyToolBarLook(); });
    return button;
}

QToolButton* TWorkingForm::AddWindowButton(QToolBar* bar, TWindow window, const char* name, bool alwaysHint) {
    return AddActionButton(bar, FLink.WindowAction(window), name, alwaysHint);
}

QToolButton* TWorkingForm::AddSettingsButton(QToolBar* bar) {
    return AddActionButton(bar, FLink.SettingsAction(FOwn), "EnvBtn");
}

QToolButton* TWorkingForm::AddHelpButton(QToolBar* bar) {
    return AddActionButton(bar, FLink.HelpAction(FOwn), "HelpBtn");
}

void TWorkingForm::ApplyToolBarLook() {
    const bool flat = FLink.FlatToolBar();
    const bool hints = FLink.DispToolTips();
    for (QToolBar* bar : findChildren<QToolBar*>())
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            button->setAutoRaise(flat);
            const QString hint = button->defaultAction() ? button->defaultAction()->toolTip()
                                                         : button->property("hint").toString();
            button->setToolTip(hints || button->property("alwaysHint").toBool() ? hint : QString());
        }
}
