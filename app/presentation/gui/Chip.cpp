/*
 * Builds a tinted chip from a symbol widget and a caption label, and keeps its shape in step with
 * the look and the width it is given. A change of look resizes the symbol first, then sets font,
 * wrapping, colour and size policy, since the widths are measured from the symbol and the font.
 * One test, wraps(), decides between one line and several for the label and the height alike, and
 * the painted corners follow the label. The layout asks the chip itself for its height, so both
 * give the same answer.
 */
#include "app/presentation/gui/Chip.hpp"

#include "app/presentation/UnbrokenText.hpp"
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
    // Keeps a reference to the environment, so it must be given one that lives as long as the
    // widget is used.
    ChipSymbol(const ViewEnvironment& environment, const Chip::Look& look, QWidget* parent)
        : QWidget(parent), environment_(environment), look_(look) {
        setAccessibleName({});
    }

    // The widget is a whole number of points, while the painting keeps the fraction: a side of
    // 13.6 with a backing spans 16.6, so the widget is 17 square and the symbol starts at 1.5.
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

// The chip's row of symbol and caption. A layout placed by its parent's layout is asked
// its height for a width in place of the widget's own answer: it gives the chip's, which
// counts the caption on one line as well as wrapped.
class ChipRow final : public QHBoxLayout {
public:
    explicit ChipRow(Chip* chip) : QHBoxLayout(chip), chip_(*chip) {}

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return chip_.heightForWidth(width); }
    int minimumHeightForWidth(int width) const override { return heightForWidth(width); }

private:
    const Chip& chip_;
};

} // namespace

Chip::Chip(const ViewEnvironment& environment, Look look, QWidget* parent)
    : QWidget(parent), environment_(environment), look_(std::move(look)),
      label_(new PlainLabel(this)) {
    auto* row = new ChipRow(this);
    row->setContentsMargins(7, 2, 7, 2);
    row->setSpacing(4);
    // Passes the chip's own member, not the constructor's argument: the symbol refers to it at
    // every later paint, when the argument may be gone.
    symbol_ = new ChipSymbol(environment_, look_, this);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    label_->setText(look_.text);
    row->addWidget(label_, 1, Qt::AlignVCenter);
    // The symbol's side is 0.85 of the caption's line height, so a line of 16 gives 13.6. It is
    // set before applyLook(), whose wrapping test counts the symbol's width.
    followLook(*this, environment_, [this] {
        const QFont font = environment_.type().font(TextStyle::caption, QFont::DemiBold);
        static_cast<ChipSymbol*>(symbol_)->setSide(QFontMetricsF(font).height() * 0.85);
        applyLook();
    });
}

void Chip::applyLook() {
    roundedRectangle_ = environment_.type().isAccessibility();
    // The font comes before the wrapping, because wraps() measures the caption in the label's
    // font.
    label_->setFont(environment_.type().font(TextStyle::caption, QFont::DemiBold));
    label_->setWordWrap(wraps(width()));
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, colorOf(environment_, look_.textColor));
    label_->setPalette(palette);
    // As wide as the caption on one line at most; narrower, taller.
    QSizePolicy policy(roundedRectangle_ ? QSizePolicy::Preferred : QSizePolicy::Maximum,
                       QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

// With a symbol 17 wide this is 7 + 7 + 17 + 4 = 35.
int Chip::besideCaption() const {
    const QMargins margins = layout()->contentsMargins();
    return margins.left() + margins.right() + symbol_->width() + layout()->spacing();
}

// The advance is rounded up and given one point to spare: a caption of 60.3 beside 35 makes 35 +
// 61 + 1 = 97. At 96 the chip already wraps.
int Chip::oneLineWidth() const {
    return besideCaption() +
           static_cast<int>(
               std::ceil(QFontMetricsF(label_->font()).horizontalAdvance(look_.text))) +
           1;
}

QSize Chip::sizeHint() const {
    return {oneLineWidth(), heightForWidth(oneLineWidth())};
}

// Narrow enough to wrap between words but not inside the longest one. A caption of a single word
// gives the one-line width, and the height is the one that goes with the chosen width.
QSize Chip::minimumSizeHint() const {
    const QFontMetricsF metrics(label_->font());
    double word = 0;
    for (const QString& part : look_.text.split(' ', Qt::SkipEmptyParts))
        word = std::max(word, metrics.horizontalAdvance(part));
    const int width = std::min(oneLineWidth(), besideCaption() + int(std::ceil(word)) + 1);
    return {width, heightForWidth(width)};
}

int Chip::heightForWidth(int width) const {
    const QMargins margins = layout()->contentsMargins();
    // Never below 1, so a width smaller than the padding and symbol still gives the text a
    // rectangle to be measured in.
    const int room = std::max(1, width - besideCaption());
    const QFontMetrics metrics(label_->font());
    // The rectangle's great height only leaves room for as many lines as the wrapping needs. At a
    // width of 80 with 35 beside the caption, the text wraps in 45; if it then stands 32 high, the
    // chip is 2 + 2 + 32 = 36.
    const int caption =
        wraps(width)
            ? metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, look_.text).height()
            : metrics.height();
    return margins.top() + margins.bottom() + std::max(symbol_->height(), caption);
}

void Chip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Acts only when the answer changes, so an ordinary resize asks for no new layout. The test
    // depends on the width and the look, not on the label's present wrapping, so it does not flip
    // back and forth at one width.
    if (label_->wordWrap() != wraps(width())) {
        label_->setWordWrap(wraps(width()));
        updateGeometry();
    }
}

void Chip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    // A wrapped caption takes the rectangle: a capsule of several lines is a lozenge.
    const double radius = label_->wordWrap() ? 8.0 : frame.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(frame, radius, radius);
    painter.fillPath(shape, colorOf(environment_, look_.tint));
}

// As with any Qt child, the parent deletes the chip; without a parent the caller owns it.
Chip* makeLateChip(const ViewEnvironment& environment, CalendarDate since, QWidget* parent) {
    // A caption that wraps at a large text breaks before the day, never inside it.
    const std::string day = unbroken(environment.texts->dates().shortDayMonthText(since));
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
