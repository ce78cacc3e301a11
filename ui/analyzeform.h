#pragma once
// The analysis window "ﾃﾞｰﾀ分析": on the left the choice of game, analysis kind, positions, interval and
// range of draws; on the right a chart panel that shows one row of the count table at a time, with
// buttons that step from row to row and re-sort the row without rebuilding the table.
//
// The window keeps a count table of its own, so what its steps and re-sorts show is always its own last
// build. The settings fields hold the choices with which that table was built.

#include "analysis/analyze_table.h"
#include "analysis/chance_tables.h"
#include "ui/analyzesettings.h"
#include "ui/workingform.h"

#include <QString>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;
class QFrame;
class TAnalyzeChart;
class TRangeGroup;
class TMainLink;

class TAnalyzeForm : public TWorkingForm {
    Q_OBJECT
public:
    explicit TAnalyzeForm(TMainLink& link, QWidget* parent = nullptr);
    ~TAnalyzeForm() override;

    void SaveSettings() override;
    void ApplySettings() override;

    // The window's settings value; the settings dialog edits a copy, which the main window hands back
    // before it has ApplySettings called.
    const TAnalyzeSettings& Settings() const { return FSettings; }
    void SetSettings(const TAnalyzeSettings& value) { FSettings = value; }

    // Chart state: the row drawn (-1 before the first table) and its order.
    int Row() const { return FRow; }
    bool SortByKey() const { return FSortByKey; }
    bool SortAscending() const { return FSortAscending; }
    // The window's own count table (kinds 0-4).
    const TAnalyzeTable& Table() const { return FTable; }

    // Each time the window becomes active: the range limits follow the histories as they now stand.
    void FormActivate();
    // Chart drawing of one row of the built table.
    void DrawPositionChart(int Row, bool ByKey, bool Ascending);
    void DrawDigitPositionChart(int Row, bool ByKey, bool Ascending);
    void DrawTogetherChart(int Row, bool ByKey, bool Ascending);
    void DrawLinkChart(int Kind, int Row, bool ByKey, bool Ascending);
    // A row of a kind read against chance (5-8), at a page of its bars.
    void DrawChanceChart(int Kind, int Row, bool ByKey, bool Ascending, int Page = 0);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateComponents();
    void CreateToolBar(QWidget* central);
    void CreateChoiceLists(QWidget* central);
    void CreateRangeGroup(QWidget* central);
    void CreateChartPanel(QWidget* central);
    static QLabel* NewLabel(QWidget* parent, const char* name, const char* text, int x, int y);
    void AnalyzeFormCreate();
    void LoadSettings();

    // Window events.
    void InitControls();
    // Handlers.
    void NumChoiceChange();
    void AnalyzeChoiceChange();
    void RangeKindClick(int Tag);
    void GraphBtnClick();
    void GraphShiftBtnClick(int Tag);
    void GraphDirBtnClick(int Tag);

    // How the controls follow each other.
    void UpdatePositionLists(int Game);
    void UpdateKindControls(int Kind);
    // Limits of the up-down controls from the game's history, then the boxes clamped to them.
    bool UpdateRangeLimits(int Game);
    // Reads the controls into the fields; strict: false after the warning at the first range box that is
    // not an integer; lenient: such a box gives its default and the result is true.
    bool ReadControls(bool Strict);

    void SetGraphTitle(int Kind, int Row);
    bool ControlsUnchanged() const;
    void SetSortButtons(bool ByKey, bool Ascending);
    int StepPositionRow(int Tag, int Step) const;
    int StepDigitRow(int Tag, int Step) const;
    int StepPage(int Tag, int Step) const;
    // The built row of a kind read against chance, by its row number (none when not built).
    const TChanceRow* ChanceRow(int Row) const;
    void DrawChart(int Kind, int Row, bool ByKey, bool Ascending);
    void RecolourChanceBars();
    void DrawRow(int Row, bool ByKey, bool Ascending);
    bool CheckChoices();

    // Components.
    QToolBar* AnalyzeBar = nullptr;
    QToolButton* MainBtn = nullptr;
    QToolButton* InputBtn = nullptr;
    QToolButton* ThinkBtn = nullptr;
    QToolButton* EnvBtn = nullptr;
    QToolButton* HelpBtn = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* NumChoiceBox = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* AnalyzeChoiceBox = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* RankBox1 = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* RankBox2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* IntervalBox = nullptr;
    TRangeGroup* GroupBox1 = nullptr;
    QPushButton* GraphBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QFrame* GraphPanel = nullptr;
    QLabel* GraphTitle = nullptr;
    QToolButton* TopSpBtn = nullptr;
    QToolButton* PrevSpBtn = nullptr;
    QToolButton* NextSpBtn = nullptr;
    QToolButton* LastSpBtn = nullptr;
    QToolButton* OrderSpBtn = nullptr;
    QToolButton* UpSpBtn = nullptr;
    QToolButton* DownSpBtn = nullptr;
    TAnalyzeChart* NumChart = nullptr;
    QButtonGroup* FOrderGroup = nullptr;

    TAnalyzeSettings FSettings = DefaultSettings(AnalyzeSettingsTable);
    TAnalyzeTable FTable{};
    std::vector<TChanceRow> FChanceRows; // the rows of the last build of a kind read against chance
    int FRow = -1;
    bool FSortByKey = true;
    bool FSortAscending = true;
    int FEarlierPos = 0; // position selectors of the last linkage build (kind 4 title)
    int FLaterPos = 0;
    bool FShown = false;
    bool FBothGamesSaid = false; // "both games" with a kind read against chance has been reported
};
