/*
 * Steps the whole number in a line edit, either from two arrow buttons or from the Up and Down
 * keys pressed in that edit. Both ways end in Step, which reads the text afresh, moves the value
 * within the range and writes it back.
 */
#include "ui/analyzeupdown.h"

#include "history/history.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

TAnalyzeUpDown::TAnalyzeUpDown(QLineEdit* associate, QWidget* parent)
    : QWidget(parent), FAssociate(associate) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto make = [this, layout](Qt::ArrowType arrow, int delta) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setFixedSize(16, 11);
        button->setIconSize(QSize(6, 6));
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, delta] { Step(delta); });
        return button;
    };
    UpButton = make(Qt::UpArrow, +1);
    DownButton = make(Qt::DownArrow, -1);
    setFixedSize(16, 22);
    FAssociate->installEventFilter(this);
}

void TAnalyzeUpDown::SetRange(int min, int max) {
    FMin = min;
    FMax = max;
    // The bounds are put in order because std::clamp needs the lower one first. A position of 1
    // under a new range of 5 to 9 becomes 5.
    FPosition = std::clamp(FPosition, std::min(FMin, FMax), std::max(FMin, FMax));
}

void TAnalyzeUpDown::Step(int delta) {
    if (!isEnabled())
        return;
    int32_t value = 0;
    if (ParseInt32(FAssociate->text().toStdString(), value))
        FPosition = static_cast<int>(std::clamp<int64_t>(value, FMin, FMax));
    // Added in 64 bits so that the sum cannot overflow before it is clamped. With 1 to 10000, a
    // typed 20000 is first cut to 10000 and stepping up leaves it there.
    FPosition = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(FPosition) + delta, FMin, FMax));
    FAssociate->setText(QString::number(FPosition));
}

bool TAnalyzeUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FAssociate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
