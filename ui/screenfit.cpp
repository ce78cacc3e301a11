#include "ui/screenfit.h"

#include "ui/platform.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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
    }

    void Fit() {
        QWidget* w = FWindow;
        if (!w)
            return;
        if (!FDesigned || w->minimumSize() != FSetMinimum || w->maximumSize() != FSetMaximum) {
            FDesigned = true;
            FFixed = w->minimumSize() == w->maximumSize();
            FMinimum = w->minimumSize();
            FMaximum = w->maximumSize();
        }
        const QSize room = AvailableClientSize(w).expandedTo(QSize(1, 1));
        const QSize before = w->size();
        if (FFixed) {
            w->setFixedSize(FMinimum.boundedTo(room));
        } else {
            w->setMinimumSize(FMinimum.boundedTo(room));
            w->setMaximumSize(FMaximum);
            if (w->width() > room.width() || w->height() > room.height())
                w->resize(w->size().boundedTo(room));
        }
        FSetMinimum = w->minimumSize();
        FSetMaximum = w->maximumSize();
        // A window made smaller, and any window when it first shows, is moved onto the screen with its
        // frame; afterwards one that kept its size stays where the user put it.
        const bool firstShow = w->isVisible() && !FShown;
        if (w->isVisible())
            FShown = true;
        if ((w->size() != before || firstShow) && w->isVisible()) {
            const QRect area = ScreenOf(w)->availableGeometry();
            const QMargins frame = FrameMargins(w);
            const QSize framed = w->size().grownBy(frame);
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
        if (watched == FWindow && event->type() == QEvent::Show)
            Fit();
        return QObject::eventFilter(watched, event);
    }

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
    bool FFixed = false;
    QSize FMinimum, FMaximum;
    QSize FSetMinimum, FSetMaximum;
};

TScreenFit* FitOf(QWidget* window) {
    return window->findChild<TScreenFit*>(QStringLiteral("ScreenFit"), Qt::FindDirectChildrenOnly);
}

} // namespace

QSize AvailableClientSize(const QWidget* Window) {
    const QRect area = ScreenOf(Window)->availableGeometry();
    return area.size().shrunkBy(FrameMargins(Window));
}

QScrollArea* InstallScreenFit(QWidget* Window, QWidget* Scrolled) {
    // A part laid out by hand keeps the size it was designed with and scrolls below it; a part with a
    // layout shrinks to the layout's minimum first.
    if (Window->layout())
        Window->layout()->activate();
    if (!Scrolled->layout())
        Scrolled->setMinimumSize(Scrolled->size());
    auto* area = new QScrollArea;
    area->setObjectName(Scrolled->objectName().isEmpty() ? QStringLiteral("ScreenFitArea")
                                                         : Scrolled->objectName() + QStringLiteral("Scroll"));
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
