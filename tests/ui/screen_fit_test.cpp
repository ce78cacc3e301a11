// Every window of the program on a small or large screen at the scale factor the run is given (the
// offscreen platform's screen comes from the configuration file of the run): the main window, each
// working window, the help and the settings dialog with every page lie within the screen's available
// area with their frames, and each of their controls can be reached, in view or in a scroll area in
// view, and no two controls of a layout overlap (a window or settings page squeezed instead of
// scrolled); the evaluation window shows its summary whole and out of any scroll area beside the chart
// and the table; the prediction window's buttons stay in view below its scrolled column; the purchase
// journal is reached without scrolling sideways.

#include "history/history.h"
#include "support/recording_messages.h"
#include "support/scratch_settings.h"
#include "ui/evaluatechart.h"
#include "ui/evaluateform.h"
#include "ui/helpviewer.h"
#include "ui/inputform.h"
#include "ui/larkdlg.h"
#include "ui/mainform.h"
#include "ui/platform.h"
#include "ui/windowtable.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

class TScreenFitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;

    // The window with its frame lies within the available area of its screen.
    static bool Fits(const QWidget* window, QString& why) {
        const QRect area = window->screen()->availableGeometry();
        const QRect framed(window->pos(), window->size().grownBy(FrameMargins(window)));
        if (area.contains(framed))
            return true;
        why = QString("%1 framed %2,%3 %4x%5 outside %6x%7")
                  .arg(window->objectName())
                  .arg(framed.x())
                  .arg(framed.y())
                  .arg(framed.width())
                  .arg(framed.height())
                  .arg(area.width())
                  .arg(area.height());
        return false;
    }

    // Every control shown in the window is in view, or in a scroll area whose view is: scrolling brings
    // it there.
    static bool Reachable(const QWidget* window, QString& why) {
        const QRect inside = window->rect();
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != window ||
                !(qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
                  qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)))
                continue;
            // A line edit inside a spin box or combo box counts with its box.
            if (qobject_cast<const QLineEdit*>(w) &&
                (qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) ||
                 qobject_cast<const QComboBox*>(w->parentWidget())))
                continue;
            const QWidget* holder = w;
            for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
                if (qobject_cast<const QScrollArea*>(p))
                    holder = p;
            const QRect shown(holder->mapTo(window, QPoint(0, 0)), holder->size());
            if (!inside.contains(shown)) {
                why = QString("%1 in %2 at %3,%4 %5x%6 outside %7x%8")
                          .arg(w->objectName(), window->objectName())
                          .arg(shown.x())
                          .arg(shown.y())
                          .arg(shown.width())
                          .arg(shown.height())
                          .arg(inside.width())
                          .arg(inside.height());
                return false;
            }
        }
        return true;
    }

    // The window's scrolled part is no wider than its view: every control is reached without scrolling
    // sideways (a list may still scroll inside itself).
    static bool NoSidewaysScroll(const QWidget* window, QString& why) {
        for (const QScrollArea* area : window->findChildren<QScrollArea*>()) {
            if (!area->isVisible() || !area->widget() || area->window() != window)
                continue;
            const int wide = area->widget()->width(), view = area->viewport()->width();
            if (wide > view) {
                why = QString("%1 scrolls sideways: %2 wide in a view of %3")
                          .arg(window->objectName())
                          .arg(wide)
                          .arg(view);
                return false;
            }
        }
        return true;
    }

    // The named controls are whole in view and in no scroll area: they never have to be scrolled to.
    static bool NeverScrolled(const QWidget* window, const QStringList& names, QString& why) {
        for (const QString& name : names) {
            const auto* w = window->findChild<const QWidget*>(name);
            if (!w || !w->isVisible()) {
                why = name + " not shown";
                return false;
            }
            // Whole within each widget it lies in, up to the window: not cut off by a view.
            for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
                if (qobject_cast<const QScrollArea*>(p)) {
                    why = QString("%1 in a scroll area of %2").arg(name, window->objectName());
                    return false;
                }
                const QRect shown(w->mapTo(p, QPoint(0, 0)), w->size());
                if (!p->rect().contains(shown)) {
                    why = QString("%1 at %2,%3 %4x%5 outside %6 (%7x%8) of %9")
                              .arg(name)
                              .arg(shown.x())
                              .arg(shown.y())
                              .arg(shown.width())
                              .arg(shown.height())
                              .arg(p->objectName())
                              .arg(p->width())
                              .arg(p->height())
                              .arg(window->objectName());
                    return false;
                }
                if (p == window)
                    break;
            }
        }
        return true;
    }

    // Every scroll area of the window shows the top of what it holds.
    static bool ScrolledToTop(const QWidget* window, QString& why) {
        for (const QScrollArea* area : window->findChildren<QScrollArea*>()) {
            if (area->window() == window && area->verticalScrollBar()->value() != 0) {
                why = QString("%1 of %2 scrolled to %3 of %4")
                          .arg(area->objectName(), window->objectName())
                          .arg(area->verticalScrollBar()->value())
                          .arg(area->verticalScrollBar()->maximum());
                return false;
            }
        }
        return true;
    }

    // The evaluation window as it opens and after a run: its scrolled parts at their tops, its summary
    // in view with all its lines, in no scroll area, and the chart and the table below it in view at no
    // less than their smallest sizes.
    static void CheckEvaluation(TEvaluateForm* form) {
        QString why;
        QVERIFY2(ScrolledToTop(form, why), qPrintable(why));
        // The latest draws of Numbers 3, 30 draws before each.
        TEvaluateRequest start;
        start.RangeKind = prRecent;
        start.RecentOrder = 30;
        form->SetStart(start);
        QSignalSpy finished(form, &TEvaluateForm::Finished);
        QVERIFY(form->Run());
        QVERIFY(finished.wait(60000));
        QVERIFY2(form->Evaluation() && !form->Evaluation()->Draws.empty(),
                 qPrintable(form->findChild<QLabel*>("SummaryLabel")->text()));
        const auto* summary = form->findChild<QLabel*>("SummaryLabel");
        QVERIFY(summary && summary->isVisible());
        QVERIFY(summary->text().count('\n') >= 2);
        for (const QWidget* p = summary->parentWidget(); p && p != form; p = p->parentWidget())
            QVERIFY2(!qobject_cast<const QScrollArea*>(p), "the summary scrolls");
        const auto* chart = form->findChild<TEvaluateChart*>();
        const auto* table = form->findChild<QTableView*>("DrawTable");
        QVERIFY(chart && table);
        for (const QWidget* w : {static_cast<const QWidget*>(summary), static_cast<const QWidget*>(chart),
                                 static_cast<const QWidget*>(table)}) {
            const QRect shown(w->mapTo(form, QPoint(0, 0)), w->size());
            QVERIFY2(form->rect().contains(shown), qPrintable(w->objectName() + " out of view"));
            QVERIFY2(w->height() >= w->minimumHeight(), qPrintable(w->objectName() + " below its smallest"));
        }
        // The chart no smaller than it asks for (its plot readable, its titles whole): where there is no
        // room for that, its pane scrolls.
        QVERIFY2(chart->height() >= chart->minimumSizeHint().height() &&
                     chart->width() >= chart->minimumSizeHint().width(),
                 qPrintable(QString("the chart %1x%2 of at least %3x%4")
                                .arg(chart->width())
                                .arg(chart->height())
                                .arg(chart->minimumSizeHint().width())
                                .arg(chart->minimumSizeHint().height())));
        // The run leaves every scrolled part where it was, at its top.
        QVERIFY2(ScrolledToTop(form, why), qPrintable(why));
        QVERIFY2(summary->height() >= summary->heightForWidth(summary->width()),
                 qPrintable(QString("the summary %1 high of %2")
                                .arg(summary->height())
                                .arg(summary->heightForWidth(summary->width()))));
    }

    // The widgets a layout holds, through the layouts nested in it.
    static void LaidOut(const QLayout* layout, QList<const QWidget*>& widgets) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (const QWidget* w = item->widget())
                widgets.append(w);
            else if (const QLayout* nested = item->layout())
                LaidOut(nested, widgets);
        }
    }

    // No two shown widgets of one layout, in root or anywhere below it, overlap: a layout squeezed below
    // what its widgets need puts one over another (a group box's own controls lie in the group box and
    // are laid out among themselves).
    static bool NoOverlap(const QWidget* root, QString& why) {
        QList<const QWidget*> holders = root->findChildren<const QWidget*>();
        holders.prepend(root);
        for (const QWidget* holder : holders) {
            if (!holder->isVisible() || !holder->layout())
                continue;
            QList<const QWidget*> widgets;
            LaidOut(holder->layout(), widgets);
            for (qsizetype i = 0; i < widgets.size(); ++i) {
                for (qsizetype j = i + 1; j < widgets.size(); ++j) {
                    const QWidget *a = widgets[i], *b = widgets[j];
                    if (!a->isVisible() || !b->isVisible() || !a->geometry().intersects(b->geometry()))
                        continue;
                    const QRect both = a->geometry().intersected(b->geometry());
                    why = QString("%1 and %2 overlap by %3x%4 in %5 (%6x%7)")
                              .arg(a->objectName(), b->objectName())
                              .arg(both.width())
                              .arg(both.height())
                              .arg(holder->objectName())
                              .arg(holder->width())
                              .arg(holder->height());
                    return false;
                }
            }
        }
        return true;
    }

    static void Check(const QWidget* window) {
        QString why;
        QVERIFY2(Fits(window, why), qPrintable(why));
        QVERIFY2(Reachable(window, why), qPrintable(why));
        // A part that changed its own size (a scroll bar that came or went) is laid out again by a
        // posted request: the overlap is judged once those have run, as the user sees the window.
        QTRY_VERIFY2(NoOverlap(window, why), qPrintable(why));
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        qInfo("screen %dx%d at scale %g", area.width(), area.height(),
              QGuiApplication::primaryScreen()->devicePixelRatio());
    }
    void init() {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        UseSettingsFileIn(*FDir);
        // A few draws of each game, so that every window has something to show.
        QFile three(FDir->filePath("Data3.lkd")), four(FDir->filePath("Data4.lkd"));
        QVERIFY(three.open(QIODevice::WriteOnly) && four.open(QIODevice::WriteOnly));
        for (int order = 1; order <= 120; ++order) {
            three.write(QString("%1  %2  90000  15000  52500  7500  9000\r\n")
                            .arg(order)
                            .arg(order * 7 % 1000)
                            .toLatin1());
            four.write(QString("%1  %2  900000  37500  450000  18700\r\n")
                           .arg(order)
                           .arg(order * 77 % 10000)
                           .toLatin1());
        }
    }
    void cleanup() { SetSettingsFileOverride(QString()); }

    void everyWindowFits() {
        TRecordingMessages rec;
        TMainForm form(std::filesystem::path(FDir->path().toStdString()));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Check(&form);
        // Every working window of the window table.
        for (const TWindowRow& row : WindowTable()) {
            if (!row.Class.Create)
                continue;
            QWidget* opened = form.OpenWindow(row.Window);
            QVERIFY(opened);
            QVERIFY(QTest::qWaitForWindowExposed(opened));
            Check(opened);
            if (row.Window == TWindow::Predict) {
                QString why;
                QVERIFY2(NeverScrolled(opened, {"PredictBtn", "RecordBtn", "CloseBtn"}, why),
                         qPrintable(why));
            }
            if (row.Window == TWindow::Tickets) {
                QString why;
                QVERIFY2(NoSidewaysScroll(opened, why), qPrintable(why));
            }
            if (row.Window == TWindow::Evaluate) {
                CheckEvaluation(qobject_cast<TEvaluateForm*>(opened));
                if (QTest::currentTestFailed())
                    return;
                Check(opened);
            }
        }
        // The help.
        form.ShowHelp(0);
        THelpViewer* help = form.HelpViewer();
        QVERIFY(help && help->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(help));
        Check(help);
        help->close();
        // The settings dialog with the pages of every window, each page in turn.
        form.ShowLarkDlg(0);
        TLarkDlg* dialog = form.LarkDlg();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* tabs = dialog->findChild<QTabWidget*>();
        QVERIFY(tabs);
        for (int page = 0; page < tabs->count(); ++page) {
            if (!tabs->isTabVisible(page))
                continue;
            tabs->setCurrentIndex(page);
            Check(dialog);
        }
        dialog->reject();
        QVERIFY(form.close());
    }

    // The file dialog drawn by Qt, as the data entry window opens it for an import: it fits with its
    // frame, its file type row and its buttons in view, none of its rows squeezed over another.
    void fileDialogFits() {
        TRecordingMessages rec;
        TMainForm form(std::filesystem::path(FDir->path().toStdString()));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* input = qobject_cast<TInputForm*>(form.OpenWindow(TWindow::Input));
        QVERIFY(input);
        bool exposed = false, fits = false;
        QString why;
        input->RunFileDialog = [&](QFileDialog& dialog) -> QString {
            dialog.show();
            exposed = QTest::qWaitForWindowExposed(&dialog);
            fits = exposed && Fits(&dialog, why) && Reachable(&dialog, why) && NoOverlap(&dialog, why);
            return {};
        };
        input->OpenBtnClick();
        QVERIFY2(exposed, "the file dialog did not show");
        QVERIFY2(fits, qPrintable(why));
    }
};

QTEST_MAIN(TScreenFitTest)
#include "screen_fit_test.moc"
