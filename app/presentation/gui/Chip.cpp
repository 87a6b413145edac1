#include "app/presentation/gui/Chip.hpp"

#include "app/presentation/gui/LookFollowing.hpp"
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

QColor colorOf(const ViewEnvironment& environment, const Chip::Paint& paint) {
    return environment.color(paint.token, paint.opacity);
}

// The symbol, on its backing circle when it has one, drawn at the ratio painted on.
class ChipSymbol : public QWidget {
public:
    ChipSymbol(const ViewEnvironment& environment, const Chip::Look& look, QWidget* parent)
        : QWidget(parent), environment_(environment), look_(look) {
        setAccessibleName({});
    }

    void setSide(double side) {
        side_ = side;
        const double reach = look_.symbolBacking ? backingReach : 0;
        const int full = static_cast<int>(std::ceil(side_ + 2 * reach));
        setFixedSize(full, full);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double reach = look_.symbolBacking ? backingReach : 0;
        if (look_.symbolBacking) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colorOf(environment_, *look_.symbolBacking));
            painter.drawEllipse(QRectF(0, 0, side_ + 2 * reach, side_ + 2 * reach));
        }
        const QImage symbol = environment_.symbols->image(
            look_.symbol, colorOf(environment_, look_.symbolColor), side_, paintRatio(painter));
        if (!symbol.isNull()) {
            painter.drawImage(QRectF(reach, reach, side_, side_), symbol);
        }
    }

private:
    const ViewEnvironment& environment_;
    Chip::Look look_;
    double side_ = 0;
};

} // namespace

Chip::Chip(const ViewEnvironment& environment, Look look, QWidget* parent)
    : QWidget(parent), environment_(environment), look_(std::move(look)),
      label_(new PlainLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(7, 2, 7, 2);
    row->setSpacing(4);
    auto* symbol = new ChipSymbol(environment_, look_, this);
    row->addWidget(symbol, 0, Qt::AlignVCenter);
    label_->setText(look_.text);
    row->addWidget(label_, 1, Qt::AlignVCenter);
    followLook(*this, environment_, [this, symbol] {
        applyLook();
        const QFont font = environment_.type().font(TextStyle::caption, QFont::DemiBold);
        symbol->setSide(QFontMetricsF(font).height() * 0.85);
    });
}

void Chip::applyLook() {
    roundedRectangle_ = environment_.type().isAccessibility();
    label_->setFont(environment_.type().font(TextStyle::caption, QFont::DemiBold));
    label_->setWordWrap(roundedRectangle_);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, colorOf(environment_, look_.textColor));
    label_->setPalette(palette);
    setSizePolicy(roundedRectangle_ ? QSizePolicy::Preferred : QSizePolicy::Fixed,
                  QSizePolicy::Fixed);
    update();
}

void Chip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    const double radius = roundedRectangle_ ? 8.0 : frame.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(frame, radius, radius);
    painter.fillPath(shape, colorOf(environment_, look_.tint));
}

Chip* makeLateChip(const ViewEnvironment& environment, CalendarDate since, QWidget* parent) {
    const std::string day = environment.texts->dates().shortDayMonthText(since);
    return new Chip(
        environment,
        {"clock.fill",
         {ColorTokens::coral},
         Chip::Paint{ColorTokens::paper},
         QString::fromStdString(environment.phrases().sentence("status.overdue", {day})),
         {ColorTokens::coralText},
         {ColorTokens::coral, 0.12}},
        parent);
}

Chip* makeCallChip(const ViewEnvironment& environment, QWidget* parent) {
    return new Chip(environment,
                    {"phone.fill",
                     {ColorTokens::petrol},
                     std::nullopt,
                     environment.text("card.call"),
                     {ColorTokens::petrol},
                     {ColorTokens::petrol, 0.12}},
                    parent);
}

} // namespace norvalle
