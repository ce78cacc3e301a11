#pragma once
// The evaluation window "予想の検証", opened by the prediction window's 検証 button through the main
// window like every working window: for a game, a prediction type, a range rule and a span of past
// draws it runs the walk-forward evaluation (each draw predicted from the draws before it) off the
// user-interface thread on a copy of the game's history, then shows the balance of the proposals
// against random tickets in a line chart, a summary in plain words and a table of the evaluated draws,
// which can be saved as CSV (the table) and PNG (the chart).

#include "analysis/evaluate.h"
#include "ui/evaluatemodel.h"
#include "ui/evaluatesettings.h"
#include "ui/workingform.h"

#include <QFutureWatcher>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QFileDialog;
class QLabel;
class QLayout;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTableView;
class TEvaluateChart;
class TEvaluationModel;
class TMainLink;
class TRangeGroup;

// The summary of an evaluation in plain words, one sentence a line.
QString EvaluationSummary(const TEvaluation& Evaluation, bool Cancelled);

class TEvaluateForm : public TWorkingForm {
    Q_OBJECT
public:
    explicit TEvaluateForm(TMainLink& link, QWidget* parent = nullptr);
    ~TEvaluateForm() override;

    // SetStart, unless it is evaluating (the prediction window's 検証 button).
    void Start(const TEvaluateRequest& start);

    void LoadSettings();
    void SaveSettings() override;
    void ApplySettings() override;
    // The window's settings value (the price as the window shows it); the settings dialog edits a copy,
    // which the main window hands back before it has ApplySettings called.
    const TEvaluateSettings& Settings() const { return FSettings; }
    void SetSettings(const TEvaluateSettings& value) { FSettings = value; }

    // Game, type, range rule and K from start; FROM and TO become the latest draws that can be
    // predicted (DefaultEvaluateDraws of them).
    void SetStart(const TEvaluateRequest& start);
    // The request the controls describe.
    TEvaluateRequest Request() const;

    // Starts the evaluation of the controls' request. False, after a warning, when the controls do not
    // make a request or a run is going.
    bool Run();
    // Asks a run to stop; it ends with the draws evaluated so far.
    void Cancel();
    bool Running() const { return FRunning; }
    // The evaluation shown (null before the first run ends).
    std::shared_ptr<const TEvaluation> Evaluation() const { return FEvaluation; }

    // What an evaluation is of, for the title of the saved chart: the game, the type, the draws
    // evaluated and the price of a ticket.
    static QString EvaluationTitle(const TEvaluation& Evaluation);
    // The name the save dialogs propose: the game, the type and the draws evaluated, with the suffix.
    static QString EvaluationFileName(const TEvaluation& Evaluation, const QString& Suffix);

    bool ExportCsv(const QString& FileName);
    // The chart as a picture with EvaluationTitle above it.
    bool ExportPng(const QString& FileName);
    // The file dialog of the save buttons: returns the chosen name or an empty text.
    void SetFileChooser(std::function<QString(QFileDialog&)> chooser) { FChooseFile = std::move(chooser); }

signals:
    // A run has ended (completed, cancelled or failed) and its result is shown.
    void Finished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TRunOutcome {
        TEvaluateEnd End = TEvaluateEnd::Failed;
        std::shared_ptr<TEvaluation> Result;
        std::vector<std::string> Messages; // what the evaluation reported, shown on this thread
    };

    void CreateComponents();
    QWidget* CreateChoicePanel(QWidget* central);
    void CreateSummary(QWidget* central);
    QWidget* CreateResultPane(QWidget* central);
    // The choices' scroll area as wide as the choices and the scroll bar it shows.
    void FitChoiceArea();
    void GameChange();
    void RangeKindChange(int kind);
    void UpdateTypeList(int Game);
    // The span's limits and the range group's from the game's history; when the window becomes active
    // the range group reports an edit it cannot read only once.
    void UpdateLimits(bool activation = false);
    void UpdateDefaultSpan();
    void SetRunning(bool running);
    void RunFinished();
    void ShowEvaluation(std::shared_ptr<const TEvaluation> evaluation, bool cancelled);
    void ShowHovered(int index);
    void SaveCsvClick();
    void SavePngClick();
    QString ChooseFile(const QString& title, const QString& filter, const QString& suffix);
    // Each column of the table gets the width of its widest text, and the board column the rest of the
    // table's width: the board, where the hit stands in brackets, is never cut short while other
    // columns have room (a narrow window scrolls the table sideways instead). MeasureColumns finds the
    // widths for the draws shown; FitColumns sets them for the table's width.
    void MeasureColumns();
    void FitColumns();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TEvaluateSettings FSettings = DefaultSettings(EvaluateSettingsTable);
    std::function<QString(QFileDialog&)> FChooseFile;
    // View state.
    std::shared_ptr<const TEvaluation> FEvaluation;
    bool FRunning = false;
    std::shared_ptr<std::atomic<bool>> FCancel;
    QFutureWatcher<TRunOutcome> FWatcher;
    std::array<int, TEvaluationModel::ColumnCount> FColumnWidths{};

    // Components.
    QComboBox* NumChoiceBox = nullptr;
    QComboBox* PredictTypeBox = nullptr;
    TRangeGroup* RangeGroup = nullptr; // its kinds: 0 automatic, 1 the latest draws
    static constexpr int AutomaticKind = 0;
    static constexpr int RecentKind = 1;
    QSpinBox* FromOrderBox = nullptr;
    QSpinBox* ToOrderBox = nullptr;
    QSpinBox* PriceBox = nullptr;
    QPushButton* RunBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* CsvBtn = nullptr;
    QPushButton* PngBtn = nullptr;
    QPushButton* EnvBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QLabel* SummaryLabel = nullptr;
    QScrollArea* FChoiceArea = nullptr;
    TEvaluateChart* Chart = nullptr;
    QLabel* CursorLabel = nullptr;
    QTableView* DrawTable = nullptr;
    TEvaluationModel* Model = nullptr;
};
