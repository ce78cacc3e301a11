#pragma once
// The program's pictures, painted at run time: the main window's title picture and button pictures,
// the window icon, and the 18 x 18 pictures of the working windows' tool buttons. A QGuiApplication must
// exist before any of them is asked for.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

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
    Evaluate,  // to the evaluation of the proposals (a chart under a magnifying glass)
    Tickets,   // to the purchase journal (a ticket with its stub)
    Undo,      // undo the last change
};

// A picture a window paints itself, on the 18 x 18 grid of the tool pictures (the painter is scaled to
// the size asked for): a new window's picture is a function of its own, not a new member of TToolPicture.
using TPaintPicture = void (*)(QPainter& painter);

// A tool picture: one of the program's set above, or one painted by a function of its own.
struct TPicture {
    constexpr TPicture(TToolPicture which) : Which(which) {}
    constexpr TPicture(TPaintPicture paint) : Which(), Paint(paint) {}
    TToolPicture Which;
    TPaintPicture Paint = nullptr;
};

// Every picture is painted for the screen's device pixel ratio: a picture of N x N pixels at scale 2 has
// 2N x 2N device pixels, so it stays sharp on a scaled screen.

// A caption painted inside a tool picture: the picture, its text and colour, the box on the 18-unit grid
// its ink stays inside, and the pixel size on the grid it is drawn at (bold) when it fits there.
struct TPictureCaption {
    TToolPicture Picture;
    QRectF Box;
    QString Text;
    qreal PixelSize;
    QColor Colour;
};
// Every caption of the program's tool pictures, in painting order.
const QList<TPictureCaption>& PictureCaptions();
// Paints the caption in the face (its family and stretch; size and weight are the caption's), centred in
// its box. In a face in which its ink would run past the box (a wide one, a large one), the text is drawn
// smaller and, when it is still too wide, condensed, its ink centred in the box.
void PaintCaption(QPainter& painter, const TPictureCaption& caption, const QFont& face);

// The picture at size x size device-independent pixels (18 for tool buttons, 32 for the main window's
// large buttons), painted at the scale.
QPixmap PaintToolPicture(TPicture which, int size, qreal scale = 1.0);
// The picture as an icon of size x size, painted at every screen's scale (and at 1 and 2).
QIcon ToolIcon(TPicture which, int size);
// The 18 x 18 tool-button picture as an icon (with a greyed disabled state).
QIcon ToolPicture(TPicture which);
// The title picture of the main window, 380 x 86 device-independent pixels, painted at the scale.
QPixmap TitlePicture(qreal scale = 1.0);
// The window icon of every window (16 to 256 pixels).
QIcon WindowIcon();
// The picture of the window icon at size x size pixels (also the installed icon of the desktop entry).
QPixmap PaintWindowIcon(int size);
