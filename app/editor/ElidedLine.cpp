/*
 * Keeps the full text and shows as much of it as the current width holds, cutting it again
 * whenever the text or the size changes.
 */
#include "app/editor/ElidedLine.hpp"

#include <QFontMetrics>

namespace norvalle {

ElidedLine::ElidedLine(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setWordWrap(false);
}

void ElidedLine::setFullText(const QString& text) {
    full_ = text;
    // Screen readers get the whole text, not the shortened one.
    setAccessibleName(text);
    elide();
}

QSize ElidedLine::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

QSize ElidedLine::sizeHint() const {
    return {0, QLabel::sizeHint().height()};
}

void ElidedLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLine::elide() {
    setText(fontMetrics().elidedText(full_, Qt::ElideRight, std::max(0, width())));
}

} // namespace norvalle
