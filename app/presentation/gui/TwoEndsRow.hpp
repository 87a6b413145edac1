#pragma once

#include <QLayout>
#include <QList>

// A row of buttons split between its two ends: the first item at the leading end and the
// others together at the trailing end while all fit the width side by side; else one under
// another at the leading edge, in their order. Items keep their size hint and are never
// squeezed below it, so that their texts stay whole at every text size; only an item whose
// height follows its width (a button that wraps its text) is narrowed, down to its least
// width, when it stands alone on a narrower line. The height follows the width.
namespace norvalle {

class TwoEndsRow final : public QLayout {
public:
    explicit TwoEndsRow(int spacing, QWidget* parent = nullptr);
    ~TwoEndsRow() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The size side by side.
    QSize sizeHint() const override;
    // The size one under another, as narrow as the items allow.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    // Whether the items stand one under another in a row `width` wide.
    bool stacksAt(int width) const;

private:
    QList<QLayoutItem*> shownItems() const;
    // The size of the items one under another in a row `innerWidth` wide inside the margins.
    QSize stackedSize(int innerWidth) const;
    // The size of `item` alone on a line `innerWidth` wide.
    static QSize stackedItemSize(const QLayoutItem& item, int innerWidth);
    int rowSpacing_;
    QList<QLayoutItem*> items_;
};

} // namespace norvalle
