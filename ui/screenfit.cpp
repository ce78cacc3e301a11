#include "ui/screenfit.h"

#include "ui/platform.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

QScreen* ScreenOf(const QWidget* window) {
    if (QScreen* screen = window->screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

// What a window was designed with, taken at its first fitting, and what fitting last set, so that a
// size the window sets itself later is taken as its new design.
class TScreenFit : public QObject {
public:
    explicit TScreenFit(QWidget* window) : QObject(window), FWindow(window) {
        setObjectName(QStringLiteral("ScreenFit"));
        window->installEventFilter(this);
        // A window whose layout fixes its size (a dialog) is sized here instead: as its layout asks
        // while that fits, bounded by the screen where not.
        if (QLayout* layout = window->layout(); layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
            FLayoutSized = true;
            layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        }
    }

    void Fit() {
        QWidget* w = FWindow;
        if (!w || FFitting)
            return;
        // Resizing and moving the window below come back here as events: they are this fitting's own.
        FFitting = true;
        struct TDone {
            bool& Flag;
            ~TDone() { Flag = false; }
        } done{FFitting};
        if (FLayoutSized) {
            w->layout()->activate();
            FDesigned = true;
            FFixed = true;
            FMinimum = FMaximum = w->layout()->sizeHint().expandedTo(w->layout()->minimumSize());
        } else if (!FDesigned || w->minimumSize() != FSetMinimum || w->maximumSize() != FSetMaximum) {
            FDesigned = true;
            FFixed = w->minimumSize() == w->maximumSize();
            FMinimum = w->minimumSize();
            FMaximum = w->maximumSize();
        }
        const QSize room = AvailableClientSize(w).expandedTo(QSize(1, 1));
        const QSize before = w->size();
        if (FFixed) {
            QSize target = FMinimum.boundedTo(room);
            // Where the scrolled part will scroll one way, the window grows by the scroll bar the other
            // way as far as there is room, so that it does not have to scroll both ways.
            if (const auto* area = w->findChild<QScrollArea*>(QStringLiteral("ScreenFitArea"));
                area && area->widget()) {
                // What the window holds beside the scrolled part (menus, tool bars, a dialog's buttons),
                // from the size hints, which do not depend on the size the window has now.
                const QSize chrome =
                    w->layout() ? (w->layout()->sizeHint() - area->sizeHint()).expandedTo(QSize(0, 0))
                                : QSize(0, 0);
                const QSize view = target - chrome;
                const QWidget* content = area->widget();
                const QSize needed = content->minimumSizeHint().expandedTo(content->minimumSize());
                const int bar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
                if (needed.height() > view.height())
                    target.setWidth(std::min(room.width(), target.width() + bar));
                if (needed.width() > view.width())
                    target.setHeight(std::min(room.height(), target.height() + bar));
            }
            w->setFixedSize(target);
        } else {
            w->setMinimumSize(FMinimum.boundedTo(room));
            w->setMaximumSize(FMaximum);
            if (w->width() > room.width() || w->height() > room.height())
                w->resize(w->size().boundedTo(room));
        }
        FSetMinimum = w->minimumSize();
        FSetMaximum = w->maximumSize();
        // A window made smaller, and any window when it first shows, is moved onto the screen with its
        // frame; afterwards one that kept its size stays where the user put it. The window manager puts
        // the frame around a window only after it has been shown: until the window's own frame is known
        // (another window's stands for it), fitting is done again when the window moves or resizes.
        const bool visible = w->isVisible();
        const bool frameKnown = visible && OwnFrameKnown(w);
        if (w->size() != before || (visible && !FShown))
            FMoveDue = true;
        if (frameKnown)
            FShown = true;
        // Moved only with the frame known: a window moved before the window manager has framed it
        // would get its frame above the place asked for.
        if (FMoveDue && frameKnown) {
            FMoveDue = false;
            const QRect area = ScreenOf(w)->availableGeometry();
            const QSize framed = w->frameGeometry().size();
            const int x =
                std::clamp(w->x(), area.left(), std::max(area.left(), area.right() + 1 - framed.width()));
            const int y =
                std::clamp(w->y(), area.top(), std::max(area.top(), area.bottom() + 1 - framed.height()));
            if (QPoint(x, y) != w->pos())
                w->move(x, y);
        }
        Watch();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == FWindow) {
            const QEvent::Type type = event->type();
            if (type == QEvent::Show ||
                (!FShown && FWindow->isVisible() && (type == QEvent::Move || type == QEvent::Resize)))
                Fit();
        }
        return QObject::eventFilter(watched, event);
    }

    static bool OwnFrameKnown(const QWidget* w) { return w->frameGeometry() != w->geometry(); }

private:
    // Fitting again when the window goes to another screen or the screen's area changes.
    void Watch() {
        QWindow* handle = FWindow ? FWindow->windowHandle() : nullptr;
        if (handle && handle != FHandle) {
            FHandle = handle;
            connect(handle, &QWindow::screenChanged, this, [this] { Fit(); });
        }
        QScreen* screen = FWindow ? ScreenOf(FWindow) : nullptr;
        if (screen && screen != FScreen) {
            if (FScreen)
                disconnect(FScreen, nullptr, this, nullptr);
            FScreen = screen;
            connect(screen, &QScreen::availableGeometryChanged, this, [this] { Fit(); });
        }
    }

    QPointer<QWidget> FWindow;
    QPointer<QWindow> FHandle;
    QPointer<QScreen> FScreen;
    bool FDesigned = false;
    bool FShown = false;
    bool FLayoutSized = false;
    bool FFitting = false;
    bool FMoveDue = false; // made smaller or shown first: to be moved onto the screen once framed
    bool FFixed = false;
    QSize FMinimum, FMaximum;
    QSize FSetMinimum, FSetMaximum;
};

// A scroll area that asks for the whole size of what it holds (a plain one asks for at most a few
// dozen lines), so that a window that fits looks as designed; it can be made as small as a few lines.
class TFitArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        const QWidget* w = widget();
        const QSize inner =
            w ? w->sizeHint().expandedTo(w->minimumSizeHint()).expandedTo(w->minimumSize()) : QSize(0, 0);
        return inner + QSize(frame, frame);
    }
    QSize minimumSizeHint() const override { return QSize(80, 60); }
};

