/*
 * Lays items out left to right and wraps them to further lines when the width runs out. Arrange
 * does the line breaking for both heightForWidth, which only measures, and setGeometry, which also
 * places the items, so the height promised and the height used agree for the same width. Empty
 * items, such as hidden widgets, take no space in any of the size calculations.
 */
#include "ui/flowrow.h"

#include <QWidget>

#include <algorithm>

TFlowRow::TFlowRow(QWidget* parent, int spacing, int lineSpacing)
    : QLayout(parent), FSpacing(spacing), FLineSpacing(lineSpacing) {}

TFlowRow::~TFlowRow() {
    // The layout owns its items, and takeAt unlinks one before it is deleted; it returns null once
    // the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TFlowRow::addItem(QLayoutItem* item) {
    FItems.append(item);
}

int TFlowRow::count() const {
    return static_cast<int>(FItems.size());
}

QLayoutItem* TFlowRow::itemAt(int index) const {
    // An index out of range gives null, which Qt relies on when it walks a layout's items until
    // none is left.
    return FItems.value(index);
}

QLayoutItem* TFlowRow::takeAt(int index) {
    return index >= 0 && index < FItems.size() ? FItems.takeAt(index) : nullptr;
}

Qt::Orientations TFlowRow::expandingDirections() const {
    return {};
}

bool TFlowRow::hasHeightForWidth() const {
    return true;
}

int TFlowRow::heightForWidth(int width) const {
    return Arrange(QRect(0, 0, width, 0), false);
}

QSize TFlowRow::minimumSize() const {
    QSize size;
    // The widest and the highest hint may come from different items; anything narrower would cut
    // an item even on a line of its own.
    for (const QLayoutItem* item : FItems)
        if (!item->isEmpty())
            size = size.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TFlowRow::sizeHint() const {
    // All the items on one line.
    int width = 0, height = 0, shown = 0;
    for (const QLayoutItem* item : FItems) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width() + (shown++ ? FSpacing : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void TFlowRow::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

// Widths 50, 60 and 40 with spacing 5 in an area of 120: 50 + 5 + 60 = 115 fits, adding 5 + 40
// gives 160, so the third item wraps. At height 20 and line spacing 4 the lines take 44, plus the
// margins.
int TFlowRow::Arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int top = area.y();
    int lineStart = 0; // the first item of the line being filled
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : FItems)
        if (!item->isEmpty())
            shown << item;
    while (lineStart < shown.size()) {
        // As many items as fit in the width, at least one.
        int lineEnd = lineStart, width = 0, height = 0;
        while (lineEnd < shown.size()) {
            const QSize hint = shown[lineEnd]->sizeHint();
            const int wider = width + (lineEnd > lineStart ? FSpacing : 0) + hint.width();
            // The first item of a line is accepted even when too wide; otherwise lineEnd would not
            // advance and the outer loop would never end.
            if (lineEnd > lineStart && wider > area.width())
                break;
            width = wider;
            height = std::max(height, hint.height());
            ++lineEnd;
        }
        if (apply) {
            int x = area.x();
            for (int i = lineStart; i < lineEnd; ++i) {
                const QSize hint = shown[i]->sizeHint();
                // An item wider than the area is narrowed to it when placed.
                const int w = std::min(hint.width(), area.width());
                shown[i]->setGeometry(QRect(x, top + (height - hint.height()) / 2, w, hint.height()));
                x += w + FSpacing;
            }
        }
        top += height;
        lineStart = lineEnd;
        if (lineStart < shown.size())
            top += FLineSpacing;
    }
    return top - area.y() + contentsMargins().top() + contentsMargins().bottom();
}
