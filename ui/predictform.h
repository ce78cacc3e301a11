#pragma once
// The prediction window "結果予想": the game, the draw to predict, the prediction type and the range of
// history to learn from; the prediction button runs the whole prediction (RunPrediction, as numlark-cli
// predict does) and shows the proposed numbers on a coloured result board. The controls hold the user's
// choices between predictions; the settings value takes them back when predicting and before saving.
// The board always shows all its lines (its font is made smaller when they would not fit), its text can
// be selected with the mouse, and its context menu and Ctrl+C copy the whole board as plain text.

#include "analysis/predict.h"
#include "ui/predictsettings.h"
#include "ui/workingform.h"

#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class TMainLink;
class TRangeGroup;
class TUpDown;
struct TEvaluateRequest;

class TPredictForm : public TWorkingForm {
    Q_OBJECT
public:
    explicit TPredictForm(TMainLink& link, QWidget* parent = nullptr);
    ~TPredictForm() override;

    void SaveSettings() override;
    void ApplySettings() override;

    // The window's settings value; the settings dialog edits a copy, which the main window hands back
    // before it has ApplySettings called.
    const TPredictSettings& Settings() const { return FSettings; }
    void SetSettings(const TPredictSettings& value) { FSettings = value; }

    // The game, prediction type, draw to predict and range rule that the controls show now, without a
    // warning and without changing the settings value (before the first showing: the settings value's).
    // Game or PredictType is -1 when none is selected; an edit that holds no integer gives what the
    // lenient read gives (-1, -1, -1 and 30).
    TPredictRequest CurrentRequest() const;

    // Loads the controls from the settings value (once per run, on the first showing).
    void InitControls();
    // Sets the up-down limits from the game's history and snaps the edits into them.
    void UpdateRangeLimits(int Game);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateComponents();
    void CreateToolBar();
    void CreateChoiceControls(QWidget* panel, QVBoxLayout* column);
    void CreateRangeGroup(QWidget* panel, QVBoxLayout* column);
    void CreateBoard(QWidget* panel, QVBoxLayout* column);
    void CreateButtons(QWidget* central, QVBoxLayout* column);
    QLineEdit* NewPredictEdit(QWidget* parent);

    void LoadSettings();
    // Copies the controls into the settings value. Strict: false after the warning when an edit holds no
    // integer (the edits before it keep their new values). Lenient: unreadable edits give -1, -1, -1
    // and 30; always true.
    bool ReadControls(bool Strict);
    bool ReadControlsInto(TPredictSettings& Into, bool Strict) const;
    // Offers "ミニ" only for Numbers 3 (game 0).
    void UpdateTypeList(int Game);
    void ClampPredictEdit();
    // Sets the board text from a prediction's candidates and ranking.
    void ShowPrediction(const std::vector<std::string>& Candidates, const TRanking& Ranking);
    // The game, type and range rule chosen in the controls, as start values of the evaluation window
    // (a draw-number range, which the evaluation does not offer, starts it with the automatic range).
    TEvaluateRequest EvaluateStart() const;

    // The result board.
    void SetBoardText(const QString& text);
    // The designed board font, or a smaller size of it when the board's lines would not all show.
    void FitBoardFont();
    void CopyBoard();
    void BoardMenuRequested(const QPoint& position);

    // Handlers.
    void FormShow();
    void FormActivate();
    void NumChoiceChange();
    void RangeKindClick(int Tag);
    void PredictBtnClick();
    // 検証: the evaluation window starts from this window's game, type and range rule.
    void EvaluateBtnClick();
    // この予想を記録: the board's numbers into the purchase journal (which asks first).
    void RecordBtnClick();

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
    TRangeGroup* GroupBox1 =
        nullptr; // the range group "分析対象：" (kinds 0 automatic, 1 draw numbers, 2 latest)
    QLabel* Label5 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* PredictBoard = nullptr;
    QMenu* BoardMenu = nullptr;
    QAction* CopyBoardAction = nullptr;
    QPushButton* PredictBtn = nullptr;
    QPushButton* RecordBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    bool FShown = false;       // the window has been shown in this run
    bool FInitialized = false; // InitControls has loaded the controls
    TPredictSettings FSettings = DefaultSettings(PredictSettingsTable);

    // The prediction the board shows, for この予想を記録 (Valid false while the board shows none).
    struct TShownBoard {
        bool Valid = false;
        int Game = 0;
        int PredictType = 0;
        int32_t Order = 0;
        std::vector<std::string> Candidates; // in the board's order
    };
    TShownBoard FShownBoard;
};