// A spin box or combo box in the scrolled part that does not have the keyboard focus leaves the mouse
// wheel to the scroll area, so that turning the wheel to scroll the window does not change the value of
// whatever passes under the pointer; once it has the focus (a click, the Tab key) it takes the wheel as
// before. The wheel no longer gives such a control the focus either.
class TWheelToScroll : public QObject {
public:
    using QObject::QObject;

    void Watch(QWidget* scrolled) {
        for (QWidget* w : scrolled->findChildren<QWidget*>()) {
            if (!qobject_cast<QAbstractSpinBox*>(w) && !qobject_cast<QComboBox*>(w))
                continue;
            if (w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            w->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            if (const auto* w = qobject_cast<QWidget*>(watched); w && !w->hasFocus()) {
                // Not taken: the application hands it on to the widgets the control lies in.
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

TScreenFit* FitOf(QWidget* window) {
    return window->findChild<TScreenFit*>(QStringLiteral("ScreenFit"), Qt::FindDirectChildrenOnly);
}

} // namespace

QSize AvailableClientSize(const QWidget* Window) {
    QScreen* screen = ScreenOf(Window);
    QSize room = screen->availableGeometry().size().shrunkBy(FrameMargins(Window));
    // At a scale such as 1.5 the window's pixels and its frame's are rounded each on its own: a pixel
    // less keeps the sum on the screen.
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio))
        room -= QSize(1, 1);
    return room;
}

QScrollArea* InstallScreenFit(QWidget* Window, QWidget* Scrolled) {
    // A part laid out by hand keeps the size it was designed with and scrolls below it; a part with a
    // layout shrinks to the layout's minimum first.
    if (Window->layout())
        Window->layout()->activate();
    if (!Scrolled->layout())
        Scrolled->setMinimumSize(Scrolled->size());
    auto* area = new TFitArea;
    area->setObjectName(QStringLiteral("ScreenFitArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus);
    auto* mainWindow = qobject_cast<QMainWindow*>(Window);
    if (mainWindow && mainWindow->centralWidget() == Scrolled) {
        mainWindow->takeCentralWidget();
        area->setWidget(Scrolled);
        mainWindow->setCentralWidget(area);
    } else if (QWidget* parent = Scrolled->parentWidget(); parent && parent->layout()) {
        delete parent->layout()->replaceWidget(Scrolled, area);
        area->setWidget(Scrolled);
    } else {
        area->setWidget(Scrolled);
    }
    (new TWheelToScroll(area))->Watch(Scrolled);
    // The scrolled part shows its own background through the scroll area.
    area->viewport()->setAutoFillBackground(false);
    Scrolled->setAutoFillBackground(false);
    if (!FitOf(Window))
        new TScreenFit(Window);
    FitToScreen(Window);
    return area;
}

void FitToScreen(QWidget* Window) {
    if (!Window)
        return;
    TScreenFit* fit = FitOf(Window);
    if (!fit)
        fit = new TScreenFit(Window);
    fit->Fit();
}
