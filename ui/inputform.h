#pragma once
// The data-entry window "ﾃﾞｰﾀ入力": one page per game with a list view of every stored draw, a group of
// seven edit boxes for the draw being typed or corrected, New / Update / Close, tool buttons and menus
// for sorting and switching windows. Each view's model (TNumListModel) is the only writer of its game's
// history list, so every change of a list made here changes its view in the same step. The widgets are
// the window's own; tests find them by their object names (the component names below).

#include "ui/inputsettings.h"
#include "ui/numlistmodel.h"
#include "ui/workingform.h"

#include <QItemSelection>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QButtonGroup;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStyle;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class TMainLink;
class TNumItem;

class TInputForm : public TWorkingForm {
    Q_OBJECT
public:
    explicit TInputForm(TMainLink& link, QWidget* parent = nullptr);
    ~TInputForm() override;

    void LoadSettings();
    void SaveSettings() override;
    void ApplySettings() override;

    // The window's settings value; the settings dialog edits a copy, which the main window hands back
    // before it has ApplySettings called.
    const TInputSettings& Settings() const { return FSettings; }
    void SetSettings(const TInputSettings& value) { FSettings = value; }

    // Rebuilds a game's view from its list (Kind 3 Numbers 3, any other value Numbers 4); false (after
    // the warning) when a row could not be made.
    bool FillListView(int Kind);
    void ClearEdits();

    // Commands of the buttons and menus.
    void UpdateBtnClick();
    void DeleteItems();
    void DataMenuClick();
    void SortMenuClick();
    // Import (or, with Ctrl and Alt held, export) through a file dialog; the extension picks the format.
    void OpenBtnClick();
    // Export of the active page's game through a file dialog (the menu item, and Ctrl+Alt with the
    // import button).
    void DataExportClick();
    // Undoes the last change of the histories (a store, a replacement, a deletion or an import).
    void DataUndoClick();
    // Reads a file into the histories, showing each stored record in its view (format 0..2).
    bool ImportFile(const QString& FileName, int Format);
    // Writes the active page's game to a file (format 1 or 2).
    bool ExportFile(const QString& FileName, int Format);

    // How often a running import brings the page, the scrolled row, the repainted view and its progress
    // bar up to date (milliseconds; tests set 0 to refresh after every record).
    static int ImportRefreshMs;
    // Runs a file dialog that OpenBtnClick has set up and returns the chosen file, or an empty text when
    // the user cancelled. Tests replace it to answer without a modal dialog.
    std::function<QString(QFileDialog&)> RunFileDialog;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class TImportView;
    friend class TImportView;

    // A game's list view and its model: Kind 3 gives Num3List, any other value Num4List.
    struct TGameView {
        QTableView* View;
        TNumListModel* Model;
    };
    TGameView GetGameView(int Kind) const;
    // 3 on the Numbers 3 page, 4 on the Numbers 4 page.
    int ActiveKind() const;

    void CreateComponents();
    void CreateMenus();
    void CreateToolBar();
    void CreateEditGroup(QVBoxLayout* layout);
    void CreateButtons(QVBoxLayout* layout);
    void CreatePage(int Kind, QStyle* CellStyle, QTableView*& View, TNumListModel*& Model);
    void InputFormCreate();

    void SetFocusLabelColor(int Colour);
    void SetEditColors(int Back, int Text);
    void SetListColors(int Back, int Text);

    // Loads the edit boxes from a record, or clears them (Mini only when enabled) without one.
    void ShowRecord(const TNumItem* Record);
    // Re-sorts a game's view by the stored sort choice of that game.
    void SortView(int Kind);
    void UpdateSortButtons(bool Keys, bool Directions);
    void ReleaseSortButtons(bool Keys, bool Directions);
    // Home / End (with or without Ctrl) in a view: its first / last row becomes the selected one; with
    // Shift the selection runs from the current row to it.
    void SelectEndRow(QTableView* View, bool Last, bool Extend);
    // Scrolls the row into view and makes it the only selected row and the focused row.
    void SelectRow(QTableView* View, int Row);
    // Makes the 回数 column of a view wide enough for the widest draw number its rows show.
    void FitOrderColumn(QTableView* View);

