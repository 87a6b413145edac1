/*
 * Shows the once pill as a widget that draws it straight through OnceMark, without the kept
 * pictures. Size and painting both read the environment at the time they are asked, so no measure
 * is stored here that could grow stale.
 */
#include "app/presentation/gui/OnceLabel.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/OnceMark.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace norvalle {

OnceLabel::OnceLabel(ViewEnvironment environment, std::string category, bool onBand,
                     QWidget* parent)
    : QWidget(parent), environment_(std::move(environment)), category_(std::move(category)),
      onBand_(onBand) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyEnvironment();
    // The mark is drawn from the look when painted; its size follows the text size.
    whenLookChanges(*this, environment_, [this] {
        // The size policy is Fixed, so the hint is the size: the layout has to ask for it again
        // before the repaint fits.
        updateGeometry();
        update();
    });
}

void OnceLabel::applyEnvironment() {
    setToolTip(environment_.text("rhythm.once"));
    setAccessibleName(environment_.text("rhythm.once"));
}

QSize OnceLabel::sizeHint() const {
    const QFontMetricsF metrics(OnceMark::font(environment_.type()));
    return QSize(static_cast<int>(std::ceil(OnceMark::width(environment_))),
                 static_cast<int>(std::ceil(metrics.ascent() + metrics.descent() +
                                            2 * OnceMark::verticalPadding)));
}

void OnceLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A widget taller than its hint keeps the pill centred: 20 high with a hint of 14, it starts
    // at y = 3.
    const QSize size = sizeHint();
    OnceMark::paint(
        painter, QRectF(0, (height() - size.height()) / 2.0, size.width(), size.height()),
        environment_.text("rhythm.onceShort"), OnceMark::font(environment_.type()),
        environment_.categoryColor(category_), environment_.color(ColorTokens::onColor), onBand_);
}

} // namespace norvalle
