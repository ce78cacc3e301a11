#pragma once
// An up-down control attached to a line edit: two arrow buttons that step the number in the edit within
// 16-bit signed limits. The edit stays free text (a range edit may hold anything the key filter lets
// through); the arrows read the edit's integer, step it, keep it within Min..Max and write it back in
// plain decimal. Up and Down in the edit step it too.

#include <QWidget>

#include <cstdint>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);

    // Limits are clipped to -32768..32767.
    void SetMin(int value);
    void SetMax(int value);
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Position() const { return FPosition; }

    // The edit the arrows write into (Up/Down in it step as well).
    void SetAssociate(QLineEdit* edit);
    QLineEdit* Associate() const { return FEdit; }

    // One click of an arrow: +1 up, -1 down.
    void Step(int delta);

    QToolButton* UpButton = nullptr;
    QToolButton* DownButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int16_t Clip(int value);
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    QLineEdit* FEdit = nullptr;
};
