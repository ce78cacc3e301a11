#pragma once
// An up-down control attached to a line edit: two arrow buttons that step the number in the edit within
// Min..Max. The edit stays free text (a range edit may hold anything the key filter lets through); the
// arrows read the edit's integer (or, when it holds none, start from the control's own position), step
// it, keep it within the limits and write it back in plain decimal. Up and Down in the edit step it too.
// Limits are clipped to 16-bit signed values, as the platform's up-down control keeps them, unless wide
// limits are asked for.

#include <QWidget>

#include <cstdint>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);
    TUpDown(QLineEdit* associate, QWidget* parent);

    // Whole 32-bit limits instead of 16-bit ones (for limits taken from draw numbers and counts).
    void SetWideLimits(bool wide) { FWide = wide; }
    void SetMin(int value);
    void SetMax(int value);
    void SetRange(int min, int max);
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }

    // The edit the arrows write into (Up/Down in it step as well).
    void SetAssociate(QLineEdit* edit);

    // One click of an arrow: +1 up, -1 down.
    void Step(int delta);

    QToolButton* UpButton = nullptr;
    QToolButton* DownButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Clip(int value) const;
    bool FWide = false;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    QLineEdit* FEdit = nullptr;
};
