/*
 * Looks up the data-entry window's widgets once, while a TInputWidgets is being built, and keeps
 * plain pointers to them. The widgets belong to the form, so the form must be complete before and
 * must outlive the struct. Members are initialized in the order of their declaration: Form comes
 * first because the lookups search in it, and the two views come before the models taken from
 * them. The arrays are filled last, in the constructor's body, from the finished members and
 * further lookups.
 */
#pragma once
// The data-entry window's widgets for its tests, screenshot program and benchmark, found by their object
// names. A widget missing from the window ends the program with its name.

#include "support/find_child.h"
#include "ui/inputform.h"
#include "ui/numlistmodel.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtGlobal>

#include <array>

struct TInputWidgets {
    explicit TInputWidgets(const TInputForm& form) : Form(form) {
        Edits = {Order, Fig, Straight, Box, SetS, SetB, Mini};
        // The names count from 1 and the array from 0: Label1 is Labels[0], the label of Edits[0].
        for (size_t i = 0; i < 7; ++i)
            Labels[i] = Child<QLabel>(QStringLiteral("Label%1").arg(i + 1).toLatin1().constData());
        // The position is the sort key: SortKeyItems[3] is SortBox, and triggering it sets the
        // view's sort kind to 3.
        const char* const keys[7] = {"SortDate", "SortFig",  "SortStraight", "SortBox",
                                     "SortSetS", "SortSetB", "SortMini"};
        for (size_t i = 0; i < 7; ++i)
            SortKeyItems[i] = Child<QAction>(keys[i]);
    }

    template <class T> T* Child(const char* name) const { return ::Child<T>(&Form, name); }
    // The cast is not checked, so the view must already have a TNumListModel.
    static TNumListModel* ModelOf(const QTableView* view) {
        return static_cast<TNumListModel*>(view->model());
    }

    // Has to stay above the members below, whose initializers search in it.
    const TInputForm& Form;
    QLineEdit* Order = Child<QLineEdit>("Order");
    QLineEdit* Fig = Child<QLineEdit>("Fig");
    QLineEdit* Straight = Child<QLineEdit>("Straight");
    QLineEdit* Box = Child<QLineEdit>("Box");
    QLineEdit* SetS = Child<QLineEdit>("SetS");
    QLineEdit* SetB = Child<QLineEdit>("SetB");
    QLineEdit* Mini = Child<QLineEdit>("Mini");
    // The same order as the columns of the views, so one index serves a box, its label and its
    // column.
    std::array<QLineEdit*, 7> Edits{}; // Order, Fig, Straight, Box, SetS, SetB, Mini
    std::array<QLabel*, 7> Labels{};
    QToolButton* MainBtn = Child<QToolButton>("MainBtn");
    QToolButton* ChartBtn = Child<QToolButton>("ChartBtn");
    QToolButton* PredictBtn = Child<QToolButton>("PredictBtn");
    QToolButton* OpenBtn = Child<QToolButton>("OpenBtn");
    QToolButton* OrderBtn = Child<QToolButton>("OrderBtn");
    QToolButton* FigBtn = Child<QToolButton>("FigBtn");
    QToolButton* MoneyBtn = Child<QToolButton>("MoneyBtn");
    QToolButton* UpBtn = Child<QToolButton>("UpBtn");
    QToolButton* DownBtn = Child<QToolButton>("DownBtn");
    QToolButton* EnvBtn = Child<QToolButton>("EnvBtn");
    QToolButton* HelpBtn = Child<QToolButton>("HelpBtn");
    QGroupBox* GroupBox = Child<QGroupBox>("GroupBox");
    QPushButton* NewBtn = Child<QPushButton>("NewBtn");
    QPushButton* UpdateBtn = Child<QPushButton>("UpdateBtn");
    QPushButton* CloseBtn = Child<QPushButton>("CloseBtn");
    QTabWidget* PageControl = Child<QTabWidget>("PageControl");
    QTableView* Num3List = Child<QTableView>("Num3List");
    QTableView* Num4List = Child<QTableView>("Num4List");
    TNumListModel* Num3Model = ModelOf(Num3List);
    TNumListModel* Num4Model = ModelOf(Num4List);
    QMenu* DataMenu = Child<QMenu>("DataMenu");
    QMenu* SortMenu = Child<QMenu>("SortMenu");
    QAction* DataNew = Child<QAction>("DataNew");
    QAction* DataCopy = Child<QAction>("DataCopy");
    QAction* DataDel = Child<QAction>("DataDel");
    QAction* DataUndo = Child<QAction>("DataUndo");
    QAction* DataImport = Child<QAction>("DataImport");
    QAction* DataExport = Child<QAction>("DataExport");
    QAction* DataClose = Child<QAction>("DataClose");
    std::array<QAction*, 7> SortKeyItems{};
    QAction* SortUp = Child<QAction>("SortUp");
    QAction* SortDown = Child<QAction>("SortDown");
};
