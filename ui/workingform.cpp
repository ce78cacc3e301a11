/*
 * Gives the working windows their common behaviour: the frame flags, tool bar buttons made from
 * the link's shared actions, and a note of whether an activation follows a modal window.
 * AddActionButton and AddButtonPanel bring buttons in, and ApplyToolBarLook sets their look from
 * the link's settings. The focus watcher sets FAfterModal and TakeActivation uses it up.
 */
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
        // A null window (the focus left the program) and this window itself leave the flag alone.
        // So after a modal dialog closes and the focus comes back here, the flag still tells of
        // the dialog.
        if (window && window != windowHandle())
            FAfterModal = window->modality() != Qt::NonModal;
    });
}

bool TWorkingForm::TakeActivation() {
    // Reading clears the flag: the first call after a modal window gives false, the next one true.
    return !std::exchange(FAfterModal, false);
}

void TWorkingForm::SetWorkingWindowFlags() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

QToolButton* TWorkingForm::AddActionButton(QToolBar* bar, QAction* action, const char* name,
                                           bool alwaysHint) {
    bar->addAction(action);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    button->setObjectName(QString::fromLatin1(name));
    // ApplyToolBarLook reads this property and keeps the hint of such a button even when hints are
    // switched off.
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

// The panel's buttons should exist by now: one added later gets its hint only at the next
// ApplyToolBarLook.
void TWorkingForm::AddButtonPanel(QWidget* panel) {
    FButtonPanels << panel;
    ApplyToolBarLook();
}

void TWorkingForm::ApplyToolBarLook() {
    const bool flat = FLink.FlatToolBar();
    const bool hints = FLink.DispToolTips();
    auto showHint = [hints](QToolButton* button) {
        // A button without an action takes its text from its "hint" property, as its tool tip may
        // have been emptied while hints were off.
        const QString hint = button->defaultAction() ? button->defaultAction()->toolTip()
                                                     : button->property("hint").toString();
        button->setToolTip(hints || button->property("alwaysHint").toBool() ? hint : QString());
    };
    for (QToolBar* bar : findChildren<QToolBar*>())
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            button->setAutoRaise(flat);
            showHint(button);
        }
    // A deleted panel leaves a null QPointer in the list, which is skipped. Panel buttons get
    // hints only; their raised look is not changed.
    for (const QPointer<QWidget>& panel : std::as_const(FButtonPanels))
        if (panel)
            for (QToolButton* button : panel->findChildren<QToolButton*>())
                showHint(button);
}
