/*
 * Measures the text as one line plus two spare pixels, then asks for the height that this width
 * needs.
 */
#include "app/editor/FittedLabel.hpp"

namespace norvalle {

FittedLabel::FittedLabel(const QString& text, QWidget* parent) : PlainLabel(text, parent) {
    setWordWrap(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize FittedLabel::sizeHint() const {
    const int width = QFontMetrics(font()).horizontalAdvance(text()) + 2;
    return {width, heightForWidth(width)};
}

} // namespace norvalle
