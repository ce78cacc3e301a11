#pragma once
// The up-down control beside a range box of the analysis window: two small arrow buttons that step the
// integer in their associated edit box within Min..Max, like the platform's up-down control with a
// buddy edit. The edit box keeps its text as typed; only a click (or an arrow key in the box) rewrites
// it, and a text that is not an integer then steps from the control's own position.

#include <QWidget>

class QLineEdit;
class QToolButton;

class TAnalyzeUpDown : public QWidget {
    Q_OBJECT
public:
    TAnalyzeUpDown(QLineEdit* associate, QWidget* parent = nullptr);

    void SetRange(int min, int max);
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }
    // One step up (+1) or down (-1); writes the new value into the associated box.
    void Step(int delta);

    QToolButton* UpButton = nullptr;
    QToolButton* DownButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* FAssociate;
    int FMin = 1;
    int FMax = 10000;
    int FPosition = 1;
};
