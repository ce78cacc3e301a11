#pragma once
// The settings dialog "ﾅﾝﾊﾞｰｽﾞﾗｰｸの設定": the pages of the windows (each window contributes its own,
// TSettingsPage), plus a version page. The dialog keeps no settings of its own and never touches the
// settings store: it only collects the pages, loads those of the windows that exist when it opens
// (LoadFromWindows) and stores them after OK (StoreToWindows); each page edits a copy of its window's
// settings value, which the main window hands back to the window. The windows store them in their own
// sections when the main window closes.

#include "ui/settingspage.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QColorDialog;
class QLabel;
class QPushButton;
class QTabWidget;
class TMainLink;

class TLarkDlg : public QDialog {
    Q_OBJECT
public:
    // A window's page under its number (the page ShowLarkDlg opens at, as the window's row of the
    // window table gives it: 0 main, 1 data entry, 2 analysis, ...) with the caption of its tab.
    struct TPageEntry {
        int Number;
        QString Caption;
        std::unique_ptr<TSettingsPage> Page;
    };

    // The dialog with the pages, their tabs in this order and the version page last. Help is shown
    // through the link; the dialog uses nothing else of it.
    TLarkDlg(TMainLink& link, std::vector<TPageEntry> pages, QWidget* parent = nullptr);
    ~TLarkDlg() override;

    // The number of the version page (its help topic is 2001 + the number, as for every page).
    static constexpr int VersionPageNumber = 4;

    TSettingsPage* Page(int number) const;

    // Everything before the dialog is shown for a page: the pages of shown (the numbers of the windows
    // that exist, the main page's among them) are loaded and get their tabs, the version page only for
    // page 0; the page is made active with the focus on its position group. A page that is not shown
    // leaves the main page active.
    void Prepare(int page, const std::vector<int>& shown);
    bool IsPageShown(int number) const;

    // Load and Store of every page shown.
    void LoadFromWindows();
    void StoreToWindows();
    // Help at the topic of the active page: 2001 + its number.
    void HelpClick();

    // Whether a tab is shown, and the page shown.
    bool IsPageVisible(QWidget* page) const;
    QWidget* ActivePage() const;

    // Runs ColorDlg, preset to the colour to change; true when the user confirmed a colour (then
    // ColorDlg's current colour is the choice). Tests replace it to answer without a modal dialog.
    std::function<bool(QColorDialog&)> RunColorDialog;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TPage {
        int Number;
        std::unique_ptr<TSettingsPage> Page;
        QWidget* Widget;
    };

    void CreateComponents(std::vector<TPageEntry> pages);
    void CreateVersionPage();
    // Opens ColorDlg preset to colour; true (with colour changed) when the user confirmed.
    bool ChooseColor(int& colour);
    const TPage* Find(int number) const;

    // Components (tests find them by their object names).
    QTabWidget* Sheet = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QColorDialog* ColorDlg = nullptr;
    QWidget* VersionPage = nullptr;
    QLabel* ImageIcon = nullptr;
    QLabel* Label5 = nullptr;

    TMainLink& FLink;
    std::vector<TPage> FPages;
    std::vector<int> FShown;
    TRadioGroup* FFocusGroup = nullptr;
};
