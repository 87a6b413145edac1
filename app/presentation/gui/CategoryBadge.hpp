#pragma once

#include "app/presentation/gui/ViewEnvironment.hpp"

#include <QPainter>
#include <QWidget>
#include <string>

// A category's symbol in a circle of the category's colour.
namespace norvalle {

// A fixed square of `size` points; its accessible name is the category's name.
class CategoryBadge : public QWidget {
public:
    CategoryBadge(ViewEnvironment environment, std::string category, double size,
                  QWidget* parent = nullptr);

    // The side of the symbol in a badge of that diameter: 0.44 of it.
    static double symbolSide(double size) { return 0.44 * size; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ViewEnvironment environment_;
    std::string category_;
    double size_;
};

// Paints the badge in `circle` (its bounding square), as the badge widget does; for
// views that draw their rows with a delegate.
void paintCategoryBadge(QPainter& painter, const ViewEnvironment& environment,
                        std::string_view category, const QRectF& circle);

} // namespace norvalle
