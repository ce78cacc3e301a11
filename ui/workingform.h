#pragma once
// Base of the working windows of the window table. The main window creates each on first opening,
// stores its settings when the program ends and then releases it; closing the window by the user only
// hides it, so it keeps its state.

#include "resources/artwork.h"
#include "ui/helpers.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QList>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QToolBar;
class QToolButton;
class TMainLink;

class TWorkingForm : public QMainWindow {
    Q_OBJECT
public:
    // own: which window of the window table this is.
    TWorkingForm(TWindow own, TMainLink& link, QWidget* parent = nullptr);
    TWindow Window() const { return FOwn; }
    // Writes the window's section of the settings store.
    virtual void SaveSettings() = 0;
    // Applies the current display settings (the main window's FlatToolBar and DispToolTips included).
    virtual void ApplySettings() = 0;
    // The histories changed: a draw was stored, replaced, deleted or imported. A window that shows
    // something drawn from them at all times brings it up to date; the others read the histories anew
    // when they next compute.
    virtual void HistoryChanged() {}

protected:
    void closeEvent(QCloseEvent* event) override {
        hide();
        event->ignore();
    }

    // Whether an activation of this window (an ActivationChange to active) is a new one. Coming back
    // from a modal window (a message box, the settings dialog) is not: nothing can have changed the
    // histories meanwhile, and a warning shown while activating would otherwise come back forever.
    // Call once per activation.
    bool TakeActivation();

    // A caption bar with the system menu, minimise and close buttons, and no maximise button.
    void SetWorkingWindowFlags();

    // A button of the bar for one of the main window's tool-bar actions (a window it leads to, the
    // settings page or the help of this window), named as this window calls it. A button with
    // alwaysHint shows its hint whatever DispToolTips says.
    QToolButton* AddActionButton(QToolBar* bar, QAction* action, const char* name, bool alwaysHint = false);
    QToolButton* AddWindowButton(QToolBar* bar, TWindow window, const char* name, bool alwaysHint = false);
    QToolButton* AddSettingsButton(QToolBar* bar);
    QToolButton* AddHelpButton(QToolBar* bar);
    // The main window's FlatToolBar and DispToolTips on every button of the window's tool bars, and
    // DispToolTips on the buttons of the panels given to AddButtonPanel.
    void ApplyToolBarLook();
    // A panel of tool buttons outside the tool bars (the analysis chart's step and order buttons): its
    // buttons keep their own look and show their hints by the same setting as the tool bars' buttons.
    void AddButtonPanel(QWidget* panel);

    TMainLink& FLink;

private:
    const TWindow FOwn;
    QList<QPointer<QWidget>> FButtonPanels;
    bool FAfterModal = false; // the last other window to take the focus was modal
};
