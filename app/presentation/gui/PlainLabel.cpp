#include "app/presentation/gui/PlainLabel.hpp"

namespace norvalle {

PlainLabel::PlainLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    // Plain before the text is set, so no guess is ever made on it.
    setTextFormat(Qt::PlainText);
    setText(text);
}

PlainLabel* PlainLabel::wrapped(const QString& text, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace norvalle
