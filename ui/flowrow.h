#pragma once
// A row of widgets that goes on in a further line when its width is short: the items keep their own
// sizes and order, left to right, each line as high as its highest item with the items centred in it.
// The row is as narrow as its widest item, and as high as its lines at the width it is given, so a
// window narrower than the row's one line (a large scale factor, a small screen) shows it on two or
// more lines instead of scrolling sideways.

#include <QLayout>
#include <QList>

class QLayoutItem;

class TFlowRow : public QLayout {
public:
    // Spacing is the gap between items on a line, LineSpacing the gap between lines.
    explicit TFlowRow(QWidget* parent, int spacing, int lineSpacing);
    ~TFlowRow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Lays the items out in Rect (only measures when Apply is false); returns the height used.
    int Arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> FItems;
    int FSpacing;
    int FLineSpacing;
};
