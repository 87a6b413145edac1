/*
 * Measures and draws the once pill, and keeps finished pictures for reuse. A caller makes a key
 * from the environment, and drawn() searches the list for an equal one, painting and storing a
 * picture only when none is found. The same paint() serves those pictures and direct drawing on a
 * widget. The list is one for the whole program and nothing here removes from it, so each new key
 * adds a picture for good.
 */
#include "app/presentation/gui/OnceMark.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace norvalle::OnceMark {
namespace {

// Few keys are ever met (categories × schemes × sizes × ratios): a list searched in
// order is enough, and needs no hash of a colour or a text.
std::vector<std::pair<OnceMarkKey, DrawnOnceMark>>& kept() {
    static std::vector<std::pair<OnceMarkKey, DrawnOnceMark>> pictures;
    return pictures;
}

} // namespace

QFont font(const TypeScale& type) {
    return type.font(TextStyle::caption2, QFont::Bold);
}

OnceMarkKey key(const ViewEnvironment& environment, const std::string& category, bool onBand,
                double devicePixelRatio) {
    // The values follow the order of the key's fields, as they are matched by position.
    return {category,
            environment.categoryColor(category).rgba(),
            onBand,
            environment.scheme(),
            environment.type().size(),
            font(environment.type()).pointSizeF(),
            font(environment.type()).family(),
            devicePixelRatio,
            environment.text("rhythm.onceShort")};
}

void paint(QPainter& painter, const QRectF& pill, const QString& word, const QFont& font,
           const QColor& category, const QColor& onColor, bool onBand) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    // A radius of half the height turns both ends into half circles.
    capsule.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.fillPath(capsule, onBand ? onColor : category);
    painter.setFont(font);
    painter.setPen(onBand ? category : onColor);
    const QFontMetricsF metrics(font);
    // Text is placed by its baseline, hence the ascent added below the top padding.
    painter.drawText(
        QPointF(pill.left() + horizontalPadding, pill.top() + verticalPadding + metrics.ascent()),
        word);
    painter.restore();
}

std::optional<DrawnOnceMark> drawn(const OnceMarkKey& key, const TypeScale& type) {
    for (const auto& [keptKey, picture] : kept()) {
        if (keptKey == key) {
            // The caller gets a copy, not a reference into the list, whose elements move when it
            // grows.
            return picture;
        }
    }
    QFont pillFont = font(type);
    pillFont.setPointSizeF(key.pointSize);
    const QFontMetricsF metrics(pillFont);
    const QSizeF size(metrics.horizontalAdvance(key.word) + 2 * horizontalPadding,
                      metrics.ascent() + metrics.descent() + 2 * verticalPadding);
    // Whole pixels, rounded up so that the right and bottom edges are not cut: 40.3 points at a
    // ratio of 2 give 81 pixels.
    QImage image(static_cast<int>(std::ceil(size.width() * key.devicePixelRatio)),
                 static_cast<int>(std::ceil(size.height() * key.devicePixelRatio)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return std::nullopt;
    }
    // Set before painting, so that the painter below works in points and not in pixels.
    image.setDevicePixelRatio(key.devicePixelRatio);
    // A new image holds undefined pixels, and the corners outside the capsule are not painted.
    image.fill(Qt::transparent);
    // The picture tells the word it shows, as a picture's description does.
    image.setText(QStringLiteral("Description"), key.word);
    {
        // The inner block ends this painter before the image is copied into the picture.
        QPainter painter(&image);
        paint(painter, QRectF(QPointF(0, 0), size), key.word, pillFont, QColor::fromRgba(key.color),
              tokenColor(ColorTokens::onColor, key.scheme), key.onBand);
    }
    // With a descent of 3 and the padding of 1, the picture reaches 4 below the baseline.
    DrawnOnceMark picture{image, metrics.descent() + verticalPadding};
    kept().emplace_back(key, picture);
    return picture;
}

double width(const ViewEnvironment& environment) {
    const QFontMetricsF metrics(font(environment.type()));
    return metrics.horizontalAdvance(environment.text("rhythm.onceShort")) + 2 * horizontalPadding;
}

std::size_t keptCount() {
    return kept().size();
}

} // namespace norvalle::OnceMark
