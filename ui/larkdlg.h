#pragma once
// The settings dialog "ﾅﾝﾊﾞｰｽﾞﾗｰｸの設定": one page per window with its placement, the colours of its
// controls and its display options, plus a version page. The dialog keeps no settings of its own and
// never touches the settings store: LoadFromWindows copies the settings of the main window and of the
// working windows that exist into the controls, StoreToWindows copies them back (after OK). The windows
// store them in their own sections when the main window closes.

#include <QDialog>
#include <QGroupBox>
#include <QLabel>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QColorDialog;
class QFrame;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TMainLink;
struct TMainSettings;
struct TInputSettings;
struct TAnalyzeSettings;
struct TPredictSettings;

// A 0x00BBGGRR colour value as a QColor, and back.
QColor ColorOfValue(int value);
int ValueOfColor(const QColor& colour);

// A group box with a column of radio buttons, one of which is checked; ItemIndex is the checked one.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;
    int Count() const;
    // Gives the focus to the checked item (the first when none is checked).
    void FocusItem();

private:
    QButtonGroup* FButtons = nullptr;
};

// A label that reports mouse presses (any button) and left clicks: the colour samples and swatches.
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // Shows text on back (0x00BBGGRR values), in every state of the widget.
    void SetColors(int text, int back);
    int TextColor() const;
    int BackColor() const;

signals:
    void Pressed(Qt::MouseButton button);
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TLarkDlg : public QDialog {
    Q_OBJECT
public:
    // Help is shown through the link; the dialog uses nothing else of it.
    explicit TLarkDlg(TMainLink& link, QWidget* parent = nullptr);
    ~TLarkDlg() override;

    static constexpr int Silver = 0xC0C0C0;

    // The settings values the dialog edits: the main window's (always there) and those of the working
    // windows 1 data entry, 2 analysis, 3 prediction (nullptr while a window does not exist). They stay
    // the caller's; StoreToWindows writes into them.
    void SetSettings(TMainSettings* main, TInputSettings* input, TAnalyzeSettings* analyze,
                     TPredictSettings* predict);
    bool HasInputWindow() const;
    bool HasAnalyzeWindow() const;
    bool HasPredictWindow() const;

    // Everything before the dialog is shown for a page (0 main, 1 data entry, 2 analysis,
    // 3 prediction): loads the pages, shows the tabs of the existing windows and the version page only
    // for page 0, makes the page active and puts the focus on its position group. A page whose window
    // does not exist shows the main page.
    void Prepare(int page);

    void LoadFromWindows();
    void StoreToWindows();
    void LoadMainPage();
    void StoreMainPage();
    void LoadInputPage();
    void StoreInputPage();
    void LoadAnalyzePage();
    void StoreAnalyzePage();
    void LoadPredictPage();
    void StorePredictPage();
    void EnableGradation(bool on);

    // Handlers.
    void InputColorBoxChanged();
    void InputChangeColor();
    void AnalyzeColorBoxChanged();
    void AnalyzeChangeColor();
    void DispMarkerChanged();
    void PanelGradationChanged();
    void AnalyzeChangeGradColor(TClickLabel* swatch);
    void ExchangeGrakColor(Qt::MouseButton button);
    void PredictColorBoxChanged();
    void PredictChangeColor();
    void HelpClick();

    // Whether a tab is shown, and the page shown.
    bool IsPageVisible(QWidget* page) const;
    QWidget* ActivePage() const;
    // The entry selected in a colour list, -1 for none.
    static int SelectedEntry(const QListWidget* list);

    // Runs ColorDlg, preset to the colour to change; true when the user confirmed a colour (then
    // ColorDlg's current colour is the choice). Tests replace it to answer without a modal dialog.
    std::function<bool(QColorDialog&)> RunColorDialog;

    // The working colours while the dialog is open (0x00BBGGRR values), in the order of the colour lists.
    const std::array<int, 5>& InputColors() const { return FInputColors; }
    const std::array<int, 7>& AnalyzeColors() const { return FAnalyzeColors; }
    const std::array<int, 2>& PredictColors() const { return FPredictColors; }
    int GradStartColor() const { return FStartColor; }
    int GradEndColor() const { return FEndColor; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Working copies of the colours while the dialog is open.
    std::array<int, 5> FInputColors{}; // focus label, edit, edit text, list, list text
    // title, title text, back wall, left wall, bottom wall, panel, the bars of the kinds read against chance
    std::array<int, 7> FAnalyzeColors{};
    int FStartColor = 0;
    int FEndColor = 0;
    std::array<int, 2> FPredictColors{}; // result board, its text

    // Components (tests find them by their object names).
    QTabWidget* Sheet = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QColorDialog* ColorDlg = nullptr;

    QWidget* MainPage = nullptr;
    TRadioGroup* MainPosGroup = nullptr;
    QCheckBox* FlatToolBar = nullptr;
    QCheckBox* DispToolTips = nullptr;

    QWidget* InputPage = nullptr;
    TRadioGroup* InputPosGroup = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* InputColorBox = nullptr;
    TClickLabel* InputColorLabel = nullptr;
    QCheckBox* GridLines = nullptr;

    QWidget* AnalyzePage = nullptr;
    TRadioGroup* AnalyzePosGroup = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* AnalyzeColorBox = nullptr;
    TClickLabel* AnalyzeColorLabel = nullptr;
    QCheckBox* AnDispMarker = nullptr;
    QCheckBox* AnMarkerPercent = nullptr;
    QCheckBox* AnPanelGradation = nullptr;
    TRadioGroup* GradDirGroup = nullptr;
    QLabel* StartLabel = nullptr;
    TClickLabel* StartColor = nullptr;
    QLabel* EndLabel = nullptr;
    TClickLabel* EndColor = nullptr;

    QWidget* PredictPage = nullptr;
    TRadioGroup* PredictPosGroup = nullptr;
    QLabel* Label6 = nullptr;
    QListWidget* PredictColorBox = nullptr;
    TClickLabel* PredictColorLabel = nullptr;

    QWidget* VersionPage = nullptr;
    QLabel* ImageIcon = nullptr;
    QLabel* Label5 = nullptr;

    void CreateComponents();
    // The pages, one function each (the controls and their layout).
    void CreateMainPage();
    void CreateInputPage();
    void CreateAnalyzePage();
    void CreatePredictPage();
    void CreateVersionPage();
    // Opens ColorDlg preset to colour; true (with colour changed) when the user confirmed.
    bool ChooseColor(int& colour);
    // The position group of a window: item 0 for a centred window (DefPos true), item 1 otherwise.
    static void LoadPosGroup(TRadioGroup* group, bool defPos);
    static bool StoredDefPos(const TRadioGroup* group);

    TMainLink& FLink;
    TMainSettings* FMain = nullptr;
    TInputSettings* FInput = nullptr;
    TAnalyzeSettings* FAnalyze = nullptr;
    TPredictSettings* FPredict = nullptr;
    TRadioGroup* FFocusGroup = nullptr;
};
