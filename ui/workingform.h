#pragma once
// Base of the working windows (data entry, analysis, prediction). The main window creates each on first
// opening, stores its settings when the program ends and then releases it; closing the window by the
// user only hides it, so it keeps its state.

#include <QCloseEvent>
#include <QMainWindow>

class TWorkingForm : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;
    // Writes the window's section of the settings store.
    virtual void SaveSettings() = 0;
    // Applies the current display settings (the main window's FlatToolBar and DispToolTips included).
    virtual void ApplySettings() = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        hide();
        event->ignore();
    }
};
