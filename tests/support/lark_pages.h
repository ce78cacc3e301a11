#pragma once
// The pages of the settings dialog as a test reaches them: a window's page by its number and class, and
// the entry selected in a colour list.

#include "ui/larkdlg.h"
#include "ui/text.h"
#include "ui/windowtable.h"

#include <QListWidget>
#include <QStringList>
#include <QtGlobal>

#include <vector>

template <class TPage> TPage& PageOf(const TLarkDlg& dlg, int number) {
    auto* page = dynamic_cast<TPage*>(dlg.Page(number));
    if (!page)
        qFatal("no page %d of the class asked for", number);
    return *page;
}

// The number of every page of the window table: all shown, as when every window exists.
inline std::vector<int> EveryPage() {
    std::vector<int> pages;
    for (const TWindowRow& row : WindowTable())
        pages.push_back(row.Page);
    return pages;
}

// The tabs of the dialog: the pages of the window table in its order, then the version page.
inline QStringList TableTabs() {
    QStringList tabs;
    for (const TWindowRow& row : WindowTable())
        tabs << U(row.Caption);
    return tabs << U("ﾊﾞｰｼﾞｮﾝ情報");
}

// The entry selected in a colour list, -1 for none.
inline int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}
