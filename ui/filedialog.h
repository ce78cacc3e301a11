#pragma once
// How every file dialog of the program opens: within the screen, in the folder the window used last (the
// user's documents before the first use), with a proposed file name where there is one, and with the
// columns of the detail view wide enough for what they show.

#include <QString>

class QFileDialog;

// The folder a window's dialog starts in: the one it used last while that still exists, else the user's
// documents (the home folder when there is none).
QString StartFolder(const QString& LastFolder);
// The folder of a chosen file, to be remembered as the last one used.
QString FolderOf(const QString& FileName);
// Keeps the dialog within the available area of its screen with its frame, as every window of the
// program is (FitToScreen): one larger than the area opens as large as the area allows.
void FitFileDialog(QFileDialog& Dialog);
// Fits the dialog (FitFileDialog), points it at StartFolder(LastFolder), proposes ProposedName (a bare
// file name) when it is not empty, and widens the size, type and date columns of its detail view to their
// contents whenever the view shows a folder.
void PrepareFileDialog(QFileDialog& Dialog, const QString& LastFolder, const QString& ProposedName = {});
