#pragma once
// The table of the program's windows, one row each: how the window is made, the picture and hint of the
// tool buttons that lead to it (and the main window's large button for it, if it has one), its help
// topic and its page of the settings dialog. The main window opens, minimises, applies and stores the
// working windows in the order of the table; every tool bar gets its window buttons from the actions
// made from it (TWindowActions).

#include "resources/artwork.h"
#include "ui/windows.h"

#include <QObject>

#include <map>
#include <memory>
#include <span>

class QAction;
class TMainLink;
class TWorkingForm;

struct TWindowRow {
    TWindow Window;
    // Makes the window for the main window (nullptr for the main window itself).
    std::unique_ptr<TWorkingForm> (*Create)(TMainLink& link);
    TToolPicture Picture;
    const char* Hint;        // of the tool buttons that lead to the window
    const char* MainButton;  // the object name of the main window's large button, nullptr for none
    const char* MainCaption; // that button's caption
    int HelpTopic;           // 0: the contents
    int Page;                // its page of the settings dialog (the number ShowEnvDialog takes)
};

// Every row, the main window first, then the working windows in the order data entry, analysis,
// prediction, evaluation.
std::span<const TWindowRow> WindowTable();
const TWindowRow& WindowRow(TWindow window);
// The name of the window in the table's source (for test logs): "Input", "Analyze", ...
const char* WindowName(TWindow window);

// The actions of the tool bars, made once from the table and added to every tool bar that has them (a
// bar makes its own button for an action): one per window that a button leads to, and for every window
// its settings page and its help topic. They call the link: OpenWindow (ShowMainWindow for the main
// window), ShowEnvDialog with the window's page, ShowHelp with its topic.
class TWindowActions : public QObject {
    Q_OBJECT
public:
    TWindowActions(TMainLink& link, QObject* parent = nullptr);
    QAction* Window(TWindow window) const;
    QAction* Settings(TWindow own) const;
    QAction* Help(TWindow own) const;
    // Enables the actions by what the link can open now.
    void Update();

private:
    TMainLink& FLink;
    std::map<TWindow, QAction*> FWindow, FSettings, FHelp;
};
