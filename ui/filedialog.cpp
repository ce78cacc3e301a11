#include "ui/filedialog.h"

#include "ui/screenfit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLayout>
#include <QStandardPaths>
#include <QTreeView>

QString StartFolder(const QString& LastFolder) {
    if (!LastFolder.isEmpty() && QFileInfo(LastFolder).isDir())
        return LastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString FolderOf(const QString& FileName) {
    return QFileInfo(FileName).absolutePath();
}

void FitFileDialog(QFileDialog& Dialog) {
    // Its layout's smallest size first: the fitting keeps the dialog at no less than that (as far as the
    // screen allows), so that the file list and the sidebar shrink before the rows below them are cut.
    if (QLayout* layout = Dialog.layout())
        layout->activate();
    FitToScreen(&Dialog);
}

void PrepareFileDialog(QFileDialog& Dialog, const QString& LastFolder, const QString& ProposedName) {
    FitFileDialog(Dialog);
    Dialog.setDirectory(StartFolder(LastFolder));
    if (!ProposedName.isEmpty())
        Dialog.selectFile(ProposedName);
    // The dialog drawn by Qt (not the platform's own): its detail view keeps the name column stretching
    // and sizes the others by what they show, so "12.5 KiB" and the type are never cut short.
    auto* view = Dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}
