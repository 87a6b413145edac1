#pragma once

#include <QLayout>

// A layout that hosts one widget and is exactly as tall as it wants at the given width,
// never taller than the room it is given: content whose natural height decides its slot.
namespace norvalle {

// The rule is LayoutGeometry::upToContentHeightSize; further items are kept but never
// placed.
class UpToContentHeight : public QLayout {
public:
    explicit UpToContentHeight(QWidget* parent = nullptr);
    ~UpToContentHeight() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // The size for a proposed width and height (absent: unconstrained).
    QSize sizeThatFits(std::optional<int> width, std::optional<int> height) const;
    // The first widget at the rectangle's origin, given all of it.
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> items_;
};

} // namespace norvalle
