#pragma once
// The pages of the settings dialog as a test reaches them: a window's page by its number and class, and
// the entry selected in a colour list.

#include "ui/larkdlg.h"

#include <QListWidget>
#include <QtGlobal>

template <class TPage> TPage& PageOf(const TLarkDlg& dlg, int number) {
    auto* page = dynamic_cast<TPage*>(dlg.Page(number));
    if (!page)
        qFatal("no page %d of the class asked for", number);
    return *page;
}

// The entry selected in a colour list, -1 for none.
inline int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}
