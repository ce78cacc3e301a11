#pragma once
// Keeps a window within the available area of its screen with its frame, however large the scale
// factor: what may shrink shrinks, what must scroll scrolls. The part of the window given as the
// scrolled part (a main window's central widget, a dialog's pages) is put in a scroll area; the window
// is then as large as it was designed while that fits, else as large as the area allows, and the
// scrolled part shrinks as far as its own layout lets it (a list gets shorter) before it scrolls.
// Fitting is done whenever the window is shown and when its screen or the screen's area changes.

#include <QSize>

class QScrollArea;
class QWidget;

// Puts Scrolled (a child of Window: the central widget of a QMainWindow, or a widget in a layout) in
// a scroll area in its place and fits Window from now on. The spin boxes and combo boxes in Scrolled take
// the mouse wheel only while they have the focus, else it scrolls the area. Returns the scroll area.
QScrollArea* InstallScreenFit(QWidget* Window, QWidget* Scrolled);

// Fits the window to its screen now: its size (fixed or minimum, as designed) is bounded by the
// available area less the frame, and it is moved so that its frame lies within that area.
void FitToScreen(QWidget* Window);

// The largest size the window's client area may have on its screen: the available area less the
// window's frame (FrameMargins).
QSize AvailableClientSize(const QWidget* Window);
