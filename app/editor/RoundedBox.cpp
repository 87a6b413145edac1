/*
 * Sets an optional picture and a wrapping, selectable text side by side and paints the rounded
 * background behind them. The text's font and colour follow the look, and a change of look
 * repaints the box.
 */
#include "app/editor/RoundedBox.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
#include "app/presentation/gui/PlainLabel.hpp"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace norvalle {

// The fill token is kept by reference and must outlive the box. Its colour is looked up at each
// paint, so update() is enough when the look changes.
RoundedBox::RoundedBox(const ViewEnvironment& environment, const ColorToken& fill, double radius,
                       QWidget* parent)
    : QFrame(parent), environment_(environment), fill_(fill), radius_(radius) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    leading_ = new QLabel(this);
    leading_->setVisible(false);
    leading_->setAccessibleName(QString());
    label_ = PlainLabel::wrapped({}, this);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(leading_, 0, Qt::AlignTop);
    layout->addWidget(label_, 1);
    followFont(*label_, environment_, TextStyle::body);
    followTextColor(*label_, environment_, [](const ViewEnvironment& env) {
        return env.scheme() == ColorScheme::dark ? QColor(Qt::white) : QColor(Qt::black);
    });
    whenLookChanges(*this, environment_, [this] { update(); });
}

// ThingForm passes the preview sentence at each refresh, so an unchanged text is left alone.
void RoundedBox::setText(const QString& text) {
    if (label_->text() != text)
        label_->setText(text);
}

void RoundedBox::setLeading(const QPixmap& picture) {
    leading_->setPixmap(picture);
    leading_->setVisible(!picture.isNull());
}

// The base class's painting is not called, so the corners outside the shape show what lies behind.
void RoundedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.fillPath(shape, environment_.color(fill_));
}

} // namespace norvalle
