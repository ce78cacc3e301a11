#pragma once
// The program's pictures, painted at run time: the main window's title picture and button pictures,
// the window icon, and the 18 x 18 pictures of the working windows' tool buttons. A QGuiApplication must
// exist before any of them is asked for.

#include <QIcon>
#include <QPixmap>

enum class TToolPicture {
    Main,      // to the main window
    Input,     // to the data-entry window
    Analyze,   // to the analysis window (bar chart)
    Predict,   // to the prediction window
    Import,    // import data
    Export,    // export data
    SortOrder, // sort by draw number
    SortFig,   // sort by winning number
    SortMoney, // sort by payout
    SortUp,    // ascending
    SortDown,  // descending
    NumOrder,  // in number order (the analysis chart)
    Settings,  // settings dialog
    Help,      // help
    New,       // new record
    Update,    // store the record
    Delete,    // delete records
    Copy,      // copy to the clipboard
    Close,     // close the window
};

// The picture at size x size pixels (18 for tool buttons, 32 for the main window's large buttons).
QPixmap PaintToolPicture(TToolPicture which, int size);
// The 18 x 18 tool-button picture as an icon (with a greyed disabled state).
QIcon ToolPicture(TToolPicture which);
// The title picture of the main window, 380 x 86.
QPixmap TitlePicture();
// The window icon of every window (16 to 64 pixels).
QIcon WindowIcon();
