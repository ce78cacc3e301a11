#pragma once
// The range group "分析対象：" of the analysis, prediction and evaluation windows: the radio buttons of
// the range kinds, the start and end edits of a range of draw numbers and the edit of the number of
// latest draws, each with its up-down. The group takes its limits from a game's history and clamps
// the edits into them, reads them strictly (a warning at the first edit that holds no integer) or
// leniently, and moves the focus on at Enter. What differs between the windows is its policy.

#include <QGroupBox>
#include <QString>

class QLabel;
class QLineEdit;
class QRadioButton;
class THistory;
class TUpDown;

// How the group is laid out.
enum class TRangeLayout {
    Designed, // at the designed places, bold Mincho labels (the analysis window)
    Beside,   // a grid, the edits beside the buttons of their kinds (the prediction window)
    Below,    // a column, the latest-draws edit under its button (the evaluation window)
};

struct TRangePolicy {
    // The kinds offered, in the order of their buttons: "自動設定(&A)" when Automatic, "範囲指定(&X)" with
    // the start and end edits when Orders, and "最近のﾃﾞｰﾀ(&Y)" with the latest-draws edit always. A
    // kind is the index of its button in this order.
    bool Automatic = false;
    bool Orders = true;
    // A number of latest draws below the lower limit becomes the lower limit (else the upper one).
    bool RecentBelowToMin = true;
    // The up-downs take whole 32-bit limits (else 16-bit ones, as the platform's up-down control).
    bool WideLimits = false;
    // The up-downs of edits that are off are painted silver as the edits are (else only greyed).
    bool SilverUpDowns = false;
    // A kind no button stands for turns the latest-draws edit on (else the edits stay as they are).
    bool UnknownAsRecent = false;
    TRangeLayout Layout = TRangeLayout::Beside;
};

class TRangeGroup : public QGroupBox {
    Q_OBJECT
public:
    TRangeGroup(const TRangePolicy& policy, const char* name, QWidget* parent);

    // The kind checked (-1 for none), and the kind to check; a kind no button stands for checks none.
    int Kind() const;
    void SetKind(int kind);
    // The edits of the kind on, the others off (shown silver, their numbers readable).
    void UpdateControls(int kind);
    // Every control off while the window works (Locked), or on again by the kind checked.
    void SetLocked(bool locked);

    // The limits from the game's history (0 Numbers 3, any other Numbers 4): start and end from the
    // oldest to the newest draw number, the latest draws from 1 to the number of draws; 0 to 0 for an
    // empty history. Then Clamp. False when an edit holds no integer (after the warning).
    bool UpdateLimits(const THistory& history, int game);
    // The limits alone, without clamping the edits.
    void SetLimits(const THistory& history, int game);
    // UpdateLimits when the window becomes active: an edit that could not be read is reported once,
    // not again each time the window comes back to the front after that very warning; a changed text
    // is checked anew.
    void ActivationLimits(const THistory& history, int game);
    // Each edit that is not empty, in the order start, end, latest: -1 and a number outside the limits
    // become the lower limit (start), the upper limit (end) or, for the latest draws, the upper limit
    // for -1 and above, the lower one below (RecentBelowToMin). False at the first edit that holds no
    // integer, after the warning; the edits after it stay as they are.
    bool Clamp();

    // The three edits, in the order start, end, latest. Strict: false at the first that holds no
    // integer, after the warning, the numbers read before it set. Lenient: such an edit gives -1, -1
    // and 30 respectively; always true. The edits the policy leaves out give their lenient value.
    bool Read(bool strict, int& start, int& end, int& recent) const;
    // Whether the edits hold these integers (no warning otherwise).
    bool Holds(int start, int end, int recent) const;
    void SetValues(int start, int end, int recent);
    // The upper limit of the end edit: the newest draw number of the game (0 for an empty history).
    int NewestOrder() const;

    // Enter in the end or latest-draws edit moves the focus here (start moves it to the next control).
    void SetEnterTarget(QWidget* target) { FEnterTarget = target; }

    // The controls, in tab order (buttons and edits of the kinds offered), for the window's tab chain;
    // the latest-draws edit for windows that follow its editing.
    QList<QWidget*> TabOrder() const;
    QLineEdit* RecentEdit() const { return RecentOrderBox; }

signals:
    // The user clicked the button of a kind.
    void KindClicked(int kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* NewEdit(const char* name, const char* upDownName, TUpDown*& upDown);
    QRadioButton* NewButton(const char* name, const char* text);
    void LayOut();
    void SetEditState(QLineEdit* edit, TUpDown* upDown, bool on);
    QString Texts() const;
    int OrdersKind() const { return FPolicy.Orders ? (FPolicy.Automatic ? 1 : 0) : -1; }
    int RecentKind() const { return (FPolicy.Automatic ? 1 : 0) + (FPolicy.Orders ? 1 : 0); }

    TRangePolicy FPolicy;
    QWidget* FEnterTarget = nullptr;
    bool FClamping = false;
    QString FActivateWarned; // the texts last reported when the window became active

    QRadioButton* AutoBtn = nullptr;
    QRadioButton* RangeBtn = nullptr;
    QLineEdit* StartOrderBox = nullptr;
    TUpDown* StartUpDown = nullptr;
    QLabel* Label4 = nullptr; // "～" between start and end
    QLineEdit* EndOrderBox = nullptr;
    TUpDown* EndUpDown = nullptr;
    QRadioButton* RecentBtn = nullptr;
    QLineEdit* RecentOrderBox = nullptr;
    TUpDown* RecentUpDown = nullptr;
    QLabel* Label6 = nullptr; // "回分のﾃﾞｰﾀ" after the latest draws
};
