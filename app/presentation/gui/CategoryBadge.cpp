/*
 * Draws a category as its symbol on a circle filled with the category's colour. The widget keeps
 * its own environment and category and only works out where the circle goes; the painting is a
 * free function, so a delegate's rows get the same picture. Colours and symbol are looked up at
 * each paint, so the repaint asked for on a change of look picks up the new ones.
 */
#include "app/presentation/gui/CategoryBadge.hpp"

#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PaintRatio.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace norvalle {

CategoryBadge::CategoryBadge(ViewEnvironment environment, std::string category, double size,
                             QWidget* parent)
    : QWidget(parent), environment_(std::move(environment)), category_(std::move(category)),
      size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QString::fromStdString(environment_.styles->style(category_).name));
    whenLookChanges(*this, environment_, [this] { update(); });
}

QSize CategoryBadge::sizeHint() const {
    // Rounded up so that a fractional circle is not clipped: a size of 22.5 asks for 23, and
    // paintEvent then leaves 0.25 free on each side.
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void CategoryBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCategoryBadge(painter, environment_, category_,
                       QRectF((width() - size_) / 2, (height() - size_) / 2, size_, size_));
}

void paintCategoryBadge(QPainter& painter, const ViewEnvironment& environment,
                        std::string_view category, const QRectF& circle) {
    // A delegate goes on using the same painter, so its pen, brush and hints are put back at the
    // end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The one-colour gradient: a little lighter at the top than at the bottom.
    const QColor color = environment.categoryColor(category);
    QLinearGradient gradient(circle.topLeft(), circle.bottomLeft());
    gradient.setColorAt(0, color.lighter(112));
    gradient.setColorAt(1, color);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(circle);
    // A circle 32 wide takes a symbol of 14.08, centred; a null image leaves the plain circle.
    const double side = CategoryBadge::symbolSide(circle.width());
    const QImage symbol = environment.symbols->image(categorySymbol(*environment.styles, category),
                                                     environment.color(ColorTokens::onColor), side,
                                                     paintRatio(painter));
    if (!symbol.isNull()) {
        painter.drawImage(QRectF(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                          symbol);
    }
    painter.restore();
}

} // namespace norvalle
