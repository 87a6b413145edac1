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

bool PlainLabel::hasHeightForWidth() const {
    return wordWrap() || QLabel::hasHeightForWidth();
}

int PlainLabel::heightForWidth(int width) const {
    HeightAsked asked{width, text(), font(), wordWrap(), margin(), indent(), contentsMargins()};
    if (asked_ != asked) {
        answer_ = QLabel::heightForWidth(width);
        asked_ = std::move(asked);
    }
    return answer_;
}

} // namespace norvalle