    // The import dialog and the reading of the chosen file.
    void DataImportClick();
    // The undo of a change: the histories it touches as they stood before it, and the draw numbers
    // that it stored or removed (selected again when it is undone).
    struct TUndoStep {
        std::optional<TNumListModel::TSnapshot> Before[2]; // Numbers 3, Numbers 4
        std::vector<int32_t> Orders[2];
    };
    // Starts a change of the games named (true: Numbers 3, Numbers 4): their histories as they stand.
    TUndoStep BeginChange(bool Game3, bool Game4) const;
    // The change has been made: it becomes the one that DataUndoClick undoes.
    void EndChange(TUndoStep Step);
    void UpdateUndoItem();

    // Handlers.
    void PageChange();
    void DataCloseClick();
    // The purchase journal, through the main window as every opening.
    void DataTicketsClick();
    void NewBtnClick();
    void CopyItems();
    void ListChange(QTableView* View, const QItemSelection& Selected);
    void SortKindMenu(int Tag);
    void SortKindClick(QToolButton* Button);
    void SortDirectionMenu(int Direction);
    void SortDirectionClick(QToolButton* Button);
    void ColumnClick(QTableView* View, int Column);
    // Enter in an edit box (the window sees the key before the box).
    void EditEnterKey(QLineEdit* Edit);
    void FillEstimates();
    int TagOf(const QObject* edit) const;

    // The stored sort choice of a game.
    uint8_t& SortKindOf(int Kind) { return Kind == 3 ? FSettings.SortKind3 : FSettings.SortKind4; }
    uint8_t& SortDirectionOf(int Kind) {
        return Kind == 3 ? FSettings.SortDirection3 : FSettings.SortDirection4;
    }

    TInputSettings FSettings = DefaultSettings(InputSettingsTable);
    // The widest caption each view's 回数 column was last fitted to (its number of characters) and the
    // width given to it then.
    struct TOrderColumn {
        int Digits = -1;
        int Width = 0;
    };
    std::array<TOrderColumn, 2> FOrderColumn{};
    // The last change, until it is undone.
    std::optional<TUndoStep> FUndo;

    // Components.
    QToolBar* InputBar = nullptr;
    QToolButton* MainBtn = nullptr;
    QToolButton* ChartBtn = nullptr;
    QToolButton* PredictBtn = nullptr;
    QToolButton* TicketsBtn = nullptr;
    QToolButton* OpenBtn = nullptr;
    QToolButton* OrderBtn = nullptr;
    QToolButton* FigBtn = nullptr;
    QToolButton* MoneyBtn = nullptr;
    QToolButton* UpBtn = nullptr;
    QToolButton* DownBtn = nullptr;
    QToolButton* EnvBtn = nullptr;
    QToolButton* HelpBtn = nullptr;
    QButtonGroup* FKeyGroup = nullptr;
    QButtonGroup* FDirectionGroup = nullptr;
    QGroupBox* GroupBox = nullptr;
    std::array<QLabel*, 7> Labels{};
    std::array<QLineEdit*, 7> Edits{}; // Order, Fig, Straight, Box, SetS, SetB, Mini (by Tag)
    QLineEdit* Order = nullptr;
    QLineEdit* Fig = nullptr;
    QLineEdit* Straight = nullptr;
    QLineEdit* Box = nullptr;
    QLineEdit* SetS = nullptr;
    QLineEdit* SetB = nullptr;
    QLineEdit* Mini = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* UpdateBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QTabWidget* PageControl = nullptr;
    QTableView* Num3List = nullptr;
    QTableView* Num4List = nullptr;
    TNumListModel* Num3Model = nullptr;
    TNumListModel* Num4Model = nullptr;
    QMenu* DataMenu = nullptr;
    QMenu* SortMenu = nullptr;
    QAction* DataNew = nullptr;
    QAction* DataCopy = nullptr;
    QAction* DataDel = nullptr;
    QAction* DataUndo = nullptr;
    QAction* DataImport = nullptr;
    QAction* DataExport = nullptr;
    QAction* DataTickets = nullptr;
    QAction* DataClose = nullptr;
    // SortDate, SortFig, SortStraight, SortBox, SortSetS, SortSetB, SortMini
    std::array<QAction*, 7> SortKeyItems{};
    QAction* SortUp = nullptr;
    QAction* SortDown = nullptr;
};
