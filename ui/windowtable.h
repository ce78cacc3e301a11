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
class TSettingsPage;
class TWorkingForm;

// How the table reaches a window class: it makes the window and its page of the settings dialog, and
// copies the window's settings value into the page and back. LoadPage is false for a window that is not
// of the class (a test's stand-in), whose page is then not shown.
struct TWindowClass {
    std::unique_ptr<TWorkingForm> (*Create)(TMainLink& link);
    std::unique_ptr<TSettingsPage> (*CreatePage)();
    bool (*LoadPage)(const TWorkingForm& form, TSettingsPage& page);
    void (*StorePage)(const TSettingsPage& page, TWorkingForm& form);
};

struct TWindowRow {
    TWindow Window;
    const char* Name;       // the window's name in the table's source (for test logs): "Input", ...
    TWindowClass Class;     // all null for the main window, which makes and copies its own page
    TPicture Picture;       // of the tool buttons that lead to the window (and its large button)
    const char* Hint;       // of those tool buttons
    const char* MainButton; // the object name of the main window's large button, nullptr for none
    int HelpTopic;          // 0: the contents
    int Page;               // its page of the settings dialog (the number ShowLarkDlg takes)
    const char* Caption;    // the tab of its page, and the caption of its large button
};

// Every row, the main window first, then the working windows in the order data entry, analysis,
// prediction, evaluation.
std::span<const TWindowRow> WindowTable();
const TWindowRow& WindowRow(TWindow window);
// The name of the window in its row (for test logs): "Input", "Analyze", ...; "?" for one without a row.
const char* WindowName(TWindow window);

// The actions of the tool bars, made once from the table and added to every tool bar that has them (a
// bar makes its own button for an action): one per window that a button leads to, and for every window
// its settings page and its help topic. They call the link: OpenWindow (ShowMainWindow for the main
// window), ShowLarkDlg with the window's page, ShowHelp with its topic.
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
