#pragma once
// The prediction window "結果予想": the game, the draw to predict, the prediction type and the range of
// history to learn from; the prediction button runs the prediction engine and shows the proposed
// numbers on a coloured result board. The controls hold the user's choices between predictions; the
// settings fields take them back when predicting and before saving.

#include "analysis/predict.h"
#include "ui/predictsettings.h"
#include "ui/workingform.h"

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;
class TMainLink;
class TUpDown;
struct TEvaluateRequest;

class TPredictForm : public TWorkingForm {
    Q_OBJECT
public:
    explicit TPredictForm(TMainLink& link, QWidget* parent = nullptr);
    ~TPredictForm() override;

    void LoadSettings();
    void SaveSettings() override;
    void ApplySettings() override;

    // The window's settings value; the settings dialog edits a copy, which the main window hands back
    // before it has ApplySettings called.
    const TPredictSettings& Settings() const { return FSettings; }
    void SetSettings(const TPredictSettings& value) { FSettings = value; }

    // Loads the controls from the fields (once per run, on the first showing).
    void InitControls();
    // Copies the controls into the fields. Strict: false after the warning when an edit holds no
    // integer (the edits before it keep their new values). Lenient: unreadable edits give -1, -1, -1
    // and 30; always true.
    bool ReadControls(bool Strict);
    // Offers "ミニ" only for Numbers 3 (game 0).
    void UpdateTypeList(int Game);
    // Enables the range edits of a range kind (0 automatic, 1 draw numbers, 2 latest draws).
    void UpdateRangeControls(int Kind);
    // Sets the up-down limits from the game's history and snaps the edits into them.
    void UpdateRangeLimits(int Game);
    void ClampPredictEdit();
    // Start, end, latest in this order; stops at the first edit that holds no integer.
    void ClampRangeEdits();
    // Sets the board text from a prediction's candidates and ranking.
    void ShowPrediction(const std::vector<std::string>& Candidates, const TRanking& Ranking);
    // The game, type and range rule chosen in the controls, as start values of the evaluation window
    // (a draw-number range, which the evaluation does not offer, starts it with the automatic range).
    TEvaluateRequest EvaluateStart() const;

    // Handlers.
    void FormShow();
    void FormActivate();
    void NumChoiceChange();
    void RangeKindClick(int Tag);
    void PredictBtnClick();
    void FormChange(int Tag);
    void EnvBtnClick();
    void HelpBtnClick();

    // Components.
    QToolBar* PredictBar = nullptr;
    QToolButton* MainBtn = nullptr;
    QToolButton* InputBtn = nullptr;
    QToolButton* ChartBtn = nullptr;
    QToolButton* EvaluateBtn = nullptr;
    QToolButton* EnvBtn = nullptr;
    QToolButton* HelpBtn = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* NumChoiceBox = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* PredictBox = nullptr;
    TUpDown* PredictUpDown = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* PredictTypeBox = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* AutoBtn = nullptr;
    QRadioButton* RangeBtn = nullptr;
    QLineEdit* StartOrderBox = nullptr;
    TUpDown* StartUpDown = nullptr;
    QLineEdit* EndOrderBox = nullptr;
    TUpDown* EndUpDown = nullptr;
    QRadioButton* RecentBtn = nullptr;
    QLineEdit* RecentOrderBox = nullptr;
    TUpDown* RecentUpDown = nullptr;
    QLabel* Label5 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* PredictBoard = nullptr;
    QPushButton* PredictBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateComponents();
    // Enter in a range edit: checks its integer and moves the focus on.
    void RangeEditEnter(QLineEdit* Edit);
    void SetRangeEditState(QLineEdit* Edit, TUpDown* UpDown, bool Enabled);

    TMainLink& FLink;
    bool FShown = false;       // the window has been shown in this run
    bool FInitialized = false; // InitControls has loaded the controls
    TPredictSettings FSettings = DefaultSettings(PredictSettingsTable);
};
