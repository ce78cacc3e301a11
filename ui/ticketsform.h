#pragma once
// The purchase journal window "購入記録": the tickets the user bought (Tickets.csv of the data folder), each
// checked against the stored draw of its game, with the balance of the tickets shown and what random
// tickets of the same kinds would have won beside it. Tickets are added from the entry row or from the
// prediction window's board, edited in the entry row and deleted with the Delete key; every change is
// saved at once and can be undone. The table can be narrowed to one game and a span of draws and
// written out as CSV. The checks follow the histories: the main window tells the window when a draw
// was stored, replaced, deleted or imported. With the histories read-only the journal is read-only too.

#include "history/tickets.h"
#include "storage/ticketfile.h"
#include "ui/ticketssettings.h"
#include "ui/workingform.h"

#include <QString>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QToolBar;
class QToolButton;
class TMainLink;
class TTicketModel;

namespace TicketsFormText {
inline constexpr const char* Caption = "購入記録";
inline constexpr const char* ReadOnlyCaption = "購入記録（読み取り専用）";
inline constexpr const char* NoNumbers = "記録する番号がありません";
inline constexpr const char* AskReload =
    "購入記録のファイルがほかのプログラムに書き換えられています。そのファイルを読み込み直しますか？\n"
    "（いまの変更は記録されていません）";
} // namespace TicketsFormText

class TTicketsForm : public TWorkingForm {
    Q_OBJECT
public:
    // The window of the journal of the link's data folder: reads Tickets.csv (its messages shown).
    explicit TTicketsForm(TMainLink& link, QWidget* parent = nullptr);
    ~TTicketsForm() override;

    void SaveSettings() override;
    void ApplySettings() override;
    const TTicketsSettings& Settings() const { return FSettings; }
    void SetSettings(const TTicketsSettings& value) { FSettings = value; }

    TTicketModel& Model() const { return *FModel; }

    // The histories changed: the checks and totals follow (once, after the changes of this turn of the
    // event loop).
    void HistoryChanged() override;

    // Records the numbers of a prediction board as tickets of the type for draw order, one unit each,
    // after a question that shows how many and what they cost (Box numbers of one digit repeated are not
    // sold, and every ticket is recorded once: as the evaluation buys a board). True when recorded.
    bool RecordBoard(int Kind, TTicketType type, int32_t order, const std::vector<std::string>& board);

    // The ticket the entry row describes (no check made).
    TTicket EntryTicket() const;
    // The entry row's add and edit: false after the message when the ticket is refused.
    bool AddEntry();
    bool ReplaceEntry();
    // Deletes the selected rows; Undo takes back the last change.
    bool DeleteSelected();
    bool Undo();

    // The tickets shown, as the CSV list (ExportTicketList). False after an error message.
    bool ExportCsv(const QString& fileName);
    // The file dialog of the CSV button: returns the chosen name or an empty text.
    void SetFileChooser(std::function<QString(QFileDialog&)> chooser) { FChooseFile = std::move(chooser); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateComponents();
    void CreateToolBar();
    QWidget* CreateEntryRow(QWidget* central);
    QWidget* CreateFilterRow(QWidget* central);
    void LoadSettings();
    void UpdateTypeList();
    void UpdateFilter();
    void UpdateTotals();
    void UpdateActions();
    void SelectionChanged();
    void EntryGameChange();
    // The draw after the newest stored of the entry row's game.
    int32_t NextDraw() const;
    void ExportClick();
    void FitColumns();
    // After a change that failed: when another program had rewritten the journal, offers to read it
    // again. Always false (the change was not made).
    bool OfferReload();
    void ShowAdded(int first);

    TTicketsSettings FSettings = DefaultSettings(TicketsSettingsTable);
    TTicketJournal FJournal;
    std::unique_ptr<TTicketModel> FModel;
    std::function<QString(QFileDialog&)> FChooseFile;
    bool FShown = false;
    bool FRecheckPosted = false;
    int32_t FSuggestedDraw = 0;         // the draw the entry row was given as the next one
    std::array<int, 8> FColumnWidths{}; // what each column of the table needs

    // Components.
    QToolBar* TicketsBar = nullptr;
    QToolButton* MainBtn = nullptr;
    QToolButton* InputBtn = nullptr;
    QToolButton* ChartBtn = nullptr;
    QToolButton* PredictBtn = nullptr;
    QToolButton* EvaluateBtn = nullptr;
    QToolButton* DeleteBtn = nullptr;
    QToolButton* UndoBtn = nullptr;
    QToolButton* ExportBtn = nullptr;
    QToolButton* EnvBtn = nullptr;
    QToolButton* HelpBtn = nullptr;
    QSpinBox* OrderBox = nullptr;
    QComboBox* GameBox = nullptr;
    QComboBox* TypeBox = nullptr;
    QLineEdit* NumberBox = nullptr;
    QSpinBox* UnitsBox = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* ReplaceBtn = nullptr;
    QComboBox* FilterGameBox = nullptr;
    QSpinBox* FromBox = nullptr;
    QSpinBox* ToBox = nullptr;
    QTableView* TicketTable = nullptr;
    QWidget* FTableViewport = nullptr; // the table's viewport, whose resizing the columns follow
    QLabel* TotalsLabel = nullptr;
    QLabel* ChanceLabel = nullptr;
    QPushButton* CsvBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QAction* DeleteAction = nullptr;
    QAction* UndoAction = nullptr;
};
