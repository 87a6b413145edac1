#pragma once

#include <QLayout>
#include <QList>

// A layout that wraps its items into lines like words in a paragraph: chips and tags.
namespace norvalle {

// Items keep their size hint (they are never squeezed); the rule is
// LayoutGeometry::flowSize and flowPlacement. The height follows the width.
class FlowLayout : public QLayout {
public:
    // `spacing` is the gap between two items and between two lines.
    explicit FlowLayout(double spacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The size on one line.
    QSize sizeHint() const override;
    // The widest item alone.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    double flowSpacing_;
    QList<QLayoutItem*> items_;
};

} // namespace norvalle
