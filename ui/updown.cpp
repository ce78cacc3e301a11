/*
 * Steps a number held in a line edit, from two arrow buttons or from the Up and Down keys. Both
 * ways end in Step, which starts from the edit's text, or from FPosition when the text is no
 * integer. The keys arrive through an event filter that SetAssociate moves from the old edit to
 * the new one. Limits are clipped at the moment they are set, so SetWideLimits has to come before
 * them.
 */
#include "ui/updown.h"

#include "history/history.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto arrow = [this, layout](Qt::ArrowType type, int delta) {
        auto* button = new QToolButton(this);
        button->setArrowType(type);
        button->setAutoRepeat(true);
        // A click on an arrow leaves the keyboard focus where it was, so typing in the edit can go
        // on.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(16);
        connect(button, &QToolButton::clicked, this, [this, delta] { Step(delta); });
        layout->addWidget(button);
        return button;
    };
    UpButton = arrow(Qt::UpArrow, 1);
    DownButton = arrow(Qt::DownArrow, -1);
    setFixedWidth(16);
}

TUpDown::TUpDown(QLineEdit* associate, QWidget* parent) : TUpDown(parent) {
    SetAssociate(associate);
}

int TUpDown::Clip(int value) const {
    if (FWide)
        return value;
    // Without wide limits 40000 becomes 32767.
    return std::clamp<int>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
}

void TUpDown::SetRange(int min, int max) {
    SetMin(min);
    SetMax(max);
    // The limits may be given in reverse, but std::clamp needs the lower one first.
    FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
}

void TUpDown::SetMin(int value) {
    FMin = Clip(value);
}

void TUpDown::SetMax(int value) {
    FMax = Clip(value);
}

void TUpDown::SetAssociate(QLineEdit* edit) {
    if (FEdit)
        FEdit->removeEventFilter(this);
    FEdit = edit;
    if (FEdit)
        FEdit->installEventFilter(this);
}

void TUpDown::Step(int delta) {
    if (!isEnabled())
        return;
    // The edit's number, brought within the limits, is the starting point when it holds one; otherwise
    // the last position.
    const int low = std::min(FMin, FMax);
    const int high = std::max(FMin, FMax);
    if (FEdit) {
        int32_t value = 0;
        // With limits 1 to 100 and the text 250 the start is 100: a step down gives 99, a step up
        // stays at 100.
        if (ParseInt32(FEdit->text().toStdString(), value))
            FPosition = std::clamp<int>(value, low, high);
    }
    // Added in 64 bits because with wide limits the position can be the largest int, where an int
    // sum would overflow.
    const int64_t next = static_cast<int64_t>(FPosition) + delta;
    FPosition = static_cast<int>(std::clamp<int64_t>(next, low, high));
    if (FEdit) {
        FEdit->setText(QString::number(FPosition));
        FEdit->selectAll();
    }
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? 1 : -1);
            // The key is used up here even when the control is disabled and Step did nothing.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
