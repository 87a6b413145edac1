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
    const int side = static_cast<int>(std::ceil(size_));
    return {side, side};
}

void CategoryBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle((width() - size_) / 2, (height() - size_) / 2, size_, size_);
    // The one-colour gradient: a little lighter at the top than at the bottom.
    const QColor color = environment_.categoryColor(category_);
    QLinearGradient gradient(circle.topLeft(), circle.bottomLeft());
    gradient.setColorAt(0, color.lighter(112));
    gradient.setColorAt(1, color);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(circle);
    const double side = symbolSide(size_);
    const QImage symbol = environment_.symbols->image(
        categorySymbol(*environment_.styles, category_), environment_.color(ColorTokens::onColor),
        side, paintRatio(painter));
    if (!symbol.isNull()) {
        painter.drawImage(QRectF(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                          symbol);
    }
}

} // namespace norvalle
