#include "app/presentation/gui/Chip.hpp"

#include "app/presentation/gui/PaintRatio.hpp"
#include "app/presentation/gui/PlainLabel.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace norvalle {
namespace {

constexpr double backingReach = 1.5;

// The symbol, on its backing circle when it has one, drawn at the ratio painted on.
class ChipSymbol : public QWidget {
public:
    ChipSymbol(const ViewEnvironment& environment, const Chip::Look& look, double side,
               QWidget* parent)
        : QWidget(parent), symbols_(*environment.symbols), look_(look), side_(side) {
        const double reach = look_.symbolBacking ? backingReach : 0;
        const int full = static_cast<int>(std::ceil(side_ + 2 * reach));
        setFixedSize(full, full);
        setAccessibleName({});
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double reach = look_.symbolBacking ? backingReach : 0;
        if (look_.symbolBacking) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(*look_.symbolBacking);
            painter.drawEllipse(QRectF(0, 0, side_ + 2 * reach, side_ + 2 * reach));
        }
        const QImage symbol =
            symbols_.image(look_.symbol, look_.symbolColor, side_, paintRatio(painter));
        if (!symbol.isNull()) {
            painter.drawImage(QRectF(reach, reach, side_, side_), symbol);
        }
    }

private:
    const Symbols& symbols_;
    Chip::Look look_;
    double side_;
};

} // namespace

Chip::Chip(const ViewEnvironment& environment, Look look, QWidget* parent)
    : QWidget(parent), look_(std::move(look)),
      roundedRectangle_(environment.type.isAccessibility()), label_(new PlainLabel(this)) {
    const QFont font = environment.type.font(TextStyle::caption, QFont::DemiBold);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(7, 2, 7, 2);
    row->setSpacing(4);
    row->addWidget(new ChipSymbol(environment, look_, QFontMetricsF(font).height() * 0.85, this), 0,
                   Qt::AlignVCenter);
    label_->setText(look_.text);
    label_->setFont(font);
    label_->setWordWrap(roundedRectangle_);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, look_.textColor);
    label_->setPalette(palette);
    row->addWidget(label_, 1, Qt::AlignVCenter);
    setSizePolicy(roundedRectangle_ ? QSizePolicy::Preferred : QSizePolicy::Fixed,
                  QSizePolicy::Fixed);
}

void Chip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    const double radius = roundedRectangle_ ? 8.0 : frame.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(frame, radius, radius);
    painter.fillPath(shape, look_.tint);
}

Chip* makeLateChip(const ViewEnvironment& environment, CalendarDate since, QWidget* parent) {
    const std::string day = environment.texts->dates().shortDayMonthText(since);
    return new Chip(
        environment,
        {"clock.fill", environment.color(ColorTokens::coral), environment.color(ColorTokens::paper),
         QString::fromStdString(environment.phrases().sentence("status.overdue", {day})),
         environment.color(ColorTokens::coralText), environment.color(ColorTokens::coral, 0.12)},
        parent);
}

Chip* makeCallChip(const ViewEnvironment& environment, QWidget* parent) {
    return new Chip(environment,
                    {"phone.fill", environment.color(ColorTokens::petrol), std::nullopt,
                     environment.text("card.call"), environment.color(ColorTokens::petrol),
                     environment.color(ColorTokens::petrol, 0.12)},
                    parent);
}

} // namespace norvalle
