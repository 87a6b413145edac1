/*
 * Draws a clickable tile with a picture or symbol beside a title of at most two lines. The
 * constructor settles font, colour and icon; from these the width left to the title follows, which
 * decides both how the title is cut and how high the tile is. Painting and the tooltip share one
 * cached cut, while heights are cached by tile width because layouts ask for them repeatedly.
 */
#include "app/editor/SuggestionTile.hpp"

#include "app/presentation/gui/CategorySymbol.hpp"
#include "app/presentation/gui/Illustration.hpp"
#include "app/presentation/gui/Symbols.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

namespace norvalle {

namespace {

constexpr int margin = 10;
constexpr int spacing = 8;
constexpr int leastHeight = 44;

// Works in device pixels and then sets the ratio: a side of 28 at ratio 2 is scaled to fit 56
// pixels and drawn at 28. A null result makes the constructor fall back to the symbol.
QPixmap picture(const std::filesystem::path& resources, const std::string& name, int side,
                qreal ratio) {
    const QImage image = Illustration::image(resources, name, int(side * ratio));
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

// The layout engine chooses the break after the first line. The second line is taken from its
// start to the end of the text, not just to its own break, so that elidedText() has the leftover
// words to cut.
QString twoLineText(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    int secondStart = -1;
    for (int index = 0; index < 2; ++index) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (index == 1)
            secondStart = line.textStart();
        else
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    // This third line is made only to learn whether text is left over, and must be made before the
    // layout ends.
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    if (secondStart < 0)
        return lines.join(QChar('\n'));
    const QString rest = text.mid(secondStart).trimmed();
    lines << (more ? QFontMetrics(font).elidedText(rest, Qt::ElideRight, width) : rest);
    return lines.join(QChar('\n'));
}

// The cached heights and the cut title both depend on the font set here, so code that changes
// font_ later must also clear those caches.
SuggestionTile::SuggestionTile(const ViewEnvironment& environment,
                               const std::filesystem::path& resources, const CatalogEntry& entry,
                               QWidget* parent)
    : QAbstractButton(parent), environment_(environment), entryId_(entry.id),
      title_(QString::fromStdString(entry.title)),
      color_(environment.categoryColor(entry.category)) {
    setCursor(Qt::PointingHandCursor);
    // A click leaves the focus where it was; Tab and the setFocus() call in PickerKeys still reach
    // the tile.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(title_);
    setText(title_);
    const TypeScale type = environment_.type();
    font_ = type.font(TextStyle::body);
    const qreal ratio = devicePixelRatioF();
    if (entry.image) {
        const int side = int(type.scaled(28));
        icon_ = picture(resources, *entry.image, side, ratio);
        showsPicture_ = !icon_.isNull();
        iconSize_ = QSize(side, side);
        // The picture reaches into the margin on its left.
        leading_ = margin - 4;
    }
    // This also covers an entry whose picture could not be loaded, so the frame and the left edge
    // set above are replaced.
    if (!showsPicture_) {
        const double side = type.pointSize(TextStyle::body);
        icon_ = QPixmap::fromImage(environment_.symbols->image(
            categorySymbol(*environment_.styles, entry.category), color_, side, ratio));
        iconSize_ = QSize(int(type.scaled(20)), int(std::ceil(side)));
        leading_ = margin;
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// A tile 160 wide with a symbol frame of 20 leaves 160 - 10 - 10 - 8 - 20 = 112. The floor of 40
// keeps the width positive in a very narrow tile.
int SuggestionTile::textWidth(int width) const {
    return std::max(40, width - leading_ - margin - spacing - iconSize_.width());
}

QString SuggestionTile::shownTitle() const {
    const int width = textWidth(this->width());
    // The initial -1 can't match, since textWidth() gives at least 40, so the first call makes the
    // cut.
    if (width != shownWidth_) {
        shown_ = twoLineText(title_, font_, width);
        shownWidth_ = width;
    }
    return shown_;
}

QSize SuggestionTile::sizeHint() const {
    return {160, heightForWidth(160)};
}

int SuggestionTile::heightForWidth(int width) const {
    if (const auto known = heights_.find(width); known != heights_.end())
        return known->second;
    const QString shown = twoLineText(title_, font_, textWidth(width));
    const int lines = int(shown.count(QChar('\n'))) + 1;
    const int textHeight = lines * QFontMetrics(font_).lineSpacing();
    // A handful of widths is all layouts ask for; more means the widths keep changing.
    if (heights_.size() >= 8)
        heights_.clear();
    // With a line spacing of 17 and a lower icon, two lines give 34 + 20 = 54, while one line
    // gives 37 and is raised to 44.
    const int height = std::max(leastHeight, std::max(textHeight, iconSize_.height()) + 2 * margin);
    heights_.emplace(width, height);
    return height;
}

void SuggestionTile::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // A title cut short is whole in the tooltip.
    const QString ellipsis = QStringLiteral("…");
    // An ellipsis that belongs to the title itself is not taken for a cut.
    setToolTip(shownTitle().endsWith(ellipsis) && !title_.endsWith(ellipsis) ? title_ : QString());
}

void SuggestionTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = color_;
    fill.setAlphaF(isDown() ? 0.18 : 0.09);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(shape, fill);
    if (hasFocus()) {
        painter.setPen(QPen(environment_.color(ColorTokens::petrol), 1.5));
        painter.drawPath(shape);
    }
    // The icon centred in its frame, the title beside it; both centred vertically.
    const QRect iconFrame(leading_, 0, iconSize_.width(), height());
    const QSizeF iconSide = icon_.deviceIndependentSize();
    // QRect's centre is rounded down, hence the added 1: a frame from 10 that is 20 wide has its
    // last column at 29 and its centre at 19, but its true middle at 20.
    painter.drawPixmap(QPointF(iconFrame.center().x() + 1 - iconSide.width() / 2,
                               (height() - iconSide.height()) / 2),
                       icon_);
    // right() is the last column inside the frame, so the same frame puts the title at 29 + 1 + 8
    // = 38.
    const QRect text(iconFrame.right() + 1 + spacing, 0, textWidth(width()), height());
    painter.setFont(font_);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeading | Qt::AlignVCenter, shownTitle());
}

} // namespace norvalle
