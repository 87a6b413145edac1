/*
 * Wraps the line painter in a widget. Measuring, painting and wording all go through
 * ThingLinePainter, and each painter is made for one call over the widget's own copies of
 * environment and entry, so none is kept.
 */
#include "app/screens/ThingLineView.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/screens/ThingLinePainter.hpp"

#include <QPainter>
#include <cmath>

namespace norvalle {

ThingLineView::ThingLineView(const ViewEnvironment& environment, Entry entry,
                             std::optional<std::string> pillName, QWidget* parent)
    : QWidget(parent), environment_(environment), entry_(std::move(entry)),
      pillName_(std::move(pillName)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A new look can change the text size and so the hint, which the fixed vertical policy takes
    // as the height; hence updateGeometry besides the repaint.
    followLook(*this, environment_, [this] {
        setAccessibleName(description());
        updateGeometry();
        update();
    });
}

QString ThingLineView::description() const {
    return ThingLinePainter(environment_, entry_, pillName_).description();
}

bool ThingLineView::isStatusLate() const {
    return ThingLinePainter(environment_, entry_, pillName_).isStatusLate();
}

QSize ThingLineView::sizeHint() const {
    // As wide as the badge and a few words; the line elides what its width cannot hold.
    const int height = static_cast<int>(std::ceil(ThingLinePainter::height(environment_)));
    // 28 + 12 + 160 gives a width of 200; rounding the height up keeps the last fraction of a
    // pixel.
    return {static_cast<int>(ThingLinePainter::badgeSide + ThingLinePainter::spacing) + 160,
            height};
}

QSize ThingLineView::minimumSizeHint() const {
    return {static_cast<int>(ThingLinePainter::badgeSide), sizeHint().height()};
}

void ThingLineView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ThingLinePainter(environment_, entry_, pillName_).paint(painter, QRectF(rect()));
}

} // namespace norvalle
